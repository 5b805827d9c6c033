#include "SortKeys.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace QXGrids {

namespace {

constexpr qint64 kTwo53 = qint64(1) << 53;

} // namespace

void TQXSortKeys::SetIntegers(std::vector<qint64> keys)
{
    FIntegral = true;
    FIntegers = std::move(keys);
    FValues.clear();
}

void TQXSortKeys::SetValues(std::vector<TQXValue> values)
{
    FIntegral = false;
    FValues = std::move(values);
    FIntegers.clear();
}

void TQXSortKeys::TQXFormScan::See(const TQXValue &v)
{
    switch (v.Kind()) {
    case TQXValueKind::Empty:
    case TQXValueKind::Null: FNullish = true; break;
    case TQXValueKind::Boolean: FBooleans = true; break;
    case TQXValueKind::Integer:
    case TQXValueKind::Int64: {
        const qint64 i = v.AsInt64();
        FIntegers = true;
        FLowest = std::min(FLowest, i);
        FIntegersFitDouble = FIntegersFitDouble && i >= -kTwo53 && i <= kTwo53;
        break;
    }
    case TQXValueKind::Currency:
        FCurrencies = true;
        FLowest = std::min(FLowest, v.AsCurrency().Scaled);
        break;
    case TQXValueKind::Double:
    case TQXValueKind::DateTime: FFloats = true; break;
    case TQXValueKind::String: FText = true; break;
    }
}

TQXSortKeys::TQXKeyForm TQXSortKeys::TQXFormScan::Form() const
{
    if (FText)
        return TQXKeyForm::Cells;
    // A Boolean meets a number as -1 or 0 but another Boolean as 0 or 1, and currency meets
    // doubles through rounding: such mixtures keep the cells.
    if (FBooleans)
        return FIntegers || FCurrencies || FFloats ? TQXKeyForm::Cells : TQXKeyForm::Boolean;
    if (FNullish && FLowest <= NaNKey)
        return TQXKeyForm::Cells;  // the keys below the numbers are taken
    if (FCurrencies)
        return FIntegers || FFloats ? TQXKeyForm::Cells : TQXKeyForm::Currency;
    if (FFloats)
        return FIntegersFitDouble ? TQXKeyForm::Floating : TQXKeyForm::Cells;
    return TQXKeyForm::Integer;
}

qint64 TQXSortKeys::KeyOf(const TQXValue &v, TQXKeyForm form)
{
    switch (v.Kind()) {
    case TQXValueKind::Null: return NullKey;
    case TQXValueKind::Empty: return EmptyKey;
    default: break;
    }
    switch (form) {
    case TQXKeyForm::Boolean: return v.AsBoolean() ? 1 : 0;
    case TQXKeyForm::Currency: return v.AsCurrency().Scaled;
    case TQXKeyForm::Floating: return v.IsOrdinal() ? OrderedDouble(double(v.AsInt64())) : DoubleKey(v.AsDouble());
    default: return v.AsInt64();
    }
}

qint64 TQXSortKeys::OrderedDouble(double value)
{
    // IEEE doubles of one sign order as their bit patterns; negative ones in reverse, which
    // flipping every bit but the sign turns around.
    const qint64 bits = std::bit_cast<qint64>(value == 0 ? 0.0 : value);
    return bits >= 0 ? bits : bits ^ std::numeric_limits<qint64>::max();
}

qint64 TQXSortKeys::DoubleKey(double value) { return std::isnan(value) ? NaNKey : OrderedDouble(value); }

} // namespace QXGrids
