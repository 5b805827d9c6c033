#pragma once

#include "Color.h"
#include "DrawingEnums.h"
#include "GraphicsObject.h"

#include <QPen>

#include <memory>

namespace QXGrids {

class TQXSolidPen;

// A line style. Text form: "colour[,width[,dash]]", for example "#FF808080,1" or
// "#FF0000FF,2,dot".
class TQXStroke : public TQXGraphicsObject {
public:
    virtual float GetWidth() const = 0;
    virtual const QPen &GetNative() const = 0;

    static std::unique_ptr<TQXStroke> CreateSolid(TQXColor color, float width = 1, TQXDashStyle dashStyle = DashStyleSolid);
    // Null for an empty text. The width must be an integer; the dash word is matched without
    // trimming, case-insensitively, anything unknown meaning solid. Raises EConvertError.
    static std::unique_ptr<TQXStroke> CreateFrom(const QString &text);

    // Shared, read-only solid pens of width 1, created on first use; never free them.
    static TQXStroke *Black();
    static TQXStroke *Gray();
    static TQXStroke *DimGray();
    static TQXStroke *LightGray();
    static TQXStroke *Blue();
};

class TQXSolidPen : public TQXStroke {
public:
    TQXSolidPen(TQXColor color, float width = 1, TQXDashStyle dashStyle = DashStyleSolid);

    float GetWidth() const override { return FWidth; }
    const QPen &GetNative() const override { return FPen; }
    TQXColor GetColor() const;
    TQXDashStyle GetDash() const;
    QString ToString() const override;

    // The shared scratch pen, retuned: use it before the next Temp call and never free it.
    static TQXSolidPen *Temp(TQXColor color, float width = 1, TQXDashStyle dashStyle = DashStyleSolid);

private:
    void Tune(TQXColor color, float width, TQXDashStyle dashStyle);

    float FWidth = 1;
    QPen FPen;
};

} // namespace QXGrids
