#pragma once

#include <QFlags>
#include <QObject>

namespace QXGrids {

// The drawing enumerations that published properties use, in one gadget so that their names
// are known to the meta-object system (style text forms print and read them by name).
struct TQXDrawingEnums {
    Q_GADGET

public:
    // Ordinals are those of the pen dash styles of the original graphics platform.
    enum TQXDashStyle {
        DashStyleSolid = 0,
        DashStyleDash = 1,
        DashStyleDot = 2,
        DashStyleDashDot = 3,
        DashStyleDashDotDot = 4,
    };
    Q_ENUM(TQXDashStyle)

    // As a mask this equals both the platform font style and the form font style set.
    enum TQXFontStyle {
        FontBold = 1,
        FontItalic = 2,
        FontUnderline = 4,
        FontStrikeout = 8,
    };
    Q_DECLARE_FLAGS(TQXFontStyles, TQXFontStyle)
    Q_FLAG(TQXFontStyles)

    enum TQXAlignment {
        AlignNear,
        AlignCenter,
        AlignFar,
    };
    Q_ENUM(TQXAlignment)
};

using TQXDashStyle = TQXDrawingEnums::TQXDashStyle;
using TQXFontStyle = TQXDrawingEnums::TQXFontStyle;
using TQXFontStyles = TQXDrawingEnums::TQXFontStyles;
using TQXAlignment = TQXDrawingEnums::TQXAlignment;
using enum TQXDrawingEnums::TQXDashStyle;
using enum TQXDrawingEnums::TQXFontStyle;
using enum TQXDrawingEnums::TQXAlignment;

} // namespace QXGrids

Q_DECLARE_OPERATORS_FOR_FLAGS(QXGrids::TQXDrawingEnums::TQXFontStyles)
