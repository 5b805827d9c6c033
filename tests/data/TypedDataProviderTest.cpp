/*
 * Tests the typed data provider, whose fields each own a typed pool holding one column. The
 * fixture has a text, an integer and a float column with three rows. Writes go either through a
 * value path, SetData and the cell object, or through row operations that also mark row states.
 * Failed conversions leave the cells as they were. The tests also cover field lookup and type
 * changes, loading and design time, and removal of scattered rows. They also cover running sums
 * that stay exact, aggregates, and meta-object properties.
 */
#include "support/Errors.h"
#include "support/Printing.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/TypedDataProvider.h>

#include <QMetaProperty>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace QXGrids;
using QXTest::DataRecorder;

namespace {

using QXTest::ErrorOf;

// Appended rows are marked created, so ClearStates returns them to none. The recorder joins last,
// so its log starts empty.
class TypedProvider : public testing::Test {
protected:
    DataRecorder rec;  // outlives the provider
    TQXOrvoGridDataProvider p;
    QStringList events;

    void SetUp() override
    {
        p.Fields().Add("Name", odtText);
        p.Fields().Add("Qty", odtInt);
        p.Fields().Add("Price", odtFloat);
        p.AppendRow({"a", 5, 1.5});
        p.AppendRow({"b", 7, 2.5});
        p.AppendRow({"c", 9, TQXValue()});
        p.ClearStates();
        p.AddListener(&rec);
    }

    QString Row(int row) const
    {
        QStringList cells;
        for (const TQXValue &v : p.GetRow(row))
            cells << (v.IsNull() ? QStringLiteral("null") : v.AsString());
        return cells.join(QLatin1Char(','));
    }
};

TEST_F(TypedProvider, FieldsMapToValueTypesAndNamesMatchIgnoringCase)
{
    TQXOrvoGridDataProvider q;
    const TQXOrvoGridDataType types[] = {odtText, odtBool, odtByte, odtInt16, odtInt, odtInt64, odtFloat, odtDate};
    for (TQXOrvoGridDataType t : types)
        q.Fields().Add(QStringLiteral("F%1").arg(int(t)), t);
    const TQXGridValueType expected[] = {ValueTypeText,    ValueTypeBool,    ValueTypeNumeric, ValueTypeNumeric,
                                         ValueTypeNumeric, ValueTypeNumeric, ValueTypeNumeric, ValueTypeDateTime};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(q.GetValueType(i), expected[i]) << i;
    // f0 repeats the first field's name in lower case, so lookup by name ignores case.
    q.Fields().Add("f0", odtInt);
    EXPECT_EQ(q.GetFieldIndex("F0"), 8);                 // the last match
    EXPECT_EQ(q.GetFieldByName("F0"), q.Fields()[0]);   // the first match
    EXPECT_EQ(q.GetFieldIndex("none"), -1);
    EXPECT_EQ(q.Fields()[3]->GetIndex(), 3);
    EXPECT_EQ(q.Fields()[3]->GetProvider(), &q);
    EXPECT_EQ(ErrorOf([&] { (void)q.GetDefaultValue(9); }), "Field 9 is invalid index.");
}

TEST_F(TypedProvider, RowCountGivesNullCellsAndAZeroSum)
{
    TQXOrvoGridDataProvider q;
    DataRecorder r;
    q.Fields().Add("N", odtInt);
    q.AddListener(&r);
    int changes = 0;
    q.OnRowCountChange = [&](TQXOrvoGridDataProvider *) { ++changes; };
    // Setting the count sends one Reset and one OnRowCountChange, with each new cell null and its
    // state none.
    q.SetRowCount(3);
    EXPECT_EQ(r.Take(), QStringList({"Reset"}));
    EXPECT_EQ(changes, 1);
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(q.GetData(row, 0).IsNull());
        EXPECT_EQ(q.GetRowState(row), RowStateNone);
    }
    EXPECT_TRUE(q.GetSum(0).IsIdentical(TQXValue(0.0)));
    q.SetRowCount(3);
    // Setting the same count again changes nothing, and -4 clamps to 0, which counts as the second
    // change.
    q.SetRowCount(-4);
    EXPECT_EQ(q.GetRowCount(), 0);
    EXPECT_TRUE(q.GetSum(0).IsIdentical(TQXValue(0.0)));  // a numeric field sums to a Double, rows or not
    EXPECT_EQ(changes, 2);
    q.RemoveListener(&r);
}

