/*
 * Connects a proxy provider to the source provider it sits on. A private listener forwards every
 * source notification to the proxy's Source_ handlers. AttachSource swaps sources while keeping
 * the listener registration and the proxy's own items in step. Counts, the data source and editing
 * calls pass through to the source, with 0, nil or no action when there is none. Initialize must
 * run before a source is attached, because AttachSource registers the listener it creates.
 */
#include "ProxyItemProvider.h"
#include "ItemSearch_p.h"

namespace QXGrids {

class TQXGridProxyItemProvider::SourceListener : public TQXGridItemChangeListener {
public:
    // The proxy owns this listener through FSourceChangeListener, so the raw back-pointer lasts as
    // long as the listener does.
    explicit SourceListener(TQXGridProxyItemProvider *owner) : FOwner(owner) {}
    void Reset() override { FOwner->Source_Reset(); }
    void Refresh() override { FOwner->Source_Refresh(); }
    void ItemInserted(int index) override { FOwner->Source_ItemInserted(index); }
    void ItemDeleted(int index) override { FOwner->Source_ItemDeleted(index); }
    void ItemUpdated(int index) override { FOwner->Source_ItemUpdated(index); }
    void ItemChecked(int index) override { FOwner->Source_ItemChecked(index); }
    void ItemStateChanged(int index) override { FOwner->Source_ItemStateChanged(index); }
    void Disposed() override { FOwner->Source_Disposed(); }

private:
    TQXGridProxyItemProvider *FOwner;
};

TQXGridProxyItemProvider::TQXGridProxyItemProvider() = default;

TQXGridProxyItemProvider::~TQXGridProxyItemProvider()
{
    // Normally Dispose() already ran in the most-derived destructor; by now ClearItems can no
    // longer be called, so only the registration is undone.
    if (FSource && FSourceChangeListener)
        FSource->RemoveListener(FSourceChangeListener.get());
}

void TQXGridProxyItemProvider::Initialize() { FSourceChangeListener = std::make_unique<SourceListener>(this); }

// Detaching clears the proxy's items, and the Reset then tells its own listeners that every index
// and item reference is void.
void TQXGridProxyItemProvider::Source_Disposed()
{
    AttachSource(nullptr);
    FireReset();
}

void TQXGridProxyItemProvider::AttachSource(TQXGridItemProvider *source)
{
    // Attaching the same source again does nothing, so the items are not rebuilt and the listener
    // is not registered twice.
    if (source == FSource)
        return;
    if (FSource)
        FSource->RemoveListener(FSourceChangeListener.get());
    // Items are cleared before FSource changes, so clearing still sees the old source.
    ClearItems();
    FSource = source;
    if (FSource) {
        // The items are built before the listener is registered, so source notifications reach
        // only a proxy whose items already reflect that source.
        PopulateItems();
        FSource->AddListener(FSourceChangeListener.get());
    }
}

TQXGridDataProvider *TQXGridProxyItemProvider::GetDataSource() const { return FSource ? FSource->GetDataSource() : nullptr; }
int TQXGridProxyItemProvider::GetFixedCount() const { return FSource ? FSource->GetFixedCount() : 0; }
int TQXGridProxyItemProvider::GetMaxItemCount() const { return FSource ? FSource->GetMaxItemCount() : 0; }
// The row count comes from the source, not from the proxy's own item count.
int TQXGridProxyItemProvider::GetRowCount() const { return FSource ? FSource->GetRowCount() : 0; }

void TQXGridProxyItemProvider::SetMaxItemCount(int value)
{
    if (FSource)
        FSource->SetMaxItemCount(value);
}

void TQXGridProxyItemProvider::ResetItems()
{
    if (FSource)
        FSource->ResetItems();
}

void TQXGridProxyItemProvider::SetFixed(int count, bool sorting, bool filtering)
{
    if (FSource)
        FSource->SetFixed(count, sorting, filtering);
}

void TQXGridProxyItemProvider::ResetItemsChecked(int field, bool notify)
{
    if (FSource)
        FSource->ResetItemsChecked(field, notify);
}

QList<TQXGridItem *> TQXGridProxyItemProvider::GetAllItems() const
{
    QList<TQXGridItem *> items;
    const int count = GetItemCount();
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.append(Item(i));
    return items;
}

int TQXGridProxyItemProvider::FindItem(const QList<int> &fields, const TQXValueList &values,
                                       TQXGridSearchOptions options, int startIndex, int endIndex) const
{
    const TQXItemSearch search(GetDataSource(), fields, values, options);
    // The lambda maps a proxy item index to its data row. Structural items give -1, which Matches
    // rejects, so only data rows can be found.
    return search.First(GetItemCount(), startIndex, endIndex, [this](int i) { return Item(i)->DataRow(); });
}

} // namespace QXGrids
