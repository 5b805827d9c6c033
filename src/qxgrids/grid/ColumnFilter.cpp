#include "ColumnFilter.h"

#include "Column.h"
#include "GridView.h"

namespace QXGrids {

void TQXGridColumnFilter::Set(QString &field, const QString &value)
{
    if (field != value) {
        field = value;
        Changed(false);
    }
}

void TQXGridColumnFilter::SetName(const QString &value) { Set(FName, value); }
void TQXGridColumnFilter::SetCriteria(const QString &value) { Set(FCriteria, value); }
void TQXGridColumnFilter::SetDescription(const QString &value) { Set(FDescription, value); }

void TQXGridColumnFilter::SetActive(bool value)
{
    if (FActive != value) {
        FActive = value;
        Changed(false);
    }
}

QString TQXGridColumnFilter::GetDisplayName() const
{
    return FName.isEmpty() ? TQXCollectionItem::GetDisplayName() : FName;
}

TQXGridColumnFilter *TQXGridColumnFilterCollection::Find(const QString &name) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        if (Items(i)->GetName() == name)
            return Items(i);
    }
    return nullptr;
}

bool TQXGridColumnFilterCollection::HasActive() const
{
    for (TQXGridColumnFilter *filter : *this) {
        if (filter->GetActive())
            return true;
    }
    return false;
}

void TQXGridColumnFilterCollection::Update(TQXCollectionItem *)
{
    if (TQXGridView *grid = FColumn->GetGrid(); grid != nullptr && !grid->IsDestroying())
        grid->ColumnFiltersChanged(FColumn);
}

} // namespace QXGrids
