/*
 * Implements the tagged value's conversions, comparison and operators; each value pairs a kind
 * with a payload that is plain bits, except for String, where it is a QString object.
 * CompareGeneral handles same-kind pairs directly and sends mixed pairs through the helpers below.
 * The operators coerce their operands with NumericOperand, IntOperand or TryBoolOperand, compute
 * in Arith, Logic or Shift, and then let IntResult or CheckedDouble choose the result kind. Null
 * propagates through every operator, Empty beside Empty stays Empty, and failed conversions raise
 * the error built by EVariantError::CastError.
 */
#include "Value.h"

#include "Exceptions.h"

#include <cmath>
#include <limits>

namespace QXGrids {

// Friend access to the stored payload, for the free helpers of this file.
struct TQXValueAccess {
    static bool B(const TQXValue &v) { return v.FData.B; }
    static qint32 I32(const TQXValue &v) { return v.FData.I32; }
    static qint64 I64(const TQXValue &v) { return v.FData.I64; }
    static double D(const TQXValue &v) { return v.FData.D; }
};

namespace {

using K = TQXValueKind;
using A = TQXValueAccess;

// 2^63 as an exact double. The qint64 range is [-kTwo63, kTwo63), so these bounds tell whether a
// double fits before it is cast.
constexpr double kTwo63 = 9223372036854775808.0;

// Gives a three-way result of -1, 0 or 1 from two comparisons, with none of the overflow a
// subtraction could cause.
template <class T>
int Sign(T a, T b)
{
    return (a > b) - (a < b);
}

// Doubles order with NaN first so that the order stays total.
int CompareDouble(double a, double b)
{
    // When a NaN is present, the result is int(nb) - int(na): NaN against 1.0 gives -1, 1.0
    // against NaN gives 1, and two NaNs give 0.
    const bool na = std::isnan(a), nb = std::isnan(b);
    if (na || nb)
        return int(nb) - int(na);
    return Sign(a, b);
}

// Exact comparison of an integer with a double, without the rounding of converting one side.
int CompareIntDouble(qint64 a, double b)
{
    // NaN sorts first, so every integer is above it, as in CompareDouble.
    if (std::isnan(b))
        return 1;
    // A double at or above 2^63 is larger than every qint64. A double below -2^63 is smaller than
    // every qint64.
    if (b >= kTwo63)
        return -1;
    if (b < -kTwo63)
        return 1;
    // Rounding to nearest is monotonic, so when double(a) differs from b the order is already
    // decided. When they are equal, b is an integer in range and the exact comparison settles it.
    // For example, a = 9007199254740993 rounds to 9007199254740992.0, which equals b =
    // 9007199254740992.0; then 9007199254740993 > 9007199254740992 gives 1.
    const double ad = double(a);
    if (ad != b)
        return ad < b ? -1 : 1;
    return Sign(a, qint64(b));  // equal as doubles: b is integral and within range
}

// Booleans count as -1 and 0 where they meet numbers.
qint64 IntOf(const TQXValue &v)
{
    // The callers in this file pass only Boolean, Integer or Int64 values, so the default case
    // reads the Int64 payload. Boolean true therefore compares equal to Integer -1.
    switch (v.Kind()) {
    case K::Boolean: return A::B(v) ? -1 : 0;
    case K::Integer: return A::I32(v);
    default: return A::I64(v);
    }
}

bool IsIntKind(K k) { return k == K::Boolean || k == K::Integer || k == K::Int64; }
// The 32-bit kinds: results of integer operations between them stay 32-bit when they fit.
bool IsNarrow(K k) { return k == K::Empty || k == K::Boolean || k == K::Integer; }

// Compares exactly where it can: integer kinds by value, Currency against integers in scaled
// units, and integers against doubles through CompareIntDouble. For example, Currency 1.5, stored
// as 15000, against Integer 1, scaled to 10000, gives 1. Only pairs made of Double, DateTime and
// Currency, other than Currency with Currency, fall back to comparing doubles.
int CompareNumbers(const TQXValue &a, const TQXValue &b)
{
    const K ka = a.Kind(), kb = b.Kind();
    if (IsIntKind(ka) && IsIntKind(kb))
        return Sign(IntOf(a), IntOf(b));
    if (ka == K::Currency && kb == K::Currency)
        return Sign(A::I64(a), A::I64(b));
    // The integer side is multiplied by Scale in 128 bits, where even a value near 2^63 cannot
    // overflow.
    if (ka == K::Currency && IsIntKind(kb))
        return Sign(__int128(A::I64(a)), __int128(IntOf(b)) * TQXCurrency::Scale);
    if (IsIntKind(ka) && kb == K::Currency)
        return Sign(__int128(IntOf(a)) * TQXCurrency::Scale, __int128(A::I64(b)));
    // Here one side is an integer kind and the other is Double or DateTime, because the Currency
    // and integer pairs were handled above. The second form flips the sign because the arguments
    // are swapped.
    if (IsIntKind(ka))
        return CompareIntDouble(IntOf(a), b.AsDouble());
    if (IsIntKind(kb))
        return -CompareIntDouble(IntOf(b), a.AsDouble());
    return CompareDouble(a.AsDouble(), b.AsDouble());
}

// A string read as a number for comparison: integers exactly, other numbers as doubles.
bool TryTextToNumber(const QString &text, TQXValue &out)
{
    // An integer reading is tried only on text that starts with a digit or a sign and holds no x
    // or X, so "12" gives Int64 12. All other text, and integer text that fails, is tried as a
    // float.
    qint64 i;
    QStringView t = QStringView(text).trimmed();
    if (!t.isEmpty() && (t.front().isDigit() || t.front() == u'-' || t.front() == u'+') && TryStrToInt64(t, i)
        && !t.contains(u'x') && !t.contains(u'X')) {
        out = TQXValue(i);
        return true;
    }
    double d;
    if (TryStrToFloat(t, d)) {
        out = TQXValue(d);
        return true;
    }
    return false;
}

// A value's text for comparing it as text; never raises (a date-time outside the calendar
// gives its day number).
QString ComparableText(const TQXValue &v)
{
    if (v.Kind() == K::DateTime && !TQXDateTime(A::D(v)).ToQDateTime().isValid())
        return FloatToStr(A::D(v));
    return v.AsString();
}

// Orders a string against a value of another kind (neither Empty nor Null).
int CompareTextWith(const QString &s, const TQXValue &o)
{
    // The string is read as the other value's kind where possible. Against Boolean it is read as a
    // boolean, with false before true; against DateTime as a date text or a day number; and
    // against the numeric kinds as a number. When reading fails, both sides are compared as
    // case-sensitive text, so "abc" against Integer 9 compares "abc" with "9" and gives 1.
    switch (o.Kind()) {
    case K::Boolean: {
        bool b;
        if (TryStrToBool(s, b))
            return Sign(int(b), int(A::B(o)));
        break;
    }
    case K::DateTime: {
        TQXDateTime dt;
        double d;
        if (TryStrToDateTime(s, dt))
            return CompareDouble(dt.Days, A::D(o));
        if (TryStrToFloat(s, d))
            return CompareDouble(d, A::D(o));
        break;
    }
    default: {
        TQXValue n;
        if (TryTextToNumber(s, n))
            return CompareNumbers(n, o);
        break;
    }
    }
    return Sign(s.compare(ComparableText(o), Qt::CaseSensitive), 0);
}

[[noreturn]] void CastError(K from, K to)
{
    // The names come from KindName, so DateTime appears as "Date" in the message.
    throw EVariantError::CastError(TQXValue::KindName(from), TQXValue::KindName(to));
}

// Range-checked rounding of a floating value to a 64-bit integer.
qint64 DoubleToInt64(double d, K from)
{
    // The negated range test is also true for NaN, so NaN raises a cast error instead of reaching
    // the cast.
    if (!(d >= -kTwo63 && d < kTwo63))
        CastError(from, K::Int64);
    // Under the default rounding mode, nearbyint rounds halves to even, so 2.5 gives 2 and 3.5
    // gives 4.
    const double r = std::nearbyint(d);
    // The rounded value is range-checked again, because converting a double to qint64 is defined
    // only for values in range.
    if (!(r >= -kTwo63 && r < kTwo63))
        CastError(from, K::Int64);
    return qint64(r);
}

// An operand of + - * in numeric form: Integer, Int64, Double, Currency or DateTime.
TQXValue NumericOperand(const TQXValue &v)
{
    // Empty becomes Integer 0 and Boolean becomes Integer -1 or 0, both 32-bit, so integer results
    // can stay narrow. A String is converted with AsDouble into a Double operand. Null never gets
    // here, because both callers return Null first.
    switch (v.Kind()) {
    case K::Empty: return TQXValue(0);
    case K::Boolean: return TQXValue(A::B(v) ? -1 : 0);
    case K::String: return TQXValue(v.AsDouble());
    default: return v;
    }
}

// An operand of div, mod, shifts and bitwise logic, as a 64-bit integer.
qint64 IntOperand(const TQXValue &v)
{
    // Empty counts as 0, so it can meet a non-empty operand. Currency, Double, DateTime and String
    // values go through AsInt64.
    switch (v.Kind()) {
    case K::Empty: return 0;
    case K::Null: CastError(K::Null, K::Int64);
    case K::Boolean:
    case K::Integer:
    case K::Int64: return IntOf(v);
    default: return v.AsInt64();
    }
}

// A logical operand: a Boolean, a string reading "True"/"False", or Empty beside one of those.
bool TryBoolOperand(const TQXValue &v, bool &b)
{
    // Every other kind, Integer included, makes the operation bitwise. Text counts only when it
    // reads true or false, ignoring case and surrounding spaces, so "yes" or "1" is not a boolean
    // here.
    switch (v.Kind()) {
    case K::Boolean: b = A::B(v); return true;
    case K::Empty: b = false; return true;
    case K::String: {
        const QStringView t = QStringView(v.StringRef()).trimmed();
        if (t.compare(u"true", Qt::CaseInsensitive) == 0) { b = true; return true; }
        if (t.compare(u"false", Qt::CaseInsensitive) == 0) { b = false; return true; }
        return false;
    }
    default: return false;
    }
}

// Overflow is raised only when finite operands give a result that is infinite or NaN, such as
// 1e308 * 10. Operands that are already infinite or NaN pass their result through.
TQXValue CheckedDouble(double r, double x, double y)
{
    if (!std::isfinite(r) && std::isfinite(x) && std::isfinite(y))
        throw EOverflow();
    return TQXValue(r);
}

// A narrow result stays Integer only while it fits 32 bits, so Integer 2147483647 + 1 gives Int64
// 2147483648.
TQXValue IntResult(qint64 r, bool narrow)
{
    if (narrow && r >= std::numeric_limits<qint32>::min() && r <= std::numeric_limits<qint32>::max())
        return TQXValue(int(r));
    return TQXValue(r);
}

enum class ArithOp { Add, Subtract, Multiply };

double ApplyDouble(ArithOp op, double x, double y)
{
    switch (op) {
    case ArithOp::Add: return x + y;
    case ArithOp::Subtract: return x - y;
    default: return x * y;
    }
}

// Returns false on overflow; the caller then recomputes in doubles.
bool ApplyInt64(ArithOp op, qint64 x, qint64 y, qint64 &r)
{
    switch (op) {
    case ArithOp::Add: return !__builtin_add_overflow(x, y, &r);
    case ArithOp::Subtract: return !__builtin_sub_overflow(x, y, &r);
    default: return !__builtin_mul_overflow(x, y, &r);
    }
}

// Rounds n / d half to even (d > 0).
__int128 DivRoundHalfEven(__int128 n, __int128 d)
{
    // C++ division truncates toward zero, so the quotient moves one step away from zero when the
    // remainder is over half, or exactly half with an odd quotient. Thus 25000/10000 stays 2,
    // 35000/10000 becomes 4, and -35000/10000 goes from -3 to -4.
    __int128 q = n / d, rem = n % d;
    if (rem < 0) { rem = -rem; }
    const __int128 twice = rem * 2;
    if (twice > d || (twice == d && (q % 2 != 0)))
        q += n < 0 ? -1 : 1;
    return q;
}

// The order of the cases matters. Null wins over everything, two Empties stay Empty, and string
// concatenation comes next. After that, the widest numeric kind present chooses the arithmetic:
// DateTime first, then Double, then Currency, then the integers.
TQXValue Arith(ArithOp op, const TQXValue &a0, const TQXValue &b0)
{
    if (a0.IsNull() || b0.IsNull())
        return TQXValue::Null();
    if (a0.IsEmpty() && b0.IsEmpty())
        return TQXValue();
    // Concatenation happens only when both operands are String or Empty and at least one is a
    // String. "1" + Integer 2 instead converts "1" to a Double and gives Double 3.
    if (op == ArithOp::Add && (a0.IsString() || b0.IsString())
        && (a0.IsString() || a0.IsEmpty()) && (b0.IsString() || b0.IsEmpty()))
        return TQXValue(a0.AsString() + b0.AsString());

    const TQXValue a = NumericOperand(a0), b = NumericOperand(b0);
    const K ka = a.Kind(), kb = b.Kind();

    // Only multiplication, and subtraction with DateTime on both sides, give a plain Double of
    // days; every other result stays DateTime. DateTime 45000.5 - DateTime 45000 gives Double 0.5,
    // and DateTime + Integer 1 gives the DateTime one day later.
    if (ka == K::DateTime || kb == K::DateTime) {
        const double x = a.AsDouble(), y = b.AsDouble();
        const double r = ApplyDouble(op, x, y);
        const bool days = op == ArithOp::Multiply || (op == ArithOp::Subtract && ka == kb);
        if (days)
            return CheckedDouble(r, x, y);
        // Uses the same overflow rule as CheckedDouble, but wraps the result as a DateTime.
        if (!std::isfinite(r) && std::isfinite(x) && std::isfinite(y))
            throw EOverflow();
        return TQXValue(TQXDateTime(r));
    }
    if (ka == K::Double || kb == K::Double) {
        const double x = a.AsDouble(), y = b.AsDouble();
        return CheckedDouble(ApplyDouble(op, x, y), x, y);
    }
    if (ka == K::Currency || kb == K::Currency) {
        // Both are Integer, Int64 or Currency: work in 1/10000 units with 128-bit room. Every
        // operand is below 2^63 in magnitude before scaling, so no product exceeds 2^126.
        const __int128 x = ka == K::Currency ? __int128(A::I64(a)) : __int128(IntOf(a));
        const __int128 y = kb == K::Currency ? __int128(A::I64(b)) : __int128(IntOf(b));
        const __int128 sx = ka == K::Currency ? x : x * TQXCurrency::Scale;
        const __int128 sy = kb == K::Currency ? y : y * TQXCurrency::Scale;
        __int128 r;
        switch (op) {
        case ArithOp::Add: r = sx + sy; break;
        case ArithOp::Subtract: r = sx - sy; break;
        default:  // one scale factor too many only when both are Currency
            // Currency 1.5 × Currency 2.5 is 15000 × 25000 = 375000000, which is scaled twice;
            // dividing by Scale gives 37500, that is 3.75. A Currency times an integer is scaled
            // only once, so it needs no division.
            r = ka == kb ? DivRoundHalfEven(x * y, TQXCurrency::Scale) : x * y;
            break;
        }
        // A result outside the Currency range is redone in doubles instead of being truncated.
        if (r >= std::numeric_limits<qint64>::min() && r <= std::numeric_limits<qint64>::max())
            return TQXValue(TQXCurrency::FromScaled(qint64(r)));
        const double dx = a.AsDouble(), dy = b.AsDouble();
        return CheckedDouble(ApplyDouble(op, dx, dy), dx, dy);
    }
    // Integer and Int64.
    const qint64 x = IntOf(a), y = IntOf(b);
    qint64 r;
    // Only two Integers keep a 32-bit result. Int64 9223372036854775807 + 1 overflows and widens
    // to Double.
    if (ApplyInt64(op, x, y, r))
        return IntResult(r, ka == K::Integer && kb == K::Integer);
    return TQXValue(ApplyDouble(op, double(x), double(y)));  // widen rather than wrap
}

enum class BitOp { And, Or, Xor };

// Uses boolean logic when both sides read as booleans. Otherwise it works bitwise on 64 bits,
// where true counts as -1. So Boolean true and Integer 6 gives -1 & 6 = Integer 6, while Empty and
// "true" gives Boolean false.
TQXValue Logic(BitOp op, const TQXValue &a, const TQXValue &b)
{
    if (a.IsNull() || b.IsNull())
        return TQXValue::Null();
    if (a.IsEmpty() && b.IsEmpty())
        return TQXValue();
    bool x, y;
    if (TryBoolOperand(a, x) && TryBoolOperand(b, y)) {
        switch (op) {
        case BitOp::And: return TQXValue(x && y);
        case BitOp::Or: return TQXValue(x || y);
        default: return TQXValue(x != y);
        }
    }
    const qint64 i = IntOperand(a), j = IntOperand(b);
    const qint64 r = op == BitOp::And ? (i & j) : op == BitOp::Or ? (i | j) : (i ^ j);
    return IntResult(r, IsNarrow(a.Kind()) && IsNarrow(b.Kind()));
}

// Only the left operand's kind sets the width. A narrow value shifts as 32 unsigned bits with the
// count masked to 0..31; a wider one shifts as 64 bits with the count masked to 0..63. The right
// shift is logical. Integer 1 shl 33 gives 2, Integer 1073741824 shl 1 gives -2147483648, and
// Integer -1 shr 28 gives 15.
TQXValue Shift(bool left, const TQXValue &a, const TQXValue &b)
{
    if (a.IsNull() || b.IsNull())
        return TQXValue::Null();
    if (a.IsEmpty() && b.IsEmpty())
        return TQXValue();
    const qint64 x = IntOperand(a);
    const qint64 count = IntOperand(b);
    if (IsNarrow(a.Kind())) {
        const quint32 ux = quint32(x);
        const unsigned c = unsigned(count) & 31u;
        return TQXValue(int(qint32(left ? ux << c : ux >> c)));
    }
    const quint64 ux = quint64(x);
    const unsigned c = unsigned(count) & 63u;
    return TQXValue(qint64(left ? ux << c : ux >> c));
}

} // namespace

// Values up to the qint64 maximum stay Int64. Larger ones become the nearest Double, so
// 18446744073709551615 is stored as about 1.8446744073709552e19.
TQXValue::TQXValue(unsigned long long value) noexcept : FKind(TQXValueKind::Int64)
{
    if (value <= quint64(std::numeric_limits<qint64>::max())) {
        FData.I64 = qint64(value);
    } else {
        FKind = TQXValueKind::Double;
        FData.D = double(value);
    }
}

// The String payload is an object, not plain bits, so a bitwise swap works only when neither side
// holds one. In the mixed case, the plain side's bits and kind are saved first, because
// constructing the QString in its storage overwrites them. The string is then moved across, its
// old copy is destroyed, and the saved bits are written back on the other side.
void TQXValue::Swap(TQXValue &other) noexcept
{
    if (FKind != K::String && other.FKind != K::String) {
        std::swap(FData.I64, other.FData.I64);
        std::swap(FKind, other.FKind);
        return;
    }
    if (FKind == K::String && other.FKind == K::String) {
        FData.S.swap(other.FData.S);
        return;
    }
    TQXValue &text = FKind == K::String ? *this : other;
    TQXValue &plain = FKind == K::String ? other : *this;
    const qint64 bits = plain.FData.I64;
    const K kind = plain.FKind;
    new (&plain.FData.S) QString(std::move(text.FData.S));
    plain.FKind = K::String;
    text.FData.S.~QString();
    text.FData.I64 = bits;
    text.FKind = kind;
}

// DateTime is named "Date". These names appear in cast error messages and in DebugString.
QString TQXValue::KindName(TQXValueKind kind)
{
    switch (kind) {
    case K::Empty: return QStringLiteral("Empty");
    case K::Null: return QStringLiteral("Null");
    case K::Boolean: return QStringLiteral("Boolean");
    case K::Integer: return QStringLiteral("Integer");
    case K::Int64: return QStringLiteral("Int64");
    case K::Double: return QStringLiteral("Double");
    case K::Currency: return QStringLiteral("Currency");
    case K::DateTime: return QStringLiteral("Date");
    case K::String: return QStringLiteral("String");
    }
    return QString();
}

// DateTime goes through ComparableText, so a day number outside the calendar still prints.
QString TQXValue::DebugString() const
{
    switch (FKind) {
    case K::Empty:
    case K::Null: return KindName(FKind);
    case K::String: return QStringLiteral("String(\"%1\")").arg(FData.S);
    case K::DateTime: return QStringLiteral("DateTime(%1)").arg(ComparableText(*this));
    default: return QStringLiteral("%1(%2)").arg(KindName(FKind), AsString());
    }
}

// Stricter than CompareGeneral: the kinds must match, so Integer 1 and Int64 1 differ, while two
// NaNs count as identical even though NaN != NaN.
bool TQXValue::IsIdentical(const TQXValue &other) const noexcept
{
    if (FKind != other.FKind)
        return false;
    switch (FKind) {
    case K::Empty:
    case K::Null: return true;
    case K::Boolean: return FData.B == other.FData.B;
    case K::Integer: return FData.I32 == other.FData.I32;
    case K::Int64:
    case K::Currency: return FData.I64 == other.FData.I64;
    case K::Double:
    case K::DateTime: return FData.D == other.FData.D || (std::isnan(FData.D) && std::isnan(other.FData.D));
    case K::String: return FData.S == other.FData.S;
    }
    return false;
}

// Gives a total order across kinds: Null before Empty, and Empty before everything else. A String
// against another kind goes through CompareTextWith, with the sign flipped when the string is on
// the right; all remaining mixed pairs are numbers. So "10" against Integer 9 reads "10" as Int64
// 10 and gives 1.
int TQXValue::CompareGeneral(const TQXValue &a, const TQXValue &b)
{
    if (a.FKind == b.FKind) {  // the common case: a column of one kind
        switch (a.FKind) {
        case K::Empty:
        case K::Null: return 0;
        case K::Boolean: return Sign(int(a.FData.B), int(b.FData.B));
        case K::Integer: return Sign(a.FData.I32, b.FData.I32);
        case K::Int64:
        case K::Currency: return Sign(a.FData.I64, b.FData.I64);
        case K::Double:
        case K::DateTime: return CompareDouble(a.FData.D, b.FData.D);
        case K::String: {
            const int c = QtPrivate::compareStrings(a.FData.S, b.FData.S, Qt::CaseSensitive);
            return Sign(c, 0);
        }
        }
    }
    if (a.FKind == K::Null || b.FKind == K::Null)
        return a.FKind == K::Null ? -1 : 1;
    if (a.FKind == K::Empty || b.FKind == K::Empty)
        return a.FKind == K::Empty ? -1 : 1;
    if (a.FKind == K::String)
        return CompareTextWith(a.FData.S, b);
    if (b.FKind == K::String)
        return -CompareTextWith(b.FData.S, a);
    return CompareNumbers(a, b);
}

TQXValue TQXValue::AddGeneral(const TQXValue &a, const TQXValue &b) { return Arith(ArithOp::Add, a, b); }
TQXValue TQXValue::Subtract(const TQXValue &a, const TQXValue &b) { return Arith(ArithOp::Subtract, a, b); }
TQXValue TQXValue::Multiply(const TQXValue &a, const TQXValue &b) { return Arith(ArithOp::Multiply, a, b); }

// Always returns a Double, even for two Integers: 7 / 2 gives 3.5. A zero divisor raises
// EZeroDivide, 0 / 0 included, before any floating division.
TQXValue TQXValue::Divide(const TQXValue &a, const TQXValue &b)
{
    if (a.IsNull() || b.IsNull())
        return Null();
    if (a.IsEmpty() && b.IsEmpty())
        return TQXValue();
    const double x = NumericOperand(a).AsDouble(), y = NumericOperand(b).AsDouble();
    if (y == 0)
        throw EZeroDivide();
    return CheckedDouble(x / y, x, y);
}

// Truncates toward zero, so -7 div 2 gives -3. The minimum Int64 divided by -1 has no 64-bit
// result, so it raises EIntOverflow.
TQXValue TQXValue::IntDivide(const TQXValue &a, const TQXValue &b)
{
    if (a.IsNull() || b.IsNull())
        return Null();
    if (a.IsEmpty() && b.IsEmpty())
        return TQXValue();
    const qint64 x = IntOperand(a), y = IntOperand(b);
    if (y == 0)
        throw EDivByZero();
    if (x == std::numeric_limits<qint64>::min() && y == -1)
        throw EIntOverflow();
    return IntResult(x / y, IsNarrow(a.FKind) && IsNarrow(b.FKind));
}

TQXValue TQXValue::Modulus(const TQXValue &a, const TQXValue &b)
{
    if (a.IsNull() || b.IsNull())
        return Null();
    if (a.IsEmpty() && b.IsEmpty())
        return TQXValue();
    const qint64 x = IntOperand(a), y = IntOperand(b);
    if (y == 0)
        throw EDivByZero();
    // x % -1 is 0 for every x, and computing it for the minimum Int64 would overflow, so -1 is
    // answered directly. The remainder takes the dividend's sign: -7 mod 2 gives -1.
    return IntResult(y == -1 ? 0 : x % y, IsNarrow(a.FKind) && IsNarrow(b.FKind));
}

TQXValue TQXValue::And(const TQXValue &a, const TQXValue &b) { return Logic(BitOp::And, a, b); }
TQXValue TQXValue::Or(const TQXValue &a, const TQXValue &b) { return Logic(BitOp::Or, a, b); }
TQXValue TQXValue::Xor(const TQXValue &a, const TQXValue &b) { return Logic(BitOp::Xor, a, b); }
TQXValue TQXValue::Shl(const TQXValue &a, const TQXValue &b) { return Shift(true, a, b); }
TQXValue TQXValue::Shr(const TQXValue &a, const TQXValue &b) { return Shift(false, a, b); }

// Applies a logical not to boolean-like operands and a bitwise complement to all others. Integer 5
// gives Integer -6, and Int64 stays 64-bit. Empty and Null are returned unchanged.
TQXValue TQXValue::Not(const TQXValue &a)
{
    if (a.IsEmptyOrNull())
        return a;
    bool b;
    if (TryBoolOperand(a, b))
        return TQXValue(!b);
    return IntResult(~IntOperand(a), IsNarrow(a.FKind));
}

// Each kind negates within itself unless the negation does not fit. The minimum Integer becomes
// Int64 2147483648, the minimum Int64 becomes Double 2^63, and the minimum Currency becomes that
// Double divided by Scale. Boolean true, which counts as -1, negates to Integer 1. A String is
// converted and negated as a Double.
TQXValue TQXValue::Negate(const TQXValue &a)
{
    switch (a.FKind) {
    case K::Empty:
    case K::Null: return a;
    case K::Boolean: return TQXValue(a.FData.B ? 1 : 0);
    case K::Integer:
        if (a.FData.I32 == std::numeric_limits<qint32>::min())
            return TQXValue(-qint64(a.FData.I32));
        return TQXValue(-a.FData.I32);
    case K::Int64:
        if (a.FData.I64 == std::numeric_limits<qint64>::min())
            return TQXValue(kTwo63);
        return TQXValue(-a.FData.I64);
    case K::Currency:
        if (a.FData.I64 == std::numeric_limits<qint64>::min())
            return TQXValue(kTwo63 / TQXCurrency::Scale);
        return TQXValue(TQXCurrency::FromScaled(-a.FData.I64));
    case K::Double: return TQXValue(-a.FData.D);
    case K::DateTime: return TQXValue(TQXDateTime(-a.FData.D));
    case K::String: return TQXValue(-a.AsDouble());
    }
    return a;
}

// Any non-zero number is true, and so is NaN, since it is not equal to 0. Text must read as a
// boolean through TryStrToBool, and Null raises a cast error.
bool TQXValue::AsBooleanGeneral() const
{
    switch (FKind) {
    case K::Empty: return false;
    case K::Null: CastError(FKind, K::Boolean);
    case K::Boolean: return FData.B;
    case K::Integer: return FData.I32 != 0;
    case K::Int64:
    case K::Currency: return FData.I64 != 0;
    case K::Double:
    case K::DateTime: return FData.D != 0;
    case K::String: {
        bool b;
        if (!TryStrToBool(FData.S, b))
            CastError(FKind, K::Boolean);
        return b;
    }
    }
    return false;
}

// Currency rounds half to even, so 2.5 gives 2. Doubles and day numbers round through
// DoubleToInt64. Text is read as an integer first, so long integer text keeps its precision, and
// only then as a float, which is rounded.
qint64 TQXValue::AsInt64General() const
{
    switch (FKind) {
    case K::Empty: return 0;
    case K::Null: CastError(FKind, K::Int64);
    case K::Boolean:
    case K::Integer:
    case K::Int64: return IntOf(*this);
    case K::Currency: return qint64(DivRoundHalfEven(FData.I64, TQXCurrency::Scale));
    case K::Double:
    case K::DateTime: return DoubleToInt64(FData.D, FKind);
    case K::String: {
        qint64 i;
        double d;
        if (TryStrToInt64(FData.S, i))
            return i;
        if (TryStrToFloat(FData.S, d))
            return DoubleToInt64(d, FKind);
        CastError(FKind, K::Int64);
    }
    }
    return 0;
}

// Takes the 64-bit conversion and raises a cast error naming the original kind when the value
// falls outside 32 bits, as Int64 3000000000 does.
int TQXValue::AsInteger() const
{
    if (FKind == K::Integer)
        return FData.I32;
    const qint64 i = AsInt64();
    if (i < std::numeric_limits<qint32>::min() || i > std::numeric_limits<qint32>::max())
        CastError(FKind, K::Integer);
    return int(i);
}

// Empty converts to 0 but Null raises. The integer kinds use the -1/0 convention for Boolean.
double TQXValue::AsDoubleGeneral() const
{
    switch (FKind) {
    case K::Empty: return 0;
    case K::Null: CastError(FKind, K::Double);
    case K::Boolean:
    case K::Integer:
    case K::Int64: return double(IntOf(*this));
    case K::Currency: return TQXCurrency::FromScaled(FData.I64).ToDouble();
    case K::Double:
    case K::DateTime: return FData.D;
    case K::String: {
        double d;
        if (!TryStrToFloat(FData.S, d))
            CastError(FKind, K::Double);
        return d;
    }
    }
    return 0;
}

// Integer kinds are scaled exactly, with an overflow check. Every other kind, Empty included, goes
// through AsDouble; it is range-checked after scaling, with the negated test also catching NaN,
// before FromDouble converts it.
TQXCurrency TQXValue::AsCurrency() const
{
    switch (FKind) {
    case K::Currency: return TQXCurrency::FromScaled(FData.I64);
    case K::Boolean:
    case K::Integer:
    case K::Int64: {
        qint64 scaled;
        if (__builtin_mul_overflow(IntOf(*this), TQXCurrency::Scale, &scaled))
            CastError(FKind, K::Currency);
        return TQXCurrency::FromScaled(scaled);
    }
    case K::Null: CastError(FKind, K::Currency);
    default: {
        const double d = AsDouble();
        const double scaled = d * TQXCurrency::Scale;
        if (!(scaled >= -kTwo63 && scaled < kTwo63))
            CastError(FKind, K::Currency);
        return TQXCurrency::FromDouble(d);
    }
    }
}

// Double and DateTime payloads are taken as day numbers. Text is read as a date first and then as
// a plain number. Every other kind, Empty included, becomes a day number through AsDouble.
TQXDateTime TQXValue::AsDateTime() const
{
    switch (FKind) {
    case K::Null: CastError(FKind, K::DateTime);
    case K::DateTime:
    case K::Double: return TQXDateTime(FData.D);
    case K::String: {
        TQXDateTime dt;
        double d;
        if (TryStrToDateTime(FData.S, dt))
            return dt;
        if (TryStrToFloat(FData.S, d))
            return TQXDateTime(d);
        CastError(FKind, K::DateTime);
    }
    default: return TQXDateTime(AsDouble());
    }
}

// Empty and Null both give an empty string, so the text alone cannot tell them apart.
QString TQXValue::AsString(const TQXFormatSettings &settings) const
{
    switch (FKind) {
    case K::Empty:
    case K::Null: return QString();
    case K::Boolean: return BoolToStr(FData.B);
    case K::Integer: return QString::number(FData.I32);
    case K::Int64: return QString::number(FData.I64);
    case K::Double: return FloatToStr(FData.D, settings);
    case K::Currency: return CurrToStr(TQXCurrency::FromScaled(FData.I64), settings);
    case K::DateTime: return DateTimeToStr(TQXDateTime(FData.D), settings);
    case K::String: return FData.S;
    }
    return QString();
}

// Empty maps to an invalid QVariant and Null to one holding nullptr, and FromVariant maps both
// back. Currency leaves as a double and comes back as Double, not Currency.
QVariant TQXValue::ToVariant() const
{
    switch (FKind) {
    case K::Empty: return QVariant();
    case K::Null: return QVariant::fromValue(nullptr);
    case K::Boolean: return QVariant(FData.B);
    case K::Integer: return QVariant(FData.I32);
    case K::Int64: return QVariant(qlonglong(FData.I64));
    case K::Double: return QVariant(FData.D);
    case K::Currency: return QVariant(AsDouble());
    case K::DateTime: return QVariant(TQXDateTime(FData.D).ToQDateTime());
    case K::String: return QVariant(FData.S);
    }
    return QVariant();
}

// UInt is widened to Int64 because it may exceed the 32-bit range. ULong and ULongLong go through
// the unsigned constructor, so they become Double above the Int64 maximum.
TQXValue TQXValue::FromVariant(const QVariant &variant)
{
    if (!variant.isValid())
        return TQXValue();
    switch (variant.typeId()) {
    case QMetaType::Nullptr: return Null();
    case QMetaType::Bool: return TQXValue(variant.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return TQXValue(variant.toInt());
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong: return TQXValue(qint64(variant.toLongLong()));
    case QMetaType::ULong:
    case QMetaType::ULongLong: return TQXValue(static_cast<unsigned long long>(variant.toULongLong()));
    case QMetaType::Float:
    case QMetaType::Double: return TQXValue(variant.toDouble());
    // Invalid dates and times hold no value.
    case QMetaType::QDate: {
        const QDate d = variant.toDate();
        return d.isValid() ? TQXValue(TQXDateTime::FromQDate(d)) : TQXValue();
    }
    case QMetaType::QTime: {
        const QTime t = variant.toTime();
        return t.isValid() ? TQXValue(TQXDateTime::FromTime(t.hour(), t.minute(), t.second(), t.msec())) : TQXValue();
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = variant.toDateTime();
        return dt.isValid() ? TQXValue(TQXDateTime::FromQDateTime(dt)) : TQXValue();
    }
    case QMetaType::QString: return TQXValue(variant.toString());
    // A variant that wraps a TQXValue is unwrapped as it is; every other type falls back to its
    // string form.
    default:
        if (variant.metaType() == QMetaType::fromType<TQXValue>())
            return variant.value<TQXValue>();
        return TQXValue(variant.toString());
    }
}

} // namespace QXGrids
