#pragma once

// The ready-made cell renderers an application gives a data column (TQXGridDataColumn::
// SetRenderer): plain text, a check mark that turns over on click, a horizontal bar, a row of
// rating shapes, a pie, and the proxy that design tools offer as "custom". Each is a component
// that any number of columns may share. Images are in ImageCellRenderer.h, the column-owned
// variants in InternalCellRenderers.h.
//
//   class                       shows                                   kind name
//   TQXTextCellRenderer         the data cell's text                    "default"
//   TQXClickableCellRenderer    the same, with a hand over it           "default"
//   TQXCheckCellRenderer        a check mark; a click turns it over     "check"
//   TQXBarCellRenderer          a bar as long as value / Maximum        "bar"
//   TQXRatingCellRenderer       MaxRate shapes, as many filled as rated "default"
//   TQXPieCellRenderer          a pie filled by the value's share       "default"
//   TQXProxyCellRenderer        the data cell's text                    "custom"

#include <qxgrids/grid/DataCellRenderer.h>

#include <QPointer>

namespace QXGrids {

class TQXFill;
class TQXStroke;

enum TQXRatingShape { RatingCircle, RatingBox, RatingStar };

// Draws exactly as the data cell renderer; a kind of its own so that a column can name it.
class TQXTextCellRenderer : public TQXGridDataCellRenderer {
    Q_OBJECT
public:
    explicit TQXTextCellRenderer(QObject *owner = nullptr) : TQXGridDataCellRenderer(owner) {}
};

// A cell that reacts to the mouse shows the click cursor over it.
class TQXClickableCellRenderer : public TQXGridDataCellRenderer {
    Q_OBJECT
    Q_PROPERTY(Qt::CursorShape ClickCursor READ GetClickCursor WRITE SetClickCursor)
    Q_PROPERTY(bool ShowClickCursor READ GetShowClickCursor WRITE SetShowClickCursor)

public:
    explicit TQXClickableCellRenderer(QObject *owner = nullptr) : TQXGridDataCellRenderer(owner) {}

    // ClickCursor while ShowClickCursor is set, else the arrow.
    Qt::CursorShape GetCursor() const override;

    Qt::CursorShape GetClickCursor() const { return FClickCursor; }
    void SetClickCursor(Qt::CursorShape value) { FClickCursor = value; }
    bool GetShowClickCursor() const { return FShowClickCursor; }
    void SetShowClickCursor(bool value) { FShowClickCursor = value; }

private:
    Qt::CursorShape FClickCursor = Qt::PointingHandCursor;
    bool FShowClickCursor = true;
};

// ============================================================================================
// TQXCheckCellRenderer: the cell's value as a check mark, 12 by 10 pixels centred in the cell,
// drawn over what lies under the cell (no background, no text). A value is checked when its
// text reads as true: a number other than zero, or the word true in any case; anything else,
// empty and null included, is unchecked.
//
// A click inside the cell turns the value over, when the column and the grid let the cell be
// edited: the column is Editable, the grid's item source is editable and may update the row's
// field, and the row's edit can begin. Keys are swallowed and change nothing.
// ============================================================================================
class TQXCheckCellRenderer : public TQXClickableCellRenderer {
    Q_OBJECT
    Q_PROPERTY(bool EditWhenClick READ GetEditWhenClick WRITE SetEditWhenClick)

public:
    explicit TQXCheckCellRenderer(QObject *owner = nullptr) : TQXClickableCellRenderer(owner) {}

    // "check"
    QString GetDisplayName() const override;
    bool IsClickable(const QRect &r, int x, int y, TShiftState shift) const override;
    bool ProcessKey(int key, TShiftState shift, const TQXGridCellIndex &index) override;
    // True when the point lies in r and the value was turned over.
    bool Click(const QRect &r, int x, int y, const TQXGridCellIndex &index) override;

    // How the mark reads a value.
    static bool IsChecked(const TQXValue &value);

protected:
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc) override;
    // Writes the negation of the cell's value through the grid; true when written. The one
    // place a click edits a cell, until the grid's edit controller takes that over.
    virtual bool ToggleValue(const TQXGridCellIndex &index);
};

// ============================================================================================
// TQXBarCellRenderer: the cell's value as a horizontal bar over the background, no text. The
// bar starts after the left padding, 4 pixels below the cell's top, is 8 pixels shorter than the
// cell, and takes value / Maximum of the width between the side paddings, that share held
// between 0 and 1: a value at or past Maximum fills the width (with Maximum 0, so does every
// positive value), and a negative value, or one that does not read as a number, shows a bar of
// no width. The bar never leaves its cell. Minimum takes no part.
// ============================================================================================
class TQXBarCellRenderer : public TQXGridDataCellRenderer {
    Q_OBJECT
    Q_PROPERTY(double Minimum READ GetMinimum WRITE SetMinimum)
    Q_PROPERTY(double Maximum READ GetMaximum WRITE SetMaximum)

public:
    explicit TQXBarCellRenderer(QObject *owner = nullptr) : TQXGridDataCellRenderer(owner) {}

