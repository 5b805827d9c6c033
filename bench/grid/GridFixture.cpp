#include "GridFixture.h"

namespace QXBenchGrid {

OurGrid &Ours()
{
    static OurGrid *const grid = new OurGrid();  // built once, kept for the process
    return *grid;
}

AnchorView &Anchor()
{
    static AnchorView *const view = new AnchorView();
    return *view;
}

} // namespace QXBenchGrid
