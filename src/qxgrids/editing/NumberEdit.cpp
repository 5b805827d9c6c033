/*
 * Implements a right-aligned number edit control and the variant that edits grid cells in place.
 * The value is kept as a raw text plus a separate sign. The raw text holds ASCII digits and, when
 * there are decimals, a '.' followed by exactly FPrecision digits. Where EnableNull allows it,
 * Clear and the delete keys leave it empty, which stands for no value. Typing, clipboard, spin
 * buttons and the input method change it only through SetRaw, SetSign or SetValue. These rebuild
 * the grouped display text and its position map, repaint, and then raise OnChange. The grid
 * variant starts editing on the first key, selects everything, and raises no OnChange while it
 * shows a cell's value.
 */
#include "NumberEdit.h"

#include <qxgrids/drawing/Font.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/host/HostClipboard.h>
#include <qxgrids/styles/ViewStyles.h>

#include <QApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOption>
#include <QTimerEvent>
#include <qdrawutil.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

namespace QXGrids {

namespace {

// The raw text always uses '.', because QString::number formats in the C locale. GetRawText and
// CopyToClipboard swap it for the settings' decimal separator.
constexpr QChar kPoint = QLatin1Char('.');  // the raw text's decimal separator, whatever is shown
constexpr int kMaxPrecision = 65535;

// Only Ctrl among Shift, Alt and Ctrl; other flags such as ssDouble are masked out. Ctrl+Shift
// fails, and Ctrl with a double-click flag passes.
bool CtrlAlone(TShiftState shift) { return (shift & (ssShift | ssAlt | ssCtrl)) == TShiftState(ssCtrl); }
bool ShiftAlone(TShiftState shift) { return (shift & (ssShift | ssAlt | ssCtrl)) == TShiftState(ssShift); }

// Digits, at most one "." and an optional sign, read without the process locale; the largest
// double when the digits outgrow it.
double ReadAscii(const QByteArray &ascii)
{
    double value = 0;
    // from_chars leaves value untouched on any error, so an unreadable text such as an empty one
    // reads as 0.
    const auto [end, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    (void)end;
    // A run of several hundred digits overflows; it becomes the largest double, carrying the sign
    // of a leading '-'.
    if (error == std::errc::result_out_of_range)
        value = ascii.startsWith('-') ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return std::isfinite(value) ? value : 0;
}

// A number as the user writes it: a sign, digits with group separators, a decimal separator
// and decimals. False for anything else.
bool ReadNumber(QStringView text, const TQXFormatSettings &settings, double &value)
{
    // Accepts an ASCII '-' or '+' or the Unicode minus sign; only the minus signs reach the ASCII
    // text. Group separators are skipped wherever they stand before the decimal separator once a
    // digit has been seen, so with ',' for grouping "1,2,3" reads as 123. The decimal separator is
    // tested first, so it wins if both separators are the same character.
    text = text.trimmed();
    QByteArray ascii;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+' || text[i] == QChar(0x2212))) {
        if (text[i] != u'+')
            ascii += '-';
        ++i;
    }
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            ascii += char(c.unicode());
            ++digits;
        } else if (c == settings.DecimalSeparator && !point) {
            ascii += '.';
            point = true;
        } else if (c == settings.ThousandSeparator && !point && digits > 0) {
            continue;
        } else {
            return false;
        }
    }
    // A sign or separator without digits, such as "-" alone, is not a number.
    if (digits == 0)
        return false;
    value = ReadAscii(ascii);
    return true;
}

} // namespace

// --- The edit ----------------------------------------------------------------------------------------------------

TQXNumberEdit::TQXNumberEdit(QWidget *parent) : TQXCustomControl(parent)
{
    // The control opens holding 0 rather than no value, since SetValue always writes at least one
    // digit.
    SetOpaque(true);
    SetClientEdge(2);
    setAttribute(Qt::WA_InputMethodEnabled);
    resize(121, 21);
    SetValue(0);
}

TQXNumberEdit::~TQXNumberEdit() = default;

const TQXFormatSettings &TQXNumberEdit::GetFormatSettings() const
{
    // Without settings of its own, the edit follows the shared default separators.
    return FSettings ? *FSettings : TQXFormatSettings::Default();
}

void TQXNumberEdit::SetFormatSettings(const TQXFormatSettings &value)
{
    // The separators appear in the display text, so it is rebuilt.
    FSettings = value;
    Rebuild();
    Refresh();
}

double TQXNumberEdit::GetValue() const
{
    if (IsNull())
        return 0;
    // Raw "12.50" with FSign -1 gives -12.5; no value reads as 0.
    return ReadAscii(FRaw.toLatin1()) * FSign;
}

