#pragma once

// The arithmetic of the evaluator: each operator token's cell value operation, with a direct
// path for the commonest operands of a grid's numeric columns.

#include "ExpressionLexer.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/common/Value.h>

#include <cmath>

namespace QXGrids::ExpressionOps {

// + - * / of an Integer or Double with a Double (and / of two Integers) give the Double of the
// plain floating operation, raising as TQXValue does on a zero divisor or an overflow to
// infinity. Doing that here spares the general operation's conversions in the hot loop of
// footers and dynamic styles; every other pair of kinds goes to TQXValue, and a test holds the
// two paths to the same results.
inline bool IsFloatPair(const TQXValue &a, const TQXValue &b, bool integersToo)
{
    const TQXValueKind ka = a.Kind(), kb = b.Kind();
    const bool floatA = ka == TQXValueKind::Double, floatB = kb == TQXValueKind::Double;
    const bool intA = ka == TQXValueKind::Integer, intB = kb == TQXValueKind::Integer;
    return (floatA && (floatB || intB)) || (intA && (floatB || (integersToo && intB)));
}

inline TQXValue Checked(double r, double x, double y)
{
    if (!std::isfinite(r) && std::isfinite(x) && std::isfinite(y)) [[unlikely]]
        throw EOverflow();
    return r;
}

inline TQXValue Add(const TQXValue &a, const TQXValue &b)
{
    if (!IsFloatPair(a, b, false))
        return TQXValue::Add(a, b);
    const double x = a.AsDouble(), y = b.AsDouble();
    return Checked(x + y, x, y);
}

inline TQXValue Subtract(const TQXValue &a, const TQXValue &b)
{
    if (!IsFloatPair(a, b, false))
        return TQXValue::Subtract(a, b);
    const double x = a.AsDouble(), y = b.AsDouble();
    return Checked(x - y, x, y);
}

inline TQXValue Multiply(const TQXValue &a, const TQXValue &b)
{
    if (!IsFloatPair(a, b, false))
        return TQXValue::Multiply(a, b);
    const double x = a.AsDouble(), y = b.AsDouble();
    return Checked(x * y, x, y);
}

inline TQXValue Divide(const TQXValue &a, const TQXValue &b)
{
    if (!IsFloatPair(a, b, true))
        return TQXValue::Divide(a, b);
    const double x = a.AsDouble(), y = b.AsDouble();
    if (y == 0) [[unlikely]]
        throw EZeroDivide();
    return Checked(x / y, x, y);
}

// The adding operators: - + or xor.
inline TQXValue Adding(TQXTokenKind op, const TQXValue &a, const TQXValue &b)
{
    switch (op) {
    case TokenMinus: return Subtract(a, b);
    case TokenPlus: return Add(a, b);
    case TokenOr: return TQXValue::Or(a, b);
    default: return TQXValue::Xor(a, b);
    }
}

// The multiplying operators: / * and div mod shl shr.
inline TQXValue Multiplying(TQXTokenKind op, const TQXValue &a, const TQXValue &b)
{
    switch (op) {
    case TokenSlash: return Divide(a, b);
    case TokenStar: return Multiply(a, b);
    case TokenAnd: return TQXValue::And(a, b);
    case TokenDiv: return TQXValue::IntDivide(a, b);
    case TokenMod: return TQXValue::Modulus(a, b);
    case TokenShl: return TQXValue::Shl(a, b);
    default: return TQXValue::Shr(a, b);
    }
}

} // namespace QXGrids::ExpressionOps
