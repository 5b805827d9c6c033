// Faults in expression text and in evaluation: the error, its message and its position;
// nesting limits; the parser's trace lines.
#include "TestRuntime.h"
#include "support/Printing.h"

#include <qxgrids/common/Trace.h>

#include <gtest/gtest.h>

#include <QStringList>

#include <typeinfo>

using namespace QXGrids;

namespace {

// Parse means TQXExpressionParser::Parse itself must throw. Evaluate means parsing must succeed
// and Evaluate against TestRuntime must throw.
enum class Phase { Parse, Evaluate };

// One row of the tables below. The type is compared with typeid equality, so a subclass of the
// expected class does not match. When pos is omitted, a TQXSyntaxError is still checked against a
// default-constructed TQXTokenPos.
struct ErrorCase {
    const char *name;
    QString text;
    Phase phase;
    const std::type_info &type;  // the exact class raised
    QString message;
    TQXTokenPos pos = {};  // checked for TQXSyntaxError
};
// gtest prints only the case name, not the whole struct, which matters for the texts that are
// 100000 characters long.
void PrintTo(const ErrorCase &c, std::ostream *os) { *os << c.name; }

class Errors : public testing::TestWithParam<ErrorCase> {};

// The test tries to parse first. If that throws, the case must be a parse case and the type,
// message and position are checked. Otherwise the tree is evaluated and must throw. The position
// is checked only when the raised object is a TQXSyntaxError.
TEST_P(Errors, RaiseTheMessageAtThePosition)
{
    const ErrorCase &c = GetParam();
    std::unique_ptr<TQXExpressionTree> tree;
    try {
        tree = TQXExpressionParser::Parse(c.text);
    } catch (const Exception &e) {
        // ASSERT ends the test here, so an evaluate case that fails at parse time reports once
        // instead of also failing the checks below.
        ASSERT_EQ(c.phase, Phase::Parse) << "raised at parse time: " << e.what();
        EXPECT_EQ(typeid(e), c.type) << typeid(e).name();
        EXPECT_EQ(e.Message(), c.message);
        if (const auto *syntax = dynamic_cast<const TQXSyntaxError *>(&e)) {
            EXPECT_EQ(syntax->GetTokenPos(), c.pos);
        }
        // A failed parse leaves tree null, so the test must return before evaluation.
        return;
    }
    ASSERT_EQ(c.phase, Phase::Evaluate) << "parsed without error";
    QXTest::TestRuntime runtime;
    try {
        tree->Evaluate(runtime);
        // This line is reached only if Evaluate returned a value.
        FAIL() << "evaluated without error";
    } catch (const Exception &e) {
        EXPECT_EQ(typeid(e), c.type) << typeid(e).name();
        EXPECT_EQ(e.Message(), c.message);
        if (const auto *syntax = dynamic_cast<const TQXSyntaxError *>(&e)) {
            EXPECT_EQ(syntax->GetTokenPos(), c.pos);
        }
    }
}

// One limit of 256 levels is shared by prefix operators, parentheses and indexers.
const QString NestingMessage =
    QStringLiteral("Expression nested too deeply: more than 256 levels of prefixes, parentheses and indexers");

// The second coordinate of a position is the zero-based offset of the offending token, for example
// the quote in 1 + "ab sits at 4. Numbers without a point convert as 32-bit integers, so
// 2147483648, one past int max, is rejected, and so is 1e3. Unknown names and the in operator pass
// the parser and fail only at evaluation. missing is registered but falls to the base
// EvaluateIdent.
INSTANTIATE_TEST_SUITE_P(
    Language, Errors,
    testing::Values(
        ErrorCase{"unterminated string", "'abc", Phase::Parse, typeid(TQXSyntaxError), "Unterminated string", {0, 0}},
        ErrorCase{"unterminated string after an operator", "1 + \"ab", Phase::Parse, typeid(TQXSyntaxError),
                  "Unterminated string", {0, 4}},
        ErrorCase{"missing round close", "(1 + 2", Phase::Parse, typeid(TQXSyntaxError),
                  "Token Is not expected token kind: TokenRoundClose"},
        ErrorCase{"round closed by a bracket", "(1]", Phase::Parse, typeid(TQXSyntaxError),
                  "Token Is not expected token kind: TokenRoundClose"},
        ErrorCase{"missing bracket close", "value[1", Phase::Parse, typeid(TQXSyntaxError),
                  "Token Is not expected token kind: TokenBracketClose"},
        ErrorCase{"integer with exponent", "1e3", Phase::Parse, typeid(EConvertError), "'1e3' is not a valid integer value"},
        ErrorCase{"two points", "1.2.3", Phase::Parse, typeid(EConvertError),
                  "'1.2.3' is not a valid floating point value"},
        ErrorCase{"lone dollar", "$", Phase::Parse, typeid(EConvertError), "'$' is not a valid integer value"},
        ErrorCase{"beyond 32 bits", "2147483648", Phase::Parse, typeid(EConvertError),
                  "'2147483648' is not a valid integer value"},
        ErrorCase{"in at evaluation", "1 in 2", Phase::Evaluate, typeid(TQXSyntaxError),
                  "Unknown expression operator: TokenIn"},
        ErrorCase{"unknown identifier as written", "1 + Foo", Phase::Evaluate, typeid(TQXSyntaxError),
                  "Token is a not valid Identifier: Foo"},
        ErrorCase{"unknown indexed identifier", "foo[1]", Phase::Evaluate, typeid(TQXSyntaxError),
                  "Token is a not valid Identifier: foo"},
        ErrorCase{"name the runtime does not evaluate", "missing", Phase::Evaluate, typeid(Exception),
                  "Invalid identifier key: missing"},
        ErrorCase{"name that takes no index", "value[1]", Phase::Evaluate, typeid(Exception),
                  "Invalid identifier indexer: value"}),
    QXTest::ByCaseName());

// At the end of the text the position is the text's length, for example 3 for "   " and "1 +". A
// line break is a token of its own, so an operand cannot continue on the next line: "1 -\n2" fails
// at the break, offset 3.
INSTANTIATE_TEST_SUITE_P(
    NoOperand, Errors,
    testing::Values(
        ErrorCase{"empty text", "", Phase::Parse, typeid(TQXSyntaxError), "Operand expected but found the end of the text", {0, 0}},
        ErrorCase{"blank text", "   ", Phase::Parse, typeid(TQXSyntaxError), "Operand expected but found the end of the text", {0, 3}},
        ErrorCase{"ends in an operator", "1 +", Phase::Parse, typeid(TQXSyntaxError), "Operand expected but found the end of the text", {0, 3}},
        ErrorCase{"ends in a relational operator", "1 <", Phase::Parse, typeid(TQXSyntaxError), "Operand expected but found the end of the text", {0, 3}},
        ErrorCase{"ends in a prefix", "not", Phase::Parse, typeid(TQXSyntaxError), "Operand expected but found the end of the text", {0, 3}},
        ErrorCase{"stray round close", ")", Phase::Parse, typeid(TQXSyntaxError), "Operand expected but found \")\"", {0, 0}},
        ErrorCase{"doubled equal", "a == b", Phase::Parse, typeid(TQXSyntaxError), "Operand expected but found \"=\"", {0, 3}},
        ErrorCase{"empty parentheses", "()", Phase::Parse, typeid(TQXSyntaxError), "Operand expected but found \")\"", {0, 1}},
        ErrorCase{"empty index", "list[]", Phase::Parse, typeid(TQXSyntaxError), "Operand expected but found \"]\"", {0, 5}},
        ErrorCase{"keyword as operand", "in", Phase::Parse, typeid(TQXSyntaxError), "Operand expected but found \"in\"", {0, 0}},
        ErrorCase{"unknown character", "1 * #", Phase::Parse, typeid(TQXSyntaxError), "Operand expected but found \"#\"", {0, 4}},
        ErrorCase{"line break first", "\n1", Phase::Parse, typeid(TQXSyntaxError), "Operand expected but found a line break", {0, 0}},
        ErrorCase{"operator on the next line", "1 -\n2", Phase::Parse, typeid(TQXSyntaxError), "Operand expected but found a line break", {0, 3}}),
    QXTest::ByCaseName());

// Slash and div raise different classes: EZeroDivide versus EDivByZero. A zero divisor computed at
// run time, as in (1 - 1), is still caught. Overflow raises instead of giving infinity.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, Errors,
    testing::Values(
        ErrorCase{"slash by zero", "1 / 0", Phase::Evaluate, typeid(EZeroDivide), "Floating point division by zero"},
        ErrorCase{"div by zero", "7 div 0", Phase::Evaluate, typeid(EDivByZero), "Division by zero"},
        ErrorCase{"mod by zero", "7 mod (1 - 1)", Phase::Evaluate, typeid(EDivByZero), "Division by zero"},
        ErrorCase{"float overflow", "1.0E300 * 1.0E300", Phase::Evaluate, typeid(EOverflow), "Floating point overflow"},
        ErrorCase{"text that is not a number", "'abc' * 2", Phase::Evaluate, typeid(EVariantError),
                  "Could not convert variant of type (String) into type (Double)"}),
    QXTest::ByCaseName());

