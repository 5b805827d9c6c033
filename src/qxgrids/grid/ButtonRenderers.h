#pragma once

// The renderers of the buttons inside a data cell: the column's own button (an ellipsis or a
// menu button, by the column's Button) and the cell editor's button (a drop-down arrow, an
// ellipsis or a small calendar). Plain objects: the grid's delegate keeps one of each and hands
// it to every cell, so nothing here depends on the cell beyond the arguments.

#include "CellIndex.h"
#include "GridEnums.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

namespace QXGrids {

class TQXDrawingContext;
class TQXGridCell;

class TQXGridCellButtonRenderer {
public:
    explicit TQXGridCellButtonRenderer(const QString &name = QString()) : FName(name) {}
    virtual ~TQXGridCellButtonRenderer() = default;
    TQXGridCellButtonRenderer(const TQXGridCellButtonRenderer &) = delete;
    TQXGridCellButtonRenderer &operator=(const TQXGridCellButtonRenderer &) = delete;

    const QString &GetName() const { return FName; }

    QSizeF Measure(const TQXGridCellIndex &index, int hintWidth, int hintHeight)
    {
        return DoMeasure(index, hintWidth, hintHeight);
    }
    // Raises EAssertionFailed "cell is nil" for a nil cell.
    void Render(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc, bool hovered, bool pressed, bool focused);
    bool HitTest(int x, int y) { return DoHitTest(x, y); }

protected:
    // The base measures the hint, draws nothing and is hit everywhere.
    virtual QSizeF DoMeasure(const TQXGridCellIndex &index, int hintWidth, int hintHeight);
    virtual void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc, bool hovered, bool pressed,
                        bool focused);
    virtual bool DoHitTest(int x, int y);

    // The box a button is drawn in: R on whole pixels, one pixel in from the left, two from the
    // right, 17 pixels high and centred vertically.
    static QRect ButtonBox(const QRectF &rc);

private:
    QString FName;
};

// The data column's button: an ellipsis button for ButtonAction, a menu button for
// ButtonPopup, nothing for ButtonNone or a cell of another kind of column. 20 pixels wide.
class TQXGridDefaultButtonRenderer : public TQXGridCellButtonRenderer {
public:
    using TQXGridCellButtonRenderer::TQXGridCellButtonRenderer;

protected:
    QSizeF DoMeasure(const TQXGridCellIndex &index, int hintWidth, int hintHeight) override;
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc, bool hovered, bool pressed,
                bool focused) override;
};

// The cell editor's button, by Button: ButtonCombo a push button with a black arrow pointing
// down, ButtonEllipsis an ellipsis button, ButtonCalendar a small calendar page without a
// frame. Drawn for data column cells only; the pressed look moves the glyph one pixel.
class TQXGridEditButtonRenderer : public TQXGridDefaultButtonRenderer {
public:
    using TQXGridDefaultButtonRenderer::TQXGridDefaultButtonRenderer;

    TQXGridEditButton GetButton() const { return FButton; }
    void SetButton(TQXGridEditButton value) { FButton = value; }

protected:
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc, bool hovered, bool pressed,
                bool focused) override;

private:
    void DrawComboArrow(TQXDrawingContext &dc, const QRect &box, bool pressed) const;
    void DrawCalendar(TQXDrawingContext &dc, QRect box, bool pressed) const;

    TQXGridEditButton FButton = ButtonCombo;
};

} // namespace QXGrids
