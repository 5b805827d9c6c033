/*
 * Tests TQXSimpleDataProvider, an in-memory table of named, typed fields. It covers field lookup,
 * bounds checks and their messages, the notification each row operation sends, permissions,
 * columns built from text, and the running sum kept for numeric fields. The fixture builds three
 * fields and three rows before attaching the recorder, so tests start with an empty log. TrueSum
 * adds the Qty column up from scratch to compare with GetSum after each change. The storage test
 * mirrors random operations on a plain vector of rows and then checks every cell, the sum,
 * comparisons and sort keys against it.
 */
#include "support/Errors.h"
#include "support/Printing.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/RunningSum.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/data/SortKeys.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

using namespace QXGrids;
using QXTest::DataRecorder;

namespace {

class SimpleProvider : public testing::Test {
protected:
    DataRecorder rec;  // outlives the provider
    TQXSimpleDataProvider p;

    void SetUp() override
    {
        p.InsertColumns(0, {"Name", "Qty", "When"}, {ValueTypeText, ValueTypeNumeric, ValueTypeDateTime});
        // Rows carry two values for three fields, so When starts empty in each row. Qty totals 5 +
        // 7 + 9 = 21.
        p.InsertRow(0, {"a", 5});
        p.InsertRow(1, {"b", 7});
        p.InsertRow(2, {"c", 9});
        // Attached last so the inserts above are not recorded.
        p.AddListener(&rec);
    }

    // The running sum must always equal the sum of what the table holds.
    double TrueSum() const
    {
        double sum = 0;
        // Numeric cells add their double. Text adds what TryStrToFloat writes into d, which starts
        // at 0. Any other cell adds 0.
        for (int r = 0; r < p.GetRowCount(); ++r) {
            const TQXValue v = p.GetData(r, 1);
            double d = 0;
            if (v.IsNumeric())
                d = v.AsDouble();
            else if (v.IsString())
                TryStrToFloat(v.StringRef(), d);
            sum += d;
        }
        return sum;
    }

