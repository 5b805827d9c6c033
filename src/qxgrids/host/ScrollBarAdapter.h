#pragma once

#include <QRect>
#include <QScrollBar>

#include <functional>

class QStyle;

namespace QXGrids {

// A scroll bar's state in the window system's terms: positions run from Min to Max, and a
// page of Page positions is visible, so the last position is Max - Page + 1.
struct TQXScrollInfo {
    int Min = 0;
    int Max = 0;
    int Page = 0;
    int Pos = 0;
    int TrackPos = 0;  // the thumb's position while it is dragged
};

// What the user did to a scroll bar.
enum TQXScrollCode {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};
constexpr TQXScrollCode SB_LINELEFT = SB_LINEUP, SB_LINERIGHT = SB_LINEDOWN, SB_PAGELEFT = SB_PAGEUP,
                        SB_PAGERIGHT = SB_PAGEDOWN;

// A scroll bar that repaints only when what it shows changes. Qt repaints a bar on every
// value change; over a million rows a one-row step moves the thumb by a fraction of a pixel,
// so the whole bar would be drawn again for the same pixels on every step. What a bar shows
// is its thumb's rectangle and whether each end is reached (the arrows' enabled look).
class TQXScrollBar : public QScrollBar {
public:
    explicit TQXScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Look {
        QRect Thumb;
        bool AtMin = false;
        bool AtMax = false;
        bool operator==(const Look &other) const = default;
    };
    Look CurrentLook() const;

    Look FPainted;  // what the last paint showed
    bool FPaintedOnce = false;
};

// Drives a QScrollBar with the window system's range rules. A range Min..Max with page P
// becomes Qt's minimum Min, maximum Max - max(P - 1, 0) (never below Min) and page step P,
// so the bar keeps the position inside the range less the page and callers read it back.
// The bar is shown only while there is something to scroll.
//
// User actions do not move the bar by Qt's own steps: they are reported through OnScroll and
// the owner decides the new position, as the window system's scroll messages let it.
class TQXScrollBarAdapter : public QObject {
public:
    explicit TQXScrollBarAdapter(QScrollBar *bar);

    QScrollBar *GetBar() const { return FBar; }

    void SetScrollInfo(const TQXScrollInfo &info);
    TQXScrollInfo GetScrollInfo() const;
    // Hidden bar: range 0..0 with page 1.
    void Hide();

    // Called with the action and, for the thumb, its track position.
    std::function<void(TQXScrollCode code, int trackPos)> OnScroll;

    // Bar sizes from the style: the width of a vertical bar, the height of a horizontal one.
    static int VerticalBarWidth(const QStyle *style = nullptr);
    static int HorizontalBarHeight(const QStyle *style = nullptr);

private:
    void ActionTriggered(int action);
    void SliderReleased();

    QScrollBar *FBar;
    int FMax = 0;  // the range's maximum as given; Qt's maximum excludes the last page
    bool FSetting = false;  // true while SetScrollInfo moves the bar itself
};

} // namespace QXGrids
