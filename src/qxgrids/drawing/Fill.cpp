/*
 * Builds the fills that shapes and text are painted with: solid brushes and linear gradients. They
 * are made from colours, from a text form, or shared as process-wide constants. A gradient brush
 * keeps its colours and angle, and Recreate regenerates its QBrush through Build, which lays the
 * gradient out in a unit square and stretches it over the given bounds with the brush transform.
 * Each Temp function hands back one reused scratch object per class, so every call overwrites what
 * an earlier caller received.
 */
#include "Fill.h"

#include "TextForms_p.h"

#include <QLinearGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QXGrids {

using namespace Drawing_p;

namespace {

TQXFill *Constant(TQXColor color)
{
    return new TQXSolidBrush(color);  // kept for the process
}

} // namespace

std::unique_ptr<TQXFill> TQXFill::CreateSolid(TQXColor color) { return std::make_unique<TQXSolidBrush>(color); }

std::unique_ptr<TQXFill> TQXFill::CreateLinear(TQXColor color1, TQXColor color2, float angle)
{
    return std::make_unique<TQXLinearGradientBrush>(color1, color2, angle);
}

std::unique_ptr<TQXFill> TQXFill::CreateFrom(const QString &text)
{
    // An empty field list yields no fill.
    const QStringList fields = SplitFields(text);
    if (fields.isEmpty())
        return nullptr;
    const QString kind = fields[0].trimmed();
    // A missing colour stays default-constructed, a single colour is used at both ends, and a
    // missing angle is 0.
    if (kind == QLatin1String("linear")) {
        TQXColor color1, color2;
        float angle = 0;
        if (fields.size() >= 2)
            color1 = color2 = TQXColor::Parse(fields[1].trimmed());
        if (fields.size() >= 3)
            color2 = TQXColor::Parse(fields[2].trimmed());
        if (fields.size() >= 4)
            angle = ParseSingle(fields[3].trimmed());
        return CreateLinear(color1, color2, angle);
    }
    // The radial kind is recognised but yields no fill.
    if (kind == QLatin1String("radial"))
        return nullptr;
    // Any other kind is read as a solid colour from the whole text, not just the first field.
    return CreateSolid(TQXColor::Parse(text));
}

// Each named fill is made once on first use and never freed, so callers may keep the pointer but
// must not delete it.
TQXFill *TQXFill::Black() { static TQXFill *const f = Constant(0xFF000000u); return f; }
TQXFill *TQXFill::Gray() { static TQXFill *const f = Constant(0xFF808080u); return f; }
TQXFill *TQXFill::DimGray() { static TQXFill *const f = Constant(0xFF696969u); return f; }
TQXFill *TQXFill::LightGray() { static TQXFill *const f = Constant(0xFFD3D3D3u); return f; }
TQXFill *TQXFill::Yellow() { static TQXFill *const f = Constant(0xFFFFFF00u); return f; }
TQXFill *TQXFill::Blue() { static TQXFill *const f = Constant(0xFF0000FFu); return f; }
TQXFill *TQXFill::White() { static TQXFill *const f = Constant(0xFFFFFFFFu); return f; }
TQXFill *TQXFill::Fixed() { static TQXFill *const f = Constant(0xFFF0F0F0u); return f; }

// --- Solid ----------------------------------------------------------------------------------

TQXSolidBrush::TQXSolidBrush(TQXColor color) : FBrush(color.ToQColor()) {}

TQXColor TQXSolidBrush::GetColor() const { return TQXColor::FromQColor(FBrush.color()); }

QString TQXSolidBrush::ToString() const { return GetColor().ToString(); }

TQXSolidBrush *TQXSolidBrush::Temp(TQXColor color)
{
    // One brush serves the whole process and is recoloured on each call; a returned pointer shows
    // the new colour after the next call.
    static TQXSolidBrush *const scratch = new TQXSolidBrush(0xFFFFFFFFu);  // kept for the process
    scratch->FBrush.setColor(color.ToQColor());
    return scratch;
}

// --- Linear gradient ------------------------------------------------------------------------

TQXLinearGradientBrush::TQXLinearGradientBrush(TQXColor color1, TQXColor color2, float angle)
    : FColor1(color1), FColor2(color2), FAngle(angle)
{
    // Laid out over a unit box so the brush is usable before the first Recreate.
    Recreate(0, 0, 1, 1);
}

QString TQXLinearGradientBrush::ToString() const
{
    return QStringLiteral("linear,") + FColor1.ToString() + QLatin1Char(',') + FColor2.ToString() + QLatin1Char(',')
        + FormatNumber(double(FAngle));
}

void TQXLinearGradientBrush::Recreate(int left, int top, int width, int height)
{
    // Integer bounds use repeat spread and fractional bounds use reflect spread; both clamp the
    // width and height to at least 1.
    Build(left, top, std::max(width, 1), std::max(height, 1), QGradient::RepeatSpread);
}

void TQXLinearGradientBrush::Recreate(qreal left, qreal top, qreal width, qreal height)
{
    // NaN bounds count as empty.
    Build(left, top, width >= 1 ? width : 1, height >= 1 ? height : 1, QGradient::ReflectSpread);
}

void TQXLinearGradientBrush::Build(qreal left, qreal top, qreal width, qreal height, QGradient::Spread spread)
{
    // The gradient is laid out in the unit square and the brush transform stretches it over
    // the bounds; this is what makes the angle scale with the aspect ratio. In the unit square
    // colour 1 sits on the corner that comes first along the direction, colour 2 on the last.
    const double radians = std::isfinite(FAngle) ? double(FAngle) * std::numbers::pi / 180.0 : 0.0;
    const double dx = std::cos(radians), dy = std::sin(radians);
    // The start is the corner with the smallest projection on the direction; for example, 135
    // degrees gives dx < 0 and dy > 0, so the start is (1, 0).
    const QPointF start(dx >= 0 ? 0 : 1, dy >= 0 ? 0 : 1);
    const double length = std::abs(dx) + std::abs(dy);  // projection of the far corner
    // The end lies length along the unit direction, so its projection reaches the opposite corner;
    // at 45 degrees, length is about 1.414 and the end is (1, 1).
    const QPointF end = start + QPointF(dx, dy) * length;
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0, FColor1.ToQColor());
    gradient.setColorAt(1, FColor2.ToQColor());
    gradient.setSpread(spread);
    FBrush = QBrush(gradient);
    // Scales x by width and y by height and moves to the top-left corner, mapping the unit square
    // onto the bounds.
    FBrush.setTransform(QTransform(width, 0, 0, height, left, top));
}

TQXLinearGradientBrush *TQXLinearGradientBrush::Temp(TQXColor color1, TQXColor color2, float angle)
{
    // Temp sets the colours and angle but does not call Recreate, so the brush keeps its earlier
    // colours and layout until Recreate runs.
    static TQXLinearGradientBrush *const scratch = new TQXLinearGradientBrush(0xFFFFFFFFu, 0xFFFFFFFFu, 0);
    scratch->FColor1 = color1;
    scratch->FColor2 = color2;
    scratch->FAngle = angle;
    return scratch;
}

} // namespace QXGrids
