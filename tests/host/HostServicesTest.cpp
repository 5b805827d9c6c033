/*
 * Covers the host layer piece by piece. TQXScrollBarAdapter maps a scroll info onto a QScrollBar
 * and reports its actions, and scroll bars repaint only on visible change. TQXKeyMap translates Qt
 * keys, modifiers and buttons, and the clipboard, timer, clock and dialog services work through
 * their hooks. The later tests drive TQXCustomControl with real Qt events through small subclasses
 * that log what each virtual handler received, checking the client area, capture, input method
 * handling and pending-update painting. A test that sets a static hook or clock source resets it
 * to null before it ends.
 */
#include <qxgrids/host/HostClipboard.h>
#include <qxgrids/host/HostDialogs.h>
#include <qxgrids/host/HostTimer.h>
#include <qxgrids/host/HostWindow.h>
#include <qxgrids/host/KeyMap.h>
#include <qxgrids/host/ScrollBarAdapter.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace QXGrids;

namespace {

// --- scroll bars ---

struct RangeCase {
    // qtMaximum is the expected QScrollBar maximum, and position is the Pos and TrackPos read
    // back.
    const char *name;
    TQXScrollInfo given;
    int qtMaximum;
    int position;  // read back
    bool visible;
};

class ScrollRange : public testing::TestWithParam<RangeCase> {};

// The maximum is Max - Page + 1, for example 100 - 10 + 1 = 91. Pos 95 reads back clamped to 91,
// and Pos 3 rises to Min 5 with 20 - 6 + 1 = 15. A page of 0 gives 100, the same as a page of 1.
// Both cases whose maximum comes out equal to Min expect a hidden bar.
TEST_P(ScrollRange, MapsToQtAndReadsBack)
{
    const RangeCase &c = GetParam();
    QWidget parent;
    auto *bar = new QScrollBar(Qt::Vertical, &parent);
    TQXScrollBarAdapter adapter(bar);
    adapter.SetScrollInfo(c.given);
    EXPECT_EQ(bar->minimum(), c.given.Min);
    EXPECT_EQ(bar->maximum(), c.qtMaximum);
    EXPECT_EQ(bar->pageStep(), c.given.Page);
    EXPECT_EQ(bar->isVisibleTo(&parent), c.visible);
    const TQXScrollInfo back = adapter.GetScrollInfo();
    EXPECT_EQ(back.Min, c.given.Min);
    EXPECT_EQ(back.Max, c.given.Max);
    EXPECT_EQ(back.Page, c.given.Page);
    EXPECT_EQ(back.Pos, c.position);
    // TrackPos reads back equal to Pos even though 0 was given.
    EXPECT_EQ(back.TrackPos, c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ScrollRange,
    testing::Values(RangeCase{"inside", {0, 100, 10, 50, 0}, 91, 50, true},
                    RangeCase{"past_the_last_page", {0, 100, 10, 95, 0}, 91, 91, true},
                    RangeCase{"below_the_minimum", {5, 20, 6, 3, 0}, 15, 5, true},
                    RangeCase{"no_page", {0, 100, 0, 100, 0}, 100, 100, true},
                    RangeCase{"page_of_one", {0, 100, 1, 100, 0}, 100, 100, true},
                    RangeCase{"page_covers_the_range", {0, 9, 10, 4, 0}, 0, 0, false},
                    RangeCase{"hidden", {0, 0, 1, 0, 0}, 0, 0, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Single step add, page step subtract and jump to maximum on a horizontal bar arrive as
// SB_LINERIGHT, SB_PAGELEFT and SB_BOTTOM. The bar's value stays 40, so only the owner's next
// SetScrollInfo moves it.
TEST(ScrollBarAdapter, ReportsActionsAndLeavesThePositionToTheOwner)
{
    QWidget parent;
    auto *bar = new QScrollBar(Qt::Horizontal, &parent);
    TQXScrollBarAdapter adapter(bar);
    adapter.SetScrollInfo({0, 100, 10, 40, 0});
    std::vector<TQXScrollCode> codes;
    adapter.OnScroll = [&](TQXScrollCode code, int) { codes.push_back(code); };
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(codes, (std::vector<TQXScrollCode>{SB_LINERIGHT, SB_PAGELEFT, SB_BOTTOM}));
    EXPECT_EQ(bar->value(), 40);
}

// A bar repaints when its thumb moves or an end is reached or left, and not when a step
// moves the thumb by less than a pixel; whatever it skips, it shows what a fresh bar shows.
struct BarPaintCase {
    const char *name;
    TQXScrollInfo before, after;
    bool repainted;
};

class ScrollBarPaint : public testing::TestWithParam<BarPaintCase> {};

class PaintCounter : public QObject {
public:
    int paints = 0;
    // Counts Paint events and returns false, so painting still happens.
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// What the window shows: its pixels on the screen, not a fresh rendering of the widget.
QImage Shown(QWidget &window)
{
    // Posted events are flushed first so that queued updates are handled before the screen is
    // read.
    QCoreApplication::sendPostedEvents();
    return window.screen()->grabWindow(window.winId()).toImage();
}

TEST_P(ScrollBarPaint, RepaintsOnlyWhatShowsChanged)
{
    const BarPaintCase &c = GetParam();
    QWidget window;
    window.resize(40, 300);
    auto *bar = new TQXScrollBar(Qt::Vertical, &window);
    bar->setGeometry(0, 0, 17, 300);
    TQXScrollBarAdapter adapter(bar);
    adapter.SetScrollInfo(c.before);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage before = Shown(window);
    PaintCounter counter;
    // The filter goes in after the first grab, so only paints caused by the second SetScrollInfo
    // are counted.
    bar->installEventFilter(&counter);
    adapter.SetScrollInfo(c.after);
    const QImage after = Shown(window);
    EXPECT_EQ(counter.paints > 0, c.repainted);
    if (!c.repainted) {
        EXPECT_EQ(after, before);
    }
    bar->removeEventFilter(&counter);
    // A full repaint without the filter must give the same pixels as after. Any repaint that was
    // skipped therefore left nothing stale.
    bar->repaint();
    EXPECT_EQ(Shown(window), after) << "a full repaint shows something else";
}

// On a 300 pixel bar, one unit out of a million is far less than a pixel, so the thumb stays put.
// With a page of 40, the last position is 999999 - 40 + 1 = 999960, which is why reaching it
// counts as reaching the bottom.
INSTANTIATE_TEST_SUITE_P(
    Changes, ScrollBarPaint,
    testing::Values(BarPaintCase{"step_below_a_pixel", {0, 999999, 40, 500000, 0}, {0, 999999, 40, 500001, 0}, false},
                    BarPaintCase{"same_position", {0, 100, 10, 40, 0}, {0, 100, 10, 40, 0}, false},
                    BarPaintCase{"thumb_moves", {0, 100, 10, 40, 0}, {0, 100, 10, 41, 0}, true},
                    BarPaintCase{"page_jump", {0, 999999, 40, 500000, 0}, {0, 999999, 40, 600000, 0}, true},
                    BarPaintCase{"reaches_the_top", {0, 999999, 40, 1, 0}, {0, 999999, 40, 0, 0}, true},
                    BarPaintCase{"leaves_the_top", {0, 999999, 40, 0, 0}, {0, 999999, 40, 1, 0}, true},
                    BarPaintCase{"reaches_the_bottom", {0, 999999, 40, 999959, 0}, {0, 999999, 40, 999960, 0}, true},
                    BarPaintCase{"range_grows", {0, 100, 10, 40, 0}, {0, 200, 10, 40, 0}, true},
                    BarPaintCase{"page_grows", {0, 100, 10, 40, 0}, {0, 100, 30, 40, 0}, true}),
    [](const auto &info) { return std::string(info.param.name); });

// A whole-window mark covers the strips under the scroll bars too; once painted, nothing is
// left pending there, so the next Update of a client rectangle does not repaint the bars.
TEST(ScrollBarPaint, AControlsUpdateLeavesItsBarsAlone)
{
    TQXCustomControl control;
    control.resize(200, 100);
    control.SetScrollInfo(Qt::Vertical, {0, 999, 10, 0, 0});
    control.SetScrollInfo(Qt::Horizontal, {0, 999, 10, 0, 0});
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    // A width below 200 shows that the vertical bar is visible and takes client width.
    ASSERT_LT(control.ClientWidth(), 200);
    // After a whole-window mark and one Update, nothing is pending anywhere, including the strips
    // under the bars.
    control.Invalidate();
    control.Update();
    EXPECT_TRUE(control.GetPendingUpdate().isEmpty());

    PaintCounter bars;
    control.ScrollBar(Qt::Vertical).GetBar()->installEventFilter(&bars);
    control.ScrollBar(Qt::Horizontal).GetBar()->installEventFilter(&bars);
    // Three client-rectangle updates in a row must leave both bars without a Paint event.
    for (int i = 0; i < 3; ++i) {
        control.InvalidateRect(QRect(10, 10, 20, 20));
        control.Update();
    }
    EXPECT_EQ(bars.paints, 0);
    EXPECT_TRUE(control.GetPendingUpdate().isEmpty());
}

// --- keys ---

struct KeyCase {
    const char *name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int virtualKey;
};

class KeyMapping : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapping, GivesTheVirtualKey)
{
    const KeyCase &c = GetParam();
    EXPECT_EQ(TQXKeyMap::VirtualKey(c.qtKey, c.modifiers), c.virtualKey);
}

// Ctrl+C gives 'C'. 7 gives '7', but on the keypad it gives VK_NUMPAD0 + 7. Return and keypad
// Enter both give VK_RETURN, Shift+Backtab gives VK_TAB, and Alt gives VK_MENU. A key with no
// mapping gives VK_NONE.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapping,
    testing::Values(KeyCase{"letter", Qt::Key_C, Qt::ControlModifier, 'C'}, KeyCase{"digit", Qt::Key_7, {}, '7'},
                    KeyCase{"keypad_digit", Qt::Key_7, Qt::KeypadModifier, VK_NUMPAD0 + 7},
                    KeyCase{"keypad_plus", Qt::Key_Plus, Qt::KeypadModifier, VK_ADD},
                    KeyCase{"return", Qt::Key_Return, {}, VK_RETURN},
                    KeyCase{"keypad_enter", Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN},
                    KeyCase{"escape", Qt::Key_Escape, {}, VK_ESCAPE}, KeyCase{"tab", Qt::Key_Tab, {}, VK_TAB},
                    KeyCase{"backtab", Qt::Key_Backtab, Qt::ShiftModifier, VK_TAB},
                    KeyCase{"space", Qt::Key_Space, {}, VK_SPACE}, KeyCase{"page_up", Qt::Key_PageUp, {}, VK_PRIOR},
                    KeyCase{"page_down", Qt::Key_PageDown, {}, VK_NEXT}, KeyCase{"home", Qt::Key_Home, {}, VK_HOME},
                    KeyCase{"end", Qt::Key_End, {}, VK_END}, KeyCase{"left", Qt::Key_Left, {}, VK_LEFT},
                    KeyCase{"up", Qt::Key_Up, {}, VK_UP}, KeyCase{"right", Qt::Key_Right, {}, VK_RIGHT},
                    KeyCase{"down", Qt::Key_Down, {}, VK_DOWN}, KeyCase{"insert", Qt::Key_Insert, {}, VK_INSERT},
                    KeyCase{"delete", Qt::Key_Delete, {}, VK_DELETE}, KeyCase{"f2", Qt::Key_F2, {}, VK_F2},
                    KeyCase{"f12", Qt::Key_F12, {}, VK_F12}, KeyCase{"shift", Qt::Key_Shift, {}, VK_SHIFT},
                    KeyCase{"control", Qt::Key_Control, {}, VK_CONTROL}, KeyCase{"alt", Qt::Key_Alt, {}, VK_MENU},
                    KeyCase{"backspace", Qt::Key_Backspace, {}, VK_BACK},
                    KeyCase{"minus", Qt::Key_Minus, {}, VK_OEM_MINUS}, KeyCase{"unknown", Qt::Key_Launch0, {}, VK_NONE}),
    [](const auto &info) { return std::string(info.param.name); });

// ShiftState merges modifiers, held buttons and an optional double-click flag into one set, and
// MouseButton maps each Qt button to its own value.
TEST(KeyMap, ShiftStatesAndButtons)
{
    EXPECT_EQ(TQXKeyMap::ShiftState(Qt::ShiftModifier | Qt::ControlModifier), TShiftState(ssShift | ssCtrl));
    EXPECT_EQ(TQXKeyMap::ShiftState(Qt::AltModifier, Qt::LeftButton | Qt::MiddleButton, true),
              TShiftState(ssAlt | ssLeft | ssMiddle | ssDouble));
    EXPECT_EQ(TQXKeyMap::ShiftState({}, Qt::RightButton), TShiftState(ssRight));
    EXPECT_EQ(TQXKeyMap::MouseButton(Qt::LeftButton), mbLeft);
    EXPECT_EQ(TQXKeyMap::MouseButton(Qt::RightButton), mbRight);
    EXPECT_EQ(TQXKeyMap::MouseButton(Qt::MiddleButton), mbMiddle);
}

// --- clipboard, timers, clock ---

TEST(HostClipboard, TextAndNamedFormatsRoundTrip)
{
    const QString cells = TQXHostClipboard::FormatMimeType(QStringLiteral("cells"));
    // FormatMimeType puts the name under the "application/x-qxgrids-" prefix.
    EXPECT_EQ(cells, QStringLiteral("application/x-qxgrids-cells"));
    // Text and named formats are set together and each reads back.
    TQXHostClipboard::SetData(QStringLiteral("a\tb\r\n"), {{cells, QByteArray("<cells/>")}});
    EXPECT_TRUE(TQXHostClipboard::HasText());
    EXPECT_EQ(TQXHostClipboard::GetText(), QStringLiteral("a\tb\r\n"));
    EXPECT_TRUE(TQXHostClipboard::HasFormat(cells));
    EXPECT_EQ(TQXHostClipboard::GetData(cells), QByteArray("<cells/>"));
    // SetText replaces the whole clipboard content, so the cells format is gone afterwards.
    TQXHostClipboard::SetText(QStringLiteral("plain"));
    EXPECT_EQ(TQXHostClipboard::GetText(), QStringLiteral("plain"));
    EXPECT_FALSE(TQXHostClipboard::HasFormat(cells));
    TQXHostClipboard::Clear();
    EXPECT_FALSE(TQXHostClipboard::HasText());
}

TEST(HostTimer, FiresWhileEnabledWithAnInterval)
{
    TQXTimer timer;
    // A new timer reports itself active before any interval is set.
    EXPECT_TRUE(timer.IsActive());
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetInterval(2);
    QElapsedTimer waited;
    waited.start();
    // Events are pumped until two ticks of the 2 ms interval arrive or 2 seconds pass.
    while (ticks < 2 && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_GE(ticks, 2);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.IsActive());
    timer.SetEnabled(true);
    // With an interval of 0 the timer is inactive even though it is enabled.
    timer.SetInterval(0);
    EXPECT_FALSE(timer.IsActive());
}

TEST(HostClock, TestsCanDriveIt)
{
    qint64 now = 1000;
    // The clock reads from the given callable, and null restores the default source, whose later
    // reading is not below an earlier one.
    TQXClock::SetSource([&] { return now; });
    EXPECT_EQ(TQXClock::NowMs(), 1000);
    now += 20;
    EXPECT_EQ(TQXClock::NowMs(), 1020);
    TQXClock::SetSource(nullptr);
    const qint64 a = TQXClock::NowMs();
    EXPECT_GE(TQXClock::NowMs(), a);
}

TEST(HostDialogs, HooksAnswerMessagesAndTakeHints)
{
    QString asked;
    TQXHostDialogs::SetMessageHook([&](const QString &text, const QString &, QMessageBox::Icon,
                                       QMessageBox::StandardButtons buttons) {
        asked = text;
        // The hook's answer is what MessageBox returns, No here because No was offered.
        return buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    });
    EXPECT_EQ(TQXHostDialogs::MessageBox(nullptr, QStringLiteral("Delete?"), QStringLiteral("Grid"),
                                         QMessageBox::Question, QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
    EXPECT_EQ(asked, QStringLiteral("Delete?"));
    TQXHostDialogs::SetMessageHook(nullptr);

    std::vector<QString> hints;
    TQXHostDialogs::SetHintHook([&](QPoint, const QString &text) { hints.push_back(text); });
    TQXHostDialogs::ShowHint(QPoint(5, 5), QStringLiteral("long cell text"));
    TQXHostDialogs::HideHint();
    TQXHostDialogs::SetHintHook(nullptr);
    // HideHint reaches the hint hook as an empty text.
    EXPECT_EQ(hints, (std::vector<QString>{QStringLiteral("long cell text"), QString()}));
}

// --- the window control base ---

class Recorder : public TQXCustomControl {
public:
    std::vector<QString> Log;
    bool SwallowKeys = false;

protected:
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override
    {
        // Button and shift state are logged as plain integers so that whole sequences compare as
        // strings.
        Log.push_back(QStringLiteral("down %1 %2 %3,%4").arg(int(b)).arg(int(s.toInt())).arg(x).arg(y));
    }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override
    {
        Log.push_back(QStringLiteral("up %1 %2 %3,%4").arg(int(b)).arg(int(s.toInt())).arg(x).arg(y));
    }
    void KeyDown(int &key, TShiftState s) override
    {
        Log.push_back(QStringLiteral("key %1 %2").arg(key).arg(int(s.toInt())));
        // Setting the key to VK_NONE swallows it, and then no KeyPress character follows.
        if (SwallowKeys)
            key = VK_NONE;
    }
    void KeyPress(QChar &c) override { Log.push_back(QStringLiteral("char ") + c); }
    bool DoMouseWheelDown(TShiftState, QPoint) override
    {
        Log.push_back(QStringLiteral("wheel down"));
        return true;
    }
};

// Shift+A gives KeyDown with a shift state of 1, then the character A. The swallowed b gives only
// its KeyDown.
TEST(CustomControl, TranslatesKeysIntoKeyDownThenCharacters)
{
    Recorder control;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QCoreApplication::sendEvent(&control, &press);
    control.SwallowKeys = true;
    QKeyEvent swallowed(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QCoreApplication::sendEvent(&control, &swallowed);
    EXPECT_EQ(control.Log, (std::vector<QString>{QStringLiteral("key 65 1"), QStringLiteral("char A"),
                                                  QStringLiteral("key 66 0")}));
}

// The double click arrives as a second MouseDown, and the release with no buttons held has shift
// state 0. The wheel event is accepted because DoMouseWheelDown returned true.
TEST(CustomControl, TranslatesMouseButtonsAndWheel)
{
    Recorder control;
    const QPointF at(7, 9);
    QMouseEvent press(QEvent::MouseButtonPress, at, control.mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::ControlModifier);
    QCoreApplication::sendEvent(&control, &press);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, control.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&control, &twice);
    QMouseEvent release(QEvent::MouseButtonRelease, at, control.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&control, &release);
    QWheelEvent wheel(at, control.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&control, &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_EQ(control.Log,
              (std::vector<QString>{QStringLiteral("down 1 20 7,9"), QStringLiteral("down 0 72 7,9"),
                                    QStringLiteral("up 0 0 7,9"), QStringLiteral("wheel down")}));
}

// Each visible bar takes its width off the client rectangle. Hiding the vertical bar and giving
// the horizontal one an empty range restores 200 by 100.
TEST(CustomControl, ClientAreaLeavesOutVisibleBars)
{
    TQXCustomControl control;
    control.resize(200, 100);
    EXPECT_EQ(control.ClientRect(), QRect(0, 0, 200, 100));
    const int extent = TQXScrollBarAdapter::VerticalBarWidth(control.style());
    control.SetScrollInfo(Qt::Vertical, {0, 500, 100, 0, 0});
    EXPECT_EQ(control.ClientRect(), QRect(0, 0, 200 - extent, 100));
    control.SetScrollInfo(Qt::Horizontal, {0, 400, 200, 0, 0});
    EXPECT_EQ(control.ClientRect(), QRect(0, 0, 200 - extent, 100 - extent));
    EXPECT_EQ(control.GetScrollInfo(Qt::Vertical).Max, 500);
    control.ScrollBar(Qt::Vertical).Hide();
    control.SetScrollInfo(Qt::Horizontal, {0, 0, 1, 0, 0});
    EXPECT_EQ(control.ClientWidth(), 200);
    EXPECT_EQ(control.ClientHeight(), 100);
}

// CanFocus is false until the control is shown, and TabStop starts true. OnResize fires once the
// resize events are processed.
TEST(CustomControl, FocusCaptureCursorAndResize)
{
    TQXCustomControl control;
    int resized = 0;
    control.OnResize = [&] { ++resized; };
    EXPECT_FALSE(control.CanFocus());  // not shown yet
    EXPECT_TRUE(control.GetTabStop());
    control.SetTabStop(false);
    EXPECT_FALSE(control.GetTabStop());
    control.show();
    EXPECT_TRUE(control.CanFocus());
    control.SetCapture();
    EXPECT_TRUE(control.HasCapture());
    control.ReleaseCapture();
    EXPECT_FALSE(control.HasCapture());
    control.SetCursor(Qt::SizeHorCursor);
    EXPECT_EQ(control.GetCursor(), Qt::SizeHorCursor);
    control.resize(123, 45);
    QCoreApplication::processEvents();
    EXPECT_GE(resized, 1);
    EXPECT_TRUE(control.HandleAllocated());
    control.SetOpaque(true);
    EXPECT_TRUE(control.IsOpaque());
}

} // namespace

namespace {

class ModeRecorder : public TQXCustomControl {
public:
    std::vector<QString> Log;

protected:
    void ImeStartComposition() override { Log.push_back(QStringLiteral("compose")); }
    void CancelMode() override
    {
        Log.push_back(QStringLiteral("cancel"));
        TQXCustomControl::CancelMode();
    }
};

// Two preedits of one composition start it once. The commit ends it, so the next preedit starts a
// new one. WindowBlocked calls CancelMode. ImeDisable then turns off Qt's input method attribute.
TEST(CustomControl, InputMethodCompositionAndCancelMode)
{
    ModeRecorder control;
    EXPECT_TRUE(control.testAttribute(Qt::WA_InputMethodEnabled));
    const auto preedit = [&](const QString &text) {
        QInputMethodEvent event(text, {});
        QCoreApplication::sendEvent(&control, &event);
    };
    preedit(QStringLiteral("ㅎ"));
    preedit(QStringLiteral("하"));  // still the same composition
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("한"));
    QCoreApplication::sendEvent(&control, &commit);
    preedit(QStringLiteral("ㄱ"));  // a new one
    QEvent blocked(QEvent::WindowBlocked);
    QCoreApplication::sendEvent(&control, &blocked);
    EXPECT_EQ(control.Log, (std::vector<QString>{"compose", "compose", "cancel"}));

    control.SetImeMode(TQXImeMode::ImeDisable);
    EXPECT_FALSE(control.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(control.GetImeMode(), TQXImeMode::ImeDisable);
}

} // namespace

namespace {

class PaintRecorder : public TQXCustomControl {
public:
    std::vector<QRect> Clips;

protected:
    // Records each clip rectangle Paint receives.
    void Paint(QPainter &, const QRect &clip) override { Clips.push_back(clip); }
};

TEST(CustomControl, UpdatePaintsThePendingUpdatesOnlyInClientCoordinates)
{
    PaintRecorder control;
    control.resize(120, 80);
    control.show();
    // The first exposure is painted and then forgotten, so only Update's own paints are counted.
    QCoreApplication::processEvents();
    control.Clips.clear();
    // With nothing invalidated, Update paints nothing, and a second Update after a paint also
    // paints nothing.
    control.Update();  // nothing pending
    EXPECT_TRUE(control.Clips.empty());
    control.InvalidateRect(QRect(5, 6, 10, 12));
    control.Update();
    EXPECT_EQ(control.Clips, std::vector<QRect>{QRect(5, 6, 10, 12)});
    control.Update();
    EXPECT_EQ(control.Clips.size(), 1u);

    // Inside a client edge, client coordinates start inside the edge.
    control.SetClientEdge(2);
    // An edge of 2 takes 2 from each side: 120 - 4 = 116 and 80 - 4 = 76. Client point 0,0 is
    // widget point 2,2.
    EXPECT_EQ(control.ClientRect(), QRect(0, 0, 116, 76));
    EXPECT_EQ(control.ClientToScreen(QPoint(0, 0)), control.mapToGlobal(QPoint(2, 2)));
    EXPECT_EQ(control.ScreenToClient(control.mapToGlobal(QPoint(2, 2))), QPoint(0, 0));
    QCoreApplication::processEvents();
    control.Clips.clear();
    control.InvalidateRect(QRect(5, 6, 10, 12));
    control.Update();
    // A rectangle invalidated in client coordinates reaches Paint unchanged inside the edge.
    EXPECT_EQ(control.Clips, std::vector<QRect>{QRect(5, 6, 10, 12)});
}

} // namespace
