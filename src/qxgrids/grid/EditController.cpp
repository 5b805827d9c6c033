/*
 * Connects a grid view to the editors of its cells. The base controller reads and writes values
 * through the grid's item source and forwards each editor event to the matching method on the
 * grid. The default controller keeps a list of registered editors and one current editor at
 * FEditIndex. That editor is prepared (shown at zero size at the cell and focused), then active
 * (sized to the cell, loaded with the stored value, BeginEdit), then hidden. Focus moves drive
 * this cycle: the old cell is committed, the editor is hidden, and a new one is prepared and
 * possibly activated. Editors call back through EditStart, EditChange and EditRequestResize, and
 * each callback is checked against the current editor and index.
 */
#include "EditController.h"

#include "Column.h"
#include "GridDelegate.h"
#include "GridOptions.h"
#include "GridTool.h"
#include "GridView.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/model/EditableItemProvider.h>

#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace QXGrids {

namespace {

// Paints its colour over its whole area: the part of a cell an editor leaves uncovered.
class TEditorMask : public QWidget {
public:
    explicit TEditorMask(QWidget *parent) : QWidget(parent)
    {
        // Auto-fill makes the widget paint its palette's Window colour, which SetColor sets.
        setAutoFillBackground(true);
        // Clicks pass through the mask to whatever lies below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Starts hidden; SetEditorBounds shows it only for an editor that needs it.
        hide();
    }
    void SetColor(const QColor &color)
    {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, color);
        setPalette(palette);
    }
};

TQXGridEditableItemProvider *EditableSource(const TQXGridView *grid)
{
    // Null for a source that is not editable; callers treat that as nothing to write.
    return dynamic_cast<TQXGridEditableItemProvider *>(grid->GetItemSource());
}

} // namespace

// --- Base ------------------------------------------------------------------------------------------------------

TQXGridEditController::TQXGridEditController(TQXGridView *owner) : FOwner(owner)
{
    QX_ASSERT(owner != nullptr, "owner is nil");
}

TQXValue TQXGridEditController::GetData(const TQXGridCellIndex &index) const
{
    const int field = index.GetDataField();
    const TQXGridItemProvider *source = FOwner->GetItemSource();
    // A field below zero or an item out of range gives an empty value, so the source is only asked
    // for existing items.
    if (field < 0 || source == nullptr || index.ItemIndex < 0 || index.ItemIndex >= source->GetItemCount())
        return TQXValue();
    return source->GetData(index.ItemIndex, field);
}

void TQXGridEditController::SetData(const TQXGridCellIndex &index, const TQXValue &value)
{
    // With a source that is not editable nothing is written, and nothing is raised.
    if (TQXGridEditableItemProvider *source = EditableSource(FOwner))
        source->UpdateData(index.ItemIndex, index.GetDataField(), value);
}

// The editor learns its grid before it is used.
void TQXGridEditController::GridEditPrepared(TQXGridCellEditor *editor) { editor->SetGrid(FOwner); }

void TQXGridEditController::GridEditStarted(TQXGridCellEditor *, const TQXGridCellIndex &index)
{
    FOwner->EditStarted(index);
}

void TQXGridEditController::GridEdited(TQXGridCellEditor *, const TQXGridCellIndex &index, const TQXValue &value)
{
    FOwner->Edited(index, value);
}

void TQXGridEditController::GridEditCanceled(const TQXGridCellIndex &index) { FOwner->EditCanceled(index); }

void TQXGridEditController::GridEditCommit(TQXGridCellEditor *, const TQXGridCellIndex &index, const TQXValue &value)
{
    FOwner->EditCommitted(index, value);
}

void TQXGridEditController::GridEditCompleted(const TQXGridCellIndex &index) { FOwner->EditCompleted(index); }

void TQXGridEditController::ButtonClick(TQXGridCellEditor *editor, const TQXGridCellIndex &index)
{
    editor->ButtonClicked(index);
}

void TQXGridEditController::ResetFocusedView()
{
    // Without an active tool there is nothing to reset.
    if (IQXGridToolPtr tool = FOwner->GetActiveTool())
        tool->ResetFocusedView();
}

// --- Default controller -----------------------------------------------------------------------------------------

TQXDefaultGridEditController::TQXDefaultGridEditController(TQXGridView *owner)
    : TQXGridEditController(owner)
    , FEditorMask(new TEditorMask(owner))
{
}

