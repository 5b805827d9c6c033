#include "DateList.h"

#include <QApplication>
#include <QKeyEvent>

namespace QXGrids {

TQXDateList::TQXDateList(QWidget *parent) : QCalendarWidget(parent)
{
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    if (QWidget *table = focusProxy())
        table->installEventFilter(this);
    // A click on a day picks it; Enter and a double click in the day table come as activated.
    connect(this, &QCalendarWidget::clicked, this, [this] { RequestCloseUp(true); });
    connect(this, &QCalendarWidget::activated, this, [this] { RequestCloseUp(true); });
}

void TQXDateList::RequestCloseUp(bool accept)
{
    if (OnRequestCloseUp)
        OnRequestCloseUp(this, accept);
}

void TQXDateList::keyPressEvent(QKeyEvent *event)
{
    QWidget *table = focusProxy();
    if (table == nullptr || table == this) {
        QCalendarWidget::keyPressEvent(event);
        return;
    }
    QCoreApplication::sendEvent(table, event);
}

// The day table moves its date on a key and then leaves the key unaccepted, which would carry
// it on to the calendar and the drop-down window around it, and back: the table's keys end in
// the table.
bool TQXDateList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == focusProxy() && event->type() == QEvent::KeyPress) {
        static_cast<QObject *>(watched)->event(event);
        event->accept();
        return true;
    }
    return QCalendarWidget::eventFilter(watched, event);
}

// --- The window ----------------------------------------------------------------------------------------------

TQXDateListWindow::TQXDateListWindow(QWidget *owner)
    : TQXDropDownWindow(owner)
    , FCalendar(new TQXDateList())
{
    SetContent(FCalendar);
}

QSize TQXDateListWindow::CalendarSize() const
{
    const int frame = frameWidth();
    return FCalendar->sizeHint() + QSize(2 * frame, 2 * frame);
}

bool TQXDateListWindow::IsContentKey(const QKeyEvent *event) const
{
    if (TQXDropDownWindow::IsContentKey(event))
        return true;
    const bool alt = event->modifiers().testFlag(Qt::AltModifier);
    return !alt && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right);
}

} // namespace QXGrids