void TQXNumberEdit::SetValue(double value)
{
    // A non-finite input becomes 0. The 'f' format with FPrecision decimals turns 3.14159 into
    // "3.14" at precision 2.
    if (!std::isfinite(value))
        value = 0;
    // Fixed notation of the magnitude: as long as its digits, never padded to a width.
    const QString raw = QString::number(std::fabs(value), 'f', FPrecision);
    // Counts the raw text as all zeros, adding one for the '.'. For -0.001 at precision 2 the raw
    // text is "0.00": 3 zeros + 1 = 4 = its size, so the sign stays positive and no "-0.00"
    // appears.
    const bool zero = raw.count(QLatin1Char('0')) + (FPrecision > 0 ? 1 : 0) == raw.size();
    const int sign = value < 0 && !zero ? -1 : 1;
    // Writing the number the edit already shows raises no OnChange. The caret still goes to the
    // end, and any selection is dropped.
    const bool changed = raw != FRaw || sign != FSign;
    FRaw = raw;
    FSign = sign;
    FSelecting = false;
    FCurr = int(FRaw.size());
    Rebuild();
    ShowCaret();
    Refresh();
    if (changed)
        Change();
}

void TQXNumberEdit::Clear()
{
    // Without EnableNull, Clear leaves the value unchanged.
    if (!FEnableNull)
        return;
    FSign = 1;
    FSelecting = false;
    SetRaw(QString(), 0);
}

double TQXNumberEdit::CheckValue(double value) const
{
    // Equal bounds (for example both 0) mean no range. With 0..100, 150 becomes 100 and -5 becomes
    // 0.
    if (FMinValue == FMaxValue)
        return value;
    if (value < FMinValue)
        return FMinValue;
    if (value > FMaxValue)
        return FMaxValue;
    return value;
}

QString TQXNumberEdit::GetRawText() const
{
    QString raw = FRaw;
    // Raw "1234.50" with ',' as the decimal separator gives "1234,50", with no group separators,
    // unlike the display text.
    if (FPrecision > 0 && !raw.isEmpty())
        raw[ZeroPos()] = GetFormatSettings().DecimalSeparator;
    return raw;
}

QString TQXNumberEdit::GetDisplayText() const { return FDisplay; }

int TQXNumberEdit::ZeroPos() const
{
    // The index of the '.' in the raw text, which is also where the integer part ends. "123.45" at
    // precision 2 gives 6 - 3 = 3. With no decimals it is the text's length.
    if (IsNull())
        return 0;
    return int(FRaw.size()) - (FPrecision > 0 ? FPrecision + 1 : 0);
}

bool TQXNumberEdit::IsZero() const
{
    // Also true for an empty raw text. SetSign therefore checks IsNull and IsZero together.
    return std::all_of(FRaw.cbegin(), FRaw.cend(), [](QChar c) { return c == u'0' || c == kPoint; });
}

// --- Properties ----------------------------------------------------------------------------------------------

void TQXNumberEdit::SetBorderStyle(TBorderStyle value)
{
    FBorderStyle = value;
    // The client edge is 2 for a 3D single border, 1 for a flat one and 0 for no border.
    SetClientEdge(FBorderStyle == bsSingle ? (FCtl3D ? 2 : 1) : 0);
}

void TQXNumberEdit::SetCtl3D(bool value)
{
    FCtl3D = value;
    // Reapplies the border style so that the edge follows the new 3D flag.
    SetBorderStyle(FBorderStyle);
}

QColor TQXNumberEdit::GetColor() const { return palette().color(QPalette::Active, QPalette::Base); }

void TQXNumberEdit::SetColor(const QColor &value)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, value);
    setPalette(p);
    Refresh();
}

void TQXNumberEdit::SetLayout(TTextLayout value)
{
    FLayout = value;
    Refresh();
}

void TQXNumberEdit::SetMaxLength(int value)
{
    // A negative length means no limit, like 0. A positive limit is raised to at least the
    // precision, so the decimals always fit.
    value = std::max(0, value);
    if (value > 0)
        value = std::max(value, FPrecision);
    FMaxLength = value;
    // Rewrites the current value, which moves the caret to the end and drops the selection.
    if (!IsNull())
        SetValue(GetValue());
}

void TQXNumberEdit::SetPrecision(int value)
{
    // With a length limit, the precision may not exceed it.
    value = std::clamp(value, 0, kMaxPrecision);
    if (FMaxLength > 0)
        value = std::min(value, FMaxLength);
    if (value == FPrecision)
        return;
    // The value is read before FPrecision changes, because ZeroPos depends on FPrecision. At
    // precision 2 raw "12.50" becomes "12.500" at precision 3.
    const double current = GetValue();
    FPrecision = value;
    if (!IsNull())
        SetValue(current);
}

void TQXNumberEdit::SetReadOnly(bool value)
{
    FReadOnly = value;
    // Input methods are offered only while the edit is writable and its IME mode is not
    // ImeDisable.
    setAttribute(Qt::WA_InputMethodEnabled, !value && GetImeMode() != TQXImeMode::ImeDisable);
    Refresh();
}

void TQXNumberEdit::SetSpinner(bool value)
{
    FSpinner = value;
    Refresh();
}

void TQXNumberEdit::SetSpinner3D(bool value)
{
    FSpinner3D = value;
    Refresh();
}

void TQXNumberEdit::SetThousandSep(bool value)
{
    FThousandSep = value;
    Rebuild();
    Refresh();
}

// --- Texts and positions -------------------------------------------------------------------------------------

