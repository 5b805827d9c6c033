/*
 * Draws button glyphs with TQXDrawingUtils onto a white 24 x 18 image and inspects the pixels.
 * Button states must look different, the ellipsis squares and menu lines must land on computed
 * pixels, check boxes must show their state, arrows must leave ink, and the button width must
 * follow the scroll bar metric. The drawing context must also place glyphs at its rounded
 * translation. Each test makes its own Fusion style, and passing a null style exercises the
 * classic drawing without a style.
 */
#include "SurfaceProbe.h"

#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/DrawingUtils.h>

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace QXGrids;
using QXTest::AllOf;
using QXTest::WhiteSurface;

namespace {

// Opaque black in ARGB, the colour the glyph marks are expected to have.
constexpr QRgb kBlack = 0xFF000000;

class Glyphs : public testing::Test {
protected:
    // Created anew for each test and owned by FStyle, so the pixel checks do not depend on the
    // platform's default style.
    void SetUp() override { FStyle.reset(QStyleFactory::create(QStringLiteral("Fusion"))); }

    // The glyph drawn on a white 24 x 18 surface.
    QImage Draw(const std::function<void(QPainter &)> &draw) const
    {
        QImage image = WhiteSurface(24, 18);
        QPainter painter(&image);
        draw(painter);
        return image;
    }

    QImage Button(bool enabled, bool hovered, bool pressed, const QStyle *style) const
    {
        // The button fills the whole 24 x 18 surface in every call, so images of different states
        // compare pixel for pixel.
        return Draw([&](QPainter &p) { TQXDrawingUtils::DrawButton(p, QRect(0, 0, 24, 18), enabled, hovered, pressed, style); });
    }

