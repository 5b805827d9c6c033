/*
 * Lookup cells are edited here: TQXGridLookupList is an in-place edit that drops down a two-column
 * Name/Value table (TDropDown, a TQXGridInList) under its cell, and TQXLookupCellEditor maps
 * between stored values and the labels shown. SetEditIndex hands the column's lookup values and
 * labels to the edit, and each DropDown refills the table from them through ResetData. An accepted
 * row puts its Name text into the edit, and GetEditValue maps that text back to a value. Callbacks
 * run table to edit to cell editor to grid SetInList, and the edit's destructor clears them before
 * deleting the window.
 */
#include "LookupCellEditor.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/ColumnHeader.h>
#include <qxgrids/grid/GridFactories.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridParts.h>
#include <qxgrids/host/DropDownWindow.h>
#include <qxgrids/styles/ViewStyles.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace QXGrids {

namespace {

// Lookup lists match as string lists do by default: ignoring letter case.
int IndexOf(const QStringList &list, const QString &text)
{
    // A linear scan that returns the first match, so duplicates resolve to the earliest: in
    // {"Red","red"} the text "RED" gives 0.
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    // An empty list or no match gives -1, which callers treat as no row.
    return -1;
}

// These names serve as the provider's column names, the columns' field names and their captions;
// CloseUp reads the chosen text back through NameField.
const QString NameField = QStringLiteral("Name");
const QString ValueField = QStringLiteral("Value");
constexpr int NameWidth = 100;

} // namespace

// --- The drop-down table --------------------------------------------------------------------------------------

class TQXGridLookupList::TDropDown : public TQXGridInList {
public:
    // DeferSetUp makes SetUp run after FEdit is set, with this class's overrides in place; the
    // edit is the owner, so it owns the window that owns this table.
    explicit TDropDown(TQXGridLookupList *edit) : TQXGridInList(edit, DeferSetUp{}), FEdit(edit) { SetUp(); }

protected:
    void CreateColumns() override
    {
        GetSelectOptions()->SetStyle(TQXGridSelectionStyle::SelectRows);
        TQXGridDataColumn *name = AddDataColumn();
        name->SetFieldName(NameField);
        name->GetHeader()->SetCaption(NameField);
        name->SetWidth(NameWidth);
        name->GetStyles()->SetTextAlignment(AlignNear);
        TQXGridDataColumn *value = AddDataColumn();
        value->SetFieldName(ValueField);
        value->GetHeader()->SetCaption(ValueField);
        value->GetStyles()->SetTextAlignment(AlignNear);
        value->GetStyles()->SetBorderRight(nullptr);
    }

    TQXGridDataProvider *CreateDataSource() override
    {
        auto *data = new TQXSimpleDataProvider(this);
        // The column names given here match NameField and ValueField, which is how the two data
        // columns bind to them.
        data->InsertColumns(0, 2, NameField + QLatin1Char(',') + ValueField, QStringLiteral("s,s"));
        return data;
    }

    // A row per position: the label (the value where labels run out) and the value (empty
    // where values run out).
    void ResetData(TQXGridDataProvider *provider) override
    {
        auto *data = static_cast<TQXSimpleDataProvider *>(provider);
        data->ClearRows();
        const QStringList &values = FEdit->GetValues();
        const QStringList &labels = FEdit->GetLabels();
        // Values {"1","2","3"} with labels {"One"} give rows (One,1), (2,2), (3,3); values {"1"}
        // with labels {"A","B"} give (A,1), (B,empty).
        const int rows = int(std::max(values.size(), labels.size()));
        for (int i = 0; i < rows; ++i) {
            const TQXValue value = i < values.size() ? TQXValue(values.at(i)) : TQXValue();
            const TQXValue name = i < labels.size() ? TQXValue(labels.at(i)) : value;
            data->InsertRow(i, {name, value});
        }
    }

