/*
 * One 1x1 image set to 96 dpi, created on the first call and never freed, serves as the measuring
 * device.
 */
#include "MeasuringSurface.h"

#include <QImage>

namespace QXGrids {

QPaintDevice *TQXMeasuringSurface::Device()
{
    static QImage *const image = [] {
        auto *i = new QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        // 96 dots per inch divided by 0.0254 metres per inch is about 3779.5, rounded to 3780.
        constexpr int kDotsPerMeter = 3780;  // 96 dpi
        i->setDotsPerMeterX(kDotsPerMeter);
        i->setDotsPerMeterY(kDotsPerMeter);
        return i;
    }();
    return image;
}

} // namespace QXGrids
