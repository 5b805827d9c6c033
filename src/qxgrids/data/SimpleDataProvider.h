#pragma once

#include "DataProvider.h"
#include "RunningSum.h"

#include <vector>

namespace QXGrids {

// The plain in-memory provider: a table of cell values held row by row, with fields defined in
// code by name and value type. Tracks no row states; always local.
//
// Field names match without regard to letter case and need not be unique (the last one wins).
//
// Sums. Each numeric field (ValueTypeNumeric) keeps a running sum that follows every change of
// the table (SetData, row inserts, updates and removals, clearing), so GetSum costs nothing; it
// never drifts (TQXRunningSum), and on the rare read where it has lost too much to rounding it
// is added up again from the column once. Cells count by AggregateNumber: null and empty count
// nothing, text counts the number it reads as, or 0.
// GetSum and GetRangeSum of a numeric field answer a Double (0.0 when nothing counts), or an
// Int64 for a whole-number sum beyond 2^53 that a Double cannot hold exactly; any other field
// has no sum and answers Empty. TQXOrvoGridDataProvider follows the same rule.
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
    bool GetSortKeys(int field, std::span<const int> rows, TQXSortKeys &keys) const override;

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
    // Adds a row's values to the running sums of the numeric fields, or takes them back.
    void AddToSums(const TQXValueList &row);
    void RemoveFromSums(const TQXValueList &row);
    // The field's running sum, added up again from the column first when it asks for that.
    const TQXRunningSum &SettledSum(int column) const;
    void InsertFieldSlots(int column, int count);

    QList<TQXValueList> FValues;  // row i is FValues[i]; each row holds FColumnCount values
    int FColumnCount = 0;
    QStringList FFields;                 // by field index
    QList<TQXGridValueType> FTypes;      // by field index
    mutable std::vector<TQXRunningSum> FSums;  // by field index; kept for numeric fields
    bool FInsertable = true;
    bool FUpdatable = true;
    bool FDeletable = true;
};

} // namespace QXGrids
