#pragma once

// The node kinds of expression trees, built by the parser; used only inside the library.
// Contents: relational, adding and multiplying nodes · binary nodes · prefix nodes · literals ·
// identifiers.

#include "ExpressionLexer.h"
#include "ExpressionRuntime.h"
#include "ExpressionTree.h"

#include <QString>

#include <memory>
#include <vector>

namespace QXGrids {

// left [relational operator right]: a Boolean when there is an operator.
class TExpressionNode : public TQXExpressionNode {
public:
    TExpressionNode(TQXExpressionNodePtr left, TQXTokenKind op, TQXExpressionNodePtr right);
    TQXValue Evaluate(TQXExpressionRuntime &runtime) override;
    bool EvaluateBoolean(TQXExpressionRuntime &runtime) override;

private:
    // The comparison of the two operands, read in place (EvaluateRef), left first.
    bool Relate(TQXExpressionRuntime &runtime);

    TQXExpressionNodePtr FLeftExpr;
    TQXExpressionNodePtr FRightExpr;  // null without an operator
    TQXTokenKind FOperator;
};

// left op right for a relational operator: a comparison of a plain name with a literal
// ("value > 500", "value = 'North'"), the commonest of filters and dynamic styles, is built as a
// node of its own, which reads the name's value in place and compares it with the literal it
// holds, without a general node's calls; any other as a TExpressionNode.
TQXExpressionNodePtr CreateRelationalNode(TQXExpressionNodePtr left, TQXTokenKind op, TQXExpressionNodePtr right);

// term {(+ | - | or | xor) term}, left to right.
class TSimpleExpressionNode : public TQXExpressionNode {
public:
    void Add(TQXExpressionNodePtr term) { FTerms.push_back(std::move(term)); }
    void AddOperator(TQXTokenKind op) { FOperators.push_back(op); }
    TQXValue Evaluate(TQXExpressionRuntime &runtime) override;

private:
    std::vector<TQXExpressionNodePtr> FTerms;
    std::vector<TQXTokenKind> FOperators;  // FOperators[i] joins FTerms[i] and FTerms[i + 1]
};

// factor {(* | / | div | mod | and | shl | shr) factor}, left to right.
class TTermNode : public TQXExpressionNode {
public:
    void Add(TQXExpressionNodePtr factor) { FFactors.push_back(std::move(factor)); }
    void AddOperator(TQXTokenKind op) { FOperators.push_back(op); }
    TQXValue Evaluate(TQXExpressionRuntime &runtime) override;

private:
    std::vector<TQXExpressionNodePtr> FFactors;
    std::vector<TQXTokenKind> FOperators;  // FOperators[i] joins FFactors[i] and FFactors[i + 1]
};

// left op right for one adding or multiplying operator: the commonest form of the two lists
// above, built as a node of its own so that evaluating it has no loop and no operator switch;
// a literal right operand ("price * 2") is held as a value rather than a node.
TQXExpressionNodePtr CreateBinaryNode(TQXTokenKind op, TQXExpressionNodePtr left, TQXExpressionNodePtr right);

// Prefix operators.
class TPrefixNode : public TQXExpressionNode {
public:
    explicit TPrefixNode(TQXExpressionNodePtr factor) : FFactor(std::move(factor)) {}

protected:
    TQXExpressionNodePtr FFactor;
};
class TNotNode : public TPrefixNode {
public:
    using TPrefixNode::TPrefixNode;
    TQXValue Evaluate(TQXExpressionRuntime &runtime) override;
};
class TMinusNode : public TPrefixNode {
public:
    using TPrefixNode::TPrefixNode;
    TQXValue Evaluate(TQXExpressionRuntime &runtime) override;
};
class TPlusNode : public TPrefixNode {  // the value unchanged, not converted
public:
    using TPrefixNode::TPrefixNode;
    TQXValue Evaluate(TQXExpressionRuntime &runtime) override;
    const TQXValue &EvaluateRef(TQXExpressionRuntime &runtime, TQXValue &scratch) override
    {
        return FFactor->EvaluateRef(runtime, scratch);
    }
};

// Literals hold their cell value ready, so evaluating one is a copy (a string's copy shares
// its text and does not allocate).
class TLiteralNode : public TQXExpressionNode {
public:
    explicit TLiteralNode(TQXValue value) : FValue(std::move(value)) {}
    TQXValue Evaluate(TQXExpressionRuntime &) override { return FValue; }
    const TQXValue &EvaluateRef(TQXExpressionRuntime &, TQXValue &) override { return FValue; }
    const TQXValue &GetValue() const noexcept { return FValue; }

private:
    TQXValue FValue;
};
class TIntegerLiteralNode : public TLiteralNode {
public:
    explicit TIntegerLiteralNode(int value) : TLiteralNode(value) {}
};
class TFloatLiteralNode : public TLiteralNode {
public:
    explicit TFloatLiteralNode(double value) : TLiteralNode(value) {}
};
class TStringLiteralNode : public TLiteralNode {
public:
    explicit TStringLiteralNode(const QString &value) : TLiteralNode(value) {}
};

// A name, resolved through the runtime on the first evaluation.
class TIdentifierNode : public TQXExpressionNode {
public:
    static constexpr int Unresolved = -651212;
    explicit TIdentifierNode(const QString &literal) : FLiteral(literal) {}
    TQXValue Evaluate(TQXExpressionRuntime &runtime) override;
    const TQXValue &EvaluateRef(TQXExpressionRuntime &runtime, TQXValue &scratch) override
    {
        return NameRef(runtime, scratch);
    }
    // EvaluateRef of a plain name, called directly by the nodes that hold one; HeldValue is the
    // value where the runtime holds it (EvaluateIdentRef), else null.
    const TQXValue &NameRef(TQXExpressionRuntime &runtime, TQXValue &scratch)
    {
        if (const TQXValue *held = HeldValue(runtime))
            return *held;
        return scratch = runtime.EvaluateIdent(Key(runtime));
    }
    const TQXValue *HeldValue(TQXExpressionRuntime &runtime) { return runtime.EvaluateIdentRef(Key(runtime)); }

protected:
    int Key(TQXExpressionRuntime &runtime)
    {
        if (FIdKey == Unresolved) [[unlikely]]
            Resolve(runtime);
        return FIdKey;
    }
    void Resolve(TQXExpressionRuntime &runtime);

    int FIdKey = Unresolved;
    QString FLiteral;
};

// name[index].
class TIndexerNode : public TIdentifierNode {
public:
    TIndexerNode(const QString &literal, TQXExpressionNodePtr indexer)
        : TIdentifierNode(literal), FIndexer(std::move(indexer)) {}
    TQXValue Evaluate(TQXExpressionRuntime &runtime) override;
    const TQXValue &EvaluateRef(TQXExpressionRuntime &runtime, TQXValue &scratch) override
    {
        return scratch = Evaluate(runtime);  // name[index] is always made by the runtime
    }

private:
    TQXExpressionNodePtr FIndexer;
};

} // namespace QXGrids
