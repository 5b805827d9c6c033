// Parsing and evaluating: precedence, every operator's cell value operation, literals,
// identifiers and indexers, and the quirks stored expressions rely on.
#include "TestRuntime.h"
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace QXGrids;

namespace {

// One parameterised case: text is parsed and evaluated against a fresh TestRuntime whose
// identifier "value" takes the last field, which is 3 unless a case passes a fourth argument, as
// the "negating the minimum" and some precedence cases do.
struct EvalCase {
    const char *name;
    const char16_t *text;
    TQXValue expected;  // compared with IsIdentical: kind and value
    TQXValue value = 3;  // what the identifier "value" evaluates to
};
// Lets googletest name a failing case by its name rather than dumping the struct's bytes.
void PrintTo(const EvalCase &c, std::ostream *os) { *os << c.name; }

class Evaluate : public testing::TestWithParam<EvalCase> {};

TEST_P(Evaluate, GivesTheKindAndValue)
{
    const EvalCase &c = GetParam();
    QXTest::TestRuntime runtime;
    // Must be set before Eval so that the identifier "value" resolves to this case's value.
    runtime.value = c.value;
    const TQXValue result = QXTest::Eval(QString::fromUtf16(c.text), runtime);
    // IsIdentical compares kind as well as value, so Int 2 and Double 2.0 differ; that is why "16
    // / 4 / 2" expects 2.0, slash giving a Double as in "7 / 2".
    EXPECT_TRUE(result.IsIdentical(c.expected))
        << "got " << result.DebugString().toStdString() << ", expected " << c.expected.DebugString().toStdString();
}

// Several cases show one relational operator per expression and trailing tokens being dropped.
// With value 7, "value > 1 and value < 5" reads as value > (1 and value): 1 and 7 is bitwise 1, so
// 7 > 1 is true and "< 5" is ignored. "1 or 2 * 2" is 1 or 4, which is bitwise 5. "1..5" lexes as
// 1, a DotDot token and 5, so only 1 is evaluated.
INSTANTIATE_TEST_SUITE_P(
    Precedence, Evaluate,
    testing::Values(
        EvalCase{"multiplying binds tighter than adding", u"1 + 2 * 3", 7},
        EvalCase{"parentheses group", u"(1 + 2) * 3", 9},
        EvalCase{"adding is left associative", u"2 - 3 - 4", -5},
        EvalCase{"multiplying is left associative", u"16 / 4 / 2", 2.0},
        EvalCase{"minus prefix binds tighter than times", u"-2 * 3", -6},
        EvalCase{"prefixes chain", u"- -3", 3},
        EvalCase{"plus then minus prefix", u"+-3", -3},
        EvalCase{"not binds tighter than equal", u"not 0 = -1", true},
        EvalCase{"and binds tighter than comparison", u"value > 1 and value < 5", true, 7},
        EvalCase{"parenthesised comparisons with and", u"(value > 1) and (value < 5)", true},
        EvalCase{"parenthesised comparisons with and, outside", u"(value > 1) and (value < 5)", false, 7},
        EvalCase{"or joins at adding level", u"1 or 2 * 2", 5},
        EvalCase{"one relational operator per expression", u"1 = 1 = 0", true},
        EvalCase{"trailing tokens are ignored", u"1 2", 1},
        EvalCase{"a line break ends the expression", u"1\n+ 2", 1},
        EvalCase{"a CRLF ends the expression", u"1\r\n+ 2", 1},
        EvalCase{"1..5 is 1", u"1..5", 1},
        EvalCase{"leading blanks", u" \t 4", 4}),
    QXTest::ByCaseName());

// "1 shl 33" gives 2 because the count is masked: 33 masked to five bits is 1. "2147483647 + 1"
// and negating the int minimum (set through the fourth field) leave the Int range and come back as
// qint64 2147483648. A numeric string added to a number gives the Double 19.0, not the Int 19. A
// null operand makes the whole result null.
INSTANTIATE_TEST_SUITE_P(
    Operators, Evaluate,
    testing::Values(
        EvalCase{"slash gives a Double", u"7 / 2", 3.5},
        EvalCase{"div", u"7 div 2", 3},
        EvalCase{"mod", u"7 mod 2", 1},
        EvalCase{"shl", u"1 shl 4", 16},
        EvalCase{"shr", u"256 shr 4", 16},
        EvalCase{"shl masks the count", u"1 shl 33", 2},
        EvalCase{"star", u"6 * 7", 42},
        EvalCase{"minus", u"6 - 7", -1},
        EvalCase{"and of integers is bitwise", u"6 and 3", 2},
        EvalCase{"or of integers is bitwise", u"6 or 3", 7},
        EvalCase{"xor of integers is bitwise", u"6 xor 3", 5},
        EvalCase{"not of an integer is bitwise", u"not 0", -1},
        EvalCase{"not of a Boolean is logical", u"not flag", false},
        EvalCase{"and of Booleans is logical", u"flag and (1 = 2)", false},
        EvalCase{"xor of Booleans is logical", u"flag xor (1 = 2)", true},
        EvalCase{"integer overflow widens", u"2147483647 + 1", TQXValue(qint64(2147483648LL))},
        EvalCase{"negating the minimum widens", u"-value", TQXValue(qint64(2147483648LL)), std::numeric_limits<int>::min()},
        EvalCase{"int and float give a Double", u"1 + 2.5", 3.5},
        EvalCase{"numeric string meets a number", u"'10' + 9", 19.0},
        EvalCase{"strings join", u"'abc' + 'def'", "abcdef"},
        EvalCase{"plus prefix keeps a string", u"+'x'", "x"},
        EvalCase{"null propagates", u"nothing + 1", TQXValue::Null()}),
    QXTest::ByCaseName());

// Strings compare ordinally and case-sensitively. A numeric string meets a number as a number, so
// '10' = 10 is true, and Int and Double compare by value. "name" is expected to hold 'Ann' in
// TestRuntime.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, Evaluate,
    testing::Values(
        EvalCase{"equal", u"2 = 2", true},
        EvalCase{"not equal", u"2 <> 2", false},
        EvalCase{"lower", u"1 < 2", true},
        EvalCase{"lower equal", u"2 <= 2", true},
        EvalCase{"greater", u"3 > 2", true},
        EvalCase{"greater equal", u"2 >= 3", false},
        EvalCase{"strings ordinally", u"'a' < 'b'", true},
        EvalCase{"strings case-sensitively", u"'a' = 'A'", false},
        EvalCase{"numeric string equals number", u"'10' = 10", true},
        EvalCase{"integer equals float", u"1 = 1.0", true},
        EvalCase{"string identifier", u"name = 'Ann'", true}),
    QXTest::ByCaseName());

