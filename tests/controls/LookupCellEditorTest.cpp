// The lookup cell editor and the drop-down grid it opens: labels shown for stored values and
// values read back from labels, the table's rows, picking a row and committing its value; the
// drop-down grid on its own; and, for the list and the lookup editor alike, a press outside
// the open drop-down that closes it without opening it again when it lands on the cell's own
// button.
#include <qxgrids/controls/GridInList.h>
#include <qxgrids/controls/GridViewImpl.h>
#include <qxgrids/controls/LookupCellEditor.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/editing/ListCellEditor.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridParts.h>
#include <qxgrids/grid/LayoutManager.h>
#include <qxgrids/host/DropDownWindow.h>
#include <qxgrids/model/EditableItemProvider.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <memory>

using namespace QXGrids;

namespace {

// Returns the open popup when there is one, otherwise the focused widget, so keys typed while a
// drop-down is open reach the drop-down and not the cell edit underneath.
QWidget *KeyTarget()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::focusWidget();
}
// The target is looked up again on every call. After Escape closes a popup, the next Return
// therefore goes to the focused edit instead of the closed window.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(KeyTarget(), key, modifiers); }
void Type(const char *text) { QTest::keyClicks(KeyTarget(), QString::fromLatin1(text)); }

// --- Values and labels --------------------------------------------------------------------------------------

struct ConversionCase {
    const char *name;
    QStringList values, labels;
    QString stored;  // a cell's value, as text
    QString shown;   // what the editor shows of it
};

// Prints only the case name, so a failing case reads by its name rather than as a raw dump of the
// struct's bytes.
void PrintTo(const ConversionCase &c, std::ostream *os) { *os << c.name; }

class LookupShows : public testing::TestWithParam<ConversionCase> {};

TEST_P(LookupShows, TheLabelOfTheValue)
{
    const ConversionCase &c = GetParam();
    // Traced cases: stored "B" with values a and b finds b ignoring case and shows "Bee". A stored
    // 3 that is not among the values shows "3". A value at a position past the last label shows
    // itself.
    EXPECT_EQ(TQXLookupCellEditor::LabelOf(TQXValue(c.stored), c.values, c.labels), c.shown);
}

