// The selection tool driven by QTest: clicks and double clicks, Shift and Ctrl selection, the
// drag threshold, the key table with the exit-last-cell rule, a check cell clicked and toggled
// with Space, an expand handle, a cell button, and the keyboard's context menu.
#include <qxgrids/controls/OrvoGridLayoutManager.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridParts.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>
#include <qxgrids/grid/RowGroupElements.h>
#include <qxgrids/grid/SelectionManager.h>
#include <qxgrids/host/DropDownWindow.h>
#include <qxgrids/interaction/SelectionTool.h>
#include <qxgrids/model/EditableItemProvider.h>
#include <qxgrids/model/GroupedItemProvider.h>
#include <qxgrids/render/CellRenderers.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

using namespace QXGrids;

namespace {

// A shown grid of 30 rows of 20 pixels under a 24-pixel header (twelve full rows show), columns
// A, B, C (a check mark) and D of 60 pixels, over an editable source, with the selection tool.
// Every click, double click, check-bar click and cell action is written down.
struct ToolFixture {
    // Builds the grid in a fixed order: the data is filled, then the grid's own provider reads it,
    // then the editable provider wraps that provider, and only then are the columns, the renderer
    // and the tool attached. Edits made through the tool land in the editable provider's buffer,
    // and they reach the data only on Commit, as the check-cell test shows.
    explicit ToolFixture(int rows = 30)
    {
        // Four fields are named in one comma list and typed in a second list. The third field's
        // type differs from the others, and that field is the one column 2 draws with the check
        // renderer.
        data.InsertColumns(0, 4, QStringLiteral("A,B,C,D"), QStringLiteral("n,n,b,n"));
        for (int r = 0; r < rows; ++r)
            data.InsertRow(r, {r, r * 10, false, r * 100});
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        source = TQXGridEditableItemProvider::Create(grid->GetOwnedItemProvider());
        grid->SetItemSource(source.get());
        // With 20-pixel rows under a 24-pixel header, row r starts 24 + 20*r pixels below the
        // client top. Row 3, for example, spans 84 to 103.
        grid->GetDisplayOptions()->SetDefaultRowHeight(20);
        grid->GetHeader()->SetHeight(24);
        for (const char *field : {"A", "B", "C", "D"}) {
            TQXGridDataColumn *column = grid->AddDataColumn();
            column->SetFieldName(QString::fromLatin1(field));
            column->SetWidth(60);
        }
        grid->GetDataColumn(2)->SetRenderer(&check);
        grid->SetActiveTool(tool);
        // Every handler appends to log through Log. The tests compare the joined log with strings
        // such as "click(3,1) dbl(3,1)".
        grid->OnCellClick = [this](TQXGridView *, const TQXGridCellIndex &i) { Log("click", i); };
        grid->OnCellDblClick = [this](TQXGridView *, const TQXGridCellIndex &i) { Log("dbl", i); };
        grid->OnCellAction = [this](TQXGridView *, const TQXGridCellIndex &i) { Log("action", i); };
        // The client height is 24 + 200 + 40 = 264 pixels. That leaves 240 pixels for rows, which
        // is twelve whole 20-pixel rows, and ArrowsKeepTheFocusInView asserts that count.
        form->resize(400, 24 + 10 * 20 + 40);
        grid->setGeometry(0, 0, 400, 24 + 10 * 20 + 40);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // A synchronous repaint lays the grid out, so cell bounds and cell views can be queried
        // before the first event is sent.
        grid->repaint();
    }
    // The grid gives up the tool before the form deletes the grid with it. The item source is
    // released only after the grid is gone, so the grid is never left pointing at a freed source.
    ~ToolFixture()
    {
        grid->SetActiveTool(nullptr);
        form.reset();
        source.reset();
    }

