/*
 * Tests the provider that exposes an SQL dataset, reached through a data source, as grid rows and
 * fields, once against SQLite and once against PostgreSQL. Each test starts from an `items` table
 * of four rows, a dataset over it, a source and a provider whose notifications go to a recorder.
 * Attach links the provider and opens the dataset, then drops the notifications that opening
 * caused. The checks cover reading and editing through the provider, what listeners and the trace
 * receive, the summaries of defined fields, and the order in which dataset, source and provider
 * may be destroyed. TraceCapture turns tracing on and collects its lines for the span of one test.
 */
#include "sql/SqlTestDatabase.h"
#include "support/Errors.h"
#include "support/Printing.h"
#include "support/Recorders.h"

#include <qxgrids/common/Trace.h>
#include <qxgrids/sql/DataSetDataProvider.h>
#include <qxgrids/sql/SqlDataSet.h>

#include <QMetaProperty>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace QXGrids;
using QXTest::Backend;
using QXTest::DataRecorder;
using QXTest::ErrorOf;

namespace {

// Captures trace lines while it lives.
class TraceCapture {
public:
    // Holds every line written since construction or since the last Take.
    QStringList lines;
    TraceCapture()
    {
        // Remembers whether tracing was on, so the destructor can restore it.
        FWasOn = IsTraceEnabled();
        SetTraceEnabled(true);
        // SetTraceSink returns the sink it replaces; that sink is kept so the destructor can put
        // it back.
        FPrevious = SetTraceSink([this](const QString &line) { lines << line; });
    }
    ~TraceCapture()
    {
        SetTraceSink(FPrevious);
        SetTraceEnabled(FWasOn);
    }
    // Returns the lines gathered so far and clears them, so each check sees only the lines written
    // since the previous one.
    QStringList Take()
    {
        QStringList taken = lines;
        lines.clear();
        return taken;
    }

private:
    TQXTraceSink FPrevious;
    bool FWasOn = false;
};

class DataSetProviderTest : public QXTest::SqlTest {
protected:
    // Declared in this order so that the provider goes first, then the source, then the dataset.
    DataRecorder recorder;
    std::unique_ptr<TQXSqlDataSet> ds;
    std::unique_ptr<TQXDataSource> source;
    // The provider holds the recorder as a listener; the recorder is declared first, so it is
    // destroyed last and outlives the provider.
    std::unique_ptr<TQXBDEDataProvider> provider;

    void SetUp() override
    {
        SqlTest::SetUp();
        // SqlTest::SetUp may skip a backend that cannot be reached, so nothing may be built on db
        // in that case.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The UNIQUE name column lets later tests provoke a failing edit.
        Exec(QStringLiteral("CREATE {temp}TABLE items (id INTEGER PRIMARY KEY, name TEXT UNIQUE, amount INTEGER, "
                            "price {real})"));
        // Amounts sum to -16, and fig's NULL price shows how summaries treat null values.
        Exec(QStringLiteral("INSERT INTO items VALUES (1, 'apple', -5, 1.5), (2, 'pear', -2, 0.25), "
                            "(3, 'plum', -9, 3), (4, 'fig', 0, NULL)"));
        // The dataset is left closed, so each test chooses when it opens and can watch the Reset
        // that opening sends.
        ds = std::make_unique<TQXSqlDataSet>(db);
        ds->SetTableName(QStringLiteral("items"));
        source = std::make_unique<TQXDataSource>();
        source->SetDataSet(ds.get());
        provider = std::make_unique<TQXBDEDataProvider>();
        provider->AddListener(&recorder);
    }

    void TearDown() override
    {
        // Releases the objects in reverse order of use, and before the base teardown, so no object
        // still refers to db when that teardown runs.
        provider.reset();
        source.reset();
        ds.reset();
        SqlTest::TearDown();
    }

    // The source is linked before the dataset opens, so the provider sees the open; Take then
    // empties the recorder so every test starts from no notifications.
    void Attach()
    {
        provider->SetDataSource(source.get());
        ds->Open();
        recorder.Take();
    }

    // Reads one field of every row as text, with NULL written as "null" so it can be told apart
    // from an empty string; for example, Column(3) gives 1.5, 0.25, 3, null.
    QStringList Column(int field)
    {
        QStringList values;
        for (int r = 0; r < provider->GetRowCount(); ++r) {
            const TQXValue v = provider->GetData(r, field);
            values << (v.IsNull() ? QStringLiteral("null") : v.AsString());
        }
        return values;
    }

