/*
 * Implements the in-place edit that opens a list of texts below its cell, and the list cell editor
 * that creates and drives it for the grid. The edit makes its drop-down on first use in GetList,
 * fills and places it in DropDown, and learns of its closing through OnCloseUp, which either puts
 * in the selected item or restores the text remembered at opening. Key presses pass through
 * ListKey first: keys that move in the open list are resent to the list box, and others close it
 * before the edit acts on them. The cell editor passes items, row count, cell bounds and button
 * width to the edit, and tells the grid through SetInList while the list is open.
 */
#include "ListCellEditor.h"

#include <qxgrids/grid/ButtonRenderers.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/GridDelegate.h>
#include <qxgrids/grid/GridView.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace QXGrids {

// --- The in-place list ----------------------------------------------------------------------------------------

// Home and End move in the list, except where they close it: at the start (Home) or the end
// (End) of the text, or with Ctrl. Those go to the edit, which closes the list first.
class TQXGridInplaceList::TDropDown : public TQXSimpleInList {
public:
    explicit TDropDown(TQXGridInplaceList *edit) : TQXSimpleInList(edit), FEdit(edit) {}

protected:
    // Narrows the base's choice. Home or End with Ctrl, or with the caret already at that end of
    // the text, are refused here. ListKey closes the list accepting under the same conditions, so
    // both sides agree on who takes the key.
    bool IsContentKey(const QKeyEvent *event) const override
    {
        if (!TQXSimpleInList::IsContentKey(event))
            return false;
        const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
        if (event->key() == Qt::Key_Home)
            return !ctrl && !FEdit->IsCaretFirst();
        if (event->key() == Qt::Key_End)
            return !ctrl && !FEdit->IsCaretLast();
        return true;
    }

private:
    TQXGridInplaceList *FEdit;
};

TQXGridInplaceList::TQXGridInplaceList(QWidget *parent) : TQXGridInplaceEditor(parent)
{
    // Typing while the list is open runs the prefix search again, so the selection follows the
    // text. While the list is closed, nothing is searched.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (IsDroppedDown())
            Reselect();
    });
}

// The open list must not report its closing to an edit half destroyed.
TQXGridInplaceList::~TQXGridInplaceList()
{
    // FList is a QPointer, so it is null once the window has been destroyed elsewhere. The
    // callbacks are emptied before the delete, so a close-up during destruction calls back into
    // nothing.
    if (FList) {
        FList->OnCloseUp = nullptr;
        FList->OnDropDown = nullptr;
        delete FList.data();
    }
}

TQXSimpleInList *TQXGridInplaceList::GetList()
{
    if (!FList) {
        // Made once and then kept. OnCloseUp runs ClosedUp inside Guarded, as the key and focus
        // handlers run their work.
        FList = new TDropDown(this);
        FList->OnDropDown = [this] {
            if (OnDropDown)
                OnDropDown();
        };
        FList->OnCloseUp = [this](bool accept) { Guarded([&] { ClosedUp(accept); }); };
    }
    return FList;
}

QRect TQXGridInplaceList::DropDownAnchor() const
{
    const QWidget *parent = parentWidget();
    // Without a parent, the control's own global rectangle is used. Otherwise the left edge and
    // width come from the control, and the top and height come from the cell. Example: a 20-pixel
    // control in a cell with top 10 and height 28 gives an anchor 28 high from parent y 10, so the
    // list opens below y 38.
    if (parent == nullptr)
        return QRect(mapToGlobal(QPoint(0, 0)), size());
    const QRect cell = FCellBounds.isEmpty() ? geometry() : FCellBounds;
    return QRect(parent->mapToGlobal(QPoint(x(), cell.top())), QSize(width(), cell.height()));
}

void TQXGridInplaceList::DropDown()
{
    if (IsDroppedDown())
        return;
    TQXSimpleInList *list = GetList();
    TQXSimpleListBox *box = list->GetListBox();
    // The text is remembered before Reselect so that Escape can restore it. Items and the row
    // count must be set before Reselect, because Locate searches the items. Example: 8 rows wanted
    // with 3 items gives 3 rows; with no items there are 0 rows.
    FRemembered = text();
    box->setFont(font());
    box->SetItems(FItems);
    box->SetItemCount(std::min(FDropDownCount, int(FItems.size())));
    box->SetButtonWidth(FButtonWidth);
    Reselect();
    list->DropDown(DropDownAnchor());
}

