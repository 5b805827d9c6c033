/*
 * Keeps one typed column of cells packed into a byte buffer, one fixed-size slot per row: a flag
 * byte (0 for null, kHasValue when filled), then a little-endian payload whose width depends on
 * the data type. Text columns hold only the flag in the buffer and keep their strings in a
 * parallel FStrings list of the same length. A write is converted and range-checked by Prepare
 * before Store touches anything, and Store takes the old value out of the running sum FSum before
 * adding the new one. Any step that drops or clears filled slots must subtract them from FSum
 * while their bytes are still readable; GetSum adds the column up again when FSum asks for it.
 */
#include "TypedDataPool.h"

#include <qxgrids/common/Exceptions.h>

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace QXGrids {

namespace {

// Flag byte value of a filled slot; a zero flag byte marks the slot as null.
constexpr std::uint8_t kHasValue = 255;

// Width of one slot in bytes: the flag byte plus the payload, so odtInt takes 1 + 4 = 5.
std::uint8_t SlotSize(TQXOrvoGridDataType type)
{
    switch (type) {
    case odtText: return 1;
    case odtBool:
    case odtByte: return 2;
    case odtInt16: return 3;
    case odtInt: return 5;
    case odtInt64:
    case odtFloat:
    case odtDate: return 9;
    }
    return 1;
}

// Days of 0001-01-01 and 9999-12-31: date columns hold only dates their text forms can show.
constexpr double kFirstDay = -693593;
constexpr double kLastDay = 2958466;

// Nearest integer, half to even; NaN reads 0 and values beyond the 64-bit range saturate.
qint64 RoundToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // The literal rounds to 2^63 as a double, so anything at or above it cannot be converted and
    // saturates.
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return RoundHalfEven(value);
}

// Kept out of line and cold so the hot index checks stay small.
[[noreturn, gnu::cold]] void IndexError(int index)
{
    throw EArgumentOutOfRangeException(QStringLiteral("Row index is out of bounds: %1").arg(index));
}

} // namespace

TQXOrvoGridDataPool::TQXOrvoGridDataPool(TQXOrvoGridDataType dataType, int length)
    : FDataType(dataType), FLength(length), FSize(SlotSize(dataType))
{
    // Reserves room for 16 slots up front.
    SetCapacity(16);
}

inline void TQXOrvoGridDataPool::CheckIndex(int index) const
{
    // The unsigned comparison also rejects negative indices, which wrap to large values.
    if (unsigned(index) >= unsigned(FCount)) [[unlikely]]
        IndexError(index);
}

void TQXOrvoGridDataPool::Grow(int needed)
{
    if (needed > FCapacity) {
        // Capacity grows in steps of 16 past the old one: capacity 16 with needed 17 gives 16 + (1
        // + 15) / 16 * 16 = 32; the result is capped at the int maximum.
        const qint64 stepped = FCapacity + (qint64(needed) - FCapacity + 15) / 16 * 16;
        FCapacity = FCapacity == 0 ? needed : int(std::min<qint64>(stepped, std::numeric_limits<int>::max()));
    }
    const std::size_t bytes = std::size_t(needed) * FSize;
    // The byte buffer reserves at least double its capacity, so repeated inserts reallocate only a
    // logarithmic number of times.
    if (bytes > FValues.capacity())
        FValues.reserve(std::max(bytes, 2 * FValues.capacity()));
    if (FDataType == odtText && std::size_t(needed) > FStrings.capacity())
        FStrings.reserve(std::max(std::size_t(needed), 2 * FStrings.capacity()));
}

void TQXOrvoGridDataPool::SetCount(int count)
{
    count = std::max(count, 0);
    if (count > FCount) {
        Grow(count);
        // New slots are zero bytes, so they start null and add nothing to the sum.
        FValues.resize(std::size_t(count) * FSize, 0);
    } else if (count < FCount) {
        // Dropped slots leave the sum first, while their bytes can still be read.
        SubtractRange(count, FCount);
        FValues.resize(std::size_t(count) * FSize);
    }
    if (FDataType == odtText)
        FStrings.resize(std::size_t(count));
    FCount = count;
}

