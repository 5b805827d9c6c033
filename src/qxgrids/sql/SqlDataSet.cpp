#include "SqlDataSet.h"

#include <qxgrids/data/HandedVariant_p.h>

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace QXGrids {

namespace {

[[noreturn, gnu::cold]] void Fail(const QString &message) { throw EDatabaseError(message); }

// The database's own words where it gave any.
[[noreturn, gnu::cold]] void Fail(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    Fail(text.isEmpty() ? QStringLiteral("The database reported an error without a message") : text);
}

[[noreturn, gnu::cold]] void NotFound() { Fail(QStringLiteral("Record not found or changed by another user")); }

TQXFieldType FieldTypeOf(const QMetaType &type)
{
    switch (type.id()) {
    case QMetaType::Bool: return TQXFieldType::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return TQXFieldType::Integer;
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return TQXFieldType::LargeInt;
    case QMetaType::Float:
    case QMetaType::Double: return TQXFieldType::Float;
    case QMetaType::QDate: return TQXFieldType::Date;
    case QMetaType::QTime: return TQXFieldType::Time;
    case QMetaType::QDateTime: return TQXFieldType::DateTime;
    case QMetaType::QByteArray: return TQXFieldType::Blob;
    case QMetaType::QString: return TQXFieldType::String;
    default: return TQXFieldType::Unknown;
    }
}

// The kind of value a SQLite column holds by its declared type, after SQLite's own affinity
// rules: Unknown where the type gives none (no type, BLOB) or where its values decide better
// (dates, times and booleans are commonly stored as text).
TQXFieldType SQLiteAffinity(const QString &declared)
{
    const QString t = declared.toUpper();
    const auto has = [&](const char *part) { return t.contains(QLatin1String(part)); };
    if (has("INT"))
        return TQXFieldType::LargeInt;
    if (has("CHAR") || has("CLOB") || has("TEXT"))
        return TQXFieldType::String;
    if (t.trimmed().isEmpty() || has("BLOB") || has("DATE") || has("TIME") || has("BOOL"))
        return TQXFieldType::Unknown;
    return TQXFieldType::Float;  // REAL, FLOAT, DOUBLE, and the NUMERIC affinity of the rest
}

// Reads a variant a driver handed out and passes the cell value to `put`: a null as
// TQXValue::Null(), 64-bit integers, doubles and texts as themselves, so that `put` can store
// them as they are, and the rest as cell values. The kinds drivers hand out read in place from
// the variant's content (Qt 6's public variant layout, QVariant::data_ptr): typeId(), isNull()
// and constData() would cost three out-of-line calls per cell. For these types a null is the
// variant's null flag, as isNull() reads it. A string lives inside the variant, so it is the
// variant's own and is taken over rather than shared; these kinds leave the variant spent.
template <class Put>
[[gnu::always_inline]] inline void ReadSql(HandedVariant &v, Put &&put)
{
    QVariant::Private &d = v.Data();
    if (d.is_shared) [[unlikely]]
        return put(v.Get().isNull() ? TQXValue::Null() : TQXValue::FromVariant(v.Get()));
    switch (d.typeId()) {
    case QMetaType::QString: {
        v.Spend();
        if (d.is_null)
            return put(TQXValue::Null());
        // Taken out, as the variant is not destroyed: what `put` does not keep goes with this scope.
        QString text = std::move(const_cast<QString &>(d.get<QString>()));
        return put(std::move(text));
    }
    case QMetaType::LongLong:
        v.Spend();
        return d.is_null ? put(TQXValue::Null()) : put(qint64(d.get<qlonglong>()));
    case QMetaType::Double:
        v.Spend();
        return d.is_null ? put(TQXValue::Null()) : put(d.get<double>());
    case QMetaType::Int:
        v.Spend();
        return d.is_null ? put(TQXValue::Null()) : put(TQXValue(d.get<int>()));
    default:
        return put(v.Get().isNull() ? TQXValue::Null() : TQXValue::FromVariant(v.Get()));
    }
}

// One cell value, read as ReadSql reads it.
TQXValue FromSql(QVariant &&v)
{
    HandedVariant handed([&v] { return std::move(v); });
    TQXValue value;
    ReadSql(handed, [&value](auto &&x) { value = TQXValue(std::forward<decltype(x)>(x)); });
    return value;
}

QVariant ToSql(const TQXValue &v)
{
    if (v.IsEmptyOrNull())
        return QVariant(QMetaType::fromType<QString>());  // a typed null: bound as NULL
    if (v.Kind() == TQXValueKind::Currency)
        return QVariant(v.AsDouble());
    return v.ToVariant();
}

void Exec(QSqlQuery &q, const QString &sql, const QVariantList &binds)
{
    if (!q.driver() || !q.driver()->isOpen())
        Fail(QStringLiteral("The database connection is not open"));
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q.prepare(sql))
        Fail(q.lastError());
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec())
        Fail(q.lastError());
}

} // namespace