TEST_F(TypedProvider, SetDataFollowsTheValuePath)
{
    // The updating handler runs before the store, so it still reads 7 in the cell.
    p.OnValueUpdating = [&](TQXOrvoGridDataField *f, int row, const TQXValue &v) {
        events << QStringLiteral("updating %1 %2 %3 (was %4)").arg(f->GetName()).arg(row).arg(v.AsString())
                      .arg(p.GetData(row, 1).AsString());
    };
    p.OnValueUpdate = [&](TQXOrvoGridDataField *f, int row) {
        // The update handler runs after the listeners, so rec already logs ValueChanged.
        events << QStringLiteral("update %1 %2 %3").arg(f->GetName()).arg(row).arg(rec.log.join(' '));
    };
    p.SetData(1, 1, "12");
    EXPECT_EQ(events, QStringList({"updating Qty 1 12 (was 7)", "update Qty 1 ValueChanged(1,1)"}));
    EXPECT_TRUE(p.GetData(1, 1).IsIdentical(TQXValue(12)));
    // 5 + 12 + 9 = 26.
    EXPECT_EQ(p.GetSum(1).AsDouble(), 26);
    EXPECT_EQ(p.GetRowState(1), RowStateNone);  // the value path leaves the state alone
    rec.Take();
    events.clear();

    // Not a number: raises, tells nobody and keeps the cell.
    EXPECT_NE(ErrorOf([&] { p.SetData(1, 1, "abc"); }), "no error");
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(rec.Take().isEmpty());
    EXPECT_EQ(p.GetData(1, 1).AsInteger(), 12);

    // Empty text stores a null, and the sum drops to 5 + 9 = 14.
    p.SetData(1, 1, "");
    EXPECT_TRUE(p.GetData(1, 1).IsNull());
    EXPECT_EQ(p.GetSum(1).AsDouble(), 14);
    EXPECT_EQ(ErrorOf([&] { p.SetData(3, 1, 1); }), "Row 3 is invalid index.");
    EXPECT_EQ(ErrorOf([&] { p.SetData(0, 3, 1); }), "Field 3 is invalid index.");
}

TEST_F(TypedProvider, InsertRowTakesDefaultsAndMarksTheRowCreated)
{
    p.Fields()[1]->SetDefaultValue(99);
    // The empty value and the missing third value both take their field's default: 99 for Qty,
    // while Price has none and stays null.
    p.InsertRow(1, {"x", TQXValue()});
    EXPECT_EQ(rec.Take(), QStringList({"RowInserted(1)"}));
    EXPECT_EQ(Row(1), "x,99,null");
    EXPECT_EQ(p.GetRowState(1), RowStateCreated);
    EXPECT_EQ(p.GetRowState(2), RowStateNone);
    // AppendRow answers the index of the new row.
    EXPECT_EQ(p.AppendRow({}), 4);
    EXPECT_EQ(Row(4), "null,99,null");
    // 21 is the fixture's 5 + 7 + 9.
    EXPECT_EQ(p.GetSum(1).AsDouble(), 21 + 99 + 99);
    EXPECT_EQ(ErrorOf([&] { p.InsertRow(6, {}); }), "Row 6 is invalid inserting index.");

    // A value that does not convert leaves every column as it was.
    EXPECT_NE(ErrorOf([&] { p.InsertRow(0, {"y", 1, "not a number"}); }), "no error");
    EXPECT_EQ(p.GetRowCount(), 5);
    EXPECT_EQ(p.Fields()[0]->Pool().GetCount(), 5);

    // A provider with no fields keeps a count of 0 after inserting.
    TQXOrvoGridDataProvider empty;
    empty.InsertRow(0, {});
    EXPECT_EQ(empty.GetRowCount(), 0);
}

