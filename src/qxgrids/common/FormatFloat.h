#pragma once

#include "FormatSettings.h"

#include <QString>

namespace QXGrids {

// ============================================================================================
// Number pictures: the text of a number under a style's NumberFormat («#,##0.00»,
// «$#,##0.00;($#,##0.00)», «0.00E+00»), by the familiar Object Pascal FormatFloat rules that
// stored styles were written against.
//
// Sections: up to three, separated by ";" (outside quotes): positive; negative; zero. Further
// sections are ignored.
//   - The value counts as zero when it is zero after rounding to the first section's decimals
//     (a scientific or empty first section: only when it is exactly zero). Zero takes the zero
//     section, formatting the value 0, or else the first section; it never shows a minus sign,
//     so -0.001 under «0.00» is "0.00", not "-0.00".
//   - Any other negative value takes the negative section, which shows the magnitude with no
//     minus sign of its own; without one, the first section with a leading "-".
//   - An empty negative or zero section (nothing between the semicolons) falls back to the
//     first; an empty first section, like an empty picture, means general formatting.
// Inside a section:
//   0       a digit, or 0
//   #       a digit, or nothing
//   .       the first one places the decimal separator (settings); later ones are ignored
//   ,       anywhere: group the integer digits by thousands (settings); never printed itself
//   E+0 E-0 e+0 e-0   scientific notation; the zeros give the minimum exponent digits (at most
//           4 count). "E+" always signs the exponent, "E-" only when negative. An E not
//           followed by a sign and a 0 is plain text.
//   '...' "..."   literal text (to the end of the section when unclosed)
//   other   literal text
//   Before the decimal point, the leftmost 0 fixes the minimum integer digits and integer
//   digits beyond the placeholders all go to the first one; after it, the rightmost 0 fixes
//   the minimum decimals and each # drops a trailing zero. The decimal separator is printed
//   only when a decimal digit follows it. Literals stay where they are among the digits. A
//   section with no placeholder at all prints its literals only.
//   In scientific notation the mantissa has as many integer digits as there are placeholders
//   before the decimal point (zero: as many as its 0s ask for, at least one).
// Rounding: half away from zero at the last place the picture shows, on the shortest decimal
//   digits that read back as the same double (std::to_chars without a precision), which are
//   the digits the value was typed with: 1.45 under «0.0» gives "1.5", 2.675 under «0.00»
//   "2.68" and 999999.995 "1000000.00", although their doubles lie just below the halves
//   (1.4499999999999999555...); 0.125 gives "0.13". Places beyond those digits print 0, so
//   0.1 shows as "0.10000000000000000000" under twenty decimals, and 5E-324 (the least double)
//   under «0.00E+00» as "5.00E-324". Without exponent, a magnitude of 2^53 or more is a whole number and shows
//   all its digits, as to_chars writes it in fixed notation: 99999999999999984 stays so,
//   where its shortest digits would be 9999999999999998.
// Beyond the picture: a NaN, an infinity, or a value of 1E17 or more under a section without
//   exponent is written as FloatToStr writes it ("NAN", "INF", "-INF", "1.5E20").
// ============================================================================================

// A picture parsed once, for formatting many values; copying shares the text. Formatting
// allocates only the result.
class TQXNumberPicture {
public:
    TQXNumberPicture() = default;  // the empty picture: general formatting
    explicit TQXNumberPicture(const QString &picture);

    const QString &Text() const noexcept { return FText; }
    QString Format(double value, const TQXFormatSettings &settings = TQXFormatSettings::Default()) const;

private:
    // What one section holds, found by one scan; formatting walks its characters again.
    struct Section {
        qsizetype Begin = 0, End = 0;   // its characters in FText, without the ";"
        qsizetype IntegerPlaces = 0;    // 0 and # before the decimal point
        qsizetype MinIntegerDigits = 0;
        qsizetype DecimalPlaces = 0;    // 0 and # after it
        qsizetype MinDecimals = 0;
        qsizetype Capacity = 0;         // no formatted text is longer
        bool Grouped = false;           // a "," somewhere
        bool Scientific = false;        // an exponent somewhere

        bool IsEmpty() const noexcept { return Begin == End; }
    };

    static Section Analyse(const QChar *text, qsizetype begin, qsizetype end);
    QString FormatSection(const Section &section, double magnitude, bool negative,
                          const TQXFormatSettings &settings) const;

    QString FText;
    Section FSections[3];  // missing sections stay empty
};

// Formats one value with a picture (see above); the picture is parsed on every call, cheaply
// and without allocating.
QString FormatFloat(const QString &picture, double value, const TQXFormatSettings &settings = TQXFormatSettings::Default());

} // namespace QXGrids
