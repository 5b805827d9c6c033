#include "SimpleDataProvider.h"
#include "RowRemoval_p.h"

#include <qxgrids/common/Exceptions.h>

#include <QRegularExpression>

#include <algorithm>

namespace QXGrids {

namespace {

// What a value adds to a running sum: its number, or 0 when it does not read as one.
double SumPart(const TQXValue &value)
{
    if (value.IsEmptyOrNull())
        return 0;
    if (value.IsNumeric())
        return value.AsDouble();
    double d;
    return value.IsString() && TryStrToFloat(value.StringRef(), d) ? d : 0;
}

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
    const TQXValue &old = FValues[row][column];
    if (TQXValue::Equals(old, value))
        return;
    const double delta = FTypes[column] == ValueTypeNumeric ? SumPart(value) - SumPart(old) : 0;
    FValues[row][column] = value;
    AdjustSum(column, delta);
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
    AdjustSums(newRow, +1);
    FValues.insert(row, std::move(newRow));
    DoRowInserted(row);
}

void TQXSimpleDataProvider::UpdateRow(int row, const TQXValueList &values)
{
    CheckRow(row);
    TQXValueList &stored = FValues[row];
    AdjustSums(stored, -1);
    if (values.isEmpty()) {
        std::fill(stored.begin(), stored.end(), TQXValue());
    } else {
        const int count = std::min(FColumnCount, int(values.size()));
        std::copy(values.constBegin(), values.constBegin() + count, stored.begin());
    }
    AdjustSums(stored, +1);
    DoRowUpdated(row);
}

void TQXSimpleDataProvider::RemoveRow(int row)
{
    if (FValues.isEmpty())
        return;
    CheckRow(row);
    AdjustSums(FValues[row], -1);
    FValues.removeAt(row);
    DoRowRemoved(row);
}

void TQXSimpleDataProvider::RemoveRows(const QList<int> &rows)
{
    if (!RemoveListedRows(FValues, rows, [this](int row) { AdjustSums(FValues[row], -1); }))
        return;
    DoRowsRemoved(rows);
}

void TQXSimpleDataProvider::ClearRows()
{
    FValues.clear();
    for (int i = 0; i < FColumnCount; ++i)
        if (FTypes[i] == ValueTypeNumeric && !FSums[i].IsEmpty())
            FSums[i] = TQXValue(0.0);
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
    return field >= 0 && field < FSums.size() ? FSums[field] : TQXValue();
}

TQXValue TQXSimpleDataProvider::GetRangeSum(int field, std::span<const int> rows) const
{
    TQXValue sum(0);
    if (GetValueType(field) != ValueTypeNumeric)
        return sum;
    CheckColumn(field);
    for (int row : rows) {
        CheckRow(row);
        sum = TQXValue::Add(sum, FValues[row][field]);
    }
    return sum;
}

void TQXSimpleDataProvider::AdjustSum(int column, double delta)
{
    if (FTypes[column] != ValueTypeNumeric || delta == 0)
        return;
    FSums[column] = TQXValue(SumPart(FSums[column]) + delta);
}

void TQXSimpleDataProvider::AdjustSums(const TQXValueList &row, double sign)
{
    for (int i = 0; i < FColumnCount; ++i)
        if (FTypes[i] == ValueTypeNumeric)
            AdjustSum(i, sign * SumPart(row[i]));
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
        FSums.insert(column + i, type == ValueTypeNumeric ? TQXValue(0) : TQXValue());
    }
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
        FSums.insert(column + i, TQXValue());
        previous = type;
    }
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
    FSums.remove(column, count);
    FColumnCount -= count;
}

} // namespace QXGrids
