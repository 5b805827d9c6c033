#include "ItemModelDataProvider.h"
#include "HandedVariant_p.h"

#include <qxgrids/common/Exceptions.h>

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace QXGrids {

namespace {

[[noreturn, gnu::noinline, gnu::cold]] void RowError(int row)
{
    throw EArgumentOutOfRangeException(QStringLiteral("Row %1 is invalid index.").arg(row));
}

[[noreturn, gnu::noinline, gnu::cold]] void ColumnError(int column)
{
    throw EArgumentOutOfRangeException(QStringLiteral("Column %1 is invalid index.").arg(column));
}

[[noreturn, gnu::noinline, gnu::cold]] void Refused(const QString &what)
{
    throw EInvalidOperation(what);
}

// Julian day of 1899-12-30, day 0 of cell date-times.
constexpr qint64 DayZero = 2415019;

// Rows without a value in a column that the type guess looks at before settling on text.
constexpr int GuessRowLimit = 1000;

TQXGridValueType TypeOf(const TQXValue &value)
{
    switch (value.Kind()) {
    case TQXValueKind::Boolean:
        return ValueTypeBool;
    case TQXValueKind::Integer:
    case TQXValueKind::Int64:
    case TQXValueKind::Double:
    case TQXValueKind::Currency:
        return ValueTypeNumeric;
    case TQXValueKind::DateTime:
        return ValueTypeDateTime;
    default:
        return ValueTypeText;
    }
}

// Restores a member on leaving the scope, so a listener that throws cannot leave rows hidden.
template <class T>
struct Restore {
    T &ref;
    T saved;
    explicit Restore(T &r) : ref(r), saved(r) {}
    ~Restore() { ref = saved; }
};

} // namespace

TQXItemModelDataProvider::TQXItemModelDataProvider(QAbstractItemModel *model, QObject *owner)
    : TQXGridDataProvider(owner)
{
    FModel = model;
    Connect();
}

TQXItemModelDataProvider::~TQXItemModelDataProvider() { Dispose(); }

void TQXItemModelDataProvider::SetModel(QAbstractItemModel *model)
{
    if (model == FModel)
        return;
    if (FModel)
        disconnect(FModel, nullptr, this, nullptr);
    FModel = model;
    FSetTypes.clear();
    FGuessedTypes.clear();
    FGuessFound.clear();
    Connect();
    DoReset();
}

void TQXItemModelDataProvider::Connect()
{
    QAbstractItemModel *m = FModel;
    if (!m)
        return;
    using M = QAbstractItemModel;
    connect(m, &QObject::destroyed, this, &TQXItemModelDataProvider::ModelDestroyed);
    connect(m, &M::rowsInserted, this, &TQXItemModelDataProvider::RowsInserted);
    connect(m, &M::rowsAboutToBeRemoved, this, &TQXItemModelDataProvider::RowsAboutToBeRemoved);
    connect(m, &M::rowsRemoved, this, &TQXItemModelDataProvider::RowsRemoved);
    connect(m, &M::dataChanged, this, &TQXItemModelDataProvider::DataChanged);
    connect(m, &M::rowsMoved, this,
            [this](const QModelIndex &parent, int, int, const QModelIndex &destination, int) {
                // A move within the top level keeps the row count: the rows are rebuilt. A move
                // into or out of it changes the count without a row-by-row account.
                if (!parent.isValid() && !destination.isValid())
                    DoRefresh();
                else if (!parent.isValid() || !destination.isValid())
                    DoReset();
            });
    connect(m, &M::layoutChanged, this,
            [this](const QList<QPersistentModelIndex> &parents, M::LayoutChangeHint) {
                const bool topLevel = parents.isEmpty()
                                      || std::any_of(parents.begin(), parents.end(),
                                                     [](const QPersistentModelIndex &p) { return !p.isValid(); });
                if (topLevel)
                    DoRefresh();
            });
    connect(m, &M::modelReset, this, [this] {
        FGuessedTypes.clear();
        FGuessFound.clear();
        DoReset();
    });
    connect(m, &M::headerDataChanged, this, [this](Qt::Orientation orientation, int, int) {
        if (orientation == Qt::Horizontal)
            DoReset();
    });
    // Field indices shift: the types set by index no longer fit. Columns of child rows do not count.
    const auto columnsChanged = [this](const QModelIndex &parent) {
        if (parent.isValid())
            return;
        FSetTypes.clear();
        FGuessedTypes.clear();
        FGuessFound.clear();
        DoReset();
    };
    connect(m, &M::columnsInserted, this, [columnsChanged](const QModelIndex &parent, int, int) { columnsChanged(parent); });
    connect(m, &M::columnsRemoved, this, [columnsChanged](const QModelIndex &parent, int, int) { columnsChanged(parent); });
    connect(m, &M::columnsMoved, this,
            [columnsChanged](const QModelIndex &parent, int, int, const QModelIndex &destination, int) {
                columnsChanged(parent.isValid() ? destination : parent);
            });
}

void TQXItemModelDataProvider::ModelDestroyed()
{
    // Only the QObject part of the model is left: never call into it again.
    FModel = nullptr;
    FHiddenCount = 0;
    FGhostCount = 0;
    FGhostValues.clear();
    FSetTypes.clear();
    FGuessedTypes.clear();
    FGuessFound.clear();
    DoReset();
}

// ---- reading -------------------------------------------------------------------------------

int TQXItemModelDataProvider::GetRowCount() const
{
    return FModel ? FModel->rowCount() - FHiddenCount + FGhostCount : 0;
}

int TQXItemModelDataProvider::GetFieldCount() const { return FModel ? FModel->columnCount() : 0; }

QString TQXItemModelDataProvider::GetFieldName(int field) const
{
    if (!FModel || field < 0 || field >= FModel->columnCount())
        return QString();
    return FModel->headerData(field, Qt::Horizontal, Qt::DisplayRole).toString();
}

QStringList TQXItemModelDataProvider::GetFieldNames() const
{
    QStringList names;
    for (int i = 0, n = GetFieldCount(); i < n; ++i)
        names << GetFieldName(i);
    return names;
}

int TQXItemModelDataProvider::GetFieldIndex(const QString &fieldName) const
{
    for (int i = 0, n = GetFieldCount(); i < n; ++i)
        if (GetFieldName(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TQXItemModelDataProvider::SetValueType(int field, std::optional<TQXGridValueType> type)
{
    if (field < 0 || field >= GetFieldCount())
        ColumnError(field);
    if (FSetTypes.size() <= std::size_t(field))
        FSetTypes.resize(std::size_t(field) + 1);
    FSetTypes[std::size_t(field)] = type;
}

TQXGridValueType TQXItemModelDataProvider::GetValueType(int field) const
{
    if (field < 0 || field >= GetFieldCount())
        return ValueTypeText;
    const auto f = std::size_t(field);
    if (f < FSetTypes.size() && FSetTypes[f])
        return *FSetTypes[f];
    if (FGuessedTypes.size() <= f) {
        FGuessedTypes.resize(f + 1);
        FGuessFound.resize(f + 1, false);
    }
    if (!FGuessedTypes[f]) {
        TQXGridValueType guess = ValueTypeText;
        bool found = false;
        const int rows = std::min(FModel->rowCount(), GuessRowLimit);
        for (int r = 0; r < rows && !found; ++r) {
            const TQXValue value = ModelValue(r, field);
            if (value.IsEmptyOrNull() || (value.IsString() && value.StringRef().isEmpty()))
                continue;
            guess = TypeOf(value);
            found = true;
        }
        FGuessedTypes[f] = guess;
        FGuessFound[f] = found;
    }
    return *FGuessedTypes[f];
}

void TQXItemModelDataProvider::ForgetUnresolvedTypes()
{
    for (std::size_t f = 0; f < FGuessedTypes.size(); ++f)
        if (!FGuessFound[f])
            FGuessedTypes[f].reset();
}

inline int TQXItemModelDataProvider::MapRow(int row) const
{
    if (FHiddenCount == 0 && FGhostCount == 0) [[likely]]
        return row;
    if (FHiddenCount != 0)
        return row < FHiddenFirst ? row : row + FHiddenCount;
    if (row < FGhostFirst)
        return row;
    if (row < FGhostFirst + FGhostCount)
        return -1 - (row - FGhostFirst);
    return row - FGhostCount;
}

inline void TQXItemModelDataProvider::CheckRow(int row) const
{
    if (unsigned(row) >= unsigned(GetRowCount())) [[unlikely]]
        RowError(row);
}

inline void TQXItemModelDataProvider::CheckCell(int row, int field) const
{
    CheckRow(row);
    if (unsigned(field) >= unsigned(FModel->columnCount())) [[unlikely]]
        ColumnError(field);
}

TQXValue TQXItemModelDataProvider::ModelValue(int modelRow, int field) const
{
    return IndexValue(FModel->index(modelRow, field));
}

namespace {

// The kinds the fast path leaves: date-times and the general conversion.
[[gnu::noinline]] TQXValue OtherValue(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime && !static_cast<const QDateTime *>(v.constData())->isValid())
        return TQXValue();
    return TQXValue::FromVariant(v);
}

// A cell value from a valid variant of type `type`. The variant is read in place through its
// content (Qt 6's public variant layout, QVariant::data_ptr): typeId() and constData() would
// cost an out-of-line call and a storage test per cell. The common types convert as
// TQXValue::FromVariant would; they all live inside the variant, so a string is the variant's
// own and is taken over, not shared, and the variant is left spent. A plain date is a whole day
// number: the general conversion goes through the local time zone's midnight, a time-zone
// lookup per cell.
inline TQXValue CellValue(HandedVariant &v, int type)
{
    QVariant::Private &d = v.Data();
    if (d.is_shared) [[unlikely]]
        return OtherValue(v.Get());
    switch (type) {
    case QMetaType::Int:
        v.Spend();
        return TQXValue(d.get<int>());
    case QMetaType::Double:
        v.Spend();
        return TQXValue(d.get<double>());
    case QMetaType::QString:
        v.Spend();
        return TQXValue(std::move(const_cast<QString &>(d.get<QString>())));
    case QMetaType::Bool:
        v.Spend();
        return TQXValue(d.get<bool>());
    case QMetaType::QDate: {
        v.Spend();
        // An invalid date is no value (the general conversion overflows on it).
        const QDate date = d.get<QDate>();
        return date.isValid() ? TQXValue(TQXDateTime(double(date.toJulianDay() - DayZero))) : TQXValue();
    }
    default:
        return OtherValue(v.Get());
    }
}

} // namespace

[[gnu::noinline]] TQXValue TQXItemModelDataProvider::DisplayValue(const QModelIndex &index) const
{
    HandedVariant v([&] { return FModel->data(index, Qt::DisplayRole); });
    const int type = v.Data().typeId();
    return type == QMetaType::UnknownType ? TQXValue() : CellValue(v, type);
}

inline TQXValue TQXItemModelDataProvider::IndexValue(const QModelIndex &index) const
{
    HandedVariant v([&] { return FModel->data(index, Qt::EditRole); });
    const int type = v.Data().typeId();  // 0 (unknown type) for an invalid variant, as typeId()
    if (type == QMetaType::UnknownType) [[unlikely]]
        return DisplayValue(index);
    return CellValue(v, type);
}

// Rows shifted by an announcement in progress, and cells the model has no index for.
[[gnu::noinline]] TQXValue TQXItemModelDataProvider::CheckedData(int row, int field) const
{
    if (!FModel)
        RowError(row);
    CheckCell(row, field);
    const int at = MapRow(row);
    if (at < 0)
        return FGhostValues[-1 - at].value(field);
    return ModelValue(at, field);
}

TQXValue TQXItemModelDataProvider::GetData(int row, int field) const
{
    if (!FModel || FHiddenCount != 0 || FGhostCount != 0) [[unlikely]]
        return CheckedData(row, field);
    // The plain case: the model's index stands for the range checks, since a model answers an
    // invalid index outside its rows and columns (hasIndex; QAbstractItemModelTester holds
    // models to it). Only an invalid index is looked at again: it is out of range (an error
    // naming the row or the field), or else the model has no index there, and no value.
    const QModelIndex index = FModel->index(row, field);
    if (!index.isValid()) [[unlikely]]
        return CheckedData(row, field);
    return IndexValue(index);
}

TQXValueList TQXItemModelDataProvider::GetRow(int row) const
{
    CheckRow(row);
    const int at = MapRow(row);
    if (at < 0)
        return FGhostValues[-1 - at];
    TQXValueList values;
    const int n = FModel->columnCount();
    values.reserve(n);
    for (int f = 0; f < n; ++f)
        values.append(ModelValue(at, f));
    return values;
}

// ---- permissions and writing ---------------------------------------------------------------

bool TQXItemModelDataProvider::CanUpdateCell(int row, int field) const
{
    if (!FModel || row < 0 || row >= GetRowCount() || field < 0 || field >= FModel->columnCount())
        return false;
    const int at = MapRow(row);
    return at >= 0 && (FModel->flags(FModel->index(at, field)) & Qt::ItemIsEditable);
}

bool TQXItemModelDataProvider::CanUpdateRow(int row) const
{
    for (int f = 0, n = GetFieldCount(); f < n; ++f)
        if (CanUpdateCell(row, f))
            return true;
    return false;
}

bool TQXItemModelDataProvider::CanUpdateField(int field) const
{
    if (!FModel || field < 0 || field >= FModel->columnCount())
        return false;
    return GetRowCount() == 0 || CanUpdateCell(0, field);
}

bool TQXItemModelDataProvider::CanInsertRow(int row) const
{
    return FModel && FInsertable && row >= 0 && row <= GetRowCount();
}

bool TQXItemModelDataProvider::CanDeleteRow(int row) const
{
    return FModel && FDeletable && row >= 0 && row < GetRowCount();
}

void TQXItemModelDataProvider::SetData(int row, int field, const TQXValue &value)
{
    if (!FModel)
        RowError(row);
    CheckCell(row, field);
    if (!CanUpdateCell(row, field))
        Refused(QStringLiteral("Cell (%1, %2) is read-only.").arg(row).arg(field));
    // The model's dataChanged brings the notification.
    if (!FModel->setData(FModel->index(MapRow(row), field), value.ToVariant(), Qt::EditRole))
        Refused(QStringLiteral("The model refused the value for cell (%1, %2).").arg(row).arg(field));
}

void TQXItemModelDataProvider::UpdateRow(int row, const TQXValueList &values)
{
    if (!FModel)
        RowError(row);
    CheckRow(row);
    const int at = MapRow(row);
    if (at < 0)
        Refused(QStringLiteral("Row %1 is being removed.").arg(row));
    const int n = FModel->columnCount();
    int refused = -1;
    {
        // One RowUpdated for the whole row instead of a ValueChanged per cell.
        Restore<int> quiet(FQuietRow);
        FQuietRow = at;
        for (int f = 0; f < n; ++f) {
            if (!values.isEmpty() && f >= values.size())
                break;
            const QModelIndex index = FModel->index(at, f);
            const QVariant v = values.isEmpty() ? QVariant() : values[f].ToVariant();
            if (!(FModel->flags(index) & Qt::ItemIsEditable) || !FModel->setData(index, v, Qt::EditRole))
                refused = refused < 0 ? f : refused;
        }
    }
    ForgetUnresolvedTypes();
    DoRowUpdated(row);
    if (refused >= 0)
        Refused(QStringLiteral("The model refused the value for cell (%1, %2).").arg(row).arg(refused));
}

void TQXItemModelDataProvider::InsertRow(int row, const TQXValueList &values)
{
    if (!FModel || row < 0 || row > GetRowCount())
        RowError(row);
    if (FHiddenCount != 0 || FGhostCount != 0)
        Refused(QStringLiteral("Rows cannot be inserted while a change is being announced."));
    if (!FInsertable)
        Refused(QStringLiteral("Rows cannot be inserted."));
    // The new row stays hidden (RowsInserted sees FHiddenCount == -1) while its values are set,
    // so that listeners hear of it once, complete.
    int at = -1;
    {
        Restore<int> hidden(FHiddenCount);
        Restore<int> first(FHiddenFirst);
        FHiddenCount = -1;
        FHiddenFirst = row;
        if (!FModel->insertRows(row, 1))
            Refused(QStringLiteral("The model refused to insert row %1.").arg(row));
        if (FHiddenCount == 1) {
            at = FHiddenFirst;
            for (int f = 0; f < std::min(int(values.size()), FModel->columnCount()); ++f)
                FModel->setData(FModel->index(at, f), values[f].ToVariant(), Qt::EditRole);
        }
    }
    ForgetUnresolvedTypes();
    if (at < 0)
        DoReset();  // the model did not say where the row went
    else
        DoRowInserted(at);
}

void TQXItemModelDataProvider::RemoveRow(int row)
{
    if (!FModel)
        RowError(row);
    CheckRow(row);
    if (!FDeletable)
        Refused(QStringLiteral("Rows cannot be removed."));
    const int at = MapRow(row);
    if (at < 0)
        Refused(QStringLiteral("Row %1 is being removed.").arg(row));
    if (!FModel->removeRows(at, 1))
        Refused(QStringLiteral("The model refused to remove row %1.").arg(row));
}

void TQXItemModelDataProvider::RemoveRows(const QList<int> &rows)
{
    if (!FModel || FHiddenCount != 0 || FGhostCount != 0)
        return;
    if (!FDeletable)
        Refused(QStringLiteral("Rows cannot be removed."));
    QList<int> sorted;
    const int count = GetRowCount();
    for (int row : rows)
        if (row >= 0 && row < count)
            sorted << row;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // From the last row up, so that the indices still to go stay valid; announced at the end.
    QList<int> removed;
    int refused = -1;
    {
        Restore<bool> own(FOwnRemoval);
        FOwnRemoval = true;
        for (int i = int(sorted.size()) - 1; i >= 0; --i) {
            if (FModel->removeRows(sorted[i], 1))
                removed.prepend(sorted[i]);
            else if (refused < 0)
                refused = sorted[i];
        }
    }
    if (!removed.isEmpty())
        DoRowsRemoved(removed);
    if (refused >= 0)
        Refused(QStringLiteral("The model refused to remove row %1.").arg(refused));
}

// ---- model signals -------------------------------------------------------------------------

void TQXItemModelDataProvider::RowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    if (FHiddenCount == -1) {  // InsertRow's own row: it announces it
        FHiddenCount = last - first + 1;
        FHiddenFirst = first;
        return;
    }
    ForgetUnresolvedTypes();
    Restore<int> hidden(FHiddenCount);
    Restore<int> hiddenFirst(FHiddenFirst);
    // Before announcing row k, the rows after it in the range are still hidden.
    for (int row = first; row <= last; ++row) {
        FHiddenFirst = row + 1;
        FHiddenCount = last - row;
        DoRowInserted(row);
    }
}

void TQXItemModelDataProvider::RowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || FOwnRemoval || first == last)
        return;
    // Listeners hear of the rows one by one after they are gone: keep what they held.
    FGhostValues.clear();
    FGhostValues.reserve(last - first + 1);
    const int n = FModel->columnCount();
    for (int r = first; r <= last; ++r) {
        TQXValueList values;
        values.reserve(n);
        for (int f = 0; f < n; ++f)
            values.append(ModelValue(r, f));
        FGhostValues.append(std::move(values));
    }
}

