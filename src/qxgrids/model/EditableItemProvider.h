#pragma once

#include "DefaultItemProvider.h"
#include "ProxyItemProvider.h"

#include <qxgrids/common/ListenerList.h>

namespace QXGrids {

// Told about row editing at the top of the item chain (the grid, the edit controller).
class TQXGridItemEditListener {
public:
    virtual ~TQXGridItemEditListener() = default;
    virtual void UpdateStarted(int index) = 0;  // editing of the existing item at index began
    virtual void AppendStarted() = 0;           // a new row is appended: its item is the last
    virtual void InsertStarted(int index) = 0;  // a new row is inserted: its item is at index
    virtual void Edited(int index, int field) = 0;  // a buffered value changed
    virtual void Committed(int index) = 0;      // the buffer was written to the data provider
    virtual void Canceled() = 0;                // the buffer is discarded (still readable now)
};

// The edit buffer: the row being edited or the new row, shown in place of or beside the
// source's items. Its data row is the edited row's, or -1 for a new row.
class TQXGridExtraItem : public TQXGridRow {
public:
    TQXGridExtraItem(TQXGridItemProvider *provider, int dataRow, TQXGridItemState state, int fieldCount);

    int GetDataRow() const override { return FRow; }
    TQXGridItemState GetItemState() const override { return FState; }
    // Both raise "Column index is out of bounds: <field>" outside the buffer.
    TQXValue GetData(int field) const override;
    void SetData(int field, const TQXValue &value);
    int GetIndex() const { return FIndex; }
    const TQXValueList &GetValues() const { return FValues; }

private:
    friend class TQXGridEditableItemProvider;
    void CheckField(int field) const;

    int FRow;               // the edited data row, kept in step with rows inserted or removed before it
    int FIndex = -1;        // item index at which the buffer is shown
    TQXValueList FValues;   // one per data field
    TQXGridItemState FState;
};

// ============================================================================================
// TQXGridEditableItemProvider: row editing with a buffer, on top of the item chain.
//
// Call flow: Edit / UpdateData -> BeginUpdate; Append -> BeginAppend; Insert -> BeginInsert;
// then SetData fills the buffer (Edited); Commit -> CommitEdit writes one UpdateRow or InsertRow
// to the data provider (whose notifications travel up the chain first), then Committed, then
// EndUpdate; Cancel -> CancelEdit: Canceled, then EndUpdate.
//
// One edit at a time. While appending or inserting the buffer is an extra item (the items after
// an inserted one move one place on); the providers below are not told about it. A commit the
// data provider refuses or fails leaves the edit active with its buffer, so that the user can
// correct it or cancel. Source notifications pass through; a source item inserted or deleted
// before the buffer moves it along, so that a commit writes the row that was edited (a deleted
// edited row leaves data row -1, which the data provider refuses on commit). A rebuilt source
// (Refresh) moves the buffer of an existing row to where that row is shown now, or ends the edit
// (Canceled) when it is not shown; a Reset or a destroyed source ends it too.
// ============================================================================================
class TQXGridEditableItemProvider : public TQXGridProxyItemProvider {
public:
    static std::unique_ptr<TQXGridEditableItemProvider> Create(TQXGridItemProvider *source)
    {
        return TQXGridProxyItemProvider::Create<TQXGridEditableItemProvider>(source);
    }
    ~TQXGridEditableItemProvider() override;

    void AddEditListener(TQXGridItemEditListener *listener) { FEditListeners.Add(listener); }
    void RemoveEditListener(TQXGridItemEditListener *listener) { FEditListeners.Remove(listener); }

    bool IsEditing() const { return FEditingState == ItemUpdating || FEditingState == ItemInserting; }
    // Editing, and index < 0 or index is the buffer's item.
    bool IsEditing(int index) const;
    TQXGridItemState GetEditingState() const { return FEditingState; }
    TQXGridExtraItem *GetEditingItem() const { return FEditingItem.get(); }
    int GetInsertMode() const { return FInsertMode; }

    void Edit(int index);
    void UpdateData(int index, int field, const TQXValue &value);
    void Append(const TQXValueList &defaultValues);
    void Insert(int index, const TQXValueList &defaultValues);
    void Delete(int index);
    void Delete(const QList<int> &items);
    void Commit();
    void Cancel();

    int GetItemCount() const override;
    TQXValue GetData(int index, int field) const override;
    void SetData(int index, int field, const TQXValue &value) override;
    bool CanUpdate(int index, int field) const override;
    bool CanInsert(int index) const override;
    bool CanDelete(int index) const override;
    // The source's index of the row, one further for rows after an inserted buffer.
    int ItemOfData(int dataRow) const override;
    void Exchange(int index1, int index2) override;  // only while not editing
    // The source's items (rows of collapsed groups too); a new row is not one before its commit.
    QList<TQXGridItem *> GetAllItems() const override;
    QString CheckConsistency() const override;

protected:
    friend class TQXGridProxyItemProvider;
    TQXGridEditableItemProvider() = default;

    TQXGridItem *GetItem(int index) const override;
    void Source_Reset() override;
    void Source_Refresh() override;
    void Source_ItemInserted(int index) override;
    void Source_ItemDeleted(int index) override;
    void Source_Disposed() override;
    void ClearItems() override {}
    void PopulateItems() override {}

    virtual void BeginUpdate(int index);
    virtual void BeginAppend(const TQXValueList &defaultValues);
    virtual void BeginInsert(int index, const TQXValueList &defaultValues);
    virtual void EndUpdate();
    virtual void CancelEdit();
    virtual void CommitEdit();
    // Called when an edit has started, before the edit listeners hear of it.
    virtual void DoUpdateStart() {}
    virtual void DoAppendStart() {}
    virtual void DoInsertStart(int index) { Q_UNUSED(index); }

private:
    // Ends the edit when it goes out of scope, unless an edit listener destroyed the provider.
    struct EndGuard {
        TQXGridEditableItemProvider *provider;
        bool alive = true;  // false once a listener destroyed the provider
        ~EndGuard()
        {
            if (alive)
                provider->EndUpdate();
        }
    };

    TQXGridDataProvider *CheckedDataSource() const;
    QString CheckRowLookups() const;
    void StartNewRow(int index, int mode, const TQXValueList &defaultValues);
    void FollowSource(int index, int delta);
    bool FollowRebuild(bool reset);
    int SourceCount() const { return GetSource() ? GetSource()->GetItemCount() : 0; }

    TQXListenerList<TQXGridItemEditListener> FEditListeners;
    TQXGridItemState FEditingState = ItemNormal;
    std::unique_ptr<TQXGridExtraItem> FEditingItem;  // nil when not editing
    int FInsertMode = 0;  // 0 editing an existing item, 1 appending, 2 inserting
    bool FCommitting = false;  // the buffer is being written to the data provider
};

} // namespace QXGrids
