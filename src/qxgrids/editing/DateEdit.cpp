/*
 * Shows a date as a row of elements built from a format string, number elements and separators,
 * with a caret on one number. Typed digits gather in the caret's number and, once complete or
 * committed, rebuild the date, clamped to the calendar and the edit's range. A calendar window
 * opens on Alt+Up, Alt+Down or DropDown, and every close of it comes back through CalendarClosed,
 * which stores the picked date. The null state shows no text and keeps the last date for typing to
 * start from. The grid form adds a prepared state: typing asks its owner to start (OnStarted), a
 * shown value is not reported as a change, and errors go to the hosting control's Guard.
 */
#include "DateEdit.h"
#include "DateList.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/drawing/Font.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/styles/ViewStyles.h>

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <exception>

namespace QXGrids {

namespace {

// True only for Ctrl with neither Shift nor Alt held: Ctrl+C passes, Ctrl+Shift+C does not.
bool CtrlAlone(TShiftState shift) { return (shift & (ssShift | ssAlt | ssCtrl)) == TShiftState(ssCtrl); }

// The digit a character types: ASCII and the other scripts' decimal digits alike.
bool DigitOf(QChar c, int &digit)
{
    if (!c.isDigit())
        return false;
    // digitValue gives the digit in its own script, so an Arabic-Indic five gives 5; the range
    // check turns away any character whose value lies outside 0..9.
    digit = c.digitValue();
    return digit >= 0 && digit <= 9;
}

// Typing any of these moves the caret to the next number (EditChar), whatever separator the format
// shows.
bool IsSeparatorChar(QChar c) { return c == u'-' || c == u'.' || c == u'/' || c == u':'; }

// The Qt key of the navigation keys an open calendar takes.
Qt::Key CalendarKey(int key)
{
    // DropDownKey resends the mapped key to the calendar as a Qt key event; Key_unknown means the
    // calendar does not take the key.
    switch (key) {
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_UP: return Qt::Key_Up;
    case VK_DOWN: return Qt::Key_Down;
    default: return Qt::Key_unknown;
    }
}

} // namespace

// --- Elements ----------------------------------------------------------------------------------------------------

QString TQXDateEdit::TNumber::GetText() const
{
    // Gathered input shows in place of the value. Longer text keeps its rightmost digits, so year
    // 2025 in two digits shows "25"; shorter text is padded, so day 5 shows "05" with padding and
    // " 5" without.
    const QString text = Input.isEmpty() ? QString::number(Value) : Input;
    if (text.size() >= Digits)
        return text.right(Digits);
    return text.rightJustified(Digits, Padding ? QLatin1Char('0') : QLatin1Char(' '));
}

const QStringList &TQXDateEdit::PredefinedFormats()
{
    // The first entry is the format used when the chosen one is empty after trimming.
    static const QStringList formats = {QStringLiteral("yyyy/mm/dd"), QStringLiteral("yy/mm/dd"),
                                        QStringLiteral("mm/dd/yyyy"), QStringLiteral("mm/dd/yy"),
                                        QStringLiteral("dd/mm/yyyy"), QStringLiteral("dd/mm/yy")};
    return formats;
}

// --- The edit ----------------------------------------------------------------------------------------------------

TQXDateEdit::TQXDateEdit(QWidget *parent)
    : TQXCustomControl(parent)
    , FWindow(new TQXDateListWindow(this))
{
    SetOpaque(true);
    SetClientEdge(2);
    setAttribute(Qt::WA_InputMethodEnabled);
    resize(121, 21);
    // FDate starts at the lower bound, so the numbers have a date to show before any is set.
    FDate = FMinDate;
    // The window and its calendar both ask to close through CloseUp, so every close passes through
    // FWindow->CloseUp and ends in CalendarClosed.
    FWindow->OnRequestCloseUp = [this](bool accept) { CloseUp(accept); };
    FWindow->OnCloseUp = [this](bool accept) { CalendarClosed(accept); };
    FWindow->GetCalendar()->OnRequestCloseUp = [this](TQXDateList *, bool accept) { CloseUp(accept); };
    // The character cell size is needed to lay out and paint the elements Rebuild makes.
    MeasureChars();
    Rebuild();
}

// The window would report its closing to a half-destroyed edit.
TQXDateEdit::~TQXDateEdit()
{
    FWindow->OnRequestCloseUp = nullptr;
    FWindow->OnCloseUp = nullptr;
    // Deleted here, while the edit's members still exist.
    delete FWindow;
}

const TQXFormatSettings &TQXDateEdit::GetFormatSettings() const
{
    // Without settings of its own the edit follows the library's defaults.
    return FSettings ? *FSettings : TQXFormatSettings::Default();
}

void TQXDateEdit::SetFormatSettings(const TQXFormatSettings &value)
{
    // The format and the separator may come from the settings, so the elements are rebuilt.
    FSettings = value;
    Rebuild();
}

TQXDateList *TQXDateEdit::GetCalendar() const { return FWindow->GetCalendar(); }

bool TQXDateEdit::GetDroppedDown() const { return FWindow->IsOpen(); }

// --- Format and elements -----------------------------------------------------------------------------------------

// The format is read in runs of equal characters: "/" a separator, "d" and "m" two digits
// (one letter pads with spaces, more with zeros), "y" two digits up to "yy" and four from
// "yyy" (zeros from "yyyy"). The settings' own short date format may hold other separators.
void TQXDateEdit::Rebuild()
{
    // While loading, properties arrive one by one; Loaded rebuilds once at the end.
    if (IsLoading())
        return;
    const TQXFormatSettings &settings = GetFormatSettings();
    QString format = (FUseSystemFormat ? settings.ShortDateFormat : FFormat).trimmed();
    if (format.isEmpty())
        format = PredefinedFormats().first();
    const QString separator = FUseSystemSeparator ? QString(settings.DateSeparator) : QString(FSeparator);
    std::vector<std::unique_ptr<TElement>> elements;
    // Each pass takes one run of equal characters, ignoring case. With the system format
    // "dd.MM.yyyy" gives a padded day, a "." separator, a padded month and a four-digit padded
    // year; with the edit's own format the "." throws.
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i].toLower();
        qsizetype j = i + 1;
        while (j < format.size() && format[j].toLower() == c)
            ++j;
        const int run = int(j - i);
        if (c == u'/') {
            elements.push_back(std::make_unique<TSeperator>(separator));
        } else if (c == u'd' || c == u'm') {
            // A day or month is always two digits: "d" pads with spaces, "dd" and longer runs with
            // zeros.
            elements.push_back(std::make_unique<TNumber>(c == u'd' ? TPart::Day : TPart::Month, 2, run >= 2));
        } else if (c == u'y') {
            // "y" gives two digits padded with spaces, "yy" two padded with zeros, "yyy" four
            // padded with spaces, "yyyy" and more four padded with zeros.
            elements.push_back(std::make_unique<TNumber>(TPart::Year, run <= 2 ? 2 : 4, run == 2 || run >= 4));
        } else if (FUseSystemFormat && !c.isLetter()) {
            // The whole run becomes a separator as written, so "--" stays "--".
            elements.push_back(std::make_unique<TSeperator>(format.mid(i, run)));
        } else {
            // Throwing before FElements is replaced leaves the old elements in place; SetFormat
            // then restores the old format as well.
            throw Exception(QStringLiteral("Invalid format character: ") + format[i]);
        }
        i = j;
    }
    for (size_t i = 0; i < elements.size(); ++i)
        elements[i]->Index = int(i);
    FElements = std::move(elements);
    Fill();
    // Fill drops any typed input, so the caret restarts on the first number.
    FCaret = FirstNumber();
    update();
}

