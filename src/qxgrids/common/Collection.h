#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace QXGrids {

class TQXCollectionBase;

enum class TQXCollectionNotification { Added, Extracting, Deleting };

// An item of an owning, ordered collection. It knows its collection and its position there,
// and keeps an ID that stays the same while the item moves.
class TQXCollectionItem {
public:
    TQXCollectionItem() = default;
    TQXCollectionItem(const TQXCollectionItem &) = delete;
    TQXCollectionItem &operator=(const TQXCollectionItem &) = delete;
    virtual ~TQXCollectionItem() = default;

    TQXCollectionBase *GetCollection() const { return FCollection; }
    int GetIndex() const;          // -1 while outside a collection
    void SetIndex(int index);      // moves the item within its collection
    int GetID() const { return FID; }
    virtual QString GetDisplayName() const;

protected:
    // Tells the collection that this item changed, or with allItems that the whole collection
    // did (for example when a change moves other items too).
    void Changed(bool allItems);

private:
    friend class TQXCollectionBase;
    TQXCollectionBase *FCollection = nullptr;
    int FID = 0;
};

// The untyped part of TQXCollection<T>.
//
// Change notices: after every change the collection calls Update(item), item being the changed
// item or nullptr when the collection as a whole changed (items added, deleted, moved); inside a
// BeginUpdate/EndUpdate bracket the notices are held back and the outermost EndUpdate sends one
// Update(nullptr). Notify(item, action) tells of each item added, and of each item about to be
// deleted, while it is still in place. Subclasses override Update/Notify, or an owner sets
// OnUpdate/OnNotify.
class TQXCollectionBase {
public:
    TQXCollectionBase() = default;
    TQXCollectionBase(const TQXCollectionBase &) = delete;
    TQXCollectionBase &operator=(const TQXCollectionBase &) = delete;
    virtual ~TQXCollectionBase();

    int Count() const { return int(FItems.size()); }
    TQXCollectionItem *ItemAt(int index) const;  // raises EListError out of range
    int IndexOf(const TQXCollectionItem *item) const;
    TQXCollectionItem *FindItemID(int id) const;

    void Delete(int index);  // raises EListError out of range
    void Clear();
    void Move(int fromIndex, int toIndex);

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    int GetUpdateCount() const { return FUpdateCount; }

    std::function<void(TQXCollectionItem *item)> OnUpdate;
    std::function<void(TQXCollectionItem *item, TQXCollectionNotification action)> OnNotify;

protected:
    TQXCollectionItem *InsertItem(int index, std::unique_ptr<TQXCollectionItem> item);
    virtual void Update(TQXCollectionItem *item);
    virtual void Notify(TQXCollectionItem *item, TQXCollectionNotification action);
    // Sends Update(item) unless an update bracket is open.
    void Changed(TQXCollectionItem *item);

private:
    friend class TQXCollectionItem;
    void CheckIndex(int index) const;

    std::vector<std::unique_ptr<TQXCollectionItem>> FItems;
    int FUpdateCount = 0;
    int FNextID = 0;
};

// An owning, ordered collection of T (a TQXCollectionItem).
template <class T>
class TQXCollection : public TQXCollectionBase {
public:
    T *Add() { return Insert(Count(), std::make_unique<T>()); }
    T *Add(std::unique_ptr<T> item) { return Insert(Count(), std::move(item)); }
    T *Insert(int index) { return Insert(index, std::make_unique<T>()); }
    T *Insert(int index, std::unique_ptr<T> item) { return static_cast<T *>(InsertItem(index, std::move(item))); }
    T *Items(int index) const { return static_cast<T *>(ItemAt(index)); }
    T *operator[](int index) const { return Items(index); }

    class Iterator {
    public:
        Iterator(const TQXCollection *c, int i) : FC(c), FI(i) {}
        T *operator*() const { return FC->Items(FI); }
        Iterator &operator++() { ++FI; return *this; }
        bool operator==(const Iterator &o) const { return FI == o.FI; }
    private:
        const TQXCollection *FC;
        int FI;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, Count()); }
};

} // namespace QXGrids