TQXDefaultGridEditController::~TQXDefaultGridEditController()
{
    // The mask has the grid as its parent; if the grid already deleted it, the QPointer holds null
    // and deleting null does nothing.
    delete FEditorMask.data();
    // Entries for editors destroyed meanwhile are null and skipped. The live ones stop calling
    // back into this controller.
    for (const QPointer<TQXGridCellEditor> &editor : FEditors)
        if (editor)
            editor->RemoveListener(this);
}

QWidget *TQXDefaultGridEditController::GetEditorMask() const { return FEditorMask.data(); }

int TQXDefaultGridEditController::GetRegisteredCount() const
{
    // Destroyed editors can still sit in the list as null entries, so only live ones are counted.
    return int(std::count_if(FEditors.begin(), FEditors.end(), [](const auto &editor) { return !editor.isNull(); }));
}

bool TQXDefaultGridEditController::GetEditing() const { return FEditor && FEditor->GetEditing(); }

void TQXDefaultGridEditController::SetFocus()
{
    if (FEditor && FOwner->HandleAllocated() && FEditor->CanFocus())
        FEditor->SetFocus();
}

void TQXDefaultGridEditController::RegisterEditor(TQXGridCellEditor *editor)
{
    QX_ASSERT(editor != nullptr, "editor is nil");
    // Dead entries are pruned on each registration, so the list does not fill up with null
    // pointers.
    FEditors.erase(std::remove_if(FEditors.begin(), FEditors.end(), [](const auto &kept) { return kept.isNull(); }),
                   FEditors.end());
    // Registering an editor twice does nothing, so it is not added as a listener twice.
    if (std::find(FEditors.begin(), FEditors.end(), editor) != FEditors.end())
        return;
    FEditors.emplace_back(editor);
    editor->SetParent(FOwner);
    editor->AddListener(this);
}

void TQXDefaultGridEditController::UnregisterEditor(TQXGridCellEditor *editor)
{
    const auto found = std::find(FEditors.begin(), FEditors.end(), editor);
    // A null editor or one that was never registered is ignored.
    if (editor == nullptr || found == FEditors.end())
        return;
    editor->RemoveListener(this);
    editor->SetParent(nullptr);
    FEditors.erase(found);
    // Dropping the current editor too keeps the controller from using an editor it no longer
    // listens to.
    if (FEditor == editor)
        FEditor = nullptr;
}

// --- Prepared, active, hidden ------------------------------------------------------------------------------

void TQXDefaultGridEditController::PrepareEditor(const TQXGridCellIndex &index)
{
    // Preparing at a different cell while an editor is still current fails the assertion; the same
    // cell is allowed.
    if (FEditor && !(FEditIndex == index))
        AssertionFailed(QStringLiteral("Editor is not hidden at ") + index.ToString(), __FILE__, __LINE__);
    FEditIndex = index;
    // The delegate may give no editor; FEditIndex is still set, and the steps below are skipped.
    FEditor = FOwner->GetDelegate()->GetCellEditor(index);
    if (!FEditor)
        return;
    FEditor->InitEditor();
    // Each prepared editor is registered; one already on the list is not added again.
    RegisterEditor(FEditor);
    HideMask();
    // No size, but at the cell when it is laid out: an input method opens its candidate window
    // where the editor is.
    FEditorBounds = QRect();
    // A cell that is not laid out has empty bounds, and the editor then waits at (0, 0).
    const QPoint at = FOwner->GetCellBounds(index).isEmpty() ? QPoint() : FOwner->GetEditBounds(index).topLeft();
    FEditor->SetBounds(at.x(), at.y(), 0, 0);
    FEditor->SetVisible(true);
    FEditor->SetEditIndex(FEditIndex);
    // The editor takes focus only once the grid's handle exists and the editor can take it.
    if (FOwner->HandleAllocated() && FEditor->CanFocus())
        FEditor->SetFocus();
    GridEditPrepared(FEditor);
}

void TQXDefaultGridEditController::ActivateEditor()
{
    if (!FEditor)
        return;
    // Activating an editor that is already editing fails the assertion.
    QX_ASSERT(!FEditor->GetEditing(), "Editor is already editing");
    MoveEditor();
    InitEditor();
    // Cleared so that the first change after activation reports the edit start.
    FModified = false;
}

void TQXDefaultGridEditController::InitEditor()
{
    QX_ASSERT(FEditor != nullptr, "Editor is nil");
    FEditor->SetEditValue(GetData(FEditIndex));
    FEditor->BeginEdit();
}