    // Writes the event name with the index's item and column, such as "dbl(3,1)".
    void Log(const char *what, const TQXGridCellIndex &i)
    {
        log << QStringLiteral("%1(%2,%3)").arg(QLatin1String(what)).arg(i.ItemIndex).arg(i.GetColumnIndex());
    }
    // Returns the centre of a cell in client coordinates, taken from the grid's own layout of that
    // index.
    QPoint Cell(int row, int column) const { return grid->GetCellBounds(grid->GetIndex(row, column)).center(); }
    // Adds the grid's ClientOrigin, which turns a client point into the point QTest is given on
    // the grid widget.
    QPoint Screen(QPoint client) const { return client + grid->ClientOrigin(); }
    void Click(int row, int column, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The repaint after each input flushes layout and drawing at once, so the next step and
        // any window grab see the new state.
        QTest::mouseClick(grid, Qt::LeftButton, mods, Screen(Cell(row, column)));
        grid->repaint();
    }
    void DblClick(int row, int column)
    {
        // Produces a click followed by the double-click event and its release. The tool must treat
        // the second release as part of the double click, so the logs expect only one "click"
        // before "dbl".
        Click(row, column);
        QTest::mouseDClick(grid, Qt::LeftButton, Qt::NoModifier, Screen(Cell(row, column)));
        QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, Screen(Cell(row, column)));
    }
    // Presses at from, moves to from + by in single pixels, releases there.
    void Drag(QPoint from, QPoint by)
    {
        QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, Screen(from));
        // Takes the larger axis as the step count, so each move advances at most one pixel along
        // that axis. For by = (0,3) the moves go to +1, +2 and +3. For by = (0,0) there are no
        // moves and no division.
        const int steps = std::max(std::abs(by.x()), std::abs(by.y()));
        for (int k = 1; k <= steps; ++k)
            QTest::mouseMove(grid, Screen(from + by * k / steps));
        QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, Screen(from + by));
        grid->repaint();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(grid, key, mods);
        grid->repaint();
    }
    // Moves the focus straight through the grid without any input event, so scripts that start
    // here log nothing.
    void Focus(int row, int column) { grid->SetFocusedIndex(grid->GetIndex(row, column), true); }

    QString FocusText() const
    {
        const TQXGridCellIndex &f = grid->GetFocusedIndex();
        // Writes the focus as "row,column", such as "4,1".
        return QStringLiteral("%1,%2").arg(f.ItemIndex).arg(f.GetColumnIndex());
    }
    // Blocks as "r,c-r,c" (anchor first), runs of rows as "R:a-b", of columns as "C:a-b".
    QString Selection() const
    {
        // Items are written in the selection manager's order and joined by spaces. An item of any
        // other kind is left out of the string.
        QStringList items;
        TQXGridSelectionManager *selections = grid->GetSelectionManager();
        for (int k = 0; k < selections->GetCount(); ++k) {
            TQXGridSelectionItem *item = selections->GetItem(k);
            // For a block, GetTopLeft holds the anchor and not necessarily the upper corner.
            // Shift+Ctrl+Home from 4,1, for example, yields "4,1-0,1".
            if (auto *block = dynamic_cast<TQXBlockSelection *>(item))
                items << QStringLiteral("%1,%2-%3,%4")
                             .arg(block->GetTopLeft().ItemIndex)
                             .arg(block->GetTopLeft().GetColumnIndex())
                             .arg(block->GetBottomRight().ItemIndex)
                             .arg(block->GetBottomRight().GetColumnIndex());
            else if (auto *rows = dynamic_cast<TQXRowsSelection *>(item))
                items << QStringLiteral("R:%1-%2").arg(rows->GetStartRow()).arg(rows->GetEndRow());
            else if (auto *columns = dynamic_cast<TQXColumnsSelection *>(item))
                items << QStringLiteral("C:%1-%2")
                             .arg(columns->GetStartColumn()->GetDisplayIndex())
                             .arg(columns->GetEndColumn()->GetDisplayIndex());
        }
        return items.join(QLatin1Char(' '));
    }
    // The mark as the grid shows it (an edited row's value is its buffer's).
    bool Checked(int row) const { return TQXCheckCellRenderer::IsChecked(grid->GetCellData(grid->GetIndex(row, 2))); }

    // The members must stay in this order. The default initializers of grid and tool use form and
    // grid, so form must exist before grid and grid before tool. Also, data is destroyed last,
    // after the source that reads it.
    TQXSimpleDataProvider data;
    std::unique_ptr<TQXGridEditableItemProvider> source;
    TQXCheckCellRenderer check;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    // The grid is a child of form, and form deletes it. The pointer is never freed here.
    TQXGridView *grid = new TQXGridView(form.get());
    std::shared_ptr<TQXGridSelectionTool> tool = std::make_shared<TQXGridSelectionTool>(grid);
    QStringList log;
};

// One scripted scenario with its expected focus text, selection string and joined event log. An
// empty string expects no selection or no events.
struct Case {
    const char *name;
    std::function<void(ToolFixture &)> script;
    const char *focus;
    const char *selection;
    const char *events;
};

void RunCases(const std::vector<Case> &cases)
{
    // Each case gets a new fixture, so focus, selection and log never carry over between cases.
    // SCOPED_TRACE puts the case name on any failure.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ToolFixture f;
        c.script(f);
        EXPECT_EQ(f.FocusText(), QString::fromLatin1(c.focus));
        EXPECT_EQ(f.Selection(), QString::fromLatin1(c.selection));
        EXPECT_EQ(f.log.join(QLatin1Char(' ')), QString::fromLatin1(c.events));
    }
}

} // namespace

