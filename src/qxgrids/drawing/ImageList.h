#pragma once

#include <QColor>
#include <QPixmap>

#include <vector>

class QPainter;

namespace QXGrids {

// A list of same-purpose small images drawn by index, over QPixmap.
class TQXImageList {
public:
    // Appends the image; returns its index.
    int Add(const QPixmap &image);
    // Appends the image with every pixel of the mask colour made transparent.
    int AddMasked(const QImage &image, QColor maskColor);
    int GetCount() const { return int(FImages.size()); }
    const QPixmap &GetImage(int index) const { return FImages.at(size_t(index)); }
    void Clear() { FImages.clear(); }

    // Draws the image with its top-left at (x, y); nothing for an index outside the list.
    // A disabled image is drawn faded.
    void Draw(QPainter &painter, int index, int x, int y, bool enabled = true) const;

private:
    std::vector<QPixmap> FImages;
};

} // namespace QXGrids
