// A grid as it draws itself: the layout pass as a table of edge cases, hit testing, what is
// drawn at a million rows, pooled views, and the picture of a small grid.
#include "grid/RenderProbe.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/data/TypedDataProvider.h>
#include <qxgrids/grid/CellRenderer.h>
#include <qxgrids/grid/ColumnGroup.h>
#include <qxgrids/grid/ColumnHeader.h>
#include <qxgrids/grid/DataCellRenderer.h>
#include <qxgrids/grid/GridDelegate.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridParts.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>
#include <qxgrids/grid/PartRenderers.h>
#include <qxgrids/model/DefaultItemProvider.h>
#include <qxgrids/model/GroupedItemProvider.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStyleFactory>
#include <QWidget>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <vector>

using namespace QXGrids;

namespace {

// A grid over rows of fields A, B, C (A = r, B = 10 r, C = "t<r>") with a column per name.
struct SceneFixture {
    // Defaults are 20 rows, columns A, B and C at 80 pixels each, and a 400 x 300 grid, which puts
    // the column edges at 0, 80, 160 and 240. The layout, hit-testing and million-row tests pass
    // an empty column list and add their own columns through AddColumn, so the layout sees only
    // the columns they ask for.
    explicit SceneFixture(int rows = 20, QStringList columns = {"A", "B", "C"}, QSize size = QSize(400, 300))
    {
        // Names and type codes are parallel comma-separated lists, one code per field in the same
        // order.
        data.InsertColumns(0, 3, QStringLiteral("A,B,C"), QStringLiteral("n,n,t"));
        // The rows are inserted between BeginUpdate and EndUpdate(true), the same pair the
        // reaction tests call to force a data refresh. The bracket runs even when rows is zero.
        data.BeginUpdate();
        for (int r = 0; r < rows; ++r)
            data.InsertRow(r, {r, r * 10, QStringLiteral("t%1").arg(r)});
        data.EndUpdate(true);
        // The source is attached only after the rows are in, so the owned item provider starts
        // over a filled table.
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        // Each named field gets one top-level data column. The column is left in the grid's column
        // list, and the grid's visible columns follow this order.
        for (const QString &name : columns) {
            TQXGridDataColumn *column = grid->AddDataColumn();
            column->SetFieldName(name);
            column->SetWidth(80);
        }
        // Only the grid is sized; the form is never shown. Pictures therefore come from render()
        // into an image and not from an exposed window.
        grid->resize(size);
    }

    // Paints the grid into an image of its size (a layout runs first when one is needed).
    QImage Render()
    {
        // The image has the grid's own size, so a picture's pixel coordinates are the grid's
        // control coordinates.
        QImage image(grid->size(), QImage::Format_ARGB32_Premultiplied);
        // Any pixel the grid leaves unpainted stays magenta, which the tests look for with BoxOf
        // to prove the whole client was drawn.
        image.fill(Qt::magenta);
        grid->render(&image);
        // The copy is saved to the same temporary file on each call, so after a run it holds the
        // last rendering made.
        if (qEnvironmentVariableIsSet("QX_SAVE_RENDERINGS"))
            image.save(QDir::temp().filePath(QStringLiteral("qxgrids-scene.png")));
        return image;
    }

    // The cast is unchecked: it takes for granted that the grid's layout manager is a
    // TQXGridLayoutManager, whose extra queries (points, bounds, FitColumnWidth) the tests need.
    TQXGridLayoutManager &Layout() { return *static_cast<TQXGridLayoutManager *>(grid->GetLayoutManager()); }

    // Fixed sizes, so that the geometry does not follow the fonts: rows 20, header 24, footer
    // 30 (when shown), and no scroll bars taking client area.
    void FixSizes(int rowHeight = 20)
    {
        // The default argument gives 20-pixel rows. GroupScene passes 61, and the test of groups
        // without data levels passes 0.
        grid->GetDisplayOptions()->SetDefaultRowHeight(rowHeight);
        // With both scroll bars off, the client area equals the widget size, which the layout
        // table asserts through ClientWidth and ClientHeight.
        grid->GetDisplayOptions()->SetVScrollBar(false);
        grid->GetDisplayOptions()->SetHScrollBar(false);
        grid->GetHeader()->SetHeight(24);
        // The footer height is set even while the footer stays hidden, so a case that shows it
        // gets 30 pixels without further setup.
        grid->GetFooter()->SetHeight(30);
    }

    // A laid-out grid, by the lazy path a paint takes.
    void LayOut()
    {
        // Marking the layout as needed before painting makes every LayOut call run a fresh pass,
        // even when nothing changed since the last one.
        grid->InvalidateLayout();
        Render();
    }

    // A null parent makes a top-level column; a group parent nests the column inside that group.
    TQXGridDataColumn *AddColumn(const QString &field, int width, TQXGridColumnGroup *parent = nullptr)
    {
        TQXGridDataColumn *column = grid->AddDataColumn(parent);
        column->SetFieldName(field);
        column->SetWidth(width);
        return column;
    }

    // Members are destroyed in reverse order: the form goes first and takes the grid, its Qt
    // child, with it. The data provider outlives the grid that reads it.
    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    // The grid is a raw pointer owned through Qt's parent–child link to form, so nothing deletes
    // it separately.
    TQXGridView *grid = new TQXGridView(form.get());
};

// Row items measured by a function of their data row; Measure can be made to fail.
class SizedRows : public TQXGridItemRenderer {
public:
    // The height function takes the item's data row, or -1 for a null item.
    explicit SizedRows(std::function<int(int)> height) : FHeight(std::move(height)) {}
    // Counts every DoMeasure call, the failing ones included.
    int measured = 0;
    // When set, every measure throws after being counted.
    bool fails = false;

protected:
    QSizeF DoMeasure(TQXGridItem *item, TQXGridViewStyles *, int hintWidth, int) override
    {
        // The count is taken before the throw. The failed-layout test relies on this to see that a
        // later paint does not run the failing pass again.
        ++measured;
        if (fails)
            throw std::runtime_error("row measure failed");
        // The width is the hint passed in; only the height comes from the data row. For example,
        // data row 4 gives 10 + 1 * 15 = 25 in the height test.
        return QSizeF(hintWidth, FHeight(item ? item->GetDataRow() : -1));
    }
    // Drawing is empty: these row items only give the layout its heights.
    void DoDraw(TQXGridItem *, TQXGridViewStyles *, TQXDrawingContext &, const QRectF &) override {}

private:
    std::function<int(int)> FHeight;
};

// A delegate whose row items use the given renderer.
class RowsDelegate : public TQXGridDelegate {
public:
    // FRowRenderer is the base delegate's member. It is replaced after the base constructor runs,
    // so the grid's row items are measured by the given renderer.
    RowsDelegate(TQXGridView *grid, IQXGridItemRendererPtr rows) : TQXGridDelegate(grid) { FRowRenderer = std::move(rows); }
};

// Counts the cells it draws and records the items it draws and measures.
class CountingCells : public TQXGridDataCellRenderer {
public:
    // Reset by the tests before each pass. One renderer is shared by several columns, so it counts
    // cells over all of them.
    int drawn = 0;
    std::vector<int> drawnItems;
    // Kept in call order: the FitColumnWidth test compares it element by element with ascending
    // item lists.
    std::vector<int> measuredItems;

protected:
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &, const QRectF &) override
    {
        ++drawn;
        // Records the item index of each drawn cell, which the million-row test checks against the
        // page shown.
        drawnItems.push_back(cell->GetIndex().ItemIndex);
    }
    // Wider for later items, so the widest cell tells which items were measured.
    QSizeF DoMeasure(TQXGridCell *cell, double, double) override
    {
        measuredItems.push_back(cell->GetIndex().ItemIndex);
        // Item 5 measures 15 x 10 and item 29 measures 39 x 10. Two widest results therefore
        // differ exactly by the difference of their last item indices.
        return QSizeF(10 + cell->GetIndex().ItemIndex, 10);
    }
};

