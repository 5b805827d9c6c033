#pragma once

// How a grid links its style bags before painting, and the style of one body cell.
//
// Effective style of a body data cell, first match wins:
//   runtime bag (dynamic styles: the column's over the body's) -> column styles -> body or
//   fixed-columns styles -> grid styles -> style sheet bags -> library defaults.

#include <qxgrids/styles/ViewStyles.h>

namespace QXGrids {

class TQXDataCellExpressionRuntime;
class TQXDataRowExpressionRuntime;
class TQXGridCell;
class TQXGridColumn;
class TQXGridDynamicStyleCollection;
class TQXGridRootColumn;

// The part bags the columns inherit from.
struct TQXGridColumnStyleParents {
    TQXGridStyleBag *FixedCols = nullptr;  // top-level columns before FixedCount
    TQXGridStyleBag *Body = nullptr;       // the others
    TQXGridStyleBag *Header = nullptr;
    TQXGridStyleBag *Footer = nullptr;
    int FixedCount = 0;
};

// Gives every column its parents: its styles the fixed-columns or body bag by its top-level
// column's position, its header styles the header bag, its footer styles the footer bag; and
// prepares its dynamic styles. Columns inside a group take the group's choice.
void LinkColumnStyles(TQXGridRootColumn &root, const TQXGridColumnStyleParents &parents);

// ============================================================================================
// TQXGridCellStyler: composes the style of body cells with dynamic styles, in one bag that it
// reuses for every cell (so a result is valid until the next cell).
// ============================================================================================
class TQXGridCellStyler {
public:
    TQXGridCellStyler();

    // The column's styles for a column that is no data column, and when neither the body's nor
    // the column's dynamic styles have an active item (as of their last Prepare); otherwise the runtime bag, holding what the
    // body's and then the column's dynamic styles set, over the column's styles. An error in
    // one collection's criteria or values ends that collection for this cell and is dropped.
    TQXGridStyleBag *CellStyles(TQXGridCell &cell, TQXGridColumn *column, TQXGridDynamicStyleCollection *bodyStyles,
                                TQXDataRowExpressionRuntime &rowRuntime, TQXDataCellExpressionRuntime &cellRuntime);

    TQXGridViewStyles &GetRuntimeStyles() { return FRuntimeStyles; }

private:
    TQXGridViewStyles FRuntimeStyles;
};

} // namespace QXGrids
