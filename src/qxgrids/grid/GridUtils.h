#pragma once

#include <QList>
#include <QRect>
#include <QRectF>

namespace QXGrids {

class TQXGridColumn;
class TQXGridDataColumn;
class TQXGridView;
class TQXSprite;

// Questions about a grid's columns and its laid-out scene that tools and views ask.

// The visible leaf columns in display order (depth first through the visible children); a
// visible group without visible children counts as a leaf. With includeHeader, a group whose
// header shows comes before its leaves.
QList<TQXGridColumn *> GetLeafColumns(const TQXGridView *grid, bool includeHeader);
// The first (last) visible data column, looking into top-level groups; nil when there is none.
TQXGridDataColumn *GetFirstColumn(const TQXGridView *grid);
TQXGridDataColumn *GetLastColumn(const TQXGridView *grid);
// The part of the view that lies inside the data area (from the body's top to the footer's top,
// and from the body's left edge with exceptFixed, else from the grid's), in the view's
// coordinates, widened one pixel to the left and top; the right and bottom edges reach at most
// two pixels beyond the view. Empty before a layout.
QRectF GetClipBounds(const TQXGridView *grid, const TQXSprite *view, bool exceptFixed);
// The focused cell's rectangle in control coordinates, a scrolled column's edges kept right of
// the fixed columns; empty when the focused cell is not shown.
QRect GetFocusedRect(const TQXGridView *grid);

} // namespace QXGrids
