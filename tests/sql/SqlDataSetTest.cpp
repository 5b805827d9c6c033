/*
 * Runs one suite against SQLite and PostgreSQL to check TQXSqlDataSet. Opening a table or a
 * statement caches every record with its fields. Edit, Insert or Append followed by Post writes to
 * the database and then updates the cache, and Delete removes the located row. A failure leaves
 * both the cache and the table as they were. Rows are located by key, by all their values, or by
 * key fields the application names, and a write is refused when more than one row matches.
 * RecordingLink, attached through a TQXDataSource, logs the dataset's notifications as strings so
 * tests can compare them as lists.
 */
#include "sql/SqlTestDatabase.h"
#include "support/Errors.h"
#include "support/Printing.h"
#include "support/Recorders.h"

#include <qxgrids/sql/SqlDataSet.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using namespace QXGrids;
using QXTest::Backend;
using QXTest::ErrorOf;

namespace {

// A link that writes each event it hears as a short string.
class RecordingLink : public TQXDataLink, public QXTest::Recorder {
protected:
    // Each override adds one entry to the recorder's log. GetActive and GetEditing pass through
    // arg as integers, so they print as 1 or 0.
    void ActiveChanged() override { log << QStringLiteral("ActiveChanged(%1)").arg(GetActive()); }
    void DataSetChanged() override { log << QStringLiteral("DataSetChanged"); }
    void DataSetScrolled(int distance) override { log << QStringLiteral("DataSetScrolled(%1)").arg(distance); }
    void EditingChanged() override { log << QStringLiteral("EditingChanged(%1)").arg(GetEditing()); }
    void FocusControl(TQXField *field) override { log << QStringLiteral("FocusControl(%1)").arg(field->GetFieldName()); }
    void LayoutChanged() override { log << QStringLiteral("LayoutChanged"); }
    // The field may be null, as after Edit; the entry then reads RecordChanged() with nothing
    // between the parentheses.
    void RecordChanged(TQXField *field) override
    {
        log << QStringLiteral("RecordChanged(%1)").arg(field ? field->GetFieldName() : QString());
    }
    void UpdateData() override { log << QStringLiteral("UpdateData"); }
};

class SqlDataSetTest : public QXTest::SqlTest {
protected:
    void SetUp() override
    {
        SqlTest::SetUp();
        // After a skip or a fatal failure in the base setup, the table statements are not run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // name is UNIQUE so a failing post can be provoked, and note has a default so inserts that
        // leave it unassigned read back none. The pear row stores a NULL note.
        Exec(QStringLiteral("CREATE {temp}TABLE items (id INTEGER PRIMARY KEY, name TEXT UNIQUE, amount INTEGER, "
                            "price {real}, note TEXT DEFAULT 'none')"));
        Exec(QStringLiteral("INSERT INTO items (id, name, amount, price, note) VALUES "
                            "(1, 'apple', 5, 1.5, 'red'), (2, 'pear', -2, 0.25, NULL), (3, 'plum', 7, 3, 'blue')"));
    }

    // Each call gives a fresh, closed dataset over one table on the fixture's connection; callers
    // open it themselves.
    std::unique_ptr<TQXSqlDataSet> Table(const QString &table = QStringLiteral("items"))
    {
        auto ds = std::make_unique<TQXSqlDataSet>(db);
        ds->SetTableName(table);
        return ds;
    }

