#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace QXGrids {

// How numbers and dates are written and read as text.
//
// Date and time formats use the familiar Object Pascal tokens, since stored column formats are
// written with them: y/yy (two-digit year), yyy/yyyy (four digits), m/mm/mmm/mmmm (month, or
// minutes right after an hour token), d/dd/ddd/dddd, h/hh, n/nn (minutes), s/ss, z/zzz
// (milliseconds), am/pm, a/p, ampm, c (short date and, when not midnight, long time), t and tt
// (short and long time), "/" (DateSeparator), ":" (TimeSeparator), and text in quotes taken
// literally. Tokens are case-insensitive.
//
// The defaults are those of the C locale: a full stop as decimal separator, ISO dates.
struct TQXFormatSettings {
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(',');
    QChar DateSeparator = QLatin1Char('-');
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    QString LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QStringList ShortMonthNames = {
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
        QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
        QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    QStringList LongMonthNames = {
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"),
        QStringLiteral("July"), QStringLiteral("August"), QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    QStringList ShortDayNames = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                                 QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                                 QStringLiteral("Sat")};
    QStringList LongDayNames = {
        QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
        QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
        QStringLiteral("Saturday")};

    // The settings that conversions use when none are given: C locale until changed.
    static TQXFormatSettings &Default();
    // The conventions of a locale ("the user's locale" is FromLocale(QLocale::system())).
    static TQXFormatSettings FromLocale(const QLocale &locale);
};

} // namespace QXGrids
