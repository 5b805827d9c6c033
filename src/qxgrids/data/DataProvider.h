#pragma once

#include "DataTypes.h"
#include "SortKeys.h"

#include <qxgrids/common/ListenerList.h>
#include <qxgrids/common/Loading.h>
#include <qxgrids/common/Persistent.h>
#include <qxgrids/common/Value.h>

#include <QList>
#include <QObject>
#include <QStringList>

#include <span>

namespace QXGrids {

using TQXValueList = QList<TQXValue>;  // a row of values, or any array of cell values

// Told synchronously, after the fact, of every change of a data provider.
class TQXGridDataChangeListener {
public:
    virtual ~TQXGridDataChangeListener() = default;
    virtual void OnDataDispose() = 0;                       // the provider is being destroyed
    virtual void OnDataReset() = 0;                         // content replaced: every row index is void
    virtual void OnDataRefresh() = 0;                       // many values changed; rows may have too
    virtual void OnDataRowStateChanged(int row) = 0;
    virtual void OnDataRowInserted(int row) = 0;            // rows at and after `row` moved up one
    virtual void OnDataRowRemoved(int row) = 0;             // later rows moved down one
    virtual void OnDataRowsRemoved(const QList<int> &rows) = 0;  // the caller's list, indices before removal
    virtual void OnDataRowUpdated(int row) = 0;             // several values of one row changed
    virtual void OnDataValueChanged(int row, int field) = 0;
};

// Edit permissions that a provider publishes as its EditOptions. The first flag keeps the
// spelling stored settings use.
class TQXGridDataEditOptions : public TQXPersistent {
    Q_GADGET
    Q_PROPERTY(bool Upadtable MEMBER FUpadtable)
    Q_PROPERTY(bool Appendable MEMBER FAppendable)
    Q_PROPERTY(bool Insertable MEMBER FInsertable)
    Q_PROPERTY(bool Deletable MEMBER FDeletable)
public:
    bool GetUpadtable() const { return FUpadtable; }
    void SetUpadtable(bool value) { FUpadtable = value; }
    bool GetAppendable() const { return FAppendable; }
    void SetAppendable(bool value) { FAppendable = value; }
    bool GetInsertable() const { return FInsertable; }
    void SetInsertable(bool value) { FInsertable = value; }
    bool GetDeletable() const { return FDeletable; }
    void SetDeletable(bool value) { FDeletable = value; }

    QString ClassName() const override { return QStringLiteral("TQXGridDataEditOptions"); }
    // Copies the four flags into another TQXGridDataEditOptions; any other destination raises
    // "Dest is not a TQXGridDataEditOptions".
    void AssignTo(TQXPersistent &dest) const override;

private:
    bool FUpadtable = false;
    bool FAppendable = false;
    bool FInsertable = false;
    bool FDeletable = false;
};

// ============================================================================================
// TQXGridDataProvider: the tabular source behind every grid.
//
// Rows are addressed by a zero-based data row, fields by a zero-based index or by name; each
// cell holds one TQXValue and each row a row state. Concrete providers implement the abstract
// operations and, after every change, call the matching Do... notification, which reaches every
// registered listener in registration order unless the update lock is set (then it is dropped).
//
// Notification protocol every provider keeps:
//   SetData/SetValue            OnDataValueChanged(row, field) (may be skipped when unchanged)
//   UpdateRow                   OnDataRowStateChanged(row) first if the state changes, then OnDataRowUpdated(row)
//   row inserted / removed      OnDataRowInserted(row) / OnDataRowRemoved(former row)
//   RemoveRows                  one OnDataRowsRemoved(rows) when at least one row went
//   row state set               OnDataRowStateChanged(row) when it actually changes
//   reload, new fields, cleared, EndUpdate(true)   OnDataReset()
//   many values changed in place                   OnDataRefresh()
//   destroyed                   OnDataDispose()
//
// Destruction: the most-derived destructor calls Dispose() first, so listeners hear
// OnDataDispose while the whole provider is still intact.
// ============================================================================================
class TQXGridDataProvider : public QObject, public TQXLoadable {
    Q_OBJECT
    Q_PROPERTY(int RowCount READ GetRowCount)
    Q_PROPERTY(int FieldCount READ GetFieldCount)
public:
    explicit TQXGridDataProvider(QObject *owner = nullptr);
    ~TQXGridDataProvider() override;

    // Sends the dispose notification once; called first by every concrete destructor.
    void Dispose();

