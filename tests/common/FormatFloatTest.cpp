#include <qxgrids/common/FormatFloat.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace QXGrids;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double ParseDouble(const QString &text)
{
    const std::string s = text.toStdString();
    double value = 0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    EXPECT_TRUE(result.ec == std::errc() && result.ptr == s.data() + s.size()) << s;
    return value;
}

// The rows of a tab-separated data file; lines without a tab are comments.
std::vector<QStringList> ReadTable(const char *name, qsizetype columns)
{
    QFile file(QStringLiteral(QX_TEST_DATA_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    std::vector<QStringList> rows;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.contains('\t'))
            continue;
        rows.push_back(QString::fromUtf8(line).split(QLatin1Char('\t')));
        EXPECT_EQ(rows.back().size(), columns) << line.toStdString();
    }
    return rows;
}

TQXFormatSettings German()
{
    TQXFormatSettings settings;
    settings.DecimalSeparator = QLatin1Char(',');
    settings.ThousandSeparator = QLatin1Char('.');
    return settings;
}

// --- Against the reference table --------------------------------------------------------------

// Every case of the table generated from Free Pascal's FormatFloat, except where the library
// deliberately differs: there the deviations file says what the library prints, and each of
// its rows must still name a case of the table with Free Pascal's text, so neither file drifts.
TEST(FormatFloat, MatchesTheReferenceTableExceptTheListedDeviations)
{
    const std::vector<QStringList> cases = ReadTable("format_float_cases.tsv", 3);
    const std::vector<QStringList> deviations = ReadTable("format_float_deviations.tsv", 5);
    ASSERT_GT(cases.size(), 2000u);

    std::map<std::pair<QString, QString>, const QStringList *> deviationOf;
    for (const QStringList &d : deviations)
        EXPECT_TRUE(deviationOf.emplace(std::pair(d[0], d[1]), &d).second) << "twice: " << d.join(u'|').toStdString();

    int failures = 0, deviated = 0;
    for (const QStringList &c : cases) {
        const QString &picture = c[0];
        const double value = ParseDouble(c[1]);
        QString expected = c[2];
        if (const auto found = deviationOf.find(std::pair(picture, c[1])); found != deviationOf.end()) {
            const QStringList &d = *found->second;
            EXPECT_EQ(d[2], c[2]) << "the deviation of " << picture.toStdString() << " / " << c[1].toStdString()
                                  << " quotes another reference text";
            expected = d[3];
            ++deviated;
        }
        const QString actual = FormatFloat(picture, value);
        if (actual != expected && ++failures <= 20)
            ADD_FAILURE() << "FormatFloat(\"" << picture.toStdString() << "\", " << c[1].toStdString() << ") = \""
                          << actual.toStdString() << "\", expected \"" << expected.toStdString() << "\"";
        // A picture parsed once gives the same text.
        EXPECT_EQ(TQXNumberPicture(picture).Format(value), actual);
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(deviated, int(deviations.size())) << "a deviation names no case of the table";
}

// --- The cases users rely on ------------------------------------------------------------------

struct Case {
    const char16_t *Picture;
    double Value;
    const char16_t *Text;
};

void Check(const std::vector<Case> &cases, const TQXFormatSettings &settings = TQXFormatSettings::Default())
{
    for (const Case &c : cases) {
        const QString picture = QString::fromUtf16(c.Picture);
        EXPECT_EQ(FormatFloat(picture, c.Value, settings).toStdString(), QString::fromUtf16(c.Text).toStdString())
            << "picture \"" << picture.toStdString() << "\", value " << c.Value;
    }
}

TEST(FormatFloat, Placeholders)
{
    Check({
        {u"#,##0.00", 1234.5, u"1,234.50"},
        {u"#,##0.00", 1234567.891, u"1,234,567.89"},
        {u"#,##0.00", -1234.5, u"-1,234.50"},
        {u"#,##0.00", 0.5, u"0.50"},
        {u"#,##0", 999.5, u"1,000"},
        {u"0", 12.5, u"13"},
        {u"#", 0, u""},                     // # alone shows nothing for zero
        {u"#.##", 0.5, u".5"},
        {u"#.##", 1, u"1"},                 // no separator without a decimal digit
        {u"0.0#", 1.5, u"1.5"},
        {u"0.0#", 1.25, u"1.25"},
        {u"0.#0", 1.5, u"1.50"},            // the rightmost 0 fixes the minimum decimals
        {u"0#", 5, u"05"},                  // the leftmost 0 fixes the minimum integer digits
        {u"000.000", 1.5, u"001.500"},
        {u"0,000", 12, u"0,012"},           // padding zeros are grouped too
        {u"0.0,0", 1234.5, u"1,234.50"},    // a comma anywhere groups
        {u"0..0", 1.25, u"1.3"},            // later points are ignored
        {u".00", 12.5, u"12.50"},           // integer digits go before the point
        {u".", 12, u""},                    // no placeholder, no digits
        {u"00-00", 1234, u"12-34"},         // literals stay among the digits
        {u"0x0", 1234567, u"123456x7"},     // surplus digits go to the first placeholder
        {u"0.#x#", 1, u"1x"},
        {u"0.#x#", 1.25, u"1.2x5"},
    });
}

TEST(FormatFloat, LiteralsAndQuotes)
{
    Check({
        {u"$#,##0.00", 1234.5, u"$1,234.50"},
        {u"$#,##0.00", -1234.5, u"-$1,234.50"},  // the sign goes in front of everything
        {u"#,##0.00 €", 2.5, u"2.50 €"},
        {u"0%", 12, u"12%"},
        {u"'#'0", 7, u"#7"},
        {u"\"0.00;\"0", 7, u"0.00;7"},           // a quoted ";" does not split sections
        {u"0 \"units", 3, u"3 units"},           // an unclosed quote runs to the end
        {u"abc", 12, u"abc"},
        {u"abc", -12, u"-abc"},
    });
}

TEST(FormatFloat, Sections)
{
    const char16_t *accounting = u"$#,##0.00;($#,##0.00);\"-\"";
    Check({
        {accounting, 1234.5, u"$1,234.50"},
        {accounting, -1234.5, u"($1,234.50)"},   // no minus sign of its own
        {accounting, 0, u"-"},
        {accounting, -0.0, u"-"},
        {accounting, 0.004, u"-"},               // zero at the first section's two decimals
        {accounting, -0.004, u"-"},
        {accounting, 0.005, u"$0.01"},
        {u"0.00;(0.00)", -0.004, u"0.00"},       // no zero section: the first, unsigned
        {u"0.00", -0.004, u"0.00"},              // never "-0.00"
        {u"0", -0.4, u"0"},
        {u"0", -0.5, u"-1"},
        {u"0.00;;zero", -2, u"-2.00"},           // an empty section falls back to the first
        {u"0.00;", -2, u"-2.00"},
        {u";(0.00)", 2.5, u"2.5"},               // an empty first section is general
        {u";(0.00)", -2.5, u"(2.50)"},
        {u"", -2.5, u"-2.5"},
        {u"0;-0.0;z;ignored", -2, u"-2.0"},
        {u"0;-0.0;z;ignored", 0, u"z"},
        {u"0;;0.00", 0.3, u"0.00"},              // the zero section formats zero
    });
}

TEST(FormatFloat, RoundsHalfAwayFromZeroOnTheShortestDigits)
{
    Check({
        {u"0.00", 0.125, u"0.13"},               // exactly half
        {u"0.00", -0.125, u"-0.13"},
        {u"0", 2.5, u"3"},
        {u"0", -2.5, u"-3"},
        // Halves as typed, whose doubles lie just below them (2.67499999999999982236...).
        {u"0.00", 2.675, u"2.68"},
        {u"0.0", 1.45, u"1.5"},
        {u"0.0", -1.45, u"-1.5"},
        {u"0.00", 1.005, u"1.01"},
        {u"0.00", 0.285, u"0.29"},
        {u"#,##0.00", 999999.995, u"1,000,000.00"},
        {u"0.00", 9.995, u"10.00"},
        {u"0.000", 9.9995, u"10.000"},
        {u"0.00", 8.345, u"8.35"},               // a double just above the half: the same
        {u"0.00", 8.344999999999999, u"8.34"},   // the double below it
        {u"0.0E+00", 1.45, u"1.5E+00"},
        {u"0.0E+00", 0.125, u"1.3E-01"},
        {u"0.0", 1e15 + 0.5, u"1000000000000000.5"},
        {u"0", 1e15 + 0.5, u"1000000000000001"},
        // The seventeenth digit decides: 1.26136708817381149039... reads back as ...8115.
        {u"0.000000000000000", 1.2613670881738115, u"1.261367088173812"},
        {u"0.0000000000000000", 1.2613670881738115, u"1.2613670881738115"},
        // Places beyond the shortest digits print 0.
        {u"0.00000000000000000000", 0.1, u"0.10000000000000000000"},
        {u"0.0000000000000000000000000", 5e-25, u"0.0000000000000000000000005"},
        {u"0.000000000000000000000000", 5e-25, u"0.000000000000000000000001"},
        {u"0.000000000000000000000000", 4.999999999999999e-25, u"0.000000000000000000000000"},
        {u"0.0000000000000000E+00", 99999999999999984.0, u"9.9999999999999980E+16"},
        // Without exponent a whole number from 2^53 on shows its own digits.
        {u"0.00", 99999999999999984.0, u"99999999999999984.00"},
        {u"#,##0", 20000000000000008.0, u"20,000,000,000,000,008"},
        {u"0.0000000000000000E+00", 20000000000000008.0, u"2.0000000000000010E+16"},
    });
}

TEST(FormatFloat, Scientific)
{
    Check({
        {u"0.00E+00", 1234.5, u"1.23E+03"},
        {u"0.00E+00", 0.00012345, u"1.23E-04"},
        {u"0.00E-00", 1234.5, u"1.23E03"},       // "E-" signs negative exponents only
        {u"0.00E-00", 0.00012345, u"1.23E-04"},
        {u"0.00e+0", 1234.5, u"1.23e+3"},
        {u"0.00E+00", 9.999, u"1.00E+01"},
        {u"0.00E+00", 0, u"0.00E+00"},
        {u"0.00E+00", -1e-300, u"-1.00E-300"},
        {u"0.00E+00", 5e-324, u"5.00E-324"},     // the least double, as typed
        {u"00.0E+00", 1234.5, u"12.3E+02"},      // one mantissa digit per integer placeholder
        {u"#,##0.0E+00", 1234.5, u"1,234.5E+00"},
        {u"##0.0E+0", 0, u"0.0E+0"},
        {u"#.##E+00", 10, u"1E+01"},
        {u"0E+000000", 1e6, u"1E+0006"},         // at most four exponent digits count
        {u"0.0E+00;(0.0E+00)", -1234.5, u"(1.2E+03)"},
        {u"0E+", 12, u"12E+"},                   // no 0 after the sign: text
        {u"0E0", 12, u"1E2"},                    // no sign: E is text, 0 a placeholder
        {u"0.00E+00", 1e20, u"1.00E+20"},        // an exponent shows any magnitude
    });
}

TEST(FormatFloat, BeyondThePicture)
{
    Check({
        {u"#,##0.00", 1e17, u"1E17"},
        {u"#,##0.00", -1.5e20, u"-1.5E20"},
        {u"0.00;(0.00)", -1.5e20, u"-1.5E20"},   // the sign survives the negative section
        {u"0", 123456789012345678.0, u"1.23456789012346E17"},
        {u"#,##0.00", kNaN, u"NAN"},
        {u"#,##0.00", kInf, u"INF"},
        {u"#,##0.00;(#,##0.00);zero", -kInf, u"-INF"},
        {u"0.00E+00", kNaN, u"NAN"},
    });
}

TEST(FormatFloat, UsesTheSettingsSeparators)
{
    const TQXFormatSettings german = German();
    Check({
        {u"#,##0.00", 1234567.891, u"1.234.567,89"},
        {u"#,##0.00 €;-#,##0.00 €", -1234.5, u"-1.234,50 €"},
        {u"0.00E+00", 1234.5, u"1,23E+03"},
        {u"'.,'0", 5, u".,5"},                   // quoted text stays as written
        {u"#,##0.00", 1.5e20, u"1,5E20"},
    }, german);

    TQXFormatSettings ungrouped;
    ungrouped.ThousandSeparator = QChar();
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234567.5, ungrouped), QStringLiteral("1234567.50"));
}