TQXSqlDataSet::TQXSqlDataSet(QObject *owner) : TQXDataSet(owner) {}

TQXSqlDataSet::TQXSqlDataSet(const QSqlDatabase &database, QObject *owner) : TQXDataSet(owner), FDatabase(database) {}

TQXSqlDataSet::~TQXSqlDataSet() { Dispose(); }

void TQXSqlDataSet::SetDatabase(const QSqlDatabase &database)
{
    CloseFirst();
    FDatabase = database;
}

void TQXSqlDataSet::SetTableName(const QString &value)
{
    CloseFirst();
    FTableName = value;
    if (!value.isEmpty())
        FSQL.clear();
}

void TQXSqlDataSet::SetSQL(const QString &value)
{
    CloseFirst();
    FSQL = value;
    if (!value.isEmpty())
        FTableName.clear();
}

void TQXSqlDataSet::SetUpdateTableName(const QString &value)
{
    CloseFirst();
    FUpdateTableName = value;
}

void TQXSqlDataSet::SetKeyFields(const QStringList &value)
{
    CloseFirst();
    FKeyFields = value;
}

QStringList TQXSqlDataSet::GetLocatingFields() const
{
    QStringList names;
    for (int f : FLocating)
        names << GetField(f)->GetFieldName();
    return names;
}

QSqlDatabase &TQXSqlDataSet::OpenDatabase()
{
    if (!FDatabase.isValid())
        Fail(QStringLiteral("No database connection"));
    if (!FDatabase.isOpen() && !FDatabase.open())
        Fail(FDatabase.lastError());
    return FDatabase;
}