void TQXDefaultGridEditController::MoveEditor()
{
    if (!FEditor)
        return;
    FOwner->LayoutElements();  // the cell where it is now
    FEditBounds = FOwner->GetEditBounds(FEditIndex);
    QRect wanted = FEditBounds;
    // The editor may ask for a different size, and the max keeps it at least the cell: cell 80 x
    // 20 and a wanted 120 x 18 give 120 x 20.
    FEditor->CheckBounds(wanted);
    QRect r = FEditBounds;
    r.setWidth(std::max(r.width(), wanted.width()));
    r.setHeight(std::max(r.height(), wanted.height()));
    SetEditorBounds(r);
}

void TQXDefaultGridEditController::SetEditorBounds(const QRect &r)
{
    FEditorBounds = r;
    FEditor->SetBounds(r.x(), r.y(), r.width(), r.height());
    // An editor that needs no mask leaves the mask hidden.
    if (!FEditor->NeedMask()) {
        HideMask();
        return;
    }
    auto *mask = static_cast<TEditorMask *>(FEditorMask.data());
    mask->SetColor(FEditor->GetBackColor());
    mask->setGeometry(r);
    mask->show();
    // lower puts the mask below its sibling widgets, so the editor stays on top of it.
    mask->lower();
}

void TQXDefaultGridEditController::HideMask()
{
    if (FEditorMask) {
        // Its geometry is reset as well as hidden, so no old rectangle stays behind.
        FEditorMask->setGeometry(QRect());
        FEditorMask->hide();
    }
}

void TQXDefaultGridEditController::HideEditor()
{
    HideMask();
    if (!FEditor)
        return;
    TQXGridCellEditor *editor = FEditor;
    // FEditor is cleared before EndEdit and ResetFocusedView run. A callback during them then
    // finds no current editor, so CheckListener's checks pass and EditStart returns early.
    FEditor = nullptr;
    FEditorBounds = QRect();
    editor->SetBounds(0, 0, 0, 0);
    editor->SetVisible(false);
    editor->EndEdit();
    ResetFocusedView();
}

void TQXDefaultGridEditController::ResetReadOnly()
{
    if (!FEditor)
        return;
    const TQXGridDataColumn *column = FEditIndex.GetDataColumn();
    // Read-only if any one holds: the whole grid is read-only, the cell has no data column, the
    // column is not editable, or the grid refuses a change to this cell.
    const bool readOnly = FOwner->GetEditOptions()->GetReadOnly() || column == nullptr || !column->GetEditable() ||
                          !FOwner->CanChangeCell(FEditIndex);
    FEditor->SetReadOnly(readOnly);
}

// --- Listener ------------------------------------------------------------------------------------------------

void TQXDefaultGridEditController::CheckListener(TQXGridCellEditor *editor, const TQXGridCellIndex &index) const
{
    // Both checks pass when there is no current editor, and a null editor argument is accepted.
    QX_ASSERT(!FEditor || editor == nullptr || editor == FEditor, "editor is invalid");
    QX_ASSERT(!FEditor || index == FEditIndex, "edit index is invalid");
}

void TQXDefaultGridEditController::EditStart(TQXGridCellEditor *editor, const TQXGridCellIndex &index)
{
    CheckListener(editor, index);
    // Ignored while the grid is read-only, when there is no editor, or when the editor is already
    // editing.
    if (FOwner->GetEditOptions()->GetReadOnly() || !FEditor || FEditor->GetEditing())
        return;
    ActivateEditor();
    FOwner->MakeCellVisible(FEditIndex);
    MoveEditor();  // the cell may have scrolled into view
    FOwner->Update();
}

// The row's edit starts with the first change; whatever that raises, the change itself is
// still reported, so OnEdit always follows what the editor shows.
void TQXDefaultGridEditController::EditChange(TQXGridCellEditor *editor, const TQXGridCellIndex &index)
{
    CheckListener(editor, index);
    const auto reportChange = [&] {
        if (FEditor)
            GridEdited(FEditor, FEditIndex, FEditor->GetEditValue());
    };
    try {
        // Only the first change of an edit reports GridEditStarted; activation, commit and cancel
        // reset the flag.
        if (!FModified) {
            FModified = true;
            GridEditStarted(FEditor, FEditIndex);
        }
        FOwner->MakeCellVisible(FEditIndex);
        MoveEditor();
        FOwner->Update();
    } catch (...) {
        reportChange();
        // The error is rethrown after the change has been reported.
        throw;
    }
    reportChange();
}