    // Reads a column straight from the record cache rather than through the current record. A null
    // is written as the word null, so nulls and empty texts stay apart.
    static QStringList Column(TQXDataSet &ds, int field)
    {
        QStringList values;
        for (int r = 0; r < ds.GetRecordCount(); ++r) {
            const TQXValue &v = ds.RecordValue(r, field);
            values << (v.IsNull() ? QStringLiteral("null") : v.AsString());
        }
        return values;
    }
};

TEST_P(SqlDataSetTest, OpenCachesEveryRecordWithItsFields)
{
    auto ds = Table();
    EXPECT_FALSE(ds->GetActive());
    EXPECT_EQ(ds->GetFieldCount(), 0);
    // Fields exist only once the dataset is open; before Open the count is 0.
    ds->Open();
    EXPECT_EQ(ds->GetState(), TQXDataSetState::Browse);
    EXPECT_EQ(ds->GetRecordCount(), 3);
    EXPECT_EQ(ds->GetFieldNames(), QStringList({"id", "name", "amount", "price", "note"}));
    EXPECT_TRUE(ds->GetField(0)->IsNumeric());
    EXPECT_FALSE(ds->GetField(1)->IsNumeric());
    EXPECT_TRUE(ds->GetField(2)->IsNumeric());
    EXPECT_TRUE(ds->GetField(3)->IsNumeric());
    // Field lookup ignores case: PRICE finds price.
    EXPECT_EQ(ds->FindField(QStringLiteral("PRICE")), ds->GetField(3));
    EXPECT_EQ(ds->FindField(QStringLiteral("nope")), nullptr);
    // For an unknown name FindField answers nullptr, while FieldByName raises an error, as does
    // GetField past the last index.
    EXPECT_EQ(ErrorOf([&] { ds->FieldByName(QStringLiteral("nope")); }), "Field 'nope' not found");
    EXPECT_EQ(ErrorOf([&] { ds->GetField(5); }), "List index out of bounds (5)");
    EXPECT_EQ(ds->GetRecNo(), 0);
    EXPECT_EQ(ds->GetField(1)->GetValue(), TQXValue("apple"));
    EXPECT_TRUE(ds->GetField(4)->GetValue().IsIdentical(TQXValue("red")));
    EXPECT_EQ(Column(*ds, 3), QStringList({"1.5", "0.25", "3"}));
    EXPECT_EQ(Column(*ds, 4), QStringList({"red", "null", "blue"}));
    // In items the primary key alone locates rows.
    EXPECT_EQ(ds->GetLocatingFields(), QStringList({"id"}));
    // Close empties both the records and the field list.
    ds->Close();
    EXPECT_EQ(ds->GetRecordCount(), 0);
    EXPECT_EQ(ds->GetFieldCount(), 0);
}

// NUMERIC(12,2) must come back as the double 12.5. 9000000000, too large for 32 bits, must come
// back whole as a qint64.
TEST_P(SqlDataSetTest, NumericColumnsReadAsNumbers)
{
    Exec(QStringLiteral("CREATE {temp}TABLE money (id INTEGER PRIMARY KEY, total NUMERIC(12,2), big BIGINT)"));
    Exec(QStringLiteral("INSERT INTO money VALUES (1, 12.50, 9000000000), (2, NULL, 1)"));
    auto ds = Table(QStringLiteral("money"));
    ds->Open();
    EXPECT_TRUE(ds->GetField(1)->IsNumeric());
    EXPECT_TRUE(ds->GetField(2)->IsNumeric());
    EXPECT_TRUE(ds->RecordValue(0, 1).IsIdentical(TQXValue(12.5)));
    EXPECT_TRUE(ds->RecordValue(1, 1).IsNull());
    EXPECT_EQ(ds->RecordValue(0, 2), TQXValue(qint64(9000000000)));
}

// An empty table has no values to tell a column's kind: its declared type does.
TEST_P(SqlDataSetTest, AnEmptyTableTakesNumericColumnsFromTheirDeclaredTypes)
{
    Exec(QStringLiteral("CREATE {temp}TABLE typed (id INTEGER PRIMARY KEY, total DECIMAL(10,2), big BIGINT, "
                        "amount NUMERIC, ratio {real}, label VARCHAR(20), note TEXT, born DATE)"));
    // One entry per column, in order. id, DECIMAL, BIGINT, NUMERIC and the real type count as
    // numeric; VARCHAR, TEXT and DATE do not.
    const std::vector<bool> numeric = {true, true, true, true, true, false, false, false};
    struct Case {
        const char *name;
        bool select;
    };
    // The same empty table is opened once by name and once through a SELECT over it.
    for (const Case &c : {Case{"table", false}, Case{"statement", true}}) {
        SCOPED_TRACE(c.name);
        TQXSqlDataSet ds(db);
        if (c.select)
            ds.SetSQL(QStringLiteral("SELECT id, total, big, amount, ratio, label, note, born FROM typed"));
        else
            ds.SetTableName(QStringLiteral("typed"));
        ds.Open();
        ASSERT_EQ(ds.GetFieldCount(), int(numeric.size()));
        for (int f = 0; f < ds.GetFieldCount(); ++f)
            EXPECT_EQ(ds.GetField(f)->IsNumeric(), numeric[std::size_t(f)]) << ds.GetField(f)->GetFieldName().toStdString();
    }
    // Text that SQLite stored in a numeric column keeps it text.
    if (!Pg()) {
        Exec(QStringLiteral("CREATE TABLE loose_numbers (v DECIMAL(10,2))"));
        Exec(QStringLiteral("INSERT INTO loose_numbers VALUES (1.5), ('n/a')"));
        auto ds = Table(QStringLiteral("loose_numbers"));
        ds->Open();
        // A single text value in the column is enough for the field not to count as numeric, and
        // that row reads back as the text.
        EXPECT_FALSE(ds->GetField(0)->IsNumeric());
        EXPECT_EQ(ds->RecordValue(1, 0), TQXValue("n/a"));
    }
}

// Every cell holds what the general conversion makes of the driver's value (null for a null):
// numbers, texts repeated and distinct, empty texts and nulls in every column, and in SQLite a
// column of mixed kinds. Repeats of a text share one payload; a column of distinct texts, long
// enough to stop being pooled, reads the same.
TEST_P(SqlDataSetTest, CellsHoldTheDriversValues)
{
    Exec(QStringLiteral("CREATE {temp}TABLE cells (id INTEGER PRIMARY KEY, small INTEGER, big BIGINT, ratio {real}, "
                        "kind TEXT, name TEXT, blank TEXT)"));
    // A recursive CTE generates 9000 rows. Each column turns null at its own stride (11, 13, 17 or
    // 19), so the nulls fall on different rows. kind repeats seven texts, name differs in every
    // row, and blank alternates between an empty text on even ids and NULL on odd ones.
    Exec(QStringLiteral("INSERT INTO cells (id, small, big, ratio, kind, name, blank) "
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000) "
                        "SELECT i, CASE WHEN i % 11 = 0 THEN NULL ELSE i % 100 - 50 END, "
                        "CASE WHEN i % 13 = 0 THEN NULL ELSE i * 1099511627776 END, "
                        "CASE WHEN i % 17 = 0 THEN NULL ELSE i / 8.0 END, "
                        "CASE WHEN i % 19 = 0 THEN NULL ELSE 'kind ' || (i % 7) END, "
                        "'name ' || i, CASE WHEN i % 2 = 0 THEN '' END FROM n"));
    if (!Pg()) {
        Exec(QStringLiteral("CREATE TABLE loose (id INTEGER PRIMARY KEY, v)"));
        // A column with no declared type holds a float, a repeated text, a null, integers, an
        // empty text, a blob, negative zero, non-ASCII text and a very large float.
        Exec(QStringLiteral("INSERT INTO loose (v) VALUES (1.5), ('text'), (NULL), (42), (''), (X'00FF'), ('text'), "
                            "(1099511627776), (-0.0), ('ünïcödé'), (1e300), ('text')"));
    }
    for (const QString &table : {QStringLiteral("cells"), QStringLiteral("loose")}) {
        if (Pg() && table == QStringLiteral("loose"))
            continue;
        SCOPED_TRACE(table.toStdString());
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // The reference values come from a plain forward-only query with LowPrecisionDouble. Each
        // one is put through TQXValue::FromVariant, the conversion the cells must match.
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY id")));
        // Read in full first: a forward-only PostgreSQL result ends when the connection runs
        // another query. The dataset reads the table in its own order: rows pair up by id.
        std::map<qint64, std::vector<TQXValue>> rows;
        while (q.next()) {
            // Reference rows are keyed by the id in column 0.
            std::vector<TQXValue> &row = rows[q.value(0).toLongLong()];
            for (int f = 0; f < q.record().count(); ++f) {
                const QVariant v = q.value(f);
                row.push_back(v.isNull() ? TQXValue::Null() : TQXValue::FromVariant(v));
            }
        }
        auto ds = Table(table);
        ds->Open();
        ASSERT_EQ(int(rows.size()), ds->GetRecordCount());
        int mismatches = 0;
        for (int r = 0; r < ds->GetRecordCount(); ++r) {
            // Each dataset record finds its reference row through its own id.
            const auto row = rows.find(ds->RecordValue(r, 0).AsInt64());
            ASSERT_NE(row, rows.end()) << r;
            ASSERT_EQ(int(row->second.size()), ds->GetFieldCount());
            for (int f = 0; f < ds->GetFieldCount(); ++f) {
                const TQXValue &expected = row->second[size_t(f)];
                // Only the first five mismatches are reported, but every one is counted, so the
                // final EXPECT still catches the rest.
                if (!ds->RecordValue(r, f).IsIdentical(expected) && ++mismatches <= 5)
                    ADD_FAILURE() << "record " << r << " field " << f << ": "
                                  << ds->RecordValue(r, f).DebugString().toStdString() << " is not "
                                  << expected.DebugString().toStdString();
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
    auto ds = Table(QStringLiteral("cells"));
    ds->Open();
    // Linear search for a record by id. If no record matches, it stops at the last record rather
    // than running past the end.
    const auto kindOf = [&ds](qint64 id) -> const TQXValue & {
        int r = 0;
        while (r < ds->GetRecordCount() - 1 && ds->RecordValue(r, 0).AsInt64() != id)
            ++r;
        return ds->RecordValue(r, 4);
    };
    const TQXValue &kind = kindOf(3);
    // Ids 3, 10 and 8998 all have i % 7 equal to 3 and none is a multiple of 19, so all three hold
    // kind 3 and must share the first one's payload.
    ASSERT_EQ(kind, TQXValue("kind 3"));
    EXPECT_EQ(kindOf(10).StringRef().constData(), kind.StringRef().constData());
    EXPECT_EQ(kindOf(8998).StringRef().constData(), kind.StringRef().constData());
}

TEST_P(SqlDataSetTest, SelectIsReadOnlyUnlessItNamesTheTableToUpdate)
{
    TQXSqlDataSet ds(db);
    // The filter keeps apple (5) and plum (7) in descending id order, so plum comes first and
    // doubled reads 14, then 10.
    ds.SetSQL(QStringLiteral("SELECT id, name, amount * 2 AS doubled FROM items WHERE amount > 0 ORDER BY id DESC"));
    ds.Open();
    EXPECT_EQ(ds.GetRecordCount(), 2);
    EXPECT_EQ(Column(ds, 1), QStringList({"plum", "apple"}));
    EXPECT_EQ(Column(ds, 2), QStringList({"14", "10"}));
    // A statement with no update table is read-only, so both Edit and Delete are refused.
    EXPECT_FALSE(ds.CanModify());
    EXPECT_EQ(ErrorOf([&] { ds.Edit(); }), "Cannot modify a read-only dataset");
    EXPECT_EQ(ErrorOf([&] { ds.Delete(); }), "Cannot modify a read-only dataset");

    // Naming the update table closes the dataset, which must be opened again before it can be
    // edited.
    ds.SetUpdateTableName(QStringLiteral("items"));
    EXPECT_FALSE(ds.GetActive());  // changing what to show closes
    ds.Open();
    EXPECT_TRUE(ds.CanModify());
    ds.Edit();
    ds.FieldByName(QStringLiteral("name"))->SetValue(TQXValue("prune"));
    // doubled has no column in items, so the post leaves it out of the write while the cache keeps
    // 99.
    ds.FieldByName(QStringLiteral("doubled"))->SetValue(TQXValue(99));  // not a column: kept, not written
    ds.Post();
    // Record 0 is plum, id 3, so the new name lands on row 3.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT name FROM items WHERE id = 3")), "prune");
    EXPECT_EQ(ds.RecordValue(0, 1), TQXValue("prune"));
    EXPECT_EQ(ds.RecordValue(0, 2), TQXValue(99));
}

// Fields of a statement are written to the update table only when they come from it: an
// order's id must never be taken for a customer's.
TEST_P(SqlDataSetTest, AJoinWritesOnlyFieldsOfTheUpdateTable)
{
    Exec(QStringLiteral("CREATE {temp}TABLE customers (id INTEGER PRIMARY KEY, name TEXT)"));
    Exec(QStringLiteral("CREATE {temp}TABLE orders (id INTEGER PRIMARY KEY, customer_id INTEGER, total INTEGER)"));
    struct Case {
        const char *name;
        const char *sql;
        QStringList locating;
        QStringList afterEdit;    // customers by id once the first record's name is "X"
        QStringList afterDelete;  // and once that record is deleted
    };
    // In the first case the result's id belongs to the order, so nothing locates a customer by
    // key. Even so, the expected lists show alice's row is the one changed and deleted. In the
    // third case, c.id and a computed field named ID differ only in case; no locating field is
    // chosen, and bob's row is the one changed.
    const Case cases[] = {
        {"same name in two tables",
         "SELECT o.id, o.total, c.name FROM orders o JOIN customers c ON c.id = o.customer_id",
         {},
         {"X", "bob", "carol"},
         {"bob", "carol"}},
        {"the key in the result",
         "SELECT o.id, o.total, c.name, c.id AS cid, c.id FROM orders o JOIN customers c ON c.id = o.customer_id",
         {"id"},
         {"X", "bob", "carol"},
         {"bob", "carol"}},
        {"two fields for one column",
         "SELECT c.id, c.name, c.id + 100 AS \"ID\" FROM customers c WHERE c.id = 2",
         {},
         {"alice", "X", "carol"},
         {"alice", "carol"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM customers"));
        Exec(QStringLiteral("DELETE FROM orders"));
        Exec(QStringLiteral("INSERT INTO customers VALUES (1, 'alice'), (2, 'bob'), (3, 'carol')"));
        // The single order has id 3 and points at customer 1. Its id equals carol's, so writing
        // through the order's id would change carol instead of alice.
        Exec(QStringLiteral("INSERT INTO orders VALUES (3, 1, 100)"));
        TQXSqlDataSet ds(db);
        ds.SetSQL(QString::fromUtf8(c.sql));
        ds.SetUpdateTableName(QStringLiteral("customers"));
        ds.Open();
        ASSERT_EQ(ds.GetRecordCount(), 1);
        EXPECT_EQ(ds.GetLocatingFields(), c.locating);
        const auto names = [&] {
            QStringList list;
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT name FROM customers ORDER BY id"));
            while (q.next())
                list << q.value(0).toString();
            return list;
        };
        ds.Edit();
        ds.FieldByName(QStringLiteral("name"))->SetValue(TQXValue("X"));
        ds.Post();
        EXPECT_EQ(names(), c.afterEdit);
        ds.Delete();
        EXPECT_EQ(names(), c.afterDelete);
        // Whatever the case, orders is never written.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM orders")), "1");
    }
}

TEST_P(SqlDataSetTest, PostWritesTheChangedFieldsOfTheRowItLocatesByKey)
{
    auto ds = Table();
    ds->Open();
    ds->SetRecNo(1);
    ds->Edit();
    EXPECT_EQ(ds->GetState(), TQXDataSetState::Edit);
    ds->FieldByName(QStringLiteral("amount"))->SetValue(TQXValue(42));
    // The key changes in the same edit, so the row must still be found by its old id, 2.
    ds->FieldByName(QStringLiteral("id"))->SetValue(TQXValue(20));  // the key itself may change
    EXPECT_TRUE(ds->IsModified());
    EXPECT_EQ(ds->RecordValue(1, 2), TQXValue(-2));  // the cache waits for the Post
    ds->Post();
    EXPECT_EQ(ds->GetState(), TQXDataSetState::Browse);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT amount FROM items WHERE id = 20")), "42");
    // There are still three rows: the post updated the row rather than inserting a new one.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM items")), "3");
    EXPECT_EQ(Column(*ds, 0), QStringList({"1", "20", "3"}));
    EXPECT_EQ(Column(*ds, 2), QStringList({"5", "42", "7"}));
    // The stored value comes back: text written to an integer column is the number it became.
    ds->Edit();
    // A text assigned to the integer column; after the post the cache holds the number 8 that the
    // database stored.
    ds->FieldByName(QStringLiteral("amount"))->SetValue(TQXValue("8"));
    ds->Post();
    EXPECT_TRUE(ds->RecordValue(1, 2).IsNumeric());
    EXPECT_EQ(ds->RecordValue(1, 2), TQXValue(8));
}

// The records a dataset keeps are what the table holds, whatever kinds its edits, inserts and
// deletes bring into a field that held others (or only nulls) before.
TEST_P(SqlDataSetTest, KeptRecordsMatchTheTableThroughEditsInsertsAndDeletes)
{
    Exec(QStringLiteral("CREATE {temp}TABLE kinds (id INTEGER PRIMARY KEY, flag BOOLEAN, n INTEGER, big BIGINT, "
                        "ratio {real}, day DATE, moment TIMESTAMP, label TEXT, data %1)")
             .arg(Pg() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB")));
    Exec(QStringLiteral("INSERT INTO kinds VALUES (1, TRUE, 5, 1099511627776, 0.5, '2024-02-29', "
                        "'2024-02-29 12:30:00', 'a', %1), (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                        "(3, FALSE, -5, -1, -0.25, '1900-01-01', '2000-01-01 00:00:00', '', NULL)")
             .arg(Pg() ? QStringLiteral("'\\x00ff'::bytea") : QStringLiteral("X'00FF'")));
    auto ds = Table(QStringLiteral("kinds"));
    ds->Open();
    // Compares the working dataset with a newly opened one, pairing records by id and checking
    // every field with IsIdentical.
    const auto matchesTable = [&] {
        auto fresh = Table(QStringLiteral("kinds"));
        fresh->Open();
        // An ASSERT failure here returns from the lambda only, and the test moves on to its next
        // step.
        ASSERT_EQ(ds->GetRecordCount(), fresh->GetRecordCount());
        std::map<qint64, int> recordOf;
        for (int r = 0; r < fresh->GetRecordCount(); ++r)
            recordOf[fresh->RecordValue(r, 0).AsInt64()] = r;
        for (int r = 0; r < ds->GetRecordCount(); ++r) {
            const auto at = recordOf.find(ds->RecordValue(r, 0).AsInt64());
            ASSERT_NE(at, recordOf.end()) << r;
            for (int f = 0; f < ds->GetFieldCount(); ++f)
                EXPECT_TRUE(ds->RecordValue(r, f).IsIdentical(fresh->RecordValue(at->second, f)))
                    << "record " << r << " field " << f << ": " << ds->RecordValue(r, f).DebugString().toStdString()
                    << " is not " << fresh->RecordValue(at->second, f).DebugString().toStdString();
        }
    };
    const auto set = [&](const char *field, const TQXValue &value) {
        ds->FieldByName(QString::fromUtf8(field))->SetValue(value);
    };
    matchesTable();

    ds->SetRecNo(0);  // values of other kinds over values
    ds->Edit();
    set("flag", TQXValue(false));
    set("n", TQXValue(7));
    set("label", TQXValue("b"));
    set("ratio", TQXValue::Null());
    ds->Post();
    matchesTable();

    // Record 1 is id 2, whose fields were all null.
    ds->SetRecNo(1);  // values over nulls only
    ds->Edit();
    set("flag", TQXValue(true));
    set("n", TQXValue(1));
    set("big", TQXValue(qint64(1) << 50));
    set("ratio", TQXValue(2.5));
    set("day", TQXValue(TQXDateTime::FromDate(2023, 3, 15)));
    set("moment", TQXValue(TQXDateTime(45000.5)));
    set("label", TQXValue("new"));
    ds->Post();
    matchesTable();

    ds->SetRecNo(1);  // a record inserted between, another appended with nulls but its key
    // Insert at record 1 places id 10 before id 2. Append then adds id 11 at the end with every
    // other field left null.
    ds->Insert();
    set("id", TQXValue(10));
    set("label", TQXValue("a"));
    set("ratio", TQXValue(1.25));
    ds->Post();
    ds->Append();
    set("id", TQXValue(11));
    ds->Post();
    EXPECT_EQ(ds->GetRecordCount(), 5);
    matchesTable();

    ds->First();  // deletes at both ends, then the last record's text nulled
    // The records are 1, 10, 2, 3, 11. Deleting the first and the last leaves 10, 2, 3, and then
    // the label of record 3 is nulled.
    ds->Delete();
    ds->Last();
    ds->Delete();
    ds->Last();
    ds->Edit();
    set("label", TQXValue::Null());
    ds->Post();
    EXPECT_EQ(ds->GetRecordCount(), 3);
    matchesTable();
}

TEST_P(SqlDataSetTest, InsertWritesTheAssignedFieldsAndTakesBackWhatTheDatabaseFilledIn)
{
    // The database fills in id, as the expected ids 1 and 2 show, and state defaults to new.
    Exec(QStringLiteral("CREATE {temp}TABLE auto_keys (id {serial}, label TEXT, state TEXT DEFAULT 'new')"));
    auto ds = Table(QStringLiteral("auto_keys"));
    ds->Open();
    ds->Append();
    EXPECT_EQ(ds->GetState(), TQXDataSetState::Insert);
    ds->FieldByName(QStringLiteral("label"))->SetValue(TQXValue("first"));
    ds->Post();
    ds->Append();
    ds->Post();  // nothing assigned: every column takes its default
    ASSERT_EQ(ds->GetRecordCount(), 2);
    EXPECT_EQ(Column(*ds, 0), QStringList({"1", "2"}));
    EXPECT_EQ(Column(*ds, 1), QStringList({"first", "null"}));
    EXPECT_EQ(Column(*ds, 2), QStringList({"new", "new"}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM auto_keys WHERE state = 'new'")), "2");

    auto items = Table();
    items->Open();
    items->SetRecNo(1);
    // Record 1 is pear. fig is inserted before it and becomes record 1, and its note takes the
    // column default none.
    items->Insert();  // before the current record
    items->FieldByName(QStringLiteral("id"))->SetValue(TQXValue(10));
    items->FieldByName(QStringLiteral("name"))->SetValue(TQXValue("fig"));
    items->Post();
    EXPECT_EQ(Column(*items, 1), QStringList({"apple", "fig", "pear", "plum"}));
    EXPECT_EQ(items->GetRecNo(), 1);
    EXPECT_EQ(Column(*items, 4), QStringList({"red", "none", "null", "blue"}));
}

TEST_P(SqlDataSetTest, DeleteRemovesTheRowFromTheDatabase)
{
    auto ds = Table();
    ds->Open();
    ds->SetRecNo(2);
    // Deleting plum, the last record, leaves the current record on the new last one, number 1.
    ds->Delete();
    EXPECT_EQ(ds->GetRecordCount(), 2);
    EXPECT_EQ(ds->GetRecNo(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM items WHERE id = 3")), "0");
    ds->First();
    ds->Delete();
    // Two deletes at record 0 empty the dataset, and a third is refused.
    ds->Delete();
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_EQ(ErrorOf([&] { ds->Delete(); }), "Cannot perform this operation on an empty dataset");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM items")), "0");
}

TEST_P(SqlDataSetTest, AFailingPostCarriesTheDatabaseMessageAndChangesNothing)
{
    auto ds = Table();
    ds->Open();
    ds->Edit();
    ds->FieldByName(QStringLiteral("name"))->SetValue(TQXValue("pear"));  // taken by record 2
    // The post fails on the UNIQUE name. The message only has to mention unique, since each
    // backend words the error its own way.
    const QString error = ErrorOf([&] { ds->Post(); });
    EXPECT_TRUE(error.contains(QStringLiteral("unique"), Qt::CaseInsensitive)) << error.toStdString();
    EXPECT_EQ(ds->GetState(), TQXDataSetState::Edit);  // the edit can be mended or given up
    // The cache still holds apple, because nothing was taken into it from the failed post.
    EXPECT_EQ(ds->RecordValue(0, 1), TQXValue("apple"));
    ds->Cancel();
    EXPECT_EQ(ds->GetState(), TQXDataSetState::Browse);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("name"))->GetValue(), TQXValue("apple"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT name FROM items WHERE id = 1")), "apple");

    ds->Insert();
    ds->FieldByName(QStringLiteral("id"))->SetValue(TQXValue(1));  // a key that exists
    // Inserting id 1, which is already present, fails. Cancel then drops the unposted record,
    // leaving three.
    EXPECT_NE(ErrorOf([&] { ds->Post(); }), "no error");
    ds->Cancel();
    EXPECT_EQ(ds->GetRecordCount(), 3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM items")), "3");
}

TEST_P(SqlDataSetTest, ARowChangedByAnotherUserIsNotOverwritten)
{
    auto ds = Table();
    ds->Open();
    // The row behind record 0 is deleted outside the dataset. Update and delete both report it,
    // the cache keeps three records, and the table keeps two rows.
    Exec(QStringLiteral("DELETE FROM items WHERE id = 1"));
    ds->Edit();
    ds->FieldByName(QStringLiteral("amount"))->SetValue(TQXValue(1));
    EXPECT_EQ(ErrorOf([&] { ds->Post(); }), "Record not found or changed by another user");
    ds->Cancel();
    EXPECT_EQ(ErrorOf([&] { ds->Delete(); }), "Record not found or changed by another user");
    EXPECT_EQ(ds->GetRecordCount(), 3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM items")), "2");
}

TEST_P(SqlDataSetTest, WithoutAKeyARowIsLocatedByAllItsValuesAndOnlyWhenItIsTheOnlyMatch)
{
    Exec(QStringLiteral("CREATE {temp}TABLE loose (a INTEGER, b TEXT)"));
    // With no key, rows 0 and 1 are equal, and row 2 holds a NULL.
    Exec(QStringLiteral("INSERT INTO loose VALUES (1, 'x'), (1, 'x'), (2, NULL), (3, 'y')"));
    auto ds = Table(QStringLiteral("loose"));
    ds->Open();
    EXPECT_TRUE(ds->GetLocatingFields().isEmpty());
    ds->Edit();
    ds->GetField(1)->SetValue(TQXValue("changed"));
    // Record 0 matches two rows, so Post changes nothing and reports the count; Delete then does
    // the same.
    EXPECT_EQ(ErrorOf([&] { ds->Post(); }),
              "2 rows of loose match the record; without a key that tells them apart none was changed");
    ds->Cancel();
    EXPECT_EQ(ErrorOf([&] { ds->Delete(); }),
              "2 rows of loose match the record; without a key that tells them apart none was changed");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM loose WHERE b = 'x'")), "2");

    ds->SetRecNo(2);  // (2, NULL): the null is matched as a null
    ds->Edit();
    ds->GetField(1)->SetValue(TQXValue("z"));
    ds->Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT b FROM loose WHERE a = 2")), "z");
    // Record 3, (3, y), matches one row, so its delete succeeds and leaves three of the four rows.
    ds->SetRecNo(3);
    ds->Delete();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM loose")), "3");

    // Key columns the application names locate rows instead, and are checked the same way.
    ds->SetKeyFields({QStringLiteral("A")});
    ds->Open();
    // The key field given as A is matched to the column a regardless of case.
    EXPECT_EQ(ds->GetLocatingFields(), QStringList({"a"}));
    ds->SetRecNo(2);
    ds->Edit();
    ds->GetField(1)->SetValue(TQXValue("w"));
    ds->Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT b FROM loose WHERE a = 2")), "w");
    ds->SetKeyFields({QStringLiteral("missing")});
    // An unknown key field makes Open fail, and the dataset is left closed.
    EXPECT_EQ(ErrorOf([&] { ds->Open(); }), "Key field 'missing' not found");
    EXPECT_FALSE(ds->GetActive());
}

// SQLite lets a primary key other than INTEGER PRIMARY KEY hold NULL in several rows: a record
// with a null key must change exactly one row or none.
TEST_P(SqlDataSetTest, ANullKeyChangesOneRowOrNone)
{
    if (Pg())
        GTEST_SKIP() << "PostgreSQL keeps nulls out of primary keys";
    struct Case {
        const char *name;
        bool remove;
    };
    for (const Case &c : {Case{"edit", false}, Case{"delete", true}}) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DROP TABLE IF EXISTS codes"));
        Exec(QStringLiteral("CREATE TABLE codes (code TEXT PRIMARY KEY, label TEXT)"));
        // Two rows share a null code and the same label, so matching the null as a null finds both
        // of them.
        Exec(QStringLiteral("INSERT INTO codes VALUES (NULL, 'a'), (NULL, 'a'), ('x', 'c')"));
        auto ds = Table(QStringLiteral("codes"));
        ds->Open();
        ASSERT_EQ(ds->GetLocatingFields(), QStringList({"code"}));
        const QString error = ErrorOf([&] {
            if (c.remove) {
                ds->Delete();
            } else {
                ds->Edit();
                ds->GetField(1)->SetValue(TQXValue("changed"));
                ds->Post();
            }
        });
        EXPECT_EQ(error, "2 rows of codes match the record; without a key that tells them apart none was changed");
        ds->Cancel();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM codes WHERE code IS NULL AND label = 'a'")), "2");
        EXPECT_EQ(Column(*ds, 1), QStringList({"a", "a", "c"}));

        // With one null key left, that row is found and changed alone.
        Exec(QStringLiteral("DELETE FROM codes WHERE rowid = (SELECT MIN(rowid) FROM codes)"));
        ds->Refresh();
        if (c.remove) {
            ds->Delete();
            EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM codes")), "1");
        } else {
            ds->Edit();
            ds->GetField(1)->SetValue(TQXValue("changed"));
            ds->Post();
            EXPECT_EQ(Scalar(QStringLiteral("SELECT label FROM codes WHERE code IS NULL")), "changed");
        }
        // Either way, the row with code x must be untouched.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT label FROM codes WHERE code = 'x'")), "c");
    }
}

TEST_P(SqlDataSetTest, OutsideTextNeverBecomesSql)
{
    Exec(QStringLiteral("CREATE {temp}TABLE keep (k INTEGER)"));
    const QString odd = QStringLiteral("odd \"name\"; DROP TABLE keep; --");
    const QString column = QStringLiteral("col'); DROP TABLE keep; --");
    // The table name holds quotes, a semicolon and a comment marker, and the column name holds a
    // closing quote and parenthesis. The dataset must report the column by its literal spelling.
    Exec(QStringLiteral("CREATE {temp}TABLE %1 (id INTEGER PRIMARY KEY, %2 TEXT)").arg(Q(odd), Q(column)));
    auto ds = Table(odd);
    ds->Open();
    EXPECT_EQ(ds->GetFieldNames(), QStringList({"id", column}));
    const QString value = QStringLiteral("'); DROP TABLE keep; --");
    ds->Append();
    ds->GetField(0)->SetValue(TQXValue(1));
    ds->GetField(1)->SetValue(TQXValue(value));
    // The value is written, then edited to itself twice over, then deleted; reading it back must
    // give exactly that text.
    ds->Post();
    ds->Edit();
    ds->GetField(1)->SetValue(TQXValue(value + value));
    ds->Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM %2").arg(Q(column), Q(odd))), value + value);
    ds->Delete();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Q(odd))), "0");

    // Names a driver would pass through unquoted (they look quoted or bracketed already).
    for (const QString &name : {QStringLiteral("\"keep\"; DROP TABLE keep; --"),
                                QStringLiteral("[keep]; DROP TABLE keep; --"), QStringLiteral("\"x\" \"keep\"")}) {
        auto hostile = Table(name);
        // Each such name must make Open fail and leave the dataset closed.
        EXPECT_NE(ErrorOf([&] { hostile->Open(); }), "no error") << name.toStdString();
        EXPECT_FALSE(hostile->GetActive());
    }
    TQXSqlDataSet select(db);
    select.SetSQL(QStringLiteral("SELECT k FROM keep"));
    // The same holds for an update table name given to a statement.
    select.SetUpdateTableName(QStringLiteral("\"keep\"; DROP TABLE keep; --"));
    EXPECT_NE(ErrorOf([&] { select.Open(); }), "no error");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM keep")), "0");  // still there
}

// Names are quoted whole: a dot or a quote at either end is part of the name, and a column is
// matched by its exact spelling before one equal but for case.
TEST_P(SqlDataSetTest, NamesAreQuotedWholeAndMatchedByTheirSpelling)
{
    // The table name is a dot inside quote characters, and one column's name starts and ends with
    // a quote.
    const QString table = QStringLiteral("\"we.ird\"");
    const QString quoteEnds = QStringLiteral("\"q\"");
    // PostgreSQL keeps "Val" and val apart; SQLite does not, so it gets a second column instead.
    const QString other = Pg() ? QStringLiteral("Val") : QStringLiteral("other");
    Exec(QStringLiteral("CREATE {temp}TABLE %1 (id INTEGER PRIMARY KEY, %2 INTEGER, val INTEGER, %3 TEXT)")
             .arg(Q(table), Q(other), Q(quoteEnds)));
    Exec(QStringLiteral("INSERT INTO %1 VALUES (1, 10, 20, 'a')").arg(Q(table)));
    auto ds = Table(table);
    ds->Open();
    // Qt's SQLite driver drops the quotes from the names it reports: that column cannot be
    // named back, so it is left unwritten rather than taken for another.
    EXPECT_EQ(ds->GetFieldNames(), QStringList({"id", other, "val", Pg() ? quoteEnds : QStringLiteral("q")}));
    EXPECT_EQ(ds->GetLocatingFields(), QStringList({"id"}));
    ds->Edit();
    ds->GetField(2)->SetValue(TQXValue(21));
    ds->GetField(3)->SetValue(TQXValue("b"));
    // Field 2 is val and field 3 is the quote-ended column. The post must change val only, leave
    // the other column at 10, and write b to the quoted column only on PostgreSQL, since under
    // SQLite that column stays unwritten.
    ds->Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM %2").arg(Q(other), Q(table))), "10");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT val FROM %1").arg(Q(table))), "21");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM %2").arg(Q(quoteEnds), Q(table))), Pg() ? "b" : "a");
    ds->Append();
    ds->GetField(0)->SetValue(TQXValue(2));
    ds->GetField(1)->SetValue(TQXValue(30));
    // Append writes id 2 with 30 in the second column, and Delete then removes that new row,
    // leaving one.
    ds->Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id = 2").arg(Q(other), Q(table))), "30");
    ds->Delete();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Q(table))), "1");

    // A statement's field named for case alone goes to the one column of that spelling.
    if (Pg()) {
        TQXSqlDataSet select(db);
        // The statement selects both val and Val. Field 1 is val, and its new value must reach val
        // alone.
        select.SetSQL(QStringLiteral("SELECT id, val, \"Val\" FROM %1").arg(Q(table)));
        select.SetUpdateTableName(table);
        select.Open();
        select.Edit();
        select.GetField(1)->SetValue(TQXValue(5));
        select.Post();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT val FROM %1").arg(Q(table))), "5");
        EXPECT_EQ(Scalar(QStringLiteral("SELECT \"Val\" FROM %1").arg(Q(table))), "10");
    }
}

TEST_P(SqlDataSetTest, ALostConnectionFailsThePostAndKeepsTheRecords)
{
    auto ds = Table();
    ds->Open();
    ds->Edit();
    ds->FieldByName(QStringLiteral("amount"))->SetValue(TQXValue(100));
    if (Pg()) {
        // End this connection's server process from a second connection.
        const QString pid = Scalar(QStringLiteral("SELECT pg_backend_pid()"));
        // The second connection is closed, released and removed before the post, so it stays open
        // only long enough to end the first.
        QSqlDatabase other = QSqlDatabase::cloneDatabase(db, connection + QStringLiteral("-killer"));
        ASSERT_TRUE(other.open());
        QSqlQuery kill(other);
        ASSERT_TRUE(kill.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.toInt())));
        kill.finish();
        other.close();
        // other is emptied before removeDatabase, because Qt warns when a connection is removed
        // while a QSqlDatabase for it is still held.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection + QStringLiteral("-killer"));
    } else {
        db.close();
    }
    const QString error = ErrorOf([&] { ds->Post(); });
    EXPECT_NE(error, "no error");
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ds->GetState(), TQXDataSetState::Edit);
    // The failed post keeps the Edit state and leaves the cached 5 in place.
    EXPECT_EQ(ds->RecordValue(0, 2), TQXValue(5));
    ds->Cancel();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("amount"))->GetValue(), TQXValue(5));
    // Delete fails on the lost connection as well, and the record stays in the cache.
    EXPECT_NE(ErrorOf([&] { ds->Delete(); }), "no error");
    EXPECT_EQ(ds->GetRecordCount(), 3);
}

