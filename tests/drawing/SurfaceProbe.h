#pragma once

#include <qxgrids/drawing/DrawingContext.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdio>
#include <cstdlib>

// Small helpers for reading what a drawing left on an image.
namespace QXTest {

// A white 96-dpi surface of the given size.
inline QImage WhiteSurface(int width, int height)
{
    QImage image = QXGrids::TQXDrawingContext::CreateSurface(width, height);
    image.fill(Qt::white);
    return image;
}

inline QRgb Pixel(const QImage &image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// The box of the pixels darker than mid-grey; empty when there is none.
inline QRect InkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Whether every pixel of the rectangle has exactly the colour.
inline bool AllOf(const QImage &image, const QRect &r, QRgb colour)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Pixel(image, x, y) != (colour | 0xFF000000u))
                return false;
    return true;
}

// Compares with a per-channel tolerance; on failure writes both images to the temporary
// folder under the given name and returns false.
inline bool MatchesExpected(const QImage &actual, const QImage &expected, const QString &name, int tolerance = 8)
{
    bool same = actual.size() == expected.size();
    for (int y = 0; same && y < actual.height(); ++y)
        for (int x = 0; same && x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            same = std::abs(qRed(a) - qRed(e)) <= tolerance && std::abs(qGreen(a) - qGreen(e)) <= tolerance
                && std::abs(qBlue(a) - qBlue(e)) <= tolerance && std::abs(qAlpha(a) - qAlpha(e)) <= tolerance;
        }
    if (!same) {
        for (int y = 0; y < std::min(actual.height(), expected.height()); ++y)
            for (int x = 0; x < std::min(actual.width(), expected.width()); ++x)
                if (actual.pixel(x, y) != expected.pixel(x, y)) {
                    std::fprintf(stderr, "%s: first difference at (%d, %d): %08X, expected %08X\n",
                                 qPrintable(name), x, y, actual.pixel(x, y), expected.pixel(x, y));
                    y = actual.height();
                    break;
                }
        const QString dir = QDir::temp().filePath(QStringLiteral("qxgrids-golden"));
        QDir().mkpath(dir);
        expected.save(dir + QLatin1Char('/') + name + QStringLiteral(".expected.png"));
        actual.save(dir + QLatin1Char('/') + name + QStringLiteral(".actual.png"));
    }
    return same;
}

} // namespace QXTest