// Row items made on first request: a million rows cost nothing until shown.
class LazyRows : public TQXGridItemProvider {
public:
    // The data provider is only pointed to, not owned; it must outlive these rows.
    explicit LazyRows(TQXGridDataProvider *data) : FData(data) {}
    // Dispose runs in the destructor body, before FItems and the rows it holds are destroyed.
    ~LazyRows() override { Dispose(); }
    TQXGridDataProvider *GetDataSource() const override { return FData; }
    int GetFixedCount() const override { return 0; }
    // No item limit: the maximum is reported as 0 and any new value is ignored.
    int GetMaxItemCount() const override { return 0; }
    void SetMaxItemCount(int) override {}
    // The item count follows the data's row count, so a million data rows give a million items
    // without making any.
    int GetItemCount() const override { return FData->GetRowCount(); }
    // Dropping all made rows means the next GetItem builds them anew.
    void ResetItems() override { FItems.clear(); }
    void SetFixed(int, bool, bool) override {}
    // Items map to data rows one to one, since there are no fixed items and no reordering.
    int ItemOfData(int dataRow) const override { return dataRow; }
    void Exchange(int, int) override {}
    // The number of rows built so far, one per distinct index asked for since the last reset.
    int Made() const { return int(FItems.size()); }

protected:
    // Logically const, but it fills the mutable map on first request for an index.
    TQXGridItem *GetItem(int index) const override
    {
        // Indexes out of range return null without creating a slot.
        if (index < 0 || index >= GetItemCount())
            return nullptr;
        // operator[] inserts an empty slot for a new index, so each index is built at most once
        // until ResetItems clears the map.
        std::unique_ptr<TQXGridRow> &slot = FItems[index];
        if (!slot)
            slot = std::make_unique<TQXGridRow>(const_cast<LazyRows *>(this), index);
        // The row lives on the heap behind its unique_ptr, so the pointer stays valid through
        // rehashing until the map is cleared or destroyed.
        return slot.get();
    }

private:
    TQXGridDataProvider *FData;
    // A hash map, so only the rows actually asked for take memory.
    mutable std::unordered_map<int, std::unique_ptr<TQXGridRow>> FItems;
};

// The data cells attached to the body's rows, by column.
std::vector<const TQXSprite *> AttachedCells(TQXGridBodyElement *body, const std::vector<TQXGridColumn *> &columns)
{
    // The result has one entry per row and column, row by row, and null entries are kept. A null
    // therefore shows a row missing a column's cell.
    std::vector<const TQXSprite *> cells;
    for (int i = 0; i < body->GetChildCount(); ++i) {
        // The body may hold children that are not row elements; those are skipped.
        auto *row = dynamic_cast<TQXGridRowElement *>(body->GetChild(i));
        if (row == nullptr)
            continue;
        for (TQXGridColumn *column : columns)
            cells.push_back(row->GetCell(column));
    }
    return cells;
}

TEST(GridScene, APaintLaysTheGridOutAndDrawsHeaderRowsAndFooter)
{
    // Sizes are not fixed here, so header and footer heights come from the grid's defaults and the
    // fonts.
    SceneFixture f;
    f.grid->GetFooter()->SetVisible(true);
    const QImage image = f.Render();
    // True only because the render above ran the layout; nothing else in this test asks for one.
    ASSERT_TRUE(f.grid->IsLaidOut());
    const TQXGridLayoutManager &layout = f.Layout();
    EXPECT_EQ(layout.ColumnCount(), 3);
    EXPECT_GT(layout.ItemCount(), 5);
    EXPECT_EQ(layout.HeaderBounds().height(), 23);
    EXPECT_EQ(layout.FooterBounds().height(), 23);
    // One row view is in use per laid-out item.
    EXPECT_EQ(f.grid->GetBodyView()->GetUsedCount(), layout.ItemCount());
    // Nothing of the widget's own magenta shows through.
    EXPECT_EQ(QXTest::BoxOf(image, [](QRgb c) { return c == 0xFFFF00FFu; }), QRect());
}

// --- The layout pass's edge cases ----------------------------------------------------------------
//
// A 400 x 300 client, rows 20 high, header 24, footer 30, indicator 40, states and check bars 20,
// fixed columns' bar 3, fixed rows' bar 3. The body ends at the last laid-out row; the header
// and the footer end where the scrolled columns end (less LeftPos).

struct LayoutCase {
    // The case's label, shown by SCOPED_TRACE when one of its checks fails.
    const char *name;
    int rows = 20;
    // One column per width, with fields cycling A, B, C.
    std::vector<int> widths = {80, 80, 80};
    TQXGridFitStyle fit = TQXGridFitStyle::FitNone;
    int fixedRows = 0;
    // May exceed the number of columns: "every column fixed" asks for 5 of 3, and FixedColCount is
    // expected to clamp to 3.
    int fixedCols = 0;
    bool header = true;
    bool footer = false;
    bool indicator = true;
    bool bars = false;  // states and check bars
    int topIndex = 0;
    int leftPos = 0;
    // Equals the widget size, since FixSizes turns the scroll bars off.
    QSize client = QSize(400, 300);
    // Expected
    int itemCount = 0;
    int fullCount = 0;
    // How many default rows fit in the scrolled part of the body, even when fewer exist: 5 rows
    // still give 13.
    int availableCount = 0;
    int fixedItemCount = 0;
    std::vector<int> points;  // scrolled column points
    // Positions among all visible columns: with one fixed column the first scrolled one is 1, and
    // -1 as the last means no scrolled column.
    int firstCol = 0;
    int lastCol = -1;
    // Includes the fixed columns' 3-pixel bar: 80 + 3 = 83 for one column, 3 * 80 + 3 = 243 for
    // three.
    int fixedWidth = 0;
    QRect headerBounds = {};
    QRect bodyBounds = {};
    QRect footerBounds = {};
    QRect indicatorBounds = {};
    // Left null when it equals bodyBounds; only the no-items case gives the body view bounds of
    // its own.
    QRect bodyView = {};  // the body view's bounds; the body's when empty here
    // The top of the scrolled rows. Two fixed rows give 24 + 2 * 20 + 3 = 67, and fourteen fixed
    // rows give 24 + 280 + 3 = 307.
    int scrollTop = 0;  // ScrollBounds().top()
};