    virtual int GetRowCount() const = 0;
    virtual int GetFieldCount() const = 0;
    virtual bool GetImmediateUpdate() const { return false; }
    virtual QStringList GetFieldNames() const = 0;
    virtual QString GetFieldName(int field) const = 0;
    virtual int GetFieldIndex(const QString &fieldName) const = 0;  // -1 when there is none
    virtual TQXGridValueType GetValueType(int field) const;
    virtual TQXValue GetDefaultValue(int field) const;
    virtual void BeginUpdate();
    virtual void EndUpdate(bool notify);
    virtual TQXValue GetData(int row, int field) const = 0;
    virtual void SetData(int row, int field, const TQXValue &value) = 0;
    virtual TQXValueList GetRow(int row) const = 0;
    virtual TQXGridDataRowState GetRowState(int row) const = 0;
    virtual void InsertRow(int row, const TQXValueList &values) = 0;
    virtual void RemoveRow(int row) = 0;
    virtual void RemoveRows(const QList<int> &rows) = 0;
    virtual void UpdateRow(int row, const TQXValueList &values) = 0;
    virtual bool IsLocal() const = 0;
    virtual bool CanUpdateRow(int row) const;
    virtual bool CanAppendRow() const;
    virtual bool CanInsertRow(int row) const;
    virtual bool CanDeleteRow(int row) const;
    virtual bool CanUpdateField(int field) const;
    virtual bool EqualsValue(int field, int row1, int row2) const;
    virtual int CompareValue(int field, int row1, int row2) const;  // -1, 0 or 1
    // Aggregates of a field over all rows, and over the listed rows only; the base keeps none
    // (empty). Providers that keep them count cells by AggregateNumber (RunningSum.h).
    virtual TQXValue GetSum(int field) const;
    virtual TQXValue GetMax(int field) const;
    virtual TQXValue GetMin(int field) const;
    virtual TQXValue GetMean(int field) const;
    virtual TQXValue GetVar(int field) const;
    virtual TQXValue GetStdev(int field) const;
    virtual TQXValue GetRangeSum(int field, std::span<const int> rows) const;
    virtual TQXValue GetRangeMax(int field, std::span<const int> rows) const;
    virtual TQXValue GetRangeMin(int field, std::span<const int> rows) const;
    virtual TQXValue GetRangeMean(int field, std::span<const int> rows) const;
    virtual TQXValue GetRangeVar(int field, std::span<const int> rows) const;
    virtual TQXValue GetRangeStdev(int field, std::span<const int> rows) const;
    // Offers a sorter the keys of `field` for `rows` (see TQXSortKeys): true when `keys` now
    // holds one key per row, ordered exactly as CompareValue orders the rows; false (the base)
    // when the provider offers none, and the sorter asks CompareValue instead. A provider that
    // overrides CompareValue must override this too, or answer false.
    virtual bool GetSortKeys(int field, std::span<const int> rows, TQXSortKeys &keys) const;

    int RowCount() const { return GetRowCount(); }
    int FieldCount() const { return GetFieldCount(); }
    bool IsUpdateLocked() const { return FUpdateLock; }

    void AddListener(TQXGridDataChangeListener *listener) { FListeners.Add(listener); }
    void RemoveListener(TQXGridDataChangeListener *listener) { FListeners.Remove(listener); }

    // Named access; an unknown name raises "<name> is a invalid field name".
    TQXValue GetValue(int row, const QString &fieldName) const;
    void SetValue(int row, const QString &fieldName, const TQXValue &value);

    // Block copies from another provider (or this one). Only the part that overlaps both tables
    // is copied, cell by cell through SetData, each with its own notification. A block copied
    // within one provider onto an overlapping place ends as if copied through a temporary: every
    // source cell is read before the copy overwrites it.
    void CopyValues(const TQXGridDataProvider *source, int sourceRow, int sourceRowCount, int sourceField,
                    int sourceFieldCount, int row, int column);
    void CopyValues(const TQXGridDataProvider *source, int row, int rowCount, int field, int fieldCount);
    void CopyValues(const TQXGridDataProvider *source, int row, int field, int fieldCount);
    // By field names, pairing sourceFields[j] with fields[j]; values are copied unchanged. Every
    // name is looked up before the first cell is copied, so an unknown one raises
    // "<name> is a invalid field name" and changes nothing.
    void CopyValues(const TQXGridDataProvider *source, int sourceRow, int sourceRowCount, const QStringList &sourceFields,
                    int row, const QStringList &fields);
    void CopyValues(const TQXGridDataProvider *source, int sourceRow, const QStringList &sourceFields, int row,
                    const QStringList &fields);
    void CopyValues(const TQXGridDataProvider *source, int row, int rowCount, const QStringList &fields);
    void CopyValues(const TQXGridDataProvider *source, int row, const QStringList &fields);

    // Default rows for this provider's fields: "" for text, false for Booleans, the integer 0
    // for numbers and date-times.
    TQXValueList CreateDefRowData() const;
    QList<TQXValueList> CreateDefTableData(int rowCount) const;
    static TQXValueList CreateRowData(std::initializer_list<TQXValue> values);
    static QList<TQXValueList> CreateTableData(int rowCount, std::initializer_list<TQXValue> values);

protected:
    void Loaded() override {}

    void DoDispose();
    void DoReset();
    void DoRefresh();
    void DoRowStateChanged(int row);
    void DoRowInserted(int row);
    void DoRowRemoved(int row);
    void DoRowsRemoved(const QList<int> &rows);
    void DoRowUpdated(int row);
    void DoValueChanged(int row, int field);

private:
    template <class Fn>
    void Notify(Fn &&fn)
    {
        if (!FUpdateLock)
            FListeners.Notify(fn);
    }

    TQXListenerList<TQXGridDataChangeListener> FListeners;
    bool FUpdateLock = false;
    bool FDisposed = false;
};

} // namespace QXGrids
