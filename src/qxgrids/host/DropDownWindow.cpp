/*
 * Hosts one content widget in a popup frame, places it against an anchor rectangle on the anchor's
 * screen, and routes input while it is open. DropDown and CloseUp keep FOpen in step with
 * visibility, and hideEvent catches closes that Qt performs itself, using FClosing to tell them
 * apart from CloseUp's own hide. keyPressEvent handles the closing keys and sends the rest through
 * Forward, whose FForwarding flag stops a propagated key from coming back. A press outside asks
 * for a close and, once closed, is delivered again under the GCloseUpReplay mark.
 */
#include "DropDownWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

namespace QXGrids {

namespace {
// True only inside ReplayPress's delivery; one flag for every window, since IsCloseUpReplay is
// static.
bool GCloseUpReplay = false;

// The available area of the screen under the anchor's center, else the owner's screen, else the
// primary one; with no screen at all, a 65536-pixel square starting at the anchor, so Place has
// ample room below it.
QRect AvailableAround(const QRect &anchor, const QWidget *owner)
{
    QScreen *screen = QGuiApplication::screenAt(anchor.center());
    if (!screen && owner)
        screen = owner->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(anchor.topLeft(), QSize(1 << 16, 1 << 16));
}
} // namespace

TQXDropDownWindow::TQXDropDownWindow(QWidget *owner)
    : QFrame(owner, Qt::Popup), FKeyTarget(owner)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
    // The press that closes the window is delivered again by ReplayPress, marked; Qt's own
    // replay would carry no mark.
    setAttribute(Qt::WA_NoMouseReplay);
    // Lets input-method events arrive here, so inputMethodEvent can hand them to the key target.
    setAttribute(Qt::WA_InputMethodEnabled);
}

TQXDropDownWindow::~TQXDropDownWindow() = default;

void TQXDropDownWindow::SetContent(QWidget *content)
{
    // Setting the current content again must not delete it.
    if (content == FContent)
        return;
    // The old content is owned and destroyed; passing null just empties the window.
    delete FContent;
    FContent = content;
    if (!FContent)
        return;
    FContent->setParent(this);
    // Keys reach the window, not a focused child: Qt gives an open popup's keys to its focus
    // widget, and the window routes them itself.
    FContent->setFocusPolicy(Qt::NoFocus);
    // Only children existing at this call are covered; a child added later keeps its own policy.
    for (QWidget *child : FContent->findChildren<QWidget *>())
        child->setFocusPolicy(Qt::NoFocus);
    // Fills the area inside the one-pixel border; resizeEvent keeps it so.
    FContent->setGeometry(contentsRect());
    FContent->show();
}

// Example: available bottom 767, anchor top 680, bottom 699, height 300: room below 68, above 680,
// so it goes above with height 300, bottom at 679, top at 380. With anchor bottom 119 instead,
// room below is 648 and it starts at y 120.
QRect TQXDropDownWindow::Place(const QRect &anchor, const QSize &size, const QRect &available)
{
    const int roomBelow = available.bottom() - anchor.bottom();
    const int roomAbove = anchor.top() - available.top();
    QRect placed(QPoint(anchor.left(), anchor.bottom() + 1), size);
    if (size.height() > roomBelow && roomAbove > roomBelow) {
        placed.setHeight(std::min(size.height(), roomAbove));
        placed.moveBottom(anchor.top() - 1);
    } else {
        // Below, the height shrinks to the room left, but never under one pixel, even when the
        // anchor reaches the area's bottom.
        placed.setHeight(std::max(1, std::min(size.height(), roomBelow)));
    }
    // Right edge first, then left, so a drop-down wider than the area ends aligned to the area's
    // left edge.
    if (placed.right() > available.right())
        placed.moveRight(available.right());
    if (placed.left() < available.left())
        placed.moveLeft(available.left());
    return placed;
}

void TQXDropDownWindow::DropDown(const QRect &anchor, const QSize &size)
{
    if (FOpen)
        return;
    // Geometry is set before show, so the popup appears already in place.
    setGeometry(Place(anchor, size, AvailableAround(anchor, parentWidget())));
    FOpen = true;
    show();
    if (OnDropDown)
        OnDropDown();
}

void TQXDropDownWindow::CloseUp(bool accept)
{
    if (!FOpen)
        return;
    // FOpen falls before hide and FClosing brackets it, so the hideEvent that hide causes does not
    // fire OnCloseUp again; OnCloseUp runs once, after the window is hidden.
    FOpen = false;
    FClosing = true;
    hide();
    FClosing = false;
    if (OnCloseUp)
        OnCloseUp(accept);
}

