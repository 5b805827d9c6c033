/*
 * Gives the base data provider its default behaviour: a read-only table of text fields with no
 * aggregates and no sort keys, whose equality and comparison read both cells through GetData. On
 * top of the virtual cell access it builds named access, which looks a field up by name and raises
 * for an unknown name, and block copies between providers, which clamp the copied block to what
 * fits in both tables. Update brackets are a single flag: BeginUpdate sets it, and EndUpdate
 * clears it and can send a reset. Each Do method sends one listener event through Notify, except
 * disposal, which goes straight to the listeners.
 */
#include "DataProvider.h"

#include <qxgrids/common/Exceptions.h>

#include <algorithm>
#include <vector>

namespace QXGrids {

void TQXGridDataEditOptions::AssignTo(TQXPersistent &dest) const
{
    // Copies the four edit flags; a target of any other class raises before anything is copied.
    auto *options = dynamic_cast<TQXGridDataEditOptions *>(&dest);
    if (!options)
        throw Exception(QStringLiteral("Dest is not a TQXGridDataEditOptions"));
    options->FUpadtable = FUpadtable;
    options->FAppendable = FAppendable;
    options->FInsertable = FInsertable;
    options->FDeletable = FDeletable;
}

TQXGridDataProvider::TQXGridDataProvider(QObject *owner) : QObject(owner) {}

TQXGridDataProvider::~TQXGridDataProvider() { Dispose(); }

void TQXGridDataProvider::Dispose()
{
    // DoDispose runs at most once, so a derived destructor that calls Dispose, followed by this
    // destructor, sends only one dispose event.
    if (FDisposed)
        return;
    FDisposed = true;
    DoDispose();
}

TQXGridValueType TQXGridDataProvider::GetValueType(int) const { return ValueTypeText; }
TQXValue TQXGridDataProvider::GetDefaultValue(int) const { return TQXValue(); }

// The lock is a flag, not a count: the first EndUpdate closes every nested BeginUpdate.
void TQXGridDataProvider::BeginUpdate() { FUpdateLock = true; }

void TQXGridDataProvider::EndUpdate(bool notify)
{
    // Without an open bracket EndUpdate does nothing, and sends no reset even when notify is true.
    if (!FUpdateLock)
        return;
    FUpdateLock = false;
    if (notify)
        DoReset();
}

// By default no row can be updated, appended, inserted or deleted, while every field counts as
// updatable.
bool TQXGridDataProvider::CanUpdateRow(int) const { return false; }
bool TQXGridDataProvider::CanAppendRow() const { return false; }
bool TQXGridDataProvider::CanInsertRow(int) const { return false; }
bool TQXGridDataProvider::CanDeleteRow(int) const { return false; }
bool TQXGridDataProvider::CanUpdateField(int) const { return true; }

bool TQXGridDataProvider::EqualsValue(int field, int row1, int row2) const
{
    return TQXValue::Equals(GetData(row1, field), GetData(row2, field));
}

int TQXGridDataProvider::CompareValue(int field, int row1, int row2) const
{
    // Builds both values through GetData; a provider can override this to compare without building
    // them, as the CSV provider does for numeric fields.
    return TQXValue::Compare(GetData(row1, field), GetData(row2, field));
}

TQXValue TQXGridDataProvider::GetSum(int) const { return TQXValue(); }
TQXValue TQXGridDataProvider::GetMax(int) const { return TQXValue(); }
TQXValue TQXGridDataProvider::GetMin(int) const { return TQXValue(); }
TQXValue TQXGridDataProvider::GetMean(int) const { return TQXValue(); }
TQXValue TQXGridDataProvider::GetVar(int) const { return TQXValue(); }
TQXValue TQXGridDataProvider::GetStdev(int) const { return TQXValue(); }
TQXValue TQXGridDataProvider::GetRangeSum(int, std::span<const int>) const { return TQXValue(); }
TQXValue TQXGridDataProvider::GetRangeMax(int, std::span<const int>) const { return TQXValue(); }
TQXValue TQXGridDataProvider::GetRangeMin(int, std::span<const int>) const { return TQXValue(); }
TQXValue TQXGridDataProvider::GetRangeMean(int, std::span<const int>) const { return TQXValue(); }
TQXValue TQXGridDataProvider::GetRangeVar(int, std::span<const int>) const { return TQXValue(); }
TQXValue TQXGridDataProvider::GetRangeStdev(int, std::span<const int>) const { return TQXValue(); }
bool TQXGridDataProvider::GetSortKeys(int, std::span<const int>, TQXSortKeys &) const { return false; }

// --- Named access --------------------------------------------------------------------------

namespace {

int FieldIndexOrRaise(const TQXGridDataProvider &provider, const QString &fieldName)
{
    const int index = provider.GetFieldIndex(fieldName);
    // Unknown names raise here instead of going on to read or write field -1.
    if (index < 0)
        throw Exception(fieldName + QStringLiteral(" is a invalid field name"));
    return index;
}

} // namespace

TQXValue TQXGridDataProvider::GetValue(int row, const QString &fieldName) const
{
    return GetData(row, FieldIndexOrRaise(*this, fieldName));
}

void TQXGridDataProvider::SetValue(int row, const QString &fieldName, const TQXValue &value)
{
    SetData(row, FieldIndexOrRaise(*this, fieldName), value);
}

// --- Block copies --------------------------------------------------------------------------

namespace {

void CheckCopyBounds(const TQXGridDataProvider *source, int sourceRow, const TQXGridDataProvider &dest, int row)
{
    // Only the start rows are checked here; the row and field counts are clamped afterwards by the
    // callers.
    if (!source)
        throw EArgumentNilException(QStringLiteral("source is nil"));
    if (sourceRow < 0 || sourceRow >= source->GetRowCount())
        throw EArgumentOutOfRangeException(QStringLiteral("source row is out of bounds: %1").arg(sourceRow));
    if (row < 0 || row >= dest.GetRowCount())
        throw EArgumentOutOfRangeException(QStringLiteral("row is out of bounds: %1").arg(row));
}

// Copies `rows` rows, pairing source field sourceFields[j] with destination field fields[j].
// A provider copying onto itself reads each source row whole before writing its destination
// row, and walks the rows away from the overlap (last first when copying downwards), so every
// source row is read before the copy overwrites it: the result is that of a copy through a
// temporary block, while holding only one row of values.
void CopyBlock(const TQXGridDataProvider &source, int sourceRow, TQXGridDataProvider &dest, int row, int rows,
               const std::vector<int> &sourceFields, const std::vector<int> &fields)
{
    // Example: copying rows 2 to 4 onto rows 3 to 5 of the same provider goes 4 to 5, then 3 to 4,
    // then 2 to 3; in forward order, row 3 would be overwritten before it was read.
    const bool downwards = &source == &dest && row > sourceRow;
    std::vector<TQXValue> values(sourceFields.size());
    for (int k = 0; k < rows; ++k) {
        const int i = downwards ? rows - 1 - k : k;
        // All fields of a row are read before any is written, which matters when the source and
        // destination fields of one row overlap.
        for (std::size_t j = 0; j < values.size(); ++j)
            values[j] = source.GetData(sourceRow + i, sourceFields[j]);
        for (std::size_t j = 0; j < values.size(); ++j)
            dest.SetData(row + i, fields[j], values[j]);
    }
}

// The fields of the names, every one checked before anything is copied.
std::vector<int> FieldIndices(const TQXGridDataProvider &provider, const QStringList &names, qsizetype count)
{
    std::vector<int> indices;
    indices.reserve(std::size_t(count));
    for (qsizetype j = 0; j < count; ++j)
        indices.push_back(FieldIndexOrRaise(provider, names[j]));
    return indices;
}

} // namespace

void TQXGridDataProvider::CopyValues(const TQXGridDataProvider *source, int sourceRow, int sourceRowCount,
                                     int sourceField, int sourceFieldCount, int row, int column)
{
    if (sourceRowCount <= 0 || sourceFieldCount <= 0)
        return;
    CheckCopyBounds(source, sourceRow, *this, row);
    // Clamped to the rows left in both tables: copying 10 rows from source row 95 of 100 onto
    // destination row 0 of 3 copies 3 rows.
    const int n = std::min({sourceRowCount, source->GetRowCount() - sourceRow, GetRowCount() - row});
    // Clamped the same way to the fields left after sourceField in the source and after column in
    // this provider.
    const int m = std::min({sourceFieldCount, source->GetFieldCount() - sourceField, GetFieldCount() - column});
    // A negative field start would read or write outside a table: nothing overlaps then.
    if (sourceField < 0 || column < 0 || m <= 0)
        return;
    std::vector<int> sourceFields, fields;
    for (int j = 0; j < m; ++j) {
        sourceFields.push_back(sourceField + j);
        fields.push_back(column + j);
    }
    CopyBlock(*source, sourceRow, *this, row, n, sourceFields, fields);
}

void TQXGridDataProvider::CopyValues(const TQXGridDataProvider *source, int row, int rowCount, int field, int fieldCount)
{
    // The same row and field serve as both source and destination position.
    CopyValues(source, row, rowCount, field, fieldCount, row, field);
}

void TQXGridDataProvider::CopyValues(const TQXGridDataProvider *source, int row, int field, int fieldCount)
{
    CopyValues(source, row, 1, field, fieldCount, row, field);
}

void TQXGridDataProvider::CopyValues(const TQXGridDataProvider *source, int sourceRow, int sourceRowCount,
                                     const QStringList &sourceFields, int row, const QStringList &fields)
{
    if (sourceRowCount <= 0 || sourceFields.isEmpty())
        return;
    CheckCopyBounds(source, sourceRow, *this, row);
    const int n = std::min({sourceRowCount, source->GetRowCount() - sourceRow, GetRowCount() - row});
    // Names are paired by position, and the extra names in the longer list are ignored: three
    // source names and two destination names copy two fields.
    const qsizetype m = std::min(sourceFields.size(), fields.size());
    // Both lists are resolved before any row is written, so an unknown name raises with nothing
    // changed.
    const std::vector<int> from = FieldIndices(*source, sourceFields, m);
    const std::vector<int> to = FieldIndices(*this, fields, m);
    CopyBlock(*source, sourceRow, *this, row, n, from, to);
}

void TQXGridDataProvider::CopyValues(const TQXGridDataProvider *source, int sourceRow, const QStringList &sourceFields,
                                     int row, const QStringList &fields)
{
    CopyValues(source, sourceRow, 1, sourceFields, row, fields);
}

void TQXGridDataProvider::CopyValues(const TQXGridDataProvider *source, int row, int rowCount, const QStringList &fields)
{
    CopyValues(source, row, rowCount, fields, row, fields);
}

void TQXGridDataProvider::CopyValues(const TQXGridDataProvider *source, int row, const QStringList &fields)
{
    CopyValues(source, row, 1, fields, row, fields);
}

// --- Default rows --------------------------------------------------------------------------

TQXValueList TQXGridDataProvider::CreateDefRowData() const
{
    TQXValueList row;
    const int count = GetFieldCount();
    row.reserve(count);
    for (int field = 0; field < count; ++field) {
        // Default values by type: "" for text, false for Boolean, and 0 for numeric and date-time.
        switch (GetValueType(field)) {
        case ValueTypeText: row.append(TQXValue(QString(""))); break;
        case ValueTypeBool: row.append(TQXValue(false)); break;
        case ValueTypeNumeric:
        case ValueTypeDateTime: row.append(TQXValue(0)); break;
        }
    }
    return row;
}

QList<TQXValueList> TQXGridDataProvider::CreateDefTableData(int rowCount) const
{
    QList<TQXValueList> table;
    if (rowCount <= 0)
        return table;
    // One default row is built and copied into every table row, so GetValueType is asked once per
    // field, not once per cell.
    const TQXValueList row = CreateDefRowData();
    table.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i)
        table.append(row);
    return table;
}