TEST(GridScene, TheLayoutPassMeasuresRegionsColumnsAndOnlyTheRowsThatFit)
{
    // The cases show how the counts arise. The 276-pixel body holds 13 full rows of 20 plus a cut
    // one, so 14 are laid out and the body ends at 304. A 284 client leaves exactly 260, which is
    // 13 rows. A shown footer leaves 246, so 12 full rows and 13 laid out. Even fit scales 100,
    // 100, 200 to the 360-pixel width as 90, 90, 180. With a fixed column the scrolled width is
    // 400 - 40 - 83 = 277. Last fill cuts 200 to 50 in a 250-pixel width.
    const LayoutCase cases[] = {
        {.name = "the last row cut off",
         .itemCount = 14, .fullCount = 13, .availableCount = 13,
         .points = {0, 80, 160, 240}, .firstCol = 0, .lastCol = 2,
         .headerBounds = {40, 0, 240, 24}, .bodyBounds = {40, 24, 240, 280}, .footerBounds = {40, 300, 240, 0},
         .indicatorBounds = {0, 0, 40, 304}, .scrollTop = 24},
        {.name = "rows ending exactly at the footer", .client = {400, 284},
         .itemCount = 13, .fullCount = 13, .availableCount = 13,
         .points = {0, 80, 160, 240}, .firstCol = 0, .lastCol = 2,
         .headerBounds = {40, 0, 240, 24}, .bodyBounds = {40, 24, 240, 260}, .footerBounds = {40, 284, 240, 0},
         .indicatorBounds = {0, 0, 40, 284}, .scrollTop = 24},
        {.name = "fewer rows than fit", .rows = 5,
         .itemCount = 5, .fullCount = 5, .availableCount = 13,
         .points = {0, 80, 160, 240}, .firstCol = 0, .lastCol = 2,
         .headerBounds = {40, 0, 240, 24}, .bodyBounds = {40, 24, 240, 100}, .footerBounds = {40, 300, 240, 0},
         .indicatorBounds = {0, 0, 40, 124}, .scrollTop = 24},
        {.name = "no items", .rows = 0,
         .points = {0, 80, 160, 240}, .firstCol = 0, .lastCol = 2,
         .headerBounds = {40, 0, 240, 24}, .bodyBounds = {40, 24, 240, 0}, .footerBounds = {40, 300, 240, 0},
         .indicatorBounds = {0, 0, 40, 24}, .bodyView = {0, 24, 280, 276}, .scrollTop = 24},
        {.name = "no columns", .widths = {},
         .itemCount = 14, .fullCount = 13, .availableCount = 13,
         .points = {}, .firstCol = 0, .lastCol = -1,
         .headerBounds = {40, 0, 360, 24}, .bodyBounds = {40, 24, 360, 280}, .footerBounds = {40, 300, 360, 0},
         .indicatorBounds = {0, 0, 40, 304}, .scrollTop = 24},
        {.name = "two fixed rows", .fixedRows = 2,
         .itemCount = 12, .fullCount = 11, .availableCount = 11, .fixedItemCount = 2,
         .points = {0, 80, 160, 240}, .firstCol = 0, .lastCol = 2,
         .headerBounds = {40, 0, 240, 24}, .bodyBounds = {40, 24, 240, 283}, .footerBounds = {40, 300, 240, 0},
         .indicatorBounds = {0, 0, 40, 307}, .scrollTop = 67},
        {.name = "fixed rows cut off by the body", .fixedRows = 20,
         .itemCount = 0, .fullCount = 0, .availableCount = 0, .fixedItemCount = 14,
         .points = {0, 80, 160, 240}, .firstCol = 0, .lastCol = 2,
         .headerBounds = {40, 0, 240, 24}, .bodyBounds = {40, 24, 240, 283}, .footerBounds = {40, 300, 240, 0},
         .indicatorBounds = {0, 0, 40, 307}, .scrollTop = 307},
        {.name = "one fixed column", .fixedCols = 1,
         .itemCount = 14, .fullCount = 13, .availableCount = 13,
         .points = {0, 80, 160}, .firstCol = 1, .lastCol = 2, .fixedWidth = 83,
         .headerBounds = {123, 0, 160, 24}, .bodyBounds = {123, 24, 160, 280}, .footerBounds = {123, 300, 160, 0},
         .indicatorBounds = {0, 0, 40, 304}, .scrollTop = 24},
        {.name = "every column fixed", .fixedCols = 5,
         .itemCount = 14, .fullCount = 13, .availableCount = 13,
         .points = {}, .firstCol = 3, .lastCol = -1, .fixedWidth = 243,
         .headerBounds = {283, 0, 117, 24}, .bodyBounds = {283, 24, 117, 280}, .footerBounds = {283, 300, 117, 0},
         .indicatorBounds = {0, 0, 40, 304}, .scrollTop = 24},
        {.name = "header hidden", .header = false,
         .itemCount = 15, .fullCount = 15, .availableCount = 15,
         .points = {0, 80, 160, 240}, .firstCol = 0, .lastCol = 2,
         .headerBounds = {40, 0, 240, 0}, .bodyBounds = {40, 0, 240, 300}, .footerBounds = {40, 300, 240, 0},
         .indicatorBounds = {0, 0, 40, 300}, .scrollTop = 0},
        {.name = "footer shown", .footer = true,
         .itemCount = 13, .fullCount = 12, .availableCount = 12,
         .points = {0, 80, 160, 240}, .firstCol = 0, .lastCol = 2,
         .headerBounds = {40, 0, 240, 24}, .bodyBounds = {40, 24, 240, 260}, .footerBounds = {40, 270, 240, 30},
         .indicatorBounds = {0, 0, 40, 284}, .scrollTop = 24},
        {.name = "indicator hidden", .indicator = false,
         .itemCount = 14, .fullCount = 13, .availableCount = 13,
         .points = {0, 80, 160, 240}, .firstCol = 0, .lastCol = 2,
         .headerBounds = {0, 0, 240, 24}, .bodyBounds = {0, 24, 240, 280}, .footerBounds = {0, 300, 240, 0},
         .indicatorBounds = {0, 0, 0, 304}, .scrollTop = 24},
        {.name = "states and check bars shown", .bars = true,
         .itemCount = 14, .fullCount = 13, .availableCount = 13,
         .points = {0, 80, 160, 240}, .firstCol = 0, .lastCol = 2,
         .headerBounds = {80, 0, 240, 24}, .bodyBounds = {80, 24, 240, 280}, .footerBounds = {80, 300, 240, 0},
         .indicatorBounds = {0, 0, 40, 304}, .scrollTop = 24},
        {.name = "even fit keeps the proportions", .widths = {100, 100, 200}, .fit = TQXGridFitStyle::FitEven,
         .itemCount = 14, .fullCount = 13, .availableCount = 13,
         .points = {0, 90, 180, 360}, .firstCol = 0, .lastCol = 2,
         .headerBounds = {40, 0, 360, 24}, .bodyBounds = {40, 24, 360, 280}, .footerBounds = {40, 300, 360, 0},
         .indicatorBounds = {0, 0, 40, 304}, .scrollTop = 24},
        {.name = "even fit of columns without width shares equally", .widths = {0, 0, 0},
         .fit = TQXGridFitStyle::FitEven,
         .itemCount = 14, .fullCount = 13, .availableCount = 13,
         .points = {0, 120, 240, 360}, .firstCol = 0, .lastCol = 2,
         .headerBounds = {40, 0, 360, 24}, .bodyBounds = {40, 24, 360, 280}, .footerBounds = {40, 300, 360, 0},
         .indicatorBounds = {0, 0, 40, 304}, .scrollTop = 24},
        {.name = "even fit of widths whose products pass 32 bits",
         .widths = {700000000, 700000000, 700000000}, .fit = TQXGridFitStyle::FitEven,
         .itemCount = 14, .fullCount = 13, .availableCount = 13,
         .points = {0, 120, 240, 360}, .firstCol = 0, .lastCol = 2,
         .headerBounds = {40, 0, 360, 24}, .bodyBounds = {40, 24, 360, 280}, .footerBounds = {40, 300, 360, 0},
         .indicatorBounds = {0, 0, 40, 304}, .scrollTop = 24},
        {.name = "even fit leaves the fixed columns their widths", .widths = {80, 100, 100, 200},
         .fit = TQXGridFitStyle::FitEven, .fixedCols = 1,
         .itemCount = 14, .fullCount = 13, .availableCount = 13,
         .points = {0, 69, 138, 277}, .firstCol = 1, .lastCol = 3, .fixedWidth = 83,
         .headerBounds = {123, 0, 277, 24}, .bodyBounds = {123, 24, 277, 280}, .footerBounds = {123, 300, 277, 0},
         .indicatorBounds = {0, 0, 40, 304}, .scrollTop = 24},
        {.name = "last fill stretches the last column", .widths = {100, 100, 200},
         .fit = TQXGridFitStyle::FitLastFill,
         .itemCount = 14, .fullCount = 13, .availableCount = 13,
         .points = {0, 100, 200, 360}, .firstCol = 0, .lastCol = 2,
         .headerBounds = {40, 0, 360, 24}, .bodyBounds = {40, 24, 360, 280}, .footerBounds = {40, 300, 360, 0},
         .indicatorBounds = {0, 0, 40, 304}, .scrollTop = 24},
        {.name = "last fill narrows the last column", .widths = {100, 100, 200},
         .fit = TQXGridFitStyle::FitLastFill, .client = {290, 300},
         .itemCount = 14, .fullCount = 13, .availableCount = 13,
         .points = {0, 100, 200, 250}, .firstCol = 0, .lastCol = 2,
         .headerBounds = {40, 0, 250, 24}, .bodyBounds = {40, 24, 250, 280}, .footerBounds = {40, 300, 250, 0},
         .indicatorBounds = {0, 0, 40, 304}, .scrollTop = 24},
        {.name = "last fill leaves a last column starting past the edge", .widths = {100, 300, 50},
         .fit = TQXGridFitStyle::FitLastFill,
         .itemCount = 14, .fullCount = 13, .availableCount = 13,
         .points = {0, 100, 400, 450}, .firstCol = 0, .lastCol = 1,
         .headerBounds = {40, 0, 450, 24}, .bodyBounds = {40, 24, 450, 280}, .footerBounds = {40, 300, 450, 0},
         .indicatorBounds = {0, 0, 40, 304}, .scrollTop = 24},
        {.name = "scrolled down to the last ten rows", .topIndex = 10,
         .itemCount = 10, .fullCount = 10, .availableCount = 13,
         .points = {0, 80, 160, 240}, .firstCol = 0, .lastCol = 2,
         .headerBounds = {40, 0, 240, 24}, .bodyBounds = {40, 24, 240, 200}, .footerBounds = {40, 300, 240, 0},
         .indicatorBounds = {0, 0, 40, 224}, .scrollTop = 24},
        {.name = "scrolled right", .widths = {80, 80, 80, 80, 80, 80, 80, 80}, .leftPos = 200,
         .itemCount = 14, .fullCount = 13, .availableCount = 13,
         .points = {0, 80, 160, 240, 320, 400, 480, 560, 640}, .firstCol = 2, .lastCol = 7,
         .headerBounds = {40, 0, 440, 24}, .bodyBounds = {40, 24, 640, 280}, .footerBounds = {40, 300, 440, 0},
         .indicatorBounds = {0, 0, 40, 304}, .scrollTop = 24},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        // No columns come from the fixture, so the case's widths alone make the columns.
        SceneFixture f(c.rows, {}, c.client);
        f.FixSizes();
        int n = 0;
        for (int width : c.widths)
            f.AddColumn(QStringLiteral("ABC").mid(n++ % 3, 1), width);
        f.grid->GetDisplayOptions()->SetFitStyle(c.fit);
        f.grid->GetFixedRows()->SetCount(c.fixedRows);
        f.grid->GetFixedCols()->SetCount(c.fixedCols);
        f.grid->GetHeader()->SetVisible(c.header);
        f.grid->GetFooter()->SetVisible(c.footer);
        f.grid->GetIndicator()->SetVisible(c.indicator);
        f.grid->GetStatesBar()->SetVisible(c.bars);
        f.grid->GetCheckBar()->SetVisible(c.bars);
        // Scroll positions are set before the layout; the asserts below show the layout kept them
        // rather than clamping them.
        f.grid->SetTopIndex(c.topIndex);
        f.grid->SetLeftPos(c.leftPos);
        f.LayOut();
        ASSERT_EQ(f.grid->ClientWidth(), c.client.width());
        ASSERT_EQ(f.grid->ClientHeight(), c.client.height());
        ASSERT_EQ(f.grid->GetTopIndex(), c.topIndex);
        ASSERT_EQ(f.grid->GetLeftPos(), c.leftPos);

        const TQXGridLayoutManager &layout = f.Layout();
        EXPECT_EQ(layout.ColumnCount(), int(c.widths.size()));
        // Fixed rows are not counted here; they are in FixedItemCount.
        EXPECT_EQ(layout.ItemCount(), c.itemCount);
        EXPECT_EQ(layout.FullItemCount(), c.fullCount);
        EXPECT_EQ(layout.AvaliableItemCount(), c.availableCount);
        EXPECT_EQ(layout.FixedItemCount(), c.fixedItemCount);
        // The fixed row count is capped by the rows that exist, so 20 asked of 20 stays 20 even
        // though only 14 of them are laid out.
        EXPECT_EQ(layout.FixedRowCount(), std::min(c.fixedRows, c.rows));
        EXPECT_EQ(layout.GetColumnPoints(), c.points);
        // The last column edge, or 0 without scrolled columns.
        EXPECT_EQ(layout.ColumnsLength(), c.points.empty() ? 0 : c.points.back());
        EXPECT_EQ(layout.FirstCol(), c.firstCol);
        EXPECT_EQ(layout.LastCol(), c.lastCol);
        // Clamped to the number of columns, like the fixed row count.
        EXPECT_EQ(layout.FixedColCount(), std::min<int>(c.fixedCols, int(c.widths.size())));
        EXPECT_EQ(layout.FixedWidth(), c.fixedWidth);
        EXPECT_EQ(layout.HeaderBounds(), c.headerBounds);
        // When scrolled right the body keeps the full 640 pixels of columns, while header and
        // footer end at 640 - 200 = 440.
        EXPECT_EQ(layout.BodyBounds(), c.bodyBounds);
        EXPECT_EQ(layout.FooterBounds(), c.footerBounds);
        EXPECT_EQ(layout.IndicatorBounds(), c.indicatorBounds);
        EXPECT_EQ(layout.ScrollBounds().top(), c.scrollTop);
        if (c.bars) {
            // The states bar takes 40..60 and the check bar 60..80, both as tall as the indicator,
            // which moves the data columns to 80.
            EXPECT_EQ(layout.StatesBarBounds(), QRect(40, 0, 20, 304));
            EXPECT_EQ(layout.CheckBarBounds(), QRect(60, 0, 20, 304));
        }
        // Every laid-out row has a row view and a bar cell, each as tall as its row.
        TQXGridBodyElement *body = f.grid->GetBodyView();
        EXPECT_EQ(body->GetBounds().toRect(), c.bodyView.isNull() ? c.bodyBounds : c.bodyView);
        // Fixed and scrolled rows both take a row view from the body.
        EXPECT_EQ(body->GetUsedCount(), c.fixedItemCount + c.itemCount);
        for (int p = 0; p < c.fixedItemCount + c.itemCount; ++p) {
            SCOPED_TRACE(p);
            // Positions below the fixed items are fixed items 0, 1, and so on. The others start
            // after the scroll position and the fixed rows. For example, two fixed rows make
            // position 2 item 2, and topIndex 10 makes position 0 item 10.
            const int item = p < c.fixedItemCount ? p : c.topIndex + std::min(c.fixedRows, c.rows) + p - c.fixedItemCount;
            const QRect rect = layout.ItemRect(p);
            EXPECT_EQ(rect.height(), 20);
            const TQXGridRowElement *row = f.grid->GetRowView(item, false);
            ASSERT_NE(row, nullptr);
            // Row bounds are relative to the body: their top less the body's top, and as wide as
            // the body.
            EXPECT_EQ(row->GetBounds().toRect(), QRect(0, rect.top() - c.bodyBounds.top(), c.bodyBounds.width(), 20));
            if (c.indicator) {
                const TQXGridBarCellElement *bar = f.grid->GetIndicatorView()->FindCell(item);
                ASSERT_NE(bar, nullptr);
                // Bar cells are taken in the indicator's container coordinates, so their top
                // matches the item rectangle's top directly.
                EXPECT_EQ(bar->BoundsByContainer().toRect(), QRect(0, rect.top(), 40, 20));
            }
        }
        // The height a number of default rows needs, with the header or without.
        EXPECT_EQ(f.Layout().MeasureClientHeight(5, true), 24 + 5 * 20);
        EXPECT_EQ(f.Layout().MeasureClientHeight(5, false), 5 * 20);
        if (c.fixedCols > 0 && c.itemCount + c.fixedItemCount > 0) {
            // The fixed area starts right of the 40-pixel indicator, at the body's top, and is as
            // tall as the body.
            EXPECT_EQ(layout.FixedBounds(), QRect(40, 24, c.fixedWidth, c.bodyBounds.height()));
            // Fixed row views measure from their own fixed body, so the first starts at 0, 0.
            EXPECT_EQ(f.grid->GetRowView(0, true)->GetBounds().toRect(), QRect(0, 0, c.fixedWidth, 20));
        }
    }
}

