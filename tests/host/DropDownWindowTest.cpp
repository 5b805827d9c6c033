/*
 * Exercises TQXDropDownWindow. Its static Place fits a popup of a given size beside an anchor on
 * an 800 by 600 screen, and an open popup under an owner widget routes keys, composed text and
 * mouse presses. The fixture builds a window holding the owner and a second recorder, gives the
 * popup a recorder as content, and records every OnCloseUp with its accept flag. Each test calls
 * Open before sending input. Recorders keep the keys, committed text and presses they get, and
 * note whether a press came as the close-up replay.
 */
#include <qxgrids/host/DropDownWindow.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace QXGrids;

namespace {

// --- placement ---

struct PlaceCase {
    const char *name;
    QRect anchor;
    QSize size;
    QRect expected;
};

class DropDownPlace : public testing::TestWithParam<PlaceCase> {};

// Every case uses the same screen rectangle, 0,0 to 800,600.
TEST_P(DropDownPlace, StaysOnTheScreenBesideItsAnchor)
{
    const PlaceCase &c = GetParam();
    EXPECT_EQ(TQXDropDownWindow::Place(c.anchor, c.size, QRect(0, 0, 800, 600)), c.expected);
}

// Below opens at the anchor's bottom, 120. In ExactlyFitsBelow, 399 + 201 ends on 600, so it still
// goes below. In AboveAtTheBottom, 520 + 200 overflows, so y = 500 - 200 = 300. The tall anchor
// leaves 30 below and 150 above, so it is cut to 150 at y 0. With 380 below and 200 above, it is
// cut to 380 below. At the right edge, x = 800 - 120 = 680, and a left x of -30 is clamped to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropDownPlace,
    testing::Values(
        PlaceCase{"Below", QRect(100, 100, 80, 20), QSize(120, 200), QRect(100, 120, 120, 200)},
        PlaceCase{"ExactlyFitsBelow", QRect(100, 379, 80, 20), QSize(120, 201), QRect(100, 399, 120, 201)},
        PlaceCase{"AboveAtTheBottom", QRect(100, 500, 80, 20), QSize(120, 200), QRect(100, 300, 120, 200)},
        PlaceCase{"ShorterAboveWhenTallerThanTheRoom", QRect(100, 150, 80, 420), QSize(120, 300), QRect(100, 0, 120, 150)},
        PlaceCase{"ShorterBelowWhenMoreRoomThere", QRect(100, 200, 80, 20), QSize(120, 500), QRect(100, 220, 120, 380)},
        PlaceCase{"MovedLeftAtTheRightEdge", QRect(750, 100, 40, 20), QSize(120, 50), QRect(680, 120, 120, 50)},
        PlaceCase{"MovedRightAtTheLeftEdge", QRect(-30, 100, 40, 20), QSize(120, 50), QRect(0, 120, 120, 50)}),
    [](const auto &info) { return info.param.name; });

// --- keys and presses while open ---

class KeyRecorder : public QWidget {
public:
    using QWidget::QWidget;
    std::vector<int> Keys;
    std::vector<QString> Commits;
    int Presses = 0;
    bool PressWasReplay = false;

protected:
    void keyPressEvent(QKeyEvent *e) override { Keys.push_back(e->key()); }
    void inputMethodEvent(QInputMethodEvent *e) override { Commits.push_back(e->commitString()); }
    void mousePressEvent(QMouseEvent *) override
    {
        ++Presses;
        // The flag is read during the press itself. The outside-press test also expects it false
        // once delivery is over.
        PressWasReplay = TQXDropDownWindow::IsCloseUpReplay();
    }
};

class DropDownWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The window is placed inside the primary screen's available area, offset from its top
        // left.
        Window.setGeometry(QRect(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(50, 50),
                                 QSize(300, 200)));
        Owner = new KeyRecorder(&Window);
        Owner->setGeometry(10, 10, 100, 20);
        // The owner must be able to hold focus for the keys routed to it.
        Owner->setFocusPolicy(Qt::StrongFocus);
        Other = new KeyRecorder(&Window);
        Other->setGeometry(10, 150, 100, 20);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        Owner->setFocus();
        DropDown = new TQXDropDownWindow(Owner);
        Content = new KeyRecorder;
        DropDown->SetContent(Content);
        // One entry per close-up, true when accepted.
        DropDown->OnCloseUp = [this](bool accept) { Closed.push_back(accept); };
    }

    void Open()
    {
        // The anchor is the owner's rectangle in global coordinates, and the popup is asked for
        // 100 by 60.
        DropDown->DropDown(QRect(Owner->mapToGlobal(QPoint(0, 0)), Owner->size()), QSize(100, 60));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(DropDown));
    }

    QWidget Window;
    KeyRecorder *Owner = nullptr;
    KeyRecorder *Other = nullptr;
    KeyRecorder *Content = nullptr;
    TQXDropDownWindow *DropDown = nullptr;
    std::vector<bool> Closed;
};

struct KeyCase {
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::optional<bool> closedWith;  // none: still open
    bool toContent;
    bool toOwner;
};

class DropDownKeys : public DropDownWindowTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(DropDownKeys, RouteWhileOpen)
{
    const KeyCase &c = GetParam();
    Open();
    // Typed on the owner's window as a user types: Qt hands an open popup the keys.
    QTest::keyClick(Window.windowHandle(), Qt::Key(c.key), c.modifiers);
    if (c.closedWith) {
        EXPECT_FALSE(DropDown->IsOpen());
        ASSERT_EQ(Closed.size(), 1u);
        EXPECT_EQ(Closed[0], *c.closedWith);
    } else {
        EXPECT_TRUE(DropDown->IsOpen());
        EXPECT_TRUE(Closed.empty());
    }
    // An exact one-key vector means the key reached that widget exactly once.
    EXPECT_EQ(Content->Keys == std::vector<int>{c.key}, c.toContent);
    EXPECT_EQ(Owner->Keys == std::vector<int>{c.key}, c.toOwner);
}

