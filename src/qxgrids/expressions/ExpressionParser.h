#pragma once

#include "ExpressionLexer.h"
#include "ExpressionTree.h"

#include <QString>

#include <memory>

namespace QXGrids {

// ============================================================================================
// TQXExpressionParser: recursive descent from text to a TQXExpressionTree.
//
//   Expression       = SimpleExpression [relop SimpleExpression]   relop: = <> < <= > >= in
//   SimpleExpression = Term {(+ | - | or | xor) Term}
//   Term             = Factor {(* | / | div | mod | and | shl | shr) Factor}
//   Factor           = (- | + | not) Factor | Identifier | string | number | "(" Expression ")"
//   Identifier       = name ["[" Expression "]"]
//
// The parser reads one Expression from the start of the text and stops at the first token
// that cannot continue it; what follows is not read (so "1 2" is 1, "1 = 1 = 0" is true, and a
// line break ends the expression). Blanks are skipped, line breaks are not.
//
// Faults raise TQXSyntaxError (numbers that do not convert raise EConvertError):
//   - a missing ")" or "]": "Token Is not expected token kind: TokenRoundClose", no position;
//   - no operand where one must stand (empty text, "1 +", ")", "a == b"):
//     "Operand expected but found ..." at the offending token;
//   - prefixes, parentheses and indexers nested deeper than MaxNestingDepth: a message naming
//     the limit, at the token that goes past it. This bounds the recursion of parsing,
//     evaluating and freeing a tree, so no text can exhaust the stack.
// A node with a single child (an Expression without operator, a one-term SimpleExpression, a
// one-factor Term) is not built: the child stands in its place and evaluates alike.
// ============================================================================================
class TQXExpressionParser {
public:
    static constexpr int MaxNestingDepth = 256;

    TQXExpressionParser() = default;

    // Parses `source` into a new tree owned by the caller; errors propagate and give no tree.
    static std::unique_ptr<TQXExpressionTree> Parse(const QString &source);
    // Parses `source` (which must outlive the call) into `tree`, replacing its root. The lexer
    // starts at the beginning of `source` on every call.
    void Parse(QStringView source, TQXExpressionTree &tree);

    TQXExpressionLexer &GetLexer() noexcept { return FLexer; }

protected:
    // Grammar routines: each reads its rule from the current token on and leaves the lexer at
    // the first token after it.
    TQXExpressionNodePtr Expression();
    TQXExpressionNodePtr SimpleExpression();
    TQXExpressionNodePtr Term();
    TQXExpressionNodePtr Factor();
    TQXExpressionNodePtr CharString();
    TQXExpressionNodePtr Number();
    TQXExpressionNodePtr RoundOpen();
    TQXExpressionNodePtr Identifier();

    void NextToken() { FLexer.NextNoJunk(); }
    // Requires the current token to be of `kind`, then advances.
    void Expected(TQXTokenKind kind);
    void SkipJunk();
    [[noreturn]] void SyntaxError(const QString &message);

private:
    class NestingGuard;
    [[noreturn]] void NoOperand();

    TQXExpressionLexer FLexer;
    TQXExpressionTree *FTree = nullptr;  // the tree being filled; not owned
    int FDepth = 0;                      // prefixes, parentheses and indexers open now
};

} // namespace QXGrids