void TQXGridInplaceList::CloseUp(bool accept)
{
    if (IsDroppedDown())
        FList->CloseUp(accept);
}

void TQXGridInplaceList::ClosedUp(bool accept)
{
    // Accepting with no selection (index -1), or with an edit that cannot be modified, leaves the
    // typed text as it is. end(false) puts the caret after the new text without selecting it.
    // OnCloseUp is called only after the text is settled.
    if (accept) {
        const int index = FList->GetListBox()->GetItemIndex();
        if (CanModify() && index >= 0) {
            setText(FList->GetListBox()->GetItems().at(index));
            end(false);
        }
    } else if (text() != FRemembered) {
        setText(FRemembered);
    }
    if (OnCloseUp)
        OnCloseUp(accept);
}

void TQXGridInplaceList::Reselect()
{
    TQXSimpleListBox *box = FList->GetListBox();
    // Empty text selects nothing rather than locating the empty prefix, which every item starts
    // with. With failToNone, text that no item starts with clears the selection. Example: items
    // Apple and Banana with text "b" select Banana.
    if (text().isEmpty())
        box->SetItemIndex(-1);
    else
        box->Locate(text(), true);
}

bool TQXGridInplaceList::ListKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const int key = event->key();
    // Alt+Up and Alt+Down toggle the list. An open list closes accepting. A closed list first asks
    // to start editing when it can, and opens only if editing is on afterwards. The key is used up
    // either way.
    if (alt && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        if (IsDroppedDown()) {
            CloseUp(true);
        } else {
            if (!GetEditing() && CanModify())
                RequestStart();
            if (GetEditing())
                DropDown();
        }
        return true;
    }
    // With the list closed, or any other Alt key, nothing is used here and the edit's base
    // handling follows.
    if (!IsDroppedDown() || alt)
        return false;
    const auto toList = [&] {
        // The same event goes to the list box, which moves the selection. Returning true keeps the
        // edit from acting on it too.
        QCoreApplication::sendEvent(FList->GetListBox(), event);
        return true;
    };
    // Left and Home at the start of the text, Right and End at its end, or any of them with
    // Ctrl, accept before they act in the edit.
    const bool atStart = ctrl || IsCaretFirst(), atEnd = ctrl || IsCaretLast();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        CloseUp(key != Qt::Key_Escape);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return toList();
    case Qt::Key_Home:
        if (!atStart)
            return toList();
        // The list closes accepting, and returning false lets the edit then move its caret as
        // usual.
        CloseUp(true);
        return false;
    case Qt::Key_End:
        if (!atEnd)
            return toList();
        CloseUp(true);
        return false;
    case Qt::Key_Left:
        if (atStart)
            CloseUp(true);
        return false;
    case Qt::Key_Right:
        if (atEnd)
            CloseUp(true);
        return false;
    default:
        return false;
    }
}

void TQXGridInplaceList::keyPressEvent(QKeyEvent *event)
{
    bool used = false;
    // A key ListKey did not use goes to the base editor's handling.
    Guarded([&] { used = ListKey(event); });
    if (used)
        event->accept();
    else
        TQXGridInplaceEditor::keyPressEvent(event);
}

// The open list takes the focus away as a popup does; any other loss of the focus closes it.
void TQXGridInplaceList::focusOutEvent(QFocusEvent *event)
{
    // PopupFocusReason is the open list taking the focus. Only other losses close it, without
    // accepting, before the base handling runs.
    if (event->reason() != Qt::PopupFocusReason && IsDroppedDown())
        Guarded([&] { CloseUp(false); });
    TQXGridInplaceEditor::focusOutEvent(event);
}

// --- The list cell editor -------------------------------------------------------------------------------------

TQXListCellEditor::~TQXListCellEditor() = default;

QString TQXListCellEditor::GetDisplayName() const { return QStringLiteral("list"); }

TQXGridInplaceControl *TQXListCellEditor::CreateEdit() { return new TQXGridInplaceList(); }

void TQXListCellEditor::InitEditor()
{
    // made is true when no control existed before the base call. Only then are the row count,
    // items and callbacks set, so they are wired once per control.
    const bool made = GetControl() == nullptr;
    TQXLineCellEditor::InitEditor();
    if (!made)
        return;
    TQXGridInplaceList *list = GetListControl();
    list->SetDropDownCount(FDropDownCount);
    list->SetItems(FItems);
    // While the list is open the grid leaves the wheel to it.
    list->OnDropDown = [this] {
        if (FGrid && GetListControl())
            FGrid->SetInList(GetListControl()->GetList());
    };
    list->OnCloseUp = [this](bool) {
        if (FGrid)
            FGrid->SetInList(nullptr);
    };
}

