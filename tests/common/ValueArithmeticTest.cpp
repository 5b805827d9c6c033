/*
 * Tests the binary and unary operators of TQXValue as tables of cases. Each case names an
 * operator, its operands and the expected result. The parameterised test applies the operator and
 * checks the result with IsIdentical, so both the kind and the value must match. The cases cover
 * widening on overflow, mixed kinds, strings, Null and Empty, booleans, date-times, division,
 * logic and shifts. Separate tests check which exception each failing operation raises, and that
 * infinities already present in the data pass through.
 */
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/common/Value.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace QXGrids;

namespace {

using Op = std::function<TQXValue(const TQXValue &, const TQXValue &)>;

// One row of the table; `name` also serves as the test-case name and as the printed parameter.
struct ArithCase {
    const char *name;
    Op op;
    TQXValue a, b;
    TQXValue expected;  // compared with IsIdentical: kind and value
};
// Lets gtest print a failing parameter as its name rather than as raw bytes.
void PrintTo(const ArithCase &c, std::ostream *os) { *os << c.name; }


// The static operators are wrapped in std::function so that one field can hold any of them.
const Op Add = TQXValue::Add, Sub = TQXValue::Subtract, Mul = TQXValue::Multiply, Div = TQXValue::Divide,
         IDiv = TQXValue::IntDivide, Mod = TQXValue::Modulus, And = TQXValue::And, Or = TQXValue::Or,
         Xor = TQXValue::Xor, Shl = TQXValue::Shl, Shr = TQXValue::Shr;

// Integer and Int64 limits are the boundaries at which results must widen to the next kind.
const int kMaxInt = std::numeric_limits<int>::max();
const int kMinInt = std::numeric_limits<int>::min();
const qint64 kMaxInt64 = std::numeric_limits<qint64>::max();
const qint64 kMinInt64 = std::numeric_limits<qint64>::min();

// FromDouble takes the currency amount itself, while FromScaled takes the amount multiplied by
// 10000.
TQXValue Cur(double v) { return TQXValue(TQXCurrency::FromDouble(v)); }
TQXValue Day(double d) { return TQXValue(TQXDateTime(d)); }

class ValueArithmetic : public testing::TestWithParam<ArithCase> {};

TEST_P(ValueArithmetic, GivesTheKindAndValueOfTheRule)
{
    const ArithCase &c = GetParam();
    const TQXValue result = c.op(c.a, c.b);
    // IsIdentical is used rather than == because 1 == 1.0 holds even though the kinds differ.
    EXPECT_TRUE(result.IsIdentical(c.expected))
        << c.name << ": got " << result.DebugString().toStdString() << ", expected "
        << c.expected.DebugString().toStdString();
}

// Worked examples from the table. 65536 * 65536 = 2^32 does not fit Integer, so the result is an
// Int64. 0.0001 * 0.5 = 0.00005 in Currency rounds half to even, giving 0. Booleans count as -1
// and 0, so true + 1 gives 0. An Integer shift uses the count masked to 5 bits, so 33 shifts by 1
// and -1 shifts by 31, giving minint. An Int64 shift masks to 6 bits, so 65 shifts by 1. Shr fills
// with zeros, so -1 shr 28 gives 15.
INSTANTIATE_TEST_SUITE_P(
    Rules, ValueArithmetic,
    testing::Values(
        // Addition and its widening
        ArithCase{"1 + 2", Add, 1, 2, 3},
        ArithCase{"maxint + 1 widens to Int64", Add, kMaxInt, 1, TQXValue(qint64(kMaxInt) + 1)},
        ArithCase{"minint - 1 widens to Int64", Sub, kMinInt, 1, TQXValue(qint64(kMinInt) - 1)},
        ArithCase{"int * int overflow widens", Mul, 65536, 65536, TQXValue(qint64(1) << 32)},
        ArithCase{"int64 overflow widens to Double", Add, TQXValue(kMaxInt64), 1, TQXValue(9223372036854775808.0)},
        ArithCase{"int + int64 is Int64", Add, 1, TQXValue(qint64(2)), TQXValue(qint64(3))},
        ArithCase{"int + double is Double", Add, 1, 0.5, 1.5},
        ArithCase{"currency + int is Currency", Add, Cur(1.25), 2, Cur(3.25)},
        ArithCase{"currency * currency rounds half even", Mul, Cur(0.0001), Cur(0.5), Cur(0.0)},
        ArithCase{"currency * currency", Mul, Cur(1.5), Cur(2.5), Cur(3.75)},
        ArithCase{"currency + double is Double", Add, Cur(1.5), 0.25, 1.75},
        ArithCase{"int64 * currency stays exact", Mul, TQXValue(qint64(1) << 40), Cur(2), TQXValue(TQXCurrency::FromScaled((qint64(1) << 41) * 10000))},
        ArithCase{"currency overflow widens to Double", Mul, TQXValue(kMaxInt64), TQXValue(TQXCurrency::FromScaled(kMaxInt64)),
                  TQXValue(double(kMaxInt64) * (double(kMaxInt64) / 10000))},
        // Strings
        ArithCase{"strings join", Add, "abc", "def", "abcdef"},
        ArithCase{"numeric string + number", Add, "10", 9, 19.0},
        ArithCase{"numeric strings subtract", Sub, "3", "4", -1.0},
        ArithCase{"empty + string", Add, TQXValue(), "a", "a"},
        // Null and Empty
        ArithCase{"null + 1", Add, TQXValue::Null(), 1, TQXValue::Null()},
        ArithCase{"1 * null", Mul, 1, TQXValue::Null(), TQXValue::Null()},
        ArithCase{"null div 0", IDiv, TQXValue::Null(), 0, TQXValue::Null()},
        ArithCase{"empty + 1", Add, TQXValue(), 1, 1},
        ArithCase{"empty + empty", Add, TQXValue(), TQXValue(), TQXValue()},
        ArithCase{"5 - empty", Sub, 5, TQXValue(), 5},
        // Booleans count as -1 and 0
        ArithCase{"true + 1", Add, true, 1, 0},
        ArithCase{"true + true", Add, true, true, -2},
        // Date-times
        ArithCase{"date + 1 is a date", Add, Day(100.5), 1, Day(101.5)},
        ArithCase{"date - date is days", Sub, Day(100.5), Day(98.25), 2.25},
        ArithCase{"date - 1 is a date", Sub, Day(100), 1, Day(99)},
        ArithCase{"date * 2 is Double", Mul, Day(3), 2, 6.0},
        // Division
        ArithCase{"7 / 2", Div, 7, 2, 3.5},
        ArithCase{"6 / 3 is still Double", Div, 6, 3, 2.0},
        ArithCase{"7 div 2", IDiv, 7, 2, 3},
        ArithCase{"-7 div 2 truncates", IDiv, -7, 2, -3},
        ArithCase{"7 mod 2", Mod, 7, 2, 1},
        ArithCase{"7 mod -2", Mod, 7, -2, 1},
        ArithCase{"-7 mod 2", Mod, -7, 2, -1},
        ArithCase{"7.9 div 2 rounds first", IDiv, 7.9, 2, TQXValue(qint64(4))},
        ArithCase{"2.5 div 1 rounds half even", IDiv, 2.5, 1, TQXValue(qint64(2))},
        ArithCase{"minint div -1 widens", IDiv, kMinInt, -1, TQXValue(qint64(kMaxInt) + 1)},
        ArithCase{"min int64 mod -1", Mod, TQXValue(kMinInt64), -1, TQXValue(qint64(0))},
        ArithCase{"'9' div 2", IDiv, "9", 2, TQXValue(qint64(4))},
        // Logic and bits
        ArithCase{"true and false", And, true, false, false},
        ArithCase{"true or false", Or, true, false, true},
        ArithCase{"true xor true", Xor, true, true, false},
        ArithCase{"'True' and true", And, "True", true, true},
        ArithCase{"6 and 3", And, 6, 3, 2},
        ArithCase{"6 or 3", Or, 6, 3, 7},
        ArithCase{"6 xor 3", Xor, 6, 3, 5},
        ArithCase{"true and 3 is bitwise", And, true, 3, 3},
        ArithCase{"int64 and int", And, TQXValue(qint64(12)), 10, TQXValue(qint64(8))},
        ArithCase{"1 shl 4", Shl, 1, 4, 16},
        ArithCase{"256 shr 4", Shr, 256, 4, 16},
        ArithCase{"1 shl 33 masks to 1", Shl, 1, 33, 2},
        ArithCase{"1 shl 31", Shl, 1, 31, kMinInt},
        ArithCase{"-1 shr 28 fills zeros", Shr, -1, 28, 15},
        ArithCase{"int64 1 shl 33", Shl, TQXValue(qint64(1)), 33, TQXValue(qint64(1) << 33)},
        ArithCase{"int64 1 shl 65 masks", Shl, TQXValue(qint64(1)), 65, TQXValue(qint64(2))},
        ArithCase{"shift by negative count masks", Shl, 1, -1, kMinInt}),
    QXTest::ByCaseName());

// Unary operators are plain function pointers, so no std::function wrapper is needed.
struct UnaryCase {
    const char *name;
    TQXValue (*op)(const TQXValue &);
    TQXValue a, expected;
};
void PrintTo(const UnaryCase &c, std::ostream *os) { *os << c.name; }


class ValueUnary : public testing::TestWithParam<UnaryCase> {};

TEST_P(ValueUnary, GivesTheKindAndValueOfTheRule)
{
    const UnaryCase &c = GetParam();
    const TQXValue result = c.op(c.a);
    EXPECT_TRUE(result.IsIdentical(c.expected))
        << c.name << ": got " << result.DebugString().toStdString();
}

// Negating true gives -(-1) = 1. "not 5" is bitwise, giving ~5 = -6. Negating minint or the Int64
// minimum overflows and widens to the next kind.
INSTANTIATE_TEST_SUITE_P(
    Rules, ValueUnary,
    testing::Values(UnaryCase{"-5", TQXValue::Negate, 5, -5},
                    UnaryCase{"-minint widens", TQXValue::Negate, kMinInt, TQXValue(qint64(kMaxInt) + 1)},
                    UnaryCase{"-min int64 widens", TQXValue::Negate, TQXValue(kMinInt64), 9223372036854775808.0},
                    UnaryCase{"-true", TQXValue::Negate, true, 1},
                    UnaryCase{"-'5'", TQXValue::Negate, "5", -5.0},
                    UnaryCase{"-null", TQXValue::Negate, TQXValue::Null(), TQXValue::Null()},
                    UnaryCase{"-empty", TQXValue::Negate, TQXValue(), TQXValue()},
                    UnaryCase{"-date", TQXValue::Negate, Day(2.5), Day(-2.5)},
                    UnaryCase{"not true", TQXValue::Not, true, false},
                    UnaryCase{"not 5", TQXValue::Not, 5, -6},
                    UnaryCase{"not int64", TQXValue::Not, TQXValue(qint64(0)), TQXValue(qint64(-1))},
                    UnaryCase{"not 'false'", TQXValue::Not, "false", true},
                    UnaryCase{"not null", TQXValue::Not, TQXValue::Null(), TQXValue::Null()}),
    QXTest::ByCaseName());

// Divide raises EZeroDivide, while IntDivide and Modulus raise EDivByZero. Empty and false both
// count as a zero divisor.
TEST(ValueArithmeticErrors, RaiseTheValueTypesErrors)
{
    EXPECT_THROW(TQXValue::Divide(7, 0), EZeroDivide);
    EXPECT_THROW(TQXValue::Divide(7.0, TQXValue()), EZeroDivide);
    EXPECT_THROW(TQXValue::IntDivide(7, 0), EDivByZero);
    EXPECT_THROW(TQXValue::Modulus(7, TQXValue(false)), EDivByZero);
    // The Int64 minimum div -1 raises EIntOverflow instead of widening, as the Integer case does.
    EXPECT_THROW(TQXValue::IntDivide(TQXValue(kMinInt64), -1), EIntOverflow);
    // Overflow of a double computed from finite operands raises EOverflow.
    EXPECT_THROW(TQXValue::Multiply(1e308, 10.0), EOverflow);
    EXPECT_THROW(TQXValue::Add(1e308, 1e308), EOverflow);
    // The message names the source kind and the target kind of the failed conversion. Add converts
    // to Double, and Not converts to Int64.
    try {
        TQXValue::Add("abc", 1);
        FAIL() << "no error";
    } catch (const EVariantError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Could not convert variant of type (String) into type (Double)"));
    }
    try {
        TQXValue::Not("abc");
        FAIL() << "no error";
    } catch (const EVariantError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Could not convert variant of type (String) into type (Int64)"));
    }
    try {
        TQXValue::IntDivide(1, 0);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Division by zero"));
    }
}

// An infinite operand gives an infinite result without raising, unlike overflow from finite
// operands.
TEST(ValueArithmeticErrors, InfinitiesFromDataPassThroughWithoutRaising)
{
    const TQXValue inf(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(TQXValue::Add(inf, 1).IsIdentical(inf));
    EXPECT_TRUE(TQXValue::Add(inf, inf).IsIdentical(inf));
    EXPECT_TRUE(TQXValue::Add(1.5, 2.25).IsIdentical(3.75));
}

} // namespace