void TQXNumberEdit::SetRaw(const QString &raw, int caret)
{
    // Rebuild must run before ShowCaret and Refresh: FDisplayPos has to match the new raw length
    // before PosToX indexes it. Only a changed text raises OnChange; the sign is not compared
    // here.
    const bool changed = raw != FRaw;
    FRaw = raw;
    FCurr = std::clamp(caret, 0, int(FRaw.size()));
    Rebuild();
    ShowCaret();
    Refresh();
    if (changed)
        Change();
}

void TQXNumberEdit::SetSign(int sign)
{
    if (sign == FSign)
        return;
    FSign = sign;
    Refresh();
    // A flipped sign on no value or on zero changes no number, so no OnChange is raised, though
    // the minus is still painted.
    if (!IsNull() && !IsZero())
        Change();
}

// The display text keeps the raw digits one for one, so that a raw position maps to a display
// position by skipping group separators: typed leading zeros stand ungrouped in front of the
// grouped rest of the integer part.
void TQXNumberEdit::Rebuild()
{
    // Example with ',' for grouping, raw "0012345.50" at precision 2: integer is 7, and two
    // leading zeros are found. A separator follows index 3, where 3 digits remain, so the display
    // is "0012,345" followed by the decimal separator and "50".
    const TQXFormatSettings &settings = GetFormatSettings();
    const int length = int(FRaw.size());
    FDisplay.clear();
    // One entry per raw position plus one for the end. An empty raw text leaves just that end
    // entry at 0.
    FDisplayPos.assign(size_t(length) + 1, 0);
    if (length == 0)
        return;
    FDisplay.reserve(length + length / 3 + 1);
    const int integer = ZeroPos();
    int zeros = 0;
    // The last integer digit is never counted as a leading zero, so "000" keeps "0" as its final
    // digit.
    while (zeros < integer - 1 && FRaw[zeros] == u'0')
        ++zeros;
    for (int i = 0; i < integer; ++i) {
        FDisplayPos[size_t(i)] = int(FDisplay.size());
        FDisplay += FRaw[i];
        const int left = integer - 1 - i;  // digits still to come
        if (FThousandSep && i >= zeros && left > 0 && left % 3 == 0)
            FDisplay += settings.ThousandSeparator;
    }
    // The '.' maps to the settings' decimal separator; the decimals are copied unchanged.
    for (int i = integer; i < length; ++i) {
        FDisplayPos[size_t(i)] = int(FDisplay.size());
        FDisplay += i == integer ? settings.DecimalSeparator : FRaw[i];
    }
    FDisplayPos[size_t(length)] = int(FDisplay.size());
}

QRect TQXNumberEdit::SpinRect() const
{
    if (!FSpinner)
        return QRect();
    const QRect client = ClientRect();
    // The spinner is as wide as the style's vertical scroll bar, but never wider than the client
    // area. It sits at the right edge.
    const int w = std::min(TQXScrollBarAdapter::VerticalBarWidth(style()), client.width());
    return QRect(client.x() + client.width() - w, client.y(), w, client.height());
}

QRect TQXNumberEdit::EditRect() const
{
    QRect r = ClientRect();
    r.setWidth(r.width() - SpinRect().width());
    return r;
}

int TQXNumberEdit::PosToX(int p) const
{
    p = std::clamp(p, 0, int(FRaw.size()));
    const QRect r = EditRect();
    const QFontMetrics metrics = fontMetrics();
    // The text is right-aligned, so x is the right edge minus 1 minus the width of the display
    // text after position p. horizontalAdvance with a count measures the first FDisplayPos[p]
    // characters; at the end position the text after it has no width.
    const int after = metrics.horizontalAdvance(FDisplay) - metrics.horizontalAdvance(FDisplay, FDisplayPos[size_t(p)]);
    return r.x() + r.width() - after - 1;
}