// Names are quoted the standard SQL way by this class, not by the driver (which passes through
// names that look quoted already): the whole name in double quotes, inner quotes doubled, dots
// included. An unusable name makes a table fail and a column unwritable (an empty result).
QString TQXSqlDataSet::Quote(const QString &name, bool table) const
{
    if (name.isEmpty() || name.contains(QChar(0))) {
        if (table)
            Fail(QStringLiteral("The name '%1' cannot be used in a statement").arg(name));
        return QString();
    }
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// ---- reading -------------------------------------------------------------------------------

void TQXSqlDataSet::InternalOpen(std::vector<TQXFieldDef> &fields, std::vector<TQXFieldValues> &columns)
{
    QSqlDatabase &db = OpenDatabase();
    QString sql;
    if (!FTableName.isEmpty())
        sql = QStringLiteral("SELECT * FROM ") + Quote(FTableName, true);
    else if (!FSQL.trimmed().isEmpty())
        sql = FSQL;
    else
        Fail(QStringLiteral("No table name or SQL statement"));

    // PostgreSQL names the table a field comes from only outside forward-only reading; that
    // matters when a statement's fields are written to a table.
    const bool origins = FTableName.isEmpty() && !FUpdateTableName.isEmpty();
    QSqlQuery q(db);
    q.setForwardOnly(!origins || db.driver()->dbmsType() != QSqlDriver::PostgreSQL);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q.exec(sql))
        Fail(q.lastError());
    if (!q.isSelect())
        Fail(QStringLiteral("The statement returns no records"));
    const QSqlRecord record = q.record();
    const int n = record.count();
    fields.clear();
    fields.reserve(std::size_t(n));
    std::vector<QString> tables(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const QSqlField field = record.field(i);
        fields.push_back(TQXFieldDef{field.name(), FieldTypeOf(field.metaType())});
        if (origins)
            tables[std::size_t(i)] = field.tableName();
    }
    columns.clear();
    columns.resize(std::size_t(n));
    // The count of the last read is the best guess there is (SQLite cannot count ahead).
    for (TQXFieldValues &column : columns)
        column.Reserve(int(FRowHint));
    while (q.next())
        for (int i = 0; i < n; ++i) {
            TQXFieldValues &column = columns[std::size_t(i)];
            HandedVariant v([&q, i] { return q.value(i); });
            ReadSql(v, [&column](auto &&value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, TQXValue>)
                    value.IsNull() ? column.AppendNull() : column.Append(value);
                else
                    column.Append(std::forward<decltype(value)>(value));
            });
        }
    if (q.lastError().isValid())
        Fail(q.lastError());
    FRowHint = n > 0 ? std::size_t(columns.front().Count()) : 0;

    // SQLite reports text for declared types it does not know (BIGINT, DECIMAL(10,2), ...). The
    // declared type, read by SQLite's affinity rules, says what the column holds even when it
    // is empty; without one (an expression, an alias) the stored values tell. Values that are
    // not numbers keep a column text either way.
    const bool sqlite = db.driver()->dbmsType() == QSqlDriver::SQLite;
    if (sqlite && n > 0) {
        const int rows = columns.front().Count();
        QHash<QString, QHash<QString, QString>> declared;  // by table, by column
        for (int f = 0; f < n; ++f) {
            TQXFieldDef &def = fields[std::size_t(f)];
            if (def.DataType != TQXFieldType::String)
                continue;
            bool any = false, numeric = true, integral = true;
            const TQXFieldValues &column = columns[std::size_t(f)];
            for (int r = 0; r < rows && numeric; ++r) {
                const TQXValueKind kind = column.Kind(r);
                if (kind == TQXValueKind::Null)
                    continue;
                any = true;
                numeric = kind == TQXValueKind::Int64 || kind == TQXValueKind::Double;
                integral = integral && kind == TQXValueKind::Int64;
            }
            if (!numeric)
                continue;
            const QString table = FTableName.isEmpty() ? record.field(f).tableName() : FTableName;
            TQXFieldType affinity = TQXFieldType::Unknown;
            if (!table.isEmpty()) {
                if (!declared.contains(table)) {
                    QSqlQuery info(db);
                    Exec(info, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
                    QHash<QString, QString> &types = declared[table];
                    while (info.next())
                        types.insert(info.value(0).toString(), info.value(1).toString());
                }
                affinity = SQLiteAffinity(declared[table].value(def.Name));
            }
            if (affinity == TQXFieldType::String)
                continue;
            if (affinity != TQXFieldType::Unknown)
                def.DataType = affinity;
            else if (any)
                def.DataType = integral ? TQXFieldType::LargeInt : TQXFieldType::Float;
        }
    }
    PrepareWriting(fields, tables);
}

void TQXSqlDataSet::InternalClose()
{
    FWriteTable.clear();
    FQuotedTable.clear();
    FColumnOf.clear();
    FLocating.clear();
    FUniqueKey = false;
}

// ---- writing -------------------------------------------------------------------------------

QStringList TQXSqlDataSet::PrimaryKey(const QString &table)
{
    QSqlQuery q(FDatabase);
    QStringList names;
    switch (FDatabase.driver()->dbmsType()) {
    case QSqlDriver::SQLite:
        Exec(q, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), {table});
        break;
    case QSqlDriver::PostgreSQL:
        // to_regclass reads the name as SQL would, so it gets the quoted form.
        Exec(q,
             QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
                            "AND a.attnum = ANY(i.indkey) WHERE i.indisprimary AND i.indrelid = to_regclass(?) "
                            "ORDER BY array_position(i.indkey::int2[], a.attnum)"),
             {Quote(table, true)});
        break;
    default:
        return names;  // other databases: rows are located by all their values
    }
    while (q.next())
        names << q.value(0).toString();
    return names;
}

namespace {

// The one name of `names` that is `name`: spelled the same, or else the only one equal but for case.
int MatchName(const QStringList &names, const QString &name)
{
    int found = -1;
    for (int i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return i;
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            found = found == -1 ? i : -2;
    }
    return found < 0 ? -1 : found;
}

} // namespace

