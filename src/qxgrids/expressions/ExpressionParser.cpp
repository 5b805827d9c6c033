// Contents: entry points · helpers · grammar routines (Expression down to Identifier).
#include "ExpressionParser.h"
#include "ExpressionNodes_p.h"

#include <qxgrids/common/Trace.h>
#include <qxgrids/common/Value.h>

namespace QXGrids {

namespace {

// Turns expression text into a node tree by recursive descent. Parse points the lexer at the text,
// moves to the first non-blank token and hands the root built by Expression to the tree. Each
// grammar routine starts at the current token and, through NextToken, leaves the lexer on the
// first token after its rule, so the caller decides whether to go on by testing the token kind
// left behind. SimpleExpression and Term build a single binary node for exactly one operator and a
// list node only for two or more. NestingGuard tracks open prefixes, parentheses and indexers in
// FDepth and fails past MaxNestingDepth.
constexpr const char *ClassName = "TQXExpressionParser";

// Membership with `in` is parsed at the same level as the comparisons, so "a in b" becomes a
// relational node too.
bool IsRelational(TQXTokenKind kind)
{
    switch (kind) {
    case TokenEqual:
    case TokenGreater:
    case TokenGreaterEqual:
    case TokenLower:
    case TokenLowerEqual:
    case TokenNotEqual:
    case TokenIn: return true;
    default: return false;
    }
}

bool IsAdding(TQXTokenKind kind) { return kind == TokenMinus || kind == TokenPlus || kind == TokenOr || kind == TokenXor; }

bool IsMultiplying(TQXTokenKind kind)
{
    switch (kind) {
    case TokenSlash:
    case TokenStar:
    case TokenAnd:
    case TokenDiv:
    case TokenMod:
    case TokenShl:
    case TokenShr: return true;
    default: return false;
    }
}

} // namespace

// Counts one level of prefix, parenthesis or indexer for as long as its rule runs.
class TQXExpressionParser::NestingGuard {
public:
    explicit NestingGuard(TQXExpressionParser &parser) : FParser(parser)
    {
        // The count is undone before throwing because a constructor that throws never reaches the
        // destructor. With the limit of 256, the 257th open level raises.
        if (++FParser.FDepth > MaxNestingDepth) {
            --FParser.FDepth;
            throw TQXSyntaxError::CreatePos(
                QStringLiteral("Expression nested too deeply: more than %1 levels of prefixes, "
                               "parentheses and indexers")
                    .arg(MaxNestingDepth),
                FParser.FLexer.GetTokenLoc());
        }
    }
    ~NestingGuard() { --FParser.FDepth; }
    NestingGuard(const NestingGuard &) = delete;
    NestingGuard &operator=(const NestingGuard &) = delete;

private:
    TQXExpressionParser &FParser;
};

// Entry points --------------------------------------------------------------------------------

std::unique_ptr<TQXExpressionTree> TQXExpressionParser::Parse(const QString &source)
{
    // The tree is held by a unique_ptr, so if parsing throws, the tree is freed and nothing is
    // returned.
    auto tree = std::make_unique<TQXExpressionTree>();
    TQXExpressionParser parser;
    parser.Parse(QStringView(source), *tree);
    return tree;
}

void TQXExpressionParser::Parse(QStringView source, TQXExpressionTree &tree)
{
    FTree = &tree;
    FDepth = 0;
    FLexer.SetOrigin(source);
    // SkipJunk acts only if the current token is a blank. NextToken then reads past any blanks to
    // the first real token, which every grammar routine expects to find already read.
    SkipJunk();
    NextToken();
    FTree->SetRoot(Expression());
}

// Helpers -------------------------------------------------------------------------------------

void TQXExpressionParser::Expected(TQXTokenKind kind)
{
    // The message uses Create rather than CreatePos, so a missing ")" or "]" carries no position.
    if (FLexer.GetTokenId() != kind)
        SyntaxError(QStringLiteral("Token Is not expected token kind: ") + TokenKindName(kind));
    NextToken();
}

void TQXExpressionParser::SkipJunk()
{
    if (FLexer.IsJunk())
        FLexer.Next();
}

void TQXExpressionParser::SyntaxError(const QString &message) { throw TQXSyntaxError::Create(message); }

void TQXExpressionParser::NoOperand()
{
    QString found;
    // An empty token means the end of the text, because the lexer reads the end as an empty
    // TokenUnknown.
    if (FLexer.GetTokenLen() == 0)
        found = QStringLiteral("the end of the text");
    else if (FLexer.GetTokenId() == TokenCRLF)
        found = QStringLiteral("a line break");
    else
        found = QLatin1Char('"') + FLexer.GetToken() + QLatin1Char('"');
    throw TQXSyntaxError::CreatePos(QStringLiteral("Operand expected but found ") + found, FLexer.GetTokenLoc());
}

// Grammar routines ----------------------------------------------------------------------------

TQXExpressionNodePtr TQXExpressionParser::Expression()
{
    QX_TRACE(ClassName, QStringLiteral(">>>>>>>> Expression"));
    TQXExpressionNodePtr left = SimpleExpression();
    const TQXTokenKind op = FLexer.GetTokenId();
    // Only one relational operator is taken. After the right operand the routine returns whatever
    // follows, so "1 = 1 = 0" stops before the second "=".
    if (!IsRelational(op))
        return left;
    NextToken();
    TQXExpressionNodePtr right = SimpleExpression();
    return CreateRelationalNode(std::move(left), op, std::move(right));
}

TQXExpressionNodePtr TQXExpressionParser::SimpleExpression()
{
    QX_TRACE(ClassName, QStringLiteral(">>>>>>>> SimpleExpression"));
    TQXExpressionNodePtr first = Term();
    // For example, "a + b" gives one node from CreateBinaryNode, while "a + b - c" gives a
    // TSimpleExpressionNode holding terms a, b, c and operators +, -.
    if (!IsAdding(FLexer.GetTokenId()))
        return first;
    const TQXTokenKind op = FLexer.GetTokenId();
    NextToken();
    TQXExpressionNodePtr second = Term();
    if (!IsAdding(FLexer.GetTokenId()))
        return CreateBinaryNode(op, std::move(first), std::move(second));
    auto node = std::make_unique<TSimpleExpressionNode>();
    node->Add(std::move(first));
    node->AddOperator(op);
    node->Add(std::move(second));
    while (IsAdding(FLexer.GetTokenId())) {
        // Each operator is added before its term, which keeps FOperators exactly one shorter than
        // FTerms as the node expects.
        node->AddOperator(FLexer.GetTokenId());
        NextToken();
        node->Add(Term());
    }
    return node;
}

TQXExpressionNodePtr TQXExpressionParser::Term()
{
    QX_TRACE(ClassName, QStringLiteral(">>>>>>>> Term"));
    TQXExpressionNodePtr first = Factor();
    if (!IsMultiplying(FLexer.GetTokenId()))
        return first;
    const TQXTokenKind op = FLexer.GetTokenId();
    NextToken();
    TQXExpressionNodePtr second = Factor();
    // This mirrors SimpleExpression: "x * 2" becomes a binary node, and "x * 2 / y" becomes a
    // TTermNode.
    if (!IsMultiplying(FLexer.GetTokenId()))
        return CreateBinaryNode(op, std::move(first), std::move(second));
    auto node = std::make_unique<TTermNode>();
    node->Add(std::move(first));
    node->AddOperator(op);
    node->Add(std::move(second));
    while (IsMultiplying(FLexer.GetTokenId())) {
        node->AddOperator(FLexer.GetTokenId());
        NextToken();
        node->Add(Factor());
    }
    return node;
}

TQXExpressionNodePtr TQXExpressionParser::Factor()
{
    QX_TRACE(ClassName, QStringLiteral(">>>>>>>> Factor"));
    // Prefixes recurse into Factor, so "- - x" builds two nested nodes. Each guard stays counted
    // until its recursive call returns.
    switch (FLexer.GetTokenId()) {
    case TokenMinus: {
        NestingGuard guard(*this);
        NextToken();
        return std::make_unique<TMinusNode>(Factor());
    }
    case TokenPlus: {
        NestingGuard guard(*this);
        NextToken();
        return std::make_unique<TPlusNode>(Factor());
    }
    case TokenNot: {
        NestingGuard guard(*this);
        NextToken();
        return std::make_unique<TNotNode>(Factor());
    }
    case TokenIdentifier: return Identifier();
    case TokenStringConst: return CharString();
    case TokenFloat:
    case TokenIntegerConst: return Number();
    case TokenRoundOpen: return RoundOpen();
    // NoOperand never returns, so no path leaves the switch without a node.
    default: NoOperand();
    }
}

TQXExpressionNodePtr TQXExpressionParser::CharString()
{
    QX_TRACE(ClassName, QStringLiteral(">>>>>>>> CharString : ") + FLexer.GetToken());
    // StringValue drops the delimiters and halves doubled ones, so the token 'it''s' becomes it's.
    auto node = std::make_unique<TStringLiteralNode>(FLexer.StringValue());
    NextToken();
    return node;
}

TQXExpressionNodePtr TQXExpressionParser::Number()
{
    QX_TRACE(ClassName, QStringLiteral(">>>>>>>> Number : ") + FLexer.GetToken());
    TQXExpressionNodePtr node;
    if (FLexer.GetTokenId() == TokenFloat)
        node = std::make_unique<TFloatLiteralNode>(StrToFloat(FLexer.GetToken()));
    else if (FLexer.GetTokenId() == TokenIntegerConst)
        node = std::make_unique<TIntegerLiteralNode>(StrToInt(FLexer.GetToken()));
    else
        SyntaxError(QStringLiteral("Invalid Number"));
    NextToken();
    return node;
}

TQXExpressionNodePtr TQXExpressionParser::RoundOpen()
{
    QX_TRACE(ClassName, QStringLiteral(">>>>>>>> RoundOpen : ") + FLexer.GetToken());
    // The guard spans the whole parenthesised Expression, so each level of parentheses counts
    // toward the nesting limit.
    NestingGuard guard(*this);
    NextToken();
    TQXExpressionNodePtr node = Expression();
    Expected(TokenRoundClose);
    return node;
}

TQXExpressionNodePtr TQXExpressionParser::Identifier()
{
    QX_TRACE(ClassName, QStringLiteral(">>>>>>>> Identifier : ") + FLexer.GetToken());
    const QString name = FLexer.GetToken();
    NextToken();
    // A guard is taken only when "[" follows the name. A plain name adds no nesting.
    if (FLexer.GetTokenId() != TokenBracketOpen)
        return std::make_unique<TIdentifierNode>(name);
    NestingGuard guard(*this);
    NextToken();
    TQXExpressionNodePtr indexer = Expression();
    Expected(TokenBracketClose);
    return std::make_unique<TIndexerNode>(name, std::move(indexer));
}

} // namespace QXGrids
