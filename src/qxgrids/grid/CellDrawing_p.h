#pragma once

// The few drawing steps every renderer of the grid shares: whole-pixel rounding, the padded
// content box, the background fill, one line of text in a box, and centring a glyph. Used only
// inside the library.

#include "Cell.h"

#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/styles/StyleBag.h>

#include <QRect>
#include <QRectF>

#include <cmath>

namespace QXGrids::CellDrawing {

// Half to even, as the original platform rounds coordinates.
inline int Round(double value) { return int(std::nearbyint(value)); }

// The rectangle with each edge rounded to a whole pixel (right and bottom exclusive).
inline QRect Rounded(const QRectF &r)
{
    const int left = Round(r.left()), top = Round(r.top());
    return QRect(left, top, Round(r.right()) - left, Round(r.bottom()) - top);
}

// The cell's styles; a cell without a bag is drawn with the library defaults.
inline const TQXGridStyleBag &StylesOf(const TQXGridCell &cell)
{
    if (const TQXGridStyleBag *styles = cell.GetStyles())
        return *styles;
    static const TQXGridStyleBag *const defaults = new TQXGridStyleBag();  // lives for the process
    return *defaults;
}

// R less the paddings, on whole pixels.
inline QRect ContentBox(const QRectF &r, const TQXGridStyleBag &styles)
{
    return Rounded(styles.ApplyPaddings(r));
}

inline void FillBackground(TQXDrawingContext &dc, const TQXGridStyleBag &styles, const QRectF &r)
{
    dc.DrawRect(styles.GetBackground(), nullptr, r);
}

// One line in the box with the styles' font, foreground and alignments, clipped to the box.
// A bag whose font or foreground is explicitly none draws no text.
inline void DrawText(TQXDrawingContext &dc, const QString &text, const TQXGridStyleBag &styles, const QRect &box)
{
    const TQXFont *font = styles.GetFont();
    if (font == nullptr || text.isEmpty())
        return;
    dc.DrawText(text, font, styles.GetForeground(), QRectF(box), styles.GetTextAlignment(), styles.GetLineAlignment());
}

// The cell's display text inside the paddings.
inline void DrawDisplayText(TQXDrawingContext &dc, const TQXGridCell &cell, const QRectF &r)
{
    const TQXGridStyleBag &styles = StylesOf(cell);
    DrawText(dc, cell.GetDisplayText(), styles, ContentBox(r, styles));
}

// The background, then the display text: what most part cells draw.
inline void DrawPlainCell(TQXDrawingContext &dc, const TQXGridCell &cell, const QRectF &r)
{
    FillBackground(dc, StylesOf(cell), r);
    DrawDisplayText(dc, cell, r);
}

// The top-left corner that centres a glyph of that size in R.
inline QPoint CentredIn(const QRectF &r, QSize size)
{
    return QPoint(Round(r.left()) + Round((r.width() - size.width()) / 2),
                  Round(r.top()) + Round((r.height() - size.height()) / 2));
}

// Prefix and postfix around the text; no new string when both are empty.
inline QString WithAffixes(const QString &text, const TQXGridStyleBag &styles)
{
    const QString prefix = styles.GetPrefix(), postfix = styles.GetPostfix();
    if (prefix.isEmpty() && postfix.isEmpty())
        return text;
    return prefix + text + postfix;
}

} // namespace QXGrids::CellDrawing