    // Forwards to the shared helper so lambdas in these tests can call ErrorOf unqualified.
    static QString ErrorOf(const std::function<void()> &fn) { return QXTest::ErrorOf(fn); }
};

TEST_F(SimpleProvider, FieldNamesMatchIgnoringCaseAndTheLastOneWins)
{
    EXPECT_EQ(p.GetFieldIndex("qty"), 1);
    EXPECT_EQ(p.GetFieldIndex("QTY"), 1);
    // Case is ignored but spaces are not.
    EXPECT_EQ(p.GetFieldIndex(" qty"), -1);
    p.InsertColumns(3, {"QTY"}, {});
    // Two fields now match qty, and the later one, at index 3, wins.
    EXPECT_EQ(p.GetFieldIndex("qty"), 3);
    EXPECT_EQ(p.GetFieldName(9), QString());
    // Out-of-range fields give an empty name and Text type instead of throwing.
    EXPECT_EQ(p.GetValueType(9), ValueTypeText);
    EXPECT_EQ(p.GetFieldNames(), QStringList({"Name", "Qty", "When", "QTY"}));
}

TEST_F(SimpleProvider, SetDataNotifiesOnlyRealChangesAndMovesTheSum)
{
    const TQXValue before = p.GetSum(1);
    // Writing the value already there sends nothing and leaves the sum untouched.
    p.SetData(0, 1, 5);
    EXPECT_TRUE(rec.Take().isEmpty());
    EXPECT_TRUE(p.GetSum(1).IsIdentical(before));

    p.SetData(0, 1, 8);  // 5 -> 8
    EXPECT_EQ(rec.Take(), QStringList({"ValueChanged(0,1)"}));
    // Changing 5 to 8 moves the total from 21 to 24, and the sum is reported as a Double.
    EXPECT_EQ(p.GetSum(1).AsDouble(), 24);
    EXPECT_EQ(p.GetSum(1).Kind(), TQXValueKind::Double);
    // The sum is kept only for numeric fields, so the text field Name has none.
    EXPECT_TRUE(p.GetSum(0).IsEmpty());  // text fields keep no sum
}

TEST_F(SimpleProvider, RunningSumFollowsEveryRowOperation)
{
    struct Step {
        const char *name;
        std::function<void(TQXSimpleDataProvider &)> apply;
    };
    // The steps cover number and numeric-text inserts, text that is not a number, an update that
    // empties a row, a null, removals with repeats and a missing row, a clear, and an insert
    // afterwards. TrueSum checks each one.
    const Step steps[] = {
        {"insert", [](auto &q) { q.InsertRow(1, {"x", 100}); }},
        {"insert text number", [](auto &q) { q.InsertRow(0, {"y", "2.5"}); }},
        {"insert not a number", [](auto &q) { q.InsertRow(0, {"z", "abc"}); }},
        {"update", [](auto &q) { q.UpdateRow(1, {"x2", 50}); }},
        {"update empty", [](auto &q) { q.UpdateRow(2, {}); }},
        {"set null", [](auto &q) { q.SetData(0, 1, TQXValue::Null()); }},
        {"remove", [](auto &q) { q.RemoveRow(0); }},
        {"remove rows", [](auto &q) { q.RemoveRows({0, 0, 2, 99}); }},
        {"clear", [](auto &q) { q.ClearRows(); }},
        {"insert after clear", [](auto &q) { q.InsertRow(0, {"w", 3}); }},
    };
    EXPECT_EQ(p.GetSum(1).AsDouble(), 21);
    for (const Step &step : steps) {
        step.apply(p);
        EXPECT_DOUBLE_EQ(p.GetSum(1).AsDouble(), TrueSum()) << step.name;
    }
}

// Sums that a double running total would lose for good: each ends at the exact sum of what
// the field holds, in the one result kind.
struct DriftCase {
    const char *name;
    TQXValueList start;
    // Applied after the start values have been appended, one per row, in field N.
    std::function<void(TQXSimpleDataProvider &)> change;
    TQXValue sum;
};

class SimpleProviderSums : public testing::TestWithParam<DriftCase> {};

TEST_P(SimpleProviderSums, NeverDriftForGood)
{
    TQXSimpleDataProvider q;
    q.InsertColumns(0, {"N"}, {ValueTypeNumeric});
    for (const TQXValue &v : GetParam().start)
        q.InsertRow(q.GetRowCount(), {v});
    GetParam().change(q);
    EXPECT_TRUE(q.GetSum(0).IsIdentical(GetParam().sum)) << q.GetSum(0).DebugString().toStdString();
    // The same again, read a second time and as a range over every row.
    std::vector<int> rows(std::size_t(q.GetRowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    EXPECT_TRUE(q.GetSum(0).IsIdentical(GetParam().sum));
    EXPECT_TRUE(q.GetRangeSum(0, rows).IsIdentical(GetParam().sum));
}

// Worked example for UpdatesAndText: the start is 1.5 + 2 + nothing. Row 1 goes to 1e17 and then
// to text counting 0, and row 2 becomes 4, which gives 1.5 + 0 + 4 = 5.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimpleProviderSums,
    testing::Values(
        DriftCase{"BigValueSetAndTakenBack", {1, 2, 3},
                  [](auto &q) { q.SetData(0, 0, 1e17); q.SetData(0, 0, 1); }, TQXValue(6.0)},
        DriftCase{"BigRowInsertedAndRemoved", {0.25, 0.5},
                  [](auto &q) { q.InsertRow(1, {1e300}); q.RemoveRow(1); }, TQXValue(0.75)},
        // The pair of doubles drops 1e-17 beside 1e30 and 0.5; once those go, the sum is
        // added up again from the column.
        DriftCase{"TinyValueOutlivesTheBigOnes", {1e30, 0.5, 1e-17},
                  [](auto &q) { q.RemoveRow(0); q.RemoveRow(0); }, TQXValue(1e-17)},
        DriftCase{"UpdatesAndText", {"1.5", 2, TQXValue::Null()},
                  [](auto &q) { q.UpdateRow(1, {1e17}); q.UpdateRow(1, {"abc"}); q.SetData(2, 0, 4); }, TQXValue(5.5)},
        DriftCase{"BeyondADoubleStaysExact", {qint64(1) << 62},
                  [](auto &q) { q.InsertRow(1, {1}); }, TQXValue((qint64(1) << 62) + 1)},
        DriftCase{"ClearedAndRefilled", {1e17, 0.1},
                  [](auto &q) { q.ClearRows(); q.InsertRow(0, {3}); }, TQXValue(3.0)},
        DriftCase{"NothingCounts", {TQXValue(), TQXValue::Null()}, [](auto &) {}, TQXValue(0.0)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SimpleProvider, RangeSumCountsCellsByTheOneRule)
{
    p.InsertRow(3, {"d", "2.5"});
    p.InsertRow(4, {"e", "abc"});             // text that is no number counts 0, never raises
    p.InsertRow(5, {"f", TQXValue::Null()});  // a null counts nothing
    p.InsertRow(6, {"g", true});              // True counts -1
    // Row 6 is listed twice and counts twice, so the total is 5 + 2.5 + 0 + nothing - 1 - 1 = 5.5.
    const int rows[] = {0, 3, 4, 5, 6, 6};
    EXPECT_TRUE(p.GetRangeSum(1, rows).IsIdentical(TQXValue(5 + 2.5 - 1 - 1)));
    // An empty range still gives a Double 0.
    EXPECT_TRUE(p.GetRangeSum(1, {}).IsIdentical(TQXValue(0.0)));
    // Date-time fields give no sum at all, not even 0.
    EXPECT_TRUE(p.GetRangeSum(2, rows).IsEmpty());  // date-time: no sum
    EXPECT_EQ(ErrorOf([&] { p.GetRangeSum(1, std::vector<int>{9}); }), QStringLiteral("Row 9 is invalid index."));
}

TEST_F(SimpleProvider, InsertRowBoundsAndValueCounts)
{
    // The tail of the value list is Empty and "extra", so the new row stores Empty in When.
    p.InsertRow(3, {"d", 1, TQXValue(), "extra"});  // RowCount appends; extras dropped
    EXPECT_EQ(p.GetRowCount(), 4);
    EXPECT_EQ(p.GetRow(3).size(), 3);
    EXPECT_TRUE(p.GetData(3, 2).IsEmpty());
    p.InsertRow(0, {"first"});
    EXPECT_TRUE(p.GetData(0, 1).IsEmpty());
    EXPECT_EQ(rec.Take(), QStringList({"RowInserted(3)", "RowInserted(0)"}));
    // After the two inserts the count is 5, so 5 would append but 6 is rejected.
    EXPECT_EQ(ErrorOf([&] { p.InsertRow(6, {}); }), QStringLiteral("Row 6 is invalid index."));
    EXPECT_EQ(ErrorOf([&] { p.InsertRow(-1, {}); }), QStringLiteral("Row -1 is invalid index."));
    // Failed inserts leave the count unchanged.
    EXPECT_EQ(p.GetRowCount(), 5);
}

TEST_F(SimpleProvider, RowAndColumnChecks)
{
    EXPECT_EQ(ErrorOf([&] { p.GetData(3, 0); }), QStringLiteral("Row 3 is invalid index."));
    EXPECT_EQ(ErrorOf([&] { p.GetData(5, 9); }), QStringLiteral("Row 5 is invalid index."));  // row first
    EXPECT_EQ(ErrorOf([&] { p.GetData(0, 3); }), QStringLiteral("Column 3 is invalid index."));
    EXPECT_EQ(ErrorOf([&] { p.SetData(0, -1, 1); }), QStringLiteral("Column -1 is invalid index."));
    EXPECT_EQ(ErrorOf([&] { p.GetRow(-1); }), QStringLiteral("Row -1 is invalid index."));
    EXPECT_EQ(ErrorOf([&] { p.UpdateRow(3, {}); }), QStringLiteral("Row 3 is invalid index."));
    EXPECT_THROW(p.GetData(3, 0), EArgumentOutOfRangeException);
    // Failed calls send no notifications.
    EXPECT_TRUE(rec.log.isEmpty());
}

TEST_F(SimpleProvider, RemoveRow)
{
    TQXSimpleDataProvider empty;
    DataRecorder emptyRec;
    empty.AddListener(&emptyRec);
    // A missing row on an empty provider is ignored silently, whereas a provider with rows throws
    // for it below.
    empty.RemoveRow(7);
    EXPECT_TRUE(emptyRec.log.isEmpty());
    // emptyRec is declared after empty and so is destroyed first. Removing it here means the
    // provider never holds a pointer to a destroyed recorder.
    empty.RemoveListener(&emptyRec);

    EXPECT_EQ(ErrorOf([&] { p.RemoveRow(7); }), QStringLiteral("Row 7 is invalid index."));
    p.RemoveRow(1);
    EXPECT_EQ(rec.Take(), QStringList({"RowRemoved(1)"}));
    EXPECT_EQ(p.GetData(1, 0), TQXValue("c"));
}

TEST_F(SimpleProvider, RemoveRowsSendsTheCallersListOnce)
{
    // Repeats and out-of-range indexes are skipped, so rows 2 and 0 go and b remains. The
    // notification still carries the list exactly as given.
    p.RemoveRows({2, 0, 2, -1, 17});
    EXPECT_EQ(rec.Take(), QStringList({"RowsRemoved(2,0,2,-1,17)"}));
    EXPECT_EQ(p.GetRowCount(), 1);
    EXPECT_EQ(p.GetData(0, 0), TQXValue("b"));
    // A list with no valid row, or an empty list, sends nothing.
    p.RemoveRows({5, -3});
    p.RemoveRows({});
    EXPECT_TRUE(rec.Take().isEmpty());
}

TEST_F(SimpleProvider, UpdateRowReplacesTheFirstValuesAndAlwaysNotifies)
{
    // A short list replaces only the leading fields, and an empty list empties every field.
    p.UpdateRow(0, {"A"});
    EXPECT_EQ(p.GetRow(0), TQXValueList({"A", 5, TQXValue()}));
    p.UpdateRow(1, {});
    for (const TQXValue &v : p.GetRow(1))
        EXPECT_TRUE(v.IsEmpty());
    p.UpdateRow(2, {"c", 9});  // unchanged values: still notified
    EXPECT_EQ(rec.Take(), QStringList({"RowUpdated(0)", "RowUpdated(1)", "RowUpdated(2)"}));
}

TEST_F(SimpleProvider, ClearRowsKeepsFieldsAndResets)
{
    p.ClearRows();
    EXPECT_EQ(p.GetRowCount(), 0);
    EXPECT_EQ(p.GetFieldCount(), 3);
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
}

TEST_F(SimpleProvider, ColumnsFromText)
{
    TQXSimpleDataProvider q;
    q.InsertRow(0, {});
    // Names split on commas and semicolons and keep their spaces, hence " B". Type letters n and d
    // give numeric and date-time.
    q.InsertColumns(0, 3, QStringLiteral("A, B;C"), QStringLiteral("t,n,d"));
    EXPECT_EQ(q.GetFieldNames(), QStringList({"A", " B", "C"}));
    // The single type " B" is read as boolean despite its spaces, and the second new field repeats
    // it.
    q.InsertColumns(3, 2, QStringLiteral("D,E"), QStringLiteral(" B "));
    EXPECT_EQ(q.GetValueType(3), ValueTypeBool);
    EXPECT_EQ(q.GetValueType(4), ValueTypeBool);  // no type given: the previous new field's

    TQXSimpleDataProvider r;
    // Two types for three names, so the third field repeats the last one, d.
    r.InsertColumns(0, 3, QStringLiteral("A, B;C"), QStringLiteral("n,d"));
    EXPECT_EQ(r.GetValueType(0), ValueTypeNumeric);
    EXPECT_EQ(r.GetValueType(1), ValueTypeDateTime);
    EXPECT_EQ(r.GetValueType(2), ValueTypeDateTime);
    EXPECT_TRUE(r.GetSum(0).IsIdentical(TQXValue(0.0)));  // numeric: a Double even before any row
    EXPECT_TRUE(r.GetSum(1).IsEmpty());                  // not numeric: no sum
    // Rows that existed before gain empty cells for the new fields.
    EXPECT_EQ(q.GetRow(0).size(), 5);  // existing rows are padded
    EXPECT_EQ(q.GetFieldCount(), 5);
}

TEST_F(SimpleProvider, ColumnsFromTextErrorsChangeNothing)
{
    TQXSimpleDataProvider q;
    // A name that is empty at position 1, fewer names than count, or a position past the field
    // count each throw. None of them adds a field.
    EXPECT_EQ(ErrorOf([&] { q.InsertColumns(0, 2, QStringLiteral("A,"), QString()); }),
              QStringLiteral("Field name should not be empty[1]: "));
    EXPECT_EQ(ErrorOf([&] { q.InsertColumns(0, 3, QStringLiteral("A,B"), QString()); }),
              QStringLiteral("headers count must be larger than or equals to count."));
    EXPECT_THROW(q.InsertColumns(0, 3, QStringLiteral("A,B"), QString()), EArgumentException);
    EXPECT_EQ(ErrorOf([&] { q.InsertColumns(1, 1, QStringLiteral("A"), QString()); }),
              QStringLiteral("Column 1 is invalid index."));
    EXPECT_EQ(q.GetFieldCount(), 0);
    // Zero fields from empty text is accepted and adds nothing.
    q.InsertColumns(0, 0, QString(), QString());
    EXPECT_EQ(q.GetFieldCount(), 0);
}

TEST_F(SimpleProvider, ColumnsFromArraysAndRemoval)
{
    // Only X gets a type from the list, and Y falls back to Text. Unlike the text form, the
    // previous type is not repeated.
    p.InsertColumns(1, {"X", "Y"}, {ValueTypeNumeric});
    EXPECT_EQ(p.GetFieldNames(), QStringList({"Name", "X", "Y", "Qty", "When"}));
    EXPECT_EQ(p.GetValueType(2), ValueTypeText);
    EXPECT_TRUE(p.GetSum(1).IsIdentical(TQXValue(0.0)));
    // The new fields sit between Name and Qty, and existing cells shift right with them.
    EXPECT_EQ(p.GetRow(0), TQXValueList({"a", TQXValue(), TQXValue(), 5, TQXValue()}));
    p.RemoveColumns(3, 10);  // only the two fields that exist
    EXPECT_EQ(p.GetFieldNames(), QStringList({"Name", "X", "Y"}));
    EXPECT_EQ(p.GetRow(2).size(), 3);
    EXPECT_EQ(ErrorOf([&] { p.RemoveColumns(3, 1); }), QStringLiteral("Column 3 is invalid index."));
    p.RemoveColumns(0, 0);
    EXPECT_EQ(p.GetFieldCount(), 3);
    EXPECT_TRUE(rec.log.isEmpty());  // field changes send nothing
}

TEST_F(SimpleProvider, RangeSumAndFixedAggregates)
{
    const int rows[] = {0, 2};
    // Rows 0 and 2 hold 5 and 9, so the range sum is 14.
    EXPECT_TRUE(p.GetRangeSum(1, rows).IsIdentical(TQXValue(14.0)));
    EXPECT_TRUE(p.GetRangeSum(0, rows).IsEmpty());  // not numeric: no sum
    // Max reads a fixed 0 and the range max is empty, so only sums are computed.
    EXPECT_TRUE(p.GetMax(1).IsIdentical(0));
    EXPECT_TRUE(p.GetRangeMax(1, rows).IsEmpty());
}

TEST_F(SimpleProvider, Permissions)
{
    EXPECT_TRUE(p.CanInsertRow(0) && p.CanAppendRow() && p.CanUpdateRow(0) && p.CanDeleteRow(0) && p.CanUpdateField(1));
    p.SetInsertable(false);
    p.SetDeletable(false);
    EXPECT_FALSE(p.CanInsertRow(0) || p.CanAppendRow() || p.CanDeleteRow(0));
    EXPECT_TRUE(p.CanUpdateRow(0));
    // setProperty returns true, which Qt does only for a declared property, so Updatable is a real
    // Q_PROPERTY.
    EXPECT_TRUE(p.setProperty("Updatable", false));
    EXPECT_FALSE(p.CanUpdateRow(0));
    EXPECT_TRUE(p.IsLocal());
    EXPECT_EQ(p.GetRowState(0), RowStateNone);
    EXPECT_TRUE(rec.log.isEmpty());
}

// The cells are kept compactly, in blocks of rows; every operation, over several blocks, must
// keep exactly the values a plain table of values keeps, kinds and bits included.
TEST(SimpleProviderStorage, MatchesAPlainTableOverManyBlocks)
{
    // Edge values of every kind: int64 extremes, -0.0, NaN, infinity, null versus empty string.
    // The storage must keep each one's kind and bits.
    const QList<TQXValue> samples = {
        TQXValue(), TQXValue::Null(), true, false, 0, -7, 2147483647, qint64(-9223372036854775807LL - 1),
        qint64(9223372036854775807LL), 0.5, -0.0, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(), TQXCurrency::FromScaled(-12345), TQXDateTime(45000.25),
        QString(), QStringLiteral(""), QStringLiteral("North"), QStringLiteral("a longer text than the others")};
    // Field 1 is numeric: its values keep sums exact (integers and halves).
    const QList<TQXValue> numbers = {TQXValue(), TQXValue::Null(), 3, -8, 2.5, qint64(1) << 40, TQXValue(QStringLiteral("4"))};
    // A fixed seed makes every run, and any failure, repeat the same sequence.
    std::mt19937 rng(5);
    const auto pick = [&rng](const QList<TQXValue> &from) {
        return from[std::uniform_int_distribution<qsizetype>(0, from.size() - 1)(rng)];
    };
    const auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

    TQXSimpleDataProvider p;
    p.InsertColumns(0, {"A", "N", "B"}, {ValueTypeText, ValueTypeNumeric, ValueTypeText});
    std::vector<TQXValueList> table;  // the plain table the provider must match
    const auto randomRow = [&](int fields) {
        TQXValueList row;
        for (int f = 0; f < fields; ++f)
            row << (f == 1 ? pick(numbers) : pick(samples));
        return row;
    };
    // Compares every cell by IsIdentical, then compares GetSum with a fresh TQXRunningSum fed
    // field 1 of the mirror.
    const auto check = [&](const char *after) {
        SCOPED_TRACE(after);
        ASSERT_EQ(p.GetRowCount(), int(table.size()));
        ASSERT_EQ(p.GetFieldCount(), 3);
        TQXRunningSum sum;
        for (int r = 0; r < int(table.size()); ++r) {
            for (int f = 0; f < 3; ++f) {
                const TQXValue &want = table[std::size_t(r)][f];
                ASSERT_TRUE(p.GetData(r, f).IsIdentical(want))
                    << "row " << r << " field " << f << ": " << p.GetData(r, f).DebugString().toStdString()
                    << " instead of " << want.DebugString().toStdString();
            }
            sum.Add(table[std::size_t(r)][1]);
        }
        EXPECT_TRUE(p.GetSum(1).IsIdentical(sum.Value()))
            << p.GetSum(1).DebugString().toStdString() << " instead of " << sum.Value().DebugString().toStdString();
    };

    for (int r = 0; r < 9000; ++r) {  // three blocks
        const TQXValueList row = randomRow(3);
        p.InsertRow(r, row);
        table.push_back(row);
    }
    check("appending");
    // 240 random steps, with a full check every 40 steps and once more at the end.
    for (int step = 0; step < 240; ++step) {
        const int n = int(table.size());
        switch (below(6)) {
        case 0: {  // insert anywhere, a short row now and then
            const int at = below(n + 1);
            TQXValueList row = randomRow(1 + below(3));
            // The provider fills missing fields with empties, so the mirror row is resized to
            // three to match.
            p.InsertRow(at, row);
            row.resize(3);
            table.insert(table.begin() + at, row);
            break;
        }
        case 1: {
            const int at = below(n);
            p.RemoveRow(at);
            table.erase(table.begin() + at);
            break;
        }
        case 2: {  // several rows, with repeats and rows that do not exist
            QList<int> rows;
            // Indexes run from -1 to n + 1, so some rows do not exist and others repeat.
            for (int k = 0; k < 5; ++k)
                rows << below(n + 3) - 1;
            std::vector<bool> doomed(table.size(), false);
            for (int row : rows)
                if (row >= 0 && row < n)
                    doomed[std::size_t(row)] = true;
            p.RemoveRows(rows);
            std::vector<TQXValueList> kept;
            for (int r = 0; r < n; ++r)
                if (!doomed[std::size_t(r)])
                    kept.push_back(table[std::size_t(r)]);
            table = std::move(kept);
            break;
        }
        case 3: {
            const int row = below(n), field = below(3);
            const TQXValue value = field == 1 ? pick(numbers) : pick(samples);
            p.SetData(row, field, value);
            if (!TQXValue::Equals(table[std::size_t(row)][field], value))  // an equal value is not written
                table[std::size_t(row)][field] = value;
            break;
        }
        case 4: {
            const int row = below(n);
            // About one update in four uses an empty list, which empties the whole row.
            const TQXValueList values = below(4) == 0 ? TQXValueList() : randomRow(1 + below(3));
            p.UpdateRow(row, values);
            // The mirror follows UpdateRow's rule: an empty list clears every field, otherwise
            // only the given leading fields change.
            for (int f = 0; f < 3; ++f)
                if (values.isEmpty() || f < values.size())
                    table[std::size_t(row)][f] = values.isEmpty() ? TQXValue() : values[f];
            break;
        }
        default: {  // a field comes and goes again, the table unchanged
            p.InsertColumns(2, {"C"}, {ValueTypeText});
            // A new field is empty even in the last row. It is written and then removed, and the
            // table must be exactly as before.
            ASSERT_TRUE(p.GetData(n - 1, 2).IsEmpty());
            p.SetData(n - 1, 2, QStringLiteral("x"));
            p.RemoveColumns(2, 1);
            break;
        }
        }
        if (step % 40 == 39)
            check("a mix of changes");
    }
    check("the last change");

    // Comparisons and sort keys read the same cells.
    for (int k = 0; k < 500; ++k) {
        const int a = below(int(table.size())), b = below(int(table.size())), f = below(3);
        // CompareValue must agree with TQXValue::Compare on the mirror's cells.
        ASSERT_EQ(p.CompareValue(f, a, b), TQXValue::Compare(table[std::size_t(a)][f], table[std::size_t(b)][f]));
    }
    std::vector<int> rows(table.size());
    std::iota(rows.begin(), rows.end(), 0);
    TQXSortKeys keys, expected;
    ASSERT_TRUE(p.GetSortKeys(0, rows, keys));
    // Builds the expected keys straight from field 0 of the mirror, so the provider's keys must
    // match them in kind and in every value.
    expected.SetCells(rows.size(), [&](std::size_t k) -> const TQXValue & { return table[k][0]; });
    ASSERT_EQ(keys.IsIntegral(), expected.IsIntegral());
    for (std::size_t k = 0; k < rows.size(); ++k)
        ASSERT_TRUE(keys.Values()[k].IsIdentical(expected.Values()[k]));

    p.ClearRows();
    table.clear();
    // After ClearRows the fields remain and the sum starts again from nothing.
    check("clearing");
    p.InsertRow(0, {QStringLiteral("again"), 1});
    table.push_back({QStringLiteral("again"), 1, TQXValue()});
    check("a row after clearing");
}

} // namespace
