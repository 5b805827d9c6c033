/*
 * Implements the text cell editors. A shared base owns one in-place control that InitEditor makes
 * on demand through the subclass's CreateEdit, and it forwards bounds, focus, value and colour to
 * that control. The line and multi-line variants differ in the control they make, how they size it
 * and which keys they give back to the grid. The control is tracked through a QPointer because its
 * parent grid may delete it, and ForgetControl drops the raw pointer once that happens so the next
 * InitEditor builds a new control. Keys arrive through the control's callbacks, pass through
 * CommonKey and then the subclass's table, and either stay in the control or go to the grid
 * through SendKeyToGrid.
 */
#include "CellEditors.h"
#include "DateCellEditor.h"
#include "ListCellEditor.h"
#include "NumberCellEditor.h"

#include <qxgrids/grid/GridView.h>

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/grid/GridFactories.h>

#include <QFontMetrics>
#include <QPalette>

#include <algorithm>

namespace QXGrids {

namespace {

// True only when Ctrl is down with neither Shift nor Alt: Ctrl+C qualifies, Ctrl+Shift+C does not.
// Any other bits in the state are masked off.
bool CtrlAlone(TShiftState shift) { return (shift & (ssShift | ssAlt | ssCtrl)) == TShiftState(ssCtrl); }

} // namespace

// --- Shared ---------------------------------------------------------------------------------------------------

TQXTextControlCellEditor::TQXTextControlCellEditor(QObject *owner)
    : TQXGridCellEditor(owner)
    , FColor(QPalette().color(QPalette::Active, QPalette::Base))
{
}

// Frees the control's widget only if it still exists; once the grid has destroyed it, the QPointer
// is null and the delete does nothing.
TQXTextControlCellEditor::~TQXTextControlCellEditor() { delete FWidget.data(); }

// The grid that parents the control may have destroyed it; the next InitEditor makes another.
void TQXTextControlCellEditor::ForgetControl()
{
    // The QPointer nulls itself when the widget dies, but FControl is a raw pointer and would
    // dangle; clearing it lets InitEditor and the other checks treat the control as absent.
    if (FControl != nullptr && FWidget.isNull())
        FControl = nullptr;
}

void TQXTextControlCellEditor::InitEditor()
{
    // Runs first so that a control destroyed along with its grid is replaced rather than reused.
    ForgetControl();
    if (FControl != nullptr)
        return;
    FControl = CreateEdit();
    FWidget = FControl->GetWidget();
    // Alignment and colour may have been set before any control existed, so they are pushed from
    // the stored fields here.
    ApplyAlignment(FAlignment);
    SetColor(FColor);
    // These callbacks capture this, so the control must not outlive the editor; the destructor
    // deletes the control if it still exists.
    FControl->OnStarted = [this] { StartHandler(); };
    FControl->OnChange = [this] { ChangeHandler(); };
    FControl->OnKeyDown = [this](int &key, TShiftState shift) { KeyDownHandler(key, shift); };
    FControl->OnKeyPress = [this](QChar &key) { KeyPressHandler(key); };
}

void TQXTextControlCellEditor::SetReadOnly(bool value)
{
    ForgetControl();
    if (FControl != nullptr)
        FControl->SetReadOnly(value);
}

void TQXTextControlCellEditor::SetEditIndex(const TQXGridCellIndex &index)
{
    ForgetControl();
    // Unlike the other setters, this one does not tolerate a missing control, so InitEditor must
    // have run first.
    QX_ASSERT(FControl != nullptr, "FEditor is nil");
    TQXGridCellEditor::SetEditIndex(index);
    FControl->SetEditColumn(index.GetDataColumn());
}

void TQXTextControlCellEditor::SetParent(QWidget *parent)
{
    if (FWidget)
        FWidget->setParent(parent);
}

void TQXTextControlCellEditor::SetBounds(int left, int top, int width, int height)
{
    if (FWidget)
        FWidget->setGeometry(left, top, width, height);
}

void TQXTextControlCellEditor::SetVisible(bool)
{
    // The flag is ignored. An unparented control is not shown, because Qt would show it as a
    // top-level window.
    if (FWidget && FWidget->parentWidget() != nullptr)
        FWidget->show();
}

bool TQXTextControlCellEditor::CanFocus() const
{
    return FWidget && FWidget->isEnabled() && FWidget->isVisible() && FWidget->focusPolicy() != Qt::NoFocus;
}

void TQXTextControlCellEditor::SetFocus()
{
    if (FWidget)
        FWidget->setFocus(Qt::OtherFocusReason);
}

void TQXTextControlCellEditor::BeginEdit()
{
    if (FWidget)
        FControl->SetStarted(true);
    // Each edit starts unmodified; FModified becomes true only in ChangeHandler.
    FModified = false;
}

void TQXTextControlCellEditor::EndEdit()
{
    FModified = false;
    if (FWidget)
        FControl->SetStarted(false);
    // Counts every EndEdit so that HandBackAndPassOn can tell whether the grid ended the edit
    // while it was handling a key.
    ++FHides;
}

void TQXTextControlCellEditor::SetEditValue(const TQXValue &value)
{
    // Kept so that Reset can restore the text after the user has typed.
    FValue = value;
    if (FWidget)
        FControl->SetText(value.ToString());
}

TQXValue TQXTextControlCellEditor::GetEditValue() const
{
    // The result is always the text as a string, whatever kind of value SetEditValue was given;
    // with no control it is an empty value.
    return FWidget ? TQXValue(FControl->GetText()) : TQXValue();
}

void TQXTextControlCellEditor::Reset()
{
    if (FWidget)
        FControl->SetText(FValue.ToString());
}

// Emptying an active editor is an edit like any other: it is reported.
void TQXTextControlCellEditor::Clear()
{
    if (FWidget)
        FControl->ClearText();
}

Qt::Alignment TQXTextControlCellEditor::GetAlignment() const { return FAlignment; }

void TQXTextControlCellEditor::SetAlignment(Qt::Alignment value)
{
    FAlignment = value;
    if (FWidget)
        ApplyAlignment(value);
}

QColor TQXTextControlCellEditor::GetColor() const { return FColor; }

void TQXTextControlCellEditor::SetColor(const QColor &value)
{
    FColor = value;
    if (!FWidget)
        return;
    QPalette palette = FWidget->palette();
    palette.setColor(QPalette::Base, value);
    FWidget->setPalette(palette);
}

void TQXTextControlCellEditor::StartHandler() { DoStart(FEditIndex); }

void TQXTextControlCellEditor::ChangeHandler()
{
    // Text that changes while the editor is not editing, or before the control reports that it has
    // started, is neither marked nor reported.
    if (!GetEditing() || !FControl->GetStarted())
        return;
    FModified = true;
    DoChanged(FEditIndex);
}

void TQXTextControlCellEditor::HandBack(int &key, TShiftState shift)
{
    SendKeyToGrid(key, shift);
    // Clearing the key keeps the control from acting on it as well.
    key = VK_NONE;
}

void TQXTextControlCellEditor::HandBackAndPassOn(int &key, TShiftState shift)
{
    const int hides = FHides;
    // The grid gets a copy, so it can consume the key without changing what the control receives.
    // For example, a Backspace the grid ignores still deletes a character, but if handling it ends
    // the edit, FHides moves and the key is dropped.
    int handed = key;
    SendKeyToGrid(handed, shift);
    if (handed == VK_NONE || hides != FHides || !FWidget)
        key = VK_NONE;
}

void TQXTextControlCellEditor::DeleteKey(int &key)
{
    if (GetEditing())
        return;
    // Only a modifiable control asks to start the edit.
    if (FControl->CanModify())
        FControl->RequestStart();
    if (!GetEditing())
        key = VK_NONE;  // a prepared editor that did not start deletes nothing
}

bool TQXTextControlCellEditor::CommonKey(int &key, TShiftState shift)
{
    switch (key) {
    case VK_BACK:
        HandBackAndPassOn(key, shift);
        return true;
    case VK_TAB:
    case VK_ESCAPE:
    case VK_INSERT:
    case VK_F2:
        HandBack(key, shift);
        return true;
    case VK_LEFT:
        // Goes to the grid when not editing or when the caret is already first; otherwise it moves
        // the caret. Right mirrors this at the last position.
        if (!GetEditing() || FControl->IsCaretFirst())
            HandBack(key, shift);
        return true;
    case VK_RIGHT:
        if (!GetEditing() || FControl->IsCaretLast())
            HandBack(key, shift);
        return true;
    case VK_DELETE:
        if (shift.testFlag(ssCtrl))
            HandBack(key, shift);
        else
            DeleteKey(key);
        return true;
    case 'C':
    case 'V':
        // The grid copies and pastes cells; an active editor then copies and pastes its text.
        if (CtrlAlone(shift)) {
            if (GetEditing())
                HandBackAndPassOn(key, shift);
            else
                HandBack(key, shift);
        }
        return true;
    default:
        return false;
    }
}

// --- One line -------------------------------------------------------------------------------------------------

QString TQXLineCellEditor::GetDisplayName() const { return QStringLiteral("text"); }

TQXGridInplaceControl *TQXLineCellEditor::CreateEdit() { return new TQXGridInplaceEditor(); }

void TQXLineCellEditor::ApplyAlignment(Qt::Alignment value)
{
    // Vertical centring is always added to the requested alignment.
    static_cast<TQXGridInplaceEditor *>(FControl)->setAlignment(value | Qt::AlignVCenter);
}

void TQXLineCellEditor::SetBounds(int left, int top, int width, int height)
{
    if (!FWidget)
        return;
    // The control is one font line plus a pixel high, centred in the cell. A 30-pixel cell with a
    // 17-pixel line gives top + 6 and height 17. A cell lower than the line gives a negative
    // offset, so the control overhangs the cell.
    const int lineHeight = QFontMetrics(FWidget->font()).height() + 1;
    TQXTextControlCellEditor::SetBounds(left, top + (height - lineHeight) / 2, width, lineHeight);
}

void TQXLineCellEditor::KeyDownHandler(int &key, TShiftState shift)
{
    if (CommonKey(key, shift))
        return;
    switch (key) {
    // In one line, these keys go to the grid whether or not an edit is active.
    case VK_RETURN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        HandBack(key, shift);
        break;
    default:
        break;
    }
}

void TQXLineCellEditor::KeyPressHandler(QChar &key)
{
    if (key == QLatin1Char('\r') && GetEditing()) {
        SendCharToGrid(key);
        // A null character leaves the control nothing to insert.
        key = QChar();
    }
}

// --- Multi-line -----------------------------------------------------------------------------------------------

QString TQXMultiLineCellEditor::GetDisplayName() const { return QStringLiteral("memo"); }

TQXGridInplaceControl *TQXMultiLineCellEditor::CreateEdit() { return new TQXGridMultiLineEditor(); }

void TQXMultiLineCellEditor::ApplyAlignment(Qt::Alignment value)
{
    static_cast<TQXGridMultiLineEditor *>(FControl)->SetAlignment(value);
}

QSize TQXMultiLineCellEditor::WantedSize(const QPoint &at) const
{
    const QWidget *grid = FWidget ? FWidget->parentWidget() : nullptr;
    // Without a parent grid there is nothing to fit into, and the invalid QSize (-1 by -1) leaves
    // the rectangle in CheckBounds unchanged.
    if (grid == nullptr)
        return QSize();
    const auto *control = dynamic_cast<const TQXCustomControl *>(grid);
    // Uses the client rect when the parent is a TQXCustomControl, and the parent's full size
    // otherwise.
    const QSize client = control != nullptr ? control->ClientRect().size() : grid->size();
    const int room = std::max(0, client.width() - at.x() - 2);
    const int height = std::max(0, client.height() - at.y() - 2);
    // Worked example: a 400x300 client area and position (100,50) give room 298 and height 248;
    // wrapped text measuring 120x30 becomes 128x34 after the padding of 8 and 4, which is within
    // both caps.
    const QRect text = QFontMetrics(FWidget->font())
                           .boundingRect(QRect(0, 0, room, height), Qt::TextWordWrap, FControl->GetText());
    return QSize(std::min(text.width() + 8, room), std::min(text.height() + 4, height));
}

void TQXMultiLineCellEditor::RequestSize()
{
    // Only an active edit asks the grid to resize, measured from where the control already is.
    if (!GetEditing())
        return;
    const QSize wanted = WantedSize(FWidget->pos());
    DoRequestResize(FEditIndex, wanted.width(), wanted.height());
}

void TQXMultiLineCellEditor::CheckBounds(QRect &rect)
{
    if (!FWidget)
        return;
    const QSize wanted = WantedSize(rect.topLeft());
    // Takes the larger value on each side, so the rectangle grows to fit the text but never
    // shrinks below what the grid proposed.
    rect.setWidth(std::max(rect.width(), wanted.width()));
    rect.setHeight(std::max(rect.height(), wanted.height()));
}

void TQXMultiLineCellEditor::BeginEdit()
{
    TQXTextControlCellEditor::BeginEdit();
    // Sizes the control to the text already present when the edit starts, before any change is
    // made.
    RequestSize();
}

void TQXMultiLineCellEditor::ChangeHandler()
{
    // Runs the base class's test before the base handler, so only the changes it reports lead to a
    // resize.
    const bool reported = GetEditing() && FControl->GetStarted();
    TQXTextControlCellEditor::ChangeHandler();
    if (reported)
        RequestSize();
}

// Enter commits; Ctrl+Enter breaks the line. The vertical keys move the caret in an active
// editor and the focus in a prepared one.
void TQXMultiLineCellEditor::KeyDownHandler(int &key, TShiftState shift)
{
    if (CommonKey(key, shift))
        return;
    switch (key) {
    case VK_RETURN:
        if (!shift.testFlag(ssCtrl))
            HandBack(key, shift);
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        if (!GetEditing())
            HandBack(key, shift);
        break;
    default:
        break;
    }
}

// --- Kinds under other names --------------------------------------------------------------------------------

QString TQXImageCellEditor::GetDisplayName() const { return QStringLiteral("image"); }

QString TQXCheckCellEditor::GetDisplayName() const { return QStringLiteral("check"); }

QString TQXRadioCellEditor::GetDisplayName() const { return QStringLiteral("radio"); }

// --- Proxy ----------------------------------------------------------------------------------------------------

void TQXProxyCellEditor::SetEditor(TQXGridCellEditor *value)
{
    // Setting the same editor again skips Changed, so no refresh happens.
    if (FEditor == value)
        return;
    FEditor = value;
    Changed();
}

// --- Kinds made by name --------------------------------------------------------------------------------------

void RegisterCellEditors()
{
    // Each registered factory makes a new editor for whatever owner it is given on each call.
    TQXGridFactories::RegisterCellEditor(QStringLiteral("text"),
                                         [](QObject *owner) { return new TQXLineCellEditor(owner); });
    TQXGridFactories::RegisterCellEditor(QStringLiteral("list"),
                                         [](QObject *owner) { return new TQXListCellEditor(owner); });
    TQXGridFactories::RegisterCellEditor(QStringLiteral("date"),
                                         [](QObject *owner) { return new TQXDateTimeCellEditor(owner); });
    TQXGridFactories::RegisterCellEditor(QStringLiteral("number"),
                                         [](QObject *owner) { return new TQXNumberCellEditor(owner); });
}

} // namespace QXGrids