TEST_F(TypedProvider, UpdateRowChangesTheStateOnce)
{
    int updating = 0, updated = 0;
    p.OnRowUpdating = [&](TQXOrvoGridDataProvider *, int, const TQXValueList &) { ++updating; };
    p.OnRowUpdate = [&](TQXOrvoGridDataProvider *, int) { ++updated; };
    p.UpdateRow(0, {"z", 1});
    // The first update moves the state from none to updated, so RowStateChanged comes before
    // RowUpdated. The second update finds the row already updated and sends only RowUpdated.
    EXPECT_EQ(rec.Take(), QStringList({"RowStateChanged(0)", "RowUpdated(0)"}));
    // A two-value list leaves Price at 1.5, while the empty list below clears every cell.
    EXPECT_EQ(Row(0), "z,1,1.5");
    EXPECT_EQ(p.GetRowState(0), RowStateUpdated);
    p.UpdateRow(0, {});
    EXPECT_EQ(rec.Take(), QStringList({"RowUpdated(0)"}));
    EXPECT_EQ(Row(0), "null,null,null");
    EXPECT_EQ(updating, 2);
    EXPECT_EQ(updated, 2);
    // Row 0 now adds nothing: 7 + 9 = 16.
    EXPECT_EQ(p.GetSum(1).AsDouble(), 16);
    EXPECT_EQ(ErrorOf([&] { p.UpdateRow(-1, {}); }), "Row -1 is invalid index.");
    EXPECT_NE(ErrorOf([&] { p.UpdateRow(1, {"q", "bad"}); }), "no error");
    // The failed conversion leaves the whole row as it was, Name included.
    EXPECT_EQ(Row(1), "b,7,2.5");
}

TEST_F(TypedProvider, RemovingRows)
{
    p.AppendRow({"d", 1});
    rec.Take();
    // Duplicates and indexes past the end are skipped, so only row 2 goes, while the event carries
    // the list as given.
    p.RemoveRows({2, 2, 5});
    EXPECT_EQ(rec.Take(), QStringList({"RowsRemoved(2,2,5)"}));
    EXPECT_EQ(p.GetRowCount(), 3);
    EXPECT_EQ(Row(2), "d,1,null");
    EXPECT_EQ(p.GetRowState(2), RowStateCreated);
    // A list with no valid row sends no event.
    p.RemoveRows({7, -1});
    EXPECT_TRUE(rec.Take().isEmpty());
    p.RemoveRow(0);
    EXPECT_EQ(rec.Take(), QStringList({"RowRemoved(0)"}));
    // 7 + 1 = 8 after row 0 goes.
    EXPECT_EQ(p.GetSum(1).AsDouble(), 8);
    EXPECT_EQ(ErrorOf([&] { p.RemoveRow(2); }), "Row 2 is invalid deleting index.");
}

