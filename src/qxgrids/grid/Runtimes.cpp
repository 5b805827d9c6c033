/*
 * Binds the grid's expression names to grid state. Each runtime registers its names with AddIdent
 * in its constructor and answers them by id in EvaluateIdent, handing any other id, and any
 * indexer on a name other than "value", to TQXExpressionRuntime. The data cell runtime reads
 * FCell. The row runtime reads the index and item given to SetItem. The validation runtime reads a
 * cell index and the value captured from it in SetIndex. The summary runtime maps aggregate names
 * to getters, which the column runtime answers from the whole data provider and the row-group
 * runtime from one group item.
 */
#include "Runtimes.h"

#include "Cell.h"
#include "Column.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/DataProvider.h>

namespace QXGrids {

namespace {

// Each enum gives the ids of one runtime's names and is used only by that runtime, so one number
// stands for different names in different runtimes. The AddIdent calls and the matching switch
// must use the same enum.
enum CellName { CellValue, CellPrev, CellRow, CellDataRow, CellIndex, CellColumn, CellChecked, CellLen };
enum RowName { RowRow, RowDataRow, RowChecked, RowValue };
enum SummaryName { SumRow, SumSum, SumMax, SumMin, SumMean, SumVar, SumStdev };
enum ValidationName { ValValue, ValPrev, ValRow, ValDataRow, ValIndex, ValColumn, ValLen };

// Gives an empty value when there is no item; the same holds for CheckedOf below.
TQXValue DataRowOf(const TQXGridItem *item)
{
    return item != nullptr ? TQXValue(item->GetDataRow()) : TQXValue();
}

TQXValue CheckedOf(const TQXGridItem *item)
{
    return item != nullptr ? TQXValue(item->IsChecked()) : TQXValue();
}

// Counts the characters of the value's string form, so "abc" gives 3.
TQXValue LengthOf(const TQXValue &value)
{
    return TQXValue(int(value.ToString().size()));
}

// Gives -1 when there is no column.
TQXValue ColumnIndexOf(const TQXGridColumn *column)
{
    return TQXValue(column != nullptr ? column->GetIndex() : -1);
}

// Gives the data index only for a data column; it gives -1 for a null column or a column of any
// other kind.
TQXValue FieldOf(const TQXGridColumn *column)
{
    const auto *data = qobject_cast<const TQXGridDataColumn *>(column);
    return TQXValue(data != nullptr ? data->GetDataIndex() : -1);
}

} // namespace

// A numeric indexer is taken as a field index, so value[2] reads field 2. Any other indexer is
// looked up by name in the item's data source. Without a data source, field stays -1 and is still
// passed to GetData.
TQXValue ItemFieldValue(const TQXGridItem *item, const TQXValue &x)
{
    if (item == nullptr)
        return TQXValue();
    int field = -1;
    if (x.IsNumeric()) {
        field = x.AsInteger();
    } else if (const TQXGridDataProvider *data = item->GetDataSource()) {
        field = data->GetFieldIndex(x.ToString());
    }
    return item->GetData(field);
}

// --- Cell ----------------------------------------------------------------------------------------------

TQXDataCellExpressionRuntime::TQXDataCellExpressionRuntime()
{
    // "value" and "prev" are both registered, and EvaluateIdent answers them alike.
    AddIdent(CellValue, QStringLiteral("value"));
    AddIdent(CellPrev, QStringLiteral("prev"));
    AddIdent(CellRow, QStringLiteral("row"));
    AddIdent(CellDataRow, QStringLiteral("datarow"));
    AddIdent(CellIndex, QStringLiteral("index"));
    AddIdent(CellColumn, QStringLiteral("column"));
    AddIdent(CellChecked, QStringLiteral("checked"));
    AddIdent(CellLen, QStringLiteral("len"));
}

TQXValue TQXDataCellExpressionRuntime::EvaluateIdent(int ident)
{
    // Without a cell, every id answers empty, including ids the base runtime would otherwise
    // handle.
    if (FCell == nullptr)
        return TQXValue();
    switch (ident) {
    case CellValue:
    // "prev" gives the same current cell value as "value".
    case CellPrev:
        return FCell->GetValue();
    case CellRow:
        return TQXValue(FCell->GetIndex().ItemIndex);
    case CellDataRow:
        return DataRowOf(FCell->GetItem());
    case CellIndex:
        return ColumnIndexOf(FCell->GetIndex().Column);
    case CellColumn:
        return FieldOf(FCell->GetIndex().Column);
    case CellChecked:
        return CheckedOf(FCell->GetItem());
    case CellLen:
        return LengthOf(FCell->GetValue());
    default:
        return TQXExpressionRuntime::EvaluateIdent(ident);
    }
}

TQXValue TQXDataCellExpressionRuntime::EvaluateIndexer(int ident, const TQXValue &indexer)
{
    // Only "value" takes an indexer: value["Price"] reads the field named Price of the cell's
    // item, not of the cell's column.
    if (ident != CellValue)
        return TQXExpressionRuntime::EvaluateIndexer(ident, indexer);
    return ItemFieldValue(FCell != nullptr ? FCell->GetItem() : nullptr, indexer);
}

// --- Row -----------------------------------------------------------------------------------------------

TQXDataRowExpressionRuntime::TQXDataRowExpressionRuntime()
{
    AddIdent(RowRow, QStringLiteral("row"));
    AddIdent(RowDataRow, QStringLiteral("datarow"));
    AddIdent(RowChecked, QStringLiteral("checked"));
    AddIdent(RowValue, QStringLiteral("value"));
}

void TQXDataRowExpressionRuntime::SetItem(int index, TQXGridItem *item)
{
    // SetItem must be called with a non-null item before evaluation, because EvaluateIdent and
    // EvaluateIndexer read FItem.
    QX_ASSERT(item != nullptr, "item is nil");
    FIndex = index;
    FItem = item;
}

// "value" has no plain meaning here: the base raises for it.
TQXValue TQXDataRowExpressionRuntime::EvaluateIdent(int ident)
{
    switch (ident) {
    case RowRow:
        return TQXValue(FIndex);
    case RowDataRow:
        return DataRowOf(FItem);
    case RowChecked:
        return CheckedOf(FItem);
    default:
        return TQXExpressionRuntime::EvaluateIdent(ident);
    }
}

TQXValue TQXDataRowExpressionRuntime::EvaluateIndexer(int ident, const TQXValue &indexer)
{
    if (ident != RowValue)
        return TQXExpressionRuntime::EvaluateIndexer(ident, indexer);
    // Reads another field of the row's item, for example value[0] for its first field.
    return ItemFieldValue(FItem, indexer);
}

// --- Summaries -----------------------------------------------------------------------------------------

TQXSummaryExpressionRuntime::TQXSummaryExpressionRuntime()
{
    AddIdent(SumRow, QStringLiteral("row"));
    AddIdent(SumSum, QStringLiteral("sum"));
    AddIdent(SumMax, QStringLiteral("max"));
    AddIdent(SumMin, QStringLiteral("min"));
    AddIdent(SumMean, QStringLiteral("mean"));
    AddIdent(SumVar, QStringLiteral("var"));
    AddIdent(SumStdev, QStringLiteral("stdev"));
}

TQXValue TQXSummaryExpressionRuntime::EvaluateIdent(int ident)
{
    switch (ident) {
    case SumRow:
        // "row" answers the number of rows summarised, not a row position.
        return TQXValue(GetCount());
    case SumSum:
        return GetSum();
    case SumMax:
        return GetMax();
    case SumMin:
        return GetMin();
    case SumMean:
        return GetMean();
    case SumVar:
        return GetVar();
    case SumStdev:
        return GetStdev();
    default:
        return TQXExpressionRuntime::EvaluateIdent(ident);
    }
}

void TQXColumnSummaryRuntime::SetColumn(TQXGridDataColumn *column, TQXGridDataProvider *dataSource)
{
    FColumn = column;
    FDataSource = dataSource;
}

int TQXColumnSummaryRuntime::Field() const
{
    // Without a column or a data source, no field can be read, so every aggregate below is empty.
    if (FColumn == nullptr || FDataSource == nullptr)
        return -1;
    const int field = FColumn->GetDataIndex();
    // A data index past the provider's fields gives -1: with 5 fields, data index 5 fails and 4
    // passes. A negative data index is passed on as it is, and the getters treat it as missing
    // too.
    return field < FDataSource->GetFieldCount() ? field : -1;
}

int TQXColumnSummaryRuntime::GetCount() const
{
    // Counts every row of the provider; the row-group runtime narrows this to one group.
    return FDataSource != nullptr ? FDataSource->GetRowCount() : 0;
}

// Each aggregate is empty when Field is negative; otherwise the provider computes it over the
// whole field.
TQXValue TQXColumnSummaryRuntime::GetSum() const { return Field() >= 0 ? FDataSource->GetSum(Field()) : TQXValue(); }
TQXValue TQXColumnSummaryRuntime::GetMax() const { return Field() >= 0 ? FDataSource->GetMax(Field()) : TQXValue(); }
TQXValue TQXColumnSummaryRuntime::GetMin() const { return Field() >= 0 ? FDataSource->GetMin(Field()) : TQXValue(); }
TQXValue TQXColumnSummaryRuntime::GetMean() const { return Field() >= 0 ? FDataSource->GetMean(Field()) : TQXValue(); }
TQXValue TQXColumnSummaryRuntime::GetVar() const { return Field() >= 0 ? FDataSource->GetVar(Field()) : TQXValue(); }
TQXValue TQXColumnSummaryRuntime::GetStdev() const { return Field() >= 0 ? FDataSource->GetStdev(Field()) : TQXValue(); }

template <class Fn>
TQXValue TQXRowGroupSummaryRuntime::GroupValue(Fn fn) const
{
    // Aggregates exist only when FItem is a group item. For any other item, or for no field, the
    // result is empty.
    const auto *group = dynamic_cast<const TQXGridGroupItem *>(FItem);
    if (group == nullptr || Field() < 0)
        return TQXValue();
    // The group's result is always wrapped as a double.
    return TQXValue(double(fn(*group, Field())));
}

int TQXRowGroupSummaryRuntime::GetCount() const
{
    const auto *group = dynamic_cast<const TQXGridGroupItem *>(FItem);
    // A non-group item counts as 0 rows.
    return group != nullptr ? group->GetRowCount() : 0;
}

TQXValue TQXRowGroupSummaryRuntime::GetSum() const
{
    return GroupValue([](const TQXGridGroupItem &g, int f) { return g.GetSum(f); });
}
TQXValue TQXRowGroupSummaryRuntime::GetMax() const
{
    return GroupValue([](const TQXGridGroupItem &g, int f) { return g.GetMax(f); });
}
TQXValue TQXRowGroupSummaryRuntime::GetMin() const
{
    return GroupValue([](const TQXGridGroupItem &g, int f) { return g.GetMin(f); });
}
TQXValue TQXRowGroupSummaryRuntime::GetMean() const
{
    return GroupValue([](const TQXGridGroupItem &g, int f) { return g.GetMean(f); });
}
TQXValue TQXRowGroupSummaryRuntime::GetVar() const
{
    return GroupValue([](const TQXGridGroupItem &g, int f) { return g.GetVar(f); });
}
TQXValue TQXRowGroupSummaryRuntime::GetStdev() const
{
    return GroupValue([](const TQXGridGroupItem &g, int f) { return g.GetStdev(f); });
}

// --- Validations ---------------------------------------------------------------------------------------

TQXDataCellValidationRuntime::TQXDataCellValidationRuntime()
{
    AddIdent(ValValue, QStringLiteral("value"));
    AddIdent(ValPrev, QStringLiteral("prev"));
    AddIdent(ValRow, QStringLiteral("row"));
    AddIdent(ValDataRow, QStringLiteral("datarow"));
    AddIdent(ValIndex, QStringLiteral("index"));
    AddIdent(ValColumn, QStringLiteral("column"));
    AddIdent(ValLen, QStringLiteral("len"));
}

void TQXDataCellValidationRuntime::SetIndex(const TQXGridCellIndex &index)
{
    // The value is read here once. Later evaluations return it even if the item's data changes,
    // until SetIndex is called again.
    FIndex = index;
    const TQXGridItem *item = index.GetItem();
    // With no item at the index, "value", "prev" and "len" all work on an empty value.
    FValue = item != nullptr ? item->GetData(index.GetDataField()) : TQXValue();
}

TQXValue TQXDataCellValidationRuntime::EvaluateIdent(int ident)
{
    switch (ident) {
    case ValValue:
    case ValPrev:
        return FValue;
    case ValRow:
        return TQXValue(FIndex.ItemIndex);
    case ValDataRow:
        return DataRowOf(FIndex.GetItem());
    case ValIndex:
        return ColumnIndexOf(FIndex.Column);
    case ValColumn:
        return FieldOf(FIndex.Column);
    case ValLen:
        return LengthOf(FValue);
    default:
        return TQXExpressionRuntime::EvaluateIdent(ident);
    }
}

TQXValue TQXDataCellValidationRuntime::EvaluateIndexer(int ident, const TQXValue &indexer)
{
    if (ident != ValValue)
        return TQXExpressionRuntime::EvaluateIndexer(ident, indexer);
    // Like the cell runtime, the indexer reads other fields of the validated cell's item.
    return ItemFieldValue(FIndex.GetItem(), indexer);
}

} // namespace QXGrids
