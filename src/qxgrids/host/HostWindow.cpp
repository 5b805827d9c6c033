/*
 * Builds a widget that translates Qt events into message-style hooks: mouse, key, character,
 * wheel, resize and focus calls with positions in client coordinates, inside a drawn edge. Two
 * scroll bars sit over the control within the edge, and ClientRect, LayoutScrollBars and
 * PaintFrame share their visibility and size. Invalidate and InvalidateRect collect a pending
 * region that Update repaints at once, and event trims it as paints arrive. Scroll callbacks and
 * every event dispatch run inside Guard, and InputFailed reports an error through HandleError,
 * OnError or a message box.
 */
#include "HostWindow.h"

#include "HostDialogs.h"

#include <qxgrids/common/Exceptions.h>

#include <QGuiApplication>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <qdrawutil.h>

namespace QXGrids {

TQXCustomControl::TQXCustomControl(QWidget *parent)
    : QWidget(parent)
    , FHorzBar(new TQXScrollBar(Qt::Horizontal, this))
    , FVertBar(new TQXScrollBar(Qt::Vertical, this))
    , FHorz(new TQXScrollBarAdapter(FHorzBar))
    , FVert(new TQXScrollBarAdapter(FVertBar))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);  // moves arrive without a button held, as window messages do
    // Applies the initial mode, so the input-method attribute matches FImeMode from the start.
    SetImeMode(FImeMode);
    // The bars sit over the control: filled, a bar repaints alone when its value moves instead
    // of making the control repaint the strip beneath it too.
    FHorzBar->setAutoFillBackground(true);
    FVertBar->setAutoFillBackground(true);
    // Each adapter reports to Scrolled with its bar's orientation, wrapped in Guard like the
    // events in event.
    FHorz->OnScroll = [this](TQXScrollCode code, int track) { Guard([&] { Scrolled(Qt::Horizontal, code, track); }); };
    FVert->OnScroll = [this](TQXScrollCode code, int track) { Guard([&] { Scrolled(Qt::Vertical, code, track); }); };
    LayoutScrollBars();
}

TQXCustomControl::~TQXCustomControl()
{
    FDestroying = true;
    // A grab still held is released, so the mouse is not left grabbed by a widget being destroyed.
    if (HasCapture())
        releaseMouse();
}

void TQXCustomControl::SetOpaque(bool value)
{
    // The control paints every pixel itself, so Qt neither clears nor fills behind it.
    setAttribute(Qt::WA_OpaquePaintEvent, value);
    setAttribute(Qt::WA_NoSystemBackground, value);
}

bool TQXCustomControl::CanFocus() const
{
    return focusPolicy() != Qt::NoFocus && isEnabled() && isVisible();
}

void TQXCustomControl::SetFocus() { setFocus(Qt::OtherFocusReason); }

// Without a tab stop the control still takes focus from a click; only Tab passes it by.
void TQXCustomControl::SetTabStop(bool value) { setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus); }

void TQXCustomControl::SetCapture()
{
    // A hidden widget is not grabbed, and a second grab is skipped.
    if (isVisible() && !HasCapture())
        grabMouse();
}

void TQXCustomControl::ReleaseCapture()
{
    if (HasCapture())
        releaseMouse();
}

// Origin at the inner corner of the edge, less the shown bars, never negative. Example: 200x100
// with edge 2 and only the vertical bar of width 16 shown gives 180x96.
QRect TQXCustomControl::ClientRect() const
{
    const int right = FVertBar->isVisibleTo(this) ? FVertBar->width() : 0;
    const int bottom = FHorzBar->isVisibleTo(this) ? FHorzBar->height() : 0;
    return QRect(0, 0, std::max(0, width() - 2 * FClientEdge - right),
                 std::max(0, height() - 2 * FClientEdge - bottom));
}

void TQXCustomControl::SetClientEdge(int width)
{
    // A negative width counts as no edge.
    width = std::max(0, width);
    if (width == FClientEdge)
        return;
    FClientEdge = width;
    LayoutScrollBars();
    update();
    Resize();  // the client area changed
}

