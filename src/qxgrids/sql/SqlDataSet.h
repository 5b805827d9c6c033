#pragma once

#include "DataSet.h"

#include <QSqlDatabase>
#include <QStringList>

namespace QXGrids {

// ============================================================================================
// TQXSqlDataSet: a dataset over a Qt SQL connection (SQLite and PostgreSQL are the ones in use).
//
// Content: the whole table named by TableName, or the rows of the application's own SELECT in
// SQL. Open runs it once and caches every record (SQLite cannot tell the count ahead); the
// query is forward-only unless a SELECT is written to UpdateTableName, where PostgreSQL needs a
// scrollable one to tell the tables fields come from. PostgreSQL numerics read as doubles
// (QSql::LowPrecisionDouble).
//
// Writing back: edits go to one table, TableName, or for a SELECT the table named by
// UpdateTableName (without one the SELECT is read-only). A field is written to the column of
// its name (spelled the same, or else the only one equal but for case) when the database says
// it comes from that table or does not say where it comes from; a column two fields would
// write is written by neither. Statements are built from names quoted the standard SQL way
// (in double quotes, inner quotes doubled; a dot is part of the name) and every value is a
// bound parameter: no text from outside ever becomes SQL.
//
// Locating the row that an edit or deletion means:
//   - by key: the table's primary key columns (or the application's KeyFields), compared with
//     their values as read; a null key value is matched with IS NULL;
//   - without a key: every written column compared with its value as read, NULL-aware
//     (IS NULL for nulls), and the statement only takes effect when exactly one row matches.
//     Columns whose values do not compare exactly (floating numbers that the database rounds)
//     may then find no row.
// A statement that finds no row raises "Record not found or changed by another user"; one that
// would change several rows (no key, duplicate rows, or KeyFields that are not unique) changes
// none and raises. Inserts write only the fields that were assigned, so the table's defaults
// apply to the rest; on SQLite and PostgreSQL the statement returns the stored row (generated
// keys, defaults, conversions), which replaces the cached one.
//
// Database errors (a constraint violated, a lost connection) raise EDatabaseError with the
// database's message; the cached records then stay as they were, matching the database.
// ============================================================================================
class TQXSqlDataSet : public TQXDataSet {
    Q_OBJECT
    Q_PROPERTY(QString TableName READ GetTableName WRITE SetTableName)
    Q_PROPERTY(QString SQL READ GetSQL WRITE SetSQL)
    Q_PROPERTY(QString UpdateTableName READ GetUpdateTableName WRITE SetUpdateTableName)
    Q_PROPERTY(QStringList KeyFields READ GetKeyFields WRITE SetKeyFields)
public:
    explicit TQXSqlDataSet(QObject *owner = nullptr);
    explicit TQXSqlDataSet(const QSqlDatabase &database, QObject *owner = nullptr);
    ~TQXSqlDataSet() override;

    // Each setter below closes an open dataset first.
    QSqlDatabase GetDatabase() const { return FDatabase; }
    void SetDatabase(const QSqlDatabase &database);
    QString GetTableName() const { return FTableName; }
    void SetTableName(const QString &value);  // the table to show and write; clears SQL
    QString GetSQL() const { return FSQL; }
    void SetSQL(const QString &value);        // a SELECT to show; clears TableName
    QString GetUpdateTableName() const { return FUpdateTableName; }
    void SetUpdateTableName(const QString &value);
    QStringList GetKeyFields() const { return FKeyFields; }
    void SetKeyFields(const QStringList &value);  // empty: the table's primary key

    // While open: the columns that locate rows for edits (empty when rows are located by all
    // their values), and the table edits go to (empty when read-only).
    QStringList GetLocatingFields() const;
    QString GetWriteTable() const { return FWriteTable; }

protected:
    void InternalOpen(std::vector<TQXFieldDef> &fields, std::vector<TQXFieldValues> &columns) override;
    void InternalClose() override;
    void InternalPost(std::span<const TQXValue> original, std::span<TQXValue> values,
                      const std::vector<bool> &modified) override;
    void InternalDelete(std::span<const TQXValue> record) override;
    bool InternalCanModify() const override { return !FQuotedTable.isEmpty(); }

private:
    void CloseFirst() { Close(); }
    QSqlDatabase &OpenDatabase();
    QString Quote(const QString &name, bool table) const;
    void PrepareWriting(const std::vector<TQXFieldDef> &fields, const std::vector<QString> &origins);
    QStringList PrimaryKey(const QString &table);
    // The condition locating the record; adds its parameters to `binds` and tells whether a
    // locating value is null.
    QString Locate(std::span<const TQXValue> record, QVariantList &binds, bool &anyNull) const;
    void OnlyMatch(QString &sql, QVariantList &binds, const QString &where, const QVariantList &whereBinds,
                   bool anyNull) const;
    void CheckOneMatch(const QString &where, const QVariantList &binds) const;

    QSqlDatabase FDatabase;
    QString FTableName;
    QString FSQL;
    QString FUpdateTableName;
    QStringList FKeyFields;
    // Worked out at each open.
    QString FWriteTable;              // the table edits go to, as the application named it
    QString FQuotedTable;             // the same, quoted; empty when read-only
    std::vector<QString> FColumnOf;   // by field: the quoted column it is written to, or empty
    std::vector<int> FLocating;       // fields that locate a row; empty: all written fields
    bool FUniqueKey = false;          // FLocating is the table's primary key
    bool FReturning = false;          // the database returns the written row
    std::size_t FRowHint = 0;         // records the last open read
};

} // namespace QXGrids
