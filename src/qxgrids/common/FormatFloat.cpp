#include "FormatFloat.h"

#include "Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace QXGrids {

namespace {

// --- Rounded digits -------------------------------------------------------------------------

constexpr int kMaxSignificant = 17;  // no double needs more shortest digits
constexpr double kFixedLimit = 1e17; // from here a section without exponent writes FloatToStr
constexpr double kWholeFrom = 0x1p53; // from here every double is a whole number

// A magnitude's digits, 0.D[0]D[1]... x 10^Exponent, without trailing zeros. No digits: zero.
struct Digits {
    char D[kMaxSignificant] = {};
    int Count = 0;
    int Exponent = 0;

    // The digit at index i, 0 outside the stored ones.
    char At(qsizetype i) const noexcept { return i >= 0 && i < Count ? D[i] : '0'; }

    void TrimZeros() noexcept
    {
        while (Count > 0 && D[Count - 1] == '0')
            --Count;
    }

    // Half away from zero, keeping the first `keep` digits (none below 0).
    void Round(qsizetype keep) noexcept
    {
        if (keep >= Count)
            return;
        if (keep < 0) {
            Count = Exponent = 0;
            return;
        }
        const bool up = D[keep] >= '5';
        Count = int(keep);
        if (up) {
            int i = Count - 1;
            while (i >= 0 && D[i] == '9')
                D[i--] = '0';
            if (i >= 0) {
                ++D[i];
            } else {  // 0.999... became 1.000...
                D[0] = '1';
                Count = 1;
                ++Exponent;
            }
        }
        TrimZeros();
    }
};

// The shortest digits that read back as a positive finite magnitude: std::to_chars without a
// precision, in scientific notation ("d.ddde+XX"), which is how the value was typed.
Digits ShortestDigits(double magnitude)
{
    char text[32];
    const char *end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific).ptr;
    Digits out;
    const char *c = text;
    out.D[out.Count++] = *c++;
    if (*c == '.')
        for (++c; *c != 'e'; ++c)
            out.D[out.Count++] = *c;
    const bool negative = c[1] == '-';
    int exponent = 0;
    for (c += 2; c != end; ++c)
        exponent = exponent * 10 + (*c - '0');
    out.Exponent = (negative ? -exponent : exponent) + 1;
    out.TrimZeros();
    return out;
}

constexpr std::uint64_t kPowersOf10[20] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL,
    1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL,
    100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL,
    1000000000000000000ULL, 10000000000000000000ULL};

// The common case without writing the shortest digits: a magnitude below 2^53 whose binary
// value x 10^decimals lies further from a half than half a unit in the last place of the double
// (times 10^decimals). The shortest digits lie within that half unit of the binary value, so
// they round the same way, to the nearest integer of the product, which integer arithmetic
// finds. False when the product comes too near a half, or needs more than 17 digits or 19
// decimals.
bool RoundFixedQuickly(double magnitude, qsizetype decimals, Digits &out)
{
    if (decimals >= qsizetype(std::size(kPowersOf10)))
        return false;
    using U128 = unsigned __int128;
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = int(bits >> 52);
    if (biased == 0)  // subnormal
        return false;
    const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    // magnitude = mantissa / 2^shift, with shift >= 0 below 2^53; the product of mantissa and
    // 10^decimals stays below 2^117.
    const int shift = 1075 - biased;
    const U128 scaled = U128(mantissa) * kPowersOf10[decimals];
    U128 n = scaled;
    if (shift > 0) {
        if (shift > 117)  // tiny: leave it to the shortest digits
            return false;
        // Twice the fraction against one unit: the half lies at 2^shift, the half unit of the
        // double at 10^decimals.
        const U128 unit = U128(1) << shift, twiceFraction = (scaled & (unit - 1)) << 1;
        const U128 fromHalf = twiceFraction > unit ? twiceFraction - unit : unit - twiceFraction;
        if (fromHalf <= kPowersOf10[decimals])
            return false;
        n = (scaled >> shift) + (twiceFraction > unit ? 1 : 0);
    }
    if (n >= kPowersOf10[kMaxSignificant])
        return false;
    char reversed[kMaxSignificant];
    for (auto v = std::uint64_t(n); v != 0; v /= 10)
        reversed[out.Count++] = char('0' + v % 10);
    out.Exponent = out.Count - int(decimals);
    std::reverse_copy(reversed, reversed + out.Count, out.D);
    out.TrimZeros();
    return true;
}

// A magnitude below 1E17 rounded to a number of decimals. Its digits are those std::to_chars
// writes in fixed notation without a precision: the shortest ones, except that a whole number
// of 2^53 or more shows all its own digits rather than the shortest ones padded with zeros.
Digits RoundFixed(double magnitude, qsizetype decimals)
{
    Digits out;
    if (magnitude == 0)
        return out;
    if (magnitude >= kWholeFrom) {  // nothing to round
        char reversed[kMaxSignificant];
        for (auto v = std::uint64_t(magnitude); v != 0; v /= 10)
            reversed[out.Count++] = char('0' + v % 10);
        out.Exponent = out.Count;
        std::reverse_copy(reversed, reversed + out.Count, out.D);
        out.TrimZeros();
        return out;
    }
    if (!RoundFixedQuickly(magnitude, decimals, out)) {
        out = ShortestDigits(magnitude);
        out.Round(out.Exponent + decimals);
    }
    if (out.Count == 0)
        out.Exponent = 0;
    return out;
}

