/*
 * Keeps an ordered list of owned items, each holding a pointer back to its collection and an ID
 * taken from a counter that only grows. Insertion, deletion and moves report through Notify for
 * single items and Changed for the list as a whole. Changed reaches Update only while no
 * BeginUpdate bracket is open, and the outermost EndUpdate sends one Update(nullptr) in place of
 * the held notices.
 */
#include "Collection.h"

#include "Exceptions.h"

#include <algorithm>

namespace QXGrids {

// Found by a linear search over the list, so the cost grows with Count.
int TQXCollectionItem::GetIndex() const { return FCollection ? FCollection->IndexOf(this) : -1; }

// Does nothing outside a collection; an index outside the list raises EListError through Move.
void TQXCollectionItem::SetIndex(int index)
{
    if (FCollection)
        FCollection->Move(GetIndex(), index);
}

// Built from the ID, not the position: the third item added to a new collection reads "Item2"
// wherever it moves.
QString TQXCollectionItem::GetDisplayName() const { return QStringLiteral("Item%1").arg(FID); }

void TQXCollectionItem::Changed(bool allItems)
{
    if (FCollection)
        FCollection->Changed(allItems ? nullptr : this);
}

// Items are destroyed after this body runs, so clearing the back pointers first means no item's
// destructor sees its collection.
TQXCollectionBase::~TQXCollectionBase()
{
    for (auto &item : FItems)
        item->FCollection = nullptr;
}

void TQXCollectionBase::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError::IndexOutOfBounds(index);
}

TQXCollectionItem *TQXCollectionBase::ItemAt(int index) const
{
    CheckIndex(index);
    return FItems[std::size_t(index)].get();
}

int TQXCollectionBase::IndexOf(const TQXCollectionItem *item) const
{
    const auto it = std::find_if(FItems.begin(), FItems.end(), [item](const auto &p) { return p.get() == item; });
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

TQXCollectionItem *TQXCollectionBase::FindItemID(int id) const
{
    for (const auto &item : FItems)
        if (item->FID == id)
            return item.get();
    return nullptr;
}

// Every check runs before any change, so a refused item is destroyed with the by-value unique_ptr
// and the list stays as it was; index may equal Count to append.
TQXCollectionItem *TQXCollectionBase::InsertItem(int index, std::unique_ptr<TQXCollectionItem> item)
{
    if (!item)
        throw EArgumentNilException::ForArgument(QStringLiteral("item"));
    if (item->FCollection)
        throw EInvalidOperation(QStringLiteral("The item already belongs to a collection"));
    if (index < 0 || index > Count())
        throw EListError::IndexOutOfBounds(index);
    TQXCollectionItem *raw = item.get();
    raw->FCollection = this;
    // IDs are never reused, so FindItemID cannot return a later item for a deleted item's ID.
    raw->FID = FNextID++;
    FItems.insert(FItems.begin() + index, std::move(item));
    Notify(raw, TQXCollectionNotification::Added);
    Changed(nullptr);
    return raw;
}

void TQXCollectionBase::Delete(int index)
{
    CheckIndex(index);
    TQXCollectionItem *raw = FItems[std::size_t(index)].get();
    Notify(raw, TQXCollectionNotification::Deleting);
    // The notice may have changed the list; find the item again.
    const int at = IndexOf(raw);
    if (at < 0)
        return;
    std::unique_ptr<TQXCollectionItem> doomed = std::move(FItems[std::size_t(at)]);
    FItems.erase(FItems.begin() + at);
    // The back pointer is cleared and the item destroyed before Changed, so handlers never see a
    // half-removed item.
    doomed->FCollection = nullptr;
    doomed.reset();
    Changed(nullptr);
}

void TQXCollectionBase::Clear()
{
    if (FItems.empty())
        return;
    // The End guard closes the bracket even if a Delete throws; deleting from the end means no
    // remaining item shifts.
    BeginUpdate();
    struct End {
        TQXCollectionBase *c;
        ~End() { c->EndUpdate(); }
    } end{this};
    while (!FItems.empty())
        Delete(Count() - 1);
}

// toIndex must name an existing slot; erase then insert leaves the item there: moving 0 to 2 in
// [A,B,C] gives [B,C,A].
void TQXCollectionBase::Move(int fromIndex, int toIndex)
{
    CheckIndex(fromIndex);
    CheckIndex(toIndex);
    if (fromIndex == toIndex)
        return;
    std::unique_ptr<TQXCollectionItem> item = std::move(FItems[std::size_t(fromIndex)]);
    FItems.erase(FItems.begin() + fromIndex);
    FItems.insert(FItems.begin() + toIndex, std::move(item));
    Changed(nullptr);
}

// An EndUpdate with no open bracket is ignored, and only the outermost one sends a notice.
void TQXCollectionBase::EndUpdate()
{
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0)
        Changed(nullptr);
}

void TQXCollectionBase::Changed(TQXCollectionItem *item)
{
    if (FUpdateCount == 0)
        Update(item);
}

void TQXCollectionBase::Update(TQXCollectionItem *item)
{
    if (OnUpdate)
        OnUpdate(item);
}

void TQXCollectionBase::Notify(TQXCollectionItem *item, TQXCollectionNotification action)
{
    if (OnNotify)
        OnNotify(item, action);
}

} // namespace QXGrids