// Positions grow with x: the first position whose character span holds x, found by halving.
int TQXNumberEdit::XToPos(int x) const
{
    const int length = int(FRaw.size());
    // PosToX grows with the position. The search keeps PosToX(low) <= x and returns the largest
    // such position, so a click inside a character puts the caret before it.
    if (x < PosToX(0))
        return 0;
    int low = 0, high = length;  // PosToX(low) <= x
    while (low < high) {
        // Rounding up makes mid greater than low, so each step narrows the range and the loop
        // ends.
        const int mid = (low + high + 1) / 2;
        if (PosToX(mid) <= x)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

int TQXNumberEdit::Spin(int y) const
{
    const QRect r = SpinRect();
    // The upper half steps up by 1 and the lower half down by 1; the exact middle row counts as
    // the lower half.
    return y < r.y() + r.height() / 2 ? 1 : -1;
}

// --- Selection and clipboard ---------------------------------------------------------------------------------

void TQXNumberEdit::SelectAll(bool beforeDigit)
{
    FSelecting = true;
    FSelStart = 0;
    // With beforeDigit and decimals, only the integer part is selected. The caret goes to the
    // selection's end.
    FSelEnd = beforeDigit && FPrecision > 0 ? ZeroPos() : int(FRaw.size());
    FCurr = FSelEnd;
    ShowCaret();
    Refresh();
}

void TQXNumberEdit::DropSelection()
{
    if (!FSelecting)
        return;
    FSelecting = false;
    Refresh();
}

void TQXNumberEdit::MoveCaret(int to, bool extend)
{
    to = std::clamp(to, 0, int(FRaw.size()));
    if (extend) {
        // An extension starts at the old caret when no selection is open.
        if (!FSelecting) {
            FSelecting = true;
            FSelStart = FCurr;
        }
        FSelEnd = to;
    } else {
        FSelecting = false;
    }
    SetCaret(to);
}

void TQXNumberEdit::SetCaret(int p)
{
    FCurr = std::clamp(p, 0, int(FRaw.size()));
    ShowCaret();
    Refresh();
}

void TQXNumberEdit::CopyToClipboard()
{
    if (!HasSelection())
        return;
    const int a = std::min(FSelStart, FSelEnd), b = std::max(FSelStart, FSelEnd);
    // Copies raw digits, with no sign and no group separators. Selecting all of a shown
    // "-1,234.50" copies "1234.50", using the settings' decimal separator in place of '.'.
    QString text = FRaw.mid(a, b - a);
    text.replace(kPoint, GetFormatSettings().DecimalSeparator);
    TQXHostClipboard::SetText(text);
}

void TQXNumberEdit::CutToClipboard()
{
    CopyToClipboard();
    if (CanModify() && HasSelection())
        DeleteSelection();
}

// The number on the clipboard replaces the value, when the edit has room for its digits.
void TQXNumberEdit::PasteFromClipboard()
{
    double value = 0;
    // The pasted number replaces the whole value, whatever is selected. The range is applied only
    // when focus leaves.
    if (!CanModify() || !ReadNumber(TQXHostClipboard::GetText(), GetFormatSettings(), value)) {
        Beep();
        return;
    }
    const QString raw = QString::number(std::fabs(value), 'f', FPrecision);
    const qsizetype integer = raw.size() - (FPrecision > 0 ? FPrecision + 1 : 0);
    // A lone integer 0 counts as no digit. At precision 2 with a length limit of 5, "1234.5" gives
    // "1234.50", which is 4 + 2 = 6 digits and is refused. "0.5" gives 0 + 2 and is accepted.
    const qsizetype digits = (integer == 1 && raw[0] == u'0' ? 0 : integer) + FPrecision;
    if (FMaxLength > 0 && digits > FMaxLength) {
        Beep();
        return;
    }
    SetValue(value);
}

// --- Typing --------------------------------------------------------------------------------------------------

bool TQXNumberEdit::IsDigitChar(QChar c, int &digit) const
{
    // QChar::isDigit accepts decimal digits of any script; digitValue maps them to 0 through 9.
    if (!c.isDigit())
        return false;
    digit = c.digitValue();
    return digit >= 0 && digit <= 9;
}

void TQXNumberEdit::EditChar(QChar c)
{
    const char16_t u = c.unicode();
    // Control codes are never typed. Ctrl+C, Ctrl+V and Ctrl+X arrive as 0x03, 0x16 and 0x18; the
    // rest, including Backspace, are ignored here, since EditKey handles Backspace.
    if (u < 0x20 || u == 0x7F) {
        switch (u) {
        case 0x03: CopyToClipboard(); break;
        case 0x16: PasteFromClipboard(); break;
        case 0x18: CutToClipboard(); break;
        default: break;
        }
        return;
    }
    int digit = 0;
    // A read-only edit beeps at any printable character. A '+', and the decimal separator when
    // there are no decimals, beep too.
    if (!CanModify())
        Beep();
    else if (c == u'-' || u == 0x2212)
        TypeMinus();
    else if (IsDigitChar(c, digit))
        TypeDigit(digit);
    else if (FPrecision > 0 && c == GetFormatSettings().DecimalSeparator)
        TypeSeparator();
    else
        Beep();
}

// A range that starts at 0 or above takes no minus sign.
void TQXNumberEdit::TypeMinus()
{
    // Only a change to negative is refused, for example with a range of 0..100. A negative value
    // can still be turned back to positive.
    if (FMinValue != FMaxValue && FMinValue >= 0 && FSign > 0) {
        Beep();
        return;
    }
    DropSelection();
    SetSign(-FSign);
}

void TQXNumberEdit::TypeSeparator()
{
    if (IsNull())
        return;
    DropSelection();
    const int zero = ZeroPos();
    // Nothing is inserted, because the '.' always exists; only the caret moves. For "12.50", a
    // caret at 0 goes to 2, just before the point, and a caret at 2 or after goes to 3, the first
    // decimal.
    SetCaret(FCurr < zero ? zero : zero + 1);
}

void TQXNumberEdit::TypeDigit(int digit)
{
    // A selection is deleted first, so the digit takes its place. After a full selection this
    // gives 0 or no value, then the digit.
    if (HasSelection())
        DeleteSelection();
    else
        DropSelection();
    const QChar d = QLatin1Char(char('0' + digit));
    // No value at precision 2, typing 7: the raw text becomes "7.00" with the caret after the 7.
    if (IsNull()) {
        // The sign typed before the first digit stays.
        const QString raw = QString::number(digit) + (FPrecision > 0 ? kPoint + QString(FPrecision, u'0') : QString());
        SetRaw(raw, 1);
        return;
    }
    QString raw = FRaw;
    const int length = int(raw.size());
    // The digits counted are the raw length minus the '.'; at or over the limit there is no room
    // for another.
    const bool full = FMaxLength > 0 && length - (FPrecision > 0 ? 1 : 0) >= FMaxLength;
    if (FPrecision == 0) {
        // When full, the digit is dropped and the caret steps right. A lone "0" is replaced:
        // typing 5 gives "5".
        if (full)
            SetCaret(FCurr + 1);
        else if (raw == QLatin1String("0"))
            SetRaw(QString(d), FCurr + 1);
        else
            SetRaw(raw.insert(FCurr, d), FCurr + 1);
        return;
    }
    const int zero = ZeroPos();
    if (FCurr > length)
        return;
    // "12.50" with the caret at 3, typing 9: the result is "12.90" with the caret at 4. At the end
    // of the decimals the digit is dropped.
    if (FCurr > zero) {
        // Decimals are overwritten: their number never changes.
        if (FCurr < length) {
            raw[FCurr] = d;
            SetRaw(raw, FCurr + 1);
        }
        return;
    }
    const bool whole = std::any_of(raw.cbegin(), raw.cbegin() + zero, [](QChar c) { return c != u'0'; });
    // "12.50" with the caret at 2, typing 3: the result is "123.50".
    if (whole || FCurr > 1) {
        if (!full)
            SetRaw(raw.insert(FCurr, d), FCurr + 1);
        return;
    }
    // A single integer digit 0 (or typed zeros in front of the point).
    if (FMaxLength > 0 && FMaxLength <= FPrecision)
        return;
    // "0.50" with the caret at 0 or 1, typing 4: the 0 is replaced, giving "4.50" with the caret
    // at 1.
    if (zero == 1) {
        raw[0] = d;
        SetRaw(raw, 1);
    } else if (!full) {
        SetRaw(raw.insert(FCurr, d), FCurr + 1);
    }
}

void TQXNumberEdit::Backspace()
{
    if (IsNull())
        return;
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    DropSelection();
    QString raw = FRaw;
    const int length = int(raw.size());
    // Only a text without decimals can be one character long; erasing that digit leaves no value
    // where EnableNull allows it.
    if (FEnableNull && length == 1 && FCurr == 1) {
        FSign = 1;
        SetRaw(QString(), 0);
        return;
    }
    // The minus sign is painted left of position 0, so Backspace there removes it.
    if (FCurr == 0) {
        if (FSign < 0)
            SetSign(1);
        return;
    }
    if (FPrecision == 0) {
        // Erasing the only digit leaves "0", not an empty integer part.
        if (length == 1)
            SetRaw(QStringLiteral("0"), FCurr == 1 ? 0 : FCurr);
        else
            SetRaw(raw.remove(FCurr - 1, 1), FCurr - 1);
        return;
    }
    const int zero = ZeroPos();
    // Just after the point, the caret only steps over it. In the decimals, "12.59" with the caret
    // at 5 becomes "12.50" with the caret at 4.
    if (FCurr == zero + 1) {
        SetCaret(FCurr - 1);
    } else if (FCurr > zero + 1) {
        raw[FCurr - 1] = u'0';
        SetRaw(raw, FCurr - 1);
    } else if (zero == 1 && FCurr == 1) {
        raw[0] = u'0';
        SetRaw(raw, FCurr);
    } else {
        SetRaw(raw.remove(FCurr - 1, 1), FCurr - 1);
    }
}

void TQXNumberEdit::DeleteKey()
{
    if (IsNull())
        return;
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    DropSelection();
    QString raw = FRaw;
    const int length = int(raw.size());
    if (FEnableNull && length == 1 && FCurr == 0) {
        FSign = 1;
        SetRaw(QString(), 0);
        return;
    }
    if (FCurr >= length)
        return;
    if (FPrecision == 0) {
        if (length == 1)
            SetRaw(QStringLiteral("0"), FCurr == 0 ? 1 : FCurr);
        else
            SetRaw(raw.remove(FCurr, 1), FCurr);
        return;
    }
    const int zero = ZeroPos();
    // Mirrors Backspace on the character after the caret. At the point the caret steps over it.
    // "12.59" with the caret at 3 becomes "12.09" with the caret at 4.
    if (FCurr == zero) {
        SetCaret(FCurr + 1);
    } else if (FCurr > zero) {
        raw[FCurr] = u'0';
        SetRaw(raw, FCurr + 1);
    } else if (zero == 1 && FCurr == 0) {
        raw[0] = u'0';
        SetRaw(raw, 1);
    } else {
        SetRaw(raw.remove(FCurr, 1), FCurr);
    }
}

// Selected integer digits go; selected decimals become 0, so the number of decimals stays.
void TQXNumberEdit::DeleteSelection()
{
    const int length = int(FRaw.size());
    const int a = std::clamp(std::min(FSelStart, FSelEnd), 0, length);
    const int b = std::clamp(std::max(FSelStart, FSelEnd), 0, length);
    FSelecting = false;
    // A full selection clears to no value where allowed. Otherwise it sets 0 with the caret before
    // the point, and the sign is reset either way.
    if (a == 0 && b == length) {
        FSign = 1;
        if (FEnableNull) {
            SetRaw(QString(), 0);
        } else {
            SetValue(0);
            SetCaret(ZeroPos());
        }
        return;
    }
    QString raw = FRaw;
    if (FPrecision == 0) {
        raw.remove(a, b - a);
    } else {
        const int zero = ZeroPos();
        // "123.45" with 1..5 selected: index 4 becomes 0, giving "123.05". Then indices 1 and 2
        // go, giving "1.05" with the caret at 1. The point itself is never removed.
        for (int i = std::max(a, zero + 1); i < b; ++i)
            raw[i] = u'0';
        if (a < zero)
            raw.remove(a, std::min(b, zero) - a);
        // Removing the whole integer part would leave the point first: ".50" becomes "0.50".
        if (raw.startsWith(kPoint))
            raw.prepend(u'0');
    }
    SetRaw(raw, a);
}

// --- Keys, mouse, focus ----------------------------------------------------------------------------------------

void TQXNumberEdit::EditKey(int &key, TShiftState shift)
{
    const bool extend = shift.testFlag(ssShift);
    switch (key) {
    case VK_END: MoveCaret(int(FRaw.size()), extend); break;
    case VK_HOME: MoveCaret(0, extend); break;
    case VK_LEFT: MoveCaret(FCurr - 1, extend); break;
    case VK_RIGHT: MoveCaret(FCurr + 1, extend); break;
    // Backspace and Delete are marked handled even when read-only, so they go no further.
    case VK_BACK:
        if (CanModify())
            Backspace();
        key = VK_NONE;
        break;
    case VK_DELETE:
        if (CanModify()) {
            // Ctrl+Delete cuts, Ctrl+Insert copies and Shift+Insert pastes.
            if (CtrlAlone(shift))
                CutToClipboard();
            else
                DeleteKey();
        }
        key = VK_NONE;
        break;
    case VK_INSERT:
        if (CtrlAlone(shift))
            CopyToClipboard();
        else if (ShiftAlone(shift))
            PasteFromClipboard();
        key = VK_NONE;
        break;
    case VK_DECIMAL:
    case VK_SEPARATOR:
        // The keypad's decimal key types the separator numbers are shown with.
        EditChar(FPrecision > 0 ? GetFormatSettings().DecimalSeparator : QChar(u'.'));
        key = VK_NONE;
        break;
    default:
        if (!CtrlAlone(shift))
            break;
        if (key == 'C')
            CopyToClipboard();
        else if (key == 'V')
            PasteFromClipboard();
        else if (key == 'X')
            CutToClipboard();
        else if (key == 'A')
            SelectAll(false);
        // Ctrl with a letter or digit is a command: it types nothing.
        if ((key >= VK_A && key <= VK_Z) || (key >= VK_0 && key <= VK_9))
            key = VK_NONE;
        break;
    }
}

void TQXNumberEdit::KeyDown(int &key, TShiftState shift)
{
    // The base handler may consume the key by setting it to VK_NONE; only a key it leaves reaches
    // EditKey.
    TQXCustomControl::KeyDown(key, shift);
    if (key != VK_NONE)
        EditKey(key, shift);
}

void TQXNumberEdit::KeyPress(QChar &key)
{
    TQXCustomControl::KeyPress(key);
    if (!key.isNull())
        EditChar(key);
}

bool TQXNumberEdit::BindsKey(int key, TShiftState shift) const
{
    // These are the keys the edit acts on itself; letters count only with Ctrl alone.
    switch (key) {
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_BACK:
    case VK_DELETE:
    case VK_INSERT:
        return true;
    case 'A':
    case 'C':
    case 'V':
    case 'X':
        return CtrlAlone(shift);
    default:
        return false;
    }
}

void TQXNumberEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TQXCustomControl::MouseDown(button, shift, x, y);
    // Any button focuses the edit first; only the left button goes further.
    if (!hasFocus() && CanFocus())
        SetFocus();
    if (button != mbLeft)
        return;
    // A press on the spinner captures the mouse and remembers which half was pressed until
    // release.
    if (FSpinner && SpinRect().contains(x, y)) {
        FSpinState = Spin(y);
        FPressed = true;
        FTracking = true;
        SetCapture();
        Refresh();
        return;
    }
    // Otherwise a left click drops the selection and puts the caret at the clicked position.
    if (shift.testFlag(ssDouble)) {
        SelectAll(false);
        return;
    }
    FSelecting = false;
    SetCaret(XToPos(x));
}

void TQXNumberEdit::MouseMove(TShiftState shift, int x, int y)
{
    TQXCustomControl::MouseMove(shift, x, y);
    if (!FTracking)
        return;
    // The button looks pushed only while the pointer is over the same half that was pressed.
    const bool pressed = SpinRect().contains(x, y) && Spin(y) == FSpinState;
    if (pressed != FPressed) {
        FPressed = pressed;
        Refresh();
    }
}

// Releasing a pushed spin button steps the value by one, unless OnSpinClick refuses.
void TQXNumberEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TQXCustomControl::MouseUp(button, shift, x, y);
    if (!FTracking)
        return;
    // Tracking is cleared and the capture released before OnSpinClick runs, so the button is drawn
    // released whatever the handler does. The step is always 1, whatever the precision: 1.25 goes
    // to 2.25, and with a maximum of 100, 100 + 1 is clamped back to 100.
    const bool step = FPressed;
    const int delta = FSpinState;
    FTracking = false;
    FPressed = false;
    FSpinState = 0;
    ReleaseCapture();
    Refresh();
    if (!step || !CanModify())
        return;
    bool accept = true;
    if (OnSpinClick)
        OnSpinClick(this, delta, accept);
    if (accept)
        SetValue(CheckValue(GetValue() + delta));
}

