#pragma once

// The node kinds of expression trees, built by the parser; used only inside the library.
// Contents: relational, adding and multiplying nodes · binary nodes · prefix nodes · literals ·
// identifiers.

#include "ExpressionLexer.h"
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

private:
    TQXExpressionNodePtr FLeftExpr;
    TQXExpressionNodePtr FRightExpr;  // null without an operator
    TQXTokenKind FOperator;
};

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
};

// Literals hold their cell value ready, so evaluating one is a copy (a string's copy shares
// its text and does not allocate).
class TLiteralNode : public TQXExpressionNode {
public:
    explicit TLiteralNode(TQXValue value) : FValue(std::move(value)) {}
    TQXValue Evaluate(TQXExpressionRuntime &) override { return FValue; }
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

protected:
    int Key(TQXExpressionRuntime &runtime);

    int FIdKey = Unresolved;
    QString FLiteral;
};

// name[index].
class TIndexerNode : public TIdentifierNode {
public:
    TIndexerNode(const QString &literal, TQXExpressionNodePtr indexer)
        : TIdentifierNode(literal), FIndexer(std::move(indexer)) {}
    TQXValue Evaluate(TQXExpressionRuntime &runtime) override;

private:
    TQXExpressionNodePtr FIndexer;
};

} // namespace QXGrids
