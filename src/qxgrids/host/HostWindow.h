#pragma once

#include "KeyMap.h"
#include "ScrollBarAdapter.h"

#include <qxgrids/common/Loading.h>

#include <QRegion>
#include <QWidget>

#include <exception>
#include <functional>

class QScrollBar;

namespace QXGrids {

// How a control wants the input method: off, or on (whether it opens or stays closed at first
// is left to the platform's input method).
enum class TQXImeMode { ImeDisable, ImeClose, ImeOpen, ImeDontCare };

// The window control base the library's controls derive from: a QWidget with its own two
// scroll bars, focus, mouse capture, cursor and client geometry, and input hooks that receive
// Qt's events already translated into virtual keys, shift states and mouse buttons.
//
// Each input hook's base implementation fires the matching event; overrides call it first.
// The client area is the widget less the strips of the visible scroll bars.
class TQXCustomControl : public QWidget, public TQXLoadable {
public:
    explicit TQXCustomControl(QWidget *parent = nullptr);
    ~TQXCustomControl() override;

    // Window state.
    bool HandleAllocated() const { return testAttribute(Qt::WA_WState_Created); }
    bool IsDesigning() const { return FDesigning; }
    void SetDesigning(bool value) { FDesigning = value; }
    bool IsDestroying() const { return FDestroying; }
    // Loading (BeginLoading ... EndLoading, then Loaded) is the TQXLoadable bracket.
    // An opaque control paints every pixel of its updates, so nothing is erased first.
    bool IsOpaque() const { return testAttribute(Qt::WA_OpaquePaintEvent); }
    void SetOpaque(bool value);

    // Painting: Invalidate marks for the next paint, Update paints the pending updates at once
    // (those marked through Invalidate and InvalidateRect). Rectangles are client coordinates.
    virtual void Invalidate();
    void InvalidateRect(const QRect &r);
    void Update();
    // What is marked for the next paint and not yet painted, in widget coordinates.
    const QRegion &GetPendingUpdate() const { return FPendingUpdate; }

    // Focus. A control that is no tab stop still takes focus by click or SetFocus.
    bool CanFocus() const;
    void SetFocus();
    bool Focused() const { return hasFocus(); }
    bool GetTabStop() const { return focusPolicy() == Qt::StrongFocus; }
    void SetTabStop(bool value);

    // Mouse capture: every mouse event goes to the capturing control until released.
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const { return mouseGrabber() == this; }

    // The input method mode; with ImeDisable the control receives no composition at all.
    TQXImeMode GetImeMode() const { return FImeMode; }
    void SetImeMode(TQXImeMode mode);

    Qt::CursorShape GetCursor() const { return cursor().shape(); }
    void SetCursor(Qt::CursorShape shape) { setCursor(shape); }

    // Client coordinates start at the client area's top-left corner, inside the edge.
    QRect ClientRect() const;
    int ClientWidth() const { return ClientRect().width(); }
    int ClientHeight() const { return ClientRect().height(); }
    QPoint ClientOrigin() const { return QPoint(FClientEdge, FClientEdge); }
    QPoint ClientToScreen(QPoint p) const { return mapToGlobal(p + ClientOrigin()); }
    QPoint ScreenToClient(QPoint p) const { return mapFromGlobal(p) - ClientOrigin(); }
    // A sunken edge of this many pixels around the client area and the scroll bars, as a
    // window border draws it (0: none).
    int GetClientEdge() const { return FClientEdge; }
    void SetClientEdge(int width);

    // Scroll bars in the window system's range terms; showing or hiding one resizes the
    // client area.
    void SetScrollInfo(Qt::Orientation bar, const TQXScrollInfo &info);
    TQXScrollInfo GetScrollInfo(Qt::Orientation bar) const;
    TQXScrollBarAdapter &ScrollBar(Qt::Orientation bar) const;