bool TQXDropDownWindow::IsCloseUpReplay() { return GCloseUpReplay; }

void TQXDropDownWindow::RequestCloseUp(bool accept)
{
    // The window stays open unless the handler closes it.
    if (OnRequestCloseUp)
        OnRequestCloseUp(accept);
    else
        CloseUp(accept);
}

bool TQXDropDownWindow::IsContentKey(const QKeyEvent *event) const
{
    if (event->modifiers().testFlag(Qt::AltModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

void TQXDropDownWindow::keyPressEvent(QKeyEvent *event)
{
    // Enter, Escape and Up or Down that are not consumed below fall through to forwarding, so
    // Alt+Enter and Alt+Escape reach the key target.
    const bool alt = event->modifiers().testFlag(Qt::AltModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        if (!alt) {
            RequestCloseUp(event->key() != Qt::Key_Escape);
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (alt) {
            RequestCloseUp(true);
            return;
        }
        break;
    default:
        break;
    }
    // A key the content leaves unaccepted travels up to this window again: it ends here.
    if (FForwarding) {
        event->ignore();
        return;
    }
    QWidget *receiver = nullptr;
    // Navigation keys go to the content's focus proxy when it has one, else to the content; every
    // other key goes to the key target.
    if (FContent && IsContentKey(event))
        receiver = FContent->focusProxy() ? FContent->focusProxy() : FContent;
    else
        receiver = FKeyTarget.data();
    if (receiver)
        Forward(receiver, event);
    else
        event->ignore();
}

void TQXDropDownWindow::keyReleaseEvent(QKeyEvent *event)
{
    // A release from a navigation key goes nowhere; other releases follow the presses to the key
    // target.
    if (FForwarding)
        event->ignore();
    else if (FKeyTarget && !(FContent && IsContentKey(event)))
        Forward(FKeyTarget, event);
}

void TQXDropDownWindow::Forward(QWidget *receiver, QEvent *event)
{
    // The guard clears FForwarding even when the receiver throws, so later keys are not ignored
    // for good.
    FForwarding = true;
    struct Reset {
        bool &Flag;
        ~Reset() { Flag = false; }
    } reset{FForwarding};
    QCoreApplication::sendEvent(receiver, event);
}

void TQXDropDownWindow::mousePressEvent(QMouseEvent *event)
{
    // While a popup is open Qt delivers presses outside it to the popup itself, so only a press
    // inside goes the usual way.
    if (rect().contains(event->position().toPoint())) {
        QFrame::mousePressEvent(event);
        return;
    }
    RequestCloseUp(false);
    // Replayed only when the window really closed; a handler that kept it open leaves it visible,
    // and the press is dropped.
    if (!isVisible() && FReplayOutsidePress)
        ReplayPress(*event);
}

void TQXDropDownWindow::ReplayPress(const QMouseEvent &press)
{
    const QPoint global = press.globalPosition().toPoint();
    // Looked up after the close, so the widget now under the pointer gets the press in its own
    // coordinates.
    QWidget *target = QApplication::widgetAt(global);
    if (!target)
        return;
    QMouseEvent replay(QEvent::MouseButtonPress, QPointF(target->mapFromGlobal(global)), QPointF(global),
                       press.button(), press.buttons(), press.modifiers());
    struct Mark {
        Mark() { GCloseUpReplay = true; }
        ~Mark() { GCloseUpReplay = false; }
    } mark;
    QCoreApplication::sendEvent(target, &replay);
}

void TQXDropDownWindow::inputMethodEvent(QInputMethodEvent *event)
{
    // Composition goes to the control being edited, not to the frame.
    if (FKeyTarget)
        QCoreApplication::sendEvent(FKeyTarget, event);
}

QVariant TQXDropDownWindow::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The input method sees the key target's state rather than the frame's.
    return FKeyTarget ? FKeyTarget->inputMethodQuery(query) : QFrame::inputMethodQuery(query);
}

void TQXDropDownWindow::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    // Qt closes an open popup itself when the application loses the activation or another
    // window takes the mouse: that is a close without accepting.
    if (FOpen && !FClosing) {
        FOpen = false;
        if (OnCloseUp)
            OnCloseUp(false);
    }
}

void TQXDropDownWindow::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (FContent)
        FContent->setGeometry(contentsRect());
}

} // namespace QXGrids
