#include "DynamicStyle.h"

namespace QXGrids {

void TQXGridDynamicStyle::SetCriteria(const QString &value)
{
    if (FCriteria != value) {
        FCriteria = value;
        Changed(false);
    }
}

void TQXGridDynamicStyle::SetStyles(const QString &value)
{
    if (FStyles != value) {
        FStyles = value;
        Changed(false);
    }
}

void TQXGridDynamicStyle::SetActive(bool value)
{
    if (FActive != value) {
        FActive = value;
        Changed(false);
    }
}

TQXGridDynamicStyle *TQXGridDynamicStyleCollection::Add(const QString &criteria, const QString &styles)
{
    TQXGridDynamicStyle *item = Add();
    item->SetCriteria(criteria);
    item->SetStyles(styles);
    return item;
}

void TQXGridDynamicStyleCollection::Prepare()
{
    FActiveCount = 0;
    for (const TQXGridDynamicStyle *item : *this) {
        if (item->GetActive())
            ++FActiveCount;
    }
}

} // namespace QXGrids