// --- Rows of their own heights ------------------------------------------------------------------

TEST(GridScene, RowsTakeTheHeightTheirItemRendererMeasures)
{
    // The fixture's three 80-pixel columns give rows 240 wide, starting at 40 after the indicator.
    SceneFixture f;
    f.FixSizes();
    // 10, 25, 40, 10, 25, 40, ...: the twelfth row ends at 300, past the 276-pixel body.
    auto rows = std::make_shared<SizedRows>([](int r) { return 10 + (r % 3) * 15; });
    f.grid->SetGridDelegate(std::make_unique<RowsDelegate>(f.grid, rows));
    f.LayOut();
    const TQXGridLayoutManager &layout = f.Layout();
    const std::vector<int> tops = {0, 10, 35, 75, 85, 110, 150, 160, 185, 225, 235, 260, 300};
    // Only the first 13 points are compared: the tops of the 12 laid-out rows and the end of the
    // last at 300.
    EXPECT_EQ(std::vector<int>(layout.GetItemPoints().begin(), layout.GetItemPoints().begin() + 13), tops);
    EXPECT_EQ(layout.ItemCount(), 12);
    EXPECT_EQ(layout.FullItemCount(), 11);
    EXPECT_EQ(layout.AvaliableItemCount(), 11);
    // The body reaches 24 + 300 = 324, the end of the cut-off twelfth row, past the 300-pixel
    // client.
    EXPECT_EQ(layout.BodyBounds(), QRect(40, 24, 240, 300));
    // Only the rows on screen were measured, once per pass at most per row.
    EXPECT_LE(rows->measured, 2 * 12);

    const struct {
        int item;
        QRect rect;  // control coordinates
    } expected[] = {{0, {0, 24, 280, 10}}, {2, {0, 59, 280, 40}}, {3, {0, 99, 280, 10}}, {11, {0, 284, 280, 40}}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.item);
        EXPECT_EQ(layout.ItemRect(e.item), e.rect);
        const TQXGridRowElement *row = f.grid->GetRowView(e.item, false);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetBounds().toRect(), QRect(0, e.rect.top() - 24, 240, e.rect.height()));
        // Visible column 1 is B, so its cell starts at 40 + 80 = 120.
        const TQXGridCellElement *cell = row->GetCell(f.grid->GetVisibleColumn(1));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->BoundsByContainer().toRect(), QRect(120, e.rect.top(), 80, e.rect.height()));
        const TQXGridBarCellElement *bar = f.grid->GetIndicatorView()->FindCell(e.item);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->BoundsByContainer().toRect(), QRect(0, e.rect.top(), 40, e.rect.height()));
        // A point in the row's last pixel line still hits it (above the footer's top).
        const TQXGridCellIndex hit = f.grid->MouseToIndex(150, std::min(e.rect.bottom(), 299));
        EXPECT_EQ(hit.ItemIndex, e.item);
        EXPECT_EQ(hit.Column, f.grid->GetVisibleColumn(1));
    }
    // A fully shown row's cell rectangle is its row's; the cut-off last row gives no height.
    EXPECT_EQ(layout.DataCellRect(f.grid->GetIndex(3, 0)), QRect(40, 99, 80, 10));
    // Item 3 spans 99..108 inside the body, while item 11 runs past the 300-pixel client.
    EXPECT_EQ(layout.DataCellRect(f.grid->GetIndex(11, 0)).height(), 0);
}