    // The table drops down from the edited cell's rectangle rather than from the edit widget.
    QRect GetLocation() const override { return FEdit->DropDownAnchor(); }

private:
    TQXGridLookupList *FEdit;
};

// --- The in-place lookup --------------------------------------------------------------------------------------

TQXGridLookupList::TQXGridLookupList(QWidget *parent) : TQXGridInplaceEditor(parent) {}

// The open table must not report its closing to an edit half destroyed.
TQXGridLookupList::~TQXGridLookupList()
{
    // The window owns the table and deletes it along with itself, so the callbacks are cleared
    // first: a close reported during that teardown must not reach this edit.
    if (FList) {
        FList->OnCloseUp = nullptr;
        FList->OnDropDown = nullptr;
        FList->OnRequestCloseUp = nullptr;
        if (TQXDropDownWindow *window = FList->GetWindow())
            delete window;
    }
}

void TQXGridLookupList::SetLookup(const QStringList &values, const QStringList &labels)
{
    FValues = values;
    FLabels = labels;
}

TQXGridInList *TQXGridLookupList::GetList()
{
    // Made on first need and reused for every later opening.
    if (!FList) {
        FList = new TDropDown(this);
        // Close requests from the table come back here, so an accepted row is applied before the
        // table closes.
        FList->OnRequestCloseUp = [this](bool accept) { CloseUp(accept); };
        FList->OnDropDown = [this] {
            if (OnDropDown)
                OnDropDown();
        };
        FList->OnCloseUp = [this] {
            if (OnCloseUp)
                OnCloseUp();
        };
    }
    return FList;
}

QRect TQXGridLookupList::DropDownAnchor() const
{
    // Without a parent the edit's own rectangle is used, shifted left by ListOffset.
    const QWidget *parent = parentWidget();
    if (parent == nullptr)
        return QRect(mapToGlobal(QPoint(-ListOffset, 0)), size());
    // Before any SetCellBounds the edit's own geometry stands in for the cell.
    const QRect cell = FCellBounds.isEmpty() ? geometry() : FCellBounds;
    // The left edge follows the edit and the vertical extent follows the whole cell, so the table
    // opens below the cell's grid lines.
    return QRect(parent->mapToGlobal(QPoint(x() - ListOffset, cell.top())), QSize(width(), cell.height()));
}

void TQXGridLookupList::DropDown()
{
    if (IsDroppedDown())
        return;
    TQXGridInList *list = GetList();
    list->GetHeader()->SetVisible(FHeaderVisible);
    // The table's DropDown refills its rows through ResetData before showing them.
    list->DropDown(this, FDropDownCount, true);
    // With no lookup entries there is no row to focus.
    if (list->GetItemCount() == 0)
        return;
    // A match on labels is tried before one on values: labels {"One","Two"} with text "two" focus
    // row 1; text matching neither falls back to row 0.
    int row = IndexOf(FLabels, text());
    if (row < 0)
        row = IndexOf(FValues, text());
    list->SetFocusedIndex(list->GetIndex(std::max(row, 0), list->GetFirstVisibleLeaf()), true);
}

void TQXGridLookupList::CloseUp(bool accept)
{
    if (!IsDroppedDown())
        return;
    const TQXGridCellIndex focused = FList->GetFocusedIndex();
    // A row is taken only when accepting, the edit may change and a row is focused; its Name cell
    // holds the label, or the value where no label exists.
    if (accept && CanModify() && focused.ItemIndex >= 0) {
        setText(FList->GetCellData(FList->GetIndex(focused.ItemIndex, FList->GetDataColumn(NameField))).ToString());
        // end(false) leaves the cursor after the new text without selecting it.
        end(false);
    }
    // Closing happens whether or not a row was taken, so the table's OnCloseUp always follows.
    FList->CloseUp();
}

