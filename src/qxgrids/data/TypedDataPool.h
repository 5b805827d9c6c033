#pragma once

#include "RunningSum.h"
#include "SortKeys.h"

#include <qxgrids/common/Value.h>

#include <QObject>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace QXGrids {

struct TQXOrvoGridEnums {
    Q_GADGET
public:
    // The storage type of a typed column.
    enum class TQXOrvoGridDataType { odtText, odtBool, odtByte, odtInt16, odtInt, odtInt64, odtFloat, odtDate };
    Q_ENUM(TQXOrvoGridDataType)
};

using TQXOrvoGridDataType = TQXOrvoGridEnums::TQXOrvoGridDataType;
using enum TQXOrvoGridEnums::TQXOrvoGridDataType;

// ============================================================================================
// TQXOrvoGridDataPool: one typed column of values.
//
// Each row is a fixed-size slot: byte 0 is the null flag (0 = null, 255 = holds a value), the
// value follows little-endian (sizes: text 0, bool 1, byte 1, int16 2, int 4, int64 8, float 8,
// date 8 as days). Texts live beside the slots, one per row. New slots are all zero: null.
//
// Capacity: the reported Capacity grows in steps of 16 rows, while the memory underneath grows
// geometrically, so that appending n rows costs O(n).
//
// Running sum: the numeric types odtByte .. odtFloat keep the sum of their non-null values,
// following every store, clear and removal, so GetSum is constant time (TQXRunningSum: integers
// exactly, floats without drifting; on the rare read where rounding has lost too much, the
// column is added up again once). Sums answer a Double, or an Int64 for a whole-number sum
// beyond 2^53; the other types keep no sum and answer Empty.
//
// Writes convert the value to the column's type; a value that does not convert raises the
// cell value's conversion error and leaves the cell as it was. odtByte and odtInt16 keep only
// the low-order bytes of an integer (300 stored as a byte reads 44).
// ============================================================================================
class TQXOrvoGridDataPool {
public:
    // A value converted for this column, ready to store without failing.
    struct Prepared {
        bool IsNull = true;
        qint64 Int = 0;     // bool, byte, int16, int, int64 (already truncated to the width)
        double Float = 0;   // float, date
        QString Text;       // text
    };

    TQXOrvoGridDataPool(TQXOrvoGridDataType dataType, int length);

    TQXOrvoGridDataType GetDataType() const { return FDataType; }
    int GetLength() const { return FLength; }
    int GetSize() const { return FSize; }

    int GetCount() const { return FCount; }
    void SetCount(int count);
    int GetCapacity() const { return FCapacity; }
    void SetCapacity(int capacity);
    // Bytes the slots take in memory, for the storage cost checks.
    std::size_t GetAllocatedBytes() const { return FValues.capacity(); }

    void Add();
    void Insert(int index);
    void Delete(int index, int count);
    // Deletes the listed slots (ascending, each once, all in range) in one pass.
    void DeleteSorted(std::span<const int> indices);
    void Clear() { SetCount(0); }
    void ClearData();
    void Exchange(int index1, int index2);
    void Move(int index, int newIndex);
    void ClearValue(int index);

    bool IsNull(int index) const;
    TQXValue GetValue(int index) const;  // Null for a null cell
    void SetValue(int index, const TQXValue &value);
    // Converts without storing; raises the conversion error when the value does not fit.
    Prepared Prepare(const TQXValue &value) const;
    void Store(int index, const Prepared &value);

    // Typed readers; a null cell reads 0, false or "".
    QString GetText(int index) const;
    bool GetAsBool(int index) const;
    quint8 GetAsByte(int index) const { return quint8(ReadInt64(index)); }
    qint16 GetAsInt16(int index) const { return qint16(ReadInt64(index)); }
    qint32 GetAsInt(int index) const { return qint32(ReadInt64(index)); }
    qint64 GetAsInt64(int index) const { return ReadInt64(index); }
    double GetAsFloat(int index) const;
    long double GetAsExtended(int index) const;
    TQXDateTime GetAsDate(int index) const { return TQXDateTime(GetAsFloat(index)); }
    QString GetAsString(int index) const { return GetText(index); }
    quint8 GetAsShort(int index) const { return GetAsByte(index); }
    qint16 GetAsSmall(int index) const { return GetAsInt16(index); }
    qint32 GetAsLong(int index) const { return GetAsInt(index); }
    TQXDateTime GetAsDateTime(int index) const { return GetAsDate(index); }

    // Typed writers: an integer column keeps the low-order bytes of the value, a text column
    // its text form; an empty text clears a non-text cell.
    void SetText(int index, const QString &text) { SetValue(index, TQXValue(text)); }
    void SetAsBool(int index, bool value) { SetValue(index, TQXValue(value)); }
    void SetAsInt64(int index, qint64 value);
    void SetAsByte(int index, quint8 value) { SetAsInt64(index, value); }
    void SetAsInt16(int index, qint16 value) { SetAsInt64(index, value); }
    void SetAsInt(int index, qint32 value) { SetAsInt64(index, value); }
    void SetAsString(int index, const QString &text) { SetText(index, text); }
    void SetAsDateTime(int index, TQXDateTime value) { SetAsDate(index, value); }
    void SetAsFloat(int index, double value) { SetValue(index, TQXValue(value)); }
    void SetAsDate(int index, TQXDateTime value) { SetValue(index, TQXValue(value)); }

    TQXValue GetSum() const;
    // The sum of the listed rows' non-null values, by the same rule.
    TQXValue GetRangeSum(std::span<const int> rows) const;
    bool HasSum() const { return FDataType >= odtByte && FDataType <= odtFloat; }
    // The rows' keys in the order TQXValue::Compare gives their values (GetValue).
    void GetSortKeys(std::span<const int> rows, TQXSortKeys &keys) const;

private:
    void CheckIndex(int index) const;
    void Grow(int needed);
    std::uint8_t *Slot(int index) { return FValues.data() + std::size_t(index) * FSize; }
    const std::uint8_t *Slot(int index) const { return FValues.data() + std::size_t(index) * FSize; }
    qint64 ReadInt64(int index) const;
    // Adds the cell's value to `sum` (sign 1) or takes it back (sign -1); a null adds nothing.
    void AddToSum(TQXRunningSum &sum, int index, int sign) const;
    void SubtractRange(int from, int to);

    TQXOrvoGridDataType FDataType;
    int FLength;                       // declared length; does not change the storage
    std::uint8_t FSize;                // bytes per slot: flag + value
    std::vector<std::uint8_t> FValues; // FCount slots; its capacity grows geometrically
    std::vector<QString> FStrings;     // odtText only: one text per row
    int FCount = 0;
    int FCapacity = 0;                 // reported capacity, in steps of 16
    mutable TQXRunningSum FSum;        // numeric types only; settled lazily by GetSum
};

} // namespace QXGrids
