#pragma once

// The sprites a grid draws itself with. Region elements stand for a part of the grid (bars,
// header, footer, edit bar, body); rows live in the body; cells in rows, header and footer;
// group cells hold the cells of a column group's children; handles sit on header cells.
//
//   layout manager -> region element: Measure, SetBounds, LayoutContent
//     bars:           one cell per laid-out row, from a pool
//     header/footer:  one cell per visible column, kept per column
//     body:           rows from a pool (AddItem), each with a cell per visible column
//   paint -> each element hands its renderer a model (the grid, a part, an item or the cell
//            model of its part) and its rectangle
//
// Cells and rows are created on first need and reused by every later layout, so steady
// scrolling allocates nothing. Cells are kept per column and dropped when their column leaves
// the grid's tree (ForgetColumn), so a column made later at a freed column's address never
// finds a stale cell.

#include "CellIndex.h"
#include "Renderer.h"

#include <qxgrids/drawing/Sprite.h>

#include <QPointer>

#include <memory>
#include <unordered_map>
#include <vector>

namespace QXGrids {

class TQXAbstractGridLayoutManager;
class TQXGridCell;
class TQXGridCellButtonRenderer;
class TQXGridCellRenderer;
class TQXGridColumn;
class TQXGridColumnGroup;
class TQXGridDelegate;
class TQXGridView;
class TQXGridVisualObject;
class TQXGridHeaderCellElement;

// ============================================================================================
// Elements
// ============================================================================================

// An element of one grid.
class TQXGridElement : public TQXSpriteElement {
public:
    TQXGridElement(TQXGridView *grid, const QString &name);

    TQXGridView *GetGrid() const { return FGrid; }
    TQXGridDelegate *GetDelegate() const;
    QSizeF Measure(int hintWidth, int hintHeight) { return DoMeasure(hintWidth, hintHeight); }
    void LayoutContent(TQXAbstractGridLayoutManager &layout) { DoLayoutContent(layout); }
    QRectF GetClipRect() const override { return QRectF(0, 0, GetWidth(), GetHeight()); }
    // A column left the grid's tree: every cell kept for it (here and below) goes.
    virtual void ForgetColumn(const TQXGridColumn *) {}

protected:
    virtual QSizeF DoMeasure(int hintWidth, int hintHeight) = 0;
    virtual void DoLayoutContent(TQXAbstractGridLayoutManager &layout) = 0;

    TQXGridView *FGrid;
};

// The element of one part of the grid.
class TQXGridRegionElement : public TQXGridElement {
public:
    // Raises EArgumentNilException "model" for a nil part.
    TQXGridRegionElement(TQXGridVisualObject *model, const QString &name);
    TQXGridVisualObject *GetModel() const { return FModel; }

protected:
    TQXGridVisualObject *FModel;
};

// ============================================================================================
// Cells
// ============================================================================================

// A cell: drawn by its renderer inside its borders, then the borders.
class TQXGridCellElement : public TQXSpriteElement {
public:
    using TQXSpriteElement::TQXSpriteElement;

    // The cell model the renderer draws; valid until the next request to the same part.
    virtual TQXGridCell *GetModel() = 0;
    TQXGridView *GetGrid() const;
    TQXGridDelegate *GetDelegate() const;
    TQXGridCellRenderer *GetRenderer() const { return FRenderer; }
    void SetRenderer(TQXGridCellRenderer *value) { FRenderer = value; }
    bool GetMouseEntered() const { return FMouseEntered; }
    void SetMouseEntered(bool value);
    bool GetPushed() const { return FPushed; }
    void SetPushed(bool value);
    virtual void LayoutHandles() {}

protected:
    void DoDraw(TQXDrawingContext &dc) override;
    // The renderer this drawing uses (the header cell's hover renderer while hovered).
    virtual TQXGridCellRenderer *DrawingRenderer() const { return FRenderer; }
    // Width taken at the right by what the cell draws before its content (buttons, error).
    virtual int DrawExtras(TQXDrawingContext &, TQXGridCell &) { return 0; }

