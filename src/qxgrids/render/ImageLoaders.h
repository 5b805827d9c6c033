#pragma once

// Where image cells get their pictures: a loader is asked for the image of a key in a group and
// hands it to a procedure before it returns. TQXSimpleImageLoader asks the application's
// OnLoadBitmap handler, which may fill the image with one of the Load* functions below.

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>

namespace QXGrids {

// Told the image a loader was asked for: status 0 when the loader supplied it, 1 when not.
using TQXImageLoadProc = std::function<void(const QString &group, const QString &key, QImage &bitmap, int status)>;

class TQXImageLoader : public QObject {
    Q_OBJECT
public:
    explicit TQXImageLoader(QObject *owner = nullptr) : QObject(owner) {}

    // Fills the bitmap with the image of the key in the group and calls proc with it, before
    // returning; what happens without an image is the loader's to say.
    virtual void Load(const QString &group, const QString &key, const TQXImageLoadProc &proc, QImage &bitmap) = 0;
};

// ============================================================================================
// TQXSimpleImageLoader: images from the application's OnLoadBitmap handler. Load calls the
// handler, then proc with status 0 when the handler answered true (it filled the bitmap) or 1
// when it answered false; without a handler or a proc nothing happens and proc is not called.
//
// With a CacheSize above 0 the loader keeps that many of the images its handler supplied, by
// group and key, and answers them again without asking the handler; 0 (the default) keeps none.
// ClearCache forgets them, e.g. when the files behind the keys changed.
// ============================================================================================
class TQXSimpleImageLoader : public TQXImageLoader {
    Q_OBJECT
    Q_PROPERTY(int CacheSize READ GetCacheSize WRITE SetCacheSize)

public:
    // True when the handler filled the bitmap.
    using TQXBitmapLoadEvent = std::function<bool(TQXSimpleImageLoader *sender, const QString &group,
                                                  const QString &key, QImage &bitmap)>;

    explicit TQXSimpleImageLoader(QObject *owner = nullptr) : TQXImageLoader(owner) {}

    void Load(const QString &group, const QString &key, const TQXImageLoadProc &proc, QImage &bitmap) override;

    int GetCacheSize() const { return FCacheSize; }
    // Negative counts as 0; a smaller size drops the images used longest ago.
    void SetCacheSize(int value);
    void ClearCache() { FBuffer.clear(); }

    TQXBitmapLoadEvent OnLoadBitmap;

private:
    int FCacheSize = 0;
    QCache<QString, QImage> FBuffer;  // by group and key, at most FCacheSize images
};

// Loading functions for OnLoadBitmap handlers: each reads the image file (a path or a file:
// URL) into the bitmap and answers true, or answers false and leaves the bitmap alone when
// there is no such file or it holds no image Qt can read (damaged, too large to decode, or
// of a format without a reader). The content decides the format; the name says what the
// caller expects. Remote URLs are not fetched: loading runs while the grid paints.
//
// With a `cover` size, a larger image is read at the smallest size that still covers it
// (keeping its proportions), decoded at that size when the format can (JPEG), so that a huge
// picture shown in a small cell costs what the cell costs. Only for cells that fit their image
// to the box: without fitting (FitNone, FitCenter) an image shows at the size it is read at.
bool LoadBitmap(const QString &fileName, QImage &bitmap, QSize cover = QSize());
bool LoadPng(const QString &fileName, QImage &bitmap, QSize cover = QSize());
bool LoadJpeg(const QString &fileName, QImage &bitmap, QSize cover = QSize());
bool LoadGif(const QString &fileName, QImage &bitmap, QSize cover = QSize());

} // namespace QXGrids