void TQXOrvoGridDataPool::SetCapacity(int capacity)
{
    capacity = std::max(capacity, 0);
    // A capacity below the count truncates the column, taking the dropped rows out of the sum.
    if (capacity < FCount)
        SetCount(capacity);
    FCapacity = capacity;
    // An explicit capacity is exact: release what is beyond it, then reserve it.
    FValues.shrink_to_fit();
    FValues.reserve(std::size_t(capacity) * FSize);
    if (FDataType == odtText) {
        FStrings.shrink_to_fit();
        FStrings.reserve(std::size_t(capacity));
    }
}

void TQXOrvoGridDataPool::Add() { Insert(FCount); }

void TQXOrvoGridDataPool::Insert(int index)
{
    // index may equal FCount, which appends; Add relies on that.
    if (index < 0 || index > FCount)
        IndexError(index);
    Grow(FCount + 1);
    // The inserted slot is all zero, so it is null and the sum needs no change.
    FValues.insert(FValues.begin() + std::ptrdiff_t(index) * FSize, FSize, std::uint8_t(0));
    if (FDataType == odtText)
        FStrings.insert(FStrings.begin() + index, QString());
    ++FCount;
}

void TQXOrvoGridDataPool::Delete(int index, int count)
{
    CheckIndex(index);
    // count is clamped to the slots left after index; zero or negative counts delete nothing.
    const int n = std::max(0, std::min(FCount - index, count));
    if (n == 0)
        return;
    SubtractRange(index, index + n);
    FValues.erase(FValues.begin() + std::ptrdiff_t(index) * FSize, FValues.begin() + std::ptrdiff_t(index + n) * FSize);
    if (FDataType == odtText)
        FStrings.erase(FStrings.begin() + index, FStrings.begin() + index + n);
    FCount -= n;
}

void TQXOrvoGridDataPool::DeleteSorted(std::span<const int> indices)
{
    if (indices.empty())
        return;
    // Every removed value leaves the sum before the slots are compacted over it.
    if (HasSum())
        for (int index : indices)
            AddToSum(FSum, index, -1);
    // Each run of kept slots between two deleted ones moves down once.
    int kept = indices.front();
    // Expects indices in ascending order. Example with 6 slots and indices {1, 3}: slot 2 moves to
    // 1, slots 4 and 5 move to 2 and 3, leaving 4 slots.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const int from = indices[i] + 1;
        const int to = i + 1 < indices.size() ? indices[i + 1] : FCount;
        if (to > from) {
            std::memmove(Slot(kept), Slot(from), std::size_t(to - from) * FSize);
            if (FDataType == odtText)
                std::move(FStrings.begin() + from, FStrings.begin() + to, FStrings.begin() + kept);
            kept += to - from;
        }
    }
    FValues.resize(std::size_t(kept) * FSize);
    if (FDataType == odtText)
        FStrings.resize(std::size_t(kept));
    FCount = kept;
}

void TQXOrvoGridDataPool::ClearData()
{
    // The count stays the same; every slot becomes null, so the sum is cleared to match.
    std::fill(FValues.begin(), FValues.end(), std::uint8_t(0));
    std::fill(FStrings.begin(), FStrings.end(), QString());
    FSum.Clear();
}

void TQXOrvoGridDataPool::Exchange(int index1, int index2)
{
    CheckIndex(index1);
    CheckIndex(index2);
    // Whole slots are swapped byte by byte; the sum is unchanged because the same values stay in
    // the column.
    std::swap_ranges(Slot(index1), Slot(index1) + FSize, Slot(index2));
    if (FDataType == odtText)
        std::swap(FStrings[std::size_t(index1)], FStrings[std::size_t(index2)]);
}

