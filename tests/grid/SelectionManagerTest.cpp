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
struct SelectionFixture {
    SelectionFixture() { f.Build("A,B,C,D,G[E,F]"); }

    TQXGridCellIndex At(int item, const char *column) { return f.grid->GetIndex(item, f[column]); }
    TQXGridSelectionManager &Selection() { return *f.grid->GetSelectionManager(); }
    QString Texts()
    {
        QStringList texts;
        for (int i = 0; i < Selection().GetCount(); ++i)
            texts.append(Selection().GetItem(i)->ToString());
        return texts.join(' ');
    }

    GridFixture f;
};

// Writes down what a listener hears, item by its text.
class LogListener : public TQXGridSelectionChangeListener {
public:
    void ItemAdded(TQXGridSelectionManager *, TQXGridSelectionItem *item) override { log.append("added " + item->ToString()); }
    void ItemRemoved(TQXGridSelectionManager *, TQXGridSelectionItem *item) override { log.append("removed " + item->ToString()); }
    void ItemChanged(TQXGridSelectionManager *, TQXGridSelectionItem *item) override { log.append("changed " + item->ToString()); }
    void Cleared(TQXGridSelectionManager *) override { log.append("cleared"); }
    QStringList log;
};

QString RangeText(const TQXGridRange &r)
{
    return QStringLiteral("%1..%2 %3..%4").arg(r.R1).arg(r.R2).arg(GridFixture::NameOf(r.C1), GridFixture::NameOf(r.C2));
}

} // namespace

TEST(SelectionManager, ItemsTellTheirAnchorAndMovingEnd)
{
    SelectionFixture s;
    TQXGridSelectionManager &m = s.Selection();
    m.Clear();
    m.Add(s.At(1, "A"), s.At(3, "C"), SelectBlock);
    m.Add(s.At(5, "A"), s.At(2, "D"), SelectRows);
    m.Add(s.At(0, "D"), s.At(7, "B"), SelectColumns);
    m.Add(s.At(0, "E"), s.At(0, "F"), SelectColumns);
    EXPECT_EQ(s.Texts(), "SEL((I:1, C:0),(I:3, C:2)) SEL(R:5,2) SEL(H:3,1) SEL(H:4,4)");
    EXPECT_EQ(m.GetItem(0)->GetLastIndex(), s.At(3, "C"));
    EXPECT_EQ(m.GetItem(1)->GetLastIndex(), s.f.grid->GetIndex(2, static_cast<TQXGridColumn *>(nullptr)));
    EXPECT_EQ(m.GetItem(2)->GetLastIndex().Column, s.f["B"]);
    EXPECT_EQ(m.GetCurrent(), m.GetItem(3));
    EXPECT_EQ(m.GetItem(99), nullptr);
}

// Items hold the cells between their ends, whichever way they were drawn out.
TEST(SelectionManager, ItemsHoldTheCellsBetweenTheirEndsInEitherDirection)
{
    SelectionFixture s;
    TQXGridSelectionManager &m = s.Selection();
    m.Clear();
    TQXGridSelectionItem *upLeft = m.Add(s.At(4, "C"), s.At(2, "A"), SelectBlock);
    TQXGridSelectionItem *upwards = m.Add(s.At(6, "A"), s.At(3, "A"), SelectRows);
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
    m.AddChangeListener(&first);  // once only
    m.Add(s.At(1, "A"), s.At(1, "A"), SelectBlock);
    TQXGridSelectionItem *rows = m.Add(s.At(2, "A"), s.At(3, "A"), SelectRows);
    m.Add(s.At(4, "A"), s.At(4, "B"), SelectBlock);
    rows->Resize(s.At(5, "A"));
    rows->Resize(s.At(5, "C"));  // the same row: nothing moved
    m.ClearOthers(SelectRows);
    m.Remove(rows);
    m.Clear();
    m.Clear();  // nothing left: nothing to tell
    m.Add(s.At(1, "A"), s.At(1, "A"), SelectBlock);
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
    struct Item {
        int r1;
        const char *c1;
        int r2;
        const char *c2;
        TQXGridSelectionStyle style;
    };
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
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SelectionFixture s;
        TQXGridSelectionManager &m = s.Selection();
        m.Clear();
        for (const Item &i : c.items)
            m.Add(s.At(i.r1, i.c1), s.At(i.r2, i.c2), i.style);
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
    TQXGridSelectionItem *tall = m.Add(s.At(1, "B"), s.At(5, "B"), SelectBlock);
    TQXGridSelectionItem *wide = m.Add(s.At(3, "A"), s.At(3, "D"), SelectBlock);
    TQXGridSelectionItem *rows = m.Add(s.At(7, "A"), s.At(8, "A"), SelectRows);
    TQXGridSelectionItem *column = m.Add(s.At(0, "D"), s.At(0, "D"), SelectColumns);
    EXPECT_TRUE(m.Intersects(tall, wide));
    EXPECT_FALSE(m.Intersects(tall, rows));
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
    EXPECT_EQ(m.Merge(item, item), nullptr);
}

TEST(SelectionManager, RangesForACopyFollowTheFirstItemsKind)
{
    struct Item {
        int r1;
        const char *c1;
        int r2;
        const char *c2;
        TQXGridSelectionStyle style;
    };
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
        m.Clear();
        for (const Item &i : c.items)
            m.Add(s.At(i.r1, i.c1), s.At(i.r2, i.c2), i.style);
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
    EXPECT_TRUE(m.IsSingleCell());
    m.Add(s.At(1, "A"), s.At(1, "A"), SelectBlock);
    EXPECT_TRUE(m.IsSingleCell());
    m.Add(s.At(2, "A"), s.At(2, "A"), SelectBlock);
    EXPECT_FALSE(m.IsSingleCell());
    m.ClearAndAdd(s.At(1, "A"), s.At(1, "A"), SelectRows);
    EXPECT_FALSE(m.IsSingleCell());
}