TEST_P(SqlDataSetTest, LinksHearTheDatasetsEvents)
{
    auto ds = Table();
    TQXDataSource source;
    RecordingLink link;
    link.SetDataSource(&source);
    // The link joins the source before the source gets its dataset, and nothing is logged until
    // Open.
    source.SetDataSet(ds.get());
    EXPECT_FALSE(link.GetActive());
    ds->Open();
    EXPECT_EQ(link.Take(), QStringList({"ActiveChanged(1)"}));
    ds->Next();
    ds->Last();
    // Next and Last each move one record in the three-record set, and after Last Eof is set.
    EXPECT_EQ(link.Take(), QStringList({"DataSetScrolled(1)", "DataSetScrolled(1)"}));
    EXPECT_TRUE(ds->GetEof());
    ds->Edit();
    // Edit reports the change in editing first, then a change of the whole record.
    EXPECT_EQ(link.Take(), QStringList({"EditingChanged(1)", "RecordChanged()"}));
    EXPECT_TRUE(link.GetEditing());
    ds->GetField(2)->SetValue(TQXValue(9));
    ds->GetField(2)->FocusControl();
    EXPECT_EQ(link.Take(), QStringList({"RecordChanged(amount)", "FocusControl(amount)"}));
    ds->Post();
    // Post asks links for their data first, then ends editing and reports the changed dataset.
    EXPECT_EQ(link.Take(), QStringList({"UpdateData", "EditingChanged(0)", "DataSetChanged"}));

    // Held back while controls are disabled: one DataSetChanged at the end.
    ds->DisableControls();
    // DisableControls is nested twice. The first EnableControls still holds events back; only the
    // second releases them, as one DataSetChanged covering the edit, post and delete.
    ds->DisableControls();
    ds->First();
    ds->Edit();
    ds->GetField(2)->SetValue(TQXValue(1));
    ds->Post();
    ds->Delete();
    ds->EnableControls();
    EXPECT_TRUE(link.Take().isEmpty());
    ds->EnableControls();
    EXPECT_EQ(link.Take(), QStringList({"DataSetChanged"}));
    ds->DisableControls();
    ds->EnableControls();
    // A disable and enable pair with nothing in between sends nothing.
    EXPECT_TRUE(link.Take().isEmpty());

    ds->Refresh();
    EXPECT_EQ(link.Take(), QStringList({"DataSetChanged"}));
    Exec(QStringLiteral("ALTER TABLE items ADD COLUMN extra INTEGER"));
    ds->Refresh();
    // A Refresh that finds a new column reports LayoutChanged instead of DataSetChanged, and the
    // field count grows to 6.
    EXPECT_EQ(link.Take(), QStringList({"LayoutChanged"}));
    EXPECT_EQ(ds->GetFieldCount(), 6);
    ds->DisableControls();
    ds->Close();
    ds->Open();
    ds->EnableControls();
    // A Close and Open done while controls are disabled come out as one LayoutChanged rather than
    // as changes in the active state.
    EXPECT_EQ(link.Take(), QStringList({"LayoutChanged"}));
    ds->Close();
    EXPECT_EQ(link.Take(), QStringList({"ActiveChanged(0)"}));
}