void TQXNumberEdit::CancelMode()
{
    // Abandons spin tracking without a step.
    FTracking = false;
    FPressed = false;
    FSpinState = 0;
    TQXCustomControl::CancelMode();
    Refresh();
}

// Entering selects the integer part; leaving writes the value back clamped into the range,
// which also drops typed leading zeros.
void TQXNumberEdit::FocusChanged(bool focused)
{
    TQXCustomControl::FocusChanged(focused);
    if (focused) {
        if (FAutoSelect)
            SelectAll(true);
        ShowCaret();
    } else {
        FBlink.stop();
        FCaretShown = false;
        // SetValue rewrites typed leading zeros away ("007" becomes "7") and raises OnChange when
        // the text changes. No value stays as it is where EnableNull allows it.
        if (!(IsNull() && FEnableNull))
            SetValue(CheckValue(GetValue()));
    }
    Refresh();
}

// Committed text arrives as typed characters; a composition is not shown.
void TQXNumberEdit::inputMethodEvent(QInputMethodEvent *event)
{
    TQXCustomControl::inputMethodEvent(event);
    const QString commit = event->commitString();
    // Each committed character goes through the virtual KeyPress, so the grid variant's start
    // logic applies to it as well.
    for (QChar c : commit) {
        KeyPress(c);
    }
    event->accept();
}