    // Queries the database directly, bypassing the dataset, to check what was actually stored.
    QString Db(const QString &sql) { return Scalar(sql); }
};

// With no source, every query answers empty, false or -1, and the edit calls below must return
// without throwing.
TEST_P(DataSetProviderTest, WithoutAnOpenDatasetThereIsNothing)
{
    EXPECT_EQ(provider->GetRowCount(), 0);
    EXPECT_EQ(provider->GetFieldCount(), 0);
    EXPECT_EQ(provider->GetFieldIndex(QStringLiteral("id")), -1);
    EXPECT_TRUE(provider->GetData(0, 0).IsEmpty());
    EXPECT_FALSE(provider->CanUpdateRow(0));
    EXPECT_FALSE(provider->CanAppendRow());
    EXPECT_FALSE(provider->CanInsertRow(0));
    EXPECT_FALSE(provider->CanDeleteRow(0));
    EXPECT_FALSE(provider->CanUpdateField(0));
    provider->UpdateRow(0, {TQXValue(1)});
    provider->InsertRow(0, {TQXValue(1)});
    provider->RemoveRow(0);
    provider->RemoveRows({0});
    EXPECT_EQ(provider->GetSum(0), TQXValue(0));

    // A source whose dataset is closed still gives nothing, and none of the earlier calls reached
    // the database or sent a notification.
    provider->SetDataSource(source.get());  // closed dataset
    EXPECT_EQ(provider->GetRowCount(), 0);
    EXPECT_EQ(provider->GetFieldCount(), 0);
    EXPECT_TRUE(provider->GetData(0, 0).IsEmpty());
    EXPECT_FALSE(provider->CanUpdateRow(0));
    EXPECT_EQ(Db(QStringLiteral("SELECT COUNT(*) FROM items")), "4");
    EXPECT_TRUE(recorder.Take().isEmpty());
}

TEST_P(DataSetProviderTest, EditsAreAllowedOnlyOverADatasetThatCanBeModified)
{
    // Each case configures the dataset and states whether every edit permission should be granted.
    struct Case {
        const char *name;
        std::function<void(TQXSqlDataSet &)> setUp;
        bool editable;
    };
    const Case cases[] = {
        {"table", [](TQXSqlDataSet &) {}, true},
        {"read-only table", [](TQXSqlDataSet &d) { d.SetReadOnly(true); }, false},
        {"select", [](TQXSqlDataSet &d) { d.SetSQL(QStringLiteral("SELECT id, name FROM items")); }, false},
        {"select with an update table",
         [](TQXSqlDataSet &d) {
             d.SetSQL(QStringLiteral("SELECT id, name FROM items"));
             d.SetUpdateTableName(QStringLiteral("items"));
         },
         true},
    };
    provider->SetDataSource(source.get());
    for (const Case &c : cases) {
        // The dataset is closed before it is reconfigured, and read-only and table name are reset
        // so every case starts from the plain table.
        ds->Close();
        ds->SetReadOnly(false);
        ds->SetTableName(QStringLiteral("items"));
        c.setUp(*ds);
        ds->Open();
        // ASSERT stops the loop here, because the permission checks mean nothing without the four
        // rows.
        ASSERT_EQ(provider->GetRowCount(), 4) << c.name;
        EXPECT_EQ(provider->CanUpdateRow(0), c.editable) << c.name;
        EXPECT_EQ(provider->CanAppendRow(), c.editable) << c.name;
        EXPECT_EQ(provider->CanInsertRow(0), c.editable) << c.name;
        EXPECT_EQ(provider->CanDeleteRow(0), c.editable) << c.name;
        EXPECT_EQ(provider->CanUpdateField(1), c.editable) << c.name;
    }
    // Made read-only while open: edits are refused from then on.
    ds->SetReadOnly(true);
    // The loop ends on the editable "select with an update table" case, so these checks show that
    // switching to read-only while the dataset is open takes effect at once.
    EXPECT_FALSE(provider->CanUpdateRow(0));
    EXPECT_FALSE(provider->CanUpdateField(1));
}

TEST_P(DataSetProviderTest, ShowsEveryRecordOfTheOpenDataset)
{
    // Setting DataSource through the meta-object shows that it is a published property.
    EXPECT_TRUE(provider->setProperty("DataSource", QVariant::fromValue(source.get())));
    ds->Open();
    EXPECT_EQ(recorder.Take(), QStringList({"Reset"}));
    EXPECT_EQ(provider->GetRowCount(), 4);
    EXPECT_EQ(provider->GetFieldCount(), 4);
    EXPECT_EQ(provider->GetFieldNames(), QStringList({"id", "name", "amount", "price"}));
    EXPECT_EQ(provider->GetFieldName(1), "name");
    // An out-of-range field index gives an empty name rather than an error.
    EXPECT_EQ(provider->GetFieldName(9), "");
    // Field names are looked up without regard to case.
    EXPECT_EQ(provider->GetFieldIndex(QStringLiteral("AMOUNT")), 2);
    EXPECT_EQ(provider->GetFieldIndex(QStringLiteral("nope")), -1);
    EXPECT_EQ(provider->GetValueType(2), ValueTypeText);
    EXPECT_EQ(provider->GetRowState(1), RowStateNone);
    EXPECT_FALSE(provider->IsLocal());
    EXPECT_TRUE(provider->CanUpdateRow(0));
    EXPECT_TRUE(provider->CanAppendRow());
    EXPECT_TRUE(provider->CanInsertRow(0));
    EXPECT_TRUE(provider->CanDeleteRow(0));
    EXPECT_TRUE(provider->CanUpdateField(0));
    // The link's buffer window is as large as the record count, so every row can be read from a
    // buffer.
    EXPECT_EQ(provider->DataLink().GetBufferCount(), 4);
    EXPECT_EQ(Column(1), QStringList({"apple", "pear", "plum", "fig"}));
    EXPECT_EQ(Column(3), QStringList({"1.5", "0.25", "3", "null"}));
    EXPECT_TRUE(provider->GetData(2, 0).IsNumeric());
    EXPECT_EQ(provider->GetRow(1), TQXValueList({TQXValue(2), TQXValue("pear"), TQXValue(-2), TQXValue(0.25)}));
    EXPECT_EQ(provider->GetValue(3, QStringLiteral("name")), TQXValue("fig"));
    // Valid rows and fields here are 0 to 3; anything beyond throws with these messages.
    EXPECT_EQ(ErrorOf([&] { provider->GetData(4, 0); }), "Row 4 is invalid index.");
    EXPECT_EQ(ErrorOf([&] { provider->GetData(0, 4); }), "Column 4 is invalid index.");
    EXPECT_TRUE(recorder.Take().isEmpty());
    ds->Close();
    // Closing the dataset sends one Reset and leaves no rows.
    EXPECT_EQ(recorder.Take(), QStringList({"Reset"}));
    EXPECT_EQ(provider->GetRowCount(), 0);
}

TEST_P(DataSetProviderTest, ReadingACellLeavesTheCurrentRecordWhereItWas)
{
    Attach();
    // Record numbers match provider rows here: record 2 is row 2, plum with id 3.
    ds->SetRecNo(2);
    EXPECT_EQ(provider->GetData(0, 1), TQXValue("apple"));
    EXPECT_EQ(provider->GetData(3, 1), TQXValue("fig"));
    EXPECT_EQ(ds->GetRecNo(), 2);
    // Even a read that throws leaves the current record where it was.
    EXPECT_NE(ErrorOf([&] { provider->GetData(1, 7); }), "no error");
    EXPECT_EQ(ds->GetRecNo(), 2);
    // While a record is edited elsewhere, the provider reads its buffer there and the others as stored.
    ds->Edit();
    ds->GetField(1)->SetValue(TQXValue("PLUM"));
    // Row 2 is in edit, so its name comes from the edit buffer; row 1 still reads the stored
    // value.
    EXPECT_EQ(provider->GetData(2, 1), TQXValue("PLUM"));
    EXPECT_EQ(provider->GetData(1, 1), TQXValue("pear"));
    EXPECT_EQ(ds->GetRecNo(), 2);
    ds->Post();
    EXPECT_EQ(Db(QStringLiteral("SELECT name FROM items WHERE id = 3")), "PLUM");
}

// A cell reads what its field shows while the row's record is active, edit buffer included:
// the same as moving a link of its own to the record and reading the field, in every state.
TEST_P(DataSetProviderTest, CellsReadWhatTheFieldShowsForTheirRecord)
{
    Attach();
    // This link stands beside the provider's own, so each cell can be compared with what the field
    // shows when the link makes that row's record active.
    TQXDataLink link;  // a window over every record, as the provider's
    link.SetDataSource(source.get());
    const auto check = [&](const char *state) {
        SCOPED_TRACE(state);
        // Set on every check because inserting or appending changes the record count.
        link.SetBufferCount(ds->GetRecordCount());
        const int current = ds->GetRecNo();
        for (int r = 0; r < provider->GetRowCount(); ++r) {
            for (int f = 0; f < provider->GetFieldCount(); ++f) {
                const TQXValue read = provider->GetData(r, f);
                // The active record is saved and restored so that the comparison itself does not
                // move the dataset.
                const int saved = link.GetActiveRecord();
                link.SetActiveRecord(r);
                const TQXValue shown = ds->GetField(f)->GetValue();
                link.SetActiveRecord(saved);
                EXPECT_TRUE(read.IsIdentical(shown)) << "row " << r << " field " << f;
            }
        }
        EXPECT_EQ(ds->GetRecNo(), current);
    };
    check("browsing");
    // Edits record 1, pear, so one row's value is read from the edit buffer.
    ds->SetRecNo(1);
    ds->Edit();
    ds->GetField(1)->SetValue(TQXValue("nashi"));
    check("editing");
    ds->Cancel();
    ds->SetRecNo(2);
    // Insert opens a new record before record 2, so the rows after it shift down by one.
    ds->Insert();
    ds->GetField(1)->SetValue(TQXValue("quince"));
    check("inserting");
    ds->Cancel();
    ds->Append();
    check("appending");
    ds->Cancel();
    check("browsing again");
}

TEST_P(DataSetProviderTest, LinkEventsWriteTraceLinesAndNotifyListeners)
{
    Attach();
    // Capture starts after Attach, so lines from opening are excluded.
    TraceCapture trace;
    ds->Next();
    EXPECT_EQ(trace.Take(), QStringList({"[TQXBDEDataProvider] DataLink.DataSetScrolled"}));
    ds->Edit();
    ds->GetField(2)->SetValue(TQXValue(1));
    ds->GetField(2)->FocusControl();
    ds->Post();
    // The whole cycle of edit, set, focus and post writes these six lines, in this order.
    EXPECT_EQ(trace.Take(), QStringList({"[TQXBDEDataProvider] DataLink.EditingChanged",
                                         "[TQXBDEDataProvider] DataLink.RecordChanged",
                                         "[TQXBDEDataProvider] DataLink.RecordChanged",
                                         "[TQXBDEDataProvider] DataLink.UpdateData",
                                         "[TQXBDEDataProvider] DataLink.EditingChanged",
                                         "[TQXBDEDataProvider] DataLink.DataSetChanged"}));
    EXPECT_EQ(recorder.Take(), QStringList({"Refresh"}));  // moving and editing alone send nothing
    // A new column and two new rows make the refresh a layout change, which listeners receive as
    // Reset.
    Exec(QStringLiteral("ALTER TABLE items ADD COLUMN extra INTEGER"));
    Exec(QStringLiteral("INSERT INTO items (id) VALUES (5), (6)"));
    ds->Refresh();
    EXPECT_EQ(trace.Take(), QStringList({"[TQXBDEDataProvider] DataLink.LayoutChanged"}));
    EXPECT_EQ(recorder.Take(), QStringList({"Reset"}));
    // The window covers the new records too.
    EXPECT_EQ(provider->GetRowCount(), 6);
    EXPECT_EQ(provider->GetData(5, 0), TQXValue(6));
    EXPECT_EQ(provider->GetFieldCount(), 5);
    ds->Close();
    EXPECT_EQ(trace.Take(), QStringList({"[TQXBDEDataProvider] DataLink.ActiveChanged"}));
}

TEST_P(DataSetProviderTest, UpdateRowWritesTheLeadingFieldsAndRefreshesOnce)
{
    Attach();
    // The current record is away from the edited row, and once the update is done controls must be
    // enabled again.
    ds->SetRecNo(3);
    // Only the leading two fields are given, so amount keeps -2.
    provider->UpdateRow(1, {TQXValue(2), TQXValue("nashi")});
    EXPECT_EQ(recorder.Take(), QStringList({"Refresh"}));
    EXPECT_EQ(Db(QStringLiteral("SELECT name || ':' || amount FROM items WHERE id = 2")), "nashi:-2");
    EXPECT_EQ(provider->GetData(1, 1), TQXValue("nashi"));
    EXPECT_FALSE(ds->ControlsDisabled());
    // More values than fields: the extra ones are ignored.
    provider->UpdateRow(0, {TQXValue(1), TQXValue("a"), TQXValue(10), TQXValue(2.5), TQXValue("extra")});
    EXPECT_EQ(provider->GetRow(0), TQXValueList({TQXValue(1), TQXValue("a"), TQXValue(10), TQXValue(2.5)}));
    // SetData writes one field; with UpdateRow above, each call sends its own Refresh.
    provider->SetData(2, 2, TQXValue(77));
    EXPECT_EQ(recorder.Take(), QStringList({"Refresh", "Refresh"}));
    EXPECT_EQ(Db(QStringLiteral("SELECT amount FROM items WHERE id = 3")), "77");
    // The table has rows 0 to 3, so row 4 throws.
    EXPECT_EQ(ErrorOf([&] { provider->UpdateRow(4, {}); }), "Row 4 is invalid index.");
}

TEST_P(DataSetProviderTest, InsertRowPlacesTheNewRecordAtTheRowAsked)
{
    Attach();
    // Row 1 places kiwi between apple and pear; only three values are given, so id, name and
    // amount are set.
    provider->InsertRow(1, {TQXValue(10), TQXValue("kiwi"), TQXValue(3)});
    EXPECT_EQ(recorder.Take(), QStringList({"Refresh"}));
    EXPECT_EQ(Column(1), QStringList({"apple", "kiwi", "pear", "plum", "fig"}));
    // Inserting at the row count appends.
    provider->InsertRow(provider->GetRowCount(), {TQXValue(11), TQXValue("lime")});
    EXPECT_EQ(Column(1), QStringList({"apple", "kiwi", "pear", "plum", "fig", "lime"}));
    EXPECT_EQ(Db(QStringLiteral("SELECT COUNT(*) FROM items WHERE id IN (10, 11)")), "2");
    EXPECT_EQ(Db(QStringLiteral("SELECT amount FROM items WHERE id = 10")), "3");
    // With six rows, only 0 to 6 are valid insert positions.
    EXPECT_EQ(ErrorOf([&] { provider->InsertRow(7, {}); }), "Row 7 is invalid index.");
}

TEST_P(DataSetProviderTest, RemoveRowsDeletesExactlyTheListedRows)
{
    Attach();
    // Duplicates and out-of-range indices are ignored, so only rows 1 and 3 (pear and fig) go,
    // with one Refresh for the whole call.
    provider->RemoveRows({3, 1, 3, 17, -1});
    EXPECT_EQ(recorder.Take(), QStringList({"Refresh"}));
    EXPECT_EQ(Column(1), QStringList({"apple", "plum"}));
    EXPECT_EQ(Db(QStringLiteral("SELECT COUNT(*) FROM items")), "2");
    provider->RemoveRows({1, 0});
    EXPECT_EQ(provider->GetRowCount(), 0);
    provider->RemoveRows({0});  // nothing to remove: nothing changes, nothing is sent
    // This Refresh is from {1, 0}; the empty removal sent nothing.
    EXPECT_EQ(recorder.Take(), QStringList({"Refresh"}));

    Exec(QStringLiteral("INSERT INTO items (id, name) VALUES (7, 'a'), (8, 'b'), (9, 'c')"));
    ds->Refresh();
    // After the refresh the rows are a, b and c, so row 1 is b with id 8.
    provider->RemoveRow(1);
    EXPECT_EQ(Column(1), QStringList({"a", "c"}));
    EXPECT_EQ(Db(QStringLiteral("SELECT COUNT(*) FROM items WHERE id = 8")), "0");
}

// Another control left an insert pending before the current record; posting it shifts the
// records after it, and the edit or delete must still reach the record the grid named.
TEST_P(DataSetProviderTest, APendingInsertDoesNotRedirectEditsOrDeletes)
{
    // Row names a record by its position before the pending insert is posted, and names lists the
    // result both in the grid and in the table.
    struct Case {
        const char *name;
        int row;
        bool remove;
        QStringList names;
    };
    const Case cases[] = {
        {"delete after the insert", 2, true, {"apple", "new", "pear", "fig"}},
        {"edit after the insert", 2, false, {"apple", "new", "pear", "PLUM", "fig"}},
        {"delete before the insert", 0, true, {"new", "pear", "plum", "fig"}},
        {"edit before the insert", 0, false, {"PLUM", "new", "pear", "plum", "fig"}},
        {"delete the last record", 3, true, {"apple", "new", "pear", "plum"}},
        {"edit the last record", 3, false, {"apple", "new", "pear", "plum", "PLUM"}},
    };
    Attach();
    const QStringList start = Column(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Pear is current, so the new record with id 10 goes between apple and pear and stays
        // pending while the provider acts.
        ds->SetRecNo(1);
        ds->Insert();
        ds->GetField(0)->SetValue(TQXValue(10));
        ds->GetField(1)->SetValue(TQXValue("new"));
        if (c.remove)
            provider->RemoveRow(c.row);
        else
            provider->SetData(c.row, 1, TQXValue("PLUM"));
        // Browse means the provider posted the pending insert before acting on the row.
        EXPECT_EQ(ds->GetState(), TQXDataSetState::Browse);
        EXPECT_EQ(Column(1), c.names);
        QStringList stored;
        QSqlQuery q(db);
        // Id 10 sorts as 1.5, between apple and pear, where it was inserted, so stored order can
        // be compared with row order.
        q.exec(QStringLiteral("SELECT name FROM items ORDER BY CASE id WHEN 10 THEN 1.5 ELSE id END"));
        while (q.next())
            stored << q.value(0).toString();
        EXPECT_EQ(stored, c.names);
        // Back to the four records for the next case.
        Exec(QStringLiteral("DELETE FROM items"));
        Exec(QStringLiteral("INSERT INTO items VALUES (1, 'apple', -5, 1.5), (2, 'pear', -2, 0.25), "
                            "(3, 'plum', -9, 3), (4, 'fig', 0, NULL)"));
        ds->Refresh();
        ASSERT_EQ(Column(1), start);
    }
}

TEST_P(DataSetProviderTest, AFailingEditReachesTheCallerAndLeavesDatasetAndDatabaseAlike)
{
    Attach();
    // Renaming apple to pear breaks the UNIQUE constraint, and the error reaches the caller.
    const QString error = ErrorOf([&] { provider->UpdateRow(0, {TQXValue(1), TQXValue("pear")}); });
    EXPECT_TRUE(error.contains(QStringLiteral("unique"), Qt::CaseInsensitive)) << error.toStdString();
    EXPECT_EQ(ds->GetState(), TQXDataSetState::Browse);
    EXPECT_FALSE(ds->ControlsDisabled());
    EXPECT_EQ(provider->GetData(0, 1), TQXValue("apple"));
    EXPECT_EQ(Db(QStringLiteral("SELECT name FROM items WHERE id = 1")), "apple");
    // The next edit is not spoiled by the failed one.
    provider->UpdateRow(1, {TQXValue(2), TQXValue("nashi")});
    EXPECT_EQ(Db(QStringLiteral("SELECT name FROM items WHERE id = 1")), "apple");
    EXPECT_EQ(Db(QStringLiteral("SELECT name FROM items WHERE id = 2")), "nashi");

    // Id 2 is already in use as a key, so the insert fails and no row is added.
    EXPECT_NE(ErrorOf([&] { provider->InsertRow(0, {TQXValue(2)}); }), "no error");  // key taken
    EXPECT_EQ(provider->GetRowCount(), 4);
    // Id 3 is deleted behind the dataset's back, so removing row 2 then finds no record.
    Exec(QStringLiteral("DELETE FROM items WHERE id = 3"));
    EXPECT_EQ(ErrorOf([&] { provider->RemoveRows({0, 2}); }), "Record not found or changed by another user");
    // Rows are removed one at a time: row 0 goes first, then row 2 fails and stops the call,
    // leaving three rows in the dataset and ids 2 and 4 in the table.
    EXPECT_EQ(provider->GetRowCount(), 3);  // row 0 went, row 2 could not
    EXPECT_EQ(Db(QStringLiteral("SELECT COUNT(*) FROM items")), "2");
    EXPECT_FALSE(ds->ControlsDisabled());
}

TEST_P(DataSetProviderTest, SummariesOfTheDefinedFields)
{
    TQXBDEDataFieldCollection &fields = provider->Fields();
    // Definitions are added before Attach; name is not numeric and missing has no field, so both
    // sum to 0.
    fields.Add(QStringLiteral("amount"))->SetSummaryType(SummaryAll);
    fields.Add(QStringLiteral("name"))->SetSummaryType(SummaryAll);   // not numeric
    fields.Add(QStringLiteral("missing"))->SetSummaryType(SummaryAll);
    fields.Add(QStringLiteral("price"))->SetSummaryType(SummaryTotal);
    Attach();
    // Amounts -5, -2, -9 and 0 give a sum of -16, a mean of -4, a maximum of 0 and a minimum of
    // -9.
    EXPECT_EQ(provider->GetSum(2), TQXValue(-16.0));
    EXPECT_EQ(provider->GetMax(2), TQXValue(0.0));
    EXPECT_EQ(provider->GetMin(2), TQXValue(-9.0));
    EXPECT_EQ(provider->GetMean(2), TQXValue(-4.0));
    EXPECT_EQ(provider->GetVar(2), TQXValue(11.5));  // (1 + 4 + 25 + 16) / 4
    EXPECT_TRUE(provider->GetSum(1).IsIdentical(TQXValue(0)));
    EXPECT_TRUE(provider->GetSum(0).IsIdentical(TQXValue(0)));  // no definition
    // Prices 1.5, 0.25 and 3 sum to 4.75, and fig's NULL is skipped.
    EXPECT_TRUE(provider->GetSum(3).IsIdentical(TQXValue(4.75)));  // a null counts nothing:
    EXPECT_EQ(provider->GetMean(3), TQXValue(4.75 / 3));            // not even in the mean
    EXPECT_EQ(provider->GetMin(3), TQXValue(0.25));                 // nor the minimum
    EXPECT_TRUE(provider->GetVar(3).IsIdentical(TQXValue(0)));  // a total keeps no variance
    EXPECT_TRUE(provider->GetStdev(3).IsIdentical(TQXValue(0)));

    Exec(QStringLiteral("DELETE FROM items"));
    // Amounts 2, 4, 4, 4, 5, 5, 7 and 9: the sum is 40 and the mean 5; squared deviations 9, 1, 1,
    // 1, 0, 0, 4 and 16 total 32, and 32 / 8 gives a variance of 4 and a deviation of 2.
    Exec(QStringLiteral("INSERT INTO items (id, amount) VALUES (1, 2), (2, 4), (3, 4), (4, 4), (5, 5), (6, 5), "
                        "(7, 7), (8, 9)"));
    ds->SetRecNo(2);
    ds->Refresh();
    EXPECT_EQ(ds->GetRecNo(), 2);  // summing visits every record and comes back
    // The second run follows another Refresh, showing that the summaries are recomputed rather
    // than accumulated.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(provider->GetMean(2), TQXValue(5.0));
        EXPECT_EQ(provider->GetVar(2), TQXValue(4.0));
        EXPECT_EQ(provider->GetStdev(2), TQXValue(2.0));
        EXPECT_EQ(provider->GetMax(2), TQXValue(9.0));
        EXPECT_EQ(provider->GetMin(2), TQXValue(2.0));
        ds->Refresh();
    }
    // A summary follows edits made through the provider.
    provider->SetData(7, 2, TQXValue(17));
    EXPECT_EQ(provider->GetMax(2), TQXValue(17.0));
    EXPECT_EQ(provider->GetSum(2), TQXValue(48.0));
}

