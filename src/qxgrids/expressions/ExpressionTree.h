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
//
// Two narrower forms of Evaluate serve the hot loops of filters and comparisons; each gives
// what Evaluate gives:
//   EvaluateRef      the value for reading only: a literal hands over the value it holds, an
//                    identifier the one its runtime holds (EvaluateIdentRef), without copying;
//                    other nodes evaluate into `scratch`. Valid while `scratch` lives and the
//                    runtime is not bound to other data.
//   EvaluateBoolean  Evaluate(runtime).AsBoolean(); a comparison answers without making a value.
// ============================================================================================

class TQXExpressionNode {
public:
    virtual ~TQXExpressionNode() = default;
    virtual TQXValue Evaluate(TQXExpressionRuntime &runtime) = 0;
    virtual const TQXValue &EvaluateRef(TQXExpressionRuntime &runtime, TQXValue &scratch)
    {
        return scratch = Evaluate(runtime);
    }
    virtual bool EvaluateBoolean(TQXExpressionRuntime &runtime) { return Evaluate(runtime).AsBoolean(); }
};
using TQXExpressionNodePtr = std::unique_ptr<TQXExpressionNode>;

// The parsed form of one expression text.
class TQXExpressionTree {
public:
    // Empty for a tree that was never filled.
    TQXValue Evaluate(TQXExpressionRuntime &runtime);
    // Evaluate(runtime).AsBoolean(): false for a tree that was never filled.
    bool EvaluateBoolean(TQXExpressionRuntime &runtime) { return FRoot && FRoot->EvaluateBoolean(runtime); }

    TQXExpressionNode *GetRoot() const noexcept { return FRoot.get(); }
    void SetRoot(TQXExpressionNodePtr root) { FRoot = std::move(root); }

private:
    TQXExpressionNodePtr FRoot;
};

} // namespace QXGrids
