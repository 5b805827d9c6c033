#pragma once

#include <QObject>

namespace QXGrids {

// The enumerations of the data area, in one gadget so that properties can use them by name.
struct TQXDataEnums {
    Q_GADGET
public:
    // How a field's (or column's) values are treated.
    enum class TQXGridValueType { ValueTypeText, ValueTypeBool, ValueTypeNumeric, ValueTypeDateTime };
    Q_ENUM(TQXGridValueType)

    // What happened to a row since it was loaded or its state last cleared.
    enum class TQXGridDataRowState { RowStateNone, RowStateCreated, RowStateUpdated, RowStateDeleted };
    Q_ENUM(TQXGridDataRowState)
};

using TQXGridValueType = TQXDataEnums::TQXGridValueType;
using TQXGridDataRowState = TQXDataEnums::TQXGridDataRowState;
using enum TQXDataEnums::TQXGridValueType;
using enum TQXDataEnums::TQXGridDataRowState;

} // namespace QXGrids