TEST(GridScene, ARowThatMeasuresNothingCountsAsOnePixel)
{
    // A thousand rows, far more than one-pixel rows could fill, so the loop must stop at the
    // body's end.
    SceneFixture f(1000);
    f.FixSizes();
    auto rows = std::make_shared<SizedRows>([](int) { return 0; });
    f.grid->SetGridDelegate(std::make_unique<RowsDelegate>(f.grid, rows));
    f.LayOut();
    const TQXGridLayoutManager &layout = f.Layout();
    // 276 rows of one pixel fill the body; the loop stops there instead of walking every item.
    EXPECT_EQ(layout.ItemCount(), 276);
    EXPECT_EQ(layout.FullItemCount(), 276);
    EXPECT_EQ(layout.AvaliableItemCount(), 276);
    // The sixth row's top is 24 + 5 * 1 = 29, and it is one pixel tall.
    EXPECT_EQ(layout.ItemRect(5), QRect(0, 29, 280, 1));
    EXPECT_LT(rows->measured, 1000);
    EXPECT_EQ(f.grid->GetBodyView()->GetUsedCount(), 276);
}

// --- Hit testing ------------------------------------------------------------------------------------
//
// Fixed column A (80) and its 3-pixel bar; a column group G with B and C (60 each, the group's
// own header shown); D, E, F (80 each); two fixed rows and their 3-pixel bar. The fixed area
// starts at 40, the scrolled columns at 123: G 123..243, D 243..323, E 323..403. Rows: the fixed
// ones at body 0..20 and 20..40, the bar 40..43, scrolled row n at 43 + 20 n; the body starts
// at 24.

TEST(GridScene, MouseToIndexFindsTheItemAndTheInnermostColumnUnderAPoint)
{
    // Columns are built in the order the section comment gives, so visible positions run A, G's B
    // and C, then D, E, F.
    SceneFixture f(20, {});
    f.FixSizes();
    TQXGridDataColumn *a = f.AddColumn("A", 80);
    TQXGridColumnGroup *g = f.grid->AddColumnGroup();
    TQXGridDataColumn *b = f.AddColumn("B", 60, g);
    TQXGridDataColumn *c = f.AddColumn("C", 60, g);
    g->SetWidth(120);
    TQXGridDataColumn *d = f.AddColumn("A", 80);
    TQXGridDataColumn *e = f.AddColumn("B", 80);
    f.AddColumn("C", 80);
    // A is the fixed column, and the fixed area then ends at 40 + 80 + 3 = 123.
    f.grid->GetFixedCols()->SetCount(1);
    f.grid->GetFixedRows()->SetCount(2);

    // Item -1 means no item, as over the header or the fixed rows' bar, and a null column means
    // the point is beside the columns.
    const struct {
        const char *name;
        int topIndex, leftPos;
        QPoint point;
        int item;
        TQXGridColumn *column;
    } cases[] = {
        {"header over the fixed column", 0, 0, {50, 10}, -1, a},
        {"header over a data column", 0, 0, {273, 10}, -1, d},
        {"header over the group's first child", 0, 0, {153, 5}, -1, b},
        {"header over the group's second child", 0, 0, {213, 5}, -1, c},
        {"a fixed row in the fixed column", 0, 0, {50, 49}, 1, a},
        {"the fixed rows' bar", 0, 0, {273, 65}, -1, d},
        {"the first scrolled row in the group", 0, 0, {153, 72}, 2, b},
        {"a scrolled row", 0, 0, {333, 132}, 5, e},
        {"the indicator beside a row", 0, 0, {10, 72}, 2, nullptr},
        {"scrolled down, a row", 5, 0, {273, 92}, 8, d},
        {"scrolled right, a scrolled column", 0, 80, {183, 72}, 2, d},
        {"scrolled right, the fixed column stays", 0, 80, {50, 72}, 2, a},
        {"scrolled both ways", 3, 80, {253, 92}, 6, e},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.name);
        f.grid->SetTopIndex(t.topIndex);
        f.grid->SetLeftPos(t.leftPos);
        f.LayOut();
        ASSERT_EQ(f.grid->GetTopIndex(), t.topIndex);
        ASSERT_EQ(f.grid->GetLeftPos(), t.leftPos);
        const TQXGridCellIndex hit = f.grid->MouseToIndex(t.point.x(), t.point.y());
        EXPECT_EQ(hit.ItemIndex, t.item);
        EXPECT_EQ(hit.Column, t.column);
    }
    // Scrolled as far as it goes, the last item is the last row; below it there is none.
    f.grid->SetLeftPos(0);
    f.grid->SetTopIndex(1000);
    f.LayOut();
    const TQXGridLayoutManager &layout = f.Layout();
    const int last = layout.FixedItemCount() + layout.ItemCount() - 1;
    // Twenty items less two fixed leave 18 to scroll, so the top index is clamped to 18 less the
    // rows that fit.
    EXPECT_EQ(f.grid->GetTopIndex(), 18 - layout.AvaliableItemCount());
    const QRect lastRow = layout.ItemRect(last);
    // The last laid-out position holds item 19, the last of the twenty.
    EXPECT_EQ(f.grid->MouseToIndex(273, lastRow.center().y()).ItemIndex, 19);
    EXPECT_EQ(f.grid->MouseToIndex(273, lastRow.bottom() + 1).ItemIndex, -1);
}

// --- Column groups --------------------------------------------------------------------------------
//
// A vertical group V (90 wide) of P, Q, R in rows 61 high: the levels are round(61 / 3) = 20,
// 20 and the rest, 21. A horizontal group H (200 wide) of X, Y, Z at 50, 60 and 90. The header
// is 48 high: V's own header and its three children take a quarter each.

struct GroupScene : SceneFixture {
    // Rows of 61 make V's three levels uneven, which shows where the remainder goes.
    GroupScene() : SceneFixture(20, {})
    {
        FixSizes(61);
        grid->GetHeader()->SetHeight(48);
        v = grid->AddColumnGroup();
        v->SetOrientation(ColumnsVertical);
        // V's children are stacked, so each is V's full 90-pixel width.
        p = AddColumn("A", 90, v);
        q = AddColumn("B", 90, v);
        r = AddColumn("C", 90, v);
        v->SetWidth(90);
        h = grid->AddColumnGroup();
        // H's children sit side by side, starting at 40 + 90 = 130: X 130..180, Y 180..240, Z
        // 240..330.
        x = AddColumn("A", 50, h);
        y = AddColumn("B", 60, h);
        z = AddColumn("C", 90, h);
        h->SetWidth(200);
    }
    TQXGridColumnGroup *v, *h;
    TQXGridDataColumn *p, *q, *r, *x, *y, *z;
};

TEST(GridScene, CellsInsideGroupsTakeTheirLevelsAndWidths)
{
    GroupScene f;
    f.LayOut();
    const TQXGridLayoutManager &layout = f.Layout();
    EXPECT_TRUE(layout.IsColumnGrouped());
    // V stacks three data columns, so a row has three levels.
    EXPECT_EQ(layout.GetDataLevels(), 3);
    // V's own header plus its three children make four header levels.
    EXPECT_EQ(layout.GetHeaderLevels(), 4);
    // 300 - 48 = 252 gives 4 full rows of 61 and a fifth that is cut off.
    EXPECT_EQ(layout.ItemCount(), 5);  // 252 pixels of rows 61 high
    EXPECT_EQ(layout.FullItemCount(), 4);

    // Rows start at 48 + 61 n. Item 1's Q is 48 + 61 + 20 = 129, and item 2's R is 48 + 122 + 40 =
    // 210.
    const struct {
        int item;
        TQXGridDataColumn *column;
        QRect bounds;  // control coordinates
    } cells[] = {
        {0, f.p, {40, 48, 90, 20}},    {0, f.q, {40, 68, 90, 20}},    {0, f.r, {40, 88, 90, 21}},
        {1, f.q, {40, 129, 90, 20}},   {2, f.r, {40, 210, 90, 21}},   {0, f.x, {130, 48, 50, 61}},
        {0, f.y, {180, 48, 60, 61}},   {0, f.z, {240, 48, 90, 61}},   {3, f.z, {240, 231, 90, 61}},
    };
    for (const auto &c : cells) {
        SCOPED_TRACE(qPrintable(QStringLiteral("item %1, %2 pixels from the left").arg(c.item).arg(c.bounds.left())));
        const TQXGridCellIndex index = f.grid->GetIndex(c.item, c.column);
        EXPECT_EQ(f.grid->GetCellBounds(index), c.bounds);
        EXPECT_EQ(layout.DataCellRect(index), c.bounds);
        // Points inside the cell hit it, its first and its last pixel alike.
        for (const QPoint point : {c.bounds.topLeft(), c.bounds.center(), c.bounds.bottomRight()}) {
            SCOPED_TRACE(qPrintable(QStringLiteral("at %1, %2").arg(point.x()).arg(point.y())));
            const TQXGridCellIndex hit = f.grid->MouseToIndex(point.x(), point.y());
            EXPECT_EQ(hit.ItemIndex, c.item);
            EXPECT_EQ(hit.Column, c.column);
        }
    }
}

