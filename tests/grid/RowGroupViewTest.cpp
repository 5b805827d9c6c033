// The grouped rows of a grid: the bar of level columns with their expanders, group header and
// footer rows placed at their levels' indentation with footer cells under the data cells, the
// fixed twins of footer rows, what a group header row and an expand handle draw, and the
// delegate's pools of group rows.
#include "grid/RenderProbe.h"
#include "support/Errors.h"

#include <qxgrids/controls/OrvoGridLayoutManager.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/grid/ColumnGroup.h>
#include <qxgrids/grid/GridCells.h>
#include <qxgrids/grid/GridDelegate.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridParts.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>
#include <qxgrids/grid/RowGroupElements.h>
#include <qxgrids/model/GroupedItemProvider.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

using namespace QXGrids;
using QXTest::BoxOf;
using QXTest::ErrorOf;

namespace {

// A grid whose layout manager shows grouped rows.
class GroupingGrid : public TQXGridView {
public:
    explicit GroupingGrid(QWidget *parent) : TQXGridView(parent, DeferSetUp{}) { SetUp(); }

protected:
    std::unique_ptr<TQXAbstractGridLayoutManager> CreateLayoutManager() override
    {
        return std::make_unique<TQXOrvoGridLayoutManager>(this);
    }
};

// Twelve rows grouped on two levels, all expanded: G1 = r / 6 makes two level-1 groups, G2 =
// r / 3 two level-2 groups of three rows in each. With the headers and footers of both levels
// (the default style) the items are
//    0 H1   1 H2   2-4 rows   5 F2   6 H2   7-9 rows   10 F2   11 F1
//   12 H1  13 H2  14-16 rows 17 F2  18 H2  19-21 rows  22 F2   23 F1
// Columns V, W and X are 80 wide; rows 20, header 24, footer 30 high; indent 20.
struct GroupedScene {
    explicit GroupedScene(QSize size = QSize(400, 600))
    {
        data.InsertColumns(0, 5, QStringLiteral("G1,G2,V,W,X"), QStringLiteral("n,n,n,t,n"));
        data.BeginUpdate();
        for (int r = 0; r < 12; ++r)
            data.InsertRow(r, {r / 6, r / 3, r, QStringLiteral("w%1").arg(r), r * 10});
        data.EndUpdate(true);
        grid->setStyle(probe.Style());
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        grouped = TQXGridGroupedItemProvider::Create(grid->GetOwnedItemProvider());
        grouped->SetExpandWhenGrouping(true);
        grouped->GroupBy({0, 1});
        grid->SetItemSource(grouped.get());
        for (const char *field : {"V", "W", "X"}) {
            TQXGridDataColumn *column = grid->AddDataColumn();
            column->SetFieldName(QString::fromLatin1(field));
            column->SetWidth(80);
            columns.push_back(column);
        }
        grid->GetDisplayOptions()->SetDefaultRowHeight(20);
        grid->GetDisplayOptions()->SetVScrollBar(false);
        grid->GetDisplayOptions()->SetHScrollBar(false);
        grid->GetHeader()->SetHeight(24);
        grid->GetFooter()->SetHeight(30);
        grid->GetFooter()->SetVisible(true);
        grid->resize(size);
        LayOut();
    }

