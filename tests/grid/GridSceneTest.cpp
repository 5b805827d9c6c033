// A grid as it draws itself: the layout pass as a table of edge cases, hit testing, what is
// drawn at a million rows, pooled views, and the picture of a small grid.
#include "grid/RenderProbe.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/CellRenderer.h>
#include <qxgrids/grid/DataCellRenderer.h>
#include <qxgrids/grid/GridDelegate.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>
#include <qxgrids/grid/PartRenderers.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QStyleFactory>
#include <QWidget>

#include <memory>

using namespace QXGrids;

namespace {

// A grid over rows of fields A, B, C (A = r, B = 10 r, C = "t<r>") with a column per name.
struct SceneFixture {
    explicit SceneFixture(int rows = 20, QStringList columns = {"A", "B", "C"}, QSize size = QSize(400, 300))
    {
        data.InsertColumns(0, 3, QStringLiteral("A,B,C"), QStringLiteral("n,n,t"));
        data.BeginUpdate();
        for (int r = 0; r < rows; ++r)
            data.InsertRow(r, {r, r * 10, QStringLiteral("t%1").arg(r)});
        data.EndUpdate(true);
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        for (const QString &name : columns) {
            TQXGridDataColumn *column = grid->AddDataColumn();
            column->SetFieldName(name);
            column->SetWidth(80);
        }
        grid->resize(size);
    }

    // Paints the grid into an image of its size (a layout runs first when one is needed).
    QImage Render()
    {
        QImage image(grid->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        grid->render(&image);
        if (qEnvironmentVariableIsSet("QX_SAVE_RENDERINGS"))
            image.save(QDir::temp().filePath(QStringLiteral("qxgrids-scene.png")));
        return image;
    }

    TQXGridLayoutManager &Layout() { return *static_cast<TQXGridLayoutManager *>(grid->GetLayoutManager()); }

    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
};

TEST(GridScene, APaintLaysTheGridOutAndDrawsHeaderRowsAndFooter)
{
    SceneFixture f;
    f.grid->GetFooter()->SetVisible(true);
    const QImage image = f.Render();
    ASSERT_TRUE(f.grid->IsLaidOut());
    const TQXGridLayoutManager &layout = f.Layout();
    EXPECT_EQ(layout.ColumnCount(), 3);
    EXPECT_GT(layout.ItemCount(), 5);
    EXPECT_EQ(layout.HeaderBounds().height(), 23);
    EXPECT_EQ(layout.FooterBounds().height(), 23);
    EXPECT_EQ(f.grid->GetBodyView()->GetUsedCount(), layout.ItemCount());
    // Nothing of the widget's own magenta shows through.
    EXPECT_EQ(QXTest::BoxOf(image, [](QRgb c) { return c == 0xFFFF00FFu; }), QRect());
}

} // namespace
