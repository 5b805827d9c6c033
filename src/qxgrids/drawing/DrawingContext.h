#pragma once

#include "DrawingEnums.h"
#include "GraphicsObject.h"

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QPaintDevice;
class QPixmap;
class QStyle;

namespace QXGrids {

class TQXBitmap;
class TQXFill;
class TQXFont;
class TQXImageList;
class TQXPlainTextRuns;
class TQXStroke;

// The one surface the library paints through, over a QPainter.
//
// Coordinates follow the original platform, where pixel centres sit on integer coordinates:
// vector drawing (shapes, lines) is shifted by half a device pixel, so a one-pixel line at
// x = 5 covers exactly pixel column 5. Text, images, themed glyphs and clips are placed on
// whole pixels: images and glyphs at the position plus the rounded translation of the current
// transform (never scaled, rotated or clipped by the context), clips by the pixels whose
// centres fall inside the rectangle.
//
// Rectangles given as x, y, w, h are origin and size; QRect/QRectF records are used as they are.
class TQXDrawingContext : public TQXGraphicsObject {
public:
    // Paints on the device with a painter of its own, smoothing on. Raises EGdipError
    // (invalid parameter) when the painter cannot begin, e.g. on a null image.
    explicit TQXDrawingContext(QPaintDevice *device);
    // Paints through a painter that is already active (a paint event's); the painter's state
    // is restored when the context goes. Raises EGdipError (wrong state) for an inactive one.
    explicit TQXDrawingContext(QPainter &painter);
    ~TQXDrawingContext() override;

    QPainter &GetPainter() const { return *FPainter; }

    // A 96-dpi ARGB32 premultiplied image, transparent: the kind of surface point sizes assume.
    static QImage CreateSurface(int width, int height);

    bool GetSmoothing() const;
    void SetSmoothing(bool value);

    // Saves transform, clip and smoothing; Restore(token) returns to that state, dropping
    // every save made after it. Unknown tokens are ignored.
    unsigned Save();
    void Restore(unsigned token);

    // Prepended to the world transform, like the children of a sprite expect.
    void Translate(float dx, float dy);
    void Scale(float sx, float sy);
    void Rotate(float angle, float centerX = 0, float centerY = 0);

    void SetClip(float x, float y, float w, float h);
    void SetClip(int x, int y, int w, int h);
    void ExcludeClip(float x, float y, float w, float h);
    void ExcludeClip(int x, int y, int w, int h);

    // Shapes: a null fill does not fill, a null stroke does not outline; filling comes first;
    // a linear gradient fill is rebuilt over the shape's bounds first.
    void DrawLine(const TQXStroke *stroke, QPointF p1, QPointF p2);
    void DrawLine(const TQXStroke *stroke, float x1, float y1, float x2, float y2);
    void DrawLine(const TQXStroke *stroke, QPoint p1, QPoint p2);
    void DrawLine(const TQXStroke *stroke, int x1, int y1, int x2, int y2);

    // Polylines of points[0 .. lastIndex]; flat forms hold x0, y0, x1, y1, ... and take
    // (lastIndex + 1) / 2 points. Fewer than two points draw nothing.
    void DrawLines(const TQXStroke *stroke, const QPointF *points, int lastIndex);
    void DrawLines(const TQXStroke *stroke, const QPoint *points, int lastIndex);
    void DrawLines(const TQXStroke *stroke, const float *coords, int lastIndex);
    void DrawLines(const TQXStroke *stroke, const int *coords, int lastIndex);

    void DrawRect(const TQXFill *fill, const TQXStroke *stroke, const QRectF &r);
    void DrawRect(const TQXFill *fill, const TQXStroke *stroke, float x, float y, float w, float h);
    void DrawRect(const TQXFill *fill, const TQXStroke *stroke, const QRect &r);
    void DrawRect(const TQXFill *fill, const TQXStroke *stroke, int x, int y, int w, int h);

    void DrawEllipse(const TQXFill *fill, const TQXStroke *stroke, const QRectF &r);
    void DrawEllipse(const TQXFill *fill, const TQXStroke *stroke, float x, float y, float w, float h);
    void DrawEllipse(const TQXFill *fill, const TQXStroke *stroke, const QRect &r);
    void DrawEllipse(const TQXFill *fill, const TQXStroke *stroke, int x, int y, int w, int h);

    // Closed polygons, filled with the alternate (odd-even) rule.
    void DrawPolygon(const TQXFill *fill, const TQXStroke *stroke, const QPointF *points, int lastIndex);
    void DrawPolygon(const TQXFill *fill, const TQXStroke *stroke, const float *coords, int lastIndex);

