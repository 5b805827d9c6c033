/*
 * Implements the base behaviour of grid items and of the abstract item provider. An item reads its
 * values and row state from the data provider reached through its own provider, and derives its
 * level and visibility by walking up its parent groups. The provider answers edit and search
 * queries with refusals and -1, routes GetData and SetData through each item's data row, and
 * broadcasts changes to its listeners. Each Fire method reports whether the provider survived the
 * notification, and a caller that fires inside a loop, such as ResetItemsChecked, stops when it
 * did not.
 */
#include "ItemModel.h"

#include <qxgrids/common/Exceptions.h>

namespace QXGrids {

// --- TQXGridItem -----------------------------------------------------------------------------

TQXGridItem::TQXGridItem(TQXGridItemProvider *provider) : FProvider(provider)
{
    // A nil provider is refused here because GetDataSource and the other provider calls go through
    // FProvider without a check.
    if (!provider)
        throw Exception(QStringLiteral("Provider is null"));
}

TQXValue TQXGridItem::GetData(int field) const
{
    if (field < 0)
        return TQXValue();
    TQXGridDataProvider *source = GetDataSource();
    QX_ASSERT(source != nullptr, "DataSource is nil");
    return source->GetData(DataRow(), field);
}

// Counts the parents above the item: an item without a parent is level 0, and an item whose parent
// group has no parent is level 1.
int TQXGridItem::GetLevel() const { return FParent ? FParent->GetLevel() + 1 : 0; }

// The parent must be expanded and must itself report visible, so the recursion ends at the first
// item without a parent, which reports false.
bool TQXGridItem::GetVisible() const { return FParent && FParent->GetVisible() && FParent->GetExpanded(); }

TQXGridDataProvider *TQXGridItem::GetDataSource() const { return FProvider->GetDataSource(); }

TQXGridDataRowState TQXGridItem::GetRowState() const
{
    const int row = DataRow();
    TQXGridDataProvider *source = GetDataSource();
    // Structural items (data row -1) and a provider without a data source give RowStateNone
    // without asking the data provider.
    return row < 0 || !source ? RowStateNone : source->GetRowState(row);
}

// Only the immediate parent is looked at, unlike GetVisible.
bool TQXGridItem::CanVisible() const { return FParent && FParent->GetExpanded(); }

// Climbs while the current item's parent is collapsed, expanding it and moving up. For an item in
// collapsed G1 inside collapsed G0, it expands G1, then G0, and stops at G0, which has no parent.
void TQXGridItem::MakeVisible()
{
    // Iterative, so that deep group nesting cannot exhaust the stack.
    for (TQXGridItem *item = this; !item->CanVisible() && item->FParent && !item->FParent->GetExpanded();
         item = item->FParent)
        item->FParent->SetExpanded(true);
}

// --- TQXGridItemProvider -----------------------------------------------------------------------

// A provider whose most-derived destructor did not call Dispose() still tells its listeners.
TQXGridItemProvider::~TQXGridItemProvider() { Dispose(); }

// If a listener destroys the provider during the notify step, that destructor calls Dispose again:
// FDisposeNotified is already set, so only DoDispose runs there, and this outer call returns
// without touching members.
void TQXGridItemProvider::Dispose()
{
    if (!FDisposeNotified) {
        FDisposeNotified = true;
        if (!FireDisposed())
            return;  // a listener destroyed the provider; its destructor finished the work
    }
    if (!FDisposeDone) {
        FDisposeDone = true;
        DoDispose();
    }
}

void TQXGridItemProvider::AddListener(TQXGridItemChangeListener *listener)
{
    if (!listener)
        throw EArgumentNilException::ForArgument(QStringLiteral("listener"));
    FListeners.Add(listener);
}

void TQXGridItemProvider::RemoveListener(TQXGridItemChangeListener *listener) { FListeners.Remove(listener); }

bool TQXGridItemProvider::CanUpdate(int, int) const { return false; }
bool TQXGridItemProvider::CanInsert(int) const { return false; }
bool TQXGridItemProvider::CanDelete(int) const { return false; }
QList<TQXGridItem *> TQXGridItemProvider::GetAllItems() const { return {}; }

int TQXGridItemProvider::FindItem(const QList<int> &, const TQXValueList &, TQXGridSearchOptions, int, int) const
{
    return -1;
}

int TQXGridItemProvider::FindItem(const TQXValue &, TQXGridSearchOptions, int, int) const { return -1; }

TQXValue TQXGridItemProvider::GetData(int index, int field) const
{
    TQXGridDataProvider *source = GetDataSource();
    QX_ASSERT(source != nullptr, "DataSource is nil");
    return source->GetData(Item(index)->DataRow(), field);
}

void TQXGridItemProvider::SetData(int index, int field, const TQXValue &value)
{
    TQXGridDataProvider *source = GetDataSource();
    QX_ASSERT(source != nullptr, "DataSource is nil");
    source->SetData(Item(index)->DataRow(), field, value);
}

void TQXGridItemProvider::CheckItem(int index, bool check)
{
    TQXGridItem *item = Item(index);
    if (!item)
        throw EArgumentNilException(QStringLiteral("item is nil"));
    // An unchanged mark sends no ItemChecked, so listeners hear only real changes.
    if (item->FChecked == check)
        return;
    item->FChecked = check;
    FireItemChecked(index);
}

void TQXGridItemProvider::ResetItemsChecked(int field, bool notify)
{
    TQXGridDataProvider *source = GetDataSource();
    // Without a data source, or for a field out of range, every mark stays as it is and no Refresh
    // is sent.
    if (!source || field < 0 || field >= source->GetFieldCount())
        return;
    // The watch is taken before the loop because every CheckItem may run listeners that destroy
    // the provider.
    const LifeWatch alive = WatchSelf();
    for (int i = 0; i < GetItemCount(); ++i) {
        const int row = Item(i)->DataRow();
        // Structural items have no data row and keep their current mark.
        if (row < 0)
            continue;
        bool check = false;
        try {
            const TQXValue value = source->GetData(row, field);
            check = !value.IsEmptyOrNull() && value.AsBoolean();
        } catch (const EVariantError &) {
            check = false;  // not a Boolean: unchecked
        }
        CheckItem(i, check);
        if (!alive.Alive())
            return;  // a listener destroyed the provider
    }
    if (notify)
        FireRefresh();
}

// Each Fire method returns the result of FListeners.Notify; the callers' rule is stated in the
// header.
bool TQXGridItemProvider::FireReset() { return FListeners.Notify([](TQXGridItemChangeListener &l) { l.Reset(); }); }
bool TQXGridItemProvider::FireRefresh() { return FListeners.Notify([](TQXGridItemChangeListener &l) { l.Refresh(); }); }
bool TQXGridItemProvider::FireItemInserted(int index) { return FListeners.Notify([index](TQXGridItemChangeListener &l) { l.ItemInserted(index); }); }
bool TQXGridItemProvider::FireItemDeleted(int index) { return FListeners.Notify([index](TQXGridItemChangeListener &l) { l.ItemDeleted(index); }); }
bool TQXGridItemProvider::FireItemUpdated(int index) { return FListeners.Notify([index](TQXGridItemChangeListener &l) { l.ItemUpdated(index); }); }
bool TQXGridItemProvider::FireItemChecked(int index) { return FListeners.Notify([index](TQXGridItemChangeListener &l) { l.ItemChecked(index); }); }
bool TQXGridItemProvider::FireItemStateChanged(int index)
{
    return FListeners.Notify([index](TQXGridItemChangeListener &l) { l.ItemStateChanged(index); });
}
bool TQXGridItemProvider::FireDisposed()
{
    return FListeners.Notify([](TQXGridItemChangeListener &l) { l.Disposed(); });
}

} // namespace QXGrids