QVariant TQXNumberEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        // The input method is enabled only while the edit can be modified, and it is asked for
        // numeric input.
        return CanModify();
    case Qt::ImHints:
        return int(Qt::ImhFormattedNumbersOnly);
    case Qt::ImCursorRectangle: {
        const QRect r = EditRect();
        const int h = fontMetrics().height();
        // The vertical placement matches Paint's caret, shifted from client to widget coordinates.
        const int top = FLayout == tlTop ? 0 : FLayout == tlBottom ? r.height() - h : (r.height() - h) / 2;
        return QRect(PosToX(FCurr), r.y() + top, FWCaret, h).translated(ClientOrigin());
    }
    default:
        return TQXCustomControl::inputMethodQuery(query);
    }
}

void TQXNumberEdit::ShowCaret()
{
    FCaretShown = true;
    // cursorFlashTime is a full blink cycle, so each toggle takes half of it. Restarting the timer
    // on each call keeps the caret steady just after a move. A flash time of 0 leaves it shown
    // without blinking.
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash > 0)
        FBlink.start(flash / 2, this);
}

void TQXNumberEdit::timerEvent(QTimerEvent *event)
{
    // Other timers go to the base class.
    if (event->timerId() != FBlink.timerId()) {
        TQXCustomControl::timerEvent(event);
        return;
    }
    FCaretShown = !FCaretShown;
    Refresh();
}

