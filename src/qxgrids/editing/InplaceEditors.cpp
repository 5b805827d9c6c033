#include "InplaceEditors.h"

#include <qxgrids/drawing/Font.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/styles/ViewStyles.h>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace QXGrids {

namespace {

// The character a key event types; Backspace counts as one, as it does for a text control.
QChar CharOf(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace)
        return QChar(0x08);
    const QString text = event->text();
    return text.isEmpty() ? QChar() : text.at(0);
}

// Backspace and every printable character start an edit, whatever the script: a layout without
// an input method types Cyrillic, Greek or Hangul directly.
bool TypesText(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x08 || (u >= 0x20 && u != 0x7F && (u <= 0xFF || c.isPrint()));
}

} // namespace

// --- Shared ---------------------------------------------------------------------------------------------------

bool TQXGridInplaceControl::GetEditing() const { return !FWidget->isHidden() && FWidget->width() > 0; }

void TQXGridInplaceControl::SetReadOnly(bool value)
{
    ApplyReadOnly(value);
    ApplyInputMethod();
}

void TQXGridInplaceControl::SetText(const QString &value)
{
    FSetting = true;
    ApplyText(value);
    FSetting = false;
}

void TQXGridInplaceControl::SetImeMode(TQXImeMode value)
{
    FImeMode = value;
    ApplyInputMethod();
}

void TQXGridInplaceControl::ApplyInputMethod()
{
    FWidget->setAttribute(Qt::WA_InputMethodEnabled, CanModify() && FImeMode != TQXImeMode::ImeDisable);
    Qt::InputMethodHints hints = FWidget->inputMethodHints() & ~Qt::ImhPreferLatin;
    if (FImeMode == TQXImeMode::ImeClose)
        hints |= Qt::ImhPreferLatin;
    FWidget->setInputMethodHints(hints);
}

void TQXGridInplaceControl::SetEditColumn(const TQXGridDataColumn *column)
{
    if (column == nullptr)
        return;
    if (const TQXFont *font = column->GetStyles()->GetFont())
        FWidget->setFont(font->ToFont());
    SetImeName(column->GetImeName());
    SetImeMode(column->GetImeMode());
}

void TQXGridInplaceControl::RequestStart()
{
    FStarted = false;
    if (OnStarted)
        OnStarted();
    if (FStarted)
        SelectAllText();
}

// The key first (the cell editor hands the grid's keys back), then the character: typing into a
// prepared control asks to start. A control that is still only prepared takes no key at all:
// its text is not the cell's yet, so nothing may edit, cut or copy it.
bool TQXGridInplaceControl::KeyPressed(QKeyEvent *event)
{
    int key = TQXKeyMap::VirtualKey(event->key(), event->modifiers());
    if (key != VK_NONE && OnKeyDown) {
        OnKeyDown(key, TQXKeyMap::ShiftState(event->modifiers()));
        if (key == VK_NONE)
            return true;
    }
    QChar c = CharOf(event);
    if (c.isNull())
        return !GetEditing();
    // Ctrl with a letter is a command; Ctrl+Alt is AltGr on some layouts and types.
    const Qt::KeyboardModifiers held = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool typing = TypesText(c) && held != Qt::ControlModifier;
    if (typing && CanModify() && !GetEditing())
        RequestStart();
    if (OnKeyPress) {
        OnKeyPress(c);
        if (c.isNull())
            return true;
    }
    return !GetEditing();
}

// The first text of a composition (or a commit without one) starts the edit as a key would.
bool TQXGridInplaceControl::InputMethod(QInputMethodEvent *event)
{
    if (!CanModify()) {
        FComposing = false;
        return true;
    }
    const bool composing = !event->preeditString().isEmpty();
    const bool typing = (composing && !FComposing) || !event->commitString().isEmpty();
    FComposing = composing;
    if (typing && !GetEditing())
        RequestStart();
    return typing && !GetEditing();
}

void TQXGridInplaceControl::TextChanged()
{
    if (!FSetting && OnChange)
        Guarded(OnChange);
}

void TQXGridInplaceControl::Guarded(const std::function<void()> &handler) noexcept
{
    if (auto *host = dynamic_cast<TQXCustomControl *>(FWidget->parentWidget())) {
        host->Guard(handler);
        return;
    }
    try {
        handler();
    } catch (...) {
        // A control outside a grid has nowhere to report to; Qt must not see the error.
    }
}

// --- One line -------------------------------------------------------------------------------------------------

TQXGridInplaceEditor::TQXGridInplaceEditor(QWidget *parent) : QLineEdit(parent), TQXGridInplaceControl(this)
{
    setFrame(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QLineEdit::textChanged, this, [this] { TextChanged(); });
}

// Every key stays here unless the cell editor handed it back: none reaches the grid twice.
void TQXGridInplaceEditor::keyPressEvent(QKeyEvent *event)
{
    Guarded([&] {
        if (!KeyPressed(event))
            QLineEdit::keyPressEvent(event);
    });
    event->accept();
}

void TQXGridInplaceEditor::inputMethodEvent(QInputMethodEvent *event)
{
    Guarded([&] {
        if (!InputMethod(event))
            QLineEdit::inputMethodEvent(event);
    });
    event->accept();
}

// --- Multi-line -----------------------------------------------------------------------------------------------

TQXGridMultiLineEditor::TQXGridMultiLineEditor(QWidget *parent)
    : QPlainTextEdit(parent)
    , TQXGridInplaceControl(this)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
}

bool TQXGridMultiLineEditor::IsCaretFirst() const
{
    const QTextCursor cursor = textCursor();
    return !cursor.hasSelection() && cursor.atStart();
}

bool TQXGridMultiLineEditor::IsCaretLast() const
{
    const QTextCursor cursor = textCursor();
    return !cursor.hasSelection() && cursor.atEnd();
}

Qt::Alignment TQXGridMultiLineEditor::GetAlignment() const { return document()->defaultTextOption().alignment(); }

void TQXGridMultiLineEditor::SetAlignment(Qt::Alignment value)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(value);
    document()->setDefaultTextOption(option);
}

void TQXGridMultiLineEditor::keyPressEvent(QKeyEvent *event)
{
    Guarded([&] {
        if (KeyPressed(event))
            return;
        const bool lineBreak = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                               event->modifiers().testFlag(Qt::ControlModifier);
        if (!lineBreak)
            QPlainTextEdit::keyPressEvent(event);
        else if (CanModify())
            insertPlainText(QStringLiteral("\n"));
    });
    event->accept();
}

void TQXGridMultiLineEditor::inputMethodEvent(QInputMethodEvent *event)
{
    Guarded([&] {
        if (!InputMethod(event))
            QPlainTextEdit::inputMethodEvent(event);
    });
    event->accept();
}

} // namespace QXGrids
