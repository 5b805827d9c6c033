#pragma once

// A date edit that draws itself (TQXDateEdit) and its in-place form for a grid cell
// (TQXGridDateEditor).
//
// The format ("yyyy/mm/dd" unless set) is cut into elements: a year, a month and a day, each a
// number of two or four digits, and the separators between them. The caret is the number
// element drawn highlighted; digits typed there gather as its input, which becomes its value as
// soon as it has all its digits or the caret leaves the element, and the date is rebuilt from it
// (a month or day clamped to what the calendar allows, a short year completed by the current
// century). Input the element cannot take (a month 13, a day 31 in April) starts the input
// again from the last digit. Delete empties the edit (the null state); a digit brings the date
// back. Alt+Down drops a calendar below the edit.
//
// The date range (MinDate .. MaxDate) is the whole calendar a cell's date-time holds unless the
// application narrows it. It limits what the user enters; a date given by SetDate is shown as
// it is, even outside the range, until the user changes it.

#include <qxgrids/common/FormatSettings.h>
#include <qxgrids/host/HostWindow.h>

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace QXGrids {

class TQXDateList;
class TQXDateListWindow;
class TQXGridDataColumn;

class TQXDateEdit : public TQXCustomControl {
    Q_OBJECT
    Q_PROPERTY(QDate Date READ GetDate WRITE SetDate)
    Q_PROPERTY(QString Format READ GetFormat WRITE SetFormat)
    Q_PROPERTY(QColor Color READ GetColor WRITE SetColor)
    Q_PROPERTY(int PaddingLeft READ GetPaddingLeft WRITE SetPaddingLeft)
    Q_PROPERTY(QDate MinDate READ GetMinDate WRITE SetMinDate)
    Q_PROPERTY(QDate MaxDate READ GetMaxDate WRITE SetMaxDate)
    Q_PROPERTY(bool ReadOnly READ GetReadOnly WRITE SetReadOnly)

public:
    // The parts the format is made of.
    enum class TPart { Year, Month, Day, Separator };

    class TElement {
    public:
        virtual ~TElement() = default;
        virtual TPart Part() const = 0;
        virtual QString GetText() const = 0;
        bool IsNumber() const { return Part() != TPart::Separator; }
        int Index = 0;
    };

    // A year, month or day: Digits wide, padded with "0" (Padding) or spaces; Input holds the
    // digits typed since the caret came or the element last took a value.
    class TNumber : public TElement {
    public:
        TNumber(TPart part, int digits, bool padding) : Digits(digits), Padding(padding), FPart(part) {}
        TPart Part() const override { return FPart; }
        QString GetText() const override;
        int Digits;
        bool Padding;
        int Value = 0;
        QString Input;

    private:
        TPart FPart;
    };

    class TSeperator : public TElement {
    public:
        explicit TSeperator(const QString &text) : Text(text) {}
        TPart Part() const override { return TPart::Separator; }
        QString GetText() const override { return Text; }
        QString Text;
    };

    explicit TQXDateEdit(QWidget *parent = nullptr);
    ~TQXDateEdit() override;

    // "yyyy/mm/dd", "yy/mm/dd", "mm/dd/yyyy", "mm/dd/yy", "dd/mm/yyyy", "dd/mm/yy"; the first
    // is the default format.
    static const QStringList &PredefinedFormats();
    // The whole calendar a cell's date-time holds: the default range.
    static QDate FirstDate() { return QDate(1, 1, 1); }
    static QDate LastDate() { return QDate(9999, 12, 31); }

    // Writing shows the date (leaving the null state) with the caret on the first number; an
    // invalid date gives the null state.
    QDate GetDate() const { return FDate; }
    void SetDate(const QDate &value);
    bool IsNull() const { return FNull; }
    // Empties the edit; the caret goes to the first number.
    void SetNull();
    // Typed input of the caret's element becomes its value.
    void Commit();

    // Opens the calendar below the edit with the edit's date (nothing when open); the focus
    // stays in the edit. capture: the calendar takes the mouse (a drop-down always does here).
    virtual void DropDown(bool capture = true);
    // Closes the calendar (nothing when closed); accept takes its date.
    void CloseUp(bool accept);
    bool GetDroppedDown() const;
    // The calendar (made with the edit; it lives in the drop-down window).
    TQXDateList *GetCalendar() const;

    // Digits, separators and dmy runs; an unknown character raises "Invalid format character: ".
    QString GetFormat() const { return FFormat; }
    void SetFormat(const QString &value);
    QChar GetSeparator() const { return FSeparator; }
    void SetSeparator(QChar value);
    // The format settings' short date format instead of Format.
    bool GetUseSystemFormat() const { return FUseSystemFormat; }
    void SetUseSystemFormat(bool value);
    // The format settings' date separator instead of Separator.
    bool GetUseSystemSeparator() const { return FUseSystemSeparator; }
    void SetUseSystemSeparator(bool value);
    // The library's default settings until the edit is given its own.
    const TQXFormatSettings &GetFormatSettings() const;
    void SetFormatSettings(const TQXFormatSettings &value);

    // Setting a bound pulls a date outside it onto it.
    QDate GetMinDate() const { return FMinDate; }
    void SetMinDate(const QDate &value);
    QDate GetMaxDate() const { return FMaxDate; }
    void SetMaxDate(const QDate &value);
    int GetPaddingLeft() const { return FPaddingLeft; }
    void SetPaddingLeft(int value);
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool CanModify() const { return !FReadOnly; }
    QColor GetColor() const;
    void SetColor(const QColor &value);

    // What is shown: the elements' texts in order (empty while null), and where the caret is.
    QString GetText() const;
    int GetElementCount() const { return int(FElements.size()); }
    const TElement &GetElement(int index) const { return *FElements[size_t(index)]; }
    int GetCaret() const { return FCaret; }
    // No number element before (after) the caret, or null.
    bool IsCaretFirst() const;
    bool IsCaretLast() const;
    // The character cell every character is drawn in; the x where element i starts.
    QSize CharCell() const { return QSize(FWChar, FHChar); }
    int ElementX(int index) const;

    std::function<void(TQXDateEdit *sender)> OnChange;
    std::function<void(TQXDateEdit *sender)> OnDropDown;
    std::function<void(TQXDateEdit *sender)> OnCloseUp;

protected:
    // After every change of the date or the null state.
    virtual void Change();
    // The edit's own handling of a key and a character, without the events.
    void EditKey(int &key, TShiftState shift);
    void EditChar(QChar c);
    // Keys for an open calendar: true when the key was used up.
    bool DropDownKey(int key, TShiftState shift);
    // What the calendar opens below (or above), in screen coordinates: the edit.
    virtual QRect DropDownAnchor() const;

    void KeyDown(int &key, TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void FocusChanged(bool focused) override;
    void Paint(QPainter &painter, const QRect &clip) override;
    bool BindsKey(int key, TShiftState shift) const override;
    void Loaded() override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void changeEvent(QEvent *event) override;

private:
    void Rebuild();
    void MeasureChars();
    void Fill();
    TNumber *Number(int index) const;
    int FirstNumber() const;
    int LastNumber() const;
    void MoveCaret(int by);
    void PutCaret(int index);
    void CommitElement(TNumber *number);
    void RebuildDate(const TNumber *from);
    void StoreDate(const QDate &date, bool byUser);
    bool Validate(const TNumber *number, const QString &input) const;
    int InputValue(const TNumber *number, const QString &input) const;
    void TypeDigit(int digit);
    void NextNumber();
    void CalendarClosed(bool accept);
    QDate Limited(const QDate &date) const;

    TQXDateListWindow *FWindow;
    std::vector<std::unique_ptr<TElement>> FElements;
    int FCaret = 0;
    int FWChar = 0, FHChar = 0;
    bool FNull = false;
    QDate FDate;
    QString FFormat = QStringLiteral("yyyy/mm/dd");
    QChar FSeparator = QLatin1Char('/');
    bool FUseSystemFormat = false;
    bool FUseSystemSeparator = true;
    int FPaddingLeft = 2;
    QDate FMinDate = FirstDate();
    QDate FMaxDate = LastDate();
    bool FReadOnly = false;
    bool FPopupFocus = false;  // the focus went to the open calendar, not elsewhere
    std::optional<TQXFormatSettings> FSettings;
};

// The date edit over a grid cell: no border, no tab stop. Its cell editor keeps it focused but
// zero-sized until the user types; a printable character, Backspace or the start of an input
// method's composition then asks to start (OnStarted), and the character goes on into the
// started edit. Opening the calendar asks to start as well, so the calendar always edits an
// active cell.
class TQXGridDateEditor : public TQXDateEdit {
    Q_OBJECT
public:
    explicit TQXGridDateEditor(QWidget *parent = nullptr);

    std::function<void()> OnStarted;
    // The edited cell in screen coordinates, which the calendar opens below rather than below
    // the shorter edit; empty when unknown.
    std::function<QRect()> OnCellRect;

    // Set while the cell editor reports changes (between its BeginEdit and EndEdit).
    bool GetStarted() const { return FStarted; }
    void SetStarted(bool value) { FStarted = value; }
    // Active: shown and sized over a cell.
    bool GetEditing() const { return !isHidden() && width() > 0 && height() > 0; }
    // The column's font, from its styles.
    void SetEditColumn(const TQXGridDataColumn *column);
    void RequestStart();
    // Shows a date (invalid: the null state) without reporting a change.
    void ShowDate(const QDate &date);
    // Starts the edit first when it has not started; opens only over an active cell.
    void DropDown(bool capture = true) override;

protected:
    void Change() override;
    QRect DropDownAnchor() const override;
    void KeyDown(int &key, TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void ImeStartComposition() override;
    void HandleError(const std::exception &error) override;
    bool WantsTabKey() const override { return true; }
    bool PassesOnKey(int, TShiftState) const override { return false; }

private:
    bool CanStart() const { return CanModify() && isEnabled() && !GetEditing(); }

    bool FStarted = false;
    bool FShowing = false;
};

} // namespace QXGrids
