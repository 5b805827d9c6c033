// The number edit: what keys do to its raw text, display text, caret, selection and value; its
// clipboard, spin buttons and focus; what it draws; and the number cell editor in a grid.
#include "editing/EditingFixture.h"

#include <qxgrids/editing/NumberCellEditor.h>
#include <qxgrids/editing/NumberEdit.h>
#include <qxgrids/grid/GridFactories.h>

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace QXGrids;
using QXTest::EditingFixture;

namespace {

// Counts what the user would hear and what the edit reports.
class Edit : public TQXNumberEdit {
public:
    // Default-constructed settings give a full stop before the decimals and commas between the
    // groups. Every expected display text in the key tables, such as '1,234', relies on that.
    Edit()
    {
        TQXFormatSettings settings;  // full stop and comma
        SetFormatSettings(settings);
        // OnChange is set after the settings are applied, so only later changes are counted.
        // ReportsEveryChange still clears the counter before it checks anything.
        OnChange = [this](TQXNumberEdit *) { ++changes; };
    }
    // Setup steps such as SetValue can raise these counters, so each test clears the one it checks
    // before the keys under test.
    int beeps = 0, changes = 0;

protected:
    // Replaces the edit's beep hook, so a refused key is counted instead of sounded. Every
    // expected beep count in the tables comes from this override.
    void Beep() override { ++beeps; }
};

// Sends one press and release through QTest, so the edit's own key handling runs, with Ctrl, Shift
// or Keypad modifiers where given.
void Key(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(w, key, modifiers);
}
// Each Latin-1 character becomes its own key click. Only plain characters belong here, since the
// text is read with fromLatin1.
void Type(QWidget *w, const char *text) { QTest::keyClicks(w, QString::fromLatin1(text)); }
void Home(QWidget *w) { Key(w, Qt::Key_Home); }
void Left(QWidget *w, int n = 1)
{
    for (int i = 0; i < n; ++i)
        Key(w, Qt::Key_Left);
}
// Sends FocusOut straight to the widget instead of moving real focus, so no window has to be
// shown. The cases use it to run the edit's leave handling, such as dropping typed leading zeros
// or clamping into the range.
void LoseFocus(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w, &out);
}
// Uses the real clipboard and Ctrl+V, so the edit's own paste path runs. The clipboard is shared
// by the whole process, so its text outlives the test.
void Paste(QWidget *w, const QString &text)
{
    QApplication::clipboard()->setText(text);
    Key(w, Qt::Key_V, Qt::ControlModifier);
}

// One row of the key tables: setup runs, then keys, and every field after keys is the expected
// state. The trailing fields have defaults, so a row that gives sign or beeps must also give both
// selection ends, as in -1, -1, -1 for a negative result with nothing selected.
struct KeyCase {
    const char *name;
    std::function<void(Edit &)> setup;   // properties and the starting value
    std::function<void(Edit &)> keys;
    QString raw, display;
    // An index into the raw text, not the display text: at the end of '1,234' the caret is 4.
    int caret;
    // Compared with EXPECT_DOUBLE_EQ, so a value such as 12.05 must match the edit's result to
    // within a few units in the last place.
    double value;
    int selStart = -1, selEnd = -1;  // -1: nothing selected
    // 1 or -1. In every row the raw text holds no minus; a negative value shows only here and in
    // value.
    int sign = 1;
    int beeps = 0;
};

// gtest prints a parameter through PrintTo. Printing only the name keeps failure messages short
// instead of dumping the struct's bytes.
void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class Keys : public testing::TestWithParam<KeyCase> {};

TEST_P(Keys, EditTheRawText)
{
    const KeyCase &c = GetParam();
    Edit e;
    if (c.setup)
        c.setup(e);
    // Beeps from setup are cleared, so only the keys under test count.
    e.beeps = 0;
    c.keys(e);
    EXPECT_EQ(e.GetRawText(), c.raw);
    EXPECT_EQ(e.GetDisplayText(), c.display);
    EXPECT_EQ(e.GetCaret(), c.caret);
    EXPECT_DOUBLE_EQ(e.GetValue(), c.value);
    EXPECT_EQ(e.GetSign(), c.sign);
    // A selection counts only when the edit says it is selecting and the two ends differ. An empty
    // selection at the caret therefore matches a row with selStart -1.
    const bool selected = e.IsSelecting() && e.GetSelStart() != e.GetSelEnd();
    EXPECT_EQ(selected, c.selStart >= 0);
    // The ends are compared only when the row and the edit both have a selection; a disagreement
    // is already reported by the line above.
    if (selected && c.selStart >= 0) {
        EXPECT_EQ(e.GetSelStart(), c.selStart);
        EXPECT_EQ(e.GetSelEnd(), c.selEnd);
    }
    EXPECT_EQ(e.beeps, c.beeps);
    // The caret never leaves the text, and the value reads back as itself.
    EXPECT_GE(e.GetCaret(), 0);
    // A caret equal to the raw size sits after the last character, which is allowed.
    EXPECT_LE(e.GetCaret(), e.GetRawText().size());
}

// These setup helpers return lambdas that capture by value, so the tables can be built before any
// edit exists.
auto Value(double v) { return [v](Edit &e) { e.SetValue(v); }; }
// The precision is set before the value, so the value is rounded and shown with that many
// decimals. For example, Decimals(2, 2.675001) gives raw '2.68'.
auto Decimals(int precision, double v)
{
    return [precision, v](Edit &e) {
        e.SetPrecision(precision);
        e.SetValue(v);
    };
}
// Null is enabled before the value, so removing the last digit can empty the edit instead of
// leaving 0.
auto Nullable(double v)
{
    return [v](Edit &e) {
        e.SetEnableNull(true);
        e.SetValue(v);
    };
}

