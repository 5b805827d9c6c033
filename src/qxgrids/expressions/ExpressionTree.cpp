/*
 * Builds and evaluates the expression nodes. CreateRelationalNode and CreateBinaryNode pick a
 * specialised node when the right operand is a literal, so that value is copied once at build time
 * and not evaluated again. A comparison of a bare identifier with a literal also reads the
 * runtime's held value without a copy. Sum and product lists are folded from the left, and every
 * node evaluates its left operand before its right.
 */
#include "ExpressionNodes_p.h"

#include "ExpressionOps_p.h"
#include "ExpressionRuntime.h"

#include <typeinfo>

namespace QXGrids {

namespace {

// The relational operators on cell values: one comparison rule (TQXValue::Compare), equality
// through Equals, which answers the same.
template <TQXTokenKind Op>
bool Relation(const TQXValue &a, const TQXValue &b)
{
    // Equality and inequality go through Equals rather than Compare() == 0.
    if constexpr (Op == TokenEqual)
        return TQXValue::Equals(a, b);
    else if constexpr (Op == TokenNotEqual)
        return !TQXValue::Equals(a, b);
    else if constexpr (Op == TokenLower)
        return TQXValue::Compare(a, b) < 0;
    else if constexpr (Op == TokenLowerEqual)
        return TQXValue::Compare(a, b) <= 0;
    else if constexpr (Op == TokenGreater)
        return TQXValue::Compare(a, b) > 0;
    else
        return TQXValue::Compare(a, b) >= 0;
}

template <TQXTokenKind Op>
class TNameLiteralRelation final : public TQXExpressionNode {
public:
    TNameLiteralRelation(std::unique_ptr<TIdentifierNode> name, const TQXValue &literal)
        : FName(std::move(name)), FLiteral(literal)
    {
    }
    // Both entry points share Test, so a value-producing caller gets the boolean wrapped as a
    // value.
    TQXValue Evaluate(TQXExpressionRuntime &runtime) override { return Test(runtime); }
    bool EvaluateBoolean(TQXExpressionRuntime &runtime) override { return Test(runtime); }

private:
    bool Test(TQXExpressionRuntime &runtime)
    {
        // A runtime that holds the value lends it through HeldValue; otherwise the identifier is
        // evaluated into a temporary.
        if (const TQXValue *held = FName->HeldValue(runtime))
            return Relation<Op>(*held, FLiteral);
        return Relation<Op>(FName->Evaluate(runtime), FLiteral);
    }

