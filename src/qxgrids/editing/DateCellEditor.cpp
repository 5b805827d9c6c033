/*
 * Implements the date cell editor and a QDateTimeEdit-based in-place control.
 * TQXDateTimeCellEditor follows the text editors' life cycle: InitEditor makes the control once
 * through CreateEdit and pushes the stored colour and date range into it; the grid then parents,
 * sizes and focuses it; SetEditValue and GetEditValue convert between grid values and the shown
 * date. The editor keeps the full date-time it was given, so a change of date keeps the original
 * time of day. TQXGridInDateEditor adds a check box that stands for null, and it asks to start an
 * edit when the user types or begins an input-method composition.
 */
#include "DateCellEditor.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/drawing/Font.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/host/DropDownWindow.h>
#include <qxgrids/styles/ViewStyles.h>

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>

#include <exception>

namespace QXGrids {

namespace {

// True for Ctrl with neither Shift nor Alt.
bool CtrlAlone(TShiftState shift) { return (shift & (ssShift | ssAlt | ssCtrl)) == TShiftState(ssCtrl); }

// Backspace and every printable character start an edit, whatever the script.
bool TypesText(QChar c)
{
    // Backspace (0x08) counts, but the other control codes below 0x20 and DEL (0x7F) do not.
    // Characters up to 0xFF are accepted without asking, and above that QChar::isPrint decides.
    // For example, 'a' counts and Escape (0x1B) does not.
    const char16_t u = c.unicode();
    return u == 0x08 || (u >= 0x20 && u != 0x7F && (u <= 0xFF || c.isPrint()));
}

} // namespace

TQXDateTimeCellEditor::TQXDateTimeCellEditor(QObject *owner)
    : TQXGridCellEditor(owner)
    , FColor(QPalette().color(QPalette::Active, QPalette::Base))
{
}

// Deletes the control only if it still exists.
TQXDateTimeCellEditor::~TQXDateTimeCellEditor() { delete FControl.data(); }

QString TQXDateTimeCellEditor::GetDisplayName() const { return QStringLiteral("date"); }

TQXGridDateEditor *TQXDateTimeCellEditor::CreateEdit() { return new TQXGridDateEditor(); }

void TQXDateTimeCellEditor::InitEditor()
{
    // The control is made only once; later calls keep it along with its settings.
    if (FControl)
        return;
    FControl = CreateEdit();
    // Colour and date range stored before the control existed are applied now, and the control
    // shows FMinDate until a value arrives.
    FControl->SetColor(FColor);
    FControl->SetMaxDate(FMaxDate);
    FControl->SetMinDate(FMinDate);
    FControl->ShowDate(FMinDate);
    FControl->OnStarted = [this] { StartHandler(); };
    FControl->OnChange = [this](TQXDateEdit *) { ChangeHandler(); };
    FControl->OnKeyDown = [this](int &key, TShiftState shift) { KeyDownHandler(key, shift); };
    FControl->OnKeyPress = [this](QChar &key) { KeyPressHandler(key); };
    // Gives the control the edited cell's rectangle in screen coordinates, or an empty rect when
    // there is no grid or the cell has no visible bounds.
    FControl->OnCellRect = [this] {
        const TQXGridView *grid = GetGrid();
        const QRect cell = grid ? grid->GetCellBounds(FEditIndex) : QRect();
        return cell.isEmpty() ? QRect() : QRect(grid->mapToGlobal(cell.topLeft()), cell.size());
    };
}

void TQXDateTimeCellEditor::SetReadOnly(bool value)
{
    if (FControl)
        FControl->SetReadOnly(value);
}

void TQXDateTimeCellEditor::SetEditIndex(const TQXGridCellIndex &index)
{
    // InitEditor must have run first.
    QX_ASSERT(FControl, "FEditor is nil");
    TQXGridCellEditor::SetEditIndex(index);
    FControl->SetEditColumn(index.GetDataColumn());
}

void TQXDateTimeCellEditor::SetParent(QWidget *parent)
{
    if (FControl)
        FControl->setParent(parent);
}

void TQXDateTimeCellEditor::SetBounds(int left, int top, int width, int height)
{
    if (FControl)
        FControl->setGeometry(left, top, width, height);
}

void TQXDateTimeCellEditor::SetVisible(bool)
{
    if (FControl && FControl->parentWidget() != nullptr)
        FControl->show();
}

bool TQXDateTimeCellEditor::CanFocus() const
{
    return FControl && FControl->isEnabled() && FControl->isVisible() && FControl->focusPolicy() != Qt::NoFocus;
}

void TQXDateTimeCellEditor::SetFocus()
{
    if (FControl)
        FControl->setFocus(Qt::OtherFocusReason);
}

void TQXDateTimeCellEditor::BeginEdit()
{
    if (FControl)
        FControl->SetStarted(true);
    FModified = false;
}

void TQXDateTimeCellEditor::EndEdit()
{
    FModified = false;
    if (FControl) {
        // Any open drop-down is closed before the edit stops, passing false where a button click
        // passes true.
        FControl->CloseUp(false);
        FControl->SetStarted(false);
    }
}

// --- Values ------------------------------------------------------------------------------------------------------

std::optional<TQXDateTime> TQXDateTimeCellEditor::ToDateTime(const TQXValue &value)
{
    // Empty and null values, values whose conversion throws any std::exception, and date-times
    // whose date part is invalid all mean no date.
    if (value.IsEmpty() || value.IsNull())
        return std::nullopt;
    try {
        const TQXDateTime dt = value.AsDateTime();
        if (!dt.Date().isValid())
            return std::nullopt;
        return dt;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void TQXDateTimeCellEditor::Show()
{
    if (FControl)
        FControl->ShowDate(FShown ? FShown->Date() : QDate());
}

void TQXDateTimeCellEditor::SetEditValue(const TQXValue &value)
{
    FValue = value;
    // Keeps the full date-time, not only its date, so that GetEditValue can restore the time of
    // day.
    FShown = ToDateTime(value);
    Show();
}

// The shown date with the time of day of the value it was given; the value itself while its
// date is unchanged, to the last fraction of a millisecond.
TQXValue TQXDateTimeCellEditor::GetEditValue() const
{
    if (!FControl || FControl->IsNull())
        return TQXValue();
    const QDate date = FControl->GetDate();
    if (!FShown)
        return TQXValue(TQXDateTime::FromQDate(date));
    if (FShown->Date() == date)
        return TQXValue(*FShown);
    // For example, if the value was day D at 14:30 and the user picks day E, the result is day E
    // at 14:30.
    return TQXValue(TQXDateTime::FromQDateTime(QDateTime(date, FShown->Time())));
}

void TQXDateTimeCellEditor::Commit()
{
    if (FControl)
        FControl->Commit();
}

// Shows again the date from the last SetEditValue; FValue itself is not consulted.
void TQXDateTimeCellEditor::Reset() { Show(); }

void TQXDateTimeCellEditor::SetColor(const QColor &value)
{
    FColor = value;
    if (FControl)
        FControl->SetColor(value);
}

void TQXDateTimeCellEditor::SetMinDate(const QDate &value)
{
    // An invalid date is ignored and the previous bound kept; a valid one is also stored for any
    // control made later.
    if (!value.isValid())
        return;
    FMinDate = value;
    if (FControl)
        FControl->SetMinDate(value);
}

void TQXDateTimeCellEditor::SetMaxDate(const QDate &value)
{
    if (!value.isValid())
        return;
    FMaxDate = value;
    if (FControl)
        FControl->SetMaxDate(value);
}

// --- Notifications and keys --------------------------------------------------------------------------------------

void TQXDateTimeCellEditor::DoButtonClicked(const TQXGridCellIndex &)
{
    if (!FControl || TQXDropDownWindow::IsCloseUpReplay())
        return;
    // Each click toggles the drop-down: an open one closes with true, and a closed one drops down.
    if (FControl->GetDroppedDown())
        FControl->CloseUp(true);
    else
        FControl->DropDown(true);
}

void TQXDateTimeCellEditor::StartHandler() { DoStart(FEditIndex); }

void TQXDateTimeCellEditor::ChangeHandler()
{
    // Changes made while not editing, or before the control reports that it has started, are
    // neither marked nor reported.
    if (!GetEditing() || !FControl->GetStarted())
        return;
    FModified = true;
    DoChanged(FEditIndex);
}

void TQXDateTimeCellEditor::HandBack(int &key, TShiftState shift)
{
    SendKeyToGrid(key, shift);
    key = VK_NONE;
}

void TQXDateTimeCellEditor::KeyDownHandler(int &key, TShiftState shift)
{
    switch (key) {
    // Unlike in the text editors, Backspace goes to the grid entirely here.
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_INSERT:
    case VK_F2:
        HandBack(key, shift);
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        // With Alt held, these keys stay in the control.
        if (!shift.testFlag(ssAlt))
            HandBack(key, shift);
        break;
    case VK_LEFT:
        if (!GetEditing() || FControl->IsCaretFirst())
            HandBack(key, shift);
        break;
    case VK_RIGHT:
        if (!GetEditing() || FControl->IsCaretLast())
            HandBack(key, shift);
        break;
    case VK_DELETE:
        // Ctrl+Delete deletes the row; Delete alone starts the edit and empties the date.
        if (shift.testFlag(ssCtrl))
            HandBack(key, shift);
        else if (!GetEditing() && FControl->CanModify())
            StartHandler();
        break;
    case 'C':
    case 'V':
        // Copy and paste go to the grid even while editing.
        if (CtrlAlone(shift))
            HandBack(key, shift);
        break;
    default:
        break;
    }
}

void TQXDateTimeCellEditor::KeyPressHandler(QChar &key)
{
    if (key == QLatin1Char('\r') && GetEditing()) {
        SendCharToGrid(key);
        key = QChar();
    }
}

// --- On Qt's date-time edit --------------------------------------------------------------------------------------

TQXGridInDateEditor::TQXGridInDateEditor(QWidget *parent)
    : QDateTimeEdit(parent)
    , FCheck(new QCheckBox(this))
{
    setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    setCalendarPopup(true);
    setFrame(false);
    // Takes focus only by click and accepts input methods; the filter on its line edit lets
    // compositions typed there reach Composing.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    lineEdit()->installEventFilter(this);
    setDateRange(TQXDateEdit::FirstDate(), TQXDateEdit::LastDate());
    // A checked box means there is a date, and unchecking it disables the line edit, which is how
    // null is shown. The box never takes focus.
    FCheck->setChecked(true);
    FCheck->setFocusPolicy(Qt::NoFocus);
    connect(FCheck, &QCheckBox::toggled, this, [this](bool checked) { lineEdit()->setEnabled(checked); });
    PlaceCheck();
}

void TQXGridInDateEditor::SetEditColumn(const TQXGridDataColumn *column)
{
    // A null column is ignored, and a column with no style font leaves the current font.
    if (column == nullptr)
        return;
    if (const TQXFont *font = column->GetStyles()->GetFont())
        setFont(font->ToFont());
}

void TQXGridInDateEditor::RequestStart()
{
    // The started flag is cleared before OnStarted runs.
    FStarted = false;
    if (OnStarted)
        OnStarted();
}

bool TQXGridInDateEditor::IsNull() const { return !FCheck->isChecked(); }

void TQXGridInDateEditor::SetNull(bool value) { FCheck->setChecked(!value); }

TQXValue TQXGridInDateEditor::GetValue() const
{
    if (IsNull())
        return TQXValue();
    // Only the date is returned; the time part is dropped.
    return TQXValue(TQXDateTime::FromQDate(date()));
}

void TQXGridInDateEditor::SetValue(const TQXValue &value)
{
    const std::optional<TQXDateTime> dt = TQXDateTimeCellEditor::ToDateTime(value);
    // A value with no usable date unchecks the box and leaves the previous date in the spin box.
    SetNull(!dt);
    if (dt)
        setDate(dt->Date());
}

// Typing into a prepared editor asks to start first; typing while null checks the box.
void TQXGridInDateEditor::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool types = !text.isEmpty() && TypesText(text.front());
    if (types && CanStart())
        RequestStart();
    if (types && IsNull() && !isReadOnly())
        SetNull(false);
    // Every key still reaches QDateTimeEdit after the start request and the check.
    QDateTimeEdit::keyPressEvent(event);
}

// Compositions reach the spin box or, through its focus, its line edit.
bool TQXGridInDateEditor::event(QEvent *event)
{
    if (event->type() == QEvent::InputMethod)
        Composing(static_cast<QInputMethodEvent *>(event));
    return QDateTimeEdit::event(event);
}

bool TQXGridInDateEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The line edit's own compositions arrive here through the filter installed in the
    // constructor.
    if (watched == lineEdit() && event->type() == QEvent::InputMethod)
        Composing(static_cast<QInputMethodEvent *>(event));
    return QDateTimeEdit::eventFilter(watched, event);
}

void TQXGridInDateEditor::Composing(const QInputMethodEvent *event)
{
    const bool composing = !event->preeditString().isEmpty();
    // Only the step from no preedit text to some preedit text asks to start, so a composition in
    // progress does not ask again on every keystroke; an empty preedit ends the composition.
    if (composing && !FComposing && CanStart())
        RequestStart();
    FComposing = composing;
}

void TQXGridInDateEditor::resizeEvent(QResizeEvent *event)
{
    QDateTimeEdit::resizeEvent(event);
    // The box is placed again after every resize so that it stays vertically centred.
    PlaceCheck();
}

void TQXGridInDateEditor::PlaceCheck()
{
    const QSize box = FCheck->sizeHint();
    // For example, a height of 24 and a 16x16 box give y = 4 and a left text margin of 18, so the
    // text starts to the right of the box.
    FCheck->setGeometry(2, (height() - box.height()) / 2, box.width(), box.height());
    lineEdit()->setTextMargins(box.width() + 2, 0, 0, 0);
}

} // namespace QXGrids
