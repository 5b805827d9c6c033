#include "GridView.h"
#include "GridView_p.h"

#include "GridDelegate.h"
#include "GridFactories.h"
#include "LayoutManager.h"

#include "CellEditor.h"
#include "CellRenderer.h"

#include <qxgrids/data/DataProvider.h>
#include <qxgrids/model/EditableItemProvider.h>

#include <utility>

namespace QXGrids {

// --- TQXGridViewColumns ------------------------------------------------------------------------------

int TQXGridViewColumns::Count() const { return FOwner->GetColumnCount(); }
TQXGridColumn *TQXGridViewColumns::Items(int index) const { return FOwner->GetColumn(index); }
TQXGridDataColumn *TQXGridViewColumns::Add(TQXGridColumnGroup *group) { return FOwner->AddDataColumn(group); }
TQXGridColumnGroup *TQXGridViewColumns::AddGroup(TQXGridColumnGroup *group) { return FOwner->AddColumnGroup(group); }
void TQXGridViewColumns::Remove(TQXGridColumn *column) { FOwner->RemoveColumn(column); }
void TQXGridViewColumns::Clear() { FOwner->ClearColumns(); }
QList<TQXGridDataColumn *> TQXGridViewColumns::GetDataColumns() const { return FOwner->GetDataColumns(); }

// --- Item source notices -------------------------------------------------------------------------------

// --- Construction --------------------------------------------------------------------------------------

TQXGridView::TQXGridView(QWidget *parent) : TQXGridView(parent, DeferSetUp{}) { SetUp(); }

TQXGridView::TQXGridView(QWidget *parent, DeferSetUp)
    : TQXSpriteControl(parent),
      FRootGroup(std::make_unique<TQXGridRootColumn>(this)),
      FItemChangeListener(std::make_unique<ItemListener>(*this))
{
    resize(300, 250);
    SetTabStop(true);
    // Fills and lines land on whole pixels; handles that need anti-aliasing ask for it.
    SetSmoothing(false);
    connect(this, &QObject::objectNameChanged, this, &TQXGridView::GridRenamed);
}

TQXGridView::~TQXGridView()
{
    FDestroying = true;
    ClearColumns();
    Dispose();
}

// --- Columns -------------------------------------------------------------------------------------------

TQXGridColumnGroup *TQXGridView::GroupOrRoot(TQXGridColumnGroup *group) const
{
    return group != nullptr ? group : FRootGroup.get();
}

TQXGridDataColumn *TQXGridView::InsertDataColumn(TQXGridColumnGroup *parent, int index)
{
    parent = GroupOrRoot(parent);
    auto *column = new TQXGridDataColumn(this->parent());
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
    return InsertDataColumn(parent, GroupOrRoot(parent)->Count());
}

TQXGridColumnGroup *TQXGridView::AddColumnGroup(TQXGridColumnGroup *parent)
{
    return InsertColumnGroup(parent, GroupOrRoot(parent)->Count());
}

void TQXGridView::RemoveColumn(TQXGridColumn *column)
{
    if (column == nullptr || column == FRootGroup.get() || column->GetGrid() != this)
        return;
    if (auto *group = qobject_cast<TQXGridColumnGroup *>(column))
        RemoveChildren(group);
    column->GetParentGroup()->GetColumns()->Remove(column);
    delete column;
    RefreshView();
}

void TQXGridView::RemoveChildren(TQXGridColumnGroup *group)
{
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
    std::function<void(const TQXGridColumnGroup *)> collect = [&](const TQXGridColumnGroup *group) {
        for (TQXGridColumn *child : group->GetColumns()->AllItems()) {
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
    if (!IsDestroying())
        FRootGroup->ResetTree();
}

void TQXGridView::ColumnsChanged(TQXGridColumn *column)
{
    if (IsDestroying())
        return;
    FFooter->InvalidateSummaries(column);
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
    return filters != nullptr && filters->Count() > 0;
}

bool TQXGridView::HasActiveFilters(TQXGridColumn *column) const
{
    const TQXGridColumnFilterCollection *filters = FiltersOf(column);
    return filters != nullptr && filters->HasActive();
}

void TQXGridView::ColumnLeaving(TQXGridColumn *column)
{
    if (!FDestroying)
        ForgetColumnViews(column);
    bool focused = false;
    for (const TQXGridColumn *c = FFocusedIndex.Column; c != nullptr; c = c->GetParentGroup())
        focused = focused || c == column;
    if (!focused)
        return;
    SetFocusedIndex(TQXGridCellIndex(), true);
    // A handler may have vetoed the change; the focus must not keep the column anyway.
    if (FFocusedIndex.Column == column)
        FFocusedIndex = TQXGridCellIndex();
}

void TQXGridView::GridRenamed(const QString &newName)
{
    const QString oldName = std::exchange(FName, newName);
    if (!IsDesignTime() || oldName.isEmpty())
        return;
    QObject *owner = parent();
    const auto rename = [&](QObject *component) {
        if (component == nullptr || component->parent() != owner)
            return;
        const QString name = component->objectName();
        if (name.size() <= oldName.size() || !name.startsWith(oldName, Qt::CaseInsensitive))
            return;
        const QString renamed = newName + name.mid(oldName.size());
        const bool taken = owner != nullptr && owner->findChild<QObject *>(renamed, Qt::FindDirectChildrenOnly) != nullptr;
        if (!taken)
            component->setObjectName(renamed);
    };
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
    if (value == FItemProvider)
        return;
    if (FItemProvider != nullptr)
        FItemProvider->RemoveListener(FItemChangeListener.get());
    FItemProvider = value;
    if (value != nullptr)
        value->AddListener(FItemChangeListener.get());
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
    if (itemIndex < 0 || itemIndex >= GetItemCount())
        return nullptr;
    return FItemProvider->Item(itemIndex);
}

TQXValue TQXGridView::GetCellData(const TQXGridCellIndex &index) const
{
    const TQXGridDataColumn *column = index.GetDataColumn();
    if (column == nullptr || column->GetDataIndex() < 0 || index.ItemIndex < 0 || index.ItemIndex >= GetItemCount())
        return TQXValue();
    return FItemProvider->GetData(index.ItemIndex, column->GetDataIndex());
}

bool TQXGridView::Edit(const TQXGridCellIndex &index)
{
    auto *items = dynamic_cast<TQXGridEditableItemProvider *>(FItemProvider);
    const TQXGridItem *item = GetItem(index.ItemIndex);
    if (items == nullptr || item == nullptr)
        return false;
    if (items->IsEditing(index.ItemIndex))
        return true;
    if (items->IsEditing() || item->GetDataRow() < 0)
        return false;
    items->Edit(index.ItemIndex);
    return true;
}

// --- Focus ---------------------------------------------------------------------------------------------

// Every event handler may move the focus itself; the change stops as soon as one did.
void TQXGridView::SetFocusedIndex(const TQXGridCellIndex &value, bool)
{
    if (IsDestroying() || FCurrent == nullptr)
        return;
    const TQXGridCellIndex old = FFocusedIndex;
    TQXGridCellIndex index = value;
    index.Grid = this;
    index = index.Normalize();
    if (GetItemCount() == 0)
        index.ItemIndex = -1;
    if (index == old)
        return;
    const bool itemChanged = old.ItemIndex != index.ItemIndex;
    const bool columnChanged = old.Column != index.Column;
    if (itemChanged && OnCurrentItemChanging)
        OnCurrentItemChanging(this, old.ItemIndex, index.ItemIndex);
    if (columnChanged && OnCurrentColumnChanging)
        OnCurrentColumnChanging(this, old.Column, index.Column);
    FCurrent->DoChanging();
    bool canceled = false;
    FocusedIndexChanging(index, canceled);
    if (canceled || (index.IsValid(this) && !index.Column->GetFocusable()) || FFocusedIndex == index)
        return;
    if (!(FFocusedIndex == old))
        return;
    FFocusedIndex = index;
    FocusedIndexChanged();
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

void TQXGridView::ResetGrid()
{
    if (IsDestroying())
        return;
    TQXGridColumn *first = GetVisibleColumn(0);
    if (auto *group = qobject_cast<TQXGridColumnGroup *>(first))
        first = group->First();
    if (first == nullptr || GetItemCount() == 0)
        SetFocusedIndex(TQXGridCellIndex(), true);
    else
        SetFocusedIndex(TQXGridCellIndex(this, 0, first), true);
    RefreshView();
}

// --- Refresh -------------------------------------------------------------------------------------------

void TQXGridView::RefreshView(bool updateNow)
{
    if (IsDestroying() || IsLoading() || IsInitializing() || IsDisposing() || FUpdateLock > 0)
        return;
    // The scroll positions go back inside what the items and columns now allow.
    SetTopIndex(FTopIndex);
    SetLeftPos(FLeftPos);
    SetFocusedIndex(FFocusedIndex, true);
    FLayoutNeeded = true;
    Invalidate();
    if (updateNow)
        Update();
}

void TQXGridView::Loaded()
{
    if (IsDestroying())
        return;
    ResetColumnIndicies();
    FFixedRows->ApplyToItemSource();
    RefreshView();
}

void TQXGridView::EndUpdate()
{
    if (FUpdateLock == 0)
        return;
    if (--FUpdateLock == 0)
        RefreshView();
}

TQXGridCellEditor *TQXGridView::CreateCellEditor(QObject *owner, const QString &kind)
{
    return TQXGridFactories::CreateCellEditor(owner, kind);
}

TQXGridCellRenderer *TQXGridView::CraeteCellRenderer(QObject *owner, const QString &kind)
{
    return TQXGridFactories::CreateCellRenderer(owner, kind);
}

} // namespace QXGrids