void TQXCustomControl::Invalidate()
{
    // The whole widget becomes pending, so the next Update repaints all of it.
    FPendingUpdate = QRegion(rect());
    update();
}

void TQXCustomControl::InvalidateRect(const QRect &r)
{
    // Nothing outside the widget is ever painted, so nothing there stays pending.
    const QRect area = r.translated(ClientOrigin()) & rect();
    if (area.isEmpty())
        return;
    FPendingUpdate += area;
    update(area);
}

void TQXCustomControl::Update()
{
    // Qt paints every dirty area of the window with the given region, as the window system
    // paints the whole update region at once.
    if (!FPendingUpdate.isEmpty())
        repaint(FPendingUpdate);
}

TQXScrollBarAdapter &TQXCustomControl::ScrollBar(Qt::Orientation bar) const
{
    return bar == Qt::Horizontal ? *FHorz : *FVert;
}

void TQXCustomControl::SetScrollInfo(Qt::Orientation bar, const TQXScrollInfo &info)
{
    ScrollBar(bar).SetScrollInfo(info);
    // Relayout follows, so the bars' geometry matches whatever visibility the new info leaves.
    LayoutScrollBars();
}

TQXScrollInfo TQXCustomControl::GetScrollInfo(Qt::Orientation bar) const { return ScrollBar(bar).GetScrollInfo(); }

void TQXCustomControl::LayoutScrollBars()
{
    // One extent serves both bars. Example: 300x200, edge 2, extent 16, both shown: vertical at
    // (282,2) 16x180, horizontal at (2,182) 280x16, leaving the 16x16 corner that PaintFrame
    // fills.
    const int extent = TQXScrollBarAdapter::VerticalBarWidth(style());
    const bool vert = FVertBar->isVisibleTo(this), horz = FHorzBar->isVisibleTo(this);
    const int e = FClientEdge, w = width() - 2 * e, h = height() - 2 * e;
    if (vert)
        FVertBar->setGeometry(e + w - extent, e, extent, h - (horz ? extent : 0));
    if (horz)
        FHorzBar->setGeometry(e, e + h - extent, w - (vert ? extent : 0), extent);
}

// --- hooks ---

void TQXCustomControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(button, shift, x, y);
}

void TQXCustomControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(shift, x, y);
}

void TQXCustomControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(button, shift, x, y);
}

// key is passed by reference: a handler that sets it to VK_NONE swallows the key, and
// keyPressEvent then sends no characters.
void TQXCustomControl::KeyDown(int &key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(key, shift);
}

void TQXCustomControl::KeyUp(int &key, TShiftState shift)
{
    if (OnKeyUp)
        OnKeyUp(key, shift);
}

void TQXCustomControl::KeyPress(QChar &key)
{
    if (OnKeyPress)
        OnKeyPress(key);
}

// Wheel handlers report whether they used the turn; false leaves the event unaccepted, so Qt
// offers it to the parent.
bool TQXCustomControl::DoMouseWheelDown(TShiftState, QPoint) { return false; }

bool TQXCustomControl::DoMouseWheelUp(TShiftState, QPoint) { return false; }

void TQXCustomControl::Resize()
{
    if (OnResize)
        OnResize();
}

void TQXCustomControl::FocusChanged(bool) {}

void TQXCustomControl::Scrolled(Qt::Orientation, TQXScrollCode, int) {}

void TQXCustomControl::Paint(QPainter &, const QRect &) {}

void TQXCustomControl::PaintFrame(QPainter &painter) const
{
    // An edge of 2 draws the sunken window panel; other positive widths draw a sunken shaded panel
    // of that width.
    if (FClientEdge == 2)
        qDrawWinPanel(&painter, rect(), palette(), true);
    else if (FClientEdge > 0)
        qDrawShadePanel(&painter, rect(), palette(), true, FClientEdge);
    // The corner between two shown bars is covered by neither, so it is filled with the window
    // colour.
    if (FVertBar->isVisibleTo(this) && FHorzBar->isVisibleTo(this))
        painter.fillRect(QRect(FVertBar->x(), FHorzBar->y(), FVertBar->width(), FHorzBar->height()),
                         palette().window());
}