void TQXDateEdit::Loaded() { Rebuild(); }

// Every number shows its part of the date; typed input is dropped.
void TQXDateEdit::Fill()
{
    // Runs in the null state too, so the numbers always hold FDate; a year element keeps the full
    // year, and GetText cuts it to its digits.
    for (const auto &element : FElements) {
        if (!element->IsNumber())
            continue;
        auto *number = static_cast<TNumber *>(element.get());
        switch (number->Part()) {
        case TPart::Year: number->Value = FDate.year(); break;
        case TPart::Month: number->Value = FDate.month(); break;
        default: number->Value = FDate.day(); break;
        }
        number->Input.clear();
    }
}

void TQXDateEdit::MeasureChars()
{
    // One cell width fits the widest digit or common separator, so ElementX and Paint can place
    // every character at a fixed step.
    const QFontMetrics metrics(font());
    int w = 0;
    for (QChar c : QStringLiteral("0123456789-./:"))
        w = std::max(w, metrics.horizontalAdvance(c));
    FWChar = w;
    FHChar = metrics.height();
}

void TQXDateEdit::SetFormat(const QString &value)
{
    const QString old = FFormat;
    FFormat = value;
    try {
        Rebuild();
    } catch (...) {
        // The old format comes back before rethrowing, so format and elements stay in step.
        FFormat = old;
        throw;
    }
}

