// Arbitrary keystrokes into a date edit: the first three bytes choose its format (now and then
// one with a character no format knows, which must raise the format error and nothing else),
// its range and its starting date; every later pair of bytes is one event (a key with
// modifiers, a typed character, a click, a focus change, the calendar opened or closed, a date
// written, a commit). After each event the caret stands on a number element, the date lies in
// MinDate .. MaxDate, and the shown text reads back as that date: every number without typed
// input shows the last digits of its part. Nothing may throw, crash or leak.
#include <qxgrids/common/Exceptions.h>
#include <qxgrids/editing/DateEdit.h>
#include <qxgrids/editing/DateList.h>

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace QXGrids;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

struct KeyEntry {
    Qt::Key key;
    const char *text;
};

// Keys the edit handles, keys it leaves, and characters of several kinds.
constexpr KeyEntry kKeys[] = {
    {Qt::Key_Left, ""},        {Qt::Key_Right, ""},     {Qt::Key_Home, ""},     {Qt::Key_End, ""},
    {Qt::Key_Delete, "\x7f"},  {Qt::Key_Backspace, "\b"}, {Qt::Key_0, "0"},     {Qt::Key_1, "1"},
    {Qt::Key_2, "2"},          {Qt::Key_3, "3"},        {Qt::Key_5, "5"},       {Qt::Key_9, "9"},
    {Qt::Key_Minus, "-"},      {Qt::Key_Period, "."},   {Qt::Key_Slash, "/"},   {Qt::Key_Colon, ":"},
    {Qt::Key_Down, ""},        {Qt::Key_Up, ""},        {Qt::Key_PageUp, ""},   {Qt::Key_PageDown, ""},
    {Qt::Key_Return, "\r"},    {Qt::Key_Escape, "\x1b"}, {Qt::Key_A, "a"},      {Qt::Key_Space, " "},
};

const char *const kFormats[] = {"yyyy/mm/dd", "yy/mm/dd", "mm/dd/yyyy", "mm/dd/yy", "dd/mm/yyyy",
                                "dd/mm/yy",   "d/m/y",    "ddd/mmmm/yyy", "yyyy",   "mm//dd",
                                "",           "dd/dd/yy", "y/y/m",     "DD/MM/YYYY", "yyyy-mm-dd", "d m"};

// The date's part an element shows.
int PartOf(const QDate &date, TQXDateEdit::TPart part)
{
    switch (part) {
    case TQXDateEdit::TPart::Year: return date.year();
    case TQXDateEdit::TPart::Month: return date.month();
    default: return date.day();
    }
}

void CheckState(const TQXDateEdit &edit)
{
    const QDate date = edit.GetDate();
    Check(date.isValid());
    Check(date >= edit.GetMinDate() && date <= edit.GetMaxDate());
    const int caret = edit.GetCaret();
    Check(caret >= 0 && caret < edit.GetElementCount());
    Check(edit.GetElement(caret).IsNumber());
    const QString text = edit.GetText();
    if (edit.IsNull()) {
        Check(text.isEmpty());
        Check(edit.IsCaretFirst() && edit.IsCaretLast());
        return;
    }
    QString joined;
    for (int i = 0; i < edit.GetElementCount(); ++i) {
        const TQXDateEdit::TElement &element = edit.GetElement(i);
        Check(element.Index == i);
        const QString shown = element.GetText();
        joined += shown;
        if (!element.IsNumber())
            continue;
        const auto &number = static_cast<const TQXDateEdit::TNumber &>(element);
        Check(shown.size() == number.Digits);
        if (!number.Input.isEmpty())
            continue;
        int modulo = 1;
        for (int d = 0; d < number.Digits; ++d)
            modulo *= 10;
        bool ok = false;
        Check(shown.trimmed().toInt(&ok) == PartOf(date, number.Part()) % modulo && ok);
    }
    Check(joined == text);
}