void TQXNumberEdit::changeEvent(QEvent *event)
{
    TQXCustomControl::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange ||
        event->type() == QEvent::PaletteChange)
        Refresh();
}

void TQXNumberEdit::Refresh() { update(); }

void TQXNumberEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TQXNumberEdit::Beep() { QApplication::beep(); }

// --- Painting --------------------------------------------------------------------------------------------------

void TQXNumberEdit::Paint(QPainter &painter, const QRect &)
{
    const QRect client = ClientRect();
    painter.fillRect(client, GetColor());
    // The upper half is drawn with an up arrow and delta +1, matching Spin. A pushed half is drawn
    // sunken, and its arrow is offset by one pixel.
    if (FSpinner) {
        const QRect spin = SpinRect();
        const int half = spin.height() / 2;
        const QRect halves[2] = {QRect(spin.x(), spin.y(), spin.width(), half),
                                 QRect(spin.x(), spin.y() + half, spin.width(), spin.height() - half)};
        for (int i = 0; i < 2; ++i) {
            const int delta = i == 0 ? 1 : -1;
            const bool pushed = FPressed && FSpinState == delta;
            const QRect &r = halves[i];
            if (FSpinner3D) {
                qDrawWinButton(&painter, r, palette(), pushed, &palette().brush(QPalette::Button));
            } else {
                painter.fillRect(r, palette().brush(pushed ? QPalette::Mid : QPalette::Button));
                qDrawPlainRect(&painter, r, palette().color(QPalette::Mid), 1);
            }
            QStyleOption option;
            option.initFrom(this);
            option.rect = r.adjusted(3, 2, -3, -2).translated(pushed ? QPoint(1, 1) : QPoint());
            if (!isEnabled())
                option.state &= ~QStyle::State_Enabled;
            style()->drawPrimitive(delta > 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &option,
                                   &painter, this);
        }
    }
    const QRect edit = EditRect();
    painter.save();
    // The text is clipped to the edit area, so a long number runs off the left rather than under
    // the spinner.
    painter.setClipRect(edit, Qt::IntersectClip);
    painter.setFont(font());
    const QFontMetrics metrics = fontMetrics();
    const int h = metrics.height();
    const int top = edit.y() + (FLayout == tlTop ? 0 : FLayout == tlBottom ? edit.height() - h : (edit.height() - h) / 2);
    const int baseline = top + metrics.ascent();
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const int x0 = PosToX(0);
    painter.setPen(palette().color(group, QPalette::Text));
    // The minus sign sits left of position 0, outside the raw positions, so the caret can never
    // stand on it.
    if (FSign < 0)
        painter.drawText(x0 - metrics.horizontalAdvance(QLatin1Char('-')), baseline, QStringLiteral("-"));
    painter.drawText(x0, baseline, FDisplay);
    const bool focused = hasFocus();
    // The selection is shown only while focused. The text is drawn again, clipped to the
    // highlight, in the highlighted text color, so only the selected characters change color.
    if (focused && HasSelection()) {
        const int a = PosToX(std::min(FSelStart, FSelEnd)), b = PosToX(std::max(FSelStart, FSelEnd));
        const QRect selected(a, top, b - a, h);
        painter.fillRect(selected, palette().color(group, QPalette::Highlight));
        painter.setClipRect(selected, Qt::IntersectClip);
        painter.setPen(palette().color(group, QPalette::HighlightedText));
        painter.drawText(x0, baseline, FDisplay);
    }
    painter.restore();
    if (focused && FCaretShown)
        painter.fillRect(QRect(PosToX(FCurr), top, FWCaret, h), palette().color(group, QPalette::Text));
}

