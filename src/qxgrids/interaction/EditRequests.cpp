/*
 * Out-of-line members of the cell requests: a cell request's sprite, and a column resize request's
 * header cell.
 */
#include "EditRequests.h"

#include <qxgrids/grid/GridElements.h>

namespace QXGrids {

TQXSprite *TQXCellRequest::GetSource() const { return FCell; }

TQXColumnResizeRequest::TQXColumnResizeRequest(TQXGridHeaderCellElement *cell, int delta)
    : TQXCellRequest(cell), FDelta(delta)
{
}

TQXGridHeaderCellElement *TQXColumnResizeRequest::GetHeaderCell() const
{
    // The constructor accepts only header cells, so this cast holds.
    return static_cast<TQXGridHeaderCellElement *>(GetCell());
}

} // namespace QXGrids
