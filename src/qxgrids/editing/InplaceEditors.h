#pragma once

// The in-place controls of the text cell editors: a one-line edit (TQXGridInplaceEditor) and a
// multi-line edit (TQXGridMultiLineEditor). A cell editor keeps its control focused but
// zero-sized until the user types; the control then asks to start (OnStarted), and the cell
// editor sizes it over the cell. Keys go to the cell editor first (OnKeyDown, then OnKeyPress
// for the character), which hands the grid's keys back; what it leaves acts in the control.
//
// Input methods: ImeDisable turns the input method off; ImeClose asks for Latin input
// (Qt::ImhPreferLatin), which is a hint the platform may ignore; ImeOpen and ImeDontCare leave
// the input method as the platform has it: Qt cannot switch an input method on. ImeName has no
// counterpart in Qt (the platform chooses the input method) and is only kept.

#include <qxgrids/host/HostWindow.h>
#include <qxgrids/host/KeyMap.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

class QInputMethodEvent;
class QKeyEvent;

namespace QXGrids {

class TQXGridDataColumn;

// What both controls share: the notifications, the started mark, starting by typing, the
// column's font and input method. Not a widget itself: each control is one and passes its
// events here first.
class TQXGridInplaceControl {
public:
    virtual ~TQXGridInplaceControl() = default;

    std::function<void()> OnStarted;  // a keystroke asks to start editing
    std::function<void()> OnChange;   // the user changed the text
    std::function<void(int &key, TShiftState shift)> OnKeyDown;  // VK_NONE consumes the key
    std::function<void(QChar &key)> OnKeyPress;                  // a null character consumes it

    QWidget *GetWidget() const { return FWidget; }

    // Set while the cell editor reports changes (between its BeginEdit and EndEdit).
    bool GetStarted() const { return FStarted; }
    void SetStarted(bool value) { FStarted = value; }
    // Active: shown and sized over a cell (a prepared control is zero-sized).
    bool GetEditing() const;

    bool CanModify() const { return !GetReadOnly(); }
    virtual bool GetReadOnly() const = 0;
    // Read-only takes no typing, no paste, no input method and never asks to start.
    void SetReadOnly(bool value);

    virtual QString GetText() const = 0;
    // Shows a text without reporting a change: what the cell holds is no edit.
    void SetText(const QString &value);
    virtual void SelectAllText() = 0;
    // The caret at the start or the end of the text, with nothing selected.
    virtual bool IsCaretFirst() const = 0;
    virtual bool IsCaretLast() const = 0;
    // Empties the text as the user would: the change is reported.
    void ClearText() { ApplyText(QString()); }

    TQXImeMode GetImeMode() const { return FImeMode; }
    void SetImeMode(TQXImeMode value);
    const QString &GetImeName() const { return FImeName; }
    void SetImeName(const QString &value) { FImeName = value; }
    // The column's font (from its styles) and input method.
    void SetEditColumn(const TQXGridDataColumn *column);

    // Raises OnStarted; when that started the edit, selects all so typing replaces the text.
    void RequestStart();

protected:
    explicit TQXGridInplaceControl(QWidget *widget) : FWidget(widget) {}

    // Each returns true when the event is used up before the control's own handling.
    bool KeyPressed(QKeyEvent *event);
    bool InputMethod(QInputMethodEvent *event);
    void TextChanged();
    // No error crosses Qt's event loop: one raised by a handler goes to the grid's error funnel.
    void Guarded(const std::function<void()> &handler) noexcept;
    virtual void ApplyText(const QString &value) = 0;
    virtual void ApplyReadOnly(bool value) = 0;

private:
    void ApplyInputMethod();

    QWidget *FWidget;
    bool FStarted = false;
    bool FSetting = false;
    bool FComposing = false;
    TQXImeMode FImeMode = TQXImeMode::ImeDontCare;
    QString FImeName;
};

// One line of text, framed by nothing: the cell shows around it.
class TQXGridInplaceEditor : public QLineEdit, public TQXGridInplaceControl {
    Q_OBJECT
public:
    explicit TQXGridInplaceEditor(QWidget *parent = nullptr);

    bool GetReadOnly() const override { return isReadOnly(); }
    QString GetText() const override { return text(); }
    void SelectAllText() override { selectAll(); }
    bool IsCaretFirst() const override { return !hasSelectedText() && cursorPosition() == 0; }
    bool IsCaretLast() const override { return !hasSelectedText() && cursorPosition() == text().length(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab reaches keyPressEvent
    void ApplyText(const QString &value) override { setText(value); }
    void ApplyReadOnly(bool value) override { setReadOnly(value); }
};

// Wrapped lines; Ctrl+Enter breaks a line (Enter belongs to the grid).
class TQXGridMultiLineEditor : public QPlainTextEdit, public TQXGridInplaceControl {
    Q_OBJECT
public:
    explicit TQXGridMultiLineEditor(QWidget *parent = nullptr);

    bool GetReadOnly() const override { return isReadOnly(); }
    QString GetText() const override { return toPlainText(); }
    void SelectAllText() override { selectAll(); }
    bool IsCaretFirst() const override;
    bool IsCaretLast() const override;
    Qt::Alignment GetAlignment() const;
    void SetAlignment(Qt::Alignment value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool focusNextPrevChild(bool) override { return false; }
    void ApplyText(const QString &value) override { setPlainText(value); }
    void ApplyReadOnly(bool value) override { setReadOnly(value); }
};

} // namespace QXGrids
