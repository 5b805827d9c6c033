/*
 * Tests the ordering rule behind TQXValue::Compare, Equals, == and <. Each CompareCase gives two
 * values and the expected sign of Compare(a, b). The test checks that sign in both orders and
 * checks that the operators agree with it. Further tests check that IsIdentical tells apart kinds
 * that == equates, that mixed values sort in one order, and that the inline answers of Compare and
 * Equals match CompareGeneral on every pair of a sample. They also cover assignment across kinds
 * and the inline conversions.
 */
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/common/Value.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace QXGrids;

namespace {

struct CompareCase {
    const char *name;
    TQXValue a, b;
    // Expected values must be exactly -1, 0 or 1, since the swapped check compares against the
    // negation.
    int expected;  // Compare(a, b)
};
void PrintTo(const CompareCase &c, std::ostream *os) { *os << c.name; }


// FromDate raises on an impossible date, so a typo in a case shows up as an exception.
TQXValue Date(int y, int m, int d) { return TQXValue(TQXDateTime::FromDate(y, m, d)); }

class ValueCompare : public testing::TestWithParam<CompareCase> {};

TEST_P(ValueCompare, FollowsTheRelationalRuleBothWays)
{
    const CompareCase &c = GetParam();
    EXPECT_EQ(TQXValue::Compare(c.a, c.b), c.expected) << c.name;
    // Compare must be antisymmetric, so that swapping the operands negates the result.
    EXPECT_EQ(TQXValue::Compare(c.b, c.a), -c.expected) << c.name << " (swapped)";
    EXPECT_EQ(TQXValue::Equals(c.a, c.b), c.expected == 0) << c.name;
    // The operators are expected to follow Compare, so sorting with < uses the same rule.
    EXPECT_EQ(c.a == c.b, c.expected == 0) << c.name;
    EXPECT_EQ(c.a < c.b, c.expected < 0) << c.name;
}

// Above 2^53 a double cannot hold every integer, so Int64 against Double must be compared exactly
// and not through a double.
const qint64 kTwo53 = qint64(1) << 53;

// Null sorts below Empty, and both sort below every other value. Strings compare ordinally by
// UTF-16 code unit, so "B" < "a". NaN equals NaN and sorts below -inf. Day 0 is 1899-12-30, so
// 1900-01-01 equals 2. A string that parses as a number, boolean or date is compared as that kind.
// Otherwise the other value's text is compared, so "1a" < "2" and "" < "0".
INSTANTIATE_TEST_SUITE_P(
    Rules, ValueCompare,
    testing::Values(
        // Null and Empty
        CompareCase{"null = null", TQXValue::Null(), TQXValue::Null(), 0},
        CompareCase{"empty = empty", TQXValue(), TQXValue(), 0},
        CompareCase{"null < empty", TQXValue::Null(), TQXValue(), -1},
        CompareCase{"null < negative", TQXValue::Null(), TQXValue(-5), -1},
        CompareCase{"empty < zero", TQXValue(), TQXValue(0), -1},
        CompareCase{"empty < empty string", TQXValue(), TQXValue(""), -1},
        CompareCase{"empty < false", TQXValue(), TQXValue(false), -1},
        // Same kinds
        CompareCase{"1 < 2", TQXValue(1), TQXValue(2), -1},
        CompareCase{"int64", TQXValue(qint64(5)), TQXValue(qint64(-5)), 1},
        CompareCase{"doubles", TQXValue(1.5), TQXValue(1.25), 1},
        CompareCase{"false < true", TQXValue(false), TQXValue(true), -1},
        CompareCase{"strings ordinal", TQXValue("B"), TQXValue("a"), -1},
        CompareCase{"strings case-sensitive", TQXValue("abc"), TQXValue("ABC"), 1},
        CompareCase{"prefix first", TQXValue("ab"), TQXValue("abc"), -1},
        CompareCase{"hangul by code unit", TQXValue(u"가"), TQXValue(u"나"), -1},
        CompareCase{"dates", Date(2024, 1, 31), Date(2024, 2, 1), -1},
        CompareCase{"currency", TQXValue(TQXCurrency::FromScaled(15000)), TQXValue(TQXCurrency::FromScaled(15001)), -1},
        // Numbers of different kinds
        CompareCase{"1 = 1.0", TQXValue(1), TQXValue(1.0), 0},
        CompareCase{"int = int64", TQXValue(7), TQXValue(qint64(7)), 0},
        CompareCase{"1.5 > 1", TQXValue(1.5), TQXValue(1), 1},
        CompareCase{"currency = double", TQXValue(TQXCurrency::FromScaled(15000)), TQXValue(1.5), 0},
        CompareCase{"currency = int", TQXValue(TQXCurrency::FromScaled(20000)), TQXValue(2), 0},
        CompareCase{"int64 exact beyond 2^53", TQXValue(kTwo53 + 1), TQXValue(double(kTwo53)), 1},
        CompareCase{"int64 max < 2^63 double", TQXValue(std::numeric_limits<qint64>::max()), TQXValue(9223372036854775808.0), -1},
        CompareCase{"nan = nan", TQXValue(std::nan("")), TQXValue(std::nan("")), 0},
        CompareCase{"nan < -inf", TQXValue(std::nan("")), TQXValue(-INFINITY), -1},
        CompareCase{"nan < int", TQXValue(std::nan("")), TQXValue(0), -1},
        CompareCase{"true = -1", TQXValue(true), TQXValue(-1), 0},
        CompareCase{"false = 0", TQXValue(false), TQXValue(0), 0},
        CompareCase{"true < 0", TQXValue(true), TQXValue(0), -1},
        CompareCase{"date = its day number", Date(1900, 1, 1), TQXValue(2), 0},
        // Strings meeting other kinds
        CompareCase{"'10' = 10", TQXValue("10"), TQXValue(10), 0},
        CompareCase{"'10' > 9", TQXValue("10"), TQXValue(9), 1},
        CompareCase{"' 2.5 ' = 2.5", TQXValue(" 2.5 "), TQXValue(2.5), 0},
        CompareCase{"'abc' vs 9 as text", TQXValue("abc"), TQXValue(9), 1},
        CompareCase{"'1a' vs 2 as text '1a' < '2'", TQXValue("1a"), TQXValue(2), -1},
        CompareCase{"'True' = true", TQXValue("True"), TQXValue(true), 0},
        CompareCase{"'false' < true", TQXValue("false"), TQXValue(true), -1},
        CompareCase{"'0' = false", TQXValue("0"), TQXValue(false), 0},
        CompareCase{"'yes' vs true as text", TQXValue("yes"), TQXValue(true), 1},
        CompareCase{"date text = date", TQXValue("2024-01-31"), Date(2024, 1, 31), 0},
        CompareCase{"date text < later date", TQXValue("2024-01-30"), Date(2024, 1, 31), -1},
        CompareCase{"day number text = date", TQXValue("2"), Date(1900, 1, 1), 0},
        CompareCase{"huge integer text exact", TQXValue("9007199254740993"), TQXValue(kTwo53 + 1), 0},
        CompareCase{"'' vs 0 as text", TQXValue(""), TQXValue(0), -1}),
    QXTest::ByCaseName());

// == compares values across kinds, while IsIdentical also requires the same kind; NaN is identical
// to NaN.
TEST(ValueCompareTest, IdenticalTellsKindsApart)
{
    EXPECT_TRUE(TQXValue(1) == TQXValue(1.0));
    EXPECT_FALSE(TQXValue(1).IsIdentical(TQXValue(1.0)));
    EXPECT_TRUE(TQXValue("a").IsIdentical(TQXValue("a")));
    EXPECT_TRUE(TQXValue(std::nan("")).IsIdentical(TQXValue(std::nan(""))));
    EXPECT_FALSE(TQXValue().IsIdentical(TQXValue::Null()));
}

// The expected text shows each value's kind, so the order of kinds within equal-looking groups is
// pinned too.
TEST(ValueCompareTest, SortingMixedValuesIsDeterministic)
{
    // Null, Empty, then numbers by value; a sorter relying on the rule sees a consistent order
    // within each of these groups.
    std::vector<TQXValue> values{TQXValue(3), TQXValue::Null(), TQXValue(1.5), TQXValue(), TQXValue(qint64(-2)),
                                 TQXValue(TQXCurrency::FromScaled(25000))};
    // std::sort needs a strict weak ordering, so the rule must be consistent on every pair it
    // meets.
    std::sort(values.begin(), values.end(), [](const TQXValue &a, const TQXValue &b) { return a < b; });
    QStringList order;
    for (const TQXValue &v : values)
        order << v.DebugString();
    EXPECT_EQ(order.join(QLatin1Char(' ')),
              QStringLiteral("Null Empty Int64(-2) Double(1.5) Currency(2.5) Integer(3)"));
}

// Compare and Equals answer two Integers and two strings inline; every pair of a mixed sample
// must get the general rule's answer.
TEST(ValueCompareTest, InlineAnswersFollowTheGeneralRule)
{
    // The sample mixes Integer extremes, strings that parse and strings that don't, and case
    // variants, so that the inline paths for Integer pairs and string pairs meet neighbours of
    // every kind.
    const std::vector<TQXValue> samples{
        TQXValue(), TQXValue::Null(), true, false, 0, 7, -7, 2147483647, -2147483647 - 1, qint64(7), 7.0, 7.5,
        std::nan(""), TQXCurrency::FromScaled(70000), TQXDateTime(7), QString(), TQXValue(""), TQXValue("7"),
        TQXValue("7.0"), TQXValue("ab"), TQXValue("ac"), TQXValue("abc"), TQXValue("Ab"), TQXValue("True")};
    for (const TQXValue &a : samples) {
        for (const TQXValue &b : samples) {
            // CompareGeneral is the reference answer for both Compare and Equals.
            const int general = TQXValue::CompareGeneral(a, b);
            EXPECT_EQ(TQXValue::Compare(a, b), general) << a.DebugString().toStdString() << " vs " << b.DebugString().toStdString();
            EXPECT_EQ(TQXValue::Equals(a, b), general == 0) << a.DebugString().toStdString() << " vs " << b.DebugString().toStdString();
        }
    }
}

// Assignment between strings and other kinds keeps both sides whole, copies share the text.
TEST(ValueCompareTest, AssignmentsAcrossKinds)
{
    // The value changes between string and non-string kinds in both directions, then is moved and
    // assigned to itself.
    TQXValue v = 5;
    const TQXValue text = QStringLiteral("North");
    v = text;
    EXPECT_TRUE(v.IsIdentical(text));
    v = TQXValue(2.5);
    EXPECT_TRUE(v.IsIdentical(2.5));
    v = TQXValue(QStringLiteral("South"));
    v = TQXValue(QStringLiteral("East"));
    EXPECT_TRUE(v.IsIdentical(TQXValue("East")));
    TQXValue other = TQXValue::Null();
    other = std::move(v);
    EXPECT_TRUE(other.IsIdentical(TQXValue("East")));
    const TQXValue &self = other;
    // Self-assignment through a reference must leave the string intact.
    other = self;
    EXPECT_TRUE(other.IsIdentical(TQXValue("East")));
    other = TQXValue();
    EXPECT_TRUE(other.IsEmpty());
    // The source string is unchanged after being copied into a value that was then overwritten and
    // moved from.
    EXPECT_TRUE(text.IsIdentical(TQXValue("North")));
}

// The conversions answered inline for the kinds of numeric columns.
TEST(ValueCompareTest, InlineConversions)
{
    EXPECT_EQ(TQXValue(-3).AsDouble(), -3.0);
    EXPECT_EQ(TQXValue(2.5).AsDouble(), 2.5);
    EXPECT_EQ(TQXValue(TQXDateTime(1.5)).AsDouble(), 1.5);
    EXPECT_EQ(TQXValue(-2147483647 - 1).AsInt64(), -2147483648LL);
    EXPECT_EQ(TQXValue(qint64(1) << 40).AsInt64(), qint64(1) << 40);
    EXPECT_EQ(TQXValue(2.5).AsInt64(), 2);  // half to even, out of line
    EXPECT_TRUE(TQXValue(true).AsBoolean());
    EXPECT_FALSE(TQXValue(false).AsBoolean());
    EXPECT_TRUE(TQXValue("true").AsBoolean());
    // Null raises on numeric and boolean conversion, whereas Empty converts to zero.
    EXPECT_THROW(TQXValue::Null().AsBoolean(), EVariantError);
    EXPECT_THROW(TQXValue::Null().AsDouble(), EVariantError);
}

} // namespace
