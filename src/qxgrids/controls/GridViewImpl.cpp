#include "GridViewImpl.h"

namespace QXGrids {

TQXGridViewImpl::TQXGridViewImpl(QWidget *parent) : TQXGridViewImpl(parent, DeferSetUp{}) { SetUp(); }

TQXGridViewImpl::TQXGridViewImpl(QWidget *parent, DeferSetUp defer) : TQXGridView(parent, defer) {}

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
