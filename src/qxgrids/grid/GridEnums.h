#pragma once

#include <QObject>

namespace QXGrids {

// The enumerations of the grid area, in one gadget so that properties can use them by name.
struct TQXGridEnums {
    Q_GADGET
public:
    // What a click on a column header does.
    enum class TQXGridClickBehavior { ClickNone, ClickSort };
    Q_ENUM(TQXGridClickBehavior)

    // The button a data cell shows, and what clicking it fires.
    enum class TQXGridCellButton { ButtonNone, ButtonAction, ButtonPopup };
    Q_ENUM(TQXGridCellButton)

    // How lookup values are matched and shown.
    enum class TQXLookupCase { LookupSensitive, LookupInsensitive, LookupLower, LookupUpper };
    Q_ENUM(TQXLookupCase)

    // How a column group arranges its children: side by side or stacked.
    enum class TQXGridColumnsOrientation { ColumnsHorizontal, ColumnsVertical };
    Q_ENUM(TQXGridColumnsOrientation)

    // What the row indicator's cells show.
    enum class TQXGridIndicatorValue { IndicatorNone, IndicatorIndex, IndicatorRow };
    Q_ENUM(TQXGridIndicatorValue)

    // Where a row group shows its summaries.
    enum class TQXGridGroupSummaryLocation { SummaryFooter, SummaryHeader };
    Q_ENUM(TQXGridGroupSummaryLocation)

    // How column widths follow the grid's width. Written with its type name
    // (TQXGridFitStyle::FitNone): the style entries' content fit has a FitNone of its own.
    enum class TQXGridFitStyle { FitNone, FitEven, FitLastFill };
    Q_ENUM(TQXGridFitStyle)

    // How many selections the user may make, and what one selection covers.
    enum class TQXGridSelectionMode { SelectNone, SelectSingle, SelectExtended };
    Q_ENUM(TQXGridSelectionMode)
    enum class TQXGridSelectionStyle { SelectBlock, SelectRows, SelectColumns };
    Q_ENUM(TQXGridSelectionStyle)

    // The glyph of a cell editor's button: a drop-down arrow, an ellipsis or a small calendar.
    enum class TQXGridEditButton { ButtonCombo, ButtonEllipsis, ButtonCalendar };
    Q_ENUM(TQXGridEditButton)
};

using TQXGridClickBehavior = TQXGridEnums::TQXGridClickBehavior;
using TQXGridCellButton = TQXGridEnums::TQXGridCellButton;
using TQXLookupCase = TQXGridEnums::TQXLookupCase;
using TQXGridColumnsOrientation = TQXGridEnums::TQXGridColumnsOrientation;
using enum TQXGridEnums::TQXGridClickBehavior;
using enum TQXGridEnums::TQXGridCellButton;
using enum TQXGridEnums::TQXLookupCase;
using TQXGridIndicatorValue = TQXGridEnums::TQXGridIndicatorValue;
using TQXGridGroupSummaryLocation = TQXGridEnums::TQXGridGroupSummaryLocation;
using TQXGridFitStyle = TQXGridEnums::TQXGridFitStyle;
using TQXGridSelectionMode = TQXGridEnums::TQXGridSelectionMode;
using TQXGridSelectionStyle = TQXGridEnums::TQXGridSelectionStyle;
using TQXGridEditButton = TQXGridEnums::TQXGridEditButton;
using enum TQXGridEnums::TQXGridColumnsOrientation;
using enum TQXGridEnums::TQXGridIndicatorValue;
using enum TQXGridEnums::TQXGridGroupSummaryLocation;
using enum TQXGridEnums::TQXGridSelectionMode;
using enum TQXGridEnums::TQXGridSelectionStyle;
using enum TQXGridEnums::TQXGridEditButton;

} // namespace QXGrids
