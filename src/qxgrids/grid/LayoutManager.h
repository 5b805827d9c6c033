#pragma once

// The layout manager turns a grid's state into geometry, in one pass per paint that needs it:
//
//   Layout(bounds) -> DoLayout -> DoMeasure
//       CheckColumnGrouping (default heights) -> CalcFixedColumnPoints -> regions (panel,
//       bars, fixed area, header, footer) -> CalcColumnPoints (fit style) -> CalcItemPoints
//       (only the rows that fit, each measured through its item renderer) -> first/last column
//     -> place the views -> LayoutItems (a row view per laid-out data row; group headers and
//        footers go to the row-group view, which places them last)
//
// Everything asked afterwards (rectangles, hit tests, counts) reads the numbers of the last
// pass. Coordinates are integer client pixels; column points are relative (fixed columns to
// the fixed area, scrolled columns to the body before LeftPos), row points to the body's top.
//
// Rows on screen are numbered by laid-out position P: the fixed rows P = 0 .. FixedItemCount-1
// (item index P), then the scrolled rows P = FixedItemCount + n (item index FixedRowCount +
// TopIndex + n). The cost of a pass follows the rows and columns on screen, never the items.

#include "CellIndex.h"

#include <QRect>

#include <vector>

namespace QXGrids {

class IQXGridItemRenderer;
class TQXGridBodyElement;
class TQXGridCell;
class TQXGridColumn;
class TQXGridDataColumn;
class TQXGridItem;
class TQXGridObject;
class TQXGridRowElement;
class TQXGridView;

class TQXAbstractGridLayoutManager {
public:
    // Raises EArgumentNilException "owner is nil" for a nil grid.
    explicit TQXAbstractGridLayoutManager(TQXGridView *owner);
    virtual ~TQXAbstractGridLayoutManager() = default;
    TQXAbstractGridLayoutManager(const TQXAbstractGridLayoutManager &) = delete;
    TQXAbstractGridLayoutManager &operator=(const TQXAbstractGridLayoutManager &) = delete;

    TQXGridView *GetGrid() const { return FGrid; }

    void Measure(const QRect &bounds) { DoMeasure(bounds); }
    // Measures and places the views; writes the pass's duration to the trace.
    void Layout(const QRect &bounds);

    virtual void DoMeasure(const QRect &bounds) = 0;
    virtual void DoLayout(const QRect &bounds) = 0;

    virtual bool IsColumnGrouped() const = 0;
    virtual bool IsRowGrouped() const { return false; }
    virtual int RowGroupLevels() const { return 0; }
    virtual int ItemCount() const = 0;
    virtual int FixedItemCount() const = 0;
    virtual int FullItemCount() const = 0;
    virtual int AvaliableItemCount() const = 0;
    virtual int ColumnCount() const = 0;
    virtual TQXGridColumn *GetColumn(int index) const = 0;
    virtual int FirstCol() const = 0;
    virtual int LastCol() const = 0;
    virtual int FixedColCount() const = 0;
    virtual int FixedRowCount() const = 0;
    virtual QRect ColumnBounds(int index) const = 0;
    virtual QRect ColumnRect(int index) const = 0;
    virtual QRect DataColumnRect(const TQXGridColumn *column) const = 0;
    virtual QRect ItemBounds(int position) const = 0;
    virtual QRect ItemRect(int position) const = 0;
    virtual QRect BodyBounds() const = 0;
    virtual QRect GridBounds() const = 0;
    virtual QRect PanelBounds() const = 0;
    virtual QRect IndicatorBounds() const = 0;
    virtual QRect StatesBarBounds() const = 0;
    virtual QRect CheckBarBounds() const = 0;
    virtual int RowGroupBarWidth() const = 0;
    virtual QRect RowGroupBounds() const = 0;
    virtual QRect FixedBounds() const = 0;
    virtual QRect HeaderBounds() const = 0;
    virtual QRect FixedHeaderBounds() const = 0;
    virtual QRect FooterBounds() const = 0;
    virtual QRect FixedFooterBounds() const = 0;
    virtual int FixedWidth() const = 0;
    virtual int FixedHeight() const = 0;
    virtual int ColumnsLength() const = 0;
    virtual QRect DataCellRect(const TQXGridCellIndex &index) const = 0;
    virtual TQXGridCellIndex MouseToIndex(int x, int y) const = 0;
    virtual QRect ScrollBounds() const = 0;
    // The width a column's content needs: the widest cell of the rows on screen (visibleOnly)
    // or of every row item, capped at maxWidth when it is > 0.
    virtual int FitColumnWidth(TQXGridColumn *column, bool visibleOnly, int maxWidth) = 0;
    // The height that itemCount rows of the default height need, with the header or not.
    virtual int MeasureClientHeight(int itemCount, bool showHeader) = 0;
    // The height the item's row takes at the body's width (at least 1).
    virtual int MeasureItemHeight(int itemIndex) = 0;

    // --- What implementations ask the grid ---------------------------------------------------
    TQXGridItem *GetItem(int itemIndex) const;
    // min(the item source's fixed count, its item count); 0 without an item source.
    int GetFixedRowCount() const;
    IQXGridItemRenderer *GetItemRenderer(TQXGridItem *item) const;
    // The body's cell model for the address when the part is the grid's body; else nil.
    TQXGridCell *GetCell(TQXGridObject *part, const TQXGridCellIndex &index) const;
    TQXGridRowElement *GetRowView(int itemIndex, bool fixed) const;

protected:
    TQXGridView *FGrid;
};

class TQXGridLayoutManager : public TQXAbstractGridLayoutManager {
public:
    using TQXAbstractGridLayoutManager::TQXAbstractGridLayoutManager;

