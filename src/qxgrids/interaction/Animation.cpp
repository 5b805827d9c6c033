/*
 * Runs a grid view's animations on a timer and keeps their list usable while the animations' own
 * calls change it. Walk counts walks of FItems under way; a removal during a walk only empties the
 * entry, and the outermost Walk's end erases the empty entries. Tick moves each entry through
 * Ready, Running and Stopped by TQXClock time and repaints the owner when any entry changes
 * status. OnTimer routes errors to the owner's Guard, and timers let go of inside a tick wait in
 * FRetiredTimers until a Start or Stop outside a tick.
 */
#include "Animation.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/host/HostTimer.h>

#include <QtDebug>

#include <algorithm>

namespace QXGrids {

// Marks a walk of the list: removals during it leave holes (so that the walk's indices stay
// valid), closed once the outermost walk ends.
class TQXGridAnimator::Walk {
public:
    explicit Walk(TQXGridAnimator *animator) : FAnimator(animator) { ++FAnimator->FWalking; }
    ~Walk()
    {
        // Inner walks leave their holes, because an outer walk still indexes by position; only the
        // outermost walk compacts, and only after a removal.
        if (--FAnimator->FWalking > 0 || !FAnimator->FRemovedWhileWalking)
            return;
        FAnimator->FRemovedWhileWalking = false;
        auto &items = FAnimator->FItems;
        items.erase(std::remove_if(items.begin(), items.end(), [](const Entry &e) { return !e.animation; }),
                    items.end());
    }
    Walk(const Walk &) = delete;
    Walk &operator=(const Walk &) = delete;

private:
    TQXGridAnimator *FAnimator;
};

TQXGridAnimator::TQXGridAnimator(TQXGridView *owner) : FOwner(owner) {}

TQXGridAnimator::~TQXGridAnimator() = default;

// Matches by pointer identity; -1 when absent.
int TQXGridAnimator::IndexOf(const IQXGridAnimation *animation) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].animation.get() == animation)
            return int(i);
    return -1;
}

// Empty entries left during a walk are not counted.
int TQXGridAnimator::GetCount() const
{
    return int(std::count_if(FItems.begin(), FItems.end(), [](const Entry &e) { return e.animation != nullptr; }));
}

bool TQXGridAnimator::Contains(const IQXGridAnimationPtr &animation) const
{
    return animation && IndexOf(animation.get()) >= 0;
}

TQXGridAnimator::TRunInfo TQXGridAnimator::GetRunInfo(const IQXGridAnimationPtr &animation) const
{
    const int i = animation ? IndexOf(animation.get()) : -1;
    return i >= 0 ? FItems[std::size_t(i)].run : TRunInfo();
}

void TQXGridAnimator::Add(const IQXGridAnimationPtr &animation)
{
    if (!animation)
        throw EArgumentNilException(QStringLiteral("animation is nil"));
    if (IndexOf(animation.get()) >= 0)
        return;
    FItems.push_back({animation, {TQXClock::NowMs(), TRunStatus::Ready}});
}

// Erased at once outside a walk; inside one only emptied, so the walk's indices stay valid.
void TQXGridAnimator::Remove(const IQXGridAnimationPtr &animation)
{
    const int i = animation ? IndexOf(animation.get()) : -1;
    if (i < 0)
        return;
    if (FWalking > 0) {
        FItems[std::size_t(i)].animation.reset();
        FRemovedWhileWalking = true;
    } else {
        FItems.erase(FItems.begin() + i);
    }
}

void TQXGridAnimator::Clear()
{
    if (FWalking == 0) {
        FItems.clear();
        return;
    }
    for (Entry &entry : FItems)
        entry.animation.reset();
    FRemovedWhileWalking = true;
}

