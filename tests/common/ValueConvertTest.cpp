/*
 * Tests conversions between TQXValue and text, numbers, booleans, date-times and QVariant. Text
 * output and parsing use default format settings unless a TQXFormatSettings is passed. The
 * TryStrTo functions report bad input by returning false, while the StrTo functions raise
 * EConvertError with a message. Date-times are day counts from 1899-12-30, with the fraction
 * giving the time of day. The last test checks that copies share string storage and that Swap
 * works across kinds.
 */
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/common/Value.h>

#include <gtest/gtest.h>

#include <limits>

using namespace QXGrids;

namespace {

// Doubles are written with up to 15 significant digits, so 1/3 gives fifteen 3s. 123456789012345
// stays plain, while 1e15 switches to an exponent. -0 prints as 0. Currency keeps four decimals,
// so FromScaled(123450) gives 12.345. Whole days print only the date. For 45322.75, the .75 prints
// as 18:00. For -1.25, the day part is -1 (1899-12-29) and 0.25 is added as 06:00.
TEST(ValueConvert, ToText)
{
    struct Case {
        TQXValue value;
        const char *text;
    };
    const Case cases[] = {
        {TQXValue(), ""},
        {TQXValue::Null(), ""},
        {true, "True"},
        {false, "False"},
        {-42, "-42"},
        {TQXValue(std::numeric_limits<qint64>::min()), "-9223372036854775808"},
        {0.1, "0.1"},
        {3.5, "3.5"},
        {-0.0, "0"},
        {1e20, "1E20"},
        {1.5e-5, "1.5E-5"},
        {0.0001, "0.0001"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.0 / 3, "0.333333333333333"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {TQXValue(TQXCurrency::FromScaled(123450)), "12.345"},
        {TQXValue(TQXCurrency::FromScaled(-5)), "-0.0005"},
        {TQXValue(TQXCurrency::FromScaled(70000)), "7"},
        {TQXValue(TQXDateTime::FromDate(2024, 1, 31)), "2024-01-31"},
        {TQXValue(TQXDateTime(45322.75)), "2024-01-31 18:00:00"},
        {TQXValue(TQXDateTime(-1.25)), "1899-12-29 06:00:00"},
        {"text", "text"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value.AsString(), QString::fromUtf8(c.text)) << c.value.DebugString().toStdString();
}

// The '/' in ShortDateFormat is written as the DateSeparator. Parsing with the same settings
// accepts only ',' as the decimal separator.
TEST(ValueConvert, TextUsesTheGivenSeparators)
{
    TQXFormatSettings german;
    german.DecimalSeparator = QLatin1Char(',');
    german.DateSeparator = QLatin1Char('.');
    german.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    EXPECT_EQ(TQXValue(2.5).AsString(german), QStringLiteral("2,5"));
    EXPECT_EQ(TQXValue(TQXDateTime::FromDate(2024, 1, 31)).AsString(german), QStringLiteral("31.01.2024"));
    double d = 0;
    EXPECT_TRUE(TryStrToFloat(u"2,5", d, german));
    EXPECT_EQ(d, 2.5);
    EXPECT_FALSE(TryStrToFloat(u"2.5", d, german));
    TQXDateTime dt;
    ASSERT_TRUE(TryStrToDateTime(u"31.01.2024", dt, german));
    EXPECT_EQ(dt, TQXDateTime::FromDate(2024, 1, 31));
}

// "$" and "0x" mark hexadecimal. $FFFFFFFF fits in 32 bits and wraps to -1, while $100000000 needs
// 33 bits and fails. Decimal 2147483648 exceeds int and fails. Exponents, fractions, doubled signs
// and trailing letters are rejected.
TEST(ValueConvert, ParsesIntegers)
{
    struct Case {
        const char16_t *text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {u"42", true, 42},        {u" -7 ", true, -7},       {u"+3", true, 3},
        {u"$1F", true, 31},       {u"0x1f", true, 31},       {u"$FFFFFFFF", true, -1},
        {u"2147483647", true, 2147483647}, {u"-2147483648", true, std::numeric_limits<int>::min()},
        {u"2147483648", false, 0}, {u"1e3", false, 0},       {u"1.5", false, 0},
        {u"", false, 0},          {u"$", false, 0},          {u"12a", false, 0},
        {u"$100000000", false, 0}, {u"--1", false, 0},
    };
    for (const Case &c : cases) {
        int v = 0;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << QString::fromUtf16(c.text).toStdString();
        if (c.ok) {
            EXPECT_EQ(v, c.value) << QString::fromUtf16(c.text).toStdString();
        }
    }
    // The Int64 minimum parses, but one past the maximum is rejected.
    qint64 big;
    EXPECT_TRUE(TryStrToInt64(u"-9223372036854775808", big));
    EXPECT_EQ(big, std::numeric_limits<qint64>::min());
    EXPECT_FALSE(TryStrToInt64(u"9223372036854775808", big));
}

// Surrounding spaces are trimmed, and either side of the decimal point may be empty. Inf, nan,
// thousands separators and an exponent out of double range are rejected.
TEST(ValueConvert, ParsesFloatsAndBooleans)
{
    double d;
    EXPECT_TRUE(TryStrToFloat(u" 1.5e3 ", d));
    EXPECT_EQ(d, 1500);
    EXPECT_TRUE(TryStrToFloat(u".5", d));
    EXPECT_EQ(d, 0.5);
    EXPECT_TRUE(TryStrToFloat(u"5.", d));
    for (const char16_t *bad : {u"", u".", u"1.2.3", u"abc", u"1e", u"inf", u"nan", u"1,000", u"1e999"})
        EXPECT_FALSE(TryStrToFloat(bad, d)) << QString::fromUtf16(bad).toStdString();
    // Booleans parse case-insensitively from true/false and from -1/0; other words fail.
    bool b;
    EXPECT_TRUE(TryStrToBool(u"TRUE", b) && b);
    EXPECT_TRUE(TryStrToBool(u"false", b) && !b);
    EXPECT_TRUE(TryStrToBool(u"-1", b) && b);
    EXPECT_TRUE(TryStrToBool(u"0", b) && !b);
    EXPECT_FALSE(TryStrToBool(u"yes", b));
}

// Time-only text gives day 0 plus the fraction. 12:00:00.5 adds 500 ms, which is 500/86400000 of a
// day. An impossible calendar day, hour 24, 13 PM, trailing text and a bare number are rejected.
TEST(ValueConvert, ParsesDatesAndTimes)
{
    struct Case {
        const char16_t *text;
        bool ok;
        double days;
    };
    // The day number is taken from FromDate, so the cases depend only on parsing.
    const double jan31 = TQXDateTime::FromDate(2024, 1, 31).Days;
    const Case cases[] = {
        {u"2024-01-31", true, jan31},
        {u"2024/1/31", true, jan31},
        {u"2024-01-31 18:00", true, jan31 + 0.75},
        {u"2024-01-31T06:00:00", true, jan31 + 0.25},
        {u"2024-01-31 6:00 PM", true, jan31 + 0.75},
        {u"2024-01-31 12:00:00.5", true, jan31 + 0.5 + 500.0 / 86400000},
        {u"12:00", true, 0.5},
        {u"1899-12-30", true, 0},
        {u"2024-02-30", false, 0},
        {u"2024-01-31 24:00", false, 0},
        {u"2024-01-31 13:00 PM", false, 0},
        {u"31", false, 0},
        {u"abc", false, 0},
        {u"2024-01-31 junk", false, 0},
    };
    for (const Case &c : cases) {
        TQXDateTime dt;
        EXPECT_EQ(TryStrToDateTime(c.text, dt), c.ok) << QString::fromUtf16(c.text).toStdString();
        if (c.ok) {
            EXPECT_DOUBLE_EQ(dt.Days, c.days) << QString::fromUtf16(c.text).toStdString();
        }
    }
}

TEST(ValueConvert, DateTimesMapToQtAndBack)
{
    // Milliseconds must survive the round trip to Qt and back.
    const QDateTime qt(QDate(2026, 12, 12), QTime(10, 30, 15, 250));
    const TQXDateTime dt = TQXDateTime::FromQDateTime(qt);
    EXPECT_EQ(dt.ToQDateTime(), qt);
    EXPECT_EQ(TQXDateTime(0).Date(), QDate(1899, 12, 30));
    EXPECT_EQ(TQXDateTime(-1.25).Date(), QDate(1899, 12, 29));
    EXPECT_EQ(TQXDateTime(-1.25).Time(), QTime(6, 0));
    // A date before day 0 has a negative day count, and it also round-trips.
    const QDateTime early(QDate(1800, 6, 1), QTime(18, 0));
    EXPECT_EQ(TQXDateTime::FromQDateTime(early).ToQDateTime(), early);
    EXPECT_THROW(TQXDateTime::FromDate(2024, 2, 30), EConvertError);
}

// A day count of 1e30 can be stored, but it maps to an invalid QDateTime. Only writing it as text
// raises. DebugString shows the raw count, and Compare against a string falls back to text.
TEST(ValueConvert, DateTimesOutsideTheCalendarRaiseOnlyWhenWritten)
{
    const TQXValue far(TQXDateTime(1e30));
    EXPECT_FALSE(far.AsDateTime().ToQDateTime().isValid());
    EXPECT_THROW((void)far.AsString(), EConvertError);
    EXPECT_EQ(far.DebugString(), QStringLiteral("DateTime(1E30)"));
    EXPECT_EQ(TQXValue::Compare(TQXValue("abc"), far), 1);  // compared as text, without raising
    EXPECT_EQ(TQXValue(TQXDateTime::FromDate(9999, 12, 31)).AsString(), QStringLiteral("9999-12-31"));
    EXPECT_EQ(TQXValue(TQXDateTime::FromDate(1, 1, 1)).AsString(), QStringLiteral("0001-01-01"));
}

// "m" right after an hour token means minutes. am/pm and AMPM switch to a 12-hour clock and keep
// the token's case. Quoted text is copied. In "yy/m/d", '/' is written as the default date
// separator '-'.
TEST(ValueConvert, FormatsDatesWithPascalTokens)
{
    const TQXDateTime dt = TQXDateTime::FromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 45)));
    struct Case {
        const char *format, *text;
    };
    const Case cases[] = {
        {"yyyy-mm-dd", "2024-03-05"},
        {"yy/m/d", "24-3-5"},
        {"hh:nn:ss.zzz", "14:07:09.045"},
        {"h:mm", "14:07"},  // m right after an hour token is minutes
        {"mmm mmmm ddd dddd", "Mar March Tue Tuesday"},
        {"h:nn am/pm", "2:07 pm"},
        {"hh AMPM", "02 PM"},
        {"'at' hh\"h\"", "at 14h"},
        {"c", "2024-03-05 14:07:09"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), dt), QString::fromUtf8(c.text)) << c.format;
}

