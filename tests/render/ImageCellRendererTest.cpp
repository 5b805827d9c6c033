// The image cell: the picture the loader hands back for the cell's key, fitted to the box by
// the styles' ContentFit, never painted past the box.
#include "render/RenderFixture.h"

#include <qxgrids/render/ImageCellRenderer.h>

#include <gtest/gtest.h>

#include <QPainter>

using namespace QXGrids;
using QXTest::BoxOf;

namespace {

// The thresholds let smoothed or blended pixels fall out of both colours, so only pixels close to
// the pure colour count.
bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
bool IsBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; }
// Any pixel of the picture, filtered ones included: not the greys of the background and the
// surface (nor their blend along the cell's edge).
bool IsPicture(QRgb c) { return qAbs(qRed(c) - qGreen(c)) > 8 || qAbs(qGreen(c) - qBlue(c)) > 8; }

// 100 by 50, the left half red and the right half blue: which part of the picture shows tells
// where it was placed.
QImage Picture(QSize size = QSize(100, 50))
{
    // The blue fill covers the right half. For an odd width, such as 11, the red half is the
    // narrower one, since width / 2 rounds down to 5.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    // The temporary QPainter finishes painting at the end of the statement, before the image is
    // returned.
    QPainter(&image).fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::red);
    return image;
}

// --- Placement ---------------------------------------------------------------------------------

struct FitCase {
    const char *name;
    QSize image;
    QRect box;
    TQXContentFit fit;
    QRect placed;
};

void PrintTo(const FitCase &c, std::ostream *os) { *os << c.name; }

class ImagePlacement : public testing::TestWithParam<FitCase> {};

// FitImage is static and needs no cell: it maps the image size, the box and the fit to the
// rectangle where the image is placed.
TEST_P(ImagePlacement, FollowsTheContentFit)
{
    const FitCase &c = GetParam();
    EXPECT_EQ(TQXImageCellRenderer::FitImage(c.image, c.box, c.fit), c.placed);
}

const QRect kBox(10, 5, 40, 40);