// A non-zero magnitude rounded to a number of significant digits.
Digits RoundSignificant(double magnitude, qsizetype significant)
{
    Digits out = ShortestDigits(magnitude);
    out.Round(significant);
    return out;
}

// --- Picture tokens -------------------------------------------------------------------------

struct Token {
    enum Type : quint8 { Text, Zero, Hash, Point, Comma, Exponent };
    Type Kind = Text;
    qsizetype Begin = 0, Length = 0;  // Text: the characters it prints
    QChar Letter, Sign;               // Exponent: "E" or "e", "+" or "-" as written
    int MinDigits = 0;                // Exponent: the minimum digits
};

constexpr int kMaxExponentDigits = 4;

bool IsQuote(QChar c) { return c == u'"' || c == u'\''; }

// Walks the characters of one section.
class Scanner {
public:
    Scanner(const QChar *text, qsizetype begin, qsizetype end) : FText(text), FPos(begin), FEnd(end) {}

    bool Next(Token &token)
    {
        if (FPos >= FEnd)
            return false;
        const QChar c = FText[FPos];
        token.Kind = Token::Text;
        switch (c.unicode()) {
        case u'0': token.Kind = Token::Zero; break;
        case u'#': token.Kind = Token::Hash; break;
        case u'.': token.Kind = Token::Point; break;
        case u',': token.Kind = Token::Comma; break;
        case u'"':
        case u'\'': {
            qsizetype close = FPos + 1;
            while (close < FEnd && FText[close] != c)
                ++close;
            token.Begin = FPos + 1;
            token.Length = close - token.Begin;
            FPos = std::min(close + 1, FEnd);
            return true;
        }
        case u'E':
        case u'e':
            if (FPos + 2 < FEnd && (FText[FPos + 1] == u'+' || FText[FPos + 1] == u'-') && FText[FPos + 2] == u'0') {
                token.Kind = Token::Exponent;
                token.Letter = c;
                token.Sign = FText[FPos + 1];
                qsizetype zeros = FPos + 2;
                while (zeros < FEnd && FText[zeros] == u'0')
                    ++zeros;
                token.MinDigits = int(std::min<qsizetype>(zeros - FPos - 2, kMaxExponentDigits));
                FPos = zeros;
                return true;
            }
            break;
        default: break;
        }
        token.Begin = FPos++;
        token.Length = 1;
        return true;
    }

private:
    const QChar *FText;
    qsizetype FPos, FEnd;
};

} // namespace

// --- The picture ----------------------------------------------------------------------------

TQXNumberPicture::TQXNumberPicture(const QString &picture) : FText(picture)
{
    const QChar *text = FText.constData();
    const qsizetype size = FText.size();
    qsizetype begin = 0;
    int section = 0;
    QChar quote;
    for (qsizetype i = 0; i <= size && section < 3; ++i) {
        if (i == size || (quote.isNull() && text[i] == u';')) {
            FSections[section++] = Analyse(text, begin, i);
            begin = i + 1;
        } else if (quote.isNull() && IsQuote(text[i])) {
            quote = text[i];
        } else if (text[i] == quote) {
            quote = QChar();
        }
    }
}

TQXNumberPicture::Section TQXNumberPicture::Analyse(const QChar *text, qsizetype begin, qsizetype end)
{
    Section s;
    s.Begin = begin;
    s.End = end;
    qsizetype exponents = 0, firstZero = -1;
    bool point = false;
    Scanner scanner(text, begin, end);
    for (Token t; scanner.Next(t);) {
        switch (t.Kind) {
        case Token::Zero:
        case Token::Hash:
            if (point) {
                ++s.DecimalPlaces;
                if (t.Kind == Token::Zero)
                    s.MinDecimals = s.DecimalPlaces;
            } else {
                if (t.Kind == Token::Zero && firstZero < 0)
                    firstZero = s.IntegerPlaces;
                ++s.IntegerPlaces;
            }
            break;
        case Token::Point: point = true; break;
        case Token::Comma: s.Grouped = true; break;
        case Token::Exponent: s.Scientific = true; ++exponents; break;
        case Token::Text: break;
        }
    }
    s.MinIntegerDigits = firstZero < 0 ? 0 : s.IntegerPlaces - firstZero;
    // A character prints at most itself, or a digit and a separator; the sign, the digits
    // before the first placeholder and each exponent's digits come on top.
    s.Capacity = 2 * (end - begin) + 32 + 20 * exponents;
    return s;
}

