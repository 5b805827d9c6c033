// Text forms of cell values: parsing and formatting of numbers, Booleans and date-times.
#include "Exceptions.h"
#include "Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace QXGrids {

namespace {

// Subtracting this from a QDate Julian day gives the cell's day number, and adding it goes back;
// every conversion between QDate and TQXDateTime passes through it.
constexpr qint64 kDay0JulianDay = 2415019;  // QDate's Julian day of 1899-12-30
constexpr qint64 kMsecsPerDay = 86400000;

// Gives a hexadecimal digit's value in either case, or -1 for any other character, which makes the
// hex read fail.
int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// Reads an integer of at most `bits` bits: decimal within the signed range, or "$"/"0x"
// hexadecimal up to the unsigned range (read as two's complement, so $FFFFFFFF is -1).
bool TryReadInteger(QStringView text, int bits, qint64 &value)
{
    // Surrounding whitespace is ignored, so " 42 " reads as 42; text that is empty after trimming
    // fails.
    QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool negative = false;
    if (t.front() == u'-' || t.front() == u'+') {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    // All-ones mask of the width, 0xFFFFFFFF for 32 bits; 64 bits is taken apart because shifting
    // a 64-bit 1 by 64 is undefined.
    const quint64 unsignedMax = bits == 64 ? std::numeric_limits<quint64>::max() : (quint64(1) << bits) - 1;
    quint64 magnitude = 0;
    // The prefix is looked for after the sign, so "-$10" and "+0x10" are read; a prefix with no
    // digits after it fails.
    if (!t.isEmpty() && (t.front() == u'$' || t.startsWith(u"0x", Qt::CaseInsensitive))) {
        t = t.mid(t.front() == u'$' ? 1 : 2);
        if (t.isEmpty())
            return false;
        for (QChar c : t) {
            const int digit = HexDigit(c);
            // Checked before multiplying: once the magnitude exceeds unsignedMax >> 4, one more
            // digit cannot fit, so "$100000000" fails at 32 bits while "$FFFFFFFF" passes.
            if (digit < 0 || magnitude > (unsignedMax >> 4))
                return false;
            magnitude = magnitude * 16 + quint64(digit);
        }
        // Reinterpret at the given width, then sign-extend.
        qint64 v = bits == 64 ? qint64(magnitude)
                              : (magnitude & (quint64(1) << (bits - 1))) ? qint64(magnitude) - (qint64(1) << bits)
                                                                          : qint64(magnitude);
        // At 32 bits $FFFFFFFF has its top bit set and becomes 4294967295 - 4294967296 = -1; a
        // leading minus then negates in unsigned arithmetic, so "-$FFFFFFFF" gives 1.
        value = negative ? qint64(0 - quint64(v)) : v;
        return true;
    }
    // Reached for a sign with nothing after it, such as "+".
    if (t.isEmpty())
        return false;
    // Largest magnitude allowed: 2147483647 for a positive 32-bit value and 2147483648 for a
    // negative one, so "-2147483648" is read and "2147483648" is not.
    const quint64 limit = (quint64(1) << (bits - 1)) - (negative ? 0 : 1);
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
        const unsigned digit = c.unicode() - u'0';
        // Tests magnitude * 10 + digit > limit without overflowing: with limit 2147483647,
        // magnitude 214748364 and digit 8, (2147483647 - 8) / 10 = 214748363, so the read fails.
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    // Negating in unsigned arithmetic lets the magnitude 2^63 become the 64-bit minimum without
    // signed overflow.
    value = negative ? qint64(0 - magnitude) : qint64(magnitude);
    return true;
}

// Day numbers of 0001-01-01 and of the day after 9999-12-31: the range of valid date-times.
constexpr double kMinDays = -693593;
constexpr double kMaxDays = 2958466;

// Splits a day number into its date and time of day; false (and an invalid date) outside the
// valid range.
bool SplitDays(double days, QDate &date, qint64 &msOfDay)
{
    // Written as a negated test so NaN is rejected too; comparing the truncated value with
    // kMinDays accepts a negative day number with a fraction on the first valid day, such as
    // kMinDays - 0.5.
    if (!(days > -kMaxDays - 1 && days < kMaxDays) || std::trunc(days) < kMinDays) {
        date = QDate();
        msOfDay = 0;
        return false;
    }
    double whole = std::trunc(days);
    // The fraction is a distance from the whole day, rounded to the nearest millisecond: -1.25 has
    // whole -1 and fraction 0.25, that is 21600000 ms, the 06:00 of the example above.
    qint64 ms = std::llround(std::fabs(days - whole) * kMsecsPerDay);
    // A fraction within half a millisecond of a whole day rounds to 86400000; the day moves one
    // further away from zero so msOfDay stays below one day.
    if (ms >= kMsecsPerDay) {  // rounding reached the next day
        ms -= kMsecsPerDay;
        whole += days < 0 ? -1 : 1;
    }
    date = QDate::fromJulianDay(kDay0JulianDay + qint64(whole));
    msOfDay = ms;
    return true;
}

// Inverse of SplitDays: before day 0 the fraction is subtracted, so day -1 with 21600000 ms gives
// -1.25, matching the forward-counting time of day.
double JoinDays(qint64 dayNumber, qint64 msOfDay)
{
    const double fraction = double(msOfDay) / kMsecsPerDay;
    return dayNumber < 0 ? double(dayNumber) - fraction : double(dayNumber) + fraction;
}

// --- Date and time text reading -------------------------------------------------------------

struct Scanner {
    QStringView text;
    // A Scanner is only this view and a position, so a trial read can run on a copy and leave the
    // original where it was.
    qsizetype pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    // At the end Peek gives a null QChar, so Accept and the separator tests fail there instead of
    // reading past the text.
    QChar Peek() const { return AtEnd() ? QChar() : text.at(pos); }
    void SkipSpaces()
    {
        while (!AtEnd() && text.at(pos).isSpace())
            ++pos;
    }
    // Reads up to `maxDigits` decimal digits; `digits` tells how many were read.
    bool Number(int &value, int &digits, int maxDigits = 9)
    {
        value = 0;
        digits = 0;
        // The cap splits a run of digits: reading "12345" with a cap of 4 gives 1234 and leaves
        // the 5; the default cap of nine keeps value within int.
        while (!AtEnd() && digits < maxDigits && text.at(pos) >= u'0' && text.at(pos) <= u'9') {
            value = value * 10 + (text.at(pos).unicode() - u'0');
            ++pos;
            ++digits;
        }
        return digits > 0;
    }
    bool Accept(QChar c)
    {
        if (Peek() != c)
            return false;
        ++pos;
        return true;
    }
    bool AcceptWord(const QString &word)
    {
        // An empty word is refused, so an empty AM or PM string in the settings matches nothing
        // rather than every position; the match ignores case.
        if (word.isEmpty() || !text.mid(pos).startsWith(word, Qt::CaseInsensitive))
            return false;
        pos += word.size();
        return true;
    }
};

bool IsDateSeparator(QChar c, const TQXFormatSettings &fs)
{
    // The settings' separator, '/', '-' and '.' are all taken, so a date reads whichever of them
    // it was typed with, even mixed.
    return c == fs.DateSeparator || c == u'/' || c == u'-' || c == u'.';
}

// The order of year, month and day in a date format: "ymd", "mdy" or "dmy".
QString DateOrder(const QString &format)
{
    QString order;
    for (QChar c : format) {
        const QChar l = c.toLower();
        // Keeps the first y, m and d in the order they appear: "dd/mm/yyyy" gives "dmy"; a format
        // lacking one of them falls back to "ymd".
        if ((l == u'y' || l == u'm' || l == u'd') && !order.contains(l))
            order += l;
    }
    return order.size() == 3 ? order : QStringLiteral("ymd");
}

bool ReadTime(Scanner &s, const TQXFormatSettings &fs, qint64 &msOfDay)
{
    int h, n = 0, sec = 0, ms = 0, digits;
    // The hour has at most two digits and must be followed by a time separator, so a bare number
    // is never a time.
    if (!s.Number(h, digits, 2))
        return false;
    if (!(s.Accept(fs.TimeSeparator) || s.Accept(QLatin1Char(':'))))
        return false;
    if (!s.Number(n, digits, 2))
        return false;
    // Seconds are optional: "9:05" gives 09:05:00.
    if (s.Accept(fs.TimeSeparator) || s.Accept(QLatin1Char(':'))) {
        if (!s.Number(sec, digits, 2))
            return false;
        if (s.Accept(fs.DecimalSeparator) || s.Accept(QLatin1Char('.'))) {
            int fraction;
            if (!s.Number(fraction, digits, 3))
                return false;
            // The digits are read as parts of a second: ".5" is 500 ms, ".25" is 250 ms, ".125" is
            // 125 ms.
            ms = digits == 1 ? fraction * 100 : digits == 2 ? fraction * 10 : fraction;
            while (!s.AtEnd() && s.Peek().isDigit())  // finer than milliseconds: dropped
                ++s.pos;
        }
    }
    s.SkipSpaces();
    // PM words are tried before AM words; besides the settings' words, "PM", "P", "AM" and "A" are
    // always accepted in any case. The spaces skipped above are consumed even when no marker
    // follows.
    const bool pm = s.AcceptWord(fs.TimePMString) || s.AcceptWord(QStringLiteral("PM")) || s.AcceptWord(QStringLiteral("P"));
    const bool am = !pm && (s.AcceptWord(fs.TimeAMString) || s.AcceptWord(QStringLiteral("AM")) || s.AcceptWord(QStringLiteral("A")));
    // With a marker the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12, 1 PM becomes 13.
    if (am || pm) {
        if (h < 1 || h > 12)
            return false;
        h = (h % 12) + (pm ? 12 : 0);
    }
    if (h > 23 || n > 59 || sec > 59)
        return false;
    // For 13:05:30.250: ((13 * 60 + 5) * 60 + 30) * 1000 + 250 = 47130250.
    msOfDay = ((qint64(h) * 60 + n) * 60 + sec) * 1000 + ms;
    return true;
}

bool ReadDate(Scanner &s, const TQXFormatSettings &fs, QDate &date)
{
    // Up to three numbers of at most four digits each, joined by any date separator; after the
    // third the scan stops and leaves the rest to the caller.
    int parts[3], digits[3], count = 0;
    while (count < 3) {
        if (!s.Number(parts[count], digits[count], 4))
            return false;
        ++count;
        if (count == 3 || !IsDateSeparator(s.Peek(), fs))
            break;
        ++s.pos;
    }
    if (count < 2)
        return false;
    // A first part of four digits fixes year-month-day order whatever the settings say; otherwise
    // the short date format gives the order.
    QString order = digits[0] == 4 ? QStringLiteral("ymd") : DateOrder(fs.ShortDateFormat);
    int y = QDate::currentDate().year(), m = 0, d = 0;
    // With two parts the year is dropped from the order, so under "dmy" the parts become day and
    // month, and y keeps the current year.
    if (count == 2)  // no year given: this year
        order.remove(QLatin1Char('y'));
    // Starts at 4 so the current year, used when none is given, is never shifted by the two-digit
    // rule below.
    int yearDigits = 4;
    for (int i = 0; i < count; ++i) {
        switch (order.at(i).unicode()) {
        case 'y': y = parts[i]; yearDigits = digits[i]; break;
        case 'm': m = parts[i]; break;
        default: d = parts[i]; break;
        }
    }
    // Two-digit years pivot at 50: 49 gives 2049 and 50 gives 1950; a three-digit year is taken as
    // written.
    if (yearDigits <= 2)
        y += y < 50 ? 2000 : 1900;
    // Year 0, as from "0000", is refused; QDate::isValid refuses a day past the end of its month.
    if (y < 1 || !QDate::isValid(y, m, d))
        return false;
    date = QDate(y, m, d);
    return true;
}

} // namespace

// --- Dates ----------------------------------------------------------------------------------

TQXDateTime TQXDateTime::FromQDateTime(const QDateTime &dt)
{
    // The date and time of day are taken as the QDateTime holds them, with no conversion between
    // time zones.
    if (!dt.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return TQXDateTime(JoinDays(dt.date().toJulianDay() - kDay0JulianDay, dt.time().msecsSinceStartOfDay()));
}

TQXDateTime TQXDateTime::FromQDate(const QDate &date)
{
    if (!date.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return TQXDateTime(double(date.toJulianDay() - kDay0JulianDay));
}

TQXDateTime TQXDateTime::FromDate(int year, int month, int day)
{
    // The year is kept to 1..9999, the range SplitDays reads back; a day beyond its month fails
    // QDate::isValid.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return TQXDateTime(double(QDate(year, month, day).toJulianDay() - kDay0JulianDay));
}

TQXDateTime TQXDateTime::FromTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    // The time becomes a fraction of day 0: 18:00 gives 64800000 / 86400000 = 0.75.
    return TQXDateTime(double(((qint64(hour) * 60 + minute) * 60 + second) * 1000 + msec) / kMsecsPerDay);
}

QDate TQXDateTime::Date() const
{
    QDate date;
    qint64 ms;
    // Outside the valid range the result is the invalid QDate that SplitDays sets; nothing is
    // raised.
    SplitDays(Days, date, ms);
    return date;
}

QTime TQXDateTime::Time() const
{
    QDate date;
    qint64 ms;
    if (!SplitDays(Days, date, ms))
        return QTime();
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime TQXDateTime::ToQDateTime() const
{
    QDate date;
    qint64 ms;
    if (!SplitDays(Days, date, ms))
        return QDateTime();
    // Built from the wall-clock date and time, so the Qt value shows the same clock time as the
    // cell.
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TQXCurrency TQXCurrency::FromDouble(double value)
{
    // nearbyint under the default rounding mode breaks ties to even.
    const double scaled = std::nearbyint(value * Scale);
    // The bounds are -2^63 and 2^63; the negated test also rejects NaN and infinities, and 2^63 is
    // excluded because it does not fit in qint64.
    if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0))
        throw EVariantError::CastError(QStringLiteral("Double"), QStringLiteral("Currency"));
    return FromScaled(qint64(scaled));
}

// Under the default rounding mode 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
qint64 RoundHalfEven(double value) { return qint64(std::nearbyint(value)); }

// --- Parsing --------------------------------------------------------------------------------

bool TryStrToInt(QStringView text, int &value)
{
    qint64 v;
    // Reading at 32 bits ensures the value fits in int before the narrowing below.
    if (!TryReadInteger(text, 32, v))
        return false;
    value = int(v);
    return true;
}

bool TryStrToInt64(QStringView text, qint64 &value) { return TryReadInteger(text, 64, value); }

bool TryStrToFloat(QStringView text, double &value, const TQXFormatSettings &settings)
{
    const QStringView t = text.trimmed();
    // Check the shape here (sign, digits, one decimal separator, exponent) and hand a plain
    // ASCII copy to from_chars, which ignores the process locale.
    QByteArray ascii;
    ascii.reserve(t.size());
    qsizetype i = 0;
    auto digitsRun = [&] {
        qsizetype n = 0;
        while (i < t.size() && t.at(i) >= u'0' && t.at(i) <= u'9') {
            ascii += char(t.at(i).unicode());
            ++i;
            ++n;
        }
        return n;
    };
    // A leading '+' is accepted but not copied, since from_chars takes no plus sign.
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-')) {
        if (t.at(i) == u'-')
            ascii += '-';
        ++i;
    }
    // The mantissa needs a digit on one side of the separator at least: "5", "5." and ".5" are
    // read, "." and "" are not.
    qsizetype mantissa = digitsRun();
    // Only the settings' decimal separator counts as a decimal point; it is written to the copy as
    // '.'.
    if (i < t.size() && t.at(i) == settings.DecimalSeparator) {
        ascii += '.';
        ++i;
        mantissa += digitsRun();
    }
    if (mantissa == 0)
        return false;
    // An exponent needs at least one digit, so "1e" and "1e+" fail.
    if (i < t.size() && (t.at(i) == u'e' || t.at(i) == u'E')) {
        ascii += 'e';
        ++i;
        if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-'))
            ascii += char(t.at(i++).unicode());
        if (digitsRun() == 0)
            return false;
    }
    // Any character left over, such as a thousands separator or a unit, makes the whole text fail.
    if (i != t.size())
        return false;
    double d = 0;
    const auto [end, ec] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), d);
    // from_chars reports a value beyond the range of double as an error, so "1e999" fails instead
    // of giving infinity.
    if (ec != std::errc() || end != ascii.constData() + ascii.size())
        return false;
    value = d;
    return true;
}