void TQXDateEdit::SetSeparator(QChar value)
{
    FSeparator = value;
    Rebuild();
}

void TQXDateEdit::SetUseSystemFormat(bool value)
{
    FUseSystemFormat = value;
    Rebuild();
}

void TQXDateEdit::SetUseSystemSeparator(bool value)
{
    FUseSystemSeparator = value;
    Rebuild();
}

TQXDateEdit::TNumber *TQXDateEdit::Number(int index) const
{
    // Null for an index outside the elements or one that is a separator.
    if (index < 0 || index >= int(FElements.size()) || !FElements[size_t(index)]->IsNumber())
        return nullptr;
    return static_cast<TNumber *>(FElements[size_t(index)].get());
}

int TQXDateEdit::FirstNumber() const
{
    for (int i = 0; i < int(FElements.size()); ++i)
        if (FElements[size_t(i)]->IsNumber())
            return i;
    // With no number at all the caret still lands on index 0.
    return 0;
}

int TQXDateEdit::LastNumber() const
{
    for (int i = int(FElements.size()) - 1; i >= 0; --i)
        if (FElements[size_t(i)]->IsNumber())
            return i;
    return 0;
}

QString TQXDateEdit::GetText() const
{
    QString text;
    // Null shows as an empty string; otherwise the elements joined, for example "2025/03/07".
    if (FNull)
        return text;
    for (const auto &element : FElements)
        text += element->GetText();
    return text;
}

// In the null state there is no caret position, so it counts as both first and last.
bool TQXDateEdit::IsCaretFirst() const { return FNull || FCaret <= FirstNumber(); }

bool TQXDateEdit::IsCaretLast() const { return FNull || FCaret >= LastNumber(); }

int TQXDateEdit::ElementX(int index) const
{
    // Numbers take their digit count and separators their text length, each character FWChar wide.
    // With padding 2, FWChar 7 and "yyyy/mm/dd", the month starts at 2 + 4*7 + 7 = 37.
    int x = FPaddingLeft;
    for (int i = 0; i < index && i < int(FElements.size()); ++i) {
        const TElement &element = *FElements[size_t(i)];
        const int chars = element.IsNumber() ? static_cast<const TNumber &>(element).Digits : int(element.GetText().size());
        x += chars * FWChar;
    }
    return x;
}

// --- The date ----------------------------------------------------------------------------------------------------

QDate TQXDateEdit::Limited(const QDate &date) const
{
    // The range is the edit's bounds within the calendar's span. If the bounds cross, the date is
    // left as it is; otherwise with 2020-01-01 to 2020-12-31, 2021-05-05 becomes 2020-12-31.
    const QDate low = std::max(FMinDate, FirstDate());
    const QDate high = std::min(FMaxDate, LastDate());
    if (low > high)
        return date;
    return std::clamp(date, low, high);
}

void TQXDateEdit::SetDate(const QDate &value)
{
    // An invalid date stands for the null state.
    if (!value.isValid()) {
        SetNull();
        return;
    }
    // Leaving the null state is a change even when the date is the same.
    const bool changed = FNull || value != FDate;
    FNull = false;
    FDate = value;
    Fill();
    FCaret = FirstNumber();
    update();
    if (changed)
        Change();
}

void TQXDateEdit::SetNull()
{
    // FDate is kept, so typing after Delete starts from the last date.
    const bool changed = !FNull;
    FNull = true;
    Fill();
    FCaret = FirstNumber();
    update();
    if (changed)
        Change();
}

