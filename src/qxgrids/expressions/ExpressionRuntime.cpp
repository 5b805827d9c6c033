/*
 * Maps identifier names to integer keys and back. FIdents answers name lookups for the parser, and
 * FOrder keeps the same pairs in registration order for reverse lookups in error messages. The
 * base evaluation methods only raise, so a runtime that subclasses this one supplies the values.
 */
#include "ExpressionRuntime.h"

#include "SyntaxError.h"

#include <qxgrids/common/Exceptions.h>

namespace QXGrids {

void TQXExpressionRuntime::AddIdent(int ident, const QString &key)
{
    if (key.isEmpty())
        throw Exception(QStringLiteral("Identifier literal must be not empty"));
    // The duplicate check comes before both inserts, so FIdents and FOrder always hold the same
    // pairs.
    if (FIdents.contains(key))
        throw Exception(QStringLiteral("Identifier literal is already registered"));
    FIdents.insert(key, ident);
    FOrder.append({key, ident});
}

bool TQXExpressionRuntime::IsIdentifier(const QString &token, int &ident, bool raiseError) const
{
    // Only the token is lowercased here, not the stored key, so a key registered with capitals is
    // never found.
    const auto found = FIdents.constFind(token.toLower());
    if (found != FIdents.cend()) {
        ident = found.value();
        return true;
    }
    if (raiseError)
        throw TQXSyntaxError::Create(QStringLiteral("Token is a not valid Identifier: ") + token);
    return false;
}

QString TQXExpressionRuntime::GetIdentName(int ident) const
{
    // A linear scan in registration order; only names are checked for uniqueness, so when two
    // names share a key the earlier one is returned.
    for (const auto &[name, key] : FOrder)
        if (key == ident)
            return name;
    return QString();
}

QString TQXExpressionRuntime::NameOrNumber(int ident) const
{
    const QString name = GetIdentName(ident);
    // An unregistered key falls back to its number, so key 7 reads "7" in the messages below.
    return name.isEmpty() ? QString::number(ident) : name;
}

TQXValue TQXExpressionRuntime::EvaluateIdent(int ident)
{
    throw Exception(QStringLiteral("Invalid identifier key: ") + NameOrNumber(ident));
}

TQXValue TQXExpressionRuntime::EvaluateIndexer(int ident, const TQXValue &)
{
    throw Exception(QStringLiteral("Invalid identifier indexer: ") + NameOrNumber(ident));
}

} // namespace QXGrids
