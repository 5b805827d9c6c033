// The drawn string list and the list cell editor: the list box's rows, keys, pointer and
// search; what it paints; and the list editor in a shown grid, its drop-down opened, moved
// through, accepted and put back from the keyboard, the button and the wheel, placed below
// its cell or above it at the screen's bottom.
#include "grid/TestEditor.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/editing/ListCellEditor.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/GridFactories.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/host/KeyMap.h>
#include <qxgrids/model/EditableItemProvider.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <memory>

using namespace QXGrids;

namespace {

// Twelve names in alphabetical order. The editor cases rely on their indices: Banana is 2,
// Blueberry 3, Cherry 4 and Mango 10, with Melon after Mango at 11.
const QStringList Fruits = {"Apple", "Apricot", "Banana", "Blueberry", "Cherry", "Date",
                            "Fig",   "Grape",   "Kiwi",   "Lemon",     "Mango",  "Melon"};

// Each number is padded to at least two digits, so Numbered(3) gives "Item 00", "Item 01", "Item
// 02". A count of zero gives an empty list.
QStringList Numbered(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0'));
    return items;
}

// Sends one vertical wheel event at local point (2, 2) with no pixel delta, so only the angle
// counts. By Qt's convention 120 is one notch, and a negative angle turns towards the user,
// scrolling the rows down.
void Wheel(QWidget *target, int angle)
{
    const QPointF at(2, 2);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

// A box of `count` numbered items showing `rows` rows, laid out as its drop-down would be.
struct Box {
    // Items are set before the visible row count, and the widget is then resized to CalcSize(100).
    // RowRect, RowAt and the scroll bar therefore work on the same layout the drop-down gives it.
    Box(int count, int rows)
    {
        box.SetItems(Numbered(count));
        box.SetItemCount(rows);
        box.resize(box.CalcSize(100));
    }
    void Key(Qt::Key key) { QTest::keyClick(&box, key); }
    QPoint RowCentre(int row) const { return box.RowRect(row).center(); }
    TQXSimpleListBox box;
};

// --- The list box -----------------------------------------------------------------------------------------------

struct GeometryCase {
    const char *name;
    int count, rows;
    int parentWidth, buttonWidth;
    // Negative only for the empty list, whose expected size is exactly the parent width by 12
    // pixels, with no row-based height.
    int height;  // in rows; -1: the empty list's 12 pixels
    bool scrollBar;
    // The top row after asking for row 1000. It is count minus rows when the items overflow the
    // rows, else 0: 20 items in 8 rows give 12, and 5 items in 1 row give 4.
    int maxTop;
};

// gtest prints the case by this name in failure messages, not as raw bytes.
void PrintTo(const GeometryCase &c, std::ostream *os) { *os << c.name; }

class ListBoxGeometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(ListBoxGeometry, IsAsHighAsItsRowsAndAsWideAsItsControl)
{
    const GeometryCase &c = GetParam();
    TQXSimpleListBox box;
    box.SetItems(Numbered(c.count));
    box.SetItemCount(c.rows);
    box.SetButtonWidth(c.buttonWidth);
    // A row is the font's line height plus two pixels. The size and row positions below are
    // computed from this value.
    const int itemHeight = QFontMetrics(box.font()).height() + 2;
    EXPECT_EQ(box.GetItemHeight(), itemHeight);
    const QSize size = box.CalcSize(c.parentWidth);
    if (c.height < 0) {
        EXPECT_EQ(size, QSize(c.parentWidth, 12));
    } else {
        // The rows plus a PRows margin above and below. Eight rows of 16 pixels, for example,
        // would be 128 + 2 * PRows.
        EXPECT_EQ(size.height(), c.height * itemHeight + 2 * TQXSimpleListBox::PRows);
        // At least the width of the control the list drops from plus its button, so the list
        // covers both.
        EXPECT_GE(size.width(), c.parentWidth + c.buttonWidth);
    }
    box.resize(size);
    box.show();
    const QScrollBar *bar = box.ScrollBar(Qt::Vertical).GetBar();
    // The bar shows only when there are more items than rows. Three items in three rows hide it,
    // while five items in one row show it.
    EXPECT_EQ(bar->isVisible(), c.scrollBar);
    // An out-of-range top row is clamped to the last top row that still fills the view.
    box.SetTopRow(1000);
    EXPECT_EQ(box.GetTopRow(), c.maxTop);
    if (c.count > 0) {
        EXPECT_EQ(box.RowRect(c.maxTop).top(), TQXSimpleListBox::PRows) << "the top row starts below the margin";
        // The second visible row starts one row height below the margin. With 20 items in 8 rows
        // that is row 13. With 5 items in 1 row it falls just below the single row, past row 4, so
        // it is no row (-1).
        EXPECT_EQ(box.RowAt(TQXSimpleListBox::PRows + itemHeight), c.maxTop + 1 < c.count ? c.maxTop + 1 : -1);
    }
    EXPECT_EQ(box.RowAt(0), -1) << "the margin is no row";
}

// The name lambda turns each case's name into the test's suffix, so the names must be letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Rows, ListBoxGeometry,
    testing::Values(GeometryCase{"fewer_items_than_rows", 3, 3, 120, 20, 3, false, 0},
                    GeometryCase{"more_items_than_rows", 20, 8, 120, 20, 8, true, 12},
                    GeometryCase{"one_row", 5, 1, 60, 0, 1, true, 4},
                    GeometryCase{"no_rows_to_show", 0, 0, 90, 20, -1, false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ListBox, IsWideEnoughForItsLongestItem)
{
    TQXSimpleListBox box;
    box.SetItems({QStringLiteral("a"), QString(60, QLatin1Char('w'))});
    box.SetItemCount(2);
    // Sixty 'w' characters must fit. The bound uses 9/10 of sixty average character widths,
    // leaving slack for the string's measured width differing from the font average.
    EXPECT_GT(box.CalcSize(40).width(), 60 * QFontMetrics(box.font()).averageCharWidth() * 9 / 10);
}

struct KeyCase {
    const char *name;
    int selected;  // before: -1 for none
    // Selecting this row and then clearing the selection leaves the dotted frame on it. The later
    // Down or PageUp starts from that frame.
    int framed;    // the row the frame was left on, when none is selected (-1: never set)
    Qt::Key key;
    int expectSelected;
    int expectTop;
};

void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class ListBoxKeys : public testing::TestWithParam<KeyCase> {};

// 20 items, 5 rows.
TEST_P(ListBoxKeys, MoveTheSelection)
{
    const KeyCase &c = GetParam();
    Box b(20, 5);
    if (c.framed >= 0) {
        b.box.SetItemIndex(c.framed);
        b.box.SetItemIndex(-1);
    }
    b.box.SetItemIndex(c.selected);
    b.Key(c.key);
    EXPECT_EQ(b.box.GetItemIndex(), c.expectSelected);
    // After any key, the item index and the current index must agree.
    EXPECT_EQ(b.box.GetCurIndex(), c.expectSelected);
    EXPECT_EQ(b.box.GetTopRow(), c.expectTop);
}

// The top row follows the selection into view. Down from 4 selects 5 and scrolls the top to 1,
// making 5 the bottom row. PageDown from 10 selects 15 with top 11. PageDown from 18 clamps at 19
// with top 15, which is 20 minus 5. With only a frame on 7, Down selects 7 itself with top 3.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListBoxKeys,
    testing::Values(KeyCase{"down_one", 3, -1, Qt::Key_Down, 4, 0},
                    KeyCase{"down_scrolls_into_view", 4, -1, Qt::Key_Down, 5, 1},
                    KeyCase{"up_stops_at_the_first", 0, -1, Qt::Key_Up, 0, 0},
                    KeyCase{"page_down_a_page", 10, -1, Qt::Key_PageDown, 15, 11},
                    KeyCase{"page_down_stops_at_the_last", 18, -1, Qt::Key_PageDown, 19, 15},
                    KeyCase{"page_up_a_page", 10, -1, Qt::Key_PageUp, 5, 5},
                    KeyCase{"home_the_first", 12, -1, Qt::Key_Home, 0, 0},
                    KeyCase{"end_the_last", 2, -1, Qt::Key_End, 19, 15},
                    KeyCase{"down_without_a_selection_selects_the_first", -1, -1, Qt::Key_Down, 0, 0},
                    KeyCase{"down_without_a_selection_selects_the_framed_row", -1, 7, Qt::Key_Down, 7, 3},
                    KeyCase{"page_up_without_a_selection_selects_the_framed_row", -1, 9, Qt::Key_PageUp, 9, 5}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ListBox, KeysOfAnEmptyListDoNothing)
{
    // Zero items and zero rows, so every movement key has nothing to move to and the selection
    // stays -1.
    Box b(0, 0);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End}) {
        b.Key(key);
        EXPECT_EQ(b.box.GetItemIndex(), -1);
    }
}

struct PointerCase {
    const char *name;
    // Drives the box with pointer, wheel or scroll-bar input after the common setup.
    std::function<void(Box &)> script;
    int expectSelected;
    int expectTop;
};

void PrintTo(const PointerCase &c, std::ostream *os) { *os << c.name; }

class ListBoxPointer : public testing::TestWithParam<PointerCase> {};

// 20 items, 5 rows, row 2 selected.
TEST_P(ListBoxPointer, SelectsAndScrolls)
{
    const PointerCase &c = GetParam();
    Box b(20, 5);
    // The box is shown and row 2 is selected before each script, so every expectation is relative
    // to selection 2 and top row 0.
    b.box.show();
    b.box.SetItemIndex(2);
    c.script(b);
    EXPECT_EQ(b.box.GetItemIndex(), c.expectSelected);
    EXPECT_EQ(b.box.GetTopRow(), c.expectTop);
}

// Sends a pointer move with `buttons` held and no button changing. A point outside the box with
// the left button held acts as a drag out of it.
void Move(Box &b, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, at, b.box.mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&b.box, &move);
}

