/*
 * Draws the in-cell check box and button glyphs in two ways. With a QStyle, it fills a style
 * option with the rectangle, a state and the application palette, and asks the style for a
 * primitive. With a null style, it uses the classic qdrawutil frames and hand-drawn black marks.
 * ButtonState turns the enabled, hovered and pressed flags into one style state for every styled
 * button. The ellipsis and menu buttons first draw their panel through DrawButton and then paint
 * their marks on top, so the panel must come first. All drawing is in the painter's current
 * coordinates.
 */
#include "DrawingUtils.h"

#include <QApplication>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

namespace QXGrids {

namespace {

// Classic sizes at 96 dpi: the menu check mark and the vertical scroll bar.
constexpr int kClassicCheckSize = 13;
constexpr int kClassicScrollBarWidth = 17;

// A disabled button returns at once with only State_Raised, so pressed and hovered are ignored. An
// enabled one adds State_Sunken when pressed, otherwise State_Raised, and adds State_MouseOver
// only when hovered and not pressed. For example, enabled, hovered and pressed gives Enabled |
// Sunken.
QStyle::State ButtonState(bool enabled, bool hovered, bool pressed)
{
    QStyle::State state = QStyle::State_None;
    if (!enabled)
        return state | QStyle::State_Raised;
    state |= QStyle::State_Enabled;
    state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
    if (hovered && !pressed)
        state |= QStyle::State_MouseOver;
    return state;
}

// The palette's colour group follows the Enabled bit of the state, so a disabled state draws with
// the Disabled group.
void InitOption(QStyleOption &option, const QRect &r, QStyle::State state)
{
    option.rect = r;
    option.state = state;
    option.palette = QGuiApplication::palette();
    option.palette.setCurrentColorGroup(state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled);
}

// The bevelled button face, drawn as the command-button panel primitive.
void StyledPanel(QPainter &painter, const QRect &r, QStyle::State state, const QStyle &style)
{
    QStyleOptionButton option;
    InitOption(option, r, state);
    style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
}

// Draws one arrow primitive over the whole rectangle with the same state as its panel.
void StyledArrow(QPainter &painter, const QRect &r, QStyle::State state, QStyle::PrimitiveElement arrow,
                 const QStyle &style)
{
    QStyleOption option;
    InitOption(option, r, state);
    style.drawPrimitive(arrow, &option, &painter);
}

// A classic raised or sunken button frame, filled with the palette's button brush.
void ClassicPanel(QPainter &painter, const QRect &r, bool sunken)
{
    const QPalette palette = QGuiApplication::palette();
    const QBrush face = palette.button();
    qDrawWinButton(&painter, r, palette, sunken, &face);
}

// A small filled triangle centred in r, pointing up or down.
void ClassicArrow(QPainter &painter, const QRect &r, bool up, bool enabled, bool pressed)
{
    // The half-width is a quarter of the shorter side, at least 1. For example, a 17 by 20 box
    // gives size 4, so the base is 8 pixels wide and the triangle 4 pixels tall.
    const int size = std::max(1, std::min(r.width(), r.height()) / 4);
    const int shift = pressed ? 1 : 0;
    const int cx = r.left() + r.width() / 2 + shift;
    const int cy = r.top() + r.height() / 2 + shift;
    // The tip lies just past the centre in the arrow's direction and the base lies size pixels
    // back, so the triangle straddles the centre.
    const int tip = up ? cy - size / 2 - 1 : cy + size / 2 + 1;
    const int base = up ? tip + size : tip - size;
    const QPolygon triangle({QPoint(cx - size, base), QPoint(cx + size, base), QPoint(cx, tip)});
    // Pen and brush are changed only between save and restore, so the caller's painter state
    // survives.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(enabled ? Qt::black : Qt::gray);
    painter.drawPolygon(triangle);
    painter.restore();
}

} // namespace

QStyle *TQXDrawingUtils::DefaultStyle()
{
    // qobject_cast yields null for a non-widget application and when there is no instance, so
    // QApplication::style() is only called when a QApplication exists.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
}

QSize TQXDrawingUtils::CheckBoxSize(const QStyle *style)
{
    if (!style)
        return {kClassicCheckSize, kClassicCheckSize};
    // The styled size comes from the indicator pixel metrics, so it follows the style rather than
    // the fixed classic size.
    return {style->pixelMetric(QStyle::PM_IndicatorWidth), style->pixelMetric(QStyle::PM_IndicatorHeight)};
}

int TQXDrawingUtils::ButtonWidth(const QStyle *style)
{
    // The extra pixel is added in both branches; the classic width is 18.
    return (style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : kClassicScrollBarWidth) + 1;
}

void TQXDrawingUtils::DrawCheckBox(QPainter &painter, const QRect &r, bool checked, bool hovered, const QStyle *style)
{
    if (style) {
        QStyleOptionButton option;
        // The styled box is always drawn enabled; checked picks State_On or State_Off, and hovered
        // adds State_MouseOver.
        InitOption(option, r, QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off)
                                  | (hovered ? QStyle::State_MouseOver : QStyle::State_None));
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
        return;
    }
    // Classic: a sunken white box with a two-stroke tick.
    const QPalette palette = QGuiApplication::palette();
    const QBrush white(Qt::white);
    // The sunken panel is filled white, and the tick is drawn over it only when checked.
    qDrawWinPanel(&painter, r, palette, true, &white);
    if (checked) {
        painter.save();
        painter.setPen(QPen(Qt::black, 2));
        // The tick is inset 3 pixels on every side. It runs from the middle of the left edge down
        // to a third of the way across the bottom, then up to the top-right corner. A 13-pixel box
        // gives a 7-pixel inset square.
        const QRectF in = QRectF(r).adjusted(3, 3, -3, -3);
        painter.drawPolyline(QPolygonF({QPointF(in.left(), in.center().y()), QPointF(in.left() + in.width() / 3, in.bottom()),
                                        QPointF(in.right(), in.top())}));
        painter.restore();
    }
}

