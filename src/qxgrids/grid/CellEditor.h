#pragma once

#include <QObject>

namespace QXGrids {

// ============================================================================================
// TQXGridCellEditor: the component that edits a data column's cells in place. Columns refer to
// one (not owned) and forget it when it is destroyed. The edit protocol is added by the editing
// work; this is the part the columns rely on.
// ============================================================================================
class TQXGridCellEditor : public QObject {
    Q_OBJECT
public:
    explicit TQXGridCellEditor(QObject *owner = nullptr);
    ~TQXGridCellEditor() override;
};

} // namespace QXGrids
