#pragma once

// The row-group view: what a grid shows of its grouped rows besides the data rows.
//
//   rowGroupView (a layer from the bar's left edge to the body's right edge, from the header's
//   top to the footer's bottom)
//     rowGroupBar      one indicator column per group level, LevelIndent wide each: its head
//                      in the header band, then an expander beside every row that opens or
//                      closes a group of that level (a group header, or an expandable footer)
//     rowGroupBody     the group header rows (one cell with the group's label) and group
//                      footer rows (a cell per visible column, with the group's summaries), in
//                      body coordinates, each starting at its level's indentation
//     rowGroupFooter   the level columns' feet in the footer band
//
//   layout manager: ClearBody (every measure) -> AddHeader / AddFooter (per group row laid
//   out) -> LayoutContent (indicators, expanders, then the rows in use)
//
// Indicators, feet, expanders and rows come from pools that only grow, so steady scrolling
// allocates nothing. A group header row is a white row under one cell: the label is drawn once,
// by the cell, from the level's indentation; the group's sign is the expand handle's chevron
// in the level's column just left of it.
//
// A footer row's cells line up with the data cells although the row starts at its level's
// indentation: every cell moves right by the row's Indents, and the cell of the first column
// widens by them instead, covering the indentation. With fixed columns each footer row has a
// fixed twin that does not scroll horizontally.

#include "GridElements.h"

namespace QXGrids {

class TQXGridGroupItem;
class TQXGridItem;
class TQXGridRowGroup;
class TQXGridViewStyles;
class TQXGridRowGroupIndicatorExpander;

// The chevron that opens (rightward) or closes (downward) the group of its expander's row.
class TQXGridRowGroupExpandHandle : public TQXGridCellHandle {
public:
    explicit TQXGridRowGroupExpandHandle(TQXGridRowGroupIndicatorExpander *expander);

    TQXGridRowGroupIndicatorExpander *GetExpander() const { return FExpander; }
    TQXGridItem *GetItem() const { return FItem; }
    void SetItem(TQXGridItem *value);
    TQXGridViewStyles *GetStyles() const { return FStyles; }
    void SetStyles(TQXGridViewStyles *value);
    // The group the handle opens and closes: the item itself, or a footer's group.
    TQXGridGroupItem *GetGroup() const;
    // What a click does: expands a collapsed group, collapses an expanded one.
    void Toggle();

protected:
    void DoDraw(TQXDrawingContext &dc) override;

private:
    TQXGridRowGroupIndicatorExpander *FExpander;
    TQXGridItem *FItem = nullptr;
    TQXGridViewStyles *FStyles = nullptr;
};

// The indicator cell beside one group row; its handle covers it.
class TQXGridRowGroupIndicatorExpander : public TQXGridCellElement {
public:
    TQXGridRowGroupIndicatorExpander();
    ~TQXGridRowGroupIndicatorExpander() override;
    // No cell model: the handle draws.
    TQXGridCell *GetModel() override { return nullptr; }
    int GetIndex() const { return FIndex; }
    void SetIndex(int value) { FIndex = value; }
    TQXGridRowGroupExpandHandle *GetHandle() const { return FHandle.get(); }

private:
    int FIndex = -1;
    std::unique_ptr<TQXGridRowGroupExpandHandle> FHandle;
};

// The head (header band) or foot (footer band) of a level's column, drawn with the header's or
// the footer's styles; nothing until it has them.
class TQXGridRowGroupIndicatorCapElement : public TQXSpriteElement {
public:
    TQXGridRowGroupIndicatorCapElement(const QString &name, bool head) : TQXSpriteElement(name), FHead(head) {}
    TQXGridViewStyles *GetStyles() const { return FStyles; }
    void SetStyles(TQXGridViewStyles *value) { FStyles = value; }

protected:
    void DoDraw(TQXDrawingContext &dc) override;

private:
    TQXGridViewStyles *FStyles = nullptr;
    bool FHead;
};

class TQXGridRowGroupIndicatorHeadElement : public TQXGridRowGroupIndicatorCapElement {
public:
    TQXGridRowGroupIndicatorHeadElement() : TQXGridRowGroupIndicatorCapElement(QStringLiteral("rowGroupIndicatorHead"), true) {}
};

class TQXGridRowGroupIndicatorFootElement : public TQXGridRowGroupIndicatorCapElement {
public:
    TQXGridRowGroupIndicatorFootElement() : TQXGridRowGroupIndicatorCapElement(QStringLiteral("rowGroupIndicatorFoot"), false) {}
};

// The column of one group level (0-based): its head, and an expander beside each laid-out row
// that is a group of the next level (Level + 1) or an expandable footer of one.
class TQXGridRowGroupIndicatorElement : public TQXGridElement {
public:
    TQXGridRowGroupIndicatorElement(TQXGridView *grid, TQXGridRowGroup *model, int level);
    ~TQXGridRowGroupIndicatorElement() override;