TQXValueList TQXGridDataProvider::CreateRowData(std::initializer_list<TQXValue> values) { return TQXValueList(values); }

QList<TQXValueList> TQXGridDataProvider::CreateTableData(int rowCount, std::initializer_list<TQXValue> values)
{
    QList<TQXValueList> table;
    const TQXValueList row(values);
    // A count of zero or less runs the loop no times and gives an empty table.
    for (int i = 0; i < rowCount; ++i)
        table.append(row);
    return table;
}

// --- Notifications -------------------------------------------------------------------------

// Told even inside an update bracket: a listener must never keep a provider that is gone.
void TQXGridDataProvider::DoDispose() { FListeners.Notify([](TQXGridDataChangeListener &l) { l.OnDataDispose(); }); }
void TQXGridDataProvider::DoReset() { Notify([](TQXGridDataChangeListener &l) { l.OnDataReset(); }); }
void TQXGridDataProvider::DoRefresh() { Notify([](TQXGridDataChangeListener &l) { l.OnDataRefresh(); }); }
void TQXGridDataProvider::DoRowStateChanged(int row) { Notify([row](TQXGridDataChangeListener &l) { l.OnDataRowStateChanged(row); }); }
void TQXGridDataProvider::DoRowInserted(int row) { Notify([row](TQXGridDataChangeListener &l) { l.OnDataRowInserted(row); }); }
void TQXGridDataProvider::DoRowRemoved(int row) { Notify([row](TQXGridDataChangeListener &l) { l.OnDataRowRemoved(row); }); }
void TQXGridDataProvider::DoRowsRemoved(const QList<int> &rows) { Notify([&rows](TQXGridDataChangeListener &l) { l.OnDataRowsRemoved(rows); }); }
void TQXGridDataProvider::DoRowUpdated(int row) { Notify([row](TQXGridDataChangeListener &l) { l.OnDataRowUpdated(row); }); }
void TQXGridDataProvider::DoValueChanged(int row, int field)
{
    Notify([row, field](TQXGridDataChangeListener &l) { l.OnDataValueChanged(row, field); });
}

} // namespace QXGrids