// A drag above the rows steps the selection back from 2 to 1, and a drag below steps it forward to
// 3. Hovering outside with no button held leaves it at 2. The wheel and the bar only scroll: one
// line is one row, and one page is the five visible rows.
INSTANTIATE_TEST_SUITE_P(
    Pointer, ListBoxPointer,
    testing::Values(
        PointerCase{"a_press_selects_its_row", [](Box &b) { QTest::mousePress(&b.box, Qt::LeftButton, {}, b.RowCentre(4)); },
                    4, 0},
        PointerCase{"hovering_selects_the_row", [](Box &b) { Move(b, b.RowCentre(3), Qt::NoButton); }, 3, 0},
        PointerCase{"dragging_above_the_rows_selects_the_previous", [](Box &b) { Move(b, QPoint(5, -10), Qt::LeftButton); },
                    1, 0},
        PointerCase{"dragging_below_selects_the_next",
                    [](Box &b) { Move(b, QPoint(5, b.box.height() + 10), Qt::LeftButton); }, 3, 0},
        PointerCase{"hovering_outside_changes_nothing", [](Box &b) { Move(b, QPoint(5, b.box.height() + 10), Qt::NoButton); },
                    2, 0},
        PointerCase{"a_wheel_notch_down_scrolls_one_row", [](Box &b) { Wheel(&b.box, -120); }, 2, 1},
        PointerCase{"three_notches_three_rows",
                    [](Box &b) {
                        for (int i = 0; i < 3; ++i)
                            Wheel(&b.box, -120);
                    },
                    2, 3},
        PointerCase{"a_notch_up_at_the_top_stays", [](Box &b) { Wheel(&b.box, 120); }, 2, 0},
        PointerCase{"a_fine_wheel_moves_a_row_per_notch_turned",
                    [](Box &b) {
                        // Five 40-unit turns add up to 200. That is one whole 120-unit notch with
                        // 80 left over, so the top moves by exactly one row.
                        for (int i = 0; i < 5; ++i)
                            Wheel(&b.box, -40);
                    },
                    2, 1},
        PointerCase{"the_bar_line_down",
                    [](Box &b) { b.box.ScrollBar(Qt::Vertical).GetBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
                    2, 1},
        PointerCase{"the_bar_page_down",
                    [](Box &b) { b.box.ScrollBar(Qt::Vertical).GetBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); },
                    2, 5}),
    [](const auto &info) { return std::string(info.param.name); });

