/*
 * Tests the editable item provider at the end of a default, filtered and grouped provider chain
 * over a data provider that logs its writes. Each test starts from the fixture's three rows and
 * drives edits through Edit, Append, Insert, SetData, Commit, Cancel and Delete. It then compares
 * two logs: the single log shared by the item and edit recorders, which keeps their notifications
 * in firing order, and the data provider's call log, which shows the writes that reached it.
 * TearDown checks every proxy stage for consistency after each test.
 */
#include "support/Errors.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/model/DefaultItemProvider.h>
#include <qxgrids/model/EditableItemProvider.h>
#include <qxgrids/model/FilteredItemProvider.h>
#include <qxgrids/model/GroupedItemProvider.h>

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::ErrorOf;
using QXTest::ItemRecorder;

namespace {

// Joins each value's text with commas and no spaces, so an empty value leaves an empty slot: an
// empty key, "new" and an empty amount give ",new,", as in the expected InsertRow(1:,new,).
QString Join(const TQXValueList &values)
{
    QStringList texts;
    for (const TQXValue &v : values)
        texts << v.ToString();
    return texts.join(',');
}

// Logs the row writes it receives and, when told to, refuses them.
class WriteLog : public TQXSimpleDataProvider {
public:
    QStringList calls;
    bool refuse = false;
    bool reloadOnUpdate = false;  // an update tells the listeners to start over (Reset)

    // Each override logs before calling the base class, so a refused call is still recorded but
    // throws before any row changes.
    void UpdateRow(int row, const TQXValueList &values) override
    {
        Write(QStringLiteral("UpdateRow(%1:%2)").arg(row).arg(Join(values)));
        // With reloadOnUpdate the base write is wrapped in BeginUpdate/EndUpdate(true), which the
        // rebuilt-source test expects to reach listeners as a Reset rather than ItemUpdated.
        if (reloadOnUpdate)
            BeginUpdate();
        TQXSimpleDataProvider::UpdateRow(row, values);
        if (reloadOnUpdate)
            EndUpdate(true);
    }
    void InsertRow(int row, const TQXValueList &values) override
    {
        Write(QStringLiteral("InsertRow(%1:%2)").arg(row).arg(Join(values)));
        TQXSimpleDataProvider::InsertRow(row, values);
    }
    void RemoveRow(int row) override
    {
        Write(QStringLiteral("RemoveRow(%1)").arg(row));
        TQXSimpleDataProvider::RemoveRow(row);
    }
    void RemoveRows(const QList<int> &rows) override
    {
        QStringList texts;
        for (int row : rows)
            texts << QString::number(row);
        Write(QStringLiteral("RemoveRows(%1)").arg(texts.join(',')));
        TQXSimpleDataProvider::RemoveRows(rows);
    }

private:
    // Every write override calls this first, so with refuse set the data stays untouched and the
    // refused-commit test can check that the edit survives.
    void Write(const QString &call)
    {
        calls << call;
        if (refuse)
            throw Exception(QStringLiteral("refused"));
    }
};

// Writes edit notifications into the item recorder's log, so that the order of both shows.
class EditRecorder : public TQXGridItemEditListener {
public:
    // Not owned; the fixture points it at the item recorder's log so item and edit notifications
    // land in one sequence.
    QStringList *log = nullptr;
    TQXGridEditableItemProvider *provider = nullptr;
    // When set, Committed throws after logging, to check that the provider still ends the edit
    // when a listener fails.
    bool failCommitted = false;

    void UpdateStarted(int index) override { *log << QStringLiteral("UpdateStarted(%1)").arg(index); }
    void AppendStarted() override { *log << QStringLiteral("AppendStarted"); }
    void InsertStarted(int index) override { *log << QStringLiteral("InsertStarted(%1)").arg(index); }
    void Edited(int index, int field) override { *log << QStringLiteral("Edited(%1,%2)").arg(index).arg(field); }
    void Committed(int index) override
    {
        *log << QStringLiteral("Committed(%1)").arg(index);
        if (failCommitted)
            throw Exception(QStringLiteral("listener failed"));
    }
    // Records whether the provider still reports an editing item at the moment Canceled fires; the
    // tests expect "buffer", so the buffer is still in place then.
    void Canceled() override
    {
        *log << QStringLiteral("Canceled(%1)").arg(provider->GetEditingItem() ? "buffer" : "no buffer");
    }
};

// Makes the protected steps callable.
class OpenEditable : public TQXGridEditableItemProvider {
public:
    using TQXGridEditableItemProvider::BeginAppend;
    using TQXGridEditableItemProvider::CancelEdit;
    using TQXGridEditableItemProvider::CommitEdit;
};

// The full chain default -> filtered -> grouped -> editable over rows (Key, Name, Amount):
// (0, a, 10), (1, b, 20), (2, c, 30).
class Editable : public testing::Test {
protected:
    ItemRecorder rec;
    EditRecorder edits;
    WriteLog data;
    TQXDefaultGridItemProvider items;
    // Members are destroyed in reverse order, so the chain goes first, editable before grouped
    // before filtered, and the data provider and both recorders outlive the providers that use
    // them.
    std::unique_ptr<TQXGridFilteredItemProvider> filtered;
    std::unique_ptr<TQXGridGroupedItemProvider> grouped;
    std::unique_ptr<OpenEditable> editable;

