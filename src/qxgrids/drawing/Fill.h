#pragma once

#include "Color.h"
#include "GraphicsObject.h"

#include <QBrush>

#include <memory>

namespace QXGrids {

// What an area is painted with. Text form: a colour ("#FFFFFFFF") for a solid fill, or
// "linear,colour1,colour2,angle" for a linear gradient.
class TQXFill : public TQXGraphicsObject {
public:
    virtual const QBrush &GetNative() const = 0;

    static std::unique_ptr<TQXFill> CreateSolid(TQXColor color);
    static std::unique_ptr<TQXFill> CreateLinear(TQXColor color1, TQXColor color2, float angle);
    // Null for an empty text and for "radial" (not supported). A first field "linear"
    // (case-sensitive) makes a gradient; anything else is the whole text read as a colour.
    // Raises EConvertError.
    static std::unique_ptr<TQXFill> CreateFrom(const QString &text);

    // Shared, read-only solid fills, created on first use; never free them.
    static TQXFill *Black();
    static TQXFill *Gray();
    static TQXFill *DimGray();
    static TQXFill *LightGray();
    static TQXFill *Yellow();
    static TQXFill *Blue();
    static TQXFill *White();
    static TQXFill *Fixed();
};

class TQXSolidBrush : public TQXFill {
public:
    explicit TQXSolidBrush(TQXColor color);

    const QBrush &GetNative() const override { return FBrush; }
    TQXColor GetColor() const;
    QString ToString() const override;

    // The shared scratch brush, retuned: use it before the next Temp call and never free it.
    static TQXSolidBrush *Temp(TQXColor color);

private:
    QBrush FBrush;
};

// A two-colour gradient across a rectangle, at an angle in degrees clockwise from the x axis
// that scales with the rectangle's aspect ratio (at 45 degrees it runs corner to corner).
class TQXLinearGradientBrush : public TQXFill {
public:
    // Initially over the rectangle (0, 0, 1, 1).
    TQXLinearGradientBrush(TQXColor color1, TQXColor color2, float angle);

    const QBrush &GetNative() const override { return FBrush; }
    TQXColor GetColor1() const { return FColor1; }
    TQXColor GetColor2() const { return FColor2; }
    float GetAngle() const { return FAngle; }
    QString ToString() const override;

    // Rebuilds the native brush over the given bounds (width and height at least 1), so that
    // the gradient runs across the shape about to be filled. Integer bounds repeat the
    // gradient outside the rectangle; floating bounds repeat it mirrored.
    void Recreate(int left, int top, int width, int height);
    void Recreate(qreal left, qreal top, qreal width, qreal height);

    // The shared scratch gradient, retuned; the new colours and angle take effect at its
    // next Recreate. Use it before the next Temp call and never free it.
    static TQXLinearGradientBrush *Temp(TQXColor color1, TQXColor color2, float angle);

private:
    void Build(qreal left, qreal top, qreal width, qreal height, QGradient::Spread spread);

    TQXColor FColor1;
    TQXColor FColor2;
    float FAngle;
    QBrush FBrush;
};

} // namespace QXGrids