    std::unique_ptr<QStyle> FStyle;
};

TEST_F(Glyphs, HotPressedAndDisabledButtonsLookDifferent)
{
    // Normal, hovered, pressed and disabled, in that order; every pair must differ, so each state
    // has its own look.
    const QImage looks[] = {Button(true, false, false, FStyle.get()), Button(true, true, false, FStyle.get()),
                            Button(true, false, true, FStyle.get()), Button(false, false, false, FStyle.get())};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(looks[i], looks[j]) << i << " vs " << j;
    // Disabled wins over the other flags.
    EXPECT_EQ(Button(false, true, true, FStyle.get()), looks[3]);
}

TEST_F(Glyphs, ClassicButtonsArePlainFramesThatSinkWhenPressed)
{
    const QImage up = Button(true, false, false, nullptr);
    const QImage down = Button(true, false, true, nullptr);
    EXPECT_NE(up, down);
    // The classic frame must put some non-white pixel on the surface.
    EXPECT_FALSE(AllOf(up, QRect(0, 0, 24, 18), 0xFFFFFFFF));
}

// Squares of d = 24 / 7 = 3 by e = min(3, 18 / 8) = 2, 6 apart, centred: x = 4, 10, 16 and y = 8.
TEST_F(Glyphs, EllipsisSquaresSitWhereComputed)
{
    for (const bool pressed : {false, true}) {
        SCOPED_TRACE(pressed);
        // A pressed glyph is drawn one pixel right and one pixel down, so every expected position
        // shifts by s.
        const int s = pressed ? 1 : 0;
        const QImage image = Draw([&](QPainter &p) {
            TQXDrawingUtils::DrawEllipsisButton(p, QRect(0, 0, 24, 18), true, false, pressed, FStyle.get());
        });
        for (const int x : {4, 10, 16})
            EXPECT_TRUE(AllOf(image, QRect(x + s, 8 + s, 3, 2), kBlack)) << x;
        // Pixels in the gap between squares (x = 8, between 4..6 and 10..12) and just below them
        // (y = 10) must not be black, which pins each square at exactly 3 x 2.
        EXPECT_NE(QXTest::Pixel(image, 8 + s, 8 + s), kBlack);
        EXPECT_NE(QXTest::Pixel(image, 4 + s, 10 + s), kBlack);
    }
}

// d = min(24, 18 / 8) = 2: lines at y = 8 and 3 above and below, from x = 4, 16 wide.
TEST_F(Glyphs, MenuLinesSitWhereComputed)
{
    for (const bool pressed : {false, true}) {
        SCOPED_TRACE(pressed);
        const int s = pressed ? 1 : 0;
        const QImage image = Draw([&](QPainter &p) {
            TQXDrawingUtils::DrawMenuButton(p, QRect(0, 0, 24, 18), true, false, pressed, FStyle.get());
        });
        for (const int y : {5, 8, 11})
            EXPECT_TRUE(AllOf(image, QRect(4 + s, y + s, 16, 1), kBlack)) << y;
        // A pixel between the first two lines (y = 7) must stay non-black, so each line is one
        // pixel high.
        EXPECT_NE(QXTest::Pixel(image, 10 + s, 7 + s), kBlack);
    }
}

TEST_F(Glyphs, CheckBoxesShowTheirState)
{
    // The style's check box size must not be empty, because it becomes the drawn rectangle below.
    const QSize size = TQXDrawingUtils::CheckBoxSize(FStyle.get());
    ASSERT_FALSE(size.isEmpty());
    const auto box = [&](bool checked, const QStyle *style) {
        return Draw([&](QPainter &p) { TQXDrawingUtils::DrawCheckBox(p, QRect(QPoint(2, 2), size), checked, false, style); });
    };
    EXPECT_NE(box(true, FStyle.get()), box(false, FStyle.get()));
    // Checked and unchecked must also differ in the classic drawing without a style.
    EXPECT_NE(box(true, nullptr), box(false, nullptr));
}

TEST_F(Glyphs, DropdownAndUpdownDrawArrows)
{
    const QRect r(0, 0, 24, 18);
    const QImage enabled = Draw([&](QPainter &p) { TQXDrawingUtils::DrawDropdownButton(p, r, true, false, false, FStyle.get()); });
    const QImage disabled = Draw([&](QPainter &p) { TQXDrawingUtils::DrawDropdownButton(p, r, false, false, false, FStyle.get()); });
    EXPECT_NE(enabled, disabled);
    // The arrow's ink must fall somewhere inside the inner 16 x 10 area.
    EXPECT_FALSE(QXTest::InkBox(enabled.copy(4, 4, 16, 10)).isEmpty());

    for (const QStyle *style : {static_cast<const QStyle *>(FStyle.get()), static_cast<const QStyle *>(nullptr)}) {
        const QImage updown = Draw([&](QPainter &p) { TQXDrawingUtils::DrawUpdownButton(p, r, false, style); });
        // Halves of 9 rows each: both hold ink and they differ, so the up and down arrows are
        // drawn separately, with a style and without one.
        const QImage upper = updown.copy(0, 0, 24, 9), lower = updown.copy(0, 9, 24, 9);
        EXPECT_NE(upper, lower);
        EXPECT_FALSE(QXTest::InkBox(upper).isEmpty());
        EXPECT_FALSE(QXTest::InkBox(lower).isEmpty());
    }
}

TEST_F(Glyphs, ButtonWidthIsTheScrollBarWidthPlusOne)
{
    EXPECT_EQ(TQXDrawingUtils::ButtonWidth(FStyle.get()), FStyle->pixelMetric(QStyle::PM_ScrollBarExtent) + 1);
    // Without a style, the width is a fixed 18.
    EXPECT_EQ(TQXDrawingUtils::ButtonWidth(nullptr), 18);
}

// The context draws glyphs at the rounded translation, without scale or its clip.
TEST_F(Glyphs, ContextPlacesGlyphsAtTheRoundedTranslation)
{
    QImage image = WhiteSurface(40, 40);
    {
        // The context lives in its own block so that it is destroyed, finishing its drawing,
        // before the pixels are read.
        TQXDrawingContext context(&image);
        context.SetStyle(FStyle.get());
        // 10.4 and 9.6 both round to 10; the threefold scale and the 1 x 1 clip must not affect
        // the glyph, so the squares appear at their natural size at (10 + x, 18).
        context.Translate(10.4f, 9.6f);
        context.Scale(3, 3);
        context.SetClip(0, 0, 1, 1);
        context.DrawEllipsisButton(QRect(0, 0, 24, 18), true, false, false);
    }
    for (const int x : {4, 10, 16})
        EXPECT_TRUE(AllOf(image, QRect(10 + x, 10 + 8, 3, 2), kBlack)) << x;
    // The unscaled glyph spans at most x = 10..33, so columns 35 to 39 stay white; a threefold
    // scale would have reached them.
    EXPECT_TRUE(AllOf(image, QRect(35, 0, 5, 40), 0xFFFFFFFF));
}

} // namespace
