/*
 * Answers questions about a grid's column tree and its laid-out scene. GetLeafColumns walks the
 * visible top-level columns depth first through AddLeaves. GetFirstColumn and GetLastColumn scan
 * the top level from either end and look one level into a group through EdgeDataColumn.
 * GetClipBounds and GetFocusedRect read the layout manager's rectangles and give an empty
 * rectangle when there is nothing to clip or show.
 */
#include "GridUtils.h"

#include "ColumnGroup.h"
#include "ColumnHeader.h"
#include "GridElements.h"
#include "GridView.h"
#include "LayoutManager.h"

#include <algorithm>

namespace QXGrids {

namespace {

// Appends the column itself, or for a group with visible children, optionally the group and then
// each visible child, recursing into inner groups.
void AddLeaves(TQXGridColumn *column, bool includeHeader, QList<TQXGridColumn *> &leaves)
{
    auto *group = qobject_cast<TQXGridColumnGroup *>(column);
    // A group whose children are all hidden ends the descent like a plain column: it is appended
    // as a leaf itself.
    if (group == nullptr || group->VisibleCount() == 0) {
        leaves.append(column);
        return;
    }
    // The group goes before its own leaves, so a header row can be matched to the span of leaves
    // that follows it.
    if (includeHeader && group->GetGroupHeader()->GetVisible())
        leaves.append(group);
    for (int i = 0; i < group->VisibleCount(); ++i)
        AddLeaves(group->Visibles(i), includeHeader, leaves);
}

// The leaf a top-level column leads with (or ends with), when it is a data column.
TQXGridDataColumn *EdgeDataColumn(TQXGridColumn *column, bool first)
{
    // Only one level is looked into; when that edge is not a data column the cast below gives nil
    // and the caller moves on to the next top-level column.
    if (auto *group = qobject_cast<TQXGridColumnGroup *>(column))
        column = first ? group->First() : group->Last();
    return qobject_cast<TQXGridDataColumn *>(column);
}

// Whether the cell view sits in a row of the fixed columns.
bool InFixedRow(const TQXSprite *cell)
{
    // Walks up the parent chain; the nearest row element decides, and a cell outside any row
    // counts as not fixed.
    for (const TQXSprite *s = cell; s != nullptr; s = s->GetParent())
        if (auto *row = dynamic_cast<const TQXGridRowElement *>(s))
            return row->IsFixed();
    return false;
}

} // namespace

QList<TQXGridColumn *> GetLeafColumns(const TQXGridView *grid, bool includeHeader)
{
    QList<TQXGridColumn *> leaves;
    for (int i = 0; i < grid->GetVisibleColumnCount(); ++i)
        AddLeaves(grid->GetVisibleColumn(i), includeHeader, leaves);
    return leaves;
}

TQXGridDataColumn *GetFirstColumn(const TQXGridView *grid)
{
    // Scans left to right; a top-level column whose leading leaf is not a data column is passed
    // over.
    for (int i = 0; i < grid->GetVisibleColumnCount(); ++i)
        if (TQXGridDataColumn *column = EdgeDataColumn(grid->GetVisibleColumn(i), true))
            return column;
    return nullptr;
}

TQXGridDataColumn *GetLastColumn(const TQXGridView *grid)
{
    // The same scan from the right, using each top-level column's trailing leaf.
    for (int i = grid->GetVisibleColumnCount() - 1; i >= 0; --i)
        if (TQXGridDataColumn *column = EdgeDataColumn(grid->GetVisibleColumn(i), false))
            return column;
    return nullptr;
}

QRectF GetClipBounds(const TQXGridView *grid, const TQXSprite *view, bool exceptFixed)
{
    const TQXAbstractGridLayoutManager *layout = grid->GetLayoutManager();
    // A view that has not been placed by a layout has no meaningful container bounds, so nothing
    // is clipped then.
    if (layout == nullptr || view == nullptr || !grid->IsLaidOut())
        return QRectF();
    const QRect body = layout->BodyBounds();
    // With exceptFixed the data area starts after the fixed columns; otherwise it starts at the
    // grid's own left edge.
    const int dataLeft = exceptFixed ? body.left() : layout->GridBounds().left();
    const int dataRight = body.left() + body.width();
    // The data area ends where the footer begins.
    const int dataBottom = layout->FooterBounds().top();
    const QRectF v = view->BoundsByContainer();
    // The data area's edges are moved into the view's coordinates; e.g. body left 100 and view
    // left 40 give left = max(60, 0) - 1 = 59, while view left 150 gives max(-50, 0) - 1 = -1.
    const qreal left = std::max<qreal>(dataLeft - v.left(), 0) - 1;
    const qreal top = std::max<qreal>(body.top() - v.top(), 0) - 1;
    // E.g. data right 500, view left 40 and width 200 give min(460, 202) = 202, two pixels past
    // the view's right edge.
    const qreal right = std::min<qreal>(dataRight - v.left(), v.width() + 2);
    const qreal bottom = std::min<qreal>(dataBottom - v.top(), v.height() + 2);
    // The view lies wholly outside the data area, so an empty rectangle rather than a negative one
    // is returned.
    if (right <= left || bottom <= top)
        return QRectF();
    return QRectF(left, top, right - left, bottom - top);
}

QRect GetFocusedRect(const TQXGridView *grid)
{
    const TQXGridCellIndex &focus = grid->GetFocusedIndex();
    // Only a valid focus is looked up among the body's cell views.
    const TQXGridCellElement *cell = focus.IsValid(grid) ? grid->GetCellView(grid->GetBody(), focus) : nullptr;
    // A cell with no parent is not part of the scene, so it is not on screen.
    if (cell == nullptr || cell->GetParent() == nullptr)
        return QRect();
    QRect r = cell->BoundsByContainer().toRect();
    // Cells in fixed rows are left as they are.
    if (!InFixedRow(cell)) {
        const QRect fixed = grid->GetLayoutManager()->FixedBounds();
        const int fixedRight = fixed.left() + fixed.width();
        // E.g. fixed columns ending at 80 and a cell spanning 50..70 give left 80 and right 79, a
        // zero-width rectangle at the fixed edge rather than one reaching under the fixed columns.
        r.setLeft(std::max(r.left(), fixedRight));
        r.setRight(std::max(r.right(), fixedRight - 1));
    }
    return r;
}

} // namespace QXGrids
