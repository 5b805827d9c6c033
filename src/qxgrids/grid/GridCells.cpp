/*
 * Turns each part cell's item and index into the text a renderer draws. Indicator, state and check
 * cells read the item's data row or position, header cells read the column's caption, data cells
 * read the grid's stored value and may map it through the column's lookup, and group header cells
 * build a one-line summary of the group. Two free helpers format a value under a number picture
 * and wrap a text in the styles' prefix and postfix.
 */
#include "GridCells.h"

#include "Column.h"
#include "GridView.h"

#include <qxgrids/common/FormatFloat.h>
#include <qxgrids/styles/StyleBag.h>

#include <cmath>

namespace QXGrids {

namespace {

// Whether the value reads as a number without raising: Empty reads as 0, Null and text that
// is no number do not read.
bool ReadsAsNumber(const TQXValue &value, double &number)
{
    switch (value.Kind()) {
    case TQXValueKind::Empty:
        number = 0;
        return true;
    case TQXValueKind::Null:
        return false;
    case TQXValueKind::String:
        // Text that does not parse leaves the function false, so FormatWithNumberFormat answers
        // empty text instead of raising.
        return TryStrToFloat(value.StringRef(), number);
    default:
        // Every other kind goes through AsDouble; only String and Null can fail to read here.
        number = value.AsDouble();
        return true;
    }
}

QString RowText(const TQXGridItem *item)
{
    // A nil item and an item with a negative data row (a group row) both give empty text; data row
    // 7 gives "7".
    const int row = item ? item->GetDataRow() : -1;
    return row >= 0 ? QString::number(row) : QString();
}

} // namespace

QString FormatWithNumberFormat(const TQXValue &value, const QString &numberFormat)
{
    double number;
    // A value that reads but is NaN shows nothing as well, so an empty result means "no number",
    // never "0".
    if (!ReadsAsNumber(value, number) || std::isnan(number))
        return QString();
    return FormatFloat(numberFormat, number);
}

QString WithPrefixAndPostfix(const QString &text, const TQXGridStyleBag &styles)
{
    return styles.GetPrefix() + text + styles.GetPostfix();
}

QString TQXGridIndicatorCell::GetDisplayText() const
{
    if (FItem == nullptr)
        return QString();
    const TQXGridView *grid = FIndex.Grid;
    // Position mode shows the one-based index: ItemIndex 4 shows "5". Without a grid in the index,
    // or in any other mode, the data row is shown.
    if (grid != nullptr && grid->GetIndicator()->GetDisplayValue() == IndicatorIndex)
        return QString::number(FIndex.ItemIndex + 1);
    return RowText(FItem);
}

QString TQXGridStatesCell::GetDisplayText() const
{
    // No letter for items without a data row, so group rows never show a state.
    if (FItem == nullptr || FItem->GetDataRow() < 0)
        return QString();
    switch (FItem->GetRowState()) {
    case RowStateCreated:
        return QStringLiteral("C");
    case RowStateUpdated:
        return QStringLiteral("U");
    case RowStateDeleted:
        return QStringLiteral("D");
    default:
        return QString();
    }
}

QString TQXGridCheckCell::GetDisplayText() const { return RowText(FItem); }

QString TQXGridHeaderCell::GetDisplayText() const
{
    return FIndex.Column ? FIndex.Column->GetHeader()->GetDisplayName() : QString();
}

TQXValue TQXGridDataCell::GetValue() const
{
    // Group headers and footers have no data row; a row being inserted has none yet but its
    // values live in the edit buffer.
    if (FItem == nullptr || (FItem->GetDataRow() < 0 && FItem->GetItemState() != ItemInserting))
        return TQXValue();
    // Without a grid in the index the value stays unassigned.
    return FIndex.Grid ? FIndex.Grid->GetCellData(FIndex) : TQXValue();
}

QString TQXGridDataCell::GetDisplayText() const
{
    const TQXValue value = GetValue();
    // Empty and Null show nothing, and the lookup is not consulted for them.
    if (value.IsEmptyOrNull())
        return QString();
    const TQXGridDataColumn *column = FIndex.GetDataColumn();
    TQXValue label;
    // The label is used only when the column shows lookups and the lookup finds the value;
    // otherwise the raw value's text.
    if (column && column->GetLookupDisplay() && column->GetLookupValue(value, label))
        return label.AsString();
    return value.AsString();
}

QString TQXGridRowGroupHeaderCell::GetDisplayText() const
{
    // Only group items get text; any other item in this cell shows nothing.
    const auto *group = dynamic_cast<const TQXGridGroupItem *>(FItem);
    if (group == nullptr)
        return QString();
    const TQXGridDataProvider *data = group->GetDataSource();
    QString text = data ? data->GetFieldName(group->GetField()) : QString();
    text += QStringLiteral(" : ");
    // Without a first item the value part stays empty, giving "field :  - n rows".
    if (const TQXGridItem *first = group->GetFirstItem())
        text += first->GetData(group->GetField()).AsString();
    // A group on field "Kind" whose first item holds "A" and which has 12 descendants reads "Kind
    // : A - 12 rows".
    text += QStringLiteral(" - ") + QString::number(group->GetDescendantCount()) + QStringLiteral(" rows");
    return text;
}

} // namespace QXGrids