bool TryStrToBool(QStringView text, bool &value)
{
    const QStringView t = text.trimmed();
    if (t.compare(u"true", Qt::CaseInsensitive) == 0) { value = true; return true; }
    if (t.compare(u"false", Qt::CaseInsensitive) == 0) { value = false; return true; }
    double d;
    // Other text is read as a number under the default settings: "0" and "0.0" are false, "2.5"
    // and "-1" are true.
    if (TryStrToFloat(t, d)) {
        value = d != 0;
        return true;
    }
    return false;
}

bool TryStrToDateTime(QStringView text, TQXDateTime &value, const TQXFormatSettings &settings)
{
    Scanner s{text.trimmed()};
    if (s.AtEnd())
        return false;
    // A time alone ("12:30") is a time on day 0.
    Scanner timeOnly = s;
    qint64 ms = 0;
    if (ReadTime(timeOnly, settings, ms) && timeOnly.AtEnd()) {
        // "12:30" gives 45000000 / 86400000 = 0.520833... days.
        value = TQXDateTime(double(ms) / kMsecsPerDay);
        return true;
    }
    QDate date;
    if (!ReadDate(s, settings, date))
        return false;
    ms = 0;
    // A date alone is midnight; otherwise a 'T' or whitespace must separate date and time, and
    // only spaces may follow the time.
    if (!s.AtEnd()) {
        if (!(s.Accept(QLatin1Char('T')) || s.Peek().isSpace()))
            return false;
        s.SkipSpaces();
        if (!ReadTime(s, settings, ms))
            return false;
        s.SkipSpaces();
        if (!s.AtEnd())
            return false;
    }
    value = TQXDateTime(JoinDays(date.toJulianDay() - kDay0JulianDay, ms));
    return true;
}

