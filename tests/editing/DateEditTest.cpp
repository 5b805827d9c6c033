// The date edit: what keys do to its elements, caret, date and null state; its formats; what it
// draws; its calendar drop-down; the date cell editor in a grid; and the in-place editor on
// Qt's date-time edit.
#include "editing/EditingFixture.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/editing/DateCellEditor.h>
#include <qxgrids/editing/DateEdit.h>
#include <qxgrids/editing/DateList.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridFactories.h>
#include <qxgrids/host/DropDownWindow.h>

#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QImage>
#include <QScreen>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

using namespace QXGrids;
using QXTest::EditingFixture;

namespace {

// The year a two-digit input completes to: the current century's.
int Century() { return QDate::currentDate().year() / 100 * 100; }
// A short year input completed by the current year's leading digits.
QString Completed(const char *input)
{
    // The current year's leading digits fill up to four digits. If the current year were 2031, "9"
    // would give "203" + "9" = "2039" and "25" would give "20" + "25" = "2025".
    const QString digits = QString::fromLatin1(input);
    return QString::number(QDate::currentDate().year()).left(4 - digits.size()) + digits;
}

// Counts what the edit reports; ISO separators ("-") whatever the machine's settings.
class Edit : public TQXDateEdit {
public:
    explicit Edit(QWidget *parent = nullptr) : TQXDateEdit(parent)
    {
        // Default format settings fix the separator to "-", so the expected texts hold on any
        // machine.
        SetFormatSettings(TQXFormatSettings());
        // Every reported change bumps changes. Tests reset it after their setup so that changes
        // made while building the edit do not count.
        OnChange = [this](TQXDateEdit *) { ++changes; };
    }
    int changes = 0;
};

void Key(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(w, key, modifiers);
}
void Type(QWidget *w, const char *text) { QTest::keyClicks(w, QString::fromLatin1(text)); }
// Presses the right arrow n times, moving the caret n number elements to the right; n = 0 presses
// nothing.
void Right(QWidget *w, int n = 1)
{
    for (int i = 0; i < n; ++i)
        Key(w, Qt::Key_Right);
}

struct KeyCase {
    const char *name;
    std::function<void(Edit &)> setup;  // after the date 2024-01-31 in "yyyy/mm/dd"
    std::function<void(Edit &)> keys;
    QString text;
    // Separators are elements too, so in "yyyy/mm/dd" the numbers are at indices 0, 2 and 4 and
    // the separators at 1 and 3.
    int caret;  // element index: 0 year, 2 month, 4 day
    QDate date;
    bool null = false;
    bool inRange = true;  // false: a date shown as given, outside the range
};

void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class DateKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(DateKeys, EditTheElements)
{
    const KeyCase &c = GetParam();
    Edit e;
    // Every case starts from "2024-01-31" in the default format, with the caret on the year.
    e.SetDate(QDate(2024, 1, 31));
    if (c.setup)
        c.setup(e);
    // The keys run after the optional setup, which may change the date, range or read-only state
    // first.
    c.keys(e);
    EXPECT_EQ(e.GetText(), c.text);
    EXPECT_EQ(e.GetCaret(), c.caret);
    EXPECT_EQ(e.GetDate(), c.date);
    EXPECT_EQ(e.IsNull(), c.null);
    // The caret always stands on a number, and the date within the range.
    EXPECT_TRUE(e.GetElement(e.GetCaret()).IsNumber());
    EXPECT_EQ(e.GetDate() >= e.GetMinDate() && e.GetDate() <= e.GetMaxDate(), c.inRange);
}

// Builds a setup that swaps the starting date, for cases that need a month other than January.
auto Shows(QDate date) { return [date](Edit &e) { e.SetDate(date); }; }

INSTANTIATE_TEST_SUITE_P(
    Typing, DateKeys,
    testing::Values(
        KeyCase{"a_short_year_takes_the_century",
                nullptr,
                [](Edit &e) {
                    // Two digits in the four-digit year stay pending until the caret leaves. Right
                    // then completes them with the current century (Century() + 25) and moves the
                    // caret to the month (index 2).
                    Type(&e, "25");
                    Right(&e);
                },
                QString::number(Century() + 25) + "-01-31", 2, QDate(Century() + 25, 1, 31)},
        KeyCase{"a_partial_input_shows_padded_and_waits", nullptr, [](Edit &e) { Type(&e, "25"); }, "0025-01-31", 0,
                QDate(2024, 1, 31)},
        KeyCase{"four_year_digits_take_at_once", nullptr, [](Edit &e) { Type(&e, "1985"); }, "1985-01-31", 0,
                QDate(1985, 1, 31)},
        KeyCase{"month_1_then_3_is_the_single_input_3",
                nullptr,
                [](Edit &e) {
                    // "1" then "3": 13 is no month, so the 3 starts a fresh input. The text shows
                    // March, but the date stays in January while the caret remains on the month.
                    Right(&e);
                    Type(&e, "13");
                },
                "2024-03-31", 2, QDate(2024, 1, 31)},
        KeyCase{"month_3_takes_when_the_caret_leaves",
                nullptr,
                [](Edit &e) {
                    // Leaving the month with Right takes the pending 3, so the date becomes
                    // 2024-03-31 and the caret moves to the day (4).
                    Right(&e);
                    Type(&e, "13");
                    Right(&e);
                },
                "2024-03-31", 4, QDate(2024, 3, 31)},
        KeyCase{"a_day_31_is_refused_in_april",
                Shows(QDate(2024, 4, 10)),
                [](Edit &e) {
                    // On the day of 2024-04-10, "3" then "1" would make 31, which April lacks, so
                    // only the trailing 1 is kept, shown padded as "01". The date itself stays at
                    // the 10th.
                    Right(&e, 2);
                    Type(&e, "31");
                },
                "2024-04-01", 4, QDate(2024, 4, 10)},
        KeyCase{"the_refused_day_leaves_its_last_digit",
                Shows(QDate(2024, 4, 10)),
                [](Edit &e) {
                    // When the caret tries to leave, the kept 1 is taken, giving 2024-04-01. The
                    // caret stays at 4 because the day is the last number.
                    Right(&e, 2);
                    Type(&e, "31");
                    Right(&e);
                },
                "2024-04-01", 4, QDate(2024, 4, 1)},
        KeyCase{"february_clamps_the_day",
                nullptr,
                [](Edit &e) {
                    // "02" fills the two-digit month, so it is taken at once without moving the
                    // caret. Day 31 is then clamped to 29, the last day of February in 2024.
                    Right(&e);
                    Type(&e, "02");
                },
                "2024-02-29", 2, QDate(2024, 2, 29)},
        KeyCase{"a_zero_day_is_dropped",
                nullptr,
                [](Edit &e) {
                    // A lone 0 on the day is no day; leaving with Left throws it away and shows
                    // the old 31 again.
                    Right(&e, 2);
                    Type(&e, "0");
                    Key(&e, Qt::Key_Left);
                },
                "2024-01-31", 2, QDate(2024, 1, 31)},
        KeyCase{"delete_empties", nullptr, [](Edit &e) { Key(&e, Qt::Key_Delete); }, "", 0, QDate(2024, 1, 31), true},
        KeyCase{"a_digit_brings_the_date_back",
                nullptr,
                [](Edit &e) {
                    // Delete from the day empties the edit. The next digit brings the text back
                    // with the caret on the year (index 0), holding "1" as a pending input shown
                    // as "0001", while the date stays unchanged.
                    Right(&e, 2);
                    Key(&e, Qt::Key_Delete);
                    Type(&e, "1");
                },
                "0001-01-31", 0, QDate(2024, 1, 31)},
        KeyCase{"arrows_do_nothing_while_null",
                nullptr,
                [](Edit &e) {
                    // While null, Right and separators neither move the caret nor show anything.
                    Key(&e, Qt::Key_Delete);
                    Right(&e);
                    Type(&e, "-");
                },
                "", 0, QDate(2024, 1, 31), true},
        KeyCase{"separators_move_to_the_next_number", nullptr, [](Edit &e) { Type(&e, "-"); }, "2024-01-31", 2,
                QDate(2024, 1, 31)},
        KeyCase{"every_separator_character_moves", nullptr, [](Edit &e) { Type(&e, "/:"); }, "2024-01-31", 4,
                QDate(2024, 1, 31)},
        KeyCase{"the_last_separator_wraps_to_the_first", nullptr, [](Edit &e) { Type(&e, "-/."); }, "2024-01-31", 0,
                QDate(2024, 1, 31)},
        KeyCase{"a_whole_date_with_separators", nullptr, [](Edit &e) { Type(&e, "2023/02/28"); }, "2023-02-28", 4,
                QDate(2023, 2, 28)},
        KeyCase{"right_stops_at_the_last_number", nullptr, [](Edit &e) { Right(&e, 5); }, "2024-01-31", 4,
                QDate(2024, 1, 31)},
        KeyCase{"home_and_end",
                nullptr,
                [](Edit &e) {
                    Key(&e, Qt::Key_End);
                    Type(&e, "5");
                    Key(&e, Qt::Key_Home);
                },
                "2024-01-05", 0, QDate(2024, 1, 5)},
        KeyCase{"a_year_past_max_starts_again",
                [](Edit &e) { e.SetMaxDate(QDate(2200, 12, 31)); },
                [](Edit &e) { Type(&e, "2300"); },
                "0000-01-31", 0, QDate(2024, 1, 31)},
        // The whole calendar is the default range: a date of the 1980s keeps its year.
        KeyCase{"changing_the_day_keeps_an_old_year",
                Shows(QDate(1985, 5, 1)),
                [](Edit &e) {
                    Right(&e, 2);
                    Type(&e, "02");
                },
                "1985-05-02", 4, QDate(1985, 5, 2)},
        KeyCase{"years_far_back_and_ahead", nullptr,
                [](Edit &e) {
                    // "0001" fills the year and is taken at once as year 1. Delete empties the
                    // edit, and "9999" then both restores it and fills the year, giving the
                    // calendar's last year.
                    Type(&e, "0001");
                    Key(&e, Qt::Key_Delete);
                    Type(&e, "9999");
                },
                "9999-01-31", 0, QDate(9999, 1, 31)},
        // An application's range limits what is typed, not what is shown.
        KeyCase{"a_narrow_range_shows_a_date_outside",
                [](Edit &e) {
                    // The minimum is set before the date, so a date below it is shown as given and
                    // the range check of the test is expected to fail.
                    e.SetMinDate(QDate(2000, 1, 1));
                    e.SetDate(QDate(1985, 5, 1));
                },
                [](Edit &) {}, "1985-05-01", 0, QDate(1985, 5, 1), false, false},
        KeyCase{"a_narrow_range_limits_a_typed_date",
                [](Edit &e) {
                    e.SetMinDate(QDate(2000, 1, 1));
                    e.SetDate(QDate(1985, 5, 1));
                },
                [](Edit &e) {
                    // Typing the day turns 1985-05-01 into 1985-05-02, which lies below the
                    // minimum and is pulled up to 2000-01-01.
                    Right(&e, 2);
                    Type(&e, "02");
                },
                "2000-01-01", 4, QDate(2000, 1, 1)},
        KeyCase{"read_only_takes_no_typing",
                [](Edit &e) { e.SetReadOnly(true); },
                [](Edit &e) {
                    // Read-only refuses digits and Delete, but the "-" separator still moves the
                    // caret to the month (index 2).
                    Type(&e, "19");
                    Key(&e, Qt::Key_Delete);
                    Type(&e, "-");
                },
                "2024-01-31", 2, QDate(2024, 1, 31)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DateEdit, ReportsChangesOfTheDateAndTheNullState)
{
    Edit e;
    e.SetDate(QDate(2024, 1, 31));
    e.changes = 0;
    // On the month, "1" is a pending input equal to the current month, yet it counts as a change
    // because Commit would take it.
    Right(&e);
    Type(&e, "1");
    EXPECT_EQ(e.changes, 1) << "typed input is a change: a commit takes it";
    // Leaving the month takes the pending 1, which is still January, so nothing new is reported.
    Right(&e);
    EXPECT_EQ(e.changes, 1) << "the same month again";
    Key(&e, Qt::Key_Right);
    // On the day, "0" and then "9" each report a change, bringing the count from 1 to 3. The date
    // becomes 2024-01-09.
    Type(&e, "09");
    EXPECT_EQ(e.changes, 3) << "one for each digit";
    Key(&e, Qt::Key_Delete);
    EXPECT_EQ(e.changes, 4);
    Key(&e, Qt::Key_Delete);
    EXPECT_EQ(e.changes, 4) << "null already";
    Type(&e, "2");
    EXPECT_EQ(e.changes, 5) << "back from the null state";
    // After the "2" from null the date is still 2024-01-09, so setting that same date reports
    // nothing.
    e.SetDate(QDate(2024, 1, 9));
    EXPECT_EQ(e.changes, 5) << "the same date";
    e.SetMinDate(QDate(2024, 6, 1));
    EXPECT_EQ(e.GetDate(), QDate(2024, 6, 1)) << "a new bound pulls the date onto it";
    EXPECT_EQ(e.changes, 6);
}

TEST(DateEdit, CommitTakesTheTypedInput)
{
    Edit e;
    e.SetDate(QDate(2024, 1, 31));
    Type(&e, "19");
    // Commit takes the pending "19" on the year, as leaving the element would, completing it to
    // Century() + 19. The caret does not move.
    e.Commit();
    EXPECT_EQ(e.GetDate(), QDate(Century() + 19, 1, 31));
    EXPECT_EQ(e.GetCaret(), 0);
}

// --- Formats ---------------------------------------------------------------------------------------------------

struct FormatCase {
    QString format;
    QString text;  // of 2024-03-05
    // Expected digit counts, in order, of the number elements only; separators are skipped.
    QList<int> numbers;  // the digits of each number element
};

void PrintTo(const FormatCase &c, std::ostream *os) { *os << '"' << c.format.toStdString() << '"'; }

class DateFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(DateFormats, CutTheFormatIntoElements)
{
    const FormatCase &c = GetParam();
    Edit e;
    e.SetFormat(c.format);
    e.SetDate(QDate(2024, 3, 5));
    EXPECT_EQ(e.GetText(), c.text);
    QList<int> numbers;
    for (int i = 0; i < e.GetElementCount(); ++i)
        if (e.GetElement(i).IsNumber())
            numbers << static_cast<const TQXDateEdit::TNumber &>(e.GetElement(i)).Digits;
    EXPECT_EQ(numbers, c.numbers);
    // A new format always puts the caret back on the first element.
    EXPECT_EQ(e.GetCaret(), 0);
}

// Single letters ("d/m/y") give two-digit elements padded with spaces, as in " 5- 3-24". Outer
// spaces, capitals and a doubled separator are accepted, while a space inside the format is
// refused (see the bad formats below). An empty format falls back to the default.
INSTANTIATE_TEST_SUITE_P(Texts, DateFormats,
                         testing::Values(FormatCase{"yyyy/mm/dd", "2024-03-05", {4, 2, 2}},
                                         FormatCase{"yy/mm/dd", "24-03-05", {2, 2, 2}},
                                         FormatCase{"mm/dd/yyyy", "03-05-2024", {2, 2, 4}},
                                         FormatCase{"mm/dd/yy", "03-05-24", {2, 2, 2}},
                                         FormatCase{"dd/mm/yyyy", "05-03-2024", {2, 2, 4}},
                                         FormatCase{"dd/mm/yy", "05-03-24", {2, 2, 2}},
                                         FormatCase{"d/m/y", " 5- 3-24", {2, 2, 2}},
                                         // Runs of three or more are two digits, padded with zeros.
                                         FormatCase{"ddd/mmmm/yyy", "05-03-2024", {2, 2, 4}},
                                         FormatCase{"dddddd", "05", {2}},
                                         FormatCase{"  YYYY//MM/DD ", "2024-03-05", {4, 2, 2}},
                                         FormatCase{"", "2024-03-05", {4, 2, 2}}));

TEST(DateEdit, PredefinedFormatsAndTheDefault)
{
    EXPECT_EQ(TQXDateEdit::PredefinedFormats(),
              QStringList({"yyyy/mm/dd", "yy/mm/dd", "mm/dd/yyyy", "mm/dd/yy", "dd/mm/yyyy", "dd/mm/yy"}));
    Edit e;
    EXPECT_EQ(e.GetFormat(), "yyyy/mm/dd");
    EXPECT_EQ(e.GetMinDate(), QDate(1, 1, 1));
    EXPECT_EQ(e.GetMaxDate(), QDate(9999, 12, 31));
    // With no date set, the edit shows its minimum date, year 1.
    EXPECT_EQ(e.GetDate(), e.GetMinDate());
    EXPECT_EQ(e.GetPaddingLeft(), 2);
}

TEST(DateEdit, AThreeLetterDayTakesTwoDigits)
{
    Edit e;
    e.SetFormat(QStringLiteral("ddd/mm/yyyy"));
    e.SetDate(QDate(2024, 3, 5));
    // The three-letter day element holds two digits, so "17" fills it and is taken at once.
    Type(&e, "17");
    EXPECT_EQ(e.GetDate(), QDate(2024, 3, 17));
    EXPECT_EQ(e.GetText(), "17-03-2024");
}

// Two digits fill a short year element: they complete to the current century, never to a year
// of the first century.
TEST(DateEdit, AShortYearElementTakesTheCentury)
{
    Edit e;
    e.SetFormat(QStringLiteral("dd/mm/yy"));
    e.SetDate(QDate(2024, 3, 5));
    // Two separators move the caret from the day to the year. "07" fills the two-digit year and
    // completes to the current century, never to year 7.
    Type(&e, "//07");
    EXPECT_EQ(e.GetDate(), QDate(Century() + 7, 3, 5));
    EXPECT_EQ(e.GetText(), "05-03-07");
    // A single digit waits until the caret leaves. Left then completes it with the current year's
    // leading three digits, giving Completed("9").
    Type(&e, "9");
    Key(&e, Qt::Key_Left);
    EXPECT_EQ(e.GetDate(), QDate(Completed("9").toInt(), 3, 5));
}

TEST(DateEdit, SeparatorsOfItsOwnOrOfTheSettings)
{
    Edit e;
    e.SetDate(QDate(2024, 3, 5));
    // The edit's own separator is ignored while the system separator is in use, which is the
    // default, so the settings' "-" still shows.
    e.SetSeparator(QLatin1Char('.'));
    EXPECT_EQ(e.GetText(), "2024-03-05") << "the settings' separator first";
    e.SetUseSystemSeparator(false);
    EXPECT_EQ(e.GetText(), "2024.03.05");
    TQXFormatSettings settings;
    settings.ShortDateFormat = QStringLiteral("dd.mm.yy");
    // Through the settings' short date format, "." is accepted as a separator, although SetFormat
    // refuses the same character (see the bad formats below).
    e.SetFormatSettings(settings);
    e.SetUseSystemFormat(true);
    EXPECT_EQ(e.GetText(), "05.03.24") << "the settings' short date format";
}

struct BadFormat {
    QString format;
    QString message;
};

class BadDateFormats : public testing::TestWithParam<BadFormat> {};

TEST_P(BadDateFormats, RaiseAndKeepTheFormat)
{
    Edit e;
    e.SetDate(QDate(2024, 3, 5));
    try {
        // SetFormat must throw; reaching the next line records a failure instead of passing
        // silently.
        e.SetFormat(GetParam().format);
        ADD_FAILURE() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
    // A refused format leaves both the previous format and the shown text untouched.
    EXPECT_EQ(e.GetFormat(), "yyyy/mm/dd");
    EXPECT_EQ(e.GetText(), "2024-03-05");
}

// The message names the first character refused. For the format with a time part, that character
// is a space, hence the double space in its message.
INSTANTIATE_TEST_SUITE_P(Texts, BadDateFormats,
                         testing::Values(BadFormat{"yyyy-mm-dd", "Invalid format character: -"},
                                         BadFormat{"-", "Invalid format character: -"},
                                         BadFormat{"dd.mm.yyyy", "Invalid format character: ."},
                                         BadFormat{"yyyy/mm/dd hh", "Invalid format character:  "},
                                         BadFormat{"Yyyy/Mm/Dx", "Invalid format character: x"}));

// --- Mouse and pixels ------------------------------------------------------------------------------------------

TEST(DateEdit, APressPutsTheCaretOnTheNumberAtOrLeftOfIt)
{
    Edit e;
    e.SetDate(QDate(2024, 3, 5));
    const int y = e.height() / 2;
    // Click points are given in client coordinates and shifted by ClientOrigin into widget
    // coordinates.
    const QPoint origin = e.ClientOrigin();
    const int w = e.CharCell().width();
    const struct {
        int x;  // client x
        int caret;
    } cases[] = {{0, 0}, {e.ElementX(0) + w, 0}, {e.ElementX(1) + 1, 0}, {e.ElementX(2) + 1, 2},
                 {e.ElementX(4) + w, 4}, {e.width() - 4, 4}};
    for (const auto &c : cases) {
        QTest::mouseClick(&e, Qt::LeftButton, Qt::NoModifier, QPoint(c.x, y) + origin);
        EXPECT_EQ(e.GetCaret(), c.caret) << c.x;
    }
}

// The columns holding the highlight colour, and the ink (dark) columns outside it.
TEST(DateEdit, DrawsTheCaretElementHighlightedAndNothingWhenNull)
{
    Edit e;
    // A fixed size keeps the pixel positions used below predictable.
    e.resize(121, 21);
    e.SetDate(QDate(2024, 3, 5));
    Right(&e);
    const QImage image = e.grab().toImage();
    const QString path = QDir::temp().filePath(QStringLiteral("date-edit.png"));
    // Setting this environment variable saves a four-times enlarged picture for inspection; the
    // checks do not depend on it.
    if (qEnvironmentVariableIsSet("QX_SAVE_PICTURES"))
        image.scaled(image.size() * 4).save(path);
    const QColor highlight = e.palette().color(QPalette::Active, QPalette::Highlight);
    const int origin = e.ClientOrigin().x();
    int from = -1, to = -1, inkLeft = -1, inkRight = -1;
    // Columns are scanned left to right, skipping two rows at the top and bottom. Highlight pixels
    // extend from and to. A dark pixel (grey below 110) counts as ink only before any highlight is
    // found or more than one column past the highlight's end, so dark text on the highlight is
    // ignored.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 2; y < image.height() - 2; ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel == highlight) {
                if (from < 0)
                    from = x;
                to = x;
            } else if (qGray(pixel.rgb()) < 110 && (from < 0 || x > to + 1)) {
                if (inkLeft < 0)
                    inkLeft = x;
                inkRight = x;
            }
        }
    const int w = e.CharCell().width();
    // The highlight covers exactly the month's two character cells, from ElementX(2) to two widths
    // further.
    EXPECT_EQ(from, e.ElementX(2) + origin) << "the month is the caret";
    EXPECT_EQ(to, e.ElementX(2) + origin + 2 * w - 1);
    // Ink starts within the first character of the year, so the padding to its left stays empty.
    // It ends at or before ElementX(5), which lies past the day element.
    EXPECT_GE(inkLeft, e.ElementX(0) + origin) << "the year is drawn from the padding on";
    EXPECT_LT(inkLeft, e.ElementX(0) + origin + w);
    EXPECT_GT(inkRight, e.ElementX(4) + origin) << "the day after the month";
    EXPECT_LE(inkRight, e.ElementX(5) + origin);

    // In the null state every client pixel must be the edit's base colour: no text, no highlight
    // and no caret.
    e.SetNull();
    const QImage empty = e.grab().toImage();
    const QColor base = e.GetColor();
    const QRect inside = e.ClientRect().translated(e.ClientOrigin());
    for (int x = inside.left(); x <= inside.right(); ++x)
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            ASSERT_EQ(empty.pixelColor(x, y), base) << x << "," << y;
}

// --- The calendar ------------------------------------------------------------------------------------------------

// A date edit focused in an active window.
struct Shown {
    // Builds a window with one date edit showing 2024-03-05 and focuses it. Whether the window
    // became active is stored in active, and each test asserts on it before relying on keyboard
    // focus or popups.
    Shown()
    {
        window.resize(300, 120);
        edit = new Edit(&window);
        edit->setGeometry(20, 20, 121, 21);
        edit->SetDate(QDate(2024, 3, 5));
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
        edit->setFocus();
        // Clears the change from the constructor's SetDate so cases count only their own changes.
        edit->changes = 0;
    }
    // Keys go where a keyboard sends them: to the open popup, else to the focus.
    static QWidget *Receiver()
    {
        // An open popup receives keys before the focus widget, as a real keyboard would deliver
        // them.
        QWidget *popup = QApplication::activePopupWidget();
        return popup != nullptr ? popup : QApplication::focusWidget();
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Receiver(), key, modifiers);
    }
    QWidget *Popup() const { return QApplication::activePopupWidget(); }

    QWidget window;
    Edit *edit = nullptr;
    bool active = false;
};

struct CalendarCase {
    const char *name;
    // Runs after Alt+Down has opened the calendar on 2024-03-05.
    std::function<void(Shown &)> script;  // after Alt+Down opened the calendar on 2024-03-05
    bool open;
    QDate date;
    int changes;
};

void PrintTo(const CalendarCase &c, std::ostream *os) { *os << c.name; }

class DateCalendar : public testing::TestWithParam<CalendarCase> {};

TEST_P(DateCalendar, OpensAcceptsAndRestores)
{
    const CalendarCase &c = GetParam();
    Shown s;
    ASSERT_TRUE(s.active);
    int drops = 0, closes = 0;
    s.edit->OnDropDown = [&](TQXDateEdit *) { ++drops; };
    s.edit->OnCloseUp = [&](TQXDateEdit *) { ++closes; };
    // Alt+Down opens the calendar and reports one drop-down. The popup's top must equal the edit's
    // bottom in global coordinates.
    Shown::Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(s.edit->GetDroppedDown());
    ASSERT_NE(s.Popup(), nullptr);
    EXPECT_EQ(s.Popup()->geometry().top(), s.edit->mapToGlobal(QPoint(0, s.edit->height())).y())
        << "right below the edit";
    EXPECT_EQ(s.edit->GetCalendar()->selectedDate(), QDate(2024, 3, 5));
    EXPECT_EQ(drops, 1);
    c.script(s);
    EXPECT_EQ(s.edit->GetDroppedDown(), c.open);
    EXPECT_EQ(s.Popup() != nullptr, c.open);
    EXPECT_EQ(s.edit->GetDate(), c.date);
    EXPECT_EQ(s.edit->changes, c.changes);
    // A closed calendar reports exactly one close-up, whether or not it took its date.
    EXPECT_EQ(closes, c.open ? 0 : 1);
    EXPECT_EQ(QApplication::focusWidget(), s.edit) << "the focus stays in the edit";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DateCalendar,
    testing::Values(
        CalendarCase{"enter_accepts_the_calendars_date",
                     [](Shown &) {
                         // Right moves the calendar one day to 03-06 and Down a week to 03-13.
                         // Return accepts that date as one change and closes.
                         Shown::Press(Qt::Key_Right);
                         Shown::Press(Qt::Key_Down);
                         Shown::Press(Qt::Key_Return);
                     },
                     false, QDate(2024, 3, 13), 1},
        CalendarCase{"page_down_moves_a_month",
                     [](Shown &) {
                         // PageDown moves a month to 04-05 and Left a day to 04-04; Enter accepts
                         // as Return does.
                         Shown::Press(Qt::Key_PageDown);
                         Shown::Press(Qt::Key_Left);
                         Shown::Press(Qt::Key_Enter);
                     },
                     false, QDate(2024, 4, 4), 1},
        CalendarCase{"escape_restores",
                     [](Shown &) {
                         // Up moves a week back, but Escape closes and keeps 2024-03-05 with no
                         // change.
                         Shown::Press(Qt::Key_Up);
                         Shown::Press(Qt::Key_Escape);
                     },
                     false, QDate(2024, 3, 5), 0},
        CalendarCase{"alt_up_accepts",
                     [](Shown &) {
                         // Up moves 03-05 back seven days to 02-27 (2024 has a 29th of February).
                         // Alt+Up closes and accepts, as Return does.
                         Shown::Press(Qt::Key_Up);
                         Shown::Press(Qt::Key_Up, Qt::AltModifier);
                     },
                     false, QDate(2024, 2, 27), 1},
        CalendarCase{"navigation_keys_leave_it_open", [](Shown &) { Shown::Press(Qt::Key_End); }, true,
                     QDate(2024, 3, 5), 0},
        // Characters go on to the edit while the calendar is open.
        CalendarCase{"typing_edits_the_date", [](Shown &) { QTest::keyClicks(Shown::Receiver(), "1999"); }, true,
                     QDate(1999, 3, 5), 4},
        CalendarCase{"a_click_on_a_day_picks_it",
                     [](Shown &s) {
                         // Finds the day table inside the calendar widget and clicks the middle of
                         // the cell showing "15"; a single click picks the day and closes.
                         auto *table = s.edit->GetCalendar()->findChild<QTableView *>();
                         ASSERT_NE(table, nullptr);
                         QModelIndex day;
                         for (int row = 0; row < table->model()->rowCount(); ++row)
                             for (int col = 0; col < table->model()->columnCount(); ++col) {
                                 const QModelIndex i = table->model()->index(row, col);
                                 if (i.data().toString() == "15")
                                     day = i;
                             }
                         ASSERT_TRUE(day.isValid());
                         const QPoint at = table->visualRect(day).center();
                         QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                     },
                     false, QDate(2024, 3, 15), 1},
        CalendarCase{"a_press_outside_closes_without_accepting",
                     [](Shown &s) {
                         // Down first moves the calendar's selection, so an unchanged date proves
                         // the outside press took nothing. The press goes straight to the popup
                         // because an open popup gets every mouse press.
                         Shown::Press(Qt::Key_Down);
                         QWidget *popup = s.Popup();
                         const QPoint global = s.window.mapToGlobal(QPoint(280, 10));
                         QMouseEvent press(QEvent::MouseButtonPress, popup->mapFromGlobal(global), global,
                                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                         QApplication::sendEvent(popup, &press);
                     },
                     false, QDate(2024, 3, 5), 0},
        CalendarCase{"leaving_closes_without_accepting",
                     [](Shown &s) {
                         // A focus-out sent to the edit closes the calendar without taking its
                         // date, even after Down moved the selection.
                         Shown::Press(Qt::Key_Down);
                         QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                         QApplication::sendEvent(s.edit, &out);
                     },
                     false, QDate(2024, 3, 5), 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DateEditCalendar, AKeySentToTheEditItselfStillReachesTheCalendar)
{
    Shown s;
    ASSERT_TRUE(s.active);
    // DropDown opens the calendar without a key press. Keys sent to the edit instead of the popup
    // still move the calendar (Right to 03-06) and accept it.
    s.edit->DropDown();
    Key(s.edit, Qt::Key_Right);
    Key(s.edit, Qt::Key_Return);
    EXPECT_FALSE(s.edit->GetDroppedDown());
    EXPECT_EQ(s.edit->GetDate(), QDate(2024, 3, 6));
}

TEST(DateEditCalendar, OpensAboveAnEditAtTheScreensBottom)
{
    Shown s;
    ASSERT_TRUE(s.active);
    const QRect screen = s.window.screen()->availableGeometry();
    // The window is moved so its bottom row is the screen's last usable row, and the edit sits at
    // the window's bottom. processEvents lets the moves take effect before the calendar measures
    // the room below.
    s.window.move(screen.left() + 10, screen.bottom() - s.window.height() + 1);
    s.edit->move(20, s.window.height() - s.edit->height());
    QCoreApplication::processEvents();
    s.edit->DropDown();
    ASSERT_NE(s.Popup(), nullptr);
    const QRect popup = s.Popup()->geometry();
    EXPECT_EQ(popup.bottom() + 1, s.edit->mapToGlobal(QPoint(0, 0)).y()) << "right above the edit";
    EXPECT_EQ(popup.left(), s.edit->mapToGlobal(QPoint(0, 0)).x());
    // Closing without accepting leaves no popup open after the test.
    s.edit->CloseUp(false);
}

TEST(DateEditCalendar, ANullEditOpensOnTodayAndTakesThePickedDate)
{
    Shown s;
    ASSERT_TRUE(s.active);
    s.edit->SetNull();
    s.edit->changes = 0;
    s.edit->DropDown();
    // A null edit has no date to show, so the calendar opens on today. CloseUp(true) then takes
    // that date as one change.
    EXPECT_EQ(s.edit->GetCalendar()->selectedDate(), QDate::currentDate());
    s.edit->CloseUp(true);
    EXPECT_FALSE(s.edit->IsNull());
    EXPECT_EQ(s.edit->GetDate(), QDate::currentDate());
    EXPECT_EQ(s.edit->changes, 1);
}

// --- The cell editor in a grid -----------------------------------------------------------------------------------

TQXValue Day(int y, int m, int d) { return TQXValue(TQXDateTime::FromDate(y, m, d)); }
TQXValue Stamp(int y, int m, int d, int h, int min)
{
    return TQXValue(TQXDateTime::FromQDateTime(QDateTime(QDate(y, m, d), QTime(h, min))));
}

// Column A edits dates; row 0 holds 1985-05-01 unless a case stores another value.
struct DateGrid : EditingFixture {
    DateGrid()
    {
        // Row 0 of column A starts as a plain date, and A is given the date cell editor.
        data.SetData(0, 0, Day(1985, 5, 1));
        a->SetEditor(&date);
    }
    TQXGridDateEditor *Control() const { return date.GetControl(); }
    TQXValue StoredValue() const { return data.GetData(0, 0); }
    // The calendar button of the focused cell, in the grid's window.
    QPoint Button() const
    {
        (void)grid->grab();  // lays out and draws the button
        // Returns (-1, -1) when the focused cell has no editor button, which the test checks.
        auto *cell = dynamic_cast<TQXGridDataCellElement *>(grid->GetCellView(grid->GetBody(), grid->GetFocusedIndex()));
        if (cell == nullptr || cell->GetEditorButtonWidth() <= 0)
            return QPoint(-1, -1);
        const QRect bounds = grid->GetCellBounds(grid->GetFocusedIndex());
        // The point lies halfway across the editor's button, which sits just left of the cell's
        // own button of width GetButtonWidth.
        const QPoint at(bounds.right() - cell->GetButtonWidth() - cell->GetEditorButtonWidth() / 2, bounds.center().y());
        // The point is mapped into the window because the press is sent to the window handle.
        return grid->mapTo(grid->window(), at);
    }
    TQXDateTimeCellEditor date;
};

struct GridCase {
    const char *name;
    std::function<void(DateGrid &)> script;
    bool editing;
    QString shown;      // what the editor shows (when active)
    // Keys the editor passed back to the grid, in order. Ctrl+C is recorded as 'C'.
    QList<int> heard;   // keys handed back to the grid
    TQXValue stored;    // row 0 of A afterwards
};

void PrintTo(const GridCase &c, std::ostream *os) { *os << c.name; }

class DateCells : public testing::TestWithParam<GridCase> {};

TEST_P(DateCells, StartByTypingAndCommitDates)
{
    const GridCase &c = GetParam();
    DateGrid f;
    ASSERT_TRUE(f.active);
    c.script(f);
    EXPECT_EQ(f.grid->IsEditing(), c.editing);
    if (c.editing) {
        EXPECT_EQ(f.Control()->GetText(), c.shown);
    }
    EXPECT_EQ(f.heard, c.heard);
    EXPECT_TRUE(TQXValue::Equals(f.StoredValue(), c.stored))
        << f.StoredValue().DebugString().toStdString() << " vs " << c.stored.DebugString().toStdString();
    // This holds in every case, including those where no edit started.
    EXPECT_EQ(EditingFixture::Focused(), f.Control()) << "the editor keeps the focus";
}

using G = DateGrid;

void Commit(G &f)
{
    // Return is handed back to the grid, so VK_RETURN appears in heard. The explicit Commit then
    // writes the editor's value to the data.
    G::Key(Qt::Key_Return);
    f.grid->Commit();
}

INSTANTIATE_TEST_SUITE_P(
    Grid, DateCells,
    testing::Values(
        GridCase{"a_digit_starts_on_the_year",
                 [](G &f) {
                     // A digit on a focused cell starts the edit and becomes the first, still
                     // pending input on the year. The stored value is untouched until a commit.
                     f.Focus(0, f.a);
                     G::Type("2");
                 },
                 true, "0002-05-01", {}, Day(1985, 5, 1)},
        GridCase{"enter_commits_the_date",
                 [](G &f) {
                     f.Focus(0, f.a);
                     G::Type("2024/03/05");
                     Commit(f);
                 },
                 true, "2024-03-05", {VK_RETURN}, Day(2024, 3, 5)},
        GridCase{"a_changed_day_keeps_1985",
                 [](G &f) {
                     // Two separators move from the year to the day; "02" changes only the day, so
                     // 1985 is kept.
                     f.Focus(0, f.a);
                     G::Type("/");
                     G::Type("/");
                     G::Type("02");
                     Commit(f);
                 },
                 true, "1985-05-02", {VK_RETURN}, Day(1985, 5, 2)},
        GridCase{"a_typed_input_is_committed",
                 [](G &f) {
                     // "-" moves to the month, and "7" stays pending there until Commit takes it.
                     f.Focus(0, f.a);
                     G::Type("-");
                     G::Type("7");
                     Commit(f);
                 },
                 true, "1985-07-01", {VK_RETURN}, Day(1985, 7, 1)},
        GridCase{"a_changed_date_keeps_the_time_of_day",
                 [](G &f) {
                     // The stored value has a time of day. "-02" moves to the month and picks
                     // February, which clamps day 31 to 29, and the commit keeps 13:45.
                     f.data.SetData(0, 0, Stamp(2024, 1, 31, 13, 45));
                     f.Focus(0, f.a);
                     G::Type("-02");
                     Commit(f);
                 },
                 true, "2024-02-29", {VK_RETURN}, Stamp(2024, 2, 29, 13, 45)},
        GridCase{"delete_commits_an_unassigned_value",
                 [](G &f) {
                     // Delete empties the editor, and the commit stores an unassigned value, not a
                     // null one.
                     f.Focus(0, f.a);
                     G::Key(Qt::Key_Delete);
                     Commit(f);
                 },
                 true, "", {VK_RETURN}, TQXValue()},
        GridCase{"a_cyrillic_letter_starts", [](G &f) { f.Focus(0, f.a); G::TypeChar(QChar(0x0436)); }, true,
                 "1985-05-01", {}, Day(1985, 5, 1)},
        GridCase{"a_composition_starts",
                 [](G &f) {
                     // A finished composition starts the editor, and its character reaches the
                     // year as input, as the expected "0001" shows.
                     f.Focus(0, f.a);
                     G::Compose(QString(QChar(0xFF11)), QString(QChar(0xFF11)));
                 },
                 true, "0001-05-01", {}, Day(1985, 5, 1)},
        GridCase{"keys_of_a_prepared_editor_go_to_the_grid",
                 [](G &f) {
                     // Focus alone leaves the editor prepared but not editing. Arrows, Backspace
                     // and Ctrl+C go back to the grid and start nothing.
                     f.Focus(0, f.a);
                     G::Key(Qt::Key_Left);
                     G::Key(Qt::Key_Down);
                     G::Key(Qt::Key_Backspace);
                     G::Key(Qt::Key_C, Qt::ControlModifier);
                 },
                 false, "", {VK_LEFT, VK_DOWN, VK_BACK, 'C'}, Day(1985, 5, 1)},
        GridCase{"left_and_right_move_between_the_elements_and_leave_at_the_ends",
                 [](G &f) {
                     // Right twice goes from the year to the day, and the third Right leaves the
                     // editor and is handed back. Left does the same in the other direction.
                     // Escape is heard too, but nothing was committed, so the stored date stays.
                     f.Focus(0, f.a);
                     G::Type("1");
                     G::Key(Qt::Key_Right);
                     G::Key(Qt::Key_Right);
                     G::Key(Qt::Key_Right);
                     G::Key(Qt::Key_Left);
                     G::Key(Qt::Key_Left);
                     G::Key(Qt::Key_Left);
                     G::Key(Qt::Key_Escape);
                 },
                 true, Completed("1") + "-05-01", {VK_RIGHT, VK_LEFT, VK_ESCAPE}, Day(1985, 5, 1)},
        GridCase{"read_only_starts_nothing",
                 [](G &f) {
                     // With data that cannot be updated, neither a digit nor Delete starts an
                     // edit.
                     f.data.SetUpdatable(false);
                     f.Focus(0, f.a);
                     G::Type("5");
                     G::Key(Qt::Key_Delete);
                 },
                 false, "", {}, Day(1985, 5, 1)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DateCellEditor, ATextThatIsNoDateShowsNullAndCommitsNothing)
{
    DateGrid f;
    ASSERT_TRUE(f.active);
    // A text that is not a date opens the editor null with an empty edit value. After a digit and
    // then Delete, the commit still stores nothing.
    f.data.SetData(0, 0, TQXValue(QStringLiteral("no date")));
    f.Focus(0, f.a);
    f.grid->ShowEditor(false);
    ASSERT_TRUE(f.grid->IsEditing());
    EXPECT_TRUE(f.Control()->IsNull());
    EXPECT_TRUE(f.date.GetEditValue().IsEmpty());
    G::Type("1");
    EXPECT_FALSE(f.Control()->IsNull());
    G::Key(Qt::Key_Delete);
    Commit(f);
    EXPECT_TRUE(f.StoredValue().IsEmpty()) << f.StoredValue().DebugString().toStdString();
}

TEST(DateCellEditor, AltDownOpensTheCalendarAndEnterWritesItsDate)
{
    DateGrid f;
    ASSERT_TRUE(f.active);
    f.Focus(0, f.a);
    // Alt+Down both starts the edit and opens the calendar, and the grid hears none of it.
    G::Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(f.grid->IsEditing()) << "opening starts the edit";
    ASSERT_TRUE(f.Control()->GetDroppedDown());
    EXPECT_EQ(f.heard, QList<int>());
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    const QRect cell = f.grid->GetCellBounds(f.grid->GetFocusedIndex());
    // The calendar hangs one pixel below the cell's bounds, which lie lower than the bottom of the
    // shorter editor control.
    EXPECT_EQ(popup->geometry().top(), f.grid->mapToGlobal(cell.bottomLeft()).y() + 1) << "right below the cell";
    EXPECT_GT(popup->geometry().top(), f.Control()->mapToGlobal(QPoint(0, f.Control()->height())).y())
        << "not below the shorter editor";
    // Right moves the calendar from 1985-05-01 to 05-02, and Return accepts. That counts as an
    // edit, so the commit stores it.
    QTest::keyClick(popup, Qt::Key_Right);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(f.Control()->GetDroppedDown());
    EXPECT_EQ(f.Control()->GetDate(), QDate(1985, 5, 2));
    EXPECT_TRUE(f.date.GetEdited()) << "the picked date is an edit";
    Commit(f);
    EXPECT_TRUE(TQXValue::Equals(f.StoredValue(), Day(1985, 5, 2)));
}

TEST(DateCellEditor, TheCalendarOpensAboveACellAtTheScreensBottom)
{
    DateGrid f;
    ASSERT_TRUE(f.active);
    f.Focus(0, f.a);
    const QRect screen = f.grid->screen()->availableGeometry();
    const QRect cell = f.grid->GetCellBounds(f.grid->GetFocusedIndex());
    // The cell's bottom a few pixels above the screen's.
    const int top = screen.bottom() - 4 - (f.grid->mapToGlobal(cell.bottomLeft()).y() - f.grid->geometry().top());
    f.grid->move(f.grid->x(), top);
    QCoreApplication::processEvents();
    G::Key(Qt::Key_Down, Qt::AltModifier);
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    const QRect placed = popup->geometry();
    EXPECT_EQ(placed.bottom() + 1, f.grid->mapToGlobal(cell.topLeft()).y()) << "right above the cell";
    EXPECT_GE(placed.top(), screen.top());
    // Closes without accepting so no popup outlives the test.
    f.Control()->CloseUp(false);
}

TEST(DateCellEditor, TheCalendarButtonTogglesTheCalendar)
{
    DateGrid f;
    ASSERT_TRUE(f.active);
    f.Focus(0, f.a);
    // ShowEditor(true) acts like a press on the calendar button: the first call starts the edit
    // and opens the calendar, and the second closes it.
    f.grid->ShowEditor(true);
    ASSERT_TRUE(f.grid->IsEditing());
    EXPECT_TRUE(f.Control()->GetDroppedDown()) << "the button opens";
    f.grid->ShowEditor(true);
    EXPECT_FALSE(f.Control()->GetDroppedDown()) << "and closes";
}

// A press on the cell's own button while the calendar is open closes it; the press, delivered
// again to the grid, does not open it again.
TEST(DateCellEditor, APressOnItsButtonClosesTheOpenCalendar)
{
    DateGrid f;
    ASSERT_TRUE(f.active);
    f.Focus(0, f.a);
    f.grid->ShowEditor(true);
    ASSERT_TRUE(f.Control()->GetDroppedDown());
    const QPoint button = f.Button();
    ASSERT_GE(button.x(), 0) << "the editing cell shows its calendar button";
    QWindow *window = f.grid->window()->windowHandle();
    // The press and release go through the window handle, so Qt's popup handling sees them as it
    // would a real click. The open popup takes the press first, and the grid then gets it again.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, button);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, button);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.Control()->GetDroppedDown());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(f.Control()->GetDate(), QDate(1985, 5, 1)) << "closed without accepting";
}

TEST(DateCellEditor, ConvertsCellValuesToDates)
{
    TQXDateTimeCellEditor editor;
    EXPECT_TRUE(editor.GetEditValue().IsEmpty()) << "no control yet";
    // Every case below reuses one control; InitEditor creates it.
    editor.InitEditor();
    const struct {
        TQXValue value;
        QString shown;
    } cases[] = {{TQXValue(), ""},
                 {TQXValue::Null(), ""},
                 {Day(1985, 5, 1), "1985-05-01"},
                 {Stamp(2024, 2, 29, 23, 59), "2024-02-29"},
                 {TQXValue(QStringLiteral("2001-09-09")), "2001-09-09"},
                 {TQXValue(2.0), "1900-01-01"},
                 {TQXValue(QStringLiteral("abc")), ""},
                 {TQXValue(1e9), ""}};
    for (const auto &c : cases) {
        // Settings are set back to their defaults before each value, so every case is read with
        // "-" separators.
        editor.GetControl()->SetFormatSettings(TQXFormatSettings());
        editor.SetEditValue(c.value);
        EXPECT_EQ(editor.GetControl()->GetText(), c.shown) << c.value.DebugString().toStdString();
        EXPECT_EQ(editor.GetEditValue().IsEmpty(), c.shown.isEmpty());
    }
    // The value itself while its date is unchanged, to the last fraction.
    const TQXValue odd(TQXDateTime(45000.123456789));
    editor.SetEditValue(odd);
    EXPECT_EQ(editor.GetEditValue().AsDateTime().Days, 45000.123456789);
    editor.GetControl()->SetDate(QDate(2000, 1, 1));
    editor.Reset();
    EXPECT_EQ(editor.GetEditValue().AsDateTime().Days, 45000.123456789) << "reset shows the value again";
}

TEST(DateCellEditor, TheRangeIsTheWholeCalendarUnlessNarrowed)
{
    TQXDateTimeCellEditor editor;
    EXPECT_EQ(editor.GetMinDate(), QDate(1, 1, 1));
    EXPECT_EQ(editor.GetMaxDate(), QDate(9999, 12, 31));
    // A minimum set before InitEditor is passed on to the control. A value below it is still shown
    // and returned unchanged.
    editor.SetMinDate(QDate(2000, 1, 1));
    editor.InitEditor();
    EXPECT_EQ(editor.GetControl()->GetMinDate(), QDate(2000, 1, 1));
    editor.SetEditValue(Day(1985, 5, 1));
    EXPECT_EQ(editor.GetControl()->GetDate(), QDate(1985, 5, 1)) << "shown as it is";
    EXPECT_TRUE(TQXValue::Equals(editor.GetEditValue(), Day(1985, 5, 1)));
}

TEST(DateCellEditor, IsMadeByNameAndSaysItsKind)
{
    RegisterCellEditors();
    QObject owner;
    TQXGridCellEditor *editor = TQXGridView::CreateCellEditor(&owner, QStringLiteral("Date"));
    ASSERT_NE(qobject_cast<TQXDateTimeCellEditor *>(editor), nullptr);
    EXPECT_EQ(editor->GetDisplayName(), "date");
    // The date editor carries a calendar button. The internal variant reports the same kind.
    EXPECT_TRUE(editor->HasButton());
    EXPECT_EQ(editor->GetButton(), ButtonCalendar);
    TQXInternalDateTimeCellEditor internal;
    EXPECT_TRUE(internal.IsInternal());
    EXPECT_EQ(internal.GetDisplayName(), "date");
}

// --- On Qt's date-time edit --------------------------------------------------------------------------------------

struct InDateCase {
    const char *name;
    std::function<void(QWidget *)> input;
    bool starts;
};

void PrintTo(const InDateCase &c, std::ostream *os) { *os << c.name; }

class InDateKeys : public testing::TestWithParam<InDateCase> {};

TEST_P(InDateKeys, AsksToStartWhenTypedIntoWhilePrepared)
{
    const InDateCase &c = GetParam();
    QWidget window;
    auto *editor = new TQXGridInDateEditor(&window);
    // A zero size is the prepared state, over no cell. Input that would edit asks to start once.
    editor->setGeometry(0, 0, 0, 0);
    int starts = 0;
    editor->OnStarted = [&] { ++starts; };
    c.input(editor);
    EXPECT_EQ(starts, c.starts ? 1 : 0);
    // Over a cell it is editing: typing asks nothing.
    editor->setGeometry(0, 0, 120, 20);
    starts = 0;
    c.input(editor);
    EXPECT_EQ(starts, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, InDateKeys,
    testing::Values(InDateCase{"a_digit", [](QWidget *w) { Type(w, "5"); }, true},
                    InDateCase{"backspace", [](QWidget *w) { Key(w, Qt::Key_Backspace); }, true},
                    InDateCase{"a_cyrillic_letter",
                               [](QWidget *w) {
                                   // A key press with no key code and only text, as a layout
                                   // without a Qt key for the character sends it.
                                   QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x0436)));
                                   QApplication::sendEvent(w, &press);
                               },
                               true},
                    InDateCase{"a_composition",
                               [](QWidget *w) {
                                   // A composition in progress followed by an empty event that
                                   // ends it; together they count as input.
                                   QInputMethodEvent composing(QStringLiteral("x"), {});
                                   QApplication::sendEvent(w, &composing);
                                   QInputMethodEvent done;
                                   QApplication::sendEvent(w, &done);
                               },
                               true},
                    InDateCase{"an_arrow", [](QWidget *w) { Key(w, Qt::Key_Left); }, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GridInDateEditor, TheCheckBoxIsTheNullState)
{
    TQXGridInDateEditor editor;
    editor.SetValue(Day(2024, 3, 5));
    EXPECT_FALSE(editor.IsNull());
    EXPECT_TRUE(TQXValue::Equals(editor.GetValue(), Day(2024, 3, 5)));
    // Unchecking the box makes the editor null with an empty value. SetValue unchecks it for null
    // and checks it again for a date.
    editor.GetCheckBox()->setChecked(false);
    EXPECT_TRUE(editor.IsNull());
    EXPECT_TRUE(editor.GetValue().IsEmpty());
    editor.SetValue(TQXValue::Null());
    EXPECT_FALSE(editor.GetCheckBox()->isChecked());
    editor.SetValue(Day(1985, 5, 1));
    EXPECT_TRUE(editor.GetCheckBox()->isChecked());
    EXPECT_EQ(editor.date(), QDate(1985, 5, 1));
}

} // namespace