// A $ prefix reads hexadecimal, so $1F is 31. Either quote delimits a literal, and the other quote
// inside it is plain text. With value 3, "list[value + 1] + 1" reads list[4] and adds 1, so 41
// requires TestRuntime's list[4] to be 40. "6 AND 3 Or 8" is (6 and 3) or 8, that is 2 or 8,
// bitwise 10.
INSTANTIATE_TEST_SUITE_P(
    Operands, Evaluate,
    testing::Values(
        EvalCase{"hexadecimal integer", u"$1F", 31},
        EvalCase{"largest integer", u"2147483647", std::numeric_limits<int>::max()},
        EvalCase{"float", u"1.5", 1.5},
        EvalCase{"float with exponent", u"2.5E3", 2500.0},
        EvalCase{"float ending in a point", u"7.", 7.0},
        EvalCase{"string in apostrophes", u"'a b'", "a b"},
        EvalCase{"string in double quotes", u"\"a'b\"", "a'b"},
        EvalCase{"empty literal", u"''", ""},
        EvalCase{"empty double-quoted literal", u"\"\" + 'x'", "x"},
        EvalCase{"doubled delimiter is one", u"'it''s'", "it's"},
        EvalCase{"identifier", u"value", 3},
        EvalCase{"identifiers ignore case", u"Value + VALUE", 6},
        EvalCase{"keywords ignore case", u"6 AND 3 Or 8", 10},
        EvalCase{"indexer", u"list[2]", 20},
        EvalCase{"indexer with an expression", u"list[value + 1] + 1", 41},
        EvalCase{"nested indexers", u"list[list[1]]", 100}),
    QXTest::ByCaseName());