void TQXDrawingUtils::DrawButton(QPainter &painter, const QRect &r, bool enabled, bool hovered, bool pressed,
                                 const QStyle *style)
{
    // The classic frame sinks only when the button is both enabled and pressed, so disabled wins
    // over pressed here too.
    if (style)
        StyledPanel(painter, r, ButtonState(enabled, hovered, pressed), *style);
    else
        ClassicPanel(painter, r, enabled && pressed);
}

void TQXDrawingUtils::DrawEllipsisButton(QPainter &painter, const QRect &r, bool enabled, bool hovered, bool pressed,
                                         const QStyle *style)
{
    DrawButton(painter, r, enabled, hovered, pressed, style);
    const int w = r.width(), h = r.height();
    // The dot width d is a seventh of the width, at least 1, and the dot height e is an eighth of
    // the height, capped at d. Three dots with gaps of d span 5 * d. For example, an 18 by 20
    // button gives d = 2, e = 2 and left = r.left() + 4.
    const int d = std::max(1, w / 7);
    const int e = std::min(d, std::max(1, h / 8));
    const int shift = pressed ? 1 : 0;
    const int left = r.left() + (w - 5 * d) / 2 + shift;
    const int top = r.top() + (h - e) / 2 + shift;
    // The dots are black whether or not the button is enabled.
    for (int i = 0; i < 3; ++i)
        painter.fillRect(QRect(left + 2 * d * i, top, d, e), Qt::black);
}

void TQXDrawingUtils::DrawMenuButton(QPainter &painter, const QRect &r, bool enabled, bool hovered, bool pressed,
                                     const QStyle *style)
{
    DrawButton(painter, r, enabled, hovered, pressed, style);
    const int w = r.width(), h = r.height();
    // d only centres the middle line. The three lines are one pixel tall, 3 pixels apart, and
    // inset 4 pixels on each side, so each is w - 8 wide.
    const int d = std::min(w, std::max(1, h / 8));
    const int shift = pressed ? 1 : 0;
    const int left = r.left() + 4 + shift;
    const int y = r.top() + (h - d) / 2 + shift;
    for (const int dy : {-3, 0, 3})
        painter.fillRect(QRect(left, y + dy, w - 8, 1), Qt::black);
}

void TQXDrawingUtils::DrawDropdownButton(QPainter &painter, const QRect &r, bool enabled, bool hovered, bool pressed,
                                         const QStyle *style)
{
    if (style) {
        const QStyle::State state = ButtonState(enabled, hovered, pressed);
        StyledPanel(painter, r, state, *style);
        StyledArrow(painter, r, state, QStyle::PE_IndicatorArrowDown, *style);
        return;
    }
    // The classic arrow shifts only when the button is enabled and pressed, the same rule as its
    // frame.
    ClassicPanel(painter, r, enabled && pressed);
    ClassicArrow(painter, r, false, enabled, enabled && pressed);
}

void TQXDrawingUtils::DrawUpdownButton(QPainter &painter, const QRect &r, bool pressed, const QStyle *style)
{
    // The upper half takes the rounded-down half height and the lower half takes the rest,
    // starting right below it; a height of 21 gives 10 and 11.
    const QRect upper(r.left(), r.top(), r.width(), r.height() / 2);
    const QRect lower(r.left(), upper.bottom() + 1, r.width(), r.height() - upper.height());
    if (style) {
        // Both styled halves are always drawn enabled, not hovered and not pressed. The pressed
        // flag only affects the classic form, where both halves sink and both arrows shift
        // together.
        const QStyle::State state = ButtonState(true, false, false);
        StyledPanel(painter, upper, state, *style);
        StyledArrow(painter, upper, state, QStyle::PE_IndicatorArrowUp, *style);
        StyledPanel(painter, lower, state, *style);
        StyledArrow(painter, lower, state, QStyle::PE_IndicatorArrowDown, *style);
        return;
    }
    ClassicPanel(painter, upper, pressed);
    ClassicArrow(painter, upper, true, true, pressed);
    ClassicPanel(painter, lower, pressed);
    ClassicArrow(painter, lower, false, true, pressed);
}

} // namespace QXGrids