// Stop runs first, so a running animator stops its animations before all of them restart as Ready
// from one shared time.
void TQXGridAnimator::Start()
{
    Stop();
    const qint64 now = TQXClock::NowMs();
    for (Entry &entry : FItems)
        entry.run = {now, TRunStatus::Ready};
    FTimer = std::make_unique<TQXTimer>();
    // The timer stays off until its interval and handler are set.
    FTimer->SetEnabled(false);
    FTimer->SetInterval(Interval);
    FTimer->OnTimer = [this] { OnTimer(); };
    FStarted = now;
    FTimer->SetEnabled(true);
}

// Retired timers are freed only outside a tick, because the tick under way may be running inside
// one of them.
void TQXGridAnimator::ReleaseTimer()
{
    if (!FInTimer)
        FRetiredTimers.clear();
    if (!FTimer)
        return;
    FTimer->SetEnabled(false);
    if (FInTimer)
        FRetiredTimers.push_back(std::move(FTimer));
    else
        FTimer.reset();
}

void TQXGridAnimator::Stop()
{
    // Without a timer nothing is running: only retired timers are freed and no animation gets
    // Stop.
    if (!FTimer) {
        ReleaseTimer();
        return;
    }
    ReleaseTimer();
    const Walk walk(this);
    // The count is fixed first, so animations added by a Stop call are not visited; each held
    // animation gets Stop, even one still Ready or already Stopped.
    for (std::size_t i = 0, n = FItems.size(); i < n; ++i) {
        const IQXGridAnimationPtr animation = FItems[i].animation;  // alive through its own call
        if (!animation)
            continue;
        FItems[i].run.Status = TRunStatus::Stopped;
        animation->Stop();
    }
}

// No error leaves through the timer: the grid's funnel takes it.
void TQXGridAnimator::OnTimer()
{
    // Only the outermost call clears FInTimer, so a nested timer call cannot end the tick state
    // early.
    const bool outer = !FInTimer;
    FInTimer = true;
    if (FOwner) {
        FOwner->Guard([this] { Tick(); });
    } else {
        // Without an owner, only std::exception errors are caught, and they are logged.
        try {
            Tick();
        } catch (const std::exception &error) {
            qWarning("Animation failed: %s", error.what());
        }
    }
    if (outer)
        FInTimer = false;
}

void TQXGridAnimator::Tick()
{
    const qint64 now = TQXClock::NowMs();
    int transitions = 0;
    {
        const Walk walk(this);
        // Animations added by this tick's calls wait for the next tick.
        for (std::size_t i = 0, n = FItems.size(); i < n; ++i) {
            const IQXGridAnimationPtr animation = FItems[i].animation;  // alive through its own call
            if (!animation)
                continue;
            const TRunInfo run = FItems[i].run;
            switch (run.Status) {
            case TRunStatus::Ready:
                // Example: an animation that turned Ready at 1000 with a 100 ms delay waits on a
                // tick at 1080 and starts on the tick at 1100.
                if (now - run.Started >= qint64(animation->GetStartDelay())) {
                    // Marked first: a step that raises is not tried again on every tick.
                    FItems[i].run = {now, TRunStatus::Running};
                    ++transitions;
                    animation->Start();
                }
                break;
            case TRunStatus::Running: {
                const qint64 elapsed = now - run.Started;
                // Example: duration 400 and elapsed 200 give t = 0.5 and progress 0.25; elapsed
                // 400 stops it without a final Animate(1). A duration of 0 counts as 1.
                const qint64 duration = qMax<qint64>(animation->GetDuration(), 1);
                if (elapsed < duration) {
                    const double t = double(elapsed) / double(duration);
                    animation->Animate(t * t);
                } else {
                    FItems[i].run = {now, TRunStatus::Stopped};
                    ++transitions;
                    animation->Stop();
                }
                break;
            }
            case TRunStatus::Stopped:
                break;
            }
        }
    }
    // Plain Animate steps cause no repaint here; only a start or a stop does.
    if (transitions > 0 && FOwner) {
        FOwner->Invalidate();
        FOwner->Update();
    }
}

} // namespace QXGrids
