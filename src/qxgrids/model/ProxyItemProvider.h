#pragma once

#include "ItemModel.h"

#include <memory>

namespace QXGrids {

// ============================================================================================
// TQXGridProxyItemProvider: an item provider over another one, its source.
//
// A proxy shows the source's own item objects (never copies), derived: filtered, grouped or
// extended. It listens to the source and re-emits every change in its own index space through
// the Source_... handlers, which by default pass each notification on unchanged.
//
// Creation is two-phase, because set-up is overridable: construct, then Initialize() builds the
// proxy's own state, then the source is attached (PopulateItems). Create<T>(source, ...) does
// all three. The most-derived destructor calls Dispose() first, which tells the listeners and
// then detaches the source while the whole object is still alive.
//
// The source does not own the proxy and may be destroyed first: its Disposed notice makes the
// proxy let go of it (while the source is still whole), show nothing, and send one Reset.
// ============================================================================================
class TQXGridProxyItemProvider : public TQXGridItemProvider {
public:
    ~TQXGridProxyItemProvider() override;

    template <class T, class... Args>
    static std::unique_ptr<T> Create(TQXGridItemProvider *source, Args &&...args)
    {
        std::unique_ptr<T> proxy(new T(std::forward<Args>(args)...));
        proxy->Initialize();
        proxy->AttachSource(source);
        return proxy;
    }

    TQXGridItemProvider *GetSource() const { return FSource; }
    TQXGridDataProvider *GetDataSource() const override;
    int GetFixedCount() const override;
    int GetMaxItemCount() const override;
    void SetMaxItemCount(int value) override;
    int GetRowCount() const override;
    void ResetItems() override;
    void SetFixed(int count, bool sorting, bool filtering) override;
    void ResetItemsChecked(int field, bool notify) override;
    // The items the proxy shows.
    QList<TQXGridItem *> GetAllItems() const override;
    // The first item shown in [startIndex, endIndex) whose row holds the values (see
    // TQXItemSearch); items without a data row (group headers, a new row) never match.
    int FindItem(const QList<int> &fields, const TQXValueList &values, TQXGridSearchOptions options, int startIndex,
                 int endIndex) const override;
    using TQXGridItemProvider::FindItem;

protected:
    TQXGridProxyItemProvider();

    virtual void Initialize();
    virtual void Source_Reset() { FireReset(); }
    virtual void Source_Refresh() { FireRefresh(); }
    virtual void Source_ItemInserted(int index) { FireItemInserted(index); }
    virtual void Source_ItemDeleted(int index) { FireItemDeleted(index); }
    virtual void Source_ItemUpdated(int index) { FireItemUpdated(index); }
    virtual void Source_ItemChecked(int index) { FireItemChecked(index); }
    virtual void Source_ItemStateChanged(int index) { FireItemStateChanged(index); }
    // The source is being destroyed: let go of it, then one Reset.
    virtual void Source_Disposed();
    virtual void ClearItems() = 0;
    virtual void PopulateItems() = 0;
    void DoDispose() override { AttachSource(nullptr); }

private:
    class SourceListener;
    void AttachSource(TQXGridItemProvider *source);

    TQXGridItemProvider *FSource = nullptr;
    std::unique_ptr<SourceListener> FSourceChangeListener;
};

} // namespace QXGrids
