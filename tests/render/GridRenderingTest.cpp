// A plain grid as an application shows it, with a column of each ready-made renderer: what
// each cell shows on screen, and a check cell clicked and painted again.
#include "render/RenderFixture.h"

#include <qxgrids/controls/GridViewImpl.h>
#include <qxgrids/model/EditableItemProvider.h>
#include <qxgrids/render/CellRenderers.h>
#include <qxgrids/render/ImageCellRenderer.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>

using namespace QXGrids;
using QXTest::BoxOf;

namespace {

bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }

// Rows (Name, Done, Progress, Stars, Share, Photo) shown by one column each.
class RenderedGrid : public testing::Test {
protected:
    RenderedGrid()
    {
        data.InsertColumns(0, 6, QStringLiteral("Name,Done,Progress,Stars,Share,Photo"), QStringLiteral("t,t,n,n,n,t"));
        data.InsertRow(0, {QStringLiteral("Keyboard"), QStringLiteral("1"), 50, 4, 25, QStringLiteral("wide")});
        data.InsertRow(1, {QStringLiteral("Mouse"), QStringLiteral("0"), 100, 2, 60, QStringLiteral("tall")});
        data.InsertRow(2, {QStringLiteral("Monitor"), QStringLiteral("true"), 250, 5, 90, QStringLiteral("missing")});
        data.InsertRow(3, {QStringLiteral("Cable"), QString(), -20, 0, 0, QString()});
        grid->SetDataProvider(&data);
        editable = TQXGridEditableItemProvider::Create(grid->GetOwnedItemProvider());
        grid->SetItemSource(editable.get());

        loader.OnLoadBitmap = [](TQXSimpleImageLoader *, const QString &, const QString &key, QImage &bitmap) {
            if (key != QLatin1String("wide") && key != QLatin1String("tall"))
                return false;
            bitmap = QImage(key == QLatin1String("wide") ? QSize(60, 30) : QSize(20, 40), QImage::Format_ARGB32_Premultiplied);
            bitmap.fill(Qt::red);
            QPainter(&bitmap).fillRect(QRect(QPoint(0, 0), bitmap.size() / 2), Qt::yellow);
            return true;
        };
        image.SetLoader(&loader);
        bar.SetMaximum(100);

        const std::pair<const char *, TQXGridCellRenderer *> columns[] = {
            {"Name", &text}, {"Done", &check}, {"Progress", &bar}, {"Stars", &rating}, {"Share", &pie}, {"Photo", &image}};
        for (const auto &[field, renderer] : columns) {
            TQXGridDataColumn *column = grid->AddDataColumn();
            column->SetFieldName(QLatin1String(field));
            column->SetWidth(90);
            column->SetRenderer(renderer);
            column->GetStyles()->SetFigureDisabledBackground(&disabled);
            column->GetStyles()->SetFigureBorder(&border);
            byField[QLatin1String(field)] = column;
        }
        byField[QStringLiteral("Progress")]->GetStyles()->SetFigureBorder(nullptr);
        byField[QStringLiteral("Photo")]->GetStyles()->SetContentFit(FitAuto);
        grid->resize(560, 170);
    }
    ~RenderedGrid() override { grid->SetItemSource(grid->GetOwnedItemProvider()); }

    QImage Render(const QString &name = QString())
    {
        QImage shot(grid->size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::magenta);
        grid->render(&shot);
        if (!name.isEmpty() && qEnvironmentVariableIsSet("QX_SAVE_RENDERINGS"))
            shot.save(QDir::temp().filePath(name + QStringLiteral(".png")));
        return shot;
    }

