// A control's input as a window delivers it: errors of handlers end in one place and never
// cross Qt's event loop, Tab stays with a control that navigates by it, a key the control uses
// beats a window shortcut, and an unused Enter or Escape still reaches a dialog's buttons.
#include <qxgrids/common/Exceptions.h>
#include <qxgrids/host/HostDialogs.h>
#include <qxgrids/host/HostWindow.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

using namespace QXGrids;

namespace {

// Raises from whichever handler a case names; records what it received.
class FailingControl : public TQXCustomControl {
public:
    // The name of the handler that throws. "foreign" makes only the mouse handler throw an int,
    // which is not a std::exception.
    QString FailIn;  // "mouse", "key", "wheel", "scroll", "foreign"
    std::vector<QString> Log;
    bool Tab = false;
    // The keys BindsKey claims, as virtual key codes.
    QList<int> Bound;
    // When set, KeyDown sets a Return key to VK_NONE, which marks it as used.
    bool SwallowEnter = false;

protected:
    // The message "failed in <where>" is the exact text each ErrorCase expects from both OnError
    // and the message box.
    void Fail(const char *where)
    {
        if (FailIn == QLatin1String("foreign") && QLatin1String(where) == QLatin1String("mouse"))
            throw 42;
        if (FailIn == QLatin1String(where))
            throw Exception(QStringLiteral("failed in %1").arg(QLatin1String(where)));
    }
    void MouseDown(TMouseButton, TShiftState, int, int) override
    {
        // Capture is taken before the throw, so the test can check that the error path released it
        // before OnError ran.
        SetCapture();
        Log.push_back(QStringLiteral("down"));
        Fail("mouse");
    }
    void KeyDown(int &key, TShiftState) override
    {
        Log.push_back(QStringLiteral("key %1").arg(key));
        Fail("key");
        if (SwallowEnter && key == VK_RETURN)
            key = VK_NONE;
    }
    bool DoMouseWheelDown(TShiftState, QPoint) override
    {
        Fail("wheel");
        return true;
    }
    void Scrolled(Qt::Orientation, TQXScrollCode, int) override { Fail("scroll"); }
    // The call is logged and then passed on to the base. Each error case expects a "cancel" entry,
    // which shows that a mode ended on the error.
    void CancelMode() override
    {
        Log.push_back(QStringLiteral("cancel"));
        TQXCustomControl::CancelMode();
    }
    bool WantsTabKey() const override { return Tab; }
    bool BindsKey(int key, TShiftState) const override { return Bound.contains(key); }
};

// failIn goes into FailIn, input drives the control, and message is the one text expected each
// time the error surfaces.
struct ErrorCase {
    const char *name;
    const char *failIn;
    std::function<void(FailingControl &)> input;
    const char *message;
};

class InputError : public testing::TestWithParam<ErrorCase> {};

// Each case sends its input twice, first with OnError set and then with only the message hook, and
// finally checks that a plain click still reaches MouseDown.
TEST_P(InputError, EndsInTheErrorEventOrAMessageBox)
{
    const ErrorCase &c = GetParam();
    QWidget window;
    auto *control = new FailingControl;
    control->setParent(&window);
    control->setGeometry(0, 0, 200, 100);
    // A range of 0 to 100 with a page of 10 gives the control a vertical bar, which the scroll_bar
    // case triggers.
    control->SetScrollInfo(Qt::Vertical, {0, 100, 10, 0, 0});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    control->FailIn = QString::fromLatin1(c.failIn);

    // With an event: it alone hears of the error, and any mode has ended first.
    QStringList errors;
    // The capture check inside the handler shows that the mode had ended before the error was
    // reported.
    control->OnError = [&](const std::exception &error) {
        errors << QString::fromUtf8(error.what());
        EXPECT_FALSE(control->HasCapture());
    };
    c.input(*control);
    EXPECT_EQ(errors, QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(std::find(control->Log.begin(), control->Log.end(), QStringLiteral("cancel")) != control->Log.end());

    // Without one: a message box, through the dialogs hook here.
    control->OnError = nullptr;
    QStringList boxes;
    // The hook stands in for the message box. It requires the Critical icon, records the text and
    // answers Ok; it is cleared right after the one input.
    TQXHostDialogs::SetMessageHook([&](const QString &text, const QString &, QMessageBox::Icon icon, QMessageBox::StandardButtons) {
        EXPECT_EQ(icon, QMessageBox::Critical);
        boxes << text;
        return QMessageBox::Ok;
    });
    c.input(*control);
    TQXHostDialogs::SetMessageHook(nullptr);
    EXPECT_EQ(boxes, QStringList{QString::fromUtf8(c.message)});

    // The control goes on working.
    control->FailIn.clear();
    // The log is cleared so that its front entry is the new click's "down".
    control->Log.clear();
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(control->Log.front(), QStringLiteral("down"));
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, InputError,
    testing::Values(
        ErrorCase{"mouse", "mouse", [](FailingControl &w) { QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, 5)); },
                  "failed in mouse"},
        ErrorCase{"key", "key", [](FailingControl &w) { QTest::keyClick(&w, Qt::Key_Down); }, "failed in key"},
        ErrorCase{"wheel", "wheel",
                  [](FailingControl &w) {
                      // A wheel turn of -120 on the vertical axis, which reaches DoMouseWheelDown.
                      QWheelEvent wheel(QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                      QCoreApplication::sendEvent(&w, &wheel);
                  },
                  "failed in wheel"},
        ErrorCase{"scroll_bar", "scroll",
                  [](FailingControl &w) { w.ScrollBar(Qt::Vertical).GetBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
                  "failed in scroll"},
        ErrorCase{"guarded_slot", "none",
                  [](FailingControl &w) {
                      // No handler is named "none", so only the callable throws. Guard returns
                      // false and routes the std::runtime_error text like any handler error.
                      EXPECT_FALSE(w.Guard([] { throw std::runtime_error("timer failed"); }));
                  },
                  "timer failed"},
        ErrorCase{"not_a_std_exception", "foreign",
                  [](FailingControl &w) { QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, 5)); }, "Unknown error"}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return std::string(info.param.name); });

