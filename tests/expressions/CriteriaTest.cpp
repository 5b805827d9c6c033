// The criteria object model: arithmetic folds, the four-way value relation, comparison
// criteria and the short-circuiting groups.
#include "support/Errors.h"
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/expressions/Criteria.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace QXGrids;

namespace {

// --- Arithmetic ---------------------------------------------------------------------------------

enum class Op { Add, Sub, Mul, Div, Mod };

// Gives a fresh, empty expression for the Op, to be filled with operands by the caller.
std::unique_ptr<TQXArithmeticExpression> MakeArithmetic(Op op)
{
    switch (op) {
    case Op::Add: return std::make_unique<TQXAdditionExpression>();
    case Op::Sub: return std::make_unique<TQXSubtractionExpression>();
    case Op::Mul: return std::make_unique<TQXMultiplicationExpression>();
    case Op::Div: return std::make_unique<TQXDivisionExpression>();
    case Op::Mod: return std::make_unique<TQXModularExpression>();
    }
    // Reached only for a value outside the five enumerators.
    return nullptr;
}

struct ArithmeticCase {
    const char *name;
    Op op;
    // Wrapped in immediate expressions and added in this order, so the order is the order of the
    // fold.
    std::vector<TQXValue> operands;
    TQXValue expected;  // compared with IsIdentical: kind and value
};
void PrintTo(const ArithmeticCase &c, std::ostream *os) { *os << c.name; }

class Arithmetic : public testing::TestWithParam<ArithmeticCase> {};

// Evaluates once and compares with IsIdentical, so 2 and 2.0 differ; the failure message prints
// both values by their debug strings.
TEST_P(Arithmetic, FoldsLeftToRight)
{
    const ArithmeticCase &c = GetParam();
    auto expression = MakeArithmetic(c.op);
    for (const TQXValue &v : c.operands)
        expression->AddOperand(std::make_unique<TQXImmediateExpression>(v));
    const TQXValue result = expression->Evaluate();
    EXPECT_TRUE(result.IsIdentical(c.expected))
        << "got " << result.DebugString().toStdString() << ", expected " << c.expected.DebugString().toStdString();
}

// Worked folds: 10-3-2 = 5; 17 mod 7 = 3, then 3 mod 2 = 1; 7.6 rounds to 8 and 8 mod 3 = 2; -7
// mod 2 keeps the dividend's sign, -1; 65536*65536 = 2^32 no longer fits 32 bits and comes back as
// qint64; any division, even 8/2/2, gives a Double, while a single operand is returned as is.
INSTANTIATE_TEST_SUITE_P(
    Cases, Arithmetic,
    testing::Values(
        ArithmeticCase{"one operand is its own value", Op::Sub, {7}, 7},
        ArithmeticCase{"one operand of a division is not converted", Op::Div, {7}, 7},
        ArithmeticCase{"addition of three", Op::Add, {1, 2, 3}, 6},
        ArithmeticCase{"subtraction folds from the left", Op::Sub, {10, 3, 2}, 5},
        ArithmeticCase{"multiplication", Op::Mul, {2, 3, 4}, 24},
        ArithmeticCase{"division gives a Double", Op::Div, {7, 2}, 3.5},
        ArithmeticCase{"exact division still gives a Double", Op::Div, {8, 2, 2}, 2.0},
        ArithmeticCase{"modulus is the integer remainder", Op::Mod, {17, 5}, 2},
        ArithmeticCase{"modulus takes the dividend's sign", Op::Mod, {-7, 2}, -1},
        ArithmeticCase{"modulus folds", Op::Mod, {17, 7, 2}, 1},
        ArithmeticCase{"modulus rounds floating operands", Op::Mod, {7.6, 3}, qint64(2)},
        ArithmeticCase{"strings join", Op::Add, {QStringLiteral("ab"), QStringLiteral("cd")}, QStringLiteral("abcd")},
        ArithmeticCase{"numeric string meets a number", Op::Add, {QStringLiteral("10"), 9}, 19.0},
        ArithmeticCase{"null propagates", Op::Add, {1, TQXValue::Null(), 2}, TQXValue::Null()},
        ArithmeticCase{"integer overflow widens", Op::Mul, {65536, 65536}, qint64(1) << 32}),
    QXTest::ByCaseName());

TEST(ArithmeticExpression, AddOperandChainsAndOwnsNestedExpressions)
{
    // (2 + 3) * 4 - 1 built as nested expressions.
    auto sum = std::make_unique<TQXAdditionExpression>();
    // AddOperand takes a plain value as well as an expression and returns the same expression,
    // which allows the chaining here.
    sum->AddOperand(TQXValue(2)).AddOperand(TQXValue(3));
    auto product = std::make_unique<TQXMultiplicationExpression>();
    // The sum is moved in, so the product owns it and evaluates it as one operand: (2+3)*4 = 20.
    product->AddOperand(std::move(sum)).AddOperand(TQXValue(4));
    TQXSubtractionExpression difference;
    TQXArithmeticExpression &chained = difference.AddOperand(std::move(product)).AddOperand(TQXValue(1));
    EXPECT_EQ(&chained, &difference);
    // Nested expressions count as one operand each: the product and the 1.
    EXPECT_EQ(difference.GetOperandCount(), 2);
    // 20 - 1 = 19, an integer, since no division takes part.
    EXPECT_TRUE(difference.Evaluate().IsIdentical(TQXValue(19)));
    // Evaluating twice gives the same: operands are not consumed.
    EXPECT_TRUE(difference.Evaluate().IsIdentical(TQXValue(19)));
}

TEST(ArithmeticExpression, Failures)
{
    TQXAdditionExpression empty;
    // An expression with no operand cannot be evaluated; it throws EInvalidOperation rather than
    // returning a value.
    EXPECT_EQ(QXTest::ErrorOf([&] { empty.Evaluate(); }), QStringLiteral("Arithmetic expression has no operand"));
    EXPECT_THROW(empty.Evaluate(), EInvalidOperation);

    // A null expression is refused, and the count below shows nothing was added.
    EXPECT_EQ(QXTest::ErrorOf([&] { empty.AddOperand(std::unique_ptr<TQXExpression>()); }),
              QStringLiteral("Argument 'value' is nil"));
    EXPECT_EQ(empty.GetOperandCount(), 0);
    EXPECT_EQ(QXTest::ErrorOf([&] { empty.GetOperand(0); }), QStringLiteral("List index out of bounds (0)"));

    TQXDivisionExpression division;
    division.AddOperand(TQXValue(1)).AddOperand(TQXValue(0));
    // Division by an integer zero reports a floating point error, since division works in Double,
    // while the modulus below reports an integer one.
    EXPECT_EQ(QXTest::ErrorOf([&] { division.Evaluate(); }), QStringLiteral("Floating point division by zero"));
    TQXModularExpression modulus;
    modulus.AddOperand(TQXValue(1)).AddOperand(TQXValue(0));
    EXPECT_EQ(QXTest::ErrorOf([&] { modulus.Evaluate(); }), QStringLiteral("Division by zero"));
    TQXAdditionExpression text;
    text.AddOperand(TQXValue(1)).AddOperand(TQXValue(QStringLiteral("abc")));
    // A non-numeric string beside a number is converted to Double and fails, unlike two strings,
    // which join.
    EXPECT_EQ(QXTest::ErrorOf([&] { text.Evaluate(); }),
              QStringLiteral("Could not convert variant of type (String) into type (Double)"));
}

// --- Relation and comparisons -------------------------------------------------------------------

struct RelationCase {
    const char *name;
    // The value being tested; operand is what the criteria is built with, so the pair reads "value
    // compared with operand".
    TQXValue value;
    TQXValue operand;
    TQXValueRelationship relation;
};
void PrintTo(const RelationCase &c, std::ostream *os) { *os << c.name; }

class Relation : public testing::TestWithParam<RelationCase> {};

// Each comparison criteria answers from the relation alone; the table of relations below thus
// checks all six against every kind of pair.
TEST_P(Relation, DrivesEveryComparison)
{
    const RelationCase &c = GetParam();
    const TQXValueRelationship r = c.relation;
    using R = TQXValueRelationship;
    // Argument order matters: value first, then operand, matching
    // Criteria(operand).Evaluate(value).
    EXPECT_EQ(CompareValueRelation(c.value, c.operand), r);
    EXPECT_EQ(TQXEqCriteria(c.operand).Evaluate(c.value), r == R::Equal);
    EXPECT_EQ(TQXNotEqCriteria(c.operand).Evaluate(c.value), r != R::Equal);
    EXPECT_EQ(TQXLessThanCriteria(c.operand).Evaluate(c.value), r == R::LessThan);
    // NotEqual makes every ordered comparison false and only NotEq true, which is how empty and
    // null pairs behave.
    EXPECT_EQ(TQXLessThanEqCriteria(c.operand).Evaluate(c.value), r == R::LessThan || r == R::Equal);
    EXPECT_EQ(TQXGreaterThanCriteria(c.operand).Evaluate(c.value), r == R::GreaterThan);
    EXPECT_EQ(TQXGreaterThanEqCriteria(c.operand).Evaluate(c.value), r == R::GreaterThan || r == R::Equal);
}

using R = TQXValueRelationship;
// "B" sorts before "a" because comparison is ordinal and uppercase letters come first; "10"
// against 9 compares as numbers; empty and null equal only themselves.
INSTANTIATE_TEST_SUITE_P(
    Cases, Relation,
    testing::Values(
        RelationCase{"equal integers", 5, 5, R::Equal},
        RelationCase{"value below operand", 3, 5, R::LessThan},
        RelationCase{"value above operand", 7, 5, R::GreaterThan},
        RelationCase{"integer equals double", 2, 2.0, R::Equal},
        RelationCase{"numeric string meets number", QStringLiteral("10"), 9, R::GreaterThan},
        RelationCase{"strings are ordinal and case sensitive", QStringLiteral("B"), QStringLiteral("a"), R::LessThan},
        RelationCase{"equal strings", QStringLiteral("abc"), QStringLiteral("abc"), R::Equal},
        RelationCase{"booleans", false, true, R::LessThan},
        RelationCase{"empty meets empty", TQXValue(), TQXValue(), R::Equal},
        RelationCase{"null meets null", TQXValue::Null(), TQXValue::Null(), R::Equal},
        RelationCase{"empty meets number", TQXValue(), 0, R::NotEqual},
        RelationCase{"number meets empty", 0, TQXValue(), R::NotEqual},
        RelationCase{"null meets number", TQXValue::Null(), 1, R::NotEqual},
        RelationCase{"string meets null", QStringLiteral(""), TQXValue::Null(), R::NotEqual},
        RelationCase{"empty meets null", TQXValue(), TQXValue::Null(), R::NotEqual}),
    QXTest::ByCaseName());

// --- Groups -------------------------------------------------------------------------------------

// Answers a fixed result and counts its evaluations.
class CountingCriteria : public TQXCriteria {
public:
    explicit CountingCriteria(bool result) : FResult(result) {}
    // Ignores the value, so a group's result and its number of member calls depend only on the
    // members' fixed results.
    bool Evaluate(const TQXValue &) const override
    {
        ++Calls;
        return FResult;
    }
    // Mutable because Evaluate is const but must still count.
    mutable int Calls = 0;

private:
    bool FResult;
};

struct GroupCase {
    const char *name;
    std::vector<bool> members;
    bool orResult;
    bool andResult;
    int orCalls;   // members evaluated by Or
    int andCalls;  // members evaluated by And
};
void PrintTo(const GroupCase &c, std::ostream *os) { *os << c.name; }

class Group : public testing::TestWithParam<GroupCase> {};

TEST_P(Group, ShortCircuits)
{
    const GroupCase &c = GetParam();
    // Declared before the groups, so the groups are destroyed first and never hold pointers to
    // freed members; Add keeps only raw pointers.
    std::vector<std::unique_ptr<CountingCriteria>> members;
    TQXOrCriteria anyOf;
    TQXAndCriteria allOf;
    for (bool m : c.members) {
        members.push_back(std::make_unique<CountingCriteria>(m));
        anyOf.Add(members.back().get());
        allOf.Add(members.back().get());
    }
    // Sums and resets every member's count, so each check counts the calls of one group's
    // evaluation only.
    auto calls = [&] {
        int n = 0;
        for (auto &m : members) {
            n += m->Calls;
            m->Calls = 0;
        }
        return n;
    };
    EXPECT_EQ(anyOf.Evaluate(1), c.orResult);
    EXPECT_EQ(calls(), c.orCalls);
    EXPECT_EQ(allOf.Evaluate(1), c.andResult);
    EXPECT_EQ(calls(), c.andCalls);
}

// Or stops at the first true and And at the first false: {false, true, true} costs Or two calls
// and And one; empty groups are true without any call.
INSTANTIATE_TEST_SUITE_P(
    Cases, Group,
    testing::Values(
        GroupCase{"empty groups are true", {}, true, true, 0, 0},
        GroupCase{"one true", {true}, true, true, 1, 1},
        GroupCase{"one false", {false}, false, false, 1, 1},
        GroupCase{"first true stops or", {true, false, false}, true, false, 1, 2},
        GroupCase{"first false stops and", {false, true, true}, true, false, 2, 1},
        GroupCase{"all true", {true, true, true}, true, true, 1, 3},
        GroupCase{"all false", {false, false, false}, false, false, 3, 1}),
    QXTest::ByCaseName());

// The members get the value passed to the outer group: 10 and 19 pass the range, 20 fails it, 99
// passes through the equality.
TEST(GroupCriteria, MembersSeeTheEvaluatedValue)
{
    // 10 <= value < 20, or value = 99
    TQXGreaterThanEqCriteria atLeast(10);
    TQXLessThanCriteria below(20);
    TQXAndCriteria range;
    range.Add(&atLeast);
    range.Add(&below);
    TQXEqCriteria special(99);
    TQXOrCriteria either;
    either.Add(&range);
    either.Add(&special);
    const std::vector<std::pair<int, bool>> cases{{9, false}, {10, true}, {19, true}, {20, false}, {99, true}};
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(either.Evaluate(value), expected) << value;
    // Null is NotEqual to every number, so each comparison and thus the whole group is false.
    EXPECT_FALSE(either.Evaluate(TQXValue::Null()));
}

TEST(GroupCriteria, AddRefusesNilDuplicatesAndCycles)
{
    TQXOrCriteria group;
    EXPECT_EQ(QXTest::ErrorOf([&] { group.Add(nullptr); }), QStringLiteral("Argument 'criteria' is nil"));
    // A null member throws EArgumentNilException, not just an error message.
    EXPECT_THROW(group.Add(nullptr), EArgumentNilException);

    TQXEqCriteria one(1);
    group.Add(&one);
    // Adding a member already present is ignored, so the count stays one.
    group.Add(&one);
    EXPECT_EQ(group.Count(), 1);
    EXPECT_EQ(group.Items(0), &one);
    EXPECT_EQ(QXTest::ErrorOf([&] { group.Items(1); }), QStringLiteral("List index out of bounds (1)"));

    // A group inside itself, directly or through another group, would never finish evaluating.
    EXPECT_EQ(QXTest::ErrorOf([&] { group.Add(&group); }), QStringLiteral("A criteria group cannot contain itself"));
    TQXAndCriteria inner;
    group.Add(&inner);
    TQXAndCriteria innermost;
    inner.Add(&innermost);
    // group contains inner, which contains innermost, so adding group to innermost would close a
    // cycle and is refused; innermost stays empty.
    EXPECT_EQ(QXTest::ErrorOf([&] { innermost.Add(&group); }),
              QStringLiteral("A criteria group cannot contain itself"));
    EXPECT_EQ(innermost.Count(), 0);
    // The same member in two branches is no cycle.
    innermost.Add(&one);
    EXPECT_EQ(innermost.Count(), 1);

    // Removing a member that is not present is ignored; only inner remains at index 0.
    group.Remove(&one);
    group.Remove(&one);  // unknown now: ignored
    EXPECT_EQ(group.Count(), 1);
    EXPECT_EQ(group.Items(0), &inner);
}

} // namespace
