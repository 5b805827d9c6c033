// Editing a cell from the keyboard: the focused cell's editor waits prepared, a keystroke or an
// input method starts it, the keys the grid moves and commits with go back to the grid, and an
// editor over a cell that cannot change takes nothing.
#include "editing/EditingFixture.h"

#include <QClipboard>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace QXGrids;
using QXTest::EditingFixture;

namespace {

// One scripted keyboard scenario and the state it must leave behind; each field below is compared
// by the single TEST_P, so a case names every outcome even when it is empty.
struct TypingCase {
    const char *name;
    std::function<void(EditingFixture &)> script;
    bool editing;      // the editor is active afterwards
    QString text;      // what the editor shows (when active)
    QList<int> heard;  // keys handed back to the grid
    // The fixture's event log in order; "start" first appears with the first change of text, not
    // when ShowEditor opens the editor, as the cases with OpenA and no typing show.
    QStringList events;
    // Defaults to the untouched stored value, so only the committing case needs to set it.
    QString stored = QStringLiteral("abc");  // the data's row 0, field A, afterwards
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const TypingCase &c, std::ostream *os) { *os << c.name; }

using F = EditingFixture;

// Focuses row 0 of column A (line editor) or B (multi-line) and opens its editor without typing:
// the caret stands at the end of the cell's text.
void OpenA(F &f)
{
    f.Focus(0, f.a);
    f.grid->ShowEditor(false);
}
void OpenB(F &f)
{
    f.Focus(0, f.b);
    f.grid->ShowEditor(false);
}

class Typing : public testing::TestWithParam<TypingCase> {};

TEST_P(Typing, EditsOrHandsBack)
{
    // Each case gets a fresh fixture, so no handler, clipboard-independent state or focus carries
    // over between cases.
    const TypingCase &c = GetParam();
    EditingFixture f;
    c.script(f);
    EXPECT_EQ(f.grid->IsEditing(), c.editing);
    // An ASSERT here stops the case before the checks that read the fixture's editors and log.
    ASSERT_TRUE(f.active);
    // The text is checked only for an active editor, since a prepared one shows a value nobody
    // asserts.
    if (c.editing) {
        // Column A is read through the line editor; any other focused column is read through the
        // multi-line one.
        EXPECT_EQ(f.grid->GetFocusedIndex().GetDataColumn() == f.a ? f.line.GetEditValue().ToString()
                                                                    : f.memo.GetEditValue().ToString(),
                  c.text);
    }
    EXPECT_EQ(f.heard, c.heard);
    EXPECT_EQ(f.log, c.events);
    EXPECT_EQ(f.Stored(0, 0), c.stored);
    // Checked even when the editor is not active: a prepared editor also keeps the keyboard focus.
    EXPECT_EQ(F::Focused(), f.grid->GetFocusedIndex().GetDataColumn() == f.a ? f.line.GetControl()->GetWidget()
                                                                           : f.memo.GetControl()->GetWidget())
        << "the editor keeps the focus";
}

// Column A, the single-line editor, whose row 0 holds "abc".
INSTANTIATE_TEST_SUITE_P(
    Line, Typing,
    testing::Values(
        TypingCase{"a_letter_replaces_the_text", [](F &f) { f.Focus(0, f.a); F::Type("x"); }, true, "x", {},
                   {"start(0,A)", "edit(0,A,x)"}},
        TypingCase{"typing_goes_on_after_the_first_letter", [](F &f) { f.Focus(0, f.a); F::Type("xy"); }, true, "xy",
                   {}, {"start(0,A)", "edit(0,A,x)", "edit(0,A,xy)"}},
        TypingCase{"delete_activates_and_empties", [](F &f) { f.Focus(0, f.a); F::Key(Qt::Key_Delete); }, true, "",
                   {}, {"start(0,A)", "edit(0,A,)"}},
        TypingCase{"ctrl_delete_goes_to_the_grid",
                   [](F &f) {
                       // Only Focus, no ShowEditor: the editor is prepared, so the Ctrl+Delete
                       // below must neither start it nor reach it.
                       f.Focus(0, f.a);
                       F::Key(Qt::Key_Delete, Qt::ControlModifier);
                   },
                   false, "", {VK_DELETE}, {}},
        // The grid hears Backspace, and the editor still deletes with it.
        TypingCase{"backspace_activates_and_empties", [](F &f) { f.Focus(0, f.a); F::Key(Qt::Key_Backspace); },
                   true, "", {VK_BACK}, {"start(0,A)", "edit(0,A,)"}},
        TypingCase{"backspace_deletes_in_an_active_editor",
                   [](F &f) {
                       // OpenA leaves the caret after "abc", so Backspace removes the last letter:
                       // "abc" becomes "ab", and the grid still hears VK_BACK.
                       OpenA(f);
                       F::Key(Qt::Key_Backspace);
                   },
                   true, "ab", {VK_BACK}, {"start(0,A)", "edit(0,A,ab)"}},
        // A grid that cancels on Backspace leaves the editor prepared: the key must not start it again.
        TypingCase{"backspace_stops_where_the_grid_hid_the_editor",
                   [](F &f) {
                       f.Focus(0, f.a);
                       F::Type("x");
                       // Replaces the grid's key handler, so it appends to f.heard itself;
                       // cancelling with true inside it is what leaves the editor not editing and
                       // the log free of a second start.
                       f.grid->OnKeyDown = [&f](int &key, TShiftState) {
                           f.heard << key;
                           f.grid->CancelEditor(true);
                       };
                       F::Key(Qt::Key_Backspace);
                   },
                   false, "", {VK_BACK}, {"start(0,A)", "edit(0,A,x)", "cancel(0,A)"}},
        TypingCase{"right_inside_the_text_moves_the_caret",
                   [](F &f) {
                       OpenA(f);
                       // Home then Right puts the caret between "a" and "bc", so "x" gives "axbc"
                       // and the inner Right is not handed back.
                       F::Key(Qt::Key_Home);
                       F::Key(Qt::Key_Right);
                       F::Type("x");
                   },
                   true, "axbc", {}, {"start(0,A)", "edit(0,A,axbc)"}},
        TypingCase{"right_at_the_end_goes_to_the_grid", [](F &f) { OpenA(f); F::Key(Qt::Key_Right); }, true, "abc",
                   {VK_RIGHT}, {}},
        TypingCase{"left_at_the_start_goes_to_the_grid",
                   [](F &f) {
                       OpenA(f);
                       // Home puts the caret at the start, so Left has nowhere to go in the text
                       // and is handed to the grid while the editor stays active.
                       F::Key(Qt::Key_Home);
                       F::Key(Qt::Key_Left);
                   },
                   true, "abc", {VK_LEFT}, {}},
        TypingCase{"arrows_of_a_prepared_editor_go_to_the_grid",
                   [](F &f) {
                       // Without an opened editor even Left and Right, which would move a caret,
                       // all go to the grid.
                       f.Focus(0, f.a);
                       F::Key(Qt::Key_Left);
                       F::Key(Qt::Key_Right);
                       F::Key(Qt::Key_Down);
                   },
                   false, "", {VK_LEFT, VK_RIGHT, VK_DOWN}, {}},
        TypingCase{"escape_enter_tab_and_f2_go_to_the_grid",
                   [](F &f) {
                       f.Focus(0, f.a);
                       F::Type("x");
                       // Each of these keys is handed to the grid; the expected state shows that
                       // here they change neither the text "x" nor the editing state.
                       F::Key(Qt::Key_Escape);
                       F::Key(Qt::Key_Return);
                       F::Key(Qt::Key_Tab);
                       F::Key(Qt::Key_F2);
                       F::Key(Qt::Key_Up);
                   },
                   true, "x", {VK_ESCAPE, VK_RETURN, VK_TAB, VK_F2, VK_UP}, {"start(0,A)", "edit(0,A,x)"}},
        TypingCase{"copy_and_paste_work_in_the_editor",
                   [](F &f) {
                       OpenA(f);
                       // Ctrl+A selects all, Ctrl+C copies "abc", End collapses the selection to
                       // the end, and Ctrl+V appends: "abcabc", logged as one edit since copying
                       // changes nothing; the grid hears 'C' and 'V' but not 'A'.
                       F::Key(Qt::Key_A, Qt::ControlModifier);
                       F::Key(Qt::Key_C, Qt::ControlModifier);
                       F::Key(Qt::Key_End);
                       F::Key(Qt::Key_V, Qt::ControlModifier);
                   },
                   true, "abcabc", {'C', 'V'}, {"start(0,A)", "edit(0,A,abcabc)"}},
        TypingCase{"a_cyrillic_letter_starts_without_an_input_method",
                   [](F &f) {
                       f.Focus(0, f.a);
                       // A single character sent without any composition starts the editor the
                       // same way a Latin letter does.
                       F::TypeChar(QChar(0x0436));
                   },
                   true, QString(QChar(0x0436)), {}, {"start(0,A)", QStringLiteral("edit(0,A,%1)").arg(QChar(0x0436))}},
        TypingCase{"a_composition_starts_the_edit",
                   [](F &f) {
                       f.Focus(0, f.a);
                       // The composition starts the editor empty, logged as an empty edit, and the
                       // second argument becomes the text when it arrives.
                       F::Compose(QString(QChar(0x314E)), QString(QChar(0xD55C)));
                   },
                   true, QString(QChar(0xD55C)), {},
                   {"start(0,A)", "edit(0,A,)", QStringLiteral("edit(0,A,%1)").arg(QChar(0xD55C))}},
        // Showing the stored value again is no edit of the user's.
        TypingCase{"cancelling_shows_the_stored_text_again",
                   [](F &f) {
                       f.Focus(0, f.a);
                       F::Type("x");
                       // With false the editor stays active and shows the stored "abc" again,
                       // unlike the case above that cancels with true.
                       f.grid->CancelEditor(false);
                   },
                   true, "abc", {}, {"start(0,A)", "edit(0,A,x)", "cancel(0,A)"}},
        TypingCase{"committing_writes_the_typed_text",
                   [](F &f) {
                       f.Focus(0, f.a);
                       F::Type("x");
                       // Commit writes "x" to row 0 of field A and logs commit then complete, yet
                       // the editor stays active.
                       f.grid->Commit();
                   },
                   true, "x", {}, {"start(0,A)", "edit(0,A,x)", "commit(0,A,x)", "complete(0,A)"}, "x"}),
    [](const auto &info) { return std::string(info.param.name); });

// Column B, the multi-line editor, whose row 0 shows "one".
INSTANTIATE_TEST_SUITE_P(
    MultiLine, Typing,
    testing::Values(
        TypingCase{"a_letter_replaces_the_text", [](F &f) { f.Focus(0, f.b); F::Type("x"); }, true, "x", {},
                   {"start(0,B)", "edit(0,B,x)"}},
        TypingCase{"ctrl_enter_breaks_the_line_enter_goes_to_the_grid",
                   [](F &f) {
                       f.Focus(0, f.b);
                       F::Type("x");
                       // Ctrl+Return inserts a line break, logged as its own edit; plain Return
                       // below is handed to the grid and adds nothing.
                       F::Key(Qt::Key_Return, Qt::ControlModifier);
                       F::Type("y");
                       F::Key(Qt::Key_Return);
                   },
                   true, "x\ny", {VK_RETURN}, {"start(0,B)", "edit(0,B,x)", "edit(0,B,x\n)", "edit(0,B,x\ny)"}},
        TypingCase{"up_and_down_move_the_caret_while_editing",
                   [](F &f) {
                       OpenB(f);
                       // "one" is a single line, yet an opened multi-line editor keeps both Up and
                       // Down: the grid hears neither.
                       F::Key(Qt::Key_Up);
                       F::Key(Qt::Key_Down);
                   },
                   true, "one", {}, {}},
        TypingCase{"up_and_down_of_a_prepared_editor_go_to_the_grid",
                   [](F &f) {
                       // A prepared multi-line editor hands Up and Down to the grid, as the line
                       // editor does with its arrows.
                       f.Focus(0, f.b);
                       F::Key(Qt::Key_Up);
                       F::Key(Qt::Key_Down);
                   },
                   false, "", {VK_UP, VK_DOWN}, {}},
        TypingCase{"right_at_the_end_goes_to_the_grid",
                   [](F &f) {
                       OpenB(f);
                       // Ctrl+End moves the caret to the end of the whole text, so the following
                       // Right is handed to the grid.
                       F::Key(Qt::Key_End, Qt::ControlModifier);
                       F::Key(Qt::Key_Right);
                   },
                   true, "one", {VK_RIGHT}, {}},
        TypingCase{"left_at_the_start_goes_to_the_grid", [](F &f) { OpenB(f); F::Key(Qt::Key_Left); }, true, "one",
                   {VK_LEFT}, {}},
        TypingCase{"delete_activates_and_empties", [](F &f) { f.Focus(0, f.b); F::Key(Qt::Key_Delete); }, true, "",
                   {}, {"start(0,B)", "edit(0,B,)"}}),
    [](const auto &info) { return std::string(info.param.name); });

// A row the data will not update: its editor is read-only, whatever the keyboard does.
INSTANTIATE_TEST_SUITE_P(
    ReadOnly, Typing,
    testing::Values(
        TypingCase{"typing_starts_nothing",
                   [](F &f) {
                       // Made not updatable before focusing, so the editor is prepared read-only;
                       // none of the keys, characters or composition below starts it or is logged,
                       // and none reaches the grid.
                       f.data.SetUpdatable(false);
                       f.Focus(0, f.a);
                       F::Type("x");
                       F::Key(Qt::Key_Delete);
                       F::TypeChar(QChar(0x0436));
                       F::Compose(QString(QChar(0x314E)), QString(QChar(0xD55C)));
                   },
                   false, "", {}, {}},
        TypingCase{"an_open_editor_takes_no_typing_and_no_paste",
                   [](F &f) {
                       f.data.SetUpdatable(false);
                       // A known clipboard text makes a paste visible: had Ctrl+V worked, "pasted"
                       // would appear in place of "abc".
                       QApplication::clipboard()->setText(QStringLiteral("pasted"));
                       OpenA(f);
                       F::Type("x");
                       F::Key(Qt::Key_Delete);
                       // Backspace and Ctrl+V are still handed to the grid ({VK_BACK, 'V'}), while
                       // Delete, letters and the composition are not.
                       F::Key(Qt::Key_Backspace);
                       F::Key(Qt::Key_V, Qt::ControlModifier);
                       F::Compose(QString(QChar(0x314E)), QString(QChar(0xD55C)));
                   },
                   true, "abc", {VK_BACK, 'V'}, {}},
        TypingCase{"a_multi_line_editor_takes_no_line_break",
                   [](F &f) {
                       f.data.SetUpdatable(false);
                       OpenB(f);
                       // Neither the line break nor the letter changes "one", and the grid hears
                       // nothing of them.
                       F::Key(Qt::Key_Return, Qt::ControlModifier);
                       F::Type("x");
                   },
                   true, "one", {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// What an application's handler raises while the user types reaches the grid's error funnel,
// never Qt's event loop; the editor goes on.
TEST(Typing, AnErrorOfAHandlerGoesToTheGrid)
{
    EditingFixture f;
    QStringList errors;
    // Collects each message the grid routes to its error handler, so the count of failures can be
    // checked.
    f.grid->OnError = [&errors](const std::exception &error) { errors << QString::fromUtf8(error.what()); };
    // Throws on every change of text, so typing two letters must yield two errors.
    f.grid->OnEdit = [](TQXGridView *, const TQXGridCellIndex &, const TQXValue &) {
        throw std::runtime_error("refused");
    };
    f.Focus(0, f.a);
    F::Type("xy");
    EXPECT_EQ(errors, QStringList({"refused", "refused"}));
    EXPECT_TRUE(f.grid->IsEditing());
    // The thrown error does not undo the change: both letters stay in the editor.
    EXPECT_EQ(f.line.GetEditValue().ToString(), "xy");
}

} // namespace
