#include "SimpleDataProvider.h"
#include "RowRemoval_p.h"

#include <qxgrids/common/Exceptions.h>

#include <QRegularExpression>

#include <algorithm>

namespace QXGrids {

namespace {

QStringList SplitList(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    return text.split(separators);
}

} // namespace

TQXSimpleDataProvider::TQXSimpleDataProvider(QObject *owner) : TQXGridDataProvider(owner) {}

TQXSimpleDataProvider::~TQXSimpleDataProvider() { Dispose(); }

namespace {

[[noreturn, gnu::noinline, gnu::cold]] void RowError(int row)
{
    throw EArgumentOutOfRangeException(QStringLiteral("Row %1 is invalid index.").arg(row));
}

[[noreturn, gnu::noinline, gnu::cold]] void ColumnError(int column)
{
    throw EArgumentOutOfRangeException(QStringLiteral("Column %1 is invalid index.").arg(column));
}

} // namespace

// Both checks sit on every cell read: one unsigned comparison each, the error kept out of line.
inline void TQXSimpleDataProvider::CheckRow(int row) const
{
    if (unsigned(row) >= unsigned(FValues.size())) [[unlikely]]
        RowError(row);
}

inline void TQXSimpleDataProvider::CheckColumn(int column) const
{
    if (unsigned(column) >= unsigned(FColumnCount)) [[unlikely]]
        ColumnError(column);
}

QString TQXSimpleDataProvider::GetFieldName(int column) const
{
    return column >= 0 && column < FFields.size() ? FFields[column] : QString();
}

int TQXSimpleDataProvider::GetFieldIndex(const QString &fieldName) const
{
    for (int i = int(FFields.size()) - 1; i >= 0; --i)
        if (FFields[i].compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TQXGridValueType TQXSimpleDataProvider::GetValueType(int column) const
{
    return column >= 0 && column < FTypes.size() ? FTypes[column] : ValueTypeText;
}

TQXValue TQXSimpleDataProvider::GetData(int row, int column) const
{
    CheckRow(row);
    CheckColumn(column);
    return FValues[row][column];
}

void TQXSimpleDataProvider::SetData(int row, int column, const TQXValue &value)
{
    CheckRow(row);
    CheckColumn(column);
    TQXValue &stored = FValues[row][column];
    if (TQXValue::Equals(stored, value))
        return;
    if (FTypes[column] == ValueTypeNumeric) {
        FSums[std::size_t(column)].Remove(stored);
        FSums[std::size_t(column)].Add(value);
    }
    stored = value;
    DoValueChanged(row, column);
}

TQXValueList TQXSimpleDataProvider::GetRow(int row) const
{
    CheckRow(row);
    return FValues[row];
}

void TQXSimpleDataProvider::InsertRow(int row, const TQXValueList &values)
{
    if (row < 0 || row > GetRowCount())
        RowError(row);
    TQXValueList newRow;
    newRow.reserve(FColumnCount);
    const int given = std::min(int(values.size()), FColumnCount);
    for (int i = 0; i < given; ++i)
        newRow.append(values[i]);
    newRow.resize(FColumnCount);
    AddToSums(newRow);
    FValues.insert(row, std::move(newRow));
    DoRowInserted(row);
}

void TQXSimpleDataProvider::UpdateRow(int row, const TQXValueList &values)
{
    CheckRow(row);
    TQXValueList &stored = FValues[row];
    RemoveFromSums(stored);
    if (values.isEmpty()) {
        std::fill(stored.begin(), stored.end(), TQXValue());
    } else {
        const int count = std::min(FColumnCount, int(values.size()));
        std::copy(values.constBegin(), values.constBegin() + count, stored.begin());
    }
    AddToSums(stored);
    DoRowUpdated(row);
}

void TQXSimpleDataProvider::RemoveRow(int row)
{
    if (FValues.isEmpty())
        return;
    CheckRow(row);
    RemoveFromSums(FValues[row]);
    FValues.removeAt(row);
    DoRowRemoved(row);
}

void TQXSimpleDataProvider::RemoveRows(const QList<int> &rows)
{
    if (!RemoveListedRows(FValues, rows, [this](int row) { RemoveFromSums(FValues[row]); }))
        return;
    DoRowsRemoved(rows);
}

void TQXSimpleDataProvider::ClearRows()
{
    FValues.clear();
    for (TQXRunningSum &sum : FSums)
        sum.Clear();
    DoReset();
}

int TQXSimpleDataProvider::CompareValue(int field, int row1, int row2) const
{
    // Same rule as the base class, without copying the two values.
    CheckRow(row1);
    CheckRow(row2);
    CheckColumn(field);
    return TQXValue::Compare(FValues[row1][field], FValues[row2][field]);
}

bool TQXSimpleDataProvider::EqualsValue(int field, int row1, int row2) const
{
    return CompareValue(field, row1, row2) == 0;
}

TQXValue TQXSimpleDataProvider::GetSum(int field) const
{
    if (GetValueType(field) != ValueTypeNumeric)
        return TQXValue();
    return SettledSum(field).Value();
}

TQXValue TQXSimpleDataProvider::GetRangeSum(int field, std::span<const int> rows) const
{
    if (GetValueType(field) != ValueTypeNumeric)
        return TQXValue();
    CheckColumn(field);
    TQXRunningSum sum;
    for (int row : rows) {
        CheckRow(row);
        sum.Add(FValues[row][field]);
    }
    return sum.Value();
}

bool TQXSimpleDataProvider::GetSortKeys(int field, std::span<const int> rows, TQXSortKeys &keys) const
{
    CheckColumn(field);
    for (int row : rows)
        CheckRow(row);
    // CompareValue is TQXValue::Compare of the stored values, which is what the keys keep.
    keys.SetCells(rows.size(), [&](std::size_t k) -> const TQXValue & { return FValues[rows[k]][field]; });
    return true;
}

void TQXSimpleDataProvider::AddToSums(const TQXValueList &row)
{
    for (int i = 0; i < FColumnCount; ++i)
        if (FTypes[i] == ValueTypeNumeric)
            FSums[std::size_t(i)].Add(row[i]);
}

void TQXSimpleDataProvider::RemoveFromSums(const TQXValueList &row)
{
    for (int i = 0; i < FColumnCount; ++i)
        if (FTypes[i] == ValueTypeNumeric)
            FSums[std::size_t(i)].Remove(row[i]);
}

const TQXRunningSum &TQXSimpleDataProvider::SettledSum(int column) const
{
    TQXRunningSum &sum = FSums[std::size_t(column)];
    if (sum.NeedsRecompute()) {
        sum.Clear();
        for (const TQXValueList &row : FValues)
            sum.Add(row[column]);
        sum.Settle();
    }
    return sum;
}

void TQXSimpleDataProvider::InsertFieldSlots(int column, int count)
{
    for (TQXValueList &row : FValues)
        row.insert(column, count, TQXValue());
    FColumnCount += count;
}

void TQXSimpleDataProvider::InsertColumns(int column, const QStringList &fieldNames,
                                          const QList<TQXGridValueType> &valueTypes)
{
    if (column < 0 || column > FColumnCount)
        ColumnError(column);
    if (fieldNames.isEmpty())
        return;
    for (int i = 0; i < fieldNames.size(); ++i) {
        const TQXGridValueType type = i < valueTypes.size() ? valueTypes[i] : ValueTypeText;
        FFields.insert(column + i, fieldNames[i]);
        FTypes.insert(column + i, type);
    }
    FSums.insert(FSums.begin() + column, std::size_t(fieldNames.size()), TQXRunningSum());
    InsertFieldSlots(column, int(fieldNames.size()));
}

void TQXSimpleDataProvider::InsertColumns(int column, int count, const QString &fieldNames, const QString &valueTypes)
{
    if (column < 0 || column > FColumnCount)
        ColumnError(column);
    if (count <= 0)
        return;
    const QStringList names = SplitList(fieldNames);
    if (names.size() < count)
        throw EArgumentException(QStringLiteral("headers count must be larger than or equals to count."));
    for (int i = 0; i < count; ++i)
        if (names[i].trimmed().isEmpty())
            throw Exception(QStringLiteral("Field name should not be empty[%1]: %2").arg(i).arg(names[i]));
    const QStringList types = SplitList(valueTypes);
    TQXGridValueType previous = ValueTypeText;
    for (int i = 0; i < count; ++i) {
        TQXGridValueType type = previous;
        if (i < types.size()) {
            const QString code = types[i].toLower().trimmed();
            type = code == QLatin1String("n")   ? ValueTypeNumeric
                   : code == QLatin1String("d") ? ValueTypeDateTime
                   : code == QLatin1String("b") ? ValueTypeBool
                                                : ValueTypeText;
        }
        FFields.insert(column + i, names[i]);
        FTypes.insert(column + i, type);
        previous = type;
    }
    FSums.insert(FSums.begin() + column, std::size_t(count), TQXRunningSum());
    InsertFieldSlots(column, count);
}

void TQXSimpleDataProvider::RemoveColumns(int column, int count)
{
    CheckColumn(column);
    count = std::min(count, FColumnCount - column);
    if (count < 1)
        return;
    for (TQXValueList &row : FValues)
        row.remove(column, count);
    FFields.remove(column, count);
    FTypes.remove(column, count);
    FSums.erase(FSums.begin() + column, FSums.begin() + column + count);
    FColumnCount -= count;
}

} // namespace QXGrids
