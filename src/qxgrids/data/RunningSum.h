#pragma once

#include <qxgrids/common/Value.h>

namespace QXGrids {

// ============================================================================================
// What a cell counts as in sums and other aggregates. One rule for the providers' running sums,
// their range sums and the group aggregates:
//   - Empty and Null count as nothing: they add nothing and are not counted (means, minimums,
//     maximums and variances leave them out).
//   - Booleans (True is -1), integers, currency, doubles and date-times count as their number.
//   - Text counts as the number it reads as; text that does not read as a number counts as 0.
// ============================================================================================
bool AggregateNumber(const TQXValue &value, double &number);

// A sum that values are added to and taken back from, any number of times, without drifting:
//   - Integral values (integers, Booleans, currency, and doubles or text holding a whole number
//     below 2^63) are summed exactly, in 1/10000 units on 128 bits, so 1e17 added and taken back
//     leaves the small values beside it as they were.
//   - Other finite values are summed as an unevaluated pair of doubles (each addition's rounding
//     error is kept, not lost); what the low half itself drops is added up in Lost(). When that
//     exceeds the precision of the sum's magnitude, NeedsRecompute() says so and the owner adds
//     its values again from a cleared sum, then calls Settle().
//   - Infinities and NaNs are counted, so taking one back restores a finite sum.
// Value() is a Double, or an Int64 when an exact integral sum does not fit a double's 53 bits.
class TQXRunningSum {
public:
    void Add(const TQXValue &value) { Apply(value, 1); }
    void Remove(const TQXValue &value) { Apply(value, -1); }
    void AddNumber(double value) { ApplyNumber(value, 1); }
    void RemoveNumber(double value) { ApplyNumber(value, -1); }
    void AddInteger(qint64 value) { FUnits += static_cast<__int128>(value) * TQXCurrency::Scale; }
    void RemoveInteger(qint64 value) { FUnits -= static_cast<__int128>(value) * TQXCurrency::Scale; }
    void Clear() { *this = TQXRunningSum(); }

    bool NeedsRecompute() const;
    // Accepts a sum just added up from every value as the best answer: forgets what it lost.
    void Settle() { FLost = 0; }
    TQXValue Value() const;
    double Lost() const { return FLost; }

private:
    void Apply(const TQXValue &value, int sign);
    void ApplyNumber(double value, int sign);
    void AddFloating(double value);

    __int128 FUnits = 0;        // integral and currency parts, in 1/10000
    double FHigh = 0;           // the floating part is FHigh + FLow, exactly as added
    double FLow = 0;
    double FLost = 0;           // magnitudes the rounding of FLow has dropped
    qint64 FPosInfinities = 0;  // counts of non-finite values, which cannot be taken back
    qint64 FNegInfinities = 0;  // from a floating sum
    qint64 FNaNs = 0;
};

} // namespace QXGrids