TEST_P(SqlDataSetTest, ALinkWindowFollowsTheCurrentRecord)
{
    // Three more rows make six, so a window of three records can slide.
    Exec(QStringLiteral("INSERT INTO items (id, name) VALUES (4, 'a'), (5, 'b'), (6, 'c')"));
    auto ds = Table();
    TQXDataSource source(nullptr);
    source.SetDataSet(ds.get());
    RecordingLink link;
    // The buffer count is set before the link is attached, and the link's record count stays 0
    // until the dataset opens.
    link.SetBufferCount(3);
    link.SetDataSource(&source);
    EXPECT_EQ(link.GetRecordCount(), 0);
    ds->Open();
    EXPECT_EQ(link.GetRecordCount(), 3);
    EXPECT_EQ(link.GetActiveRecord(), 0);
    ds->SetRecNo(4);
    // The window ends on the current record, so record 4 sits in slot 4 minus 2, which is 2.
    EXPECT_EQ(link.GetActiveRecord(), 2);  // window: records 2, 3, 4
    link.SetActiveRecord(0);               // quietly to record 2
    EXPECT_EQ(ds->GetRecNo(), 2);
    // Record 2 has id 3.
    EXPECT_EQ(ds->GetField(0)->GetValue(), TQXValue(3));
    // Slots run from 0 to 2, so slot 3 is refused.
    EXPECT_EQ(ErrorOf([&] { link.SetActiveRecord(3); }), "Active record 3 is outside the 3 records of the link");
    ds->Last();
    EXPECT_EQ(link.GetActiveRecord(), 2);
    EXPECT_EQ(link.GetRecordCount(), 3);
    link.SetBufferCount(100);
    EXPECT_EQ(link.GetRecordCount(), 6);
    // A buffer larger than the dataset shrinks to its six records, with the last record in slot 5.
    EXPECT_EQ(link.GetActiveRecord(), 5);
}

