/*
 * Draws through the drawing context onto small white surfaces and checks pixels with the probe
 * helpers. The tests cover one-pixel lines, fill-under-outline order, null fills and strokes,
 * gradients laid out per shape, clip intersection and exclusion, save tokens, transforms that are
 * prepended, the polygon fill rule, text alignment, clipping and skipping, images and image lists,
 * and the context's behaviour on bad or borrowed painters. Most tests keep the context in an inner
 * block so it is destroyed before pixels are read.
 */
#include "SurfaceProbe.h"
#include "support/Errors.h"

#include <qxgrids/drawing/Bitmap.h>
#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/drawing/Font.h>
#include <qxgrids/drawing/GdipError.h>
#include <qxgrids/drawing/ImageList.h>
#include <qxgrids/drawing/Stroke.h>

#include <QPainter>

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::AllOf;
using QXTest::InkBox;
using QXTest::Pixel;
using QXTest::WhiteSurface;

namespace {

// Opaque ARGB values compared directly with the QRgb read back from each surface.
constexpr QRgb kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// One line case: the endpoints go to DrawLine, covered is the block expected black, and beside1
// and beside2 are the strips one pixel to either side that must stay white.
struct LineCase {
    const char *name;
    int x1, y1, x2, y2;
    QRect covered;  // exactly these pixels turn black; their neighbours across stay white
    QRect beside1, beside2;
};

class CrispLine : public testing::TestWithParam<LineCase> {};

TEST_P(CrispLine, CoversOnePixelWide)
{
    const LineCase &c = GetParam();
    QImage image = WhiteSurface(30, 30);
    {
        TQXDrawingContext context(&image);
        context.DrawLine(TQXStroke::Black(), c.x1, c.y1, c.x2, c.y2);
    }
    // The side strips span the whole 30-pixel surface, so the test fails if the line spreads into
    // a neighbouring column or row anywhere along its length.
    EXPECT_TRUE(AllOf(image, c.covered, kBlack));
    EXPECT_TRUE(AllOf(image, c.beside1, kWhite));
    EXPECT_TRUE(AllOf(image, c.beside2, kWhite));
}

INSTANTIATE_TEST_SUITE_P(Lines, CrispLine,
                         testing::Values(LineCase{"vertical", 5, 2, 5, 20, QRect(5, 3, 1, 16), QRect(4, 0, 1, 30),
                                                  QRect(6, 0, 1, 30)},
                                         LineCase{"horizontal", 2, 7, 20, 7, QRect(3, 7, 16, 1), QRect(0, 6, 30, 1),
                                                  QRect(0, 8, 30, 1)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DrawingContext, FillsThenOutlines)
{
    QImage image = WhiteSurface(30, 30);
    TQXSolidBrush red(kRed);
    TQXSolidPen blue(kBlue);
    {
        TQXDrawingContext context(&image);
        context.DrawRect(&red, &blue, 5, 5, 10, 10);
    }
    // The outline lies on the pixels x = 5 and x = 15 (and y likewise), over the fill.
    EXPECT_TRUE(AllOf(image, QRect(5, 6, 1, 9), kBlue));
    EXPECT_TRUE(AllOf(image, QRect(15, 6, 1, 9), kBlue));
    EXPECT_TRUE(AllOf(image, QRect(6, 5, 9, 1), kBlue));
    // The interior from 6 to 14 stays red, showing the fill went under the outline and the
    // one-pixel stroke did not widen into it.
    EXPECT_TRUE(AllOf(image, QRect(6, 6, 9, 9), kRed));
    // Column 16 is left unchecked; from x = 17 on nothing is painted.
    EXPECT_TRUE(AllOf(image, QRect(17, 0, 13, 30), kWhite));
}

// Every call with a null fill and null stroke, and a null point array, must return without drawing
// or raising; only the blue outline of the second rectangle reaches the surface.
TEST(DrawingContext, NullFillOrStrokeLeavesThatPartOut)
{
    QImage image = WhiteSurface(30, 30);
    TQXSolidPen blue(kBlue);
    TQXSolidBrush red(kRed);
    {
        TQXDrawingContext context(&image);
        context.DrawRect(nullptr, nullptr, 0, 0, 30, 30);
        context.DrawRect(nullptr, &blue, 5, 5, 10, 10);
        context.DrawEllipse(nullptr, nullptr, 0, 0, 30, 30);
        context.DrawLine(nullptr, 0, 0, 30, 30);
        context.DrawText(QStringLiteral("x"), TQXFont::Default9(), nullptr, QRectF(0, 0, 30, 30));
        context.DrawPolygon(nullptr, nullptr, static_cast<const QPointF *>(nullptr), 3);
    }
    EXPECT_TRUE(AllOf(image, QRect(5, 6, 1, 9), kBlue));
    EXPECT_TRUE(AllOf(image, QRect(6, 6, 9, 9), kWhite));
    EXPECT_TRUE(AllOf(image, QRect(17, 17, 13, 13), kWhite));
}

// White at the shape's top edge, black at its bottom edge, wherever the shape is.
TEST(DrawingContext, GradientRunsAcrossEachShape)
{
    // Three rectangles of different positions and sizes share one gradient, so the fill must be
    // laid out anew for each shape rather than once for the surface.
    const QRect shapes[] = {QRect(10, 20, 100, 40), QRect(0, 70, 50, 20), QRect(60, 3, 30, 12)};
    QImage image = WhiteSurface(120, 100);
    const auto gradient = TQXFill::CreateLinear(0xFFFFFFFFu, 0xFF000000u, 90);
    {
        TQXDrawingContext context(&image);
        for (const QRect &r : shapes)
            context.DrawRect(gradient.get(), nullptr, r);
    }
    // The pixel row at y has its centre on y in the context's coordinates.
    const auto expectedGrey = [](const QRect &r, int y) { return 255.0 * (1.0 - double(y - r.top()) / r.height()); };
    for (const QRect &r : shapes) {
        SCOPED_TRACE(r.y());
        // Samples one pixel inside each edge and at the centre. For QRect(10, 20, 100, 40) the
        // centre row is 39, which expects 255 × (1 − 19/40) ≈ 134, within 8 grey levels.
        for (const int x : {r.left() + 1, r.center().x(), r.right() - 1})
            for (const int y : {r.top() + 1, r.center().y(), r.bottom() - 1})
                EXPECT_NEAR(qGray(image.pixel(x, y)), expectedGrey(r, y), 8.0) << x << "," << y;
    }
}

TEST(DrawingContext, ClipIntersectsAndExcludes)
{
    QImage image = WhiteSurface(40, 40);
    TQXSolidBrush red(kRed);
    {
        TQXDrawingContext context(&image);
        // Each SetClip intersects with the clip in force: (5, 5, 20, 20) and (10, 10, 20, 20)
        // leave 10 to 24 on both axes, and ExcludeClip then cuts the 4×4 square at (12, 12) out of
        // it.
        context.SetClip(5, 5, 20, 20);
        context.SetClip(10, 10, 20, 20);
        context.ExcludeClip(12, 12, 4, 4);
        context.DrawRect(&red, nullptr, -5, -5, 50, 50);
    }
    // The two red checks cover the strip above the hole and the L-shaped area right of and below
    // it.
    EXPECT_TRUE(AllOf(image, QRect(10, 10, 15, 2), kRed));
    EXPECT_TRUE(AllOf(image, QRect(16, 12, 9, 13), kRed));
    EXPECT_TRUE(AllOf(image, QRect(12, 12, 4, 4), kWhite));
    EXPECT_TRUE(AllOf(image, QRect(0, 0, 40, 10), kWhite));
    EXPECT_TRUE(AllOf(image, QRect(25, 0, 15, 40), kWhite));
    EXPECT_TRUE(AllOf(image, QRect(0, 25, 40, 15), kWhite));
}

TEST(DrawingContext, ExcludeWithoutClipStartsFromTheWholeSurface)
{
    QImage image = WhiteSurface(20, 20);
    TQXSolidBrush red(kRed);
    {
        TQXDrawingContext context(&image);
        // With no clip set, exclusion starts from the whole 20×20 surface, so the oversized
        // rectangle paints every pixel around the square.
        context.ExcludeClip(5.0f, 5.0f, 10.0f, 10.0f);
        context.DrawRect(&red, nullptr, -5, -5, 30, 30);
    }
    EXPECT_TRUE(AllOf(image, QRect(5, 5, 10, 10), kWhite));
    EXPECT_TRUE(AllOf(image, QRect(0, 0, 20, 5), kRed));
    EXPECT_TRUE(AllOf(image, QRect(15, 0, 5, 20), kRed));
}

TEST(DrawingContext, RestoreReturnsToTheSavedState)
{
    QImage image = WhiteSurface(20, 20);
    TQXSolidBrush red(kRed);
    {
        TQXDrawingContext context(&image);
        // Save returns a token; restoring the outer token also drops every later save, which makes
        // the inner token stale.
        const unsigned outer = context.Save();
        context.SetSmoothing(false);
        context.Translate(100, 100);
        const unsigned inner = context.Save();
        context.SetClip(0, 0, 1, 1);
        context.Restore(outer);
        context.Restore(inner);  // already dropped: ignored
        context.Restore(0);
        // After the restores, smoothing is back on, the translation is zero, and the 1×1 clip is
        // gone, since the whole surface then turns red.
        EXPECT_TRUE(context.GetSmoothing());
        EXPECT_EQ(context.RoundedTranslation(), QPoint(0, 0));
        context.DrawRect(&red, nullptr, -5, -5, 30, 30);
    }
    EXPECT_TRUE(AllOf(image, QRect(0, 0, 20, 20), kRed));
}

TEST(DrawingContext, RestoringAnInnerSaveKeepsTheOuterState)
{
    QImage image = WhiteSurface(20, 20);
    TQXSolidBrush red(kRed);
    {
        TQXDrawingContext context(&image);
        context.Save();
        context.SetClip(0, 0, 10, 20);
        const unsigned inner = context.Save();
        context.SetClip(0, 0, 5, 5);
        // Restoring the inner save brings back the 10-wide clip set after the outer save, not the
        // unclipped state before it.
        context.Restore(inner);
        context.DrawRect(&red, nullptr, -5, -5, 30, 30);
    }
    EXPECT_TRUE(AllOf(image, QRect(0, 0, 10, 20), kRed));
    EXPECT_TRUE(AllOf(image, QRect(10, 0, 10, 20), kWhite));
}

TEST(DrawingContext, ClipsFollowARotation)
{
    // The left half, turned a quarter clockwise about the centre, is the top half.
    QImage image = WhiteSurface(20, 20);
    TQXSolidBrush red(kRed);
    {
        TQXDrawingContext context(&image);
        // The clip keeps the transform in force when SetClip ran, so undoing the rotation before
        // drawing does not move it. The half-pixel offsets make the rectangle cover whole columns
        // 0 to 9, because pixel centres sit on integer coordinates.
        context.Rotate(90, 9.5f, 9.5f);
        context.SetClip(-0.5f, -0.5f, 10.0f, 20.0f);
        context.Rotate(-90, 9.5f, 9.5f);
        context.DrawRect(&red, nullptr, -5, -5, 30, 30);
    }
    EXPECT_TRUE(AllOf(image, QRect(1, 1, 18, 8), kRed));
    EXPECT_TRUE(AllOf(image, QRect(0, 11, 20, 9), kWhite));
}

TEST(DrawingContext, TransformsPrependAndRotateAboutACentre)
{
    QImage image = WhiteSurface(30, 30);
    {
        TQXDrawingContext context(&image);
        context.Translate(2, 3);
        context.Rotate(90, 8, 7);  // the scene point (8, 7) lands on (10, 10)
        context.DrawLine(TQXStroke::Black(), 8, 7, 13, 7);
    }
    // The segment (8, 7)–(13, 7) turns clockwise about (8, 7) into (8, 7)–(8, 12), then moves by
    // (2, 3) to run down x = 10 from y = 10 to 15: the later rotation is applied before the
    // earlier translation.
    EXPECT_TRUE(AllOf(image, QRect(10, 11, 1, 4), kBlack));
    EXPECT_TRUE(AllOf(image, QRect(9, 0, 1, 30), kWhite));
    EXPECT_TRUE(AllOf(image, QRect(11, 0, 1, 30), kWhite));
}

TEST(DrawingContext, ScaleIsPrepended)
{
    QImage image = WhiteSurface(30, 30);
    TQXSolidBrush red(kRed);
    {
        TQXDrawingContext context(&image);
        context.SetSmoothing(false);
        context.Translate(4, 4);
        context.Scale(2, 2);
        // Scale after Translate works in the scaled frame: the clip (0, 0, 5, 5) becomes device
        // (4, 4) to (14, 14), a 10-pixel square.
        context.SetClip(0, 0, 5, 5);
        context.DrawRect(&red, nullptr, -10, -10, 50, 50);
    }
    EXPECT_TRUE(AllOf(image, QRect(4, 4, 10, 10), kRed));
    EXPECT_TRUE(AllOf(image, QRect(14, 0, 16, 30), kWhite));
}

TEST(DrawingContext, FlatLineArraysTakeWholePoints)
{
    const float five[] = {2, 5, 20, 5, 99};
    const int three[] = {2, 10, 20};
    QImage image = WhiteSurface(30, 15);
    {
        TQXDrawingContext context(&image);
        // The count is of values, read as x,y pairs: 4 floats give the segment (2, 5)–(20, 5) and
        // the 99 lies past the count; 2 ints give the lone point (2, 10), which draws no line, so
        // row 10 stays white.
        context.DrawLines(TQXStroke::Black(), five, 4);
        context.DrawLines(TQXStroke::Black(), three, 2);
    }
    EXPECT_TRUE(AllOf(image, QRect(3, 5, 16, 1), kBlack));
    EXPECT_TRUE(AllOf(image, QRect(0, 6, 30, 9), kWhite));
}

TEST(DrawingContext, PolygonUsesTheAlternateRule)
{
    // A pentagram: the alternate rule leaves its centre empty and fills its points.
    const float star[] = {20, 1, 31, 37, 2, 14, 38, 14, 9, 37};
    QImage image = WhiteSurface(40, 40);
    TQXSolidBrush red(kRed);
    {
        TQXDrawingContext context(&image);
        context.DrawPolygon(&red, nullptr, star, 9);
    }
    // A ray from (20, 21) crosses the star's edges an even number of times, so the alternate rule
    // leaves it white, while (20, 8) and (8, 15) lie in the top and left points.
    EXPECT_EQ(Pixel(image, 20, 21), kWhite);
    EXPECT_EQ(Pixel(image, 20, 8), kRed);
    EXPECT_EQ(Pixel(image, 8, 15), kRed);
}

TEST(DrawingContext, RoundedRectLeavesCornersOut)
{
    // The far corner boxes start one pixel in, so the shape ends at x + w - 1.
    QImage image = WhiteSurface(30, 30);
    TQXSolidBrush red(kRed);
    {
        TQXDrawingContext context(&image);
        context.DrawRoundedRect(&red, nullptr, 2, 2, 24, 24, 10, 10);
    }
    // (2, 2) and (25, 25) fall outside the corner arcs of radius 5, and (26, 14) lies past x + w −
    // 1 = 25, so all stay white.
    EXPECT_EQ(Pixel(image, 2, 2), kWhite);
    EXPECT_EQ(Pixel(image, 25, 25), kWhite);
    EXPECT_EQ(Pixel(image, 26, 14), kWhite);
    EXPECT_EQ(Pixel(image, 14, 14), kRed);
    EXPECT_EQ(Pixel(image, 14, 3), kRed);
    EXPECT_EQ(Pixel(image, 3, 14), kRed);
}

TEST(DrawingContext, CheckMarkFitsItsBox)
{
    QImage image = WhiteSurface(30, 30);
    {
        TQXDrawingContext context(&image);
        context.DrawCheck(QRectF(5, 5, 16, 14), TQXFill::Black(), nullptr);
    }
    // Only bounds are checked: the ink must lie in the 16×14 box from (5, 5), that is x 5 to 21
    // and y 5 to 19, and span more than 12 of its 16 columns.
    const QRect ink = InkBox(image);
    EXPECT_GE(ink.left(), 5);
    EXPECT_LE(ink.right(), 21);
    EXPECT_GE(ink.top(), 5);
    EXPECT_LE(ink.bottom(), 19);
    EXPECT_GT(ink.width(), 12);
}

// --- text ---

struct TextCase {
    // Horizontal alignment, then vertical alignment, of the text in its box.
    const char *name;
    TQXAlignment alignment, lineAlignment;
};

class TextInBox : public testing::TestWithParam<TextCase> {};

TEST_P(TextInBox, LandsWhereAligned)
{
    const TextCase &c = GetParam();
    const QRect box(10, 10, 100, 40);
    QImage image = WhiteSurface(120, 60);
    {
        TQXDrawingContext context(&image);
        context.DrawText(QStringLiteral("Mg"), TQXFont::Default10(), TQXFill::Black(), box, c.alignment,
                         c.lineAlignment);
    }
    // The ink of "Mg" must fit inside the 100×40 box and sit within 4 pixels of the aligned edge
    // or centre; the vertical near and far checks allow 3 pixels more.
    const QRect ink = InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(box.contains(ink));
    const int tolerance = 4;
    switch (c.alignment) {
    case AlignNear: EXPECT_LE(ink.left() - box.left(), tolerance); break;
    case AlignCenter: EXPECT_LE(std::abs(ink.center().x() - box.center().x()), tolerance); break;
    case AlignFar: EXPECT_LE(box.right() - ink.right(), tolerance); break;
    }
    switch (c.lineAlignment) {
    case AlignNear: EXPECT_LE(ink.top() - box.top(), tolerance + 3); break;
    case AlignCenter: EXPECT_LE(std::abs(ink.center().y() - box.center().y()), tolerance); break;
    case AlignFar: EXPECT_LE(box.bottom() - ink.bottom(), tolerance + 3); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextInBox,
                         testing::Values(TextCase{"near_near", AlignNear, AlignNear},
                                         TextCase{"center_center", AlignCenter, AlignCenter},
                                         TextCase{"far_center", AlignFar, AlignCenter},
                                         TextCase{"far_far", AlignFar, AlignFar}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DrawingContext, TextIsCutAtTheBoxEdgeOnOneLine)
{
    const QRect box(5, 5, 40, 30);
    const QString text = QStringLiteral("MMMMMMMMMMMMMMMMMMMM MMMMMMMMMM");
    QImage image = WhiteSurface(100, 60);
    {
        TQXDrawingContext context(&image);
        context.DrawText(text, TQXFont::Default10(), TQXFill::Black(), box, AlignNear, AlignNear);
    }
    const QRect ink = InkBox(image);
    EXPECT_TRUE(box.contains(ink));
    EXPECT_GE(ink.right(), box.right() - 2);  // cut, not wrapped or shortened with an ellipsis
    // The height limit, two font heights less 4 pixels, fails if the space lets the text break
    // onto a second line.
    EXPECT_LT(ink.height(), 2 * int(TQXFont::Default10()->GetHeight()) - 4);
}

TEST(DrawingContext, TextAtAPointStartsThere)
{
    QImage image = WhiteSurface(100, 40);
    {
        TQXDrawingContext context(&image);
        context.Translate(3, 2);
        context.DrawText(QStringLiteral("Hello"), TQXFont::Default10(), TQXFill::Black(), 20, 10);
    }
    const QRect ink = InkBox(image);
    // The point form puts the text's top-left at (20, 10) plus the translation (3, 2), so ink
    // starts near (23, 12).
    EXPECT_NEAR(ink.left(), 23, 3);
    EXPECT_NEAR(ink.top(), 12, 5);
}

// Boxed text is skipped only when its box lies wholly outside the area being painted; the box
// is taken through the world transform.
TEST(DrawingContext, TextOutsideThePaintBoundsIsSkipped)
{
    struct Case {
        const char *name;
        QRect box;  // before the translation by (0, 20)
        bool inked;
    };
    // Bounds are device rows 30 to 50. Each box moves down 20: inside lands on 32 to 48, grazing
    // on 16 to 32 and overlaps two rows, above on 10 to 20, below on 50 to 66 and touches only the
    // lower edge. All boxes lie within the 80-row image, so missing ink comes from the skip, not
    // from the surface edge.
    const QRectF bounds(0, 30, 100, 20);
    for (const Case &c : {Case{"inside", QRect(10, 12, 60, 16), true}, Case{"grazing", QRect(10, -4, 60, 16), true},
                          Case{"above", QRect(10, -10, 60, 10), false}, Case{"below", QRect(10, 30, 60, 16), false}}) {
        SCOPED_TRACE(c.name);
        QImage image = WhiteSurface(100, 80);
        {
            TQXDrawingContext context(&image);
            context.SetPaintBounds(bounds);
            context.Translate(0, 20);
            context.DrawText(QStringLiteral("Mg"), TQXFont::Default10(), TQXFill::Black(), c.box, AlignNear, AlignNear);
        }
        EXPECT_EQ(!InkBox(image).isEmpty(), c.inked);
    }
}

// Text drawn between fills without outline and lines of other colours keeps its own colour,
// each time, in every order a cell draws them.
TEST(DrawingContext, TextKeepsItsColourBetweenFillsAndLines)
{
    const TQXSolidBrush blue(TQXColor(0, 0, 255));
    QImage image = WhiteSurface(200, 40);
    {
        TQXDrawingContext context(&image);
        // Black and blue text alternate across four 50-pixel cells, each after a light-grey fill
        // and followed by a grey line.
        for (int i = 0; i < 4; ++i) {
            const QRect box(i * 50, 0, 50, 40);
            context.DrawRect(TQXFill::LightGray(), nullptr, QRectF(box));
            context.DrawText(QStringLiteral("MM"), TQXFont::Default10(), i % 2 ? &blue : TQXFill::Black(), box, AlignNear, AlignNear);
            context.DrawLine(TQXStroke::Gray(), box.right(), 0, box.right(), 39);
        }
    }
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        int inked = 0;  // pixels mostly of the text's colour: blue, or black
        for (int y = 0; y < 40; ++y)
            for (int x = i * 50; x < i * 50 + 48; ++x) {
                const QColor c = image.pixelColor(x, y);
                inked += i % 2 ? c.blue() > 150 && c.red() < 100 && c.green() < 100
                               : c.blue() < 80 && c.red() < 80 && c.green() < 80;
            }
        EXPECT_GT(inked, 5);
    }
}

TEST(DrawingContext, MeasuresOnTheMeasuringSurface)
{
    const TQXFont *font = TQXFont::Default10();
    const QSizeF one = TQXDrawingContext::MeasureText(QStringLiteral("M"), font);
    const QSizeF three = TQXDrawingContext::MeasureText(QStringLiteral("MMM"), font);
    // Widths add up: three Ms measure three times one M within half a pixel, and the height
    // matches the font height within a pixel. A null font raises the same invalid-argument error
    // as a painter that cannot begin.
    EXPECT_NEAR(three.width(), 3 * one.width(), 0.5);
    EXPECT_NEAR(one.height(), font->GetHeight(), 1.0);
    EXPECT_EQ(QXTest::ErrorOf([] { TQXDrawingContext::MeasureText(QStringLiteral("M"), nullptr); }),
              QStringLiteral("(QXGraphics Error: 2) One of the arguments passed to the method was not valid"));
}

// --- images ---

TEST(DrawingContext, ImagesSitAtTheRoundedTranslationUnscaledAndUnclipped)
{
    QImage red(4, 3, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    QImage image = WhiteSurface(30, 30);
    {
        TQXDrawingContext context(&image);
        // The translation (10.4, 4.6) rounds to (10, 5), where the 4×3 image lands at its own size
        // although the scale is 2 and the clip is one pixel; the null image is skipped without
        // error.
        context.Translate(10.4f, 4.6f);
        context.Scale(2, 2);
        context.SetClip(0, 0, 1, 1);
        context.DrawImage(&red, 0, 0);
        context.DrawImage(static_cast<const QImage *>(nullptr), 0, 0);
    }
    EXPECT_TRUE(AllOf(image, QRect(10, 5, 4, 3), kRed));
    EXPECT_TRUE(AllOf(image, QRect(14, 0, 16, 30), kWhite));
    EXPECT_TRUE(AllOf(image, QRect(0, 8, 30, 22), kWhite));
}

TEST(DrawingContext, ImageListDrawsOnlyValidIndices)
{
    TQXImageList list;
    QPixmap blue(3, 3);
    blue.fill(Qt::blue);
    list.Add(blue);
    QImage image = WhiteSurface(20, 20);
    {
        TQXDrawingContext context(&image);
        context.Translate(5, 5);
        // Index −1 and index 1 (the list holds one image) draw nothing, nor does a null list; the
        // check inside the block runs while the context is still open. Index 0 at (1, 1) plus the
        // translation (5, 5) lands at (6, 6).
        context.DrawImage(&list, -1, 0, 0);
        context.DrawImage(&list, 1, 0, 0);
        context.DrawImage(static_cast<const TQXImageList *>(nullptr), 0, 0, 0);
        EXPECT_TRUE(AllOf(image, QRect(0, 0, 20, 20), kWhite));
        context.DrawImage(&list, 0, 1, 1);
    }
    EXPECT_TRUE(AllOf(image, QRect(6, 6, 3, 3), kBlue));
    EXPECT_TRUE(AllOf(image, QRect(9, 0, 11, 20), kWhite));
}

TEST(ImageList, MaskColourBecomesTransparent)
{
    QImage source(4, 2, QImage::Format_RGB32);
    source.fill(Qt::green);
    source.setPixel(0, 0, 0xFFFF00FF);
    TQXImageList list;
    // AddMasked returns the new index 0 and makes the magenta pixel at (0, 0) transparent, so
    // drawing at (1, 1) leaves (1, 1) white while its green neighbour shows; drawing the absent
    // index 1 leaves (0, 0) white.
    EXPECT_EQ(list.AddMasked(source, QColor(0xFF, 0x00, 0xFF)), 0);
    EXPECT_EQ(list.GetCount(), 1);
    QImage image = WhiteSurface(6, 4);
    {
        QPainter painter(&image);
        list.Draw(painter, 0, 1, 1);
        list.Draw(painter, 1, 0, 0);
    }
    EXPECT_EQ(Pixel(image, 1, 1), kWhite);
    EXPECT_EQ(Pixel(image, 2, 1), 0xFF00FF00u);
    EXPECT_EQ(Pixel(image, 0, 0), kWhite);
}

TEST(DrawingContext, BitmapsStretchWithTheTransform)
{
    QImage small(2, 2, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::red);
    const TQXBitmap bitmap(small);
    QImage image = WhiteSurface(20, 20);
    {
        TQXDrawingContext context(&image);
        context.Translate(3, 3);
        context.Scale(2, 2);
        // A bitmap follows the transform: the 2×2 source stretched to a 3×3 destination at (0, 0),
        // scaled by 2 and moved by 3, spans device 3 to 9; the check takes the inner block 4 to 7
        // and white from x = 10.
        context.DrawImage(&bitmap, 0, 0, 3, 3);
    }
    EXPECT_TRUE(AllOf(image, QRect(4, 4, 4, 4), kRed));
    EXPECT_TRUE(AllOf(image, QRect(10, 0, 10, 20), kWhite));
}

// --- lifecycle ---

TEST(DrawingContext, APainterThatCannotBeginRaises)
{
    QImage null;
    // A null image, a null device and a painter that is not active each make the constructor raise
    // EGdipError; the null image reports the invalid-argument status.
    EXPECT_EQ(QXTest::ErrorOf([&] { TQXDrawingContext context(&null); }),
              QStringLiteral("(QXGraphics Error: 2) One of the arguments passed to the method was not valid"));
    EXPECT_THROW(TQXDrawingContext context(static_cast<QPaintDevice *>(nullptr)), EGdipError);
    QPainter idle;
    EXPECT_THROW(TQXDrawingContext context(idle), EGdipError);
}

TEST(DrawingContext, ABorrowedPainterGetsItsStateBack)
{
    QImage image = WhiteSurface(10, 10);
    QPainter painter(&image);
    const QTransform before = painter.worldTransform();
    {
        // Everything the context changes on a borrowed painter, including a Save left open, is
        // undone when it is destroyed: the world transform returns to its earlier value and
        // clipping is off.
        TQXDrawingContext context(painter);
        context.Save();
        context.Translate(3, 3);
        context.SetClip(0, 0, 2, 2);
        context.SetSmoothing(false);
    }
    EXPECT_EQ(painter.worldTransform(), before);
    EXPECT_FALSE(painter.hasClipping());
}

TEST(DrawingContext, SurfacesAreAt96Dpi)
{
    // New surfaces are premultiplied ARGB at 96 dpi, the same resolution as the measuring surface.
    const QImage surface = TQXDrawingContext::CreateSurface(5, 5);
    EXPECT_EQ(surface.logicalDpiX(), 96);
    EXPECT_EQ(surface.logicalDpiY(), 96);
    EXPECT_EQ(surface.format(), QImage::Format_ARGB32_Premultiplied);
}

// A small scene whose every pixel is known, built again pixel by pixel.
TEST(DrawingContext, SceneMatchesItsExpectedImage)
{
    QImage actual = WhiteSurface(24, 16);
    TQXSolidBrush red(kRed);
    QImage blue(3, 2, QImage::Format_ARGB32_Premultiplied);
    blue.fill(Qt::blue);
    {
        TQXDrawingContext context(&actual);
        // The line runs past both sides and is clipped to the surface, filling row 1.
        context.DrawLine(TQXStroke::Black(), -2, 1, 30, 1);
        const unsigned saved = context.Save();
        context.Translate(4, 4);
        // The clip is taken under the translation, so it covers device x 4 to 9 and y 4 to 8, and
        // the red rectangle fills exactly that block.
        context.SetClip(0, 0, 6, 5);
        context.DrawRect(&red, nullptr, -2, -2, 20, 20);
        // Restoring before the image and the last line removes both the clip and the translation,
        // so the blue image lands at (14, 8) as given.
        context.Restore(saved);
        context.DrawImage(&blue, 14, 8);
        context.DrawLine(TQXStroke::Black(), 20, 3, 20, 14);
    }
    QImage expected = WhiteSurface(24, 16);
    for (int x = 0; x < 24; ++x)
        expected.setPixel(x, 1, kBlack);
    for (int y = 4; y < 9; ++y)
        for (int x = 4; x < 10; ++x)
            expected.setPixel(x, y, kRed);
    for (int y = 8; y < 10; ++y)
        for (int x = 14; x < 17; ++x)
            expected.setPixel(x, y, kBlue);
    // Flat line ends cover half of their end pixels.
    for (int y = 3; y <= 14; ++y)
        expected.setPixel(20, y, y == 3 || y == 14 ? 0xFF808080 : kBlack);
    EXPECT_TRUE(QXTest::MatchesExpected(actual, expected, QStringLiteral("scene")));
}

} // namespace