// Works out where edits go; takes effect only when all of it succeeds, so a failed refresh
// leaves the dataset writing as before. A field is written to the column of its name only when
// it comes from the table written to (or the database does not tell where it comes from) and
// no other field claims that column: a field of a joined table with the same name must never
// locate or change a row of this one.
void TQXSqlDataSet::PrepareWriting(const std::vector<TQXFieldDef> &fields, const std::vector<QString> &origins)
{
    const QString table = FTableName.isEmpty() ? FUpdateTableName : FTableName;
    const std::size_t n = fields.size();
    std::vector<QString> columnOf(n);
    if (table.isEmpty()) {
        InternalClose();
        FColumnOf = std::move(columnOf);
        return;
    }
    const QString quotedTable = Quote(table, true);
    const QSqlDriver::DbmsType dbms = FDatabase.driver()->dbmsType();
    // SQLite reads table names without regard to case; PostgreSQL reports them as stored.
    const Qt::CaseSensitivity tableCase = dbms == QSqlDriver::SQLite ? Qt::CaseInsensitive : Qt::CaseSensitive;

    // The table's own columns, from an empty result of the quoted name.
    QSqlQuery q(FDatabase);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM ") + quotedTable + QStringLiteral(" WHERE 1 = 0")))
        Fail(q.lastError());
    const QSqlRecord record = q.record();
    q.finish();
    QStringList columns;
    if (dbms == QSqlDriver::SQLite) {
        // Qt's SQLite driver drops double quotes from the names it reports; the table's own
        // list keeps them, so such a column is told apart (and left unwritten) rather than
        // taken for another one.
        Exec(q, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
        while (q.next())
            columns << q.value(0).toString();
        q.finish();
    }
    if (columns.isEmpty())
        for (int c = 0; c < record.count(); ++c)
            columns << record.fieldName(c);
    std::vector<int> column(n, -1);
    for (std::size_t f = 0; f < n; ++f) {
        const QString origin = f < origins.size() ? origins[f] : QString();
        if (origin.isEmpty() || origin.compare(table, tableCase) == 0)
            column[f] = MatchName(columns, fields[f].Name);
    }
    for (std::size_t f = 0; f < n; ++f) {
        if (column[f] < 0)
            continue;
        bool shared = false;
        for (std::size_t g = 0; g < n; ++g)
            shared = shared || (g != f && column[g] == column[f]);
        if (!shared)
            columnOf[f] = Quote(columns[column[f]], false);
    }
    QStringList writtenNames;  // by field: the field name when it is written, else empty
    for (std::size_t f = 0; f < n; ++f)
        writtenNames << (columnOf[f].isEmpty() ? QString() : fields[f].Name);

    const bool given = !FKeyFields.isEmpty();
    const QStringList key = given ? FKeyFields : PrimaryKey(table);
    std::vector<int> locating;
    for (const QString &name : key) {
        int f = -1;
        if (given) {
            f = name.isEmpty() ? -1 : MatchName(writtenNames, name);
        } else {
            const int c = int(columns.indexOf(name));
            for (std::size_t g = 0; g < n && f < 0; ++g)
                if (c >= 0 && column[g] == c && !columnOf[g].isEmpty())
                    f = int(g);
        }
        if (f < 0) {
            if (given)
                Fail(QStringLiteral("Key field '%1' not found").arg(name));
            locating.clear();  // the key is not all in the result: locate by all values
            break;
        }
        locating.push_back(f);
    }
    FColumnOf = std::move(columnOf);
    FLocating = std::move(locating);
    FUniqueKey = !given && !FLocating.empty();
    FReturning = dbms == QSqlDriver::SQLite || dbms == QSqlDriver::PostgreSQL;
    FWriteTable = table;
    FQuotedTable = quotedTable;
}

QString TQXSqlDataSet::Locate(std::span<const TQXValue> record, QVariantList &binds, bool &anyNull) const
{
    QStringList terms;
    anyNull = false;
    const auto term = [&](std::size_t f) {
        if (record[f].IsEmptyOrNull()) {
            anyNull = true;
            terms << FColumnOf[f] + QStringLiteral(" IS NULL");
        } else {
            terms << FColumnOf[f] + QStringLiteral(" = ?");
            binds << ToSql(record[f]);
        }
    };
    if (!FLocating.empty()) {
        for (int f : FLocating)
            term(std::size_t(f));
    } else {
        for (std::size_t f = 0; f < FColumnOf.size(); ++f)
            if (!FColumnOf[f].isEmpty())
                term(f);
    }
    if (terms.isEmpty())
        Fail(QStringLiteral("No column of the result belongs to the table %1").arg(FWriteTable));
    return terms.join(QStringLiteral(" AND "));
}

// Unless rows are located by a primary key without nulls, a statement takes effect only when
// exactly one row matches, which the statement checks itself. (SQLite lets a primary key column
// other than INTEGER PRIMARY KEY hold NULL in several rows.)
void TQXSqlDataSet::OnlyMatch(QString &sql, QVariantList &binds, const QString &where, const QVariantList &whereBinds,
                              bool anyNull) const
{
    if (FUniqueKey && !anyNull)
        return;
    sql += QStringLiteral(" AND (SELECT COUNT(*) FROM ") + FQuotedTable + QStringLiteral(" WHERE ") + where
           + QStringLiteral(") = 1");
    binds += whereBinds;
}

// After a statement that changed no row: tells a vanished row from several alike.
void TQXSqlDataSet::CheckOneMatch(const QString &where, const QVariantList &binds) const
{
    QSqlQuery q(FDatabase);
    Exec(q, QStringLiteral("SELECT COUNT(*) FROM ") + FQuotedTable + QStringLiteral(" WHERE ") + where, binds);
    const qint64 count = q.next() ? q.value(0).toLongLong() : 0;
    if (count > 1)
        Fail(QStringLiteral("%1 rows of %2 match the record; without a key that tells them apart none was changed")
                 .arg(count)
                 .arg(FWriteTable));
    NotFound();
}

void TQXSqlDataSet::InternalPost(std::span<const TQXValue> original, std::span<TQXValue> values,
                                 const std::vector<bool> &modified)
{
    if (FQuotedTable.isEmpty())
        Fail(QStringLiteral("Cannot modify a read-only dataset"));
    const bool inserting = original.empty();
    QStringList columns;
    QVariantList binds;
    for (std::size_t f = 0; f < FColumnOf.size(); ++f) {
        if (modified[f] && !FColumnOf[f].isEmpty()) {
            columns << FColumnOf[f];
            binds << ToSql(values[f]);
        }
    }
    QString returning;
    std::vector<std::size_t> returned;
    if (FReturning) {
        QStringList list;
        for (std::size_t f = 0; f < FColumnOf.size(); ++f) {
            if (!FColumnOf[f].isEmpty()) {
                list << FColumnOf[f];
                returned.push_back(f);
            }
        }
        returning = QStringLiteral(" RETURNING ") + list.join(QStringLiteral(", "));
    }

    QString sql;
    QString where;
    QVariantList whereBinds;
    if (inserting) {
        if (columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO ") + FQuotedTable + QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marks;
            for (qsizetype i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(FQuotedTable, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
    } else {
        if (columns.isEmpty())
            return;  // only fields outside the table changed: nothing to write
        bool anyNull = false;
        where = Locate(original, whereBinds, anyNull);
        for (auto &c : columns)
            c += QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE ") + FQuotedTable + QStringLiteral(" SET ") + columns.join(QStringLiteral(", "))
              + QStringLiteral(" WHERE ") + where;
        binds += whereBinds;
        OnlyMatch(sql, binds, where, whereBinds, anyNull);
    }
    sql += returning;

    QSqlQuery q(FDatabase);
    q.setForwardOnly(true);
    Exec(q, sql, binds);
    int rows = 0;
    if (FReturning) {
        while (q.next()) {
            if (rows++ == 0)
                for (std::size_t i = 0; i < returned.size(); ++i)
                    values[returned[i]] = FromSql(q.value(int(i)));
        }
        if (q.lastError().isValid())
            Fail(q.lastError());
    } else {
        rows = q.numRowsAffected();
    }
    q.finish();
    if (rows == 1)
        return;
    if (inserting)
        Fail(QStringLiteral("The new record was not stored"));
    CheckOneMatch(where, whereBinds);
}

void TQXSqlDataSet::InternalDelete(std::span<const TQXValue> record)
{
    if (FQuotedTable.isEmpty())
        Fail(QStringLiteral("Cannot modify a read-only dataset"));
    QVariantList whereBinds;
    bool anyNull = false;
    const QString where = Locate(record, whereBinds, anyNull);
    QString sql = QStringLiteral("DELETE FROM ") + FQuotedTable + QStringLiteral(" WHERE ") + where;
    QVariantList binds = whereBinds;
    OnlyMatch(sql, binds, where, whereBinds, anyNull);
    QSqlQuery q(FDatabase);
    Exec(q, sql, binds);
    const int rows = q.numRowsAffected();
    q.finish();
    if (rows != 1)
        CheckOneMatch(where, whereBinds);
}

} // namespace QXGrids
