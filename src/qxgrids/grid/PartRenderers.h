#pragma once

// The default renderers of the grid's regions, of the bars' head and foot squares, and of
// whole row items. The grid's delegate shares one of each kind among all grids (GridDelegate.h);
// a descendant delegate may put its own in their place. Cells are drawn by cell renderers
// (PartCellRenderers.h, DataCellRenderer.h).
//
//   renderer                          measures                      draws
//   regions
//   TQXEmptyBodyRenderer              the hint                      empty styles, the empty message at (8, 8)
//   TQXGridBodyRenderer               the hint                      the body's background
//   TQXGridFixedBodyRenderer          the hint                      fixed columns' background, their bar
//   TQXGridIndicatorRenderer          indicator MinWidth            nothing
//   TQXStatesBarRenderer              states bar MinWidth           white
//   TQXCheckBarRenderer               check bar MinWidth            white
//   TQXGridHeaderRenderer             header MinHeight              header background without columns, else white
//   TQXGridFooterRenderer             footer MinHeight              the same with the footer styles
//   TQXGridFixedHeaderRenderer        header MinHeight              as the header, plus the fixed columns' bar
//   TQXGridFixedFooterRenderer        footer MinHeight              as the footer, plus the fixed columns' bar
//   head and foot squares of a bar (the model is the bar)
//   TQXIndicatorHeadRenderer, TQXStatesBarHeadRenderer             the bar's head background
//   TQXCheckBarHeadRenderer                                          the same, and the check-all box
//   TQXIndicatorFootRenderer, TQXStatesBarFootRenderer, TQXCheckBarFootRenderer   the bar's foot background
//   items
//   TQXGridRowRenderer                the hint                      nothing (cells draw rows)
//   TQXGridRowGroupHeaderRenderer     23 high                       background, borders, expander sign, label
//   TQXGridRowGroupFooterRenderer     23 high                       nothing

#include "Renderer.h"

namespace QXGrids {

// --- Regions (the model is the grid) ----------------------------------------------------------

class TQXEmptyBodyRenderer : public TQXGridRenderer {
public:
    using TQXGridRenderer::TQXGridRenderer;

protected:
    QSizeF DoMeasure(TQXGridView *, int hintWidth, int hintHeight) override { return QSizeF(hintWidth, hintHeight); }
    // The body's empty styles over R, then the body's EmptyMessage ("표시할 데이터가 없습니다."
    // when it is empty) with their font and foreground, its top-left 8 pixels into R.
    void DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r) override;
};

class TQXGridBodyRenderer : public TQXGridRenderer {
public:
    using TQXGridRenderer::TQXGridRenderer;

protected:
    QSizeF DoMeasure(TQXGridView *, int hintWidth, int hintHeight) override { return QSizeF(hintWidth, hintHeight); }
    void DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r) override;
};

// The fixed columns' background, then their bar along R's right edge (FixedCols: BarWidth
// wide with BarStyles' background, and BarStyles' right border on its last pixel column).
class TQXGridFixedBodyRenderer : public TQXGridRenderer {
public:
    using TQXGridRenderer::TQXGridRenderer;

protected:
    QSizeF DoMeasure(TQXGridView *, int hintWidth, int hintHeight) override { return QSizeF(hintWidth, hintHeight); }
    void DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r) override;
};

class TQXGridIndicatorRenderer : public TQXGridRenderer {
public:
    using TQXGridRenderer::TQXGridRenderer;

protected:
    QSizeF DoMeasure(TQXGridView *grid, int hintWidth, int hintHeight) override;
    void DoDraw(TQXGridView *, TQXDrawingContext &, const QRectF &) override {}
};

class TQXStatesBarRenderer : public TQXGridRenderer {
public:
    using TQXGridRenderer::TQXGridRenderer;

protected:
    QSizeF DoMeasure(TQXGridView *grid, int hintWidth, int hintHeight) override;
    void DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r) override;
};

class TQXCheckBarRenderer : public TQXGridRenderer {
public:
    using TQXGridRenderer::TQXGridRenderer;

protected:
    QSizeF DoMeasure(TQXGridView *grid, int hintWidth, int hintHeight) override;
    void DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r) override;
};

class TQXGridHeaderRenderer : public TQXGridRenderer {
public:
    using TQXGridRenderer::TQXGridRenderer;

protected:
    QSizeF DoMeasure(TQXGridView *grid, int hintWidth, int hintHeight) override;
    void DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r) override;
};

class TQXGridFooterRenderer : public TQXGridRenderer {
public:
    using TQXGridRenderer::TQXGridRenderer;

protected:
    QSizeF DoMeasure(TQXGridView *grid, int hintWidth, int hintHeight) override;
    void DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r) override;
};

class TQXGridFixedHeaderRenderer : public TQXGridRenderer {
public:
    using TQXGridRenderer::TQXGridRenderer;

protected:
    QSizeF DoMeasure(TQXGridView *grid, int hintWidth, int hintHeight) override;
    void DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r) override;
};