    TQXGridRowGroup *GetModel() const { return FModel; }
    int GetLevel() const { return FLevel; }
    TQXGridRowGroupIndicatorHeadElement *GetHead() const { return FHead.get(); }
    int GetExpanderCount() const { return FExpanderCount; }
    // Raises EAssertionFailed "index is invalid: <index>" outside the expanders in use.
    TQXGridRowGroupIndicatorExpander *GetExpander(int index) const;
    // The styles of this level: its entry of the part's Levels, else the part's header styles.
    TQXGridViewStyles *GetLevelStyles() const;

protected:
    QSizeF DoMeasure(int hintWidth, int hintHeight) override;
    void DoLayoutContent(TQXAbstractGridLayoutManager &layout) override;
    void DoDraw(TQXDrawingContext &dc) override;

private:
    void PrepareExpanders(TQXAbstractGridLayoutManager &layout);
    void LayoutExpanders(TQXAbstractGridLayoutManager &layout);

    TQXGridRowGroup *FModel;
    int FLevel;
    std::unique_ptr<TQXGridRowGroupIndicatorHeadElement> FHead;
    int FExpanderCount = 0;
    std::vector<std::unique_ptr<TQXGridRowGroupIndicatorExpander>> FExpanders;  // the pool
    std::vector<int> FExpanderPositions;  // laid-out position of each expander's row
};

// The base of the group rows.
class TQXGridRowGroupItemElement : public TQXGridItemElement {
public:
    using TQXGridItemElement::TQXGridItemElement;

protected:
    QSizeF DoMeasure(int hintWidth, int hintHeight) override { return QSizeF(hintWidth, hintHeight); }
};

// The single cell of a group header row: the group's label in its level's styles.
class TQXGridRowGroupHeaderCellElement : public TQXGridCellElement {
public:
    TQXGridRowGroupHeaderCellElement() : TQXGridCellElement(QStringLiteral("rowGroupHeaderCellView")) {}
    int GetIndex() const { return FIndex; }
    void SetIndex(int value) { FIndex = value; }
    // Raises EAssertionFailed "cell is nil" without a grid to ask.
    TQXGridCell *GetModel() override;

private:
    int FIndex = -1;
};

class TQXGridRowGroupHeaderElement : public TQXGridRowGroupItemElement {
public:
    explicit TQXGridRowGroupHeaderElement(TQXGridView *grid);
    ~TQXGridRowGroupHeaderElement() override;
    // Made by the first layout.
    TQXGridRowGroupHeaderCellElement *GetCell() const { return FCell.get(); }

protected:
    void DoLayoutContent(TQXAbstractGridLayoutManager &layout) override;
    void DoDraw(TQXDrawingContext &dc) override;

private:
    std::unique_ptr<TQXGridRowGroupHeaderCellElement> FCell;
};

// A footer cell of a data column: the group's summary of the column.
class TQXGridRowGroupFooterCellElement : public TQXGridIndexedCellElement {
public:
    TQXGridRowGroupFooterCellElement() : TQXGridIndexedCellElement(QStringLiteral("rowGroupFooterCell")) {}
    // Raises EAssertionFailed "cell is nil" without a grid to ask.
    TQXGridCell *GetModel() override;
};

// A footer cell of a column group, holding the footer cells of its visible children.
class TQXGridRowGroupFooterGroupCellElement : public TQXGridGroupCellElement {
public:
    TQXGridRowGroupFooterGroupCellElement() : TQXGridGroupCellElement(QStringLiteral("rowGroupFooterGroupCell")) {}
    TQXGridCell *GetModel() override;

protected:
    std::unique_ptr<TQXGridCellElement> CreateChildCell(TQXGridColumn *column) override;
    void SetUpChild(TQXGridCellElement *cell, TQXGridColumn *column) override;
};

// One group footer row, over the scrolled columns or (fixed) over the fixed ones.
class TQXGridRowGroupFooterElement : public TQXGridRowGroupItemElement, private IQXGridCellFactory {
public:
    TQXGridRowGroupFooterElement(TQXGridView *grid, bool fixed);
    ~TQXGridRowGroupFooterElement() override;

