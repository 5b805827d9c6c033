/*
 * Wraps a grid view's focused cell and keeps nothing but the grid pointer. Each getter reads the
 * grid's focused index. Each setter builds a new TQXGridCellIndex and passes it to SetFocusedIndex
 * with true. Values go through the grid's item source, at the focused item index. The field comes
 * either from a data column's data index or from the data provider's field name lookup. Reads by
 * column answer an empty value when something is missing, while writes, and any access by field
 * name, raise Exception instead.
 */
#include "Current.h"

#include "ColumnGroup.h"
#include "GridView.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/DataProvider.h>

namespace QXGrids {

namespace {

// Called inside the base initializer, so a null grid raises before the QObject base is built with
// a null parent.
TQXGridView *CheckOwner(TQXGridView *grid)
{
    if (grid == nullptr)
        throw Exception(QStringLiteral("owner is nil"));
    return grid;
}

} // namespace

// The grid is also the QObject parent, so under Qt's parent-child ownership the grid deletes this
// object.
TQXGridCurrent::TQXGridCurrent(TQXGridView *grid) : QObject(CheckOwner(grid)), FGrid(grid) {}

TQXGridCurrent::~TQXGridCurrent() = default;

TQXGridCellIndex TQXGridCurrent::GetIndex() const { return FGrid->GetFocusedIndex(); }

void TQXGridCurrent::SetIndex(const TQXGridCellIndex &value) { FGrid->SetFocusedIndex(value, true); }

int TQXGridCurrent::GetItemIndex() const { return GetIndex().ItemIndex; }

void TQXGridCurrent::SetItemIndex(int value)
{
    // Comparing first skips a focus change, and the selection it brings, when the item is already
    // focused; the current column is kept.
    if (value != GetItemIndex())
        FGrid->SetFocusedIndex(TQXGridCellIndex(FGrid, value, GetColumn()), true);
}

TQXGridColumn *TQXGridCurrent::GetColumn() const { return GetIndex().Column; }

void TQXGridCurrent::SetColumn(TQXGridColumn *value)
{
    // Same as SetItemIndex: only a different column moves the focus, and the item index is kept.
    if (value != GetColumn())
        FGrid->SetFocusedIndex(TQXGridCellIndex(FGrid, GetItemIndex(), value), true);
}

void TQXGridCurrent::SetDataRow(int value)
{
    TQXGridItemProvider *items = FGrid->GetItemSource();
    // Without an item source the focus stays where it is.
    if (items == nullptr)
        return;
    const TQXGridDataProvider *data = items->GetDataSource();
    const int rows = data != nullptr ? data->GetRowCount() : 0;
    // The row is clamped into the data's rows: with 10 rows, 15 becomes 9 and -3 becomes 0. The
    // max keeps the upper bound at least 0 so clamp gets lo <= hi; with no rows, or no data
    // source, row 0 is asked for.
    const int row = std::clamp(value, 0, std::max(0, rows - 1));
    // ItemOfData translates the data row into the item index that shows it, and the focus lands
    // there in the current column.
    FGrid->SetFocusedIndex(TQXGridCellIndex(FGrid, items->ItemOfData(row), GetColumn()), true);
}

TQXValue TQXGridCurrent::GetValue() const
{
    // Shares GetValues' checks, so an unfocused item or a non-data column gives an empty value
    // rather than raising.
    return GetValues(GetColumn());
}

void TQXGridCurrent::SetValue(const TQXValue &value)
{
    TQXGridItemProvider *items = FGrid->GetItemSource();
    if (items == nullptr)
        throw Exception(QStringLiteral("ItemSource is nil"));
    const int field = GetDataField();
    if (field < 0)
        throw Exception(QStringLiteral("Column is a invalid DataColumn"));
    items->SetData(GetItemIndex(), field, value);
}

TQXValue TQXGridCurrent::GetValues(const TQXGridColumn *column) const
{
    const TQXGridItemProvider *items = FGrid->GetItemSource();
    const auto *data = qobject_cast<const TQXGridDataColumn *>(column);
    // qobject_cast yields null for a null column or a column that is not a TQXGridDataColumn, and
    // that gives an empty value too.
    if (items == nullptr || GetItemIndex() < 0 || data == nullptr || data->GetDataIndex() < 0)
        return TQXValue();
    return items->GetData(GetItemIndex(), data->GetDataIndex());
}

void TQXGridCurrent::SetValues(const TQXGridColumn *column, const TQXValue &value)
{
    TQXGridItemProvider *items = FGrid->GetItemSource();
    if (items == nullptr)
        throw Exception(QStringLiteral("ItemSource is nil"));
    const auto *data = qobject_cast<const TQXGridDataColumn *>(column);
    if (data == nullptr)
        throw Exception(QStringLiteral("Column is not a DataColumn"));
    if (data->GetDataIndex() < 0)
        throw Exception(QStringLiteral("Column is a invalid DataColumn"));
    items->SetData(GetItemIndex(), data->GetDataIndex(), value);
}

int TQXGridCurrent::FieldOf(const QString &fieldName) const
{
    // Checked even though the field comes from the data provider: both callers dereference
    // GetItemSource afterwards without checking.
    if (FGrid->GetItemSource() == nullptr)
        throw Exception(QStringLiteral("ItemSource is nil"));
    const TQXGridDataProvider *data = FGrid->GetDataProvider();
    // A missing data provider counts as field -1, so it raises the same "invalid" message as an
    // unknown name.
    const int field = data != nullptr ? data->GetFieldIndex(fieldName) : -1;
    if (field < 0)
        throw Exception(QStringLiteral("Field name is invalid: ") + fieldName);
    return field;
}

TQXValue TQXGridCurrent::GetValues(const QString &fieldName) const
{
    const int field = FieldOf(fieldName);
    // The name is validated first, so a bad name raises even when no item is focused.
    if (GetItemIndex() < 0)
        return TQXValue();
    return FGrid->GetItemSource()->GetData(GetItemIndex(), field);
}

void TQXGridCurrent::SetValues(const QString &fieldName, const TQXValue &value)
{
    const int field = FieldOf(fieldName);
    FGrid->GetItemSource()->SetData(GetItemIndex(), field, value);
}

} // namespace QXGrids