QString Repeat(const QString &piece, int times) { return piece.repeated(times); }

// Each failing position is the start of level 257. 256 "(" characters put it at 256. 256 copies of
// "not " of 4 characters put it at 1024. 128 pairs of "-(" make 256 levels, so the 129th "-" at
// offset 256 fails, which shows that prefixes and parentheses share the count. 256 copies of
// "list[" make 1280 characters, and the 257th "[" at 1284 is what fails, not its identifier.
// Unclosed input is stopped at the limit before its missing closers are seen.
INSTANTIATE_TEST_SUITE_P(
    Nesting, Errors,
    testing::Values(
        ErrorCase{"257 parentheses", Repeat("(", 257) + "1" + Repeat(")", 257), Phase::Parse, typeid(TQXSyntaxError),
                  NestingMessage, {0, 256}},
        ErrorCase{"100000 parentheses", Repeat("(", 100000), Phase::Parse, typeid(TQXSyntaxError), NestingMessage, {0, 256}},
        ErrorCase{"100000 nots", Repeat("not ", 100000) + "1", Phase::Parse, typeid(TQXSyntaxError), NestingMessage, {0, 1024}},
        ErrorCase{"100000 minus signs", Repeat("-", 100000) + "1", Phase::Parse, typeid(TQXSyntaxError), NestingMessage, {0, 256}},
        ErrorCase{"prefixes and parentheses combined", Repeat("-(", 129) + "1", Phase::Parse, typeid(TQXSyntaxError),
                  NestingMessage, {0, 256}},
        ErrorCase{"indexers count", Repeat("list[", 257) + "1", Phase::Parse, typeid(TQXSyntaxError), NestingMessage, {0, 1284}}),
    QXTest::ByCaseName());