    bool IsFixed() const { return FCells.IsFixed(); }
    // The cells' renderer; the delegate's row-group footer cell renderer when unset.
    TQXGridCellRenderer *GetCellRenderer() const { return FCellRenderer; }
    void SetCellRenderer(TQXGridCellRenderer *value) { FCellRenderer = value; }
    // How far the cells move right (the first column's cell widens instead).
    int GetIndents() const { return FIndents; }
    void SetIndents(int value) { FIndents = value; }
    TQXGridCellElement *GetCell(const TQXGridColumn *column) const { return FCells.Get(column); }
    TQXGridCellElement *FindCell(const TQXGridCellIndex &index) const { return FCells.Find(index); }
    void ForgetColumn(const TQXGridColumn *column) override { FCells.Forget(column); }

protected:
    // Raises EAssertionFailed "data cell view is nil" for an attached column without a cell.
    void DoLayoutContent(TQXAbstractGridLayoutManager &layout) override;
    void DoDraw(TQXDrawingContext &dc) override;

private:
    std::unique_ptr<TQXGridCellElement> CreateCell(TQXGridColumn *column) override;
    std::unique_ptr<TQXGridCellElement> CreateGroupCell(TQXGridColumn *column) override;
    void SetUpCell(TQXGridCellElement *cell, TQXGridColumn *column) override;

    TQXGridColumnCells FCells;
    TQXGridCellRenderer *FCellRenderer = nullptr;
    int FIndents = 0;
};

// The whole view; a layer that draws nothing itself.
class TQXGridRowGroupElement : public TQXGridElement {
public:
    // Raises EArgumentNilException "model" for a nil part.
    TQXGridRowGroupElement(TQXGridView *grid, TQXGridRowGroup *model);
    ~TQXGridRowGroupElement() override;

    bool IsLayer() const override { return true; }
    TQXGridRowGroup *GetModel() const { return FModel; }
    TQXGridElement *GetBarElement() const { return FBarElement.get(); }
    TQXLayerElement *GetBodyElement() const { return FBodyElement.get(); }
    TQXLayerElement *GetFooterElement() const { return FFooterElement.get(); }
    IQXGridRenderer *GetIndicatorRenderer() const { return FIndicatorRenderer; }
    void SetIndicatorRenderer(IQXGridRenderer *value) { FIndicatorRenderer = value; }

    // The layout manager's group levels.
    int GetLevelCount() const;
    int GetIndicatorCount() const { return FBarElement->GetChildCount(); }
    int GetHeaderCount() const { return FHeaderUsed; }
    int GetFooterCount() const { return FFooterUsed; }
    int GetFixedFooterCount() const { return FFixedFooterUsed; }
    // Each raises EAssertionFailed "index is invalid: <index>" outside 0 .. count - 1.
    TQXGridRowGroupIndicatorElement *GetIndicator(int index) const;
    TQXGridRowGroupHeaderElement *GetHeader(int index) const;
    TQXGridRowGroupFooterElement *GetFooter(int index) const;
    TQXGridRowGroupFooterElement *GetFixedFooter(int index) const;
    TQXGridRowGroupIndicatorFootElement *GetFoot(int index) const;

    // Detaches every group row; the pools keep them.
    void ClearBody();
    // The next pooled header row (a new one when all are in use), showing the group item.
    TQXGridRowGroupHeaderElement *AddHeader(int itemIndex);
    // The next pooled footer row and its fixed twin (both new when all are in use), showing the
    // group footer; answers the twin.
    TQXGridRowGroupFooterElement *AddFooter(int itemIndex);
    void ForgetColumn(const TQXGridColumn *column) override;

protected:
    QSizeF DoMeasure(int hintWidth, int hintHeight) override;
    void DoLayoutContent(TQXAbstractGridLayoutManager &layout) override;

private:
    void PrepareIndicators();
    void LayoutIndicators(TQXAbstractGridLayoutManager &layout);
    void LayoutRows(TQXAbstractGridLayoutManager &layout);

    TQXGridRowGroup *FModel;
    std::unique_ptr<TQXGridElement> FBarElement;
    std::unique_ptr<TQXLayerElement> FBodyElement;
    std::unique_ptr<TQXLayerElement> FFooterElement;
    std::vector<std::unique_ptr<TQXGridRowGroupHeaderElement>> FHeaderBuff;
    std::vector<std::unique_ptr<TQXGridRowGroupFooterElement>> FFooterBuff;
    std::vector<std::unique_ptr<TQXGridRowGroupFooterElement>> FFixedFooterBuff;
    // The rows in use are the first ones of each pool, in the order added.
    int FHeaderUsed = 0;
    int FFooterUsed = 0;
    int FFixedFooterUsed = 0;
    std::vector<std::unique_ptr<TQXGridRowGroupIndicatorElement>> FIndicators;  // attached: the first LevelCount
    std::vector<std::unique_ptr<TQXGridRowGroupIndicatorFootElement>> FFoots;   // alike, in the footer layer
    IQXGridRenderer *FIndicatorRenderer = nullptr;
};

} // namespace QXGrids
