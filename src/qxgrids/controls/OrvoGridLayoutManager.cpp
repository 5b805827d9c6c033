#include "OrvoGridLayoutManager.h"

#include <qxgrids/grid/GridView.h>
#include <qxgrids/model/GroupedItemProvider.h>

namespace QXGrids {

int TQXOrvoGridLayoutManager::GroupLevelsOf(const TQXGridItemProvider *source)
{
    for (const TQXGridItemProvider *p = source; p != nullptr;) {
        if (const auto *grouped = dynamic_cast<const TQXGridGroupedItemProvider *>(p))
            return grouped->GetGroupCount();
        const auto *proxy = dynamic_cast<const TQXGridProxyItemProvider *>(p);
        p = proxy ? proxy->GetSource() : nullptr;
    }
    return 0;
}

// The levels are read before every measure: grouping may have changed since the last pass.
void TQXOrvoGridLayoutManager::DoMeasure(const QRect &bounds)
{
    FGroupLevels = GroupLevelsOf(FGrid->GetItemSource());
    TQXGridLayoutManager::DoMeasure(bounds);
}

} // namespace QXGrids
