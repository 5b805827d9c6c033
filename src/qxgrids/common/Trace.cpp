/*
 * Implements the trace switch, the sink and the line formatting. Each trace overload checks the
 * category's debug switch again, so a call made outside QX_TRACE is also dropped while tracing is
 * off. An installed sink replaces the default message logger.
 */
#include "Trace.h"

#include <QObject>

namespace QXGrids {

QLoggingCategory &lcQXTrace()
{
    static QLoggingCategory category("qxgrids.trace", QtInfoMsg);  // debug lines off by default
    return category;
}

namespace {

TQXTraceSink &Sink()
{
    static TQXTraceSink sink;
    return sink;
}

// Keeps the text after the last colon, so "QXGrids::TQXGrid" gives "TQXGrid".
QString WithoutNamespace(const char *className)
{
    QString name = QString::fromLatin1(className);
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

} // namespace

bool IsTraceEnabled() { return lcQXTrace().isDebugEnabled(); }

void SetTraceEnabled(bool enabled) { lcQXTrace().setEnabled(QtDebugMsg, enabled); }

TQXTraceSink SetTraceSink(TQXTraceSink sink)
{
    // The old sink is taken out before the new one is stored, so the caller can reinstall it
    // later.
    TQXTraceSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

void trace(const QString &line)
{
    if (!IsTraceEnabled())
        return;
    // An empty sink falls through to the category.
    if (Sink())
        Sink()(line);
    else
        QMessageLogger(nullptr, 0, nullptr, lcQXTrace().categoryName()).debug().noquote() << line;
}

void trace(const QObject *object, const QString &line)
{
    if (!IsTraceEnabled())
        return;
    trace(object ? QStringLiteral("[%1] %2").arg(WithoutNamespace(object->metaObject()->className()), line) : line);
}

void trace(const char *className, const QString &line)
{
    if (!IsTraceEnabled())
        return;
    trace(QStringLiteral("[%1] %2").arg(WithoutNamespace(className), line));
}

} // namespace QXGrids