    TQXGridCellRenderer *FRenderer = nullptr;  // shared, not owned
    bool FMouseEntered = false;
    bool FPushed = false;
};

// A cell with an address.
class TQXGridIndexedCellElement : public TQXGridCellElement {
public:
    using TQXGridCellElement::TQXGridCellElement;
    const TQXGridCellIndex &GetIndex() const { return FIndex; }
    void SetIndex(const TQXGridCellIndex &value) { FIndex = value; }

protected:
    TQXGridCellIndex FIndex;
};

// A body cell of a data column: its cell button, editor button and error mark at the right.
class TQXGridDataCellElement : public TQXGridIndexedCellElement {
public:
    // A data cell draws inside its bounds (the focus outline over it too), so repainting one
    // repaints nothing of its neighbours.
    TQXGridDataCellElement() : TQXGridIndexedCellElement(QStringLiteral("dataCell")) { SetUpdateInflation(0); }
    TQXGridCell *GetModel() override;

    bool IsFocused() const { return FFocused; }
    void SetFocused(bool value) { FFocused = value; }
    const QString &GetError() const { return FError; }
    bool GetButtonHovered() const { return FButtonHovered; }
    bool GetButtonPressed() const { return FButtonPressed; }
    bool GetEditButtonHovered() const { return FEditButtonHovered; }
    bool GetEditButtonPressed() const { return FEditButtonPressed; }
    int GetButtonWidth() const { return FButtonWidth; }
    int GetEditorButtonWidth() const { return FEditorButtonWidth; }
    int GetErrorWidth() const { return FErrorWidth; }
    // Both change together; a change repaints the cell.
    void SetButtonState(bool hovered, bool pressed);
    void SetEditButtonState(bool hovered, bool pressed);
    // Forgets button states and takes the focus flag from the grid (every layout does).
    void ResetStates();
    bool PtInButton(float x, float y) const;
    bool PtInButton(const QPointF &p) const { return PtInButton(float(p.x()), float(p.y())); }
    bool PtInEditorButton(float x, float y) const;
    bool PtInEditorButton(const QPointF &p) const { return PtInEditorButton(float(p.x()), float(p.y())); }

protected:
    int DrawExtras(TQXDrawingContext &dc, TQXGridCell &cell) override;

private:
    bool ButtonsShown(bool alwaysShow) const;
    int DrawButton(TQXDrawingContext &dc, TQXGridCell &cell, int right);
    int DrawEditorButton(TQXDrawingContext &dc, TQXGridCell &cell, int right);
    int DrawError(TQXDrawingContext &dc, TQXGridCell &cell, int right);

