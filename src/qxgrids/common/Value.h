#pragma once

#include "FormatSettings.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>

namespace QXGrids {

// ============================================================================================
// TQXValue: the cell value.
//
// One compact value of one of these kinds:
//
//   Empty     no value assigned (a default-constructed TQXValue)
//   Null      an explicit null (TQXValue::Null())
//   Boolean   true or false
//   Integer   32-bit signed integer
//   Int64     64-bit signed integer
//   Double    double-precision floating point
//   Currency  fixed point with four decimals, held as a 64-bit count of 1/10000
//   DateTime  days since 1899-12-30 with the time of day as fraction (TQXDateTime)
//   String    UTF-16 text (QString; copies share the payload)
//
// Copying a value never allocates, except that a string shares its payload.
// The rules below follow the Object Pascal variant rules that stored expressions and files were
// written against; where those leave a case open, the rule chosen is written here and tested.
//
// Comparison: one rule for equality and ordering (Compare, ==, <, ...)
//   1. Null equals Null and orders before everything else.
//   2. Empty equals Empty and orders after Null, before every other value.
//   3. Two strings compare ordinally by UTF-16 code unit, case-sensitively.
//   4. Two Booleans: False < True.
//   5. Numbers (Integer, Int64, Double, Currency, DateTime, and a Boolean meeting a number as
//      -1 for True and 0 for False) compare numerically and exactly: 2^53 + 1 as Int64 is
//      greater than 2^53 as Double. A NaN equals NaN and orders before every other number.
//   6. A string meeting a non-string is converted to the other's kind when it reads as one:
//      a number (decimal text; "10" = 10), a date-time (date text, or a number of days),
//      a Boolean ("True"/"False" in any case, or a number: non-zero is True). When it does not
//      read as one, the other value's text form is compared with it as text instead of failing,
//      so sorting a column of mixed values never raises.
//   Mixed columns of strings and numbers therefore have no total order ("10" < "9" as text but
//   not as numbers); sorters must tolerate that, and do.
//
// Arithmetic (+ - * / div mod), logic (and or xor not) and shifts (shl shr):
//   - Null in any operand gives Null.
//   - Empty counts as 0, or as "" beside a string; two Empty operands give Empty, and so does
//     negating or not-ing Empty.
//   - A Boolean counts as the Integer -1 (True) or 0 (False), except that and/or/xor/not of
//     Booleans (or of strings that read as Booleans) are logical and give a Boolean.
//   - "+" of two strings joins them. Otherwise a string operand is read as a Double ("10" + 9
//     is the Double 19); text that is not a number raises EVariantError
//     "Could not convert variant of type (String) into type (Double)".
//   - Result kinds for + - *: Integer op Integer is Integer; with an Int64 it is Int64; with a
//     Currency it is Currency; with a Double it is Double. Integer overflow never wraps: an
//     Integer result that does not fit widens to Int64, an Int64 or Currency result to Double.
//     A Double result that overflows to infinity raises EOverflow "Floating point overflow".
//   - Date-times: DateTime + number and DateTime - number give a DateTime, DateTime - DateTime
//     gives the Double number of days; * and / of date-times give Doubles.
//   - "/" always gives a Double; a zero divisor raises EZeroDivide
//     "Floating point division by zero".
//   - div and mod work on 64-bit integers: Doubles, Currency and date-times are rounded half to
//     even first, strings read as numbers. div truncates toward zero, mod takes the sign of the
//     dividend (7 mod -2 = 1, -7 div 2 = -3). A zero divisor raises EDivByZero
//     "Division by zero"; the one overflowing quotient (min div -1) raises EIntOverflow.
//     The result is an Integer when both operands are 32-bit kinds (Integer, Boolean, Empty)
//     and it fits, an Int64 otherwise. and/or/xor/not of integers are bitwise with the same
//     result kinds.
//   - shl and shr work at the width of the left operand: 32 bits for Integer, Boolean and
//     Empty, 64 bits otherwise. The count is masked to that width (count & 31 or count & 63,
//     so 1 shl 33 = 2 for an Integer), bits shifted out are lost and shr fills with zeros.
//   - Unary minus negates (Boolean True gives 1, a string reads as a Double); the one value
//     whose negation does not fit widens (Integer to Int64, Int64 and Currency to Double).
//
// Conversions (AsXxx) raise EVariantError "Could not convert variant of type (X) into type (Y)"
// when a value cannot become the asked kind; Null converts only to text (""). Text forms follow
// TQXFormatSettings (Default() unless given): Booleans as "True"/"False", Doubles with 15
// significant digits ("0.1", "3.5", "1E20", "1.5E-5"), Currency with up to four decimals,
// date-times as the short date followed by the long time when the time is not midnight.
// ============================================================================================

enum class TQXValueKind : std::uint8_t { Empty, Null, Boolean, Integer, Int64, Double, Currency, DateTime, String };

// A point in time as the cell value holds it: days since 1899-12-30; the fraction is the time
// of day. Before day 0 the fraction still counts forward: -1.25 is 1899-12-29 06:00.
struct TQXDateTime {
    double Days = 0;
    constexpr explicit TQXDateTime(double days = 0) : Days(days) {}
    friend constexpr bool operator==(TQXDateTime a, TQXDateTime b) { return a.Days == b.Days; }

