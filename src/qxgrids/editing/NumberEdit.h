#pragma once

// A numeric edit that draws itself (TQXNumberEdit) and its in-place form for a grid cell
// (TQXGridNumberEditor).
//
// The edit keeps a raw text: the magnitude's digits with a fixed number of decimals
// (Precision), never a sign (Sign holds it) and never a group separator. It shows the display
// text: the raw digits grouped by thousands, right-aligned, with "-" in front when negative.
// Typing keeps the shape of the raw text: an integer part of at least one digit, then exactly
// Precision decimals, which are overwritten rather than inserted. Digits the user typed in
// front (leading zeros) stay until the edit loses the focus, which re-applies the value
// clamped into MinValue .. MaxValue.
//
// Separators are those of the format settings (the library's default ones unless the edit is
// given its own); the decimal key of the keypad types the decimal separator whatever its
// layout prints. A paste replaces the value with the number on the clipboard, read with the
// same separators (a sign, group separators and decimals are allowed); text that is no number
// or has more digits than MaxLength allows changes nothing and beeps.

#include <qxgrids/common/FormatSettings.h>
#include <qxgrids/host/HostWindow.h>

#include <QBasicTimer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace QXGrids {

class TQXGridDataColumn;
class TQXNumberEdit;

// A spin button was released: clearing accpet refuses the step of delta (+1 or -1).
using TQXNumberSpinClickEvent = std::function<void(TQXNumberEdit *sender, int delta, bool &accpet)>;

class TQXNumberEdit : public TQXCustomControl {
    Q_OBJECT
public:
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)
    enum TTextLayout { tlTop, tlCenter, tlBottom };
    Q_ENUM(TTextLayout)

    Q_PROPERTY(bool AutoSelect READ GetAutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(TBorderStyle BorderStyle READ GetBorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(bool Ctl3D READ GetCtl3D WRITE SetCtl3D)
    Q_PROPERTY(QColor Color READ GetColor WRITE SetColor)
    Q_PROPERTY(bool EnableNull READ GetEnableNull WRITE SetEnableNull)
    Q_PROPERTY(TTextLayout Layout READ GetLayout WRITE SetLayout)
    Q_PROPERTY(int MaxLength READ GetMaxLength WRITE SetMaxLength)
    Q_PROPERTY(double MaxValue READ GetMaxValue WRITE SetMaxValue)
    Q_PROPERTY(double MinValue READ GetMinValue WRITE SetMinValue)
    Q_PROPERTY(int Precision READ GetPrecision WRITE SetPrecision)
    Q_PROPERTY(bool ReadOnly READ GetReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Spinner READ GetSpinner WRITE SetSpinner)
    Q_PROPERTY(bool Spinner3D READ GetSpinner3D WRITE SetSpinner3D)
    Q_PROPERTY(bool ThousandSep READ GetThousandSep WRITE SetThousandSep)
    Q_PROPERTY(double Value READ GetValue WRITE SetValue)

public:
    explicit TQXNumberEdit(QWidget *parent = nullptr);
    ~TQXNumberEdit() override;

    // 0 while null; else the raw text's number with the sign. Writing shows |value| with
    // Precision decimals (a NaN or an infinity as 0) and puts the caret at the end.
    double GetValue() const;
    void SetValue(double value);
    bool IsNull() const { return FRaw.isEmpty(); }
    // Empties the text, only when EnableNull allows it.
    void Clear();
    // Clamped into MinValue .. MaxValue when they differ.
    double CheckValue(double value) const;

    // What the user sees and edits: the raw text (with the decimal separator of the settings)
    // and the display text (grouped, without the sign); the caret and the selection are raw
    // positions, the selection running from its anchor to its moving end (the caret).
    QString GetRawText() const;
    QString GetDisplayText() const;
    int GetSign() const { return FSign; }
    int GetCaret() const { return FCurr; }
    bool IsSelecting() const { return FSelecting; }
    int GetSelStart() const { return FSelStart; }
    int GetSelEnd() const { return FSelEnd; }
    // The raw position right of the integer part: where the decimal separator stands.
    int ZeroPos() const;

    // Selects everything, or only the integer part when beforeDigit and there are decimals.
    void SelectAll(bool beforeDigit);
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    bool GetAutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool GetCtl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    QColor GetColor() const;
    void SetColor(const QColor &value);
    bool GetEnableNull() const { return FEnableNull; }
    void SetEnableNull(bool value) { FEnableNull = value; }
    TTextLayout GetLayout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    // Most digits, integer and decimal together; 0 for no limit. Never below Precision.
    int GetMaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    double GetMaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }
    double GetMinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }
    // Decimals, 0 .. 65535 (0 .. MaxLength when MaxLength is set).
    int GetPrecision() const { return FPrecision; }
    void SetPrecision(int value);
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool CanModify() const { return !FReadOnly; }
    bool GetSpinner() const { return FSpinner; }
    void SetSpinner(bool value);
    bool GetSpinner3D() const { return FSpinner3D; }
    void SetSpinner3D(bool value);
    bool GetThousandSep() const { return FThousandSep; }
    void SetThousandSep(bool value);
    // The separators; the library's default settings until the edit is given its own.
    const TQXFormatSettings &GetFormatSettings() const;
    void SetFormatSettings(const TQXFormatSettings &value);

    // The spin buttons' rectangle (empty without Spinner) and the text's, in client coordinates.
    QRect SpinRect() const;
    QRect EditRect() const;
    // The x where the caret stands before raw position p, and the raw position at x.
    int PosToX(int p) const;
    int XToPos(int x) const;

    std::function<void(TQXNumberEdit *sender)> OnChange;
    TQXNumberSpinClickEvent OnSpinClick;

