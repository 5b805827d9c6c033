#pragma once

// The calendar a date edit drops down (TQXDateList) and the drop-down window it opens in
// (TQXDateListWindow).
//
// Picking a date - a click on a day, or Enter or a double click in the calendar - asks the
// owner to close accepting it (OnRequestCloseUp). The window routes the keys: Enter accepts,
// Escape restores, the arrows, Page Up, Page Down, Home and End move through the calendar (a
// day, a week, a month, the first or last day), everything else goes on to the date edit, so
// typing keeps editing the date while the calendar is open.

#include <qxgrids/host/DropDownWindow.h>

#include <QCalendarWidget>

#include <functional>

namespace QXGrids {

class TQXDateList;

// The calendar asks to close: accept takes its date.
using TQXReqeustCloseUpEvent = std::function<void(TQXDateList *sender, bool accept)>;

class TQXDateList : public QCalendarWidget {
    Q_OBJECT
public:
    explicit TQXDateList(QWidget *parent = nullptr);

    TQXReqeustCloseUpEvent OnRequestCloseUp;

protected:
    // Keys sent to the calendar itself go to its day table, which moves the selection.
    void keyPressEvent(QKeyEvent *event) override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RequestCloseUp(bool accept);
};

// The drop-down window of a date edit: its content is a TQXDateList, and the left and right
// arrows belong to the calendar as well while it is open.
class TQXDateListWindow : public TQXDropDownWindow {
    Q_OBJECT
public:
    explicit TQXDateListWindow(QWidget *owner);

    TQXDateList *GetCalendar() const { return FCalendar; }
    // The frame around the calendar's own size.
    QSize CalendarSize() const;

protected:
    bool IsContentKey(const QKeyEvent *event) const override;

private:
    TQXDateList *FCalendar;
};

} // namespace QXGrids
