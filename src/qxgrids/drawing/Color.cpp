#include "Color.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/common/Value.h>

namespace QXGrids {

TQXColor TQXColor::Parse(const QString &text)
{
    if (text.isEmpty())
        return TQXColor(0u);
    // The stored format's integer reader skips leading blanks but refuses trailing ones;
    // accepting them would also skip the padding below ("#FF0000 " has 8 characters).
    if (text.back().isSpace())
        throw EConvertError::InvalidInteger(text);
    QString t = text;
    if (t.front() == u'#')
        t[0] = u'$';
    if (t.front() == u'$' && t.size() < 8) {
        // Zero-pad to 6 digits, then make the colour opaque.
        t.insert(1, QString(7 - t.size(), u'0'));
        t.insert(1, QStringLiteral("FF"));
    }
    return TQXColor(quint32(StrToInt(t)));
}

QString TQXColor::ToString() const
{
    return QLatin1Char('#') + QStringLiteral("%1").arg(FArgb, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace QXGrids
