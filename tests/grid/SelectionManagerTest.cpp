// A grid's selection as tools and copy operations use it: the three kinds of items with their
// text forms, what listeners hear, folding overlapping runs together, and the ranges a copy
// reads.
#include "grid/ColumnTree.h"
#include "support/Errors.h"

#include <qxgrids/grid/SelectionManager.h>

#include <gtest/gtest.h>

#include <functional>

using namespace QXGrids;
using QXTest::GridFixture;

namespace {

// Columns A..D, then a group G holding E and F.
// An item to add, from (row, column) to (row, column).
struct Item {
    // Row and column name of the anchor end; r2 and c2 give the moving end, and Select passes the
    // two to Add in that order.
    int r1;
    const char *c1;
    int r2;
    const char *c2;
    TQXGridSelectionStyle style;
};

struct SelectionFixture {
    SelectionFixture() { f.Build("A,B,C,D,G[E,F]"); }

    // Looks a column up by its name in the fixture and pairs it with an item (row) number.
    TQXGridCellIndex At(int item, const char *column) { return f.grid->GetIndex(item, f[column]); }
    TQXGridSelectionManager &Selection() { return *f.grid->GetSelectionManager(); }
    // Exactly these items, in this order.
    void Select(const QList<Item> &items)
    {
        // Clears first, so the selection holds only the listed items, in list order.
        Selection().Clear();
        for (const Item &i : items)
            Selection().Add(At(i.r1, i.c1), At(i.r2, i.c2), i.style);
    }
    // Space-separated ToString texts of the items, in their order, as the expectations show.
    QString Texts() { return QXTest::SelectionText(f.grid); }

    GridFixture f;
};

// Writes down what a listener hears, item by its text.
class LogListener : public TQXGridSelectionChangeListener {
public:
    // Each callback appends a verb and the item's text, so one log holds the order of every
    // notification; Cleared carries no item.
    void ItemAdded(TQXGridSelectionManager *, TQXGridSelectionItem *item) override { log.append("added " + item->ToString()); }
    void ItemRemoved(TQXGridSelectionManager *, TQXGridSelectionItem *item) override { log.append("removed " + item->ToString()); }
    void ItemChanged(TQXGridSelectionManager *, TQXGridSelectionItem *item) override { log.append("changed " + item->ToString()); }
    void Cleared(TQXGridSelectionManager *) override { log.append("cleared"); }
    QStringList log;
};

// Formats a range as "R1..R2 C1..C2", naming the columns, so expectations read as "2..4 A..C".
QString RangeText(const TQXGridRange &r)
{
    return QStringLiteral("%1..%2 %3..%4").arg(r.R1).arg(r.R2).arg(GridFixture::NameOf(r.C1), GridFixture::NameOf(r.C2));
}

} // namespace

TEST(SelectionManager, ItemsTellTheirAnchorAndMovingEnd)
{
    SelectionFixture s;
    TQXGridSelectionManager &m = s.Selection();
    s.Select({{1, "A", 3, "C", SelectBlock}, {5, "A", 2, "D", SelectRows}, {0, "D", 7, "B", SelectColumns},
              {0, "E", 0, "F", SelectColumns}});
    // A block prints both corners as (I:row, C:column); rows print R:anchor,moving and columns
    // print H:anchor,moving, each in the order drawn (5 then 2, 3 then 1).
    EXPECT_EQ(s.Texts(), "SEL((I:1, C:0),(I:3, C:2)) SEL(R:5,2) SEL(H:3,1) SEL(H:4,4)");
    EXPECT_EQ(m.GetItem(0)->GetLastIndex(), s.At(3, "C"));
    // The moving end of a run of rows carries no column.
    EXPECT_EQ(m.GetItem(1)->GetLastIndex(), s.f.grid->GetIndex(2, static_cast<TQXGridColumn *>(nullptr)));
    EXPECT_EQ(m.GetItem(2)->GetLastIndex().Column, s.f["B"]);
    // The current item is the one added last.
    EXPECT_EQ(m.GetCurrent(), m.GetItem(3));
    EXPECT_EQ(m.GetItem(99), nullptr);
}

