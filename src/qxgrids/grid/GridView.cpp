/*
 * Implements the grid's column-tree operations, its item-source hookup, focus moves, click
 * sorting, search, cell buttons, check clicks and the refresh entry point. Column and item-source
 * changes funnel into RefreshView, which pulls the scroll positions back in range, repairs the
 * focus and marks the layout as needed for a later lazy pass. Every focus move goes through
 * SetFocusedIndex, which fires the changing events, a vetoable handler and the edit hooks, and
 * checks after each one whether a handler moved the focus meanwhile. Sorting reads the current
 * fields and directions through virtuals and hands a whole new order to SortItems through
 * SetSortOrder.
 */
#include "GridView.h"
#include "GridView_p.h"

#include "GridDelegate.h"
#include "GridFactories.h"
#include "LayoutManager.h"

#include "CellEditor.h"
#include "EditController.h"
#include "CellRenderer.h"
#include "GridElements.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/DataProvider.h>
#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/model/EditableItemProvider.h>

#include <QGuiApplication>
#include <QInputMethod>
#include <QMenu>

#include <utility>

namespace QXGrids {

// --- TQXGridViewColumns ------------------------------------------------------------------------------

int TQXGridViewColumns::Count() const { return FOwner->GetColumnCount(); }
// Each facade member forwards to the owning grid, so the Columns property and the grid work on the
// same tree.
TQXGridColumn *TQXGridViewColumns::Items(int index) const { return FOwner->GetColumn(index); }
TQXGridDataColumn *TQXGridViewColumns::Add(TQXGridColumnGroup *group) { return FOwner->AddDataColumn(group); }
TQXGridColumnGroup *TQXGridViewColumns::AddGroup(TQXGridColumnGroup *group) { return FOwner->AddColumnGroup(group); }
void TQXGridViewColumns::Remove(TQXGridColumn *column) { FOwner->RemoveColumn(column); }
void TQXGridViewColumns::Clear() { FOwner->ClearColumns(); }
QList<TQXGridDataColumn *> TQXGridViewColumns::GetDataColumns() const { return FOwner->GetDataColumns(); }

// --- Item source notices -------------------------------------------------------------------------------

// --- Construction --------------------------------------------------------------------------------------

TQXGridView::TQXGridView(QWidget *parent) : TQXGridView(parent, DeferSetUp{}) { SetUp(); }

// Builds members and basic control state only; SetUp is left to the caller so that a subclass's
// factory overrides are in effect when it runs.
TQXGridView::TQXGridView(QWidget *parent, DeferSetUp)
    : TQXSpriteControl(parent),
      FRootGroup(std::make_unique<TQXGridRootColumn>(this)),
      FItemChangeListener(std::make_unique<ItemListener>(*this))
{
    resize(300, 250);
    SetTabStop(true);
    // Fills and lines land on whole pixels; handles that need anti-aliasing ask for it.
    SetSmoothing(false);
    // A slot, like an event, hands what it raises to the error funnel.
    connect(this, &QObject::objectNameChanged, this, [this](const QString &name) { Guard([&] { GridRenamed(name); }); });
}

TQXGridView::~TQXGridView()
{
    // Set before the columns go, so IsDestroying is already true: ColumnsChanged,
    // ResetColumnIndicies and RefreshView return early, and ColumnLeaving skips forgetting views.
    FDestroying = true;
    ClearColumns();
    Dispose();
}

// --- Columns -------------------------------------------------------------------------------------------

TQXGridColumnGroup *TQXGridView::GroupOrRoot(TQXGridColumnGroup *group) const
{
    // A nil group stands for the top level.
    return group != nullptr ? group : FRootGroup.get();
}

TQXGridDataColumn *TQXGridView::InsertDataColumn(TQXGridColumnGroup *parent, int index)
{
    parent = GroupOrRoot(parent);
    // The new column's QObject parent is the grid's parent, not the grid.
    auto *column = new TQXGridDataColumn(this->parent());
    // E.g. with 4 children an index of -3 inserts at 0 and an index of 99 inserts at 4, appending.
    parent->GetColumns()->Insert(std::clamp(index, 0, parent->Count()), column);
    RefreshView();
    return column;
}

TQXGridColumnGroup *TQXGridView::InsertColumnGroup(TQXGridColumnGroup *parent, int index)
{
    parent = GroupOrRoot(parent);
    auto *column = new TQXGridColumnGroup(this->parent());
    parent->GetColumns()->Insert(std::clamp(index, 0, parent->Count()), column);
    RefreshView();
    return column;
}

TQXGridDataColumn *TQXGridView::AddDataColumn(TQXGridColumnGroup *parent)
{
    // Adding is inserting at the group's current count.
    return InsertDataColumn(parent, GroupOrRoot(parent)->Count());
}

TQXGridColumnGroup *TQXGridView::AddColumnGroup(TQXGridColumnGroup *parent)
{
    return InsertColumnGroup(parent, GroupOrRoot(parent)->Count());
}

void TQXGridView::RemoveColumn(TQXGridColumn *column)
{
    // Nil, the root and columns belonging to another grid are ignored.
    if (column == nullptr || column == FRootGroup.get() || column->GetGrid() != this)
        return;
    // The subtree goes first, so every descendant is detached and freed before its group.
    if (auto *group = qobject_cast<TQXGridColumnGroup *>(column))
        RemoveChildren(group);
    // The column is taken out of its parent's collection before it is deleted, so no collection
    // keeps a dangling pointer.
    column->GetParentGroup()->GetColumns()->Remove(column);
    delete column;
    RefreshView();
}

void TQXGridView::RemoveChildren(TQXGridColumnGroup *group)
{
    // Runs backwards because each removal takes the child out of the collection, which would shift
    // the indices of the children after it.
    for (int i = group->Count() - 1; i >= 0; --i)
        RemoveColumn(group->Items(i));
}

void TQXGridView::ClearColumns()
{
    RemoveChildren(FRootGroup.get());
}

QList<TQXGridDataColumn *> TQXGridView::GetDataColumns() const
{
    QList<TQXGridDataColumn *> columns;
    // A std::function so the lambda can call itself; hidden columns are included because it walks
    // AllItems.
    std::function<void(const TQXGridColumnGroup *)> collect = [&](const TQXGridColumnGroup *group) {
        for (TQXGridColumn *child : group->GetColumns()->AllItems()) {
            // Children that are neither data columns nor groups are skipped.
            if (auto *data = qobject_cast<TQXGridDataColumn *>(child))
                columns.append(data);
            else if (auto *inner = qobject_cast<TQXGridColumnGroup *>(child))
                collect(inner);
        }
    };
    collect(FRootGroup.get());
    return columns;
}

int TQXGridView::GetColumnCount() const { return FRootGroup->Count(); }

int TQXGridView::GetVisibleColumnCount() const { return FRootGroup->VisibleCount(); }

TQXGridColumn *TQXGridView::GetColumn(int index) const
{
    // Out-of-range indices give nil rather than failing.
    return index >= 0 && index < FRootGroup->Count() ? FRootGroup->Items(index) : nullptr;
}

TQXGridColumn *TQXGridView::GetVisibleColumn(int index) const
{
    return index >= 0 && index < FRootGroup->VisibleCount() ? FRootGroup->Visibles(index) : nullptr;
}

TQXGridColumn *TQXGridView::GetFirstVisibleColumn() const { return FRootGroup->First(); }

TQXGridDataColumn *TQXGridView::GetDataColumn(int dataIndex) const { return FRootGroup->GetDataColumn(dataIndex); }

TQXGridDataColumn *TQXGridView::GetDataColumn(const QString &fieldName) const
{
    return FRootGroup->GetDataColumn(fieldName);
}

void TQXGridView::MoveColumn(int index, int newIndex) { FRootGroup->SetColumnIndex(index, newIndex); }

void TQXGridView::SetColumnIndex(TQXGridColumnGroup *group, int index, int newIndex)
{
    GroupOrRoot(group)->SetColumnIndex(index, newIndex);
}

void TQXGridView::ResetColumnIndicies()
{
    // During teardown the tree is being dismantled, so its indices are not rebuilt.
    if (!IsDestroying())
        FRootGroup->ResetTree();
}

void TQXGridView::ColumnsChanged(TQXGridColumn *column)
{
    if (IsDestroying())
        return;
    // The footer's summaries are invalidated before the refresh, passing on the changed column or
    // nil.
    FFooter->InvalidateSummaries(column);
    // Only a structural change, signalled by nil, rebuilds the tree's indices.
    if (column == nullptr)
        ResetColumnIndicies();
    RefreshView();
}

namespace {

// The filters of a column that has them (data and derived columns), else nil.
const TQXGridColumnFilterCollection *FiltersOf(TQXGridColumn *column)
{
    if (auto *data = qobject_cast<TQXGridDataColumn *>(column))
        return data->GetFilters();
    if (auto *derived = qobject_cast<TQXGridDerivedColumn *>(column))
        return derived->GetFilters();
    return nullptr;
}

} // namespace

bool TQXGridView::HasFilters(TQXGridColumn *column) const
{
    const TQXGridColumnFilterCollection *filters = FiltersOf(column);
    // A column that carries no filter collection, or an empty one, has no filters.
    return filters != nullptr && filters->Count() > 0;
}

bool TQXGridView::HasActiveFilters(TQXGridColumn *column) const
{
    const TQXGridColumnFilterCollection *filters = FiltersOf(column);
    return filters != nullptr && filters->HasActive();
}

void TQXGridView::ColumnLeaving(TQXGridColumn *column)
{
    // The views are forgotten unless the grid is being destroyed.
    if (!FDestroying)
        ForgetColumnViews(column);
    bool focused = false;
    // Walks from the focused column up through its groups: the focus must let go when the leaving
    // column is the focused one or any group around it.
    for (const TQXGridColumn *c = FFocusedIndex.Column; c != nullptr; c = c->GetParentGroup())
        focused = focused || c == column;
    if (!focused)
        return;
    // The focus is cleared, with the selection following it.
    SetFocusedIndex(TQXGridCellIndex(), true);
    // A handler may have vetoed the change; the focus must not keep the column anyway.
    if (FFocusedIndex.Column == column)
        FFocusedIndex = TQXGridCellIndex();
}

void TQXGridView::GridRenamed(const QString &newName)
{
    // Stores the new name and keeps the one it replaces for matching.
    const QString oldName = std::exchange(FName, newName);
    // Renaming happens only while designing and only when there was an old name; an empty old name
    // would make every name match.
    if (!IsDesignTime() || oldName.isEmpty())
        return;
    QObject *owner = parent();
    const auto rename = [&](QObject *component) {
        // Only components with the same owner as the grid are renamed.
        if (component == nullptr || component->parent() != owner)
            return;
        const QString name = component->objectName();
        // Case-insensitive prefix match; e.g. old "Grid1" and new "Orders" turn "Grid1Col2" into
        // "OrdersCol2". A name equal to the old name alone is left as it is.
        if (name.size() <= oldName.size() || !name.startsWith(oldName, Qt::CaseInsensitive))
            return;
        const QString renamed = newName + name.mid(oldName.size());
        // A name already used by a direct child of the owner is not taken; that component keeps
        // its old name.
        const bool taken = owner != nullptr && owner->findChild<QObject *>(renamed, Qt::FindDirectChildrenOnly) != nullptr;
        if (!taken)
            component->setObjectName(renamed);
    };
    // Walks every column, hidden ones too, together with each data column's renderer and editor.
    std::function<void(TQXGridColumnGroup *)> walk = [&](TQXGridColumnGroup *group) {
        for (TQXGridColumn *column : group->GetColumns()->AllItems()) {
            rename(column);
            if (auto *data = qobject_cast<TQXGridDataColumn *>(column)) {
                rename(data->GetRenderer());
                rename(data->GetEditor());
            } else if (auto *inner = qobject_cast<TQXGridColumnGroup *>(column)) {
                walk(inner);
            }
        }
    };
    walk(FRootGroup.get());
}

// --- Items ---------------------------------------------------------------------------------------------

void TQXGridView::SetItemSource(TQXGridItemProvider *value)
{
    // Setting the same source again does nothing: no notices and no reset.
    if (value == FItemProvider)
        return;
    // The listener leaves the old source before it joins the new one, so it never hears two
    // sources.
    if (FItemProvider != nullptr)
        FItemProvider->RemoveListener(FItemChangeListener.get());
    // Called before FItemProvider changes, so it still sees both the old and the new source.
    ListenToEdits(FItemProvider, value);
    FItemProvider = value;
    if (value != nullptr)
        value->AddListener(FItemChangeListener.get());
    // In this order: the summaries are invalidated, the column indices are rebuilt against the new
    // source, then the focus goes back to the first item and the grid refreshes.
    ItemsChanged();
    ResetColumnIndicies();
    ResetGrid();
}

TQXGridDataProvider *TQXGridView::GetDataProvider() const
{
    return FItemProvider != nullptr ? FItemProvider->GetDataSource() : nullptr;
}

int TQXGridView::GetItemCount() const
{
    return FItemProvider != nullptr ? FItemProvider->GetItemCount() : 0;
}

TQXGridItem *TQXGridView::GetItem(int itemIndex) const
{
    // The range check keeps calls to the source within its items.
    if (itemIndex < 0 || itemIndex >= GetItemCount())
        return nullptr;
    return FItemProvider->Item(itemIndex);
}

QList<TQXGridItem *> TQXGridView::GetAllItems() const
{
    return FItemProvider != nullptr ? FItemProvider->GetAllItems() : QList<TQXGridItem *>();
}

TQXValue TQXGridView::GetCellData(const TQXGridCellIndex &index) const
{
    const TQXGridDataColumn *column = index.GetDataColumn();
    // An unbound column (data index below 0) or an item outside the items gives an empty value.
    if (column == nullptr || column->GetDataIndex() < 0 || index.ItemIndex < 0 || index.ItemIndex >= GetItemCount())
        return TQXValue();
    return FItemProvider->GetData(index.ItemIndex, column->GetDataIndex());
}

// --- Focus ---------------------------------------------------------------------------------------------

// Hidden columns count as shown while designing, as in the visible lists.
bool TQXGridView::IsVisibleLeaf(const TQXGridColumn *column) const
{
    if (column == nullptr || column->GetGrid() != this)
        return false;
    // Groups are never leaves here, even empty ones, unlike in GetLeafColumns.
    if (qobject_cast<const TQXGridColumnGroup *>(column) != nullptr)
        return false;
    // Walks up to the root; running into nil before reaching it means the column is not in the
    // tree.
    for (const TQXGridColumn *c = column; c != FRootGroup.get(); c = c->GetParentGroup()) {
        if (c == nullptr)
            return false;
        if (!c->GetVisible() && !IsDesignTime())
            return false;
    }
    return true;
}

TQXGridColumn *TQXGridView::GetFirstVisibleLeaf() const
{
    // Depth first in child order; a group with no visible leaf is passed over for its next
    // sibling.
    std::function<TQXGridColumn *(const TQXGridColumnGroup *)> first = [&](const TQXGridColumnGroup *group) -> TQXGridColumn * {
        for (TQXGridColumn *child : group->GetColumns()->AllItems()) {
            if (!child->GetVisible() && !IsDesignTime())
                continue;
            if (const auto *inner = qobject_cast<const TQXGridColumnGroup *>(child)) {
                if (TQXGridColumn *leaf = first(inner))
                    return leaf;
            } else {
                return child;
            }
        }
        return nullptr;
    };
    return first(FRootGroup.get());
}

// Every event handler may move the focus itself; the change stops as soon as one did.
void TQXGridView::SetFocusedIndex(const TQXGridCellIndex &value, bool select)
{
    // Before set-up there is no Current object, so no focus change can happen.
    if (IsDestroying() || FCurrent == nullptr)
        return;
    // A hidden column, a group or another grid's column would leave a focus nothing can show
    // or move from.
    if (value.Column != nullptr && !IsVisibleLeaf(value.Column))
        return;
    const TQXGridCellIndex old = FFocusedIndex;
    TQXGridCellIndex index = value;
    // The target is bound to this grid and normalized before it is compared with the old focus.
    index.Grid = this;
    index = index.Normalize();
    // Without items the item part is always -1.
    if (GetItemCount() == 0)
        index.ItemIndex = -1;
    // An unchanged focus fires no event.
    if (index == old)
        return;
    const bool itemChanged = old.ItemIndex != index.ItemIndex;
    const bool columnChanged = old.Column != index.Column;
    // These changing events come before the veto and cannot cancel the change.
    if (itemChanged && OnCurrentItemChanging)
        OnCurrentItemChanging(this, old.ItemIndex, index.ItemIndex);
    if (columnChanged && OnCurrentColumnChanging)
        OnCurrentColumnChanging(this, old.Column, index.Column);
    FCurrent->DoChanging();
    bool canceled = false;
    FocusedIndexChanging(index, canceled);
    // The change stops when vetoed, when a valid target's column is not focusable, or when a
    // handler already moved the focus to the target itself.
    if (canceled || (index.IsValid(this) && !index.Column->GetFocusable()) || FFocusedIndex == index)
        return;
    // A handler moved the focus somewhere else: that move stands and this one ends.
    if (!(FFocusedIndex == old))
        return;
    // The edit hooks may commit or cancel the row and so move the focus; the check after them ends
    // this change if they did.
    EditFocusChanging(old, index);
    if (!(FFocusedIndex == old))
        return;
    // The old cell loses its mark before the new focus is stored.
    MarkFocusedCell(old, false);
    if (columnChanged)
        MarkFocusedColumn(old);
    FFocusedIndex = index;
    FocusedIndexChanged();
    // A handler of the change may have moved the focus on: what follows is for where it is now.
    MarkFocusedCell(FFocusedIndex, true);
    // Compared with the focus as it is now, because a handler may have moved it on.
    if (old.Column != FFocusedIndex.Column)
        MarkFocusedColumn(FFocusedIndex);
    if (FFocusedIndex.IsValid(this))
        ApplyInputMethod(FFocusedIndex.Column);
    EditFocusChanged();
    if (select)
        SelectFocusedCell();
    // The changed events fire last, from the flags taken from the requested change.
    FCurrent->DoChanged();
    if (itemChanged && OnCurrentItemChange)
        OnCurrentItemChange(this);
    if (columnChanged && OnCurrentColumnChange)
        OnCurrentColumnChange(this);
}

void TQXGridView::FocusedIndexChanging(const TQXGridCellIndex &newIndex, bool &canceled)
{
    if (OnFocuedIndexChanging)
        OnFocuedIndexChanging(this, newIndex, canceled);
}

void TQXGridView::FocusedIndexChanged()
{
    if (OnFocuedIndexChange)
        OnFocuedIndexChange(this, FFocusedIndex);
}

void TQXGridView::MarkFocusedCell(const TQXGridCellIndex &index, bool focused)
{
    if (!index.IsValid(this))
        return;
    // Only data cell views carry a focused flag.
    if (auto *cell = dynamic_cast<TQXGridDataCellElement *>(GetCellView(FBody.get(), index))) {
        cell->SetFocused(focused);
        InvalidateElement(cell);
    }
    // The row's indicator draws the focus mark.
    if (TQXGridBarCellElement *mark = FIndicatorView ? FIndicatorView->FindCell(index.ItemIndex) : nullptr)
        InvalidateElement(mark);
}

// The tool shades the focused column's header and footer cells.
void TQXGridView::MarkFocusedColumn(const TQXGridCellIndex &index)
{
    if (index.Column == nullptr)
        return;
    // The header and footer cells of the column are repainted for the tool's shading.
    for (TQXGridObject *part : {static_cast<TQXGridObject *>(FHeader.get()), static_cast<TQXGridObject *>(FFooter.get())})
        if (TQXGridCellElement *cell = GetCellView(part, index))
            InvalidateElement(cell);
}

// Qt cannot open or close an input method from a program: a disabled mode turns input methods
// off for the window (the host's part); the closed mode asks for Latin text first, the others
// for nothing in particular.
void TQXGridView::ApplyInputMethod(const TQXGridColumn *column)
{
    const auto *data = qobject_cast<const TQXGridDataColumn *>(column);
    // Only data columns set an input mode, and only once the native window exists.
    if (data == nullptr || !HandleAllocated())
        return;
    const TQXImeMode mode = data->GetImeMode();
    SetImeMode(mode);
    // Both Latin hints are cleared first so a column switch never keeps the last column's hint;
    // e.g. ImeDisable sets only ImhLatinOnly.
    Qt::InputMethodHints hints = inputMethodHints() & ~(Qt::ImhPreferLatin | Qt::ImhLatinOnly);
    if (mode == TQXImeMode::ImeDisable)
        hints |= Qt::ImhLatinOnly;
    else if (mode == TQXImeMode::ImeClose)
        hints |= Qt::ImhPreferLatin;
    // Hints are written, and the input method told, only when they actually changed; it is told
    // only while the grid has focus.
    if (hints != inputMethodHints()) {
        setInputMethodHints(hints);
        if (hasFocus())
            QGuiApplication::inputMethod()->update(Qt::ImHints | Qt::ImEnabled);
    }
}

void TQXGridView::SelectFocusedCell()
{
    // Without a selection manager there is nothing to select.
    if (!FSelections)
        return;
    FSelections->Clear();
    // The selection stays empty when there is no valid focus, no item or no visible column.
    if (FFocusedIndex.IsValid(this) && GetItemCount() > 0 && GetVisibleColumnCount() > 0)
        FSelections->Add(FFocusedIndex, FFocusedIndex, FSelectOptions->GetStyle());
}

// A focused column that stopped being a visible leaf gives way to the first one (or to none),
// on the same item.
TQXGridCellIndex TQXGridView::RepairedFocus() const
{
    TQXGridCellIndex focus = FFocusedIndex;
    // Only the column is replaced; the item part is kept.
    if (focus.Column != nullptr && !IsVisibleLeaf(focus.Column))
        focus.Column = GetFirstVisibleLeaf();
    return focus;
}

void TQXGridView::ResetGrid()
{
    if (IsDestroying())
        return;
    TQXGridColumn *first = GetFirstVisibleLeaf();
    // With no leaf or no item the focus is cleared; otherwise it goes to item 0 in the first leaf.
    if (first == nullptr || GetItemCount() == 0)
        SetFocusedIndex(TQXGridCellIndex(), true);
    else
        SetFocusedIndex(TQXGridCellIndex(this, 0, first), true);
    RefreshView();
}

// --- Sorting -------------------------------------------------------------------------------------------

void TQXGridView::SortColumn(TQXGridColumn *column) { SortColumn(FSortingOptions->GetStyle(), column); }

void TQXGridView::UnsortColumn(TQXGridColumn *column) { UnsortColumn(FSortingOptions->GetStyle(), column); }

namespace {

int BoundField(TQXGridColumn *column)
{
    // A nil column raises rather than being ignored.
    if (column == nullptr)
        throw EArgumentNilException::ForArgument(QStringLiteral("column"));
    const auto *data = qobject_cast<const TQXGridDataColumn *>(column);
    // A column that is not a data column has no field: -1, and the callers then do nothing.
    return data != nullptr ? data->GetDataIndex() : -1;
}

// The directions, one per field (ascending where none is given).
QList<TQXGridSortDirection> PaddedDirections(QList<TQXGridSortDirection> directions, qsizetype count)
{
    // E.g. three fields with directions [Descending] give [Descending, Ascending, Ascending];
    // extra directions are cut off.
    directions.resize(count, SortAscending);
    return directions;
}

} // namespace

void TQXGridView::SetSortOrder(const QList<int> &fields, const QList<TQXGridSortDirection> &directions)
{
    // Every sort change ends here, handing the whole order to SortItems.
    SortItems(fields, directions);
}

void TQXGridView::SortColumn(TQXGridSortStyle style, TQXGridColumn *column)
{
    const int field = BoundField(column);
    if (field < 0 || style == SortNone)
        return;
    QList<int> fields = GetSortFields();
    // Padded so that directions[at] exists for every sort field.
    QList<TQXGridSortDirection> directions = PaddedDirections(GetSortDirections(), fields.size());
    const qsizetype at = fields.indexOf(field);
    // Second click: ascending turns descending; e.g. fields [2, 5] both ascending and a click on 5
    // give [Ascending, Descending], or only 5 descending under the exclusive style.
    if (at >= 0 && directions[at] == SortAscending) {
        if (style == SortExclusive)
            SetSortOrder({field}, {SortDescending});
        else {
            directions[at] = SortDescending;
            SetSortOrder(fields, directions);
        }
    } else if (at >= 0) {
        // The third click: a column the rows are grouped by stays sorted; another leaves the
        // sort, alone under the exclusive style, and taking the other columns with it otherwise
        // would undo what the user built up one click at a time.
        if (IsGroupedColumn(column))
            SetSortOrder({field}, {SortAscending});
        else if (style == SortExclusive)
            SetSortOrder({}, {});
        else {
            // The field and its direction are removed at the same position so the two lists stay
            // aligned.
            fields.removeAt(at);
            directions.removeAt(at);
            SetSortOrder(fields, directions);
        }
    } else if (style == SortExclusive) {
        SetSortOrder({field}, {SortAscending});
    } else {
        // SortReverse puts a new field first, the other styles append it; e.g. fields [2, 5] and a
        // click on field 7 give [7, 2, 5] or [2, 5, 7].
        const qsizetype to = style == SortReverse ? 0 : fields.size();
        fields.insert(to, field);
        directions.insert(to, SortAscending);
        SetSortOrder(fields, directions);
    }
}

void TQXGridView::UnsortColumn(TQXGridSortStyle style, TQXGridColumn *column)
{
    const int field = BoundField(column);
    if (field < 0 || style == SortNone)
        return;
    // The exclusive style clears the whole sort, whichever column is given.
    if (style == SortExclusive) {
        SetSortOrder({}, {});
        return;
    }
    QList<int> fields = GetSortFields();
    QList<TQXGridSortDirection> directions = PaddedDirections(GetSortDirections(), fields.size());
    const qsizetype at = fields.indexOf(field);
    // A field that is not in the sort leaves the order as it is.
    if (at < 0)
        return;
    fields.removeAt(at);
    directions.removeAt(at);
    SetSortOrder(fields, directions);
}

void TQXGridView::OrderBy(const QList<TQXGridDataColumn *> &columns, const QList<TQXGridSortDirection> &directions)
{
    QList<int> fields;
    QList<TQXGridSortDirection> kept;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // A skipped column drops the direction at its position, so directions stay matched to
        // their columns; e.g. [unbound, B] with [Descending, Ascending] sorts by B ascending.
        if (columns[i] == nullptr || columns[i]->GetDataIndex() < 0)
            continue;
        fields.append(columns[i]->GetDataIndex());
        kept.append(i < directions.size() ? directions[i] : SortAscending);
    }
    SetSortOrder(fields, kept);
}

