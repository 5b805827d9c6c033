/*
 * Tests behaviour shared by data providers, using the simple in-memory provider. It covers
 * listener registration, update brackets, lookup by field name, block copies between and within
 * providers, default row values, value comparison, edit options and the dispose notice. Table
 * builds the common fixture, and a DataRecorder logs each notice as text for exact comparison.
 */
#include "support/Errors.h"
#include "support/Printing.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/SimpleDataProvider.h>

#include <gtest/gtest.h>

#include <functional>

using namespace QXGrids;
using QXTest::DataRecorder;

namespace {

// A 3x3 table: fields A (numeric), B (text), C (date-time); cell (r, f) = r * 10 + f.
std::unique_ptr<TQXSimpleDataProvider> Table(int rows = 3)
{
    auto p = std::make_unique<TQXSimpleDataProvider>();
    p->InsertColumns(0, {"A", "B", "C"}, {ValueTypeNumeric, ValueTypeText, ValueTypeDateTime});
    for (int r = 0; r < rows; ++r)
        p->InsertRow(r, {r * 10, r * 10 + 1, r * 10 + 2});
    return p;
}

TEST(DataProvider, ListenerAddedTwiceIsNotifiedOnceAndRemovedOnce)
{
    DataRecorder rec;  // declared first: outlives the provider, which notifies it when destroyed
    auto p = Table();
    p->AddListener(&rec);
    // Adding the same recorder again and adding null are ignored, so one change gives one notice.
    p->AddListener(&rec);
    p->AddListener(nullptr);
    p->SetData(0, 0, 5);
    EXPECT_EQ(rec.Take(), QStringList({"ValueChanged(0,0)"}));
    p->RemoveListener(&rec);
    // Removing twice or removing null does nothing.
    p->RemoveListener(&rec);
    p->RemoveListener(nullptr);
    p->SetData(0, 0, 6);
    EXPECT_TRUE(rec.log.isEmpty());
}

TEST(DataProvider, UpdateLockIsAFlagAndEndsWithOneReset)
{
    DataRecorder rec;  // declared first: outlives the provider, which notifies it when destroyed
    auto p = Table();
    p->AddListener(&rec);

    p->EndUpdate(true);  // not locked: nothing
    EXPECT_TRUE(rec.Take().isEmpty());

    // The lock is a flag, not a count: two Begins end with one End. EndUpdate(false) sends nothing
    // for the changes made inside.
    p->BeginUpdate();
    p->BeginUpdate();
    p->SetData(0, 0, 5);
    p->InsertRow(0, {1});
    p->EndUpdate(false);  // the first EndUpdate ends the lock
    EXPECT_TRUE(rec.Take().isEmpty());
    p->SetData(1, 0, 7);
    EXPECT_EQ(rec.Take(), QStringList({"ValueChanged(1,0)"}));

    p->BeginUpdate();
    p->SetData(1, 0, 8);
    p->RemoveRow(0);
    // EndUpdate(true) replaces the held-back changes with a single Reset.
    p->EndUpdate(true);
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
}

TEST(DataProvider, UnknownFieldNameRaises)
{
    auto p = Table();
    try {
        (void)p->GetValue(0, QStringLiteral("Nope"));
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nope is a invalid field name"));
    }
    EXPECT_THROW(p->SetValue(0, QStringLiteral("Nope"), 1), Exception);
    // Names match without regard to case: "b" finds B.
    EXPECT_EQ(p->GetValue(2, QStringLiteral("b")), TQXValue(21));
}

TEST(DataProvider, CopyValuesCopiesOnlyTheOverlap)
{
    DataRecorder rec;
    auto source = Table(3);
    auto dest = std::make_unique<TQXSimpleDataProvider>();
    dest->InsertColumns(0, {"X", "Y"}, {});
    for (int r = 0; r < 2; ++r)
        dest->InsertRow(r, {});
    dest->AddListener(&rec);
    // Source rows 1..2 and fields 1..2 land at (0, 0); the block is larger than both tables.
    dest->CopyValues(source.get(), 1, 10, 1, 10, 0, 0);
    EXPECT_EQ(dest->GetRow(0), TQXValueList({11, 12}));
    EXPECT_EQ(dest->GetRow(1), TQXValueList({21, 22}));
    // One notice per copied cell, row by row.
    EXPECT_EQ(rec.Take(), QStringList({"ValueChanged(0,0)", "ValueChanged(0,1)", "ValueChanged(1,0)", "ValueChanged(1,1)"}));
    // Starting at the last row and field of the destination copies one cell.
    dest->CopyValues(source.get(), 0, 5, 0, 5, 1, 1);
    EXPECT_EQ(dest->GetRow(1), TQXValueList({21, 0}));
}

TEST(DataProvider, CopyValuesChecks)
{
    auto dest = Table();
    EXPECT_NO_THROW(dest->CopyValues(nullptr, 0, 0, 0, 1, 0, 0));  // nothing to copy: no checks
    const auto message = [&](auto fn) {
        try {
            fn();
        } catch (const EArgumentException &e) {
            return e.Message();
        }
        return QStringLiteral("no error");
    };
    // Each failing check names the bad value in its message.
    EXPECT_EQ(message([&] { dest->CopyValues(nullptr, 0, 1, 0, 1, 0, 0); }), QStringLiteral("source is nil"));
    EXPECT_EQ(message([&] { dest->CopyValues(dest.get(), 3, 1, 0, 1, 0, 0); }), QStringLiteral("source row is out of bounds: 3"));
    EXPECT_EQ(message([&] { dest->CopyValues(dest.get(), 0, 1, 0, 1, -1, 0); }), QStringLiteral("row is out of bounds: -1"));
    // The null-source error is an EArgumentNilException, which the message lambda also catches as
    // an EArgumentException.
    EXPECT_THROW(dest->CopyValues(nullptr, 0, 1, 0, 1, 0, 0), EArgumentNilException);
}

TEST(DataProvider, CopyValuesByNameCopiesValuesUnchanged)
{
    auto source = std::make_unique<TQXSimpleDataProvider>();
    source->InsertColumns(0, {"Name", "When", "Price"}, {});
    const TQXValue when(TQXDateTime::FromDate(2024, 1, 31));
    source->InsertRow(0, {"Widget", when, 2.75});
    auto dest = std::make_unique<TQXSimpleDataProvider>();
    dest->InsertColumns(0, {"price", "name", "when"}, {});
    dest->InsertRow(0, {});
    // Fields pair by position in the two name lists, and names ignore case, so Price lands in dest
    // field 0.
    dest->CopyValues(source.get(), 0, {"Name", "When", "Price"}, 0, {"name", "when", "price"});
    // IsIdentical shows the text, date-time and float values kept their types.
    EXPECT_TRUE(dest->GetData(0, 1).IsIdentical("Widget"));
    EXPECT_TRUE(dest->GetData(0, 2).IsIdentical(when));
    EXPECT_TRUE(dest->GetData(0, 0).IsIdentical(2.75));
}

// Every cell of a provider, row by row.
QList<TQXValueList> Cells(const TQXGridDataProvider &p)
{
    QList<TQXValueList> rows;
    for (int r = 0; r < p.GetRowCount(); ++r)
        rows << p.GetRow(r);
    return rows;
}

TEST(DataProvider, CopyValuesWithinOneProviderReadsTheBlockBeforeWritingIt)
{
    // Each call copies a block of a 4x3 table onto itself; the result must be that of copying
    // from an untouched twin of the table.
    struct Case {
        const char *name;
        std::function<void(TQXGridDataProvider &dest, const TQXGridDataProvider *source)> copy;
    };
    const QStringList ab{"A", "B"}, ba{"B", "A"};
    // The cases cover overlaps in each direction, calls that default the target to the source
    // block or row, and copies by swapped field names.
    const Case cases[] = {
        {"rows down", [](auto &d, auto *s) { d.CopyValues(s, 0, 2, 0, 1, 1, 0); }},
        {"rows up", [](auto &d, auto *s) { d.CopyValues(s, 1, 3, 0, 3, 0, 0); }},
        {"down and right", [](auto &d, auto *s) { d.CopyValues(s, 0, 3, 0, 2, 1, 1); }},
        {"up and left", [](auto &d, auto *s) { d.CopyValues(s, 1, 3, 1, 2, 0, 0); }},
        {"fields right", [](auto &d, auto *s) { d.CopyValues(s, 0, 4, 0, 2, 0, 1); }},
        {"fields left", [](auto &d, auto *s) { d.CopyValues(s, 0, 4, 1, 2, 0, 0); }},
        {"same block", [](auto &d, auto *s) { d.CopyValues(s, 1, 2, 0, 3); }},
        {"same row", [](auto &d, auto *s) { d.CopyValues(s, 2, 0, 3); }},
        {"names swapped", [&](auto &d, auto *s) { d.CopyValues(s, 0, 4, ab, 0, ba); }},
        {"names swapped rows down", [&](auto &d, auto *s) { d.CopyValues(s, 0, 3, ab, 1, ba); }},
        {"names swapped rows up", [&](auto &d, auto *s) { d.CopyValues(s, 1, 3, ab, 0, ba); }},
        {"names one row", [&](auto &d, auto *s) { d.CopyValues(s, 0, ab, 2, ba); }},
        {"names same rows", [&](auto &d, auto *s) { d.CopyValues(s, 1, 2, ab); }},
        {"names same row", [&](auto &d, auto *s) { d.CopyValues(s, 3, ab); }},
    };
    // Each case runs on a table copying onto itself and on a fresh table reading from an untouched
    // twin; both results must match.
    for (const Case &c : cases) {
        auto table = Table(4);
        auto expected = Table(4);
        const auto twin = Table(4);
        c.copy(*table, table.get());
        c.copy(*expected, twin.get());
        EXPECT_EQ(Cells(*table), Cells(*expected)) << c.name;
    }

    // The case as a user met it: rows A, B, C copied one row down give A, A, B.
    TQXSimpleDataProvider p;
    p.InsertColumns(0, {"V"}, {});
    for (const char *v : {"A", "B", "C"})
        p.InsertRow(p.GetRowCount(), {v});
    p.CopyValues(&p, 0, 2, 0, 1, 1, 0);
    EXPECT_EQ(Cells(p), QList<TQXValueList>({{"A"}, {"A"}, {"B"}}));
}

TEST(DataProvider, CopyValuesByNameChecksEveryNameBeforeCopying)
{
    DataRecorder rec;
    auto source = Table(2);
    auto dest = Table(2);
    dest->AddListener(&rec);
    // Nope is the third source name, yet the call raises before any cell is written.
    const QString error = QXTest::ErrorOf([&] { dest->CopyValues(source.get(), 0, 2, {"C", "A", "Nope"}, 0, {"a", "b", "c"}); });
    EXPECT_EQ(error, QStringLiteral("Nope is a invalid field name"));
    EXPECT_EQ(QXTest::ErrorOf([&] { dest->CopyValues(source.get(), 0, 2, {"C", "A"}, 0, {"a", "x"}); }),
              QStringLiteral("x is a invalid field name"));
    EXPECT_EQ(Cells(*dest), Cells(*Table(2)));  // nothing copied
    EXPECT_TRUE(rec.Take().isEmpty());
}

TEST(DataProvider, DefaultRowsFollowTheValueTypes)
{
    auto p = std::make_unique<TQXSimpleDataProvider>();
    p->InsertColumns(0, {"T", "B", "N", "D"}, {ValueTypeText, ValueTypeBool, ValueTypeNumeric, ValueTypeDateTime});
    const TQXValueList row = p->CreateDefRowData();
    ASSERT_EQ(row.size(), 4);
    // Defaults by type: empty text, false, 0 for numeric and 0 for date-time.
    EXPECT_TRUE(row[0].IsIdentical(QString("")));
    EXPECT_TRUE(row[1].IsIdentical(false));
    EXPECT_TRUE(row[2].IsIdentical(0));
    EXPECT_TRUE(row[3].IsIdentical(0));
    EXPECT_EQ(p->CreateDefTableData(2).size(), 2);
    // A negative row count gives no rows.
    EXPECT_TRUE(p->CreateDefTableData(-1).isEmpty());
    // CreateTableData repeats the given row, here three copies of {1, "a"}.
    EXPECT_EQ(TQXGridDataProvider::CreateTableData(3, {1, "a"}).at(2), TQXValueList({1, "a"}));
}

TEST(DataProvider, CompareAndEqualsValue)
{
    auto p = std::make_unique<TQXSimpleDataProvider>();
    p->InsertColumns(0, {"N"}, {ValueTypeNumeric});
    for (int v : {1, 2, 1})
        p->InsertRow(p->GetRowCount(), {v});
    EXPECT_EQ(p->CompareValue(0, 0, 1), -1);
    EXPECT_EQ(p->CompareValue(0, 1, 0), 1);
    EXPECT_EQ(p->CompareValue(0, 0, 2), 0);
    EXPECT_TRUE(p->EqualsValue(0, 0, 2));
}

TEST(DataProvider, EditOptionsAssign)
{
    TQXGridDataEditOptions a, b;
    a.SetUpadtable(true);
    a.SetDeletable(true);
    // Assign copies all four flags from a.
    b.Assign(a);
    EXPECT_TRUE(b.GetUpadtable());
    EXPECT_FALSE(b.GetAppendable());
    EXPECT_FALSE(b.GetInsertable());
    EXPECT_TRUE(b.GetDeletable());

    class Other : public TQXPersistent {
    public:
        QString ClassName() const override { return QStringLiteral("Other"); }
    } other;
    try {
        // Assigning options to a different persistent type raises, naming the type expected.
        other.Assign(a);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Dest is not a TQXGridDataEditOptions"));
    }
}

TEST(DataProvider, DisposeIsHeardWhileTheProviderIsIntact)
{
    struct Watcher : DataRecorder {
        TQXGridDataProvider *provider = nullptr;
        int rowsAtDispose = -1;
        void OnDataDispose() override
        {
            // Reads the provider while handling the notice. The count still answers 3, so Dispose
            // comes before the rows go.
            rowsAtDispose = provider->GetRowCount();
            DataRecorder::OnDataDispose();
        }
    } watcher;
    auto p = Table();
    watcher.provider = p.get();
    p->AddListener(&watcher);
    // Destroying the provider sends Dispose to its listeners.
    p.reset();
    EXPECT_EQ(watcher.log, QStringList({"Dispose"}));
    EXPECT_EQ(watcher.rowsAtDispose, 3);
}

// An update bracket holds back change notices, never the last one: an item provider above a
// provider destroyed mid-update must let go of it.
TEST(DataProvider, DisposeIsHeardInsideAnUpdateBracket)
{
    DataRecorder watcher;
    auto p = Table();
    p->AddListener(&watcher);
    p->BeginUpdate();
    // The bracket holds back this change notice, and it is never sent; only Dispose is logged.
    p->SetData(0, 0, 42);
    p.reset();
    EXPECT_EQ(watcher.log, QStringList({"Dispose"}));
}

} // namespace