bool TQXGridLookupList::ListKey(QKeyEvent *event)
{
    const bool alt = event->modifiers().testFlag(Qt::AltModifier);
    const int key = event->key();
    // Alt+Up or Alt+Down toggles the table; when closed it starts editing first if allowed, and
    // the key counts as used even when nothing opens.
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
    // With the table closed, or for other Alt combinations, keys go on to the base editor.
    if (!IsDroppedDown() || alt)
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        CloseUp(key != Qt::Key_Escape);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Arrows are sent to the table so its focused row moves while the focus stays in the edit.
        QCoreApplication::sendEvent(FList, event);
        return true;
    default:
        return false;
    }
}

void TQXGridLookupList::keyPressEvent(QKeyEvent *event)
{
    bool used = false;
    Guarded([&] { used = ListKey(event); });
    if (used)
        event->accept();
    else
        TQXGridInplaceEditor::keyPressEvent(event);
}

void TQXGridLookupList::focusOutEvent(QFocusEvent *event)
{
    // Focus taken by a popup, as when the drop-down window itself shows, keeps the table open; any
    // other loss of focus cancels it.
    if (event->reason() != Qt::PopupFocusReason && IsDroppedDown())
        Guarded([&] { CloseUp(false); });
    TQXGridInplaceEditor::focusOutEvent(event);
}

// --- The lookup cell editor -----------------------------------------------------------------------------------

TQXLookupCellEditor::~TQXLookupCellEditor() = default;

QString TQXLookupCellEditor::GetDisplayName() const { return QStringLiteral("lookup"); }

TQXGridInplaceControl *TQXLookupCellEditor::CreateEdit() { return new TQXGridLookupList(); }

// Values {"1","2"} with labels {"One"}: 1 shows "One", while 2 shows "2" because its index lies
// past the labels.
QString TQXLookupCellEditor::LabelOf(const TQXValue &value, const QStringList &values, const QStringList &labels)
{
    const QString text = value.ToString();
    if (values.isEmpty() || labels.isEmpty())
        return text;
    const int i = IndexOf(values, text);
    return i >= 0 && i < labels.size() ? labels.at(i) : text;
}

// Labels {"One"} with values {"1","2"}: "one" gives 1, "2" gives 2, and "x" gives an empty value.
TQXValue TQXLookupCellEditor::ValueOf(const QString &text, const QStringList &values, const QStringList &labels)
{
    if (const int i = IndexOf(labels, text); i >= 0 && i < values.size())
        return TQXValue(values.at(i));
    if (const int i = IndexOf(values, text); i >= 0)
        return TQXValue(values.at(i));
    return TQXValue();
}

void TQXLookupCellEditor::InitEditor()
{
    // A null control means the base call creates the edit now, so the setup below runs once per
    // edit.
    const bool made = GetControl() == nullptr;
    TQXLineCellEditor::InitEditor();
    if (!made)
        return;
    TQXGridLookupList *lookup = GetLookupControl();
    lookup->SetDropDownCount(FDropDownCount);
    lookup->SetHeaderVisible(FHeaderVisible);
    // While the table is open the grid leaves the wheel to it.
    lookup->OnDropDown = [this] {
        if (FGrid && GetLookupControl())
            FGrid->SetInList(GetLookupControl()->GetList()->GetWindow());
    };
    lookup->OnCloseUp = [this] {
        if (FGrid)
            FGrid->SetInList(nullptr);
    };
}

void TQXLookupCellEditor::SetEditIndex(const TQXGridCellIndex &index)
{
    TQXLineCellEditor::SetEditIndex(index);
    // An index without a data column keeps the lookup lists already set.
    if (const TQXGridDataColumn *column = index.GetDataColumn())
        GetLookupControl()->SetLookup(column->GetLookupValues(), column->GetLookupLabels());
}