// --- Qt events, translated ---

void TQXCustomControl::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The frame is painted in widget coordinates before the painter moves to the client origin and
    // clips to the client area.
    PaintFrame(painter);
    const QPoint origin = ClientOrigin();
    if (!origin.isNull()) {
        painter.translate(origin);
        painter.setClipRect(ClientRect(), Qt::IntersectClip);
    }
    // Paint gets the dirty rectangle in client coordinates.
    Paint(painter, event->rect().translated(-origin));
}

void TQXCustomControl::mousePressEvent(QMouseEvent *event)
{
    // Handed on in client coordinates, origin at the inner corner of the edge.
    const QPoint p = event->position().toPoint() - ClientOrigin();
    MouseDown(TQXKeyMap::MouseButton(event->button()), TQXKeyMap::ShiftState(event->modifiers(), event->buttons()), p.x(),
              p.y());
}

void TQXCustomControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint() - ClientOrigin();
    // Qt replaces the second press of a double click with this event; it still becomes a
    // MouseDown, with ShiftState given true as its third argument.
    MouseDown(TQXKeyMap::MouseButton(event->button()),
              TQXKeyMap::ShiftState(event->modifiers(), event->buttons(), true), p.x(), p.y());
}

void TQXCustomControl::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    MouseLeave();
}

void TQXCustomControl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint() - ClientOrigin();
    MouseMove(TQXKeyMap::ShiftState(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TQXCustomControl::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint() - ClientOrigin();
    MouseUp(TQXKeyMap::MouseButton(event->button()), TQXKeyMap::ShiftState(event->modifiers(), event->buttons()), p.x(),
            p.y());
}

void TQXCustomControl::keyPressEvent(QKeyEvent *event)
{
    int key = TQXKeyMap::VirtualKey(event->key(), event->modifiers());
    // A key without a virtual key skips KeyDown and only types its characters.
    if (key != VK_NONE) {
        // Kept as pressed, since a KeyDown handler may change key; PassesOnKey judges the
        // original.
        const int pressed = key;
        const TShiftState shift = TQXKeyMap::ShiftState(event->modifiers());
        KeyDown(key, shift);
        if (key == VK_NONE)
            return;  // swallowed: no character follows
        // By default Enter and Escape are left unaccepted so that a dialog's buttons act, and they
        // type no characters here.
        if (PassesOnKey(pressed, shift)) {
            event->ignore();  // on to the parent: a dialog's default or cancel button
            return;
        }
    }
    // The characters the key types, one at a time, as character messages would bring them.
    const QString text = event->text();
    // Null characters are skipped; each other one is offered by itself, and KeyPress may change
    // only its own copy.
    for (QChar c : text)
        if (!c.isNull())
            KeyPress(c);
}

void TQXCustomControl::keyReleaseEvent(QKeyEvent *event)
{
    int key = TQXKeyMap::VirtualKey(event->key(), event->modifiers());
    // Releases have no character stage.
    if (key != VK_NONE)
        KeyUp(key, TQXKeyMap::ShiftState(event->modifiers()));
}

void TQXCustomControl::wheelEvent(QWheelEvent *event)
{
    const TShiftState shift = TQXKeyMap::ShiftState(event->modifiers(), event->buttons());
    const QPoint p = event->position().toPoint() - ClientOrigin();
    // Accepted only when a wheel handler took it.
    event->setAccepted(MouseWheel(shift, event->angleDelta(), event->pixelDelta(), p));
}

bool TQXCustomControl::MouseWheel(TShiftState shift, QPoint angleDelta, QPoint, QPoint pos)
{
    // Only the vertical angle delta counts, one call per event whatever its size; a negative
    // delta, toward the user, is down. Horizontal or pixel-only motion is refused.
    const int delta = angleDelta.y();
    if (delta == 0)
        return false;
    return delta < 0 ? DoMouseWheelDown(shift, pos) : DoMouseWheelUp(shift, pos);
}

void TQXCustomControl::resizeEvent(QResizeEvent *)
{
    // Layout comes first, so Resize hooks see the final ClientRect.
    LayoutScrollBars();
    Resize();
}

void TQXCustomControl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    FocusChanged(true);
}