// --- Search --------------------------------------------------------------------------------------------

int TQXGridView::Search(const QList<int> &fields, const TQXValueList &values, TQXGridSearchOptions options, int start,
                        bool wrap, bool select)
{
    if (FItemProvider == nullptr)
        return -1;
    const int count = GetItemCount();
    // First pass from start on; a wrapped second pass from item 0, bounded by start, runs only
    // when start is above 0.
    int found = FItemProvider->FindItem(fields, values, options, start, count);
    if (found < 0 && start > 0 && wrap)
        found = FItemProvider->FindItem(fields, values, options, 0, start);
    if (found < 0 || !select)
        return found;
    // The focused column, when there is one that shows; else the first that does.
    TQXGridColumn *column = IsVisibleLeaf(FFocusedIndex.Column) ? FFocusedIndex.Column : GetFirstVisibleLeaf();
    // Focus and select here make the selection the found cell; the row selection below is added to
    // it.
    SetFocusedIndex(TQXGridCellIndex(this, found, column), true);
    // A handler may have refused the move: the selection and the scroll follow the focus only.
    if (FFocusedIndex.ItemIndex == found) {
        if (FSelections)
            FSelections->Add(FFocusedIndex, FFocusedIndex, SelectRows);
        MakeCellVisible(FFocusedIndex);
    }
    return found;
}

