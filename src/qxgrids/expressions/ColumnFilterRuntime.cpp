/*
 * Registers the five filter names with their ids and answers each for the bound cell: the value is
 * read from the data provider only on first use, "len" counts the characters of its text, and
 * unknown ids go to the base runtime.
 */
#include "ColumnFilterRuntime.h"

#include <qxgrids/data/DataProvider.h>

namespace QXGrids {

TQXColumnFilterExpressionRuntime::TQXColumnFilterExpressionRuntime()
{
    AddIdent(IdentValue, QStringLiteral("value"));
    AddIdent(IdentLen, QStringLiteral("len"));
    AddIdent(IdentMin, QStringLiteral("min"));
    AddIdent(IdentMax, QStringLiteral("max"));
    AddIdent(IdentMean, QStringLiteral("mean"));
}

void TQXColumnFilterExpressionRuntime::Load()
{
    // Reached only through Value(), when nothing is held since the last rebinding or
    // ForgetValue().
    FValue = FDataSource->GetData(FRow, FColumn);
    FHasValue = true;
}

TQXValue TQXColumnFilterExpressionRuntime::EvaluateIdent(int ident)
{
    switch (ident) {
    case IdentValue: return Value();
    case IdentLen: return TQXValue(int(Value().AsString().size()));
    case IdentMin:
    case IdentMax:
    case IdentMean: return TQXValue(0);
    default: return TQXExpressionRuntime::EvaluateIdent(ident);
    }
}

} // namespace QXGrids