    bool FFocused = false;
    bool FButtonHovered = false;
    bool FButtonPressed = false;
    bool FEditButtonHovered = false;
    bool FEditButtonPressed = false;
    QString FError;
    int FButtonWidth = 0;
    int FEditorButtonWidth = 0;
    int FErrorWidth = 0;
};

// A small clickable sprite on a header cell.
class TQXGridCellHandle : public TQXSprite {
public:
    TQXGridCellHandle(TQXGridHeaderCellElement *cell, const QString &name);
    TQXGridHeaderCellElement *GetCell() const { return FCell; }
    bool GetClickable() const { return FClickable; }
    void SetClickable(bool value) { FClickable = value; }

protected:
    TQXGridHeaderCellElement *FCell;
    bool FClickable = true;
};

// The sort triangle: up when unsorted or ascending, down when descending; filled when sorted.
class TQXGridHeaderSortHandle : public TQXGridCellHandle {
public:
    explicit TQXGridHeaderSortHandle(TQXGridHeaderCellElement *cell);

protected:
    void DoDraw(TQXDrawingContext &dc) override;
    void HoveredChanged() override { Invalidate(); }
};

// The filter funnel: opaque orange while a filter of the column is active.
class TQXGridHeaderFilterHandle : public TQXGridCellHandle {
public:
    explicit TQXGridHeaderFilterHandle(TQXGridHeaderCellElement *cell);
    // The column to filter, for the filter selector.
    using TQXSprite::GetAdapter;
    void *GetAdapter(const std::type_info &type) override;

protected:
    void DoDraw(TQXDrawingContext &dc) override;
    void HoveredChanged() override { Invalidate(); }
};

class TQXGridHeaderCellElement : public TQXGridIndexedCellElement {
public:
    TQXGridHeaderCellElement();
    TQXGridCell *GetModel() override;
    TQXGridCellRenderer *GetHoverRenderer() const { return FHoverRenderer; }
    void SetHoverRenderer(TQXGridCellRenderer *value) { FHoverRenderer = value; }
    TQXGridHeaderSortHandle *GetSortHandle() const { return FSortHandle; }
    TQXGridHeaderFilterHandle *GetFilterHandle() const { return FFilterHandle; }
    void LayoutHandles() override;

protected:
    TQXGridCellRenderer *DrawingRenderer() const override;
    void HoveredChanged() override { Invalidate(); }

private:
    std::unique_ptr<TQXGridHeaderSortHandle> FSortHandleOwner;
    std::unique_ptr<TQXGridHeaderFilterHandle> FFilterHandleOwner;
    TQXGridHeaderSortHandle *FSortHandle;
    TQXGridHeaderFilterHandle *FFilterHandle;
    TQXGridCellRenderer *FHoverRenderer = nullptr;
};

class TQXGridFooterCellElement : public TQXGridIndexedCellElement {
public:
    TQXGridFooterCellElement() : TQXGridIndexedCellElement(QStringLiteral("footerCell")) {}
    TQXGridCell *GetModel() override;
};

// An edit bar cell: the footer's cell model of its column.
class TQXGridEditCellElement : public TQXGridIndexedCellElement {
public:
    TQXGridEditCellElement() : TQXGridIndexedCellElement(QStringLiteral("editBarCell")) {}
    TQXGridCell *GetModel() override;
};

// The cells of the three bars; Index is the item index of the row they stand beside.
class TQXGridBarCellElement : public TQXGridCellElement {
public:
    using TQXGridCellElement::TQXGridCellElement;
    int GetIndex() const { return FIndex; }
    void SetIndex(int value) { FIndex = value; }

protected:
    int FIndex = -1;
};

class TQXGridIndicatorCellElement : public TQXGridBarCellElement {
public:
    TQXGridIndicatorCellElement() : TQXGridBarCellElement(QStringLiteral("indicatorCell")) {}
    TQXGridCell *GetModel() override;
};

class TQXGridStatesCellElement : public TQXGridBarCellElement {
public:
    TQXGridStatesCellElement() : TQXGridBarCellElement(QStringLiteral("statesCell")) {}
    TQXGridCell *GetModel() override;
};

class TQXGridCheckCellElement : public TQXGridBarCellElement {
public:
    TQXGridCheckCellElement() : TQXGridBarCellElement(QStringLiteral("checkCell")) {}
    TQXGridCell *GetModel() override;
};

// ============================================================================================
// Group cells: the cell of a column group, holding a cell per visible child (nested groups
// holding theirs), stacked for a vertical group and side by side for a horizontal one.
// ============================================================================================
class TQXGridGroupCellElement : public TQXGridIndexedCellElement {
public:
    using TQXGridIndexedCellElement::TQXGridIndexedCellElement;
    ~TQXGridGroupCellElement() override;

    TQXGridColumnGroup *GetGroup() const;
    TQXGridCellRenderer *GetCellRenderer() const { return FCellRenderer; }
    void SetCellRenderer(TQXGridCellRenderer *value) { FCellRenderer = value; }
    QSizeF Measure(int hintWidth, int hintHeight) { return QSizeF(hintWidth, hintHeight); }
    // Prepares the children, then lays them out in this cell's bounds.
    void LayoutContent(TQXAbstractGridLayoutManager &layout);
    TQXGridCellElement *GetCell(const TQXGridColumn *column) const;
    void SetCell(const TQXGridColumn *column, std::unique_ptr<TQXGridCellElement> cell);
    // The attached cell of the column, searching nested group cells depth first; nil if none.
    TQXGridCellElement *FindCell(const TQXGridColumn *column) const;
    // A cell's rectangle within this group cell, through the nested group cells holding it.
    QRectF GetCellBounds(const TQXGridCellElement *cell) const;
    // The attached cell under a point of this cell (innermost with recursive); nil if none.
    TQXGridCellElement *GetCellAt(float x, float y, bool recursive) const;
    void ForgetColumn(const TQXGridColumn *column);

protected:
    // The kind's cells for a child column: a plain cell or a nested group cell.
    virtual std::unique_ptr<TQXGridCellElement> CreateChildCell(TQXGridColumn *column) = 0;
    // Gives an attached child its address and renderer.
    virtual void SetUpChild(TQXGridCellElement *cell, TQXGridColumn *column) = 0;
    virtual void PrepareCells(TQXAbstractGridLayoutManager &layout);
    virtual void LayoutCells(TQXAbstractGridLayoutManager &layout);
    // The levels a vertical group's height is divided into: its data levels (its header levels
    // in a header), at least 1; a nested group spans its own count of them.
    virtual int LevelsOf(const TQXGridColumnGroup *group) const;
    int Levels() const { return LevelsOf(GetGroup()); }
    // The top of the children (below the own header cell of a header group).
    virtual float ChildrenTop() const { return 0; }
    void DoDraw(TQXDrawingContext &dc) override;
    // The edge drawn besides the right one: the bottom (data, header) or the top (footer).
    virtual bool LineAtTop() const { return false; }