void SendKey(QWidget *w, const KeyEntry &entry, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, entry.key, modifiers, QString::fromLatin1(entry.text));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, entry.key, modifiers, QString::fromLatin1(entry.text));
    QApplication::sendEvent(w, &release);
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
    if (size < 3)
        return 0;
    const uint8_t formatByte = data[0], flags = data[1], start = data[2];
    TQXDateEdit edit;
    const QString format = QString::fromLatin1(kFormats[formatByte % (sizeof kFormats / sizeof kFormats[0])]);
    try {
        edit.SetFormat(format);
        Check(!format.contains(QLatin1Char('-')) && !format.contains(QLatin1Char(' ')));
    } catch (const Exception &error) {
        Check(error.Message().startsWith(QStringLiteral("Invalid format character: ")));
        Check(edit.GetFormat() == QStringLiteral("yyyy/mm/dd"));
    }
    if (flags & 0x01)
        edit.SetUseSystemSeparator(false);
    if (flags & 0x02) {
        edit.SetMinDate(QDate(1990 + start % 20, 1 + start % 12, 1));
        edit.SetMaxDate(QDate(2030 + start % 300, 12, 31));
    }
    if (flags & 0x04)
        edit.SetReadOnly(true);
    const auto within = [&edit](const QDate &date) {
        return std::clamp(date, edit.GetMinDate(), edit.GetMaxDate());
    };
    edit.SetDate(within(QDate(1900 + start, 1 + start % 12, 1 + start % 28)));
    CheckState(edit);

    for (size_t i = 3; i + 1 < size; i += 2) {
        const uint8_t a = data[i], b = data[i + 1];
        Qt::KeyboardModifiers modifiers;
        if (b & 0x01)
            modifiers |= Qt::ShiftModifier;
        if (b & 0x02)
            modifiers |= Qt::ControlModifier;
        if (b & 0x04)
            modifiers |= Qt::AltModifier;
        const int kind = a % 32;
        constexpr int keyCount = int(sizeof kKeys / sizeof kKeys[0]);
        if (kind < keyCount) {
            SendKey(&edit, kKeys[kind], modifiers);
        } else if (kind == 24) {
            // Any character at all, as a layout without an input method would type it.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(char16_t(b << 8 | a))));
            QApplication::sendEvent(&edit, &press);
        } else if (kind == 25) {
            const QPoint at(b % edit.width(), edit.height() / 2);
            QMouseEvent press(QEvent::MouseButtonPress, at, edit.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&edit, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, edit.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QApplication::sendEvent(&edit, &release);
        } else if (kind == 26) {
            QFocusEvent event(b & 1 ? QEvent::FocusIn : QEvent::FocusOut);
            QApplication::sendEvent(&edit, &event);
        } else if (kind == 27) {
            if (edit.GetDroppedDown())
                edit.CloseUp(b & 1);
            else
                edit.DropDown(true);
        } else if (kind == 28) {
            edit.SetDate(within(QDate(1 + (b * 97 + a) % 9999, 1 + b % 12, 1 + b % 28)));
        } else if (kind == 29) {
            edit.Commit();
        } else if (kind == 30) {
            QInputMethodEvent composing(QString(QChar(0xFF10 + b % 10)), {});
            QApplication::sendEvent(&edit, &composing);
            QInputMethodEvent done;
            done.setCommitString(QString(QChar(0xFF10 + b % 10)));
            QApplication::sendEvent(&edit, &done);
        } else if (edit.GetDroppedDown()) {
            // A key the open calendar takes, sent to it as the drop-down window would.
            QKeyEvent press(QEvent::KeyPress, b & 1 ? Qt::Key_Right : Qt::Key_PageDown, Qt::NoModifier);
            QApplication::sendEvent(edit.GetCalendar(), &press);
        } else {
            edit.SetNull();
        }
        CheckState(edit);
    }
    if (flags & 0x20)
        (void)edit.grab();
    return 0;
}