// Rows scattered over a longer table go in one pass: what stays keeps its values, sums and
// states, in order, and the per-row event hears each row that went, last first.
TEST_F(TypedProvider, RemovingScatteredRows)
{
    // Rows 3 to 7 become d to h, with 30 to 70 and 3.25 to 7.25, after a, b and c from the
    // fixture.
    for (int i = 3; i < 8; ++i)
        p.AppendRow({QString(QChar('a' + i)), i * 10, i + 0.25});
    p.ClearStates();
    p.SetRowState(4, RowStateUpdated);
    p.SetRowState(7, RowStateDeleted);
    QList<int> told;
    p.OnRowsDelete = [&](TQXOrvoGridDataProvider *, int row, int count) { told << row << count; };
    rec.Take();
    // Rows 6, 3, 1 and 0 go (g, d, b and a), leaving c, e, f and h. e carries its updated state to
    // index 1, and h its deleted state to index 3.
    p.RemoveRows({6, 1, 3, 3, 0, 99});
    EXPECT_EQ(rec.Take(), QStringList({"RowsRemoved(6,1,3,3,0,99)"}));
    EXPECT_EQ(told, (QList<int>{6, 1, 3, 1, 1, 1, 0, 1}));
    QStringList rows;
    for (int r = 0; r < p.GetRowCount(); ++r)
        rows << Row(r);
    EXPECT_EQ(rows, QStringList({"c,9,null", "e,40,4.25", "f,50,5.25", "h,70,7.25"}));
    // 9 + 40 + 50 + 70 = 169 and 4.25 + 5.25 + 7.25 = 16.75, since c's price is null.
    EXPECT_EQ(p.GetSum(1).AsDouble(), 169);
    EXPECT_EQ(p.GetSum(2).AsDouble(), 16.75);
    const QList<TQXGridDataRowState> states = {p.GetRowState(0), p.GetRowState(1), p.GetRowState(2), p.GetRowState(3)};
    EXPECT_EQ(states, (QList<TQXGridDataRowState>{RowStateNone, RowStateUpdated, RowStateNone, RowStateDeleted}));
}

TEST_F(TypedProvider, RowStatesAndTheirEvents)
{
    QStringList seen;
    p.OnRowStateChange = [&](TQXOrvoGridDataProvider *, int row) { seen << QString::number(row); };
    p.OnRowStatesClear = [&](TQXOrvoGridDataProvider *) { seen << "clear"; };
    p.SetRowState(1, RowStateDeleted);
    // Setting the state a row already has sends nothing.
    p.SetRowState(1, RowStateDeleted);
    EXPECT_EQ(rec.Take(), QStringList({"RowStateChanged(1)"}));
    p.SetRowState(2, RowStateUpdated);
    p.ClearStates();
    // ClearStates tells each row that had a state, here 2 then 1, and only then fires
    // OnRowStatesClear once.
    EXPECT_EQ(rec.Take(), QStringList({"RowStateChanged(2)", "RowStateChanged(2)", "RowStateChanged(1)"}));
    EXPECT_EQ(seen, QStringList({"1", "2", "2", "1", "clear"}));
    // Rows out of range read as none instead of raising.
    EXPECT_EQ(p.GetRowState(-1), RowStateNone);
    EXPECT_EQ(p.GetRowState(3), RowStateNone);
}

TEST_F(TypedProvider, FieldsAddedAtRunTimeKeepTheirTypeAndLength)
{
    TQXOrvoGridDataField *f = p.Fields().Add("Rate", odtFloat, 8);
    // A field added at run time sends Reset and gets a pool already sized to the three rows.
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(f->Pool().GetCount(), 3);
    EXPECT_TRUE(p.GetData(2, 3).IsNull());
    EXPECT_EQ(ErrorOf([&] { f->SetDataType(odtInt); }), "Can not change data field's data type");
    EXPECT_EQ(ErrorOf([&] { f->SetLength(4); }), "Can not change data field's length");
    // The unchanged type sends nothing, and the three calls after it send two Resets between them.
    f->SetDataType(odtFloat);  // unchanged: nothing
    f->SetName("Ratio");
    f->SetName("Ratio");
    f->SetDesignValue("1.0");
    EXPECT_EQ(rec.Take(), QStringList({"Reset", "Reset"}));

    // While loading the field may change: its column is replaced and sized when loading ends.
    p.BeginLoading();
    f->SetDataType(odtInt);
    p.SetRowCount(5);
    // While loading, the retyped column stays empty and the new row count does not reach it.
    EXPECT_EQ(f->Pool().GetCount(), 0);
    p.EndLoading();
    // EndLoading sizes the columns to the five rows.
    EXPECT_EQ(f->Pool().GetCount(), 5);
    EXPECT_EQ(p.Fields()[0]->Pool().GetCount(), 5);
    EXPECT_EQ(p.GetValueType(3), ValueTypeNumeric);
    EXPECT_EQ(p.Fields()[3]->Pool().GetDataType(), odtInt);
}

