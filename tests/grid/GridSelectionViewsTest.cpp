// How a selection shows: the mask's rectangles over the cells a person selected (rows across the
// data area, columns from the header down, blocks where both meet), scrolled rows cut at the top,
// the focused cell left clear, an overlap tinted once, and the views a tool asks for.
#include "grid/ColumnTree.h"

#include <qxgrids/grid/LayoutManager.h>
#include <qxgrids/grid/SelectionManager.h>
#include <qxgrids/grid/SelectionViews.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

using namespace QXGrids;
using QXTest::GridFixture;

namespace {

// A shown grid of 30 rows (or as many as asked), columns A..D; every row of D shows the same text ("3").
struct MaskFixture {
    explicit MaskFixture(int rows = 30) : f(rows)
    {
        f.Build("A,B,C,D");
        f.grid->GetDisplayOptions()->SetDefaultRowHeight(20);
        f.grid->GetHeader()->SetHeight(24);
        f.form->resize(500, 300);
        f.grid->setGeometry(0, 0, 500, 300);
        f.form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
        f.grid->repaint();
        Selection().Clear();
    }

    TQXGridCellIndex At(int item, const char *column) { return f.grid->GetIndex(item, f[column]); }
    QRect Cell(int item, const char *column) { return f.grid->GetCellBounds(At(item, column)); }
    TQXGridSelectionManager &Selection() { return *f.grid->GetSelectionManager(); }
    TQXGridSelectionItem *Add(int r1, const char *c1, int r2, const char *c2, TQXGridSelectionStyle style)
    {
        return Selection().Add(At(r1, c1), At(r2, c2), style);
    }
    QList<QRect> Rects() { return f.grid->GetSelectionMask()->GetRects(); }

    QImage Render()
    {
        QImage image(f.grid->size(), QImage::Format_ARGB32_Premultiplied);
        f.grid->render(&image);
        return image;
    }
    // A point inside the cell, clear of its edges.
    QPoint Inside(int item, const char *column)
    {
        const QRect r = Cell(item, column);
        return f.grid->ClientOrigin() + QPoint(r.left() + 5, r.top() + r.height() / 2);
    }

    GridFixture f;
};

// How much bluer than red a pixel is: the select colour is a light blue.
int Blueness(QRgb pixel) { return qBlue(pixel) - qRed(pixel); }

} // namespace

