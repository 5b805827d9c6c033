#pragma once

// TQXOrvoGridLayoutManager: the full grid's layout manager. It lays out like the grid's own and
// adds the grouped rows: before every measure it reads how many group levels the item source
// has, and the row-group view shows a bar of that many level columns with the group rows
// indented by level.

#include <qxgrids/grid/LayoutManager.h>

namespace QXGrids {

class TQXGridItemProvider;

class TQXOrvoGridLayoutManager : public TQXGridLayoutManager {
public:
    using TQXGridLayoutManager::TQXGridLayoutManager;

    void DoMeasure(const QRect &bounds) override;
    bool IsRowGrouped() const override { return FGroupLevels > 0; }
    int RowGroupLevels() const override { return FGroupLevels; }
    int GetGroupLevels() const { return FGroupLevels; }

    // The grouping fields of the grouping provider in the item source's chain (the source
    // itself or one of the sources below it); 0 without one.
    static int GroupLevelsOf(const TQXGridItemProvider *source);

private:
    int FGroupLevels = 0;
};

} // namespace QXGrids
