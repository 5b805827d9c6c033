#pragma once

#include "GraphicsObject.h"

#include <QImage>

namespace QXGrids {

// An image to draw, wrapping a QImage (no palette: indexed images are converted).
class TQXBitmap : public TQXGraphicsObject {
public:
    // Raises EGdipError (invalid parameter) for a null image.
    explicit TQXBitmap(const QImage &image);

    const QImage &GetNative() const { return FImage; }
    int GetWidth() const { return FImage.width(); }
    int GetHeight() const { return FImage.height(); }

private:
    QImage FImage;
};

} // namespace QXGrids
