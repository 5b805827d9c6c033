#pragma once

#include "DataProvider.h"

#include <QAbstractItemModel>

#include <optional>
#include <vector>

namespace QXGrids {

// Any Qt item model as a data provider, without copying: the rows and columns of a table model
// (or the top level of a tree model) are the rows and fields, the horizontal header texts the
// field names. Values are read with Qt::EditRole, falling back to Qt::DisplayRole, and
// converted with TQXValue::FromVariant, except that a plain date is its day number and an
// invalid date or date-time no value. Always local.
//
// Value types: what the application set with SetValueType, otherwise guessed from the first
// non-empty value of the column (Boolean, number, date-time, else text) and remembered until
// the columns or the whole model change.
//
// Cells are addressed through the model's index(), which answers an invalid index outside the
// model's rows and columns, as Qt's models do and QAbstractItemModelTester requires.
//
// Writes go through setData where the model's flags say Qt::ItemIsEditable; rows are inserted
// and removed through insertRows/removeRows. A refusal raises EInvalidOperation.
//
// Model signals become data notifications:
//   rowsInserted(first, last)   RowInserted(first) ... RowInserted(last), ascending
//   rowsRemoved(first, last)    RowRemoved(last) ... RowRemoved(first), descending
//   rowsMoved, layoutChanged    Refresh
//   dataChanged                 ValueChanged(row, field) for one column, else RowUpdated per row
//   modelReset, columns inserted/removed/moved, horizontal header changed   Reset
//   the model destroyed         Reset, and the provider is empty from then on
// While a range is being announced row by row, the provider shows listeners exactly the rows
// announced so far: rows not yet announced as inserted are hidden, rows not yet announced as
// removed still answer with the values they had (kept when the model said it would remove them).
// Signals for child rows of a tree model are ignored.
class TQXItemModelDataProvider : public TQXGridDataProvider {
    Q_OBJECT
    Q_PROPERTY(bool Insertable READ GetInsertable WRITE SetInsertable)
    Q_PROPERTY(bool Deletable READ GetDeletable WRITE SetDeletable)
public:
    explicit TQXItemModelDataProvider(QAbstractItemModel *model = nullptr, QObject *owner = nullptr);
    ~TQXItemModelDataProvider() override;

    QAbstractItemModel *GetModel() const { return FModel; }
    // Follows another model (or none); listeners hear a reset.
    void SetModel(QAbstractItemModel *model);

    // Fixes a field's value type; clearing it (std::nullopt) lets it be guessed again.
    void SetValueType(int field, std::optional<TQXGridValueType> type);

    int GetRowCount() const override;
    int GetFieldCount() const override;
    QStringList GetFieldNames() const override;
    QString GetFieldName(int field) const override;
    int GetFieldIndex(const QString &fieldName) const override;  // ignoring letter case, first match
    TQXGridValueType GetValueType(int field) const override;
    TQXValue GetData(int row, int field) const override;
    void SetData(int row, int field, const TQXValue &value) override;
    TQXValueList GetRow(int row) const override;
    TQXGridDataRowState GetRowState(int) const override { return RowStateNone; }
    void InsertRow(int row, const TQXValueList &values) override;
    void RemoveRow(int row) override;
    void RemoveRows(const QList<int> &rows) override;
    void UpdateRow(int row, const TQXValueList &values) override;
    bool IsLocal() const override { return true; }
    bool CanUpdateRow(int row) const override;      // some cell of the row is editable
    bool CanAppendRow() const override { return FModel && FInsertable; }
    bool CanInsertRow(int row) const override;
    bool CanDeleteRow(int row) const override;
    bool CanUpdateField(int field) const override;  // editable in the first row (or no rows yet)
    bool CanUpdateCell(int row, int field) const;

    // Qt cannot tell whether a model implements insertRows/removeRows; the application can.
    bool GetInsertable() const { return FInsertable; }
    void SetInsertable(bool value) { FInsertable = value; }
    bool GetDeletable() const { return FDeletable; }
    void SetDeletable(bool value) { FDeletable = value; }

private:
    void Connect();
    void ModelDestroyed();
    void ColumnsOrModelReset();
    void RowsInserted(const QModelIndex &parent, int first, int last);
    void RowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void RowsRemoved(const QModelIndex &parent, int first, int last);
    void DataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);

    void CheckCell(int row, int field) const;
    void CheckRow(int row) const;
    TQXValue ModelValue(int modelRow, int field) const;
    TQXValue IndexValue(const QModelIndex &index) const;
    TQXValue DisplayValue(const QModelIndex &index) const;  // the fallback to Qt::DisplayRole
    TQXValue CheckedData(int row, int field) const;         // GetData off its plain path
    // Where a row as listeners know it is: a model row (>= 0), or -1 - i for kept value row i.
    int MapRow(int row) const;
    void ForgetUnresolvedTypes();

    QAbstractItemModel *FModel = nullptr;  // cleared when the model is destroyed
    bool FInsertable = true;
    bool FDeletable = true;
    // Rows hidden from listeners while an insertion is announced: model rows
    // [FHiddenFirst, FHiddenFirst + FHiddenCount).
    int FHiddenFirst = 0;
    int FHiddenCount = 0;
    // Removed rows listeners still know while a removal is announced: rows
    // [FGhostFirst, FGhostFirst + FGhostCount) answer from FGhostValues[row - FGhostFirst].
    int FGhostFirst = 0;
    int FGhostCount = 0;
    QList<TQXValueList> FGhostValues;
    int FQuietRow = -1;  // a row whose dataChanged this provider announces itself
    bool FOwnRemoval = false;  // RemoveRows announces its removals in one notification
    // By field: the type the application set, and the guess (nullopt: none made yet).
    std::vector<std::optional<TQXGridValueType>> FSetTypes;
    mutable std::vector<std::optional<TQXGridValueType>> FGuessedTypes;
    mutable std::vector<bool> FGuessFound;  // the guess came from a value, not an empty column
};

} // namespace QXGrids
