#pragma once

#include <qxgrids/common/Value.h>

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

namespace QXGrids {

// ============================================================================================
// TQXExpressionRuntime: what the identifiers of an expression mean.
//
// A runtime registers its names under integer keys (AddIdent, in lowercase: lookups lowercase
// the name as written) and evaluates a key, or a key with an index value, on demand. Trees
// resolve each identifier once, on their first evaluation, and keep the key, so a tree is
// evaluated against runtimes of one class only.
// ============================================================================================
class TQXExpressionRuntime {
public:
    TQXExpressionRuntime() = default;
    virtual ~TQXExpressionRuntime() = default;
    TQXExpressionRuntime(const TQXExpressionRuntime &) = delete;
    TQXExpressionRuntime &operator=(const TQXExpressionRuntime &) = delete;

    // Raises Exception when `key` is empty or already registered.
    void AddIdent(int ident, const QString &key);
    // Looks the lowercased `token` up. When it is unknown: raises TQXSyntaxError
    // "Token is a not valid Identifier: <token>" if `raiseError`, else returns false.
    bool IsIdentifier(const QString &token, int &ident, bool raiseError) const;
    // The name registered under `ident`, or "".
    QString GetIdentName(int ident) const;

    // The value of a name; the base raises "Invalid identifier key: <name or number>".
    virtual TQXValue EvaluateIdent(int ident);
    // The value of a name when the runtime holds it, to be read without a copy: the same value
    // EvaluateIdent gives, valid until the runtime is bound to other data (evaluating does not
    // move it). Null (the base) where the runtime makes the value: EvaluateIdent then.
    virtual const TQXValue *EvaluateIdentRef(int) { return nullptr; }
    // The value of name[indexer]; the base raises "Invalid identifier indexer: <name or number>".
    virtual TQXValue EvaluateIndexer(int ident, const TQXValue &indexer);

private:
    QString NameOrNumber(int ident) const;

    QHash<QString, int> FIdents;
    QList<std::pair<QString, int>> FOrder;  // registration order, so GetIdentName is stable
};

} // namespace QXGrids
