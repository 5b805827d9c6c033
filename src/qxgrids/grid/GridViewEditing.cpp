// The grid's editing surface: what may change, the row operations, cell validation, the edit
// rectangle and the reactions to the controller and to the item source's edit notices.

#include "GridView.h"

#include "ButtonRenderers.h"
#include "CellEditor.h"
#include "Column.h"
#include "ColumnGroup.h"
#include "EditController.h"
#include "GridDelegate.h"
#include "GridOptions.h"
#include "HintManager.h"
#include "LayoutManager.h"
#include "SelectionManager.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/DataProvider.h>
#include <qxgrids/host/HostDialogs.h>
#include <qxgrids/model/EditableItemProvider.h>

#include <algorithm>

namespace QXGrids {

namespace {

// Every data column bound to a field, in column order, through every level of groups.
template <class F>
void ForEachBoundColumn(const TQXGridColumnGroup *group, F &&f)
{
    // Groups are themselves columns, so each entry is tested as a group before it is tested as a
    // data column; a data column whose data index is negative has no field and is skipped.
    for (TQXGridColumn *column : group->GetColumns()->AllItems()) {
        if (const auto *inner = qobject_cast<const TQXGridColumnGroup *>(column))
            ForEachBoundColumn(inner, f);
        else if (auto *data = qobject_cast<TQXGridDataColumn *>(column); data && data->GetDataIndex() >= 0)
            f(data);
    }
}

} // namespace

// Forwards the editable source's row edit notices to the grid. All three kinds of start go to
// RowEditStarted, each cell edit goes to RowEdited, and both commit and cancel go to RowEditEnded.
// The indexes the source passes are ignored.
class TQXGridView::EditListener : public TQXGridItemEditListener {
public:
    // The grid is held by reference; the listener is owned by the grid through FEditListener,
    // which ListenToEdits fills.
    explicit EditListener(TQXGridView &grid) : FGrid(grid) {}
    void UpdateStarted(int) override { FGrid.RowEditStarted(); }
    void AppendStarted() override { FGrid.RowEditStarted(); }
    void InsertStarted(int) override { FGrid.RowEditStarted(); }
    void Edited(int, int) override { FGrid.RowEdited(); }
    void Committed(int) override { FGrid.RowEditEnded(); }
    void Canceled() override { FGrid.RowEditEnded(); }

private:
    TQXGridView &FGrid;
};

std::unique_ptr<TQXGridEditController> TQXGridView::CreateEditController()
{
    return std::make_unique<TQXDefaultGridEditController>(this);
}

// The listener is created on the first call and reused, so the same pointer is removed from the
// old source and added to the new one; a source that is not editable is skipped on either side.
void TQXGridView::ListenToEdits(TQXGridItemProvider *oldSource, TQXGridItemProvider *newSource)
{
    if (!FEditListener)
        FEditListener = std::make_unique<EditListener>(*this);
    if (auto *editable = dynamic_cast<TQXGridEditableItemProvider *>(oldSource))
        editable->RemoveEditListener(FEditListener.get());
    if (auto *editable = dynamic_cast<TQXGridEditableItemProvider *>(newSource))
        editable->AddEditListener(FEditListener.get());
}

TQXGridEditableItemProvider *TQXGridView::GetEditableSource() const
{
    return dynamic_cast<TQXGridEditableItemProvider *>(FItemProvider);
}

// False while there is no controller.
bool TQXGridView::IsEditing() const { return FEditController && FEditController->IsEditing(); }

bool TQXGridView::IsItemEditing(int itemIndex) const
{
    const TQXGridEditableItemProvider *source = GetEditableSource();
    return source != nullptr && source->IsEditing(itemIndex);
}

// --- What may change ------------------------------------------------------------------------------------------

bool TQXGridView::CanUpdate(int itemIndex, int field) const
{
    // The options are tested first, then the item count, and only then the source, so the source
    // is never asked about an index outside 0 to count minus 1.
    return !FEditOptions->GetReadOnly() && FEditOptions->GetEditable() && FItemProvider != nullptr &&
           itemIndex >= 0 && itemIndex < GetItemCount() && FItemProvider->CanUpdate(itemIndex, field);
}

bool TQXGridView::CanAppend() const
{
    // Appending asks the source whether it can insert at the position one past the last row,
    // GetItemCount(); it is refused while no column is visible.
    return !FEditOptions->GetReadOnly() && FEditOptions->GetAppendable() && GetVisibleColumnCount() > 0 &&
           FItemProvider != nullptr && FItemProvider->CanInsert(GetItemCount());
}

bool TQXGridView::CanInsert(int itemIndex) const
{
    // Unlike CanUpdate and CanDelete, the index is not range-checked here; the source's CanInsert
    // decides.
    return !FEditOptions->GetReadOnly() && FEditOptions->GetInsertable() && GetVisibleColumnCount() > 0 &&
           FItemProvider != nullptr && FItemProvider->CanInsert(itemIndex);
}

bool TQXGridView::CanDelete(int itemIndex) const
{
    return !FEditOptions->GetReadOnly() && FEditOptions->GetDeletable() && FItemProvider != nullptr &&
           itemIndex >= 0 && itemIndex < GetItemCount() && FItemProvider->CanDelete(itemIndex);
}

bool TQXGridView::CanCommit(int itemIndex) const
{
    // A row in its edit may be committed only after a change was recorded in FItemEdited, unless
    // the options allow committing an unchanged row.
    return IsItemEditing(itemIndex) && (FItemEdited || FEditOptions->GetCommitWhenNoEdit());
}

bool TQXGridView::CanCancel(int itemIndex) const { return IsItemEditing(itemIndex); }

// A new row takes any value; an existing one only where it may be updated.
bool TQXGridView::CanChangeCell(const TQXGridCellIndex &index) const
{
    const TQXGridItem *item = GetItem(index.ItemIndex);
    if (item == nullptr || GetEditableSource() == nullptr)  // nothing could be written
        return false;
    // A row being inserted skips the source's per-field CanUpdate and the Editable option; only
    // ReadOnly blocks it.
    if (IsItemEditing(index.ItemIndex) && item->GetItemState() == ItemInserting)
        return !FEditOptions->GetReadOnly();
    return CanUpdate(index.ItemIndex, index.GetDataField());
}

// --- Row operations ------------------------------------------------------------------------------------------

TQXValueList TQXGridView::ItemDefaults(int itemIndex)
{
    // Starts with one value per field of the data provider, or an empty list without one. A column
    // default then overrides its field, a column bound past the list's end is ignored, and
    // GetItemDefaults gets the last word. Example: three fields and a column on field 1 with
    // default 5 give values[1] = 5.
    TQXValueList values;
    if (const TQXGridDataProvider *data = GetDataProvider())
        for (int field = 0, n = data->GetFieldCount(); field < n; ++field)
            values.push_back(data->GetDefaultValue(field));
    ForEachBoundColumn(FRootGroup.get(), [&values](TQXGridDataColumn *column) {
        const int field = column->GetDataIndex();
        if (!column->GetDefaultValue().IsEmpty() && field < int(values.size()))
            values[std::size_t(field)] = column->GetDefaultValue();
    });
    GetItemDefaults(itemIndex, values);
    return values;
}

// A new row is made only while no row is in its edit: the source keeps one edit at a time.
bool TQXGridView::Append()
{
    TQXGridEditableItemProvider *source = GetEditableSource();
    if (source == nullptr || source->IsEditing() || !CanAppend())
        return false;
    // Defaults are computed for the position the new row will take, the current item count.
    source->Append(ItemDefaults(GetItemCount()));
    Update();
    return true;
}

bool TQXGridView::Insert(int itemIndex)
{
    // Any index at or past the end becomes an append, with the Appendable option and checks
    // instead of Insertable.
    if (itemIndex >= GetItemCount())
        return Append();
    TQXGridEditableItemProvider *source = GetEditableSource();
    if (source == nullptr || source->IsEditing() || !CanInsert(itemIndex))
        return false;
    source->Insert(itemIndex, ItemDefaults(itemIndex));
    Update();
    return true;
}

bool TQXGridView::Edit(const TQXGridCellIndex &index)
{
    TQXGridEditableItemProvider *source = GetEditableSource();
    if (source == nullptr || index.ItemIndex < 0 || index.ItemIndex >= GetItemCount())
        return false;
    // A cell with a data column must be changeable; an index without a data column only starts the
    // row edit.
    if (index.GetDataColumn() != nullptr && !CanChangeCell(index))
        return false;
    // Asking again for the row already in its edit succeeds without a second Edit call on the
    // source.
    if (source->IsEditing(index.ItemIndex))
        return true;
    // One row is edited at a time; group rows have no data to edit.
    const TQXGridItem *item = GetItem(index.ItemIndex);
    if (source->IsEditing() || item == nullptr || item->GetDataRow() < 0)
        return false;
    source->Edit(index.ItemIndex);
    return true;
}

void TQXGridView::Delete()
{
    TQXGridEditableItemProvider *source = GetEditableSource();
    // Nothing happens without a focused row, although the rows to delete come from the selections,
    // not the focus.
    if (!FEditOptions->GetDeletable() || FFocusedIndex.ItemIndex < 0 || source == nullptr)
        return;
    QList<int> items;
    // Only row selections count; each adds every row between its two bounds, whichever bound is
    // larger.
    for (int i = 0, n = FSelections->GetCount(); i < n; ++i) {
        const TQXGridSelectionItem *selection = FSelections->GetItem(i);
        if (selection == nullptr || selection->GetStyle() != TQXGridSelectionStyle::SelectRows)
            continue;
        const TQXGridRange r = selection->GetBounds();
        for (int row = std::min(r.R1, r.R2), last = std::max(r.R1, r.R2); row <= last; ++row)
            items.push_back(row);
    }
    if (!std::is_sorted(items.begin(), items.end()))  // selections made top to bottom are
        std::sort(items.begin(), items.end());
    // unique removes only adjacent duplicates, so the list is sorted first. Example: selections
    // over rows 2 to 5 and 4 to 6 give 2,3,4,5,4,5,6, sorted to 2,3,4,4,5,5,6 and reduced to
    // 2,3,4,5,6.
    items.erase(std::unique(items.begin(), items.end()), items.end());
    // Only rows of data that may go: group rows have no data row to remove.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [this](int item) {
                                   const TQXGridItem *model = GetItem(item);
                                   return model == nullptr || model->GetDataRow() < 0 || !CanDelete(item);
                               }),
                items.end());
    if (items.isEmpty())
        return;
    // With confirmation on, any answer but Yes leaves the rows in place.
    if (FEditOptions->GetDeleteRowsConfirm() &&
        TQXHostDialogs::MessageBox(this, FEditOptions->GetDeleteRowsMessage(), QStringLiteral("Delete"),
                                   QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    source->Delete(items);
    // The selections are cleared only when rows were actually passed to the source.
    ClearSelections();
}

void TQXGridView::Commit()
{
    // The open cell editor is committed first, without hiding it, so its value is in the row
    // before validation reads it.
    if (FEditController)
        FEditController->CommitEditor(false);
    TQXGridEditableItemProvider *source = GetEditableSource();
    const int itemIndex = FFocusedIndex.ItemIndex;
    if (source == nullptr || !source->IsEditing(itemIndex))
        return;
    const TQXGridItem *item = GetItem(itemIndex);
    // The mode, insert or update, is chosen once from the item's state and used for both the
    // column and the row validations.
    const bool inserting = item != nullptr && item->GetItemState() == ItemInserting;
    // ValidateColumn throws on a missing required value, which skips source->Commit and leaves the
    // row in its edit.
    ForEachBoundColumn(FRootGroup.get(), [&](TQXGridDataColumn *column) { ValidateColumn(column, itemIndex, inserting); });
    FRowValidationRuntime.SetItem(itemIndex, GetItem(itemIndex));
    FValidations.Validate(inserting ? ValidationModeInsert : ValidationModeUpdate, FRowValidationRuntime);
    source->Commit();
}

void TQXGridView::Cancel()
{
    // The editor is cancelled and hidden before the row edit is dropped; if the focused row is not
    // in its edit, the source is left untouched.
    if (FEditController)
        FEditController->CancelEditor(true);
    TQXGridEditableItemProvider *source = GetEditableSource();
    if (source != nullptr && source->IsEditing(FFocusedIndex.ItemIndex))
        source->Cancel();
}

// --- The controller's operations --------------------------------------------------------------------------------

void TQXGridView::ShowEditor(bool clicked)
{
    if (FEditController)
        FEditController->ShowEditor(clicked);
}

void TQXGridView::CommitEditor(bool hideEditor)
{
    if (FEditController)
        FEditController->CommitEditor(hideEditor);
    Invalidate();
}

void TQXGridView::CancelEditor(bool hideEditor)
{
    if (FEditController)
        FEditController->CancelEditor(hideEditor);
    Invalidate();
}

void TQXGridView::ResetEditor(bool resetValue)
{
    if (FEditController)
        FEditController->ResetEditor(resetValue);
    Invalidate();
}

void TQXGridView::EditFocusChanging(const TQXGridCellIndex &oldIndex, const TQXGridCellIndex &newIndex)
{
    if (FEditController == nullptr)
        return;
    FEditController->DoFocusedIndexChanging();
    // FNoCancel suppresses a single cancel: it is read and reset on every focus change, even one
    // that stays in the same row.
    const bool noCancel = std::exchange(FNoCancel, false);
    // Moving within a row keeps its edit open, as does leaving from an invalid index.
    if (oldIndex.ItemIndex == newIndex.ItemIndex || !oldIndex.IsValid(this))
        return;
    // Leaving a row commits it when CanCommit allows, and that commit can throw from validation;
    // otherwise its edit is cancelled unless FNoCancel was set.
    if (CanCommit(oldIndex.ItemIndex))
        Commit();
    else if (!noCancel && CanCancel(oldIndex.ItemIndex))
        Cancel();
}

void TQXGridView::EditFocusChanged()
{
    if (FEditController)
        FEditController->DoFocusedIndexChanged(FFocusedIndex);
}

// --- Validation ------------------------------------------------------------------------------------------------

void TQXGridView::ValidateColumn(TQXGridDataColumn *column, int itemIndex, bool inserting)
{
    QX_ASSERT(column != nullptr, "column is nil in TQXGridView.ValidateColumn()");
    const TQXGridCellIndex index(this, itemIndex, column);
    const TQXValue value = GetCellData(index);
    // A value counts as missing when it is empty, null or converts to an empty string. The
    // required check runs before the column's own validations, which get the cell through
    // FColumnValidationRuntime.
    if (column->GetRequired() && (value.IsEmpty() || value.IsNull() || value.ToString().isEmpty()))
        throw Exception(QStringLiteral("Value is required: ") + column->GetFieldName());
    FColumnValidationRuntime.SetIndex(index);
    column->GetValidations()->Validate(inserting ? ValidationModeInsert : ValidationModeUpdate,
                                       FColumnValidationRuntime);
}

// --- Reactions to the controller ------------------------------------------------------------------------------

void TQXGridView::EditStarted(const TQXGridCellIndex &index)
{
    if (FHintManager)
        FHintManager->Hide();
    // OnEditStart fires only when Edit agreed to start or continue the row edit.
    if (Edit(index) && OnEditStart)
        OnEditStart(this, index);
}

void TQXGridView::Edited(const TQXGridCellIndex &index, const TQXValue &value)
{
    // Marks the row as changed, so CanCommit will allow committing it.
    FItemEdited = true;
    if (OnEdit)
        OnEdit(this, index, value);
}

void TQXGridView::EditCanceled(const TQXGridCellIndex &index)
{
    if (OnEditCancel)
        OnEditCancel(this, index);
}

// The value is written by now; a failed validation is kept on the column, not raised.
void TQXGridView::EditCommitted(const TQXGridCellIndex &index, const TQXValue &value)
{
    TQXGridDataColumn *column = index.GetDataColumn();
    // Any std::exception from validation is stored as the column's error text, and a pass clears
    // it; RowEditEnded later clears the errors of all bound columns.
    if (FEditOptions->GetValidateOnEdited() && column != nullptr) {
        const TQXGridItem *item = GetItem(index.ItemIndex);
        try {
            ValidateColumn(column, index.ItemIndex, item != nullptr && item->GetItemState() == ItemInserting);
            column->SetError(QString());
        } catch (const std::exception &e) {
            column->SetError(QString::fromUtf8(e.what()));
        }
    }
    if (OnEditCommit)
        OnEditCommit(this, index, value);
}

void TQXGridView::EditCompleted(const TQXGridCellIndex &index)
{
    if (OnEditComplete)
        OnEditComplete(this, index);
}

// --- Reactions to the item source's edit notices -----------------------------------------------------------------

void TQXGridView::RowEditStarted()
{
    // A new row edit starts unchanged, so it cannot be committed until an edit is recorded or
    // CommitWhenNoEdit is set.
    FItemEdited = false;
    RefreshView();
}

void TQXGridView::RowEdited()
{
    FItemEdited = true;
    RefreshView();
}

void TQXGridView::RowEditEnded()
{
    FItemEdited = false;
    ForEachBoundColumn(FRootGroup.get(), [](TQXGridDataColumn *column) { column->SetError(QString()); });
    RefreshView();
}

// --- Edit rectangle ------------------------------------------------------------------------------------------------

QRect TQXGridView::GetEditBounds(const TQXGridCellIndex &index) const
{
    // The editor's rectangle is the cell's, with the right side cut by each button renderer that
    // measures a positive width; a data column can lose both its cell button and the editor's
    // button.
    QRect r = GetCellBounds(index);
    bool cut = false;
    if (const TQXGridDataColumn *column = index.GetDataColumn()) {
        const auto cutButton = [&](TQXGridCellButtonRenderer *renderer) {
            const int w = renderer ? qRound(renderer->Measure(index, 0, r.height()).width()) : 0;
            if (w > 0) {
                r.setRight(r.right() - w);
                cut = true;
            }
        };
        if (column->GetButton() != ButtonNone)
            cutButton(FGridDelegate->GetCellButtonRenderer(index));
        if (TQXGridCellEditor *editor = FGridDelegate->GetCellEditor(index); editor && editor->HasButton())
            cutButton(FGridDelegate->GetEditButtonRenderer(index));
    }
    // Without a cut, one pixel comes off the right, and one always comes off the bottom, never
    // past the left or top edge; then the rectangle is inset by one on every side. Example: cell
    // 0,0 to 99,19 without buttons becomes 0,0 to 98,18, then 1,1 to 97,17.
    if (!cut)
        r.setRight(std::max(r.left(), r.right() - 1));
    r.setBottom(std::max(r.top(), r.bottom() - 1));
    r.adjust(1, 1, -1, -1);
    if (FLayoutManager) {
        const QRect grid = FLayoutManager->GridBounds();
        // A rectangle that starts left of the grid area yet reaches into it has its left edge
        // pulled in to the grid's left edge.
        if (grid.left() < r.right() + 1 && r.left() < grid.left())
            r.setLeft(grid.left());
    }
    // The result is never smaller than 1 by 1, even for a cell narrower than the trimming.
    r.setWidth(std::max(r.width(), 1));
    r.setHeight(std::max(r.height(), 1));
    return r;
}

} // namespace QXGrids
