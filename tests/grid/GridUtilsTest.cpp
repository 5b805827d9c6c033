// Questions tools ask of a grid: its leaf columns in display order, the first and last data
// column, the data area a view may draw in, and where the focused cell is.
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/ColumnGroup.h>
#include <qxgrids/grid/ColumnHeader.h>
#include <qxgrids/grid/GridLines.h>
#include <qxgrids/grid/GridUtils.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

using namespace QXGrids;

namespace {

// Columns A, G = (B, H = (), C), D of 80 pixels each; H is an empty group.
struct UtilsFixture {
    UtilsFixture()
    {
        data.InsertColumns(0, 1, QStringLiteral("N"), QStringLiteral("n"));
        for (int r = 0; r < 30; ++r)
            data.InsertRow(r, {r});
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        a = Data(nullptr, "A");
        g = grid->AddColumnGroup();
        g->setObjectName(QStringLiteral("G"));
        b = Data(g, "B");
        h = grid->AddColumnGroup(g);
        h->setObjectName(QStringLiteral("H"));
        c = Data(g, "C");
        d = Data(nullptr, "D");
        form->resize(300, 250);
        grid->setGeometry(0, 0, 300, 250);
    }

    TQXGridDataColumn *Data(TQXGridColumnGroup *parent, const char *name)
    {
        TQXGridDataColumn *column = grid->AddDataColumn(parent);
        column->setObjectName(QString::fromLatin1(name));
        column->SetFieldName(QStringLiteral("N"));
        column->SetWidth(80);
        return column;
    }

    void Show()
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        grid->repaint();
    }

    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
    TQXGridDataColumn *a, *b, *c, *d;
    TQXGridColumnGroup *g, *h;
};

QString Names(const QList<TQXGridColumn *> &columns)
{
    QStringList names;
    for (TQXGridColumn *column : columns)
        names.append(column->objectName());
    return names.join(' ');
}

QString Name(const TQXGridColumn *column) { return column ? column->objectName() : QStringLiteral("-"); }

} // namespace

TEST(GridUtils, LeafColumnsAndTheEdgeDataColumnsFollowWhatShows)
{
    const struct {
        const char *name;
        std::function<void(UtilsFixture &)> change;
        const char *leaves, *withHeaders, *first, *last;
    } cases[] = {
        {"all shown", [](UtilsFixture &) {}, "A B H C D", "A G B H C D", "A", "D"},
        {"group header hidden", [](UtilsFixture &f) { f.g->GetGroupHeader()->SetVisible(false); }, "A B H C D",
         "A B H C D", "A", "D"},
        {"edges hidden", [](UtilsFixture &f) { f.a->SetVisible(false), f.d->SetVisible(false); }, "B H C",
         "G B H C", "B", "C"},
        {"group emptied", [](UtilsFixture &f) { f.b->SetVisible(false), f.h->SetVisible(false), f.c->SetVisible(false); },
         "A G D", "A G D", "A", "D"},
        {"nothing shown", [](UtilsFixture &f) { f.a->SetVisible(false), f.g->SetVisible(false), f.d->SetVisible(false); },
         "", "", "-", "-"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UtilsFixture f;
        c.change(f);
        f.grid->ResetColumnIndicies();
        EXPECT_EQ(Names(GetLeafColumns(f.grid, false)), QString::fromLatin1(c.leaves));
        EXPECT_EQ(Names(GetLeafColumns(f.grid, true)), QString::fromLatin1(c.withHeaders));
        EXPECT_EQ(Name(GetFirstColumn(f.grid)), QString::fromLatin1(c.first));
        EXPECT_EQ(Name(GetLastColumn(f.grid)), QString::fromLatin1(c.last));
    }
}

// The lines layer covers the whole grid: its clip is the data area, from the body's top to the
// footer's top, starting at the grid's left edge or, except fixed columns, at the body's.
TEST(GridUtils, ClipBoundsAreTheDataAreaInTheViewsCoordinates)
{
    UtilsFixture f;
    const TQXSprite *lines = f.grid->GetLinesView();
    EXPECT_TRUE(GetClipBounds(f.grid, lines, false).isEmpty());  // nothing laid out yet
    f.grid->GetFixedCols()->SetCount(1);
    f.grid->GetFooter()->SetVisible(true);
    f.Show();
    const TQXAbstractGridLayoutManager &layout = *f.grid->GetLayoutManager();
    const QRect body = layout.BodyBounds();
    const int footerTop = layout.FooterBounds().top();
    ASSERT_GT(body.left(), layout.GridBounds().left());  // the fixed column lies left of the body
    ASSERT_LT(footerTop, f.grid->ClientHeight());

    const QRectF all = GetClipBounds(f.grid, lines, false);
    EXPECT_EQ(all.left(), layout.GridBounds().left() - 1);
    EXPECT_EQ(all.top(), body.top() - 1);
    // The columns run on past the view's right edge: the clip stops two pixels beyond it.
    ASSERT_GT(body.left() + body.width(), lines->GetWidth() + 2);
    EXPECT_EQ(all.right(), lines->GetWidth() + 2);
    EXPECT_EQ(all.bottom(), footerTop);
    const QRectF scrolled = GetClipBounds(f.grid, lines, true);
    EXPECT_EQ(scrolled.left(), body.left() - 1);
    EXPECT_EQ(scrolled.bottom(), footerTop);
}

// A scrolled column half under the fixed one: the focus rectangle starts where the fixed
// columns end; a fixed column's cell keeps its own rectangle.
TEST(GridUtils, TheFocusedRectStaysRightOfTheFixedColumns)
{
    UtilsFixture f;
    f.grid->GetFixedCols()->SetCount(1);
    f.Show();
    EXPECT_TRUE(GetFocusedRect(f.grid).isEmpty());

    f.grid->SetFocusedIndex(f.grid->GetIndex(2, f.a), false);
    f.grid->repaint();
    EXPECT_EQ(GetFocusedRect(f.grid), f.grid->GetCellBounds(f.grid->GetFocusedIndex()));

    f.grid->SetFocusedIndex(f.grid->GetIndex(2, f.b), false);
    f.grid->SetLeftPos(40);
    f.grid->repaint();
    const QRect cell = f.grid->GetCellBounds(f.grid->GetFocusedIndex());
    const QRect fixed = f.grid->GetLayoutManager()->FixedBounds();
    ASSERT_LT(cell.left(), fixed.left() + fixed.width());  // scrolled under the fixed column
    const QRect focus = GetFocusedRect(f.grid);
    EXPECT_EQ(focus.left(), fixed.left() + fixed.width());
    EXPECT_EQ(focus.right(), cell.right());
    EXPECT_EQ(focus.top(), cell.top());
}
