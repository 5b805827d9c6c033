#pragma once

#include <qxgrids/common/Value.h>

#include <limits>
#include <vector>

namespace QXGrids {

// ============================================================================================
// TQXSortKeys: the sort keys of one field for a list of rows, as a data provider hands them to
// a sorter (TQXGridDataProvider::GetSortKeys). Key k belongs to the k-th row asked for, and the
// keys order exactly as the provider's CompareValue orders those rows, so a sort over the keys
// ends as a sort that asks CompareValue for every comparison.
//
// Two forms:
//   integral   64-bit integers in their plain order, the fast form. Integers, Booleans and
//              currency are themselves; doubles and date-times become integers of the same
//              order (OrderedDouble); a null, an empty cell and a NaN take the keys below every
//              number, in the order TQXValue gives them (Null < Empty < NaN < numbers).
//   values     the cells themselves, ordered by TQXValue::Compare: text and mixed columns.
// ============================================================================================
class TQXSortKeys {
public:
    static constexpr qint64 NullKey = std::numeric_limits<qint64>::min();
    static constexpr qint64 EmptyKey = NullKey + 1;
    static constexpr qint64 NaNKey = NullKey + 2;

    bool IsIntegral() const { return FIntegral; }
    std::size_t Count() const { return FIntegral ? FIntegers.size() : FValues.size(); }
    std::vector<qint64> &Integers() { return FIntegers; }
    std::vector<TQXValue> &Values() { return FValues; }

    void SetIntegers(std::vector<qint64> keys);
    void SetValues(std::vector<TQXValue> values);
    // Keys of `count` cells compared by TQXValue::Compare, cellAt(k) giving the k-th: the
    // integral form when every cell allows it (integers, or Booleans, or currency, or doubles
    // and date-times with integers that a double holds exactly; nulls and empty cells among any
    // of them), else copies of the cells.
    template <class CellAt>
    void SetCells(std::size_t count, CellAt cellAt);

    // An integer of the same order as the double (-0 and 0 alike); above NaNKey for any number.
    static qint64 OrderedDouble(double value);
    // The key of a double cell: NaNKey for a NaN, else OrderedDouble.
    static qint64 DoubleKey(double value);

private:
    // The integral forms a column of cells may take; each keeps TQXValue::Compare's order.
    enum class TQXKeyForm { Integer, Boolean, Currency, Floating, Cells };
    // Finds the form that every cell seen allows.
    class TQXFormScan {
    public:
        void See(const TQXValue &value);
        TQXKeyForm Form() const;

    private:
        bool FIntegers = false, FBooleans = false, FCurrencies = false, FFloats = false, FNullish = false;
        bool FText = false;
        bool FIntegersFitDouble = true;
        qint64 FLowest = std::numeric_limits<qint64>::max();
    };
    static qint64 KeyOf(const TQXValue &value, TQXKeyForm form);

    bool FIntegral = true;
    std::vector<qint64> FIntegers;
    std::vector<TQXValue> FValues;
};

template <class CellAt>
void TQXSortKeys::SetCells(std::size_t count, CellAt cellAt)
{
    TQXFormScan scan;
    for (std::size_t k = 0; k < count; ++k)
        scan.See(cellAt(k));
    const TQXKeyForm form = scan.Form();
    if (form == TQXKeyForm::Cells) {
        std::vector<TQXValue> values;
        values.reserve(count);
        for (std::size_t k = 0; k < count; ++k)
            values.push_back(cellAt(k));
        SetValues(std::move(values));
        return;
    }
    std::vector<qint64> keys;
    keys.reserve(count);
    for (std::size_t k = 0; k < count; ++k)
        keys.push_back(KeyOf(cellAt(k), form));
    SetIntegers(std::move(keys));
}

} // namespace QXGrids