// A date the user made: held within the range.
void TQXDateEdit::StoreDate(const QDate &date, bool byUser)
{
    // Only the user's dates are clamped; the range setters pass the new bound as it is. The null
    // state and the caret are left alone.
    const QDate stored = byUser ? Limited(date) : date;
    const bool changed = stored != FDate;
    FDate = stored;
    Fill();
    update();
    if (changed)
        Change();
}

void TQXDateEdit::SetMinDate(const QDate &value)
{
    // Invalid or unchanged bounds are ignored; a date beyond the new bound moves onto it and
    // reports a change.
    if (!value.isValid() || value == FMinDate)
        return;
    FMinDate = value;
    if (FDate < FMinDate)
        StoreDate(FMinDate, false);
}

void TQXDateEdit::SetMaxDate(const QDate &value)
{
    if (!value.isValid() || value == FMaxDate)
        return;
    FMaxDate = value;
    if (FDate > FMaxDate)
        StoreDate(FMaxDate, false);
}

void TQXDateEdit::SetPaddingLeft(int value)
{
    // A negative padding counts as zero.
    FPaddingLeft = std::max(0, value);
    update();
}

void TQXDateEdit::SetReadOnly(bool value)
{
    FReadOnly = value;
    // Input methods stay on only while the edit is writable and its mode does not disable them.
    setAttribute(Qt::WA_InputMethodEnabled, !value && GetImeMode() != TQXImeMode::ImeDisable);
}

QColor TQXDateEdit::GetColor() const { return palette().color(QPalette::Active, QPalette::Base); }

void TQXDateEdit::SetColor(const QColor &value)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, value);
    setPalette(p);
    update();
}

// --- Typing and the caret ----------------------------------------------------------------------------------------

bool TQXDateEdit::Validate(const TNumber *number, const QString &input) const
{
    // A day is checked against the month FDate is in, so with FDate in February 2023, "30" fails.
    // A year passes anything up to the upper bound's year, 0 included.
    if (input.isEmpty())
        return false;
    const int value = input.toInt();
    switch (number->Part()) {
    case TPart::Month: return value >= 1 && value <= 12;
    case TPart::Day: return value >= 1 && value <= FDate.daysInMonth();
    default: return value <= FMaxDate.year();
    }
}

// A year typed short takes the current year's leading digits: "25" is 2025 in the 2000s.
int TQXDateEdit::InputValue(const TNumber *number, const QString &input) const
{
    // Short years take the current year's leading digits: in 2024, "25" gives 2025 and "7" gives
    // 2027; four digits stand as typed.
    if (number->Part() != TPart::Year || input.size() >= 4)
        return input.toInt();
    const QString current = QString::number(QDate::currentDate().year()).rightJustified(4, QLatin1Char('0'));
    return (current.left(4 - input.size()) + input).toInt();
}

// The date from the numbers: every element of the changed one's kind takes its value; a
// month or a day out of the calendar is clamped.
void TQXDateEdit::RebuildDate(const TNumber *from)
{
    // parts is indexed by a TPart's value, so Year, Month and Day must be 0, 1 and 2.
    int parts[3] = {FDate.year(), FDate.month(), FDate.day()};
    bool seen[3] = {false, false, false};
    for (const auto &element : FElements) {
        if (!element->IsNumber())
            continue;
        auto *number = static_cast<TNumber *>(element.get());
        // A format may show a part twice; every other element of the changed part copies its
        // value, and the first element of each part supplies the date.
        if (from != nullptr && number != from && number->Part() == from->Part())
            number->Value = from->Value;
        const int k = int(number->Part());
        if (!seen[k]) {
            parts[k] = number->Value;
            seen[k] = true;
        }
    }
    // A day the new month lacks is clamped: moving 31 January 2023 to month 2 gives 28 February.
    const int year = std::clamp(parts[0], FirstDate().year(), LastDate().year());
    const int month = std::clamp(parts[1], 1, 12);
    const int day = std::clamp(parts[2], 1, QDate(year, month, 1).daysInMonth());
    // As a user's date it is also held within the range.
    StoreDate(QDate(year, month, day), true);
}