TEST_P(SqlDataSetTest, BookmarksFollowTheirRecord)
{
    auto ds = Table();
    ds->Open();
    ds->SetRecNo(2);
    const TQXBookmark plum = ds->GetBookmark();
    ds->SetRecNo(1);
    // Bookmarks are taken for plum, at record 2, and pear, at record 1.
    const TQXBookmark pear = ds->GetBookmark();
    ds->First();
    ds->Insert();
    ds->GetField(0)->SetValue(TQXValue(0));
    ds->Post();
    ds->GotoBookmark(plum);
    // Inserting id 0 at the front moves plum to record 3, and its bookmark follows it there.
    EXPECT_EQ(ds->GetRecNo(), 3);
    EXPECT_EQ(ds->GetField(1)->GetValue(), TQXValue("plum"));
    ds->GotoBookmark(pear);
    ds->Delete();
    // Deleting pear voids its bookmark alone, and going to it fails with Record not found.
    EXPECT_FALSE(ds->BookmarkValid(pear));
    EXPECT_TRUE(ds->BookmarkValid(plum));
    EXPECT_EQ(ErrorOf([&] { ds->GotoBookmark(pear); }), "Record not found");
    ds->Refresh();
    // After Refresh rereads the records, plum's bookmark is no longer valid either.
    EXPECT_FALSE(ds->BookmarkValid(plum));
}

