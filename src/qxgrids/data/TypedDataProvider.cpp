/*
 * Keeps a table as one typed pool per field, with FRowCount rows and a byte of row state per row
 * in FRowStates. That state list may be shorter than the table. Pools are sized to FRowCount only
 * outside loading and design time; Loaded catches up once loading ends. Writes take two steps,
 * Prepare and then Store. Every conversion therefore runs, and can raise, before any event fires
 * or any column changes. Each change first calls the matching base-class Do* notification, then
 * the optional On* callback. Cells and CellByName hand out one shared cell object, pointed at a
 * new row and field on each call.
 */
#include "TypedDataProvider.h"

#include <qxgrids/common/Exceptions.h>

#include <algorithm>

namespace QXGrids {

namespace {

// Formats the row into the message and throws; marked noreturn and cold so callers such as
// CheckRow keep the throw off their normal path.
[[noreturn, gnu::cold]] void RowError(const char *format, int row)
{
    throw EArgumentOutOfRangeException(QString::fromLatin1(format).arg(row));
}

} // namespace

// --- Field ---------------------------------------------------------------------------------

TQXOrvoGridDataField::TQXOrvoGridDataField() : FPool(std::make_unique<TQXOrvoGridDataPool>(odtText, 0)) {}

// The pool is built at once from the declared type and length; the unsigned length is cast to int
// for it.
TQXOrvoGridDataField::TQXOrvoGridDataField(const QString &name, TQXOrvoGridDataType dataType, uint length)
    : FPool(std::make_unique<TQXOrvoGridDataPool>(dataType, int(length))), FName(name), FDataType(dataType),
      FLength(length)
{
}

// Only a field held by a TQXOrvoGridDataFieldCollection reaches a provider; a free field answers
// null.
TQXOrvoGridDataProvider *TQXOrvoGridDataField::GetProvider() const
{
    auto *fields = dynamic_cast<TQXOrvoGridDataFieldCollection *>(GetCollection());
    return fields ? fields->GetProvider() : nullptr;
}

void TQXOrvoGridDataField::SetName(const QString &value)
{
    // Setting the same name again returns early, so no Changed notification and no reset follow.
    if (value == FName)
        return;
    FName = value;
    Changed(false);
}

void TQXOrvoGridDataField::SetDesignValue(const QString &value)
{
    // As with the name, only a real change calls Changed.
    if (value == FDesignValue)
        return;
    FDesignValue = value;
    Changed(false);
}

bool TQXOrvoGridDataField::CanChangeLayout() const
{
    // Layout may change only when no live rows can be lost: no provider, or one that is loading or
    // designing.
    const TQXOrvoGridDataProvider *provider = GetProvider();
    return !provider || provider->IsLoading() || provider->GetDesigning();
}

void TQXOrvoGridDataField::SetDataType(TQXOrvoGridDataType value)
{
    if (value == FDataType)
        return;
    if (!CanChangeLayout())
        throw Exception(QStringLiteral("Can not change data field's data type"));
    // The type is set before ReplacePool, which builds the new pool from FDataType; old values are
    // dropped, not converted.
    FDataType = value;
    ReplacePool();
}

void TQXOrvoGridDataField::SetLength(uint value)
{
    if (value == FLength)
        return;
    if (!CanChangeLayout())
        throw Exception(QStringLiteral("Can not change data field's length"));
    // The length is stored first because ReplacePool reads FLength for the new pool.
    FLength = value;
    ReplacePool();
}

void TQXOrvoGridDataField::ReplacePool()
{
    // The fresh pool holds no rows; it is sized to the table only for a live provider, while
    // loading leaves that to Loaded.
    FPool = std::make_unique<TQXOrvoGridDataPool>(FDataType, int(FLength));
    const TQXOrvoGridDataProvider *provider = GetProvider();
    if (provider && !provider->IsLoading() && !provider->GetDesigning())
        FPool->SetCount(provider->GetRowCount());
    Changed(false);
}

// --- Field collection ----------------------------------------------------------------------

TQXOrvoGridDataField *TQXOrvoGridDataFieldCollection::Add(const QString &fieldName, TQXOrvoGridDataType dataType,
                                                          uint length)
{
    return Add(std::make_unique<TQXOrvoGridDataField>(fieldName, dataType, length));
}

void TQXOrvoGridDataFieldCollection::Update(TQXCollectionItem *item)
{
    // The base update runs first, then the owner resets its views through FieldsChanged.
    TQXCollectionBase::Update(item);
    if (FOwner)
        FOwner->FieldsChanged();
}

void TQXOrvoGridDataFieldCollection::Notify(TQXCollectionItem *item, TQXCollectionNotification action)
{
    TQXCollectionBase::Notify(item, action);
    // A field added to a live provider gets one null slot per existing row, so GetData on it stays
    // in bounds.
    if (action == TQXCollectionNotification::Added && FOwner && !FOwner->IsLoading() && !FOwner->GetDesigning())
        static_cast<TQXOrvoGridDataField *>(item)->Pool().SetCount(FOwner->GetRowCount());
}

// --- Cell ----------------------------------------------------------------------------------

void TQXOrvoGridDataCell::SetValue(const TQXValue &value) { FProvider->WriteValue(FField, FRow, value); }

// --- Provider ------------------------------------------------------------------------------

TQXOrvoGridDataProvider::TQXOrvoGridDataProvider(QObject *owner)
    : TQXGridDataProvider(owner), FFields(std::make_unique<TQXOrvoGridDataFieldCollection>(this)),
      FCell(std::make_unique<TQXOrvoGridDataCell>(this))
{
}

TQXOrvoGridDataProvider::~TQXOrvoGridDataProvider()
{
    // FDestroying is set before the fields are freed, so a collection Update during teardown
    // reaches FieldsChanged but triggers no DoReset.
    Dispose();
    FDestroying = true;
    FCell.reset();
    FFields.reset();
}

void TQXOrvoGridDataProvider::FieldsChanged()
{
    if (!IsLoading() && !FDestroying)
        DoReset();
}

TQXOrvoGridDataField *TQXOrvoGridDataProvider::FieldAt(int field) const
{
    if (field < 0 || field >= GetFieldCount())
        throw EArgumentOutOfRangeException(QStringLiteral("Field %1 is invalid index.").arg(field));
    return FFields->Items(field);
}

inline void TQXOrvoGridDataProvider::CheckRow(int row) const
{
    // The unsigned cast folds both bounds into one test: row -1 becomes 4294967295, which is never
    // below FRowCount.
    if (unsigned(row) >= unsigned(FRowCount)) [[unlikely]]
        RowError("Row %1 is invalid index.", row);
}

void TQXOrvoGridDataProvider::SizeColumns()
{
    for (TQXOrvoGridDataField *field : *FFields)
        field->Pool().SetCount(FRowCount);
    // resize both grows and truncates the states, so they end up exactly FRowCount long, with new
    // rows in state None.
    FRowStates.resize(std::size_t(FRowCount), std::uint8_t(RowStateNone));
}

void TQXOrvoGridDataProvider::SetRowCount(int value)
{
    // A negative count is clamped to zero.
    value = std::max(value, 0);
    if (value == FRowCount)
        return;
    FRowCount = value;
    if (IsLoading())
        return;  // Loaded() sizes the columns
    // Sized even inside an update bracket: columns shorter than RowCount would be read out of
    // bounds. The reset is dropped by the lock as usual.
    if (!FDesigning)
        SizeColumns();
    if (IsUpdateLocked())
        return;
    DoReset();
    if (OnRowCountChange)
        OnRowCountChange(this);
}

void TQXOrvoGridDataProvider::Loaded()
{
    TQXGridDataProvider::Loaded();
    if (!FDesigning && GetFieldCount() > 0)
        SizeColumns();
}

QStringList TQXOrvoGridDataProvider::GetFieldNames() const
{
    QStringList names;
    for (const TQXOrvoGridDataField *field : *FFields)
        names << field->GetName();
    return names;
}

QString TQXOrvoGridDataProvider::GetFieldName(int field) const
{
    return field >= 0 && field < GetFieldCount() ? FFields->Items(field)->GetName() : QString();
}

int TQXOrvoGridDataProvider::GetFieldIndex(const QString &fieldName) const
{
    // Scans from the last field, so among case-insensitive duplicate names the last one wins,
    // whereas GetFieldByName returns the first.
    for (int i = GetFieldCount() - 1; i >= 0; --i)
        if (FFields->Items(i)->GetName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TQXOrvoGridDataField *TQXOrvoGridDataProvider::GetFieldByName(const QString &fieldName) const
{
    for (TQXOrvoGridDataField *field : *FFields)
        if (field->GetName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return field;
    return nullptr;
}

TQXGridValueType TQXOrvoGridDataProvider::GetValueType(int field) const
{
    // An out-of-range field reads as text instead of throwing; every type from byte to float maps
    // to numeric.
    if (field < 0 || field >= GetFieldCount())
        return ValueTypeText;
    switch (FFields->Items(field)->GetDataType()) {
    case odtText: return ValueTypeText;
    case odtBool: return ValueTypeBool;
    case odtDate: return ValueTypeDateTime;
    default: return ValueTypeNumeric;
    }
}

TQXValue TQXOrvoGridDataProvider::GetDefaultValue(int field) const { return FieldAt(field)->GetDefaultValue(); }

TQXValue TQXOrvoGridDataProvider::GetData(int row, int field) const
{
    const TQXOrvoGridDataField *f = FieldAt(field);
    // At design time any row number, even an invalid one, reads the field's design value.
    if (FDesigning)
        return TQXValue(f->GetDesignValue());
    CheckRow(row);
    return f->Pool().GetValue(row);
}

void TQXOrvoGridDataProvider::SetData(int row, int field, const TQXValue &value)
{
    TQXOrvoGridDataField *f = FieldAt(field);
    CheckRow(row);
    WriteValue(f, row, value);
}

void TQXOrvoGridDataProvider::WriteValue(TQXOrvoGridDataField *field, int row, const TQXValue &value)
{
    CheckRow(row);
    TQXOrvoGridDataPool &pool = field->Pool();
    // Converted first: a value the column cannot hold raises before anything is told or stored.
    const TQXOrvoGridDataPool::Prepared prepared = pool.Prepare(value);
    (void)pool.IsNull(row);  // the row must exist in the column too
    // OnValueUpdating runs before the store, so the handler still sees the old value; if it
    // throws, nothing is stored or announced.
    if (OnValueUpdating)
        OnValueUpdating(field, row, value);
    pool.Store(row, prepared);
    DoValueChanged(row, field->GetIndex());
    if (OnValueUpdate)
        OnValueUpdate(field, row);
}

TQXValueList TQXOrvoGridDataProvider::GetRow(int row) const
{
    TQXValueList values;
    const int count = GetFieldCount();
    // Each value goes through GetData, so an invalid row throws and design time yields design
    // values.
    values.reserve(count);
    for (int field = 0; field < count; ++field)
        values.append(GetData(row, field));
    return values;
}

TQXGridDataRowState TQXOrvoGridDataProvider::GetRowState(int row) const
{
    // Rows past the end of the state list read as None rather than raising.
    if (row < 0 || std::size_t(row) >= FRowStates.size())
        return RowStateNone;
    return TQXGridDataRowState(FRowStates[std::size_t(row)]);
}

void TQXOrvoGridDataProvider::InsertRow(int row, const TQXValueList &values)
{
    if (row < 0 || row > FRowCount)
        RowError("Row %1 is invalid inserting index.", row);
    // With no fields the call returns without adding a row; FRowCount stays as it was.
    const int count = GetFieldCount();
    if (count == 0)
        return;
    std::vector<TQXOrvoGridDataPool::Prepared> prepared;
    prepared.reserve(std::size_t(count));
    // Every value is converted before any pool grows, so a failed conversion leaves all columns
    // the same length. A missing or Empty value takes the field's default.
    for (int i = 0; i < count; ++i) {
        const TQXOrvoGridDataField *field = FFields->Items(i);
        const bool given = i < values.size() && !values[i].IsEmpty();
        prepared.push_back(field->Pool().Prepare(given ? values[i] : field->GetDefaultValue()));
    }
    for (int i = 0; i < count; ++i) {
        TQXOrvoGridDataPool &pool = FFields->Items(i)->Pool();
        pool.Insert(row);
        pool.Store(row, prepared[std::size_t(i)]);
    }
    FRowStates.insert(FRowStates.begin() + std::min<std::ptrdiff_t>(row, std::ptrdiff_t(FRowStates.size())),
                      std::uint8_t(RowStateCreated));
    ++FRowCount;
    DoRowInserted(row);
    if (OnRowsInsert)
        OnRowsInsert(this, row, 1);
}

int TQXOrvoGridDataProvider::AppendRow(const TQXValueList &values)
{
    // The new row's index is the old row count, since InsertRow puts it at the end.
    const int row = FRowCount;
    InsertRow(row, values);
    return row;
}

void TQXOrvoGridDataProvider::RemoveRow(int row)
{
    if (row < 0 || row >= FRowCount)
        RowError("Row %1 is invalid deleting index.", row);
    // Each pool drops the row; the state is erased only when the state list reaches that row.
    for (int i = GetFieldCount() - 1; i >= 0; --i)
        FFields->Items(i)->Pool().Delete(row, 1);
    if (std::size_t(row) < FRowStates.size())
        FRowStates.erase(FRowStates.begin() + row);
    --FRowCount;
    DoRowRemoved(row);
    if (OnRowsDelete)
        OnRowsDelete(this, row, 1);
}

void TQXOrvoGridDataProvider::RemoveRows(const QList<int> &rows)
{
    std::vector<int> doomed;
    doomed.reserve(std::size_t(rows.size()));
    // Rows out of range are dropped without error. Sorting and dedup then give DeleteSorted what
    // it needs: ascending indices, each once, all in range.
    for (int row : rows)
        if (row >= 0 && row < FRowCount)
            doomed.push_back(row);
    if (!std::is_sorted(doomed.begin(), doomed.end()))  // a grid hands its selection over in order
        std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    if (doomed.empty())
        return;
    for (int i = GetFieldCount() - 1; i >= 0; --i)
        FFields->Items(i)->Pool().DeleteSorted(doomed);
    // The row states may be shorter than the table: only the rows they hold move, a run of
    // kept rows at a time.
    const std::size_t states = FRowStates.size();
    // States before the first doomed row stay where they are. Trace six states with doomed rows
    // {1,3}: kept starts at 1, state 2 moves to 1, states 4 and 5 move to 2 and 3, and the list is
    // cut to 4.
    std::size_t kept = std::min<std::size_t>(std::size_t(doomed.front()), states);
    for (std::size_t i = 0; i < doomed.size() && std::size_t(doomed[i]) < states; ++i) {
        const std::size_t from = std::size_t(doomed[i]) + 1;
        const std::size_t to = std::min(i + 1 < doomed.size() ? std::size_t(doomed[i + 1]) : states, states);
        if (to > from) {
            std::copy(FRowStates.begin() + std::ptrdiff_t(from), FRowStates.begin() + std::ptrdiff_t(to),
                      FRowStates.begin() + std::ptrdiff_t(kept));
            kept += to - from;
        }
    }
    FRowStates.resize(kept);
    FRowCount -= int(doomed.size());
    // DoRowsRemoved gets the caller's list unfiltered. OnRowsDelete fires from the highest row
    // down, so {1,3} reports 3 then 1, and each index is still valid when deleting one row at a
    // time.
    DoRowsRemoved(rows);
    if (OnRowsDelete)
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
            OnRowsDelete(this, *it, 1);
}

void TQXOrvoGridDataProvider::UpdateRow(int row, const TQXValueList &values)
{
    CheckRow(row);
    const int count = GetFieldCount();
    if (count == 0)
        return;
    // Empty values clear the row; otherwise the first values replace the first fields.
    const int n = values.isEmpty() ? count : std::min(count, int(values.size()));
    std::vector<TQXOrvoGridDataPool::Prepared> prepared;
    prepared.resize(std::size_t(n));
    if (!values.isEmpty())
        for (int i = 0; i < n; ++i)
            prepared[std::size_t(i)] = FFields->Items(i)->Pool().Prepare(values[i]);
    if (OnRowUpdating)
        OnRowUpdating(this, row, values);
    for (int i = 0; i < n; ++i)
        FFields->Items(i)->Pool().Store(row, prepared[std::size_t(i)]);
    // Only an untouched row becomes Updated; a Created row keeps its state.
    if (GetRowState(row) == RowStateNone)
        SetRowState(row, RowStateUpdated);
    DoRowUpdated(row);
    if (OnRowUpdate)
        OnRowUpdate(this, row);
}

void TQXOrvoGridDataProvider::SetRowState(int row, TQXGridDataRowState state)
{
    CheckRow(row);
    // A row past the state list is ignored, and an unchanged state fires nothing.
    if (std::size_t(row) >= FRowStates.size() || TQXGridDataRowState(FRowStates[std::size_t(row)]) == state)
        return;
    FRowStates[std::size_t(row)] = std::uint8_t(state);
    DoRowStateChanged(row);
    if (OnRowStateChange)
        OnRowStateChange(this, row);
}

void TQXOrvoGridDataProvider::ClearStates()
{
    // Each row that changes fires its own notification; OnRowStatesClear follows once at the end.
    for (int row = int(FRowStates.size()) - 1; row >= 0; --row)
        SetRowState(row, RowStateNone);
    if (OnRowStatesClear)
        OnRowStatesClear(this);
}

TQXValue TQXOrvoGridDataProvider::GetSum(int field) const
{
    // An invalid field answers Empty instead of throwing.
    if (field < 0 || field >= GetFieldCount())
        return TQXValue();
    return FFields->Items(field)->Pool().GetSum();
}

namespace {

// The largest (sign 1) or smallest (sign -1) non-null number of a column.
TQXValue Extreme(const TQXOrvoGridDataPool &pool, int sign)
{
    const TQXOrvoGridDataType type = pool.GetDataType();
    // Text and bool columns have no extreme and answer Empty, as does a column of only nulls.
    if (type == odtText || type == odtBool)
        return TQXValue();
    TQXValue best;
    for (int row = 0; row < pool.GetCount(); ++row) {
        if (pool.IsNull(row))
            continue;
        const TQXValue value = pool.GetValue(row);
        // Only a strictly greater (or smaller) value replaces the best, so among ties the first
        // row's value is kept.
        if (best.IsEmpty() || TQXValue::Compare(value, best) == sign)
            best = value;
    }
    return best;
}

} // namespace

TQXValue TQXOrvoGridDataProvider::GetMax(int field) const
{
    return field >= 0 && field < GetFieldCount() ? Extreme(FFields->Items(field)->Pool(), 1) : TQXValue();
}

TQXValue TQXOrvoGridDataProvider::GetMin(int field) const
{
    return field >= 0 && field < GetFieldCount() ? Extreme(FFields->Items(field)->Pool(), -1) : TQXValue();
}

TQXValue TQXOrvoGridDataProvider::GetRangeSum(int field, std::span<const int> rows) const
{
    const TQXOrvoGridDataPool &pool = FieldAt(field)->Pool();
    // Every row is checked before the pool adds anything, so a bad row throws before any partial
    // sum is made.
    for (int row : rows)
        CheckRow(row);
    return pool.GetRangeSum(rows);
}

bool TQXOrvoGridDataProvider::GetSortKeys(int field, std::span<const int> rows, TQXSortKeys &keys) const
{
    // At design time every row reads the field's design value: nothing to sort.
    if (FDesigning)
        return false;
    const TQXOrvoGridDataPool &pool = FieldAt(field)->Pool();
    for (int row : rows)
        CheckRow(row);
    pool.GetSortKeys(rows, keys);  // CompareValue compares the pool's values (GetData)
    return true;
}

TQXOrvoGridDataCell &TQXOrvoGridDataProvider::Cells(int row, int field)
{
    // The row is not checked here; a write through the cell reaches WriteValue, which checks it.
    // The one cell is shared, so a reference kept from an earlier call follows the latest row and
    // field.
    if (field < 0 || field >= GetFieldCount())
        throw Exception(QStringLiteral("Invalid field index: %1").arg(field));
    FCell->FRow = row;
    FCell->FField = FFields->Items(field);
    return *FCell;
}

TQXOrvoGridDataCell &TQXOrvoGridDataProvider::CellByName(int row, const QString &fieldName)
{
    // Lookup is case-insensitive and takes the first field with a matching name.
    TQXOrvoGridDataField *field = GetFieldByName(fieldName);
    if (!field)
        throw Exception(QStringLiteral("Invalid field name: ") + fieldName);
    FCell->FRow = row;
    FCell->FField = field;
    return *FCell;
}

} // namespace QXGrids