    TQXGridCellRenderer *FCellRenderer = nullptr;
    std::unordered_map<const TQXGridColumn *, std::unique_ptr<TQXGridCellElement>> FCells;
    std::vector<TQXGridColumn *> FAttached;  // children attached by the last prepare, in order
};

class TQXGridDataGroupCellElement : public TQXGridGroupCellElement {
public:
    explicit TQXGridDataGroupCellElement(bool nested)
        : TQXGridGroupCellElement(nested ? QStringLiteral("dataGroupCell") : QStringLiteral("rowGroupCell")) {}
    TQXGridCell *GetModel() override;

protected:
    std::unique_ptr<TQXGridCellElement> CreateChildCell(TQXGridColumn *column) override;
    void SetUpChild(TQXGridCellElement *cell, TQXGridColumn *column) override;
    void LayoutCells(TQXAbstractGridLayoutManager &layout) override;
    void DoDraw(TQXDrawingContext &dc) override;
};

class TQXGridHeaderGroupCellElement : public TQXGridGroupCellElement {
public:
    TQXGridHeaderGroupCellElement();
    ~TQXGridHeaderGroupCellElement() override;
    TQXGridCell *GetModel() override;
    TQXGridCellRenderer *GetHoverRenderer() const { return FHoverRenderer; }
    void SetHoverRenderer(TQXGridCellRenderer *value) { FHoverRenderer = value; }
    // The group's own header cell, attached above the children when the group shows it.
    TQXGridHeaderCellElement *GetOwnCell() const { return FOwnCell.get(); }

protected:
    std::unique_ptr<TQXGridCellElement> CreateChildCell(TQXGridColumn *column) override;
    void SetUpChild(TQXGridCellElement *cell, TQXGridColumn *column) override;
    void PrepareCells(TQXAbstractGridLayoutManager &layout) override;
    void LayoutCells(TQXAbstractGridLayoutManager &layout) override;
    int LevelsOf(const TQXGridColumnGroup *group) const override;
    float ChildrenTop() const override;

private:
    bool OwnHeaderShown() const;

    std::unique_ptr<TQXGridHeaderCellElement> FOwnCell;
    TQXGridCellRenderer *FHoverRenderer = nullptr;
};

class TQXGridFooterGroupCellElement : public TQXGridGroupCellElement {
public:
    TQXGridFooterGroupCellElement() : TQXGridGroupCellElement(QStringLiteral("footerGroupCell")) {}
    TQXGridCell *GetModel() override;

protected:
    std::unique_ptr<TQXGridCellElement> CreateChildCell(TQXGridColumn *column) override;
    void SetUpChild(TQXGridCellElement *cell, TQXGridColumn *column) override;
    bool LineAtTop() const override { return true; }
};

// ============================================================================================
// Bars: indicator, states bar and check bar, one cell per laid-out row.
// ============================================================================================
class TQXGridBarElement : public TQXGridRegionElement {
public:
    using TQXGridRegionElement::TQXGridRegionElement;
    ~TQXGridBarElement() override;

    IQXGridRenderer *GetRenderer() const { return FRenderer; }
    void SetRenderer(IQXGridRenderer *value) { FRenderer = value; }
    TQXGridCellRenderer *GetCellRenderer() const { return FCellRenderer; }
    void SetCellRenderer(TQXGridCellRenderer *value) { FCellRenderer = value; }
    int GetCellCount() const { return int(FCells.size()); }
    // Detaches every cell; the pool keeps them.
    void ClearItems() { Clear(); }
    // The cell standing beside the item; nil when the item is not laid out.
    TQXGridBarCellElement *FindCell(int itemIndex) const;

protected:
    virtual std::unique_ptr<TQXGridBarCellElement> CreateCell() = 0;
    QSizeF DoMeasure(int hintWidth, int hintHeight) override;
    void DoLayoutContent(TQXAbstractGridLayoutManager &layout) override;
    void DoDraw(TQXDrawingContext &dc) override;