TEST_P(SqlDataSetTest, EditingStateRules)
{
    auto ds = Table();
    // Edit on a closed dataset fails. In Browse state, both SetValue and Post need edit or insert
    // mode.
    EXPECT_EQ(ErrorOf([&] { ds->Edit(); }), "Cannot perform this operation on a closed dataset");
    ds->Open();
    EXPECT_EQ(ErrorOf([&] { ds->GetField(1)->SetValue(TQXValue("x")); }), "Dataset not in edit or insert mode");
    EXPECT_EQ(ErrorOf([&] { ds->Post(); }), "Dataset not in edit or insert mode");
    // Moving away from an edited record posts it.
    ds->Edit();
    ds->GetField(2)->SetValue(TQXValue(11));
    ds->Next();
    EXPECT_EQ(ds->GetState(), TQXDataSetState::Browse);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT amount FROM items WHERE id = 1")), "11");
    // Deleting the record being inserted gives the insertion up.
    ds->Insert();
    ds->Delete();
    EXPECT_EQ(ds->GetState(), TQXDataSetState::Browse);
    EXPECT_EQ(ds->GetRecordCount(), 3);
    // Read-only, and closing drops an unposted edit.
    ds->Edit();
    ds->GetField(2)->SetValue(TQXValue(12));
    ds->Close();
    // Close drops the pending 12, so id 2 keeps -2.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT amount FROM items WHERE id = 2")), "-2");
    // ReadOnly is set while the dataset is closed and still holds after Open.
    ds->SetReadOnly(true);
    ds->Open();
    EXPECT_EQ(ErrorOf([&] { ds->Insert(); }), "Cannot modify a read-only dataset");
}