TEST(GridScene, AVerticalGroupsHeaderGivesItsOwnCellAndEachChildALevel)
{
    GroupScene f;
    f.LayOut();
    // The header cell of a group is expected to be a group cell holding its own cell and its
    // children's cells.
    auto *group = dynamic_cast<TQXGridHeaderGroupCellElement *>(f.grid->GetHeaderView()->GetCell(f.v));
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->GetOwnCell(), nullptr);
    // 48 / 4 levels gives 12 pixels per level; the group's own cell takes the first.
    EXPECT_EQ(group->GetOwnCell()->GetBounds().toRect(), QRect(0, 0, 90, 12));
    const struct {
        TQXGridColumn *column;
        QRect bounds;  // within the group's header cell
    } children[] = {{f.p, {0, 12, 90, 12}}, {f.q, {0, 24, 90, 12}}, {f.r, {0, 36, 90, 12}}};
    for (const auto &c : children) {
        SCOPED_TRACE(c.bounds.top());
        const TQXGridCellElement *cell = group->GetCell(c.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetBounds().toRect(), c.bounds);
    }
    // The horizontal group: its own header above, the children side by side below.
    auto *across = dynamic_cast<TQXGridHeaderGroupCellElement *>(f.grid->GetHeaderView()->GetCell(f.h));
    ASSERT_NE(across, nullptr);
    // The horizontal group has two header levels, so its own cell and its children take 24 each.
    EXPECT_EQ(across->GetOwnCell()->GetBounds().toRect(), QRect(0, 0, 200, 24));
    EXPECT_EQ(across->GetCell(f.x)->GetBounds().toRect(), QRect(0, 24, 50, 24));
    EXPECT_EQ(across->GetCell(f.y)->GetBounds().toRect(), QRect(50, 24, 60, 24));
    // Z starts at 50 + 60 = 110 within the group.
    EXPECT_EQ(across->GetCell(f.z)->GetBounds().toRect(), QRect(110, 24, 90, 24));
}

TEST(GridScene, ANestedGroupInAVerticalGroupsHeaderTakesItsHeaderLevels)
{
    // W stacks N (its own header over N1 and N2 side by side: two header levels) above P: with
    // W's own header that makes four levels of 12 in a 48-pixel header.
    SceneFixture f(5, {});
    f.FixSizes();
    f.grid->GetHeader()->SetHeight(48);
    TQXGridColumnGroup *w = f.grid->AddColumnGroup();
    w->SetOrientation(ColumnsVertical);
    TQXGridColumnGroup *n = f.grid->AddColumnGroup(w);
    f.AddColumn("A", 40, n);
    f.AddColumn("B", 40, n);
    n->SetWidth(80);
    TQXGridDataColumn *p = f.AddColumn("C", 80, w);
    w->SetWidth(80);
    f.LayOut();
    // W's own header, N's two levels and P's one make four.
    ASSERT_EQ(f.Layout().GetHeaderLevels(), 4);
    auto *group = dynamic_cast<TQXGridHeaderGroupCellElement *>(f.grid->GetHeaderView()->GetCell(w));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetOwnCell()->GetBounds().toRect(), QRect(0, 0, 80, 12));
    ASSERT_NE(group->GetCell(n), nullptr);
    // N spans two levels, 12..36, because its own header sits over its side-by-side children.
    EXPECT_EQ(group->GetCell(n)->GetBounds().toRect(), QRect(0, 12, 80, 24));
    ASSERT_NE(group->GetCell(p), nullptr);
    // P takes the last level, 36..48.
    EXPECT_EQ(group->GetCell(p)->GetBounds().toRect(), QRect(0, 36, 80, 12));
}

TEST(GridScene, GroupsWithoutDataLevelsLayOutWithoutDividingByZero)
{
    SceneFixture f(5, {});
    // A zero row height makes the layout compute one, checked through GetCalcedRowHeight.
    f.FixSizes(0);  // the row height follows the data levels
    f.grid->GetHeader()->SetHeight(0);
    // Has no children, so it adds no data level.
    TQXGridColumnGroup *empty = f.grid->AddColumnGroup();
    empty->SetWidth(60);
    TQXGridColumnGroup *stack = f.grid->AddColumnGroup();
    stack->SetOrientation(ColumnsVertical);
    TQXGridDataColumn *s = f.AddColumn("A", 80, stack);
    // An empty vertical group inside the stack, beside S.
    TQXGridColumnGroup *inner = f.grid->AddColumnGroup(stack);  // no children: no levels
    inner->SetOrientation(ColumnsVertical);
    stack->SetWidth(80);
    f.LayOut();

    const TQXGridLayoutManager &layout = f.Layout();
    EXPECT_EQ(empty->GetDataLevel(), 0);
    EXPECT_EQ(inner->GetDataLevel(), 0);
    // Only S counts in the stack, so its level is 1, not 2.
    EXPECT_EQ(stack->GetDataLevel(), 1);
    EXPECT_EQ(layout.GetDataLevels(), 1);
    // The computed height must be positive, or rows and cells below would collapse.
    ASSERT_GT(layout.GetCalcedRowHeight(), 0);
    ASSERT_EQ(layout.ItemCount(), 5);
    const int rowHeight = layout.GetCalcedRowHeight();
    EXPECT_EQ(layout.ItemRect(1).height(), rowHeight);
    // The data column takes the whole row; the empty group below it gets nothing.
    const QRect cell = f.grid->GetCellBounds(f.grid->GetIndex(1, s));
    EXPECT_EQ(cell.height(), rowHeight);
    EXPECT_EQ(cell.width(), 80);
    // The row's cell for the stack is expected to be a group cell that also holds one for the
    // empty inner group.
    auto *rowGroup = dynamic_cast<TQXGridGroupCellElement *>(f.grid->GetRowView(1, false)->GetCell(stack));
    ASSERT_NE(rowGroup, nullptr);
    ASSERT_NE(rowGroup->GetCell(inner), nullptr);
    EXPECT_EQ(rowGroup->GetCell(inner)->GetHeight(), 0.0f);
    // Rendering must also finish and cover the whole client, with no magenta left over.
    const QImage image = f.Render();
    EXPECT_EQ(QXTest::BoxOf(image, [](QRgb c) { return c == 0xFFFF00FFu; }), QRect());
}

// --- The picture ----------------------------------------------------------------------------------
//
// tests/grid/data/scene.png; QX_UPDATE_GOLDEN=1 writes it anew from this machine's rendering.

// The pixels differing by more than `tolerance` in some channel; -1 for different sizes.
int DifferingPixels(const QImage &actual, const QImage &expected, int tolerance)
{
    // A -1 return lets the caller tell a size mismatch from a count.
    if (actual.size() != expected.size())
        return -1;
    int count = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            // Only red, green and blue are compared; alpha is never read.
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            // The boolean adds 1 per pixel when any channel is off by more than the tolerance.
            count += std::abs(qRed(a) - qRed(e)) > tolerance || std::abs(qGreen(a) - qGreen(e)) > tolerance ||
                     std::abs(qBlue(a) - qBlue(e)) > tolerance;
        }
    return count;
}