void TQXDateEdit::CommitElement(TNumber *number)
{
    if (number == nullptr || number->Input.isEmpty())
        return;
    const QString input = number->Input;
    // Input is dropped whether or not it is valid; invalid input leaves the number showing its
    // value again.
    number->Input.clear();
    if (Validate(number, input)) {
        number->Value = InputValue(number, input);
        RebuildDate(number);
    }
    update();
}

void TQXDateEdit::Commit()
{
    // In the null state there is nothing typed to commit.
    if (!FNull)
        CommitElement(Number(FCaret));
}

void TQXDateEdit::PutCaret(int index)
{
    if (FNull || FElements.empty())
        return;
    // Moving off a number commits its input first, so leaving a month at "3" sets March.
    CommitElement(Number(FCaret));
    FCaret = std::clamp(index, 0, int(FElements.size()) - 1);
    update();
}

// By whole elements, onto the nearest number in the direction of the move (else back).
void TQXDateEdit::MoveCaret(int by)
{
    if (FNull || FElements.empty())
        return;
    const int count = int(FElements.size());
    const int start = std::clamp(FCaret + by, 0, count - 1);
    const int step = by < 0 ? -1 : 1;
    for (int i = start; i >= 0 && i < count; i += step)
        if (Number(i) != nullptr) {
            PutCaret(i);
            return;
        }
    for (int i = start; i >= 0 && i < count; i -= step)
        if (Number(i) != nullptr) {
            PutCaret(i);
            return;
        }
}

// To the next number, from the last back to the first.
void TQXDateEdit::NextNumber()
{
    // Wraps from the last number to the first.
    for (int i = FCaret + 1; i < int(FElements.size()); ++i)
        if (Number(i) != nullptr) {
            PutCaret(i);
            return;
        }
    PutCaret(FirstNumber());
}

// Every digit typed is a change, even one that only gathers input: the text shown changed, and
// a commit must take it.
void TQXDateEdit::TypeDigit(int digit)
{
    const QDate before = FDate;
    // Typing out of the null state starts from the held date, on the first number.
    if (FNull) {
        FNull = false;
        Fill();
        FCaret = FirstNumber();
    }
    TNumber *number = Number(FCaret);
    if (number == nullptr)
        return;
    const QString typed = QString::number(digit);
    const QString old = number->Input;
    // Input grows until it fills the number, then starts afresh. For a month, "1" then "2" gives
    // "12", full, so December; "1" then "3" gives "13", which fails, so "3" alone becomes the
    // input.
    const QString input = old.size() < number->Digits ? old + typed : typed;
    if (!Validate(number, input)) {
        // Even an invalid single digit is kept: a month's "0" waits for "05".
        number->Input = typed;
    } else if (input.size() < number->Digits) {
        number->Input = input;
    } else {
        number->Input.clear();
        number->Value = InputValue(number, input);
        RebuildDate(number);
    }
    update();
    // If the date moved, StoreDate has reported it already.
    if (FDate == before)
        Change();  // a new date has been reported already
}

void TQXDateEdit::EditChar(QChar c)
{
    int digit = 0;
    // Escape, as a character, closes the calendar without taking its date.
    if (c == QChar(0x1B)) {
        CloseUp(false);
    } else if (IsSeparatorChar(c)) {
        if (!FNull)
            NextNumber();
    } else if (DigitOf(c, digit)) {
        if (CanModify())
            TypeDigit(digit);
    }
}

void TQXDateEdit::EditKey(int &key, TShiftState shift)
{
    const bool alt = shift.testFlag(ssAlt);
    switch (key) {
    case VK_LEFT: MoveCaret(-1); break;
    case VK_RIGHT: MoveCaret(1); break;
    case VK_HOME: PutCaret(FirstNumber()); break;
    case VK_END: PutCaret(LastNumber()); break;
    // Delete empties the date when allowed and is consumed either way; the moving keys above leave
    // the key for their callers.
    case VK_DELETE:
        if (CanModify())
            SetNull();
        key = VK_NONE;
        break;
    case VK_UP:
    case VK_DOWN:
        if (alt) {
            if (GetDroppedDown())
                CloseUp(true);
            else
                DropDown(true);
            key = VK_NONE;
        }
        break;
    default:
        // Ctrl with a letter or digit is a command: it types nothing.
        if (CtrlAlone(shift) && ((key >= VK_A && key <= VK_Z) || (key >= VK_0 && key <= VK_9)))
            key = VK_NONE;
        break;
    }
}