    std::vector<std::unique_ptr<TQXGridBarCellElement>> FCells;  // the pool
    IQXGridRenderer *FRenderer = nullptr;
    TQXGridCellRenderer *FCellRenderer = nullptr;
};

class TQXGridIndicatorElement : public TQXGridBarElement {
public:
    explicit TQXGridIndicatorElement(TQXGridVisualObject *model)
        : TQXGridBarElement(model, QStringLiteral("indicatorView")) {}

protected:
    std::unique_ptr<TQXGridBarCellElement> CreateCell() override;
};

class TQXGridStatesBarElement : public TQXGridBarElement {
public:
    explicit TQXGridStatesBarElement(TQXGridVisualObject *model)
        : TQXGridBarElement(model, QStringLiteral("statesBarView")) {}

protected:
    std::unique_ptr<TQXGridBarCellElement> CreateCell() override;
};

class TQXGridCheckBarElement : public TQXGridBarElement {
public:
    explicit TQXGridCheckBarElement(TQXGridVisualObject *model)
        : TQXGridBarElement(model, QStringLiteral("checkBarView")) {}

protected:
    std::unique_ptr<TQXGridBarCellElement> CreateCell() override;
};

// ============================================================================================
// Header, footer and rows: a cell per visible column of their range (the fixed columns for a
// fixed element, else the scrolled ones), kept per column by TQXGridColumnCells.
// ============================================================================================

// How an element with a cell per column makes and sets up its cells.
class IQXGridCellFactory {
public:
    virtual ~IQXGridCellFactory() = default;
    virtual std::unique_ptr<TQXGridCellElement> CreateCell(TQXGridColumn *column) = 0;
    virtual std::unique_ptr<TQXGridCellElement> CreateGroupCell(TQXGridColumn *column) = 0;
    // Gives an attached cell its address and renderer.
    virtual void SetUpCell(TQXGridCellElement *cell, TQXGridColumn *column) = 0;
};

// The cells of one element, kept per column and attached for the visible ones.
//   Prepare: detach all; create the cells the range lacks; attach those of the visible part
//            (fixed: all fixed columns; scrolled: FirstCol .. LastCol) and set them up.
//   Layout:  each attached cell takes its column's bounds (scrolled ones moved by LeftPos) and
//            the element's height; group cells lay out their children.
class TQXGridColumnCells {
public:
    TQXGridColumnCells(TQXSpriteElement &owner, IQXGridCellFactory &factory, bool fixed, const char *missingText);
    ~TQXGridColumnCells();
    TQXGridColumnCells(const TQXGridColumnCells &) = delete;
    TQXGridColumnCells &operator=(const TQXGridColumnCells &) = delete;

    bool IsFixed() const { return FFixed; }
    void Prepare(TQXAbstractGridLayoutManager &layout);
    void Layout(TQXAbstractGridLayoutManager &layout);
    TQXGridCellElement *Get(const TQXGridColumn *column) const;
    // The cell showing the address: its top-level column's cell, or the cell inside its group.
    TQXGridCellElement *Find(const TQXGridCellIndex &index) const;
    // The attached cell under a point of the owner (innermost with recursive); nil if none.
    TQXGridCellElement *At(float x, float y, bool recursive) const;
    void Forget(const TQXGridColumn *column);
    const std::vector<TQXGridColumn *> &Attached() const { return FAttached; }

private:
    TQXSpriteElement &FOwner;
    IQXGridCellFactory &FFactory;
    bool FFixed;
    const char *FMissingText;
    std::unordered_map<const TQXGridColumn *, std::unique_ptr<TQXGridCellElement>> FCells;
    struct AttachedCell {
        TQXGridCellElement *cell;
        TQXGridGroupCellElement *group;  // the same cell when it is a group's, else nil
    };
    std::vector<TQXGridColumn *> FAttached;  // the columns attached by the last prepare, in order
    std::vector<AttachedCell> FAttachedCells;  // their cells, alike
    std::vector<TQXGridColumn *> FWanted;    // scratch of Prepare
};

// A region with a cell per visible column (the header, the footer): measured and drawn by its
// part renderer; the subclass makes its cells.
class TQXGridColumnsElement : public TQXGridRegionElement, protected IQXGridCellFactory {
public:
    TQXGridColumnsElement(TQXGridVisualObject *model, const QString &name, bool fixed, const char *missingText);
    ~TQXGridColumnsElement() override;

