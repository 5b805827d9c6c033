// Sections: expand handles and expanders · level heads and feet · level indicators · group
// header rows · group footer rows and their cells · the view (pools, measure, layout).
#include "RowGroupElements.h"

#include "CellRenderer.h"
#include "ColumnGroup.h"
#include "GridDelegate.h"
#include "GridParts.h"
#include "GridView.h"
#include "LayoutManager.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/drawing/Stroke.h>
#include <qxgrids/model/ItemModel.h>

#include <cmath>

namespace QXGrids {

namespace {

// Rounds half away from zero, as std::lround does: 2.5 gives 3 and -2.5 gives -3.
int Round(double value) { return int(std::lround(value)); }

// The laid-out position of the row showing the item: the fixed rows first, then the scrolled
// rows from the top index.
int PositionOf(const TQXAbstractGridLayoutManager &layout, int itemIndex, int topIndex)
{
    const int fixed = layout.FixedItemCount();
    // Items below the fixed count map to themselves; the others lose the fixed rows and the top
    // index and then follow the fixed items. With FixedItemCount 2, FixedRowCount 2 and top index
    // 5, item 10 lands at position 10 - 2 - 5 + 2 = 5.
    return itemIndex < fixed ? itemIndex : itemIndex - layout.FixedRowCount() - topIndex + fixed;
}

[[noreturn]] void InvalidIndex(int index, int line)
{
    // Reports the bad index through AssertionFailed with this file and the caller's line; being
    // noreturn, callers need no value after it.
    AssertionFailed(QStringLiteral("index is invalid: ") + QString::number(index), __FILE__, line);
}

template <class T>
T *At(const std::vector<std::unique_ptr<T>> &pool, int used, int index, int line)
{
    // Only the first used slots count: a pool may hold more elements than are in use, and an index
    // at or past used fails even when the vector holds it.
    if (index < 0 || index >= used)
        InvalidIndex(index, line);
    return pool[std::size_t(index)].get();
}

// The group a row opens and closes: a group item's own, a footer's parent.
TQXGridGroupItem *GroupOf(TQXGridItem *item)
{
    // A group item is its own group; any other item, a footer included, gives its parent, and null
    // gives null.
    if (auto *group = dynamic_cast<TQXGridGroupItem *>(item))
        return group;
    return item ? item->GetParent() : nullptr;
}

// The level a footer row is indented by: its group's.
int GroupLevelOf(const TQXGridItem *item)
{
    const TQXGridGroupItem *group = item ? item->GetParent() : nullptr;
    // A null item or an item without a parent gives level 0, so such a footer starts at the left
    // edge with the full indentation.
    return group ? group->GetLevel() : 0;
}

// The bar holding the level columns: a plain element placed by the view.
class TRowGroupBar : public TQXGridElement {
public:
    // Measure keeps the hint and it lays out nothing itself; the row-group view sets its bounds
    // and attaches the indicators to it.
    explicit TRowGroupBar(TQXGridView *grid) : TQXGridElement(grid, QStringLiteral("rowGroupBar")) {}

protected:
    QSizeF DoMeasure(int hintWidth, int hintHeight) override { return QSizeF(hintWidth, hintHeight); }
    void DoLayoutContent(TQXAbstractGridLayoutManager &) override {}
};

} // namespace

// --- Expand handles and expanders ----------------------------------------------------------------------

TQXGridRowGroupExpandHandle::TQXGridRowGroupExpandHandle(TQXGridRowGroupIndicatorExpander *expander)
    : TQXGridCellHandle(nullptr, expander->GetName())
    , FExpander(expander)
{
}

void TQXGridRowGroupExpandHandle::SetItem(TQXGridItem *value)
{
    // Setting the same item again skips the repaint; SetStyles below follows the same rule.
    if (FItem == value)
        return;
    FItem = value;
    Invalidate();
}

void TQXGridRowGroupExpandHandle::SetStyles(TQXGridViewStyles *value)
{
    if (FStyles == value)
        return;
    FStyles = value;
    Invalidate();
}

TQXGridGroupItem *TQXGridRowGroupExpandHandle::GetGroup() const { return GroupOf(FItem); }

void TQXGridRowGroupExpandHandle::Toggle()
{
    // Flips the group's Expanded flag and repaints the handle; when there is no group, nothing
    // happens.
    if (TQXGridGroupItem *group = GetGroup()) {
        group->SetExpanded(!group->GetExpanded());
        Invalidate();
    }
}

// The level's background, then a white chevron in a 10 x 10 box at the centre: pointing down
// while the group is open, right while it is closed.
void TQXGridRowGroupExpandHandle::DoDraw(TQXDrawingContext &dc)
{
    // Without styles the handle draws nothing, not even its background.
    if (FStyles == nullptr)
        return;
    const float w = GetWidth(), h = GetHeight();
    dc.SetSmoothing(false);
    dc.DrawRect(FStyles->GetBackground(), nullptr, QRectF(0, 0, w, h));
    dc.SetSmoothing(true);
    const TQXGridGroupItem *group = GetGroup();
    // The 10 x 10 box is centred in the handle: a 20 x 23 handle gives x = 5, y = 6.5.
    const float x = (w - 10) / 2, y = (h - 10) / 2;
    const float down[] = {x, y + 2.75f, x + 4.5f, y + 7.25f, x + 9, y + 2.75f,
                          x + 8, y + 1.75f, x + 4.5f, y + 5.25f, x + 1, y + 1.75f};
    const float right[] = {x + 1.75f, y + 1, x + 5.25f, y + 4.5f, x + 1.75f, y + 8,
                           x + 2.75f, y + 9, x + 7.25f, y + 4.5f, x + 2.75f, y};
    dc.DrawPolygon(TQXFill::White(), nullptr, group && group->GetExpanded() ? down : right, 11);
}

TQXGridRowGroupIndicatorExpander::TQXGridRowGroupIndicatorExpander()
    : TQXGridCellElement(QStringLiteral("rowGroupIndicatorExpander"))
    , FHandle(TQXSprite::CreateFree<TQXGridRowGroupExpandHandle>(this))
{
    // The handle becomes a child at construction, so every expander carries one before any layout.
    Add(FHandle.get());
}

TQXGridRowGroupIndicatorExpander::~TQXGridRowGroupIndicatorExpander() = default;

// --- Level heads and feet ------------------------------------------------------------------------------

// White, the styles' background, then the right border and the border towards the rows (the
// bottom one of a head, the top one of a foot).
void TQXGridRowGroupIndicatorCapElement::DoDraw(TQXDrawingContext &dc)
{
    if (FStyles == nullptr)
        return;
    const float w = GetWidth(), h = GetHeight();
    // White goes down first, so a background with transparency is blended over white rather than
    // over what lies beneath.
    dc.DrawRect(TQXFill::White(), nullptr, QRectF(0, 0, w, h));
    dc.DrawRect(FStyles->GetBackground(), nullptr, QRectF(0, 0, w, h));
    // A head draws its bottom border on its last pixel row, y = h - 1; a foot draws its top border
    // on row 0.
    if (const TQXStroke *edge = FHead ? FStyles->GetBorderBottom() : FStyles->GetBorderTop()) {
        const float y = FHead ? h - 1 : 0;
        dc.DrawLine(edge, QPointF(0, y), QPointF(w, y));
    }
    if (const TQXStroke *right = FStyles->GetBorderRight())
        dc.DrawLine(right, QPointF(w - 1, 0), QPointF(w - 1, h));
}

// --- Level indicators ----------------------------------------------------------------------------------

TQXGridRowGroupIndicatorElement::TQXGridRowGroupIndicatorElement(TQXGridView *grid, TQXGridRowGroup *model, int level)
    : TQXGridElement(grid, QStringLiteral("rowGroupIndicator"))
    , FModel(model)
    , FLevel(level)
    , FHead(TQXSprite::CreateFree<TQXGridRowGroupIndicatorHeadElement>())
{
    Add(FHead.get());
}

TQXGridRowGroupIndicatorElement::~TQXGridRowGroupIndicatorElement() = default;

TQXGridRowGroupIndicatorExpander *TQXGridRowGroupIndicatorElement::GetExpander(int index) const
{
    // Only the FExpanderCount expanders prepared by the latest layout are reachable, even when the
    // pool holds more.
    return At(FExpanders, FExpanderCount, index, __LINE__);
}

TQXGridViewStyles *TQXGridRowGroupIndicatorElement::GetLevelStyles() const
{
    const TQXGridRowGroupLevel *level = FModel->GetLevel(FLevel);
    // A level the model does not have falls back to the group's header styles.
    return level ? level->GetStyles() : FModel->GetHeaderStyles();
}

QSizeF TQXGridRowGroupIndicatorElement::DoMeasure(int hintWidth, int hintHeight)
{
    // The head square's styles are re-read from the header on every measure, so a change of header
    // styles reaches it on the next pass.
    FHead->SetStyles(FGrid->GetHeader()->GetStyles());
    return QSizeF(hintWidth, hintHeight);
}

void TQXGridRowGroupIndicatorElement::DoLayoutContent(TQXAbstractGridLayoutManager &layout)
{
    // The head square spans the column's width and the header band's height, at the top.
    FHead->SetBounds(0, 0, GetWidth(), float(layout.HeaderBounds().height()));
    // Expanders must be prepared before they are laid out: layout reads the count and positions
    // that preparation records.
    PrepareExpanders(layout);
    LayoutExpanders(layout);
}

// An expander beside every scrolled row that opens or closes a group of the next level: the
// group's header, or its footer where that carries the control.
void TQXGridRowGroupIndicatorElement::PrepareExpanders(TQXAbstractGridLayoutManager &layout)
{
    // Scrolled items start after the fixed rows plus the top index; for the n-th scrolled row the
    // item index is first + n and its layout position fixedCount + n.
    const int first = layout.FixedRowCount() + FGrid->GetTopIndex();
    const int fixedCount = layout.FixedItemCount();
    // Indicator FLevel serves groups of level FLevel + 1, so indicator 0 takes level-1 groups.
    const int groupLevel = FLevel + 1;
    FExpanderCount = 0;
    FExpanderPositions.clear();
    for (int n = 0, count = layout.ItemCount(); n < count; ++n) {
        TQXGridItem *item = FGrid->GetItem(first + n);
        bool opens = false;
        if (auto *group = dynamic_cast<TQXGridGroupItem *>(item))
            opens = group->GetLevel() == groupLevel;
        else if (auto *footer = dynamic_cast<TQXGridGroupFooter *>(item))
            opens = footer->GetExpandable() && GroupLevelOf(footer) == groupLevel;
        if (!opens)
            continue;
        // The pool grows only when every existing expander is in use; existing ones are reused
        // from index 0.
        if (FExpanderCount == int(FExpanders.size()))
            FExpanders.push_back(TQXSprite::CreateFree<TQXGridRowGroupIndicatorExpander>());
        FExpanders[std::size_t(FExpanderCount++)]->SetIndex(first + n);
        FExpanderPositions.push_back(fixedCount + n);
    }
    // Children are rebuilt on each pass, the head first and then exactly the expanders in use, so
    // surplus pool entries leave the tree.
    Clear();
    Add(FHead.get());
    for (int k = 0; k < FExpanderCount; ++k)
        Add(FExpanders[std::size_t(k)].get());
}

// Indicator coordinates start at the header's top: each expander takes its row's extent
// below the header, the column's width, and its handle the whole of it.
void TQXGridRowGroupIndicatorElement::LayoutExpanders(TQXAbstractGridLayoutManager &layout)
{
    const int headerHeight = layout.HeaderBounds().height();
    const float w = GetWidth();
    TQXGridViewStyles *styles = GetLevelStyles();
    for (int k = 0; k < FExpanderCount; ++k) {
        TQXGridRowGroupIndicatorExpander *expander = FExpanders[std::size_t(k)].get();
        const QRect row = layout.ItemBounds(FExpanderPositions[std::size_t(k)]);
        // Expander y adds the header height to the row's y, because indicator coordinates include
        // the header band: header 24 and row y 46 give y 70.
        expander->SetBounds(0, float(headerHeight + row.y()), w, float(row.height()));
        TQXGridRowGroupExpandHandle *handle = expander->GetHandle();
        handle->SetBounds(0, 0, w, float(row.height()));
        // The handle looks up its item by the expander's grid index; SetItem and SetStyles repaint
        // only on change.
        handle->SetItem(FGrid->GetItem(expander->GetIndex()));
        handle->SetStyles(styles);
    }
}

void TQXGridRowGroupIndicatorElement::DoDraw(TQXDrawingContext &dc)
{
    const float w = GetWidth(), h = GetHeight();
    const TQXGridViewStyles *styles = GetLevelStyles();
    // White first, then the level's background over it, as in the cap elements.
    dc.DrawRect(TQXFill::White(), nullptr, QRectF(0, 0, w, h));
    dc.DrawRect(styles->GetBackground(), nullptr, QRectF(0, 0, w, h));
    if (const TQXStroke *right = styles->GetBorderRight(); right != nullptr && right->GetWidth() > 0)
        dc.DrawLine(right, QPointF(w - 1, 0), QPointF(w - 1, h));
}

// --- Group header rows -----------------------------------------------------------------------------------

TQXGridCell *TQXGridRowGroupHeaderCellElement::GetModel()
{
    TQXGridView *grid = GetGrid();
    TQXGridCell *cell = grid ? grid->GetRowGroup()->GetHeaderCell(FIndex) : nullptr;
    // Needs a grid; without one, or with no header cell at FIndex, the assertion fails.
    QX_ASSERT(cell != nullptr, "cell is nil");
    return cell;
}

TQXGridRowGroupHeaderElement::TQXGridRowGroupHeaderElement(TQXGridView *grid)
    : TQXGridRowGroupItemElement(grid, QStringLiteral("rowGroupHeaderView"))
{
}

TQXGridRowGroupHeaderElement::~TQXGridRowGroupHeaderElement() = default;

void TQXGridRowGroupHeaderElement::DoLayoutContent(TQXAbstractGridLayoutManager &)
{
    // The single cell is created on the first layout and kept; later passes only refresh its
    // index, renderer and bounds.
    if (!FCell) {
        FCell = TQXSprite::CreateFree<TQXGridRowGroupHeaderCellElement>();
        Add(FCell.get());
    }
    FCell->SetIndex(FIndex);
    // The renderer is fetched from the delegate on every layout, so a delegate that hands out
    // another renderer takes effect on the next pass.
    FCell->SetRenderer(GetDelegate()->GetRowGroupHeaderCellRenderer());
    FCell->SetBounds(0, 0, GetWidth(), GetHeight());
}

void TQXGridRowGroupHeaderElement::DoDraw(TQXDrawingContext &dc)
{
    // Only a white ground; the label comes from the child cell and its renderer.
    dc.DrawRect(TQXFill::White(), nullptr, QRectF(0, 0, GetWidth(), GetHeight()));
}

// --- Group footer rows and their cells ---------------------------------------------------------------------

TQXGridCell *TQXGridRowGroupFooterCellElement::GetModel()
{
    TQXGridView *grid = GetGrid();
    TQXGridCell *cell = grid ? grid->GetRowGroup()->GetFooterCell(FIndex) : nullptr;
    QX_ASSERT(cell != nullptr, "cell is nil");
    return cell;
}

TQXGridCell *TQXGridRowGroupFooterGroupCellElement::GetModel()
{
    TQXGridView *grid = GetGrid();
    TQXGridCell *cell = grid ? grid->GetRowGroup()->GetFooterCell(FIndex) : nullptr;
    QX_ASSERT(cell != nullptr, "cell is nil");
    return cell;
}

std::unique_ptr<TQXGridCellElement> TQXGridRowGroupFooterGroupCellElement::CreateChildCell(TQXGridColumn *column)
{
    // A column group gets a nested group cell so its sub-columns get cells of their own; any other
    // column gets a plain footer cell.
    if (qobject_cast<TQXGridColumnGroup *>(column))
        return TQXSprite::CreateFree<TQXGridRowGroupFooterGroupCellElement>();
    return TQXSprite::CreateFree<TQXGridRowGroupFooterCellElement>();
}

void TQXGridRowGroupFooterGroupCellElement::SetUpChild(TQXGridCellElement *cell, TQXGridColumn *column)
{
    // The child's index keeps this cell's grid and item and swaps in the child's column.
    static_cast<TQXGridIndexedCellElement *>(cell)->SetIndex(TQXGridCellIndex(FIndex.Grid, FIndex.ItemIndex, column));
    cell->SetRenderer(FIndex.Grid->GetDelegate()->GetRowGroupFooterCellRenderer());
}

TQXGridRowGroupFooterElement::TQXGridRowGroupFooterElement(TQXGridView *grid, bool fixed)
    : TQXGridRowGroupItemElement(grid, fixed ? QStringLiteral("rowGroupFixedFooterView") : QStringLiteral("rowGroupFooterView"))
    , FCells(*this, *this, fixed, "data cell view is nil")
{
}

TQXGridRowGroupFooterElement::~TQXGridRowGroupFooterElement() = default;

std::unique_ptr<TQXGridCellElement> TQXGridRowGroupFooterElement::CreateCell(TQXGridColumn *)
{
    return TQXSprite::CreateFree<TQXGridRowGroupFooterCellElement>();
}

std::unique_ptr<TQXGridCellElement> TQXGridRowGroupFooterElement::CreateGroupCell(TQXGridColumn *)
{
    return TQXSprite::CreateFree<TQXGridRowGroupFooterGroupCellElement>();
}

void TQXGridRowGroupFooterElement::SetUpCell(TQXGridCellElement *cell, TQXGridColumn *column)
{
    static_cast<TQXGridIndexedCellElement *>(cell)->SetIndex(TQXGridCellIndex(FGrid, FIndex, column));
    // A renderer set on the row wins over the delegate's default footer cell renderer.
    cell->SetRenderer(FCellRenderer ? FCellRenderer : GetDelegate()->GetRowGroupFooterCellRenderer());
}

// Cells as in a data row (scrolled ones moved by LeftPos), then shifted by the indentation the
// row does not have: the first column's cell widens over it, the others move right.
void TQXGridRowGroupFooterElement::DoLayoutContent(TQXAbstractGridLayoutManager &layout)
{
    // Prepare runs first so that Attached and Get reflect the current columns.
    FCells.Prepare(layout);
    const int fixedCols = layout.FixedColCount();
    const int leftPos = FGrid->GetLeftPos();
    const float height = GetHeight();
    for (TQXGridColumn *column : FCells.Attached()) {
        TQXGridCellElement *cell = FCells.Get(column);
        QX_ASSERT(cell != nullptr, "data cell view is nil");
        // Cells are placed by display index, so reordered columns land in their displayed slot.
        const int position = column->GetDisplayIndex();
        QRect r = layout.ColumnBounds(position);
        if (position >= fixedCols)
            r.translate(-leftPos, 0);
        // With FIndents 40, a first column spanning x 0 to 80 widens to 0 to 120, while a column
        // starting at x 80 moves to x 120.
        if (position == 0)
            r.setWidth(r.width() + FIndents);
        else
            r.translate(FIndents, 0);
        cell->SetBounds(float(r.x()), 0, float(r.width()), height);
        // Group cells lay out their child cells; plain cells lay out only their handles.
        if (auto *group = dynamic_cast<TQXGridGroupCellElement *>(cell))
            group->LayoutContent(layout);
        else
            cell->LayoutHandles();
    }
}

void TQXGridRowGroupFooterElement::DoDraw(TQXDrawingContext &dc)
{
    TQXGridItem *item = FGrid->GetItem(FIndex);
    // Nothing is drawn until a renderer is set and the index names an existing item; the styles
    // are the row group's footer styles.
    if (FRenderer && item)
        FRenderer->Render(item, FGrid->GetRowGroup()->GetFooterStyles(), dc, QRectF(0, 0, GetWidth(), GetHeight()));
}

// --- The view --------------------------------------------------------------------------------------------------

TQXGridRowGroupElement::TQXGridRowGroupElement(TQXGridView *grid, TQXGridRowGroup *model)
    : TQXGridElement(grid, QStringLiteral("rowGroupView"))
    , FModel(model)
{
    // A null model throws before any child element is created.
    if (model == nullptr)
        throw EArgumentNilException(QStringLiteral("model"));
    // The bar, body and footer layers are created once here; later passes only set their bounds
    // and children.
    FBarElement = TQXSprite::CreateFree<TRowGroupBar>(grid);
    FBodyElement = TQXSprite::CreateFree<TQXLayerElement>(QStringLiteral("rowGroupBody"));
    FFooterElement = TQXSprite::CreateFree<TQXLayerElement>(QStringLiteral("rowGroupFooter"));
    Add(FBarElement.get());
    Add(FBodyElement.get());
    Add(FFooterElement.get());
}

TQXGridRowGroupElement::~TQXGridRowGroupElement() = default;

int TQXGridRowGroupElement::GetLevelCount() const
{
    const TQXAbstractGridLayoutManager *layout = FGrid->GetLayoutManager();
    // No layout manager gives 0, and a negative level count is clamped to 0.
    return layout ? std::max(layout->RowGroupLevels(), 0) : 0;
}

TQXGridRowGroupIndicatorElement *TQXGridRowGroupElement::GetIndicator(int index) const
{
    return At(FIndicators, GetIndicatorCount(), index, __LINE__);
}

TQXGridRowGroupIndicatorFootElement *TQXGridRowGroupElement::GetFoot(int index) const
{
    // Feet are bounded by how many are attached to the footer layer, which PrepareIndicators keeps
    // equal to the level count.
    return At(FFoots, FFooterElement->GetChildCount(), index, __LINE__);
}

TQXGridRowGroupHeaderElement *TQXGridRowGroupElement::GetHeader(int index) const
{
    return At(FHeaderBuff, FHeaderUsed, index, __LINE__);
}

TQXGridRowGroupFooterElement *TQXGridRowGroupElement::GetFooter(int index) const
{
    return At(FFooterBuff, FFooterUsed, index, __LINE__);
}

TQXGridRowGroupFooterElement *TQXGridRowGroupElement::GetFixedFooter(int index) const
{
    return At(FFixedFooterBuff, FFixedFooterUsed, index, __LINE__);
}

void TQXGridRowGroupElement::ClearBody()
{
    FBodyElement->Clear();
    // Clearing detaches the rows and zeroes the used counts; pooled elements stay allocated for
    // AddHeader and AddFooter to reuse.
    FHeaderUsed = FFooterUsed = FFixedFooterUsed = 0;
}

TQXGridRowGroupHeaderElement *TQXGridRowGroupElement::AddHeader(int itemIndex)
{
    // A new header element is made only when every pooled one is in use.
    if (FHeaderUsed == int(FHeaderBuff.size()))
        FHeaderBuff.push_back(TQXSprite::CreateFree<TQXGridRowGroupHeaderElement>(FGrid));
    TQXGridRowGroupHeaderElement *row = FHeaderBuff[std::size_t(FHeaderUsed++)].get();
    row->SetIndex(itemIndex);
    row->SetVisible(true);
    row->SetRenderer(GetDelegate()->GetRowGroupHeaderRenderer());
    FBodyElement->Add(row);
    return row;
}

TQXGridRowGroupFooterElement *TQXGridRowGroupElement::AddFooter(int itemIndex)
{
    // The scrolled and fixed footer pools grow together and their used counts move in step, so
    // each footer item gets one of each.
    if (FFooterUsed == int(FFooterBuff.size())) {
        FFooterBuff.push_back(TQXSprite::CreateFree<TQXGridRowGroupFooterElement>(FGrid, false));
        FFixedFooterBuff.push_back(TQXSprite::CreateFree<TQXGridRowGroupFooterElement>(FGrid, true));
    }
    IQXGridItemRenderer *renderer = GetDelegate()->GetRowGroupFooterRenderer();
    TQXGridRowGroupFooterElement *rows[] = {FFooterBuff[std::size_t(FFooterUsed++)].get(),
                                            FFixedFooterBuff[std::size_t(FFixedFooterUsed++)].get()};
    for (TQXGridRowGroupFooterElement *row : rows) {
        row->SetIndex(itemIndex);
        row->SetVisible(true);
        row->SetRenderer(renderer);
        FBodyElement->Add(row);
    }
    // Returns the fixed twin; the scrolled one is reached through GetFooter with the same slot.
    return rows[1];
}

void TQXGridRowGroupElement::ForgetColumn(const TQXGridColumn *column)
{
    // Both footer pools drop the column, unused pooled rows included, so none keeps a cell for it.
    for (auto *pool : {&FFooterBuff, &FFixedFooterBuff})
        for (auto &row : *pool)
            row->ForgetColumn(column);
}

// While fewer indicators exist than levels, one more with its foot; then the bar holds the
// first LevelCount of them, the footer layer their feet.
void TQXGridRowGroupElement::PrepareIndicators()
{
    const int levels = GetLevelCount();
    // Indicators and feet are added in pairs and never destroyed, only detached; each new
    // indicator takes the pool's size as its level.
    while (int(FIndicators.size()) < levels) {
        FIndicators.push_back(TQXSprite::CreateFree<TQXGridRowGroupIndicatorElement>(FGrid, FModel, int(FIndicators.size())));
        FFoots.push_back(TQXSprite::CreateFree<TQXGridRowGroupIndicatorFootElement>());
        // A foot's styles are set once, when it is created.
        FFoots.back()->SetStyles(FGrid->GetFooter()->GetStyles());
    }
    // attach adds pool entries from the layer's child count upward, or removes them from the end,
    // until the layer has exactly levels children: going from 1 to 3 levels adds entries 1 and 2.
    const auto attach = [levels](TQXSpriteElement &layer, const auto &pool) {
        while (layer.GetChildCount() < levels)
            layer.Add(pool[std::size_t(layer.GetChildCount())].get());
        while (layer.GetChildCount() > levels)
            layer.RemoveAt(layer.GetChildCount() - 1);
    };
    attach(*FBarElement, FIndicators);
    attach(*FFooterElement, FFoots);
}

QSizeF TQXGridRowGroupElement::DoMeasure(int hintWidth, int hintHeight)
{
    PrepareIndicators();
    TQXGridViewStyles *header = FModel->GetHeaderStyles();
    const int count = GetIndicatorCount();
    for (int i = 0; i < count; ++i) {
        // Before each indicator is measured, its level's styles get the header styles as parent;
        // the parent is set only when it differs.
        if (const TQXGridRowGroupLevel *level = FModel->GetLevel(i); level && level->GetStyles()->GetParent() != header)
            level->GetStyles()->SetParent(header);
        FIndicators[std::size_t(i)]->Measure(hintWidth, hintHeight);
    }
    // Width is one indent per level: 3 levels at indent 20 give 60, and the height keeps the hint.
    return QSizeF(count * FModel->GetLevelIndent(), hintHeight);
}

void TQXGridRowGroupElement::DoLayoutContent(TQXAbstractGridLayoutManager &layout)
{
    // Indicators are laid out before the body's bounds and the rows are set.
    LayoutIndicators(layout);
    const float headerHeight = float(layout.HeaderBounds().height());
    const float footerHeight = float(layout.FooterBounds().height());
    // The body sits between the header and footer bands: height 400, header 24 and footer 22 give
    // a 354-high body starting at y 24.
    FBodyElement->SetBounds(0, headerHeight, GetWidth(), GetHeight() - headerHeight - footerHeight);
    LayoutRows(layout);
}

// Level columns side by side, as high as the view without the footer band; the bar itself ends
// where the rows end, the feet stand in the footer band.
void TQXGridRowGroupElement::LayoutIndicators(TQXAbstractGridLayoutManager &layout)
{
    const int indent = FModel->GetLevelIndent();
    const float footerHeight = float(layout.FooterBounds().height());
    const float height = GetHeight();
    const int count = GetIndicatorCount();
    for (int i = 0; i < count; ++i) {
        TQXGridRowGroupIndicatorElement *indicator = FIndicators[std::size_t(i)].get();
        // Indicator i sits at x = i * indent: with indent 20, indicator 2 spans x 40 to 60.
        indicator->SetBounds(float(i * indent), 0, float(indent), height - footerHeight);
        indicator->LayoutContent(layout);
        // Feet sit at y 0 inside the footer layer, and that layer is placed at the view's bottom.
        FFoots[std::size_t(i)]->SetBounds(float(i * indent), 0, float(indent), footerHeight);
    }
    // The bar's height comes from the layout's indicator bounds, not from this view's height.
    FBarElement->SetBounds(0, 0, float(count * indent), float(layout.IndicatorBounds().height()));
    FFooterElement->SetBounds(0, height - footerHeight, GetWidth(), footerHeight);
}

// Rows in body coordinates, each from its level's indentation to where the scrolled columns
// end on screen. Scrolled footer rows start after the fixed columns and move with LeftPos;
// their fixed twins, shown only beside fixed columns, stay put.
void TQXGridRowGroupElement::LayoutRows(TQXAbstractGridLayoutManager &layout)
{
    const int indent = FModel->GetLevelIndent();
    const int levels = GetIndicatorCount();
    // right is the view's width rounded; scrolled rows end at right - leftPos.
    const int right = Round(GetWidth());
    const int leftPos = FGrid->GetLeftPos();
    const int topIndex = FGrid->GetTopIndex();
    const auto place = [&](TQXGridItemElement *row, int left, int rowRight) {
        // Each row is placed by its item index converted to a laid-out position with PositionOf.
        const QRect r = layout.ItemBounds(PositionOf(layout, row->GetIndex(), topIndex));
        row->SetBounds(float(left), float(r.y()), float(rowRight - left), float(r.height()));
        row->LayoutContent(layout);
    };

    for (int k = 0; k < FHeaderUsed; ++k) {
        TQXGridRowGroupHeaderElement *row = FHeaderBuff[std::size_t(k)].get();
        const TQXGridItem *item = FGrid->GetItem(row->GetIndex());
        // A header row starts at its item's level times indent: level 2 at indent 20 gives x 40,
        // and a missing item gives 0.
        place(row, (item ? item->GetLevel() : 0) * indent, right - leftPos);
    }
    for (int k = 0; k < FFooterUsed; ++k) {
        TQXGridRowGroupFooterElement *row = FFooterBuff[std::size_t(k)].get();
        const int level = GroupLevelOf(FGrid->GetItem(row->GetIndex()));
        // Indents is the indentation the row lacks: 3 levels, level 1 and indent 20 give 40, by
        // which the footer's cells widen or shift.
        row->SetIndents((levels - level) * indent);
        // Scrolled footers start past the fixed columns' width as well as their level's
        // indentation.
        place(row, level * indent + layout.FixedWidth(), right - leftPos);
    }
    const bool fixedColumns = layout.FixedColCount() > 0;
    for (int k = 0; k < FFixedFooterUsed; ++k) {
        TQXGridRowGroupFooterElement *row = FFixedFooterBuff[std::size_t(k)].get();
        // Without fixed columns a twin stays unplaced and hidden, so that no cell of an
        // earlier pass with fixed columns shows.
        row->SetVisible(fixedColumns);
        if (!fixedColumns)
            continue;
        const int level = GroupLevelOf(FGrid->GetItem(row->GetIndex()));
        row->SetIndents((levels - level) * indent);
        // Fixed twins end at the full width, without subtracting LeftPos.
        place(row, level * indent, right);
    }
}

} // namespace QXGrids
