/*
 * Tests for TQXDynArrayDataProvider, which shows the elements of a sequence held in a variant as
 * the rows of a single read-only field. Each test uses the fixture's provider with a recorder
 * attached as listener. `rec.Take()` returns the notifications heard since the last take and
 * clears them, so each expectation sees only the calls just made. Setting a source announces Reset
 * only when the rows it gives differ from the current ones.
 */
#include "support/Errors.h"
#include "support/Printing.h"
#include "support/Recorders.h"

#include <qxgrids/data/DynArrayDataProvider.h>

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::DataRecorder;
using QXTest::ErrorOf;

namespace {

class DynArray : public testing::Test {
protected:
    DataRecorder rec;  // outlives the provider
    TQXDynArrayDataProvider p;

    // The listener is attached before any test step, so the Reset from a test's first SetSource is
    // recorded.
    void SetUp() override { p.AddListener(&rec); }
};

TEST_F(DynArray, ElementsAreTheRowsOfOneField)
{
    // Three elements of different kinds give three rows in column 0, and each keeps its own kind.
    p.SetSource(QVariantList{1, QStringLiteral("b"), true});
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(p.GetRowCount(), 3);
    EXPECT_EQ(p.GetFieldCount(), 1);
    EXPECT_EQ(p.GetData(0, 0), TQXValue(1));
    EXPECT_EQ(p.GetData(1, 0), TQXValue("b"));
    EXPECT_EQ(p.GetData(2, 0), TQXValue(true));
    // GetRow returns a one-element list, because the provider has only the one field.
    EXPECT_EQ(p.GetRow(1), TQXValueList({"b"}));
    EXPECT_EQ(p.GetSource().toList().size(), 3);
}

TEST_F(DynArray, TheFieldIsNamedValue)
{
    EXPECT_EQ(p.GetFieldNames(), QStringList({"Value"}));
    EXPECT_EQ(p.GetFieldName(0), "Value");
    // Name lookup ignores case, so "VALUE" finds field 0. An unknown name gives -1 instead of an
    // error, while GetFieldName past the last field throws.
    EXPECT_EQ(p.GetFieldIndex("VALUE"), 0);
    EXPECT_EQ(p.GetFieldIndex("aaa"), -1);
    EXPECT_EQ(ErrorOf([&] { p.GetFieldName(1); }), "Column 1 is invalid index.");
}

TEST_F(DynArray, ValueHeldInAVariantAndOtherSequences)
{
    // A QStringList inside a QVariant and a QList<int> wrapped with fromValue are both read as
    // sequences of rows.
    p.SetSource(QVariant(QStringList{"x", "y"}));
    EXPECT_EQ(p.GetRowCount(), 2);
    EXPECT_EQ(p.GetData(1, 0), TQXValue("y"));
    p.SetSource(QVariant::fromValue(QList<int>{4, 5, 6}));
    EXPECT_EQ(p.GetRowCount(), 3);
    EXPECT_EQ(p.GetData(2, 0), TQXValue(6));
}

TEST_F(DynArray, AnythingButAListGivesNoRows)
{
    p.SetSource(QVariantList{1, 2});
    rec.Take();
    for (const QVariant &value : {QVariant(5), QVariant(QStringLiteral("abc")), QVariant()}) {
        p.SetSource(value);
        EXPECT_EQ(p.GetRowCount(), 0);
        // A value that is not a list is not kept at all: GetSource returns an invalid variant, not
        // the value that was passed in.
        EXPECT_FALSE(p.GetSource().isValid());
    }
    // The first one replaced the list; the string is no list either; the last is the same
    // (no) source again.
    EXPECT_EQ(rec.Take(), QStringList({"Reset", "Reset"}));
}

// Sources are compared by content. The same list again is silent, a list differing in one element
// resets, and an empty list resets to zero rows.
TEST_F(DynArray, TheSameListAgainChangesNothing)
{
    const QVariantList list{1, 2};
    p.SetSource(list);
    rec.Take();
    p.SetSource(list);
    EXPECT_EQ(rec.Take(), QStringList());
    p.SetSource(QVariantList{1, 3});
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    p.SetSource(QVariantList());
    EXPECT_EQ(p.GetRowCount(), 0);
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
}

TEST_F(DynArray, ReadOnlyAndBounded)
{
    p.SetSource(QVariantList{1, 2, 3});
    rec.Take();
    EXPECT_FALSE(p.CanUpdateRow(0));
    EXPECT_FALSE(p.CanUpdateField(0));
    EXPECT_TRUE(p.IsLocal());
    EXPECT_EQ(p.GetRowState(0), RowStateNone);
    // Every write call here is accepted without error, notification or change. Only reads outside
    // the rows or the field throw.
    p.SetData(0, 0, 9);
    p.UpdateRow(0, {9});
    p.InsertRow(0, {9});
    p.RemoveRow(0);
    p.RemoveRows({0, 1});
    EXPECT_EQ(p.GetRowCount(), 3);
    EXPECT_EQ(p.GetData(0, 0), TQXValue(1));
    EXPECT_EQ(rec.Take(), QStringList());
    // Rows 0 to 2 and field 0 are the only valid addresses, and a negative row is refused like one
    // past the end.
    EXPECT_EQ(ErrorOf([&] { p.GetData(3, 0); }), "Row 3 is invalid index.");
    EXPECT_EQ(ErrorOf([&] { p.GetData(0, 1); }), "Column 1 is invalid index.");
    EXPECT_EQ(ErrorOf([&] { p.GetRow(-1); }), "Row -1 is invalid index.");
}

} // namespace