TEST_F(TypedProvider, DesignTimeAnswersTheDesignValue)
{
    p.Fields()[0]->SetDesignValue("sample");
    p.SetDesigning(true);
    EXPECT_TRUE(p.GetData(0, 0).IsIdentical(TQXValue("sample")));
    // A field with no design value reads as empty text, and no row index is checked.
    EXPECT_TRUE(p.GetData(99, 1).IsIdentical(TQXValue("")));
    p.Fields()[1]->SetDataType(odtInt64);  // allowed at design time
    // The retyped column is emptied, as it is while loading.
    EXPECT_EQ(p.Fields()[1]->Pool().GetCount(), 0);
}

TEST_F(TypedProvider, TheCellRebindsAndWritesThroughTheValuePath)
{
    // Cells hands back one cell object that the next lookup rebinds, so other and cell below are
    // the same object. Lookup by field name ignores case.
    TQXOrvoGridDataCell &cell = p.Cells(0, 1);
    EXPECT_EQ(cell.GetAsInt(), 5);
    cell.SetAsFloat(6.4);  // stored in an integer column: nearest integer
    EXPECT_EQ(rec.Take(), QStringList({"ValueChanged(0,1)"}));
    EXPECT_EQ(cell.GetAsInt(), 6);
    TQXOrvoGridDataCell &other = p.CellByName(1, "price");
    EXPECT_EQ(&other, &cell);
    EXPECT_EQ(cell.GetRow(), 1);
    EXPECT_EQ(cell.GetText(), "2.5");
    cell.Clear();
    EXPECT_TRUE(cell.IsNull());
    EXPECT_EQ(rec.Take(), QStringList({"ValueChanged(1,2)"}));
    p.Cells(2, 0).SetAsBool(true);
    // A boolean written into the text column reads back as True.
    EXPECT_EQ(p.GetData(2, 0).AsString(), "True");
    EXPECT_EQ(ErrorOf([&] { p.Cells(0, 5); }), "Invalid field index: 5");
    EXPECT_EQ(ErrorOf([&] { p.CellByName(0, "x"); }), "Invalid field name: x");
    // Cells accepts row 9; only the write checks the row.
    EXPECT_EQ(ErrorOf([&] { p.Cells(9, 0).SetAsInt(1); }), "Row 9 is invalid index.");
}

TEST_F(TypedProvider, Aggregates)
{
    p.Fields().Add("Ok", odtBool);
    p.Fields().Add("When", odtDate);
    p.SetData(0, 3, true);
    p.SetData(1, 4, TQXDateTime(45000));
    const int rows[] = {0, 2};
    // Rows 0 and 2 give 5 + 9 = 14 as a Double.
    EXPECT_TRUE(p.GetRangeSum(1, rows).IsIdentical(TQXValue(14.0)));
    EXPECT_TRUE(p.GetRangeSum(2, rows).IsIdentical(TQXValue(1.5)));  // the null counts nothing
    // Only numeric fields have sums, as GetSum has them.
    for (int field : {0, 3, 4}) {
        EXPECT_TRUE(p.GetRangeSum(field, rows).IsEmpty()) << field;
        EXPECT_TRUE(p.GetSum(field).IsEmpty()) << field;
    }
    // 1.5 + 2.5, with the null adding nothing.
    EXPECT_TRUE(p.GetSum(2).IsIdentical(TQXValue(4.0)));
    EXPECT_EQ(ErrorOf([&] { p.GetRangeSum(1, std::vector<int>{3}); }), "Row 3 is invalid index.");
    // Max and Min skip the null in Price, text has no maximum, and Qty gives no mean here.
    EXPECT_EQ(p.GetMax(1).AsInteger(), 9);
    EXPECT_EQ(p.GetMin(2).AsDouble(), 1.5);
    EXPECT_TRUE(p.GetMax(0).IsEmpty());
    EXPECT_TRUE(p.GetMean(1).IsEmpty());
    // Row 0 holds 5 and row 1 holds 7, so the answer is -1.
    EXPECT_EQ(p.CompareValue(1, 0, 1), -1);
    EXPECT_TRUE(p.IsLocal());
}

