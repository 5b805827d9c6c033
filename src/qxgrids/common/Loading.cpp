/*
 * Counts down nested loading brackets and calls Loaded() when the count reaches zero.
 */
#include "Loading.h"

namespace QXGrids {

void TQXLoadable::EndLoading()
{
    if (FLoadingCount == 0)
        return;
    if (--FLoadingCount == 0)
        Loaded();
}

} // namespace QXGrids
