#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace QXGrids {

// The system clipboard through QClipboard: text as text/plain, other formats as named MIME
// types. Several formats put in one call travel together, as one clipboard entry.
class TQXHostClipboard {
public:
    // The MIME type a registered format name travels under: "application/x-qxgrids-" + name.
    static QString FormatMimeType(const QString &name);

    static void SetText(const QString &text);
    static QString GetText();
    static bool HasText();

    // Replaces the clipboard with the given text (when not null) and formats.
    static void SetData(const QString &text, const std::vector<std::pair<QString, QByteArray>> &formats);
    static bool HasFormat(const QString &mimeType);
    static QByteArray GetData(const QString &mimeType);
    static void Clear();
};

} // namespace QXGrids