    // From Qt's wall-clock values (no time zone is consulted); an invalid one raises EConvertError.
    static TQXDateTime FromQDateTime(const QDateTime &dt);
    static TQXDateTime FromQDate(const QDate &date);
    static TQXDateTime FromDate(int year, int month, int day);  // raises EConvertError when invalid
    static TQXDateTime FromTime(int hour, int minute, int second, int msec = 0);
    // Valid from 0001-01-01 to 9999-12-31; outside that range these give invalid Qt values, and
    // the text forms raise EConvertError "Invalid argument to date encode".
    QDateTime ToQDateTime() const;  // local wall-clock time, to the millisecond
    QDate Date() const;
    QTime Time() const;
};

// Fixed point with four decimals.
struct TQXCurrency {
    qint64 Scaled = 0;  // value * 10000
    static constexpr qint64 Scale = 10000;
    static constexpr TQXCurrency FromScaled(qint64 scaled) { return TQXCurrency{scaled}; }
    static TQXCurrency FromDouble(double value);  // rounds half to even; raises when out of range
    double ToDouble() const { return double(Scaled) / Scale; }
    friend constexpr bool operator==(TQXCurrency a, TQXCurrency b) { return a.Scaled == b.Scaled; }
};

class TQXValue {
public:
    TQXValue() noexcept : FKind(TQXValueKind::Empty) { FData.I64 = 0; }
    TQXValue(bool value) noexcept : FKind(TQXValueKind::Boolean) { FData.I64 = 0; FData.B = value; }
    TQXValue(int value) noexcept : FKind(TQXValueKind::Integer) { FData.I64 = 0; FData.I32 = value; }
    TQXValue(qint64 value) noexcept : FKind(TQXValueKind::Int64) { FData.I64 = value; }
    TQXValue(long value) noexcept : TQXValue(qint64(value)) {}
    TQXValue(unsigned value) noexcept : TQXValue(qint64(value)) {}
    TQXValue(unsigned long value) noexcept : TQXValue(static_cast<unsigned long long>(value)) {}
    TQXValue(unsigned long long value) noexcept;  // Int64, or Double beyond its range
    TQXValue(double value) noexcept : FKind(TQXValueKind::Double) { FData.D = value; }
    TQXValue(TQXCurrency value) noexcept : FKind(TQXValueKind::Currency) { FData.I64 = value.Scaled; }
    TQXValue(TQXDateTime value) noexcept : FKind(TQXValueKind::DateTime) { FData.D = value.Days; }
    TQXValue(const QString &value) noexcept : FKind(TQXValueKind::String) { new (&FData.S) QString(value); }
    TQXValue(QString &&value) noexcept : FKind(TQXValueKind::String) { new (&FData.S) QString(std::move(value)); }
    TQXValue(const char *utf8) : TQXValue(QString::fromUtf8(utf8)) {}
    TQXValue(const char16_t *text) : TQXValue(QString::fromUtf16(text)) {}
    TQXValue(std::nullptr_t) = delete;  // say Null() or TQXValue()

    TQXValue(const TQXValue &other) noexcept : FKind(other.FKind)
    {
        if (FKind == TQXValueKind::String) new (&FData.S) QString(other.FData.S);
        else FData.I64 = other.FData.I64;
    }
    TQXValue(TQXValue &&other) noexcept : FKind(other.FKind)
    {
        if (FKind == TQXValueKind::String) new (&FData.S) QString(std::move(other.FData.S));
        else FData.I64 = other.FData.I64;
    }
    // Both assignments build the new content before letting go of the old (a string may own
    // the text assigned from); inline, since every cell read assigns one.
    TQXValue &operator=(const TQXValue &other) noexcept
    {
        if (this != &other) { TQXValue copy(other); *this = std::move(copy); }
        return *this;
    }
    TQXValue &operator=(TQXValue &&other) noexcept
    {
        if (this != &other) {
            if (FKind == TQXValueKind::String && other.FKind == TQXValueKind::String) {
                FData.S.swap(other.FData.S);  // the old text leaves with `other`
            } else {
                this->~TQXValue();
                new (this) TQXValue(std::move(other));
            }
        }
        return *this;
    }
    ~TQXValue()
    {
        if (FKind == TQXValueKind::String) FData.S.~QString();
    }
    void Swap(TQXValue &other) noexcept;

