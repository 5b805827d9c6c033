#pragma once

// Helpers shared by the text forms of strokes, fills and fonts.

#include <qxgrids/common/FormatSettings.h>
#include <qxgrids/common/Value.h>

#include <qxgrids/common/Exceptions.h>

#include <QStringList>

#include <cmath>
#include <limits>

namespace QXGrids::Drawing_p {

// Fields of a text form: split at every ","; an empty text has no fields at all.
inline QStringList SplitFields(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

// Numbers use the process's current format settings.
inline QString FormatNumber(double value) { return FloatToStr(value, TQXFormatSettings::Default()); }
inline double ParseNumber(const QString &text) { return StrToFloat(text, TQXFormatSettings::Default()); }

// Sizes and angles are single precision: a number beyond its range overflows rather than
// becoming infinite, which would print as text no parser reads back.
inline float ParseSingle(const QString &text)
{
    const double value = ParseNumber(text);
    if (std::abs(value) > double(std::numeric_limits<float>::max()))
        throw EOverflow();
    return float(value);
}

} // namespace QXGrids::Drawing_p
