#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace QXGrids {

// A repeating timer on the owning thread: interval in milliseconds, enabled, an event.
// Enabled by default, as the form timer is; an interval of 0 stops it.
class TQXTimer : public QObject {
public:
    explicit TQXTimer(QObject *owner = nullptr);

    int GetInterval() const { return FInterval; }
    void SetInterval(int milliseconds);
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool IsActive() const { return FTimer.isActive(); }

    std::function<void()> OnTimer;

private:
    void Update();

    QTimer FTimer;
    int FInterval = 1000;
    bool FEnabled = true;
};

// Milliseconds since an arbitrary start, from a steady clock; tests replace the source to
// drive code that measures elapsed time.
class TQXClock {
public:
    static qint64 NowMs();
    // Null restores the steady clock.
    static void SetSource(std::function<qint64()> source);
};

} // namespace QXGrids
