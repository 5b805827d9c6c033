/*
 * Maps style property names to one bag's entries through the style entry table; every instance
 * call answers false or empty when no bag is set.
 */
#include "StylesAgent.h"

#include "StyleEntryTable_p.h"

namespace QXGrids {

QStringList TQXGridStylesAgent::GetNames() { return TQXStyleEntryTable::Names(); }

bool TQXGridStylesAgent::HasValue(TQXGridViewStyleEntry styleEntry) const
{
    return FStyles != nullptr && FStyles->HasValue(styleEntry);
}

bool TQXGridStylesAgent::HasValue(const QString &name) const
{
    // Find runs with its default case-sensitive matching, so a name that differs only in case
    // counts as unknown and answers false.
    const TQXStyleEntryInfo *info = TQXStyleEntryTable::Find(name);
    return info != nullptr && HasValue(info->Entry);
}

QString TQXGridStylesAgent::GetValue(const QString &name) const
{
    // The name is passed on unchanged to the bag's own GetValue.
    return FStyles != nullptr ? FStyles->GetValue(name) : QString();
}

void TQXGridStylesAgent::SetValue(const QString &name, const QString &text)
{
    if (FStyles != nullptr)
        FStyles->SetValue(name, text);
}

TQXGridViewStyleEntry TQXGridStylesAgent::GetEntry(const QString &name)
{
    const TQXStyleEntryInfo *info = TQXStyleEntryTable::Find(name);
    return info != nullptr ? info->Entry : STYLE_INVALID;
}

QString TQXGridStylesAgent::GetDescription(const QString &name)
{
    const TQXStyleEntryInfo *info = TQXStyleEntryTable::Find(name);
    return info != nullptr ? info->Description : QString();
}

} // namespace QXGrids
