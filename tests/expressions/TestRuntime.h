/*
 * Supplies the runtime that the expression tests evaluate against: a TQXExpressionRuntime subclass
 * that registers six names under the Key values, answers four of them plus indexed lookups on
 * list, and passes every other key to the base class, which raises. Eval parses the text and
 * evaluates it in one call.
 */
#pragma once

#include <qxgrids/expressions/ExpressionRuntime.h>
#include <qxgrids/expressions/ExpressionParser.h>

#include <memory>

namespace QXTest {

// A runtime with a few names of each kind, for evaluating test expressions.
class TestRuntime : public QXGrids::TQXExpressionRuntime {
public:
    // Keys run from Value = 1 to Missing = 6. The constructor registers each key under a lowercase
    // name, which is the form the lookup in IsIdentifier can match.
    enum Key { Value = 1, Name, Flag, Nothing, List, Missing };
    TestRuntime()
    {
        AddIdent(Value, QStringLiteral("value"));
        AddIdent(Name, QStringLiteral("name"));
        AddIdent(Flag, QStringLiteral("flag"));
        AddIdent(Nothing, QStringLiteral("nothing"));
        AddIdent(List, QStringLiteral("list"));
        AddIdent(Missing, QStringLiteral("missing"));  // registered, evaluated by nobody
    }

    // This field is public so a test can change what the name value evaluates to. It starts at 3.
    QXGrids::TQXValue value = 3;

    QXGrids::TQXValue EvaluateIdent(int ident) override
    {
        switch (ident) {
        case Value: return value;
        case Name: return QStringLiteral("Ann");
        case Flag: return true;
        case Nothing: return QXGrids::TQXValue::Null();
        // Missing and List, and any key that was never registered, land here. The base class then
        // raises "Invalid identifier key: ...".
        default: return TQXExpressionRuntime::EvaluateIdent(ident);
        }
    }
    QXGrids::TQXValue EvaluateIndexer(int ident, const QXGrids::TQXValue &indexer) override
    {
        // Indexing list multiplies the index by 10, for example list[2] gives 20 and list[list[2]]
        // gives 200.
        if (ident == List)
            return QXGrids::TQXValue::Multiply(indexer, 10);
        return TQXExpressionRuntime::EvaluateIndexer(ident, indexer);
    }
};

inline QXGrids::TQXValue Eval(const QString &text, QXGrids::TQXExpressionRuntime &runtime)
{
    // The parsed tree is a temporary and is destroyed once Evaluate has returned the value.
    return QXGrids::TQXExpressionParser::Parse(text)->Evaluate(runtime);
}

} // namespace QXTest
