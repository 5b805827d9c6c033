/*
 * Implements a scroll bar that skips repaints while its look is unchanged, and an adapter that
 * maps the window system's scroll range onto a QScrollBar and hands user actions to its owner
 * instead of letting Qt move the bar. The adapter's FSetting flag makes ActionTriggered ignore
 * actions while SetScrollInfo adjusts the bar, and FMax keeps the range maximum that Qt's range no
 * longer holds.
 */
#include "ScrollBarAdapter.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace QXGrids {

namespace {

// The classic width of a scroll bar at 96 dpi, when there is no style.
constexpr int kClassicBarExtent = 17;

// Without a given style, the application's style is used only when a QApplication exists; a bare
// QCoreApplication gets the fixed classic width.
int BarExtent(const QStyle *style)
{
    if (!style && qobject_cast<QApplication *>(QCoreApplication::instance()))
        style = QApplication::style();
    return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : kClassicBarExtent;
}

} // namespace

TQXScrollBar::TQXScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

// The thumb rectangle comes from the style in whole pixels, so two values whose thumbs land on the
// same pixels compare equal.
TQXScrollBar::Look TQXScrollBar::CurrentLook() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            value() <= minimum(), value() >= maximum()};
}

// Returning before the base call skips the repaint that Qt schedules for the change.
void TQXScrollBar::sliderChange(SliderChange change)
{
    // Orientation changes, and anything before the first paint, always repaint.
    if (change != SliderOrientationChange && FPaintedOnce && CurrentLook() == FPainted)
        return;
    QScrollBar::sliderChange(change);
}

// The look is recorded as it is about to be painted, so the next sliderChange compares against
// what is actually on screen.
void TQXScrollBar::paintEvent(QPaintEvent *event)
{
    FPainted = CurrentLook();
    FPaintedOnce = true;
    QScrollBar::paintEvent(event);
}

// Parented to the bar, so the adapter goes away with it; the bar starts hidden.
TQXScrollBarAdapter::TQXScrollBarAdapter(QScrollBar *bar)
    : QObject(bar)
    , FBar(bar)
{
    connect(FBar, &QAbstractSlider::actionTriggered, this, &TQXScrollBarAdapter::ActionTriggered);
    connect(FBar, &QAbstractSlider::sliderReleased, this, &TQXScrollBarAdapter::SliderReleased);
    Hide();
}

// Example: Min 0, Max 99, Page 10 gives Qt range 0..90 with page step 10, and the bar shows. Max 5
// with Page 10 gives 5 - 9 = -4, raised to Min, so the range is 0..0 and the bar hides. Page 0
// leaves the maximum at Max. The 64-bit subtraction cannot overflow.
void TQXScrollBarAdapter::SetScrollInfo(const TQXScrollInfo &info)
{
    const int page = std::max(info.Page, 0);
    const qint64 last = qint64(info.Max) - std::max(page - 1, 0);
    const int maximum = int(std::max<qint64>(last, info.Min));
    FMax = info.Max;
    FSetting = true;
    FBar->setRange(info.Min, maximum);
    FBar->setPageStep(page);
    FBar->setValue(info.Pos);  // Qt clamps into the range, as the window system does
    FSetting = false;
    // Shown only when there is more than one position.
    FBar->setVisible(maximum > info.Min);
}

// Max is the stored range maximum, not Qt's; TrackPos differs from Pos while the thumb is dragged.
TQXScrollInfo TQXScrollBarAdapter::GetScrollInfo() const
{
    TQXScrollInfo info;
    info.Min = FBar->minimum();
    info.Max = FMax;
    info.Page = FBar->pageStep();
    info.Pos = FBar->value();
    info.TrackPos = FBar->sliderPosition();
    return info;
}

// Range 0..0 makes Qt's maximum equal Min, which hides the bar.
void TQXScrollBarAdapter::Hide() { SetScrollInfo({0, 0, 1, 0, 0}); }

void TQXScrollBarAdapter::ActionTriggered(int action)
{
    if (FSetting)
        return;
    TQXScrollCode code;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    default: return;
    }
    // The track position is read before the slider is put back at the value.
    const int track = FBar->sliderPosition();
    // Qt applies the action after this signal; keeping the slider where the value is leaves
    // the decision to the owner. While the thumb is dragged Qt follows the mouse itself.
    if (code != SB_THUMBTRACK)
        FBar->setSliderPosition(FBar->value());
    if (OnScroll)
        OnScroll(code, track);
}

// The thumb's final position, after the SB_THUMBTRACK reports of the drag.
void TQXScrollBarAdapter::SliderReleased()
{
    if (OnScroll)
        OnScroll(SB_THUMBPOSITION, FBar->sliderPosition());
}

int TQXScrollBarAdapter::VerticalBarWidth(const QStyle *style) { return BarExtent(style); }

int TQXScrollBarAdapter::HorizontalBarHeight(const QStyle *style) { return BarExtent(style); }

} // namespace QXGrids