TEST_P(SqlDataSetTest, OpenFailuresLeaveTheDatasetClosed)
{
    TQXSqlDataSet none;
    // A dataset with no connection, one with neither a table nor SQL, one over a missing table,
    // and a statement that returns no records each fail to open with their own message.
    EXPECT_EQ(ErrorOf([&] { none.Open(); }), "No database connection");
    TQXSqlDataSet empty(db);
    EXPECT_EQ(ErrorOf([&] { empty.Open(); }), "No table name or SQL statement");
    auto missing = Table(QStringLiteral("no_such_table"));
    EXPECT_TRUE(ErrorOf([&] { missing->Open(); }).contains(QStringLiteral("no_such_table")));
    EXPECT_FALSE(missing->GetActive());
    TQXSqlDataSet update(db);
    update.SetSQL(QStringLiteral("UPDATE items SET amount = 0 WHERE 1 = 0"));
    EXPECT_EQ(ErrorOf([&] { update.Open(); }), "The statement returns no records");
}

// Each open reads the records anew; a failed open in between leaves the dataset closed, and the
// next open reads what the table holds then.
TEST_P(SqlDataSetTest, OpeningAgainReadsTheTableAsItIsNow)
{
    auto ds = Table();
    ds->Open();
    EXPECT_EQ(Column(*ds, 1), QStringList({"apple", "pear", "plum"}));
    ds->Close();
    EXPECT_EQ(ds->GetRecordCount(), 0);
    // The new rows 4 and 5 leave note out, so they read back with the default none.
    Exec(QStringLiteral("INSERT INTO items (id, name, amount, price) VALUES (4, 'fig', 1, 2), (5, 'kiwi', 2, 1)"));
    ds->Open();
    EXPECT_EQ(Column(*ds, 1), QStringList({"apple", "pear", "plum", "fig", "kiwi"}));
    EXPECT_EQ(Column(*ds, 4), QStringList({"red", "null", "blue", "none", "none"}));
    ds->Close();
    Exec(QStringLiteral("ALTER TABLE items RENAME TO gone"));
    // With the table renamed away Open fails, and the dataset stays closed with no records.
    EXPECT_NE(ErrorOf([&] { ds->Open(); }), "no error");
    EXPECT_FALSE(ds->GetActive());
    EXPECT_EQ(ds->GetRecordCount(), 0);
    Exec(QStringLiteral("ALTER TABLE gone RENAME TO items"));
    Exec(QStringLiteral("DELETE FROM items WHERE id > 1"));
    ds->Open();
    EXPECT_EQ(Column(*ds, 1), QStringList({"apple"}));
    ds->Close();
    Exec(QStringLiteral("DELETE FROM items"));
    ds->Open();
    // Opening an empty table succeeds with no records.
    EXPECT_EQ(ds->GetRecordCount(), 0);
}

