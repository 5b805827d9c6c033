/*
 * Implements the aggregate rule and the running sum that keeps exact and floating parts apart.
 * Apply sends integers, Booleans and currency straight into the 128-bit units; other values pass
 * through AggregateNumber to ApplyNumber. ApplyNumber puts whole doubles into the units, counts
 * infinities and NaNs, and adds the rest to a high/low pair in AddFloating. NeedsRecompute weighs
 * the rounding the low half has dropped against the sum's precision. Value combines all parts,
 * preferring an exact integral result.
 */
#include "RunningSum.h"

#include <cmath>
#include <limits>

namespace QXGrids {

namespace {

// 2^63 as a double: a whole double below it in magnitude fits a qint64, so the cast in ApplyNumber
// is exact.
constexpr double kTwo63 = 9223372036854775808.0;
// 2^53: every integer up to this magnitude is exactly a double.
constexpr __int128 kTwo53 = __int128(1) << 53;

// A whole number that 64 bits hold exactly, so it can join the exact integral part.
bool IsIntegral(double value) { return value == std::trunc(value) && std::fabs(value) < kTwo63; }

} // namespace

bool AggregateNumber(const TQXValue &value, double &number)
{
    switch (value.Kind()) {
    case TQXValueKind::Empty:
    case TQXValueKind::Null:
        return false;
    case TQXValueKind::Boolean:
        // True is -1 here, matching Apply, which subtracts one whole unit for True.
        number = value.AsBoolean() ? -1 : 0;
        return true;
    case TQXValueKind::String:
        // Unreadable text still returns true with 0, so it is counted where Empty and Null are
        // not.
        if (!TryStrToFloat(value.StringRef(), number))
            number = 0;
        return true;
    default:
        number = value.AsDouble();
        return true;
    }
}

void TQXRunningSum::Apply(const TQXValue &value, int sign)
{
    switch (value.Kind()) {
    case TQXValueKind::Empty:
    case TQXValueKind::Null:
        return;
    case TQXValueKind::Boolean:
        FUnits -= sign * (value.AsBoolean() ? TQXCurrency::Scale : 0);
        return;
    case TQXValueKind::Integer:
    case TQXValueKind::Int64:
        // The product is taken in 128 bits, so a qint64 near its limit times the unit scale cannot
        // overflow.
        FUnits += sign * static_cast<__int128>(value.AsInt64()) * TQXCurrency::Scale;
        return;
    case TQXValueKind::Currency:
        FUnits += sign * static_cast<__int128>(value.AsCurrency().Scaled);
        return;
    default: {
        double number;
        // Doubles, date-times and text reach here; a text "3" or a double 3.0 ends up in the exact
        // units, not the floating pair.
        if (AggregateNumber(value, number))
            ApplyNumber(number, sign);
        return;
    }
    }
}

void TQXRunningSum::ApplyNumber(double value, int sign)
{
    // Non-finite values only move counters, so removing the same value with the opposite sign
    // reverses it exactly.
    if (std::isnan(value))
        FNaNs += sign;
    else if (std::isinf(value))
        (value > 0 ? FPosInfinities : FNegInfinities) += sign;
    else if (IsIntegral(value))
        FUnits += sign * static_cast<__int128>(static_cast<qint64>(value)) * TQXCurrency::Scale;
    else
        AddFloating(sign * value);
}

void TQXRunningSum::AddFloating(double value)
{
    // Two-sum: FHigh + value == sum + error exactly (no branch on magnitudes needed).
    const double sum = FHigh + value;
    const double high = sum - value;
    // Example: FHigh 1e16 plus 1 gives sum 1e16 and high 1e16, so error is 1, which the low half
    // keeps.
    const double error = (FHigh - high) + (value - (sum - high));
    FHigh = sum;
    // The same for the low half, whose own rounding is what the pair cannot keep.
    const double low = FLow + error;
    const double lowHigh = low - error;
    // Magnitudes add up whatever the sign, so additions and removals both grow FLost and never
    // cancel it.
    FLost += std::fabs((FLow - lowHigh) + (error - (low - lowHigh)));
    FLow = low;
}

bool TQXRunningSum::NeedsRecompute() const
{
    if (FLost == 0)
        return false;
    // ulp is the gap to the next double above the total; for a total of 1.0 it is 2^-52, so a
    // recompute is asked once FLost exceeds 2^-53.
    const double magnitude = std::fabs(double(static_cast<long double>(FUnits) / TQXCurrency::Scale + FHigh + FLow));
    const double ulp = std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude;
    return FLost > ulp / 2;
}

TQXValue TQXRunningSum::Value() const
{
    // NaN also stands for +inf and -inf together, as their sum would be.
    if (FNaNs > 0 || (FPosInfinities > 0 && FNegInfinities > 0))
        return TQXValue(std::numeric_limits<double>::quiet_NaN());
    if (FPosInfinities > 0 || FNegInfinities > 0)
        return TQXValue(FPosInfinities > 0 ? std::numeric_limits<double>::infinity()
                                           : -std::numeric_limits<double>::infinity());
    // Only with no floating part and units that are a multiple of the scale is the sum an exact
    // whole number.
    if (FHigh == 0 && FLow == 0 && FUnits % TQXCurrency::Scale == 0) {
        const __int128 whole = FUnits / TQXCurrency::Scale;
        // A whole within ±2^53 is exact as a double; a larger one is an Int64 if it fits,
        // otherwise it falls through to the rounded double below.
        if (whole >= -kTwo53 && whole <= kTwo53)
            return TQXValue(double(whole));
        if (whole >= std::numeric_limits<qint64>::min() && whole <= std::numeric_limits<qint64>::max())
            return TQXValue(qint64(whole));
    }
    return TQXValue(double(static_cast<long double>(FUnits) / TQXCurrency::Scale + FHigh + FLow));
}

} // namespace QXGrids
