/*
 * Builds the settings that conversions read: one shared default instance, and a translation of a
 * QLocale into separators, Object Pascal date and time tokens, AM/PM texts and month and day
 * names. FromLocale finds the separators first, because FromQtPattern needs them to turn the
 * locale's separator characters into "/" and ":".
 */
#include "FormatSettings.h"

namespace QXGrids {

TQXFormatSettings &TQXFormatSettings::Default()
{
    // Created on first call and shared by every caller, so a change made through the returned
    // reference affects every later conversion that takes the default.
    static TQXFormatSettings settings;
    return settings;
}

namespace {

// Translates a Qt date/time pattern ("M/d/yy h:mm AP") into our tokens ("m/d/yy h:nn ampm").
QString FromQtPattern(const QString &pattern, QChar dateSeparator, QChar timeSeparator)
{
    QString out;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        // Each step takes a whole run of equal characters, e.g. "yyyy" with run 4, and maps it as
        // one token.
        int run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c)
            ++run;
        if (c == QLatin1Char('\'')) {  // quoted text: copy through to the closing quote
            const int end = pattern.indexOf(QLatin1Char('\''), i + 1);
            const int stop = end < 0 ? pattern.size() : end + 1;
            // Quoted text becomes a double-quoted literal in our tokens.
            out += QLatin1Char('"') + pattern.mid(i + 1, stop - i - 2) + QLatin1Char('"');
            i = stop;
            continue;
        }
        const QString token(run, c);
        switch (c.unicode()) {
        // Qt uses M for month and m for minutes, while ours use m and n, so "h:mm" becomes "h:nn".
        case 'M': out += QString(run, QLatin1Char('m')); break;
        case 'm': out += QString(run, QLatin1Char('n')); break;
        case 'H': out += QString(run, QLatin1Char('h')); break;
        // "AP" becomes "ampm": A writes the token and P adds nothing.
        case 'A': case 'a': out += QStringLiteral("ampm"); break;
        case 'P': case 'p': break;  // second letter of AP
        case 't': break;            // time zone: not shown
        default:
            // The locale's separators become "/" and ":", so formatting puts the settings'
            // separators back; other letters pass through, and any other character is quoted as a
            // literal.
            if (c == dateSeparator)
                out += QString(run, QLatin1Char('/'));
            else if (c == timeSeparator)
                out += QString(run, QLatin1Char(':'));
            else if (c.isLetter())
                out += token;
            else
                out += QLatin1Char('"') + token + QLatin1Char('"');
        }
        i += run;
    }
    return out.trimmed();
}

QChar FirstNonLetter(const QString &pattern, QChar fallback)
{
    // Takes the first character that is not a letter, quote or space, e.g. "/" in "M/d/yy".
    for (QChar c : pattern)
        if (!c.isLetter() && c != QLatin1Char('\'') && !c.isSpace())
            return c;
    return fallback;
}

} // namespace

TQXFormatSettings TQXFormatSettings::FromLocale(const QLocale &locale)
{
    TQXFormatSettings s;
    // Only the first character of each separator is kept; an empty one falls back to the C
    // default.
    s.DecimalSeparator = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().at(0);
    s.ThousandSeparator = locale.groupSeparator().isEmpty() ? QLatin1Char(',') : locale.groupSeparator().at(0);
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    s.DateSeparator = FirstNonLetter(shortDate, QLatin1Char('/'));
    s.TimeSeparator = FirstNonLetter(shortTime, QLatin1Char(':'));
    s.ShortDateFormat = FromQtPattern(shortDate, s.DateSeparator, s.TimeSeparator);
    s.LongDateFormat = FromQtPattern(locale.dateFormat(QLocale::LongFormat), s.DateSeparator, s.TimeSeparator);
    s.ShortTimeFormat = FromQtPattern(shortTime, s.DateSeparator, s.TimeSeparator);
    s.LongTimeFormat = FromQtPattern(locale.timeFormat(QLocale::LongFormat), s.DateSeparator, s.TimeSeparator);
    s.TimeAMString = locale.amText();
    s.TimePMString = locale.pmText();
    for (int m = 1; m <= 12; ++m) {
        // Index m - 1 holds month m, so January sits at 0.
        s.ShortMonthNames[m - 1] = locale.monthName(m, QLocale::ShortFormat);
        s.LongMonthNames[m - 1] = locale.monthName(m, QLocale::LongFormat);
    }
    for (int d = 0; d < 7; ++d) {  // Sunday first; Qt counts Monday as 1 and Sunday as 7
        const int qtDay = d == 0 ? 7 : d;
        s.ShortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat);
        s.LongDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    return s;
}

} // namespace QXGrids
