#pragma once

#include "DataProvider.h"

#include <QVariant>

namespace QXGrids {

// ============================================================================================
// TQXDynArrayDataProvider: the elements of a list of values as the rows of one field named
// "Value", read-only.
//
// Source is a QVariantList, or a QVariant holding a QVariantList, a QStringList or another
// sequential container Qt can iterate; element i is row i, converted with
// TQXValue::FromVariant when the source is set. Any other value (or none) gives no rows. Setting
// a different source tells listeners with one reset. The permissions answer false and writes
// are ignored; rows or fields out of range raise "Row <n> is invalid index." and
// "Column <n> is invalid index.".
// ============================================================================================
class TQXDynArrayDataProvider : public TQXGridDataProvider {
    Q_OBJECT
public:
    explicit TQXDynArrayDataProvider(QObject *owner = nullptr);
    ~TQXDynArrayDataProvider() override;

    const QVariant &GetSource() const { return FSource; }  // the list given, or none
    void SetSource(const QVariant &value);

    int GetRowCount() const override { return int(FValues.size()); }
    int GetFieldCount() const override { return 1; }
    QStringList GetFieldNames() const override;
    QString GetFieldName(int field) const override;
    int GetFieldIndex(const QString &fieldName) const override;  // "Value", ASCII case ignored
    TQXValue GetData(int row, int field) const override;
    void SetData(int, int, const TQXValue &) override {}
    TQXValueList GetRow(int row) const override;  // the element
    TQXGridDataRowState GetRowState(int) const override { return RowStateNone; }
    void InsertRow(int, const TQXValueList &) override {}
    void RemoveRow(int) override {}
    void RemoveRows(const QList<int> &) override {}
    void UpdateRow(int, const TQXValueList &) override {}
    bool IsLocal() const override { return true; }
    bool CanUpdateRow(int) const override { return false; }
    bool CanUpdateField(int) const override { return false; }

private:
    void CheckRow(int row) const;

    QVariant FSource;
    TQXValueList FValues;
};

} // namespace QXGrids
