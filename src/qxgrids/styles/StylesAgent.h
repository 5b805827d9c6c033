#pragma once

#include "StyleBag.h"

namespace QXGrids {

// Reads and writes the style entries of one bag by property name, as text (style archive,
// dynamic styles, style tools). Names here match exactly; without a bag every query answers
// false or empty and writes do nothing.
class TQXGridStylesAgent {
public:
    explicit TQXGridStylesAgent(TQXGridStyleBag *styles = nullptr) : FStyles(styles) {}

    TQXGridStyleBag *GetStyles() const { return FStyles; }
    void SetStyles(TQXGridStyleBag *styles) { FStyles = styles; }

    // The 34 property names of the style entries.
    static QStringList GetNames();
    bool HasValue(TQXGridViewStyleEntry styleEntry) const;
    bool HasValue(const QString &name) const;  // false for unknown names
    QString GetValue(const QString &name) const;
    void SetValue(const QString &name, const QString &text);
    static TQXGridViewStyleEntry GetEntry(const QString &name);  // STYLE_INVALID when unknown
    static QString GetDescription(const QString &name);          // empty when unknown

private:
    TQXGridStyleBag *FStyles;  // not owned
};

// Annotates a style property with its entry and description, for the style tools.
class TQXGridViewStyleAttribute {
public:
    TQXGridViewStyleAttribute(TQXGridViewStyleEntry entry, const QString &description)
        : FEntry(entry), FDescription(description)
    {
    }
    TQXGridViewStyleEntry GetEntry() const { return FEntry; }
    const QString &GetDescription() const { return FDescription; }

private:
    TQXGridViewStyleEntry FEntry;
    QString FDescription;
};

} // namespace QXGrids