TEST_F(TypedProvider, SumsNeverDriftForGood)
{
    TQXOrvoGridDataProvider q;
    q.Fields().Add("I", odtInt64);
    q.Fields().Add("F", odtFloat);
    q.AppendRow({1, 1e30});
    q.AppendRow({2, 0.5});
    q.AppendRow({3, 1e-17});
    const int all[] = {0, 1, 2};
    // A double total loses 1, 2 and 3 beside 1e17 and keeps 0 once it is taken back.
    q.SetData(0, 0, qint64(100000000000000000));
    q.SetData(0, 0, 1);
    EXPECT_TRUE(q.GetSum(0).IsIdentical(TQXValue(6.0)));
    // 1e-17 is dropped beside 1e30 and 0.5; once those go, the column is added up again.
    q.SetData(0, 1, TQXValue::Null());
    q.Cells(1, 1).Clear();
    EXPECT_TRUE(q.GetSum(1).IsIdentical(TQXValue(1e-17))) << q.GetSum(1).DebugString().toStdString();
    EXPECT_TRUE(q.GetRangeSum(1, all).IsIdentical(TQXValue(1e-17)));
    // Whole numbers beyond a double's precision stay exact.
    q.SetData(2, 0, qint64(1) << 62);
    // 1 + 2 + 2^62 comes back as an integer, since a Double could not hold it exactly.
    EXPECT_TRUE(q.GetSum(0).IsIdentical(TQXValue((qint64(1) << 62) + 3)));
    EXPECT_TRUE(q.GetRangeSum(0, all).IsIdentical(TQXValue((qint64(1) << 62) + 3)));
    q.RemoveRow(2);
    q.UpdateRow(0, {7, 0.25});
    // With 2^62 gone the sums are Doubles again: 7 + 2 = 9, and 0.25 beside the cleared row 1.
    EXPECT_TRUE(q.GetSum(0).IsIdentical(TQXValue(9.0)));
    EXPECT_TRUE(q.GetSum(1).IsIdentical(TQXValue(0.25)));
}

TEST_F(TypedProvider, PropertiesByName)
{
    // The provider's settings are also readable and writable as Qt properties by name.
    EXPECT_TRUE(p.property("Insertable").toBool());
    EXPECT_TRUE(p.property("Updatable").toBool());
    EXPECT_TRUE(p.property("Deletable").toBool());
    EXPECT_FALSE(p.property("SoftDeleting").toBool());
    EXPECT_TRUE(p.setProperty("RowCount", 4));
    EXPECT_EQ(p.GetRowCount(), 4);
    EXPECT_EQ(p.property("Fields").value<TQXOrvoGridDataFieldCollection *>(), &p.Fields());
    const QMetaObject &field = TQXOrvoGridDataField::staticMetaObject;
    for (const char *name : {"Name", "DataType", "Length", "DesignValue", "DefaultValue"})
        EXPECT_GE(field.indexOfProperty(name), 0) << name;
    // DataType is registered as an enum type in the meta-object.
    EXPECT_TRUE(field.property(field.indexOfProperty("DataType")).isEnumType());
    p.SetDeletable(false);
    // Turning off deleting leaves updating allowed.
    EXPECT_FALSE(p.CanDeleteRow(0));
    EXPECT_TRUE(p.CanUpdateRow(0));
}

TEST(TypedProviderLifetime, DisposeIsToldOnceAndFieldChangesWhileDestroyingAreQuiet)
{
    DataRecorder r;
    {
        TQXOrvoGridDataProvider q;
        q.Fields().Add("A", odtInt);
        q.AddListener(&r);
    }
    // The only event heard is one Dispose, so the fields going away send no Reset.
    EXPECT_EQ(r.Take(), QStringList({"Dispose"}));
}

} // namespace
