/*
 * Draws the row indicator's three 11 x 11 pictures from character grids into pixmaps and keeps
 * them in one image list for the process. Paint turns each grid into a pixmap, pixel by pixel.
 */
#include "IndicatorImages_p.h"

#include <qxgrids/drawing/ImageList.h>

#include <QImage>
#include <QPixmap>

namespace QXGrids {

namespace {

// Every picture has kSize rows of kSize characters.
constexpr int kSize = 11;

// One character per pixel: '#' black, '-' dark grey, '.' white, ' ' transparent.
using Picture = const char *const[kSize];

constexpr Picture kTriangle = {
    "           ",
    "   #       ",
    "   ##      ",
    "   ###     ",
    "   ####    ",
    "   #####   ",
    "   ####    ",
    "   ###     ",
    "   ##      ",
    "   #       ",
    "           ",
};

constexpr Picture kTextPage = {
    " ######    ",
    " #....##   ",
    " #.--.#.#  ",
    " #....#### ",
    " #.-----.# ",
    " #.......# ",
    " #.-----.# ",
    " #.......# ",
    " #.----..# ",
    " #.......# ",
    " ######### ",
};

constexpr Picture kBlankPage = {
    " ######    ",
    " #....##   ",
    " #....#.#  ",
    " #....#### ",
    " #.......# ",
    " #.......# ",
    " #.......# ",
    " #.......# ",
    " #.......# ",
    " #.......# ",
    " ######### ",
};

QPixmap Paint(const Picture &picture)
{
    // ARGB32 keeps alpha, so a colour of 0 is fully transparent, while qRgb gives full alpha.
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            QRgb colour = 0;  // transparent
            switch (picture[y][x]) {
            case '#': colour = qRgb(0, 0, 0); break;
            case '-': colour = qRgb(64, 64, 64); break;
            case '.': colour = qRgb(255, 255, 255); break;
            // Any other character, the space included, stays transparent.
            default: break;
            }
            image.setPixel(x, y, colour);
        }
    return QPixmap::fromImage(image);
}

} // namespace

const TQXImageList &IndicatorImages()
{
    // A static local is initialised once, at the first call, by the C++ rules for static locals.
    static const TQXImageList *const images = [] {
        auto *list = new TQXImageList();  // kept for the process, like the drawing constants
        // The list's order is the order the pictures are added here: triangle, text page, blank
        // page.
        for (const Picture *picture : {&kTriangle, &kTextPage, &kBlankPage})
            list->Add(Paint(*picture));
        return list;
    }();
    return *images;
}

} // namespace QXGrids