// AsInteger rounds half to even, so 2.5 gives 2 and 3.5 gives 4. true gives -1, Empty gives 0, and
// AsCurrency scales by 10000, so 1.25 gives 12500.
TEST(ValueConvert, AsKindConversions)
{
    EXPECT_EQ(TQXValue("12").AsInteger(), 12);
    EXPECT_EQ(TQXValue(2.5).AsInteger(), 2);
    EXPECT_EQ(TQXValue(3.5).AsInteger(), 4);
    EXPECT_EQ(TQXValue("3.5").AsInt64(), 4);
    EXPECT_EQ(TQXValue(true).AsInteger(), -1);
    EXPECT_EQ(TQXValue().AsDouble(), 0);
    EXPECT_EQ(TQXValue("1.25").AsCurrency().Scaled, 12500);
    EXPECT_TRUE(TQXValue("true").AsBoolean());
    EXPECT_FALSE(TQXValue(0.0).AsBoolean());
    EXPECT_EQ(TQXValue("2024-01-31").AsDateTime(), TQXDateTime::FromDate(2024, 1, 31));

    try {
        (void)TQXValue("abc").AsDouble();
        FAIL() << "no error";
    } catch (const EVariantError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Could not convert variant of type (String) into type (Double)"));
    }
    // A value outside the target range, NaN or Null raises EVariantError, but Null written as text
    // gives an empty string.
    EXPECT_THROW((void)TQXValue(qint64(1) << 40).AsInteger(), EVariantError);
    EXPECT_THROW((void)TQXValue(1e300).AsInt64(), EVariantError);
    EXPECT_THROW((void)TQXValue(std::nan("")).AsInt64(), EVariantError);
    EXPECT_THROW((void)TQXValue::Null().AsInteger(), EVariantError);
    EXPECT_THROW((void)TQXValue(1e300).AsCurrency(), EVariantError);
    EXPECT_THROW((void)TQXValue("maybe").AsBoolean(), EVariantError);
    EXPECT_EQ(TQXValue::Null().AsString(), QString());
}