class TQXGridFixedFooterRenderer : public TQXGridRenderer {
public:
    using TQXGridRenderer::TQXGridRenderer;

protected:
    QSizeF DoMeasure(TQXGridView *grid, int hintWidth, int hintHeight) override;
    void DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r) override;
};

// --- Head and foot squares of the bars (the model is the bar; nothing measures them) ----------

class TQXIndicatorHeadRenderer : public TQXGridObjectRenderer {
public:
    using TQXGridObjectRenderer::TQXGridObjectRenderer;

protected:
    QSizeF DoMeasure(TQXGridVisualObject *, int hintWidth, int hintHeight) override { return QSizeF(hintWidth, hintHeight); }
    void DoDraw(TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r) override;
};

class TQXStatesBarHeadRenderer : public TQXGridObjectRenderer {
public:
    using TQXGridObjectRenderer::TQXGridObjectRenderer;

protected:
    QSizeF DoMeasure(TQXGridVisualObject *, int hintWidth, int hintHeight) override { return QSizeF(hintWidth, hintHeight); }
    void DoDraw(TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r) override;
};

// With the check bar's ShowAll, a check box centred in R shows AllChecked.
class TQXCheckBarHeadRenderer : public TQXGridObjectRenderer {
public:
    using TQXGridObjectRenderer::TQXGridObjectRenderer;

protected:
    QSizeF DoMeasure(TQXGridVisualObject *, int hintWidth, int hintHeight) override { return QSizeF(hintWidth, hintHeight); }
    void DoDraw(TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r) override;
};

class TQXIndicatorFootRenderer : public TQXGridObjectRenderer {
public:
    using TQXGridObjectRenderer::TQXGridObjectRenderer;

protected:
    QSizeF DoMeasure(TQXGridVisualObject *, int hintWidth, int hintHeight) override { return QSizeF(hintWidth, hintHeight); }
    void DoDraw(TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r) override;
};

class TQXStatesBarFootRenderer : public TQXGridObjectRenderer {
public:
    using TQXGridObjectRenderer::TQXGridObjectRenderer;

protected:
    QSizeF DoMeasure(TQXGridVisualObject *, int hintWidth, int hintHeight) override { return QSizeF(hintWidth, hintHeight); }
    void DoDraw(TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r) override;
};

class TQXCheckBarFootRenderer : public TQXGridObjectRenderer {
public:
    using TQXGridObjectRenderer::TQXGridObjectRenderer;

protected:
    QSizeF DoMeasure(TQXGridVisualObject *, int hintWidth, int hintHeight) override { return QSizeF(hintWidth, hintHeight); }
    void DoDraw(TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r) override;
};

// --- Row items ----------------------------------------------------------------------------------

class TQXGridRowRenderer : public TQXGridItemRenderer {
public:
    using TQXGridItemRenderer::TQXGridItemRenderer;

protected:
    QSizeF DoMeasure(TQXGridItem *, TQXGridViewStyles *, int hintWidth, int hintHeight) override
    {
        return QSizeF(hintWidth, hintHeight);
    }
    void DoDraw(TQXGridItem *, TQXGridViewStyles *, TQXDrawingContext &, const QRectF &) override {}
};

// A group's header row: the expander sign ("-" expanded, "+" collapsed) centred in the
// IndentSize-wide column of the group's level, then «Country : Korea - 12 rows» from the next
// indent on. Level n's sign spans x = (n - 1) * IndentSize .. n * IndentSize from R's left.
// Raises EAssertionFailed "item is not TQXGridGroupItem" for any other item.
class TQXGridRowGroupHeaderRenderer : public TQXGridItemRenderer {
public:
    using TQXGridItemRenderer::TQXGridItemRenderer;

    int GetIndentSize() const { return FIndentSize; }
    void SetIndentSize(int value) { FIndentSize = value; }

protected:
    QSizeF DoMeasure(TQXGridItem *item, TQXGridViewStyles *styles, int hintWidth, int hintHeight) override;
    void DoDraw(TQXGridItem *item, TQXGridViewStyles *styles, TQXDrawingContext &dc, const QRectF &rc) override;

private:
    int FIndentSize = 20;
};

// A group's footer row draws nothing of its own (its cells show the summaries). Raises
// EAssertionFailed "item is not TQXGroupFooter" for any other item.
class TQXGridRowGroupFooterRenderer : public TQXGridItemRenderer {
public:
    using TQXGridItemRenderer::TQXGridItemRenderer;

    int GetIndentSize() const { return FIndentSize; }
    void SetIndentSize(int value) { FIndentSize = value; }

protected:
    QSizeF DoMeasure(TQXGridItem *item, TQXGridViewStyles *styles, int hintWidth, int hintHeight) override;
    void DoDraw(TQXGridItem *item, TQXGridViewStyles *styles, TQXDrawingContext &dc, const QRectF &rc) override;

private:
    int FIndentSize = 20;
};

} // namespace QXGrids
