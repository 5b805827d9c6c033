/*
 * Extends the default selection tool with sorting and filtering. Header clicks and sort handles
 * both go through SortColumn, which keeps the horizontal scroll position across the sort; handles
 * other than sort and filter fall back to the base tool.
 */
#include "OrvoSelectionTool.h"

#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/GridDelegate.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridView.h>

namespace QXGrids {

void TQXOrvoGridSelectionTool::SortColumn(TQXGridColumn *column)
{
    auto *data = qobject_cast<TQXGridDataColumn *>(column);
    if (data == nullptr || !data->GetSortable())
        return;
    TQXGridView *grid = GetOwner();
    // The left scroll position is read before the sort and written back after it.
    const int left = grid->GetLeftPos();
    grid->SortColumn(grid->GetSortingOptions()->GetStyle(), data);
    grid->SetLeftPos(left);
}

void TQXOrvoGridSelectionTool::ColumnHeaderClicked(TQXGridColumn *column) { SortColumn(column); }

void TQXOrvoGridSelectionTool::CellHandleClicked(TQXGridCellHandle *handle)
{
    TQXGridView *grid = GetOwner();
    // The commit runs before any handle acts, including filter and expand handles.
    grid->Commit();
    if (auto *sort = dynamic_cast<TQXGridHeaderSortHandle *>(handle))
        SortColumn(sort->GetCell()->GetIndex().Column);
    else if (auto *filter = dynamic_cast<TQXGridHeaderFilterHandle *>(handle))
        grid->GetDelegate()->ShowFilterSelector(filter);
    else
        TQXGridSelectionTool::CellHandleClicked(handle);
}

} // namespace QXGrids