struct LocateCase {
    const char *name;
    QString text;
    // When nothing matches, true clears the selection to -1 and false keeps the earlier one.
    bool failToNone;
    bool caseSensitive;
    int expect;
};

void PrintTo(const LocateCase &c, std::ostream *os) { *os << c.name; }

class ListBoxLocate : public testing::TestWithParam<LocateCase> {};

// Apple, Apricot, Banana, ...; Melon selected before.
TEST_P(ListBoxLocate, SelectsTheFirstItemStartingWithTheText)
{
    const LocateCase &c = GetParam();
    TQXSimpleListBox box;
    // Mixed case on purpose. A case-sensitive "a" skips "Apple" and finds "apricot" at 1, a
    // case-blind "APR" finds the same item, and an empty text matches the first item.
    box.SetItems({"Apple", "apricot", "Banana", "berry", "Melon"});
    box.SetItemIndex(4);
    box.SetCaseSensitive(c.caseSensitive);
    box.Locate(c.text, c.failToNone);
    EXPECT_EQ(box.GetItemIndex(), c.expect);
}

INSTANTIATE_TEST_SUITE_P(Texts, ListBoxLocate,
                         testing::Values(LocateCase{"prefix", "ap", true, false, 0},
                                         LocateCase{"ignoring_case", "APR", true, false, 1},
                                         LocateCase{"whole_item", "banana", true, false, 2},
                                         LocateCase{"case_sensitive", "a", true, true, 1},
                                         LocateCase{"none_selects_nothing", "x", true, false, -1},
                                         LocateCase{"none_keeps_the_selection", "x", false, false, 4},
                                         LocateCase{"empty_text_the_first", "", true, false, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// The selected row white on black, the others in the list's colours, a dotted frame where the
// selection was when none is left.
TEST(ListBox, PaintsTheSelectedRowWhiteOnBlack)
{
    TQXSimpleListBox box;
    box.SetItems({"One", "Two", "Three"});
    box.SetItemCount(3);
    box.resize(box.CalcSize(80));
    box.SetItemIndex(1);
    // Filled with magenta first, so any pixel the box leaves unpainted stands out. Each render is
    // also saved as a PNG in the temporary directory.
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    box.render(&image);
    image.save(QDir::temp().filePath(QStringLiteral("qx-listbox.png")));

    const QColor base = box.palette().color(QPalette::Base);
    // Counts the pixels inside a row's rectangle that satisfy the predicate. This lets the checks
    // ask for "most of the row" instead of exact pixel values.
    const auto count = [&](int row, auto predicate) {
        const QRect r = box.RowRect(row);
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += predicate(QColor(image.pixel(x, y)));
        return n;
    };
    // Lightness above 200 counts as white and below 60 as black, which allows for anti-aliased
    // text edges.
    const auto white = [](const QColor &c) { return c.lightness() > 200; };
    const auto black = [](const QColor &c) { return c.lightness() < 60; };
    const int area = box.RowRect(1).width() * box.RowRect(1).height();
    EXPECT_GT(count(1, black), area * 3 / 4) << "the selected row is black";
    EXPECT_GT(count(1, white), 10) << "with white text";
    EXPECT_GT(count(0, [&](const QColor &c) { return c == base; }), area * 3 / 4) << "the others on the base colour";
    EXPECT_GT(count(0, black), 10) << "with dark text";
    // Pixel (2, 0) lies in the PRows margin above the first row and must be the base colour, not
    // the selection.
    EXPECT_EQ(QColor(image.pixel(2, 0)), base) << "the margin above the rows";
    // The bottom-right corner must be base and not the magenta fill, so the box paints its whole
    // area.
    EXPECT_EQ(image.pixel(box.width() - 1, box.height() - 1), QColor(base).rgb()) << "every pixel painted";

    // Clearing the selection leaves the dotted frame on row 1, where the selection was.
    box.SetItemIndex(-1);
    image.fill(Qt::magenta);
    box.render(&image);
    image.save(QDir::temp().filePath(QStringLiteral("qx-listbox-frame.png")));
    const QRect framed = box.RowRect(1);
    int dots = 0;
    // Counts dark pixels along the top edge of the frame. Enough of them shows the frame is there,
    // and fewer than the width shows it is broken into dots.
    for (int x = framed.left(); x < framed.right(); ++x)
        dots += black(QColor(image.pixel(x, framed.top())));
    EXPECT_GT(dots, framed.width() / 4) << "a dotted frame on the row the selection left";
    EXPECT_LT(dots, framed.width()) << "dotted, not solid";
}

// --- The drop-down ------------------------------------------------------------------------------------------

struct InListFixture {
    InListFixture()
    {
        // The owner is shown and its on-screen rectangle is given to DropDown, so the list opens
        // against a real, placed widget.
        owner.resize(120, 20);
        owner.show();
        list = new TQXSimpleInList(&owner);
        list->GetListBox()->SetItems(Fruits);
        list->GetListBox()->SetItemCount(5);
        // Records the accept flag of each close, so a test can check both how many closes happened
        // and how each ended.
        list->OnCloseUp = [this](bool accept) { closes << accept; };
        list->DropDown(QRect(owner.mapToGlobal(QPoint(0, 0)), owner.size()));
    }
    QWidget owner;
    TQXSimpleInList *list;
    QList<bool> closes;
};

TEST(SimpleInList, AReleaseOnTheListAccepts)
{
    InListFixture f;
    TQXSimpleListBox *box = f.list->GetListBox();
    ASSERT_TRUE(f.list->IsOpen());
    // An open drop-down takes exactly the size it computes for itself.
    EXPECT_EQ(f.list->size(), f.list->CalcSize());
    QTest::mousePress(box, Qt::LeftButton, {}, box->RowRect(3).center());
    EXPECT_TRUE(f.list->IsOpen()) << "the press only selects";
    QTest::mouseRelease(box, Qt::LeftButton, {}, box->RowRect(3).center());
    EXPECT_FALSE(f.list->IsOpen());
    EXPECT_EQ(f.closes, QList<bool>{true});
    EXPECT_EQ(box->GetItemIndex(), 3);
}

TEST(SimpleInList, APressOutsideClosesWithoutAccepting)
{
    InListFixture f;
    // (-20, -20) is above and left of the drop-down, outside its area. This closes it once with
    // false.
    QTest::mousePress(f.list, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_FALSE(f.list->IsOpen());
    EXPECT_EQ(f.closes, QList<bool>{false});
}

TEST(SimpleInList, TheWheelAnywhereScrollsTheList)
{
    InListFixture f;
    // The wheel is sent to the drop-down itself, not its inner box, and still scrolls the box's
    // rows.
    Wheel(f.list, -120);
    EXPECT_EQ(f.list->GetListBox()->GetTopRow(), 1);
}

// --- The list cell editor in a shown grid -----------------------------------------------------------------

// A shown, active grid with one column L edited by a list editor over Fruits; row 0 holds
// "Banana", row 1 nothing; the focus on row 0. Keys go where the window system would send
// them: to the open drop-down, else to the focused widget.
struct ListFixture {
    explicit ListFixture(const QStringList &items = Fruits)
    {
        data.InsertColumns(0, 1, QStringLiteral("L"), QStringLiteral("s"));
        data.InsertRow(0, {TQXValue(QStringLiteral("Banana"))});
        // Row 1 holds an empty string, so focusing it opens the list with nothing matching.
        data.InsertRow(1, {TQXValue(QString())});
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        source = TQXGridEditableItemProvider::Create(grid->GetOwnedItemProvider());
        grid->SetItemSource(source.get());
        column = grid->AddDataColumn();
        column->SetFieldName(QStringLiteral("L"));
        column->SetWidth(160);
        // The editor lists these values while its use of column items stays on. An empty list
        // gives the empty drop-down case.
        column->SetLookupValues(items);
        column->SetEditor(&editor);
        grid->resize(400, 300);
        grid->show();
        grid->activateWindow();
        // Records whether the window became active. The key tests assert it first, because keys to
        // an inactive window would not reach the editor.
        active = QTest::qWaitForWindowActive(grid);
        // Records every key the editor passes on to the grid. The handler leaves the key
        // unchanged.
        grid->OnKeyDown = [this](int &key, TShiftState) { heard << key; };
        // Focus starts on row 0 with no edit running, so each script decides how the edit starts.
        Focus(0);
    }
    // The grid holds source.get() as its item source, so it is deleted before the source is freed.
    // The data, declared first, is destroyed after both.
    ~ListFixture()
    {
        delete grid;
        source.reset();
    }

    void Focus(int row) { grid->SetFocusedIndex(TQXGridCellIndex(grid, row, column), true); }
    // Can be null before the editor has made its control, which is why Open checks it first. Box
    // and Text assume a control exists.
    TQXGridInplaceList *Control() const { return editor.GetListControl(); }
    bool Open() const { return Control() && Control()->IsDroppedDown(); }
    TQXSimpleListBox *Box() const { return Control()->GetList()->GetListBox(); }
    QString Text() const { return Control()->GetText(); }
    // Cell bounds are in the grid's client coordinates. Mapping the top-left corner to the screen
    // makes them comparable with the drop-down's geometry.
    QRect CellOnScreen(int row) const
    {
        const QRect cell = grid->GetCellBounds(TQXGridCellIndex(grid, row, column));
        return QRect(grid->ClientToScreen(cell.topLeft()), cell.size());
    }

    // An open drop-down as the active popup receives keys ahead of the focused widget, as a real
    // keyboard's input would.
    static QWidget *KeyTarget()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup;
        return QApplication::focusWidget();
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(KeyTarget(), key, modifiers);
    }
    static void Type(const char *text) { QTest::keyClicks(KeyTarget(), QString::fromLatin1(text)); }

    TQXSimpleDataProvider data;
    TQXGridView *grid = new TQXGridView();
    std::unique_ptr<TQXGridEditableItemProvider> source;
    TQXGridDataColumn *column = nullptr;
    TQXListCellEditor editor;
    QList<int> heard;  // keys the grid heard from its editor
    bool active = false;
};

struct ListEditCase {
    const char *name;
    std::function<void(ListFixture &)> script;
    bool open;       // the list is open afterwards
    bool editing;    // the editor is active
    QString text;    // what the editor shows
    int selected;    // the list's selection (when open)
    // Keys the grid is expected to hear. Most cases expect none, because the open list takes them.
    QList<int> heard = {};
    // No case overrides this, so every script expects row 0's stored value to stay "Banana",
    // whatever the editor shows.
    QString stored = QStringLiteral("Banana");  // row 0 afterwards
};

void PrintTo(const ListEditCase &c, std::ostream *os) { *os << c.name; }

class ListEditorKeys : public testing::TestWithParam<ListEditCase> {};

TEST_P(ListEditorKeys, OpensMovesAcceptsAndRestores)
{
    const ListEditCase &c = GetParam();
    ListFixture f;
    ASSERT_TRUE(f.active);
    c.script(f);
    EXPECT_EQ(f.Open(), c.open);
    EXPECT_EQ(f.grid->IsEditing(), c.editing);
    EXPECT_EQ(f.Text(), c.text);
    // The selection is checked only while the list is open.
    if (c.open) {
        EXPECT_EQ(f.Box()->GetItemIndex(), c.selected);
    }
    EXPECT_EQ(f.heard, c.heard);
    EXPECT_EQ(f.data.GetData(0, 0).ToString(), c.stored);
    // After every script the edit control must still hold the focus, even when the list has
    // closed.
    EXPECT_EQ(QApplication::focusWidget(), f.Control()) << "the edit keeps the focus";
    EXPECT_EQ(f.grid->GetInList() != nullptr, c.open) << "the grid knows the list is open";
}

using LF = ListFixture;

// From Banana at index 2, Down moves the selection to Blueberry without changing the text. Only
// accepting, with Enter, Alt+Up, Right at the end or Ctrl+Home, puts "Blueberry" in the edit. The
// three key-leaving cases then pass VK_RETURN, VK_RIGHT or VK_HOME to the grid.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListEditorKeys,
    testing::Values(
        ListEditCase{"the_button_opens_on_the_cells_item", [](LF &f) { f.grid->ShowEditor(true); }, true, true, "Banana",
                     2},
        ListEditCase{"the_button_again_closes",
                     [](LF &f) {
                         f.grid->ShowEditor(true);
                         LF::Key(Qt::Key_Down);
                         // The second ShowEditor(true) acts as a second button press. It closes
                         // the list without accepting, so the text stays "Banana".
                         f.grid->ShowEditor(true);
                     },
                     false, true, "Banana", -1},
        ListEditCase{"alt_down_starts_and_opens", [](LF &) { LF::Key(Qt::Key_Down, Qt::AltModifier); }, true, true,
                     "Banana", 2},
        ListEditCase{"alt_up_accepts",
                     [](LF &) {
                         LF::Key(Qt::Key_Down, Qt::AltModifier);
                         LF::Key(Qt::Key_Down);
                         LF::Key(Qt::Key_Up, Qt::AltModifier);
                     },
                     false, true, "Blueberry", -1},
        ListEditCase{"down_moves_in_the_list_not_the_grid",
                     [](LF &f) {
                         f.grid->ShowEditor(true);
                         LF::Key(Qt::Key_Down);
                         LF::Key(Qt::Key_Down);
                     },
                     true, true, "Banana", 4},
        ListEditCase{"enter_accepts_the_selected_item",
                     [](LF &f) {
                         f.grid->ShowEditor(true);
                         LF::Key(Qt::Key_Down);
                         LF::Key(Qt::Key_Return);
                     },
                     false, true, "Blueberry", -1},
        ListEditCase{"the_enter_after_goes_to_the_grid",
                     [](LF &f) {
                         f.grid->ShowEditor(true);
                         LF::Key(Qt::Key_Down);
                         LF::Key(Qt::Key_Return);
                         LF::Key(Qt::Key_Return);
                     },
                     false, true, "Blueberry", -1, {VK_RETURN}},
        ListEditCase{"escape_restores_the_text_at_opening",
                     [](LF &) {
                         LF::Key(Qt::Key_Down, Qt::AltModifier);
                         // Typing "ch" changes the edit's text. Escape brings back the text the
                         // edit had when the list opened.
                         LF::Type("ch");
                         LF::Key(Qt::Key_Escape);
                     },
                     false, true, "Banana", -1},
        ListEditCase{"typing_selects_the_matching_item",
                     [](LF &) {
                         LF::Key(Qt::Key_Down, Qt::AltModifier);
                         // The typed text stays as typed. The list selects the first item it
                         // starts, here Blueberry at index 3.
                         LF::Type("bl");
                     },
                     true, true, "bl", 3},
        ListEditCase{"typing_nothing_matching_selects_nothing",
                     [](LF &) {
                         LF::Key(Qt::Key_Down, Qt::AltModifier);
                         LF::Type("zz");
                     },
                     true, true, "zz", -1},
        ListEditCase{"typing_starts_the_edit_and_opens", [](LF &) { LF::Type("m"); }, true, true, "m", 10},
        ListEditCase{"enter_without_a_selection_keeps_the_typed_text",
                     [](LF &) {
                         // Typing starts the edit and opens the list with nothing matching. Return
                         // then closes it and leaves "zz".
                         LF::Type("zz");
                         LF::Key(Qt::Key_Return);
                     },
                     false, true, "zz", -1},
        ListEditCase{"left_inside_the_text_keeps_it_open",
                     [](LF &f) {
                         f.grid->ShowEditor(true);
                         // Left can still move the caret within the text, so the list stays open
                         // and keeps Banana selected.
                         LF::Key(Qt::Key_Left);
                     },
                     true, true, "Banana", 2},
        ListEditCase{"right_at_the_end_accepts_then_goes_to_the_grid",
                     [](LF &f) {
                         f.grid->ShowEditor(true);
                         LF::Key(Qt::Key_Down);
                         LF::Key(Qt::Key_Right);
                     },
                     false, true, "Blueberry", -1, {VK_RIGHT}},
        ListEditCase{"home_in_the_text_moves_in_the_list",
                     [](LF &f) {
                         f.grid->ShowEditor(true);
                         // Plain Home is taken by the open list and selects the first item, while
                         // the text stays "Banana".
                         LF::Key(Qt::Key_Home);
                     },
                     true, true, "Banana", 0},
        ListEditCase{"ctrl_home_accepts_then_goes_to_the_grid",
                     [](LF &f) {
                         f.grid->ShowEditor(true);
                         LF::Key(Qt::Key_Down);
                         LF::Key(Qt::Key_Home, Qt::ControlModifier);
                     },
                     false, true, "Blueberry", -1, {VK_HOME}},
        ListEditCase{"end_goes_to_the_grid_while_closed",
                     [](LF &f) {
                         // ShowEditor(false) starts the edit without opening the list. With
                         // nothing open, End goes to the grid.
                         f.grid->ShowEditor(false);
                         LF::Key(Qt::Key_End);
                     },
                     false, true, "Banana", -1, {VK_END}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ListEditor, OpensBelowTheWholeCellAtTheEditsLeft)
{
    ListFixture f;
    f.grid->ShowEditor(true);
    ASSERT_TRUE(f.Open());
    const QRect cell = f.CellOnScreen(0);
    const QRect popup = f.Control()->GetList()->geometry();
    const QWidget *edit = f.Control();
    EXPECT_LT(edit->height(), cell.height()) << "the edit is shorter than its cell";
    // The drop-down starts just below the whole cell, not below the shorter edit inside it.
    EXPECT_EQ(popup.top(), cell.bottom() + 1);
    EXPECT_EQ(popup.left(), edit->mapToGlobal(QPoint(0, 0)).x());
    EXPECT_GE(popup.width(), edit->width() + f.Control()->GetButtonWidth()) << "over the edit and its button";
    EXPECT_GT(f.Control()->GetButtonWidth(), 0);
    // Eight rows, the editor's default drop-down count, out of twelve fruits.
    EXPECT_EQ(f.Box()->GetItemCount(), 8) << "DropDownCount rows";
}

TEST(ListEditor, OpensAboveTheCellAtTheScreensBottom)
{
    ListFixture f;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Puts the grid 60 pixels above the bottom of the available screen. The events are then
    // processed so the move takes effect before the list opens.
    f.grid->move(screen.left() + 10, screen.bottom() - 60);
    QCoreApplication::processEvents();
    f.grid->ShowEditor(true);
    ASSERT_TRUE(f.Open());
    const QRect cell = f.CellOnScreen(0);
    ASSERT_GT(cell.bottom() + f.Control()->GetList()->height(), screen.bottom()) << "no room below";
    // With no room below, the drop-down's bottom edge sits one pixel above the cell.
    EXPECT_EQ(f.Control()->GetList()->geometry().bottom(), cell.top() - 1);
}

TEST(ListEditor, AColumnWithoutLookupValuesOpensAnEmptyList)
{
    ListFixture f{QStringList()};
    f.grid->ShowEditor(true);
    ASSERT_TRUE(f.Open());
    EXPECT_EQ(f.Box()->GetCount(), 0);
    EXPECT_EQ(f.Box()->GetItemCount(), 0);
    // An empty list takes the fixed 12-pixel height the geometry cases give it.
    EXPECT_EQ(f.Box()->height(), 12);
    LF::Key(Qt::Key_Return);
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(f.Text(), "Banana") << "accepting nothing leaves the text";
}

TEST(ListEditor, ListsTheItemsGivenWhenNotTheColumns)
{
    ListFixture f;
    // With column items off, the editor lists its own items instead of the column's lookup values.
    f.editor.SetUseColumnItems(false);
    f.editor.SetItems({"x", "y"});
    f.Focus(1);
    f.grid->ShowEditor(true);
    ASSERT_TRUE(f.Open());
    EXPECT_EQ(f.Box()->GetItems(), QStringList({"x", "y"}));
    // Two items give two rows, although the drop-down count is eight.
    EXPECT_EQ(f.Box()->GetItemCount(), 2) << "no more rows than items";
    EXPECT_EQ(f.Box()->GetItemIndex(), -1) << "an empty text selects nothing";
}

struct WheelCase {
    const char *name;
    // Picks the widget the wheel events are sent to. All three targets must scroll the same list.
    std::function<QWidget *(ListFixture &)> target;
};

void PrintTo(const WheelCase &c, std::ostream *os) { *os << c.name; }

class ListEditorWheel : public testing::TestWithParam<WheelCase> {};

TEST_P(ListEditorWheel, ScrollsTheOpenListOneRowPerNotch)
{
    ListFixture f;
    f.grid->ShowEditor(true);
    ASSERT_TRUE(f.Open());
    const int top = f.Box()->GetTopRow();
    const int gridTop = f.grid->GetTopIndex();
    QWidget *target = GetParam().target(f);
    Wheel(target, -120);
    EXPECT_EQ(f.Box()->GetTopRow(), top + 1);
    Wheel(target, -120);
    EXPECT_EQ(f.Box()->GetTopRow(), top + 2);
    Wheel(target, 120);
    EXPECT_EQ(f.Box()->GetTopRow(), top + 1);
    EXPECT_EQ(f.Box()->GetItemIndex(), 2) << "the wheel scrolls; it selects nothing";
    // The wheel events go to the list and never scroll the grid underneath it.
    EXPECT_EQ(f.grid->GetTopIndex(), gridTop) << "the grid stays";
}

INSTANTIATE_TEST_SUITE_P(Targets, ListEditorWheel,
                         testing::Values(WheelCase{"the_list", [](ListFixture &f) -> QWidget * { return f.Box(); }},
                                         WheelCase{"the_drop_down",
                                                   [](ListFixture &f) -> QWidget * { return f.Control()->GetList(); }},
                                         WheelCase{"the_list_scroll_bar", [](ListFixture &f) -> QWidget * {
                                             return f.Box()->ScrollBar(Qt::Vertical).GetBar();
                                         }}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ListEditor, LeavingTheCellClosesTheList)
{
    ListFixture f;
    f.grid->ShowEditor(true);
    LF::Key(Qt::Key_Down);
    // Moving the focus to row 1 while the list is open with Blueberry selected closes the list
    // without taking that item.
    f.Focus(1);
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(f.grid->GetInList(), nullptr);
    EXPECT_EQ(f.data.GetData(0, 0).ToString(), "Banana") << "the selected item was not accepted";
}

TEST(ListEditor, TakesItsSettingsAndIsMadeByName)
{
    TQXListCellEditor editor;
    EXPECT_EQ(editor.GetDisplayName(), "list");
    EXPECT_TRUE(editor.HasButton());
    EXPECT_EQ(editor.GetButton(), ButtonCombo);
    EXPECT_TRUE(editor.GetUseColumnItems());
    EXPECT_EQ(editor.GetDropDownCount(), 8);
    // A negative count is stored as 0.
    editor.SetDropDownCount(-3);
    EXPECT_EQ(editor.GetDropDownCount(), 0);
    editor.InitEditor();
    // Initialising the editor raises a zero count to one row, both on the editor and on its list
    // control.
    EXPECT_EQ(editor.GetDropDownCount(), 1) << "the control shows one row at least";
    EXPECT_EQ(editor.GetListControl()->GetDropDownCount(), 1);

    RegisterCellEditors();
    QObject owner;
    // The name is looked up as "List" after registration, while the editor's display name is
    // "list".
    EXPECT_NE(qobject_cast<TQXListCellEditor *>(TQXGridView::CreateCellEditor(&owner, QStringLiteral("List"))), nullptr);
    // The internal variant reports itself internal and shares the same display name.
    TQXInternalListCellEditor internal;
    EXPECT_TRUE(internal.IsInternal());
    EXPECT_EQ(internal.GetDisplayName(), "list");
}

TEST(ListEditor, AnInputMethodStartsTheEditAndOpens)
{
    ListFixture f;
    // A preedit alone, with nothing committed, both starts the edit and opens the list, as typing
    // a letter does.
    QInputMethodEvent composing(QStringLiteral("m"), {});
    QApplication::sendEvent(QApplication::focusWidget(), &composing);
    EXPECT_TRUE(f.grid->IsEditing());
    EXPECT_TRUE(f.Open());
}

} // namespace
