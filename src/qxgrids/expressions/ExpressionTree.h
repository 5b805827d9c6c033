#pragma once

#include <qxgrids/common/Value.h>

#include <memory>

namespace QXGrids {

class TQXExpressionRuntime;

// ============================================================================================
// Expression trees: the node base and the tree. The node kinds the parser builds live in
// ExpressionNodes_p.h.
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
