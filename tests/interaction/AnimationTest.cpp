// Animation timing on a clock the tests advance by hand: start delays, eased progress, the end
// of each animation, the animator's start and stop, and animations that change the animator's
// set from their own steps.
#include "support/Errors.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/host/HostTimer.h>
#include <qxgrids/interaction/Animation.h>

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

using namespace QXGrids;
using QXTest::ErrorOf;

namespace {

// Writes each step to a shared log ("a:start", "a:0.25"); hooks run inside the steps.
class Probe : public TQXGridAnimation {
public:
    // Keeps a reference to the caller's log, so the log must outlive the probe; every step of
    // every probe made by a fixture lands in the same list.
    Probe(const QString &name, quint32 delay, quint32 duration, QStringList &log)
        : TQXGridAnimation(name, delay, duration), FLog(log)
    {
    }
    // Each hook is optional and runs after its step has been logged, so an entry for a step always
    // comes before anything the hook causes.
    std::function<void()> onStart, onAnimate, onStop;

protected:
    void DoPrepare() override { FLog << GetName() + ":prepare"; }
    void DoStart() override
    {
        FLog << GetName() + ":start";
        if (onStart)
            onStart();
    }
    void DoAnimate(double progress) override
    {
        // QString::number keeps six significant digits, which is why the expected strings read
        // 0.444444 rather than the full quotient.
        FLog << GetName() + ":" + QString::number(progress);
        if (onAnimate)
            onAnimate();
    }
    void DoStop() override
    {
        FLog << GetName() + ":stop";
        if (onStop)
            onStop();
    }

private:
    QStringList &FLog;
};

// An animator without a grid on a clock that stands at `now` until a test moves it.
class Animator : public testing::Test {
protected:
    // Every fixture test starts its clock at 1000, so the animator's start time and each delay
    // count from there.
    qint64 now = 1000;
    QStringList log;
    // With no grid, ticks change only the animations and the log, never a repaint.
    TQXGridAnimator animator{nullptr};