    void DoMeasure(const QRect &bounds) override;
    void DoLayout(const QRect &bounds) override;

    bool IsColumnGrouped() const override { return FColumnGrouped; }
    int ItemCount() const override { return FItemCount; }
    int FixedItemCount() const override { return FFixedItemCount; }
    int FullItemCount() const override { return FFullItemCount; }
    int AvaliableItemCount() const override { return FAvaliableItemCount; }
    int ColumnCount() const override { return FColumnCount; }
    TQXGridColumn *GetColumn(int index) const override;
    int FirstCol() const override { return FFirstCol; }
    int LastCol() const override { return FLastCol; }
    int FixedColCount() const override { return FFixedCols; }
    int FixedRowCount() const override { return FFixedItems; }
    QRect ColumnBounds(int index) const override;
    QRect ColumnRect(int index) const override;
    QRect DataColumnRect(const TQXGridColumn *column) const override;
    QRect ItemBounds(int position) const override;
    QRect ItemRect(int position) const override;
    QRect BodyBounds() const override { return FBodyBounds; }
    QRect GridBounds() const override { return FGridBounds; }
    QRect PanelBounds() const override { return FPanelBounds; }
    QRect IndicatorBounds() const override { return FIndicatorBounds; }
    QRect StatesBarBounds() const override { return FStatesBarBounds; }
    QRect CheckBarBounds() const override { return FCheckBarBounds; }
    int RowGroupBarWidth() const override { return FRowGroupBarWidth; }
    QRect RowGroupBounds() const override { return FRowGroupBounds; }
    QRect FixedBounds() const override { return FFixedBounds; }
    QRect HeaderBounds() const override { return FHeaderBounds; }
    QRect FixedHeaderBounds() const override { return FFixedHeaderBounds; }
    QRect FooterBounds() const override { return FFooterBounds; }
    QRect FixedFooterBounds() const override { return FFixedFooterBounds; }
    int FixedWidth() const override { return FFixedWidth; }
    int FixedHeight() const override { return FFixedHeight; }
    int ColumnsLength() const override { return FColumnsLength; }
    QRect DataCellRect(const TQXGridCellIndex &index) const override;
    TQXGridCellIndex MouseToIndex(int x, int y) const override;
    QRect ScrollBounds() const override { return FScrollBounds; }
    int FitColumnWidth(TQXGridColumn *column, bool visibleOnly, int maxWidth) override;
    int MeasureClientHeight(int itemCount, bool showHeader) override;
    int MeasureItemHeight(int itemIndex) override { return MeasureItem(itemIndex, FBodyBounds.width()); }

    // The computed default heights of the last pass.
    int GetCalcedHeaderHeight() const { return FCalcedHeaderHeight; }
    int GetCalcedRowHeight() const { return FCalcedRowHeight; }
    int GetCalcedFooterHeight() const { return FCalcedFooterHeight; }
    int GetHeaderLevels() const { return FHeaderLevels; }
    int GetDataLevels() const { return FDataLevels; }
    const std::vector<int> &GetColumnPoints() const { return FColumnPoints; }
    const std::vector<int> &GetFixedColumnPoints() const { return FFixedColumnPoints; }
    const std::vector<int> &GetItemPoints() const { return FItemPoints; }
    const std::vector<int> &GetFixedItemPoints() const { return FFixedItemPoints; }

protected:
    // Default heights; the first step of every measure.
    void CheckColumnGrouping();
    void CalcFixedColumnPoints();
    void CalcColumnPoints(QRect &body);
    void CalcItemPoints(QRect &body);
    // The height of one item, through its item renderer; a height below 1 counts as 1, so a
    // row that measures nothing never makes the row loop walk every item.
    int MeasureItem(int itemIndex, int hintWidth);
    void LayoutItems();
    // The row's extent in body coordinates for a laid-out position.
    void RowSpan(int position, int &top, int &bottom) const;

    bool FColumnGrouped = false;
    int FColumnCount = 0;
    std::vector<TQXGridColumn *> FColumns;  // visible top-level columns, fixed ones first
    std::vector<int> FColumnPoints;         // scrolled: entry k = left of column k; last = right edge
    std::vector<int> FFixedColumnPoints;    // fixed: the same, relative to the fixed area
    int FFixedItemCount = 0;                // fixed rows laid out (the body may cut them off)
    int FItemCount = 0;                     // scrolled rows laid out, the last maybe partly
    int FFullItemCount = 0;                 // scrolled rows fully visible
    int FAvaliableItemCount = 0;            // full rows + default rows that would still fit
    std::vector<int> FFixedItemPoints;      // tops of the fixed rows from 0, then their end
    std::vector<int> FItemPoints;           // entry n = top of scrolled row n; n + 1 its bottom
    int FFirstCol = 0;                      // scrolled columns meeting the visible body
    int FLastCol = -1;
    QRect FPanelBounds, FIndicatorBounds, FStatesBarBounds, FCheckBarBounds, FRowGroupBounds;
    int FRowGroupBarWidth = 0;
    QRect FFixedBounds, FHeaderBounds, FFixedHeaderBounds, FFooterBounds, FFixedFooterBounds;
    QRect FBodyBounds, FGridBounds, FScrollBounds;
    int FFixedCols = 0;    // fixed columns laid out
    int FFixedItems = 0;   // fixed rows asked for
    int FFixedWidth = 0;   // fixed columns + their bar
    int FFixedHeight = 0;  // laid-out fixed rows
    int FColumnsLength = 0;
    int FHeaderLevels = 1;
    int FDataLevels = 1;
    int FCalcedHeaderHeight = 0;
    int FCalcedRowHeight = 0;
    int FCalcedFooterHeight = 0;
};

} // namespace QXGrids
