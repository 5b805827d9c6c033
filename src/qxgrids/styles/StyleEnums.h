#pragma once

#include <QObject>

namespace QXGrids {

// The style enumerations, in one gadget so that style values print and read by name.
struct TQXStyleEnums {
    Q_GADGET

public:
    // Style entries. The ordinal is the entry's bit in a bag's value set and the code that
    // listeners receive; STYLE_ALL in a notification means "any entry".
    enum TQXGridViewStyleEntry {
        STYLE_INVALID,
        STYLE_ALL,
        VISIBILITY_STYLE,
        BACKGROUND_STYLE,
        SELECTED_BACKGROUND,
        BACKGROUND_IMAGE,
        BORDER_LEFT,
        BORDER_RIGHT,
        BORDER_TOP,
        BORDER_BOTTOM,
        FONT_STYLE,
        FOREGROUND_STYLE,
        SELECTED_FOREGROUND,
        DISABLED_FOREGROUND,
        TEXT_ALIGNMENT,
        LINE_ALIGNMENT,
        NUMBER_FORMAT,
        PREFIX_STYLE,
        POSTFIX_STYLE,
        PADDING_LEFT,
        PADDING_RIGHT,
        PADDING_TOP,
        PADDING_BOTTOM,
        ICON_INDEX,
        ICON_LOCATION,
        ICON_OFFSET,
        ICON_PADDING,
        CONTENT_FIT,
        BUTTON_WIDTH,
        SELECTION_DISPLAY,
        SELECTION_MASK_BACKGROUND,
        SELECTION_MASK_BORDER,
        HOVERED_MASK_BACKGROUND,
        HOVERED_MASK_BORDER,
        FIGURE_BACKGROUND,
        FIGURE_BORDER,
        FIGURE_DISABLED_BACKGROUND,
    };
    Q_ENUM(TQXGridViewStyleEntry)

    enum TQXVisibility { Visible, Hidden, Collapsed };
    Q_ENUM(TQXVisibility)

    enum TQXIconLocation { IconLeft, IconRight, IconTop, IconBottom, IconCenter };
    Q_ENUM(TQXIconLocation)

    enum TQXContentFit { FitNone, FitCenter, FitBoth, FitWidth, FitHeight, FitAuto };
    Q_ENUM(TQXContentFit)

    enum TQXSelectionDisplay { SelectMask, SelectInversion };
    Q_ENUM(TQXSelectionDisplay)
};

using TQXGridViewStyleEntry = TQXStyleEnums::TQXGridViewStyleEntry;
using TQXVisibility = TQXStyleEnums::TQXVisibility;
using TQXIconLocation = TQXStyleEnums::TQXIconLocation;
using TQXContentFit = TQXStyleEnums::TQXContentFit;
using TQXSelectionDisplay = TQXStyleEnums::TQXSelectionDisplay;
using enum TQXStyleEnums::TQXGridViewStyleEntry;
using enum TQXStyleEnums::TQXVisibility;
using enum TQXStyleEnums::TQXIconLocation;
using enum TQXStyleEnums::TQXContentFit;
using enum TQXStyleEnums::TQXSelectionDisplay;

inline constexpr int kStyleEntryCount = FIGURE_DISABLED_BACKGROUND + 1;

// The set of entries a bag holds own values for, one bit per entry ordinal.
class TQXGridViewStyleSet {
public:
    constexpr bool Contains(TQXGridViewStyleEntry entry) const { return (FBits >> entry) & 1u; }
    constexpr void Include(TQXGridViewStyleEntry entry) { FBits |= quint64(1) << entry; }
    constexpr void Exclude(TQXGridViewStyleEntry entry) { FBits &= ~(quint64(1) << entry); }
    constexpr void Clear() { FBits = 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr quint64 Bits() const { return FBits; }
    constexpr bool operator==(const TQXGridViewStyleSet &) const = default;

private:
    quint64 FBits = 0;
};

} // namespace QXGrids