    void SetUp() override
    {
        // The source reads the member on each call, so changing now moves the clock without
        // resetting it.
        TQXClock::SetSource([this] { return now; });
    }
    void TearDown() override
    {
        // Stopping first frees the timer and lets every held animation hear its stop before the
        // set is emptied.
        animator.Stop();
        animator.Clear();
        // Restores the default clock, so tests that need real time, such as the timer test below,
        // are not held at a frozen now.
        TQXClock::SetSource(nullptr);
    }
    std::shared_ptr<Probe> Make(const QString &name, quint32 delay, quint32 duration)
    {
        return std::make_shared<Probe>(name, delay, duration, log);
    }
    // Moves the clock to `at` and ticks once; returns what the animations did.
    QString TickAt(qint64 at)
    {
        now = at;
        animator.Tick();
        const QString done = log.join(' ');
        // Clearing after the join makes each call report only the steps of its own tick.
        log.clear();
        return done;
    }
};

struct TickCase {
    qint64 at;
    const char *steps;
};

TEST_F(Animator, ProgressIsEasedAndTheEndStops)
{
    animator.Add(Make("a", 0, 100));
    animator.Start();
    EXPECT_TRUE(animator.IsRunning());
    // The start time is the clock at Start; each animation's own progress, though, counts from the
    // tick that started it.
    EXPECT_EQ(animator.GetStarted(), 1000);
    // Progress is elapsed time squared: the animation starts at 1020, so at 1070 it has run 50 of
    // 100 ms and 0.5² gives 0.25; at 1119, 99 ms gives 0.9801.
    const TickCase ticks[] = {
        {1020, "a:prepare a:start"},  // the first tick
        {1040, "a:0.04"},             // 20 of 100 ms
        {1070, "a:0.25"},             // halfway
        {1100, "a:0.64"},
        {1119, "a:0.9801"},
        {1120, "a:stop"},  // the duration is reached: no progress of 1, a stop
        {1140, ""},        // stopped stays stopped
        {5000, ""},
    };
    for (const TickCase &t : ticks) {
        SCOPED_TRACE(t.at);
        EXPECT_EQ(TickAt(t.at).toStdString(), t.steps);
    }
    // An animator whose animations have all ended still reports running.
    EXPECT_TRUE(animator.IsRunning());  // until stopped
}

TEST_F(Animator, StartDelaysCountFromTheStart)
{
    animator.Add(Make("late", 50, 40));
    animator.Add(Make("soon", 0, 30));
    animator.Start();
    // soon starts on the first tick at 1020 and stops at 1050, 30 ms later; late waits its 50 ms
    // from the animator's 1000, starts at 1050 and, with 40 ms, reaches 0.25 at 1070 (20 of 40,
    // squared) and stops at 1090.
    const TickCase ticks[] = {
        {1020, "soon:prepare soon:start"},
        {1040, "soon:0.444444"},  // (20 / 30)^2
        {1049, "soon:0.934444"},  // (29 / 30)^2
        {1050, "late:prepare late:start soon:stop"},
        {1070, "late:0.25"},
        {1090, "late:stop"},
    };
    for (const TickCase &t : ticks) {
        SCOPED_TRACE(t.at);
        EXPECT_EQ(TickAt(t.at).toStdString(), t.steps);
    }
}

TEST_F(Animator, StartingAgainRunsEveryAnimationAgain)
{
    const auto a = Make("a", 0, 40);
    animator.Add(a);
    animator.Start();
    TickAt(1020);
    TickAt(1060);
    // At 1060 the animation has run its 40 ms since starting at 1020.
    EXPECT_EQ(animator.GetRunInfo(a).Status, TQXGridAnimator::TRunStatus::Stopped);
    now = 2000;
    animator.Start();  // stops first: the stopped animation hears it again
    EXPECT_EQ(log.join(' '), "a:stop");
    log.clear();
    EXPECT_EQ(animator.GetRunInfo(a).Status, TQXGridAnimator::TRunStatus::Ready);
    // A restart takes the current clock as the new start, so delays count from 2000.
    EXPECT_EQ(animator.GetRunInfo(a).Started, 2000);
    EXPECT_EQ(TickAt(2020), "a:prepare a:start");
    // 20 of 40 ms after the 2020 start: 0.5² gives 0.25.
    EXPECT_EQ(TickAt(2040), "a:0.25");
}

TEST_F(Animator, StopFreesTheTimerAndStopsEveryAnimation)
{
    // The 500 ms delay keeps this one waiting at 1020, yet the stop below still reaches it though
    // it was never prepared or started.
    const auto ready = Make("ready", 500, 40);
    const auto running = Make("running", 0, 400);
    animator.Add(ready);
    animator.Add(running);
    animator.Stop();  // not running: nothing
    EXPECT_EQ(log.join(' '), "");
    animator.Start();
    TickAt(1020);
    animator.Stop();
    EXPECT_FALSE(animator.IsRunning());
    EXPECT_EQ(log.join(' '), "ready:stop running:stop");
    log.clear();
    EXPECT_EQ(animator.GetRunInfo(running).Status, TQXGridAnimator::TRunStatus::Stopped);
    EXPECT_EQ(TickAt(1100), "");  // a stopped animator's animations are done
    animator.Stop();
    EXPECT_EQ(log.join(' '), "");
}

TEST_F(Animator, AddingAndRemoving)
{
    const auto a = Make("a", 0, 100);
    animator.Add(a);
    // Adding the same animation twice keeps one entry.
    animator.Add(a);
    EXPECT_EQ(animator.GetCount(), 1);
    // ErrorOf yields the message; the next line checks the exception type.
    EXPECT_EQ(ErrorOf([this] { animator.Add(nullptr); }), "animation is nil");
    EXPECT_THROW(animator.Add(nullptr), EArgumentNilException);
    // Removing an animation that is not held, or null, is ignored.
    animator.Remove(Make("other", 0, 1));  // not held: nothing
    animator.Remove(nullptr);
    EXPECT_EQ(animator.GetCount(), 1);
    animator.Remove(a);
    EXPECT_FALSE(animator.Contains(a));
    animator.Add(a);
    animator.Add(Make("b", 0, 1));
    animator.Clear();
    EXPECT_EQ(animator.GetCount(), 0);
}

TEST(Animation, DurationIsAtLeastOneMillisecond)
{
    QStringList log;
    // The constructor keeps a zero duration; only SetDuration raises zero to one.
    Probe a("a", 7, 0, log);  // the constructor stores what it is given
    EXPECT_EQ(a.GetDuration(), 0u);
    const struct {
        quint32 set, stored;
    } cases[] = {{0, 1}, {1, 1}, {250, 250}};
    for (const auto &c : cases) {
        a.SetDuration(c.set);
        EXPECT_EQ(a.GetDuration(), c.stored);
    }
    a.SetStartDelay(0);
    EXPECT_EQ(a.GetStartDelay(), 0u);
    // Called directly, Start runs the prepare step before the start step.
    a.Start();
    a.Animate(0.5);
    a.Stop();
    EXPECT_EQ(log.join(' '), "a:prepare a:start a:0.5 a:stop");
}

TEST_F(Animator, AnAnimationThatNeverGotADurationEndsAtOnce)
{
    animator.Add(Make("z", 0, 0));
    animator.Start();
    EXPECT_EQ(TickAt(1020), "z:prepare z:start");
    // A stored duration of zero is already reached by the next tick, so the animation stops
    // without any progress step.
    EXPECT_EQ(TickAt(1040), "z:stop");
}

// Animations that change the animator's set from their own steps, during a tick.
struct ChangeCase {
    const char *name;
    std::function<void(TQXGridAnimator &, Probe &a, const std::shared_ptr<Probe> &b, Probe &c)> hook;
    const char *ticks[3];  // at 1040, 1060, 1080
    // The number of animations the animator holds after the three ticks.
    int countAfter;
};

TEST_F(Animator, AnimationsMayAddAndRemoveAnimationsDuringATick)
{
    const ChangeCase cases[] = {
        {"an added one waits for the next tick",
         [](TQXGridAnimator &animator, Probe &a, const std::shared_ptr<Probe> &b, Probe &) {
             // a adds b on every step; duplicates collapse, so b is held once and, added at 1040,
             // is first stepped at 1060, after a and c.
             a.onAnimate = [&animator, b] { animator.Add(b); };
         },
         {"a:0.04 c:0.04", "a:0.16 c:0.16 b:prepare b:start", "a:0.36 c:0.36 b:0.04"},  // b comes last
         3},
        {"a removed one gets no further call",
         [](TQXGridAnimator &animator, Probe &a, const std::shared_ptr<Probe> &, Probe &c) {
             // The no-op deleter lets this pointer name c without owning it; the animator still
             // finds and removes c, after which the animator's release destroys it.
             a.onAnimate = [&animator, &c] { animator.Remove(std::shared_ptr<Probe>(&c, [](Probe *) {})); };
         },
         {"a:0.04", "a:0.16", "a:0.36"},
         1},
        {"an animation removes itself and lives through its call",
         [](TQXGridAnimator &animator, Probe &a, const std::shared_ptr<Probe> &, Probe &) {
             a.onAnimate = [&animator, &a] { animator.Remove(std::shared_ptr<Probe>(&a, [](Probe *) {})); };
         },
         {"a:0.04 c:0.04", "c:0.16", "c:0.36"},
         1},
        {"clearing during a tick",
         [](TQXGridAnimator &animator, Probe &a, const std::shared_ptr<Probe> &, Probe &) {
             // Clearing drops c before its turn in the same tick, so only a is logged.
             a.onAnimate = [&animator] { animator.Clear(); };
         },
         {"a:0.04", "", ""},
         0},
        {"clearing, then adding again",
         [](TQXGridAnimator &animator, Probe &a, const std::shared_ptr<Probe> &b, Probe &) {
             a.onAnimate = [&animator, b] {
                 animator.Clear();
                 animator.Add(b);
             };
         },
         {"a:0.04", "b:prepare b:start", "b:0.04"},
         1},
        {"stopping the animator from a step",
         [](TQXGridAnimator &animator, Probe &a, const std::shared_ptr<Probe> &, Probe &) {
             // Stopping mid-tick ends every animation: c gets its stop but not its step, and both
             // stay held.
             a.onAnimate = [&animator] { animator.Stop(); };
         },
         {"a:0.04 a:stop c:stop", "", ""},
         2},
    };
    for (const ChangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        now = 1000;
        log.clear();
        {
            // A fresh animator per case, so hooks and counts of one case never reach the next.
            TQXGridAnimator local(nullptr);
            // a and c are held by the animator alone; b waits outside.
            std::weak_ptr<Probe> aWeak, cWeak;
            {
                auto a = Make("a", 0, 100);
                auto cc = Make("c", 0, 100);
                aWeak = a;
                cWeak = cc;
                local.Add(a);
                local.Add(cc);
            }
            const auto b = Make("b", 0, 100);
            // The locked pointers live to the end of this statement; the references stay valid
            // only while the animator holds the objects.
            c.hook(local, *aWeak.lock(), b, *cWeak.lock());
            local.Start();
            now = 1020;
            local.Tick();
            // The 1020 tick starts a and c; clearing it leaves the expectations to begin with the
            // progress steps.
            log.clear();
            const qint64 at[] = {1040, 1060, 1080};
            for (int k = 0; k < 3; ++k) {
                SCOPED_TRACE(at[k]);
                now = at[k];
                local.Tick();
                EXPECT_EQ(log.join(' ').toStdString(), c.ticks[k]);
                log.clear();
            }
            EXPECT_EQ(local.GetCount(), c.countAfter);
            local.Stop();
        }
    }
}

// --- On a grid ----------------------------------------------------------------------------------

// Counts the grid's paints.
class PaintCounter : public TQXGridView {
public:
    using TQXGridView::TQXGridView;
    int paints = 0;

protected:
    void Paint(QPainter &painter, const QRect &clip) override
    {
        ++paints;
        TQXGridView::Paint(painter, clip);
    }
};

struct GridFixture {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    // The form owns the grid as its Qt child and deletes it with itself.
    PaintCounter *grid = new PaintCounter(form.get());
    GridFixture()
    {
        form->resize(300, 200);
        grid->setGeometry(0, 0, 200, 150);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        grid->repaint();
        // Resetting after the first repaint makes each count start from zero.
        grid->paints = 0;
    }
};

TEST(AnimatorOnAGrid, StartsAndEndsRepaintTheGridAtOnce)
{
    qint64 now = 0;
    // The test drives its own clock and restores the default at the end.
    TQXClock::SetSource([&now] { return now; });
    GridFixture f;
    QStringList log;
    TQXGridAnimator animator(f.grid);
    animator.Add(std::make_shared<Probe>("a", 0, 40, log));
    animator.Start();
    const struct {
        qint64 at;
        int paints;
    } ticks[] = {{20, 1}, {40, 0}, {59, 0}, {60, 1}, {80, 0}};
    for (const auto &t : ticks) {
        SCOPED_TRACE(t.at);
        now = t.at;
        animator.Tick();
        EXPECT_EQ(f.grid->paints, t.paints);
        f.grid->paints = 0;
    }
    animator.Stop();
    TQXClock::SetSource(nullptr);
}

TEST(AnimatorOnAGrid, TheTimerTicksByItselfAndErrorsGoToTheGridsFunnel)
{
    GridFixture f;
    QStringList errors;
    // Collects what the grid's error handler receives.
    f.grid->OnError = [&errors](const std::exception &error) { errors << QString::fromUtf8(error.what()); };
    QStringList log;
    TQXGridAnimator animator(f.grid);
    const auto a = std::make_shared<Probe>("a", 0, 60, log);
    a->onStop = [] { throw EInvalidOperation("stop failed"); };
    animator.Add(a);
    animator.Start();
    // Real time drives the timer here; the loop waits at most 200 × 10 ms for the animation to
    // stop.
    for (int k = 0; k < 200 && animator.GetRunInfo(a).Status != TQXGridAnimator::TRunStatus::Stopped; ++k)
        QTest::qWait(10);
    // Only the first two and the last entries are checked, since how many progress steps fall
    // between depends on real timing.
    EXPECT_EQ(log.mid(0, 2), QStringList({"a:prepare", "a:start"}));
    EXPECT_EQ(log.last(), "a:stop");
    EXPECT_EQ(errors, QStringList({"stop failed"}));
    // Stop calls the stopped animation's stop step again, and its throw reaches this caller
    // instead of the handler.
    EXPECT_THROW(animator.Stop(), EInvalidOperation);  // a direct call raises to its caller
    // The throwing stop step still leaves the animator stopped.
    EXPECT_FALSE(animator.IsRunning());
}

} // namespace