void TQXItemModelDataProvider::RowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || FOwnRemoval)
        return;
    if (first == last) {
        DoRowRemoved(first);
        return;
    }
    if (FGhostValues.size() != last - first + 1) {  // the model did not warn: no row-by-row account
        FGhostValues.clear();
        DoReset();
        return;
    }
    {
        Restore<int> ghosts(FGhostCount);
        FGhostFirst = first;
        // From the last row up: before announcing row k, rows first..k-1 are still known.
        for (int row = last; row >= first; --row) {
            FGhostCount = row - first;
            DoRowRemoved(row);
        }
    }
    FGhostValues.clear();
}

void TQXItemModelDataProvider::DataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                           const QList<int> &roles)
{
    if (!topLeft.isValid() || topLeft.parent().isValid())
        return;
    if (!roles.isEmpty() && !roles.contains(Qt::EditRole) && !roles.contains(Qt::DisplayRole))
        return;
    ForgetUnresolvedTypes();
    const int left = topLeft.column();
    const int right = bottomRight.column();
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        if (r == FQuietRow)
            continue;
        int row = r;
        if (FHiddenCount > 0) {
            if (r >= FHiddenFirst && r < FHiddenFirst + FHiddenCount)
                continue;  // not announced yet: it is announced with its new values
            if (r >= FHiddenFirst)
                row -= FHiddenCount;
        }
        if (left == right)
            DoValueChanged(row, left);
        else
            DoRowUpdated(row);
    }
}

} // namespace QXGrids