TEST(SelectionTool, MouseClicksFocusSelectAndFireOncePerClick)
{
    RunCases({
        {"a click", [](ToolFixture &f) { f.Click(3, 1); }, "3,1", "3,1-3,1", "click(3,1)"},
        {"two clicks", [](ToolFixture &f) { f.Click(3, 1); f.Click(5, 0); }, "5,0", "5,0-5,0", "click(3,1) click(5,0)"},
        {"a double click", [](ToolFixture &f) { f.DblClick(3, 1); }, "3,1", "3,1-3,1", "click(3,1) dbl(3,1)"},
        {"Shift extends from the focus",
         [](ToolFixture &f) { f.Click(1, 0); f.Click(4, 3, Qt::ShiftModifier); }, "4,3", "1,0-4,3",
         "click(1,0) click(4,3)"},
        {"Shift extends from the keyboard's focus, not the last click",
         [](ToolFixture &f) {
             // Down twice moves the focus from 1,0 to 3,0 without logging a click. The Shift+click
             // then anchors at 3,0, giving "3,0-5,1".
             f.Click(1, 0);
             f.Key(Qt::Key_Down);
             f.Key(Qt::Key_Down);
             f.Click(5, 1, Qt::ShiftModifier);
         },
         "5,1", "3,0-5,1", "click(1,0) click(5,1)"},
        {"Ctrl adds a block",
         [](ToolFixture &f) { f.Click(1, 0); f.Click(4, 3, Qt::ControlModifier); }, "4,3", "1,0-1,0 4,3-4,3",
         "click(1,0) click(4,3)"},
        {"a press moved 2 pixels is a click", [](ToolFixture &f) { f.Drag(f.Cell(3, 1) + QPoint(0, 8), QPoint(0, 2)); },
         "3,1", "3,1-3,1", "click(3,1)"},
        {"a press moved 3 pixels drags: no click",
         [](ToolFixture &f) { f.Drag(f.Cell(3, 1) + QPoint(0, 8), QPoint(0, 3)); }, "3,1", "3,1-4,1", ""},
        {"a drag selects a block", [](ToolFixture &f) { f.Drag(f.Cell(2, 0), QPoint(125, 60)); }, "2,0", "2,0-5,2", ""},
        {"a selection cleared by the program during a drag is left alone",
         [](ToolFixture &f) {
             // The selection is cleared between two moves of one held drag. The later move and the
             // release must not rebuild a block, and no click is logged.
             QTest::mousePress(f.grid, Qt::LeftButton, Qt::NoModifier, f.Screen(f.Cell(2, 0)));
             QTest::mouseMove(f.grid, f.Screen(f.Cell(3, 0)));
             f.grid->ClearSelections();
             QTest::mouseMove(f.grid, f.Screen(f.Cell(4, 1)));
             QTest::mouseRelease(f.grid, Qt::LeftButton, Qt::NoModifier, f.Screen(f.Cell(4, 1)));
         },
         "2,0", "", ""},
        {"no selection mode",
         [](ToolFixture &f) {
             // With selection off, a click still moves the focus and fires OnCellClick, but it
             // leaves no selection item.
             f.grid->GetSelectOptions()->SetMode(SelectNone);
             f.Click(3, 1);
         },
         "3,1", "", "click(3,1)"},
        {"single mode: Shift starts anew",
         [](ToolFixture &f) {
             // In single mode, Shift does not extend from 1,0. The clicked cell becomes the only
             // block.
             f.grid->GetSelectOptions()->SetMode(SelectSingle);
             f.Click(1, 0);
             f.Click(4, 3, Qt::ShiftModifier);
         },
         "4,3", "4,3-4,3", "click(1,0) click(4,3)"},
    });
}

