#include "GridViewImpl.h"

#include <qxgrids/grid/GridDelegate.h>
#include <qxgrids/interaction/SelectionTool.h>

namespace QXGrids {

namespace {

class TQXGridViewImplDelegate : public TQXGridDelegate {
public:
    using TQXGridDelegate::TQXGridDelegate;

protected:
    IQXGridToolPtr CreateDefaultTool() override { return std::make_shared<TQXGridSelectionTool>(GetOwner()); }
};

} // namespace

TQXGridViewImpl::TQXGridViewImpl(QWidget *parent) : TQXGridViewImpl(parent, DeferSetUp{}) { SetUp(); }

TQXGridViewImpl::TQXGridViewImpl(QWidget *parent, DeferSetUp defer) : TQXGridView(parent, defer) {}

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
