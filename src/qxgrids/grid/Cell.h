#pragma once

#include "CellIndex.h"

#include <qxgrids/common/Value.h>

namespace QXGrids {

class TQXGridItem;
class TQXGridStyleBag;

// ============================================================================================
// TQXGridCell: what one cell of a grid part shows, for renderers and expression runtimes. Each
// part keeps one cell object and refills it on every request, so a cell is valid only until the
// next request to the same part.
// ============================================================================================
class TQXGridCell {
public:
    virtual ~TQXGridCell() = default;

    virtual TQXGridCellIndex GetIndex() const = 0;
    virtual TQXGridItem *GetItem() const = 0;
    virtual QString GetDisplayText() const = 0;
    virtual TQXValue GetValue() const = 0;
    virtual TQXGridStyleBag *GetStyles() const = 0;
    virtual QString GetError() const { return QString(); }
};

} // namespace QXGrids
