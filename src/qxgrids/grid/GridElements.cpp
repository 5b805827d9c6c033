// Sections: elements · cells (drawing with borders, data cell extras) · handles · group cells ·
// bars · column cells (header, footer, rows) · body · bar heads and feet · edit bar.
#include "GridElements.h"

#include "ButtonRenderers.h"
#include "CellEditor.h"
#include "CellRenderer.h"
#include "ColumnGroup.h"
#include "GridDelegate.h"
#include "GridView.h"
#include "LayoutManager.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/drawing/Stroke.h>

#include <QImage>
#include <QPainter>

#include <cmath>

namespace QXGrids {

namespace {

// Rounds half away from zero through std::lround and narrows to int, so 2.5 gives 3 and -2.5 gives
// -3. Float sizes are snapped onto whole pixels this way throughout the file.
int Round(double value) { return int(std::lround(value)); }

// A line between two points of the element (one overload for int and float coordinates).
void Line(TQXDrawingContext &dc, const TQXStroke *stroke, float x1, float y1, float x2, float y2)
{
    // The coordinates are floats so callers can place a stroke on half pixels and centre it on the
    // pixels it should cover, as the border code in DoDraw does.
    dc.DrawLine(stroke, QPointF(x1, y1), QPointF(x2, y2));
}

// The width a border stroke takes, rounded; 0 without one.
int BorderWidth(const TQXStroke *stroke) { return stroke ? Round(stroke->GetWidth()) : 0; }

// The 16 x 16 error mark: a red disc with a white exclamation mark, painted once.
const QImage &ErrorMark()
{
    // A function-local static is initialised once, on the first call, and C++11 makes that
    // initialisation thread-safe. Every data cell shares this one image, and the returned
    // reference stays valid for the life of the program.
    static const QImage image = [] {
        QImage mark = TQXDrawingContext::CreateSurface(16, 16);
        QPainter p(&mark);
        // Antialiasing softens the rim of the disc and the edges of the bar and dot.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xD3, 0x2F, 0x2F));
        // The disc is inset by one pixel on each side of the 16-pixel surface, so its antialiased
        // rim stays inside the image.
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setBrush(Qt::white);
        // The stem and the dot are both 2 pixels wide starting at x 7, so they centre on x 8 of
        // the 16-pixel width. The stem runs from y 3.5 to 9.5 and the dot from 11 to 13.
        p.drawRect(QRectF(7, 3.5, 2, 6));
        p.drawRect(QRectF(7, 11, 2, 2));
        return mark;
    }();
    return image;
}

} // namespace

// --- Elements --------------------------------------------------------------------------------------------

TQXGridElement::TQXGridElement(TQXGridView *grid, const QString &name) : TQXSpriteElement(name), FGrid(grid) {}

// Forwards to the grid given at construction, with no null check, so FGrid must be set for this
// call to work.
TQXGridDelegate *TQXGridElement::GetDelegate() const { return FGrid->GetDelegate(); }

// The conditional keeps the base initialiser from dereferencing a null model before the body gets
// to reject it.
TQXGridRegionElement::TQXGridRegionElement(TQXGridVisualObject *model, const QString &name)
    : TQXGridElement(model ? model->GetOwner() : nullptr, name)
    , FModel(model)
{
    // Because of this throw, every constructed region element has a model.
    if (model == nullptr)
        throw EArgumentNilException(QStringLiteral("model"));
}

// --- Cells ------------------------------------------------------------------------------------------------

TQXGridView *TQXGridCellElement::GetGrid() const { return qobject_cast<TQXGridView *>(GetContainer()); }

// The grid here is the sprite container rather than a stored pointer. A cell that is not attached
// to a grid gets null back instead of a delegate.
TQXGridDelegate *TQXGridCellElement::GetDelegate() const
{
    TQXGridView *grid = GetGrid();
    return grid ? grid->GetDelegate() : nullptr;
}

// Equal values return early, so there is no relayout or repaint. On a change the handles are laid
// out again first, which lets header cells show or hide their sort and filter handles on hover,
// and then the cell is repainted.
void TQXGridCellElement::SetMouseEntered(bool value)
{
    if (FMouseEntered == value)
        return;
    FMouseEntered = value;
    LayoutHandles();
    Invalidate();
}

// Only an actual change of the pushed flag triggers a repaint.
void TQXGridCellElement::SetPushed(bool value)
{
    if (FPushed == value)
        return;
    FPushed = value;
    Invalidate();
}

// The renderer draws inside the borders (and left of what DrawExtras took), then the borders
// go on the cell's full rectangle.
void TQXGridCellElement::DoDraw(TQXDrawingContext &dc)
{
    // Without a cell model nothing is drawn, not even the borders.
    TQXGridCell *cell = GetModel();
    if (cell == nullptr)
        return;
    // A missing style bag means no borders, and the renderer then gets the whole element, minus
    // whatever the extras take.
    TQXGridStyleBag *styles = cell->GetStyles();
    const TQXStroke *left = styles ? styles->GetBorderLeft() : nullptr;
    const TQXStroke *top = styles ? styles->GetBorderTop() : nullptr;
    const TQXStroke *right = styles ? styles->GetBorderRight() : nullptr;
    const TQXStroke *bottom = styles ? styles->GetBorderBottom() : nullptr;
    // Each border width is its stroke width rounded, so 1.4 gives 1; a missing stroke gives 0.
    const int l = BorderWidth(left), t = BorderWidth(top), r = BorderWidth(right), b = BorderWidth(bottom);
    const float w = GetWidth(), h = GetHeight();

    // Extras are drawn first so their width is known before the renderer's rectangle is computed.
    // Example: w 100, h 20, all borders 1 and extras 18 give a renderer rectangle of (1, 1, 80,
    // 18), because 100 - 1 - 18 - 1 = 80.
    const int extras = DrawExtras(dc, *cell);
    if (TQXGridCellRenderer *renderer = DrawingRenderer())
        renderer->Render(cell, dc, QRectF(l, t, w - r - extras - l, h - b - t));

    // Borders are drawn last, over the content and the extras, each centred on half its width. A
    // left width of 1 puts the line at x 0.5. On the right, with w 100, a width of 1 puts it at x
    // 99 and a width of 2 at x 98.5.
    if (l > 0)
        Line(dc, left, l / 2.0f, 0, l / 2.0f, h);
    if (t > 0)
        Line(dc, top, 0, t / 2.0f, w, t / 2.0f);
    if (r > 0)
        Line(dc, right, w - (r + 1) / 2.0f, 0, w - (r + 1) / 2.0f, h);
    if (b > 0)
        Line(dc, bottom, 0, h - (b + 1) / 2.0f, w, h - (b + 1) / 2.0f);
}

// The body's cell model is looked up from FIndex on every call, so it follows whatever index the
// element was last given.
TQXGridCell *TQXGridDataCellElement::GetModel()
{
    TQXGridView *grid = GetGrid();
    return grid ? grid->GetBody()->GetCell(FIndex) : nullptr;
}

// Both flags are compared together, so the cell repaints only when either of them changes.
void TQXGridDataCellElement::SetButtonState(bool hovered, bool pressed)
{
    if (FButtonHovered == hovered && FButtonPressed == pressed)
        return;
    FButtonHovered = hovered;
    FButtonPressed = pressed;
    Invalidate();
}

void TQXGridDataCellElement::SetEditButtonState(bool hovered, bool pressed)
{
    if (FEditButtonHovered == hovered && FEditButtonPressed == pressed)
        return;
    FEditButtonHovered = hovered;
    FEditButtonPressed = pressed;
    Invalidate();
}

// Clears the hover and press state of both buttons and recomputes focus by comparing this cell's
// index with the grid's focused index. SetUpCell and SetUpChild call this when an element is
// reused for another index, so state from the previous cell does not carry over.
void TQXGridDataCellElement::ResetStates()
{
    FButtonHovered = FButtonPressed = FEditButtonHovered = FEditButtonPressed = false;
    TQXGridView *grid = GetGrid();
    FFocused = grid != nullptr && FIndex == grid->GetFocusedIndex();
}

// Buttons show when the mouse is over the cell, when the column asks for them always, or when the
// cell has focus. At design time they also show on item 0, so one row displays them.
bool TQXGridDataCellElement::ButtonsShown(bool alwaysShow) const
{
    const TQXGridView *grid = GetGrid();
    return FMouseEntered || alwaysShow || FFocused || (grid && grid->IsDesignTime() && FIndex.ItemIndex == 0);
}

// The right argument is the x of the button's right edge. The return value is the width taken, and
// it is 0 whenever nothing is drawn.
int TQXGridDataCellElement::DrawButton(TQXDrawingContext &dc, TQXGridCell &cell, int right)
{
    const TQXGridDataColumn *column = FIndex.GetDataColumn();
    TQXGridView *grid = GetGrid();
    if (column == nullptr || grid == nullptr || column->GetButton() == ButtonNone || !ButtonsShown(column->GetAlwaysShowButton()))
        return 0;
    TQXGridCellButtonRenderer *renderer = grid->GetDelegate()->GetCellButtonRenderer(FIndex);
    // The width comes from the renderer, measured for the row height. With no renderer, or a
    // measured width under 1, nothing is drawn and 0 is returned.
    const int w = renderer ? Round(renderer->Measure(FIndex, 0, int(GetHeight())).width()) : 0;
    if (w < 1)
        return 0;
    const bool editing = FFocused && grid->IsEditing();
    // The box starts one pixel further left than the measured width alone would place it. With
    // right 100 and w 16, the box spans x 83 to 100 with width 17, while 16 is returned.
    const QRectF box(right - w - 1, 0, w + 1, GetHeight());
    // The background goes under the button first, white while the focused cell is being edited,
    // otherwise the cell's own background.
    dc.DrawRect(editing ? TQXFill::White() : cell.GetStyles()->GetBackground(), nullptr, box);
    renderer->Render(&cell, dc, box, FButtonHovered, FButtonPressed, editing);
    return w;
}

// Works like DrawButton, but it depends on the cell editor reporting a button rather than on the
// column's button setting.
int TQXGridDataCellElement::DrawEditorButton(TQXDrawingContext &dc, TQXGridCell &cell, int right)
{
    const TQXGridDataColumn *column = FIndex.GetDataColumn();
    TQXGridView *grid = GetGrid();
    if (column == nullptr || grid == nullptr || !ButtonsShown(column->GetAlwaysShowEditButton()))
        return 0;
    TQXGridCellEditor *editor = grid->GetDelegate()->GetCellEditor(FIndex);
    if (editor == nullptr || !editor->HasButton())
        return 0;
    TQXGridCellButtonRenderer *renderer = grid->GetDelegate()->GetEditButtonRenderer(FIndex);
    const int w = renderer ? Round(renderer->Measure(FIndex, 0, int(GetHeight())).width()) : 0;
    if (w < 1)
        return 0;
    const bool editing = FFocused && grid->IsEditing();
    const QRectF box(right - w - 1, 0, w + 1, GetHeight());
    dc.DrawRect(editing ? TQXFill::White() : cell.GetStyles()->GetBackground(), nullptr, box);
    renderer->Render(&cell, dc, box, FEditButtonHovered, FEditButtonPressed, FFocused);
    return w;
}

int TQXGridDataCellElement::DrawError(TQXDrawingContext &dc, TQXGridCell &cell, int right)
{
    // The error text is kept on the element after painting. An empty error draws no mark and takes
    // no width.
    FError = cell.GetError();
    if (FError.isEmpty())
        return 0;
    const QImage &mark = ErrorMark();
    // The mark's width plus 2 pixels of padding on each side, so 16 + 4 = 20.
    const int width = mark.width() + 4;
    dc.DrawRect(cell.GetStyles()->GetBackground(), nullptr, QRectF(right - width, 0, width, GetHeight()));
    // The mark is right-aligned with a 2-pixel margin and centred vertically: with h 24 it lands
    // at y 4.
    dc.DrawImage(&mark, Round(right - mark.width() - 2), Round((GetHeight() - mark.height()) / 2));
    return width;
}

// From right to left: the cell button, the editor button, the error mark.
int TQXGridDataCellElement::DrawExtras(TQXDrawingContext &dc, TQXGridCell &cell)
{
    // Each extra is placed right of where the previous one ended. Example: width 100, button 16,
    // editor 16 and error 20 put the button's right edge at 100, the editor's at 84 and the
    // error's at 68, taking 52 in all. The widths are stored so the hit tests use what was last
    // painted.
    const int right = Round(GetWidth());
    FButtonWidth = DrawButton(dc, cell, right);
    FEditorButtonWidth = DrawEditorButton(dc, cell, right - FButtonWidth);
    FErrorWidth = DrawError(dc, cell, right - FButtonWidth - FEditorButtonWidth);
    return FButtonWidth + FEditorButtonWidth + FErrorWidth;
}

// The hit area is the rightmost FButtonWidth pixels of the rounded width. x is shifted into button
// coordinates for the renderer: width 100, button 16 and x 90 give 90 + 16 - 100 = 6. Without a
// renderer, any point in the strip counts as a hit.
bool TQXGridDataCellElement::PtInButton(float x, float y) const
{
    const int width = Round(GetWidth());
    if (FButtonWidth <= 0 || y < 0 || y >= GetHeight() || x < width - FButtonWidth || x >= GetWidth())
        return false;
    const TQXGridView *grid = GetGrid();
    TQXGridCellButtonRenderer *renderer = grid ? grid->GetDelegate()->GetCellButtonRenderer(FIndex) : nullptr;
    return renderer == nullptr || renderer->HitTest(int(x) + FButtonWidth - width, int(y));
}

// The editor button's strip lies just left of the cell button: width 100 with two 16-pixel buttons
// gives x from 68 up to 84. Only the rectangle is tested here, with no renderer hit test.
bool TQXGridDataCellElement::PtInEditorButton(float x, float y) const
{
    return FEditorButtonWidth > 0 && y >= 0 && y < GetHeight() && x >= GetWidth() - FEditorButtonWidth - FButtonWidth &&
           x < GetWidth() - FButtonWidth;
}

TQXGridCell *TQXGridFooterCellElement::GetModel()
{
    TQXGridView *grid = GetGrid();
    return grid ? grid->GetFooter()->GetCell(FIndex) : nullptr;
}

TQXGridCell *TQXGridEditCellElement::GetModel()
{
    TQXGridView *grid = GetGrid();
    return grid ? grid->GetFooter()->GetCell(FIndex) : nullptr;
}

// Indicator, states and check cells look up their bar's model by the item index that
// TQXGridBarElement assigns.
TQXGridCell *TQXGridIndicatorCellElement::GetModel()
{
    TQXGridView *grid = GetGrid();
    return grid ? grid->GetIndicator()->GetCell(FIndex) : nullptr;
}

TQXGridCell *TQXGridStatesCellElement::GetModel()
{
    TQXGridView *grid = GetGrid();
    return grid ? grid->GetStatesBar()->GetCell(FIndex) : nullptr;
}

TQXGridCell *TQXGridCheckCellElement::GetModel()
{
    TQXGridView *grid = GetGrid();
    return grid ? grid->GetCheckBar()->GetCell(FIndex) : nullptr;
}

// --- Header cells and their handles -------------------------------------------------------------------------

TQXGridCellHandle::TQXGridCellHandle(TQXGridHeaderCellElement *cell, const QString &name)
    : TQXSprite(name)
    , FCell(cell)
{
    SetSmoothing(SmoothingTrue);
}

TQXGridHeaderSortHandle::TQXGridHeaderSortHandle(TQXGridHeaderCellElement *cell)
    : TQXGridCellHandle(cell, QStringLiteral("sortHandle"))
{
}

// With no data column under the header cell, the handle draws nothing.
void TQXGridHeaderSortHandle::DoDraw(TQXDrawingContext &dc)
{
    const TQXGridDataColumn *column = FCell->GetIndex().GetDataColumn();
    if (column == nullptr)
        return;
    // b is the horizontal centre and c the top of a 9-pixel-tall triangle area. A handle 11 wide
    // and 21 high gives b = Round(5.5) = 6 and c = Round(6) = 6, so the triangle spans y 6 to 14.
    const float b = float(Round(GetWidth() / 2));
    const float c = float(Round((GetHeight() - 9) / 2));
    // Descending counts only when the column takes part in sorting (sort order 0 or more); an
    // unsorted column shows the upward triangle.
    const bool descending = column->GetSortOrder() >= 0 && column->GetSortDirection() == SortDescending;
    const float up[] = {b, c, b - 4, c + 8, b + 4, c + 8};
    const float down[] = {b - 4, c, b + 4, c, b, c + 8};
    const bool hovered = GetHovered();
    // An unsorted column gets an outline with no fill. A sorted one is filled black while hovered
    // and gray otherwise.
    const TQXFill *fill = column->GetSortOrder() < 0 ? nullptr : hovered ? TQXFill::Black() : TQXFill::Gray();
    dc.DrawPolygon(fill, hovered ? TQXStroke::Black() : TQXStroke::Gray(), descending ? down : up, 5);
}

TQXGridHeaderFilterHandle::TQXGridHeaderFilterHandle(TQXGridHeaderCellElement *cell)
    : TQXGridCellHandle(cell, QStringLiteral("filterHandle"))
{
}

// Callers asking this handle for a TQXGridColumn get the header cell's column; any other type
// falls back to the base sprite.
void *TQXGridHeaderFilterHandle::GetAdapter(const std::type_info &type)
{
    if (type == typeid(TQXGridColumn))
        return FCell->GetIndex().Column;
    return TQXSprite::GetAdapter(type);
}

void TQXGridHeaderFilterHandle::DoDraw(TQXDrawingContext &dc)
{
    TQXGridColumn *column = FCell->GetIndex().Column;
    const TQXGridView *grid = FCell->GetGrid();
    if (column == nullptr || grid == nullptr)
        return;
    // a is the top of a 12-pixel-tall area. With height 21 it is Round(4.5) = 5, so the funnel
    // spans y 4 to 12 and the stem runs from 12 to 16.
    const float b = float(Round(GetWidth() / 2));
    const float a = float(Round((GetHeight() - 12) / 2));
    // The fill colour depends on whether the column's filters are active. LayoutHandles shows the
    // handle as soon as the column has any filters at all.
    const TQXSolidBrush fill(grid->HasActiveFilters(column) ? TQXColor(0xFFFFA500) : TQXColor(0x22FFA500));
    const TQXSolidPen hoveredPen(TQXColor(0xFF8B4513));
    // The hovered pen lives on the stack, so the pointer to it is used only within this call.
    const TQXStroke *pen = GetHovered() ? static_cast<const TQXStroke *>(&hoveredPen) : TQXStroke::Gray();
    const float funnel[] = {b - 4, a - 1, b + 4, a - 1, b, a + 7};
    dc.DrawPolygon(&fill, pen, funnel, 5);
    Line(dc, pen, b, a + 7, b, a + 11);
}

// Both handles are owned through the owner members and added as children of the cell. They start
// hidden, and LayoutHandles shows them on hover. The filter handle is made non-clickable.
TQXGridHeaderCellElement::TQXGridHeaderCellElement()
    : TQXGridIndexedCellElement(QStringLiteral("headerCell"))
    , FSortHandleOwner(TQXSprite::CreateFree<TQXGridHeaderSortHandle>(this))
    , FFilterHandleOwner(TQXSprite::CreateFree<TQXGridHeaderFilterHandle>(this))
    , FSortHandle(FSortHandleOwner.get())
    , FFilterHandle(FFilterHandleOwner.get())
{
    Add(FSortHandle);
    Add(FFilterHandle);
    FFilterHandle->SetClickable(false);
    FSortHandle->SetVisible(false);
    FFilterHandle->SetVisible(false);
}

TQXGridCell *TQXGridHeaderCellElement::GetModel()
{
    TQXGridView *grid = GetGrid();
    return grid ? grid->GetHeader()->GetCell(FIndex) : nullptr;
}

TQXGridCellRenderer *TQXGridHeaderCellElement::DrawingRenderer() const
{
    // The hover renderer is used only while the mouse is over the cell and one is set; otherwise
    // the normal renderer draws.
    return FMouseEntered && FHoverRenderer ? FHoverRenderer : FRenderer;
}

// Handles show only while the mouse is over a data column's cell: the funnel at the right when
// the column has filters, the sort triangle left of it (or in its place) when it sorts.
void TQXGridHeaderCellElement::LayoutHandles()
{
    const TQXGridDataColumn *column = FIndex.GetDataColumn();
    const TQXGridView *grid = GetGrid();
    const bool filters = column && grid && FMouseEntered && grid->HasFilters(FIndex.Column);
    const bool sorts = column && FMouseEntered && column->GetSortable();
    FFilterHandle->SetVisible(filters);
    FSortHandle->SetVisible(sorts);
    // a starts near the right edge: width 100 gives Round(96) + 1 = 97. The funnel then takes x 86
    // to 97, a becomes 84, and the triangle takes 73 to 84. Without filters the triangle sits at
    // 86. Both start at y 1 with height h - 1.
    int a = Round(GetWidth() - 4) + 1;
    const float h = GetHeight() - 1;
    if (filters) {
        FFilterHandle->SetBounds(float(a - 11), 1, 11, h);
        a -= 13;
    }
    if (sorts)
        FSortHandle->SetBounds(float(a - 11), 1, 11, h);
}

// --- Group cells -----------------------------------------------------------------------------------------------

TQXGridGroupCellElement::~TQXGridGroupCellElement() = default;

// qobject_cast gives null when the header cell's column is not a group, and the group code then
// treats the cell as having no children.
TQXGridColumnGroup *TQXGridGroupCellElement::GetGroup() const { return qobject_cast<TQXGridColumnGroup *>(FIndex.Column); }

TQXGridCellElement *TQXGridGroupCellElement::GetCell(const TQXGridColumn *column) const
{
    // FCells keeps every cell ever made for a child, attached or not, so cells are reused across
    // layouts.
    const auto found = FCells.find(column);
    return found == FCells.end() ? nullptr : found->second.get();
}

// Assigning over an existing entry destroys the previous cell.
void TQXGridGroupCellElement::SetCell(const TQXGridColumn *column, std::unique_ptr<TQXGridCellElement> cell)
{
    FCells[column] = std::move(cell);
}

// Depth-first search over the attached children only. A direct child matching the column returns
// its cell, which may be null.
TQXGridCellElement *TQXGridGroupCellElement::FindCell(const TQXGridColumn *column) const
{
    for (TQXGridColumn *child : FAttached) {
        TQXGridCellElement *cell = GetCell(child);
        if (child == column)
            return cell;
        if (auto *group = dynamic_cast<TQXGridGroupCellElement *>(cell))
            if (TQXGridCellElement *found = group->FindCell(column))
                return found;
    }
    return nullptr;
}

// Adds the offsets of each parent up to this group, giving the cell's rectangle in this group's
// coordinates. For a cell outside this group the loop runs on to the root.
QRectF TQXGridGroupCellElement::GetCellBounds(const TQXGridCellElement *cell) const
{
    QRectF r = cell->GetBounds();
    for (const TQXSprite *s = cell->GetParent(); s != nullptr && s != this; s = s->GetParent())
        r.translate(s->GetLeft(), s->GetTop());
    return r;
}

// Only cells currently parented to this group are tested. A recursive search moves the point into
// the child's coordinates. If nothing deeper matches, the group cell itself is returned.
TQXGridCellElement *TQXGridGroupCellElement::GetCellAt(float x, float y, bool recursive) const
{
    for (TQXGridColumn *child : FAttached) {
        TQXGridCellElement *cell = GetCell(child);
        if (cell == nullptr || cell->GetParent() != this || !cell->GetBounds().contains(QPointF(x, y)))
            continue;
        if (auto *group = dynamic_cast<TQXGridGroupCellElement *>(cell); group && recursive)
            if (TQXGridCellElement *inner = group->GetCellAt(x - cell->GetLeft(), y - cell->GetTop(), true))
                return inner;
        return cell;
    }
    return nullptr;
}

// The column is dropped at this level and in every nested group, so no cell or attachment remains
// for it. Erasing the entry destroys its cell.
void TQXGridGroupCellElement::ForgetColumn(const TQXGridColumn *column)
{
    FCells.erase(column);
    std::erase(FAttached, column);
    for (auto &[child, cell] : FCells)
        if (auto *group = dynamic_cast<TQXGridGroupCellElement *>(cell.get()))
            group->ForgetColumn(column);
}

// At least one level, so a group reporting zero data levels still takes one unit of height.
int TQXGridGroupCellElement::LevelsOf(const TQXGridColumnGroup *group) const
{
    return group ? std::max(group->GetDataLevel(), 1) : 1;
}

void TQXGridGroupCellElement::LayoutContent(TQXAbstractGridLayoutManager &layout)
{
    // Preparation must come first, because layout walks the FAttached list that it builds.
    PrepareCells(layout);
    LayoutCells(layout);
}

void TQXGridGroupCellElement::PrepareCells(TQXAbstractGridLayoutManager &layout)
{
    // Clear detaches the children, which stay owned by FCells, and FAttached is rebuilt in visible
    // order.
    Clear();
    FAttached.clear();
    TQXGridColumnGroup *group = GetGroup();
    if (group == nullptr)
        return;
    for (int i = 0; i < group->VisibleCount(); ++i) {
        TQXGridColumn *child = group->Visibles(i);
        TQXGridCellElement *cell = GetCell(child);
        // A cell is created lazily the first time a child column is seen and is kept from then on.
        if (cell == nullptr) {
            SetCell(child, CreateChildCell(child));
            cell = GetCell(child);
        }
        Add(cell);
        FAttached.push_back(child);
        SetUpChild(cell, child);
        // Nested groups are prepared recursively, so the whole tree is attached before any layout
        // runs.
        if (auto *nested = dynamic_cast<TQXGridGroupCellElement *>(cell))
            nested->PrepareCells(layout);
    }
}

// A vertical group stacks its children in levels of the whole cell's height (a header group's
// own cell takes the first); a horizontal one puts them side by side at their group widths.
// The last child takes the rest either way.
void TQXGridGroupCellElement::LayoutCells(TQXAbstractGridLayoutManager &layout)
{
    const TQXGridColumnGroup *group = GetGroup();
    if (group == nullptr || FAttached.empty())
        return;
    // ChildrenTop is 0 for a plain group. A header group returns the height of its own header
    // cell, so its children start below that cell.
    const float top = ChildrenTop();
    const float width = GetWidth(), height = GetHeight() - top;
    // unit is the whole height over the level count, rounded: height 60 with 3 levels gives 20. A
    // nested vertical child with 2 levels then gets 40, and the last child gets Round(height -
    // offset) whatever its level count.
    const float unit = float(Round(GetHeight() / float(Levels())));
    float offset = 0;
    for (std::size_t i = 0; i < FAttached.size(); ++i) {
        TQXGridColumn *child = FAttached[i];
        TQXGridCellElement *cell = GetCell(child);
        const bool last = i + 1 == FAttached.size();
        if (group->IsVertical()) {
            const auto *nested = qobject_cast<const TQXGridColumnGroup *>(child);
            const float h = last ? float(Round(height - offset)) : unit * float(nested ? LevelsOf(nested) : 1);
            cell->SetBounds(0, top + offset, width, h);
            offset += h;
        } else {
            // Horizontal children take their group widths, and the last one takes the rest: with
            // width 150 and a first child of group width 60, the second gets 90.
            const float w = last ? float(Round(width - offset)) : float(child->GetGroupWidth());
            cell->SetBounds(offset, top, w, height);
            offset += w;
        }
        // Nested groups lay out their own children, while leaf cells place their handles.
        if (auto *nested = dynamic_cast<TQXGridGroupCellElement *>(cell))
            nested->LayoutCells(layout);
        else
            cell->LayoutHandles();
    }
}

void TQXGridGroupCellElement::DoDraw(TQXDrawingContext &dc)
{
    const float w = GetWidth(), h = GetHeight();
    // Light gray separators go on the right edge (x = w - 1) and on the top or bottom edge,
    // whichever LineAtTop selects.
    Line(dc, TQXStroke::LightGray(), w - 1, 0, w - 1, h - 1);
    const float y = LineAtTop() ? 0 : h - 1;
    Line(dc, TQXStroke::LightGray(), 0, y, w, y);
}

TQXGridCell *TQXGridDataGroupCellElement::GetModel()
{
    TQXGridView *grid = GetGrid();
    return grid ? grid->GetBody()->GetCell(FIndex) : nullptr;
}

std::unique_ptr<TQXGridCellElement> TQXGridDataGroupCellElement::CreateChildCell(TQXGridColumn *column)
{
    if (qobject_cast<TQXGridColumnGroup *>(column))
        return TQXSprite::CreateFree<TQXGridDataGroupCellElement>(true);
    return TQXSprite::CreateFree<TQXGridDataCellElement>();
}

// The renderer is set twice. Every child first gets the generic data renderer, and data cells then
// get the delegate's renderer for their own index. Their states are reset and hover is cleared,
// because a cell may have shown another row before.
void TQXGridDataGroupCellElement::SetUpChild(TQXGridCellElement *cell, TQXGridColumn *column)
{
    auto *indexed = static_cast<TQXGridIndexedCellElement *>(cell);
    const TQXGridCellIndex index(FIndex.Grid, FIndex.ItemIndex, column);
    indexed->SetIndex(index);
    TQXGridDelegate *delegate = FIndex.Grid->GetDelegate();
    cell->SetRenderer(delegate->GetDataCellRenderer());
    if (auto *data = dynamic_cast<TQXGridDataCellElement *>(cell)) {
        cell->SetRenderer(delegate->GetCellRenderer(index));
        data->ResetStates();
        data->SetMouseEntered(false);
    }
}

void TQXGridDataGroupCellElement::LayoutCells(TQXAbstractGridLayoutManager &layout)
{
    TQXGridGroupCellElement::LayoutCells(layout);
    // Where each child sits in the row: the grid's hit test inside groups reads it.
    for (TQXGridColumn *child : FAttached)
        if (TQXGridCellElement *cell = GetCell(child))
            child->SetLayoutRect(cell->GetBounds().toRect());
}

void TQXGridDataGroupCellElement::DoDraw(TQXDrawingContext &dc)
{
    // The group's own model is rendered only when no children are attached. The rectangle is one
    // pixel short on each side, so the separators drawn afterwards do not cover content.
    if (FAttached.empty() && FRenderer)
        if (TQXGridCell *cell = GetModel())
            FRenderer->Render(cell, dc, QRectF(0, 0, GetWidth() - 1, GetHeight() - 1));
    TQXGridGroupCellElement::DoDraw(dc);
}

TQXGridHeaderGroupCellElement::TQXGridHeaderGroupCellElement()
    : TQXGridGroupCellElement(QStringLiteral("headerGroupCell"))
{
}

TQXGridHeaderGroupCellElement::~TQXGridHeaderGroupCellElement() = default;

TQXGridCell *TQXGridHeaderGroupCellElement::GetModel()
{
    TQXGridView *grid = GetGrid();
    return grid ? grid->GetHeader()->GetCell(FIndex) : nullptr;
}

bool TQXGridHeaderGroupCellElement::OwnHeaderShown() const
{
    const TQXGridColumnGroup *group = GetGroup();
    const TQXGridView *grid = FIndex.Grid;
    // The own header shows when the group header is visible, or at design time regardless of that
    // setting.
    return group && (group->GetGroupHeader()->GetVisible() || (grid && grid->IsDesignTime()));
}

int TQXGridHeaderGroupCellElement::LevelsOf(const TQXGridColumnGroup *group) const
{
    return group ? std::max(group->GetHeaderLevel(), 1) : 1;
}

float TQXGridHeaderGroupCellElement::ChildrenTop() const
{
    // Without a shown own cell the children start at the top.
    return OwnHeaderShown() && FOwnCell ? FOwnCell->GetHeight() : 0;
}

std::unique_ptr<TQXGridCellElement> TQXGridHeaderGroupCellElement::CreateChildCell(TQXGridColumn *column)
{
    if (qobject_cast<TQXGridColumnGroup *>(column))
        return TQXSprite::CreateFree<TQXGridHeaderGroupCellElement>();
    return TQXSprite::CreateFree<TQXGridHeaderCellElement>();
}

void TQXGridHeaderGroupCellElement::SetUpChild(TQXGridCellElement *cell, TQXGridColumn *column)
{
    // Header cells use item index -1.
    static_cast<TQXGridIndexedCellElement *>(cell)->SetIndex(TQXGridCellIndex(FIndex.Grid, -1, column));
    TQXGridDelegate *delegate = FIndex.Grid->GetDelegate();
    cell->SetRenderer(delegate->GetHeaderCellRenderer());
    TQXGridCellRenderer *hover = delegate->GetHeaderCellHoverRenderer();
    // Both header cells and header groups fall back to the normal header renderer when the
    // delegate has no hover renderer.
    if (auto *header = dynamic_cast<TQXGridHeaderCellElement *>(cell))
        header->SetHoverRenderer(hover ? hover : delegate->GetHeaderCellRenderer());
    else if (auto *group = dynamic_cast<TQXGridHeaderGroupCellElement *>(cell))
        group->SetHoverRenderer(hover ? hover : delegate->GetHeaderCellRenderer());
}

// The group's own header cell first (when shown); no child cells when it hides them.
void TQXGridHeaderGroupCellElement::PrepareCells(TQXAbstractGridLayoutManager &layout)
{
    // A group that hides its child headers attaches no children, and its own header cell then
    // fills the whole height.
    const TQXGridColumnGroup *group = GetGroup();
    if (group != nullptr && group->GetHideChildHeaders()) {
        Clear();
        FAttached.clear();
    } else {
        TQXGridGroupCellElement::PrepareCells(layout);
    }
    if (OwnHeaderShown()) {
        // The own cell is created once and kept across layouts. BringToBack moves it to the back
        // of the z-order.
        if (!FOwnCell)
            FOwnCell = TQXSprite::CreateFree<TQXGridHeaderCellElement>();
        FOwnCell->SetIndex(FIndex);
        FOwnCell->SetRenderer(GetRenderer());
        FOwnCell->SetHoverRenderer(FHoverRenderer ? FHoverRenderer : GetRenderer());
        Add(FOwnCell.get());
        BringToBack(FOwnCell.get());
    }
}

void TQXGridHeaderGroupCellElement::LayoutCells(TQXAbstractGridLayoutManager &layout)
{
    if (OwnHeaderShown() && FOwnCell) {
        // The own cell takes the full height when children are hidden, and otherwise one level
        // found by integer division: 61 high with 3 levels gives 20.
        const float ownHeight = GetGroup() && GetGroup()->GetHideChildHeaders() ? GetHeight()
                                                                                 : float(int(GetHeight()) / Levels());
        FOwnCell->SetBounds(0, 0, GetWidth(), ownHeight);
        FOwnCell->LayoutHandles();
    }
    TQXGridGroupCellElement::LayoutCells(layout);
}

TQXGridCell *TQXGridFooterGroupCellElement::GetModel()
{
    TQXGridView *grid = GetGrid();
    return grid ? grid->GetFooter()->GetCell(FIndex) : nullptr;
}

std::unique_ptr<TQXGridCellElement> TQXGridFooterGroupCellElement::CreateChildCell(TQXGridColumn *column)
{
    if (qobject_cast<TQXGridColumnGroup *>(column))
        return TQXSprite::CreateFree<TQXGridFooterGroupCellElement>();
    return TQXSprite::CreateFree<TQXGridFooterCellElement>();
}

void TQXGridFooterGroupCellElement::SetUpChild(TQXGridCellElement *cell, TQXGridColumn *column)
{
    static_cast<TQXGridIndexedCellElement *>(cell)->SetIndex(TQXGridCellIndex(FIndex.Grid, -1, column));
    // Footer children get the footer renderer and no hover renderer.
    cell->SetRenderer(FIndex.Grid->GetDelegate()->GetFooterCellRenderer());
}

// --- Bars --------------------------------------------------------------------------------------------------------

TQXGridBarElement::~TQXGridBarElement() = default;

QSizeF TQXGridBarElement::DoMeasure(int hintWidth, int hintHeight)
{
    // Without a renderer the bar measures 0 wide at the full hinted height.
    return FRenderer ? FRenderer->Measure(FGrid, hintWidth, hintHeight) : QSizeF(0, hintHeight);
}

// One cell beside each laid-out row; bar coordinates start at the header's top.
void TQXGridBarElement::DoLayoutContent(TQXAbstractGridLayoutManager &layout)
{
    // Cells are pooled in FCells and reattached on every layout; the pool only grows.
    Clear();
    const int fixed = layout.FixedItemCount();
    const int count = fixed + layout.ItemCount();
    while (int(FCells.size()) < count)
        FCells.push_back(CreateCell());
    const int headerHeight = layout.HeaderBounds().height();
    for (int p = 0; p < count; ++p) {
        TQXGridBarCellElement *cell = FCells[std::size_t(p)].get();
        Add(cell);
        // Fixed rows keep their position as their item index, and the others are offset by the top
        // index: with 1 fixed row and top index 10, position 3 gets item 13.
        cell->SetIndex(p < fixed ? p : p + FGrid->GetTopIndex());
        const QRect row = layout.ItemBounds(p);
        // Bar coordinates add the header height: header 24 and a row at y 40 put the cell at y 64.
        cell->SetBounds(0, float(headerHeight + row.y()), GetWidth(), float(row.height()));
        cell->LayoutHandles();
        cell->SetRenderer(FCellRenderer);
    }
}

// A linear search over the attached children only, matched by item index.
TQXGridBarCellElement *TQXGridBarElement::FindCell(int itemIndex) const
{
    for (const TQXSprite *child : FChildren)
        if (auto *cell = dynamic_cast<TQXGridBarCellElement *>(const_cast<TQXSprite *>(child)); cell && cell->GetIndex() == itemIndex)
            return cell;
    return nullptr;
}

void TQXGridBarElement::DoDraw(TQXDrawingContext &dc)
{
    if (FRenderer)
        FRenderer->Render(FGrid, dc, QRectF(0, 0, GetWidth(), GetHeight()));
}

std::unique_ptr<TQXGridBarCellElement> TQXGridIndicatorElement::CreateCell()
{
    return TQXSprite::CreateFree<TQXGridIndicatorCellElement>();
}

std::unique_ptr<TQXGridBarCellElement> TQXGridStatesBarElement::CreateCell()
{
    return TQXSprite::CreateFree<TQXGridStatesCellElement>();
}

std::unique_ptr<TQXGridBarCellElement> TQXGridCheckBarElement::CreateCell()
{
    return TQXSprite::CreateFree<TQXGridCheckCellElement>();
}

// --- Column cells ---------------------------------------------------------------------------------------------------

TQXGridColumnCells::TQXGridColumnCells(TQXSpriteElement &owner, IQXGridCellFactory &factory, bool fixed,
                                       const char *missingText)
    : FOwner(owner)
    , FFactory(factory)
    , FFixed(fixed)
    , FMissingText(missingText)
{
}

TQXGridColumnCells::~TQXGridColumnCells() = default;

TQXGridCellElement *TQXGridColumnCells::Get(const TQXGridColumn *column) const
{
    const auto found = FCells.find(column);
    return found == FCells.end() ? nullptr : found->second.get();
}

// The fixed set covers columns 0 to fixed - 1. The scrolling set runs from max(FirstCol, fixed) to
// min(LastCol, ColumnCount - 1): 2 fixed, FirstCol 1, LastCol 9 and 8 columns give 2 to 7.
// Positions with no column are skipped.
void TQXGridColumnCells::Prepare(TQXAbstractGridLayoutManager &layout)
{
    const int fixed = layout.FixedColCount();
    const int first = FFixed ? 0 : std::max(layout.FirstCol(), fixed);
    const int last = FFixed ? fixed - 1 : std::min(layout.LastCol(), layout.ColumnCount() - 1);
    FWanted.clear();
    for (int i = first; i <= last; ++i)
        if (TQXGridColumn *column = layout.GetColumn(i))
            FWanted.push_back(column);
    // The same columns as last time (a scroll by rows): the cells stay attached, only their
    // addresses and renderers are set anew.
    if (FWanted == FAttached && size_t(FOwner.GetChildCount()) == FAttached.size()) {
        // The child-count check catches an owner whose children no longer match the attached list.
        // In that case the full rebuild below runs instead.
        for (size_t i = 0; i < FAttached.size(); ++i)
            FFactory.SetUpCell(FAttachedCells[i].cell, FAttached[i]);
        return;
    }
    // The rebuild detaches everything and reattaches in wanted order. Cells of columns that left
    // the view stay in FCells for later reuse.
    FOwner.Clear();
    FAttached.clear();
    FAttachedCells.clear();
    for (TQXGridColumn *column : FWanted) {
        TQXGridCellElement *cell = Get(column);
        if (cell == nullptr) {
            // Group columns get group cells, and all other columns get plain cells from the
            // factory.
            auto made = qobject_cast<TQXGridColumnGroup *>(column) ? FFactory.CreateGroupCell(column) : FFactory.CreateCell(column);
            cell = made.get();
            FCells[column] = std::move(made);
        }
        FOwner.Add(cell);
        FAttached.push_back(column);
        // The group pointer is cached beside each cell, so Layout needs no cast on every pass.
        FAttachedCells.push_back({cell, dynamic_cast<TQXGridGroupCellElement *>(cell)});
        FFactory.SetUpCell(cell, column);
    }
}

void TQXGridColumnCells::Layout(TQXAbstractGridLayoutManager &layout)
{
    // leftPos is the horizontal scroll offset. The container is taken to be the grid view through
    // a static_cast.
    const int leftPos = FOwner.GetContainer() ? static_cast<TQXGridView *>(FOwner.GetContainer())->GetLeftPos() : 0;
    const float height = FOwner.GetHeight();
    for (size_t i = 0; i < FAttached.size(); ++i) {
        const AttachedCell &attached = FAttachedCells[i];
        // A missing cell is reported through AssertionFailed with the message given at
        // construction.
        if (attached.cell == nullptr)
            AssertionFailed(QString::fromLatin1(FMissingText), __FILE__, __LINE__);
        // Bounds come from the column's display index. Scrolling columns shift left by the scroll
        // offset, so leftPos 50 moves x 300 to 250, while fixed columns stay put.
        const int position = FAttached[i]->GetDisplayIndex();
        QRect r = layout.ColumnBounds(position);
        if (position >= layout.FixedColCount())
            r.translate(-leftPos, 0);
        // Each cell spans the owner's full height. Group cells then lay out their own contents.
        attached.cell->SetBounds(float(r.x()), 0, float(r.width()), height);
        if (attached.group != nullptr)
            attached.group->LayoutContent(layout);
        else
            attached.cell->LayoutHandles();
    }
}

TQXGridCellElement *TQXGridColumnCells::Find(const TQXGridCellIndex &index) const
{
    if (index.Column == nullptr)
        return nullptr;
    // Looks up the root column's top-level cell and descends from it. A root cell that is not
    // attached to this owner gives null.
    const TQXGridColumn *root = index.Column->GetRoot();
    TQXGridCellElement *cell = Get(root);
    if (cell == nullptr || cell->GetParent() != &FOwner)
        return nullptr;
    if (root == index.Column)
        return cell;
    auto *group = dynamic_cast<TQXGridGroupCellElement *>(cell);
    return group ? group->FindCell(index.Column) : nullptr;
}

// Takes x and y in the owner's coordinates. A recursive search returns the deepest matching cell.
TQXGridCellElement *TQXGridColumnCells::At(float x, float y, bool recursive) const
{
    for (TQXGridColumn *column : FAttached) {
        TQXGridCellElement *cell = Get(column);
        if (cell == nullptr || !cell->GetBounds().contains(QPointF(x, y)))
            continue;
        if (auto *group = dynamic_cast<TQXGridGroupCellElement *>(cell); group && recursive)
            if (TQXGridCellElement *inner = group->GetCellAt(x - cell->GetLeft(), y - cell->GetTop(), true))
                return inner;
        return cell;
    }
    return nullptr;
}

void TQXGridColumnCells::Forget(const TQXGridColumn *column)
{
    // Both attached lists are erased at the same position, which keeps FAttached and
    // FAttachedCells aligned.
    if (const auto at = std::find(FAttached.begin(), FAttached.end(), column); at != FAttached.end()) {
        FAttachedCells.erase(FAttachedCells.begin() + (at - FAttached.begin()));
        FAttached.erase(at);
    }
    FCells.erase(column);
    // Nested groups also forget the column, so no group keeps a cell for it.
    for (auto &[kept, cell] : FCells)
        if (auto *group = dynamic_cast<TQXGridGroupCellElement *>(cell.get()))
            group->ForgetColumn(column);
}

// --- Header and footer ---------------------------------------------------------------------------------------------

TQXGridColumnsElement::TQXGridColumnsElement(TQXGridVisualObject *model, const QString &name, bool fixed,
                                             const char *missingText)
    : TQXGridRegionElement(model, name)
    , FCells(*this, *this, fixed, missingText)
{
}

TQXGridColumnsElement::~TQXGridColumnsElement() = default;

QSizeF TQXGridColumnsElement::DoMeasure(int hintWidth, int hintHeight)
{
    // Without a renderer the element measures at the full hinted width with zero height.
    return FRenderer ? FRenderer->Measure(FGrid, hintWidth, hintHeight) : QSizeF(hintWidth, 0);
}

void TQXGridColumnsElement::DoLayoutContent(TQXAbstractGridLayoutManager &layout)
{
    FCells.Prepare(layout);
    FCells.Layout(layout);
}

void TQXGridColumnsElement::DoDraw(TQXDrawingContext &dc)
{
    if (FRenderer)
        FRenderer->Render(FGrid, dc, QRectF(0, 0, GetWidth(), GetHeight()));
}

void TQXGridColumnsElement::SetUpCell(TQXGridCellElement *cell, TQXGridColumn *column)
{
    // Header and footer cells are addressed with item index -1, and every one gets the element's
    // cell renderer.
    static_cast<TQXGridIndexedCellElement *>(cell)->SetIndex(TQXGridCellIndex(FGrid, -1, column));
    cell->SetRenderer(FCellRenderer);
}

TQXGridHeaderElement::TQXGridHeaderElement(TQXGridVisualObject *model, const QString &name, bool fixed)
    : TQXGridColumnsElement(model, name, fixed, "header cell view is nil")
{
}

std::unique_ptr<TQXGridCellElement> TQXGridHeaderElement::CreateCell(TQXGridColumn *)
{
    return TQXSprite::CreateFree<TQXGridHeaderCellElement>();
}

std::unique_ptr<TQXGridCellElement> TQXGridHeaderElement::CreateGroupCell(TQXGridColumn *)
{
    return TQXSprite::CreateFree<TQXGridHeaderGroupCellElement>();
}

void TQXGridHeaderElement::SetUpCell(TQXGridCellElement *cell, TQXGridColumn *column)
{
    TQXGridColumnsElement::SetUpCell(cell, column);
    // Header cells and header groups alike get the hover renderer, which falls back to the normal
    // cell renderer.
    TQXGridCellRenderer *hover = FCellHoverRenderer ? FCellHoverRenderer : FCellRenderer;
    if (auto *header = dynamic_cast<TQXGridHeaderCellElement *>(cell))
        header->SetHoverRenderer(hover);
    else if (auto *group = dynamic_cast<TQXGridHeaderGroupCellElement *>(cell))
        group->SetHoverRenderer(hover);
}

TQXGridFooterElement::TQXGridFooterElement(TQXGridVisualObject *model, const QString &name, bool fixed)
    : TQXGridColumnsElement(model, name, fixed, "header cell view is nil")
{
}

std::unique_ptr<TQXGridCellElement> TQXGridFooterElement::CreateCell(TQXGridColumn *)
{
    return TQXSprite::CreateFree<TQXGridFooterCellElement>();
}

std::unique_ptr<TQXGridCellElement> TQXGridFooterElement::CreateGroupCell(TQXGridColumn *)
{
    return TQXSprite::CreateFree<TQXGridFooterGroupCellElement>();
}

// --- Rows ----------------------------------------------------------------------------------------------------------

TQXGridRowElement::TQXGridRowElement(TQXGridView *grid, bool fixed)
    : TQXGridItemElement(grid, QStringLiteral("rowView"))
    , FCells(*this, *this, fixed, "data cell view is nil")
{
}

TQXGridRowElement::~TQXGridRowElement() = default;

QSizeF TQXGridRowElement::DoMeasure(int hintWidth, int hintHeight)
{
    // The item is looked up by the row's index. Without a renderer or an item, the row takes the
    // hinted size as it stands.
    TQXGridItem *item = FGrid->GetItem(FIndex);
    return FRenderer && item ? FRenderer->Measure(item, FGrid->GetStyles(), hintWidth, hintHeight)
                             : QSizeF(hintWidth, hintHeight);
}

void TQXGridRowElement::DoLayoutContent(TQXAbstractGridLayoutManager &layout)
{
    FCells.Prepare(layout);
    FCells.Layout(layout);
}

void TQXGridRowElement::DoDraw(TQXDrawingContext &dc)
{
    TQXGridItem *item = FGrid->GetItem(FIndex);
    if (FRenderer && item)
        FRenderer->Render(item, FGrid->GetStyles(), dc, QRectF(0, 0, GetWidth(), GetHeight()));
}

std::unique_ptr<TQXGridCellElement> TQXGridRowElement::CreateCell(TQXGridColumn *)
{
    return TQXSprite::CreateFree<TQXGridDataCellElement>();
}

std::unique_ptr<TQXGridCellElement> TQXGridRowElement::CreateGroupCell(TQXGridColumn *)
{
    return TQXSprite::CreateFree<TQXGridDataGroupCellElement>(false);
}

void TQXGridRowElement::SetUpCell(TQXGridCellElement *cell, TQXGridColumn *column)
{
    // Row cells are addressed by the row's item index, and the delegate picks a renderer for each
    // cell.
    const TQXGridCellIndex index(FGrid, FIndex, column);
    static_cast<TQXGridIndexedCellElement *>(cell)->SetIndex(index);
    cell->SetRenderer(FGrid->GetDelegate()->GetCellRenderer(index));
    if (auto *data = dynamic_cast<TQXGridDataCellElement *>(cell))
        data->ResetStates();
}

// --- Body ------------------------------------------------------------------------------------------------------------

TQXGridBodyElement::TQXGridBodyElement(TQXGridVisualObject *model, const QString &name, bool fixed)
    : TQXGridRegionElement(model, name)
    , FFixed(fixed)
{
}

TQXGridBodyElement::~TQXGridBodyElement() = default;

void TQXGridBodyElement::ClearItems()
{
    // Rows are detached but kept in FRows, and FUsed restarts so AddItem reuses them from the
    // first.
    Clear();
    FUsed = 0;
}

TQXGridRowElement *TQXGridBodyElement::AddItem(int itemIndex)
{
    // A new row is created only when every pooled row is in use.
    if (FUsed == int(FRows.size()))
        FRows.push_back(TQXSprite::CreateFree<TQXGridRowElement>(FGrid, FFixed));
    TQXGridRowElement *row = FRows[std::size_t(FUsed++)].get();
    row->SetIndex(itemIndex);
    row->SetVisible(true);
    Add(row);
    return row;
}

TQXGridRowElement *TQXGridBodyElement::FindByItem(int itemIndex) const
{
    // Only the rows in use are searched; pooled rows past FUsed are ignored.
    for (int i = 0; i < FUsed; ++i)
        if (FRows[std::size_t(i)]->GetIndex() == itemIndex)
            return FRows[std::size_t(i)].get();
    return nullptr;
}

void TQXGridBodyElement::ForgetColumn(const TQXGridColumn *column)
{
    // Every pooled row forgets the column, the unused ones too, so a reused row keeps no cell for
    // it.
    for (auto &row : FRows)
        row->ForgetColumn(column);
}

void TQXGridBodyElement::DoDraw(TQXDrawingContext &dc)
{
    const TQXGridItemProvider *source = FGrid->GetItemSource();
    // The empty renderer draws when there are no visible columns, no item source or no items.
    const bool rows = FGrid->GetVisibleColumnCount() > 0 && source && source->GetItemCount() > 0;
    IQXGridRenderer *renderer = rows ? FRenderer : FEmptyRenderer;
    if (renderer)
        renderer->Render(FGrid, dc, QRectF(0, 0, GetWidth(), GetHeight()));
}

// --- Bar heads and feet ------------------------------------------------------------------------------------------------

TQXGridObjectCellElement::TQXGridObjectCellElement(TQXGridVisualObject *model, const QString &name, bool head)
    : TQXSpriteElement(name)
    , FModel(model)
    , FHead(head)
{
}

// The cell is painted white first; without a renderer it is then filled light gray. A head cell
// leaves its bottom pixel row free and a foot cell its top one, and a gray separator goes on that
// edge and on the right.
void TQXGridObjectCellElement::DoDraw(TQXDrawingContext &dc)
{
    const float w = GetWidth(), h = GetHeight();
    dc.DrawRect(TQXFill::White(), nullptr, QRectF(0, 0, w, h));
    if (FRenderer)
        FRenderer->Render(FModel, dc, FHead ? QRectF(0, 0, w - 1, h - 1) : QRectF(0, 1, w - 1, h - 1));
    else
        dc.DrawRect(TQXFill::LightGray(), nullptr, QRectF(0, 0, w, h));
    Line(dc, TQXStroke::Gray(), w - 1, 0, w - 1, h);
    const float y = FHead ? h - 1 : 0;
    Line(dc, TQXStroke::Gray(), 0, y, w, y);
}

// --- Edit bar ---------------------------------------------------------------------------------------------------------

TQXGridEditBarElement::TQXGridEditBarElement(TQXGridVisualObject *model)
    : TQXGridRegionElement(model, QStringLiteral("editBarView"))
{
}

TQXGridEditBarElement::~TQXGridEditBarElement() = default;

QSizeF TQXGridEditBarElement::DoMeasure(int hintWidth, int hintHeight)
{
    return FRenderer ? FRenderer->Measure(FGrid, hintWidth, hintHeight) : QSizeF(hintWidth, 0);
}

void TQXGridEditBarElement::DoLayoutContent(TQXAbstractGridLayoutManager &layout)
{
    Clear();
    // One edit cell per visible column, addressed by position i. Every column, fixed ones
    // included, shifts left by the scroll offset.
    const int count = FGrid->GetVisibleColumnCount();
    while (int(FCells.size()) < count)
        FCells.push_back(TQXSprite::CreateFree<TQXGridEditCellElement>());
    for (int i = 0; i < count; ++i) {
        TQXGridEditCellElement *cell = FCells[std::size_t(i)].get();
        Add(cell);
        cell->SetIndex(FGrid->GetIndex(-1, i));
        cell->SetRenderer(FCellRenderer);
        const QRect r = layout.ColumnBounds(i).translated(-FGrid->GetLeftPos(), 0);
        cell->SetBounds(float(r.x()), 0, float(r.width()), GetHeight());
        cell->LayoutHandles();
    }
}

void TQXGridEditBarElement::DoDraw(TQXDrawingContext &dc)
{
    if (FRenderer)
        FRenderer->Render(FGrid, dc, QRectF(0, 0, GetWidth(), GetHeight()));
}

} // namespace QXGrids
