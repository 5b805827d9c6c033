/*
 * Wraps a QImage for drawing; a null image raises, and indexed or one-bit images become
 * premultiplied 32-bit ARGB, other formats kept.
 */
#include "Bitmap.h"

#include "GdipError.h"

namespace QXGrids {

TQXBitmap::TQXBitmap(const QImage &image)
{
    if (image.isNull())
        throw EGdipError(TGPStatus::InvalidParameter);
    FImage = image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono
                 || image.format() == QImage::Format_MonoLSB
             ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
             : image;
}

} // namespace QXGrids