void TQXDefaultGridEditController::EditRequestResize(TQXGridCellEditor *editor, const TQXGridCellIndex &index,
                                                      int width, int height)
{
    CheckListener(editor, index);
    if (!FEditor)
        return;
    // A resize only grows the editor, and its top-left stays at the cell: cell 80 x 20 with a
    // request of 60 x 40 gives 80 x 40.
    SetEditorBounds(QRect(FEditBounds.topLeft(),
                          QSize(std::max(FEditBounds.width(), width), std::max(FEditBounds.height(), height))));
    ResetFocusedView();
}

// --- Commit, cancel, show, reset ------------------------------------------------------------------------------

void TQXDefaultGridEditController::CommitEditor(bool hideEditor)
{
    // Nothing happens unless an editor is editing, not even EndCellEdit.
    if (!GetEditing())
        return;
    // Kept locally because EndCellEdit can clear FEditor and prepare the editor again.
    TQXGridCellEditor *editor = FEditor;
    const TQXGridCellIndex index = FEditIndex;
    bool committed = false;
    // Only an edited value on a bound field is committed; otherwise the edit just ends.
    if (editor->GetEdited() && index.GetDataField() >= 0) {
        editor->Commit();
        const TQXValue value = editor->GetEditValue();
        // A value is committed only where it can be written: events never report a write that
        // did not happen.
        if (EditableSource(FOwner) != nullptr && FOwner->CanChangeCell(index)) {
            SetData(index, value);
            GridEditCommit(editor, index, value);
            committed = true;
        }
        // Cleared even when nothing could be written.
        FModified = false;
    }
    EndCellEdit(index, hideEditor);
    // Reported after EndCellEdit, so the grid sees the editor already prepared or reloaded.
    if (committed)
        GridEditCompleted(index);
}

void TQXDefaultGridEditController::CancelEditor(bool hideEditor)
{
    if (!GetEditing())
        return;
    const TQXGridCellIndex index = FEditIndex;
    // Cancellation is reported first, while the editor still holds the edited value.
    GridEditCanceled(index);
    FModified = false;
    EndCellEdit(index, hideEditor);
}

// After a commit or cancel: prepared again at the cell (shrunk to nothing, keeping the focus),
// or kept active showing the stored value.
void TQXDefaultGridEditController::EndCellEdit(const TQXGridCellIndex &index, bool hideEditor)
{
    if (hideEditor) {
        HideEditor();
        // HideEditor has already cleared FEditor, so PrepareEditor's assertion does not fire at
        // the same index.
        PrepareEditor(index);
    } else if (FEditor) {
        // Kept active: the stored value is loaded again and editing begins anew.
        InitEditor();
    }
    // Runs on both paths, so the prepared or reloaded editor gets its read-only state back.
    ResetReadOnly();
}

void TQXDefaultGridEditController::ShowEditor(bool clicked)
{
    if (FOwner->GetEditOptions()->GetReadOnly() || !FEditor)
        return;
    if (!FEditor->GetEditing())
        ActivateEditor();
    // A click on an editor with a button also presses that button once the editor is active.
    if (clicked && FEditor && FEditor->HasButton())
        ButtonClick(FEditor, FEditIndex);
}

void TQXDefaultGridEditController::ResetEditor(bool resetValue)
{
    if (!GetEditing())
        return;
    MoveEditor();
    // Without resetValue only the bounds follow the cell, and the edited text stays.
    if (resetValue)
        InitEditor();
}

// --- Focus -----------------------------------------------------------------------------------------------------

void TQXDefaultGridEditController::DoFocusedIndexChanging()
{
    // The old cell is committed but the editor is kept; DoFocusedIndexChanged then hides it.
    if (!FOwner->IsDesignTime())
        CommitEditor(false);
}

void TQXDefaultGridEditController::DoFocusedIndexChanged(const TQXGridCellIndex &index)
{
    if (FOwner->IsDesignTime())
        return;
    // Hidden before the validity check, so moving to an invalid cell leaves no editor.
    HideEditor();
    if (!index.IsValid(FOwner))
        return;
    PrepareEditor(index);
    // The editor is activated at once only under EditWhenFocused and outside read-only.
    if (FOwner->GetEditOptions()->GetEditWhenFocused() && FEditor && !FOwner->GetEditOptions()->GetReadOnly())
        ActivateEditor();
    // Read-only is set after any activation, from the new cell's column and the grid's checks.
    ResetReadOnly();
}

} // namespace QXGrids
