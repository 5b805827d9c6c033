#pragma once

// The column-owned editors: each kind of CellEditors.h once more, belonging to one column, so
// that stored settings keep it with that column instead of among the shared components. Make one
// with the column (or its form) as owner, tell it its column with SetInternalColumn, and give it
// to the column (TQXGridDataColumn::SetEditor).

#include "CellEditors.h"

#include <qxgrids/grid/Column.h>

#include <QPointer>

namespace QXGrids {

// What turns an editor kind into a column-owned one: it knows its column, and says so.
template <class Base>
class TQXInternalCellEditor : public Base {
public:
    using Base::Base;

    // Stored, not owned; forgotten when the column is destroyed.
    void SetInternalColumn(TQXGridColumn *column) { FColumn = column; }
    bool IsInternal() const override { return true; }
    TQXGridColumn *GetParentColumn() const override { return FColumn.data(); }

private:
    QPointer<TQXGridColumn> FColumn;
};

class TQXInternalLineCellEditor : public TQXInternalCellEditor<TQXLineCellEditor> {
    Q_OBJECT
public:
    using TQXInternalCellEditor::TQXInternalCellEditor;
};

class TQXInternalMultiLineCellEditor : public TQXInternalCellEditor<TQXMultiLineCellEditor> {
    Q_OBJECT
public:
    using TQXInternalCellEditor::TQXInternalCellEditor;
};

class TQXInternalButtonCellEditor : public TQXInternalCellEditor<TQXButtonCellEditor> {
    Q_OBJECT
public:
    using TQXInternalCellEditor::TQXInternalCellEditor;
};

class TQXInternalImageCellEditor : public TQXInternalCellEditor<TQXImageCellEditor> {
    Q_OBJECT
public:
    using TQXInternalCellEditor::TQXInternalCellEditor;
};

class TQXInternalCheckCellEditor : public TQXInternalCellEditor<TQXCheckCellEditor> {
    Q_OBJECT
public:
    using TQXInternalCellEditor::TQXInternalCellEditor;
};

class TQXInternalRadioCellEditor : public TQXInternalCellEditor<TQXRadioCellEditor> {
    Q_OBJECT
public:
    using TQXInternalCellEditor::TQXInternalCellEditor;
};

} // namespace QXGrids
