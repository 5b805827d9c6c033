/*
 * Wraps a QTimer whose running state follows enabled and a positive interval, recomputed by Update
 * on each change; plus a clock that asks an optional test source before a steady timer.
 */
#include "HostTimer.h"

#include <QElapsedTimer>

#include <utility>

namespace QXGrids {

TQXTimer::TQXTimer(QObject *owner)
    : QObject(owner)
{
    connect(&FTimer, &QTimer::timeout, this, [this] {
        if (OnTimer)
            OnTimer();
    });
    // With the defaults, a new timer runs at once.
    Update();
}

void TQXTimer::SetInterval(int milliseconds)
{
    if (FInterval == milliseconds)
        return;
    FInterval = milliseconds;
    Update();
}

void TQXTimer::SetEnabled(bool value)
{
    if (FEnabled == value)
        return;
    FEnabled = value;
    Update();
}

void TQXTimer::Update()
{
    if (FEnabled && FInterval > 0)
        FTimer.start(FInterval);  // restarts the period, as re-enabling does
    else
        FTimer.stop();
}

namespace {

std::function<qint64()> &Source()
{
    static std::function<qint64()> source;
    return source;
}

} // namespace

qint64 TQXClock::NowMs()
{
    if (const auto &source = Source())
        return source();
    // Started the first time no source answers, so times count from that call.
    static const QElapsedTimer start = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return start.elapsed();
}

void TQXClock::SetSource(std::function<qint64()> source) { Source() = std::move(source); }

} // namespace QXGrids