    bool IsFixed() const { return FCells.IsFixed(); }
    IQXGridRenderer *GetRenderer() const { return FRenderer; }
    void SetRenderer(IQXGridRenderer *value) { FRenderer = value; }
    TQXGridCellRenderer *GetCellRenderer() const { return FCellRenderer; }
    void SetCellRenderer(TQXGridCellRenderer *value) { FCellRenderer = value; }
    TQXGridCellRenderer *GetGroupCellRenderer() const { return FGroupCellRenderer; }
    void SetGroupCellRenderer(TQXGridCellRenderer *value) { FGroupCellRenderer = value; }
    TQXGridColumnCells &Cells() { return FCells; }
    TQXGridCellElement *GetCell(const TQXGridColumn *column) const { return FCells.Get(column); }
    TQXGridCellElement *GetCellAt(float x, float y, bool recursive) const { return FCells.At(x, y, recursive); }
    void ForgetColumn(const TQXGridColumn *column) override { FCells.Forget(column); }

protected:
    QSizeF DoMeasure(int hintWidth, int hintHeight) override;
    void DoLayoutContent(TQXAbstractGridLayoutManager &layout) override;
    void DoDraw(TQXDrawingContext &dc) override;
    // The cell's address (no item) and the cell renderer.
    void SetUpCell(TQXGridCellElement *cell, TQXGridColumn *column) override;

    TQXGridColumnCells FCells;
    IQXGridRenderer *FRenderer = nullptr;
    TQXGridCellRenderer *FCellRenderer = nullptr;
    TQXGridCellRenderer *FGroupCellRenderer = nullptr;
};

class TQXGridHeaderElement : public TQXGridColumnsElement {
public:
    TQXGridHeaderElement(TQXGridVisualObject *model, const QString &name, bool fixed);

    TQXGridCellRenderer *GetCellHoverRenderer() const { return FCellHoverRenderer; }
    void SetCellHoverRenderer(TQXGridCellRenderer *value) { FCellHoverRenderer = value; }

protected:
    std::unique_ptr<TQXGridCellElement> CreateCell(TQXGridColumn *column) override;
    std::unique_ptr<TQXGridCellElement> CreateGroupCell(TQXGridColumn *column) override;
    // And the hover renderer (the cell renderer without one).
    void SetUpCell(TQXGridCellElement *cell, TQXGridColumn *column) override;

private:
    TQXGridCellRenderer *FCellHoverRenderer = nullptr;
};

class TQXGridFooterElement : public TQXGridColumnsElement {
public:
    TQXGridFooterElement(TQXGridVisualObject *model, const QString &name, bool fixed);

protected:
    std::unique_ptr<TQXGridCellElement> CreateCell(TQXGridColumn *column) override;
    std::unique_ptr<TQXGridCellElement> CreateGroupCell(TQXGridColumn *column) override;
};

// The view of one item.
class TQXGridItemElement : public TQXGridElement {
public:
    using TQXGridElement::TQXGridElement;
    int GetIndex() const { return FIndex; }
    void SetIndex(int value) { FIndex = value; }
    IQXGridItemRenderer *GetRenderer() const { return FRenderer; }
    void SetRenderer(IQXGridItemRenderer *value) { FRenderer = value; }

protected:
    int FIndex = -1;
    IQXGridItemRenderer *FRenderer = nullptr;
};

// One data row: a cell per visible column of its range, drawn under the row renderer.
class TQXGridRowElement : public TQXGridItemElement, private IQXGridCellFactory {
public:
    TQXGridRowElement(TQXGridView *grid, bool fixed);
    ~TQXGridRowElement() override;

    bool IsFixed() const { return FCells.IsFixed(); }
    TQXGridCellElement *GetCell(const TQXGridColumn *column) const { return FCells.Get(column); }
    TQXGridCellElement *FindCell(const TQXGridCellIndex &index) const { return FCells.Find(index); }
    TQXGridCellElement *GetCellAt(float x, float y, bool recursive) const { return FCells.At(x, y, recursive); }
    void ForgetColumn(const TQXGridColumn *column) override { FCells.Forget(column); }

protected:
    QSizeF DoMeasure(int hintWidth, int hintHeight) override;
    void DoLayoutContent(TQXAbstractGridLayoutManager &layout) override;
    void DoDraw(TQXDrawingContext &dc) override;

private:
    std::unique_ptr<TQXGridCellElement> CreateCell(TQXGridColumn *column) override;
    std::unique_ptr<TQXGridCellElement> CreateGroupCell(TQXGridColumn *column) override;
    void SetUpCell(TQXGridCellElement *cell, TQXGridColumn *column) override;

