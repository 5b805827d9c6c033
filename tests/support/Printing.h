#pragma once

#include <qxgrids/common/Value.h>

#include <QString>
#include <QStringList>

#include <cctype>
#include <ostream>
#include <string>

// Readable failure messages and test names.

namespace QXGrids {
// Cell values print as Integer(5), String("abc").
inline void PrintTo(const TQXValue &value, std::ostream *os) { *os << value.DebugString().toStdString(); }
} // namespace QXGrids

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList &list, std::ostream *os) { *os << '{' << list.join(", ").toStdString() << '}'; }
QT_END_NAMESPACE

namespace QXTest {

// A test name from a case's description: letters and digits, the rest as underscores,
// prefixed with the case's index so that names stay unique.
inline std::string CaseName(std::size_t index, const char *description)
{
    std::string name = "c" + std::to_string(index) + "_";
    for (const char *p = description; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// Name generator for table-driven suites whose cases have a `name` field.
struct ByCaseName {
    template <class Info>
    std::string operator()(const Info &info) const
    {
        return CaseName(info.index, info.param.name);
    }
};

} // namespace QXTest
