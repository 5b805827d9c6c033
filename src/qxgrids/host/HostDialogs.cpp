/*
 * Routes message boxes and hints through optional process-wide hooks held in function-local
 * statics; a set hook answers instead of the real modal box or tooltip and gets no parent or owner
 * widget.
 */
#include "HostDialogs.h"

#include <QToolTip>

#include <utility>

namespace QXGrids {

namespace {

TQXHostDialogs::MessageHook &MessageHookRef()
{
    static TQXHostDialogs::MessageHook hook;
    return hook;
}

TQXHostDialogs::HintHook &HintHookRef()
{
    static TQXHostDialogs::HintHook hook;
    return hook;
}

} // namespace

void TQXHostDialogs::SetMessageHook(MessageHook hook) { MessageHookRef() = std::move(hook); }

void TQXHostDialogs::SetHintHook(HintHook hook) { HintHookRef() = std::move(hook); }

QMessageBox::StandardButton TQXHostDialogs::MessageBox(QWidget *parent, const QString &text, const QString &caption,
                                                       QMessageBox::Icon icon, QMessageBox::StandardButtons buttons)
{
    if (const auto &hook = MessageHookRef())
        return hook(text, caption, icon, buttons);
    QMessageBox box(icon, caption, text, buttons, parent);
    // exec returns the chosen standard button as an int, cast back to the enum.
    return QMessageBox::StandardButton(box.exec());
}

void TQXHostDialogs::ShowHint(QPoint globalPos, const QString &text, QWidget *owner)
{
    if (const auto &hook = HintHookRef()) {
        hook(globalPos, text);
        return;
    }
    // Without a hook an empty text hides whatever tooltip is showing.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, text, owner);
}

} // namespace QXGrids
