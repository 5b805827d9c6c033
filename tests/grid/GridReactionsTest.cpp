// What a grid does when its items change: a check mark or a row state repaints that row only,
// while inserts, deletes and updates lay the grid out again; check marks follow their field on
// every refresh without the refresh coming back.
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <functional>
#include <QWidget>

#include <memory>

using namespace QXGrids;

namespace {

// A shown grid over rows (N, Flag) with Flag true on even rows, painted once.
struct ReactionFixture {
    ReactionFixture()
    {
        data.InsertColumns(0, 2, QStringLiteral("N,Flag"), QStringLiteral("n,b"));
        for (int r = 0; r < 20; ++r)
            data.InsertRow(r, {r, r % 2 == 0});
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        grid->GetDisplayOptions()->SetDefaultRowHeight(20);
        grid->AddDataColumn()->SetFieldName(QStringLiteral("N"));
        grid->resize(300, 250);
        form->resize(300, 250);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        grid->repaint();
    }

    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
};

TEST(GridReactions, MarksAndStatesRepaintTheirRowWhileChangesLayOutAgain)
{
    const struct {
        const char *name;
        std::function<void(ReactionFixture &)> change;
        bool relayout;  // the whole grid is laid out and painted again
        int row;        // else: the item whose row alone is repainted
    } cases[] = {
        {"a check mark", [](ReactionFixture &f) { f.grid->GetItemSource()->CheckItem(3, true); }, false, 3},
        {"an insert", [](ReactionFixture &f) { f.data.InsertRow(2, {99, false}); }, true, -1},
        {"a delete", [](ReactionFixture &f) { f.data.RemoveRow(2); }, true, -1},
        {"an update", [](ReactionFixture &f) { f.data.SetData(4, 0, 44); }, true, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReactionFixture f;
        ASSERT_TRUE(f.grid->GetPendingUpdate().isEmpty());
        ASSERT_FALSE(f.grid->IsLayoutNeeded());
        c.change(f);
        EXPECT_EQ(f.grid->IsLayoutNeeded(), c.relayout);
        if (c.relayout) {
            EXPECT_EQ(f.grid->GetPendingUpdate(), QRegion(f.grid->rect()));
        } else {
            const QRect row = f.grid->GetLayoutManager()->ItemRect(c.row);
            const QRect pending = f.grid->GetPendingUpdate().boundingRect();
            EXPECT_EQ(pending.top(), row.top());
            EXPECT_EQ(pending.height(), row.height());
        }
    }
}

TEST(GridReactions, ARefreshResetsTheMarksFromTheirFieldOnce)
{
    ReactionFixture f;
    f.grid->GetCheckBar()->SetVisible(true);
    int notices = 0;
    f.grid->OnCheckItem = [&](TQXGridView *, int, bool) {
        ++notices;
        f.grid->ResetCheckStates();  // a handler that resets again does not loop
        f.grid->RefreshView();
    };
    const auto refresh = [&] {
        f.data.BeginUpdate();
        f.data.EndUpdate(true);
    };
    f.grid->GetCheckBar()->SetResetField(QStringLiteral("Flag"));
    refresh();
    EXPECT_EQ(notices, 10);  // one per mark that changed: the even rows
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(f.grid->GetItem(i)->IsChecked(), i % 2 == 0) << i;
    // A data refresh makes the items anew: their marks come back from the field, once each.
    notices = 0;
    refresh();
    EXPECT_EQ(notices, 10);
    EXPECT_TRUE(f.grid->GetItem(4)->IsChecked());
}

// The repaint operations touch only the rows they name, each taken to a laid-out row, and
// nothing while updates are locked.
TEST(GridReactions, RowAndCellRepaintsCoverOnlyWhatTheyName)
{
    const struct {
        const char *name;
        std::function<void(TQXGridView *)> repaint;
        int firstRow, lastRow;  // laid-out rows the pending update spans; -1: none
        bool cell;              // only the cell of item 2, column 0
    } cases[] = {
        {"one row", [](TQXGridView *g) { g->RefreshDataRow(2); }, 2, 2, false},
        {"a range", [](TQXGridView *g) { g->InvalidateItems(1, 3); }, 1, 3, false},
        {"a range past the rows", [](TQXGridView *g) { g->InvalidateItems(5, 500); }, 5, -2, false},
        {"a row not laid out", [](TQXGridView *g) { g->InvalidateItem(500); }, -1, -1, false},
        {"one cell", [](TQXGridView *g) { g->RefreshDataCell(g->GetIndex(2, 0)); }, 2, 2, true},
        {"while updates are locked",
         [](TQXGridView *g) {
             g->BeginUpdate();
             g->InvalidateItems(0, 3);
             g->RefreshDataCell(g->GetIndex(2, 0));
         },
         -1, -1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReactionFixture f;
        ASSERT_TRUE(f.grid->GetPendingUpdate().isEmpty());
        c.repaint(f.grid);
        const QRect pending = f.grid->GetPendingUpdate().boundingRect();
        if (c.firstRow < 0) {
            EXPECT_TRUE(pending.isEmpty());
            continue;
        }
        const TQXAbstractGridLayoutManager &layout = *f.grid->GetLayoutManager();
        if (c.cell) {
            const TQXGridCellElement *cell = f.grid->GetCellView(f.grid->GetBody(), f.grid->GetIndex(2, 0));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(pending, f.grid->GetInvalidateRect(cell));
            EXPECT_LT(pending.width(), layout.ItemRect(2).width());
            continue;
        }
        const int lastRow = c.lastRow == -2 ? layout.FixedItemCount() + layout.ItemCount() - 1 : c.lastRow;
        EXPECT_EQ(pending.top(), layout.ItemRect(c.firstRow).top());
        // A last row cut by the window's edge is marked as far as the window reaches.
        EXPECT_EQ(pending.bottom(), std::min(layout.ItemRect(lastRow).bottom(), f.grid->height() - 1));
        EXPECT_EQ(pending.left(), 0);
    }
}

// Settings stored in bulk: no refresh until the loading ends, then the fixed rows reach the
// item source and the grid lays out once.
TEST(GridReactions, LoadingDefersTheRefreshUntilItEnds)
{
    ReactionFixture f;
    f.grid->BeginLoading();
    f.grid->GetFixedRows()->SetCount(2);
    f.grid->AddDataColumn()->SetFieldName(QStringLiteral("Flag"));
    f.grid->GetItemSource()->SetFixed(0, true, true);  // as a source assigned while loading would be
    EXPECT_FALSE(f.grid->IsLayoutNeeded());
    EXPECT_TRUE(f.grid->GetPendingUpdate().isEmpty());
    f.grid->EndLoading();
    EXPECT_TRUE(f.grid->IsLayoutNeeded());
    EXPECT_EQ(f.grid->GetPendingUpdate(), QRegion(f.grid->rect()));
    f.grid->repaint();
    EXPECT_EQ(f.grid->GetLayoutManager()->FixedItemCount(), 2);
    EXPECT_EQ(f.grid->GetDataColumn(QStringLiteral("Flag"))->GetDataIndex(), 1);
}

} // namespace