QString TQXNumberPicture::Format(double value, const TQXFormatSettings &settings) const
{
    if (!std::isfinite(value))
        return FloatToStr(value, settings);
    const double magnitude = std::fabs(value);
    const bool negative = value < 0;
    const Section &first = FSections[0];

    bool zero = magnitude == 0;
    if (!zero && magnitude < 1 && !first.IsEmpty() && !first.Scientific)
        zero = RoundFixed(magnitude, first.DecimalPlaces).Count == 0;
    if (zero) {
        const Section &section = FSections[2].IsEmpty() ? first : FSections[2];
        return section.IsEmpty() ? FloatToStr(0.0, settings) : FormatSection(section, 0.0, false, settings);
    }
    const Section &section = negative && !FSections[1].IsEmpty() ? FSections[1] : first;
    // Beyond what a section without exponent shows, the value is written whole, sign included.
    if (section.IsEmpty() || (!section.Scientific && magnitude >= kFixedLimit))
        return FloatToStr(value, settings);
    // The negative section shows the magnitude; the first one signs it.
    return FormatSection(section, magnitude, negative && &section == &first, settings);
}

QString TQXNumberPicture::FormatSection(const Section &s, double magnitude, bool negative,
                                        const TQXFormatSettings &settings) const
{
    // The digits, and where the integer part ends among them: the integer digit p places left
    // of the point is digits.At(integerEnd - 1 - p), the decimal j places right of it is
    // digits.At(integerEnd + j).
    Digits digits;
    qsizetype integerEnd = 0, integerDigits = 0;
    qint64 exponent = 0;
    if (!s.Scientific) {
        digits = RoundFixed(magnitude, s.DecimalPlaces);
        integerEnd = digits.Exponent;
        integerDigits = std::max<qsizetype>(digits.Count > 0 ? std::max(integerEnd, qsizetype(0)) : 0, s.MinIntegerDigits);
    } else if (magnitude != 0) {
        // The mantissa takes one digit per integer placeholder.
        digits = RoundSignificant(magnitude, s.IntegerPlaces + s.DecimalPlaces);
        integerEnd = integerDigits = s.IntegerPlaces;
        exponent = qint64(digits.Exponent) - s.IntegerPlaces;
    } else {  // a zero mantissa: the digits its 0s ask for, and at least one
        integerDigits = std::max(s.MinIntegerDigits, std::min(s.IntegerPlaces, qsizetype(1)));
    }
    // Decimals shown: up to the last non-zero digit, at least the minimum.
    const qsizetype decimals = std::max(s.MinDecimals, std::min(s.DecimalPlaces, digits.Count - integerEnd));

    QString out(s.Capacity, Qt::Uninitialized);
    QChar *w = out.data();
    if (negative)
        *w++ = u'-';
    const QChar group = s.Grouped ? settings.ThousandSeparator : QChar();
    const auto integer = [&](qsizetype from, qsizetype to) {
        for (qsizetype p = from; p >= to; --p) {
            *w++ = QLatin1Char(digits.At(integerEnd - 1 - p));
            if (p > 0 && p % 3 == 0 && !group.isNull())
                *w++ = group;
        }
    };

    const QChar *text = FText.constData();
    qsizetype integerIndex = 0, decimalIndex = 0;
    bool point = false;
    Scanner scanner(text, s.Begin, s.End);
    for (Token t; scanner.Next(t);) {
        switch (t.Kind) {
        case Token::Text:
            std::copy(text + t.Begin, text + t.Begin + t.Length, w);
            w += t.Length;
            break;
        case Token::Zero:
        case Token::Hash:
            if (point) {
                if (decimalIndex < decimals)
                    *w++ = QLatin1Char(digits.At(integerEnd + decimalIndex));
                ++decimalIndex;
            } else {
                // Counted from the point; the first placeholder also takes the digits beyond.
                const qsizetype place = s.IntegerPlaces - 1 - integerIndex;
                integer(integerIndex == 0 ? integerDigits - 1 : std::min(place, integerDigits - 1), place);
                ++integerIndex;
            }
            break;
        case Token::Point:
            if (!point) {
                point = true;
                if (s.IntegerPlaces == 0 && s.DecimalPlaces > 0)  // the integer digits go here
                    integer(integerDigits - 1, 0);
                if (decimals > 0)
                    *w++ = settings.DecimalSeparator;
            }
            break;
        case Token::Comma:
            break;
        case Token::Exponent: {
            *w++ = t.Letter;
            if (exponent < 0)
                *w++ = u'-';
            else if (t.Sign == u'+')
                *w++ = u'+';
            char buffer[24];
            const char *end = std::to_chars(buffer, buffer + sizeof buffer, exponent < 0 ? -exponent : exponent).ptr;
            for (qsizetype pad = t.MinDigits - (end - buffer); pad > 0; --pad)
                *w++ = u'0';
            for (const char *c = buffer; c != end; ++c)
                *w++ = QLatin1Char(*c);
            break;
        }
        }
    }
    Q_ASSERT(w - out.constData() <= s.Capacity);
    out.truncate(w - out.constData());
    return out;
}

QString FormatFloat(const QString &picture, double value, const TQXFormatSettings &settings)
{
    return TQXNumberPicture(picture).Format(value, settings);
}

} // namespace QXGrids
