/*
 * Implements the number cell editor, which creates its number edit control on the first InitEditor
 * and routes the control's started, change and key callbacks back to itself. Incoming values are
 * turned into a double by ToNumber, and the original value is kept so that Reset can show it
 * again. GetEditValue reads the control's number. Keys the editor does not use are handed to the
 * grid and cleared; BeginEdit and EndEdit switch the control's started state and clear FModified.
 */
#include "NumberCellEditor.h"

#include <qxgrids/common/Exceptions.h>

#include <QPalette>

namespace QXGrids {

namespace {

// True only for Ctrl without Shift or Alt. Example: Ctrl+Shift+C gives false.
bool CtrlAlone(TShiftState shift) { return (shift & (ssShift | ssAlt | ssCtrl)) == TShiftState(ssCtrl); }

} // namespace

TQXNumberCellEditor::TQXNumberCellEditor(QObject *owner)
    : TQXGridCellEditor(owner)
    , FColor(QPalette().color(QPalette::Active, QPalette::Base))
{
}

// The editor owns its control. The QPointer is null if the control is already gone.
TQXNumberCellEditor::~TQXNumberCellEditor() { delete FControl.data(); }

QString TQXNumberCellEditor::GetDisplayName() const { return QStringLiteral("number"); }

TQXGridNumberEditor *TQXNumberCellEditor::CreateEdit() { return new TQXGridNumberEditor(); }

void TQXNumberCellEditor::InitEditor()
{
    // Does nothing once a control exists, so the callbacks are wired only once.
    if (FControl)
        return;
    FControl = CreateEdit();
    FControl->SetColor(FColor);
    FControl->OnStarted = [this] { StartHandler(); };
    FControl->OnChange = [this](TQXNumberEdit *) { ChangeHandler(); };
    FControl->OnKeyDown = [this](int &key, TShiftState shift) { KeyDownHandler(key, shift); };
    FControl->OnKeyPress = [this](QChar &key) { KeyPressHandler(key); };
}

void TQXNumberCellEditor::SetReadOnly(bool value)
{
    if (FControl)
        FControl->SetReadOnly(value);
}

void TQXNumberCellEditor::SetEditIndex(const TQXGridCellIndex &index)
{
    QX_ASSERT(FControl, "FEditor is nil");
    TQXGridCellEditor::SetEditIndex(index);
    FControl->SetEditColumn(index.GetDataColumn());
}

void TQXNumberCellEditor::SetParent(QWidget *parent)
{
    if (FControl)
        FControl->setParent(parent);
}

void TQXNumberCellEditor::SetBounds(int left, int top, int width, int height)
{
    if (FControl)
        FControl->setGeometry(left, top, width, height);
}

void TQXNumberCellEditor::SetVisible(bool)
{
    // The flag is ignored: the control is only shown, and only once it has a parent.
    if (FControl && FControl->parentWidget() != nullptr)
        FControl->show();
}

bool TQXNumberCellEditor::CanFocus() const
{
    return FControl && FControl->isEnabled() && FControl->isVisible() && FControl->focusPolicy() != Qt::NoFocus;
}

void TQXNumberCellEditor::SetFocus()
{
    if (FControl)
        FControl->setFocus(Qt::OtherFocusReason);
}

void TQXNumberCellEditor::BeginEdit()
{
    if (FControl)
        FControl->SetStarted(true);
    FModified = false;
}

void TQXNumberCellEditor::EndEdit()
{
    FModified = false;
    if (FControl)
        FControl->SetStarted(false);
}

double TQXNumberCellEditor::ToNumber(const TQXValue &value)
{
    // Empty and Null read as 0, and numeric kinds convert directly. Other kinds are parsed from
    // their text, with 0 when parsing fails. Example: "12.5" gives 12.5 and "abc" gives 0.
    switch (value.Kind()) {
    case TQXValueKind::Empty:
    case TQXValueKind::Null:
        return 0;
    case TQXValueKind::Integer:
    case TQXValueKind::Int64:
    case TQXValueKind::Double:
    case TQXValueKind::Currency:
        return value.AsDouble();
    default: {
        double number = 0;
        return TryStrToFloat(value.ToString(), number) ? number : 0;
    }
    }
}

void TQXNumberCellEditor::SetEditValue(const TQXValue &value)
{
    FValue = value;
    if (FControl)
        FControl->ShowValue(ToNumber(value));
}

TQXValue TQXNumberCellEditor::GetEditValue() const
{
    return FControl ? TQXValue(FControl->GetValue()) : TQXValue();
}

void TQXNumberCellEditor::Reset()
{
    if (FControl)
        FControl->ShowValue(ToNumber(FValue));
}

void TQXNumberCellEditor::Clear()
{
    if (FControl)
        FControl->Clear();
}

void TQXNumberCellEditor::SetColor(const QColor &value)
{
    FColor = value;
    if (FControl)
        FControl->SetColor(value);
}

void TQXNumberCellEditor::StartHandler() { DoStart(FEditIndex); }

void TQXNumberCellEditor::ChangeHandler()
{
    // Changes made before editing starts, such as ShowValue from SetEditValue, do not count as
    // modifications.
    if (!GetEditing() || !FControl->GetStarted())
        return;
    FModified = true;
    DoChanged(FEditIndex);
}

void TQXNumberCellEditor::HandBack(int &key, TShiftState shift)
{
    SendKeyToGrid(key, shift);
    // Clearing the key keeps the control from acting on it as well.
    key = VK_NONE;
}

void TQXNumberCellEditor::KeyDownHandler(int &key, TShiftState shift)
{
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
    case VK_INSERT:
    case VK_F2:
        HandBack(key, shift);
        break;
    case VK_LEFT:
        // Before editing starts, or with the caret at the first position, Left goes to the grid to
        // move between cells.
        if (!GetEditing() || FControl->IsCaretFirst())
            HandBack(key, shift);
        break;
    case VK_RIGHT:
        if (!GetEditing() || FControl->IsCaretLast())
            HandBack(key, shift);
        break;
    case VK_DELETE:
    case 'C':
    case 'V':
        // A prepared editor's text is not the cell's yet: the grid's commands act on the cell.
        if (!GetEditing() && CtrlAlone(shift))
            HandBack(key, shift);
        break;
    default:
        break;
    }
}

void TQXNumberCellEditor::KeyPressHandler(QChar &key)
{
    // Enter typed while editing goes to the grid and is cleared, so the edit never inserts it.
    if (key == QLatin1Char('\r') && GetEditing()) {
        SendCharToGrid(key);
        key = QChar();
    }
}

} // namespace QXGrids
