#pragma once

#include <qxgrids/common/Exceptions.h>

#include <QString>

#include <functional>

namespace QXTest {

// The message of the library error that fn raises, or "no error".
inline QString ErrorOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const QXGrids::Exception &e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

} // namespace QXTest
