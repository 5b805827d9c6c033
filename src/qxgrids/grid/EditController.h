#pragma once

// The edit controller joins the two levels of editing: one in-place cell editor over the
// focused cell, and the edit state of that cell's row in the editable item provider.
//
// The focused cell's editor is kept prepared at all times: visible, zero-sized and holding the
// keyboard focus, so typing reaches it. A keystroke asks to start (the editor is then sized over
// the cell and shows the stored value); the first change puts the row into its edit state; a
// cell commit writes the value into the row; the row commits or cancels as a whole.
//
//   prepared --EditStart / ShowEditor--> active --EditChange--> modified (row edit started)
//   active/modified --CommitEditor / CancelEditor--> prepared (hide) or active again

#include "CellEditor.h"
#include "CellIndex.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <qxgrids/common/Value.h>

#include <memory>
#include <vector>

class QWidget;

namespace QXGrids {

class TQXGridView;

class TQXGridEditController {
public:
    // Assertion "owner is nil" for a nil grid.
    explicit TQXGridEditController(TQXGridView *owner);
    virtual ~TQXGridEditController() = default;
    TQXGridEditController(const TQXGridEditController &) = delete;
    TQXGridEditController &operator=(const TQXGridEditController &) = delete;

    TQXGridView *GetOwner() const { return FOwner; }
    bool IsEditing() const { return GetEditing(); }

    virtual bool GetEditing() const { return false; }
    virtual QSize GetEditorSize() const { return QSize(0, 0); }
    virtual void SetFocus() {}
    virtual void DoFocusedIndexChanging() {}
    virtual void DoFocusedIndexChanged(const TQXGridCellIndex &) {}
    virtual void CommitEditor(bool) {}
    virtual void CancelEditor(bool) {}
    virtual void ShowEditor(bool) {}
    virtual void ResetEditor(bool) {}

    // The stored value of a cell: unassigned without a data field or for an item outside the
    // items; otherwise the item provider's value.
    TQXValue GetData(const TQXGridCellIndex &index) const;
    // Written only through an editable item provider, which records it in the row's edit.
    void SetData(const TQXGridCellIndex &index, const TQXValue &value);

protected:
    void GridEditPrepared(TQXGridCellEditor *editor);
    // The row's edit begins with its first change: the grid's Edit, then OnEditStart.
    void GridEditStarted(TQXGridCellEditor *editor, const TQXGridCellIndex &index);
    void GridEdited(TQXGridCellEditor *editor, const TQXGridCellIndex &index, const TQXValue &value);
    void GridEditCanceled(const TQXGridCellIndex &index);
    void GridEditCommit(TQXGridCellEditor *editor, const TQXGridCellIndex &index, const TQXValue &value);
    void GridEditCompleted(const TQXGridCellIndex &index);
    void ButtonClick(TQXGridCellEditor *editor, const TQXGridCellIndex &index);
    void ResetFocusedView();

    TQXGridView *FOwner;
};

// The controller every grid uses unless CreateEditController makes another.
class TQXDefaultGridEditController : public TQXGridEditController, private IQXGridEditListener {
public:
    explicit TQXDefaultGridEditController(TQXGridView *owner);
    ~TQXDefaultGridEditController() override;

    bool GetEditing() const override;
    QSize GetEditorSize() const override { return FEditorBounds.size(); }
    void SetFocus() override;
    void DoFocusedIndexChanging() override;
    void DoFocusedIndexChanged(const TQXGridCellIndex &index) override;
    void CommitEditor(bool hideEditor) override;
    void CancelEditor(bool hideEditor) override;
    void ShowEditor(bool clicked) override;
    void ResetEditor(bool resetValue) override;

    // Assertion "editor is nil"; an editor registers once: it is parented to the grid and
    // hears this controller. Editors are held by guarded pointers: a destroyed editor is simply
    // gone from the list (and is no longer the current one).
    void RegisterEditor(TQXGridCellEditor *editor);
    void UnregisterEditor(TQXGridCellEditor *editor);

    TQXGridCellEditor *GetEditor() const { return FEditor; }
    const TQXGridCellIndex &GetEditIndex() const { return FEditIndex; }
    bool IsModified() const { return FModified; }
    QRect GetEditBounds() const { return FEditBounds; }
    QRect GetEditorBounds() const { return FEditorBounds; }
    // The plain control that hides the cell's text beside an editor shorter than the cell.
    QWidget *GetEditorMask() const;
    int GetRegisteredCount() const;

    void PrepareEditor(const TQXGridCellIndex &index);
    void HideEditor();

private:
    void EditStart(TQXGridCellEditor *editor, const TQXGridCellIndex &index) override;
    void EditChange(TQXGridCellEditor *editor, const TQXGridCellIndex &index) override;
    void EditRequestResize(TQXGridCellEditor *editor, const TQXGridCellIndex &index, int width, int height) override;
    void CheckListener(TQXGridCellEditor *editor, const TQXGridCellIndex &index) const;

    void ActivateEditor();
    void InitEditor();
    void MoveEditor();
    void SetEditorBounds(const QRect &r);
    void HideMask();
    void EndCellEdit(const TQXGridCellIndex &index, bool hideEditor);
    // Read-only where the grid, the column or the row does not allow a change.
    void ResetReadOnly();

    std::vector<QPointer<TQXGridCellEditor>> FEditors;
    TQXGridCellIndex FEditIndex;
    QPointer<TQXGridCellEditor> FEditor;
    bool FModified = false;
    QRect FEditBounds;
    QRect FEditorBounds;
    QPointer<QWidget> FEditorMask;
};

} // namespace QXGrids
