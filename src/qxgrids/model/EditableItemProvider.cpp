#include "EditableItemProvider.h"

#include <qxgrids/common/Exceptions.h>

#include <algorithm>

namespace QXGrids {

// --- TQXGridExtraItem ------------------------------------------------------------------------

TQXGridExtraItem::TQXGridExtraItem(TQXGridItemProvider *provider, int dataRow, TQXGridItemState state,
                                   int fieldCount)
    : TQXGridRow(provider, dataRow), FRow(dataRow), FValues(std::max(0, fieldCount)), FState(state)
{
}

void TQXGridExtraItem::CheckField(int field) const
{
    if (field < 0 || field >= FValues.size())
        throw Exception(QStringLiteral("Column index is out of bounds: %1").arg(field));
}

TQXValue TQXGridExtraItem::GetData(int field) const
{
    CheckField(field);
    return FValues[field];
}

void TQXGridExtraItem::SetData(int field, const TQXValue &value)
{
    CheckField(field);
    FValues[field] = value;
}

// --- Editing ---------------------------------------------------------------------------------

TQXGridEditableItemProvider::~TQXGridEditableItemProvider() { Dispose(); }

TQXGridDataProvider *TQXGridEditableItemProvider::CheckedDataSource() const
{
    TQXGridDataProvider *data = GetDataSource();
    QX_ASSERT(data != nullptr, "DataSource is nil");
    return data;
}

bool TQXGridEditableItemProvider::IsEditing(int index) const
{
    return IsEditing() && (index < 0 || index == FEditingItem->FIndex);
}

void TQXGridEditableItemProvider::Edit(int index)
{
    if (!IsEditing(index))
        BeginUpdate(index);
}

void TQXGridEditableItemProvider::UpdateData(int index, int field, const TQXValue &value)
{
    if (!IsEditing(index))
        BeginUpdate(index);
    SetData(index, field, value);
}

void TQXGridEditableItemProvider::Append(const TQXValueList &defaultValues)
{
    if (!IsEditing())
        BeginAppend(defaultValues);
}

void TQXGridEditableItemProvider::Insert(int index, const TQXValueList &defaultValues)
{
    if (!IsEditing())
        BeginInsert(index, defaultValues);
}

void TQXGridEditableItemProvider::Commit()
{
    if (IsEditing())
        CommitEdit();
}

void TQXGridEditableItemProvider::Cancel()
{
    if (IsEditing())
        CancelEdit();
}

void TQXGridEditableItemProvider::BeginUpdate(int index)
{
    QX_ASSERT(!IsEditing(), "ItemProvider is already editing");
    TQXGridDataProvider *data = CheckedDataSource();
    const int row = Item(index)->DataRow();
    if (row < 0)
        throw EInvalidOperation(QStringLiteral("Item %1 shows no data row to edit").arg(index));
    FEditingItem.reset();
    auto buffer = std::make_unique<TQXGridExtraItem>(this, row, ItemUpdating, data->GetFieldCount());
    buffer->FIndex = index;
    for (int f = 0; f < buffer->FValues.size(); ++f)
        buffer->FValues[f] = data->GetData(row, f);
    FEditingItem = std::move(buffer);
    FEditingState = ItemUpdating;
    FInsertMode = 0;
    DoUpdateStart();
    FEditListeners.Notify([index](TQXGridItemEditListener &l) { l.UpdateStarted(index); });
}

// Starts a new row shown at `index` (mode 1 appends, 2 inserts).
void TQXGridEditableItemProvider::StartNewRow(int index, int mode, const TQXValueList &defaultValues)
{
    QX_ASSERT(!IsEditing(), "ItemProvider is already editing");
    TQXGridDataProvider *data = CheckedDataSource();
    if (index < 0 || index > SourceCount())
        throw EListError::IndexOutOfBounds(index);
    FEditingItem.reset();
    auto buffer = std::make_unique<TQXGridExtraItem>(this, -1, ItemInserting, data->GetFieldCount());
    buffer->FIndex = index;
    for (int f = 0; f < buffer->FValues.size() && f < defaultValues.size(); ++f)
        buffer->FValues[f] = defaultValues[f];
    FEditingItem = std::move(buffer);
    FEditingState = ItemInserting;
    FInsertMode = mode;
}

void TQXGridEditableItemProvider::BeginAppend(const TQXValueList &defaultValues)
{
    StartNewRow(SourceCount(), 1, defaultValues);
    DoAppendStart();
    FEditListeners.Notify([](TQXGridItemEditListener &l) { l.AppendStarted(); });
}

void TQXGridEditableItemProvider::BeginInsert(int index, const TQXValueList &defaultValues)
{
    StartNewRow(index, 2, defaultValues);
    DoInsertStart(index);
    FEditListeners.Notify([index](TQXGridItemEditListener &l) { l.InsertStarted(index); });
}

void TQXGridEditableItemProvider::EndUpdate()
{
    FEditingItem.reset();
    FEditingState = ItemNormal;
    FInsertMode = 0;
}

// Writes the buffer as one row update or insertion. When the data provider refuses or fails,
// its error propagates and the edit stays active with the buffer, so nothing typed is lost.
// Once written, the edit ends even when an edit listener fails, so it cannot be written twice.
void TQXGridEditableItemProvider::CommitEdit()
{
    QX_ASSERT(IsEditing(), "ItemProvider is not editing");
    TQXGridDataProvider *data = CheckedDataSource();
    // Copies, so that a listener of the data notifications may end the edit meanwhile.
    const TQXValueList values = FEditingItem->FValues;
    const int index = FEditingItem->FIndex;
    {
        // The write's own notices rebuild the chain; they do not end the edit being written.
        const auto alive = WatchSelf();
        struct Writing {
            TQXGridEditableItemProvider *provider;
            const LifeWatch &alive;
            ~Writing()
            {
                if (alive.Alive())
                    provider->FCommitting = false;
            }
        } writing{this, alive};
        FCommitting = true;
        if (FEditingState == ItemUpdating) {
            data->UpdateRow(FEditingItem->DataRow(), values);
        } else {
            // An insertion past the last source item appends; a group item at the place inserts at 0.
            int target = data->GetRowCount();
            if (FInsertMode == 2 && index < SourceCount()) {
                const int row = GetSource()->Item(index)->DataRow();
                target = row >= 0 ? row : 0;
            }
            data->InsertRow(target, values);
        }
        if (!alive.Alive())
            return;  // a listener of the chain destroyed the provider
    }
    EndGuard guard{this};
    guard.alive = FEditListeners.Notify([index](TQXGridItemEditListener &l) { l.Committed(index); });
}

void TQXGridEditableItemProvider::CancelEdit()
{
    QX_ASSERT(IsEditing(), "ItemProvider is not editing");
    EndGuard guard{this};
    guard.alive = FEditListeners.Notify([](TQXGridItemEditListener &l) { l.Canceled(); });
}

// The edit cannot be committed without a source: the edit listeners hear Canceled (the buffer
// still readable), then the proxy lets go of the source.
void TQXGridEditableItemProvider::Source_Disposed()
{
    if (IsEditing()) {
        EndGuard guard{this};
        guard.alive = FEditListeners.Notify([](TQXGridItemEditListener &l) { l.Canceled(); });
        if (!guard.alive)
            return;
    }
    TQXGridProxyItemProvider::Source_Disposed();
}

// The source's items were rebuilt. The buffer of an existing row moves to where the source shows
// that row now; when it shows it no more, or after a reset (which voids every row number, so a
// commit could write into another row), the edit ends with Canceled. A new row keeps its place
// within the new count. Returns false when an edit listener destroyed the provider.
bool TQXGridEditableItemProvider::FollowRebuild(bool reset)
{
    if (!IsEditing() || FCommitting)
        return true;
    TQXGridExtraItem &buffer = *FEditingItem;
    if (FInsertMode != 0) {
        buffer.FIndex = FInsertMode == 1 ? SourceCount() : std::min(buffer.FIndex, SourceCount());
        return true;
    }
    if (buffer.FRow < 0)
        return true;  // the edited row was deleted: the buffer waits for cancel
    if (const int index = reset || !GetSource() ? -1 : GetSource()->ItemOfData(buffer.FRow); index >= 0) {
        buffer.FIndex = index;
        return true;
    }
    EndGuard guard{this};
    guard.alive = FEditListeners.Notify([](TQXGridItemEditListener &l) { l.Canceled(); });
    return guard.alive;
}

void TQXGridEditableItemProvider::Source_Reset()
{
    if (FollowRebuild(true))
        FireReset();
}

void TQXGridEditableItemProvider::Source_Refresh()
{
    if (FollowRebuild(false))
        FireRefresh();
}

// Keeps the buffer on its item when the source inserts or deletes the item at `index`.
void TQXGridEditableItemProvider::FollowSource(int index, int delta)
{
    if (!IsEditing())
        return;
    TQXGridExtraItem &buffer = *FEditingItem;
    if (FInsertMode == 1) {
        buffer.FIndex = SourceCount();
        return;
    }
    if (FInsertMode == 0 && delta < 0 && index == buffer.FIndex) {
        buffer.FRow = -1;  // the edited row is gone; the buffer stays until cancelled
        return;
    }
    if (index < buffer.FIndex || (delta > 0 && index == buffer.FIndex))
        buffer.FIndex += delta;
    if (FInsertMode == 0 && buffer.FRow >= 0)
        buffer.FRow = GetSource()->Item(buffer.FIndex)->DataRow();
}

void TQXGridEditableItemProvider::Source_ItemInserted(int index)
{
    FollowSource(index, +1);
    FireItemInserted(index);
}

void TQXGridEditableItemProvider::Source_ItemDeleted(int index)
{
    FollowSource(index, -1);
    FireItemDeleted(index);
}

// --- Deleting --------------------------------------------------------------------------------

void TQXGridEditableItemProvider::Delete(int index)
{
    TQXGridDataProvider *data = GetDataSource();
    if (IsEditing(index) || !data)
        return;
    const int row = Item(index)->DataRow();
    if (row >= 0)
        data->RemoveRow(row);
}

void TQXGridEditableItemProvider::Delete(const QList<int> &items)
{
    TQXGridDataProvider *data = GetDataSource();
    if (items.isEmpty() || !data)
        return;
    if (items.size() == 1) {
        data->RemoveRow(Item(items[0])->DataRow());
        return;
    }
    QList<int> rows;
    rows.reserve(items.size());
    for (int index : items)
        rows << Item(index)->DataRow();
    data->RemoveRows(rows);
}

// --- Items and values ------------------------------------------------------------------------

int TQXGridEditableItemProvider::GetItemCount() const
{
    return SourceCount() + (FEditingState == ItemInserting ? 1 : 0);
}

TQXGridItem *TQXGridEditableItemProvider::GetItem(int index) const
{
    if (IsEditing() && index == FEditingItem->FIndex)
        return FEditingItem.get();
    if (!GetSource())
        throw EListError::IndexOutOfBounds(index);
    if (FInsertMode == 2 && index > FEditingItem->FIndex)
        return GetSource()->Item(index - 1);
    return GetSource()->Item(index);
}

TQXValue TQXGridEditableItemProvider::GetData(int index, int field) const
{
    if (IsEditing(index))
        return FEditingItem->GetData(field);
    return TQXGridProxyItemProvider::GetData(index, field);
}

void TQXGridEditableItemProvider::SetData(int index, int field, const TQXValue &value)
{
    if (!IsEditing(index)) {
        TQXGridProxyItemProvider::SetData(index, field, value);
        return;
    }
    FEditingItem->SetData(field, value);
    FEditListeners.Notify([index, field](TQXGridItemEditListener &l) { l.Edited(index, field); });
}

bool TQXGridEditableItemProvider::CanUpdate(int index, int field) const
{
    const TQXGridDataProvider *data = GetDataSource();
    return data && data->CanUpdateRow(Item(index)->DataRow()) && (field < 0 || data->CanUpdateField(field));
}

bool TQXGridEditableItemProvider::CanInsert(int index) const
{
    const TQXGridDataProvider *data = GetDataSource();
    if (!data)
        return false;
    return index < GetItemCount() ? data->CanInsertRow(Item(index)->DataRow()) : data->CanAppendRow();
}

bool TQXGridEditableItemProvider::CanDelete(int index) const
{
    const TQXGridDataProvider *data = GetDataSource();
    return data && data->CanDeleteRow(Item(index)->DataRow());
}

int TQXGridEditableItemProvider::ItemOfData(int dataRow) const
{
    if (!GetSource())
        return -1;
    const int index = GetSource()->ItemOfData(dataRow);
    return index >= 0 && FInsertMode == 2 && index >= FEditingItem->FIndex ? index + 1 : index;
}

void TQXGridEditableItemProvider::Exchange(int index1, int index2)
{
    if (IsEditing())
        throw EInvalidOperation(QStringLiteral("Items cannot be exchanged while one is edited"));
    if (GetSource())
        GetSource()->Exchange(index1, index2);
}

QString TQXGridEditableItemProvider::CheckConsistency() const
{
    const bool editing = IsEditing();
    if (editing != bool(FEditingItem))
        return QStringLiteral("editing state and buffer disagree");
    if (!editing)
        return FInsertMode == 0 ? CheckRowLookups()
                                : QStringLiteral("insert mode %1 while not editing").arg(FInsertMode);
    const TQXGridExtraItem &buffer = *FEditingItem;
    if (buffer.GetItemState() != FEditingState)
        return QStringLiteral("buffer state differs from the editing state");
    if ((FEditingState == ItemUpdating) != (FInsertMode == 0))
        return QStringLiteral("insert mode %1 does not fit the editing state").arg(FInsertMode);
    if (const TQXGridDataProvider *data = GetDataSource(); data && buffer.FValues.size() != data->GetFieldCount())
        return QStringLiteral("buffer holds %1 values for %2 fields").arg(buffer.FValues.size()).arg(data->GetFieldCount());
    if (FInsertMode == 0 && buffer.DataRow() < 0)
        return QString();  // the edited row was deleted: the buffer waits for cancel
    const int last = FInsertMode == 0 ? SourceCount() - 1 : SourceCount();
    if (buffer.FIndex < 0 || buffer.FIndex > last || (FInsertMode == 1 && buffer.FIndex != SourceCount()))
        return QStringLiteral("buffer shown at %1 of %2 source items").arg(buffer.FIndex).arg(SourceCount());
    if (FInsertMode == 0 && GetSource()->Item(buffer.FIndex)->DataRow() != buffer.DataRow())
        return QStringLiteral("buffer edits data row %1, its place shows %2")
            .arg(buffer.DataRow())
            .arg(GetSource()->Item(buffer.FIndex)->DataRow());
    if (GetItem(buffer.FIndex) != FEditingItem.get())
        return QStringLiteral("the buffer is not the item at its place");
    return CheckRowLookups();
}

// Every item that shows a data row is found again by it.
QString TQXGridEditableItemProvider::CheckRowLookups() const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (const int row = Item(i)->DataRow(); row >= 0 && ItemOfData(row) != i)
            return QStringLiteral("data row %1 is found at %2, shown at %3")
                .arg(row)
                .arg(ItemOfData(row))
                .arg(i);
    return QString();
}

QList<TQXGridItem *> TQXGridEditableItemProvider::GetAllItems() const
{
    return GetSource() ? GetSource()->GetAllItems() : QList<TQXGridItem *>();
}

} // namespace QXGrids
