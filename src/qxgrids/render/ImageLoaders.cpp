#include "ImageLoaders.h"

#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace QXGrids {

namespace {

// The cache's key: group and key apart by a character neither holds in practice.
QString CacheKey(const QString &group, const QString &key) { return group + QChar(0x1F) + key; }

// A local path for a path or a file: URL; empty for other URLs.
QString LocalPath(const QString &fileName)
{
    if (!fileName.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return fileName;
    const QUrl url(fileName);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// The size that covers `cover` with the image's proportions; the image's own size when it is
// not larger (images are never enlarged on reading).
QSize CoveringSize(const QSize &image, const QSize &cover)
{
    const double scale = std::max(double(cover.width()) / image.width(), double(cover.height()) / image.height());
    if (scale >= 1)
        return image;
    // Up to the next whole pixel, not past an exact one that the floating point missed.
    const auto length = [scale](int natural) { return std::max(1, int(std::ceil(natural * scale - 1e-6))); };
    return QSize(length(image.width()), length(image.height()));
}

bool ReadImage(const QString &fileName, QImage &bitmap, const QSize &cover)
{
    const QString path = LocalPath(fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();  // from the header; invalid when the format cannot tell
    // Readers that cannot scale while decoding scale after it: the image kept is small either way.
    if (!cover.isEmpty() && size.isValid() && !size.isEmpty())
        reader.setScaledSize(CoveringSize(size, cover));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return false;
    bitmap = std::move(image);
    return true;
}

} // namespace

void TQXSimpleImageLoader::Load(const QString &group, const QString &key, const TQXImageLoadProc &proc, QImage &bitmap)
{
    if (!OnLoadBitmap || !proc)
        return;
    if (FCacheSize > 0) {
        if (const QImage *cached = FBuffer.object(CacheKey(group, key))) {
            bitmap = *cached;
            proc(group, key, bitmap, 0);
            return;
        }
    }
    const bool supplied = OnLoadBitmap(this, group, key, bitmap);
    if (supplied && FCacheSize > 0 && !bitmap.isNull())
        FBuffer.insert(CacheKey(group, key), new QImage(bitmap));
    proc(group, key, bitmap, supplied ? 0 : 1);
}

void TQXSimpleImageLoader::SetCacheSize(int value)
{
    FCacheSize = std::max(value, 0);
    FBuffer.setMaxCost(FCacheSize);
}

bool LoadBitmap(const QString &fileName, QImage &bitmap, QSize cover) { return ReadImage(fileName, bitmap, cover); }
bool LoadPng(const QString &fileName, QImage &bitmap, QSize cover) { return ReadImage(fileName, bitmap, cover); }
bool LoadJpeg(const QString &fileName, QImage &bitmap, QSize cover) { return ReadImage(fileName, bitmap, cover); }
bool LoadGif(const QString &fileName, QImage &bitmap, QSize cover) { return ReadImage(fileName, bitmap, cover); }

} // namespace QXGrids
