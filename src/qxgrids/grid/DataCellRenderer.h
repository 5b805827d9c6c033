#pragma once

// The renderers of body cells: TQXGridDataCellRenderer draws a data column's cell (background,
// icon, formatted text) and answers the questions the grid's tools ask about it (cursor,
// clickable areas, keys, clicks) and reads and writes the cell's value; the cell renderers users
// attach to columns derive from it. TQXGridDataGroupCellRenderer stands for a column group's own
// cell, which shows nothing.

#include "CellIndex.h"
#include "CellRenderer.h"

#include <qxgrids/common/Value.h>
#include <qxgrids/host/KeyMap.h>

#include <QRect>

namespace QXGrids {

class TQXGridStyleBag;

class TQXGridDataCellRenderer : public TQXGridCellRenderer {
    Q_OBJECT
public:
    explicit TQXGridDataCellRenderer(QObject *owner = nullptr);

    // "default"
    QString GetDisplayName() const override;

    // What the tools ask of a data cell; the base answers the plain cell: the arrow cursor, no
    // clickable area, no key or click handled here.
    virtual Qt::CursorShape GetCursor() const { return Qt::ArrowCursor; }
    virtual bool IsClickable(const QRect &r, int x, int y, TShiftState shift) const;
    virtual bool ProcessKey(int key, TShiftState shift, const TQXGridCellIndex &index);
    virtual bool Click(const QRect &r, int x, int y, const TQXGridCellIndex &index);

    // The text the cell shows. Under the styles' number format, a value that reads as a number
    // (a numeric text included) is formatted with the picture; anything else, empty and null
    // too, shows the cell's display text. The styles' prefix and postfix go around it.
    virtual QString GetText(TQXGridCell *cell);

    // Starts editing the cell through its grid (TQXGridView::Edit); false without a grid.
    bool BeginEdit(const TQXGridCellIndex &index);
    // A bound data column's value at the index's item; empty otherwise.
    TQXValue GetData(const TQXGridCellIndex &index) const;
    // Writes the value into the edit buffer of the grid's editable item source (starting the
    // row's edit); nothing for a grid without one or a column bound to no field. The source
    // refuses (raises) while another row is being edited.
    void SetData(const TQXGridCellIndex &index, const TQXValue &value);

    // Whether a click on the cell starts editing it; true unless a renderer says otherwise.
    bool GetEditWhenClick() const { return FEditWhenClick; }
    void SetEditWhenClick(bool value) { FEditWhenClick = value; }

protected:
    // Measures the text in the styles' font (each side rounded up), widened by the left and
    // right paddings; the hint is not used.
    QSizeF DoMeasure(TQXGridCell *cell, double hintWidth, double hintHeight) override;
    // Background, icon, text; see the steps in the source.
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc) override;
    // Draws the styles' icon from the column's image list at the styles' icon location and
    // answers what is left of the box for the text (nothing for a centred icon). Without an
    // icon (index negative or past the list, or no list) the box is left whole.
    QRect DrawIcon(TQXGridCell *cell, TQXDrawingContext &dc, const QRect &box);

    bool FEditWhenClick = true;
};

// A column group's cell in a row: measured at the hint, drawn as nothing.
class TQXGridDataGroupCellRenderer : public TQXGridCellRenderer {
    Q_OBJECT
public:
    explicit TQXGridDataGroupCellRenderer(QObject *owner = nullptr) : TQXGridCellRenderer(owner) {}
    QString GetDisplayName() const override;
};

} // namespace QXGrids