void TQXOrvoGridDataPool::Move(int index, int newIndex)
{
    CheckIndex(index);
    CheckIndex(newIndex);
    if (index == newIndex)
        return;
    // Rotating by one slot shifts the slots between the two positions by one place: moving 1 to 3
    // shifts slots 2 and 3 down to 1 and 2 and puts slot 1 at 3.
    if (index < newIndex)
        std::rotate(Slot(index), Slot(index + 1), Slot(newIndex) + FSize);
    else
        std::rotate(Slot(newIndex), Slot(index), Slot(index) + FSize);
    if (FDataType == odtText) {
        // Strings are rotated over the same range so each stays with its slot.
        auto at = [this](int i) { return FStrings.begin() + i; };
        if (index < newIndex)
            std::rotate(at(index), at(index + 1), at(newIndex + 1));
        else
            std::rotate(at(newIndex), at(index), at(index + 1));
    }
}

void TQXOrvoGridDataPool::ClearValue(int index)
{
    CheckIndex(index);
    std::uint8_t *slot = Slot(index);
    // A null slot is already clear and has nothing to take from the sum.
    if (slot[0] == 0)
        return;
    // The value leaves the sum before its bytes are zeroed, since AddToSum reads them.
    AddToSum(FSum, index, -1);
    std::fill(slot, slot + FSize, std::uint8_t(0));
    if (FDataType == odtText)
        FStrings[std::size_t(index)] = QString();
}

bool TQXOrvoGridDataPool::IsNull(int index) const
{
    CheckIndex(index);
    return Slot(index)[0] == 0;
}

qint64 TQXOrvoGridDataPool::ReadInt64(int index) const
{
    CheckIndex(index);
    const std::uint8_t *slot = Slot(index);
    if (slot[0] == 0)
        return 0;
    const std::uint8_t *v = slot + 1;
    switch (FDataType) {
    case odtText: {
        const QString &text = FStrings[std::size_t(index)];
        qint64 i;
        double d;
        // Text is read as an integer first, then as a float rounded half to even; text that reads
        // as neither gives 0.
        if (TryStrToInt64(text, i))
            return i;
        return TryStrToFloat(text, d) ? RoundToInt64(d) : 0;
    }
    case odtBool:
    // Byte and Boolean payloads are one unsigned byte, giving 0 to 255.
    case odtByte: return v[0];
    case odtInt16: return qFromLittleEndian<qint16>(v);
    case odtInt: return qFromLittleEndian<qint32>(v);
    case odtInt64: return qFromLittleEndian<qint64>(v);
    case odtFloat:
    // Float and date cells round half to even, so 2.5 reads 2 and 3.5 reads 4.
    case odtDate: return RoundToInt64(qFromLittleEndian<double>(v));
    }
    return 0;
}

double TQXOrvoGridDataPool::GetAsFloat(int index) const
{
    CheckIndex(index);
    const std::uint8_t *slot = Slot(index);
    if (slot[0] == 0)
        return 0;
    switch (FDataType) {
    case odtText: {
        double d;
        return TryStrToFloat(FStrings[std::size_t(index)], d) ? d : 0;
    }
    case odtFloat:
    case odtDate: return qFromLittleEndian<double>(slot + 1);
    // Integer and Boolean types convert through ReadInt64.
    default: return double(ReadInt64(index));
    }
}

long double TQXOrvoGridDataPool::GetAsExtended(int index) const
{
    if (FDataType == odtInt64)
        return (long double)ReadInt64(index);  // exact beyond 2^53
    return GetAsFloat(index);
}

bool TQXOrvoGridDataPool::GetAsBool(int index) const
{
    CheckIndex(index);
    if (Slot(index)[0] == 0)
        return false;
    if (FDataType == odtText) {
        bool b;
        return TryStrToBool(FStrings[std::size_t(index)], b) && b;
    }
    if (FDataType == odtFloat || FDataType == odtDate)
        return GetAsFloat(index) != 0;
    return ReadInt64(index) != 0;
}

QString TQXOrvoGridDataPool::GetText(int index) const
{
    CheckIndex(index);
    if (Slot(index)[0] == 0)
        return QString();
    switch (FDataType) {
    case odtText: return FStrings[std::size_t(index)];
    // A true Boolean shows as -1 and false as 0.
    case odtBool: return ReadInt64(index) ? QStringLiteral("-1") : QStringLiteral("0");
    case odtFloat: return FloatToStr(GetAsFloat(index));
    case odtDate: return FormatDateTime(TQXFormatSettings::Default().ShortDateFormat, GetAsDate(index));
    default: return QString::number(ReadInt64(index));
    }
}