    static TQXValue Null() noexcept { TQXValue v; v.FKind = TQXValueKind::Null; return v; }
    // From a QVariant of a type Qt programs commonly hold; other types become their text.
    static TQXValue FromVariant(const QVariant &variant);

    TQXValueKind Kind() const noexcept { return FKind; }
    bool IsEmpty() const noexcept { return FKind == TQXValueKind::Empty; }
    bool IsNull() const noexcept { return FKind == TQXValueKind::Null; }
    bool IsEmptyOrNull() const noexcept { return FKind <= TQXValueKind::Null; }
    bool IsString() const noexcept { return FKind == TQXValueKind::String; }
    // Boolean, integer, floating, currency or date-time.
    bool IsNumeric() const noexcept { return FKind >= TQXValueKind::Boolean && FKind <= TQXValueKind::DateTime; }
    // Integer or Int64.
    bool IsOrdinal() const noexcept { return FKind == TQXValueKind::Integer || FKind == TQXValueKind::Int64; }

    // Conversions; each raises EVariantError when the value cannot become that kind.
    // AsBoolean, AsInt64 and AsDouble answer the kinds of Boolean and numeric columns inline.
    bool AsBoolean() const { return FKind == TQXValueKind::Boolean ? FData.B : AsBooleanGeneral(); }
    int AsInteger() const;  // Doubles, Currency and date-times round half to even
    qint64 AsInt64() const
    {
        if (FKind == TQXValueKind::Integer) return FData.I32;
        if (FKind == TQXValueKind::Int64) return FData.I64;
        return AsInt64General();
    }
    double AsDouble() const
    {
        if (FKind == TQXValueKind::Double) return FData.D;
        if (FKind == TQXValueKind::Integer) return FData.I32;
        return AsDoubleGeneral();
    }
    TQXCurrency AsCurrency() const;
    TQXDateTime AsDateTime() const;
    QString AsString() const { return AsString(TQXFormatSettings::Default()); }
    QString AsString(const TQXFormatSettings &settings) const;
    QString ToString() const { return AsString(); }  // the text form; Null and Empty give ""
    QVariant ToVariant() const;

    // The stored string, without conversion; valid only for IsString().
    const QString &StringRef() const noexcept { return FData.S; }

    // "Integer(5)", "String("abc")", "Null": for diagnostics and tests; never raises.
    QString DebugString() const;
    static QString KindName(TQXValueKind kind);  // "Integer", "String", ... as errors print them

    // Same kind and same stored value (1 and 1.0 are equal but not identical).
    bool IsIdentical(const TQXValue &other) const noexcept;

    // -1, 0 or 1 by the comparison rule above. Two Integers or two Doubles (but NaNs), the
    // commonest pairs of a filter, a sort or an edit, are answered inline.
    static int Compare(const TQXValue &a, const TQXValue &b)
    {
        if (a.FKind == b.FKind) {
            if (a.FKind == TQXValueKind::Integer)
                return (a.FData.I32 > b.FData.I32) - (a.FData.I32 < b.FData.I32);
            if (a.FKind == TQXValueKind::Double && a.FData.D == a.FData.D && b.FData.D == b.FData.D)
                return (a.FData.D > b.FData.D) - (a.FData.D < b.FData.D);
        }
        return CompareGeneral(a, b);
    }
    static int CompareGeneral(const TQXValue &a, const TQXValue &b);
    // Compare(a, b) == 0. Two strings are equal when their UTF-16 code units are, so texts of
    // different lengths are told apart without looking at them.
    static bool Equals(const TQXValue &a, const TQXValue &b)
    {
        if (a.FKind == TQXValueKind::String && b.FKind == TQXValueKind::String) {
            const QString &x = a.FData.S, &y = b.FData.S;
            return x.size() == y.size() && std::memcmp(x.constData(), y.constData(), std::size_t(x.size()) * sizeof(QChar)) == 0;
        }
        return Compare(a, b) == 0;
    }

