/*
 * Keeps pixmaps in insertion order and paints them by index, fading disabled ones.
 */
#include "ImageList.h"

#include <QBitmap>
#include <QPainter>

namespace QXGrids {

int TQXImageList::Add(const QPixmap &image)
{
    FImages.push_back(image);
    return GetCount() - 1;
}

int TQXImageList::AddMasked(const QImage &image, QColor maskColor)
{
    QPixmap pixmap = QPixmap::fromImage(image);
    // MaskInColor marks exactly the pixels of the mask colour, which setMask then makes
    // transparent.
    pixmap.setMask(pixmap.createMaskFromColor(maskColor, Qt::MaskInColor));
    return Add(pixmap);
}

void TQXImageList::Draw(QPainter &painter, int index, int x, int y, bool enabled) const
{
    if (index < 0 || index >= GetCount())
        return;
    if (enabled) {
        painter.drawPixmap(x, y, FImages[size_t(index)]);
        return;
    }
    const qreal opacity = painter.opacity();
    // The current opacity is halved rather than replaced, so a painter at 0.8 draws at 0.4, and
    // the old value is put back afterwards.
    painter.setOpacity(opacity * 0.5);
    painter.drawPixmap(x, y, FImages[size_t(index)]);
    painter.setOpacity(opacity);
}

} // namespace QXGrids