TEST(GridScene, ASmallBandedGridLooksAsItShould)
{
    const QXTest::RenderProbe probe;  // the Fusion style
    // Six rows in a 360 x 200 grid, with the footer shown below.
    SceneFixture f(6, {}, QSize(360, 200));
    f.grid->setStyle(probe.Style());
    f.FixSizes();
    // 40 pixels give the group's caption and its children's headers a level each.
    f.grid->GetHeader()->SetHeight(40);
    f.grid->GetFooter()->SetVisible(true);
    f.AddColumn("A", 50);
    TQXGridColumnGroup *group = f.grid->AddColumnGroup();
    group->GetHeader()->SetCaption(QStringLiteral("Group"));
    f.AddColumn("B", 60, group);
    f.AddColumn("C", 70, group);
    group->SetWidth(130);
    f.AddColumn("A", 60);
    // A is fixed, so the fixed-columns bar shows in the picture.
    f.grid->GetFixedCols()->SetCount(1);
    f.LayOut();
    // The picture is taken after LayOut has already painted once, so this second paint draws a
    // settled layout.
    const QImage image = f.Render().convertToFormat(QImage::Format_RGB32);

    // The directory comes from a macro given at build time, pasted into the string literal.
    const QString golden = QStringLiteral(QX_GRID_TEST_DATA_DIR "/scene.png");
    // When updating, the new picture is written before loading, so the comparison below runs
    // against itself and passes.
    if (qEnvironmentVariableIsSet("QX_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(golden).path());
        ASSERT_TRUE(image.save(golden));
    }
    if (qEnvironmentVariableIsSet("QX_SAVE_RENDERINGS"))
        image.save(QDir::temp().filePath(QStringLiteral("qxgrids-scene-golden.png")));
    const QImage expected(golden);
    ASSERT_FALSE(expected.isNull()) << "no " << qPrintable(golden) << "; run with QX_UPDATE_GOLDEN=1 to make it";
    // Glyphs differ a little from one machine's fonts to another's: a channel may be 48 off,
    // and a few hundred pixels (the text) may differ more.
    const int differing = DifferingPixels(image, expected.convertToFormat(QImage::Format_RGB32), 48);
    // A -1 here means the sizes differ, and the message gives the actual size.
    EXPECT_GE(differing, 0) << "the picture is " << image.width() << " x " << image.height();
    EXPECT_LE(differing, 400);
    // The detailed comparison runs only when some pixel differs at all.
    if (differing != 0)
        QXTest::MatchesExpected(image, expected.convertToFormat(QImage::Format_RGB32), QStringLiteral("scene"), 48);
}

// --- What is drawn at a million rows -------------------------------------------------------------

TEST(GridScene, AtAMillionRowsOnlyTheVisibleCellsAreDrawn)
{
    TQXOrvoGridDataProvider data;
    // A single integer field, which all three columns show.
    data.Fields().Add(QStringLiteral("N"), TQXOrvoGridDataType::odtInt);
    data.SetRowCount(1000000);
    // The provider builds rows only on request, so the million rows are not all made.
    LazyRows rows(&data);
    // The fixture's own provider is left empty and replaced by the lazy rows below.
    SceneFixture f(0, {});
    f.FixSizes();
    CountingCells counter;
    for (int i = 0; i < 3; ++i) {
        TQXGridDataColumn *column = f.AddColumn("N", 80);
        // All three columns share one counting renderer, so counts cover the whole row.
        column->SetRenderer(&counter);
    }
    // Set after the columns, so the first layout already sees a million items.
    f.grid->SetItemSource(&rows);

    // The last value is past the end and must be clamped to the last page.
    for (const int asked : {0, 500000, 1000000}) {
        SCOPED_TRACE(asked);
        f.grid->SetTopIndex(asked);
        counter.drawn = 0;
        counter.drawnItems.clear();
        f.LayOut();
        const int top = f.grid->GetTopIndex();  // the last page at most
        // The top is clamped to the last page: 1000000 - 13 = 999987 when asking for a million.
        ASSERT_EQ(top, std::min(asked, 1000000 - f.Layout().AvaliableItemCount()));
        const TQXGridLayoutManager &layout = f.Layout();
        // On the last page 1000000 - 999987 = 13 rows remain, one fewer than a full page lays out.
        const int visibleRows = std::min(14, 1000000 - top);
        ASSERT_EQ(layout.ItemCount(), visibleRows);
        ASSERT_EQ(layout.LastCol() - layout.FirstCol() + 1, 3);
        // Three cells per visible row, for example 14 * 3 = 42 on a full page.
        EXPECT_EQ(counter.drawn, visibleRows * 3);
        for (int item : counter.drawnItems)
            ASSERT_TRUE(item >= top && item < top + visibleRows) << item;
    }
    // Items were made for the rows shown, not for the million.
    EXPECT_LT(rows.Made(), 100);
}

// --- Pooled views ----------------------------------------------------------------------------------

TEST(GridScene, LayoutsAndScrollingReuseTheRowsAndCellsTheyMade)
{
    // Forty rows, so scrolling by three still fills all 14 laid-out rows.
    SceneFixture f(40);
    f.FixSizes();
    std::vector<TQXGridColumn *> columns;
    for (int i = 0; i < 3; ++i)
        columns.push_back(f.grid->GetVisibleColumn(i));
    f.LayOut();
    TQXGridBodyElement *body = f.grid->GetBodyView();
    const int pool = body->GetPoolSize();
    ASSERT_EQ(body->GetUsedCount(), 14);
    ASSERT_EQ(pool, 14);
    // Taken right after the first layout; it is the reference for every later pass.
    const std::vector<const TQXSprite *> before = AttachedCells(body, columns);
    const std::set<const TQXSprite *> made(before.begin(), before.end());
    // 42 distinct pointers prove each row holds its own cell for each column.
    ASSERT_EQ(made.size(), std::size_t(14 * 3));
    ASSERT_EQ(made.count(nullptr), 0u);
    // The header cell of the middle column, compared by pointer after each pass.
    const TQXGridCellElement *header = f.grid->GetHeaderView()->GetCell(columns[1]);

    const struct {
        const char *name;
        int topIndex;
    } passes[] = {{"laid out again", 0}, {"once more", 0}, {"scrolled by three rows", 3}, {"and back", 0}};
    for (const auto &pass : passes) {
        SCOPED_TRACE(pass.name);
        f.grid->SetTopIndex(pass.topIndex);
        f.LayOut();
        EXPECT_EQ(body->GetPoolSize(), pool);
        EXPECT_EQ(body->GetUsedCount(), 14);
        const std::vector<const TQXSprite *> now = AttachedCells(body, columns);
        // Compared as sets, since scrolling may hand the pooled rows to other items in another
        // order.
        EXPECT_EQ(std::set<const TQXSprite *>(now.begin(), now.end()), made);
        EXPECT_EQ(f.grid->GetHeaderView()->GetCell(columns[1]), header);
        // The row view now shown for the top item must report that item's index.
        EXPECT_EQ(f.grid->GetRowView(pass.topIndex, false)->GetIndex(), pass.topIndex);
    }
}

TEST(GridScene, RowsHoldCellsOnlyForTheColumnsInView)
{
    // Three fixed columns (243 with their bar) and twenty scrolled ones of 80, scrolled by 400:
    // the scrolled columns meeting the 400-pixel client are 5 .. 9 among the scrolled ones.
    SceneFixture f(10, {});
    f.FixSizes();
    // Without the indicator the fixed columns start at 0, so their bar ends at 243.
    f.grid->GetIndicator()->SetVisible(false);
    for (int i = 0; i < 23; ++i)
        f.AddColumn(QStringLiteral("ABC").mid(i % 3, 1), 80);
    f.grid->GetFixedCols()->SetCount(3);
    // Set before the layout; the assert below shows it was kept.
    f.grid->SetLeftPos(400);
    f.LayOut();
    const TQXGridLayoutManager &layout = f.Layout();
    ASSERT_EQ(f.grid->GetLeftPos(), 400);
    // Five scrolled columns are skipped after three fixed ones, so the first is position 8 and the
    // last is 3 + 9 = 12.
    EXPECT_EQ(layout.FirstCol(), 8);
    EXPECT_EQ(layout.LastCol(), 12);
    for (int item : {0, 5}) {
        SCOPED_TRACE(item);
        const TQXGridRowElement *row = f.grid->GetRowView(item, false);
        const TQXGridRowElement *fixed = f.grid->GetRowView(item, true);
        ASSERT_NE(row, nullptr);
        ASSERT_NE(fixed, nullptr);
        // A scrolled row holds only the five cells in view, and a fixed row only the three fixed
        // ones.
        EXPECT_EQ(row->GetChildCount(), 5);
        EXPECT_EQ(fixed->GetChildCount(), 3);
        for (int position = 0; position < 23; ++position) {
            SCOPED_TRACE(position);
            TQXGridColumn *column = f.grid->GetVisibleColumn(position);
            const bool scrolledInView = position >= 8 && position <= 12;
            // Holding a cell is not enough: it must also be parented to that row, so a detached
            // cell does not count.
            EXPECT_EQ(row->GetCell(column) != nullptr && row->GetCell(column)->GetParent() == row, scrolledInView);
            EXPECT_EQ(fixed->GetCell(column) != nullptr && fixed->GetCell(column)->GetParent() == fixed, position < 3);
        }
        // A scrolled cell sits at its column less LeftPos, in the body's coordinates.
        EXPECT_EQ(row->GetCell(f.grid->GetVisibleColumn(8))->GetBounds().toRect(), QRect(0, 0, 80, 20));
        // Position 9 is scrolled column 6, at 480 - 400 = 80 after the 243 fixed pixels, so x 323.
        EXPECT_EQ(f.grid->GetCellBounds(f.grid->GetIndex(item, 9)), QRect(243 + 80, 24 + 20 * item, 80, 20));
        // Fixed column 1 stays at 80 whatever the scroll.
        EXPECT_EQ(f.grid->GetCellBounds(f.grid->GetIndex(item, 1)), QRect(80, 24 + 20 * item, 80, 20));
    }
}

// --- Faults that must not come back ----------------------------------------------------------------

TEST(GridScene, AFailedLayoutLeavesNoRowsOfOldItemsToDraw)
{
    SceneFixture f;
    f.FixSizes();
    CountingCells counter;
    for (int i = 0; i < 3; ++i)
        static_cast<TQXGridDataColumn *>(f.grid->GetVisibleColumn(i))->SetRenderer(&counter);
    auto rows = std::make_shared<SizedRows>([](int) { return 20; });
    f.grid->SetGridDelegate(std::make_unique<RowsDelegate>(f.grid, rows));
    int errors = 0;
    // Counts the exceptions the grid hands to this handler; the failing measure shows up here.
    f.grid->OnPaintError = [&errors](const std::exception &) { ++errors; };
    f.LayOut();
    ASSERT_EQ(f.grid->GetBodyView()->GetUsedCount(), 14);
    // 14 rows of 3 cells were drawn while measuring worked.
    ASSERT_EQ(counter.drawn, 14 * 3);

    rows->fails = true;
    counter.drawn = 0;
    f.LayOut();
    // The one failing pass reports one error.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(f.grid->GetBodyView()->GetUsedCount(), 0);
    EXPECT_EQ(f.grid->GetBodyView()->GetChildCount(), 0);
    EXPECT_EQ(f.grid->GetFixedBodyView()->GetUsedCount(), 0);
    EXPECT_EQ(f.grid->GetRowView(0, false), nullptr);
    EXPECT_EQ(counter.drawn, 0);
    // The bars hold no cell beside a row that is gone either.
    EXPECT_EQ(f.grid->GetIndicatorView()->GetChildCount(), 0);
    EXPECT_EQ(f.grid->GetIndicatorView()->FindCell(0), nullptr);

    // The next paint draws no stale row and does not run the failing pass again.
    const int measured = rows->measured;
    f.Render();
    EXPECT_EQ(counter.drawn, 0);
    EXPECT_EQ(rows->measured, measured);
    EXPECT_EQ(errors, 1);

    // Once the rows measure again, a layout brings them back.
    rows->fails = false;
    // Clearing the flag alone is not enough: a new LayOut is needed to bring the rows back.
    f.LayOut();
    EXPECT_EQ(f.grid->GetBodyView()->GetUsedCount(), 14);
    EXPECT_EQ(counter.drawn, 14 * 3);
}

TEST(GridScene, RemovedColumnsLeaveNoCellsInThePooledRows)
{
    SceneFixture f;
    f.FixSizes();
    // The group comes after the fixture's three columns, so visible position 1 is still the
    // top-level B.
    TQXGridColumnGroup *group = f.grid->AddColumnGroup();
    TQXGridDataColumn *inGroup = f.AddColumn("A", 40, group);
    f.AddColumn("B", 40, group);
    group->SetWidth(80);
    f.LayOut();
    TQXGridBodyElement *body = f.grid->GetBodyView();
    // Each pooled row is in use, so the row views gathered below cover the whole pool.
    ASSERT_EQ(body->GetUsedCount(), body->GetPoolSize());  // every pooled row is reachable
    // Gathers the row view of each laid-out item, so later checks cover each pooled row.
    const auto rows = [&] {
        std::vector<TQXGridRowElement *> all;
        for (int item = 0; item < f.Layout().ItemCount(); ++item)
            all.push_back(f.grid->GetRowView(item, false));
        return all;
    };
    ASSERT_EQ(int(rows().size()), body->GetPoolSize());

    // A top-level column: its cells go from every row, the header and the footer at once (the
    // pointer is only compared, never followed).
    TQXGridColumn *b = f.grid->GetVisibleColumn(1);
    ASSERT_NE(rows().front()->GetCell(b), nullptr);
    // Kept as a plain address, since RemoveColumn takes the column away.
    const void *gone = b;
    f.grid->RemoveColumn(b);
    for (TQXGridRowElement *row : rows()) {
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetCell(static_cast<const TQXGridColumn *>(gone)), nullptr);
    }
    EXPECT_EQ(f.grid->GetHeaderView()->GetCell(static_cast<const TQXGridColumn *>(gone)), nullptr);
    EXPECT_EQ(f.grid->GetFooterView()->GetCell(static_cast<const TQXGridColumn *>(gone)), nullptr);

    // A column inside a group: the group cells forget it.
    const void *goneChild = inGroup;
    f.grid->RemoveColumn(inGroup);
    for (TQXGridRowElement *row : rows()) {
        // The row's cell for the group is expected to be a group cell.
        auto *cell = dynamic_cast<TQXGridGroupCellElement *>(row->GetCell(group));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetCell(static_cast<const TQXGridColumn *>(goneChild)), nullptr);
    }

    // Columns made and removed over and over: every row keeps one cell per column shown.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        // A new 50-pixel column each round, added at the end of the visible columns.
        TQXGridDataColumn *made = f.AddColumn("C", 50);
        f.LayOut();
        // The asserts require every visible column to be in view, so each row must hold a cell for
        // each of them.
        const int shown = f.Layout().LastCol() - f.Layout().FirstCol() + 1;
        ASSERT_EQ(shown, f.grid->GetVisibleColumnCount());
        for (TQXGridRowElement *row : rows()) {
            EXPECT_EQ(row->GetChildCount(), shown);
            EXPECT_NE(row->GetCell(made), nullptr);
        }
        const void *dropped = made;
        f.grid->RemoveColumn(made);
        for (TQXGridRowElement *row : rows())
            EXPECT_EQ(row->GetCell(static_cast<const TQXGridColumn *>(dropped)), nullptr);
    }
    f.LayOut();
    // After ten rounds of adding and removing, the pool still matches the rows in use.
    EXPECT_EQ(body->GetPoolSize(), body->GetUsedCount());
}