int TQXGridView::Search(const QStringList &fieldNames, const TQXValueList &values, TQXGridSearchOptions options,
                        int start, bool wrap, bool select)
{
    const TQXGridDataProvider *data = GetDataProvider();
    if (data == nullptr)
        return -1;
    QList<int> fields;
    for (const QString &name : fieldNames) {
        const int field = data->GetFieldIndex(name);
        // A name the data provider does not know ends the search at once.
        if (field < 0)
            return -1;  // no row holds a field that is not there
        fields.append(field);
    }
    return Search(fields, values, options, start, wrap, select);
}

// --- Cell buttons and check clicks ---------------------------------------------------------------------

void TQXGridView::CellButtonClicked(const TQXGridCellIndex &index)
{
    const TQXGridDataColumn *column = index.GetDataColumn();
    // Only data columns have cell buttons.
    if (column == nullptr)
        return;
    if (column->GetButton() == ButtonAction) {
        if (OnCellAction)
            OnCellAction(this, index);
    } else if (column->GetButton() == ButtonPopup) {
        // A popup handler takes precedence over the column's menu.
        if (OnCellPopup) {
            OnCellPopup(this, index);
        } else if (QMenu *menu = column->GetPopupMenu()) {
            const QRect cell = GetCellBounds(index);
            // A cell that is not shown opens no menu; e.g. cell left 100, width 80, top 20, height
            // 18 and a 16-pixel button put the menu at client (164, 38).
            if (!cell.isEmpty())
                PopupCellMenu(menu, ClientToScreen(QPoint(cell.left() + cell.width() - TQXDrawingContext::GetButtonWidth(),
                                                          cell.top() + cell.height())));
        }
    }
}

