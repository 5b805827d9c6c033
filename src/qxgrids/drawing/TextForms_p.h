#pragma once

// Helpers shared by the text forms of strokes, fills and fonts.

#include <qxgrids/common/FormatSettings.h>
#include <qxgrids/common/Value.h>

#include <QStringList>

namespace QXGrids::Drawing_p {

// Fields of a text form: split at every ","; an empty text has no fields at all.
inline QStringList SplitFields(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

// Numbers use the process's current format settings.
inline QString FormatNumber(double value) { return FloatToStr(value, TQXFormatSettings::Default()); }
inline double ParseNumber(const QString &text) { return StrToFloat(text, TQXFormatSettings::Default()); }

} // namespace QXGrids::Drawing_p