    QImage Render(const QString &name = QString())
    {
        QImage image(grid->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        grid->render(&image);
        if (!name.isEmpty())
            image.save(QDir::temp().filePath(name + QStringLiteral(".png")));
        return image;
    }
    void LayOut()
    {
        grid->InvalidateLayout();
        Render();
    }

    TQXGridRowGroupElement &View() { return *grid->GetRowGroupView(); }
    TQXAbstractGridLayoutManager &Layout() { return *grid->GetLayoutManager(); }
    // The group rows in use showing the item; nil when there is none.
    TQXGridRowGroupHeaderElement *Header(int item)
    {
        for (int k = 0; k < View().GetHeaderCount(); ++k)
            if (View().GetHeader(k)->GetIndex() == item)
                return View().GetHeader(k);
        return nullptr;
    }
    TQXGridRowGroupFooterElement *Footer(int item, bool fixed = false)
    {
        for (int k = 0; k < View().GetFooterCount(); ++k) {
            TQXGridRowGroupFooterElement *row = fixed ? View().GetFixedFooter(k) : View().GetFooter(k);
            if (row->GetIndex() == item)
                return row;
        }
        return nullptr;
    }
    // The items beside which the level's column shows an expander, top down.
    std::vector<int> Expanders(int level)
    {
        std::vector<int> items;
        TQXGridRowGroupIndicatorElement *indicator = View().GetIndicator(level);
        for (int k = 0; k < indicator->GetExpanderCount(); ++k)
            items.push_back(indicator->GetExpander(k)->GetIndex());
        return items;
    }
    TQXGridRowGroupExpandHandle *Handle(int level, int item)
    {
        TQXGridRowGroupIndicatorElement *indicator = View().GetIndicator(level);
        for (int k = 0; k < indicator->GetExpanderCount(); ++k)
            if (indicator->GetExpander(k)->GetIndex() == item)
                return indicator->GetExpander(k)->GetHandle();
        return nullptr;
    }

    const QXTest::RenderProbe probe;  // the Fusion style
    TQXSimpleDataProvider data;
    std::unique_ptr<TQXGridGroupedItemProvider> grouped;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    GroupingGrid *grid = new GroupingGrid(form.get());
    std::vector<TQXGridDataColumn *> columns;
};

QRect SceneRect(const TQXSprite *sprite) { return sprite->BoundsByContainer().toRect(); }

// --- Geometry ------------------------------------------------------------------------------------------

TEST(RowGroupView, TheBarHasAColumnPerLevelAndGroupRowsStartAtTheirLevelsIndentation)
{
    GroupedScene f;
    TQXAbstractGridLayoutManager &layout = f.Layout();
    TQXGridRowGroupElement &view = f.View();
    ASSERT_TRUE(layout.IsRowGrouped());
    EXPECT_EQ(layout.RowGroupLevels(), 2);
    EXPECT_EQ(view.GetLevelCount(), 2);
    EXPECT_EQ(layout.RowGroupBarWidth(), 40);
    EXPECT_TRUE(view.GetVisible());
    EXPECT_EQ(view.GetBounds().toRect(), layout.RowGroupBounds());
    EXPECT_EQ(layout.BodyBounds().left(), layout.RowGroupBounds().left() + 40);

    const int h = int(view.GetHeight());
    ASSERT_EQ(view.GetIndicatorCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view.GetIndicator(i)->GetBounds().toRect(), QRect(20 * i, 0, 20, h - 30));
        EXPECT_EQ(view.GetIndicator(i)->GetHead()->GetBounds().toRect(), QRect(0, 0, 20, 24));
        EXPECT_EQ(view.GetFoot(i)->GetBounds().toRect(), QRect(20 * i, 0, 20, 30));
    }
    EXPECT_EQ(view.GetFooterElement()->GetBounds().toRect(), QRect(0, h - 30, int(view.GetWidth()), 30));
    EXPECT_EQ(view.GetBodyElement()->GetBounds().toRect(), QRect(0, 24, int(view.GetWidth()), h - 54));

