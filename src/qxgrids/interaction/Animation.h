#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace QXGrids {

class TQXGridView;
class TQXTimer;

// One animation: after its start delay it runs for its duration (both in milliseconds), fed a
// progress value between 0 and 1 on every tick of the animator that runs it.
class IQXGridAnimation {
public:
    virtual ~IQXGridAnimation() = default;
    virtual quint32 GetStartDelay() const = 0;
    virtual void SetStartDelay(quint32 value) = 0;
    virtual quint32 GetDuration() const = 0;
    virtual void SetDuration(quint32 value) = 0;
    virtual void Start() = 0;
    virtual void Animate(double progress) = 0;
    virtual void Stop() = 0;
};
using IQXGridAnimationPtr = std::shared_ptr<IQXGridAnimation>;

// The base of animations: a name, a start delay and a duration, and the four steps a kind of
// animation fills in.
class TQXGridAnimation : public IQXGridAnimation {
public:
    TQXGridAnimation(const QString &name, quint32 startDelay, quint32 duration)
        : FName(name), FStartDelay(startDelay), FDuration(duration)
    {
    }

    const QString &GetName() const { return FName; }
    quint32 GetStartDelay() const override { return FStartDelay; }
    void SetStartDelay(quint32 value) override { FStartDelay = value; }
    quint32 GetDuration() const override { return FDuration; }
    // At least 1, so that a progress can be computed.
    void SetDuration(quint32 value) override { FDuration = qMax<quint32>(value, 1); }

    void Start() override
    {
        DoPrepare();
        DoStart();
    }
    void Animate(double progress) override { DoAnimate(progress); }
    void Stop() override { DoStop(); }

protected:
    virtual void DoPrepare() = 0;
    virtual void DoStart() = 0;
    virtual void DoAnimate(double progress) = 0;
    virtual void DoStop() = 0;

private:
    QString FName;
    quint32 FStartDelay;
    quint32 FDuration;
};

// Animations of one cell; the kinds below draw a changed value or an alert.
class TQXGridCellAnimation : public TQXGridAnimation {
public:
    using TQXGridAnimation::TQXGridAnimation;
};

class TQXGridCellChangeAnimation : public TQXGridCellAnimation {
public:
    using TQXGridCellAnimation::TQXGridCellAnimation;
};

class TQXGridCellAlertAnimation : public TQXGridCellAnimation {
public:
    using TQXGridCellAnimation::TQXGridCellAnimation;
};

class IQXGridAnimator {
public:
    virtual ~IQXGridAnimator() = default;
    virtual void Clear() = 0;
    virtual void Add(const IQXGridAnimationPtr &animation) = 0;
    virtual void Remove(const IQXGridAnimationPtr &animation) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

// ============================================================================================
// TQXGridAnimator: runs a set of animations for one grid view on a 20 ms timer.
//
// Each animation goes Ready -> Running -> Stopped: on the first tick at least its start delay
// after it became Ready it starts; while running, each tick gives it one Animate with the
// eased progress (e / D)^2 (e: milliseconds since it started, D: its duration); the first tick
// at or past D stops it. A tick that starts or stops an animation repaints the grid at once.
// Time is read from TQXClock, which is steady (a clock change stalls nothing) and replaceable
// in tests.
//
// Animations may add or remove animations (themselves too) and start or stop the animator from
// their own steps: an animation added during a tick waits for the next one, a removed one gets
// no further call, and the animation being called stays alive until its call returns.
// ============================================================================================
class TQXGridAnimator : public IQXGridAnimator {
public:
    enum class TRunStatus { Ready, Running, Stopped };
    struct TRunInfo {
        qint64 Started = 0;  // TQXClock time when the animation entered its status
        TRunStatus Status = TRunStatus::Ready;
    };
    static constexpr int Interval = 20;  // milliseconds between ticks

    // The owner may be nil (nothing to repaint).
    explicit TQXGridAnimator(TQXGridView *owner);
    ~TQXGridAnimator() override;
    TQXGridAnimator(const TQXGridAnimator &) = delete;
    TQXGridAnimator &operator=(const TQXGridAnimator &) = delete;

    void Clear() override;
    // Raises "animation is nil" for nil; an animation already held is ignored. A new one is
    // Ready from now, so its start delay counts from its arrival.
    void Add(const IQXGridAnimationPtr &animation) override;
    void Remove(const IQXGridAnimationPtr &animation) override;
    // Stops, makes every animation Ready from now, and runs the timer.
    void Start() override;
    // While running: frees the timer, then stops every animation.
    void Stop() override;

    bool IsRunning() const { return FTimer != nullptr; }
    int GetCount() const;
    bool Contains(const IQXGridAnimationPtr &animation) const;
    // The animation's run information; an animation not held has none (Ready at 0).
    TRunInfo GetRunInfo(const IQXGridAnimationPtr &animation) const;
    qint64 GetStarted() const { return FStarted; }
    // One timer tick, at once.
    void Tick();

private:
    struct Entry {
        IQXGridAnimationPtr animation;  // nil once removed while the list is walked
        TRunInfo run;
    };
    class Walk;

    int IndexOf(const IQXGridAnimation *animation) const;
    void OnTimer();
    void ReleaseTimer();

    TQXGridView *FOwner;
    std::vector<Entry> FItems;  // in the order added
    qint64 FStarted = 0;
    std::unique_ptr<TQXTimer> FTimer;
    // Timers let go of during a timer's own tick, which must not free the timer it runs in;
    // freed by the next Start or Stop outside a tick.
    std::vector<std::unique_ptr<TQXTimer>> FRetiredTimers;
    bool FInTimer = false;  // a timer's tick is under way
    int FWalking = 0;       // walks of FItems under way
    bool FRemovedWhileWalking = false;
};

} // namespace QXGrids