TEST(ValueConvert, StrToRaisesThePlatformMessages)
{
    // Returns the EConvertError message, or "no error" if the call returned normally.
    const auto message = [](auto fn) {
        try {
            fn();
        } catch (const EConvertError &e) {
            return e.Message();
        }
        return QStringLiteral("no error");
    };
    EXPECT_EQ(message([] { StrToInt(QStringLiteral("1e3")); }), QStringLiteral("'1e3' is not a valid integer value"));
    EXPECT_EQ(message([] { StrToFloat(QStringLiteral("abc")); }), QStringLiteral("'abc' is not a valid floating point value"));
    EXPECT_EQ(message([] { StrToDateTime(QStringLiteral("abc")); }), QStringLiteral("'abc' is not a valid date and time"));
}

TEST(ValueConvert, QVariantRoundTrip)
{
    // Each kind must come back from QVariant with its own kind, not just an equal value.
    const TQXValue values[] = {TQXValue(), TQXValue::Null(), true, 5, TQXValue(qint64(1) << 40), 2.5, "text"};
    for (const TQXValue &v : values)
        EXPECT_TRUE(TQXValue::FromVariant(v.ToVariant()).IsIdentical(v)) << v.DebugString().toStdString();
    const TQXValue date(TQXDateTime(45322.75));
    EXPECT_TRUE(TQXValue::FromVariant(date.ToVariant()).IsIdentical(date));
    // A QDate converts to its day count, and 1899-12-31 is day 1.
    EXPECT_TRUE(TQXValue::FromVariant(QVariant(QDate(1899, 12, 31))).IsIdentical(TQXValue(TQXDateTime(1))));
    // A QVariant that already holds a TQXValue is unwrapped rather than converted.
    EXPECT_TRUE(TQXValue::FromVariant(QVariant::fromValue(TQXValue(7))).IsIdentical(TQXValue(7)));
    // Invalid Qt dates and times hold no value; converting one directly raises.
    EXPECT_TRUE(TQXValue::FromVariant(QVariant(QDate())).IsEmpty());
    EXPECT_TRUE(TQXValue::FromVariant(QVariant(QDateTime())).IsEmpty());
    EXPECT_TRUE(TQXValue::FromVariant(QVariant(QTime())).IsEmpty());
    EXPECT_THROW(TQXDateTime::FromQDateTime(QDateTime()), EConvertError);
}

TEST(ValueConvert, CopiesShareStringsAndSwapAcrossKinds)
{
    TQXValue a("shared text"), b(5);
    TQXValue c = a;
    // A copy of a string value points at the same character data as the original.
    EXPECT_EQ(a.StringRef().constData(), c.StringRef().constData());
    a.Swap(b);
    EXPECT_TRUE(a.IsIdentical(5));
    EXPECT_TRUE(b.IsIdentical("shared text"));
    b = a;
    EXPECT_TRUE(b.IsIdentical(5));
    TQXValue moved(std::move(c));
    EXPECT_TRUE(moved.IsIdentical("shared text"));
}

} // namespace
