// Arbitrary keystrokes into a number edit: the first four bytes choose its decimals, length
// limit, null and range settings, separators and starting value; every later pair of bytes is
// one event (a key with modifiers, a typed character, a paste, a click, a focus change, a value
// written). After each event the caret and the selection lie within the raw text, the raw text
// is digits with exactly the chosen decimals, the display text shows those digits in order, and
// the value is finite and formats again to itself. Nothing may throw, crash or leak.
#include <qxgrids/editing/NumberEdit.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

using namespace QXGrids;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

class Edit : public TQXNumberEdit {
protected:
    void Beep() override {}
};

struct KeyEntry {
    Qt::Key key;
    const char *text;
};

// Keys the edit handles, keys it ignores, and characters of several kinds.
constexpr KeyEntry kKeys[] = {
    {Qt::Key_Home, ""},      {Qt::Key_End, ""},       {Qt::Key_Left, ""},     {Qt::Key_Right, ""},
    {Qt::Key_Backspace, "\b"}, {Qt::Key_Delete, "\x7f"}, {Qt::Key_Insert, ""},  {Qt::Key_0, "0"},
    {Qt::Key_1, "1"},        {Qt::Key_2, "2"},        {Qt::Key_5, "5"},       {Qt::Key_9, "9"},
    {Qt::Key_Minus, "-"},    {Qt::Key_Period, "."},   {Qt::Key_Comma, ","},   {Qt::Key_A, "a"},
    {Qt::Key_C, "c"},        {Qt::Key_V, "v"},        {Qt::Key_X, "x"},       {Qt::Key_Space, " "},
    {Qt::Key_Return, "\r"},  {Qt::Key_Escape, "\x1b"}, {Qt::Key_Up, ""},       {Qt::Key_Plus, "+"},
};

void SendKey(QWidget *w, const KeyEntry &entry, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, entry.key, modifiers, QString::fromLatin1(entry.text));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, entry.key, modifiers, QString::fromLatin1(entry.text));
    QApplication::sendEvent(w, &release);
}

void CheckState(const Edit &edit, int precision, const TQXFormatSettings &settings)
{
    const QString raw = edit.GetRawText();
    const qsizetype length = raw.size();
    Check(edit.GetCaret() >= 0 && edit.GetCaret() <= length);
    if (edit.IsSelecting()) {
        Check(edit.GetSelStart() >= 0 && edit.GetSelStart() <= length);
        Check(edit.GetSelEnd() >= 0 && edit.GetSelEnd() <= length);
    }
    Check(edit.GetSign() == 1 || edit.GetSign() == -1);
    const double value = edit.GetValue();
    Check(std::isfinite(value));
    if (length == 0) {
        Check(edit.GetDisplayText().isEmpty());
        Check(value == 0);
        return;
    }
    // Digits, then the separator and exactly the decimals.
    const qsizetype integer = length - (precision > 0 ? precision + 1 : 0);
    Check(integer >= 1);
    for (qsizetype i = 0; i < length; ++i)
        Check(i == integer ? raw[i] == settings.DecimalSeparator : (raw[i] >= u'0' && raw[i] <= u'9'));
    // The display text shows the raw text's characters in order, with group separators only.
    const QString display = edit.GetDisplayText();
    qsizetype r = 0;
    for (QChar c : display) {
        if (r < length && c == raw[r])
            ++r;
        else
            Check(c == settings.ThousandSeparator && r < integer);
    }
    Check(r == length);
    // The value formats again to itself while a double holds its digits exactly.
    qsizetype significant = 0;
    bool leading = true;
    for (QChar c : raw) {
        if (c == settings.DecimalSeparator)
            continue;
        leading = leading && c == u'0';
        significant += leading ? 0 : 1;
    }
    if (significant <= 15) {
        Edit again;
        TQXFormatSettings copy = settings;
        again.SetFormatSettings(copy);
        again.SetMaxLength(0);
        again.SetPrecision(precision);
        again.SetValue(value);
        Check(again.GetValue() == value);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = new QApplication(*argc, *argv);  // kept for the process
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const uint8_t precisionByte = data[0], lengthByte = data[1], flags = data[2], start = data[3];
    TQXFormatSettings settings;
    if (flags & 0x80) {
        settings.DecimalSeparator = QLatin1Char(',');
        settings.ThousandSeparator = QLatin1Char('.');
    }
    Edit edit;
    edit.SetFormatSettings(settings);
    // A huge limit now and then: formatting must not reserve what it allows.
    edit.SetMaxLength(lengthByte == 255 ? std::numeric_limits<int>::max() : lengthByte % 16);
    edit.SetPrecision(precisionByte % 8);
    edit.SetEnableNull(flags & 0x01);
    edit.SetThousandSep(!(flags & 0x02));
    edit.SetSpinner(flags & 0x04);
    edit.SetAutoSelect(flags & 0x08);
    if (flags & 0x10) {
        edit.SetMinValue(0);
        edit.SetMaxValue(1000);
    }
    edit.resize(80 + start % 64, 21);
    edit.SetValue((int(start) - 100) * 12.345);

    for (size_t i = 4; i + 1 < size; i += 2) {
        const uint8_t a = data[i], b = data[i + 1];
        Qt::KeyboardModifiers modifiers;
        if (b & 0x01)
            modifiers |= Qt::ShiftModifier;
        if (b & 0x02)
            modifiers |= Qt::ControlModifier;
        if (b & 0x04)
            modifiers |= Qt::AltModifier;
        if (b & 0x08)
            modifiers |= Qt::KeypadModifier;
        const int kind = a % 32;
        constexpr int keyCount = int(sizeof kKeys / sizeof kKeys[0]);
        if (kind < keyCount) {
            SendKey(&edit, kKeys[kind], modifiers);
        } else if (kind == 24) {
            // Any character at all, as a layout without an input method would type it.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(char16_t(b << 8 | a))));
            QApplication::sendEvent(&edit, &press);
        } else if (kind == 25) {
            QApplication::clipboard()->setText(QString::number((int(b) - 128) * 97) +
                                               (b & 1 ? settings.DecimalSeparator : settings.ThousandSeparator) +
                                               QString::number(b % 10));
            edit.PasteFromClipboard();
        } else if (kind == 26) {
            QFocusEvent event(b & 1 ? QEvent::FocusIn : QEvent::FocusOut);
            QApplication::sendEvent(&edit, &event);
        } else if (kind == 27) {
            const QPoint at(b % edit.width(), (b >> 4) % edit.height());
            const QEvent::Type type = b & 0x08 ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress;
            QMouseEvent press(type, at, edit.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&edit, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, edit.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QApplication::sendEvent(&edit, &release);
        } else if (kind == 28) {
            edit.SetValue((int(b) - 128) * std::pow(10.0, int(b % 7) - 3));
        } else if (kind == 29) {
            if (b & 1)
                edit.Clear();
            else
                edit.SelectAll(b & 2);
        } else if (kind == 30) {
            QInputMethodEvent composing(QString(QChar(0xFF10 + b % 10)), {});
            QApplication::sendEvent(&edit, &composing);
            QInputMethodEvent done;
            done.setCommitString(QString(QChar(0xFF10 + b % 10)));
            QApplication::sendEvent(&edit, &done);
        } else {
            edit.SetPrecision(b % 8);
        }
        CheckState(edit, edit.GetPrecision(), settings);
    }
    if (flags & 0x20)
        (void)edit.grab();  // paints every part: the sign, the digits, the spin buttons
    return 0;
}
