#pragma once

// Drawing a renderer onto a small white surface and reading the pixels back. Glyphs are drawn
// with the Fusion style, whatever the platform's style is.

#include "drawing/SurfaceProbe.h"

#include <qxgrids/drawing/DrawingContext.h>

#include <QDir>
#include <QStyle>
#include <QStyleFactory>

#include <functional>
#include <memory>
#include <ostream>

// Rectangles print as (x, y, width x height) in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << '(' << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ')';
}
QT_END_NAMESPACE

namespace QXTest {

class RenderProbe {
public:
    RenderProbe() : FStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QStyle *Style() const { return FStyle.get(); }

    // The drawing on a surface of that size and colour; with QX_SAVE_RENDERINGS set in the
    // environment it is also written to the temporary folder as <name>.png, to look at.
    QImage Paint(int width, int height, const std::function<void(QXGrids::TQXDrawingContext &)> &draw,
                 const QString &name = QString(), QRgb surface = 0xFFFFFFFF) const
    {
        QImage image = WhiteSurface(width, height);
        image.fill(surface);
        {
            QXGrids::TQXDrawingContext dc(&image);
            dc.SetStyle(FStyle.get());
            draw(dc);
        }
        if (!name.isEmpty() && qEnvironmentVariableIsSet("QX_SAVE_RENDERINGS"))
            image.save(QDir::temp().filePath(name + QStringLiteral(".png")));
        return image;
    }

private:
    std::unique_ptr<QStyle> FStyle;
};

// The pixels a fill of the rectangle covers fully. The drawing context puts pixel centres on
// whole coordinates, as GDI+ does, so a smoothed fill covers its left and top pixel columns and
// the ones just past its right and bottom edges by half.
inline QRect Covered(const QRect &r) { return QRect(r.x() + 1, r.y() + 1, r.width() - 1, r.height() - 1); }
inline QRect Covered(const QRectF &r) { return Covered(r.toRect()); }

// The box of the pixels inside `area` for which `is` holds; empty when there is none.
template <class Predicate>
QRect BoxOf(const QImage &image, Predicate is, QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (is(Pixel(image, x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The box of the pixels that are not exactly `background`.
inline QRect PaintedBox(const QImage &image, QRgb background = 0xFFFFFFFF, QRect area = QRect())
{
    return BoxOf(image, [background](QRgb c) { return c != (background | 0xFF000000u); }, area);
}

} // namespace QXTest
