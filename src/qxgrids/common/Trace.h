#pragma once

#include <QLoggingCategory>
#include <QString>

#include <functional>

class QObject;

namespace QXGrids {

// The library's debug trace: one line per event, on the logging category "qxgrids.trace",
// which is off by default. Lines are built only while tracing is on: write
//   QX_TRACE(this, QStringLiteral("Post ") + name);
// and the text is not even formatted otherwise.

// The category itself, for QT_LOGGING_RULES="qxgrids.trace.debug=true" and the like.
QLoggingCategory &lcQXTrace();

bool IsTraceEnabled();
void SetTraceEnabled(bool enabled);

// Where lines go: the logging category by default; tests install a sink to capture them.
// Returns the previous sink; an empty function restores the default.
using TQXTraceSink = std::function<void(const QString &line)>;
TQXTraceSink SetTraceSink(TQXTraceSink sink);

void trace(const QString &line);
// "[ClassName] line", with the object's class name without namespace.
void trace(const QObject *object, const QString &line);
void trace(const char *className, const QString &line);

} // namespace QXGrids

#define QX_TRACE(...)                               \
    do {                                            \
        if (::QXGrids::IsTraceEnabled())            \
            ::QXGrids::trace(__VA_ARGS__);          \
    } while (false)
