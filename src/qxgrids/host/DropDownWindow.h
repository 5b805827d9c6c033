#pragma once

#include <QFrame>
#include <QPointer>

#include <functional>

namespace QXGrids {

// The window every drop-down of the library opens in (lists, calendars, small grids): a
// Qt::Popup frame that hosts one content widget and takes mouse and keyboard while open.
//
// Keys typed while open: Enter accepts and Escape restores (both asked through
// OnRequestCloseUp and consumed), Alt+Up and Alt+Down accept; the content's navigation keys
// (IsContentKey) go to the content; everything else - characters, Backspace, Delete, Left,
// Right, input-method composition - goes on to the key target (the control that opened the
// drop-down), so typing keeps editing while the list is open.
//
// A press outside closes without accepting and is then delivered again to the widget under
// the pointer, with IsCloseUpReplay() true for the time of that delivery: a drop-down button
// ignores such a press, so a click on the open drop-down's own button closes it instead of
// closing and reopening it.
class TQXDropDownWindow : public QFrame {
    Q_OBJECT
public:
    // owner: the control the drop-down belongs to (the Qt parent, and the first key target).
    explicit TQXDropDownWindow(QWidget *owner);
    ~TQXDropDownWindow() override;

    // The widget shown inside, filling the frame; owned once set. Focus stays with the key
    // target, so the content gets no keyboard focus of its own.
    QWidget *GetContent() const { return FContent; }
    void SetContent(QWidget *content);
    QWidget *GetKeyTarget() const { return FKeyTarget.data(); }
    void SetKeyTarget(QWidget *target) { FKeyTarget = target; }

    // Where a drop-down of `size` goes for `anchor` (both in screen coordinates) inside
    // `available` (the screen's available area): below the anchor, left edges aligned; above
    // it when there is no room below and more room above; moved left, then right, to stay
    // inside horizontally.
    static QRect Place(const QRect &anchor, const QSize &size, const QRect &available);

    // Opens at Place(anchor, size, the anchor's screen); nothing when already open.
    void DropDown(const QRect &anchor, const QSize &size);
    // Closes and fires OnCloseUp(accept); nothing when closed.
    void CloseUp(bool accept);
    bool IsOpen() const { return FOpen; }

    // A close asked for by a key or a press outside; without a handler the window closes.
    std::function<void(bool accept)> OnRequestCloseUp;
    std::function<void()> OnDropDown;
    std::function<void(bool accept)> OnCloseUp;

    // True only while a press that closed a drop-down is being delivered again.
    static bool IsCloseUpReplay();
    // Whether a press outside is delivered again after the close (on by default); a drop-down
    // that is a list of its own, opened by no button, swallows it.
    bool GetReplayOutsidePress() const { return FReplayOutsidePress; }
    void SetReplayOutsidePress(bool value) { FReplayOutsidePress = value; }

protected:
    void RequestCloseUp(bool accept);
    // Keys for the content: Up, Down, Page Up, Page Down, Home and End without Alt.
    virtual bool IsContentKey(const QKeyEvent *event) const;

    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ReplayPress(const QMouseEvent &press);
    void Forward(QWidget *receiver, QEvent *event);

    QWidget *FContent = nullptr;
    QPointer<QWidget> FKeyTarget;
    bool FOpen = false;
    bool FClosing = false;
    bool FForwarding = false;  // a key is on its way to the content or the key target
    bool FReplayOutsidePress = true;
};

} // namespace QXGrids
