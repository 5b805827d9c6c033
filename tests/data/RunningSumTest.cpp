/*
 * Checks TQXRunningSum, which takes cell values added and removed one at a time and must still end
 * at the exact sum. The parametrised cases replay add and remove steps, including big values that
 * swamp small ones, infinities and NaN taken back, text, booleans and currency, then compare Value
 * with IsIdentical and expect no recompute to be pending. A second test drives AddNumber and
 * RemoveNumber directly to see when NeedsRecompute turns true and that Settle clears it. The last
 * test pins down AggregateNumber, the conversion every summed value goes through.
 */
#include "support/Printing.h"

#include <qxgrids/data/RunningSum.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace QXGrids;

namespace {

// One step of a case: add chooses between Add and Remove for the value.
struct Step {
    bool add;
    TQXValue value;
};

struct SumCase {
    const char *name;
    std::vector<Step> steps;
    TQXValue expected;
};

class RunningSumTest : public ::testing::TestWithParam<SumCase> {};

TEST_P(RunningSumTest, EndsAtTheExactSum)
{
    TQXRunningSum sum;
    for (const Step &step : GetParam().steps)
        step.add ? sum.Add(step.value) : sum.Remove(step.value);
    EXPECT_FALSE(sum.NeedsRecompute());
    const TQXValue value = sum.Value();
    // IsIdentical requires the result kind to match as well, so Double 6.0 and an integer 6 would
    // differ. It also lets the NaN case compare.
    EXPECT_TRUE(value.IsIdentical(GetParam().expected)) << value.DebugString().toStdString();
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Worked example for BooleansCountMinusOne: True counts -1, False counts 0, plus 5, which gives 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunningSumTest,
    ::testing::Values(
        SumCase{"Empty", {}, TQXValue(0.0)},
        SumCase{"Integers", {{true, 1}, {true, 2}, {true, 3}}, TQXValue(6.0)},
        // 1e17 swamps a double's 53 bits; taken back, the small values are still there.
        SumCase{"BigIntegralTakenBack", {{true, 1}, {true, 2}, {true, 3}, {false, 1}, {true, 1e17}, {false, 1e17}, {true, 1}}, TQXValue(6.0)},
        SumCase{"BigFractionTakenBack", {{true, 0.1}, {true, 1e10 + 0.5}, {false, 1e10 + 0.5}}, TQXValue(0.1)},
        SumCase{"NullAndEmptyCountNothing", {{true, 10}, {true, TQXValue::Null()}, {true, TQXValue()}, {true, 20}}, TQXValue(30.0)},
        SumCase{"TextReadsAsNumberOrZero", {{true, "12.5"}, {true, "abc"}, {true, 1}}, TQXValue(13.5)},
        SumCase{"BooleansCountMinusOne", {{true, true}, {true, false}, {true, 5}}, TQXValue(4.0)},
        SumCase{"CurrencyExact", {{true, TQXCurrency::FromScaled(1)}, {true, TQXCurrency::FromScaled(2)}}, TQXValue(0.0003)},
        SumCase{"BeyondDoublePrecisionStaysExact", {{true, qint64(1) << 62}, {true, 1}}, TQXValue((qint64(1) << 62) + 1)},
        SumCase{"InfinityTakenBack", {{true, 2}, {true, kInf}, {false, kInf}}, TQXValue(2.0)},
        SumCase{"NaNTakenBack", {{true, 2}, {true, kNaN}, {false, kNaN}}, TQXValue(2.0)},
        SumCase{"OppositeInfinities", {{true, kInf}, {true, -kInf}}, TQXValue(kNaN)},
        SumCase{"Infinity", {{true, 1}, {true, kInf}}, TQXValue(kInf)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RunningSum, AsksForARecomputeOnlyWhenTheLossShows)
{
    TQXRunningSum sum;
    // 1e-17 is below half an ulp of 0.5: the pair drops it.
    sum.AddNumber(1e30);
    sum.AddNumber(0.5);
    sum.AddNumber(1e-17);
    EXPECT_FALSE(sum.NeedsRecompute());  // lost far below what 1e30 can show
    sum.RemoveNumber(1e30);
    EXPECT_FALSE(sum.NeedsRecompute());  // still below half an ulp of 0.5
    sum.RemoveNumber(0.5);
    EXPECT_TRUE(sum.NeedsRecompute());  // the sum is now what was lost

    sum.Clear();
    sum.AddNumber(1e-17);
    sum.Settle();
    EXPECT_FALSE(sum.NeedsRecompute());
    EXPECT_EQ(sum.Value().AsDouble(), 1e-17);
}

// Empty and null values are skipped and return false. Text that is not a number counts 0, numeric
// text counts its number, True counts -1, and a date-time counts its serial value.
TEST(RunningSum, AggregateNumberIsTheOneRule)
{
    double n = 99;
    EXPECT_FALSE(AggregateNumber(TQXValue(), n));
    EXPECT_FALSE(AggregateNumber(TQXValue::Null(), n));
    ASSERT_TRUE(AggregateNumber(TQXValue("x"), n));
    EXPECT_EQ(n, 0);
    ASSERT_TRUE(AggregateNumber(TQXValue("2.5"), n));
    EXPECT_EQ(n, 2.5);
    ASSERT_TRUE(AggregateNumber(TQXValue(true), n));
    EXPECT_EQ(n, -1);
    ASSERT_TRUE(AggregateNumber(TQXValue(TQXDateTime(3.25)), n));
    EXPECT_EQ(n, 3.25);
}

} // namespace
