#pragma once

#include <QStringList>
#include <QStringView>

namespace QXGrids {

// Field names match with ASCII letter case ignored; other letters must be equal, so that a
// lookup does not depend on the user's locale.
inline bool EqualsIgnoringAsciiCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'a' && x <= u'z')
            x -= 32;
        if (y >= u'a' && y <= u'z')
            y -= 32;
        if (x != y)
            return false;
    }
    return true;
}

// The index of the first name equal to `name` with ASCII letter case ignored, or -1.
inline int IndexOfFieldName(const QStringList &names, QStringView name)
{
    for (int i = 0; i < names.size(); ++i)
        if (EqualsIgnoringAsciiCase(names[i], name))
            return i;
    return -1;
}

} // namespace QXGrids
