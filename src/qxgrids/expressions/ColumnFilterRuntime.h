#pragma once

#include "ExpressionRuntime.h"

namespace QXGrids {

class TQXGridDataProvider;

// The names a column filter can use, bound to one cell of a data provider before each
// evaluation: "value" (the cell), "len" (the length of its text), and "min", "max", "mean",
// which are 0. No name accepts an index.
class TQXColumnFilterExpressionRuntime : public TQXExpressionRuntime {
public:
    enum Ident { IdentValue = 0, IdentLen = 1, IdentMax = 2, IdentMin = 3, IdentMean = 4 };

    TQXColumnFilterExpressionRuntime();

    // Binds the cell. Rebinding the same cell keeps the value read for it, so the alternative
    // filters of one field read the cell once; ForgetValue() drops it when the data may have
    // changed since.
    void SetData(const TQXGridDataProvider *dataSource, int row, int column)
    {
        if (dataSource == FDataSource && row == FRow && column == FColumn)
            return;
        FDataSource = dataSource;
        FRow = row;
        FColumn = column;
        FHasValue = false;
    }
    void ForgetValue() { FHasValue = false; }

    TQXValue EvaluateIdent(int ident) override;
    // "value" is held while the cell stays bound.
    const TQXValue *EvaluateIdentRef(int ident) override { return ident == IdentValue ? &Value() : nullptr; }

private:
    const TQXValue &Value()
    {
        if (!FHasValue) [[unlikely]]
            Load();
        return FValue;
    }
    void Load();

    TQXValue FValue;  // the bound cell's value, while FHasValue
    bool FHasValue = false;
    const TQXGridDataProvider *FDataSource = nullptr;
    int FColumn = -1;  // field index
    int FRow = -1;     // data row
};

} // namespace QXGrids