int StrToInt(const QString &text)
{
    int v;
    // The Try form decides; a failure becomes EConvertError naming the text, as in the other Str*
    // functions.
    if (!TryStrToInt(text, v))
        throw EConvertError::InvalidInteger(text);
    return v;
}

qint64 StrToInt64(const QString &text)
{
    qint64 v;
    if (!TryStrToInt64(text, v))
        throw EConvertError::InvalidInteger(text);
    return v;
}

double StrToFloat(const QString &text, const TQXFormatSettings &settings)
{
    double v;
    if (!TryStrToFloat(text, v, settings))
        throw EConvertError::InvalidFloat(text);
    return v;
}

TQXDateTime StrToDateTime(const QString &text, const TQXFormatSettings &settings)
{
    TQXDateTime v;
    if (!TryStrToDateTime(text, v, settings))
        throw EConvertError::InvalidDateTime(text);
    return v;
}

// --- Formatting -----------------------------------------------------------------------------

QString BoolToStr(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString FloatToStr(double value, const TQXFormatSettings &settings)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Zero, negative zero included, prints as "0".
    if (value == 0)
        return QStringLiteral("0");
    char buffer[64];
    // General format with 15 significant digits drops trailing zeros and uses an exponent when the
    // decimal exponent is below -4 or at least 15, so 0.1 prints as "0.1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // "1e+20" -> "1E20", "1.5e-05" -> "1.5E-5"
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString exponent = text.mid(e + 1);
        const bool negative = exponent.startsWith(QLatin1Char('-'));
        // The exponent loses its '+' and leading zeros and keeps its '-': "e-05" becomes "E-5",
        // "e+20" becomes "E20".
        exponent.remove(0, (negative || exponent.startsWith(QLatin1Char('+'))) ? 1 : 0);
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
            exponent.remove(0, 1);
        text = text.left(e) + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    // Replaced after the exponent is rebuilt, so only the mantissa's point changes.
    if (settings.DecimalSeparator != u'.')
        text.replace(QLatin1Char('.'), settings.DecimalSeparator);
    return text;
}

