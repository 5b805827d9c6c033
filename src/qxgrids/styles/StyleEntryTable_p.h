#pragma once

// The table of style entries with a property; used only inside the library.

#include "StyleEnums.h"

#include <QMetaEnum>
#include <QString>
#include <QStringList>

#include <span>

namespace QXGrids {

// How a style entry's value is held and written as text.
enum class TQXStyleValueKind { Fill, Stroke, Font, Enumeration, Integer, String };

// One style entry with a property: its name, description (shown by the style tools, kept as
// written), kind and, for scalar entries, the library default.
struct TQXStyleEntryInfo {
    TQXGridViewStyleEntry Entry;
    QString Name;
    QString Description;
    TQXStyleValueKind Kind;
    int Default;     // scalar entries; graphic defaults come from the drawing constants
    QMetaEnum Enum;  // enumeration entries
};

// The 34 entries that have a property, in entry order. Built once per process.
class TQXStyleEntryTable {
public:
    static std::span<const TQXStyleEntryInfo> All();
    // Null for entries without a property (STYLE_INVALID, STYLE_ALL, BACKGROUND_IMAGE).
    static const TQXStyleEntryInfo *Of(TQXGridViewStyleEntry entry);
    static const TQXStyleEntryInfo *Find(const QString &name, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    static QStringList Names();
};

} // namespace QXGrids
