#include "GridViewImpl.h"
#include "LookupCellEditor.h"

#include <qxgrids/editing/CellEditors.h>
#include <qxgrids/grid/GridDelegate.h>
#include <qxgrids/interaction/SelectionTool.h>
#include <qxgrids/render/CellRenderers.h>

namespace QXGrids {

namespace {

class TQXGridViewImplDelegate : public TQXGridDelegate {
public:
    using TQXGridDelegate::TQXGridDelegate;

protected:
    IQXGridToolPtr CreateDefaultTool() override { return std::make_shared<TQXGridSelectionTool>(GetOwner()); }
    // Owned by the grid, shared by every data column without an editor of its own.
    TQXGridCellEditor *CreateDefaultCellEditor() override { return new TQXLineCellEditor(GetOwner()); }
};

// The kinds of editors and renderers the grid makes by name, put into its factory table by the
// first control made (the areas that bring them hold no static initialisers).
void RegisterKinds()
{
    static const bool registered = (RegisterCellRenderers(), RegisterCellEditors(), RegisterLookupCellEditor(), true);
    Q_UNUSED(registered);
}

} // namespace

TQXGridViewImpl::TQXGridViewImpl(QWidget *parent) : TQXGridViewImpl(parent, DeferSetUp{}) { SetUp(); }

TQXGridViewImpl::TQXGridViewImpl(QWidget *parent, DeferSetUp defer) : TQXGridView(parent, defer) { RegisterKinds(); }

std::unique_ptr<TQXGridDelegate> TQXGridViewImpl::CreateGridDelegate()
{
    return std::make_unique<TQXGridViewImplDelegate>(this);
}

void TQXGridViewImpl::SetDataProvider(TQXGridDataProvider *value)
{
    if (TQXDefaultGridItemProvider *items = GetOwnedItemProvider())
        items->SetDataSource(value);
}

void TQXGridViewImpl::SortItems(const QList<int> &fields, const QList<TQXGridSortDirection> &directions)
{
    if (TQXDefaultGridItemProvider *items = GetOwnedItemProvider())
        items->OrderBy(fields, directions, true);
}

QList<int> TQXGridViewImpl::GetSortFields() const
{
    const TQXDefaultGridItemProvider *items = GetOwnedItemProvider();
    return items ? items->GetSortFields() : QList<int>();
}

QList<TQXGridSortDirection> TQXGridViewImpl::GetSortDirections() const
{
    const TQXDefaultGridItemProvider *items = GetOwnedItemProvider();
    return items ? items->GetSortDirections() : QList<TQXGridSortDirection>();
}

} // namespace QXGrids