// The name generator turns each case's name into the test's suffix, so the names must stay made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Values, LookupShows,
                         testing::Values(ConversionCase{"a_value_its_label", {"1", "2"}, {"One", "Two"}, "2", "Two"},
                                         ConversionCase{"matched_ignoring_case", {"a", "b"}, {"Ay", "Bee"}, "B", "Bee"},
                                         ConversionCase{"no_such_value_itself", {"1", "2"}, {"One", "Two"}, "3", "3"},
                                         ConversionCase{"a_value_without_a_label_itself", {"1", "2"}, {"One"}, "2", "2"},
                                         ConversionCase{"no_labels_the_value", {"1", "2"}, {}, "1", "1"},
                                         ConversionCase{"nothing_stored_nothing_shown", {"1", "2"}, {"One", "Two"}, "", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

struct BackCase {
    const char *name;
    QStringList values, labels;
    QString typed;
    TQXValue back;
};

void PrintTo(const BackCase &c, std::ostream *os) { *os << c.name; }

class LookupReads : public testing::TestWithParam<BackCase> {};

TEST_P(LookupReads, TheValueOfTheTypedText)
{
    const BackCase &c = GetParam();
    // Kind is compared as well as the text, so an unassigned result is told apart from a value
    // that merely prints the same.
    const TQXValue back = TQXLookupCellEditor::ValueOf(c.typed, c.values, c.labels);
    EXPECT_EQ(back.Kind(), c.back.Kind());
    EXPECT_EQ(back.ToString(), c.back.ToString());
}

const QStringList OneTwoValues = {"1", "2"};
const QStringList OneTwoLabels = {"One", "Two"};

// The cases cover the following. A label in any case gives the value at its position. A value
// typed in another case gives the stored spelling ("A" gives "a"). Text matching neither is
// unassigned. "Three" has no value at position 2 and is also unassigned.
INSTANTIATE_TEST_SUITE_P(
    Texts, LookupReads,
    testing::Values(BackCase{"a_label", OneTwoValues, OneTwoLabels, "One", TQXValue(QStringLiteral("1"))},
                    BackCase{"a_label_in_lower_case", OneTwoValues, OneTwoLabels, "one", TQXValue(QStringLiteral("1"))},
                    BackCase{"a_label_in_upper_case", OneTwoValues, OneTwoLabels, "TWO", TQXValue(QStringLiteral("2"))},
                    BackCase{"a_value", OneTwoValues, OneTwoLabels, "2", TQXValue(QStringLiteral("2"))},
                    BackCase{"a_value_in_another_case", {"a", "b"}, {"Ay", "Bee"}, "A", TQXValue(QStringLiteral("a"))},
                    BackCase{"neither_is_unassigned", OneTwoValues, OneTwoLabels, "three", TQXValue()},
                    BackCase{"nothing_is_unassigned", OneTwoValues, OneTwoLabels, "", TQXValue()},
                    BackCase{"a_label_past_the_values_is_unassigned", OneTwoValues, {"One", "Two", "Three"}, "Three",
                             TQXValue()}),
    [](const auto &info) { return std::string(info.param.name); });

// --- The lookup editor in a shown grid ----------------------------------------------------------------------

// A shown, active plain grid with one column K, its values 1 and 2 labelled One and Two, edited
// by `editor`; row 0 holds 2, row 1 holds 1; the focus on row 0.
struct LookupFixture {
    // With no editor passed, the fixture's own editor member edits the column. The provider is set
    // before the item source that wraps the grid's owned item provider, and the values and labels
    // are set before the editor.
    explicit LookupFixture(TQXGridCellEditor *cellEditor = nullptr, QStringList values = OneTwoValues,
                           QStringList labels = OneTwoLabels)
    {
        data.InsertColumns(0, 1, QStringLiteral("K"), QStringLiteral("s"));
        data.InsertRow(0, {TQXValue(QStringLiteral("2"))});
        data.InsertRow(1, {TQXValue(QStringLiteral("1"))});
        grid->SetDataProvider(&data);
        source = TQXGridEditableItemProvider::Create(grid->GetOwnedItemProvider());
        grid->SetItemSource(source.get());
        column = grid->AddDataColumn();
        column->SetFieldName(QStringLiteral("K"));
        column->SetWidth(160);
        column->SetLookupValues(values);
        column->SetLookupLabels(labels);
        column->SetEditor(cellEditor ? cellEditor : &editor);
        // A second column on the same field gives Tab a cell to move to, so a Tab that commits
        // leaves the first cell.
        grid->AddDataColumn()->SetFieldName(QStringLiteral("K"));  // Tab goes there
        grid->resize(400, 300);
        grid->show();
        grid->activateWindow();
        // The grid must be the active window for key clicks to reach the focused widget. Tests
        // therefore assert this flag before sending keys.
        active = QTest::qWaitForWindowActive(grid);
        // Records each commit twice: as text for easy comparison, and as the whole value so its
        // Kind can be checked for unassigned.
        grid->OnEditCommit = [this](TQXGridView *, const TQXGridCellIndex &, const TQXValue &value) {
            commits << value.ToString();
            committed << value;
        };
        // Focus is set last, after the grid is shown, so the cell under focus is row 0, which
        // holds 2.
        Focus(0);
    }
    ~LookupFixture()
    {
        // The grid is deleted here, in the body, before member destruction. It goes while the item
        // source, editor and data provider it was given are all still alive. The source is
        // released only after the grid is gone.
        delete grid;
        source.reset();
    }

    void Focus(int row) { grid->SetFocusedIndex(TQXGridCellIndex(grid, row, column), true); }
    // Returns null until the editor has been shown. Open() checks for that, but List(), Text() and
    // ListRow() assume the control exists.
    TQXGridLookupList *Control() const { return editor.GetLookupControl(); }
    TQXGridInList *List() const { return Control()->GetList(); }
    bool Open() const { return Control() && Control()->IsDroppedDown(); }
    QString Text() const { return Control()->GetText(); }
    int ListRow() const { return List()->GetFocusedIndex().ItemIndex; }
    // The table's rows as "Name|Value".
    QStringList Rows() const
    {
        // Reads column 0 then column 1 of the drop-down's own provider. The table test finds these
        // named Name and Value.
        QStringList rows;
        const TQXGridDataProvider *provider = List()->GetProvider();
        for (int r = 0; r < provider->GetRowCount(); ++r)
            rows << provider->GetData(r, 0).ToString() + QLatin1Char('|') + provider->GetData(r, 1).ToString();
        return rows;
    }
    // Where the cell's edit button is, in the grid's widget coordinates.
    QPoint ButtonPoint(int row) const
    {
        // Cell bounds are in client coordinates, so the point goes client to screen to grid
        // widget. For the 160-pixel column it lands 6 pixels left of the cell's right edge, at the
        // vertical centre, where the edit button sits.
        const QRect cell = grid->GetCellBounds(TQXGridCellIndex(grid, row, column));
        return grid->mapFromGlobal(grid->ClientToScreen(QPoint(cell.right() - 6, cell.center().y())));
    }

    // Declared first so it is destroyed last, after every member that might still refer to it.
    TQXSimpleDataProvider data;
    // Owned through a raw pointer and deleted in the destructor body rather than by a member
    // destructor.
    TQXGridViewImpl *grid = new TQXGridViewImpl();
    std::unique_ptr<TQXGridEditableItemProvider> source;
    TQXGridDataColumn *column = nullptr;
    TQXLookupCellEditor editor;
    QStringList commits;
    QList<TQXValue> committed;
    bool active = false;
};

TEST(LookupEditor, ShowsTheLabelAndCommitsTheValueOfWhatIsTyped)
{
    LookupFixture f;
    ASSERT_TRUE(f.active);
    // With false the table stays closed. With true it drops down, as the table and pick tests rely
    // on.
    f.grid->ShowEditor(false);
    EXPECT_EQ(f.Text(), "Two") << "a cell holding 2 shows its label";
    EXPECT_EQ(f.editor.GetEditValue().ToString(), "2");
    f.Focus(1);
    // Typing on row 1, which holds 1, starts editing and opens the table. Escape then closes the
    // table but keeps the typed text, so Return commits "oNe", which matches the label One and
    // gives 1.
    Type("oNe");
    Key(Qt::Key_Escape);  // the table typing opened
    EXPECT_EQ(f.Text(), "oNe");
    Key(Qt::Key_Return);
    EXPECT_EQ(f.commits, QStringList{"1"}) << "a label typed in any case commits its value";
    EXPECT_EQ(f.data.GetData(1, 0).ToString(), "1");
    f.Focus(0);
    Type("x");
    Key(Qt::Key_Escape);
    Key(Qt::Key_Return);
    // ASSERT rather than EXPECT, because last() on a list with fewer entries must not be reached.
    ASSERT_EQ(f.committed.size(), 2);
    EXPECT_EQ(f.committed.last().Kind(), TQXValueKind::Empty) << "neither a label nor a value: unassigned";
}

struct RowsCase {
    const char *name;
    QStringList values, labels;
    QStringList rows;
};

void PrintTo(const RowsCase &c, std::ostream *os) { *os << c.name; }

class LookupTable : public testing::TestWithParam<RowsCase> {};

TEST_P(LookupTable, HasARowPerPosition)
{
    // The cases cover the following. Extra labels get rows with an empty value. Values without a
    // label use themselves as name ("2|2"). No values at all open an empty table with zero items.
    const RowsCase &c = GetParam();
    LookupFixture f(nullptr, c.values, c.labels);
    f.grid->ShowEditor(true);
    ASSERT_TRUE(f.Open());
    EXPECT_EQ(f.Rows(), c.rows);
    // The list's item count must match the provider's row count, so every provider row is shown.
    EXPECT_EQ(f.List()->GetItemCount(), c.rows.size());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LookupTable,
    testing::Values(RowsCase{"labels_and_values", OneTwoValues, OneTwoLabels, {"One|1", "Two|2"}},
                    RowsCase{"more_labels_leave_the_value_empty", OneTwoValues, {"One", "Two", "Three"},
                             {"One|1", "Two|2", "Three|"}},
                    RowsCase{"fewer_labels_name_the_value", {"1", "2", "3"}, {"One"}, {"One|1", "2|2", "3|3"}},
                    RowsCase{"no_labels", {"a", "b"}, {}, {"a|a", "b|b"}},
                    RowsCase{"nothing_opens_empty", {}, {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LookupEditor, TheTableIsAGridOfNameAndValueBelowTheCell)
{
    LookupFixture f;
    f.grid->ShowEditor(true);
    ASSERT_TRUE(f.Open());
    TQXGridInList *list = f.List();
    TQXDropDownWindow *window = list->GetWindow();
    // The window's width is fixed at ListWidth. Its top sits one pixel below the cell's bottom
    // edge in screen coordinates. Its left is the edit control's left less ListOffset.
    EXPECT_EQ(window->width(), TQXGridInList::ListWidth);
    const QRect cell = f.grid->GetCellBounds(TQXGridCellIndex(f.grid, 0, f.column));
    EXPECT_EQ(window->geometry().top(), f.grid->ClientToScreen(cell.bottomLeft()).y() + 1);
    EXPECT_EQ(window->geometry().left(), f.Control()->mapToGlobal(QPoint(0, 0)).x() - TQXGridLookupList::ListOffset);
    ASSERT_EQ(list->GetDataColumns().size(), 2);
    EXPECT_EQ(list->GetDataColumns()[0]->GetFieldName(), "Name");
    EXPECT_EQ(list->GetDataColumns()[0]->GetWidth(), 100);
    EXPECT_EQ(list->GetDataColumns()[1]->GetFieldName(), "Value");
    EXPECT_TRUE(list->GetHeader()->GetVisible());
    EXPECT_FALSE(list->GetIndicator()->GetVisible());
    EXPECT_TRUE(list->GetEditOptions()->GetReadOnly());
    EXPECT_EQ(list->GetSelectOptions()->GetStyle(), TQXGridSelectionStyle::SelectRows);
    // Row 0 holds 2, and "Two" is the table's second row, so the list opens on index 1.
    EXPECT_EQ(f.ListRow(), 1) << "on the row of the cell's label";
    EXPECT_EQ(QApplication::focusWidget(), f.Control()) << "the edit keeps the focus";

    // The table is closed before the header is hidden. withHeader is read after closing, so the
    // window keeps its last geometry while hidden.
    Key(Qt::Key_Escape);
    f.editor.SetHeaderVisible(false);
    const int withHeader = window->height();
    // Reopening applies the hidden header, and the window's height shrinks by the header's share.
    f.grid->ShowEditor(true);
    EXPECT_FALSE(list->GetHeader()->GetVisible());
    EXPECT_LT(window->height(), withHeader);
}

struct PickCase {
    const char *name;
    std::function<void(LookupFixture &)> script;
    // Whether the table is still dropped down after the script has run.
    bool open;
    QString text;
    // Only commits made by the grid appear here. A row taken from the table writes its name to the
    // edit without committing.
    QStringList commits;  // the values the cell committed
};

void PrintTo(const PickCase &c, std::ostream *os) { *os << c.name; }

class LookupPick : public testing::TestWithParam<PickCase> {};

TEST_P(LookupPick, WritesTheNameAndCommitsTheValue)
{
    const PickCase &c = GetParam();
    LookupFixture f;
    ASSERT_TRUE(f.active);
    c.script(f);
    EXPECT_EQ(f.Open(), c.open);
    EXPECT_EQ(f.Text(), c.text);
    EXPECT_EQ(f.commits, c.commits);
}

using LF = LookupFixture;

// Every script starts on row 0 showing "Two", with the table's focus on row 1, so Up moves it to
// row 0, "One".
INSTANTIATE_TEST_SUITE_P(
    Keys, LookupPick,
    testing::Values(PickCase{"up_then_enter_writes_the_name",
                             [](LF &f) {
                                 f.grid->ShowEditor(true);
                                 Key(Qt::Key_Up);
                                 Key(Qt::Key_Return);
                             },
                             false, "One", {}},
                    PickCase{"a_second_enter_commits_the_value",
                             [](LF &f) {
                                 f.grid->ShowEditor(true);
                                 Key(Qt::Key_Up);
                                 Key(Qt::Key_Return);
                                 Key(Qt::Key_Return);
                             },
                             false, "One", {"1"}},
                    PickCase{"escape_leaves_the_text",
                             [](LF &f) {
                                 f.grid->ShowEditor(true);
                                 Key(Qt::Key_Up);
                                 Key(Qt::Key_Escape);
                             },
                             false, "Two", {}},
                    PickCase{"alt_down_opens_and_alt_up_accepts",
                             [](LF &) {
                                 // No ShowEditor call: Alt+Down on the focused cell opens the
                                 // editor with its table, and Alt+Up accepts the row Up moved to.
                                 Key(Qt::Key_Down, Qt::AltModifier);
                                 Key(Qt::Key_Up);
                                 Key(Qt::Key_Up, Qt::AltModifier);
                             },
                             false, "One", {}},
                    PickCase{"typing_opens_without_moving_the_row",
                             [](LF &f) {
                                 // "o" begins the label One, yet the table's row stays on row 1,
                                 // the cell's label. The text stays "o".
                                 Type("o");
                                 EXPECT_EQ(f.ListRow(), 1);
                             },
                             true, "o", {}},
                    PickCase{"tab_takes_the_row_and_commits_it",
                             [](LF &f) {
                                 f.grid->ShowEditor(true);
                                 Key(Qt::Key_Up);
                                 // Tab takes the focused row and commits it in one step, leaving
                                 // for the second column.
                                 Key(Qt::Key_Tab);
                             },
                             false, "One", {"1"}},
                    PickCase{"a_click_on_a_row_takes_it",
                             [](LF &f) {
                                 f.grid->ShowEditor(true);
                                 // The list must be laid out before GetCellBounds can give the
                                 // row's true place.
                                 QCoreApplication::processEvents();  // laid out
                                 TQXGridInList *list = f.List();
                                 const QRect row = list->GetCellBounds(list->GetIndex(0, list->GetFirstVisibleLeaf()));
                                 const QPoint at = list->mapFromGlobal(list->ClientToScreen(row.center()));
                                 QTest::mousePress(list, Qt::LeftButton, {}, at);
                                 QTest::mouseRelease(list, Qt::LeftButton, {}, at);
                             },
                             false, "One", {}}),
    [](const auto &info) { return std::string(info.param.name); });

// --- A press outside, on the cell's own button --------------------------------------------------------------

struct OutsideCase {
    const char *name;
    // Returns a new editor that the test owns through a unique_ptr.
    std::function<TQXGridCellEditor *()> make;
    std::function<bool(TQXGridCellEditor *)> open;
    // The widget the outside press goes to. For the list editor it is the list itself; for the
    // lookup editor it is the list's drop-down window.
    std::function<QWidget *(TQXGridCellEditor *)> popup;
};

void PrintTo(const OutsideCase &c, std::ostream *os) { *os << c.name; }

class ADropDownButton : public testing::TestWithParam<OutsideCase> {};

TEST_P(ADropDownButton, OpensByAClickAndClosesByTheNextWithoutOpeningAgain)
{
    const OutsideCase &c = GetParam();
    // Created before the fixture, so the fixture, and with it the grid, is destroyed first while
    // the editor still exists.
    std::unique_ptr<TQXGridCellEditor> editor(c.make());
    LookupFixture f(editor.get());
    ASSERT_TRUE(f.active);
    f.grid->ShowEditor(false);
    // The button is only laid out once the pending events run, so ButtonPoint needs them processed
    // first.
    QCoreApplication::processEvents();  // the active cell shows its button
    const QPoint button = f.ButtonPoint(0);
    QTest::mouseClick(f.grid, Qt::LeftButton, {}, button);
    ASSERT_TRUE(c.open(editor.get())) << "a click on the button opens";

    // The open drop-down takes the press; the window system would send the release after it
    // to the widget the press was replayed on.
    QWidget *popup = c.popup(editor.get());
    // The press is delivered to the popup at the button's position, mapped into the popup's
    // coordinates, so it lands outside the popup.
    QTest::mousePress(popup, Qt::LeftButton, {}, popup->mapFromGlobal(f.grid->mapToGlobal(button)));
    QTest::mouseRelease(f.grid, Qt::LeftButton, {}, button);
    EXPECT_FALSE(c.open(editor.get())) << "the press on the button closed it and did not open it again";
    // Closing the drop-down by this press must not end the cell's edit.
    EXPECT_TRUE(f.grid->IsEditing());

    QTest::mouseClick(f.grid, Qt::LeftButton, {}, button);
    EXPECT_TRUE(c.open(editor.get())) << "the next click opens it again";
}

INSTANTIATE_TEST_SUITE_P(
    Editors, ADropDownButton,
    testing::Values(
        OutsideCase{"list", [] { return new TQXListCellEditor(); },
                    [](TQXGridCellEditor *e) { return static_cast<TQXListCellEditor *>(e)->GetListControl()->IsDroppedDown(); },
                    [](TQXGridCellEditor *e) -> QWidget * {
                        return static_cast<TQXListCellEditor *>(e)->GetListControl()->GetList();
                    }},
        OutsideCase{"lookup", [] { return new TQXLookupCellEditor(); },
                    [](TQXGridCellEditor *e) { return static_cast<TQXLookupCellEditor *>(e)->GetLookupControl()->IsDroppedDown(); },
                    [](TQXGridCellEditor *e) -> QWidget * {
                        return static_cast<TQXLookupCellEditor *>(e)->GetLookupControl()->GetList()->GetWindow();
                    }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LookupEditor, IsMadeByNameAndSaysItsKind)
{
    // Only the grid's construction matters here. The owner, declared after it, is destroyed before
    // it.
    TQXGridViewImpl grid;  // the controls' set-up registers the kind
    QObject owner;
    // qobject_cast gives null if the name made no editor or a different class, which the ASSERT
    // catches.
    auto *editor = qobject_cast<TQXLookupCellEditor *>(TQXGridView::CreateCellEditor(&owner, QStringLiteral("LOOKUP")));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetDisplayName(), "lookup");
    EXPECT_TRUE(editor->HasButton());
    EXPECT_EQ(editor->GetButton(), ButtonCombo);
    EXPECT_TRUE(editor->GetHeaderVisible());
    EXPECT_EQ(editor->GetDropDownCount(), 8);
    // A negative count is clamped: -1 is stored as 0.
    editor->SetDropDownCount(-1);
    EXPECT_EQ(editor->GetDropDownCount(), 0);
    TQXInternalLookupCellEditor internal;
    EXPECT_TRUE(internal.IsInternal());
    EXPECT_EQ(internal.GetDisplayName(), "lookup");
}

// --- The drop-down grid on its own ----------------------------------------------------------------------

// Numbers 0 .. count - 1 in one column.
class NumberList : public TQXGridInList {
public:
    // DeferSetUp keeps the base constructor from setting up, and SetUp runs here instead. Virtual
    // calls made during the base's construction would not reach NumberList's overrides, and FCount
    // is already set by then.
    NumberList(QWidget *owner, int count) : TQXGridInList(owner, DeferSetUp{}), FCount(count) { SetUp(); }

protected:
    void CreateColumns() override { AddDataColumn()->SetFieldName(QStringLiteral("N")); }
    TQXGridDataProvider *CreateDataSource() override
    {
        // Parented to the list, so the provider is destroyed with it.
        auto *data = new TQXSimpleDataProvider(this);
        data->InsertColumns(0, 1, QStringLiteral("N"), QStringLiteral("n"));
        return data;
    }
    // Refills rows 0 to FCount - 1 on each reset and counts the resets, which lets tests see when
    // the list is filled again.
    void ResetData(TQXGridDataProvider *provider) override
    {
        auto *data = static_cast<TQXSimpleDataProvider *>(provider);
        data->ClearRows();
        for (int i = 0; i < FCount; ++i)
            data->InsertRow(i, {TQXValue(i)});
        ++resets;
    }

public:
    int resets = 0;

private:
    int FCount;
};

struct InListFixture {
    // Fifty rows by default, far more than the 5 or 6 shown, so the list has room to scroll.
    explicit InListFixture(int count = 50)
    {
        owner.resize(200, 20);
        owner.show();
        list = new NumberList(&owner, count);
        // Each close request is recorded with its accept flag and then honoured by closing. An
        // empty list means nothing asked to close.
        list->OnRequestCloseUp = [this](bool accept) {
            requests << accept;
            list->CloseUp();
        };
        list->OnCloseUp = [this] { ++closes; };
        list->OnDropDown = [this] { ++drops; };
    }
    QWidget owner;
    NumberList *list;
    QList<bool> requests;
    int closes = 0, drops = 0;
};

TEST(GridInList, DropsDownFilledAndSizedForItsRows)
{
    InListFixture f;
    f.list->DropDown(&f.owner, 6);
    ASSERT_TRUE(f.list->IsListing());
    EXPECT_EQ(f.drops, 1);
    EXPECT_EQ(f.list->GetActivator(), &f.owner);
    EXPECT_EQ(f.list->GetItemCount(), 50);
    TQXDropDownWindow *window = f.list->GetWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->width(), TQXGridInList::ListWidth);
    // Expected height: the client height measured for 6 rows, plus the frame on both sides.
    const int rowsHigh = f.list->GetLayoutManager()->MeasureClientHeight(6, true);
    EXPECT_EQ(window->height(), rowsHigh + 2 * window->frameWidth());
    // The window drops from the owner's bottom edge: the owner's point (0, 20) in screen
    // coordinates.
    EXPECT_EQ(window->geometry().top(), f.owner.mapToGlobal(QPoint(0, f.owner.height())).y());
    QCoreApplication::processEvents();
    EXPECT_EQ(f.list->GetLayoutManager()->FullItemCount(), 6) << "six rows show whole";
    // A second DropDown while already open does not refill, so resets stays 1.
    f.list->DropDown(&f.owner, 6);
    EXPECT_EQ(f.list->resets, 1) << "nothing while open";
    f.list->CloseUp();
    EXPECT_FALSE(f.list->IsListing());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(f.closes, 1);
    // Zero rows still gives a window at least 10 pixels high inside its frame.
    f.list->DropDown(&f.owner, 0);
    EXPECT_EQ(f.list->resets, 2) << "filled again for every opening";
    EXPECT_GE(window->height(), 10 + 2 * window->frameWidth()) << "never below 10 pixels";
}

TEST(GridInList, IsAPlainReadOnlyGrid)
{
    InListFixture f;
    TQXGridInList *list = f.list;
    EXPECT_FALSE(list->GetPanel()->GetVisible());
    EXPECT_FALSE(list->GetIndicator()->GetVisible());
    EXPECT_FALSE(list->GetCheckBar()->GetVisible());
    EXPECT_FALSE(list->GetStatesBar()->GetVisible());
    EXPECT_EQ(list->GetDisplayOptions()->GetFitStyle(), TQXGridFitStyle::FitLastFill);
    EXPECT_FALSE(list->GetDisplayOptions()->GetHScrollBar());
    EXPECT_TRUE(list->GetEditOptions()->GetReadOnly());
    EXPECT_FALSE(list->GetEditOptions()->GetEditable());
    EXPECT_FALSE(list->GetEditOptions()->GetAppendable());
    EXPECT_FALSE(list->GetHoveringOptions()->GetEnabled());
    EXPECT_FALSE(list->GetFocusOptions()->GetMaskVisible());
    list->DropDown(&f.owner, 5);
    // Moving focus to row 3 of the read-only list must not start an edit.
    list->SetFocusedIndex(list->GetIndex(3, list->GetFirstVisibleLeaf()), true);
    EXPECT_FALSE(list->IsEditing());
    // Guards against no focus widget at all before asking for its window.
    EXPECT_NE(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, list->GetWindow())
        << "nothing in the drop-down takes the focus";
}

struct InListInputCase {
    const char *name;
    std::function<void(InListFixture &)> script;
    // The accept flag of each close request, in order.
    QList<bool> requests;
    // The first visible row after the script has run.
    int topIndex;
};

void PrintTo(const InListInputCase &c, std::ostream *os) { *os << c.name; }

class GridInListInput : public testing::TestWithParam<InListInputCase> {};

TEST_P(GridInListInput, AsksToCloseAndScrolls)
{
    const InListInputCase &c = GetParam();
    InListFixture f;
    f.list->DropDown(&f.owner, 5);
    // The list is laid out before any row positions or scrolling are used.
    QCoreApplication::processEvents();
    c.script(f);
    EXPECT_EQ(f.requests, c.requests);
    EXPECT_EQ(f.list->GetTopIndex(), c.topIndex);
}

void WheelOn(QWidget *target, int angle)
{
    const QPointF at(5, 5);
    // The angle goes in the vertical angle delta with no pixel delta. One wheel notch is 120
    // units, and negative scrolls down. The event is sent synchronously with sendEvent.
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

QPoint RowPoint(TQXGridInList *list, int row)
{
    // The centre of the row's cell in its first visible column, turned from client to list widget
    // coordinates.
    const QRect r = list->GetCellBounds(list->GetIndex(row, list->GetFirstVisibleLeaf()));
    return list->mapFromGlobal(list->ClientToScreen(r.center()));
}

INSTANTIATE_TEST_SUITE_P(
    Input, GridInListInput,
    testing::Values(
        InListInputCase{"enter_accepts", [](InListFixture &f) { QTest::keyClick(f.list->GetWindow(), Qt::Key_Return); },
                        {true}, 0},
        InListInputCase{"escape_does_not", [](InListFixture &f) { QTest::keyClick(f.list->GetWindow(), Qt::Key_Escape); },
                        {false}, 0},
        InListInputCase{"escape_on_the_grid_does_not", [](InListFixture &f) { QTest::keyClick(f.list, Qt::Key_Escape); },
                        {false}, 0},
        InListInputCase{"a_release_on_a_row_accepts",
                        [](InListFixture &f) {
                            // Press and release both on row 2 take that row and accept.
                            QTest::mousePress(f.list, Qt::LeftButton, {}, RowPoint(f.list, 2));
                            QTest::mouseRelease(f.list, Qt::LeftButton, {}, RowPoint(f.list, 2));
                            EXPECT_EQ(f.list->GetFocusedIndex().ItemIndex, 2);
                        },
                        {true}, 0},
        InListInputCase{"a_release_outside_does_not",
                        [](InListFixture &f) {
                            QTest::mousePress(f.list, Qt::LeftButton, {}, RowPoint(f.list, 2));
                            // A release at (-30, -30) is outside the list, so the close request
                            // declines even though the press hit a row.
                            QTest::mouseRelease(f.list, Qt::LeftButton, {}, QPoint(-30, -30));
                        },
                        {false}, 0},
        InListInputCase{"a_press_outside_does_not",
                        [](InListFixture &f) { QTest::mousePress(f.list->GetWindow(), Qt::LeftButton, {}, QPoint(-30, -30)); },
                        {false}, 0},
        InListInputCase{"a_wheel_notch_one_row", [](InListFixture &f) { WheelOn(f.list, -120); }, {}, 1},
        InListInputCase{"two_notches_two_rows",
                        [](InListFixture &f) {
                            WheelOn(f.list, -120);
                            WheelOn(f.list, -120);
                        },
                        {}, 2},
        InListInputCase{"down_moves_the_row_and_keeps_it_open",
                        [](InListFixture &f) {
                            // Down twice moves focus from row 0 to row 2. Row 2 is still within
                            // the 5 shown rows, so the top stays 0 and nothing asks to close.
                            QTest::keyClick(f.list->GetWindow(), Qt::Key_Down);
                            QTest::keyClick(f.list->GetWindow(), Qt::Key_Down);
                            EXPECT_EQ(f.list->GetFocusedIndex().ItemIndex, 2);
                        },
                        {}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GridInList, GoesWithItsOwnerOrAlone)
{
    {
        auto owner = std::make_unique<QWidget>();
        // A QPointer turns null when the object it watches is destroyed. That lets the test check
        // the list was taken along without touching a dangling pointer.
        QPointer<TQXGridInList> list = new NumberList(owner.get(), 3);
        list->DropDown(owner.get(), 3);
        owner.reset();
        EXPECT_TRUE(list.isNull()) << "the owner's window took the list along";
    }
    QWidget owner;
    auto *list = new NumberList(&owner, 3);
    QPointer<TQXDropDownWindow> window = list->GetWindow();
    list->DropDown(&owner, 3);
    // The list is deleted while the owner still lives, so only the list's own destruction can have
    // removed the window.
    delete list;
    EXPECT_TRUE(window.isNull()) << "the list took its window along";
}

} // namespace
