#pragma once

#include <QRect>
#include <QSize>

class QPainter;
class QStyle;

namespace QXGrids {

// Button glyphs drawn straight on a painter, in its current coordinates: in-cell buttons of
// the grid and of the in-place editors. With a style they take its look (Fusion in tests);
// with none they are classic plain frames.
class TQXDrawingUtils {
public:
    // The application's style; null without a QApplication.
    static QStyle *DefaultStyle();

    static QSize CheckBoxSize(const QStyle *style = DefaultStyle());
    // The width of in-cell buttons: a vertical scroll bar's width plus one.
    static int ButtonWidth(const QStyle *style = DefaultStyle());

    static void DrawCheckBox(QPainter &painter, const QRect &r, bool checked, bool hovered,
                             const QStyle *style = DefaultStyle());
    // Disabled wins over pressed, pressed over hovered.
    static void DrawButton(QPainter &painter, const QRect &r, bool enabled, bool hovered, bool pressed,
                           const QStyle *style = DefaultStyle());
    // The button and three black squares centred in it, moved one pixel down-right while pressed.
    static void DrawEllipsisButton(QPainter &painter, const QRect &r, bool enabled, bool hovered, bool pressed,
                                   const QStyle *style = DefaultStyle());
    // The button and three one-pixel black lines, moved one pixel down-right while pressed.
    static void DrawMenuButton(QPainter &painter, const QRect &r, bool enabled, bool hovered, bool pressed,
                               const QStyle *style = DefaultStyle());
    static void DrawDropdownButton(QPainter &painter, const QRect &r, bool enabled, bool hovered, bool pressed,
                                   const QStyle *style = DefaultStyle());
    // The upper half an up arrow, the lower half a down arrow.
    static void DrawUpdownButton(QPainter &painter, const QRect &r, bool pressed, const QStyle *style = DefaultStyle());
};

} // namespace QXGrids