void TQXCustomControl::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    FocusChanged(false);
}

void TQXCustomControl::SetImeMode(TQXImeMode mode)
{
    FImeMode = mode;
    // Only ImeDisable turns input-method events off for the widget.
    setAttribute(Qt::WA_InputMethodEnabled, mode != TQXImeMode::ImeDisable);
}

// The default only releases the capture; it runs on deactivation, on blocking and from
// InputFailed.
void TQXCustomControl::CancelMode() { ReleaseCapture(); }

void TQXCustomControl::inputMethodEvent(QInputMethodEvent *event)
{
    // ImeStartComposition fires once per composition: when a preedit string appears after none.
    const bool composing = !event->preeditString().isEmpty();
    if (composing && !FComposing)
        ImeStartComposition();
    FComposing = composing;
    QWidget::inputMethodEvent(event);
}

bool TQXCustomControl::PassesOnKey(int key, TShiftState) const { return key == VK_RETURN || key == VK_ESCAPE; }

bool TQXCustomControl::focusNextPrevChild(bool next)
{
    // Refusing makes Qt deliver Tab and Shift+Tab to keyPressEvent.
    return !WantsTabKey() && QWidget::focusNextPrevChild(next);
}

void TQXCustomControl::HandleError(const std::exception &error)
{
    // OnError replaces the box entirely; otherwise the library's Exception shows its Message and
    // any other exception its what() text, read as UTF-8, in a critical box titled with the
    // application's display name.
    if (OnError) {
        OnError(error);
        return;
    }
    const auto *own = dynamic_cast<const Exception *>(&error);
    TQXHostDialogs::MessageBox(this, own != nullptr ? own->Message() : QString::fromUtf8(error.what()),
                               QGuiApplication::applicationDisplayName(), QMessageBox::Critical);
}

void TQXCustomControl::InputFailed(const std::exception *error) noexcept
{
    // noexcept, so everything it calls is caught: a throwing CancelMode or error handler is logged
    // and dropped, and a null error reports a generic message.
    try {
        CancelMode();
        if (error != nullptr)
            HandleError(*error);
        else
            HandleError(Exception(QStringLiteral("Unknown error")));
    } catch (...) {
        qWarning("QXGrids: an error handler raised an error of its own; it was dropped");
    }
}

bool TQXCustomControl::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        // Qt leaves the areas under the scroll bars out of this widget's paints: what was marked
        // there is the bars' to paint, and must not keep every later Update repainting them.
        FPendingUpdate -= static_cast<QPaintEvent *>(event)->region();
        for (const QScrollBar *bar : {FVertBar, FHorzBar})
            if (bar->isVisibleTo(this))
                FPendingUpdate -= bar->geometry();
        break;
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
        // Losing activation or being blocked by a modal window ends captured modes, so no grab
        // outlives them.
        CancelMode();
        break;
    case QEvent::ShortcutOverride: {
        // Accepting it hands the key to keyPressEvent instead of a shortcut of the window.
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = TQXKeyMap::VirtualKey(keyEvent->key(), keyEvent->modifiers());
        // BindsKey decides which keys the control claims over the window's shortcuts.
        if (key != VK_NONE && BindsKey(key, TQXKeyMap::ShiftState(keyEvent->modifiers()))) {
            event->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    // handled starts true, so an event whose dispatch does not finish counts as handled.
    bool handled = true;
    Guard([&] { handled = QWidget::event(event); });
    return handled;
}

} // namespace QXGrids