void TQXGridView::PopupCellMenu(QMenu *menu, const QPoint &globalPos) { menu->popup(globalPos); }

void TQXGridView::DoCheckedCellClicked(int itemIndex)
{
    const TQXGridItem *item = GetItem(itemIndex);
    if (item == nullptr)
        return;
    // The mark is toggled through the item source, and the event fires after it.
    FItemProvider->CheckItem(itemIndex, !item->IsChecked());
    if (OnCheckCellClick)
        OnCheckCellClick(this, itemIndex);
}

// --- Refresh -------------------------------------------------------------------------------------------

void TQXGridView::RefreshView(bool updateNow)
{
    // Skipped while any of these holds; EndUpdate calls it once the lock reaches zero.
    if (IsDestroying() || IsLoading() || IsInitializing() || IsDisposing() || FUpdateLock > 0)
        return;
    // The scroll positions go back inside what the items and columns now allow.
    SetTopIndex(FTopIndex);
    SetLeftPos(FLeftPos);
    // The focus is put back on a visible leaf on the same item.
    SetFocusedIndex(RepairedFocus(), true);
    // A veto cannot keep the focus on a column that no longer shows.
    if (FFocusedIndex.Column != nullptr && !IsVisibleLeaf(FFocusedIndex.Column))
        FFocusedIndex.Column = nullptr;
    // Only marks the layout as needed; the layout runs lazily before the next paint.
    FLayoutNeeded = true;
    Invalidate();
    // With updateNow the paint happens at once rather than on the next event cycle.
    if (updateNow)
        Update();
}

void TQXGridView::Loaded()
{
    if (IsDestroying())
        return;
    // The indices come first because the fixed rows and the refresh depend on the columns' bound
    // fields.
    ResetColumnIndicies();
    FFixedRows->ApplyToItemSource();
    RefreshView();
}

void TQXGridView::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (FUpdateLock == 0)
        return;
    // Only the outermost EndUpdate refreshes.
    if (--FUpdateLock == 0)
        RefreshView();
}

TQXGridCellEditor *TQXGridView::CreateCellEditor(QObject *owner, const QString &kind)
{
    // Forwards to the factory table by kind.
    return TQXGridFactories::CreateCellEditor(owner, kind);
}

TQXGridCellRenderer *TQXGridView::CraeteCellRenderer(QObject *owner, const QString &kind)
{
    return TQXGridFactories::CreateCellRenderer(owner, kind);
}

} // namespace QXGrids