TEST_P(DataSetProviderTest, WithNoRecordsTheAveragesAreEmpty)
{
    provider->Fields().Add(QStringLiteral("amount"))->SetSummaryType(SummaryAll);
    Exec(QStringLiteral("DELETE FROM items"));
    Attach();
    EXPECT_EQ(provider->GetRowCount(), 0);
    // With no records the sum is 0, but every figure that needs at least one value is empty.
    EXPECT_TRUE(provider->GetSum(2).IsIdentical(TQXValue(0.0)));
    EXPECT_TRUE(provider->GetMean(2).IsEmpty());
    EXPECT_TRUE(provider->GetVar(2).IsEmpty());
    EXPECT_TRUE(provider->GetStdev(2).IsEmpty());
    EXPECT_TRUE(provider->GetMax(2).IsEmpty());
    EXPECT_TRUE(provider->GetMin(2).IsEmpty());
    // Base behaviour for ranges.
    const int rows[] = {0};
    EXPECT_TRUE(provider->GetRangeSum(2, rows).IsEmpty());
}

TEST_P(DataSetProviderTest, TheFieldDefinitionCollection)
{
    TQXBDEDataFieldCollection &fields = provider->Fields();
    EXPECT_EQ(provider->property("Fields").value<TQXBDEDataFieldCollection *>(), &fields);
    TQXBDEDataField *first = fields.Add(QStringLiteral("Amount"));
    TQXBDEDataField *second = fields.Add(QStringLiteral("amount"));
    TQXBDEDataField *price = fields.Add(QStringLiteral("price"));
    // Each Add sends a Reset.
    EXPECT_EQ(recorder.Take(), QStringList({"Reset", "Reset", "Reset"}));
    EXPECT_EQ(first->GetProvider(), provider.get());
    EXPECT_EQ(first->GetSummaryType(), SummaryNone);
    // Published by name, as stored settings set them.
    const QMetaObject &meta = TQXBDEDataField::staticMetaObject;
    const QMetaProperty summaryType = meta.property(meta.indexOfProperty("SummaryType"));
    ASSERT_TRUE(summaryType.isEnumType());
    EXPECT_TRUE(summaryType.writeOnGadget(price, QVariant::fromValue(SummaryAll)));
    EXPECT_EQ(price->GetSummaryType(), SummaryAll);
    EXPECT_EQ(meta.property(meta.indexOfProperty("FieldName")).readOnGadget(price).toString(), "price");
    recorder.Take();
    EXPECT_EQ(fields.IndexOf(price), 2);
    // The lookup ignores case, and of two matching definitions Find returns the later one.
    EXPECT_EQ(fields.Find(QStringLiteral("AMOUNT")), second);  // the last match
    EXPECT_EQ(fields.Find(QStringLiteral("nothing")), nullptr);
    EXPECT_EQ(fields.Find(2), nullptr);  // nothing bound while closed
    Attach();
    // Field index 2 (amount) binds to the later amount definition, whose SummaryType is
    // SummaryNone.
    EXPECT_EQ(fields.Find(2), second);
    EXPECT_EQ(fields.Find(3), price);
    EXPECT_EQ(second->GetField(), ds->GetField(2));
    EXPECT_TRUE(provider->GetSum(2).IsIdentical(TQXValue(0)));  // the last definition keeps nothing

    // A change resets listeners but computes nothing until the dataset changes.
    second->SetSummaryType(SummaryTotal);
    second->SetSummaryType(SummaryTotal);
    EXPECT_EQ(recorder.Take(), QStringList({"Reset"}));
    EXPECT_TRUE(provider->GetSum(2).IsIdentical(TQXValue(0)));
    ds->Refresh();
    EXPECT_EQ(provider->GetSum(2), TQXValue(-16.0));
    // Renaming a definition sends a Refresh and then a Reset.
    price->SetFieldName(QStringLiteral("nope"));
    EXPECT_EQ(recorder.Take(), QStringList({"Refresh", "Reset"}));
    // Between BeginLoading and EndLoading, changes send nothing.
    provider->BeginLoading();
    price->SetFieldName(QStringLiteral("price"));
    provider->EndLoading();
    EXPECT_TRUE(recorder.Take().isEmpty());
    // Bindings end with the dataset's fields.
    ds->Close();
    EXPECT_EQ(second->GetField(), nullptr);
    provider->SetFields(nullptr);  // no effect
    EXPECT_EQ(provider->GetFields(), &fields);
}

