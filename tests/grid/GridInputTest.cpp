// The grid's input as a user gives it: every key and mouse action reaches the active tool, an
// error raised while handling one ends in the grid's error event (never in Qt's event loop),
// and the grid keeps Tab and its keys inside a dialog while Enter still reaches the dialog.
#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/GridTool.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/host/HostDialogs.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace QXGrids;

namespace {

// Writes down what it hears; raises from the handler named in FailIn.
class RecordingTool : public TQXAbstractGridTool {
public:
    using TQXAbstractGridTool::TQXAbstractGridTool;
    // Each handler appends one entry in the order it is called, and the tests compare the whole
    // list, so an extra, missing or reordered event fails the case.
    QStringList Log;
    // Empty means no handler raises; otherwise it is matched as a prefix of the entry, so "down"
    // hits "down 30,40" but neither "keydown 66" nor "dblclick 30,40".
    QString FailIn;

protected:
    void Hear(const QString &what)
    {
        Log << what;
        // The entry is logged before the throw, so Log also shows the event whose handler failed.
        if (!FailIn.isEmpty() && what.startsWith(FailIn))
            throw Exception(QStringLiteral("cannot ") + what);
    }
    // Key codes are logged as plain integers, so Qt::Key_B reads as 66, Tab as 9 and Shift as 16.
    void DoKeyDown(int &key, TShiftState) override { Hear(QStringLiteral("keydown %1").arg(key)); }
    void DoKeyPress(QChar &key) override { Hear(QStringLiteral("char ") + key); }
    void DoKeyUp(int &key, TShiftState) override { Hear(QStringLiteral("keyup %1").arg(key)); }
    void DoDblClick(int x, int y) override { Hear(QStringLiteral("dblclick %1,%2").arg(x).arg(y)); }
    void DoMouseDown(TMouseButton, TShiftState, int x, int y) override { Hear(QStringLiteral("down %1,%2").arg(x).arg(y)); }
    void DoMouseUp(TMouseButton, TShiftState, int x, int y) override { Hear(QStringLiteral("up %1,%2").arg(x).arg(y)); }
};

// A grid over a few rows between two line edits and above an OK button, in a shown dialog.
struct InputFixture {
    // The tool is set before the dialog shows, and the dialog must be active before setFocus so
    // the grid really holds keyboard focus; the log is cleared last, so entries raised while
    // showing, focusing and moving the mouse are not counted.
    InputFixture()
    {
        data.InsertColumns(0, 1, QStringLiteral("N"), QStringLiteral("n"));
        for (int r = 0; r < 5; ++r)
            data.InsertRow(r, {r});
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        grid->AddDataColumn()->SetFieldName(QStringLiteral("N"));
        grid->setMinimumSize(200, 150);
        tool = std::make_shared<RecordingTool>(grid);
        grid->SetActiveTool(tool);
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        layout->addWidget(ok);
        // The default button is what Return reaches once the grid lets Enter through.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        grid->setFocus();
        QTest::mouseMove(grid, QPoint(1, 1));
        tool->Log.clear();
    }

    // Members are destroyed in reverse order, so the dialog, and the grid it owns, go before the
    // data the grid reads from.
    TQXSimpleDataProvider data;
    QDialog dialog;
    QLineEdit *before = new QLineEdit(&dialog);
    TQXGridView *grid = new TQXGridView(&dialog);
    QLineEdit *after = new QLineEdit(&dialog);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // Shared with the grid through SetActiveTool, so the test can still read its log.
    std::shared_ptr<RecordingTool> tool;
};

TEST(GridInput, EveryKeyAndClickReachesTheActiveTool)
{
    const struct {
        const char *name;
        std::function<void(TQXGridView *)> script;
        QStringList heard;
        bool focused;  // the grid keeps the focus
    } cases[] = {
        {"a character", [](TQXGridView *g) { QTest::keyClick(g, Qt::Key_B); },
         {"keydown 66", "char b", "keyup 66"}, true},
        {"tab", [](TQXGridView *g) { QTest::keyClick(g, Qt::Key_Tab); },
         {"keydown 9", "char \t", "keyup 9"}, true},
        {"shift tab", [](TQXGridView *g) { QTest::keyClick(g, Qt::Key_Tab, Qt::ShiftModifier); },
         {"keydown 16", "keydown 9", "char \t", "keyup 9", "keyup 16"}, true},
        {"a click", [](TQXGridView *g) { QTest::mouseClick(g, Qt::LeftButton, {}, QPoint(30, 40)); },
         {"down 30,40", "up 30,40"}, true},
        {"a double click", [](TQXGridView *g) { QTest::mouseDClick(g, Qt::LeftButton, {}, QPoint(30, 40)); },
         {"dblclick 30,40"}, true},
    };
    // A fresh fixture per case keeps one script's focus and log from leaking into the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        InputFixture f;
        c.script(f.grid);
        EXPECT_EQ(f.tool->Log, c.heard);
        EXPECT_EQ(f.grid->hasFocus(), c.focused);
    }
}

TEST(GridInput, AnErrorInAHandlerEndsInTheErrorEvent)
{
    // Each name targets one handler: the mouse press, the key down or the character step.
    for (const char *failIn : {"down", "keydown", "char"}) {
        SCOPED_TRACE(failIn);
        InputFixture f;
        f.tool->FailIn = QString::fromLatin1(failIn);
        QStringList errors;
        f.grid->OnError = [&](const std::exception &error) {
            errors << QString::fromUtf8(error.what());
            EXPECT_FALSE(f.grid->HasCapture());  // a failed press leaves no drag behind
        };
        // A click and a key are sent every round, but only one handler raises, so exactly one
        // error is expected.
        QTest::mouseClick(f.grid, Qt::LeftButton, {}, QPoint(30, 40));
        QTest::keyClick(f.grid, Qt::Key_B);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.front().startsWith(QStringLiteral("cannot ") + QLatin1String(failIn)));
        // Without an event the user reads it in a message box.
        f.grid->OnError = nullptr;
        QStringList boxes;
        // The hook stands in for the message box and answers Ok, so nothing waits for a user.
        TQXHostDialogs::SetMessageHook([&](const QString &text, const QString &, QMessageBox::Icon, QMessageBox::StandardButtons) {
            boxes << text;
            return QMessageBox::Ok;
        });
        QTest::mouseClick(f.grid, Qt::LeftButton, {}, QPoint(30, 40));
        QTest::keyClick(f.grid, Qt::Key_B);
        // Reset before the loop scope ends, since the hook captures boxes by reference.
        TQXHostDialogs::SetMessageHook(nullptr);
        // The box shows the same text the error event received.
        EXPECT_EQ(boxes, errors);
    }
}

TEST(GridInput, TheGridsKeysBeatWindowShortcutsWhileEnterReachesTheDialog)
{
    InputFixture f;
    int copies = 0, accepted = 0;
    QAction copy(&f.dialog);
    copy.setShortcut(QKeySequence::Copy);
    f.dialog.addAction(&copy);
    QObject::connect(&copy, &QAction::triggered, [&] { ++copies; });
    QObject::connect(&f.dialog, &QDialog::accepted, [&] { ++accepted; });
    // Ctrl+C goes to the tool as keydown 67 and never reaches the dialog's Copy action.
    QTest::keyClick(f.grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies, 0);
    EXPECT_TRUE(f.tool->Log.contains(QStringLiteral("keydown 67")));
    // Return is not kept by the grid: it reaches the default OK button and accepts the dialog
    // once.
    QTest::keyClick(f.grid, Qt::Key_Return);
    EXPECT_EQ(accepted, 1);
}

} // namespace