// While the calendar is open, Enter and Escape close it, Alt+Up and Alt+Down accept, and the
// navigation keys move through it - before anyone else sees them.
bool TQXDateEdit::DropDownKey(int key, TShiftState shift)
{
    if (!GetDroppedDown())
        return false;
    const bool alt = shift.testFlag(ssAlt);
    if ((key == VK_RETURN || key == VK_ESCAPE) && !alt) {
        CloseUp(key == VK_RETURN);
        return true;
    }
    if ((key == VK_UP || key == VK_DOWN) && alt) {
        CloseUp(true);
        return true;
    }
    const Qt::Key navigation = CalendarKey(key);
    if (navigation == Qt::Key_unknown || alt)
        return false;
    // Only Ctrl is passed on, so Ctrl with a navigation key reaches the calendar; Alt with a
    // navigation key is not taken.
    const Qt::KeyboardModifiers modifiers = shift.testFlag(ssCtrl) ? Qt::ControlModifier : Qt::NoModifier;
    QKeyEvent press(QEvent::KeyPress, navigation, modifiers);
    QCoreApplication::sendEvent(GetCalendar(), &press);
    return true;
}

void TQXDateEdit::KeyDown(int &key, TShiftState shift)
{
    // The open calendar gets first claim; then the base handler, which may consume the key; then
    // the edit.
    if (DropDownKey(key, shift)) {
        key = VK_NONE;
        return;
    }
    TQXCustomControl::KeyDown(key, shift);
    if (key != VK_NONE)
        EditKey(key, shift);
}

void TQXDateEdit::KeyPress(QChar &key)
{
    // The base handler may consume the character by clearing it.
    TQXCustomControl::KeyPress(key);
    if (!key.isNull())
        EditChar(key);
}

bool TQXDateEdit::BindsKey(int key, TShiftState shift) const
{
    // The keys EditKey acts on itself; Up and Down only with Alt.
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_DELETE:
        return true;
    case VK_UP:
    case VK_DOWN:
        return shift.testFlag(ssAlt);
    default:
        return false;
    }
}

// --- Mouse and focus ---------------------------------------------------------------------------------------------

void TQXDateEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TQXCustomControl::MouseDown(button, shift, x, y);
    // A click focuses the edit and closes an open calendar, accepting its date.
    if (!hasFocus() && CanFocus())
        SetFocus();
    CloseUp(true);
    if (button != mbLeft || FNull)
        return;
    // The caret goes to the last number that starts at or left of the click; a click left of every
    // number takes the first.
    int at = FirstNumber();
    for (int i = 0; i < int(FElements.size()); ++i)
        if (Number(i) != nullptr && ElementX(i) <= x)
            at = i;
    PutCaret(at);
}

void TQXDateEdit::focusOutEvent(QFocusEvent *event)
{
    // Holds only while the base class handles the event; FocusChanged reads it to tell focus
    // moving to the calendar from leaving.
    FPopupFocus = event->reason() == Qt::PopupFocusReason;
    TQXCustomControl::focusOutEvent(event);
    FPopupFocus = false;
}

// Leaving closes the calendar without taking its date and keeps what was typed; the calendar
// opening is no leaving.
void TQXDateEdit::FocusChanged(bool focused)
{
    TQXCustomControl::FocusChanged(focused);
    if (!focused && !FPopupFocus) {
        // The calendar closes first, then half-typed input is committed.
        CloseUp(false);
        Commit();
    }
    update();
}

void TQXDateEdit::DropDown(bool)
{
    if (GetDroppedDown())
        return;
    // Typed input is committed so the calendar opens on the date shown.
    Commit();
    TQXDateList *calendar = GetCalendar();
    calendar->setDateRange(std::max(FMinDate, FirstDate()), std::min(FMaxDate, LastDate()));
    // From the null state the calendar opens on today.
    calendar->setSelectedDate(FNull ? QDate::currentDate() : FDate);
    // The open window hands its keys to this edit.
    FWindow->SetKeyTarget(this);
    FWindow->DropDown(DropDownAnchor(), FWindow->CalendarSize());
    if (OnDropDown)
        OnDropDown(this);
}