TEST_P(DataSetProviderTest, DatasetSourceAndProviderMayGoInAnyOrder)
{
    provider->Fields().Add(QStringLiteral("amount"))->SetSummaryType(SummaryAll);
    Attach();
    // Destroying the dataset while it is linked sends a Reset and leaves the provider empty with
    // no summary.
    ds.reset();
    EXPECT_EQ(recorder.Take(), QStringList({"Reset"}));
    EXPECT_EQ(provider->GetRowCount(), 0);
    EXPECT_EQ(provider->GetFieldCount(), 0);
    EXPECT_TRUE(provider->GetSum(2).IsIdentical(TQXValue(0)));

    // The new dataset is open before it reaches the source, and linking it sends a Reset with the
    // summary already computed.
    ds = std::make_unique<TQXSqlDataSet>(db);
    ds->SetTableName(QStringLiteral("items"));
    ds->Open();
    source->SetDataSet(ds.get());
    EXPECT_EQ(recorder.Take(), QStringList({"Reset"}));
    EXPECT_EQ(provider->GetSum(2), TQXValue(-16.0));
    source.reset();
    EXPECT_EQ(recorder.Take(), QStringList({"Reset"}));
    EXPECT_EQ(provider->GetRowCount(), 0);

    source = std::make_unique<TQXDataSource>();
    source->SetDataSet(ds.get());
    provider->SetDataSource(source.get());
    // Destroying the provider sends Reset and Dispose and leaves no link on the source; the edits
    // that follow still post.
    provider.reset();  // the provider goes first: the dataset goes on without it
    EXPECT_EQ(recorder.Take(), QStringList({"Reset", "Dispose"}));
    ds->Edit();
    ds->GetField(2)->SetValue(TQXValue(3));
    ds->Post();
    EXPECT_EQ(source->LinkCount(), 0);
}