// A default-constructed tree that no parser has filled evaluates to an empty value instead of
// throwing.
TEST(ExpressionTree, NeverFilledEvaluatesToEmpty)
{
    QXTest::TestRuntime runtime;
    EXPECT_TRUE(TQXExpressionTree().Evaluate(runtime).IsEmpty());
}

// Keys are bound on the first evaluation and kept: later runtimes are not asked again.
class RenamingRuntime : public TQXExpressionRuntime {
public:
    // Registers one name under the given key. Both identifier and indexer evaluation return the
    // key itself, so the result shows which key the tree bound.
    RenamingRuntime(const QString &name, int key) { AddIdent(key, name); }
    TQXValue EvaluateIdent(int ident) override { return ident; }
    TQXValue EvaluateIndexer(int ident, const TQXValue &) override { return ident; }
};

// "foo + foo[0] * 0" evaluates to key + key * 0, so the result is the bound key itself: 5 after
// the first runtime. The failed evaluation must leave nothing bound, or the first runtime would
// not be consulted. Later runtimes, with another key or with no foo at all, still give 5.
TEST(ExpressionTree, BindsIdentifiersOnceOnTheFirstEvaluation)
{
    auto tree = TQXExpressionParser::Parse(QStringLiteral("foo + foo[0] * 0"));
    RenamingRuntime noFoo(QStringLiteral("bar"), 1);
    EXPECT_THROW(tree->Evaluate(noFoo), TQXSyntaxError);  // unknown: nothing is bound

    RenamingRuntime first(QStringLiteral("foo"), 5);
    EXPECT_TRUE(tree->Evaluate(first).IsIdentical(5));
    RenamingRuntime second(QStringLiteral("foo"), 9);
    EXPECT_TRUE(tree->Evaluate(second).IsIdentical(5)) << "the key of the first evaluation is kept";
    EXPECT_TRUE(tree->Evaluate(noFoo).IsIdentical(5)) << "no lookup after binding";
}

TEST(ExpressionTree, EveryOperandIsEvaluatedLeftToRight)
{
    // Records the order in which identifiers are evaluated; a is false, while b and c are true.
    class Recording : public TQXExpressionRuntime {
    public:
        QString order;
        Recording()
        {
            AddIdent(1, QStringLiteral("a"));
            AddIdent(2, QStringLiteral("b"));
            AddIdent(3, QStringLiteral("c"));
        }
        TQXValue EvaluateIdent(int ident) override
        {
            // Keys 1, 2 and 3 map to the letters a, b and c.
            order += QChar(u'a' + ident - 1);
            return ident == 1 ? TQXValue(false) : TQXValue(true);
        }
    } runtime;
    // (a and b) or c is false or true, hence true. The order "abc" shows that b is still evaluated
    // though a is false, so and does not short-circuit.
    EXPECT_TRUE(QXTest::Eval(QStringLiteral("a and b or c"), runtime).IsIdentical(true));
    EXPECT_EQ(runtime.order, "abc");
    runtime.order.clear();
    // The right operand is parenthesised, yet a is still evaluated first.
    QXTest::Eval(QStringLiteral("a = (b and c)"), runtime);
    EXPECT_EQ(runtime.order, "abc");
}

// One parser and one tree are reused. The second Parse replaces the tree's content and starts at
// the new text's beginning, so "5" gives 5.
TEST(ExpressionParser, ParsesSeveralTextsOneAfterAnother)
{
    TQXExpressionParser parser;
    QXTest::TestRuntime runtime;
    TQXExpressionTree tree;
    parser.Parse(u"1 + 2 + 3 + 4", tree);
    EXPECT_TRUE(tree.Evaluate(runtime).IsIdentical(10));
    parser.Parse(u"5", tree);
    EXPECT_TRUE(tree.Evaluate(runtime).IsIdentical(5)) << "each text is read from its start";
}

// A runtime that holds the value of "value" (EvaluateIdentRef), as the column filter's does.
class HoldingRuntime : public QXTest::TestRuntime {
public:
    // Hands out the address of the held value only for the Value key; any other identifier gets
    // nullptr.
    const TQXValue *EvaluateIdentRef(int ident) override { return ident == Value ? &value : nullptr; }
};

