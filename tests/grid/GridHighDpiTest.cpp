// A grid on a screen of twice the usual pixel density (these tests run with QT_SCALE_FACTOR=2,
// set by the test build): the back buffer has the screen's pixels, so text and lines are drawn
// at full resolution rather than drawn at 96 dpi and enlarged.
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/GridView.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace QXGrids;

namespace {

struct HighDpiFixture {
    HighDpiFixture()
    {
        data.InsertColumns(0, 1, QStringLiteral("Name"), QStringLiteral("name"));
        data.BeginUpdate();
        for (int r = 0; r < 6; ++r)
            data.InsertRow(r, {QStringLiteral("Mixed text %1").arg(r)});
        data.EndUpdate(true);
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        TQXGridDataColumn *column = grid->AddDataColumn();
        column->SetFieldName(QStringLiteral("Name"));
        column->SetWidth(150);
        form->resize(240, 160);
        grid->setGeometry(QRect(0, 0, 240, 160));
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        grid->repaint();
    }

    // The grid as it paints itself, in device pixels.
    QImage Painted() const { return grid->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // What the window shows.
    QImage Shown() const { return form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32); }

    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
};

// Aligned 2x2 blocks of device pixels that are not one colour: none in a picture drawn at
// 96 dpi and enlarged, many where text is drawn at the screen's density.
int MixedBlocks(const QImage &image, const QRect &area)
{
    int mixed = 0;
    for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2)
        for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            mixed += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p;
        }
    return mixed;
}

} // namespace

TEST(GridHighDpi, TheGridDrawsAtTheScreensPixelDensity)
{
    HighDpiFixture f;
    ASSERT_EQ(f.grid->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    EXPECT_EQ(f.grid->GetBuffer().devicePixelRatio(), 2.0);
    EXPECT_EQ(f.grid->GetBuffer().size(), (f.grid->ClientRect().size() + QSize(2, 2)) * 2);

    const QImage shown = f.Painted();
    ASSERT_EQ(shown.size(), QSize(480, 320));
    if (qEnvironmentVariableIsSet("QX_SAVE_PICTURES"))
        shown.save(QStringLiteral("grid-2x.png"));
    // The first rows' text, in device pixels: well inside the first column, below the header.
    const QRect text(2 * 50, 2 * 30, 2 * 100, 2 * 60);
    EXPECT_GT(MixedBlocks(shown, text), 40);
}

// A one-row scroll moves whole device pixels and draws the strip at full density: what the
// window shows afterwards is what a full paint shows.
TEST(GridHighDpi, AScrolledRowMatchesAFullPaint)
{
    HighDpiFixture f;
    f.data.BeginUpdate();
    for (int r = 6; r < 40; ++r)
        f.data.InsertRow(r, {QStringLiteral("Mixed text %1").arg(r)});
    f.data.EndUpdate(true);
    f.grid->repaint();
    f.grid->SetTopIndex(1);
    f.grid->Update();
    const QImage scrolled = f.Shown();
    f.grid->repaint();
    EXPECT_EQ(f.Shown(), scrolled);
}
