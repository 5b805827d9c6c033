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
};

using TQXGridClickBehavior = TQXGridEnums::TQXGridClickBehavior;
using TQXGridCellButton = TQXGridEnums::TQXGridCellButton;
using TQXLookupCase = TQXGridEnums::TQXLookupCase;
using TQXGridColumnsOrientation = TQXGridEnums::TQXGridColumnsOrientation;
using enum TQXGridEnums::TQXGridClickBehavior;
using enum TQXGridEnums::TQXGridCellButton;
using enum TQXGridEnums::TQXLookupCase;
using enum TQXGridEnums::TQXGridColumnsOrientation;

} // namespace QXGrids