// Items hold the cells between their ends, whichever way they were drawn out.
TEST(SelectionManager, ItemsHoldTheCellsBetweenTheirEndsInEitherDirection)
{
    SelectionFixture s;
    TQXGridSelectionManager &m = s.Selection();
    m.Clear();
    // Drawn up and left from (4, C) to (2, A), the block holds rows 2..4 and columns A..C.
    TQXGridSelectionItem *upLeft = m.Add(s.At(4, "C"), s.At(2, "A"), SelectBlock);
    TQXGridSelectionItem *upwards = m.Add(s.At(6, "A"), s.At(3, "A"), SelectRows);
    // A columns item from G to C spans every row (0..9) and, through group G, columns E and F as
    // well.
    TQXGridSelectionItem *leftwards = m.Add(s.At(0, "G"), s.At(0, "C"), SelectColumns);
    const struct {
        TQXGridSelectionItem *item;
        int row;
        const char *column;
        bool contained;
    } cases[] = {
        {upLeft, 3, "B", true},  {upLeft, 2, "C", true},    {upLeft, 5, "B", false}, {upLeft, 3, "D", false},
        {upwards, 3, "D", true}, {upwards, 6, "A", true},    {upwards, 7, "A", false}, {leftwards, 9, "D", true},
        {leftwards, 0, "F", true}, {leftwards, 0, "B", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2 %3").arg(c.item->ToString()).arg(c.row).arg(c.column).toStdString());
        EXPECT_EQ(c.item->Contains(s.At(c.row, c.column)), c.contained);
    }
    EXPECT_EQ(RangeText(upLeft->GetBounds()), "2..4 A..C");
    EXPECT_EQ(RangeText(upwards->GetBounds()), "3..6 A..G");
    EXPECT_EQ(RangeText(leftwards->GetBounds()), "0..9 C..G");
    // Each lookup matches only items of its own kind; row 8 is outside upLeft's rows 2..4, so no
    // block holds (8, A).
    EXPECT_EQ(m.FindRange(s.At(3, "B")), upLeft);
    EXPECT_EQ(m.FindRows(5), upwards);
    EXPECT_EQ(m.FindColumns(s.f["D"]), leftwards);
    EXPECT_EQ(m.FindRange(s.At(8, "A")), nullptr);
}

TEST(SelectionManager, ListenersHearEveryChangeInOrder)
{
    SelectionFixture s;
    TQXGridSelectionManager &m = s.Selection();
    m.Clear();
    LogListener first, second;
    m.AddChangeListener(&first);
    m.AddChangeListener(&second);
    // A listener registered twice is told once, so both logs come out the same.
    m.AddChangeListener(&first);  // once only
    m.Add(s.At(1, "A"), s.At(1, "A"), SelectBlock);
    TQXGridSelectionItem *rows = m.Add(s.At(2, "A"), s.At(3, "A"), SelectRows);
    m.Add(s.At(4, "A"), s.At(4, "B"), SelectBlock);
    rows->Resize(s.At(5, "A"));
    // Resizing within row 5 moves no row boundary, so no "changed" is logged.
    rows->Resize(s.At(5, "C"));  // the same row: nothing moved
    // Drops both blocks, each reported as removed, newest first as the log shows, and keeps the
    // rows item.
    m.ClearOthers(SelectRows);
    m.Remove(rows);
    // Remove has already emptied the selection, so this Clear is silent as well.
    m.Clear();
    m.Clear();  // nothing left: nothing to tell
    m.Add(s.At(1, "A"), s.At(1, "A"), SelectBlock);
    // Dropping the one item is reported as a single "cleared" rather than a "removed", followed by
    // the "added".
    m.ClearAndAdd(s.At(2, "B"), s.At(2, "B"), SelectBlock);
    EXPECT_EQ(first.log, QStringList({"added SEL((I:1, C:0),(I:1, C:0))", "added SEL(R:2,3)",
                                      "added SEL((I:4, C:0),(I:4, C:1))", "changed SEL(R:2,5)",
                                      "removed SEL((I:4, C:0),(I:4, C:1))", "removed SEL((I:1, C:0),(I:1, C:0))",
                                      "removed SEL(R:2,5)", "added SEL((I:1, C:0),(I:1, C:0))", "cleared",
                                      "added SEL((I:2, C:1),(I:2, C:1))"}));
    EXPECT_EQ(second.log, first.log);
    m.RemoveChangeListener(&first);
    m.RemoveChangeListener(&second);
}

TEST(SelectionManager, ARunOfRowsStopsAtTheFirstAndLastItem)
{
    const struct {
        int row;
        const char *text;
    } cases[] = {{-5, "SEL(R:4,0)"}, {50, "SEL(R:4,9)"}, {7, "SEL(R:4,7)"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        SelectionFixture s;
        TQXGridSelectionItem *rows = s.Selection().ClearAndAdd(s.At(4, "A"), s.At(4, "A"), SelectRows);
        rows->Resize(TQXGridCellIndex(s.f.grid, c.row, s.f["A"]));
        EXPECT_EQ(rows->ToString(), c.text);
    }
}

TEST(SelectionManager, NormalizeFoldsOverlappingRunsOfOneKind)
{
    const struct {
        const char *name;
        QList<Item> items;
        const char *texts;
    } cases[] = {
        {"rows 1..3 and 2..6", {{1, "A", 3, "A", SelectRows}, {2, "A", 6, "A", SelectRows}}, "SEL(R:1,6)"},
        {"runs of rows apart", {{1, "A", 2, "A", SelectRows}, {5, "A", 6, "A", SelectRows}}, "SEL(R:1,2) SEL(R:5,6)"},
        {"a chain folds into the first", {{1, "A", 3, "A", SelectRows}, {5, "A", 7, "A", SelectRows}, {2, "A", 6, "A", SelectRows}},
         "SEL(R:1,7)"},
        {"columns: the outermost of the four ends", {{0, "C", 0, "B", SelectColumns}, {0, "D", 0, "C", SelectColumns}},
         "SEL(H:1,3)"},
        {"rows and columns stay apart", {{1, "A", 3, "A", SelectRows}, {0, "B", 0, "B", SelectColumns}},
         "SEL(R:1,3) SEL(H:1,1)"},
        {"a block inside a block goes", {{1, "A", 5, "D", SelectBlock}, {2, "B", 3, "C", SelectBlock}},
         "SEL((I:1, C:0),(I:5, C:3))"},
        {"overlapping blocks both stay", {{1, "A", 3, "B", SelectBlock}, {2, "B", 4, "C", SelectBlock}},
         "SEL((I:1, C:0),(I:3, C:1)) SEL((I:2, C:1),(I:4, C:2))"},
        // Two blocks whose union is a block become that block; none is lost.
        {"blocks over the same rows join", {{1, "A", 3, "B", SelectBlock}, {1, "B", 3, "D", SelectBlock}},
         "SEL((I:1, C:0),(I:3, C:3))"},
        {"blocks over the same columns join", {{1, "A", 3, "B", SelectBlock}, {6, "B", 2, "A", SelectBlock}},
         "SEL((I:1, C:0),(I:6, C:1))"},
        {"a block over a smaller one takes it in", {{2, "B", 3, "C", SelectBlock}, {1, "A", 5, "D", SelectBlock}},
         "SEL((I:1, C:0),(I:5, C:3))"},
        {"a block joins the one it lines up with", {{1, "A", 2, "B", SelectBlock}, {4, "A", 6, "C", SelectBlock}, {5, "A", 8, "C", SelectBlock}},
         "SEL((I:1, C:0),(I:2, C:1)) SEL((I:4, C:0),(I:8, C:2))"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SelectionFixture s;
        TQXGridSelectionManager &m = s.Selection();
        s.Select(c.items);
        // Normalize runs only once every item is in place, so each case folds its whole list.
        m.Normalize();
        EXPECT_EQ(s.Texts(), c.texts);
    }
}

// A crossing of two blocks shares a cell though neither holds a corner of the other.
TEST(SelectionManager, ItemsIntersectWhenTheyShareACell)
{
    SelectionFixture s;
    TQXGridSelectionManager &m = s.Selection();
    m.Clear();
    // The tall block (column B, rows 1..5) and the wide block (row 3, A..D) cross at (3, B).
    TQXGridSelectionItem *tall = m.Add(s.At(1, "B"), s.At(5, "B"), SelectBlock);
    TQXGridSelectionItem *wide = m.Add(s.At(3, "A"), s.At(3, "D"), SelectBlock);
    TQXGridSelectionItem *rows = m.Add(s.At(7, "A"), s.At(8, "A"), SelectRows);
    TQXGridSelectionItem *column = m.Add(s.At(0, "D"), s.At(0, "D"), SelectColumns);
    EXPECT_TRUE(m.Intersects(tall, wide));
    EXPECT_FALSE(m.Intersects(tall, rows));
    // Rows 7..8 and column D share cells such as (7, D); tall lies in column B, so it never meets
    // column D.
    EXPECT_TRUE(m.Intersects(rows, column));
    EXPECT_TRUE(m.Intersects(wide, column));
    EXPECT_FALSE(m.Intersects(tall, column));
}

TEST(SelectionManager, NilArgumentsAreNamed)
{
    SelectionFixture s;
    TQXGridSelectionManager &m = s.Selection();
    TQXGridSelectionItem *item = m.ClearAndAdd(s.At(1, "A"), s.At(1, "A"), SelectBlock);
    const struct {
        const char *name;
        std::function<void()> action;
        const char *message;
    } cases[] = {
        {"Intersects first", [&] { m.Intersects(nullptr, item); }, "Argument 'item1' is nil"},
        {"Intersects second", [&] { m.Intersects(item, nullptr); }, "Argument 'item2' is nil"},
        {"Merge first", [&] { m.Merge(nullptr, item); }, "Argument 'item1' is nil"},
        {"Merge second", [&] { m.Merge(item, nullptr); }, "Argument 'item2' is nil"},
        {"listener", [&] { m.AddChangeListener(nullptr); }, "Argument 'listener' is nil"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QXTest::ErrorOf(c.action), c.message);
    }
    // Merging an item with itself yields no item and raises no error.
    EXPECT_EQ(m.Merge(item, item), nullptr);
}

TEST(SelectionManager, RangesForACopyFollowTheFirstItemsKind)
{
    const struct {
        const char *name;
        QList<Item> items;
        QStringList ranges;
    } cases[] = {
        {"nothing", {}, {}},
        {"rows by first row", {{5, "A", 7, "A", SelectRows}, {2, "A", 1, "A", SelectRows}}, {"1..2 A..G", "5..7 A..G"}},
        {"columns by position", {{0, "D", 0, "D", SelectColumns}, {0, "B", 0, "A", SelectColumns}}, {"0..9 A..B", "0..9 D..D"}},
        {"the first block alone", {{1, "A", 2, "B", SelectBlock}, {5, "C", 6, "D", SelectBlock}}, {"1..2 A..B"}},
        {"a single cell keeps its column", {{4, "E", 4, "E", SelectBlock}}, {"4..4 E..E"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SelectionFixture s;
        TQXGridSelectionManager &m = s.Selection();
        s.Select(c.items);
        QStringList ranges;
        for (const TQXGridRange &r : m.GetRanges())
            ranges.append(RangeText(r));
        EXPECT_EQ(ranges, c.ranges);
    }
}

TEST(SelectionManager, ASingleCellIsNothingOrOneCell)
{
    SelectionFixture s;
    TQXGridSelectionManager &m = s.Selection();
    m.Clear();
    // An empty selection also counts as a single cell; a run covering one row does not.
    EXPECT_TRUE(m.IsSingleCell());
    m.Add(s.At(1, "A"), s.At(1, "A"), SelectBlock);
    EXPECT_TRUE(m.IsSingleCell());
    m.Add(s.At(2, "A"), s.At(2, "A"), SelectBlock);
    EXPECT_FALSE(m.IsSingleCell());
    m.ClearAndAdd(s.At(1, "A"), s.At(1, "A"), SelectRows);
    EXPECT_FALSE(m.IsSingleCell());
}

// Overlapping runs (before they are folded) answer for a row with the one added last.
TEST(SelectionManager, TheNewestItemAnswersForARow)
{
    SelectionFixture s;
    TQXGridSelectionManager &m = s.Selection();
    m.Clear();
    TQXGridSelectionItem *wide = m.Add(s.At(1, "A"), s.At(6, "A"), SelectRows);
    // Drawn 4..3 and added after wide, inner answers for rows 3 and 4, which both runs hold.
    TQXGridSelectionItem *inner = m.Add(s.At(4, "A"), s.At(3, "A"), SelectRows);
    TQXGridSelectionItem *bigBlock = m.Add(s.At(0, "A"), s.At(8, "D"), SelectBlock);
    TQXGridSelectionItem *smallBlock = m.Add(s.At(2, "B"), s.At(2, "C"), SelectBlock);
    TQXGridSelectionItem *column = m.Add(s.At(0, "C"), s.At(0, "C"), SelectColumns);
    const struct {
        int row;
        TQXGridSelectionItem *rows;
        const char *cell;
        TQXGridSelectionItem *block;
    } cases[] = {
        {0, nullptr, "A", bigBlock}, {1, wide, "B", bigBlock}, {3, inner, "B", bigBlock},
        {2, wide, "B", smallBlock},  {2, wide, "D", bigBlock},  {6, wide, "D", bigBlock},
        {7, nullptr, "A", bigBlock}, {9, nullptr, "A", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.row).arg(c.cell).toStdString());
        EXPECT_EQ(m.FindRows(c.row), c.rows);
        EXPECT_EQ(m.FindRange(s.At(c.row, c.cell)), c.block);
    }
    EXPECT_EQ(m.FindColumns(s.f["C"]), column);
    // Column D lies inside bigBlock, but FindColumns only matches columns items.
    EXPECT_EQ(m.FindColumns(s.f["D"]), nullptr);
    // Items that move or go are looked up where they are now.
    inner->Resize(s.At(8, "A"));
    // With its anchor at 4 and its moving end at 8, inner now holds rows 4..8, so row 3 falls back
    // to wide.
    EXPECT_EQ(m.FindRows(7), inner);
    EXPECT_EQ(m.FindRows(3), wide);
    m.Remove(inner);
    EXPECT_EQ(m.FindRows(5), wide);
    EXPECT_EQ(m.FindRows(7), nullptr);
    m.Remove(smallBlock);
    EXPECT_EQ(m.FindRange(s.At(2, "B")), bigBlock);
    m.Clear();
    EXPECT_EQ(m.FindRows(3), nullptr);
    EXPECT_EQ(m.FindRange(s.At(2, "B")), nullptr);
    EXPECT_EQ(m.FindColumns(s.f["C"]), nullptr);
}

// What the grid draws for the rows it shows: the items holding one of them, in their order.
TEST(SelectionManager, ItemsInRowsAreThoseHoldingOneOfThem)
{
    SelectionFixture s;
    TQXGridSelectionManager &m = s.Selection();
    // The block is drawn from row 9 up to row 4; the columns item spans every row.
    s.Select({{1, "A", 2, "A", SelectRows}, {0, "B", 0, "B", SelectColumns}, {9, "A", 4, "B", SelectBlock},
              {6, "A", 6, "A", SelectRows}});
    const struct {
        int first, last;
        const char *texts;
    } cases[] = {
        {0, 0, "SEL(H:1,1)"},
        {2, 3, "SEL(R:1,2) SEL(H:1,1)"},
        {5, 6, "SEL(H:1,1) SEL((I:9, C:0),(I:4, C:1)) SEL(R:6,6)"},
        {10, 20, "SEL(H:1,1)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1..%2").arg(c.first).arg(c.last).toStdString());
        QStringList texts;
        for (const TQXGridSelectionItem *item : m.GetItemsInRows(c.first, c.last))
            texts.append(item->ToString());
        EXPECT_EQ(texts.join(' '), c.texts);
    }
}

// Every other row of a long list, one run each, then one run over all of them: each run is found
// by its row, and the long run folds them all into the first.
TEST(SelectionManager, ManyRunsAreFoundByRowAndFoldIntoOne)
{
    SelectionFixture s;
    TQXGridSelectionManager &m = s.Selection();
    m.Clear();
    constexpr int kRows = 20000;
    // Runs sit two rows apart, so Normalize between adds never folds them, and all 10000 stay.
    for (int row = 0; row < kRows; row += 2) {
        m.Normalize();
        m.Add(TQXGridCellIndex(s.f.grid, row, nullptr), TQXGridCellIndex(s.f.grid, row, nullptr), SelectRows);
    }
    m.Normalize();
    ASSERT_EQ(m.GetCount(), kRows / 2);
    for (int row : {0, 1, 2, 9999, 10000, kRows - 2, kRows - 1}) {
        SCOPED_TRACE(row);
        TQXGridSelectionItem *found = m.FindRows(row);
        // Item i holds row 2i; odd rows lie in no run.
        EXPECT_EQ(found, row % 2 == 0 ? m.GetItem(row / 2) : nullptr);
    }
    // Rows 1000..1009 hold the runs at 1000, 1002, 1004, 1006 and 1008.
    EXPECT_EQ(m.GetItemsInRows(1000, 1009).size(), 5);
    LogListener log;
    m.AddChangeListener(&log);
    // One run from the last row back to 0 overlaps every earlier run.
    m.Add(TQXGridCellIndex(s.f.grid, kRows - 1, nullptr), TQXGridCellIndex(s.f.grid, 0, nullptr), SelectRows);
    m.Normalize();
    m.RemoveChangeListener(&log);
    // Folding keeps the first item, so its anchor 0 leads the text.
    EXPECT_EQ(s.Texts(), QStringLiteral("SEL(R:0,%1)").arg(kRows - 1));
    // 10001 items fold into one: one "added", then a removal and a change for each of the 10000
    // folds, 20001 entries.
    EXPECT_EQ(log.log.size(), 1 + 2 * (kRows / 2));  // added, then a removal and a change per fold
    EXPECT_EQ(m.FindRows(kRows / 2), m.GetItem(0));
}

// The look-ups by row agree with a walk over every item, the newest first, through a long run
// of adds, drags, removals and folds (a fixed sequence of pseudo-random steps).
TEST(SelectionManager, LookUpsByRowAgreeWithAWalkOverEveryItem)
{
    SelectionFixture s;
    TQXGridSelectionManager &m = s.Selection();
    m.Clear();
    const char *columns[] = {"A", "B", "C", "D"};
    quint32 seed = 12345;
    // A linear congruential generator with a fixed seed, so the 600 steps repeat on every run; it
    // takes the state's higher bits modulo bound.
    const auto next = [&seed](int bound) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % quint32(bound));
    };
    // The reference answer: scan from the newest item down for the first of the given style that
    // holds the index.
    const auto walk = [&](TQXGridSelectionStyle style, const TQXGridCellIndex &index) -> TQXGridSelectionItem * {
        for (int i = m.GetCount() - 1; i >= 0; --i)
            if (m.GetItem(i)->GetStyle() == style && m.GetItem(i)->Contains(index))
                return m.GetItem(i);
        return nullptr;
    };
    for (int step = 0; step < 600; ++step) {
        const int action = next(10);
        // Actions 0..4 add an item (as does any step on an empty selection), 5..6 drag one, 7..8
        // remove one and 9 folds.
        if (action < 5 || m.GetCount() == 0) {
            const TQXGridSelectionStyle style = next(2) == 0 ? SelectRows : SelectBlock;
            m.Add(s.At(next(10), columns[next(4)]), s.At(next(10), columns[next(4)]), style);
        } else if (action < 7) {
            m.GetItem(next(m.GetCount()))->Resize(s.At(next(10), columns[next(4)]));
        } else if (action < 9) {
            m.Remove(m.GetItem(next(m.GetCount())));
        } else {
            m.Normalize();
        }
        // Clearing every hundred steps keeps the selection from filling up and exercises lookups
        // after a clear.
        if (step % 100 == 99)
            m.Clear();
        // Rows -1 and 10 lie just outside the fixture's rows, so each lookup is also checked where
        // nothing can match.
        for (int row = -1; row <= 10; ++row) {
            SCOPED_TRACE(QStringLiteral("step %1, row %2").arg(step).arg(row).toStdString());
            ASSERT_EQ(m.FindRows(row), walk(SelectRows, TQXGridCellIndex(s.f.grid, row, nullptr)));
            for (const char *column : columns)
                ASSERT_EQ(m.FindRange(s.At(row, column)), walk(SelectBlock, s.At(row, column)));
            QList<TQXGridSelectionItem *> expected;
            for (int i = 0; i < m.GetCount(); ++i) {
                const TQXGridRange bounds = m.GetItem(i)->GetBounds();
                // An item belongs to rows row..row+1 when its bounds overlap them; expected keeps
                // selection order.
                if (bounds.R1 <= row + 1 && row <= bounds.R2)
                    expected.append(m.GetItem(i));
            }
            ASSERT_EQ(m.GetItemsInRows(row, row + 1), expected);
        }
    }
}