TEST(SelectionTool, KeysMoveTheFocusAndSelectIt)
{
    // Makes a script that focuses 4,1 and then sends each key with its modifiers in turn. Keys
    // never fire cell events, so every case expects an empty log.
    const auto keys = [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
        return [list](ToolFixture &f) {
            f.Focus(4, 1);
            for (const auto &k : list)
                f.Key(k.first, k.second);
        };
    };
    // Page Down from row 4 lands on 16, which is 4 plus the twelve full rows. Ctrl+End keeps
    // column 1 and goes to the last row, 29.
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    RunCases({
        {"Down", keys({{Qt::Key_Down, none}}), "5,1", "5,1-5,1", ""},
        {"Up", keys({{Qt::Key_Up, none}}), "3,1", "3,1-3,1", ""},
        {"Left, Left", keys({{Qt::Key_Left, none}, {Qt::Key_Left, none}}), "4,0", "4,0-4,0", ""},
        {"Right", keys({{Qt::Key_Right, none}}), "4,2", "4,2-4,2", ""},
        {"Home", keys({{Qt::Key_Home, none}}), "4,0", "4,0-4,0", ""},
        {"End", keys({{Qt::Key_End, none}}), "4,3", "4,3-4,3", ""},
        {"Ctrl+Home", keys({{Qt::Key_Home, ctrl}}), "0,1", "0,1-0,1", ""},
        {"Ctrl+End", keys({{Qt::Key_End, ctrl}}), "29,1", "29,1-29,1", ""},
        {"Page Down", keys({{Qt::Key_PageDown, none}}), "16,1", "16,1-16,1", ""},
        {"Page Down, Page Up", keys({{Qt::Key_PageDown, none}, {Qt::Key_PageUp, none}}), "4,1", "4,1-4,1", ""},
        {"Tab", keys({{Qt::Key_Tab, none}}), "4,2", "4,2-4,2", ""},
        {"Shift+Tab", keys({{Qt::Key_Backtab, shift}}), "4,0", "4,0-4,0", ""},
        {"Shift+Tab in the first column stays",
         keys({{Qt::Key_Home, none}, {Qt::Key_Backtab, shift}}), "4,0", "4,0-4,0", ""},
        {"Tab in the last column stays", keys({{Qt::Key_End, none}, {Qt::Key_Tab, none}}), "4,3", "4,3-4,3", ""},
        {"Enter moves on", keys({{Qt::Key_Return, none}}), "4,2", "4,2-4,2", ""},
        {"Shift+Down twice extends", keys({{Qt::Key_Down, shift}, {Qt::Key_Down, shift}}), "4,1", "4,1-6,1", ""},
        {"Shift+Right, Shift+End", keys({{Qt::Key_Right, shift}, {Qt::Key_End, shift}}), "4,1", "4,1-4,3", ""},
        {"Shift+Ctrl+Home", keys({{Qt::Key_Home, shift | ctrl}}), "4,1", "4,1-0,1", ""},
        {"Shift extends from the moved focus",
         keys({{Qt::Key_Down, none}, {Qt::Key_Down, shift}}), "5,1", "5,1-6,1", ""},
        {"Ctrl+A", keys({{Qt::Key_A, ctrl}}), "4,1", "0,0-29,3", ""},
        {"Shift+Space", keys({{Qt::Key_Space, shift}}), "4,1", "R:4-4", ""},
        {"Ctrl+Space", keys({{Qt::Key_Space, ctrl}}), "4,1", "C:1-1", ""},
    });
}

// Tab and Right at the last cell: the options decide whether the focus crosses to the next row
// and whether the last row gets a new one.
TEST(SelectionTool, TheExitLastCellRule)
{
    // Each case gives the crossing option, the start row, the key, the expected focus and the
    // expected item count. Every case starts on the last column, 3.
    const struct {
        const char *name;
        bool cross;
        int row;
        Qt::Key key;
        const char *focus;
        int items;
    } cases[] = {
        {"Tab without crossing", false, 4, Qt::Key_Tab, "4,3", 30},
        {"Tab crossing", true, 4, Qt::Key_Tab, "5,0", 30},
        {"Right crossing", true, 4, Qt::Key_Right, "5,0", 30},
        {"Enter crossing", true, 4, Qt::Key_Return, "5,0", 30},
        {"Right crossing on the last row appends", true, 29, Qt::Key_Right, "30,0", 31},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ToolFixture f;
        // The option is set before the focus moves, so the key meets the chosen rule.
        f.grid->GetEditOptions()->SetCrossWhenExitLastCell(c.cross);
        f.Focus(c.row, 3);
        f.Key(c.key);
        EXPECT_EQ(f.FocusText(), QString::fromLatin1(c.focus));
        EXPECT_EQ(f.grid->GetItemCount(), c.items);
    }
}

// Down on the last row appends a row and moves onto it; Escape cancels the new row.
TEST(SelectionTool, DownOnTheLastRowAppendsAndEscapeCancels)
{
    // Three rows. The focus starts on the last row, 2, so Down appends a fourth row and keeps
    // column 1.
    ToolFixture f(3);
    f.Focus(2, 1);
    f.Key(Qt::Key_Down);
    EXPECT_EQ(f.grid->GetItemCount(), 4);
    EXPECT_EQ(f.FocusText(), QStringLiteral("3,1"));
    // Escape drops the row appended through the editable provider, which brings the count back to
    // 3.
    f.Key(Qt::Key_Escape);
    EXPECT_EQ(f.grid->GetItemCount(), 3);
}

