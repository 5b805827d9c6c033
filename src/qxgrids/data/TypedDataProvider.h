#pragma once

#include "DataProvider.h"
#include "TypedDataPool.h"

#include <qxgrids/common/Collection.h>

#include <functional>
#include <memory>
#include <vector>

namespace QXGrids {

class TQXOrvoGridDataProvider;

// One typed field of a TQXOrvoGridDataProvider; owns the column of values.
class TQXOrvoGridDataField : public TQXCollectionItem {
    Q_GADGET
    Q_PROPERTY(QString Name READ GetName WRITE SetName)
    Q_PROPERTY(QXGrids::TQXOrvoGridEnums::TQXOrvoGridDataType DataType READ GetDataType WRITE SetDataType)
    Q_PROPERTY(uint Length READ GetLength WRITE SetLength)
    Q_PROPERTY(QString DesignValue READ GetDesignValue WRITE SetDesignValue)
    Q_PROPERTY(QXGrids::TQXValue DefaultValue READ GetDefaultValue WRITE SetDefaultValue)
public:
    TQXOrvoGridDataField();
    TQXOrvoGridDataField(const QString &name, TQXOrvoGridDataType dataType, uint length);

    QString GetName() const { return FName; }
    void SetName(const QString &value);
    TQXOrvoGridDataType GetDataType() const { return FDataType; }
    // At run time (outside loading and design time) a field keeps its type and length: changing
    // them raises. Otherwise the column is replaced by an empty one and its values are lost.
    void SetDataType(TQXOrvoGridDataType value);
    uint GetLength() const { return FLength; }
    void SetLength(uint value);
    QString GetDesignValue() const { return FDesignValue; }
    void SetDesignValue(const QString &value);
    TQXValue GetDefaultValue() const { return FDefaultValue; }
    void SetDefaultValue(const TQXValue &value) { FDefaultValue = value; }

    TQXOrvoGridDataPool &Pool() { return *FPool; }
    const TQXOrvoGridDataPool &Pool() const { return *FPool; }
    TQXOrvoGridDataProvider *GetProvider() const;
    QString GetDisplayName() const override { return FName; }

private:
    void ReplacePool();
    bool CanChangeLayout() const;

    std::unique_ptr<TQXOrvoGridDataPool> FPool;
    QString FName;
    TQXOrvoGridDataType FDataType = odtText;
    uint FLength = 0;
    QString FDesignValue;
    TQXValue FDefaultValue;
};

// The fields of a TQXOrvoGridDataProvider. Every change of a field or of the list resets the
// provider (unless it is loading or being destroyed); an added field gets a null cell per row.
class TQXOrvoGridDataFieldCollection : public TQXCollection<TQXOrvoGridDataField> {
public:
    explicit TQXOrvoGridDataFieldCollection(TQXOrvoGridDataProvider *owner) : FOwner(owner) {}
    using TQXCollection<TQXOrvoGridDataField>::Add;
    TQXOrvoGridDataField *Add(const QString &fieldName, TQXOrvoGridDataType dataType, uint length = 0);
    TQXOrvoGridDataProvider *GetProvider() const { return FOwner; }

protected:
    void Update(TQXCollectionItem *item) override;
    void Notify(TQXCollectionItem *item, TQXCollectionNotification action) override;

private:
    TQXOrvoGridDataProvider *FOwner;
};

// The provider's one cell accessor: Cells() and CellByName() rebind it and hand it out, so a
// cell obtained earlier points to the new position after the next call. Reads go to the
// column's typed readers; writes go through the provider's value path (events, notification).
class TQXOrvoGridDataCell {
public:
    explicit TQXOrvoGridDataCell(TQXOrvoGridDataProvider *provider) : FProvider(provider) {}

    int GetRow() const { return FRow; }
    TQXOrvoGridDataField *GetField() const { return FField; }