void TQXListCellEditor::SetEditIndex(const TQXGridCellIndex &index)
{
    TQXLineCellEditor::SetEditIndex(index);
    // Only with UseColumnItems and a data column at the index. Otherwise the items stay those
    // given to SetItems.
    if (FUseColumnItems)
        if (const TQXGridDataColumn *column = index.GetDataColumn())
            GetListControl()->SetItems(column->GetLookupValues());
}

int TQXListCellEditor::ButtonWidth() const
{
    // Without a grid or delegate, or without a button renderer, the width is 0. Otherwise it is
    // the renderer's width measured at the cell's height, rounded.
    if (!FGrid || FGrid->GetDelegate() == nullptr)
        return 0;
    TQXGridCellButtonRenderer *renderer = FGrid->GetDelegate()->GetEditButtonRenderer(FEditIndex);
    const QRect cell = FGrid->GetCellBounds(FEditIndex);
    return renderer ? qRound(renderer->Measure(FEditIndex, 0, cell.height()).width()) : 0;
}

void TQXListCellEditor::SetBounds(int left, int top, int width, int height)
{
    TQXLineCellEditor::SetBounds(left, top, width, height);
    if (TQXGridInplaceList *list = GetListControl()) {
        // The whole cell, grid lines included: the rectangle given is the edit area inside it.
        const QRect cell = FGrid ? FGrid->GetCellBounds(FEditIndex) : QRect();
        // An empty cell rectangle (no grid, or nothing returned) falls back to the edit rectangle
        // given.
        list->SetCellBounds(cell.isEmpty() ? QRect(left, top, width, height) : cell);
        list->SetButtonWidth(ButtonWidth());
    }
}

void TQXListCellEditor::EndEdit()
{
    TQXLineCellEditor::EndEdit();
    if (TQXGridInplaceList *list = GetListControl())
        list->CloseUp(false);
}

int TQXListCellEditor::GetDropDownCount() const
{
    const TQXGridInplaceList *list = GetListControl();
    // Before the control exists this is the editor's stored value, which may be 0. The control
    // clamps to at least 1, so after SetDropDownCount(0) it reads 1.
    return list ? list->GetDropDownCount() : FDropDownCount;
}

void TQXListCellEditor::SetDropDownCount(int value)
{
    FDropDownCount = std::max(0, value);
    if (TQXGridInplaceList *list = GetListControl())
        list->SetDropDownCount(FDropDownCount);
}

QStringList TQXListCellEditor::GetItems() const { return FItems; }

void TQXListCellEditor::SetItems(const QStringList &value)
{
    FItems = value;
    // With UseColumnItems the items are stored but not passed on, since SetEditIndex supplies the
    // column's lookup values.
    if (TQXGridInplaceList *list = GetListControl(); list && !FUseColumnItems)
        list->SetItems(value);
}

// A press that closed the open list and was replayed on the button only closes it.
void TQXListCellEditor::DoButtonClicked(const TQXGridCellIndex &)
{
    TQXGridInplaceList *list = GetListControl();
    // When the press that closed the list is replayed on the button, returning here keeps the list
    // from reopening. The button width is refreshed before opening because the list's width
    // includes it.
    if (list == nullptr || TQXDropDownWindow::IsCloseUpReplay())
        return;
    list->SetButtonWidth(ButtonWidth());
    if (list->IsDroppedDown())
        list->CloseUp(false);
    else
        list->DropDown();
}

void TQXListCellEditor::StartHandler()
{
    TQXLineCellEditor::StartHandler();
    // Opens only when editing is on and the control reports itself started.
    if (GetEditing() && GetListControl()->GetStarted())
        GetListControl()->DropDown();
}

void TQXListCellEditor::KeyDownHandler(int &key, TShiftState shift)
{
    // With the list closed, Home and End go to the grid. While it is open they take the base
    // handling, which lets ListKey move in the list.
    if ((key == VK_HOME || key == VK_END) && !GetListControl()->IsDroppedDown()) {
        HandBack(key, shift);
        return;
    }
    TQXLineCellEditor::KeyDownHandler(key, shift);
}

} // namespace QXGrids