// The rows below use the default precision, with no decimals. The last argument names each test
// after its row, so row names must be unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Integers, Keys,
    testing::Values(
        KeyCase{"digits_group_by_thousands", nullptr, [](Edit &e) { Type(&e, "1234"); }, "1234", "1,234", 4, 1234},
        KeyCase{"backspace_deletes_before_the_caret", nullptr,
                [](Edit &e) {
                    Type(&e, "1234");
                    Key(&e, Qt::Key_Backspace);
                },
                "123", "123", 3, 123},
        KeyCase{"a_digit_replaces_a_lone_zero", nullptr, [](Edit &e) { Type(&e, "05"); }, "5", "5", 1, 5},
        // Typed leading zeros stay in view until the edit loses the focus.
        KeyCase{"deleting_the_first_digit_keeps_the_zero", Value(105),
                [](Edit &e) {
                    // From 105 the caret goes after the 1, and Backspace removes it. That leaves
                    // raw '05' with the caret at 0, and the zero stays visible.
                    Home(&e);
                    Key(&e, Qt::Key_Right);
                    Key(&e, Qt::Key_Backspace);
                },
                "05", "05", 0, 5},
        KeyCase{"leaving_drops_typed_leading_zeros", Value(105),
                [](Edit &e) {
                    // Delete at the start of 105 leaves '05'. The FocusOut then trims it to '5',
                    // and the caret is expected at the end, 1.
                    Home(&e);
                    Key(&e, Qt::Key_Delete);
                    LoseFocus(&e);
                },
                "5", "5", 1, 5},
        KeyCase{"typed_zeros_stand_before_the_groups", Value(5000),
                [](Edit &e) {
                    // Two zeros typed at the start of 5000 give raw '005000'. They stay outside
                    // the grouping, so the display is '005,000' with the caret at 2.
                    Home(&e);
                    Type(&e, "00");
                },
                "005000", "005,000", 2, 5000},
        KeyCase{"an_eleventh_digit_moves_the_caret_only", Value(1234567890),
                [](Edit &e) {
                    // Ten digits already fill the edit, so the 9 is not inserted. Only the caret
                    // steps from 0 to 1, and no beep is expected.
                    Home(&e);
                    Type(&e, "9");
                },
                "1234567890", "1,234,567,890", 1, 1234567890},
        KeyCase{"max_length_counts_digits", [](Edit &e) { e.SetMaxLength(3); }, [](Edit &e) { Type(&e, "12345"); },
                "123", "123", 3, 123},
        // Formatting never pads to the length: a huge limit costs nothing per keystroke.
        KeyCase{"a_huge_max_length_is_no_width", [](Edit &e) { e.SetMaxLength(std::numeric_limits<int>::max()); },
                [](Edit &e) { Type(&e, "123456"); }, "123456", "123,456", 6, 123456},
        KeyCase{"minus_flips_the_sign", Value(5), [](Edit &e) { Type(&e, "-"); }, "5", "5", 1, -5, -1, -1, -1},
        KeyCase{"minus_twice_flips_it_back", Value(5), [](Edit &e) { Type(&e, "--"); }, "5", "5", 1, 5},
        KeyCase{"a_range_from_zero_takes_no_minus",
                [](Edit &e) {
                    // With a minimum of 0, the minus key is refused with one beep and the sign
                    // stays 1.
                    e.SetMinValue(0);
                    e.SetMaxValue(100);
                    e.SetValue(5);
                },
                [](Edit &e) { Type(&e, "-"); }, "5", "5", 1, 5, -1, -1, 1, 1},
        KeyCase{"a_minus_before_the_first_digit_signs_it", Nullable(0),
                [](Edit &e) {
                    // Backspace empties the nullable edit. A minus typed into the empty text then
                    // signs the 7 that follows, giving -7.
                    Key(&e, Qt::Key_Backspace);
                    Type(&e, "-7");
                },
                "7", "7", 1, -7, -1, -1, -1},
        KeyCase{"backspace_at_the_start_drops_the_sign", Value(-12),
                [](Edit &e) {
                    // Home on -12 puts the caret at 0 of raw '12'. Backspace there has no digit
                    // before it, so it drops the sign instead, giving 12.
                    Home(&e);
                    Key(&e, Qt::Key_Backspace);
                },
                "12", "12", 0, 12},
        KeyCase{"letters_and_points_beep", Value(12), [](Edit &e) { Type(&e, "a.+ "); }, "12", "12", 2, 12, -1, -1, 1,
                4},
        KeyCase{"ctrl_letters_type_nothing", Value(12),
                [](Edit &e) {
                    // Ctrl with a letter or a digit inserts nothing and is expected not to beep,
                    // unlike the plain letters in the row above.
                    Key(&e, Qt::Key_Z, Qt::ControlModifier);
                    Key(&e, Qt::Key_5, Qt::ControlModifier);
                },
                "12", "12", 2, 12},
        KeyCase{"delete_at_0", Value(123),
                [](Edit &e) {
                    Home(&e);
                    Key(&e, Qt::Key_Delete);
                },
                "23", "23", 0, 23},
        KeyCase{"delete_at_1", Value(123),
                [](Edit &e) {
                    Home(&e);
                    Key(&e, Qt::Key_Right);
                    Key(&e, Qt::Key_Delete);
                },
                "13", "13", 1, 13},
        KeyCase{"delete_at_the_end_does_nothing", Value(123), [](Edit &e) { Key(&e, Qt::Key_Delete); }, "123", "123",
                3, 123},
        KeyCase{"delete_of_a_single_digit_leaves_zero", Value(5),
                [](Edit &e) {
                    // Deleting the only digit leaves '0' with the caret after it, at 1. Backspace
                    // on the only digit, in the next row, leaves the caret at 0.
                    Home(&e);
                    Key(&e, Qt::Key_Delete);
                },
                "0", "0", 1, 0},
        KeyCase{"backspace_of_a_single_digit_leaves_zero", Value(5), [](Edit &e) { Key(&e, Qt::Key_Backspace); }, "0",
                "0", 0, 0},
        KeyCase{"backspace_at_0_does_nothing", Value(123),
                [](Edit &e) {
                    Home(&e);
                    Key(&e, Qt::Key_Backspace);
                },
                "123", "123", 0, 123},
        KeyCase{"shift_selects_from_the_caret", Value(1234),
                [](Edit &e) {
                    // Two Shift+Right presses from Home select raw positions 0 to 2, the '12' of
                    // '1,234'. Positions count raw digits only, so the group comma is never
                    // stepped over.
                    Home(&e);
                    Key(&e, Qt::Key_Right, Qt::ShiftModifier);
                    Key(&e, Qt::Key_Right, Qt::ShiftModifier);
                },
                "1234", "1,234", 2, 1234, 0, 2},
        KeyCase{"shift_end_selects_to_the_end", Value(1234),
                [](Edit &e) {
                    // Three Lefts from the end of 1234 reach 1, and Shift+End then selects 1 to 4
                    // with the caret at 4.
                    Left(&e, 3);
                    Key(&e, Qt::Key_End, Qt::ShiftModifier);
                },
                "1234", "1,234", 4, 1234, 1, 4},
        KeyCase{"an_arrow_without_shift_drops_the_selection", Value(1234),
                [](Edit &e) {
                    // Shift+Home selects the whole text backwards, and a plain Right then drops
                    // the selection. The caret is expected at 1.
                    Key(&e, Qt::Key_Home, Qt::ShiftModifier);
                    Key(&e, Qt::Key_Right);
                },
                "1234", "1,234", 1, 1234},
        KeyCase{"a_digit_replaces_the_selection", Value(1234),
                [](Edit &e) {
                    // The 9 replaces raw 0 to 2, so 1234 becomes 934 with the caret after the 9.
                    Home(&e);
                    Key(&e, Qt::Key_Right, Qt::ShiftModifier);
                    Key(&e, Qt::Key_Right, Qt::ShiftModifier);
                    Type(&e, "9");
                },
                "934", "934", 1, 934},
        KeyCase{"deleting_all_leaves_zero", Value(1234),
                [](Edit &e) {
                    // Without null enabled, deleting everything falls back to '0' with the caret
                    // at 1.
                    Key(&e, Qt::Key_A, Qt::ControlModifier);
                    Key(&e, Qt::Key_Delete);
                },
                "0", "0", 1, 0},
        KeyCase{"backspace_deletes_a_selection", Value(1234),
                [](Edit &e) {
                    // Shift+Left from the end selects the last digit. Backspace removes only that
                    // selection, not a second digit before it.
                    Key(&e, Qt::Key_Left, Qt::ShiftModifier);
                    Key(&e, Qt::Key_Backspace);
                },
                "123", "123", 3, 123},
        KeyCase{"read_only_takes_no_typing", [](Edit &e) { e.SetValue(12); e.SetReadOnly(true); },
                [](Edit &e) {
                    // Only the two typed characters beep. Backspace, Delete and Home are expected
                    // to stay silent, and Home still moves the caret to 0.
                    Type(&e, "3-");
                    Key(&e, Qt::Key_Backspace);
                    Key(&e, Qt::Key_Delete);
                    Home(&e);
                },
                "12", "12", 0, 12, -1, -1, 1, 2}),
    [](const auto &info) { return std::string(info.param.name); });

