// Editing as a user does it: a cell's editor waits prepared, typing starts it, the first change
// starts the row's edit, moving away commits the cell and the row; what may change follows the
// grid's options, the column and the data; validations keep a row from being written.
#include "grid/TestEditor.h"
#include "support/Errors.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/EditController.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/SelectionManager.h>
#include <qxgrids/host/HostDialogs.h>
#include <qxgrids/model/EditableItemProvider.h>
#include <qxgrids/model/GroupedItemProvider.h>

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace QXGrids;
using QXTest::StubEditor;

namespace {

// Rows ("a0", 0), ("a1", 1), ("a2", 2) under columns A (text) and B (number), each column with
// an editor of its own, over an editable item source; every edit event is written down.
struct EditFixture {
    // Column B holds the row number, so it reads 0, 1 and 2.
    EditFixture()
    {
        data.InsertColumns(0, 2, QStringLiteral("A,B"), QStringLiteral("s,n"));
        for (int r = 0; r < 3; ++r)
            data.InsertRow(r, {TQXValue(QStringLiteral("a%1").arg(r)), TQXValue(r)});
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        source = TQXGridEditableItemProvider::Create(grid->GetOwnedItemProvider());
        grid->SetItemSource(source.get());
        a = grid->AddDataColumn();
        a->SetFieldName(QStringLiteral("A"));
        b = grid->AddDataColumn();
        b->SetFieldName(QStringLiteral("B"));
        a->SetEditor(&editorA);
        b->SetEditor(&editorB);
        // Showing the grid and flushing posted events lays it out, so that editors get real
        // bounds.
        grid->resize(300, 200);
        grid->show();
        QCoreApplication::sendPostedEvents();
        // From here on, each edit event is appended to log as text such as "start(0,A)" or
        // "edit(0,A,a0x)".
        QXTest::RecordEdits(grid, log);
    }
    // Deletes the grid before releasing the item source, so the grid never refers to a destroyed
    // provider.
    ~EditFixture()
    {
        delete grid;
        source.reset();
    }

    void Focus(int row, TQXGridColumn *column) { grid->SetFocusedIndex(TQXGridCellIndex(grid, row, column), true); }
    // Only columns a and b exist, so anything other than a maps to editorB.
    StubEditor &EditorOf(TQXGridColumn *column) { return column == a ? editorA : editorB; }
    QString Stored(int row, int field) const { return data.GetData(row, field).ToString(); }
    // Assumes the grid's controller is the default one; the tests use it to read internal state.
    TQXDefaultGridEditController &Controller()
    {
        return *static_cast<TQXDefaultGridEditController *>(grid->GetEditController());
    }

