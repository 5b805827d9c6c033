#pragma once

#include "DataProvider.h"

namespace QXGrids {

// The plain in-memory provider: a table of cell values held row by row, with fields defined in
// code by name and value type. Tracks no row states; always local.
//
// Field names match without regard to letter case and need not be unique (the last one wins).
// Each numeric field keeps a running sum that GetSum answers in constant time; it follows every
// change of the table (SetData, row inserts, updates and removals, clearing), counting values
// that do not read as numbers (empty, null, text) as 0.
class TQXSimpleDataProvider : public TQXGridDataProvider {
    Q_OBJECT
    Q_PROPERTY(bool Insertable READ GetInsertable WRITE SetInsertable)
    Q_PROPERTY(bool Updatable READ GetUpdatable WRITE SetUpdatable)
    Q_PROPERTY(bool Deletable READ GetDeletable WRITE SetDeletable)
public:
    explicit TQXSimpleDataProvider(QObject *owner = nullptr);
    ~TQXSimpleDataProvider() override;

    int GetRowCount() const override { return int(FValues.size()); }
    int GetFieldCount() const override { return FColumnCount; }
    QStringList GetFieldNames() const override { return FFields; }
    QString GetFieldName(int column) const override;
    int GetFieldIndex(const QString &fieldName) const override;
    TQXGridValueType GetValueType(int column) const override;
    TQXValue GetData(int row, int column) const override;
    void SetData(int row, int column, const TQXValue &value) override;
    TQXValueList GetRow(int row) const override;
    TQXGridDataRowState GetRowState(int) const override { return RowStateNone; }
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
    int CompareValue(int field, int row1, int row2) const override;
    bool EqualsValue(int field, int row1, int row2) const override;
    TQXValue GetSum(int field) const override;
    TQXValue GetMax(int) const override { return TQXValue(0); }
    TQXValue GetMin(int) const override { return TQXValue(0); }
    TQXValue GetMean(int) const override { return TQXValue(0); }
    TQXValue GetVar(int) const override { return TQXValue(0); }
    TQXValue GetStdev(int) const override { return TQXValue(0); }
    TQXValue GetRangeSum(int field, std::span<const int> rows) const override;

    // Inserts fields at `column`, typed by valueTypes (text where none is given).
    void InsertColumns(int column, const QStringList &fieldNames, const QList<TQXGridValueType> &valueTypes);
    // Inserts `count` fields named by a "," or ";" separated list; valueTypes is a list of the
    // same form with "n" (numeric), "d" (date-time), "b" (Boolean) or anything else (text);
    // fields without a type take the type of the field inserted before them.
    void InsertColumns(int column, int count, const QString &fieldNames, const QString &valueTypes);
    void RemoveColumns(int column, int count);
    void ClearRows();

    bool GetInsertable() const { return FInsertable; }
    void SetInsertable(bool value) { FInsertable = value; }
    bool GetUpdatable() const { return FUpdatable; }
    void SetUpdatable(bool value) { FUpdatable = value; }
    bool GetDeletable() const { return FDeletable; }
    void SetDeletable(bool value) { FDeletable = value; }

private:
    void CheckRow(int row) const;
    void CheckColumn(int column) const;
    // Moves a numeric field's running sum by `delta` (kept as a floating-point value).
    void AdjustSum(int column, double delta);
    void AdjustSums(const TQXValueList &row, double sign);
    void InsertFieldSlots(int column, int count);

    QList<TQXValueList> FValues;  // row i is FValues[i]; each row holds FColumnCount values
    int FColumnCount = 0;
    QStringList FFields;                 // by field index
    QList<TQXGridValueType> FTypes;      // by field index
    TQXValueList FSums;                  // running sum by field index
    bool FInsertable = true;
    bool FUpdatable = true;
    bool FDeletable = true;
};

} // namespace QXGrids