// "value op literal" is built as a node of its own; "+value op +literal" takes the general
// path (a plus prefix is the value unchanged). Both answer alike for every pair of kinds, in
// both forms of evaluation and whether or not the runtime holds the value.
TEST(RelationalPaths, NameAgainstLiteralGivesTheGeneralAnswer)
{
    // The literals span Int, Double, numeric and non-numeric strings and the empty string. The
    // values add empty, null, Booleans, qint64, NaN, currency, date-time and case variants of
    // strings, so every pair of kinds is tried.
    const QStringList literals = {"5", "-1", "2.5", "'5'", "'North'", "''", "'10'", "'True'"};
    const QList<TQXValue> values = {TQXValue(), TQXValue::Null(), true, false, 5, 4, 6, qint64(5), 2.5,
                                    std::nan(""), TQXCurrency::FromScaled(50000), TQXDateTime(5), "5", "10",
                                    "North", "north", "Nort", "", "abc", "true"};
    QXTest::TestRuntime plain;
    HoldingRuntime holding;
    // Each pair is tried with the plain runtime and with the one that holds the value, covering
    // both lookup paths.
    for (TQXExpressionRuntime *runtime : {static_cast<TQXExpressionRuntime *>(&plain), static_cast<TQXExpressionRuntime *>(&holding)}) {
        for (const char *op : {"=", "<>", "<", "<=", ">", ">="}) {
            for (const QString &literal : literals) {
                const auto fast = TQXExpressionParser::Parse(QStringLiteral("value %1 %2").arg(op, literal));
                // Its answer, computed first, is the reference that the fast tree must match.
                const auto general = TQXExpressionParser::Parse(QStringLiteral("+value %1 +%2").arg(op, literal));
                for (const TQXValue &value : values) {
                    // Both runtimes get the same value, so the comparison holds whichever runtime
                    // the outer loop picked.
                    plain.value = holding.value = value;
                    const TQXValue want = general->Evaluate(*runtime);
                    const std::string what = "value " + std::string(op) + " " + literal.toStdString() + " with value "
                                             + value.DebugString().toStdString();
                    EXPECT_TRUE(fast->Evaluate(*runtime).IsIdentical(want)) << what;
                    // Boolean evaluation of both trees must equal the reference value converted
                    // with AsBoolean.
                    EXPECT_EQ(fast->EvaluateBoolean(*runtime), want.AsBoolean()) << what;
                    EXPECT_EQ(general->EvaluateBoolean(*runtime), want.AsBoolean()) << what;
                }
            }
        }
    }
}

// EvaluateBoolean is Evaluate(...).AsBoolean(), errors included.
TEST(RelationalPaths, BooleanEvaluationIsTheValueAsBoolean)
{
    QXTest::TestRuntime runtime;
    // Reduces an evaluation to "true", "false" or the message of the thrown Exception. The two
    // forms must therefore also fail alike, with the same message.
    const auto outcome = [&](auto evaluate) -> std::string {
        try {
            return evaluate() ? "true" : "false";
        } catch (const Exception &e) {
            return "error: " + e.Message().toStdString();
        }
    };
    // The texts include non-Boolean results, strings, a null, an unknown identifier ("missing")
    // and an indexer, so both conversions and error paths are compared.
    for (const char *text : {"value", "value - 3", "flag", "not flag", "'True'", "'no'", "nothing", "name", "1 in 2",
                             "value > 1 and value < 5", "(value = 3)", "missing > 1", "list[2] = 20", "name = 'Ann'"}) {
        const auto tree = TQXExpressionParser::Parse(QString::fromLatin1(text));
        EXPECT_EQ(outcome([&] { return tree->EvaluateBoolean(runtime); }),
                  outcome([&] { return tree->Evaluate(runtime).AsBoolean(); }))
            << text;
    }
    // An unfilled tree answers false rather than throwing.
    TQXExpressionTree empty;
    EXPECT_FALSE(empty.EvaluateBoolean(runtime));
}

} // namespace