// For example, auto_wide scales 100 by 50 by 0.4 to 40 by 20 and centres it at y = 5 + (40 − 20) /
// 2 = 15. auto_small_grows doubles 10 by 20 to 20 by 40, so FitAuto also enlarges. center gives x
// = 10 + (40 − 100) / 2 = −20. In center_small, 10 + 29 / 2 becomes 24. In
// width_rounds_half_to_even, a height of 2.5 becomes 2. In needle_stretched, the height is held at
// 1 << 24 and centred at 5 + (40 − 16777216) / 2 = −8388583. Empty or negative boxes and images,
// and heights rounding to 0, give QRect().
INSTANTIATE_TEST_SUITE_P(Fits, ImagePlacement,
    testing::Values(FitCase{"auto_wide", QSize(100, 50), kBox, FitAuto, QRect(10, 15, 40, 20)},
                    FitCase{"auto_tall", QSize(50, 100), kBox, FitAuto, QRect(20, 5, 20, 40)},
                    FitCase{"auto_small_grows", QSize(10, 20), kBox, FitAuto, QRect(20, 5, 20, 40)},
                    FitCase{"center", QSize(100, 50), kBox, FitCenter, QRect(-20, 0, 100, 50)},
                    FitCase{"center_small", QSize(11, 11), kBox, FitCenter, QRect(24, 19, 11, 11)},
                    FitCase{"none", QSize(100, 50), kBox, FitNone, QRect(10, 5, 100, 50)},
                    FitCase{"both", QSize(100, 50), kBox, FitBoth, kBox},
                    FitCase{"width", QSize(100, 50), kBox, FitWidth, QRect(10, 15, 40, 20)},
                    FitCase{"height", QSize(100, 50), kBox, FitHeight, QRect(-10, 5, 80, 40)},
                    FitCase{"width_rounds_half_to_even", QSize(80, 10), QRect(0, 0, 20, 20), FitWidth, QRect(0, 9, 20, 2)},
                    FitCase{"empty_box", QSize(100, 50), QRect(10, 5, 0, 40), FitAuto, QRect()},
                    FitCase{"negative_box", QSize(100, 50), QRect(10, 5, -6, 40), FitCenter, QRect()},
                    FitCase{"negative_box_both", QSize(100, 50), QRect(10, 5, 40, -1), FitBoth, QRect()},
                    FitCase{"image_without_width", QSize(0, 50), kBox, FitAuto, QRect()},
                    FitCase{"image_without_height", QSize(100, 0), kBox, FitWidth, QRect()},
                    FitCase{"auto_rounds_to_nothing", QSize(1000, 1), kBox, FitAuto, QRect()},
                    FitCase{"needle_stretched", QSize(1, 1 << 28), kBox, FitWidth, QRect(10, -8388583, 40, 1 << 24)}),
    [](const testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

// --- Drawing -----------------------------------------------------------------------------------

// A grid cell (10, 5, 40, 40) without paddings whose loader hands out Picture() for any key.
class ImageCell : public testing::Test {
protected:
    // The handler records each request as "group/key". It hands out picture unless supply is
    // false.
    ImageCell()
    {
        loader.OnLoadBitmap = [this](TQXSimpleImageLoader *, const QString &group, const QString &key, QImage &bitmap) {
            asked << group + QLatin1Char('/') + key;
            if (!supply)
                return false;
            bitmap = picture;
            return true;
        };
        renderer.SetLoader(&loader);
        renderer.SetGroup(QStringLiteral("photos"));
    }

    // Draws into a 60 by 50 surface, so the default cell rectangle leaves a margin of 10 to its
    // left and 5 above it.
    QImage Draw(int item = 0, QRectF r = QRectF(10, 5, 40, 40), const QString &name = QString())
    {
        return f.Draw(renderer, item, r, QSize(60, 50), name);
    }

    // Row 0 holds "a", which becomes its key; row 1 holds null.
    QXTest::RendererFixture f{{QStringLiteral("a"), TQXValue::Null()}};
    QImage picture = Picture();
    bool supply = true;
    QStringList asked;
    TQXSimpleImageLoader loader;
    TQXImageCellRenderer renderer;
};

struct ShownCase {
    const char *name;
    TQXContentFit fit;
    QRect red;   // where the red half shows (empty: not at all)
    QRect blue;  // where the blue half shows
};

void PrintTo(const ShownCase &c, std::ostream *os) { *os << c.name; }

// Combines the drawing fixture with the parameter, so each fit runs on a fresh fixture.
class ImageShown : public ImageCell, public testing::WithParamInterface<ShownCase> {};

TEST_P(ImageShown, InTheBoxOnly)
{
    const ShownCase &c = GetParam();
    f.Styles()->SetContentFit(c.fit);
    const QImage image = Draw(0, QRectF(10, 5, 40, 40), QStringLiteral("image-%1").arg(QLatin1String(c.name)));
    // The union of the two halves must equal the box of all picture pixels exactly, so any pixel
    // painted outside the expected area fails.
    const QRect picture = c.red.united(c.blue);
    EXPECT_EQ(BoxOf(image, IsPicture), picture);
    // Filtering may blend the column where the halves meet; the rest is clean.
    const QRect red = BoxOf(image, IsRed), blue = BoxOf(image, IsBlue);
    // The red half may lose one column where it blends with the blue one, but its height must
    // match exactly.
    EXPECT_TRUE(c.red.contains(red) && red.width() >= c.red.width() - 1 && red.height() == c.red.height())
        << red.x() << "," << red.y() << " " << red.width() << "x" << red.height();
    EXPECT_TRUE(c.blue.isEmpty() ? blue.isEmpty()
                                 : c.blue.contains(blue) && blue.width() >= c.blue.width() - 1 && blue.height() == c.blue.height())
        << blue.x() << "," << blue.y() << " " << blue.width() << "x" << blue.height();
    // Each draw asks the loader exactly once, with the renderer's group and the cell's key.
    EXPECT_EQ(asked, QStringList{QStringLiteral("photos/a")});
}

// For center, the 100 by 50 picture sits at (−20, 0), so the box shows picture columns 30 to 69:
// red at x 10 to 29 and blue at x 30 to 49. For none, the box shows only columns 0 to 39, which
// are all red. For height, the 80 by 40 picture sits at x −10, so its halves meet at x 30.
INSTANTIATE_TEST_SUITE_P(Fits, ImageShown,
    testing::Values(ShownCase{"auto", FitAuto, QRect(10, 15, 20, 20), QRect(30, 15, 20, 20)},
                    ShownCase{"center", FitCenter, QRect(10, 5, 20, 40), QRect(30, 5, 20, 40)},
                    ShownCase{"none", FitNone, QRect(10, 5, 40, 40), QRect()},
                    ShownCase{"both", FitBoth, QRect(10, 5, 20, 40), QRect(30, 5, 20, 40)},
                    ShownCase{"width", FitWidth, QRect(10, 15, 20, 20), QRect(30, 15, 20, 20)},
                    ShownCase{"height", FitHeight, QRect(10, 5, 20, 40), QRect(30, 5, 20, 40)}),
    [](const testing::TestParamInfo<ShownCase> &info) { return std::string(info.param.name); });

// The 20 by 10 picture is centred at x = 10 + 10 and y = 5 + 15 and drawn unscaled, so both halves
// match their boxes exactly, with no blended column.
TEST_F(ImageCell, AtNaturalSizeTheImageIsNotFiltered)
{
    picture = Picture(QSize(20, 10));
    f.Styles()->SetContentFit(FitCenter);
    const QImage image = Draw();
    EXPECT_EQ(BoxOf(image, IsRed), QRect(20, 20, 10, 10));
    EXPECT_EQ(BoxOf(image, IsBlue), QRect(30, 20, 10, 10));
}

// Paddings of 30 and 30 exceed the cell width of 40, which leaves a negative content box. FitImage
// gives QRect() for that, so no fit draws any part of the picture, yet the whole cell still gets
// its background.
TEST_F(ImageCell, PaddingsWiderThanTheCellDrawTheBackgroundOnly)
{
    f.Styles()->SetPaddingLeft(30);
    f.Styles()->SetPaddingRight(30);
    for (TQXContentFit fit : {FitNone, FitCenter, FitBoth, FitWidth, FitHeight, FitAuto}) {
        f.Styles()->SetContentFit(fit);
        const QImage image = Draw();
        EXPECT_TRUE(BoxOf(image, IsPicture).isEmpty()) << int(fit);
        EXPECT_TRUE(QXTest::AllOf(image, QXTest::Covered(QRectF(10, 5, 40, 40)), QXTest::kCellBack));
    }
}

// The loader is asked once when the handler refuses, and once more when the handler answers true
// with a null image. It is not asked at all once no loader is set, so the count stays at 2.
TEST_F(ImageCell, NoImageWhenTheLoaderSuppliesNoneOrThereIsNoLoader)
{
    supply = false;
    EXPECT_TRUE(BoxOf(Draw(), IsPicture).isEmpty());
    EXPECT_EQ(asked.size(), 1);

    supply = true;
    picture = QImage();  // a handler that claims an image it did not give
    EXPECT_TRUE(BoxOf(Draw(), IsPicture).isEmpty());

    renderer.SetLoader(nullptr);
    const QImage image = Draw();
    EXPECT_TRUE(BoxOf(image, IsPicture).isEmpty());
    EXPECT_TRUE(QXTest::AllOf(image, QXTest::Covered(QRectF(10, 5, 40, 40)), QXTest::kCellBack));
    EXPECT_EQ(asked.size(), 2);  // nobody was asked without a loader
}

// The key is the cell's text unless KeyField names a field the data has. A null cell gives an
// empty key, and that key is still passed to the loader.
TEST_F(ImageCell, TheKeyIsTheCellsTextOrTheRowsValueInTheKeyField)
{
    EXPECT_EQ(renderer.GetKey(f.Cell(0)), "a");
    EXPECT_EQ(renderer.GetKey(f.Cell(1)), "");  // null
    renderer.SetKeyField(QStringLiteral("K"));
    EXPECT_EQ(renderer.GetKey(f.Cell(0)), "key0");
    EXPECT_EQ(renderer.GetKey(f.Cell(1)), "key1");
    renderer.SetKeyField(QStringLiteral("Nothing"));  // a name the data does not know
    EXPECT_EQ(renderer.GetKey(f.Cell(0)), "a");
    Draw(1);
    EXPECT_EQ(asked.last(), "photos/");
}

// The renderer learns that the loader was destroyed: GetLoader then answers null, and drawing
// shows no picture.
TEST_F(ImageCell, ADestroyedLoaderIsForgotten)
{
    auto other = std::make_unique<TQXSimpleImageLoader>();
    renderer.SetLoader(other.get());
    other.reset();
    EXPECT_EQ(renderer.GetLoader(), nullptr);
    EXPECT_TRUE(BoxOf(Draw(), IsPicture).isEmpty());
}

// Changing what the cells show repaints the columns that use the renderer.
TEST(ImageCellRenderer, ChangingLoaderGroupOrKeyFieldRepaintsItsColumns)
{
    // The form owns the grid as its parent, so the grid is deleted with the form.
    QWidget form;
    auto *grid = new QXTest::CountingGrid(&form);
    TQXImageCellRenderer renderer;
    grid->AddDataColumn()->SetRenderer(&renderer);
    TQXSimpleImageLoader loader;
    const int before = grid->columnChanges;
    renderer.SetLoader(&loader);
    renderer.SetLoader(&loader);  // the same again: no change
    renderer.SetGroup(QStringLiteral("g"));
    renderer.SetKeyField(QStringLiteral("K"));
    renderer.SetKeyField(QStringLiteral("K"));
    // The three changes counted are the first SetLoader, SetGroup and the first SetKeyField;
    // setting a value that is already set does not count.
    EXPECT_EQ(grid->columnChanges - before, 3);
    EXPECT_EQ(renderer.GetDisplayName(), "image");
    // Group is a Qt property, so setProperty succeeds and sets the same value that GetGroup
    // answers.
    EXPECT_TRUE(renderer.setProperty("Group", QStringLiteral("h")));
    EXPECT_EQ(renderer.GetGroup(), "h");
}

} // namespace