TEST(GridScene, FitColumnWidthMeasuresRowItemsOnlyAndOnScreenOnlyWhenAsked)
{
    TQXSimpleDataProvider data;
    // K = r / 10 puts rows 0..9, 10..19 and 20..29 in three groups of ten.
    data.InsertColumns(0, 2, QStringLiteral("K,V"), QStringLiteral("n,t"));
    data.BeginUpdate();
    for (int r = 0; r < 30; ++r)
        data.InsertRow(r, {r / 10, QStringLiteral("v%1").arg(r)});
    data.EndUpdate(true);
    // The fixture's own rows are not used; its item provider gets this table instead.
    SceneFixture f(0, {});
    f.FixSizes();
    f.grid->GetOwnedItemProvider()->SetDataSource(&data);
    // The grouped provider wraps the grid's owned provider, and the grid then reads through it.
    std::unique_ptr<TQXGridGroupedItemProvider> grouped = TQXGridGroupedItemProvider::Create(f.grid->GetOwnedItemProvider());
    grouped->SetExpandWhenGrouping(true);
    // Groups by the first field, K.
    grouped->GroupBy({0});
    f.grid->SetItemSource(grouped.get());
    CountingCells counter;
    TQXGridDataColumn *column = f.AddColumn("V", 80);
    column->SetRenderer(&counter);
    f.LayOut();
    const TQXGridLayoutManager &shown = f.Layout();
    // The group items added around the data rows make more than 30 items.
    ASSERT_GT(f.grid->GetItemCount(), 30);  // three groups around the rows
    ASSERT_LT(shown.ItemCount(), f.grid->GetItemCount());

    // Only data rows are TQXGridRow items; group items fail the cast.
    const auto isRow = [&](int item) { return dynamic_cast<TQXGridRow *>(f.grid->GetItem(item)) != nullptr; };
    std::vector<int> allRows, rowsOnScreen;
    for (int i = 0; i < f.grid->GetItemCount(); ++i)
        if (isRow(i)) {
            allRows.push_back(i);
            // Items below ItemCount are taken as on screen, since the grid is at the top.
            if (i < shown.ItemCount())
                rowsOnScreen.push_back(i);
        }
    ASSERT_EQ(allRows.size(), 30u);

    counter.measuredItems.clear();
    // false asks for every data row: group items are skipped and off-screen rows measured.
    const int all = f.Layout().FitColumnWidth(column, false, 0);
    EXPECT_EQ(counter.measuredItems, allRows);

    counter.measuredItems.clear();
    // true limits measuring to the data rows on screen.
    const int onScreen = f.Layout().FitColumnWidth(column, true, 0);
    EXPECT_EQ(counter.measuredItems, rowsOnScreen);
    // The widest cell is the last item measured (cells widen with the item index).
    EXPECT_EQ(all - onScreen, allRows.back() - rowsOnScreen.back());

    // The third argument caps the result, so 25 wins unless the measure is narrower.
    EXPECT_EQ(f.Layout().FitColumnWidth(column, false, 25), std::min(all, 25));
    // The grid's own call sets the column's width to the on-screen measure.
    f.grid->FitColumnWidth(column, true, 0);
    EXPECT_EQ(column->GetWidth(), onScreen);
}

} // namespace