TQXValue TQXOrvoGridDataPool::GetValue(int index) const
{
    CheckIndex(index);
    const std::uint8_t *slot = Slot(index);
    if (slot[0] == 0)
        return TQXValue::Null();
    switch (FDataType) {
    case odtText: return TQXValue(FStrings[std::size_t(index)]);
    case odtBool: return TQXValue(slot[1] != 0);
    case odtByte:
    case odtInt16:
    // Byte, 16-bit and 32-bit cells all come back as Integer values; only odtInt64 gives an Int64
    // value.
    case odtInt: return TQXValue(int(ReadInt64(index)));
    case odtInt64: return TQXValue(ReadInt64(index));
    case odtFloat: return TQXValue(qFromLittleEndian<double>(slot + 1));
    case odtDate: return TQXValue(TQXDateTime(qFromLittleEndian<double>(slot + 1)));
    }
    return TQXValue::Null();
}

TQXOrvoGridDataPool::Prepared TQXOrvoGridDataPool::Prepare(const TQXValue &value) const
{
    Prepared p;
    // The default Prepared stands for a null cell, which Store turns into ClearValue.
    if (value.IsEmptyOrNull())
        return p;
    // Only a string has an empty text form; it empties a typed cell.
    if (FDataType != odtText && value.IsString() && value.StringRef().isEmpty())
        return p;
    switch (FDataType) {
    case odtText: p.Text = value.AsString(); break;
    case odtBool: p.Int = value.AsBoolean() ? 1 : 0; break;
    // Narrow types keep only the low bits: 300 stored in a byte column becomes 44, and 40000 in an
    // odtInt16 column becomes -25536.
    case odtByte: p.Int = quint8(value.AsInt64()); break;
    case odtInt16: p.Int = qint16(value.AsInt64()); break;
    case odtInt: p.Int = value.AsInteger(); break;
    case odtInt64: p.Int = value.AsInt64(); break;
    case odtFloat: p.Float = value.AsDouble(); break;
    case odtDate:
        p.Float = value.AsDateTime().Days;
        // The negated test also rejects NaN, which fails both comparisons; the end day is
        // exclusive.
        if (!(p.Float >= kFirstDay && p.Float < kLastDay))
            throw EConvertError(QStringLiteral("Invalid argument to date encode"));
        break;
    }
    p.IsNull = false;
    return p;
}

void TQXOrvoGridDataPool::Store(int index, const Prepared &value)
{
    CheckIndex(index);
    if (value.IsNull) {
        ClearValue(index);
        return;
    }
    // The old value leaves the sum before it is overwritten; the new one is added once written.
    AddToSum(FSum, index, -1);
    std::uint8_t *slot = Slot(index);
    slot[0] = kHasValue;
    std::uint8_t *v = slot + 1;
    switch (FDataType) {
    case odtText: FStrings[std::size_t(index)] = value.Text; break;
    case odtBool:
    case odtByte: v[0] = std::uint8_t(value.Int); break;
    case odtInt16: qToLittleEndian<qint16>(qint16(value.Int), v); break;
    case odtInt: qToLittleEndian<qint32>(qint32(value.Int), v); break;
    case odtInt64: qToLittleEndian<qint64>(value.Int, v); break;
    case odtFloat:
    case odtDate: qToLittleEndian<double>(value.Float, v); break;
    }
    AddToSum(FSum, index, 1);
}

void TQXOrvoGridDataPool::SetValue(int index, const TQXValue &value)
{
    CheckIndex(index);
    // Prepare runs before Store so a failed conversion, such as a date out of range, throws with
    // the cell and the sum unchanged.
    Store(index, Prepare(value));
}