// A control between two line edits, in a window that is shown and active.
struct Form {
    // The dialog owns all four widgets. Members are built in declaration order, so the control is
    // created between the two line edits.
    QDialog dialog;
    QLineEdit *before = new QLineEdit(&dialog);
    FailingControl *control = InDialog(new FailingControl);  // between the two in the tab order
    QLineEdit *after = new QLineEdit(&dialog);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    int accepted = 0, rejected = 0;

    // The control is parented here, inside the member initializers, so that it is created and
    // joins the dialog between before and after.
    FailingControl *InDialog(FailingControl *c)
    {
        c->setParent(&dialog);
        return c;
    }

    Form()
    {
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(before);
        layout->addWidget(control);
        layout->addWidget(after);
        layout->addWidget(ok);
        control->setMinimumSize(100, 50);
        control->SetTabStop(true);
        // As the default button, ok receives an Enter the control leaves unused, and its click
        // accepts the dialog.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(&dialog, &QDialog::accepted, [this] { ++accepted; });
        QObject::connect(&dialog, &QDialog::rejected, [this] { ++rejected; });
        dialog.show();
        // The dialog must be active before keys are sent, and focus then starts on the control.
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        control->setFocus();
    }
};

// Without WantsTabKey, Tab moves focus to after. With it, KeyDown gets VK_TAB and focus stays, and
// Shift+Backtab also stays with the control.
TEST(CustomControlKeys, TabStaysWithAControlThatWantsIt)
{
    for (const bool wants : {false, true}) {
        Form form;
        form.control->Tab = wants;
        QTest::keyClick(form.control, Qt::Key_Tab);
        EXPECT_EQ(form.control->hasFocus(), wants) << wants;
        if (wants) {
            EXPECT_EQ(form.control->Log.back(), QStringLiteral("key %1").arg(VK_TAB));
            QTest::keyClick(form.control, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_TRUE(form.control->hasFocus());
        } else {
            EXPECT_TRUE(form.after->hasFocus());
        }
    }
}

// The dialog's Delete shortcut fires only when the control does not bind VK_DELETE. When the
// control binds it, the key reaches KeyDown and the shortcut does not fire.
TEST(CustomControlKeys, AKeyTheControlBindsBeatsAWindowShortcut)
{
    for (const bool binds : {false, true}) {
        Form form;
        int triggered = 0;
        QAction remove(&form.dialog);
        remove.setShortcut(QKeySequence::Delete);
        form.dialog.addAction(&remove);
        QObject::connect(&remove, &QAction::triggered, [&] { ++triggered; });
        if (binds)
            form.control->Bound = {VK_DELETE};
        QTest::keyClick(form.control, Qt::Key_Delete);
        EXPECT_EQ(triggered, binds ? 0 : 1) << binds;
        // The log may be empty when the shortcut took the key, so emptiness is checked before
        // back().
        const bool heard = !form.control->Log.empty() && form.control->Log.back() == QStringLiteral("key %1").arg(VK_DELETE);
        EXPECT_EQ(heard, binds) << binds;
    }
}

struct DialogKeyCase {
    const char *name;
    Qt::Key key;
    bool swallow;
    int accepted, rejected;
};

class DialogKey : public testing::TestWithParam<DialogKeyCase> {};

// In every case the control hears the key first. An Enter it leaves alone reaches the default
// button (accept), and Escape rejects. An Enter it sets to VK_NONE does neither.
TEST_P(DialogKey, AnUnusedEnterOrEscapeReachesTheDialog)
{
    const DialogKeyCase &c = GetParam();
    Form form;
    form.control->SwallowEnter = c.swallow;
    QTest::keyClick(form.control, c.key);
    EXPECT_EQ(form.accepted, c.accepted);
    EXPECT_EQ(form.rejected, c.rejected);
    ASSERT_FALSE(form.control->Log.empty());
    EXPECT_EQ(form.control->Log.front(), QStringLiteral("key %1").arg(c.key == Qt::Key_Escape ? VK_ESCAPE : VK_RETURN));
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogKey,
                         testing::Values(DialogKeyCase{"enter", Qt::Key_Return, false, 1, 0},
                                         DialogKeyCase{"keypad_enter", Qt::Key_Enter, false, 1, 0},
                                         DialogKeyCase{"escape", Qt::Key_Escape, false, 0, 1},
                                         DialogKeyCase{"enter_used", Qt::Key_Return, true, 0, 0}),
                         [](const testing::TestParamInfo<DialogKeyCase> &info) { return std::string(info.param.name); });

} // namespace
