// Arbitrary number pictures with arbitrary doubles: the input's last 8 bytes are the value, the
// bytes before them the picture (UTF-8). Formatting must not crash, hang or outgrow the picture,
// must give the same text every time and from a picture parsed once, must sign the negatives of
// a one-section picture with a leading "-" or not at all, and must round fixed decimals as the
// shortest digits of the value say.
#include <qxgrids/common/FormatFloat.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace QXGrids;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The shortest digits std::to_chars writes for the value in fixed notation, rounded half away
// from zero at `decimals` places.
std::string Rounded(double value, int decimals)
{
    char buffer[400];
    const char *end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed).ptr;
    std::string digits(buffer, size_t(end - buffer));
    if (digits.find('.') == std::string::npos)
        digits += '.';
    digits.append(size_t(decimals) + 1, '0');
    const size_t point = digits.find('.');
    std::string kept = digits.substr(0, point) + digits.substr(point + 1, size_t(decimals));
    if (digits[point + 1 + size_t(decimals)] >= '5') {
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    kept.insert(kept.size() - size_t(decimals), decimals > 0 ? "." : "");
    const bool zero = kept.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < sizeof(double))
        return 0;
    double value;
    std::memcpy(&value, data + size - sizeof value, sizeof value);
    const QString picture = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size - sizeof value));

    TQXFormatSettings german;
    german.DecimalSeparator = QLatin1Char(',');
    german.ThousandSeparator = QLatin1Char('.');
    const qsizetype bound = 4 * picture.size() + 64;  // an exponent may print more than it takes

    const QString text = FormatFloat(picture, value);
    Check(text.size() <= bound);
    Check(FormatFloat(picture, value) == text);
    const TQXNumberPicture prepared(picture);
    Check(prepared.Format(value) == text);
    Check(prepared.Format(value, german).size() <= bound);

    if (!picture.contains(QLatin1Char(';')) && std::isfinite(value) && value != 0) {
        const QString positive = prepared.Format(std::fabs(value)), negative = prepared.Format(-std::fabs(value));
        Check(negative == positive || negative == QLatin1Char('-') + positive);
    }

    // Fixed decimals, up to 31, wherever a section without exponent shows the digits.
    const int decimals = data[0] % 32;
    if (std::fabs(value) < 1e17) {
        const QString fixed = decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
        Check(FormatFloat(fixed, value).toStdString() == Rounded(value, decimals));
    }
    return 0;
}