void TQXOrvoGridDataPool::SetAsInt64(int index, qint64 value)
{
    Prepared p;
    p.IsNull = false;
    switch (FDataType) {
    // Any nonzero integer stores as true, that is 1.
    case odtBool: p.Int = value != 0; break;
    case odtByte: p.Int = quint8(value); break;
    case odtInt16: p.Int = qint16(value); break;
    case odtInt: p.Int = qint32(value); break;
    case odtInt64: p.Int = value; break;
    // Text, float and date columns take the integer through the TQXValue conversion path.
    default: SetValue(index, TQXValue(value)); return;
    }
    Store(index, p);
}

void TQXOrvoGridDataPool::AddToSum(TQXRunningSum &sum, int index, int sign) const
{
    if (!HasSum() || Slot(index)[0] == 0)
        return;
    // Float columns add the stored double; every other summed type adds its value read as an
    // integer through ReadInt64. Null slots add nothing.
    if (FDataType == odtFloat) {
        const double value = qFromLittleEndian<double>(Slot(index) + 1);
        sign > 0 ? sum.AddNumber(value) : sum.RemoveNumber(value);
    } else {
        const qint64 value = ReadInt64(index);
        sign > 0 ? sum.AddInteger(value) : sum.RemoveInteger(value);
    }
}

void TQXOrvoGridDataPool::SubtractRange(int from, int to)
{
    if (!HasSum())
        return;
    for (int i = from; i < to; ++i)
        AddToSum(FSum, i, -1);
}

TQXValue TQXOrvoGridDataPool::GetSum() const
{
    if (!HasSum())
        return TQXValue();
    // When rounding has lost too much, the sum is added up again from every slot and then settled.
    if (FSum.NeedsRecompute()) {
        FSum.Clear();
        for (int i = 0; i < FCount; ++i)
            AddToSum(FSum, i, 1);
        FSum.Settle();
    }
    return FSum.Value();
}

TQXValue TQXOrvoGridDataPool::GetRangeSum(std::span<const int> rows) const
{
    if (!HasSum())
        return TQXValue();
    // A fresh sum for the listed rows only; FSum is not touched, and a row listed twice counts
    // twice.
    TQXRunningSum sum;
    for (int row : rows) {
        CheckIndex(row);
        AddToSum(sum, row, 1);
    }
    return sum.Value();
}

void TQXOrvoGridDataPool::GetSortKeys(std::span<const int> rows, TQXSortKeys &keys) const
{
    for (int row : rows)
        CheckIndex(row);
    // Every row was checked above, so the slot reads below need no further checks.
    const auto isNull = [this](int row) { return Slot(row)[0] == 0; };
    switch (FDataType) {
    case odtText: {
        std::vector<TQXValue> values;
        values.reserve(rows.size());
        for (int row : rows)
            values.push_back(isNull(row) ? TQXValue::Null() : TQXValue(FStrings[std::size_t(row)]));
        keys.SetValues(std::move(values));
        return;
    }
    case odtFloat:
    case odtDate: {
        std::vector<qint64> ints;
        ints.reserve(rows.size());
        for (int row : rows)
            ints.push_back(isNull(row) ? TQXSortKeys::NullKey
                                       : TQXSortKeys::DoubleKey(qFromLittleEndian<double>(Slot(row) + 1)));
        keys.SetIntegers(std::move(ints));
        return;
    }
    default: {
        // Booleans read 0 and 1 and order False < True; integers are themselves. Only a 64-bit
        // column can hold the keys that nulls take, and then its cells are compared instead.
        std::vector<qint64> ints;
        ints.reserve(rows.size());
        bool nulls = false, taken = false;
        for (int row : rows) {
            if (isNull(row)) {
                nulls = true;
                ints.push_back(TQXSortKeys::NullKey);
            } else {
                const qint64 value = ReadInt64(row);
                taken = taken || value <= TQXSortKeys::NaNKey;
                ints.push_back(value);
            }
        }
        // Example: an odtInt64 column holding a null and NullKey itself would give both the same
        // key, so the cells are compared instead.
        if (!(nulls && taken)) {
            keys.SetIntegers(std::move(ints));
            return;
        }
        std::vector<TQXValue> values;
        values.reserve(rows.size());
        for (int row : rows)
            values.push_back(GetValue(row));
        keys.SetValues(std::move(values));
        return;
    }
    }
}

} // namespace QXGrids