    TQXGridColumnCells FCells;
};

// The body: the rows the layout manager adds, from a pool that only grows.
class TQXGridBodyElement : public TQXGridRegionElement {
public:
    TQXGridBodyElement(TQXGridVisualObject *model, const QString &name, bool fixed);
    ~TQXGridBodyElement() override;

    bool IsFixed() const { return FFixed; }
    IQXGridRenderer *GetRenderer() const { return FRenderer; }
    void SetRenderer(IQXGridRenderer *value) { FRenderer = value; }
    IQXGridRenderer *GetEmptyRenderer() const { return FEmptyRenderer; }
    void SetEmptyRenderer(IQXGridRenderer *value) { FEmptyRenderer = value; }

    // Detaches every row; the pool keeps them.
    void ClearItems();
    // The next pooled row (a new one when all are in use), showing the item, attached.
    TQXGridRowElement *AddItem(int itemIndex);
    TQXGridRowElement *FindByItem(int itemIndex) const;
    int GetUsedCount() const { return FUsed; }
    int GetPoolSize() const { return int(FRows.size()); }
    void ForgetColumn(const TQXGridColumn *column) override;

protected:
    QSizeF DoMeasure(int hintWidth, int hintHeight) override { return QSizeF(hintWidth, hintHeight); }
    void DoLayoutContent(TQXAbstractGridLayoutManager &) override {}
    void DoDraw(TQXDrawingContext &dc) override;

private:
    bool FFixed;
    IQXGridRenderer *FRenderer = nullptr;
    IQXGridRenderer *FEmptyRenderer = nullptr;
    std::vector<std::unique_ptr<TQXGridRowElement>> FRows;
    int FUsed = 0;
};

// The head (above the rows, header high) or foot (below, footer high) square of a bar.
class TQXGridObjectCellElement : public TQXSpriteElement {
public:
    TQXGridObjectCellElement(TQXGridVisualObject *model, const QString &name, bool head);
    TQXGridVisualObject *GetModel() const { return FModel; }
    IQXGridObjectRenderer *GetRenderer() const { return FRenderer; }
    void SetRenderer(IQXGridObjectRenderer *value) { FRenderer = value; }

protected:
    void DoDraw(TQXDrawingContext &dc) override;

private:
    TQXGridVisualObject *FModel;
    IQXGridObjectRenderer *FRenderer = nullptr;
    bool FHead;
};

// The edit bar: a cell per visible top-level column, showing the footer's cell models.
class TQXGridEditBarElement : public TQXGridRegionElement {
public:
    explicit TQXGridEditBarElement(TQXGridVisualObject *model);
    ~TQXGridEditBarElement() override;
    int GetCellCount() const { return int(FCells.size()); }
    IQXGridRenderer *GetRenderer() const { return FRenderer; }
    void SetRenderer(IQXGridRenderer *value) { FRenderer = value; }
    TQXGridCellRenderer *GetCellRenderer() const { return FCellRenderer; }
    void SetCellRenderer(TQXGridCellRenderer *value) { FCellRenderer = value; }

protected:
    QSizeF DoMeasure(int hintWidth, int hintHeight) override;
    void DoLayoutContent(TQXAbstractGridLayoutManager &layout) override;
    void DoDraw(TQXDrawingContext &dc) override;

private:
    std::vector<std::unique_ptr<TQXGridEditCellElement>> FCells;
    IQXGridRenderer *FRenderer = nullptr;
    TQXGridCellRenderer *FCellRenderer = nullptr;
};

// A bar for fetching more rows: no content, draws nothing.
class TQXGridFetchBarElement : public TQXGridRegionElement {
public:
    using TQXGridRegionElement::TQXGridRegionElement;

protected:
    QSizeF DoMeasure(int hintWidth, int hintHeight) override { return QSizeF(hintWidth, hintHeight); }
    void DoLayoutContent(TQXAbstractGridLayoutManager &) override {}
};

} // namespace QXGrids
