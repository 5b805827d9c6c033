#include "ExpressionTree.h"

#include "ExpressionRuntime.h"

namespace QXGrids {

TExpressionNode::TExpressionNode(TQXExpressionNodePtr left, TQXTokenKind op, TQXExpressionNodePtr right)
    : FLeftExpr(std::move(left)), FRightExpr(std::move(right)), FOperator(op)
{
}

TQXValue TExpressionNode::Evaluate(TQXExpressionRuntime &runtime)
{
    if (!FRightExpr)
        return FLeftExpr->Evaluate(runtime);
    const TQXValue left = FLeftExpr->Evaluate(runtime);
    const TQXValue right = FRightExpr->Evaluate(runtime);
    switch (FOperator) {
    case TokenEqual: return TQXValue::Compare(left, right) == 0;
    case TokenNotEqual: return TQXValue::Compare(left, right) != 0;
    case TokenLower: return TQXValue::Compare(left, right) < 0;
    case TokenLowerEqual: return TQXValue::Compare(left, right) <= 0;
    case TokenGreater: return TQXValue::Compare(left, right) > 0;
    case TokenGreaterEqual: return TQXValue::Compare(left, right) >= 0;
    default: throw TQXSyntaxError::Create(QStringLiteral("Unknown expression operator: ") + TokenKindName(FOperator));
    }
}

TQXValue TSimpleExpressionNode::Evaluate(TQXExpressionRuntime &runtime)
{
    if (FTerms.empty())
        return TQXValue();
    TQXValue value = FTerms.front()->Evaluate(runtime);
    for (std::size_t i = 1; i < FTerms.size(); ++i) {
        const TQXValue term = FTerms[i]->Evaluate(runtime);
        switch (FOperators[i - 1]) {
        case TokenMinus: value = TQXValue::Subtract(value, term); break;
        case TokenPlus: value = TQXValue::Add(value, term); break;
        case TokenOr: value = TQXValue::Or(value, term); break;
        default: value = TQXValue::Xor(value, term); break;
        }
    }
    return value;
}

TQXValue TTermNode::Evaluate(TQXExpressionRuntime &runtime)
{
    if (FFactors.empty())
        return TQXValue();
    TQXValue value = FFactors.front()->Evaluate(runtime);
    for (std::size_t i = 1; i < FFactors.size(); ++i) {
        const TQXValue factor = FFactors[i]->Evaluate(runtime);
        switch (FOperators[i - 1]) {
        case TokenSlash: value = TQXValue::Divide(value, factor); break;
        case TokenStar: value = TQXValue::Multiply(value, factor); break;
        case TokenAnd: value = TQXValue::And(value, factor); break;
        case TokenDiv: value = TQXValue::IntDivide(value, factor); break;
        case TokenMod: value = TQXValue::Modulus(value, factor); break;
        case TokenShl: value = TQXValue::Shl(value, factor); break;
        default: value = TQXValue::Shr(value, factor); break;
        }
    }
    return value;
}

TQXValue TNotNode::Evaluate(TQXExpressionRuntime &runtime) { return TQXValue::Not(FFactor->Evaluate(runtime)); }

TQXValue TMinusNode::Evaluate(TQXExpressionRuntime &runtime) { return TQXValue::Negate(FFactor->Evaluate(runtime)); }

TQXValue TPlusNode::Evaluate(TQXExpressionRuntime &runtime) { return FFactor->Evaluate(runtime); }

int TIdentifierNode::Key(TQXExpressionRuntime &runtime)
{
    if (FIdKey == Unresolved) [[unlikely]]
        runtime.IsIdentifier(FLiteral, FIdKey, true);
    return FIdKey;
}

TQXValue TIdentifierNode::Evaluate(TQXExpressionRuntime &runtime) { return runtime.EvaluateIdent(Key(runtime)); }

TQXValue TIndexerNode::Evaluate(TQXExpressionRuntime &runtime)
{
    const int key = Key(runtime);
    return runtime.EvaluateIndexer(key, FIndexer->Evaluate(runtime));
}

TQXValue TQXExpressionTree::Evaluate(TQXExpressionRuntime &runtime)
{
    return FRoot ? FRoot->Evaluate(runtime) : TQXValue();
}

} // namespace QXGrids