    TQXSimpleDataProvider data;
    TQXGridView *grid = new TQXGridView();
    std::unique_ptr<TQXGridEditableItemProvider> source;
    TQXGridDataColumn *a = nullptr, *b = nullptr;
    StubEditor editorA, editorB;
    QStringList log;
};

// --- Scripts: what the user does, what the grid reports and stores ----------------------------------

struct ScriptCase {
    // setUp may be empty. script is what the user does. events is the whole expected log. storedA0
    // and rowEditing describe the state afterwards.
    const char *name;
    std::function<void(EditFixture &)> setUp;
    std::function<void(EditFixture &)> script;
    QStringList events;
    QString storedA0;  // the data's value at row 0, field A, afterwards
    bool rowEditing;   // row 0 still in its edit
};

class EditScript : public testing::TestWithParam<ScriptCase> {};

// Each case gets a fresh fixture, so no log entry, style or edit carries over from another case.
TEST_P(EditScript, ReportsAndStores)
{
    const ScriptCase &c = GetParam();
    EditFixture f;
    if (c.setUp)
        c.setUp(f);
    c.script(f);
    EXPECT_EQ(f.log, c.events);
    EXPECT_EQ(f.Stored(0, 0), c.storedA0);
    EXPECT_EQ(f.source->IsEditing(0), c.rowEditing);
}

const auto noSetUp = std::function<void(EditFixture &)>();

// The start event comes only once, with the first change. An edit event carries the editor's full
// text. A commit reaches the data only when the row is committed, either by leaving it or by
// calling Commit.
INSTANTIATE_TEST_SUITE_P(
    Scripts, EditScript,
    testing::Values(
        ScriptCase{"typing_starts_the_row_once", noSetUp,
                   [](EditFixture &f) {
                       f.Focus(0, f.a);
                       f.editorA.Type("x");
                       f.editorA.Type("y");
                   },
                   {"start(0,A)", "edit(0,A,a0x)", "edit(0,A,a0xy)"}, "a0", true},
        ScriptCase{"leaving_without_typing_does_nothing", noSetUp,
                   [](EditFixture &f) {
                       f.Focus(0, f.a);
                       // Opening the editor without changing it reports nothing and starts no row
                       // edit.
                       f.grid->ShowEditor(false);
                       f.Focus(1, f.a);
                   },
                   {}, "a0", false},
        ScriptCase{"moving_to_another_row_commits_cell_and_row", noSetUp,
                   [](EditFixture &f) {
                       f.Focus(0, f.a);
                       f.editorA.Type("x");
                       f.Focus(1, f.a);
                   },
                   {"start(0,A)", "edit(0,A,a0x)", "commit(0,A,a0x)", "complete(0,A)"}, "a0x", false},
        ScriptCase{"moving_along_the_row_commits_only_the_cell", noSetUp,
                   [](EditFixture &f) {
                       f.Focus(0, f.a);
                       f.editorA.Type("x");
                       // Moving within the row commits and completes the cell, but the row stays
                       // in its edit, so the data still holds "a0".
                       f.Focus(0, f.b);
                   },
                   {"start(0,A)", "edit(0,A,a0x)", "commit(0,A,a0x)", "complete(0,A)"}, "a0", true},
        ScriptCase{"cancelling_the_cell_keeps_the_row_edit", noSetUp,
                   [](EditFixture &f) {
                       f.Focus(0, f.a);
                       f.editorA.Type("x");
                       // Cancelling the editor reports a cancel for the cell while row 0 remains
                       // in its edit.
                       f.grid->CancelEditor(true);
                   },
                   {"start(0,A)", "edit(0,A,a0x)", "cancel(0,A)"}, "a0", true},
        ScriptCase{"cancel_drops_the_row", noSetUp,
                   [](EditFixture &f) {
                       f.Focus(0, f.a);
                       f.editorA.Type("x");
                       // Cancelling on the grid reports the cell cancel and also ends the row's
                       // edit.
                       f.grid->Cancel();
                   },
                   {"start(0,A)", "edit(0,A,a0x)", "cancel(0,A)"}, "a0", false},
        ScriptCase{"commit_writes_the_row", noSetUp,
                   [](EditFixture &f) {
                       f.Focus(0, f.a);
                       f.editorA.Type("x");
                       f.grid->Commit();
                   },
                   {"start(0,A)", "edit(0,A,a0x)", "commit(0,A,a0x)", "complete(0,A)"}, "a0x", false},
        ScriptCase{"read_only_grid_takes_no_typing", [](EditFixture &f) { f.grid->GetEditOptions()->SetReadOnly(true); },
                   [](EditFixture &f) {
                       f.Focus(0, f.a);
                       f.editorA.Type("x");
                       f.Focus(1, f.a);
                   },
                   {}, "a0", false},
        // Typing into a cell that may not change writes nothing and reports nothing.
        ScriptCase{"rows_not_editable", [](EditFixture &f) { f.grid->GetEditOptions()->SetEditable(false); },
                   [](EditFixture &f) {
                       f.Focus(0, f.a);
                       f.editorA.Type("x");
                       f.Focus(1, f.a);
                   },
                   {}, "a0", false},
        ScriptCase{"data_refuses_updates", [](EditFixture &f) { f.data.SetUpdatable(false); },
                   [](EditFixture &f) {
                       f.Focus(0, f.a);
                       f.editorA.Type("x");
                       f.Focus(1, f.a);
                   },
                   {}, "a0", false},
        ScriptCase{"column_not_editable", [](EditFixture &f) { f.a->SetEditable(false); },
                   [](EditFixture &f) {
                       f.Focus(0, f.a);
                       f.editorA.Type("x");
                       f.Focus(1, f.a);
                   },
                   {}, "a0", false}),
    [](const auto &info) { return std::string(info.param.name); });

// --- The editor's states ------------------------------------------------------------------------------------

TEST(EditController, KeepsTheFocusedCellsEditorPreparedAndSizesItWhenEditingStarts)
{
    EditFixture f;
    // Focusing alone registers and shows B's editor, prepared but not editing.
    f.Focus(1, f.b);
    TQXDefaultGridEditController &controller = f.Controller();
    ASSERT_EQ(controller.GetEditor(), &f.editorB);
    EXPECT_TRUE(f.editorB.visible);
    // After layout, the test focuses away and back, so the prepared editor is placed again using
    // the laid-out cell bounds.
    f.grid->LayoutElements();
    f.Focus(2, f.b);
    f.Focus(1, f.b);
    // A prepared editor has empty size but sits at the cell's edit corner.
    EXPECT_TRUE(f.editorB.bounds.isEmpty());
    EXPECT_EQ(f.editorB.bounds.topLeft(), f.grid->GetEditBounds(TQXGridCellIndex(f.grid, 1, f.b)).topLeft())
        << "an input method's window opens at the cell";
    EXPECT_FALSE(f.grid->IsEditing());
    EXPECT_EQ(f.editorB.GetGrid(), f.grid);
    EXPECT_EQ(f.editorB.parentWidget, f.grid);

    // The keystroke starts the edit and sizes the editor to the whole edit rectangle. Its text is
    // the stored 1 followed by the typed 5.
    f.editorB.Type("5");
    EXPECT_TRUE(f.grid->IsEditing());
    EXPECT_EQ(f.editorB.bounds, f.grid->GetEditBounds(TQXGridCellIndex(f.grid, 1, f.b)));
    EXPECT_EQ(f.editorB.text, QStringLiteral("15"));  // the stored value, then the keystroke

    // Leaving the row commits "15" to the data and prepares the editor again at the newly focused
    // cell.
    f.Focus(2, f.b);
    EXPECT_FALSE(f.editorB.editing);
    EXPECT_EQ(controller.GetEditIndex(), TQXGridCellIndex(f.grid, 2, f.b));
    EXPECT_EQ(f.Stored(1, 1), QStringLiteral("15"));
}

TEST(EditController, EditWhenFocusedLeavesEveryFocusedCellActive)
{
    EditFixture f;
    f.grid->GetEditOptions()->SetEditWhenFocused(true);
    // Rows are visited out of order. Each focus starts the editor with that row's stored value,
    // yet with no change nothing is logged.
    for (int row : {0, 2, 1}) {
        f.Focus(row, f.b);
        EXPECT_TRUE(f.editorB.editing) << row;
        EXPECT_EQ(f.editorB.text, QString::number(row)) << row;
    }
    EXPECT_TRUE(f.log.isEmpty());
}

TEST(EditController, AShortEditorIsMaskedToItsCellsWidth)
{
    EditFixture f;
    // The stub asks for a mask. The mask widget must match the editor's bounds while shown and be
    // hidden once the editor is cancelled.
    f.editorA.needMask = true;
    f.Focus(0, f.a);
    f.grid->ShowEditor(false);
    QWidget *mask = f.Controller().GetEditorMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_EQ(mask->geometry(), f.editorA.bounds);
    f.grid->CancelEditor(true);
    EXPECT_FALSE(mask->isVisible());
}

TEST(EditController, AGrowingEditorKeepsItsCornerAndNeverShrinksBelowTheCell)
{
    EditFixture f;
    f.Focus(0, f.a);
    f.grid->ShowEditor(false);
    const QRect cell = f.Controller().GetEditBounds();
    // A request for 40 more pixels of width and a height of 2 keeps the top-left corner, widens
    // the editor, and holds the height at the cell's height.
    f.editorA.DoRequestResize(f.editorA.GetEditIndex(), cell.width() + 40, 2);
    EXPECT_EQ(f.editorA.bounds, QRect(cell.topLeft(), QSize(cell.width() + 40, cell.height())));
}

TEST(EditController, ADestroyedEditorIsForgotten)
{
    EditFixture f;
    auto *editor = new StubEditor();
    f.a->SetEditor(editor);
    f.Focus(0, f.a);
    ASSERT_EQ(f.Controller().GetEditor(), editor);
    const int registered = f.Controller().GetRegisteredCount();
    // Deleting the editor unregisters it: the active editor becomes null and the registered count
    // drops by one.
    delete editor;
    EXPECT_EQ(f.Controller().GetEditor(), nullptr);
    EXPECT_EQ(f.Controller().GetRegisteredCount(), registered - 1);
    f.Focus(1, f.b);
    EXPECT_EQ(f.Controller().GetEditor(), &f.editorB);
}

TEST(EditController, AReportFromAnotherEditorOrCellIsAnAssertionFailure)
{
    EditFixture f;
    // Focusing B first registers B's editor, so the first error below is about the wrong editor
    // and not an unknown one.
    f.Focus(0, f.b);  // registers B's editor
    f.Focus(0, f.a);
    // A change from an editor other than the active one, or for a cell other than the edit index,
    // is raised as an error with its own prefix.
    EXPECT_TRUE(QXTest::ErrorOf([&] { f.editorB.DoChanged(f.editorA.GetEditIndex()); }).startsWith("editor is invalid ("));
    EXPECT_TRUE(QXTest::ErrorOf([&] { f.editorA.DoChanged(TQXGridCellIndex(f.grid, 2, f.a)); }).startsWith("edit index is invalid ("));
}

TEST(EditController, AListenerIsAddedOnceAndNilIsRefused)
{
    StubEditor editor;
    struct Listener : IQXGridEditListener {
        int starts = 0;
        void EditStart(TQXGridCellEditor *, const TQXGridCellIndex &) override { ++starts; }
        void EditChange(TQXGridCellEditor *, const TQXGridCellIndex &) override {}
        void EditRequestResize(TQXGridCellEditor *, const TQXGridCellIndex &, int, int) override {}
    } listener;
    editor.AddListener(&listener);
    // Adding the same listener twice leaves one registration, so a single start is counted.
    editor.AddListener(&listener);
    editor.DoStart(TQXGridCellIndex());
    EXPECT_EQ(listener.starts, 1);
    EXPECT_EQ(QXTest::ErrorOf([&] { editor.AddListener(nullptr); }), QStringLiteral("Argument 'listener' is nil"));
}

// --- Validation -------------------------------------------------------------------------------------------------

TEST(EditValidation, ACellThatFailsOnCommitIsWrittenAndMarkedAndTheRowCommitRaises)
{
    EditFixture f;
    // The rule value > 0 on column B, with its message.
    f.b->GetValidations()->Add(QStringLiteral("positive"), QStringLiteral("value > 0"), QStringLiteral("B must be positive"));
    f.Focus(1, f.b);
    // Retype replaces the editor's whole text, where Type appends to it.
    f.editorB.Retype("-3");
    f.grid->CommitEditor(false);
    // The failing value is still committed to the cell, as the log shows, and the column carries
    // the error.
    EXPECT_EQ(f.log, (QStringList{"start(1,B)", "edit(1,B,-3)", "commit(1,B,-3)", "complete(1,B)"}));
    EXPECT_EQ(f.b->GetError(), QStringLiteral("B must be positive"));
    // The row commit raises the validation message and leaves row 1 in its edit. Cancel then
    // clears the error and restores the stored 1.
    EXPECT_EQ(QXTest::ErrorOf([&] { f.grid->Commit(); }), QStringLiteral("B must be positive"));
    EXPECT_TRUE(f.source->IsEditing(1));
    f.grid->Cancel();
    EXPECT_TRUE(f.b->GetError().isEmpty());
    EXPECT_EQ(f.Stored(1, 1), QStringLiteral("1"));
}

struct ValidationCase {
    const char *name;
    std::function<void(EditFixture &)> setUp;
    // append commits a new row with A typed as "new". Otherwise row 0's A is emptied and the cell
    // committed.
    bool append;  // the row committed is a new one, else row 0 is edited
    QString error;  // empty: the commit succeeds
};

class RowValidation : public testing::TestWithParam<ValidationCase> {};

// An empty expected error means Commit must succeed and end the edit. Otherwise Commit must raise
// that error and leave the row in its edit.
TEST_P(RowValidation, DecidesTheCommit)
{
    const ValidationCase &c = GetParam();
    EditFixture f;
    c.setUp(f);
    if (c.append) {
        ASSERT_TRUE(f.grid->Append());
        f.Focus(f.grid->GetItemCount() - 1, f.a);
        f.editorA.Type("new");
    } else {
        f.Focus(0, f.a);
        f.editorA.Retype("");
        f.grid->CommitEditor(false);
    }
    if (c.error.isEmpty()) {
        EXPECT_NO_THROW(f.grid->Commit());
        EXPECT_FALSE(f.source->IsEditing());
    } else {
        EXPECT_EQ(QXTest::ErrorOf([&] { f.grid->Commit(); }), c.error);
        EXPECT_TRUE(f.source->IsEditing());
    }
}

// An empty required text field fails with the column's name. A validation without a name or
// message is reported with its criteria. An insert-only rule is skipped when row 0 is updated and
// applied when a row is appended.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowValidation,
    testing::Values(
        ValidationCase{"required_empty_text", [](EditFixture &f) { f.a->SetRequired(true); }, false, "Value is required: A"},
        ValidationCase{"required_filled", [](EditFixture &f) { f.a->SetRequired(true); }, true, ""},
        ValidationCase{"criteria_as_the_message",
                       [](EditFixture &f) { f.grid->GetValidations()->Add(QString(), QStringLiteral("1 = 2"), QString()); },
                       false, "Validation failed on 1 = 2"},
        ValidationCase{"insert_only_skipped_on_update",
                       [](EditFixture &f) {
                           f.grid->GetValidations()->Add(QStringLiteral("never"), QStringLiteral("1 = 2"), QStringLiteral("no"))->SetMode(
                               ValidationModeInsert);
                       },
                       false, ""},
        ValidationCase{"insert_only_applied_on_append",
                       [](EditFixture &f) {
                           f.grid->GetValidations()->Add(QStringLiteral("never"), QStringLiteral("1 = 2"), QStringLiteral("no"))->SetMode(
                               ValidationModeInsert);
                       },
                       true, "no"}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Rows ---------------------------------------------------------------------------------------------------------

TEST(EditRows, InsertPastTheLastRowAppendsWithTheDefaults)
{
    EditFixture f;
    // Insert(3) at the current item count appends a row, filled with column defaults and in the
    // inserting state.
    f.grid->GetEditOptions()->SetInsertable(true);
    f.b->SetDefaultValue(TQXValue(7));
    ASSERT_TRUE(f.grid->Insert(3));
    ASSERT_EQ(f.grid->GetItemCount(), 4);
    EXPECT_EQ(f.grid->GetItem(3)->GetItemState(), ItemInserting);
    EXPECT_EQ(f.grid->GetCellData(TQXGridCellIndex(f.grid, 3, f.b)).ToString(), QStringLiteral("7"));
    // While the new row is in its edit, neither Append nor Insert can open another.
    EXPECT_FALSE(f.grid->Append()) << "a second new row while one is in its edit";
    EXPECT_FALSE(f.grid->Insert(1));
    f.Focus(3, f.a);
    f.grid->Cancel();
    EXPECT_EQ(f.grid->GetItemCount(), 3);
    // With appending turned off, inserting past the last row is refused as well, since it counts
    // as an append.
    f.grid->GetEditOptions()->SetAppendable(false);
    EXPECT_FALSE(f.grid->Insert(3));
}

struct DeleteCase {
    const char *name;
    std::function<void(EditFixture &)> select;
    QMessageBox::StandardButton answer;
    int rowsLeft;
};

class DeleteRows : public testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteRows, DeletesTheSelectedRowsOnce)
{
    const DeleteCase &c = GetParam();
    EditFixture f;
    f.grid->GetEditOptions()->SetDeletable(true);
    f.Focus(0, f.a);
    // Focusing may select the focused cell, so selections are cleared and only the case's own
    // selection counts.
    f.grid->ClearSelections();
    c.select(f);
    int asked = 0;
    // Replaces the confirmation dialog. It checks the caption and text and returns the case's
    // answer.
    TQXHostDialogs::SetMessageHook([&](const QString &text, const QString &caption, QMessageBox::Icon, QMessageBox::StandardButtons) {
        ++asked;
        EXPECT_EQ(caption, QStringLiteral("Delete"));
        EXPECT_EQ(text, f.grid->GetEditOptions()->GetDeleteRowsMessage());
        return c.answer;
    });
    f.grid->Delete();
    TQXHostDialogs::SetMessageHook(nullptr);
    EXPECT_EQ(f.data.GetRowCount(), c.rowsLeft);
}

void SelectRows(EditFixture &f, int from, int to)
{
    f.grid->GetSelectionManager()->Add(TQXGridCellIndex(f.grid, from, f.a), TQXGridCellIndex(f.grid, to, f.b),
                                       TQXGridSelectionStyle::SelectRows);
}

// Overlapping row selections delete rows 0 and 1 once each, leaving 1 row. A No answer deletes
// nothing. A block selection is not a row selection, and all 3 rows stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteRows,
    testing::Values(DeleteCase{"overlapping_rows", [](EditFixture &f) { SelectRows(f, 0, 1), SelectRows(f, 1, 0); },
                               QMessageBox::Yes, 1},
                    DeleteCase{"not_confirmed", [](EditFixture &f) { SelectRows(f, 0, 1); }, QMessageBox::No, 3},
                    DeleteCase{"block_only",
                               [](EditFixture &f) {
                                   f.grid->GetSelectionManager()->Add(TQXGridCellIndex(f.grid, 0, f.a),
                                                                      TQXGridCellIndex(f.grid, 2, f.b),
                                                                      TQXGridSelectionStyle::SelectBlock);
                               },
                               QMessageBox::Yes, 3}),
    [](const auto &info) { return std::string(info.param.name); });