TEST(FormatFloat, PreparedPicture)
{
    const TQXNumberPicture picture(QStringLiteral("#,##0.00;(#,##0.00)"));
    EXPECT_EQ(picture.Text(), QStringLiteral("#,##0.00;(#,##0.00)"));
    EXPECT_EQ(picture.Format(-1234.5), QStringLiteral("(1,234.50)"));
    EXPECT_EQ(picture.Format(-1234.5, German()), QStringLiteral("(1.234,50)"));
    EXPECT_EQ(TQXNumberPicture().Format(2.5), QStringLiteral("2.5"));  // general
}

// --- Against a reference ---------------------------------------------------------------------

// The shortest digits std::to_chars writes for the value in fixed notation, rounded half away
// from zero at `decimals` places, by hand.
std::string RoundedReference(double value, int decimals)
{
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed).ptr;
    std::string digits(buffer, end);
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

QString FixedPicture(int decimals)
{
    return decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, u'0');
}

// n / 10^decimals written out: 1235 and 3 give "1.235", 5 and 3 "0.005".
std::string WithDecimals(std::uint64_t n, int decimals)
{
    std::string text = std::to_string(n);
    if (text.size() <= size_t(decimals))
        text.insert(0, size_t(decimals) + 1 - text.size(), '0');
    if (decimals > 0)
        text.insert(text.size() - size_t(decimals), ".");
    return text;
}