TEST_P(SqlDataSetTest, AFailedRefreshKeepsTheRecordsAndTheLinksUntold)
{
    auto ds = Table();
    TQXDataSource source;
    source.SetDataSet(ds.get());
    RecordingLink link;
    link.SetDataSource(&source);
    ds->Open();
    link.Take();
    Exec(QStringLiteral("ALTER TABLE items RENAME TO gone"));
    // Renaming the table makes Refresh fail. The links hear nothing, and the dataset stays open
    // with its three records, still writing to items.
    EXPECT_NE(ErrorOf([&] { ds->Refresh(); }), "no error");
    EXPECT_TRUE(link.Take().isEmpty());
    EXPECT_TRUE(ds->GetActive());
    EXPECT_EQ(ds->GetRecordCount(), 3);
    EXPECT_TRUE(ds->CanModify());
    EXPECT_EQ(ds->GetWriteTable(), "items");
}

TEST_P(SqlDataSetTest, SourcesAndLinksComeAndGoSafely)
{
    auto ds = Table();
    ds->Open();
    auto source = std::make_unique<TQXDataSource>();
    RecordingLink link;
    link.SetDataSource(source.get());
    source->SetDataSet(ds.get());
    // The source gets its dataset after the link has joined, and the link hears that the dataset
    // is active.
    EXPECT_EQ(link.Take(), QStringList({"ActiveChanged(1)"}));
    {
        RecordingLink shortLived;
        shortLived.SetDataSource(source.get());
        EXPECT_EQ(source->LinkCount(), 2);
    }
    // A link that goes out of scope leaves the source's list of links.
    EXPECT_EQ(source->LinkCount(), 1);
    ds.reset();  // the dataset goes first
    EXPECT_EQ(link.Take(), QStringList({"ActiveChanged(0)"}));
    // Destroying the dataset tells the link it is no longer active and clears the source's
    // dataset.
    EXPECT_EQ(source->GetDataSet(), nullptr);
    auto other = Table();
    other->Open();
    source->SetDataSet(other.get());
    EXPECT_EQ(link.Take(), QStringList({"ActiveChanged(1)"}));
    source.reset();  // then the source
    EXPECT_EQ(link.Take(), QStringList({"ActiveChanged(0)"}));
    // Destroying the source tells the link it is no longer active and clears the link's source.
    EXPECT_EQ(link.GetDataSource(), nullptr);
    other->Next();  // nobody listens any more
}

// Every TEST_P runs once per backend, and each run is named by BackendName.
INSTANTIATE_TEST_SUITE_P(Databases, SqlDataSetTest, testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         QXTest::BackendName);

} // namespace