    EXPECT_EQ(view.GetHeaderCount(), 6);
    EXPECT_EQ(view.GetFooterCount(), 6);
    EXPECT_EQ(view.GetFixedFooterCount(), 6);
    struct Case {
        int item;
        bool header;
        int left, indents;
    };
    const Case cases[] = {
        {0, true, 20, 0},  {1, true, 40, 0},  {6, true, 40, 0},   {12, true, 20, 0},
        {5, false, 40, 0}, {10, false, 40, 0}, {11, false, 20, 20}, {23, false, 20, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        TQXGridItemElement *row = c.header ? static_cast<TQXGridItemElement *>(f.Header(c.item)) : f.Footer(c.item);
        ASSERT_NE(row, nullptr);
        const QRect item = layout.ItemBounds(c.item);  // no fixed rows, top index 0
        EXPECT_EQ(row->GetBounds().toRect(), QRect(c.left, item.y(), int(view.GetWidth()) - c.left, 20));
        if (!c.header) {
            EXPECT_EQ(f.Footer(c.item)->GetIndents(), c.indents);
        }
    }
    // Every data row is laid out in the body as without grouping, and no group row is.
    EXPECT_EQ(f.grid->GetRowView(2, false)->GetBounds().toRect(), QRect(0, 40, 240, 20));
    EXPECT_EQ(f.grid->GetRowView(0, false), nullptr);
}

TEST(RowGroupView, TheLevelsFollowTheGroupingAtEveryLayout)
{
    GroupedScene f;
    struct Case {
        QList<int> fields;
        int levels;
    };
    for (const Case &c : {Case{{0}, 1}, Case{{}, 0}, Case{{1, 0}, 2}}) {
        f.grouped->GroupBy(c.fields);
        f.LayOut();
        SCOPED_TRACE(c.levels);
        EXPECT_EQ(f.Layout().RowGroupLevels(), c.levels);
        EXPECT_EQ(f.Layout().RowGroupBarWidth(), 20 * c.levels);
        EXPECT_EQ(f.View().GetVisible(), c.levels > 0);
        if (c.levels > 0) {
            EXPECT_EQ(f.View().GetIndicatorCount(), c.levels);
        }
    }
}

TEST(RowGroupView, FooterCellsLineUpWithTheDataCellsAboveThem)
{
    GroupedScene f;
    TQXGridRowElement *dataRow = f.grid->GetRowView(2, false);
    ASSERT_NE(dataRow, nullptr);
    const int viewLeft = SceneRect(&f.View()).left();
    struct Case {
        int item;  // a level-1 footer and a level-2 footer
        int level;
    };
    for (const Case &c : {Case{11, 1}, Case{5, 2}}) {
        SCOPED_TRACE(c.item);
        TQXGridRowGroupFooterElement *footer = f.Footer(c.item);
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->GetIndents(), 20 * (2 - c.level));
        for (TQXGridDataColumn *column : f.columns) {
            const QRect cell = SceneRect(footer->GetCell(column));
            const QRect data = SceneRect(dataRow->GetCell(column));
            EXPECT_EQ(cell.right(), data.right()) << column->GetFieldName().toStdString();
            // The first column's cell also covers the indentation, from the row's own start.
            EXPECT_EQ(cell.left(), column->GetDisplayIndex() == 0 ? viewLeft + 20 * c.level : data.left());
        }
        // The cells are addressed to the footer item and drawn with the footer cell renderer.
        auto *first = dynamic_cast<TQXGridRowGroupFooterCellElement *>(footer->GetCell(f.columns[0]));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetIndex().ItemIndex, c.item);
        EXPECT_EQ(first->GetRenderer(), f.grid->GetDelegate()->GetRowGroupFooterCellRenderer());
        EXPECT_EQ(first->GetName(), "rowGroupFooterCell");
    }
}