// Exactly 256 levels pass. An even number of nots gives 5 back unchanged. The list indexers
// multiply 0 by 10 at each level, so the result stays 0.
TEST(Nesting, UpToTheLimitParsesAndEvaluates)
{
    QXTest::TestRuntime runtime;
    EXPECT_TRUE(QXTest::Eval(Repeat("(", 256) + "1" + Repeat(")", 256), runtime).IsIdentical(1));
    EXPECT_TRUE(QXTest::Eval(Repeat("-(", 128) + "1" + Repeat(")", 128), runtime).IsIdentical(1));
    EXPECT_TRUE(QXTest::Eval(Repeat("not ", 256) + "5", runtime).IsIdentical(5));
    EXPECT_TRUE(QXTest::Eval(Repeat("list[", 128) + "0" + Repeat("]", 128), runtime).IsIdentical(0));
}

// Binary operators at one level do not count toward the limit: 100000 additions of 1 to 0 give
// 100000.
TEST(Nesting, LongFlatChainsHaveNoLimit)
{
    QXTest::TestRuntime runtime;
    EXPECT_TRUE(QXTest::Eval("0" + Repeat(" + 1", 100000), runtime).IsIdentical(100000));
    EXPECT_TRUE(QXTest::Eval("1" + Repeat(" * 1", 100000), runtime).IsIdentical(1));
}

// Number is reachable only through Factor, which calls it for number tokens alone.
class NumberProbe : public TQXExpressionParser {
public:
    // Loads the text into the lexer and advances to its first non-junk token, then calls Number
    // with that token current. SetOrigin must come first, or NextNoJunk would read the previous
    // text.
    void NumberAt(const QString &text)
    {
        GetLexer().SetOrigin(text);
        GetLexer().NextNoJunk();
        Number();
    }
};

// An identifier token passed straight to Number raises "Invalid Number" with a default-constructed
// position.
TEST(ExpressionParser, NumberRejectsOtherTokens)
{
    NumberProbe parser;
    try {
        parser.NumberAt(QStringLiteral("abc"));
        FAIL() << "no error";
    } catch (const TQXSyntaxError &e) {
        EXPECT_EQ(e.Message(), "Invalid Number");
        EXPECT_EQ(e.GetTokenPos(), TQXTokenPos{});
    }
}

// SetUp installs a sink that collects lines into lines and turns tracing on. TearDown turns
// tracing off before it puts the previous sink back, so later tests see the global trace state as
// it was.
class ParserTrace : public testing::Test {
protected:
    QStringList lines;
    void SetUp() override
    {
        // SetTraceSink returns the sink it replaces, which is kept so TearDown can restore it.
        FPrevious = SetTraceSink([this](const QString &line) { lines << line; });
        SetTraceEnabled(true);
    }
    void TearDown() override
    {
        SetTraceEnabled(false);
        SetTraceSink(std::move(FPrevious));
    }

private:
    TQXTraceSink FPrevious;
};

// Each rule logs on entry, and token rules append " : " and the token text. Closing tokens and
// operators log nothing. The right side of = starts at SimpleExpression, so the relational
// operator is handled inside Expression. The index and the parenthesised part each start again at
// Expression.
TEST_F(ParserTrace, EveryRuleWritesALineWhenItStarts)
{
    TQXExpressionParser::Parse(QStringLiteral("a[1.5] = ('x')"));
    const QString p = QStringLiteral("[TQXExpressionParser] >>>>>>>> ");
    EXPECT_EQ(lines, QStringList({p + "Expression", p + "SimpleExpression", p + "Term", p + "Factor",
                                  p + "Identifier : a", p + "Expression", p + "SimpleExpression", p + "Term",
                                  p + "Factor", p + "Number : 1.5", p + "SimpleExpression", p + "Term", p + "Factor",
                                  p + "RoundOpen : (", p + "Expression", p + "SimpleExpression", p + "Term",
                                  p + "Factor", p + "CharString : 'x'"}));
}

TEST_F(ParserTrace, NothingIsWrittenWhenTracingIsOff)
{
    // The sink from SetUp stays installed, so this shows that the enabled flag alone suppresses
    // output.
    SetTraceEnabled(false);
    TQXExpressionParser::Parse(QStringLiteral("-(1 + a)"));
    EXPECT_TRUE(lines.isEmpty());
}

} // namespace
