#pragma once

#include "SampleTable.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

// The Qt model an application writes for rows it holds itself: a QAbstractTableModel over a
// vector of row structs, the four fields of the sample table. An anchor for building and
// reading a table beside QStandardItemModel, without its item per cell.
namespace QXBench {

class RowTableModel : public QAbstractTableModel {
public:
    struct Row {
        int amount;
        double price;
        QString customer;
        QDateTime when;
    };

    // One row at the end, announced to the model's listeners as every insert of a live model is.
    void Append(Row row)
    {
        const int at = int(rows.size());
        beginInsertRows(QModelIndex(), at, at);
        rows.push_back(std::move(row));
        endInsertRows();
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        const Row &row = rows[std::size_t(index.row())];
        switch (index.column()) {
        case 0: return row.amount;
        case 1: return row.price;
        case 2: return row.customer;
        default: return row.when;
        }
    }

private:
    std::vector<Row> rows;
};

// The sample table's rows appended one at a time, from values made before (the date-times too).
inline std::unique_ptr<RowTableModel> BuildRowTableModel()
{
    const SampleTable &t = SampleTable::Get();
    auto model = std::make_unique<RowTableModel>();
    for (std::size_t i = 0; i < std::size_t(SampleTable::Rows); ++i)
        model->Append({t.ints[i], t.doubles[i], t.strings[i], t.dateTimes[i]});
    return model;
}

} // namespace QXBench