// Rows grouped by field B: a selection over group rows deletes only the rows of data in it.
TEST(EditRows, DeletingOverGroupRowsRemovesOnlyTheirDataRows)
{
    EditFixture f;
    // Detaches the grid before the fixture's editable source is replaced at the next assignment.
    f.grid->SetItemSource(nullptr);
    auto grouped = TQXGridGroupedItemProvider::Create(f.grid->GetOwnedItemProvider());
    grouped->SetExpandWhenGrouping(true);
    grouped->GroupBy({1});
    f.source = TQXGridEditableItemProvider::Create(grouped.get());
    f.grid->SetItemSource(f.source.get());
    f.grid->GetEditOptions()->SetDeletable(true);
    f.grid->GetEditOptions()->SetDeleteRowsConfirm(false);
    QStringList dataRows;
    for (int i = 0; i < f.grid->GetItemCount(); ++i)
        dataRows << QString::number(f.grid->GetItem(i)->GetDataRow());
    // Each B value is distinct, so there are three groups, each a header, one data row and a
    // footer. -1 marks the items that are not data rows.
    EXPECT_EQ(dataRows.join(QLatin1Char(' ')), QStringLiteral("-1 0 -1 -1 1 -1 -1 2 -1"));  // header, row, footer per group
    f.Focus(1, f.a);
    // Items 0..4 cover group 0 entirely and group 1's header and row, so only data rows 0 and 1
    // are deleted, and "a2" is left.
    SelectRows(f, 0, 4);
    f.grid->Delete();
    EXPECT_EQ(f.data.GetRowCount(), 1);
    EXPECT_EQ(f.Stored(0, 0), QStringLiteral("a2"));
    // Detaches the grid and releases the source before the local grouped provider goes out of
    // scope.
    f.grid->SetItemSource(nullptr);
    f.source.reset();
}

TEST(EditRows, TheEditRectangleLiesInsideTheCellsLines)
{
    EditFixture f;
    const TQXGridCellIndex index(f.grid, 1, f.a);
    f.grid->LayoutElements();
    const QRect cell = f.grid->GetCellBounds(index);
    const QRect edit = f.grid->GetEditBounds(index);
    ASSERT_FALSE(cell.isEmpty());
    // The edit rectangle is the cell inset by 1 at left and top and by 3 in width and height; a
    // cell at (0, 0) sized 100 x 20 gives (1, 1, 97 x 17).
    EXPECT_EQ(edit, QRect(cell.left() + 1, cell.top() + 1, cell.width() - 3, cell.height() - 3));
}

} // namespace
