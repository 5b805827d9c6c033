/*
 * Shows and hides the grid's single hint through the host dialogs, remembering which object the
 * shown hint is about. Show hides any earlier hint before showing a new one, and Hide is a no-op
 * while nothing shows, so the destructor can always call it. WrapText breaks the text into lines
 * in the tooltip font.
 */
#include "HintManager.h"

#include "GridView.h"

#include <qxgrids/host/HostDialogs.h>

#include <QFontMetrics>
#include <QTextLayout>
#include <QToolTip>

namespace QXGrids {

TQXGridHintManager::~TQXGridHintManager() { Hide(); }

void TQXGridHintManager::Show(int x, int y, const void *data, const QString &hint)
{
    // A hint about another object, or any hint after Hide, passes; the same object while showing
    // returns early.
    if (FShowing && data == FData)
        return;
    Hide();
    FData = data;
    FShowing = true;
    // The client point becomes a screen point on the owner.
    TQXHostDialogs::ShowHint(FOwner->ClientToScreen(QPoint(x, y)), WrapText(hint, MaxWidth), FOwner);
}

void TQXGridHintManager::Hide()
{
    if (!FShowing)
        return;
    FShowing = false;
    FData = nullptr;
    TQXHostDialogs::HideHint();
}

QString TQXGridHintManager::WrapText(const QString &text, int width)
{
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, QToolTip::font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Each line gets the width before the next is created, so QTextLayout breaks the text
            // at `width` pixels, at a word boundary where it can.
            line.setLineWidth(width);
            // Trimming drops the spaces left at the break points.
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (paragraph.isEmpty())
            lines << QString();
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace QXGrids