QString CurrToStr(TQXCurrency value, const TQXFormatSettings &settings)
{
    const bool negative = value.Scaled < 0;
    // Negating in unsigned arithmetic lets the most negative Scaled become a magnitude without
    // overflow.
    const quint64 magnitude = negative ? 0 - quint64(value.Scaled) : quint64(value.Scaled);
    QString text = QString::number(magnitude / TQXCurrency::Scale);
    quint64 fraction = magnitude % TQXCurrency::Scale;
    if (fraction != 0) {
        // Leading zeros of the fraction count and trailing ones do not: Scaled -12500 gives "1",
        // fraction 2500, digits "25", text "-1.25"; fraction 5 gives "0005".
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += settings.DecimalSeparator + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}

QString DateTimeToStr(TQXDateTime value, const TQXFormatSettings &settings)
{
    return FormatDateTime(QStringLiteral("c"), value, settings);
}

namespace {

// Writes the value's decimal digits, zero-padded to the width, onto the text: dates are
// formatted cell by cell while a grid paints, so no number goes through a string of its own.
void AppendNumber(QString &out, qint64 value, int width = 1)
{
    // Digits are collected lowest first and written out in reverse; width is a minimum, so 7 at
    // width 2 gives "07" and 123 at width 2 gives "123".
    char digits[24];
    int n = 0;
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // Zeros go before the sign, as a right-justified number's do.
    for (int pad = n + (value < 0 ? 1 : 0); pad < width; ++pad)
        out += u'0';
    if (value < 0)
        out += u'-';
    while (n > 0)
        out += QLatin1Char(digits[--n]);
}

void AppendDateTime(QString &out, QStringView format, TQXDateTime value, const QDate &date, qint64 ms,
                    const TQXFormatSettings &settings)
{
    // A time of 47130250 ms gives hour 13, minute 5, second 30 and msec 250.
    const int hour = int(ms / 3600000), minute = int(ms / 60000 % 60), second = int(ms / 1000 % 60),
              msec = int(ms % 1000);
    // Found once over the whole format, so any am/pm marker turns every hour token to the 12-hour
    // clock.
    const bool hasAmPm = format.contains(u"am/pm", Qt::CaseInsensitive) || format.contains(u"a/p", Qt::CaseInsensitive)
                         || format.contains(u"ampm", Qt::CaseInsensitive);

    bool lastWasHour = false;  // "m" right after an hour token means minutes
    // Length of the run of one letter, in any case, starting at i: "YYyy" is a run of four.
    const auto run = [&](qsizetype i, QChar c) {
        qsizetype n = 0;
        while (i + n < format.size() && format.at(i + n).toLower() == c)
            ++n;
        return n;
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        const QChar l = c.toLower();
        // Quoted text is copied without its quotes; a quote with no partner copies the rest of the
        // format and ends the loop.
        if (c == u'"' || c == u'\'') {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (l == u'a') {
            const QStringView rest = format.mid(i);
            const bool pm = hour >= 12;
            // The output follows the case of the token's own letters: "AM/pm" writes "AM" before
            // noon and "pm" from noon on.
            if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
                const QStringView token = rest.left(5);
                out += pm ? (token.at(3).isUpper() ? QStringLiteral("PM") : QStringLiteral("pm"))
                          : (token.at(0).isUpper() ? QStringLiteral("AM") : QStringLiteral("am"));
                i += 5;
            } else if (rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
                out += pm ? (rest.at(2).isUpper() ? u'P' : u'p') : (rest.at(0).isUpper() ? u'A' : u'a');
                i += 3;
            } else if (rest.startsWith(u"ampm", Qt::CaseInsensitive)) {
                out += pm ? settings.TimePMString : settings.TimeAMString;
                i += 4;
            } else {
                // A lone 'a' is copied as itself.
                out += c;
                ++i;
            }
            // The continue skips the hour-context update below, so an am/pm token leaves
            // lastWasHour as it was.
            continue;
        }
        const qsizetype n = run(i, l);
        bool hourToken = false;
        switch (l.unicode()) {
        case 'c':
            // Handled one letter at a time, so "cc" writes the full form twice.
            AppendDateTime(out, settings.ShortDateFormat, value, date, ms, settings);
            if (ms != 0) {
                out += u' ';
                AppendDateTime(out, settings.LongTimeFormat, value, date, ms, settings);
            }
            i += 1;
            continue;
        case 'y':
            // One or two letters give the year modulo 100 in two digits; three or more give four
            // digits.
            if (n <= 2)
                AppendNumber(out, date.year() % 100, 2);
            else
                AppendNumber(out, date.year(), 4);
            break;
        case 'm':
            // One or two m's right after an hour token are minutes; ':' is not a letter and keeps
            // the context, so "hh:mm" shows minutes while "mm/dd" shows the month.
            if (lastWasHour && n <= 2) {
                AppendNumber(out, minute, int(n));
            } else if (n >= 4) {
                // Month names are indexed from January at 0; QList::value gives an empty string
                // when the list is shorter.
                out += settings.LongMonthNames.value(date.month() - 1);
            } else if (n == 3) {
                out += settings.ShortMonthNames.value(date.month() - 1);
            } else {
                AppendNumber(out, date.month(), int(n));
            }
            break;
        case 'd':
            // Qt numbers weekdays from 1 for Monday to 7 for Sunday, so % 7 makes Sunday index 0
            // of the name lists. Five d's insert the short date format, six or more the long one.
            if (n == 1 || n == 2)
                AppendNumber(out, date.day(), int(n));
            else if (n == 3)
                out += settings.ShortDayNames.value(date.dayOfWeek() % 7);
            else if (n == 4)
                out += settings.LongDayNames.value(date.dayOfWeek() % 7);
            else if (n == 5)
                AppendDateTime(out, settings.ShortDateFormat, value, date, ms, settings);
            else
                AppendDateTime(out, settings.LongDateFormat, value, date, ms, settings);
            break;
        case 'h': {
            int h = hour;
            // On the 12-hour clock hour 0 shows as 12 and 13 as 1.
            if (hasAmPm) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            AppendNumber(out, h, n == 1 ? 1 : 2);
            hourToken = true;
            break;
        }
        case 'n': AppendNumber(out, minute, n == 1 ? 1 : 2); break;
        case 's': AppendNumber(out, second, n == 1 ? 1 : 2); break;
        // "z" and "zz" print milliseconds in as few digits as needed; "zzz" always prints three.
        case 'z': AppendNumber(out, msec, n < 3 ? 1 : 3); break;
        case 't':
            // "t" inserts the short time format, "tt" and longer runs the long one.
            AppendDateTime(out, n == 1 ? settings.ShortTimeFormat : settings.LongTimeFormat, value, date, ms, settings);
            break;
        // Each '/' or ':' becomes the settings' separator, repeated for a run.
        case '/': out += QString(n, settings.DateSeparator); break;
        case ':': out += QString(n, settings.TimeSeparator); break;
        // Any other run, letters included, is copied as it stands.
        default: out += format.mid(i, n); break;
        }
        // Multi-letter runs are one token; letters of other tokens reset the hour context.
        if (l.isLetter())
            lastWasHour = hourToken;
        i += n;
    }
}

} // namespace

QString FormatDateTime(const QString &format, TQXDateTime value, const TQXFormatSettings &settings)
{
    QDate date;
    qint64 ms;
    // A value outside the valid range raises before any text is built; the reservation only saves
    // regrowth for short formats.
    if (!SplitDays(value.Days, date, ms))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    QString out;
    out.reserve(format.size() + 24);
    AppendDateTime(out, format, value, date, ms, settings);
    return out;
}

} // namespace QXGrids
