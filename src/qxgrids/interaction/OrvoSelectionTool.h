#pragma once

#include "SelectionTool.h"

namespace QXGrids {

class TQXGridColumn;

// ============================================================================================
// TQXOrvoGridSelectionTool: the full grid's tool. Beyond the default tool, a click on a column
// header or on its sort handle sorts by the column (by the grid's sorting style, the columns
// staying where they were scrolled to), and the filter handle drops down the column's filter
// selector. A click on any handle first commits the focused row, so that no pending edit is
// sorted or filtered away.
// ============================================================================================
class TQXOrvoGridSelectionTool : public TQXGridSelectionTool {
public:
    using TQXGridSelectionTool::TQXGridSelectionTool;

    // Only a sortable data column sorts.
    virtual void SortColumn(TQXGridColumn *column);

protected:
    void ColumnHeaderClicked(TQXGridColumn *column) override;
    void CellHandleClicked(TQXGridCellHandle *handle) override;
};

} // namespace QXGrids
