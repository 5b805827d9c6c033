/*
 * Links the style bags of a grid's columns, headers and footers to their parent bags, and picks
 * the style bag a cell is drawn with. LinkColumnStyles walks the root's top-level columns, giving
 * the first FixedCount of them the fixed parent and the rest the body parent. Groups pass that
 * parent down to every nested column. TQXGridCellStyler returns a column's own styles unless body
 * or column dynamic styles are active. In that case it fills one reusable bag, parented to the
 * column's styles, with what those dynamic styles apply to the cell.
 */
#include "StyleLinks.h"

#include "Cell.h"
#include "ColumnGroup.h"
#include "Runtimes.h"

#include <qxgrids/common/Exceptions.h>

namespace QXGrids {

namespace {

void SetParent(TQXGridViewStyles *styles, TQXGridStyleBag *parent)
{
    // The call is skipped when the bag already has this parent, so relinking an unchanged column
    // sets nothing.
    if (styles->GetParent() != parent)
        styles->SetParent(parent);
}

void LinkColumn(TQXGridColumn *column, TQXGridStyleBag *parent, const TQXGridColumnStyleParents &parents)
{
    SetParent(column->GetStyles(), parent);
    SetParent(column->GetHeader()->GetStyles(), parents.Header);
    if (auto *data = qobject_cast<TQXGridDataColumn *>(column)) {
        SetParent(data->GetFooter()->GetStyles(), parents.Footer);
        data->GetDynamicStyles()->Prepare();
    } else if (auto *derived = qobject_cast<TQXGridDerivedColumn *>(column)) {
        SetParent(derived->GetFooter()->GetStyles(), parents.Footer);
        derived->GetDynamicStyles()->Prepare();
    } else if (auto *group = qobject_cast<TQXGridColumnGroup *>(column)) {
        // Children of a group take the group's parent rather than making a fixed-or-body choice of
        // their own.
        for (TQXGridColumn *child : group->GetColumns()->AllItems())
            LinkColumn(child, parent, parents);
    }
}

} // namespace

void LinkColumnStyles(TQXGridRootColumn &root, const TQXGridColumnStyleParents &parents)
{
    const QList<TQXGridColumn *> &columns = root.GetColumns()->AllItems();
    // With FixedCount 2, columns 0 and 1 link to FixedCols, and column 2 onwards links to Body.
    for (qsizetype i = columns.size() - 1; i >= 0; --i)
        LinkColumn(columns.at(i), i < parents.FixedCount ? parents.FixedCols : parents.Body, parents);
}

TQXGridCellStyler::TQXGridCellStyler() = default;

TQXGridStyleBag *TQXGridCellStyler::CellStyles(TQXGridCell &cell, TQXGridColumn *column,
                                              TQXGridDynamicStyleCollection *bodyStyles,
                                              TQXDataRowExpressionRuntime &rowRuntime,
                                              TQXDataCellExpressionRuntime &cellRuntime)
{
    auto *dataColumn = qobject_cast<TQXGridDataColumn *>(column);
    if (dataColumn == nullptr)
        return column->GetStyles();
    TQXGridDynamicStyleCollection *columnStyles = dataColumn->GetDynamicStyles();
    const bool bodyActive = bodyStyles != nullptr && bodyStyles->GetActiveCount() > 0;
    const bool columnActive = columnStyles->GetActiveCount() > 0;
    if (!bodyActive && !columnActive)
        return column->GetStyles();

    // One bag serves every cell. Its values are cleared first, and the returned pointer holds this
    // cell's styles only until the next call that has active dynamic styles.
    FRuntimeStyles.ClearValues();
    SetParent(&FRuntimeStyles, column->GetStyles());
    if (bodyActive) {
        try {
            rowRuntime.SetItem(cell.GetIndex().ItemIndex, cell.GetItem());
            bodyStyles->ApplyTo(rowRuntime, FRuntimeStyles);
        } catch (const Exception &) {
            // A row the criteria cannot judge keeps what was applied so far.
        }
    }
    // The column's styles are applied after the body's, into the same bag.
    if (columnActive) {
        try {
            cellRuntime.SetCell(&cell);
            columnStyles->ApplyTo(cellRuntime, FRuntimeStyles);
        } catch (const Exception &) {
            // Likewise for the cell.
        }
    }
    return &FRuntimeStyles;
}

} // namespace QXGrids
