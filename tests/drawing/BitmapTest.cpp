/*
 * Checks that wrapping a palette image yields a non-indexed native image of the same size and
 * colours, that wrapping a null image raises an invalid-parameter graphics error, and that the
 * measuring surface is one shared device at 96 dpi.
 */
#include "support/Printing.h"

#include <qxgrids/drawing/Bitmap.h>
#include <qxgrids/drawing/GdipError.h>
#include <qxgrids/drawing/MeasuringSurface.h>

#include <QPaintDevice>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

TEST(Bitmap, WrapsImagesWithoutPalette)
{
    QImage indexed(4, 3, QImage::Format_Indexed8);
    indexed.setColorCount(1);
    indexed.setColor(0, qRgb(10, 20, 30));
    indexed.fill(0);
    const TQXBitmap bitmap(indexed);
    EXPECT_EQ(bitmap.GetWidth(), 4);
    EXPECT_EQ(bitmap.GetHeight(), 3);
    // The native image must leave the indexed format, yet pixel (2, 1) still reads the one palette
    // entry, so the conversion keeps each pixel's colour.
    EXPECT_NE(bitmap.GetNative().format(), QImage::Format_Indexed8);
    EXPECT_EQ(bitmap.GetNative().pixel(2, 1), qRgb(10, 20, 30));
}

TEST(Bitmap, NullImageIsAnInvalidParameter)
{
    try {
        TQXBitmap bitmap{QImage()};
        ADD_FAILURE();
    } catch (const EGdipError &e) {
        EXPECT_EQ(e.GetStatus(), TGPStatus::InvalidParameter);
    }
}

TEST(MeasuringSurface, IsOneSharedSurfaceAt96Dpi)
{
    QPaintDevice *device = TQXMeasuringSurface::Device();
    EXPECT_EQ(device, TQXMeasuringSurface::Device());
    EXPECT_EQ(device->logicalDpiX(), 96);
    EXPECT_EQ(device->logicalDpiY(), 96);
}

} // namespace