// Down past the last full row scrolls by one row and keeps the focused cell in view.
TEST(SelectionTool, ArrowsKeepTheFocusInView)
{
    ToolFixture f;
    // Guards the geometry that the scroll numbers below rely on.
    ASSERT_EQ(f.grid->GetLayoutManager()->FullItemCount(), 12);
    f.Focus(10, 0);
    // Row 11 still fits among rows 0 to 11. The next Down to row 12 scrolls exactly one row,
    // making the top index 1.
    f.Key(Qt::Key_Down);
    EXPECT_EQ(f.grid->GetTopIndex(), 0);
    f.Key(Qt::Key_Down);
    EXPECT_EQ(f.grid->GetTopIndex(), 1);
    // The one-row scroll moved the window's pixels: they are what a whole new frame draws.
    const QImage scrolled = f.form->screen()->grabWindow(f.form->winId()).toImage();
    f.grid->InvalidateLayout();
    f.grid->repaint();
    const QImage whole = f.form->screen()->grabWindow(f.form->winId()).toImage();
    if (qEnvironmentVariableIsSet("QX_SAVE_PICTURES")) {
        scrolled.save(QDir::temp().filePath(QStringLiteral("tool-scrolled.png")));
        whole.save(QDir::temp().filePath(QStringLiteral("tool-whole.png")));
    }
    EXPECT_TRUE(scrolled == whole);
    // Ctrl+End on row 29 makes the top index 30 - 12 = 18, so the last row is the bottom full row.
    f.Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(f.grid->GetTopIndex(), 18);
    f.Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(f.grid->GetTopIndex(), 0);
}

// A check cell turns over once per click and on Space; typing on it starts nothing.
TEST(SelectionTool, ACheckCellTogglesOnClickAndSpace)
{
    ToolFixture f;
    // A click on the check cell toggles it once, and it still fires a single OnCellClick.
    f.Click(2, 2);
    EXPECT_TRUE(f.Checked(2));
    EXPECT_EQ(f.log.join(QLatin1Char(' ')), QStringLiteral("click(2,2)"));
    // Commit moves the buffered mark into data. The comparison is lowercased because only the text
    // "true" is expected, whatever its case.
    f.grid->Commit();
    EXPECT_EQ(f.data.GetData(2, 2).ToString().toLower(), QStringLiteral("true"));
    f.Key(Qt::Key_Space);
    EXPECT_FALSE(f.Checked(2));
    f.grid->Commit();
    // The press on row 4 is released 30 pixels lower, in another row. A press and release on
    // different cells toggle nothing.
    f.Drag(f.Cell(4, 2), QPoint(0, 30));  // dragged off: no toggle
    EXPECT_FALSE(f.Checked(4));
    f.DblClick(6, 2);  // the double click's second release clicks nothing more
    EXPECT_TRUE(f.Checked(6));
}

