#pragma once

// The default cell renderers of the grid's parts. Each draws the cell model its part hands out
// (GridCells.h): the cell styles' background over R, then what the cell shows, its display text
// inside the paddings with the styles' font, foreground and alignments, on one line, clipped.
//
//   renderer                              draws
//   TQXGridIndicatorCellRenderer          the item state's picture centred, else the row number
//   TQXGridStatesCellRenderer             "C", "U" or "D"
//   TQXGridCheckCellRenderer              the item's check box centred
//   TQXGridHeaderCellRenderer             the caption; measures it
//   TQXGridHeaderCellHoverRenderer        the caption over the hovered mask
//   TQXColumnGroupItemHeaderRenderer      a column group's caption
//   TQXGridFooterCellRenderer             the summary
//   TQXGridRowGroupHeaderCellRenderer     the group's label
//   TQXGridRowGroupFooterCellRenderer     the group's summary
//
// All measure the hint, except the header cells. Render and Measure raise EAssertionFailed
// "cell is nil" without a cell.

#include "CellRenderer.h"

namespace QXGrids {

// A focused item shows a triangle, an item being edited a page with text, a new item a blank
// page, each centred in R; any other item its display text, unless the indicator shows
// nothing (IndicatorNone).
class TQXGridIndicatorCellRenderer : public TQXGridCellRenderer {
    Q_OBJECT
public:
    explicit TQXGridIndicatorCellRenderer(QObject *owner = nullptr) : TQXGridCellRenderer(owner) {}
    QString GetDisplayName() const override;

protected:
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc) override;
};

class TQXGridStatesCellRenderer : public TQXGridCellRenderer {
    Q_OBJECT
public:
    explicit TQXGridStatesCellRenderer(QObject *owner = nullptr) : TQXGridCellRenderer(owner) {}
    QString GetDisplayName() const override;

protected:
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc) override;
};

// The check box shows the item's check mark; it is never drawn hovered.
class TQXGridCheckCellRenderer : public TQXGridCellRenderer {
    Q_OBJECT
public:
    explicit TQXGridCheckCellRenderer(QObject *owner = nullptr) : TQXGridCellRenderer(owner) {}
    QString GetDisplayName() const override;

protected:
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc) override;
};

// Measures the caption in the styles' font, each side rounded to a whole pixel.
class TQXGridHeaderCellRenderer : public TQXGridCellRenderer {
    Q_OBJECT
public:
    explicit TQXGridHeaderCellRenderer(QObject *owner = nullptr) : TQXGridCellRenderer(owner) {}
    QString GetDisplayName() const override;

protected:
    QSizeF DoMeasure(TQXGridCell *cell, double hintWidth, double hintHeight) override;
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc) override;
};

// The styles' hovered mask background instead of the background, then the caption.
class TQXGridHeaderCellHoverRenderer : public TQXGridHeaderCellRenderer {
    Q_OBJECT
public:
    explicit TQXGridHeaderCellHoverRenderer(QObject *owner = nullptr) : TQXGridHeaderCellRenderer(owner) {}
    QString GetDisplayName() const override;

protected:
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc) override;
};

class TQXColumnGroupItemHeaderRenderer : public TQXGridCellRenderer {
    Q_OBJECT
public:
    explicit TQXColumnGroupItemHeaderRenderer(QObject *owner = nullptr) : TQXGridCellRenderer(owner) {}
    QString GetDisplayName() const override;

protected:
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc) override;
};

class TQXGridFooterCellRenderer : public TQXGridCellRenderer {
    Q_OBJECT
public:
    explicit TQXGridFooterCellRenderer(QObject *owner = nullptr) : TQXGridCellRenderer(owner) {}
    QString GetDisplayName() const override;

protected:
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc) override;
};

class TQXGridRowGroupHeaderCellRenderer : public TQXGridCellRenderer {
    Q_OBJECT
public:
    explicit TQXGridRowGroupHeaderCellRenderer(QObject *owner = nullptr) : TQXGridCellRenderer(owner) {}
    QString GetDisplayName() const override;

protected:
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc) override;
};

class TQXGridRowGroupFooterCellRenderer : public TQXGridCellRenderer {
    Q_OBJECT
public:
    explicit TQXGridRowGroupFooterCellRenderer(QObject *owner = nullptr) : TQXGridCellRenderer(owner) {}
    QString GetDisplayName() const override;

protected:
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc) override;
};

} // namespace QXGrids