    // Events fired by the base hooks.
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseDown;
    std::function<void(TShiftState, int x, int y)> OnMouseMove;
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseUp;
    std::function<void(int &key, TShiftState)> OnKeyDown;
    std::function<void(int &key, TShiftState)> OnKeyUp;
    std::function<void(QChar &key)> OnKeyPress;
    std::function<void()> OnResize;
    // Where errors of the control's input end. Qt lets no exception cross its event loop or a
    // signal, so every event of the control (keys, mouse, wheel, focus, resizes), its scroll
    // bars' actions and what runs through Guard are caught: the control ends any mode
    // (CancelMode) and hands the error to HandleError, which fires this event or, when it is
    // not set, shows the message in a box through the host dialogs. Paint errors have their
    // own event.
    std::function<void(const std::exception &error)> OnError;
    // Runs an input handler (a timer's, an editor's or a popup's slot) under the error guard;
    // false when it raised.
    template <typename Fn> bool Guard(Fn &&handler) noexcept
    {
        try {
            handler();
            return true;
        } catch (const std::exception &error) {
            InputFailed(&error);
        } catch (...) {
            InputFailed(nullptr);
        }
        return false;
    }

protected:
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // The pointer left the control.
    virtual void MouseLeave() {}
    // Setting key to VK_NONE swallows it: no character follows.
    virtual void KeyDown(int &key, TShiftState shift);
    virtual void KeyUp(int &key, TShiftState shift);
    // Setting key to a null character swallows it.
    virtual void KeyPress(QChar &key);
    // True when the wheel turn was handled.
    virtual bool DoMouseWheelDown(TShiftState shift, QPoint pos);
    virtual bool DoMouseWheelUp(TShiftState shift, QPoint pos);
    // Every wheel event as Qt reports it: angle in eighths of a degree (120 a notch, less from
    // fine wheels), pixels from touchpads that report them (else null), both axes. The base
    // turns a vertical angle into one DoMouseWheelDown or DoMouseWheelUp.
    virtual bool MouseWheel(TShiftState shift, QPoint angleDelta, QPoint pixelDelta, QPoint pos);
    virtual void Resize();
    virtual void FocusChanged(bool focused);
    // An input method starts composing a character (the first preedit text after none).
    virtual void ImeStartComposition() {}
    // Another window takes over (a dialog opens, the window is deactivated): drags and other
    // modes end here. The base releases the mouse capture.
    virtual void CancelMode();
    // An input handler raised: the default fires OnError, or shows a message box without one.
    virtual void HandleError(const std::exception &error);
    // Whether the control takes Tab and Shift+Tab as keys rather than leaving them to move
    // the focus to the next control.
    virtual bool WantsTabKey() const { return false; }
    // Whether the control uses the key, so that no shortcut of the window takes it first.
    virtual bool BindsKey(int, TShiftState) const { return false; }
    // Whether a key that reached KeyDown unswallowed goes on to the parent (a dialog's Enter
    // and Escape buttons); the base passes on Enter and Escape.
    virtual bool PassesOnKey(int key, TShiftState shift) const;
    // A scroll bar action; the owner sets the new position.
    virtual void Scrolled(Qt::Orientation bar, TQXScrollCode code, int trackPos);
    // Paints the update region, whose bounding box is clip, in client coordinates.
    virtual void Paint(QPainter &painter, const QRect &clip);
    // Draws the client edge and the corner between two visible scroll bars, in widget
    // coordinates; paint events that do not call Paint through the base call it themselves.
    void PaintFrame(QPainter &painter) const;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Ends any mode and hands the error (nil: not a std::exception) to HandleError, itself
    // guarded: an error in the error handler is dropped rather than let through to Qt.
    void InputFailed(const std::exception *error) noexcept;
    void LayoutScrollBars();

    QScrollBar *FHorzBar;
    QScrollBar *FVertBar;
    TQXScrollBarAdapter *FHorz;
    TQXScrollBarAdapter *FVert;
    bool FDesigning = false;
    bool FDestroying = false;
    TQXImeMode FImeMode = TQXImeMode::ImeDontCare;
    bool FComposing = false;  // a preedit text is showing
    int FClientEdge = 0;
    QRegion FPendingUpdate;  // marked through Invalidate/InvalidateRect and not yet painted
};

} // namespace QXGrids
