#pragma once

#include "ExpressionLexer.h"

#include <qxgrids/common/Value.h>

#include <QString>

#include <memory>
#include <vector>

namespace QXGrids {

class TQXExpressionRuntime;

// ============================================================================================
// Expression trees. Contents: node base · relational, adding and multiplying nodes · binary
// nodes · prefix
// nodes · literals · identifiers · the tree.
//
// Nodes own their children. Evaluate is not const: identifier nodes remember the key their
// runtime gave them on the first evaluation. Evaluation never allocates beyond what the cell
// value operations and the runtime do.
// ============================================================================================

class TQXExpressionNode {
public:
    virtual ~TQXExpressionNode() = default;
    virtual TQXValue Evaluate(TQXExpressionRuntime &runtime) = 0;
};
using TQXExpressionNodePtr = std::unique_ptr<TQXExpressionNode>;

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

// The parsed form of one expression text.
class TQXExpressionTree {
public:
    // Empty for a tree that was never filled.
    TQXValue Evaluate(TQXExpressionRuntime &runtime);

    TQXExpressionNode *GetRoot() const noexcept { return FRoot.get(); }
    void SetRoot(TQXExpressionNodePtr root) { FRoot = std::move(root); }

private:
    TQXExpressionNodePtr FRoot;
};

} // namespace QXGrids
