/*
 * Wraps the application clipboard: plain text through QClipboard's text calls, and several formats
 * at once as one QMimeData that the clipboard owns once set. The readers look at the current mime
 * data and answer false or an empty array when there is none.
 */
#include "HostClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace QXGrids {

namespace {

const QMimeData *Current() { return QGuiApplication::clipboard()->mimeData(); }

} // namespace

QString TQXHostClipboard::FormatMimeType(const QString &name) { return QStringLiteral("application/x-qxgrids-") + name; }

void TQXHostClipboard::SetText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

QString TQXHostClipboard::GetText() { return QGuiApplication::clipboard()->text(); }

bool TQXHostClipboard::HasText()
{
    const QMimeData *data = Current();
    return data && data->hasText();
}

void TQXHostClipboard::SetData(const QString &text, const std::vector<std::pair<QString, QByteArray>> &formats)
{
    auto *data = new QMimeData;
    // A null text adds no text/plain, while an empty but non-null text still does.
    if (!text.isNull())
        data->setText(text);
    for (const auto &format : formats)
        data->setData(format.first, format.second);
    QGuiApplication::clipboard()->setMimeData(data);  // the clipboard takes ownership
}

bool TQXHostClipboard::HasFormat(const QString &mimeType)
{
    const QMimeData *data = Current();
    return data && data->hasFormat(mimeType);
}

QByteArray TQXHostClipboard::GetData(const QString &mimeType)
{
    const QMimeData *data = Current();
    return data ? data->data(mimeType) : QByteArray();
}

void TQXHostClipboard::Clear() { QGuiApplication::clipboard()->clear(); }

} // namespace QXGrids