    void SetUp() override
    {
        data.InsertColumns(0, {"Key", "Name", "Amount"}, {ValueTypeNumeric, ValueTypeText, ValueTypeNumeric});
        const char *names[] = {"a", "b", "c"};
        for (int k = 0; k < 3; ++k)
            data.InsertRow(k, {k, names[k], (k + 1) * 10});
        // Clearing the log after the setup rows means each test's call log holds only its own
        // writes.
        data.calls.clear();
        // CanUpdate passes this permission through, as the permissions test shows.
        data.SetUpdatable(true);
        items.SetDataSource(&data);
        filtered = TQXGridFilteredItemProvider::Create(&items);
        grouped = TQXGridGroupedItemProvider::Create(filtered.get());
        // Create is called on the proxy base with OpenEditable as the type, so the chain ends in
        // the subclass whose protected steps the tests can call.
        editable = TQXGridProxyItemProvider::Create<OpenEditable>(grouped.get());
        editable->AddListener(&rec);
        // Pointing the edit recorder at rec's log lets one Take return item and edit notifications
        // interleaved as they fired.
        edits.log = &rec.log;
        edits.provider = editable.get();
        editable->AddEditListener(&edits);
    }
    // Every test ends with the consistency check, including tests that already called Check
    // midway.
    void TearDown() override { Check(); }
    void Check()
    {
        // An empty string means the stage found no mismatch; any text is the reported problem.
        EXPECT_EQ(editable->CheckConsistency().toStdString(), "");
        EXPECT_EQ(grouped->CheckConsistency().toStdString(), "");
        EXPECT_EQ(filtered->CheckConsistency().toStdString(), "");
    }
    // Field `field` of every item, through the editable provider.
    QString Column(int field) const
    {
        QStringList texts;
        for (int i = 0; i < editable->GetItemCount(); ++i)
            texts << editable->GetData(i, field).ToString();
        return texts.join(' ');
    }
};

// Append adds one buffer item at index 3, after the three rows, with no data row; values fill
// fields by position, so {1, 2} sets Key 1 and Name 2 and leaves Amount empty.
TEST_F(Editable, AppendShowsTheBufferAfterTheLastItem)
{
    editable->Append({1, 2});
    EXPECT_EQ(rec.Take(), QStringList({"AppendStarted"}));
    EXPECT_EQ(editable->GetItemCount(), 4);
    TQXGridItem *extra = editable->Item(3);
    EXPECT_EQ(extra, editable->GetEditingItem());
    EXPECT_EQ(extra->GetItemState(), ItemInserting);
    EXPECT_EQ(extra->DataRow(), -1);
    EXPECT_EQ(Column(0), "0 1 2 1");
    EXPECT_EQ(Column(1), "a b c 2");
    EXPECT_TRUE(editable->GetData(3, 2).IsEmpty());
    EXPECT_TRUE(editable->IsEditing(3));
    // With -1 IsEditing answers whether any item is being edited, not whether one index is.
    EXPECT_TRUE(editable->IsEditing(-1));
    EXPECT_FALSE(editable->IsEditing(1));
    Check();
    editable->Append({9});  // already editing: nothing
    editable->Insert(0, {9});
    EXPECT_EQ(editable->GetItemCount(), 4);
    EXPECT_EQ(rec.Take(), QStringList());
    editable->Cancel();
    EXPECT_EQ(rec.Take(), QStringList({"Canceled(buffer)"}));
    EXPECT_EQ(editable->GetItemCount(), 3);
    EXPECT_FALSE(editable->IsEditing());
    // Cancelling a new row that was never committed sends nothing to the data provider.
    EXPECT_EQ(data.calls, QStringList());
    editable->Cancel();  // not editing: nothing
    editable->Commit();
    EXPECT_EQ(rec.Take(), QStringList());
}

// Inserting at 1 puts the buffer at item 1 and moves the source's items up one, so data row 1 maps
// to item 2 while row 0 stays at item 0.
TEST_F(Editable, InsertPlacesTheBufferAndMovesTheRestOn)
{
    editable->Insert(1, {});
    EXPECT_EQ(rec.Take(), QStringList({"InsertStarted(1)"}));
    EXPECT_EQ(Column(0), "0  1 2");
    EXPECT_EQ(editable->Item(2), items.Item(1));
    EXPECT_EQ(editable->ItemOfData(0), 0);
    EXPECT_EQ(editable->ItemOfData(1), 2);
    Check();
    editable->SetData(1, 1, "new");
    editable->Commit();
    // The chain hears of the inserted row before the edit listeners hear of the commit.
    EXPECT_EQ(data.calls, QStringList({"InsertRow(1:,new,)"}));
    // Edited comes from SetData; the commit then writes the row, the chain relays ItemInserted(1),
    // and only after that is Committed(1) sent.
    EXPECT_EQ(rec.Take(), QStringList({"Edited(1,1)", "ItemInserted(1)", "Committed(1)"}));
    EXPECT_EQ(Column(1), "a new b c");
    EXPECT_FALSE(editable->IsEditing());
}

// Append and an insert at the item count both write at data row 3; each case removes the added row
// again so the next starts from the original three rows.
TEST_F(Editable, NewRowTargets)
{
    struct Case {
        int insertAt;  // -1 appends
        const char *call;
    } cases[] = {{-1, "InsertRow(3:7,,)"}, {0, "InsertRow(0:7,,)"}, {2, "InsertRow(2:7,,)"}, {3, "InsertRow(3:7,,)"}};
    for (const Case &c : cases) {
        data.calls.clear();
        if (c.insertAt < 0)
            editable->Append({7});
        else
            editable->Insert(c.insertAt, {7});
        editable->Commit();
        EXPECT_EQ(data.calls, QStringList({c.call}));
        // An insert at 0 or 2 leaves the new row at that index; an append or an insert at 3 leaves
        // it at row 3.
        data.RemoveRow(data.GetRowCount() == 4 && c.insertAt >= 0 ? c.insertAt : 3);
    }
    // An index past the item count, 4 with three items, throws and opens no edit.
    EXPECT_EQ(ErrorOf([&] { editable->Insert(4, {}); }), "List index out of bounds (4)");
    EXPECT_FALSE(editable->IsEditing());
}

// Edit buffers the whole row: the data provider still holds 2 while the item shows 42, and the
// commit writes the untouched Amount 30 along with the edited fields.
TEST_F(Editable, EditBuffersValuesUntilCommit)
{
    editable->Edit(2);
    editable->SetData(2, 0, 42);
    EXPECT_EQ(data.GetData(2, 0).AsInteger(), 2);
    EXPECT_EQ(editable->GetData(2, 0).AsInteger(), 42);
    EXPECT_EQ(editable->Item(2)->GetItemState(), ItemUpdating);
    EXPECT_EQ(editable->Item(2)->DataRow(), 2);
    EXPECT_EQ(editable->GetItemCount(), 3);
    EXPECT_EQ(rec.Take(), QStringList({"UpdateStarted(2)", "Edited(2,0)"}));
    editable->Edit(2);  // continues
    editable->UpdateData(2, 1, "z");
    // While one item is being edited, editing another, writing to another, or starting an append
    // all throw.
    EXPECT_TRUE(ErrorOf([&] { editable->Edit(0); }).startsWith("ItemProvider is already editing ("));
    EXPECT_TRUE(ErrorOf([&] { editable->UpdateData(0, 1, "y"); }).startsWith("ItemProvider is already editing ("));
    EXPECT_TRUE(ErrorOf([&] { editable->BeginAppend({}); }).startsWith("ItemProvider is already editing ("));
    // Field indexes are checked against the three columns on both sides.
    EXPECT_EQ(ErrorOf([&] { editable->GetData(2, 3); }), "Column index is out of bounds: 3");
    EXPECT_EQ(ErrorOf([&] { editable->SetData(2, -1, 0); }), "Column index is out of bounds: -1");
    EXPECT_EQ(rec.Take(), QStringList({"Edited(2,1)"}));
    editable->Commit();
    EXPECT_EQ(data.calls, QStringList({"UpdateRow(2:42,z,30)"}));
    EXPECT_EQ(rec.Take(), QStringList({"ItemUpdated(2)", "Committed(2)"}));
    EXPECT_EQ(data.GetData(2, 1).ToString(), "z");
    // The protected steps throw when no edit is open, whereas the public Commit and Cancel do
    // nothing then.
    EXPECT_TRUE(ErrorOf([&] { editable->CommitEdit(); }).startsWith("ItemProvider is not editing ("));
    EXPECT_TRUE(ErrorOf([&] { editable->CancelEdit(); }).startsWith("ItemProvider is not editing ("));
    // Not editing: values are written straight through.
    editable->UpdateData(0, 2, 5);
    // UpdateData opens an edit on the item and buffers the value, so Cancel discards the 5 and the
    // row keeps 10.
    editable->Cancel();
    EXPECT_EQ(data.GetData(0, 2).AsInteger(), 10);
    rec.Take();
    // SetData with no edit open writes to the data provider directly and is relayed as
    // ItemUpdated, with no edit notifications.
    editable->SetData(0, 2, 5);
    EXPECT_EQ(rec.Take(), QStringList({"ItemUpdated(0)"}));
    EXPECT_EQ(data.GetData(0, 2).AsInteger(), 5);
}

// A commit the data provider refuses keeps the edit and its buffer; cancel still discards it.
TEST_F(Editable, ARefusedCommitKeepsTheEdit)
{
    // Each way of starting an edit runs twice, once retrying the commit and once cancelling; every
    // pass restores the original three rows so the next one starts the same way.
    enum Start { Update, AppendRow, InsertRow };
    for (Start start : {Update, AppendRow, InsertRow}) {
        for (bool retry : {true, false}) {
            switch (start) {
            case Update: editable->Edit(1); break;
            case AppendRow: editable->Append({}); break;
            case InsertRow: editable->Insert(1, {}); break;
            }
            // The buffer's index depends on the start: 1 for Edit and Insert, 3 for Append.
            const int index = editable->GetEditingItem()->GetIndex();
            editable->SetData(index, 1, "typed");
            rec.Take();
            data.calls.clear();
            data.refuse = true;
            EXPECT_EQ(ErrorOf([&] { editable->Commit(); }), "refused");
            data.refuse = false;
            // Exactly one write was tried, and it was logged before the refusal threw.
            EXPECT_EQ(data.calls.size(), 1);
            EXPECT_TRUE(editable->IsEditing(index));
            EXPECT_EQ(editable->GetData(index, 1).ToString(), "typed");
            EXPECT_EQ(rec.Take(), QStringList());  // no Committed
            Check();
            if (retry) {
                editable->Commit();
                EXPECT_EQ(rec.Take().last(), QStringLiteral("Committed(%1)").arg(index));
                // The typed row is data row 1 for an update or an insert at 1, and row 3 for an
                // append.
                EXPECT_EQ(data.GetData(start == Update ? 1 : index == 1 ? 1 : 3, 1).ToString(), "typed");
                // The successful retry is undone directly on the data provider, by removing the
                // added row or restoring "b".
                if (start != Update)
                    data.RemoveRow(start == AppendRow ? 3 : 1);
                else
                    data.SetData(1, 1, "b");
            } else {
                editable->Cancel();
                EXPECT_EQ(rec.Take(), QStringList({"Canceled(buffer)"}));
            }
            EXPECT_FALSE(editable->IsEditing());
            EXPECT_EQ(editable->GetItemCount(), 3);
            EXPECT_EQ(Column(1), "a b c");
            rec.Take();
        }
    }
}

TEST_F(Editable, AFailingCommitListenerStillEndsTheWrittenEdit)
{
    edits.failCommitted = true;
    editable->Append({5});
    // The row is written and the edit closed before the throwing Committed listener runs, so the
    // exception reaches the caller with no edit left open and four rows stored.
    EXPECT_EQ(ErrorOf([&] { editable->Commit(); }), "listener failed");
    EXPECT_FALSE(editable->IsEditing());
    EXPECT_EQ(data.GetRowCount(), 4);
}

TEST_F(Editable, Deleting)
{
    editable->Edit(1);
    // Deleting the item under edit, or index -1, sends nothing to the data provider.
    editable->Delete(1);  // the edited item: nothing
    editable->Delete(-1);
    EXPECT_EQ(data.calls, QStringList());
    editable->Cancel();
    editable->Delete(0);
    editable->Delete(QList<int>{});
    // An empty list does nothing, and a one-element list goes to RemoveRow; after row 0 is gone,
    // item 1 is key 2, so key 1 remains.
    editable->Delete(QList<int>{1});
    EXPECT_EQ(data.calls, QStringList({"RemoveRow(0)", "RemoveRow(1)"}));
    EXPECT_EQ(Column(0), "1");
    data.InsertRow(0, {5, "e", 1});
    data.InsertRow(0, {6, "f", 1});
    data.calls.clear();
    // The rows are now keys 6, 5 and 1; the list is passed to RemoveRows in the order given, and
    // key 5 remains.
    editable->Delete(QList<int>{2, 0});
    EXPECT_EQ(data.calls, QStringList({"RemoveRows(2,0)"}));
    EXPECT_EQ(Column(0), "5");
}

TEST_F(Editable, PermissionsComeFromTheDataProvider)
{
    struct Case {
        bool updatable, insertable, deletable;
    } cases[] = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (const Case &c : cases) {
        data.SetUpdatable(c.updatable);
        data.SetInsertable(c.insertable);
        data.SetDeletable(c.deletable);
        // Each permission is read from the data provider whatever the index or field, even field
        // -1.
        EXPECT_EQ(editable->CanUpdate(1, 2), c.updatable);
        EXPECT_EQ(editable->CanUpdate(1, -1), c.updatable);
        EXPECT_EQ(editable->CanInsert(1), c.insertable);
        EXPECT_EQ(editable->CanInsert(3), c.insertable);  // past the end: append
        EXPECT_EQ(editable->CanDelete(0), c.deletable);
    }
    // Without a data source, nothing can be inserted.
    items.SetDataSource(nullptr);
    EXPECT_FALSE(editable->CanInsert(0));
}

TEST_F(Editable, SourceChangesPassThroughWhileEditing)
{
    editable->Edit(0);
    // While an edit is open, changes to other rows still reach listeners as ItemUpdated and the
    // edit stays open.
    data.SetData(2, 1, "x");
    EXPECT_EQ(rec.Take(), QStringList({"UpdateStarted(0)", "ItemUpdated(2)"}));
    EXPECT_TRUE(editable->IsEditing(0));
    // Exchange is refused while an item is edited and works again after Cancel.
    EXPECT_EQ(ErrorOf([&] { editable->Exchange(0, 1); }), "Items cannot be exchanged while one is edited");
    editable->Cancel();
    editable->Exchange(0, 1);
    EXPECT_EQ(Column(0), "1 0 2");
}

// Rows inserted or deleted before the buffer move it along, so a commit writes the edited row.
TEST_F(Editable, TheBufferFollowsRowsInsertedOrDeletedBeforeIt)
{
    editable->Edit(2);
    editable->SetData(2, 1, "edited");
    // Deleting item 0 moves the edited row from data row 2 to 1, and the buffer follows it; the
    // insert at 0 then moves it back to 2.
    editable->Delete(0);
    EXPECT_TRUE(editable->IsEditing(1));
    EXPECT_EQ(editable->Item(1)->DataRow(), 1);
    data.InsertRow(0, {7, "x", 0});
    data.InsertRow(3, {8, "y", 0});  // after the buffer: it stays
    EXPECT_TRUE(editable->IsEditing(2));
    Check();
    editable->Commit();
    // The rows are now x, b, the edited row and y, so the write goes to data row 2.
    EXPECT_EQ(data.calls.last(), "UpdateRow(2:2,edited,30)");
    EXPECT_EQ(Column(1), "x b edited y");

    // A new-row buffer at item 1 moves to 0 when the row before it is removed; keys 1, 2 and 8
    // follow it.
    editable->Insert(1, {9});
    data.RemoveRow(0);
    EXPECT_TRUE(editable->IsEditing(0));
    EXPECT_EQ(Column(0), "9 1 2 8");
    editable->Cancel();
    editable->Append({9});
    data.RemoveRow(0);
    // An appended buffer stays after the last row: at index 2 once two rows are left.
    EXPECT_TRUE(editable->IsEditing(2));
    Check();
    editable->Cancel();

    // The edited row itself deleted: the data provider refuses the commit; cancel discards.
    editable->Edit(1);
    data.RemoveRow(1);
    // Once its row is removed, the buffer reports data row -1.
    EXPECT_EQ(editable->GetEditingItem()->DataRow(), -1);
    // Only that the commit throws is checked, not the message.
    EXPECT_NE(ErrorOf([&] { editable->Commit(); }), "no error");
    EXPECT_TRUE(editable->IsEditing());
    Check();
    editable->Cancel();
    EXPECT_EQ(Column(0), "2");
}

// A rebuilt source moves the buffer of an edited row to where that row is shown now, or ends the
// edit when it is not shown; a reset ends it (row numbers mean nothing then), except the one the
// commit's own write causes. A new row keeps its place.
TEST_F(Editable, TheBufferFollowsARebuiltSource)
{
    editable->Edit(0);  // data row 0, key 0
    editable->SetData(0, 1, "edited");
    // Sorting descending shows key 0 last, and IsEditing(2) shows the buffer moved with it.
    items.OrderBy({0}, {SortDescending}, true);
    EXPECT_TRUE(editable->IsEditing(2));
    EXPECT_EQ(Column(1), "c b edited");
    Check();
    filtered->AddFilter(0, "value > 0");  // hides the edited row
    EXPECT_FALSE(editable->IsEditing());
    // The first Refresh comes from the sort; when the filter hides the edited row, Canceled fires
    // before that filter's Refresh.
    EXPECT_EQ(rec.Take(), QStringList({"UpdateStarted(0)", "Edited(0,1)", "Refresh", "Canceled(buffer)", "Refresh"}));
    filtered->ClearAllFilters();

    editable->Insert(1, {7});
    // A new row has no data row, so the re-sort leaves it at item 1 among the sorted rows.
    items.OrderBy({0}, {SortAscending}, true);
    EXPECT_TRUE(editable->IsEditing(1));
    EXPECT_EQ(Column(0), "0 7 1 2");
    data.ClearRows();  // a reset: the new row stays, at the end of what is left
    // With every row cleared, the buffer is the only item, at index 0.
    EXPECT_TRUE(editable->IsEditing(0));
    Check();
    editable->Cancel();
    for (int k = 0; k < 3; ++k)
        data.InsertRow(k, {k, "n", k});
    data.calls.clear();
    rec.Take();

    // A bare BeginUpdate/EndUpdate(true) reaches listeners as a Reset; the open edit of another
    // row is cancelled before it and nothing is written.
    editable->Edit(1);
    data.SetData(0, 1, "x");
    data.BeginUpdate();
    data.EndUpdate(true);
    EXPECT_FALSE(editable->IsEditing());
    EXPECT_EQ(rec.Take(), QStringList({"UpdateStarted(1)", "ItemUpdated(0)", "Canceled(buffer)", "Reset"}));
    EXPECT_EQ(data.calls, QStringList());

    // Here the reset comes from the commit's own UpdateRow, so the edit is not cancelled: Reset
    // falls between the write and Committed.
    data.reloadOnUpdate = true;
    editable->UpdateData(2, 1, "kept");
    editable->Commit();
    EXPECT_EQ(data.calls, QStringList({"UpdateRow(2:2,kept,2)"}));
    EXPECT_EQ(rec.Take(), QStringList({"UpdateStarted(2)", "Edited(2,1)", "Reset", "Committed(2)"}));
}

TEST_F(Editable, EditingAGroupedList)
{
    grouped->SetExpandWhenGrouping(true);
    grouped->GroupBy({1});  // <a> r0 </a> <b> r1 </b> <c> r2 </c>
    rec.Take();
    // Header items show no data row, so Edit refuses them and no edit opens; data row 1 is shown
    // at item 4.
    EXPECT_EQ(ErrorOf([&] { editable->Edit(0); }), "Item 0 shows no data row to edit");
    EXPECT_FALSE(editable->IsEditing());
    editable->Edit(4);
    editable->SetData(4, 2, 99);
    editable->Commit();
    EXPECT_EQ(data.calls, QStringList({"UpdateRow(1:1,b,99)"}));
    EXPECT_EQ(rec.Take(), QStringList({"UpdateStarted(4)", "Edited(4,2)", "ItemUpdated(4)", "Committed(4)"}));
    editable->Insert(3, {8, "b"});  // at a group header: the new row goes first
    editable->Commit();
    EXPECT_EQ(data.calls.last(), "InsertRow(0:8,b,)");
    // The insert is announced by the chain as a Refresh rather than ItemInserted, and Committed
    // follows it.
    EXPECT_EQ(rec.Take(), QStringList({"InsertStarted(3)", "Refresh", "Committed(3)"}));
    EXPECT_EQ(editable->GetItemCount(), 12);
    EXPECT_EQ(editable->ItemOfData(0), 1);
}

} // namespace
