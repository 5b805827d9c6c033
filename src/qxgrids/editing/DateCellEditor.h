#pragma once

// The cell editor of date columns ("date", with a calendar button), its column-owned variant,
// and an in-place editor on Qt's own date-time edit (TQXGridInDateEditor) for applications that
// prefer the platform's look.
//
// The editor edits through the library's date edit (TQXGridDateEditor). A cell's value shows as
// its date: an empty or null value, or one that is no date, shows the null state and comes back
// unassigned; any other value comes back as a date-time on the shown date that keeps the time
// of day the value had, so editing the date of a timestamp leaves its time alone. The grid
// keeps Backspace, Tab, Enter, Escape, Insert and F2, the vertical keys without Alt, Left and
// Right on the first and last element, and Ctrl+C, Ctrl+V and Ctrl+Delete; Alt+Up and Alt+Down
// open and close the calendar. The cell's calendar button opens the calendar over an active
// editor and closes an open one, accepting its date.

#include "DateEdit.h"
#include "InternalCellEditors.h"

#include <qxgrids/grid/CellEditor.h>

#include <QDateTimeEdit>
#include <QPointer>

#include <optional>

class QCheckBox;

namespace QXGrids {

class TQXDateTimeCellEditor : public TQXGridCellEditor {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ GetColor WRITE SetColor)
    Q_PROPERTY(QDate MinDate READ GetMinDate WRITE SetMinDate)
    Q_PROPERTY(QDate MaxDate READ GetMaxDate WRITE SetMaxDate)
public:
    explicit TQXDateTimeCellEditor(QObject *owner = nullptr);
    ~TQXDateTimeCellEditor() override;

    QString GetDisplayName() const override;  // "date"
    bool HasButton() const override { return true; }
    TQXGridEditButton GetButton() const override { return ButtonCalendar; }
    QColor GetBackColor() const override { return GetColor(); }
    void InitEditor() override;
    void SetReadOnly(bool value) override;
    // The control must exist (InitEditor); it takes the column's font.
    void SetEditIndex(const TQXGridCellIndex &index) override;
    void SetParent(QWidget *parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    // Always shown: an editor is hidden by zero bounds, so it keeps the focus.
    void SetVisible(bool value) override;
    bool CanFocus() const override;
    void SetFocus() override;
    void BeginEdit() override;
    void EndEdit() override;
    bool GetEditing() const override { return FControl && FControl->GetEditing(); }
    bool GetEdited() const override { return FControl && FModified; }
    void SetEditValue(const TQXValue &value) override;
    TQXValue GetEditValue() const override;
    // Typed input becomes the date.
    void Commit() override;
    void Reset() override;
    void Clear() override {}

    QColor GetColor() const { return FColor; }
    void SetColor(const QColor &value);
    // What the user may enter; the whole calendar unless narrowed. A stored date outside
    // shows as it is.
    QDate GetMinDate() const { return FMinDate; }
    void SetMinDate(const QDate &value);
    QDate GetMaxDate() const { return FMaxDate; }
    void SetMaxDate(const QDate &value);

    // Nil until InitEditor (and after the grid holding it destroyed it).
    TQXGridDateEditor *GetControl() const { return FControl.data(); }
    // The date-time a cell value shows as; none for an empty or null value or one that is no
    // date.
    static std::optional<TQXDateTime> ToDateTime(const TQXValue &value);

protected:
    virtual TQXGridDateEditor *CreateEdit();
    // The calendar button: closes an open calendar accepting its date, else opens it. The
    // press that closed the calendar from outside does not open it again.
    void DoButtonClicked(const TQXGridCellIndex &index) override;
    virtual void StartHandler();
    virtual void ChangeHandler();
    virtual void KeyDownHandler(int &key, TShiftState shift);
    virtual void KeyPressHandler(QChar &key);

private:
    void HandBack(int &key, TShiftState shift);
    void Show();

    QPointer<TQXGridDateEditor> FControl;  // its parent grid may destroy it first
    TQXValue FValue;
    std::optional<TQXDateTime> FShown;  // FValue as a date-time
    bool FModified = false;
    QColor FColor;
    QDate FMinDate = TQXDateEdit::FirstDate();
    QDate FMaxDate = TQXDateEdit::LastDate();
};

class TQXInternalDateTimeCellEditor : public TQXInternalCellEditor<TQXDateTimeCellEditor> {
    Q_OBJECT
public:
    using TQXInternalCellEditor::TQXInternalCellEditor;
};

// A cell's date on Qt's date-time edit in the short date format, with a check box in front:
// unchecked is the null state. No cell editor makes it; it asks to start (OnStarted) like the
// library's own in-place edits when the user types into it while it is prepared.
class TQXGridInDateEditor : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit TQXGridInDateEditor(QWidget *parent = nullptr);

    std::function<void()> OnStarted;

    bool GetStarted() const { return FStarted; }
    void SetStarted(bool value) { FStarted = value; }
    // Active: shown and sized over a cell.
    bool GetEditing() const { return !isHidden() && width() > 0 && height() > 0; }
    void SetEditColumn(const TQXGridDataColumn *column);
    void RequestStart();

    bool IsNull() const;
    void SetNull(bool value);
    QCheckBox *GetCheckBox() const { return FCheck; }
    // Unassigned while null, else the date as a date-time.
    TQXValue GetValue() const;
    void SetValue(const TQXValue &value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Composing(const QInputMethodEvent *event);
    bool CanStart() const { return isEnabled() && !isReadOnly() && !GetEditing(); }
    void PlaceCheck();

    QCheckBox *FCheck;
    bool FStarted = false;
    bool FComposing = false;
};

} // namespace QXGrids