    QRect Bounds(int item, const char *field) { return grid->GetCellBounds(grid->GetIndex(item, byField[QLatin1String(field)])); }
    // The cell's pixels on screen without the grid lines along its right and bottom edges.
    QRect Inside(int item, const char *field) { return Bounds(item, field).adjusted(0, 0, -1, -1) & grid->rect(); }

    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridViewImpl *grid = new TQXGridViewImpl(form.get());
    std::unique_ptr<TQXGridEditableItemProvider> editable;
    QMap<QString, TQXGridDataColumn *> byField;
    TQXSolidBrush disabled{QXTest::kDisabled};
    TQXSolidPen border{0xFF006000};
    TQXSimpleImageLoader loader;
    TQXTextCellRenderer text;
    TQXCheckCellRenderer check;
    TQXBarCellRenderer bar;
    TQXRatingCellRenderer rating;
    TQXPieCellRenderer pie;
    TQXImageCellRenderer image;
};

TEST_F(RenderedGrid, EachColumnShowsItsRenderersPicture)
{
    const QImage shot = Render(QStringLiteral("qxgrids-render-grid"));
    ASSERT_TRUE(grid->IsLaidOut());

    // Bars: half, full, full (past Maximum), none (negative); each inside its cell.
    const int full = Bounds(0, "Progress").width() - 4;  // less the default paddings of 2 and 2
    const int widths[] = {full / 2, full, full, 0};
    for (int item = 0; item < 4; ++item) {
        const QRect cell = Inside(item, "Progress");
        const QRect drawn = BoxOf(shot, QXTest::IsFigure, cell);
        EXPECT_NEAR(drawn.width(), std::max(widths[item] - 1, 0), 1) << item;
        EXPECT_TRUE(cell.contains(drawn) || drawn.isEmpty()) << item;
    }
    // Check marks: filled for "1" and "true", the disabled mark for "0" and empty.
    const bool checked[] = {true, false, true, false};
    for (int item = 0; item < 4; ++item) {
        const QRect cell = Inside(item, "Done");
        EXPECT_EQ(BoxOf(shot, QXTest::IsFigure, cell).isEmpty(), !checked[item]) << item;
        EXPECT_EQ(BoxOf(shot, QXTest::IsDisabled, cell).isEmpty(), checked[item]) << item;
    }
    // Pictures where the loader had one, fitted inside their cells.
    for (int item = 0; item < 4; ++item) {
        const QRect cell = Inside(item, "Photo");
        const QRect picture = BoxOf(shot, IsRed, cell);
        EXPECT_EQ(picture.isEmpty(), item >= 2) << item;
        EXPECT_TRUE(picture.isEmpty() || Bounds(item, "Photo").adjusted(2, 2, -2, -2).contains(picture)) << item;
    }
    // Text in the text column.
    EXPECT_FALSE(BoxOf(shot, [](QRgb c) { return qGray(c) < 100; }, Inside(0, "Name")).isEmpty());
}

// A click turns the mark over in the row's edit, and the cell shows it at the next paint; the
// cell draws no background, so what it showed before must not show through.
TEST_F(RenderedGrid, AClickedCheckCellShowsItsNewMark)
{
    Render();
    const QRect cell = Inside(1, "Done");
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_TRUE(check.Click(QRect(QPoint(0, 0), cell.size()), 5, 5, grid->GetIndex(1, byField[QStringLiteral("Done")])));
    EXPECT_TRUE(editable->IsEditing(1));
    QImage shot = Render(QStringLiteral("qxgrids-render-grid-clicked"));
    EXPECT_FALSE(BoxOf(shot, QXTest::IsFigure, cell).isEmpty());
    EXPECT_TRUE(BoxOf(shot, QXTest::IsDisabled, cell).isEmpty());

    check.Click(QRect(QPoint(0, 0), cell.size()), 5, 5, grid->GetIndex(1, byField[QStringLiteral("Done")]));
    shot = Render();
    EXPECT_TRUE(BoxOf(shot, QXTest::IsFigure, cell).isEmpty());
    EXPECT_FALSE(BoxOf(shot, QXTest::IsDisabled, cell).isEmpty());
}

} // namespace
