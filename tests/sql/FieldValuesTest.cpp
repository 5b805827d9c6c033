/*
 * Checks that a column of field values reads back exactly what was stored, through Value, Cell and
 * Kind, for values of every kind: nulls, edge numbers, and repeated or distinct texts. EveryKind
 * supplies the sample values. ExpectHolds compares a field against a plain vector, which each test
 * keeps in step with the changes it makes to the field.
 */
#include "support/Printing.h"

#include <qxgrids/sql/DataSet.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace QXGrids;

namespace {

// One value of every kind a field can hold, with the edge values of each.
std::vector<TQXValue> EveryKind()
{
    // Eighteen values: a default and an explicit null, negative zero, the smallest qint64, an
    // empty text, a non-ASCII text, and a repeat of the first text at the end.
    return {TQXValue(),
            TQXValue::Null(),
            TQXValue(true),
            TQXValue(false),
            TQXValue(0),
            TQXValue(-7),
            TQXValue(qint64(1) << 40),
            TQXValue(std::numeric_limits<qint64>::min()),
            TQXValue(2.5),
            TQXValue(-0.0),
            TQXValue(1e300),
            TQXValue(TQXCurrency::FromScaled(-12345)),
            TQXValue(TQXDateTime(45000.75)),
            TQXValue(TQXDateTime(-1.25)),
            TQXValue(QStringLiteral("text")),
            TQXValue(QString()),
            TQXValue(QStringLiteral("ünïcödé 𝄞")),
            TQXValue(QStringLiteral("text"))};
}

void ExpectHolds(const TQXFieldValues &field, const std::vector<TQXValue> &expected)
{
    // ASSERT returns from the helper on a count mismatch, so the loop never reads past the end of
    // expected.
    ASSERT_EQ(field.Count(), int(expected.size()));
    for (int r = 0; r < field.Count(); ++r) {
        const TQXValue &want = expected[std::size_t(r)];
        // Value and Cell read the same record two ways. Each must be identical to the expected
        // value, and a failure prints the row and what was read.
        EXPECT_TRUE(field.Value(r).IsIdentical(want)) << r << ": " << field.Value(r).DebugString().toStdString();
        EXPECT_TRUE(field.Cell(r).IsIdentical(want)) << r << ": " << field.Cell(r).DebugString().toStdString();
        EXPECT_EQ(field.Kind(r), want.Kind()) << r;
    }
}

TEST(FieldValuesTest, EveryKindReadsBackAsStored)
{
    TQXFieldValues field;
    const std::vector<TQXValue> values = EveryKind();
    for (const TQXValue &v : values)
        field.Append(v);
    ExpectHolds(field, values);
    // The typed appends store what the general one would.
    TQXFieldValues typed;
    // Each typed append must match what the general constructor makes, kind included.
    typed.AppendNull();
    typed.Append(qint64(-3));
    typed.Append(0.125);
    typed.Append(QStringLiteral("abc"));
    ExpectHolds(typed, {TQXValue::Null(), TQXValue(qint64(-3)), TQXValue(0.125), TQXValue("abc")});
}

TEST(FieldValuesTest, ARecordSetToAnyKindLeavesTheOthersAlone)
{
    const std::vector<TQXValue> values = EveryKind();
    // Every ordered pair of the 18 samples is tried, giving 324 fields of three records each.
    for (std::size_t from = 0; from < values.size(); ++from) {
        for (std::size_t to = 0; to < values.size(); ++to) {
            SCOPED_TRACE(values[from].DebugString().toStdString() + " -> " + values[to].DebugString().toStdString());
            // The field starts with one kind only, so the words or texts may not exist yet.
            TQXFieldValues field;
            // The changed record sits between two neighbours that must keep their value and kind.
            std::vector<TQXValue> expected(3, values[from]);
            for (const TQXValue &v : expected)
                field.Append(v);
            field.Set(1, values[to]);
            expected[1] = values[to];
            ExpectHolds(field, expected);
        }
    }
}

TEST(FieldValuesTest, RepeatedTextsShareOnePayload)
{
    TQXFieldValues field;
    for (int i = 0; i < 100; ++i)
        field.Append(QStringLiteral("kind %1").arg(i % 3));
    EXPECT_EQ(field.Value(0), TQXValue("kind 0"));
    // Records 0 and 99 both hold kind 0, so they must share one payload address. Records 0 and 1
    // hold different texts, so they must not.
    EXPECT_EQ(field.Value(0).StringRef().constData(), field.Value(99).StringRef().constData());
    EXPECT_NE(field.Value(0).StringRef().constData(), field.Value(1).StringRef().constData());
}

TEST(FieldValuesTest, CellsStayInPlaceUntilTheFieldChanges)
{
    TQXFieldValues field;
    field.Append(QStringLiteral("a"));
    field.Append(qint64(2));
    const TQXValue &first = field.Cell(0);
    const TQXValue &second = field.Cell(1);
    EXPECT_EQ(&first, &field.Cell(0));
    EXPECT_EQ(first, TQXValue("a"));
    EXPECT_EQ(second, TQXValue(qint64(2)));
    // After Set and Append the test takes fresh references from Cell rather than reusing first and
    // second.
    field.Set(0, TQXValue(3.5));
    EXPECT_EQ(field.Cell(0), TQXValue(3.5));
    field.Append(qint64(4));
    EXPECT_EQ(field.Cell(2), TQXValue(qint64(4)));
}

// Inserts, deletes and edits in any order, with values of every kind and many distinct texts
// (so that texts no record names pile up and get dropped), against a plain list of values.
TEST(FieldValuesTest, EditsInsertsAndDeletesMatchAPlainList)
{
    const std::vector<TQXValue> kinds = EveryKind();
    // A fixed seed replays the same 4000 steps on every run.
    std::mt19937 rng(12345);
    TQXFieldValues field;
    std::vector<TQXValue> expected;
    for (int step = 0; step < 4000; ++step) {
        const int op = int(rng() % 8);
        // Half the values are samples from EveryKind; the other half are texts unique to the step.
        TQXValue value = rng() % 2 ? kinds[rng() % kinds.size()] : TQXValue(QStringLiteral("text %1").arg(step));
        const int count = int(expected.size());
        // op 0 to 2 inserts, as does any op on an empty list, where nothing can be erased or set.
        // op 3 and 4 erase, 5 and 6 set, and 7 appends. Insert positions reach count, so the end
        // of the list is included.
        if (op < 3 || count == 0) {
            const int at = int(rng() % std::uint32_t(count + 1));
            field.Insert(at, value);
            expected.insert(expected.begin() + at, value);
        } else if (op < 5) {
            const int at = int(rng() % std::uint32_t(count));
            field.Erase(at);
            expected.erase(expected.begin() + at);
        } else if (op < 7) {
            const int at = int(rng() % std::uint32_t(count));
            field.Set(at, value);
            expected[std::size_t(at)] = value;
        } else {
            field.Append(value);
            expected.push_back(value);
        }
        // A full check runs every 97 steps and at the last step, which keeps the run short.
        // HasFailure ends the test at the first check that fails.
        if (step % 97 == 0 || step == 3999) {
            SCOPED_TRACE(step);
            ExpectHolds(field, expected);
            if (HasFailure())
                return;
        }
    }
}

} // namespace