// With SetEnableNull(true), the raw text can become empty, and the value of an empty edit reads
// back as 0.
INSTANTIATE_TEST_SUITE_P(
    Null, Keys,
    testing::Values(
        KeyCase{"backspace_of_the_last_digit_empties", Nullable(5), [](Edit &e) { Key(&e, Qt::Key_Backspace); }, "",
                "", 0, 0},
        KeyCase{"delete_of_the_last_digit_empties", Nullable(5),
                [](Edit &e) {
                    Home(&e);
                    Key(&e, Qt::Key_Delete);
                },
                "", "", 0, 0},
        KeyCase{"deleting_all_empties", Nullable(1234),
                [](Edit &e) {
                    Key(&e, Qt::Key_A, Qt::ControlModifier);
                    Key(&e, Qt::Key_Backspace);
                },
                "", "", 0, 0},
        KeyCase{"a_digit_fills_an_empty_edit", Nullable(5),
                [](Edit &e) {
                    // After the edit is emptied, typing starts a fresh number, so '78' gives 78
                    // with no leading zero.
                    Key(&e, Qt::Key_Backspace);
                    Type(&e, "78");
                },
                "78", "78", 2, 78},
        KeyCase{"clear_empties", Nullable(5), [](Edit &e) { e.Clear(); }, "", "", 0, 0},
        KeyCase{"clear_without_null_changes_nothing", Value(5), [](Edit &e) { e.Clear(); }, "5", "5", 1, 5},
        KeyCase{"leaving_keeps_an_empty_edit_empty", Nullable(5),
                [](Edit &e) {
                    // Unlike typed leading zeros, an empty text survives the FocusOut unchanged.
                    Key(&e, Qt::Key_Backspace);
                    LoseFocus(&e);
                },
                "", "", 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Decimals, Keys,
    testing::Values(
        KeyCase{"typing_a_number_with_decimals", Decimals(2, 0),
                [](Edit &e) {
                    // From '0.00' at Home, '1' replaces the zero integer part and '2' follows it.
                    // The point moves the caret past the separator, and '5' overwrites the first
                    // decimal. That leaves '12.50' with the caret at 4.
                    Home(&e);
                    Type(&e, "12.5");
                },
                "12.50", "12.50", 4, 12.5},
        KeyCase{"decimals_group_their_integer_part", Decimals(2, -1234.5), [](Edit &) {}, "1234.50", "1,234.50", 7,
                -1234.5, -1, -1, -1},
        KeyCase{"values_round_to_the_precision", Decimals(2, 2.675001), [](Edit &) {}, "2.68", "2.68", 4, 2.68},
        KeyCase{"a_point_in_the_integer_part_goes_to_the_separator", Decimals(2, 12),
                [](Edit &e) {
                    // A point typed at caret 0 of '12.00' inserts nothing and only moves the caret
                    // to the separator, position 2.
                    Home(&e);
                    Type(&e, ".");
                },
                "12.00", "12.00", 2, 12},
        KeyCase{"a_point_at_the_separator_goes_to_the_decimals", Decimals(2, 12),
                [](Edit &e) {
                    // Three Lefts from the end of '12.00' reach 2, just before the separator. The
                    // point moves the caret to 3, and the 7 overwrites the first decimal.
                    Left(&e, 3);
                    Type(&e, ".7");
                },
                "12.70", "12.70", 4, 12.7},
        KeyCase{"a_digit_at_the_end_adds_nothing", Decimals(2, 12), [](Edit &e) { Type(&e, "5"); }, "12.00", "12.00",
                5, 12},
        KeyCase{"backspace_at_the_end_zeroes_the_last_decimal", Decimals(2, 12.75),
                [](Edit &e) { Key(&e, Qt::Key_Backspace); }, "12.70", "12.70", 4, 12.7},
        KeyCase{"backspace_after_the_separator_only_moves", Decimals(2, 12.75),
                [](Edit &e) {
                    // Two Lefts on '12.75' reach 3, just after the separator. Backspace deletes
                    // nothing there and only moves the caret in front of the separator, to 2.
                    Left(&e, 2);
                    Key(&e, Qt::Key_Backspace);
                },
                "12.75", "12.75", 2, 12.75},
        KeyCase{"backspace_in_the_integer_part_deletes", Decimals(2, 12.75),
                [](Edit &e) {
                    // Three Lefts reach 2, before the separator. Backspace deletes the 2 of '12'
                    // and leaves '1.75' with the caret at 1.
                    Left(&e, 3);
                    Key(&e, Qt::Key_Backspace);
                },
                "1.75", "1.75", 1, 1.75},
        KeyCase{"backspace_of_a_single_integer_digit_leaves_zero", Decimals(2, 2.75),
                [](Edit &e) {
                    // Three Lefts on '2.75' reach 1. Backspace removes the only integer digit, and
                    // a 0 takes its place with the caret after it.
                    Left(&e, 3);
                    Key(&e, Qt::Key_Backspace);
                },
                "0.75", "0.75", 1, 0.75},
        KeyCase{"delete_at_the_separator_only_moves", Decimals(2, 12.75),
                [](Edit &e) {
                    // At position 2, Delete steps over the separator to 3 without changing the
                    // text.
                    Left(&e, 3);
                    Key(&e, Qt::Key_Delete);
                },
                "12.75", "12.75", 3, 12.75},
        KeyCase{"delete_in_the_decimals_zeroes", Decimals(2, 12.75),
                [](Edit &e) {
                    // At position 3, the first decimal, Delete turns the 7 into 0 instead of
                    // shifting the 5 left. So '12.75' becomes '12.05'.
                    Left(&e, 2);
                    Key(&e, Qt::Key_Delete);
                },
                "12.05", "12.05", 4, 12.05},
        KeyCase{"delete_of_a_single_integer_digit_leaves_zero", Decimals(2, 2.75),
                [](Edit &e) {
                    Home(&e);
                    Key(&e, Qt::Key_Delete);
                },
                "0.75", "0.75", 1, 0.75},
        KeyCase{"a_digit_replaces_a_zero_integer_part", Decimals(2, 0.5),
                [](Edit &e) {
                    // A digit typed at Home of '0.50' replaces the zero integer part rather than
                    // giving '70.50'.
                    Home(&e);
                    Type(&e, "7");
                },
                "7.50", "7.50", 1, 7.5},
        KeyCase{"decimals_are_overwritten", Decimals(2, 1.25),
                [](Edit &e) {
                    // Two Lefts on '1.25' reach 2, the first decimal. The 9 overwrites the 2, and
                    // the caret moves to 3.
                    Left(&e, 2);
                    Type(&e, "9");
                },
                "1.95", "1.95", 3, 1.95},
        // A selection across the separator: integer digits go, decimals become 0.
        KeyCase{"a_selection_keeps_the_number_of_decimals", Decimals(2, 12.5),
                [](Edit &e) {
                    // The caret goes to 1 in '12.50', and three Shift+Right presses select 1 to 4:
                    // the '2', the separator and the '5'. Delete then drops the 2 and zeroes the
                    // 5, giving '1.00' with the caret at 1.
                    Home(&e);
                    Key(&e, Qt::Key_Right);
                    for (int i = 0; i < 3; ++i)
                        Key(&e, Qt::Key_Right, Qt::ShiftModifier);
                    Key(&e, Qt::Key_Delete);
                },
                "1.00", "1.00", 1, 1},
        KeyCase{"deleting_the_integer_part_leaves_a_zero", Decimals(2, 12.5),
                [](Edit &e) {
                    // Selecting raw 0 to 2 removes both integer digits. A 0 fills the integer
                    // part, and the caret stays at 0.
                    Home(&e);
                    Key(&e, Qt::Key_Right, Qt::ShiftModifier);
                    Key(&e, Qt::Key_Right, Qt::ShiftModifier);
                    Key(&e, Qt::Key_Backspace);
                },
                "0.50", "0.50", 0, 0.5},
        KeyCase{"deleting_all_leaves_zero_before_the_separator", Decimals(2, 12.5),
                [](Edit &e) {
                    // Deleting everything keeps the two decimals, '0.00', with the caret after the
                    // integer 0.
                    Key(&e, Qt::Key_A, Qt::ControlModifier);
                    Key(&e, Qt::Key_Delete);
                },
                "0.00", "0.00", 1, 0},
        KeyCase{"max_length_counts_the_decimals",
                [](Edit &e) {
                    // Four digits are allowed and two of them are decimals, so '12.34' is full. A
                    // 9 at Home is not inserted, the caret stays at 0, and no beep is expected.
                    e.SetPrecision(2);
                    e.SetMaxLength(4);
                    e.SetValue(12.34);
                },
                [](Edit &e) {
                    Home(&e);
                    Type(&e, "9");
                },
                "12.34", "12.34", 0, 12.34},
        KeyCase{"a_point_without_decimals_beeps", Value(12), [](Edit &e) { Type(&e, "."); }, "12", "12", 2, 12, -1, -1,
                1, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// Separators follow the format settings: a comma before the decimals, full stops between groups.
TEST(NumberEdit, TypesAndShowsTheSeparatorsOfTheSettings)
{
    Edit e;
    TQXFormatSettings german;
    german.DecimalSeparator = QLatin1Char(',');
    german.ThousandSeparator = QLatin1Char('.');
    e.SetFormatSettings(german);
    e.SetPrecision(2);
    e.SetValue(1234.5);
    // Group separators appear only in the display text. The raw text keeps the digits and the
    // decimal comma.
    EXPECT_EQ(e.GetDisplayText(), "1.234,50");
    EXPECT_EQ(e.GetRawText(), "1234,50");
    e.SetValue(0);
    Home(&e);
    // Typed from Home on '0,00', the comma now moves past the separator as the point does with the
    // default settings.
    Type(&e, "12,5");
    EXPECT_DOUBLE_EQ(e.GetValue(), 12.5);
    EXPECT_EQ(e.beeps, 0);
    Type(&e, ".");
    EXPECT_EQ(e.beeps, 1) << "a full stop is no separator here";
    // The keypad's decimal key types the separator, whatever its layout prints.
    e.SetValue(0);
    Home(&e);
    Type(&e, "3");
    // With the keypad modifier the period counts as the keypad's decimal key. It is taken as the
    // comma here, so '3', that key and '25' give 3.25 with no new beep.
    QTest::keyClick(&e, Qt::Key_Period, Qt::KeypadModifier);
    Type(&e, "25");
    EXPECT_DOUBLE_EQ(e.GetValue(), 3.25);
    EXPECT_EQ(e.beeps, 1);
}

TEST(NumberEdit, PrecisionAndMaxLengthHoldEachOther)
{
    Edit e;
    e.SetMaxLength(3);
    // Five decimals are asked for while only three digits are allowed, so the precision is cut to
    // 3.
    e.SetPrecision(5);
    EXPECT_EQ(e.GetPrecision(), 3) << "decimals within the digits";
    // A limit below the current precision of 3 is raised back to 3.
    e.SetMaxLength(2);
    EXPECT_EQ(e.GetMaxLength(), 3) << "never below the decimals";
    // With max length 0, a precision of 4 is kept, as raw '1.5000' shows. So 0 does not cap the
    // decimals the way 3 did.
    e.SetMaxLength(0);
    e.SetPrecision(4);
    e.SetValue(1.5);
    EXPECT_EQ(e.GetRawText(), "1.5000");
    // NaN is shown as zero with the full four decimals.
    e.SetValue(std::nan(""));
    EXPECT_EQ(e.GetRawText(), "0.0000");
    // -0.00001 rounds to zero at four decimals, and the sign is expected back at 1.
    e.SetValue(-0.00001);
    EXPECT_EQ(e.GetSign(), 1) << "no minus zero";
}

TEST(NumberEdit, LeavingClampsIntoTheRange)
{
    Edit e;
    e.SetMinValue(-10);
    e.SetMaxValue(100);
    // CheckValue maps a value into the bounds without changing the edit: 500 becomes 100, and -50
    // becomes -10.
    EXPECT_EQ(e.CheckValue(500), 100);
    EXPECT_EQ(e.CheckValue(-50), -10);
    Home(&e);
    // Typing is not clamped key by key; only the FocusOut below pulls 500 down to 100.
    Type(&e, "500");
    EXPECT_EQ(e.GetValue(), 500) << "typing is free";
    LoseFocus(&e);
    EXPECT_EQ(e.GetValue(), 100);
    // The minimum is already -10, so both bounds are now equal.
    e.SetMaxValue(-10);
    EXPECT_EQ(e.CheckValue(500), 500) << "no range while the bounds are equal";
}

TEST(NumberEdit, ReportsEveryChange)
{
    Edit e;
    e.changes = 0;
    // Each typed digit is one change: first 1, then 12.
    Type(&e, "12");
    EXPECT_EQ(e.changes, 2);
    Key(&e, Qt::Key_Left);
    EXPECT_EQ(e.changes, 2) << "a caret move is no change";
    // The minus keeps the digits but turns the value into -12, which counts as a change.
    Type(&e, "-");
    EXPECT_EQ(e.changes, 3);
    // SetValue(-12) matches the current value, so OnChange is expected not to fire.
    e.SetValue(-12);
    EXPECT_EQ(e.changes, 3) << "the same value again";
}

TEST(NumberEdit, AClickPutsTheCaretAndADoubleClickSelectsAll)
{
    Edit e;
    e.SetValue(1234);
    // PosToX is measured from the client origin, so the origin's x is added to get widget
    // coordinates. All clicks are at mid-height.
    const int y = e.height() / 2;
    const int origin = e.ClientOrigin().x();
    // One pixel right of the x of raw position 2 puts the caret at 2.
    QTest::mouseClick(&e, Qt::LeftButton, Qt::NoModifier, QPoint(e.PosToX(2) + origin + 1, y));
    EXPECT_EQ(e.GetCaret(), 2);
    QTest::mouseClick(&e, Qt::LeftButton, Qt::NoModifier, QPoint(origin + 1, y));
    EXPECT_EQ(e.GetCaret(), 0) << "left of the text";
    // A click near the right edge, past the last digit, puts the caret at the end, 4.
    QTest::mouseClick(&e, Qt::LeftButton, Qt::NoModifier, QPoint(e.width() - origin - 1, y));
    EXPECT_EQ(e.GetCaret(), 4);
    // The double-click lands between the digits and selects the whole raw text 0 to 4, not one
    // group.
    QTest::mouseDClick(&e, Qt::LeftButton, Qt::NoModifier, QPoint(e.PosToX(1) + origin + 1, y));
    EXPECT_TRUE(e.IsSelecting());
    EXPECT_EQ(e.GetSelStart(), 0);
    EXPECT_EQ(e.GetSelEnd(), 4);
}

TEST(NumberEdit, EnteringSelectsTheIntegerPart)
{
    for (const bool autoSelect : {true, false}) {
        Edit e;
        e.SetAutoSelect(autoSelect);
        e.SetPrecision(2);
        e.SetValue(12.5);
        // FocusIn is sent directly, as LoseFocus does for FocusOut.
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(&e, &in);
        // With auto select on, entering selects only the integer part, 0 to 2 of '12.50'. With it
        // off, nothing is selected.
        EXPECT_EQ(e.IsSelecting(), autoSelect);
        if (autoSelect) {
            EXPECT_EQ(e.GetSelStart(), 0);
            EXPECT_EQ(e.GetSelEnd(), 2);
            Type(&e, "7");
            EXPECT_EQ(e.GetRawText(), "7.50") << "typing replaces the integer part";
        }
    }
}

// --- Clipboard -----------------------------------------------------------------------------------------------

TEST(NumberEdit, CopiesAndCutsTheSelectedRawDigits)
{
    Edit e;
    e.SetPrecision(2);
    e.SetValue(-1234.5);
    Key(&e, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selects all of raw '1234.50', so the copy holds neither the minus of -1234.5 nor the
    // display's group comma.
    Key(&e, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1234.50") << "no sign, no groups";
    Home(&e);
    Key(&e, Qt::Key_Right, Qt::ShiftModifier);
    Key(&e, Qt::Key_Right, Qt::ShiftModifier);
    // Ctrl+Insert copies as Ctrl+C does: the selected '12'.
    Key(&e, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "12");
    // Ctrl+X removes the selected '12' from the integer part and leaves '34.50'.
    Key(&e, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(e.GetRawText(), "34.50");
    EXPECT_EQ(QApplication::clipboard()->text(), "12");
    Home(&e);
    Key(&e, Qt::Key_Right, Qt::ShiftModifier);
    // Home and one Shift+Right select the '3'.
    Key(&e, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(e.GetRawText(), "4.50") << "Ctrl+Delete cuts";
    EXPECT_EQ(QApplication::clipboard()->text(), "3");
}

struct PasteCase {
    const char *name;
    QString clipboard;
    // The two decimals and six digits come from the Pasting test's setup.
    double value;  // afterwards; the edit held 12.5 with two decimals and at most 6 digits
    int beeps;
};

void PrintTo(const PasteCase &c, std::ostream *os) { *os << c.name; }

class Pasting : public testing::TestWithParam<PasteCase> {};

TEST_P(Pasting, ReplacesTheValueWithANumber)
{
    const PasteCase &c = GetParam();
    Edit e;
    // Each row starts from 12.5 with two decimals and six digits. An accepted paste replaces the
    // whole value; a refused one keeps 12.5 and beeps once.
    e.SetPrecision(2);
    e.SetMaxLength(6);
    e.SetValue(12.5);
    e.beeps = 0;
    Paste(&e, c.clipboard);
    EXPECT_DOUBLE_EQ(e.GetValue(), c.value);
    EXPECT_EQ(e.beeps, c.beeps);
    // After any paste, accepted or refused, the caret is expected at the end of the raw text.
    EXPECT_EQ(e.GetCaret(), e.GetRawText().size());
}

// Spaces around the number and group commas are accepted, and the minus gives the sign. Extra
// decimals round, so 0.126 becomes 0.13. Text, an empty clipboard or two points are refused.
// '123456' would need eight digits with the two decimals, over the limit of six.
INSTANTIATE_TEST_SUITE_P(Texts, Pasting,
                         testing::Values(PasteCase{"plain", "7", 7, 0},
                                         PasteCase{"grouped_with_decimals", " 1,234.5 ", 1234.5, 0},
                                         PasteCase{"negative", "-3.25", -3.25, 0},
                                         PasteCase{"rounded_to_the_decimals", "0.126", 0.13, 0},
                                         PasteCase{"text", "abc", 12.5, 1},
                                         PasteCase{"a_number_and_text", "12 apples", 12.5, 1},
                                         PasteCase{"empty", "", 12.5, 1},
                                         PasteCase{"two_points", "1.2.3", 12.5, 1},
                                         PasteCase{"more_digits_than_allowed", "123456", 12.5, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(NumberEdit, ShiftInsertPastesAndReadOnlyRefuses)
{
    Edit e;
    QApplication::clipboard()->setText(QStringLiteral("42"));
    // Shift+Insert pastes as Ctrl+V does.
    Key(&e, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(e.GetValue(), 42);
    e.SetReadOnly(true);
    QApplication::clipboard()->setText(QStringLiteral("7"));
    // The read-only edit refuses the paste with one beep and keeps 42.
    Key(&e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.GetValue(), 42);
    EXPECT_EQ(e.beeps, 1);
    Key(&e, Qt::Key_A, Qt::ControlModifier);
    Key(&e, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "42") << "a read-only edit still copies";
}

// --- Spin buttons --------------------------------------------------------------------------------------------

struct SpinCase {
    const char *name;
    bool upper;           // the half pressed
    bool leaveFirst;      // the pointer leaves the half before the release
    bool veto;            // OnSpinClick refuses
    double value;         // afterwards, from 5 in the range 0 .. 6
    QList<int> asked;     // deltas OnSpinClick saw
};

void PrintTo(const SpinCase &c, std::ostream *os) { *os << c.name; }

class Spinning : public testing::TestWithParam<SpinCase> {};

// Each row presses one half of the spin buttons and releases either there or elsewhere. A step
// needs a release over the pressed half; OnSpinClick sees the delta first and can veto it.
TEST_P(Spinning, StepsByOneUnlessRefused)
{
    const SpinCase &c = GetParam();
    Edit e;
    e.SetSpinner(true);
    e.SetMinValue(0);
    e.SetMaxValue(6);
    e.SetValue(5);
    e.show();
    QList<int> asked;
    // The callback captures the local list and the row by reference. Setting accept to false keeps
    // the value at 5, but the delta is still recorded.
    e.OnSpinClick = [&](TQXNumberEdit *, int delta, bool &accept) {
        asked << delta;
        accept = !c.veto;
    };
    // SpinRect is in client coordinates, so it is moved by ClientOrigin to match the mouse events'
    // widget coordinates.
    const QRect spin = e.SpinRect().translated(e.ClientOrigin());
    // Two pixels in from the top or the bottom of the spin area picks the upper or the lower half.
    const QPoint at = c.upper ? QPoint(spin.center().x(), spin.top() + 2) : QPoint(spin.center().x(), spin.bottom() - 2);
    QTest::mousePress(&e, Qt::LeftButton, Qt::NoModifier, at);
    if (c.leaveFirst) {
        // A move with the left button held, to (2, 2) away from the spin area, takes the press off
        // the button. The release below then steps nothing, and OnSpinClick is never asked.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), e.mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&e, &move);
    }
    QTest::mouseRelease(&e, Qt::LeftButton, Qt::NoModifier, c.leaveFirst ? QPoint(2, 2) : at);
    EXPECT_EQ(e.GetValue(), c.value);
    EXPECT_EQ(asked, c.asked);
}

// Up from 5 gives 6 and down gives 4, each asked once with 1 or -1. A veto is still asked but
// keeps 5. A release elsewhere asks nothing.
INSTANTIATE_TEST_SUITE_P(Buttons, Spinning,
                         testing::Values(SpinCase{"up", true, false, false, 6, {1}},
                                         SpinCase{"down", false, false, false, 4, {-1}},
                                         SpinCase{"vetoed", true, false, true, 5, {1}},
                                         SpinCase{"released_elsewhere", true, true, false, 5, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(NumberEdit, SpinningStopsAtTheRange)
{
    Edit e;
    e.SetSpinner(true);
    e.SetMaxValue(6);
    e.SetValue(6);
    e.show();
    const QRect spin = e.SpinRect().translated(e.ClientOrigin());
    // Up from the maximum of 6 is expected to leave the value at 6.
    QTest::mouseClick(&e, Qt::LeftButton, Qt::NoModifier, QPoint(spin.center().x(), spin.top() + 2));
    EXPECT_EQ(e.GetValue(), 6);
}

// --- Pixels ----------------------------------------------------------------------------------------------------

// The columns of the image that hold dark (text) pixels.
QPair<int, int> InkColumns(const QImage &image, const QRect &area)
{
    // Works column by column and stops at the first dark pixel in each, so a column counts once.
    // left and right are the first and last inked columns, and both stay -1 if no pixel is dark.
    int left = -1, right = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 110) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return {left, right};
}

TEST(NumberEdit, DrawsItsTextRightAlignedWithTheSignInFront)
{
    Edit e;
    // A fixed size keeps pixel columns comparable between the two grabs.
    e.resize(121, 21);
    e.SetValue(1234);
    // Moving in one pixel on each side keeps the client rect's edge pixels out of the ink scan.
    const QRect inside = e.ClientRect().translated(e.ClientOrigin()).adjusted(1, 1, -1, -1);
    const QImage positive = e.grab().toImage();
    e.SetValue(-1234);
    const QImage negative = e.grab().toImage();
    // Setting QX_SAVE_PICTURES saves the negative image to the temp directory for inspection; the
    // checks do not depend on it.
    if (qEnvironmentVariableIsSet("QX_SAVE_PICTURES"))
        negative.save(QDir::temp().filePath(QStringLiteral("number-edit.png")));
    const auto [left, right] = InkColumns(positive, inside);
    ASSERT_GE(left, 0);
    // Ink within 4 pixels of the inner right edge means the text is right-aligned.
    EXPECT_GE(right, inside.right() - 4) << "the text ends at the right edge";
    EXPECT_GT(left, inside.left() + inside.width() / 2) << "a short number stays on the right";
    const auto [signedLeft, signedRight] = InkColumns(negative, inside);
    // Both images end at the same column, and the minus adds ink more than 2 pixels left of where
    // the positive digits start.
    EXPECT_EQ(signedRight, right);
    EXPECT_LT(signedLeft, left - 2) << "a minus sign stands in front";
    // The strip from the first positive digit to the inner right edge must be identical pixel for
    // pixel, so adding the minus cannot shift the digits.
    EXPECT_EQ(positive.copy(QRect(left, 0, inside.right() - left, e.height())),
              negative.copy(QRect(left, 0, inside.right() - left, e.height())))
        << "the digits do not move";
}

TEST(NumberEdit, DrawsTheSelectionInTheHighlightColours)
{
    // The edit sits in a shown, active window and gets focus before the grab, since the colour
    // compared below is the Active group's highlight.
    QWidget window;
    window.resize(200, 60);
    // Once parented, the edit is deleted by the window when the window goes out of scope.
    auto *e = new Edit();
    e->setParent(&window);
    e->setGeometry(10, 10, 121, 21);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    e->setFocus();
    ASSERT_TRUE(e->hasFocus());
    e->SetSpinner(true);
    e->SetPrecision(2);
    e->SetValue(1234);
    // With precision 2 the whole raw text is '1234.00', seven positions, which the PosToX(7) check
    // below relies on.
    e->SelectAll(false);
    const QImage image = e->grab().toImage();
    if (qEnvironmentVariableIsSet("QX_SAVE_PICTURES"))
        image.scaled(image.size() * 4).save(QDir::temp().filePath(QStringLiteral("number-edit-selected.png")));
    const QColor highlight = e->palette().color(QPalette::Active, QPalette::Highlight);
    // The columns with highlight anywhere: glyphs cover parts of a column, never all of it.
    int from = -1, to = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == highlight) {
                if (from < 0)
                    from = x;
                to = x;
                break;
            }
    ASSERT_GE(from, 0) << "the selection is highlighted";
    const int origin = e->ClientOrigin().x();
    // The highlight is expected to start at the x of raw position 0 and end one pixel before that
    // of position 7, each within one pixel.
    EXPECT_NEAR(from, e->PosToX(0) + origin, 1);
    EXPECT_NEAR(to, e->PosToX(7) + origin - 1, 1);
    // With the spinner on, the highlight must end before the spin area begins.
    EXPECT_LT(to, e->SpinRect().left() + origin) << "the text stays left of the spin buttons";
}

// --- The number cell editor ----------------------------------------------------------------------------------

struct NumberGrid : EditingFixture {
    // Installs number as the editor before any case script runs.
    NumberGrid() { a->SetEditor(&number); }
    // This control is the widget that every grid case expects to keep the focus.
    TQXGridNumberEditor *Control() const { return number.GetControl(); }
    // As a member, it is built after the fixture base and destroyed before it.
    TQXNumberCellEditor number;
};

struct GridCase {
    const char *name;
    std::function<void(NumberGrid &)> script;
    bool editing;
    double value;      // what the editor holds (when active)
    QList<int> heard;  // keys handed back to the grid
    // 'abc' is the stored text a row expects when nothing is written back.
    QString stored = QStringLiteral("abc");
};

void PrintTo(const GridCase &c, std::ostream *os) { *os << c.name; }

class NumberCells : public testing::TestWithParam<GridCase> {};

TEST_P(NumberCells, StartByTypingAndHandBackTheGridsKeys)
{
    const GridCase &c = GetParam();
    NumberGrid f;
    // The script does not run unless f.active holds.
    ASSERT_TRUE(f.active);
    c.script(f);
    EXPECT_EQ(f.grid->IsEditing(), c.editing);
    if (c.editing) {
        // The value is checked only while editing; rows with editing false are not checked for a
        // value.
        EXPECT_DOUBLE_EQ(f.number.GetEditValue().AsDouble(), c.value);
    }
    EXPECT_EQ(f.heard, c.heard);
    EXPECT_EQ(f.Stored(0, 0), c.stored);
    // In every row the focus is expected to stay on the editor's control, even after keys are
    // handed back to the grid.
    EXPECT_EQ(EditingFixture::Focused(), f.Control()) << "the editor keeps the focus";
}

using G = NumberGrid;

INSTANTIATE_TEST_SUITE_P(
    Grid, NumberCells,
    testing::Values(
        GridCase{"a_digit_starts_with_that_digit", [](G &f) { f.Focus(0, f.a); G::Type("7"); }, true, 7, {}},
        // Enter is the grid's; committing writes the number the editor holds.
        GridCase{"enter_goes_to_the_grid_which_commits_the_number",
                 [](G &f) {
                     // '78' starts and fills the editor. Return is handed back as VK_RETURN, and
                     // Commit then stores '78' in place of 'abc'.
                     f.Focus(0, f.a);
                     G::Type("78");
                     G::Key(Qt::Key_Return);
                     f.grid->Commit();
                 },
                 true, 78, {VK_RETURN}, "78"},
        GridCase{"backspace_starts_from_zero", [](G &f) { f.Focus(0, f.a); G::Key(Qt::Key_Backspace); }, true, 0, {}},
        // Any printable character starts, not only Latin-1 ones; a letter then only beeps.
        GridCase{"a_cyrillic_letter_starts", [](G &f) { f.Focus(0, f.a); G::TypeChar(QChar(0x0436)); }, true, 0, {}},
        GridCase{"a_composition_starts",
                 [](G &f) {
                     f.Focus(0, f.a);
                     G::Compose(QString(QChar(0xFF11)), QString(QChar(0xFF11)));
                 },
                 true, 1, {}},
        GridCase{"arrows_of_a_prepared_editor_go_to_the_grid",
                 [](G &f) {
                     // Before editing starts, both arrows go back to the grid, and the grid is
                     // still not editing.
                     f.Focus(0, f.a);
                     G::Key(Qt::Key_Left);
                     G::Key(Qt::Key_Down);
                 },
                 false, 0, {VK_LEFT, VK_DOWN}},
        GridCase{"a_prepared_editor_hands_the_clipboard_keys_over",
                 [](G &f) {
                     // Ctrl+C and Ctrl+V go back to the grid as 'C' and 'V'. Delete neither starts
                     // editing nor is handed back.
                     f.Focus(0, f.a);
                     G::Key(Qt::Key_C, Qt::ControlModifier);
                     G::Key(Qt::Key_V, Qt::ControlModifier);
                     G::Key(Qt::Key_Delete);
                 },
                 false, 0, {'C', 'V'}},
        GridCase{"left_inside_the_text_moves_the_caret",
                 [](G &f) {
                     // '12' leaves the caret at 2. Left moves it to 1, and '3' makes '132' with
                     // the caret at 2. Two Lefts reach 0 inside the text. The third Left has
                     // nowhere to go and is handed to the grid.
                     f.Focus(0, f.a);
                     G::Type("12");
                     G::Key(Qt::Key_Left);
                     G::Type("3");
                     G::Key(Qt::Key_Left);
                     G::Key(Qt::Key_Left);
                     G::Key(Qt::Key_Left);
                 },
                 true, 132, {VK_LEFT}},
        GridCase{"right_at_the_end_goes_to_the_grid",
                 [](G &f) {
                     // After '5' the caret is at the end, so Right goes to the grid. Escape is
                     // handed back too, and the editor still holds 5.
                     f.Focus(0, f.a);
                     G::Type("5");
                     G::Key(Qt::Key_Right);
                     G::Key(Qt::Key_Escape);
                 },
                 true, 5, {VK_RIGHT, VK_ESCAPE}},
        GridCase{"read_only_starts_nothing",
                 [](G &f) {
                     // With SetUpdatable(false) on f.data, neither a digit nor Backspace starts
                     // editing, and no key is handed back.
                     f.data.SetUpdatable(false);
                     f.Focus(0, f.a);
                     G::Type("5");
                     G::Key(Qt::Key_Backspace);
                 },
                 false, 0, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NumberCellEditor, ConvertsCellValuesToNumbers)
{
    TQXNumberCellEditor editor;
    EXPECT_TRUE(editor.GetEditValue().IsEmpty()) << "no control yet";
    // InitEditor creates the control that the raw-text checks below read.
    editor.InitEditor();
    // The edit shows each value as a number with no decimals. Empty, null, non-numeric text and a
    // boolean give 0. -7.2 shows raw '7' with the sign kept apart, and the text '12.7' rounds to
    // 13.
    const struct {
        TQXValue value;
        QString raw;
    } cases[] = {{TQXValue(), "0"},         {TQXValue::Null(), "0"},  {TQXValue(42), "42"},
                 {TQXValue(-7.2), "7"},      {TQXValue(QStringLiteral("12.7")), "13"},
                 {TQXValue(QStringLiteral("abc")), "0"}, {TQXValue(true), "0"}};
    for (const auto &c : cases) {
        editor.SetEditValue(c.value);
        EXPECT_EQ(editor.GetControl()->GetRawText(), c.raw) << c.value.DebugString().toStdString();
        // Whatever kind came in, the value is read back as a Double.
        EXPECT_TRUE(editor.GetEditValue().Kind() == TQXValueKind::Double);
    }
    editor.SetEditValue(TQXValue(1234));
    EXPECT_EQ(editor.GetControl()->GetDisplayText(), "1,234");
    EXPECT_EQ(editor.GetEditValue().AsDouble(), 1234);
    // The control is changed directly, and Reset brings back 1234 from the last SetEditValue.
    editor.GetControl()->SetValue(5);
    editor.Reset();
    EXPECT_EQ(editor.GetEditValue().AsDouble(), 1234) << "reset shows the value again";
    // Clear is expected to keep 1234, like Clear on an Edit without null in the Null table.
    editor.Clear();
    EXPECT_EQ(editor.GetEditValue().AsDouble(), 1234) << "the grid's number edit is never empty";
}

TEST(NumberCellEditor, IsMadeByNameAndSaysItsKind)
{
    // Registration has to come before CreateCellEditor looks up the name.
    RegisterCellEditors();
    QObject owner;
    TQXGridCellEditor *editor = TQXGridView::CreateCellEditor(&owner, QStringLiteral("Number"));
    // qobject_cast gives null if the created editor is of another class, and the ASSERT then stops
    // the test before the calls below.
    ASSERT_NE(qobject_cast<TQXNumberCellEditor *>(editor), nullptr);
    EXPECT_EQ(editor->GetDisplayName(), "number");
    EXPECT_FALSE(editor->HasButton());
    EXPECT_FALSE(editor->NeedMask());
    // The internal variant reports IsInternal and shares the display name 'number'.
    TQXInternalNumberCellEditor internal;
    EXPECT_TRUE(internal.IsInternal());
    EXPECT_EQ(internal.GetDisplayName(), "number");
}

} // namespace