void TQXLookupCellEditor::SetBounds(int left, int top, int width, int height)
{
    TQXLineCellEditor::SetBounds(left, top, width, height);
    if (TQXGridLookupList *lookup = GetLookupControl()) {
        // The whole cell, grid lines included: the rectangle given is the edit area inside it.
        const QRect cell = FGrid ? FGrid->GetCellBounds(FEditIndex) : QRect();
        // The cell bounds let the table open below the full cell; the given rectangle is the
        // fallback when the grid reports none.
        lookup->SetCellBounds(cell.isEmpty() ? QRect(left, top, width, height) : cell);
    }
}

void TQXLookupCellEditor::EndEdit()
{
    TQXLineCellEditor::EndEdit();
    // Ending the edit cancels an open table without taking its row.
    if (TQXGridLookupList *lookup = GetLookupControl())
        lookup->CloseUp(false);
}

QString TQXLookupCellEditor::Shown(const TQXValue &value) const
{
    const TQXGridLookupList *lookup = GetLookupControl();
    return lookup ? LabelOf(value, lookup->GetValues(), lookup->GetLabels()) : value.ToString();
}

void TQXLookupCellEditor::SetEditValue(const TQXValue &value)
{
    // The value is kept so Reset can show it again.
    FValue = value;
    if (TQXGridLookupList *lookup = GetLookupControl())
        lookup->SetText(Shown(value));
}

TQXValue TQXLookupCellEditor::GetEditValue() const
{
    const TQXGridLookupList *lookup = GetLookupControl();
    return lookup ? ValueOf(lookup->GetText(), lookup->GetValues(), lookup->GetLabels()) : TQXValue();
}

void TQXLookupCellEditor::Reset()
{
    if (TQXGridLookupList *lookup = GetLookupControl())
        lookup->SetText(Shown(FValue));
}

void TQXLookupCellEditor::SetHeaderVisible(bool value)
{
    FHeaderVisible = value;
    if (TQXGridLookupList *lookup = GetLookupControl())
        lookup->SetHeaderVisible(value);
}

void TQXLookupCellEditor::SetDropDownCount(int value)
{
    // Negative counts are clamped to 0.
    FDropDownCount = std::max(0, value);
    if (TQXGridLookupList *lookup = GetLookupControl())
        lookup->SetDropDownCount(FDropDownCount);
}

// A press that closed the open table and was replayed on the button only closes it.
void TQXLookupCellEditor::DoButtonClicked(const TQXGridCellIndex &)
{
    TQXGridLookupList *lookup = GetLookupControl();
    // Without this check the press that closed the table, replayed on the button, would open it
    // again at once.
    if (lookup == nullptr || TQXDropDownWindow::IsCloseUpReplay())
        return;
    if (lookup->IsDroppedDown())
        lookup->CloseUp(false);
    else
        lookup->DropDown();
}

void TQXLookupCellEditor::StartHandler()
{
    TQXLineCellEditor::StartHandler();
    if (GetEditing() && GetLookupControl()->GetStarted())
        GetLookupControl()->DropDown();
}

// Tab leaves the cell: the open table's row is taken first, so that the cell commits it.
void TQXLookupCellEditor::KeyDownHandler(int &key, TShiftState shift)
{
    TQXGridLookupList *lookup = GetLookupControl();
    // Tab accepts the open table's row before the base handler moves on.
    if (key == VK_TAB && lookup->IsDroppedDown())
        lookup->CloseUp(true);
    const TQXGridCellIndex edited = FEditIndex;
    TQXLineCellEditor::KeyDownHandler(key, shift);
    // When the base handler moved focus to another cell, a table still open is accepted and
    // closed.
    if (GetLookupControl() && GetLookupControl()->IsDroppedDown() && FGrid && !(FGrid->GetFocusedIndex() == edited))
        GetLookupControl()->CloseUp(true);
}

void RegisterLookupCellEditor()
{
    // Registered under the same name GetDisplayName returns; RegisterKinds calls this once.
    TQXGridFactories::RegisterCellEditor(QStringLiteral("lookup"),
                                         [](QObject *owner) { return new TQXLookupCellEditor(owner); });
}

} // namespace QXGrids