    bool IsNull() const { return Pool().IsNull(FRow); }
    TQXValue GetValue() const { return Pool().GetValue(FRow); }
    void SetValue(const TQXValue &value);
    QString GetText() const { return Pool().GetText(FRow); }
    void SetText(const QString &value) { SetValue(TQXValue(value)); }
    QString GetAsString() const { return GetText(); }
    void SetAsString(const QString &value) { SetText(value); }
    bool GetAsBool() const { return Pool().GetAsBool(FRow); }
    void SetAsBool(bool value) { SetValue(TQXValue(value)); }
    quint8 GetAsByte() const { return Pool().GetAsByte(FRow); }
    void SetAsByte(quint8 value) { SetValue(TQXValue(int(value))); }
    quint8 GetAsShort() const { return GetAsByte(); }
    void SetAsShort(quint8 value) { SetAsByte(value); }
    qint16 GetAsInt16() const { return Pool().GetAsInt16(FRow); }
    void SetAsInt16(qint16 value) { SetValue(TQXValue(int(value))); }
    qint16 GetAsSmall() const { return GetAsInt16(); }
    void SetAsSmall(qint16 value) { SetAsInt16(value); }
    qint32 GetAsInt() const { return Pool().GetAsInt(FRow); }
    void SetAsInt(qint32 value) { SetValue(TQXValue(value)); }
    qint32 GetAsLong() const { return GetAsInt(); }
    void SetAsLong(qint32 value) { SetAsInt(value); }
    qint64 GetAsInt64() const { return Pool().GetAsInt64(FRow); }
    void SetAsInt64(qint64 value) { SetValue(TQXValue(value)); }
    double GetAsFloat() const { return Pool().GetAsFloat(FRow); }
    void SetAsFloat(double value) { SetValue(TQXValue(value)); }
    TQXDateTime GetAsDate() const { return Pool().GetAsDate(FRow); }
    void SetAsDate(TQXDateTime value) { SetValue(TQXValue(value)); }
    TQXDateTime GetAsDateTime() const { return GetAsDate(); }
    void SetAsDateTime(TQXDateTime value) { SetAsDate(value); }
    void Clear() { SetValue(TQXValue::Null()); }

private:
    friend class TQXOrvoGridDataProvider;
    const TQXOrvoGridDataPool &Pool() const { return FField->Pool(); }

    int FRow = 0;
    TQXOrvoGridDataField *FField = nullptr;
    TQXOrvoGridDataProvider *FProvider;
};

// ============================================================================================
// TQXOrvoGridDataProvider: in-memory rows held column by column in typed pools.
//
// Fields are a collection of typed definitions; RowCount is a writable property (new rows are
// null, state RowStateNone); inserted rows start as RowStateCreated and an unchanged row becomes
// RowStateUpdated on its first UpdateRow. Numeric columns keep a running sum (GetSum is constant
// time); sums follow TQXSimpleDataProvider's rule: a numeric field (odtByte .. odtFloat) sums its
// non-null cells to a Double (0.0 when there are none), or an Int64 for a whole-number sum
// beyond 2^53; any other field answers Empty. GetRangeSum sums the listed rows the same way.
//
// Value path (SetData, cell writes): OnValueUpdating, store, OnDataValueChanged, OnValueUpdate.
// A value that does not convert to the column's type raises and leaves the cell unchanged;
// InsertRow and UpdateRow convert every value before storing any, so they change all or nothing.
// ============================================================================================
class TQXOrvoGridDataProvider : public TQXGridDataProvider {
    Q_OBJECT
    Q_PROPERTY(QXGrids::TQXOrvoGridDataFieldCollection *Fields READ GetFields CONSTANT)
    Q_PROPERTY(int RowCount READ GetRowCount WRITE SetRowCount)
    Q_PROPERTY(bool Insertable READ GetInsertable WRITE SetInsertable)
    Q_PROPERTY(bool Updatable READ GetUpdatable WRITE SetUpdatable)
    Q_PROPERTY(bool Deletable READ GetDeletable WRITE SetDeletable)
    Q_PROPERTY(bool SoftDeleting READ GetSoftDeleting WRITE SetSoftDeleting)
public:
    explicit TQXOrvoGridDataProvider(QObject *owner = nullptr);
    ~TQXOrvoGridDataProvider() override;

    TQXOrvoGridDataFieldCollection &Fields() { return *FFields; }
    const TQXOrvoGridDataFieldCollection &Fields() const { return *FFields; }
    TQXOrvoGridDataFieldCollection *GetFields() const { return FFields.get(); }