// --- The in-place form -------------------------------------------------------------------------------------------

namespace {

// Backspace and every printable character start an edit, whatever the script.
bool TypesText(QChar c)
{
    const char16_t u = c.unicode();
    // Backspace starts an edit. Every character from 0x20 through 0xFF counts, except 0x7F; above
    // that only printable characters count.
    return u == 0x08 || (u >= 0x20 && u != 0x7F && (u <= 0xFF || c.isPrint()));
}

} // namespace

TQXGridNumberEditor::TQXGridNumberEditor(QWidget *parent) : TQXNumberEdit(parent)
{
    // Flat, borderless and no tab stop.
    SetCtl3D(false);
    SetBorderStyle(bsNone);
    SetTabStop(false);
}

void TQXGridNumberEditor::SetEditColumn(const TQXGridDataColumn *column)
{
    // A missing column, or a column style without a font, keeps the current font.
    if (column == nullptr)
        return;
    if (const TQXFont *font = column->GetStyles()->GetFont())
        setFont(font->ToFont());
}

void TQXGridNumberEditor::RequestStart()
{
    // FStarted is cleared first, so only a start reported during OnStarted counts. Selecting
    // everything then makes the first typed digit replace the whole value.
    FStarted = false;
    if (OnStarted)
        OnStarted();
    if (FStarted)
        SelectAll(false);
}

void TQXGridNumberEditor::ShowValue(double value)
{
    // Showing a cell's value raises no OnChange, so it does not count as an edit.
    FShowing = true;
    SetValue(value);
    FShowing = false;
}

void TQXGridNumberEditor::Change()
{
    if (!FShowing)
        TQXNumberEdit::Change();
}

// The cell editor sees the key first; a prepared control starts on Backspace and the keypad's
// decimal key and otherwise leaves the key to the character it types.
void TQXGridNumberEditor::KeyDown(int &key, TShiftState shift)
{
    TQXCustomControl::KeyDown(key, shift);
    if (key == VK_NONE)
        return;
    // A prepared control starts on Backspace or the keypad's decimal key. Backspace then deletes
    // the full selection. The decimal key moves the caret from the end to the first decimal.
    if (!GetEditing()) {
        const bool starts = key == VK_BACK || key == VK_DECIMAL || key == VK_SEPARATOR;
        if (starts && CanStart())
            RequestStart();
        if (!GetEditing()) {
            // When no edit starts, these keys and Ctrl combinations are marked handled and go no
            // further; other keys pass back unchanged.
            if (starts || CtrlAlone(shift))
                key = VK_NONE;
            return;
        }
    }
    EditKey(key, shift);
}

void TQXGridNumberEditor::KeyPress(QChar &key)
{
    TQXCustomControl::KeyPress(key);
    if (key.isNull())
        return;
    // Characters reach EditChar only once editing is on. Before that they are dropped.
    if (TypesText(key) && CanStart())
        RequestStart();
    if (GetEditing())
        EditChar(key);
}

void TQXGridNumberEditor::ImeStartComposition()
{
    // A starting composition opens the edit, so its committed text arrives in an editing control.
    if (CanStart())
        RequestStart();
}

void TQXGridNumberEditor::HandleError(const std::exception &error)
{
    auto *host = dynamic_cast<TQXCustomControl *>(parentWidget());
    // std::current_exception is empty outside a catch block. Inside one, with a custom control as
    // the parent, the exception is rethrown within the parent's Guard; otherwise the base class
    // handles it.
    const std::exception_ptr current = std::current_exception();
    if (host == nullptr || !current) {
        TQXNumberEdit::HandleError(error);
        return;
    }
    host->Guard([&] { std::rethrow_exception(current); });
}

} // namespace QXGrids
