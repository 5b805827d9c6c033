#include "Stroke.h"

#include "TextForms_p.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace QXGrids {

using namespace Drawing_p;

namespace {

Qt::PenStyle PenStyleOf(TQXDashStyle dash)
{
    switch (dash) {
    case DashStyleDash: return Qt::DashLine;
    case DashStyleDot: return Qt::DotLine;
    case DashStyleDashDot: return Qt::DashDotLine;
    case DashStyleDashDotDot: return Qt::DashDotDotLine;
    case DashStyleSolid: break;
    }
    return Qt::SolidLine;
}

TQXDashStyle DashOf(Qt::PenStyle style)
{
    switch (style) {
    case Qt::DashLine: return DashStyleDash;
    case Qt::DotLine: return DashStyleDot;
    case Qt::DashDotLine: return DashStyleDashDot;
    case Qt::DashDotDotLine: return DashStyleDashDotDot;
    default: return DashStyleSolid;
    }
}

// Dash words of the text form, indexed by dash style; solid prints nothing.
const char *const kDashWords[] = {"", "dash", "dot", "dashdot", "dashdotdot"};

TQXStroke *Constant(TQXColor color)
{
    return new TQXSolidPen(color);  // kept for the process
}

} // namespace

std::unique_ptr<TQXStroke> TQXStroke::CreateSolid(TQXColor color, float width, TQXDashStyle dashStyle)
{
    return std::make_unique<TQXSolidPen>(color, width, dashStyle);
}

std::unique_ptr<TQXStroke> TQXStroke::CreateFrom(const QString &text)
{
    const QStringList fields = SplitFields(text);
    if (fields.isEmpty())
        return nullptr;
    const TQXColor color = TQXColor::Parse(fields[0].trimmed());
    const int width = fields.size() >= 2 ? StrToInt(fields[1].trimmed()) : 1;
    // Widths are single precision; the largest integers round to 2^31, which would print as
    // text that no longer reads as an integer.
    if (double(float(width)) > double(std::numeric_limits<int>::max()))
        throw EConvertError::InvalidInteger(fields[1].trimmed());
    TQXDashStyle dash = DashStyleSolid;
    if (fields.size() >= 3) {
        for (int d = DashStyleDash; d <= DashStyleDashDotDot; ++d) {
            if (fields[2].compare(QLatin1String(kDashWords[d]), Qt::CaseInsensitive) == 0)
                dash = TQXDashStyle(d);
        }
    }
    return CreateSolid(color, float(width), dash);
}

TQXStroke *TQXStroke::Black() { static TQXStroke *const s = Constant(0xFF000000u); return s; }
TQXStroke *TQXStroke::Gray() { static TQXStroke *const s = Constant(0xFF808080u); return s; }
TQXStroke *TQXStroke::DimGray() { static TQXStroke *const s = Constant(0xFF696969u); return s; }
TQXStroke *TQXStroke::LightGray() { static TQXStroke *const s = Constant(0xFFD3D3D3u); return s; }
TQXStroke *TQXStroke::Blue() { static TQXStroke *const s = Constant(0xFF0000FFu); return s; }

TQXSolidPen::TQXSolidPen(TQXColor color, float width, TQXDashStyle dashStyle)
{
    FPen.setCapStyle(Qt::FlatCap);  // the original platform's default line ends
    FPen.setJoinStyle(Qt::MiterJoin);
    Tune(color, width, dashStyle);
}

void TQXSolidPen::Tune(TQXColor color, float width, TQXDashStyle dashStyle)
{
    FWidth = width;
    FPen.setColor(color.ToQColor());
    // The width is kept as given for the text form. Qt ignores negative widths and those of
    // 32768 and more (keeping the previous one, which a retuned scratch pen must not), so the
    // native width is clamped into its range.
    constexpr qreal kMaxNativeWidth = 32767;
    FPen.setWidthF(std::isfinite(width) && width > 0 ? std::min(qreal(width), kMaxNativeWidth) : 0.0);
    FPen.setStyle(PenStyleOf(dashStyle));
}

TQXColor TQXSolidPen::GetColor() const { return TQXColor::FromQColor(FPen.color()); }

TQXDashStyle TQXSolidPen::GetDash() const { return DashOf(FPen.style()); }

QString TQXSolidPen::ToString() const
{
    QString text = GetColor().ToString() + QLatin1Char(',') + FormatNumber(double(FWidth));
    const TQXDashStyle dash = GetDash();
    if (dash != DashStyleSolid)
        text += QLatin1Char(',') + QLatin1String(kDashWords[dash]);
    return text;
}

TQXSolidPen *TQXSolidPen::Temp(TQXColor color, float width, TQXDashStyle dashStyle)
{
    static TQXSolidPen *const scratch = new TQXSolidPen(0xFF000000u);  // kept for the process
    scratch->Tune(color, width, dashStyle);
    return scratch;
}

} // namespace QXGrids