// The edit's own rectangle on screen; the grid form places the calendar on its cell instead.
QRect TQXDateEdit::DropDownAnchor() const { return QRect(mapToGlobal(QPoint(0, 0)), size()); }

void TQXDateEdit::CloseUp(bool accept) { FWindow->CloseUp(accept); }

// However the window closed: accepting takes the calendar's date.
void TQXDateEdit::CalendarClosed(bool accept)
{
    // Declined or read-only, the date stays, yet OnCloseUp still fires.
    if (accept && CanModify()) {
        const QDate picked = GetCalendar()->selectedDate();
        if (picked.isValid()) {
            const bool wasNull = FNull;
            const QDate before = FDate;
            FNull = false;
            StoreDate(picked, true);
            // StoreDate reports nothing when the date is unchanged, so leaving the null state onto
            // the same date is reported here.
            if (wasNull && FDate == before)
                Change();  // the same date, back from the null state
        }
    }
    if (OnCloseUp)
        OnCloseUp(this);
}

// --- Input method, painting --------------------------------------------------------------------------------------

// Committed text arrives as typed characters; a composition is not shown.
void TQXDateEdit::inputMethodEvent(QInputMethodEvent *event)
{
    TQXCustomControl::inputMethodEvent(event);
    const QString commit = event->commitString();
    // Each committed character goes through KeyPress, so digits type and separators move the
    // caret.
    for (QChar c : commit)
        KeyPress(c);
    event->accept();
}

QVariant TQXDateEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        // Input methods are offered only while the edit is writable, and are asked for digits
        // alone.
        return CanModify();
    case Qt::ImHints:
        return int(Qt::ImhDigitsOnly);
    case Qt::ImCursorRectangle: {
        // The caret element's first character cell, centred vertically and moved to widget
        // coordinates.
        const int top = (ClientHeight() - FHChar) / 2;
        return QRect(ElementX(FCaret), top, FWChar, FHChar).translated(ClientOrigin());
    }
    default:
        return TQXCustomControl::inputMethodQuery(query);
    }
}

void TQXDateEdit::changeEvent(QEvent *event)
{
    TQXCustomControl::changeEvent(event);
    // A new font changes the character cells, so they are measured again.
    if (event->type() == QEvent::FontChange)
        MeasureChars();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange ||
        event->type() == QEvent::PaletteChange)
        update();
}

void TQXDateEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

// Every character in a cell of its own, so the elements stand still while digits change; the
// caret's element last, on the highlight colours.
void TQXDateEdit::Paint(QPainter &painter, const QRect &)
{
    const QRect client = ClientRect();
    // The background is filled in the null state too, leaving an empty field.
    painter.fillRect(client, GetColor());
    if (FNull || FElements.empty())
        return;
    painter.setFont(font());
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const int top = client.y() + (client.height() - FHChar) / 2;
    const auto draw = [&](int index, bool caret) {
        const QString text = FElements[size_t(index)]->GetText();
        int x = client.x() + ElementX(index);
        painter.setPen(palette().color(group, caret ? QPalette::HighlightedText : QPalette::Text));
        for (QChar c : text) {
            const QRect cell(x, top, FWChar, FHChar);
            if (caret)
                painter.fillRect(cell, palette().color(group, QPalette::Highlight));
            painter.drawText(cell, Qt::AlignCenter, QString(c));
            x += FWChar;
        }
    };
    // The caret's element is drawn last so its highlight stays on top.
    for (int i = 0; i < int(FElements.size()); ++i)
        if (i != FCaret)
            draw(i, false);
    if (FCaret >= 0 && FCaret < int(FElements.size()))
        draw(FCaret, true);
}

// --- The in-place form -------------------------------------------------------------------------------------------