    // Four corner arcs in rx by ry boxes; the far boxes start at x + w - rx - 1 and
    // y + h - ry - 1, as the original drew them.
    void DrawRoundedRect(const TQXFill *fill, const TQXStroke *stroke, const QRectF &r, float rx, float ry);
    void DrawRoundedRect(const TQXFill *fill, const TQXStroke *stroke, float x, float y, float w, float h, float rx,
                         float ry);
    void DrawRoundedRect(const TQXFill *fill, const TQXStroke *stroke, const QRect &r, int rx, int ry);
    void DrawRoundedRect(const TQXFill *fill, const TQXStroke *stroke, int x, int y, int w, int h, int rx, int ry);

    // Text with its top-left at (x, y); explicit line breaks break lines.
    void DrawText(const QString &text, const TQXFont *font, const TQXFill *fill, float x, float y);
    // One line in the box, aligned on both axes, clipped to the box, never wrapped, no ellipsis.
    void DrawText(const QString &text, const TQXFont *font, const TQXFill *fill, const QRectF &r,
                  TQXAlignment alignment, TQXAlignment lineAlignment);
    void DrawText(const QString &text, const TQXFont *font, const TQXFill *fill, const QRect &r,
                  TQXAlignment alignment, TQXAlignment lineAlignment);
    void DrawText(const QString &text, const TQXFont *font, const TQXFill *fill, const QRectF &r);
    void DrawText(const QString &text, const TQXFont *font, const TQXFill *fill, float x, float y, float w, float h);

    // Size of the text as drawn at a point, measured on the shared 96-dpi measuring surface.
    static QSizeF MeasureText(const QString &text, const TQXFont *font);

    // At (x, y) plus the rounded translation; nothing for a null image or list, or an index
    // outside the list.
    void DrawImage(const QImage *image, int x, int y);
    void DrawImage(const QPixmap *pixmap, int x, int y);
    void DrawImage(const TQXImageList *images, int index, int x, int y);
    // Stretched into the rectangle with the world transform applied.
    void DrawImage(const TQXBitmap *bitmap, int x, int y, int w, int h);

    // Themed glyphs through the style (QStyle), at the rectangle plus the rounded translation.
    static QSize GetCheckBoxSize();
    static int GetButtonWidth();
    void DrawCheckBox(int x, int y, bool checked, bool hovered);
    void DrawButton(const QRect &r, bool enabled, bool hovered, bool pressed);
    void DrawEllipsisButton(const QRect &r, bool enabled, bool hovered, bool pressed);
    void DrawMenuButton(const QRect &r, bool enabled, bool hovered, bool pressed);
    void DrawDropdownButton(const QRect &r, bool enabled, bool hovered, bool pressed);
    void DrawUpdownButton(const QRect &r, bool pressed);
    // A check-mark polygon fitted to the rectangle, filled and outlined like DrawPolygon.
    void DrawCheck(const QRectF &r, const TQXFill *fill, const TQXStroke *stroke);

    // The style the glyphs are drawn with; null draws the classic plain frames. Defaults to
    // the application's style (none without a QApplication).
    QStyle *GetStyle() const { return FStyle; }
    void SetStyle(QStyle *style) { FStyle = style; }

    // The translation part of the world transform rounded to whole pixels.
    QPoint RoundedTranslation() const;

    // The area a paint fills, in the painter's coordinates before any world transform; boxed
    // text wholly outside it is not laid out at all. Empty (the default) culls nothing.
    void SetPaintBounds(const QRectF &bounds) { FPaintBounds = bounds; }

private:
    void Begin();
    void UseShape(const TQXFill *fill, const TQXStroke *stroke, const QRectF &bounds);
    void UseTextTools(const QFont &font, const QBrush &brush);
    // Draws a one-line text of the glyph table's characters as a glyph run, placed and cut at
    // the box as Qt's boxed text would be; false when the text engine must lay it out.
    bool DrawPlainRun(const QString &text, const QRectF &r, Qt::Alignment horizontal, Qt::Alignment vertical);
    void ClipToDevice(const QRectF &r, bool exclude);
    template <typename Fn> void OnDevicePixels(Fn &&draw);

    std::unique_ptr<QPainter> FOwnPainter;
    QPainter *FPainter = nullptr;
    QStyle *FStyle = nullptr;
    unsigned FDepth = 0;  // saves made through Save() that are still open
    QPainterPath FTempPath;  // rounded rectangles are built here, reusing its storage
    QPen FTextPen{Qt::NoPen};  // the pen of the last text colour
    QRectF FPaintBounds;
    const TQXPlainTextRuns *FRuns = nullptr;  // the table of FRunsFont, nil when it has none
    QFont FRunsFont;
    bool FRunsKnown = false;
};

} // namespace QXGrids