// Halves of the last place as typed, their neighbouring doubles, and random values from 1E-8
// to below 1E17, with up to 24 decimals.
TEST(FormatFloat, RoundingAgreesWithTheShortestDigits)
{
    std::mt19937_64 random(20240531);
    std::uniform_int_distribution<int> places(0, 24), length(1, 14), magnitude(-8, 16), sign(0, 1);
    std::uniform_real_distribution<double> mantissa(1, 10);
    for (int i = 0; i < 6000; ++i) {
        const int decimals = i % 2 == 0 ? places(random) : places(random) % 5;
        const bool negative = sign(random) != 0;
        double value = 0;
        if (i % 3 != 2) {
            // n.5 units of the last place, at most 15 significant digits: the double reads back
            // as this text, which rounds up to n + 1 units.
            std::uint64_t limit = 1;
            for (int k = length(random); k > 0; --k)
                limit *= 10;
            const std::uint64_t n = std::uniform_int_distribution<std::uint64_t>(0, limit - 1)(random);
            const std::string typed = WithDecimals(10 * n + 5, decimals + 1);
            std::from_chars(typed.data(), typed.data() + typed.size(), value);
            const std::string expected = (negative ? "-" : "") + WithDecimals(n + 1, decimals);
            ASSERT_EQ(FormatFloat(FixedPicture(decimals), negative ? -value : value).toStdString(), expected)
                << "typed " << typed;
            if (i % 3 == 1)  // a double next to it, whose shortest digits are others
                value = std::nextafter(value, i % 2 == 0 ? 0.0 : kInf);
        } else {
            value = mantissa(random) * std::pow(10.0, magnitude(random));
        }
        if (negative)
            value = -value;
        if (std::fabs(value) < 1e17) {
            ASSERT_EQ(FormatFloat(FixedPicture(decimals), value).toStdString(), RoundedReference(value, decimals))
                << "value " << value << " with " << decimals << " decimals";
        }
    }
}

// Whole numbers from 2^53, where the shortest digits can be fewer than the integer places.
TEST(FormatFloat, LargeWholeNumbersAgreeWithTheReference)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> value(9007199254740992.0, 1e17);
    for (int i = 0; i < 2000; ++i) {
        const double v = value(random);
        ASSERT_EQ(FormatFloat(FixedPicture(2), v).toStdString(), RoundedReference(v, 2)) << std::uint64_t(v);
    }
}

} // namespace