TEST_P(DataSetProviderTest, AtDesignTimeNothingIsSummed)
{
    provider->Fields().Add(QStringLiteral("amount"))->SetSummaryType(SummaryTotal);
    // While designing, summaries are not computed; after designing is switched off, a Refresh is
    // needed before they appear.
    provider->SetDesigning(true);
    Attach();
    EXPECT_TRUE(provider->GetSum(2).IsIdentical(TQXValue(0)));
    provider->SetDesigning(false);
    ds->Refresh();
    EXPECT_EQ(provider->GetSum(2), TQXValue(-16.0));
}

TEST_P(DataSetProviderTest, TheLinkResetsAControlsChangeOrCancelsTheDatasetsEdit)
{
    Attach();
    TraceCapture trace;
    ds->Edit();
    ds->GetField(1)->SetValue(TQXValue("changed"));
    trace.Take();
    // Modified marks a control's change, so the first Reset only shows the record again and the
    // dataset stays in Edit.
    provider->DataLink().Modified();
    provider->DataLink().Reset();  // the control's change: the record is shown again
    EXPECT_EQ(trace.Take(), QStringList({"[TQXBDEDataProvider] DataLink.RecordChanged"}));
    EXPECT_EQ(ds->GetState(), TQXDataSetState::Edit);
    // With no control change pending, Reset cancels the edit, and the stored apple is unchanged.
    provider->DataLink().Reset();  // nothing of the control's: the dataset's edit is given up
    EXPECT_EQ(ds->GetState(), TQXDataSetState::Browse);
    EXPECT_EQ(provider->GetData(0, 1), TQXValue("apple"));
    EXPECT_EQ(Db(QStringLiteral("SELECT name FROM items WHERE id = 1")), "apple");
}

// Runs every test once per backend, naming each instance with BackendName.
INSTANTIATE_TEST_SUITE_P(Databases, DataSetProviderTest, testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         QXTest::BackendName);

} // namespace