    // "bar"
    QString GetDisplayName() const override;

    double GetMinimum() const { return FMinimum; }
    void SetMinimum(double value) { FMinimum = value; }
    double GetMaximum() const { return FMaximum; }
    void SetMaximum(double value) { FMaximum = value; }

    // The share of the width the value's bar takes, in [0, 1].
    double BarRatio(const TQXValue &value) const;
    // The bar's rectangle in the cell rectangle r under the styles; empty when it has no
    // height or the paddings leave it no room.
    QRectF BarRect(const QRectF &r, const TQXGridStyleBag &styles, const TQXValue &value) const;

protected:
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc) override;

private:
    double FMinimum = 0;
    double FMaximum = 100;
};

// ============================================================================================
// TQXRatingCellRenderer: MaxRate shapes in a row at the box's start (the styles' text and line
// alignments place the row), of which the value's share between MinValue and MaxValue, rounded
// to whole shapes, are filled with FigureBackground and the rest with FigureDisabledBackground,
// each outlined with FigureBorder. Measured at the hint size.
// ============================================================================================
class TQXRatingCellRenderer : public TQXGridDataCellRenderer {
    Q_OBJECT
public:
    explicit TQXRatingCellRenderer(QObject *owner = nullptr) : TQXGridDataCellRenderer(owner) {}

    int GetMaxRate() const { return FMaxRate; }
    void SetMaxRate(int value) { FMaxRate = value; }
    double GetMinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }
    double GetMaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }
    TQXRatingShape GetRatingShape() const { return FRatingShape; }
    void SetRatingShape(TQXRatingShape value) { FRatingShape = value; }

    // How many shapes the value fills: 0 .. MaxRate.
    int Rate(const TQXValue &value) const;

protected:
    QSizeF DoMeasure(TQXGridCell *cell, double hintWidth, double hintHeight) override;
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc) override;

private:
    void DrawShape(TQXDrawingContext &dc, const QRectF &r, const TQXFill *fill, const TQXStroke *stroke) const;

    int FMaxRate = 5;
    double FMinValue = 0;
    double FMaxValue = 5;
    TQXRatingShape FRatingShape = RatingCircle;
};

// ============================================================================================
// TQXPieCellRenderer: a disc centred in the box, as wide as the box allows, filled with
// FigureDisabledBackground, and a slice from twelve o'clock clockwise for the value's share
// between MinValue and MaxValue, filled with FigureBackground; the disc is outlined with
// FigureBorder. Measured at the hint size.
// ============================================================================================
class TQXPieCellRenderer : public TQXGridDataCellRenderer {
    Q_OBJECT
public:
    explicit TQXPieCellRenderer(QObject *owner = nullptr) : TQXGridDataCellRenderer(owner) {}

    double GetMinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }
    double GetMaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }

    // The value's share of the disc, in [0, 1].
    double Share(const TQXValue &value) const;

protected:
    QSizeF DoMeasure(TQXGridCell *cell, double hintWidth, double hintHeight) override;
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc) override;

private:
    double FMinValue = 0;
    double FMaxValue = 100;
};

// Draws as the data cell renderer. Its Renderer is only a note for design tools, which offer
// the proxy as "custom"; changing it repaints the columns that use the proxy.
class TQXProxyCellRenderer : public TQXGridDataCellRenderer {
    Q_OBJECT
    Q_PROPERTY(QXGrids::TQXGridCellRenderer *Renderer READ GetRenderer WRITE SetRenderer)

public:
    explicit TQXProxyCellRenderer(QObject *owner = nullptr) : TQXGridDataCellRenderer(owner) {}

    // "custom"
    QString GetDisplayName() const override;

    // Not owned; forgotten when destroyed.
    TQXGridCellRenderer *GetRenderer() const { return FRenderer.data(); }
    void SetRenderer(TQXGridCellRenderer *value);

private:
    QPointer<TQXGridCellRenderer> FRenderer;
};

// Puts the renderer kinds the grid makes by name (TQXGridView::CraeteCellRenderer) into the
// grid's factory table: "bar". Called once by the controls' set-up; calling it again does no harm.
void RegisterCellRenderers();

} // namespace QXGrids