// A cell button acts when pressed and released over it, not when the pointer left it.
TEST(SelectionTool, ACellButtonActsWhenReleasedOverIt)
{
    // Each case gives the offset of the release from the button and the expected log. The
    // re-entered case shares the zero offset and is picked out by its name below.
    const struct {
        const char *name;
        QPoint by;
        const char *events;
    } cases[] = {
        {"released over it", QPoint(0, 0), "action(2,1)"},
        {"left and released outside", QPoint(-40, 0), ""},
        {"left and re-entered", QPoint(0, 0), "action(2,1)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ToolFixture f;
        TQXGridDataColumn *column = f.grid->GetDataColumn(1);
        // Column 1 gets an always-shown action button. The repaint builds the cell views that
        // GetCellView returns next.
        column->SetButton(ButtonAction);
        column->SetAlwaysShowButton(true);
        f.grid->repaint();
        auto *cell = dynamic_cast<TQXGridDataCellElement *>(f.grid->GetCellView(f.grid->GetBody(), f.grid->GetIndex(2, 1)));
        ASSERT_NE(cell, nullptr);
        ASSERT_GT(cell->GetButtonWidth(), 0);
        const QRect bounds = f.grid->GetCellBounds(f.grid->GetIndex(2, 1));
        // Aims half a button width in from the cell's right edge at mid-height, which is inside
        // the button.
        const QPoint button(bounds.right() - cell->GetButtonWidth() / 2, bounds.center().y());
        QTest::mousePress(f.grid, Qt::LeftButton, Qt::NoModifier, f.Screen(button));
        // The press alone marks the button pressed. OnCellAction waits for the release.
        EXPECT_TRUE(cell->GetButtonPressed());
        if (QString::fromLatin1(c.name).contains(QLatin1String("re-entered"))) {
            // Moving 40 pixels off the button clears its pressed state while the button is still
            // held. The later move back must not lose the action.
            QTest::mouseMove(f.grid, f.Screen(button + QPoint(-40, 0)));
            EXPECT_FALSE(cell->GetButtonPressed());
        }
        QTest::mouseMove(f.grid, f.Screen(button + c.by));
        QTest::mouseRelease(f.grid, Qt::LeftButton, Qt::NoModifier, f.Screen(button + c.by));
        EXPECT_EQ(f.log.join(QLatin1Char(' ')), QString::fromLatin1(c.events));
        // Every path ends with the button released, whether or not it acted.
        EXPECT_FALSE(cell->GetButtonPressed());
    }
}

// A click on a cell's button while a drop-down is open closes the drop-down and does no more:
// the press the closing drop-down delivers again does not reach the button.
TEST(SelectionTool, APressThatClosesADropDownLeavesTheCellButtonAlone)
{
    ToolFixture f;
    TQXGridDataColumn *column = f.grid->GetDataColumn(1);
    column->SetButton(ButtonAction);
    column->SetAlwaysShowButton(true);
    f.grid->repaint();
    auto *cell = dynamic_cast<TQXGridDataCellElement *>(f.grid->GetCellView(f.grid->GetBody(), f.grid->GetIndex(2, 1)));
    ASSERT_NE(cell, nullptr);
    const QRect bounds = f.grid->GetCellBounds(f.grid->GetIndex(2, 1));
    const QPoint button = f.Screen(QPoint(bounds.right() - cell->GetButtonWidth() / 2, bounds.center().y()));

    // The drop-down is opened at the button's global position while the pointer is up.
    auto *dropDown = new TQXDropDownWindow(f.grid);
    dropDown->DropDown(QRect(f.grid->mapToGlobal(button), QSize(10, 10)), QSize(60, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dropDown));
    // The click goes to the top-level QWindow, at window coordinates, rather than to the grid. It
    // therefore travels the path a real press takes while the drop-down is open.
    QTest::mouseClick(f.grid->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      f.grid->mapTo(f.grid->window(), button));
    EXPECT_FALSE(dropDown->IsOpen());
    EXPECT_FALSE(cell->GetButtonPressed());
    EXPECT_EQ(f.log.join(QLatin1Char(' ')), QString());

    // With the drop-down closed, a plain click on the same point fires the action exactly once.
    // log.count counts the entries equal to "action(2,1)".
    QTest::mouseClick(f.grid, Qt::LeftButton, Qt::NoModifier, button);  // the next click acts
    EXPECT_EQ(f.log.count(QStringLiteral("action(2,1)")), 1);
}

// A tool hears the grid's selection change while it is the active tool, and only then.
TEST(SelectionTool, HearsTheSelectionWhileActive)
{
    // A tool that records, by name, every selection notification it receives.
    struct Recording : TQXGridSelectionTool {
        using TQXGridSelectionTool::TQXGridSelectionTool;
        QStringList heard;
        void DoSelectionItemAdded(TQXGridSelectionItem *) override { heard << QStringLiteral("added"); }
        void DoSelectionItemRemoved(TQXGridSelectionItem *) override { heard << QStringLiteral("removed"); }
        void DoSelectionItemChanged(TQXGridSelectionItem *) override { heard << QStringLiteral("changed"); }
        void DoSelectionCleared() override { heard << QStringLiteral("cleared"); }
    };
    ToolFixture f;
    auto recording = std::make_shared<Recording>(f.grid);
    // The fixture keeps a reference to the recording tool so that it lives as long as the fixture.
    f.tool = recording;
    f.grid->SetActiveTool(recording);
    f.Click(2, 1);
    EXPECT_TRUE(recording->heard.contains(QStringLiteral("added")));
    recording->heard.clear();
    // Shift+click changes the existing block. It must report "changed" and must not add a second
    // item.
    f.Click(4, 2, Qt::ShiftModifier);
    EXPECT_TRUE(recording->heard.contains(QStringLiteral("changed")));
    EXPECT_FALSE(recording->heard.contains(QStringLiteral("added")));
    recording->heard.clear();
    f.grid->ClearSelections();
    EXPECT_FALSE(recording->heard.isEmpty());
    recording->heard.clear();
    // Once another tool is active, the recording tool, still kept alive by recording, must hear
    // nothing.
    f.tool = std::make_shared<TQXGridSelectionTool>(f.grid);
    f.grid->SetActiveTool(f.tool);
    f.Click(5, 1);
    EXPECT_TRUE(recording->heard.isEmpty());
}

// The focused row's indicator cell and the focused column's header cell are shaded; the shade
// follows the focus, and what it leaves is drawn as before.
TEST(SelectionTool, TheFocusShadesItsRowAndColumnHeads)
{
    ToolFixture f;
    // Grabs the form's window as it is now shown.
    const auto shown = [&] { return f.form->screen()->grabWindow(f.form->winId()).toImage(); };
    // Samples 8 pixels in from column's left edge and 3 pixels below the header top, inside that
    // column's header cell.
    const auto header = [&](int column) {
        const QRect cell = f.grid->GetCellBounds(f.grid->GetIndex(0, column));
        return f.Screen(QPoint(cell.left() + 8, f.grid->GetLayoutManager()->HeaderBounds().top() + 3));
    };
    // Samples 3 pixels in from the indicator's left edge and 3 pixels below row's top, inside that
    // row's indicator cell.
    const auto indicator = [&](int row) {
        const QRect cell = f.grid->GetCellBounds(f.grid->GetIndex(row, 0));
        return f.Screen(QPoint(f.grid->GetLayoutManager()->IndicatorBounds().left() + 3, cell.top() + 3));
    };
    const QImage before = shown();
    f.Click(2, 1);
    QImage now = shown();
    // Shading is checked as a lower grey level than before the click. Unfocused heads must match
    // their earlier pixels exactly.
    EXPECT_LT(qGray(now.pixel(header(1))), qGray(before.pixel(header(1))));
    EXPECT_EQ(now.pixel(header(3)), before.pixel(header(3)));
    EXPECT_LT(qGray(now.pixel(indicator(2))), qGray(before.pixel(indicator(2))));
    EXPECT_EQ(now.pixel(indicator(5)), before.pixel(indicator(5)));
    // Right twice moves the focus from column 1 to column 3, and Down three times moves it from
    // row 2 to row 5.
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Down);
    f.Key(Qt::Key_Down);
    f.Key(Qt::Key_Down);
    now = shown();
    EXPECT_EQ(now.pixel(header(1)), before.pixel(header(1)));
    EXPECT_LT(qGray(now.pixel(header(3))), qGray(before.pixel(header(3))));
    EXPECT_EQ(now.pixel(indicator(2)), before.pixel(indicator(2)));
    EXPECT_LT(qGray(now.pixel(indicator(5))), qGray(before.pixel(indicator(5))));
    // A whole redraw must equal the frame left by the focus moves, which shows that the partial
    // repaints left no stale shade.
    f.grid->InvalidateLayout();
    f.grid->repaint();
    EXPECT_TRUE(shown() == now);  // the moves left nothing behind
    if (qEnvironmentVariableIsSet("QX_SAVE_PICTURES"))
        now.save(QDir::temp().filePath(QStringLiteral("tool-focus-heads.png")));
}

