#pragma once

// The expression runtimes of a grid: what the names in dynamic styles, footer summaries and
// validations mean. The grid keeps one of each and binds it to a cell, row, column or group
// right before every evaluation; a runtime owns nothing it is bound to.
//
//   runtime                         used for                    names
//   TQXDataCellExpressionRuntime    column dynamic styles       value prev row datarow index column checked len
//   TQXDataRowExpressionRuntime     body dynamic styles         row datarow checked, value[field]
//   TQXColumnSummaryRuntime         footer Expression           row sum max min mean var stdev
//   TQXRowGroupSummaryRuntime       footer GroupExpression      the same, over one group
//   TQXDataCellValidationRuntime    column validations          value prev row datarow index column len
//   TQXDataRowValidationRuntime     grid (row) validations      as the row runtime
//
// «value[x]» (cell, row and both validation runtimes) reads another field of the same row: a
// number is a field index, anything else a field name.

#include "CellIndex.h"

#include <qxgrids/expressions/ExpressionRuntime.h>

namespace QXGrids {

class TQXGridCell;
class TQXGridDataColumn;
class TQXGridDataProvider;
class TQXGridItem;

// The value of the item's field x, where x is a field index or a field name; empty without
// an item.
TQXValue ItemFieldValue(const TQXGridItem *item, const TQXValue &x);

class TQXDataCellExpressionRuntime : public TQXExpressionRuntime {
public:
    TQXDataCellExpressionRuntime();
    void SetCell(TQXGridCell *cell) { FCell = cell; }
    TQXValue EvaluateIdent(int ident) override;
    TQXValue EvaluateIndexer(int ident, const TQXValue &indexer) override;

private:
    TQXGridCell *FCell = nullptr;
};

class TQXDataRowExpressionRuntime : public TQXExpressionRuntime {
public:
    TQXDataRowExpressionRuntime();
    // Fails an assertion "item is nil" for a nil item.
    void SetItem(int index, TQXGridItem *item);
    TQXValue EvaluateIdent(int ident) override;
    TQXValue EvaluateIndexer(int ident, const TQXValue &indexer) override;

protected:
    int FIndex = -1;
    TQXGridItem *FItem = nullptr;
};

// Summaries: "row" is the count, the other names call the like-named operation.
class TQXSummaryExpressionRuntime : public TQXExpressionRuntime {
public:
    TQXSummaryExpressionRuntime();
    TQXValue EvaluateIdent(int ident) override;

    virtual int GetCount() const = 0;
    virtual TQXValue GetSum() const = 0;
    virtual TQXValue GetMax() const = 0;
    virtual TQXValue GetMin() const = 0;
    virtual TQXValue GetMean() const = 0;
    virtual TQXValue GetVar() const = 0;
    virtual TQXValue GetStdev() const = 0;
};

// A column footer: the data provider's summaries of the column's field over all its rows.
class TQXColumnSummaryRuntime : public TQXSummaryExpressionRuntime {
public:
    void SetColumn(TQXGridDataColumn *column, TQXGridDataProvider *dataSource);
    int GetCount() const override;
    TQXValue GetSum() const override;
    TQXValue GetMax() const override;
    TQXValue GetMin() const override;
    TQXValue GetMean() const override;
    TQXValue GetVar() const override;
    TQXValue GetStdev() const override;

protected:
    // The bound field; -1 without a column, a bound field or a data source.
    int Field() const;

    TQXGridDataColumn *FColumn = nullptr;
    TQXGridDataProvider *FDataSource = nullptr;
};

// A row-group footer: the group item's summaries of the column's field.
class TQXRowGroupSummaryRuntime : public TQXColumnSummaryRuntime {
public:
    // A group item (anything else counts as no group).
    void SetItem(TQXGridItem *item) { FItem = item; }
    int GetCount() const override;
    TQXValue GetSum() const override;
    TQXValue GetMax() const override;
    TQXValue GetMin() const override;
    TQXValue GetMean() const override;
    TQXValue GetVar() const override;
    TQXValue GetStdev() const override;

private:
    template <class Fn>
    TQXValue GroupValue(Fn fn) const;

    TQXGridItem *FItem = nullptr;
};

// A cell being committed: the address and the value read when it was bound.
class TQXDataCellValidationRuntime : public TQXExpressionRuntime {
public:
    TQXDataCellValidationRuntime();
    void SetIndex(const TQXGridCellIndex &index);
    TQXValue EvaluateIdent(int ident) override;
    TQXValue EvaluateIndexer(int ident, const TQXValue &indexer) override;

private:
    TQXGridCellIndex FIndex;
    TQXValue FValue;
};

// A row being committed; answers as the row runtime.
class TQXDataRowValidationRuntime : public TQXDataRowExpressionRuntime {
public:
    void SetItem(int index, TQXGridItem *item)
    {
        FIndex = index;
        FItem = item;
    }
};

} // namespace QXGrids
