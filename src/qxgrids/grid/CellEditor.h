#pragma once

#include "GridEnums.h"

#include <QObject>

namespace QXGrids {

class TQXGridCellButtonRenderer;

// ============================================================================================
// TQXGridCellEditor: the component that edits a data column's cells in place. Columns refer to
// one (not owned) and forget it when it is destroyed. The edit protocol is added by the editing
// work; this is the part the columns and the grid's delegate rely on.
// ============================================================================================
class TQXGridCellEditor : public QObject {
    Q_OBJECT
public:
    explicit TQXGridCellEditor(QObject *owner = nullptr);
    ~TQXGridCellEditor() override;

    // The glyph the delegate's shared editor button shows for this editor: a drop-down arrow
    // unless an editor says otherwise (a date editor shows a calendar, a button editor an
    // ellipsis).
    virtual TQXGridEditButton GetButton() const { return ButtonCombo; }
    // Whether the editor has a button of its own (a drop-down, a calendar, an ellipsis), which
    // its cells show beside the column's cell button.
    virtual bool HasButton() const { return false; }
    // A button renderer of the editor's own, drawn instead of the delegate's; none here.
    virtual TQXGridCellButtonRenderer *GetButtonRenderer() const { return nullptr; }
};

} // namespace QXGrids