    int GetRowCount() const override { return FRowCount; }
    void SetRowCount(int value);
    int GetFieldCount() const override { return FFields ? FFields->Count() : 0; }
    QStringList GetFieldNames() const override;
    QString GetFieldName(int field) const override;
    int GetFieldIndex(const QString &fieldName) const override;  // the last match, any letter case
    TQXGridValueType GetValueType(int field) const override;
    TQXValue GetDefaultValue(int field) const override;
    TQXValue GetData(int row, int field) const override;
    void SetData(int row, int field, const TQXValue &value) override;
    TQXValueList GetRow(int row) const override;
    TQXGridDataRowState GetRowState(int row) const override;
    void InsertRow(int row, const TQXValueList &values) override;
    void RemoveRow(int row) override;
    void RemoveRows(const QList<int> &rows) override;
    void UpdateRow(int row, const TQXValueList &values) override;
    bool IsLocal() const override { return true; }
    bool CanUpdateRow(int) const override { return FUpdatable; }
    bool CanAppendRow() const override { return FInsertable; }
    bool CanInsertRow(int) const override { return FInsertable; }
    bool CanDeleteRow(int) const override { return FDeletable; }
    bool CanUpdateField(int) const override { return true; }
    TQXValue GetSum(int field) const override;
    // Scans the column: the largest and smallest non-null number, empty when there is none.
    TQXValue GetMax(int field) const override;
    TQXValue GetMin(int field) const override;
    TQXValue GetRangeSum(int field, std::span<const int> rows) const override;
    bool GetSortKeys(int field, std::span<const int> rows, TQXSortKeys &keys) const override;

    TQXOrvoGridDataCell &Cells(int row, int field);
    TQXOrvoGridDataCell &CellByName(int row, const QString &fieldName);
    TQXOrvoGridDataField *GetFieldByName(const QString &fieldName) const;  // the first match
    void SetRowState(int row, TQXGridDataRowState state);
    void ClearStates();
    int AppendRow(const TQXValueList &values);

    bool GetInsertable() const { return FInsertable; }
    void SetInsertable(bool value) { FInsertable = value; }
    bool GetUpdatable() const { return FUpdatable; }
    void SetUpdatable(bool value) { FUpdatable = value; }
    bool GetDeletable() const { return FDeletable; }
    void SetDeletable(bool value) { FDeletable = value; }
    bool GetSoftDeleting() const { return FSoftDeleting; }
    void SetSoftDeleting(bool value) { FSoftDeleting = value; }
    // Design time: GetData answers each field's DesignValue, and columns are not sized.
    bool GetDesigning() const { return FDesigning; }
    void SetDesigning(bool value) { FDesigning = value; }
    bool IsDestroying() const { return FDestroying; }

    std::function<void(TQXOrvoGridDataProvider *sender)> OnRowCountChange;
    std::function<void(TQXOrvoGridDataField *sender, int row, const TQXValue &newValue)> OnValueUpdating;
    std::function<void(TQXOrvoGridDataField *sender, int row)> OnValueUpdate;
    std::function<void(TQXOrvoGridDataProvider *sender, int row, const TQXValueList &newValues)> OnRowUpdating;
    std::function<void(TQXOrvoGridDataProvider *sender, int row)> OnRowUpdate;
    std::function<void(TQXOrvoGridDataProvider *sender)> OnRowStatesClear;                   // after ClearStates
    std::function<void(TQXOrvoGridDataProvider *sender, int row)> OnRowStateChange;          // a state changed
    std::function<void(TQXOrvoGridDataProvider *sender, int row, int count)> OnRowsInsert;   // after InsertRow
    std::function<void(TQXOrvoGridDataProvider *sender, int row, int count)> OnRowsDelete;   // after each removal

protected:
    void Loaded() override;

private:
    friend class TQXOrvoGridDataFieldCollection;
    friend class TQXOrvoGridDataCell;
    friend class TQXOrvoGridDataField;

    TQXOrvoGridDataField *FieldAt(int field) const;
    void CheckRow(int row) const;
    void WriteValue(TQXOrvoGridDataField *field, int row, const TQXValue &value);
    void SizeColumns();
    void FieldsChanged();

    std::unique_ptr<TQXOrvoGridDataFieldCollection> FFields;
    int FRowCount = 0;
    std::vector<std::uint8_t> FRowStates;  // a TQXGridDataRowState per row, one byte each
    std::unique_ptr<TQXOrvoGridDataCell> FCell;
    bool FInsertable = true;
    bool FUpdatable = true;
    bool FDeletable = true;
    bool FSoftDeleting = false;
    bool FDesigning = false;
    bool FDestroying = false;
};

} // namespace QXGrids

Q_DECLARE_METATYPE(QXGrids::TQXOrvoGridDataFieldCollection *)