    // Integer + Integer and Double + Double without overflow are answered inline: they are what
    // sums over a column do a million times; everything else takes the general path.
    static TQXValue Add(const TQXValue &a, const TQXValue &b)
    {
        if (a.FKind == b.FKind) {
            if (a.FKind == TQXValueKind::Integer) {
                int r;
                if (!__builtin_add_overflow(a.FData.I32, b.FData.I32, &r))
                    return TQXValue(r);
            } else if (a.FKind == TQXValueKind::Double) {
                const double r = a.FData.D + b.FData.D;
                if (r - r == 0)  // finite: no overflow to report
                    return TQXValue(r);
            }
        }
        return AddGeneral(a, b);
    }
    static TQXValue AddGeneral(const TQXValue &a, const TQXValue &b);
    static TQXValue Subtract(const TQXValue &a, const TQXValue &b);
    static TQXValue Multiply(const TQXValue &a, const TQXValue &b);
    static TQXValue Divide(const TQXValue &a, const TQXValue &b);     // "/"
    static TQXValue IntDivide(const TQXValue &a, const TQXValue &b);  // div
    static TQXValue Modulus(const TQXValue &a, const TQXValue &b);    // mod
    static TQXValue And(const TQXValue &a, const TQXValue &b);
    static TQXValue Or(const TQXValue &a, const TQXValue &b);
    static TQXValue Xor(const TQXValue &a, const TQXValue &b);
    static TQXValue Shl(const TQXValue &a, const TQXValue &b);
    static TQXValue Shr(const TQXValue &a, const TQXValue &b);
    static TQXValue Not(const TQXValue &a);
    static TQXValue Negate(const TQXValue &a);

    friend bool operator==(const TQXValue &a, const TQXValue &b) { return Equals(a, b); }
    friend std::weak_ordering operator<=>(const TQXValue &a, const TQXValue &b)
    {
        const int c = Compare(a, b);
        return c < 0 ? std::weak_ordering::less : c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent;
    }
    friend TQXValue operator+(const TQXValue &a, const TQXValue &b) { return Add(a, b); }
    friend TQXValue operator-(const TQXValue &a, const TQXValue &b) { return Subtract(a, b); }
    friend TQXValue operator*(const TQXValue &a, const TQXValue &b) { return Multiply(a, b); }
    friend TQXValue operator/(const TQXValue &a, const TQXValue &b) { return Divide(a, b); }
    friend TQXValue operator-(const TQXValue &a) { return Negate(a); }

private:
    friend struct TQXValueAccess;
    bool AsBooleanGeneral() const;
    qint64 AsInt64General() const;
    double AsDoubleGeneral() const;

    union Data {
        // All bytes start zeroed, so no path reads storage that was never written.
        Data() noexcept : Words{} {}
        ~Data() {}
        quint64 Words[(sizeof(QString) + 7) / 8];
        bool B;
        qint32 I32;
        qint64 I64;  // Int64, and Currency scaled by 10000
        double D;    // Double, and DateTime in days
        QString S;
    } FData;
    TQXValueKind FKind;
};

// Text conversions of the platform, under the given format settings.
// Str* raise EConvertError with the familiar messages; Try* report failure instead.
bool TryStrToInt(QStringView text, int &value);      // decimal, "$1F" or "0x1F"; 32-bit range
bool TryStrToInt64(QStringView text, qint64 &value);
bool TryStrToFloat(QStringView text, double &value, const TQXFormatSettings &settings = TQXFormatSettings::Default());
bool TryStrToBool(QStringView text, bool &value);    // "True"/"False" in any case, or a number
bool TryStrToDateTime(QStringView text, TQXDateTime &value, const TQXFormatSettings &settings = TQXFormatSettings::Default());
int StrToInt(const QString &text);
qint64 StrToInt64(const QString &text);
double StrToFloat(const QString &text, const TQXFormatSettings &settings = TQXFormatSettings::Default());
TQXDateTime StrToDateTime(const QString &text, const TQXFormatSettings &settings = TQXFormatSettings::Default());
QString FloatToStr(double value, const TQXFormatSettings &settings = TQXFormatSettings::Default());
QString CurrToStr(TQXCurrency value, const TQXFormatSettings &settings = TQXFormatSettings::Default());
QString BoolToStr(bool value);  // "True" or "False"
QString DateTimeToStr(TQXDateTime value, const TQXFormatSettings &settings = TQXFormatSettings::Default());
QString FormatDateTime(const QString &format, TQXDateTime value, const TQXFormatSettings &settings = TQXFormatSettings::Default());
// Rounds half to even, as the platform's Round does.
qint64 RoundHalfEven(double value);

} // namespace QXGrids

// A value holds no pointer into itself (its string is a relocatable QString), so Qt containers
// grow and shift lists of values by moving their bytes.
Q_DECLARE_TYPEINFO(QXGrids::TQXValue, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(QXGrids::TQXValue)
