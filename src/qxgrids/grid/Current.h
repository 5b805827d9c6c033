#pragma once

#include "CellIndex.h"

#include <qxgrids/common/Value.h>

#include <QObject>

namespace QXGrids {

class TQXGridItem;

// ============================================================================================
// TQXGridCurrent: the grid's focused cell as a component. It keeps no state: every property
// reads or moves the grid's focus (moving it selects, as a click does) or reads and writes the
// focused item's values.
// ============================================================================================
class TQXGridCurrent : public QObject {
    Q_OBJECT
public:
    // Raises Exception "owner is nil" without a grid.
    explicit TQXGridCurrent(TQXGridView *grid);
    ~TQXGridCurrent() override;

    TQXGridView *GetGrid() const { return FGrid; }
    TQXGridCellIndex GetIndex() const;
    void SetIndex(const TQXGridCellIndex &value);
    int GetItemIndex() const;
    void SetItemIndex(int value);
    int I() const { return GetItemIndex(); }
    TQXGridColumn *GetColumn() const;
    void SetColumn(TQXGridColumn *value);
    TQXGridColumn *C() const { return GetColumn(); }
    int GetDataField() const { return GetIndex().GetDataField(); }
    QString GetFieldName() const { return GetIndex().GetFieldName(); }
    int GetColumnIndex() const { return GetIndex().GetColumnIndex(); }
    TQXGridItem *GetItem() const { return GetIndex().GetItem(); }
    int GetDataRow() const { return GetIndex().GetDataRow(); }
    // Focuses the item that shows the data row (clamped to the rows) in the current column.
    void SetDataRow(int value);
    int R() const { return GetDataRow(); }

    // The focused cell's value; empty without an item or a bound field.
    TQXValue GetValue() const;
    // Raises "ItemSource is nil" or "Column is a invalid DataColumn"; the item source's own
    // errors propagate.
    void SetValue(const TQXValue &value);
    TQXValue GetValues(const TQXGridColumn *column) const;
    void SetValues(const TQXGridColumn *column, const TQXValue &value);
    TQXValue GetValues(const QString &fieldName) const;
    void SetValues(const QString &fieldName, const TQXValue &value);

    // Hooks around every focus change; empty here.
    virtual void DoChanging() {}
    virtual void DoChanged() {}

private:
    int FieldOf(const QString &fieldName) const;

    TQXGridView *FGrid;
};

} // namespace QXGrids