// A column group in a footer row holds a footer cell per child, placed as the data group cell
// places the row's cells.
TEST(RowGroupView, AColumnGroupsFooterCellHoldsACellPerChildUnderTheDataCells)
{
    GroupedScene f;
    TQXGridColumnGroup *group = f.grid->AddColumnGroup();
    TQXGridDataColumn *y = f.grid->AddDataColumn(group);
    y->SetFieldName(QStringLiteral("V"));
    y->SetWidth(50);
    TQXGridDataColumn *z = f.grid->AddDataColumn(group);
    z->SetFieldName(QStringLiteral("X"));
    z->SetWidth(70);
    group->SetWidth(120);
    f.LayOut();
    TQXGridRowGroupFooterElement *footer = f.Footer(11);
    ASSERT_NE(footer, nullptr);
    auto *cell = dynamic_cast<TQXGridRowGroupFooterGroupCellElement *>(footer->GetCell(group));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetName(), "rowGroupFooterGroupCell");
    auto *data = dynamic_cast<TQXGridGroupCellElement *>(f.grid->GetRowView(2, false)->GetCell(group));
    ASSERT_NE(data, nullptr);
    for (TQXGridDataColumn *child : {y, z}) {
        SCOPED_TRACE(child->GetWidth());
        auto *inner = dynamic_cast<TQXGridRowGroupFooterCellElement *>(cell->GetCell(child));
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->GetIndex().ItemIndex, 11);
        EXPECT_EQ(inner->GetIndex().Column, child);
        EXPECT_EQ(inner->GetRenderer(), f.grid->GetDelegate()->GetRowGroupFooterCellRenderer());
        const QRect mine = SceneRect(inner), theirs = SceneRect(data->GetCell(child));
        EXPECT_EQ(mine.left(), theirs.left());
        EXPECT_EQ(mine.width(), theirs.width());
    }
}

TEST(RowGroupView, WithAFixedColumnTheFixedTwinStaysWhileTheScrolledFooterMoves)
{
    GroupedScene f(QSize(250, 600));
    f.grid->GetFixedCols()->SetCount(1);
    f.LayOut();
    const int viewLeft = SceneRect(&f.View()).left();
    const int fixedWidth = f.Layout().FixedWidth();
    ASSERT_EQ(fixedWidth, 83);  // the column and its bar

    struct Seen {
        QRect twin, twinCell, scrolledCell;
        int twinLeft, rowLeft;
    };
    const auto look = [&](int item) {
        TQXGridRowGroupFooterElement *twin = f.Footer(item, true);
        TQXGridRowGroupFooterElement *scrolled = f.Footer(item);
        EXPECT_TRUE(twin->GetVisible());
        EXPECT_EQ(twin->GetCell(f.columns[1]), nullptr);  // the twin holds the fixed column only
        return Seen{SceneRect(twin), SceneRect(twin->GetCell(f.columns[0])), SceneRect(scrolled->GetCell(f.columns[1])),
                    int(twin->GetLeft()), int(scrolled->GetLeft())};
    };
    const Seen before = look(11);  // a level-1 footer
    EXPECT_EQ(before.twinLeft, 20);
    EXPECT_EQ(before.rowLeft, 20 + fixedWidth);
    EXPECT_EQ(before.twinCell.left(), viewLeft + 20);
    EXPECT_EQ(before.twinCell.right(), SceneRect(f.grid->GetRowView(2, true)->GetCell(f.columns[0])).right());
    const auto sameColumns = [](const QRect &a, const QRect &b) { return a.left() == b.left() && a.right() == b.right(); };
    EXPECT_TRUE(sameColumns(before.scrolledCell, SceneRect(f.grid->GetRowView(2, false)->GetCell(f.columns[1]))));

    f.grid->SetLeftPos(30);
    f.LayOut();
    ASSERT_EQ(f.grid->GetLeftPos(), 30);
    const Seen after = look(11);
    EXPECT_EQ(after.twin, before.twin);
    EXPECT_EQ(after.twinCell, before.twinCell);
    EXPECT_EQ(after.rowLeft, before.rowLeft);
    EXPECT_EQ(after.scrolledCell, before.scrolledCell.translated(-30, 0));
    EXPECT_TRUE(sameColumns(after.scrolledCell, SceneRect(f.grid->GetRowView(2, false)->GetCell(f.columns[1]))));

    // Without fixed columns the twins are not shown.
    f.grid->GetFixedCols()->SetCount(0);
    f.LayOut();
    for (int k = 0; k < f.View().GetFixedFooterCount(); ++k)
        EXPECT_FALSE(f.View().GetFixedFooter(k)->GetVisible());
}