// The context-menu key and Shift+F10 each bring one context-menu event.
TEST(SelectionTool, TheKeyboardOpensTheContextMenu)
{
    // Counts context-menu events on the grid. Returning false lets the grid still receive them.
    struct Counter : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::ContextMenu)
                ++count;
            return false;
        }
    };
    ToolFixture f;
    Counter counter;
    f.grid->installEventFilter(&counter);
    f.Focus(2, 1);
    f.Key(Qt::Key_Menu);
    EXPECT_EQ(counter.count, 1);
    f.Key(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(counter.count, 2);
}

// A click on a group's expand handle collapses the group; another opens it again. A double click
// on the group's header row toggles it too.
TEST(SelectionTool, AnExpandHandleClickTogglesItsGroup)
{
    class GroupingGrid : public TQXGridView {
    public:
        // DeferSetUp postpones SetUp to the derived constructor's body. There, virtual dispatch
        // reaches this class's CreateLayoutManager, which it could not do during the base
        // constructor.
        explicit GroupingGrid(QWidget *parent) : TQXGridView(parent, DeferSetUp{}) { SetUp(); }

    protected:
        std::unique_ptr<TQXAbstractGridLayoutManager> CreateLayoutManager() override
        {
            return std::make_unique<TQXOrvoGridLayoutManager>(this);
        }
    };
    TQXSimpleDataProvider data;
    // G is r/3, giving 0,0,0,1,1,1. Grouping on it therefore makes two groups of three rows.
    data.InsertColumns(0, 2, QStringLiteral("G,V"), QStringLiteral("n,n"));
    for (int r = 0; r < 6; ++r)
        data.InsertRow(r, {r / 3, r});
    QWidget form;
    auto *grid = new GroupingGrid(&form);
    grid->GetOwnedItemProvider()->SetDataSource(&data);
    auto grouped = TQXGridGroupedItemProvider::Create(grid->GetOwnedItemProvider());
    // Groups start expanded, so the first item count is the fully open one.
    grouped->SetExpandWhenGrouping(true);
    grouped->GroupBy({0});
    grid->SetItemSource(grouped.get());
    grid->AddDataColumn()->SetFieldName(QStringLiteral("V"));
    auto tool = std::make_shared<TQXGridSelectionTool>(grid);
    grid->SetActiveTool(tool);
    form.resize(300, 300);
    grid->setGeometry(0, 0, 300, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    grid->repaint();
    // Stored so that each toggle can be judged by whether the count drops below it or returns to
    // it.
    const int expanded = grid->GetItemCount();
    TQXGridRowGroupIndicatorElement *indicator = grid->GetRowGroupView()->GetIndicator(0);
    ASSERT_GT(indicator->GetExpanderCount(), 0);
    TQXGridRowGroupExpandHandle *handle = indicator->GetExpander(0)->GetHandle();
    // BoundsByContainer gives client coordinates, so ClientOrigin is added for QTest as Screen
    // does in the fixture.
    const QPoint centre = handle->BoundsByContainer().center().toPoint();
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, centre + grid->ClientOrigin());
    grid->repaint();
    EXPECT_LT(grid->GetItemCount(), expanded);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, centre + grid->ClientOrigin());
    grid->repaint();
    EXPECT_EQ(grid->GetItemCount(), expanded);
    // A double click on the group's header row does the same.
    const QPoint header = grid->GetRowGroupView()->GetHeader(0)->GetCell()->BoundsByContainer().center().toPoint();
    QTest::mouseDClick(grid, Qt::LeftButton, Qt::NoModifier, header + grid->ClientOrigin());
    grid->repaint();
    EXPECT_LT(grid->GetItemCount(), expanded);
    QTest::mouseDClick(grid, Qt::LeftButton, Qt::NoModifier, header + grid->ClientOrigin());
    grid->repaint();
    EXPECT_EQ(grid->GetItemCount(), expanded);
    // Detaches the tool from the grid before the locals are destroyed.
    grid->SetActiveTool(nullptr);
}

