#pragma once

// TQXImageCellRenderer: a picture per cell, fetched through an image loader by a key taken from
// the cell, and fitted to the cell's box by the styles' ContentFit.

#include "ImageLoaders.h"

#include <qxgrids/grid/DataCellRenderer.h>
#include <qxgrids/styles/StyleEnums.h>

#include <QPointer>

#include <functional>

namespace QXGrids {

// ============================================================================================
// Drawing: the background over the cell; then, with a Loader, the loader is asked for the
// image of the cell's key in Group, and the image it hands back is drawn in the box (the cell
// less the paddings) by ContentFit (see FitImage), clipped to the box. No text is drawn. A
// box without room, an image without size or a loader that supplies none draw nothing more.
//
// The key is the text of the cell's value; with a KeyField, the text of the row's value in
// that field (a name the data does not know falls back to the cell's own field).
// ============================================================================================
class TQXImageCellRenderer : public TQXGridDataCellRenderer {
    Q_OBJECT
    Q_PROPERTY(QXGrids::TQXImageLoader *Loader READ GetLoader WRITE SetLoader)
    Q_PROPERTY(QString Group READ GetGroup WRITE SetGroup)
    Q_PROPERTY(QString KeyField READ GetKeyField WRITE SetKeyField)

public:
    explicit TQXImageCellRenderer(QObject *owner = nullptr) : TQXGridDataCellRenderer(owner) {}

    // "image"
    QString GetDisplayName() const override;

    // Not owned; forgotten when destroyed. Changing the loader, the group or the key field
    // repaints the columns that use this renderer.
    TQXImageLoader *GetLoader() const { return FLoader.data(); }
    void SetLoader(TQXImageLoader *value);
    const QString &GetGroup() const { return FGroup; }
    void SetGroup(const QString &value);
    const QString &GetKeyField() const { return FKeyField; }
    void SetKeyField(const QString &value);

    // Kept for stored settings; the renderer does not raise it.
    std::function<void(QObject *sender)> OnGetCellImage;

    // The key the loader is asked for; empty for an empty or null value.
    QString GetKey(TQXGridCell *cell) const;

    // Where an image of that size goes in the box (right and bottom exclusive), by the fit:
    //   FitNone    natural size at the box's top-left
    //   FitCenter  natural size, centred
    //   FitBoth    stretched to the box
    //   FitWidth   the box's width, height in proportion, centred vertically
    //   FitHeight  the box's height, width in proportion, centred horizontally
    //   FitAuto    as large as fits whole, centred along the side with room to spare
    // Sizes round half to even, offsets halve toward zero. Empty when the image or the box has
    // no width or height, or the scaled image rounds to nothing.
    static QRect FitImage(const QSize &image, const QRect &box, TQXContentFit fit);

protected:
    void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc) override;

private:
    QPointer<TQXImageLoader> FLoader;
    QString FGroup;
    QString FKeyField;
};

} // namespace QXGrids
