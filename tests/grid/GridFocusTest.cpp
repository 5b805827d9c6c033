// Moving the focus as a person and a program do: the selection that follows a focus with
// select, the focused mark of the cell's view, the input method of the focused column, the
// edit steps' place in the change, and the columns that can never hold the focus.
#include "grid/ColumnTree.h"

#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/LayoutManager.h>
#include <qxgrids/grid/SelectionManager.h>

#include <gtest/gtest.h>

#include <QTest>

#include <utility>

using namespace QXGrids;
using QXTest::GridFixture;

namespace {

QString Selection(TQXGridView *grid) { return QXTest::SelectionText(grid); }

QString FocusText(const TQXGridView *grid)
{
    const TQXGridCellIndex &focus = grid->GetFocusedIndex();
    return QStringLiteral("%1 %2").arg(focus.ItemIndex).arg(GridFixture::NameOf(focus.Column));
}

void Show(GridFixture &f)
{
    f.form->resize(500, 300);
    f.grid->setGeometry(0, 0, 500, 300);
    f.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
    f.grid->repaint();
}

} // namespace

TEST(GridFocus, FocusWithSelectMakesTheSelectionTheFocusedCell)
{
    const struct {
        TQXGridSelectionStyle style;
        const char *selection;
    } cases[] = {
        {SelectBlock, "SEL((I:3, C:1),(I:3, C:1))"},
        {SelectRows, "SEL(R:3,3)"},
        {SelectColumns, "SEL(H:1,1)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.style));
        GridFixture f;
        f.Build("A,B,C");
        f.grid->GetSelectOptions()->SetStyle(c.style);
        f.grid->GetSelectionManager()->Add(f.grid->GetIndex(1, f["A"]), f.grid->GetIndex(5, f["C"]), SelectBlock);
        f.grid->SetFocusedIndex(f.grid->GetIndex(3, f["B"]), false);
        EXPECT_EQ(Selection(f.grid), "SEL((I:1, C:0),(I:5, C:2))");  // without select it stays
        f.grid->SetFocusedIndex(f.grid->GetIndex(3, f["A"]), false);
        f.grid->SetFocusedIndex(f.grid->GetIndex(3, f["B"]), true);
        EXPECT_EQ(Selection(f.grid), c.selection);
        f.grid->ClearSelections();
        EXPECT_EQ(f.grid->GetSelectionManager()->GetCount(), 0);
    }
}

// The focus without a column, or without items, selects nothing.
TEST(GridFocus, TheNullAddressAndACellWithoutAColumnAreValidFocusesThatSelectNothing)
{
    GridFixture f;
    f.Build("A,B");
    f.grid->SetFocusedIndex(f.grid->GetIndex(2, f["B"]), true);
    f.grid->SetFocusedIndex(f.grid->GetCell(4), true);
    EXPECT_EQ(FocusText(f.grid), "4 nil");
    EXPECT_EQ(Selection(f.grid), "");
    f.grid->SetFocusedIndex(TQXGridCellIndex(), true);
    EXPECT_EQ(FocusText(f.grid), "0 nil");  // normalized into the items
    GridFixture empty(0);
    empty.Build("A");
    empty.grid->SetFocusedIndex(empty.grid->GetIndex(3, empty["A"]), true);
    EXPECT_EQ(FocusText(empty.grid), "-1 A");
    EXPECT_EQ(Selection(empty.grid), "");
}

TEST(GridFocus, AVetoLeavesFocusAndSelectionAsTheyWere)
{
    GridFixture f;
    f.Build("A,B");
    f.grid->SetFocusedIndex(f.grid->GetIndex(1, f["A"]), true);
    f.grid->OnFocuedIndexChanging = [](TQXGridView *, const TQXGridCellIndex &, bool &canceled) { canceled = true; };
    f.grid->SetFocusedIndex(f.grid->GetIndex(6, f["B"]), true);
    EXPECT_EQ(FocusText(f.grid), "1 A");
    EXPECT_EQ(Selection(f.grid), "SEL((I:1, C:0),(I:1, C:0))");
}

// A focus on a column nothing shows could neither be drawn nor moved from by the keys.
TEST(GridFocus, OnlyAVisibleLeafOfTheGridTakesTheFocus)
{
    GridFixture other;
    other.Build("X");
    const struct {
        const char *name;
        const char *column;
        bool foreign;
    } cases[] = {
        {"a hidden column", "H", false},
        {"a column in a hidden group", "D", false},
        {"a group", "G", false},
        {"another grid's column", "X", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        GridFixture f;
        f.Build("A,-H,G[B,C],-S[D]");
        f.grid->SetFocusedIndex(f.grid->GetIndex(2, f["B"]), true);
        QStringList events;
        f.grid->OnFocuedIndexChange = [&](TQXGridView *, const TQXGridCellIndex &) { events.append("change"); };
        TQXGridColumn *column = c.foreign ? other["X"] : f[c.column];
        f.grid->SetFocusedIndex(TQXGridCellIndex(f.grid, 5, column), true);
        EXPECT_EQ(FocusText(f.grid), "2 B");
        EXPECT_TRUE(events.isEmpty());
    }
}

// Hiding the focused column hands the focus to the first column that shows, on the same item;
// with none left the focus keeps its item without a column.
TEST(GridFocus, HidingTheFocusedColumnMovesTheFocusToAVisibleLeaf)
{
    GridFixture f;
    f.Build("A,G[B,C]");
    f.grid->SetFocusedIndex(f.grid->GetIndex(4, f["C"]), true);
    f["C"]->SetVisible(false);
    EXPECT_EQ(FocusText(f.grid), "4 A");
    f["A"]->SetVisible(false);
    EXPECT_EQ(FocusText(f.grid), "4 B");
    f["G"]->SetVisible(false);
    EXPECT_EQ(FocusText(f.grid), "4 nil");
    // Even a handler that refuses every change cannot keep a hidden column focused.
    f["A"]->SetVisible(true);
    f.grid->SetFocusedIndex(f.grid->GetIndex(4, f["A"]), true);
    f.grid->OnFocuedIndexChanging = [](TQXGridView *, const TQXGridCellIndex &, bool &canceled) { canceled = true; };
    f["A"]->SetVisible(false);
    EXPECT_EQ(f.grid->GetFocusedIndex().Column, nullptr);
}

TEST(GridFocus, TheFocusedCellsViewCarriesTheFocusedMark)
{
    GridFixture f;
    f.Build("A,B,C");
    Show(f);
    const auto focused = [&](int item, const char *column) {
        auto *cell = dynamic_cast<TQXGridDataCellElement *>(f.grid->GetCellView(f.grid->GetBody(), f.grid->GetIndex(item, f[column])));
        return cell != nullptr && cell->IsFocused();
    };
    f.grid->SetFocusedIndex(f.grid->GetIndex(2, f["A"]), true);
    EXPECT_TRUE(focused(2, "A"));
    f.grid->SetFocusedIndex(f.grid->GetIndex(3, f["C"]), true);
    EXPECT_FALSE(focused(2, "A"));
    EXPECT_TRUE(focused(3, "C"));
    EXPECT_FALSE(f.grid->GetPendingUpdate().isEmpty());  // both cells are repainted
}

// Moving the focus one row down marks the two cells it leaves and enters for painting, and
// nothing of their neighbours.
TEST(GridFocus, AFocusMoveRepaintsOnlyTheTwoCells)
{
    GridFixture f;
    f.Build("A,B,C");
    Show(f);
    f.grid->SetFocusedIndex(f.grid->GetIndex(2, f["B"]), true);
    f.grid->Update();
    ASSERT_TRUE(f.grid->GetPendingUpdate().isEmpty());
    f.grid->SetFocusedIndex(f.grid->GetIndex(3, f["B"]), true);
    const QRect from = f.grid->GetLayoutManager()->DataCellRect(f.grid->GetIndex(2, f["B"]));
    const QRect to = f.grid->GetLayoutManager()->DataCellRect(f.grid->GetIndex(3, f["B"]));
    ASSERT_FALSE(from.isEmpty());
    const QRegion pending = f.grid->GetPendingUpdate();
    EXPECT_TRUE(pending.contains(from) && pending.contains(to));
    const int bodyLeft = f.grid->GetLayoutManager()->BodyBounds().left();
    QRect cells;  // what is marked right of the bars
    for (const QRect &r : pending)
        if (r.left() >= bodyLeft - 2)
            cells |= r;
    EXPECT_EQ(cells, from | to);  // a data cell draws inside itself: no neighbour's margin
}

TEST(GridFocus, TheInputMethodFollowsTheFocusedColumn)
{
    GridFixture f;
    f.Build("A,B,C,D");
    f.Data("A")->SetImeMode(TQXImeMode::ImeDisable);
    f.Data("B")->SetImeMode(TQXImeMode::ImeClose);
    f.Data("C")->SetImeMode(TQXImeMode::ImeOpen);
    f.grid->winId();  // the window exists
    const struct {
        const char *column;
        bool enabled;
        Qt::InputMethodHints hints;
    } cases[] = {
        {"A", false, Qt::ImhLatinOnly},
        {"B", true, Qt::ImhPreferLatin},
        {"C", true, Qt::ImhNone},
        {"D", true, Qt::ImhNone},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        f.grid->SetFocusedIndex(f.grid->GetIndex(1, f[c.column]), false);
        EXPECT_EQ(f.grid->testAttribute(Qt::WA_InputMethodEnabled), c.enabled);
        EXPECT_EQ(f.grid->inputMethodHints(), c.hints);
    }
}

namespace {

// An edit controller stand-in: writes down its two steps, and may move the focus itself.
class EditingGrid : public QXTest::TestGrid {
public:
    using TestGrid::TestGrid;
    QStringList log;
    std::function<void()> onChanging;

protected:
    void EditFocusChanging(const TQXGridCellIndex &oldIndex, const TQXGridCellIndex &newIndex) override
    {
        log.append(QStringLiteral("editChanging %1>%2").arg(oldIndex.ItemIndex).arg(newIndex.ItemIndex));
        if (onChanging)
            std::exchange(onChanging, nullptr)();
    }
    void EditFocusChanged() override { log.append(QStringLiteral("editChanged %1").arg(GetFocusedIndex().ItemIndex)); }
};

} // namespace

TEST(GridFocus, TheEditStepsComeAfterTheVetoAndAroundTheMove)
{
    QWidget form;
    QXGrids::TQXSimpleDataProvider data;
    data.InsertColumns(0, 1, QStringLiteral("A"), QStringLiteral("n"));
    for (int r = 0; r < 10; ++r)
        data.InsertRow(r, {r});
    auto *grid = new EditingGrid(&form);
    grid->GetOwnedItemProvider()->SetDataSource(&data);
    TQXGridDataColumn *a = grid->AddDataColumn();
    a->SetFieldName(QStringLiteral("A"));
    a->setObjectName(QStringLiteral("A"));
    grid->SetFocusedIndex(grid->GetIndex(1, a), true);
    grid->OnFocuedIndexChanging = [&](TQXGridView *, const TQXGridCellIndex &, bool &) { grid->log.append("changing"); };
    grid->OnFocuedIndexChange = [&](TQXGridView *, const TQXGridCellIndex &) { grid->log.append("change"); };
    grid->log.clear();
    grid->SetFocusedIndex(grid->GetIndex(2, a), true);
    EXPECT_EQ(grid->log, QStringList({"changing", "editChanging 1>2", "change", "editChanged 2"}));

    // A commit that moves the focus itself ends the outer change.
    grid->onChanging = [&] { grid->SetFocusedIndex(grid->GetIndex(7, a), true); };
    grid->SetFocusedIndex(grid->GetIndex(4, a), true);
    EXPECT_EQ(FocusText(grid), "7 A");
    EXPECT_EQ(Selection(grid), "SEL((I:7, C:0),(I:7, C:0))");
}