// What a mouse selection looks like: the block drawn with the selection mask.
TEST(SelectionTool, AMouseSelectionIsDrawn)
{
    ToolFixture f;
    // From cell 1,0, 65 pixels right crosses into column 1 and 60 pixels down ends in row 4, as
    // the assertion requires.
    f.Drag(f.Cell(1, 0), QPoint(65, 60));
    ASSERT_EQ(f.Selection(), QStringLiteral("1,0-4,1"));
    const QImage shown = f.form->screen()->grabWindow(f.form->winId()).toImage();
    if (qEnvironmentVariableIsSet("QX_SAVE_PICTURES"))
        shown.save(QDir::temp().filePath(QStringLiteral("tool-selection.png")));
    // Samples the same offset in a selected cell, 3,1, and in an unselected cell, 3,3, so that
    // only the tint differs.
    const QColor inside = shown.pixelColor(f.Cell(3, 1) + QPoint(20, 6));
    const QColor outside = shown.pixelColor(f.Cell(3, 3) + QPoint(20, 6));
    EXPECT_NE(inside, outside);
    EXPECT_GT(inside.blue(), inside.red());  // tinted with the selection's blue
    // The focused cell, left out of the tint, is outlined in the focus colour.
    const QRect focused = f.grid->GetCellBounds(f.grid->GetIndex(1, 0));
    // On the focused cell, the top edge must be dark, below grey level 96, for the outline. The
    // centre must stay light, above 200, because that cell is left out of the tint.
    EXPECT_LT(qGray(shown.pixel(focused.center().x(), focused.top())), 96);
    EXPECT_GT(qGray(shown.pixel(focused.center())), 200);
}

// The pointer over a header cell's right edge shows the split cursor; a double click there fits
// the column to its content and clicks nothing.
TEST(SelectionTool, AColumnGripShowsItsCursorAndADoubleClickFitsTheColumn)
{
    ToolFixture f;
    // Index row -1 addresses the header. Column 0's header cell is taken in client coordinates.
    const QRect header = f.grid->GetCellView(f.grid->GetHeader(), f.grid->GetIndex(-1, 0))->BoundsByContainer().toRect();
    // The last pixel column of the 60-pixel-wide column 0, where the resize grip is found.
    const QPoint grip(header.left() + 60 - 1, header.center().y());
    const struct {
        const char *name;
        QPoint at;
        Qt::CursorShape cursor;
    } cases[] = {
        {"the grip", grip, Qt::SplitHCursor},
        {"the header's middle", header.center(), Qt::ArrowCursor},
        {"a body cell", f.Cell(3, 1), Qt::ArrowCursor},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The first move, one pixel off, makes the second move a real change of position onto the
        // target, so the cursor is updated for it.
        QTest::mouseMove(f.grid, f.Screen(c.at + QPoint(1, 1)));
        QTest::mouseMove(f.grid, f.Screen(c.at));
        EXPECT_EQ(f.grid->cursor().shape(), c.cursor);
    }
    // A click and then a double click on the grip fit column 0 to its content, changing its width
    // from 60. A header grip fires no cell click, so the log stays empty.
    QTest::mouseClick(f.grid, Qt::LeftButton, Qt::NoModifier, f.Screen(grip));
    QTest::mouseDClick(f.grid, Qt::LeftButton, Qt::NoModifier, f.Screen(grip));
    QTest::mouseRelease(f.grid, Qt::LeftButton, Qt::NoModifier, f.Screen(grip));
    EXPECT_NE(f.grid->GetDataColumn(0)->GetWidth(), 60);
    EXPECT_TRUE(f.log.isEmpty());
}