namespace {

// Backspace and every printable character start an edit, whatever the script.
bool TypesText(QChar c)
{
    // Backspace and printable characters count; other controls below 0x20 and DEL do not, and
    // every character up to 0xFF counts.
    const char16_t u = c.unicode();
    return u == 0x08 || (u >= 0x20 && u != 0x7F && (u <= 0xFF || c.isPrint()));
}

} // namespace

TQXGridDateEditor::TQXGridDateEditor(QWidget *parent) : TQXDateEdit(parent)
{
    // Drawn flush inside the cell and skipped by Tab.
    SetClientEdge(0);
    SetTabStop(false);
}

void TQXGridDateEditor::SetEditColumn(const TQXGridDataColumn *column)
{
    // Without a column, or with a column that has no font style, the font stays as it is.
    if (column == nullptr)
        return;
    if (const TQXFont *font = column->GetStyles()->GetFont())
        setFont(font->ToFont());
}

void TQXGridDateEditor::RequestStart()
{
    // FStarted is cleared before the handler runs, so it stays false unless the handler sets it.
    FStarted = false;
    if (OnStarted)
        OnStarted();
}

void TQXGridDateEditor::ShowDate(const QDate &date)
{
    // Showing a cell's value is not reported as a change (see Change).
    FShowing = true;
    if (date.isValid())
        SetDate(date);
    else
        SetNull();
    FShowing = false;
}

void TQXGridDateEditor::DropDown(bool capture)
{
    if (GetDroppedDown())
        return;
    // A prepared, writable editor asks to start first; only an active one opens the calendar, so a
    // read-only prepared one does nothing.
    if (!FStarted && CanModify())
        RequestStart();
    if (!GetEditing())
        return;
    TQXDateEdit::DropDown(capture);
}

QRect TQXGridDateEditor::DropDownAnchor() const
{
    // With no handler or an empty cell the calendar anchors on the edit itself.
    const QRect cell = OnCellRect ? OnCellRect() : QRect();
    return cell.isEmpty() ? TQXDateEdit::DropDownAnchor() : cell;
}

void TQXGridDateEditor::Change()
{
    if (!FShowing)
        TQXDateEdit::Change();
}

// The cell editor sees the key first; a prepared control starts on Backspace, opens the
// calendar on Alt+Up or Alt+Down, and otherwise leaves the key to the character it types.
void TQXGridDateEditor::KeyDown(int &key, TShiftState shift)
{
    if (DropDownKey(key, shift)) {
        key = VK_NONE;
        return;
    }
    TQXCustomControl::KeyDown(key, shift);
    if (key == VK_NONE)
        return;
    if (!GetEditing()) {
        // Alt+Up and Alt+Down reach EditKey even while prepared; DropDown then asks to start.
        const bool opens = shift.testFlag(ssAlt) && (key == VK_UP || key == VK_DOWN);
        if (key == VK_BACK && CanStart())
            RequestStart();
        if (!GetEditing() && !opens) {
            // A prepared editor swallows Backspace and Ctrl commands; other keys return untouched
            // for the grid.
            if (key == VK_BACK || CtrlAlone(shift))
                key = VK_NONE;
            return;
        }
    }
    EditKey(key, shift);
}

void TQXGridDateEditor::KeyPress(QChar &key)
{
    TQXCustomControl::KeyPress(key);
    if (key.isNull())
        return;
    // A printable character asks to start; if that made the editor active, the character is typed
    // as its first input.
    if (TypesText(key) && CanStart())
        RequestStart();
    if (GetEditing())
        EditChar(key);
}

void TQXGridDateEditor::ImeStartComposition()
{
    // Starting on composition lets the composed text arrive in an active editor.
    if (CanStart())
        RequestStart();
}

void TQXGridDateEditor::HandleError(const std::exception &error)
{
    auto *host = dynamic_cast<TQXCustomControl *>(parentWidget());
    // current_exception is non-null only inside a handler; then the error is rethrown inside the
    // hosting control's Guard so that control handles it, and otherwise the edit handles it
    // itself.
    const std::exception_ptr current = std::current_exception();
    if (host == nullptr || !current) {
        TQXDateEdit::HandleError(error);
        return;
    }
    host->Guard([&] { std::rethrow_exception(current); });
}

} // namespace QXGrids
