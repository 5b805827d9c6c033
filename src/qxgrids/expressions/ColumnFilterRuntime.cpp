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

TQXValue TQXColumnFilterExpressionRuntime::EvaluateIdent(int ident)
{
    switch (ident) {
    case IdentValue: return FDataSource->GetData(FRow, FColumn);
    case IdentLen: return TQXValue(int(FDataSource->GetData(FRow, FColumn).AsString().size()));
    case IdentMin:
    case IdentMax:
    case IdentMean: return TQXValue(0);
    default: return TQXExpressionRuntime::EvaluateIdent(ident);
    }
}

} // namespace QXGrids
