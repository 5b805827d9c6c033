#pragma once

#include "CellIndex.h"
#include "GridEnums.h"

#include <qxgrids/host/KeyMap.h>

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <qxgrids/common/Value.h>

#include <vector>

class QWidget;

namespace QXGrids {

class TQXGridCellButtonRenderer;
class TQXGridCellEditor;
class TQXGridColumn;
class TQXGridView;

// What an editor tells the grid's edit controller: a keystroke asks to start editing a cell,
// the value changed, or the editor wants to grow (a multi-line editor as its text grows).
class IQXGridEditListener {
public:
    virtual ~IQXGridEditListener() = default;
    virtual void EditStart(TQXGridCellEditor *editor, const TQXGridCellIndex &index) = 0;
    virtual void EditChange(TQXGridCellEditor *editor, const TQXGridCellIndex &index) = 0;
    virtual void EditRequestResize(TQXGridCellEditor *editor, const TQXGridCellIndex &index, int width,
                                   int height) = 0;
};

// ============================================================================================
// TQXGridCellEditor: the component that edits a data column's cells in place. Columns refer to
// one (not owned) and forget it when it is destroyed; a grid's edit controller keeps the
// focused cell's editor prepared (visible, zero-sized, holding the keyboard focus) and sizes
// it over the cell when editing starts.
//
// A concrete editor owns an in-place control (made on first use by InitEditor) and implements
// the control half below; the listeners, the edit address and the hand-back of keys to the
// grid live here.
// ============================================================================================
class TQXGridCellEditor : public QObject {
    Q_OBJECT
public:
    explicit TQXGridCellEditor(QObject *owner = nullptr);
    ~TQXGridCellEditor() override;

    // The editor kind: "text", "memo", "list", "lookup", "date", "number", "image", "check", "radio".
    virtual QString GetDisplayName() const = 0;

    // --- Events to the listeners, in the order they were added -----------------------------------
    virtual void DoStart(const TQXGridCellIndex &index);
    virtual void DoChanged(const TQXGridCellIndex &index);
    virtual void DoButtonClicked(const TQXGridCellIndex &) {}
    void DoRequestResize(const TQXGridCellIndex &index, int width, int height);

    // Whether the editor has a button of its own (a drop-down, a calendar, an ellipsis), which
    // its cells show beside the column's cell button.
    virtual bool HasButton() const { return false; }
    // A button renderer of the editor's own, drawn instead of the delegate's; none here.
    virtual TQXGridCellButtonRenderer *GetButtonRenderer() const { return nullptr; }
    virtual void ButtonClicked(const TQXGridCellIndex &index) { DoButtonClicked(index); }
    // The colour behind the editor, which the controller's mask paints over the rest of the cell.
    virtual QColor GetBackColor() const;

    // --- The in-place control ------------------------------------------------------------------
    virtual void InitEditor() = 0;
    virtual void SetReadOnly(bool value) = 0;
    virtual void SetEditIndex(const TQXGridCellIndex &index) { FEditIndex = index; }
    virtual void SetParent(QWidget *parent) = 0;
    // An editor may enlarge its rectangle (a multi-line editor to fit its text).
    virtual void CheckBounds(QRect &) {}
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual void SetVisible(bool value) = 0;
    virtual bool CanFocus() const = 0;
    virtual void SetFocus() = 0;
    virtual void BeginEdit() = 0;
    virtual void EndEdit() = 0;
    // The glyph the delegate's shared editor button shows for this editor: a drop-down arrow
    // unless an editor says otherwise (a date editor shows a calendar, a button editor an
    // ellipsis).
    virtual TQXGridEditButton GetButton() const { return ButtonCombo; }
    virtual bool GetEditing() const = 0;  // active: sized over its cell
    virtual bool GetEdited() const = 0;   // changed since BeginEdit
    virtual void SetEditValue(const TQXValue &value) = 0;
    virtual TQXValue GetEditValue() const = 0;
    virtual void Commit() = 0;  // pending input becomes the value
    virtual void Reset() = 0;   // back to the value SetEditValue gave
    virtual void Clear() = 0;
    // Line-based editors are shorter than their cell; the controller masks the rest.
    virtual bool NeedMask() const { return false; }
    // An editor stored as a child of its column (the column-owned variants) names the column.
    virtual bool IsInternal() const { return false; }
    virtual TQXGridColumn *GetParentColumn() const { return nullptr; }

    bool IsEditing() const { return GetEditing(); }
    bool IsEdited() const { return GetEdited(); }
    TQXGridView *GetGrid() const;
    void SetGrid(TQXGridView *grid);
    const TQXGridCellIndex &GetEditIndex() const { return FEditIndex; }

    // Raises EArgumentNilException "Argument 'listener' is nil"; a listener is added once.
    void AddListener(IQXGridEditListener *listener);
    void RemoveListener(IQXGridEditListener *listener);
    int GetListenerCount() const { return int(FListeners.size()); }

    // Keys the editor does not keep go to the grid's key handling (navigation, Escape, Enter).
    void SendKeyToGrid(int &key, TShiftState shift);
    void SendCharToGrid(QChar &key);
    // Refreshes the grid that owns this editor, if a grid does.
    void Changed();

protected:
    QPointer<TQXGridView> FGrid;
    TQXGridCellIndex FEditIndex;

private:
    std::vector<IQXGridEditListener *> FListeners;
};

} // namespace QXGrids