TEST(RowGroupView, ExpandersStandBesideTheRowsThatOpenAGroupOfTheirLevel)
{
    GroupedScene f(QSize(400, 300));  // a body of 246 pixels: 13 rows laid out
    struct Case {
        const char *name;
        TQXGridGroupExpandedStyle style;
        int top;
        std::vector<int> level1, level2;
    };
    const Case cases[] = {
        {"headers and footers", ExpandedBoth, 0, {0, 12}, {1, 6}},
        {"scrolled by a row", ExpandedBoth, 1, {12}, {1, 6, 13}},
        {"the first group's rows gone", ExpandedBoth, 7, {12}, {13, 18}},
        // Footers lead their groups and carry the control: F1 0, F2 1, F2 5, F1 9, F2 10.
        {"leading footers", ExpandedFooter, 0, {0, 9}, {1, 5, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f.grouped->SetExpandedStyle(c.style);
        f.grid->SetTopIndex(c.top);
        f.LayOut();
        ASSERT_EQ(f.grid->GetTopIndex(), c.top);
        EXPECT_EQ(f.Expanders(0), c.level1);
        EXPECT_EQ(f.Expanders(1), c.level2);
    }

    // An expander spans its row beside the rows (below the header) and its handle the expander.
    f.grouped->SetExpandedStyle(ExpandedBoth);
    f.grid->SetTopIndex(1);
    f.LayOut();
    TQXGridRowGroupIndicatorExpander *expander = f.View().GetIndicator(1)->GetExpander(1);
    ASSERT_EQ(expander->GetIndex(), 6);
    EXPECT_EQ(expander->GetBounds().toRect(), QRect(0, 24 + f.Layout().ItemBounds(5).y(), 20, 20));
    EXPECT_EQ(expander->GetHandle()->GetBounds().toRect(), QRect(0, 0, 20, 20));
    EXPECT_EQ(expander->GetHandle()->GetItem(), f.grid->GetItem(6));
    EXPECT_EQ(expander->GetHandle()->GetName(), "rowGroupIndicatorExpander");
}

// A fixed row (source row 0) stays on top; the groups are made of the other rows and their rows
// follow it and its bar: 0 fixed, 1 H1, 2 H2, 3-4 rows, 5 F2, 6 H2, 7-9 rows, 10 F2, 11 F1, 12 H1.
TEST(RowGroupView, GroupRowsAndExpandersFollowTheFixedRows)
{
    GroupedScene f(QSize(400, 300));
    f.grid->GetFixedRows()->SetCount(1);
    f.grid->GetFixedRows()->SetBarHeight(3);
    f.LayOut();
    ASSERT_EQ(f.Layout().FixedItemCount(), 1);
    ASSERT_NE(dynamic_cast<TQXGridGroupItem *>(f.grid->GetItem(1)), nullptr);
    struct Case {
        int top;
        std::vector<int> level1, level2;
        int header, headerTop;  // a level-2 header and its row's top in the body
    };
    for (const Case &c : {Case{0, {1, 12}, {2, 6}, 2, 43}, Case{1, {12}, {2, 6, 13}, 2, 23}}) {
        SCOPED_TRACE(c.top);
        f.grid->SetTopIndex(c.top);
        f.LayOut();
        EXPECT_EQ(f.Expanders(0), c.level1);
        EXPECT_EQ(f.Expanders(1), c.level2);
        ASSERT_NE(f.Header(c.header), nullptr);
        EXPECT_EQ(f.Header(c.header)->GetBounds().toRect(), QRect(40, c.headerTop, int(f.View().GetWidth()) - 40, 20));
        EXPECT_EQ(f.View().GetIndicator(1)->GetExpander(0)->GetBounds().toRect(), QRect(0, 24 + c.headerTop, 20, 20));
    }
}

// --- Pictures ------------------------------------------------------------------------------------------

bool IsWhite(QRgb c) { return qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) > 235; }
bool IsYellow(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 100; }

// Where a level's column meets a row, in scene coordinates. Fills leave the first pixel column
// of an element to what is below it (the white background here), as every cell of the grid
// does; the areas start after it.
QRect SignArea(GroupedScene &f, int level, const QRect &row)
{
    return QRect(SceneRect(&f.View()).left() + 20 * (level - 1) + 1, row.top(), 19, row.height());
}

TEST(RowGroupView, AGroupHeaderRowShowsItsSignAndItsLabelOnceAtItsLevel)
{
    GroupedScene f;
    const QImage image = f.Render(QStringLiteral("qxgrids-rowgroup"));
    const int viewLeft = SceneRect(&f.View()).left();
    for (const int item : {0, 1}) {
        const int level = item + 1;
        SCOPED_TRACE(level);
        const QRect row = SceneRect(f.Header(item)).adjusted(0, 1, 0, -1);  // inside its top and bottom edges
        // The sign: the level's column holds a white chevron, about 10 x 10 and centred.
        const QRect sign = BoxOf(image, IsWhite, SignArea(f, level, row));
        ASSERT_FALSE(sign.isEmpty());
        EXPECT_LE(sign.width(), 11);
        EXPECT_LE(sign.height(), 11);
        EXPECT_NEAR(sign.center().x(), SignArea(f, level, row).center().x(), 1.5);
        EXPECT_NEAR(sign.center().y(), row.center().y(), 1.5);
        // Nothing white in the column of the outer level beside it.
        if (level > 1) {
            EXPECT_EQ(BoxOf(image, IsWhite, SignArea(f, level - 1, row)), QRect());
        }

        // The label: white text once, from the level's indentation, as wide as the text.
        TQXGridCell *cell = f.grid->GetRowGroup()->GetHeaderCell(item);
        const QString text = cell->GetDisplayText();
        ASSERT_TRUE(text.startsWith(QStringLiteral("G%1 : ").arg(level))) << text.toStdString();
        const int textWidth = int(TQXDrawingContext::MeasureText(text, cell->GetStyles()->GetFont()).width());
        const int labelLeft = viewLeft + 20 * level;
        const QRect label = BoxOf(image, IsWhite, QRect(labelLeft + 1, row.top(), row.right() - labelLeft - 1, row.height()));
        ASSERT_FALSE(label.isEmpty());
        EXPECT_EQ(row.right(), SceneRect(&f.View()).right());  // to where the columns end
        EXPECT_GE(label.left(), labelLeft);
        EXPECT_LE(label.left(), labelLeft + 6);
        EXPECT_NEAR(label.width(), textWidth, 4);
        // No second sign drawn as text anywhere on the row.
        EXPECT_EQ(BoxOf(image, IsYellow, QRect(0, row.top(), image.width(), row.height())), QRect());
    }
}

TEST(RowGroupView, CollapsingAGroupRedrawsItsHandleAsARightwardChevron)
{
    GroupedScene f;
    const auto chevron = [&](int level, int item, const char *picture = "qxgrids-rowgroup-open") {
        const QImage image = f.Render(QString::fromLatin1(picture));
        return BoxOf(image, IsWhite, SignArea(f, level, SceneRect(f.Header(item)).adjusted(0, 1, 0, -1)));
    };
    struct Case {
        int level, item, hidden;  // the items the group's rows took
    };
    for (const Case &c : {Case{2, 6, 4}, Case{1, 12, 11}}) {
        SCOPED_TRACE(c.item);
        const int items = f.grid->GetItemCount();
        const QRect open = chevron(c.level, c.item);
        EXPECT_GT(open.width(), open.height());  // pointing down

        TQXGridRowGroupExpandHandle *handle = f.Handle(c.level - 1, c.item);
        ASSERT_NE(handle, nullptr);
        handle->Toggle();
        EXPECT_FALSE(handle->GetGroup()->GetExpanded());
        EXPECT_EQ(f.grid->GetItemCount(), items - c.hidden);
        const QRect closed = chevron(c.level, c.item, "qxgrids-rowgroup-closed");
        EXPECT_GT(closed.height(), closed.width());  // pointing right

        f.Handle(c.level - 1, c.item)->Toggle();
        EXPECT_EQ(f.grid->GetItemCount(), items);
        const QRect reopened = chevron(c.level, c.item);
        EXPECT_EQ(reopened, open);
    }
}

// --- Pools and failures ----------------------------------------------------------------------------------

TEST(RowGroupView, TheDelegateLendsGroupRowsFromTheirOwnPools)
{
    GroupedScene f;
    TQXGridDelegate &delegate = *f.grid->GetDelegate();
    struct Case {
        int item;
        const char *name;
        IQXGridItemRenderer *renderer;
        std::function<int()> pooled;
    };
    const Case cases[] = {
        {0, "rowGroupHeaderView", delegate.GetRowGroupHeaderRenderer(), [&] { return delegate.GetPooledRowGroupHeaderViewCount(); }},
        {5, "rowGroupFooterView", delegate.GetRowGroupFooterRenderer(), [&] { return delegate.GetPooledRowGroupFooterViewCount(); }},
        {2, "rowView", delegate.GetRowRenderer(), [&] { return delegate.GetPooledRowViewCount(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int idle = c.pooled();
        std::unique_ptr<TQXGridItemElement> view = delegate.BorrowItemView(f.grid->GetItem(c.item), c.item);
        EXPECT_EQ(view->GetName(), c.name);
        EXPECT_EQ(view->GetIndex(), c.item);
        EXPECT_EQ(view->GetRenderer(), c.renderer);
        EXPECT_EQ(c.pooled(), std::max(idle - 1, 0));
        TQXGridItemElement *lent = view.get();
        delegate.ReturnItemView(std::move(view));
        EXPECT_EQ(c.pooled(), std::max(idle, 1));
        std::unique_ptr<TQXGridItemElement> again = delegate.BorrowItemView(f.grid->GetItem(c.item), c.item);
        EXPECT_EQ(again.get(), lent);
        delegate.ReturnItemView(std::move(again));
    }
    // Group rows were measured through pooled views: laying out again makes none.
    const int headers = delegate.GetPooledRowGroupHeaderViewCount();
    f.LayOut();
    EXPECT_EQ(delegate.GetPooledRowGroupHeaderViewCount(), headers);
}

TEST(RowGroupView, AccessorsOutsideTheirRangeAndCellsWithoutAGridFailAsAssertions)
{
    GroupedScene f;
    TQXGridRowGroupElement &view = f.View();
    TQXGridRowGroupIndicatorElement *level1 = view.GetIndicator(0);
    auto free1 = TQXSprite::CreateFree<TQXGridRowGroupHeaderCellElement>();
    auto free2 = TQXSprite::CreateFree<TQXGridRowGroupFooterCellElement>();
    struct Case {
        const char *name;
        std::function<void()> call;
        QString message;
    };
    const Case cases[] = {
        {"indicator", [&] { view.GetIndicator(2); }, "index is invalid: 2"},
        {"header", [&] { view.GetHeader(-1); }, "index is invalid: -1"},
        {"footer", [&] { view.GetFooter(6); }, "index is invalid: 6"},
        {"fixed footer", [&] { view.GetFixedFooter(6); }, "index is invalid: 6"},
        {"expander", [&] { level1->GetExpander(level1->GetExpanderCount()); }, "index is invalid: 2"},
        {"header cell", [&] { free1->GetModel(); }, "cell is nil"},
        {"footer cell", [&] { free2->GetModel(); }, "cell is nil"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString error = ErrorOf(c.call);
        EXPECT_TRUE(error.startsWith(c.message + QStringLiteral(" (RowGroupElements.cpp, line "))) << error.toStdString();
    }
    EXPECT_THROW(view.GetIndicator(2), EAssertionFailed);
    EXPECT_EQ(ErrorOf([&] { TQXSprite::CreateFree<TQXGridRowGroupElement>(f.grid, nullptr); }), "model");
}

} // namespace
