#pragma once

#include <QMessageBox>
#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

namespace QXGrids {

// Message boxes and the hint window, behind hooks that tests (or an application) answer
// instead of the real modal box and tooltip.
class TQXHostDialogs {
public:
    using MessageHook = std::function<QMessageBox::StandardButton(const QString &text, const QString &caption,
                                                                  QMessageBox::Icon icon,
                                                                  QMessageBox::StandardButtons buttons)>;
    // An empty text hides the hint.
    using HintHook = std::function<void(QPoint globalPos, const QString &text)>;

    // Null restores the real message box / tooltip.
    static void SetMessageHook(MessageHook hook);
    static void SetHintHook(HintHook hook);

    // The button the user chose.
    static QMessageBox::StandardButton MessageBox(QWidget *parent, const QString &text, const QString &caption,
                                                  QMessageBox::Icon icon = QMessageBox::Information,
                                                  QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    static void ShowHint(QPoint globalPos, const QString &text, QWidget *owner = nullptr);
    static void HideHint() { ShowHint(QPoint(), QString()); }
};

} // namespace QXGrids