// Enter, keypad Enter, Alt+Down and Alt+Up close the popup accepted, and Escape closes it with
// false. Down, PageUp and End stay open and go to the content. Letters, Backspace, Left and Delete
// stay open and go to the owner.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropDownKeys,
    testing::Values(
        KeyCase{"EnterAccepts", Qt::Key_Return, Qt::NoModifier, true, false, false},
        KeyCase{"KeypadEnterAccepts", Qt::Key_Enter, Qt::KeypadModifier, true, false, false},
        KeyCase{"EscapeRestores", Qt::Key_Escape, Qt::NoModifier, false, false, false},
        KeyCase{"AltDownAccepts", Qt::Key_Down, Qt::AltModifier, true, false, false},
        KeyCase{"AltUpAccepts", Qt::Key_Up, Qt::AltModifier, true, false, false},
        KeyCase{"DownToTheList", Qt::Key_Down, Qt::NoModifier, std::nullopt, true, false},
        KeyCase{"PageUpToTheList", Qt::Key_PageUp, Qt::NoModifier, std::nullopt, true, false},
        KeyCase{"EndToTheList", Qt::Key_End, Qt::NoModifier, std::nullopt, true, false},
        KeyCase{"LetterToTheEditor", Qt::Key_A, Qt::NoModifier, std::nullopt, false, true},
        KeyCase{"BackspaceToTheEditor", Qt::Key_Backspace, Qt::NoModifier, std::nullopt, false, true},
        KeyCase{"LeftToTheEditor", Qt::Key_Left, Qt::NoModifier, std::nullopt, false, true},
        KeyCase{"DeleteToTheEditor", Qt::Key_Delete, Qt::NoModifier, std::nullopt, false, true}),
    [](const auto &info) { return info.param.name; });

TEST_F(DropDownWindowTest, ComposedTextGoesToTheEditor)
{
    Open();
    // Committed text sent to the popup is passed to the owner's inputMethodEvent, and the popup
    // stays open.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("é"));
    QCoreApplication::sendEvent(DropDown, &commit);
    EXPECT_EQ(Owner->Commits, std::vector<QString>{QStringLiteral("é")});
    EXPECT_TRUE(DropDown->IsOpen());
}

// The press closes the popup unaccepted and is then delivered to Other once, with IsCloseUpReplay
// true during delivery and false after.
TEST_F(DropDownWindowTest, APressOutsideClosesAndReachesTheWidgetUnderItMarked)
{
    Open();
    QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, Qt::NoModifier, Other->geometry().center());
    EXPECT_FALSE(DropDown->IsOpen());
    EXPECT_EQ(Closed, std::vector<bool>{false});
    EXPECT_EQ(Other->Presses, 1);
    EXPECT_TRUE(Other->PressWasReplay);
    EXPECT_FALSE(TQXDropDownWindow::IsCloseUpReplay());
}

TEST_F(DropDownWindowTest, APressInsideKeepsItOpen)
{
    Open();
    // Coordinates are in the popup's own window, so the press lands on the content and is not a
    // replay.
    QTest::mouseClick(DropDown->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_TRUE(DropDown->IsOpen());
    EXPECT_EQ(Content->Presses, 1);
    EXPECT_FALSE(Content->PressWasReplay);
}

TEST_F(DropDownWindowTest, AnOwnerThatKeepsItOpenGetsNoReplay)
{
    // A close request handler that does nothing keeps the popup open, and then the outside press
    // is not passed on.
    DropDown->OnRequestCloseUp = [](bool) {};
    Open();
    QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, Qt::NoModifier, Other->geometry().center());
    EXPECT_TRUE(DropDown->IsOpen());
    EXPECT_EQ(Other->Presses, 0);
}

TEST_F(DropDownWindowTest, AListOfItsOwnSwallowsTheOutsidePress)
{
    // With replay off, the outside press still closes the popup but reaches no widget.
    DropDown->SetReplayOutsidePress(false);
    Open();
    QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, Qt::NoModifier, Other->geometry().center());
    EXPECT_FALSE(DropDown->IsOpen());
    EXPECT_EQ(Other->Presses, 0);
}

// A key the content leaves unaccepted comes back up to the window once and ends there.
TEST_F(DropDownWindowTest, AKeyTheContentIgnoresEndsAtTheWindow)
{
    struct Ignoring : QWidget {
        int keys = 0;
        void keyPressEvent(QKeyEvent *e) override
        {
            ++keys;
            e->ignore();
        }
    };
    auto *content = new Ignoring;
    DropDown->SetContent(content);
    Open();
    QTest::keyClick(Window.windowHandle(), Qt::Key_Down);
    // The content counts the key once, so the ignored key is not sent to it again, and the popup
    // stays open.
    EXPECT_EQ(content->keys, 1);
    EXPECT_TRUE(DropDown->IsOpen());
}

TEST_F(DropDownWindowTest, ClosedByTheSystemCountsAsNotAccepted)
{
    Open();
    // Hiding the popup directly reports a close-up with false.
    DropDown->hide();
    EXPECT_FALSE(DropDown->IsOpen());
    EXPECT_EQ(Closed, std::vector<bool>{false});
    DropDown->CloseUp(true);  // already closed: nothing more
    EXPECT_EQ(Closed.size(), 1u);
}

} // namespace