TEST(GridSelectionViews, TheMaskCoversTheSelectedCells)
{
    MaskFixture m;
    const QRect body = m.f.grid->GetLayoutManager()->BodyBounds();
    const QRect header = m.f.grid->GetLayoutManager()->HeaderBounds();
    const int lastRow = m.f.grid->GetLayoutManager()->ItemCount() - 1;
    // The last row runs on below the window; columns stop at the footer's top (the window's
    // bottom while the footer is hidden).
    const int columnsBottom = std::min(body.bottom(), m.f.grid->GetLayoutManager()->FooterBounds().top() - 1);
    ASSERT_LT(columnsBottom, body.bottom());
    const struct {
        const char *name;
        int r1;
        const char *c1;
        int r2;
        const char *c2;
        TQXGridSelectionStyle style;
        QRect expected;
    } cases[] = {
        {"rows", 2, "A", 3, "A", SelectRows,
         QRect(QPoint(0, m.Cell(2, "A").top()), QPoint(body.left() + body.width() - 1, m.Cell(3, "A").bottom()))},
        {"columns", 0, "C", 0, "B", SelectColumns,
         QRect(QPoint(m.Cell(0, "B").left(), header.top() + header.height()), QPoint(m.Cell(lastRow, "C").right(), columnsBottom))},
        {"a block drawn upwards", 3, "C", 1, "B", SelectBlock, m.Cell(1, "B") | m.Cell(3, "C")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m.Selection().Clear();
        TQXGridSelectionItem *item = m.Add(c.r1, c.c1, c.r2, c.c2, c.style);
        EXPECT_EQ(m.Rects(), QList<QRect>({c.expected}));
        EXPECT_EQ(m.f.grid->GetSelectionRect(item), c.expected);
    }
}

// Rows scrolled out above are cut at the first row shown; rows entirely out of view show nothing.
TEST(GridSelectionViews, ScrolledRowsAreCutAtTheTop)
{
    MaskFixture m;
    m.f.grid->SetTopIndex(5);
    m.f.grid->repaint();
    TQXGridSelectionItem *across = m.Add(2, "A", 7, "A", SelectRows);
    TQXGridSelectionItem *above = m.Add(1, "A", 3, "A", SelectRows);
    ASSERT_EQ(m.f.grid->GetTopItem(), 5);
    const QRect r = m.f.grid->GetSelectionRect(across);
    EXPECT_EQ(r.top(), m.Cell(5, "A").top());
    EXPECT_EQ(r.bottom(), m.Cell(7, "A").bottom());
    EXPECT_TRUE(m.f.grid->GetSelectionRect(above).isEmpty());
    EXPECT_EQ(m.Rects().size(), 1);
}

// A selection change repaints the rectangles it touches, not the grid.
TEST(GridSelectionViews, AChangeRepaintsOnlyWhatTheMaskCovers)
{
    MaskFixture m;
    m.f.grid->repaint();
    ASSERT_TRUE(m.f.grid->GetPendingUpdate().isEmpty());
    TQXGridSelectionItem *item = m.Add(2, "A", 3, "A", SelectRows);
    const QRect r = m.f.grid->GetSelectionRect(item).adjusted(-1, -1, 2, 2).translated(m.f.grid->ClientOrigin());
    EXPECT_FALSE(m.f.grid->GetPendingUpdate().isEmpty());
    EXPECT_TRUE(r.contains(m.f.grid->GetPendingUpdate().boundingRect()));
}

TEST(GridSelectionViews, SelectedCellsAreTintedOnceAndTheFocusedCellStaysClear)
{
    MaskFixture m;
    m.f.grid->SetFocusedIndex(m.At(2, "D"), false);
    const QImage plain = m.Render();
    m.Add(2, "A", 3, "A", SelectRows);
    m.Add(3, "C", 5, "D", SelectBlock);  // overlaps the rows at row 3
    EXPECT_EQ(m.Rects().size(), 2);
    const QImage selected = m.Render();
    const QRgb unselected = selected.pixel(m.Inside(8, "D"));
    const QRgb rowsOnly = selected.pixel(m.Inside(3, "B"));
    EXPECT_EQ(plain.pixel(m.Inside(8, "D")), unselected);
    EXPECT_GT(Blueness(selected.pixel(m.Inside(4, "D"))), Blueness(unselected));
    // Row 3 of D lies in both items; it is tinted as row 4 of D, which lies in one.
    EXPECT_EQ(selected.pixel(m.Inside(3, "D")), selected.pixel(m.Inside(4, "D")));
    EXPECT_GT(Blueness(rowsOnly), Blueness(plain.pixel(m.Inside(3, "B"))));
    // The focused cell is left clear while the focus frame shows, tinted when it does not.
    EXPECT_EQ(selected.pixel(m.Inside(2, "D")), plain.pixel(m.Inside(2, "D")));
    m.f.grid->GetFocusOptions()->SetMaskVisible(false);
    EXPECT_GT(Blueness(m.Render().pixel(m.Inside(2, "D"))), Blueness(plain.pixel(m.Inside(2, "D"))));
}

TEST(GridSelectionViews, ASingleCellIsDrawnOnlyWithoutTheFocusFrame)
{
    MaskFixture m;
    m.f.grid->GetSelectOptions()->SetStyle(SelectBlock);
    m.f.grid->SetFocusedIndex(m.At(4, "B"), true);
    TQXGridSelectionMask *mask = m.f.grid->GetSelectionMask();
    EXPECT_TRUE(mask->IsSingleCell());
    EXPECT_EQ(mask->GetRects().size(), 1);
    EXPECT_TRUE(mask->GetDrawnRects().isEmpty());
    m.f.grid->GetFocusOptions()->SetMaskVisible(false);
    EXPECT_EQ(mask->GetDrawnRects().size(), 1);
}

TEST(GridSelectionViews, OverlappingRectanglesJoinWhenTheirUnionIsARectangle)
{
    const struct {
        const char *name;
        int rows[4];
        int rects;
    } cases[] = {
        {"overlapping rows", {1, 3, 2, 5}, 1},
        {"rows inside rows", {1, 6, 2, 3}, 1},
        {"rows apart", {1, 2, 5, 6}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MaskFixture m;
        m.Add(c.rows[0], "A", c.rows[1], "A", SelectRows);
        m.Add(c.rows[2], "A", c.rows[3], "A", SelectRows);
        EXPECT_EQ(m.Rects().size(), c.rects);
    }
}

TEST(GridSelectionViews, AToolsViewFollowsItsItemUntilTheItemGoes)
{
    MaskFixture m;
    TQXGridSelectionItem *item = m.Add(2, "B", 2, "C", SelectBlock);
    TQXGridSelectionItem *other = m.Add(6, "A", 7, "A", SelectRows);
    TQXGridSelectionView *view = m.f.grid->AddSelectionView(item);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetName(), "selectView");
    EXPECT_EQ(m.f.grid->AddSelectionView(item), view);  // one per item
    EXPECT_EQ(view->BoundsByContainer().toRect(), m.f.grid->GetSelectionRect(item));
    item->Resize(m.At(4, "D"));
    EXPECT_EQ(view->BoundsByContainer().toRect(), m.Cell(2, "B") | m.Cell(4, "D"));
    m.f.grid->AddSelectionView(other);
    m.Selection().Remove(item);
    EXPECT_EQ(m.f.grid->GetSelectionView(item), nullptr);
    EXPECT_NE(m.f.grid->GetSelectionView(other), nullptr);
    m.Selection().ClearAndAdd(m.At(1, "A"), m.At(1, "A"), SelectBlock);
    EXPECT_EQ(m.f.grid->GetSelectionView(other), nullptr);
    m.f.grid->repaint();  // nothing draws a view whose item is gone
}

namespace {

// A grid of wide columns (scrolled sideways), with a footer, so that every edge of the
// rectangles lies inside the window.
struct WideFixture : MaskFixture {
    WideFixture()
    {
        for (const char *name : {"A", "B", "C", "D"})
            f[name]->SetWidth(200);
        f.grid->GetFooter()->SetVisible(true);
        f.grid->repaint();
        f.grid->SetLeftPos(150);
        f.grid->repaint();
    }
    // Whether the pixel at a client point is tinted by the selection.
    static bool Tinted(const QImage &plain, const QImage &selected, QPoint at)
    {
        return Blueness(selected.pixel(at)) > Blueness(plain.pixel(at));
    }
};

} // namespace

// A run of rows spans from the window's left edge (the indicator included) to the body's right
// edge less the scroll position; a run of columns from the header's bottom down to the body's
// bottom or the footer's top, whichever is higher. Pinned pixel by pixel at each edge.
TEST(GridSelectionViews, RowsAndColumnsRectanglesEndWhereTheGridSaysAndPaintSo)
{
    WideFixture m;
    ASSERT_EQ(m.f.grid->GetLeftPos(), 150);
    const TQXAbstractGridLayoutManager &layout = *m.f.grid->GetLayoutManager();
    const QRect body = layout.BodyBounds();
    const QRect header = layout.HeaderBounds();
    const QRect footer = layout.FooterBounds();
    const QPoint origin = m.f.grid->ClientOrigin();
    const QImage plain = m.Render();

    TQXGridSelectionItem *rows = m.Add(2, "A", 3, "A", SelectRows);
    const QRect r = m.f.grid->GetSelectionRect(rows);
    EXPECT_EQ(r, QRect(QPoint(0, m.Cell(2, "B").top()), QPoint(body.left() + body.width() - 150 - 1, m.Cell(3, "B").bottom())));
    QImage selected = m.Render();
    const int y = r.center().y();
    // Drawn inside the data area: the indicator stays clear though the rectangle starts at 0.
    EXPECT_FALSE(WideFixture::Tinted(plain, selected, origin + QPoint(2, y)));
    const int dataLeft = m.Cell(2, "B").left();
    EXPECT_TRUE(WideFixture::Tinted(plain, selected, origin + QPoint(std::max(dataLeft, body.left()) + 3, y)));
    EXPECT_TRUE(WideFixture::Tinted(plain, selected, origin + QPoint(m.f.grid->ClientWidth() - 20, y)));
    EXPECT_FALSE(WideFixture::Tinted(plain, selected, origin + QPoint(r.center().x(), r.top() - 3)));
    EXPECT_FALSE(WideFixture::Tinted(plain, selected, origin + QPoint(r.center().x(), r.bottom() + 3)));

    m.Selection().Clear();
    TQXGridSelectionItem *columns = m.Add(0, "C", 0, "C", SelectColumns);
    const QRect c = m.f.grid->GetSelectionRect(columns);
    const QRect column = m.Cell(0, "C");
    EXPECT_EQ(c.left(), column.left());
    EXPECT_EQ(c.right(), column.right());
    EXPECT_EQ(c.top(), header.top() + header.height());
    EXPECT_EQ(c.bottom() + 1, std::min(body.top() + body.height(), footer.top()));
    selected = m.Render();
    const int x = c.center().x();
    EXPECT_TRUE(WideFixture::Tinted(plain, selected, origin + QPoint(x, c.top() + 2)));
    EXPECT_TRUE(WideFixture::Tinted(plain, selected, origin + QPoint(x, c.bottom() - 2)));
    EXPECT_FALSE(WideFixture::Tinted(plain, selected, origin + QPoint(x, c.top() - 3)));     // the header
    EXPECT_FALSE(WideFixture::Tinted(plain, selected, origin + QPoint(x, footer.top() + 3)));  // the footer
    EXPECT_FALSE(WideFixture::Tinted(plain, selected, origin + QPoint(c.left() - 3, c.center().y())));
}

// Two blocks drawn as one selection: no edge of either runs through their union, and the
// outline follows the union's border. Pixels are compared a pixel inside the cells' left edges,
// clear of their text, between rows that look the same unselected.
TEST(GridSelectionViews, OverlappingItemsAreDrawnAsOneRegion)
{
    MaskFixture m;
    const QImage plain = m.Render();
    m.Add(2, "A", 3, "B", SelectBlock);
    m.Add(3, "B", 5, "C", SelectBlock);
    ASSERT_EQ(m.Rects().size(), 2);
    const QImage selected = m.Render();
    const QPoint origin = m.f.grid->ClientOrigin();
    const auto topOf = [&](int row, const char *column) { return origin + QPoint(m.Cell(row, column).left() + 1, m.Cell(row, column).top()); };
    const auto bottomOf = [&](int row, const char *column) { return origin + QPoint(m.Cell(row, column).left() + 1, m.Cell(row, column).bottom()); };
    ASSERT_EQ(plain.pixel(topOf(3, "B")), plain.pixel(topOf(4, "B")));
    ASSERT_EQ(plain.pixel(topOf(2, "A")), plain.pixel(topOf(3, "A")));
    // The second block's top edge would run across row 3 of B, inside the first block.
    EXPECT_EQ(selected.pixel(topOf(3, "B")), selected.pixel(topOf(4, "B")));
    // The first block's bottom edge would run along row 3 of B, above the second block.
    EXPECT_EQ(selected.pixel(bottomOf(3, "B")), selected.pixel(bottomOf(4, "B")));
    // The union's top edge is drawn.
    EXPECT_NE(selected.pixel(topOf(2, "A")), selected.pixel(topOf(3, "A")));
    EXPECT_GT(Blueness(selected.pixel(topOf(2, "A"))), Blueness(plain.pixel(topOf(2, "A"))));
    // Outside the union nothing changes.
    EXPECT_EQ(plain.pixel(m.Inside(5, "A")), selected.pixel(m.Inside(5, "A")));
    EXPECT_EQ(plain.pixel(m.Inside(2, "C")), selected.pixel(m.Inside(2, "C")));
}

// Every other row of a long list selected, one run each: the mask holds only the runs on
// screen, and follows the scroll.
TEST(GridSelectionViews, TheMaskTakesOnlyTheRunsOnScreen)
{
    MaskFixture m(4000);
    GridFixture &f = m.f;
    for (int row = 0; row < 4000; row += 2)
        m.Selection().Add(f.grid->GetIndex(row, f["A"]), f.grid->GetIndex(row, f["A"]), SelectRows);
    const int shown = f.grid->GetLayoutManager()->ItemCount();
    const auto check = [&](int top) {
        SCOPED_TRACE(top);
        ASSERT_EQ(f.grid->GetTopItem(), top);
        const QList<QRect> rects = m.Rects();
        EXPECT_GE(rects.size(), shown / 2 - 1);
        EXPECT_LE(rects.size(), shown / 2 + 1);
        for (const QRect &r : rects)
            EXPECT_LE(r.height(), 20);  // one row each (the last one may be cut by the window)
        ASSERT_FALSE(rects.isEmpty());
        EXPECT_EQ(rects.last().top(), m.Cell(top + top % 2, "A").top());  // the newest first: the last one is the top
    };
    check(0);
    f.grid->SetTopIndex(2001);
    f.grid->repaint();
    check(2001);
}

// Unscrolled, a run of rows ends at the last column's right edge: tinted up to it, not beyond.
TEST(GridSelectionViews, ARunOfRowsEndsAtTheLastColumn)
{
    MaskFixture m;
    const QImage plain = m.Render();
    TQXGridSelectionItem *rows = m.Add(4, "A", 4, "A", SelectRows);
    const QRect r = m.f.grid->GetSelectionRect(rows);
    ASSERT_EQ(r.right(), m.Cell(4, "D").right());
    ASSERT_LT(r.right() + 3, m.f.grid->ClientWidth());
    const QImage selected = m.Render();
    const QPoint origin = m.f.grid->ClientOrigin();
    const int y = r.center().y();
    EXPECT_TRUE(WideFixture::Tinted(plain, selected, origin + QPoint(r.right() - 2, y)));
    EXPECT_EQ(selected.pixel(origin + QPoint(r.right() + 3, y)), plain.pixel(origin + QPoint(r.right() + 3, y)));
}

// A selection change repaints the rectangles that came and went, not those that stayed.
TEST(GridSelectionViews, AChangeRepaintsOnlyTheRectanglesThatChanged)
{
    MaskFixture m;
    m.Add(2, "A", 2, "A", SelectRows);
    m.f.grid->repaint();
    ASSERT_TRUE(m.f.grid->GetPendingUpdate().isEmpty());
    TQXGridSelectionItem *added = m.Add(8, "A", 9, "A", SelectRows);
    const QRect client(0, 0, m.f.grid->ClientWidth(), m.f.grid->ClientHeight());
    const QRect r = (m.f.grid->GetSelectionRect(added).adjusted(-1, -1, 2, 2) & client).translated(m.f.grid->ClientOrigin());
    EXPECT_EQ(m.f.grid->GetPendingUpdate().boundingRect(), r);
}