    std::unique_ptr<TIdentifierNode> FName;
    TQXValue FLiteral;
};

} // namespace

TQXExpressionNodePtr CreateRelationalNode(TQXExpressionNodePtr left, TQXTokenKind op, TQXExpressionNodePtr right)
{
    // The literal stays owned by `right`; its value is copied into the new node before `right` is
    // destroyed when this function returns.
    const auto *literal = dynamic_cast<const TLiteralNode *>(right.get());
    const TQXExpressionNode *leftNode = left.get();
    // typeid requires the exact type, so a node of any class derived from TIdentifierNode takes
    // the general path below.
    if (literal && leftNode && typeid(*leftNode) == typeid(TIdentifierNode)) {
        const auto make = [&]<TQXTokenKind Op>() -> TQXExpressionNodePtr {
            // The static_cast relies on the typeid check above. `left` is released only when
            // `make` runs, which happens in the six comparison cases, so on the default path
            // `left` is still owned and moves into the general node.
            std::unique_ptr<TIdentifierNode> name(static_cast<TIdentifierNode *>(left.release()));
            return std::make_unique<TNameLiteralRelation<Op>>(std::move(name), literal->GetValue());
        };
        switch (op) {
        case TokenEqual: return make.template operator()<TokenEqual>();
        case TokenNotEqual: return make.template operator()<TokenNotEqual>();
        case TokenLower: return make.template operator()<TokenLower>();
        case TokenLowerEqual: return make.template operator()<TokenLowerEqual>();
        case TokenGreater: return make.template operator()<TokenGreater>();
        case TokenGreaterEqual: return make.template operator()<TokenGreaterEqual>();
        default: break;  // "in" has no evaluation: the general node raises
        }
    }
    return std::make_unique<TExpressionNode>(std::move(left), op, std::move(right));
}

TExpressionNode::TExpressionNode(TQXExpressionNodePtr left, TQXTokenKind op, TQXExpressionNodePtr right)
    : FLeftExpr(std::move(left)), FRightExpr(std::move(right)), FOperator(op)
{
}

TQXValue TExpressionNode::Evaluate(TQXExpressionRuntime &runtime)
{
    // A node without a right operand passes its left one straight through, in both value and
    // boolean form.
    if (!FRightExpr)
        return FLeftExpr->Evaluate(runtime);
    return Relate(runtime);
}

bool TExpressionNode::EvaluateBoolean(TQXExpressionRuntime &runtime)
{
    if (!FRightExpr)
        return FLeftExpr->EvaluateBoolean(runtime);
    return Relate(runtime);
}

bool TExpressionNode::Relate(TQXExpressionRuntime &runtime)
{
    // The scratch values live on this frame, so the references from EvaluateRef stay valid until
    // the comparison below returns.
    TQXValue leftScratch, rightScratch;
    const TQXValue &left = FLeftExpr->EvaluateRef(runtime, leftScratch);
    const TQXValue &right = FRightExpr->EvaluateRef(runtime, rightScratch);
    switch (FOperator) {
    case TokenEqual: return Relation<TokenEqual>(left, right);
    case TokenNotEqual: return Relation<TokenNotEqual>(left, right);
    case TokenLower: return Relation<TokenLower>(left, right);
    case TokenLowerEqual: return Relation<TokenLowerEqual>(left, right);
    case TokenGreater: return Relation<TokenGreater>(left, right);
    case TokenGreaterEqual: return Relation<TokenGreaterEqual>(left, right);
    // Operators without a comparison here, such as "in", end up in this branch at evaluation time,
    // not at build time.
    default: throw TQXSyntaxError::Create(QStringLiteral("Unknown expression operator: ") + TokenKindName(FOperator));
    }
}

namespace {

// Folds operands[0] op[0] operands[1] op[1] ... from the left. Two operands, the common case,
// return the operation's result directly instead of assigning it to a running value.
template <TQXValue (*Apply)(TQXTokenKind, const TQXValue &, const TQXValue &)>
TQXValue Fold(const std::vector<TQXExpressionNodePtr> &operands, const std::vector<TQXTokenKind> &operators,
              TQXExpressionRuntime &runtime)
{
    // An empty list yields an empty value; with one operand, that operand's value is returned
    // unchanged.
    if (operands.empty())
        return TQXValue();
    const TQXValue first = operands[0]->Evaluate(runtime);
    if (operands.size() == 1)
        return first;
    if (operands.size() == 2)
        return Apply(operators[0], first, operands[1]->Evaluate(runtime));
    TQXValue value = Apply(operators[0], first, operands[1]->Evaluate(runtime));
    // Operator i - 1 joins the running value with operand i. For a - b + c the operands are [a, b,
    // c] and the operators [-, +], so the result is (a - b) + c.
    for (std::size_t i = 2; i < operands.size(); ++i)
        value = Apply(operators[i - 1], value, operands[i]->Evaluate(runtime));
    return value;
}

template <TQXValue (*Operation)(const TQXValue &, const TQXValue &)>
class TBinaryNode final : public TQXExpressionNode {
public:
    TBinaryNode(TQXExpressionNodePtr left, TQXExpressionNodePtr right) : FLeft(std::move(left)), FRight(std::move(right)) {}
    TQXValue Evaluate(TQXExpressionRuntime &runtime) override
    {
        // Naming the left result first fixes the order, because C++ leaves the order of a call's
        // arguments unspecified.
        const TQXValue left = FLeft->Evaluate(runtime);  // left first, as in the lists
        return Operation(left, FRight->Evaluate(runtime));
    }

private:
    TQXExpressionNodePtr FLeft;
    TQXExpressionNodePtr FRight;
};

template <TQXValue (*Operation)(const TQXValue &, const TQXValue &)>
class TBinaryLiteralNode final : public TQXExpressionNode {
public:
    TBinaryLiteralNode(TQXExpressionNodePtr left, const TQXValue &right) : FLeft(std::move(left)), FRight(right) {}
    // The right value is the literal copied at build time, so only the left subtree is evaluated.
    TQXValue Evaluate(TQXExpressionRuntime &runtime) override { return Operation(FLeft->Evaluate(runtime), FRight); }

private:
    TQXExpressionNodePtr FLeft;
    TQXValue FRight;
};

template <TQXValue (*Operation)(const TQXValue &, const TQXValue &)>
TQXExpressionNodePtr Binary(TQXExpressionNodePtr left, TQXExpressionNodePtr right)
{
    // Only a right-hand literal is specialised; a literal on the left still goes to TBinaryNode.
    if (const auto *literal = dynamic_cast<const TLiteralNode *>(right.get()))
        return std::make_unique<TBinaryLiteralNode<Operation>>(std::move(left), literal->GetValue());
    return std::make_unique<TBinaryNode<Operation>>(std::move(left), std::move(right));
}

} // namespace

TQXExpressionNodePtr CreateBinaryNode(TQXTokenKind op, TQXExpressionNodePtr left, TQXExpressionNodePtr right)
{
    namespace Ops = ExpressionOps;
    switch (op) {
    case TokenMinus: return Binary<Ops::Subtract>(std::move(left), std::move(right));
    case TokenPlus: return Binary<Ops::Add>(std::move(left), std::move(right));
    case TokenOr: return Binary<TQXValue::Or>(std::move(left), std::move(right));
    case TokenXor: return Binary<TQXValue::Xor>(std::move(left), std::move(right));
    case TokenSlash: return Binary<Ops::Divide>(std::move(left), std::move(right));
    case TokenStar: return Binary<Ops::Multiply>(std::move(left), std::move(right));
    case TokenAnd: return Binary<TQXValue::And>(std::move(left), std::move(right));
    case TokenDiv: return Binary<TQXValue::IntDivide>(std::move(left), std::move(right));
    case TokenMod: return Binary<TQXValue::Modulus>(std::move(left), std::move(right));
    case TokenShl: return Binary<TQXValue::Shl>(std::move(left), std::move(right));
    case TokenShr: return Binary<TQXValue::Shr>(std::move(left), std::move(right));
    // Relational operators are not handled here: they go through CreateRelationalNode.
    default: throw TQXSyntaxError::Create(QStringLiteral("Not a binary operator: ") + TokenKindName(op));
    }
}

TQXValue TSimpleExpressionNode::Evaluate(TQXExpressionRuntime &runtime)
{
    return Fold<ExpressionOps::Adding>(FTerms, FOperators, runtime);
}

TQXValue TTermNode::Evaluate(TQXExpressionRuntime &runtime)
{
    return Fold<ExpressionOps::Multiplying>(FFactors, FOperators, runtime);
}

TQXValue TNotNode::Evaluate(TQXExpressionRuntime &runtime) { return TQXValue::Not(FFactor->Evaluate(runtime)); }

TQXValue TMinusNode::Evaluate(TQXExpressionRuntime &runtime) { return TQXValue::Negate(FFactor->Evaluate(runtime)); }

TQXValue TPlusNode::Evaluate(TQXExpressionRuntime &runtime) { return FFactor->Evaluate(runtime); }

// raiseError is true, so an unknown name raises TQXSyntaxError rather than leaving FIdKey unset.
void TIdentifierNode::Resolve(TQXExpressionRuntime &runtime) { runtime.IsIdentifier(FLiteral, FIdKey, true); }

TQXValue TIdentifierNode::Evaluate(TQXExpressionRuntime &runtime) { return runtime.EvaluateIdent(Key(runtime)); }

TQXValue TIndexerNode::Evaluate(TQXExpressionRuntime &runtime)
{
    // The key is obtained before the indexer is evaluated, so an unknown name raises without the
    // index expression being evaluated.
    const int key = Key(runtime);
    return runtime.EvaluateIndexer(key, FIndexer->Evaluate(runtime));
}

TQXValue TQXExpressionTree::Evaluate(TQXExpressionRuntime &runtime)
{
    // A tree with no root evaluates to an empty value instead of failing.
    return FRoot ? FRoot->Evaluate(runtime) : TQXValue();
}

} // namespace QXGrids