protected:
    // After every change of the value, the raw text or the sign.
    virtual void Change();
    // A refused key or paste.
    virtual void Beep();
    // The edit's own handling of a key and a character, without the events.
    void EditKey(int &key, TShiftState shift);
    void EditChar(QChar c);

    void KeyDown(int &key, TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void FocusChanged(bool focused) override;
    void Paint(QPainter &painter, const QRect &clip) override;
    bool BindsKey(int key, TShiftState shift) const override;
    void CancelMode() override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void timerEvent(QTimerEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Typing, Backspace, Delete and the selection, on the raw text.
    void TypeMinus();
    void TypeSeparator();
    void TypeDigit(int digit);
    void Backspace();
    void DeleteKey();
    void DeleteSelection();
    void MoveCaret(int to, bool extend);
    void DropSelection();
    bool HasSelection() const { return FSelecting && FSelStart != FSelEnd; }
    bool IsDigitChar(QChar c, int &digit) const;

    // The raw text changes only here: the display text follows and OnChange fires.
    void SetRaw(const QString &raw, int caret);
    void SetSign(int sign);
    void Rebuild();
    void SetCaret(int p);
    void Refresh();
    void ShowCaret();
    bool IsZero() const;
    int Spin(int y) const;  // +1 upper half, -1 lower, 0 outside the buttons

    QString FRaw;        // digits, with "." before the decimals; never a sign
    QString FDisplay;    // what is drawn
    std::vector<int> FDisplayPos;  // the display position of every raw position 0 .. length
    int FCurr = 0;
    int FWCaret = 1;
    bool FSelecting = false;
    int FSelStart = 0, FSelEnd = 0;
    int FSign = 1;
    int FSpinState = 0;
    bool FPressed = false, FTracking = false;
    bool FAutoSelect = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FCtl3D = true;
    bool FEnableNull = false;
    TTextLayout FLayout = tlCenter;
    int FMaxLength = 10;
    double FMaxValue = 0, FMinValue = 0;
    int FPrecision = 0;
    bool FReadOnly = false;
    bool FSpinner = false;
    bool FSpinner3D = true;
    bool FThousandSep = true;
    std::optional<TQXFormatSettings> FSettings;
    QBasicTimer FBlink;
    bool FCaretShown = false;
};

// The number edit over a grid cell: no border, no tab stop. Its cell editor keeps it focused
// but zero-sized until the user types; Backspace, a printable character or the start of an
// input method's composition then asks to start (OnStarted), and a started edit selects all,
// so the typing replaces the cell's value. Keys reach the cell editor first (OnKeyDown and
// OnKeyPress), which hands the grid's keys back; a control that is only prepared takes no
// other key.
class TQXGridNumberEditor : public TQXNumberEdit {
    Q_OBJECT
public:
    explicit TQXGridNumberEditor(QWidget *parent = nullptr);

    std::function<void()> OnStarted;

    // Set while the cell editor reports changes (between its BeginEdit and EndEdit).
    bool GetStarted() const { return FStarted; }
    void SetStarted(bool value) { FStarted = value; }
    // Active: shown and sized over a cell.
    bool GetEditing() const { return !isHidden() && width() > 0; }
    // The column's font, from its styles.
    void SetEditColumn(const TQXGridDataColumn *column);
    // Raises OnStarted; when that started the edit, selects all.
    void RequestStart();
    // Shows a value without reporting a change: what the cell holds is no edit.
    void ShowValue(double value);
    bool IsCaretFirst() const { return GetCaret() == 0; }
    bool IsCaretLast() const { return GetCaret() == GetRawText().size(); }

protected:
    void Change() override;
    void KeyDown(int &key, TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void ImeStartComposition() override;
    // Errors go to the grid's funnel when the editor sits in one.
    void HandleError(const std::exception &error) override;
    bool WantsTabKey() const override { return true; }
    bool PassesOnKey(int, TShiftState) const override { return false; }

private:
    bool CanStart() const { return CanModify() && isEnabled() && !GetEditing(); }

    bool FStarted = false;
    bool FShowing = false;
};

} // namespace QXGrids
