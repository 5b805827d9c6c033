#pragma once

// The parts of a grid view: the indicator, states bar and check bar down the left; header,
// footer and panel across; the edit bar; the body; and the row-group settings. Each part holds
// its settings and style bags and hands out one reused cell model (GridCells.h). Geometry is
// the layout manager's, drawing the elements'.
//
// Sizes: MinWidth/Width and MinHeight/Height clamp negative values to 0; a Width or Height of 0
// means measured. Every change of a visual part refreshes the grid unless said otherwise.

#include "GridCells.h"
#include "GridEnums.h"
#include "ColumnHeader.h"
#include "GridObject.h"

#include <qxgrids/common/Collection.h>
#include <qxgrids/styles/DynamicStyle.h>

#include <unordered_map>

namespace QXGrids {

class TQXGridColumn;
class TQXGridDataColumn;

// ============================================================================================
// The three bars down the left: a head cell above the rows (header height) and a foot cell
// below them (footer height), each with its own bag.
// ============================================================================================
class TQXGridBar : public TQXGridVisualObject {
    Q_GADGET
    Q_PROPERTY(int MinWidth READ GetMinWidth WRITE SetMinWidth)
    Q_PROPERTY(int Width READ GetWidth WRITE SetWidth)

public:
    // `name` makes the bag names: "<name> Styles", "<name> Head Styles", "<name> Foot Styles".
    TQXGridBar(TQXGridView *owner, const QString &name, bool visible, int minWidth);
    ~TQXGridBar() override;

    TQXGridViewStyles *GetHeadStyles() const { return FHeadStyles.get(); }
    void SetHeadStyles(const TQXGridViewStyles &value) { FHeadStyles->Assign(value); }  // no refresh
    TQXGridViewStyles *GetFootStyles() const { return FFootStyles.get(); }
    void SetFootStyles(const TQXGridViewStyles &value) { FFootStyles->Assign(value); }  // no refresh
    int GetMinWidth() const { return FMinimumSize; }
    void SetMinWidth(int value) { SetSize(FMinimumSize, value); }
    int GetWidth() const { return FWidth; }
    void SetWidth(int value) { SetSize(FWidth, value); }

private:
    std::unique_ptr<TQXGridViewStyles> FHeadStyles;
    std::unique_ptr<TQXGridViewStyles> FFootStyles;
    int FWidth = 0;
};

class TQXGridIndicator : public TQXGridBar {
    Q_GADGET
    Q_PROPERTY(QXGrids::TQXGridIndicatorValue DisplayValue READ GetDisplayValue WRITE SetDisplayValue)

public:
    explicit TQXGridIndicator(TQXGridView *owner) : TQXGridBar(owner, QStringLiteral("Indicator"), true, 40) {}
    QString ClassName() const override { return QStringLiteral("TQXGridIndicator"); }

    TQXGridIndicatorValue GetDisplayValue() const { return FDisplayValue; }
    void SetDisplayValue(TQXGridIndicatorValue value);
    TQXGridIndicatorCell *GetCell(int itemIndex);

private:
    TQXGridIndicatorValue FDisplayValue = IndicatorIndex;
    TQXGridIndicatorCell FCell;
};

class TQXGridStatesBar : public TQXGridBar {
    Q_GADGET
public:
    explicit TQXGridStatesBar(TQXGridView *owner) : TQXGridBar(owner, QStringLiteral("StatesBar"), false, 20) {}
    QString ClassName() const override { return QStringLiteral("TQXGridStatesBar"); }
    TQXGridStatesCell *GetCell(int itemIndex);

private:
    TQXGridStatesCell FCell;
};

class TQXGridCheckBar : public TQXGridBar {
    Q_GADGET
    Q_PROPERTY(QString ResetField READ GetResetField WRITE SetResetField)
    Q_PROPERTY(bool ShowAll READ GetShowAll WRITE SetShowAll)

public:
    explicit TQXGridCheckBar(TQXGridView *owner) : TQXGridBar(owner, QStringLiteral("CheckBar"), false, 20) {}
    QString ClassName() const override { return QStringLiteral("TQXGridCheckBar"); }

    // The Boolean field the check marks are reset from (empty: none). Repaints the bar only.
    const QString &GetResetField() const { return FResetField; }
    void SetResetField(const QString &value);
    // Whether the head cell offers checking every item. Repaints the bar only.
    bool GetShowAll() const { return FShowAll; }
    void SetShowAll(bool value);
    // The last value given to CheckAll.
    bool GetAllChecked() const { return FAllChecked; }
    // Sets every item's check mark through the item source and repaints the grid.
    void CheckAll(bool check);
    // Resets the check marks from the reset field (the grid's ResetCheckStates).
    void Reset();
    TQXGridCheckCell *GetCell(int itemIndex);

private:
    QString FResetField;
    bool FShowAll = true;
    bool FAllChecked = false;
    TQXGridCheckCell FCell;
};

class TQXGridHeader : public TQXGridVisualObject {
    Q_GADGET
    Q_PROPERTY(int MinHeight READ GetMinHeight WRITE SetMinHeight)
    Q_PROPERTY(int Height READ GetHeight WRITE SetHeight)

public:
    explicit TQXGridHeader(TQXGridView *owner);
    ~TQXGridHeader() override;
    QString ClassName() const override { return QStringLiteral("TQXGridHeader"); }

    // The styles of column-group header cells; every read makes the grid's Styles their parent.
    TQXGridViewStyles *GetGroupStyles() const;
    void SetGroupStyles(const TQXGridViewStyles &value);  // copies and refreshes
    int GetMinHeight() const { return FMinimumSize; }
    void SetMinHeight(int value) { SetSize(FMinimumSize, value); }
    int GetHeight() const { return FHeight; }
    void SetHeight(int value) { SetSize(FHeight, value); }
    // The header cell of the address's column: its header styles, or the group styles when
    // the address has no column.
    TQXGridHeaderCell *GetCell(const TQXGridCellIndex &index);

private:
    std::unique_ptr<TQXGridViewStyles> FGroupStyles;
    int FHeight = 0;
    TQXGridHeaderCell FCell;
};

// The grid footer: each data column's summary. A summary is evaluated once and kept until
// the items or the column change (InvalidateSummaries), so painting does not rescan the data.
class TQXGridFooter : public TQXGridVisualObject {
    Q_GADGET
    Q_PROPERTY(int MinHeight READ GetMinHeight WRITE SetMinHeight)
    Q_PROPERTY(int Height READ GetHeight WRITE SetHeight)

public:
    explicit TQXGridFooter(TQXGridView *owner);
    QString ClassName() const override { return QStringLiteral("TQXGridFooter"); }

    int GetMinHeight() const { return FMinimumSize; }
    void SetMinHeight(int value) { SetSize(FMinimumSize, value); }
    int GetHeight() const { return FHeight; }
    void SetHeight(int value) { SetSize(FHeight, value); }
    TQXGridFooterCell *GetCell(const TQXGridCellIndex &index);
    // The summary of a bound data column's footer expression; empty otherwise, at design time
    // and without an item source.
    TQXValue GetSummary(TQXGridDataColumn *column);
    // Forgets the kept summaries: all of them, or one column's.
    void InvalidateSummaries(const TQXGridColumn *column = nullptr);

private:
    QString DisplayText(TQXGridDataColumn *column, const TQXValue &value, const TQXGridStyleBag &styles);

    int FHeight = 0;
    TQXGridFooterCell FCell;
    std::unordered_map<const TQXGridColumn *, TQXValue> FSummaries;
};

class TQXGridPanel : public TQXGridVisualObject {
    Q_GADGET
    Q_PROPERTY(int MinHeight READ GetMinHeight WRITE SetMinHeight)
    Q_PROPERTY(int Height READ GetHeight WRITE SetHeight)

public:
    explicit TQXGridPanel(TQXGridView *owner);
    QString ClassName() const override { return QStringLiteral("TQXGridPanel"); }
    int GetMinHeight() const { return FMinimumSize; }
    void SetMinHeight(int value) { SetSize(FMinimumSize, value); }
    int GetHeight() const { return FHeight; }
    void SetHeight(int value) { SetSize(FHeight, value); }

private:
    int FHeight = 0;
};

class TQXGridEditBar : public TQXGridVisualObject {
    Q_GADGET
public:
    explicit TQXGridEditBar(TQXGridView *owner)
        : TQXGridVisualObject(owner, QStringLiteral("TQXGridEditBar Styles"), false) {}
    QString ClassName() const override { return QStringLiteral("TQXGridEditBar"); }
};

// A bar for fetching more rows; grids do not create one of their own.
class TQXGridFetchBar : public TQXGridVisualObject {
    Q_GADGET
public:
    explicit TQXGridFetchBar(TQXGridView *owner)
        : TQXGridVisualObject(owner, QStringLiteral("TQXGridFetchBar Styles"), false) {}
    QString ClassName() const override { return QStringLiteral("TQXGridFetchBar"); }
};

class TQXGridBody : public TQXGridVisualObject {
    Q_GADGET
    Q_PROPERTY(QString EmptyMessage READ GetEmptyMessage WRITE SetEmptyMessage)

public:
    explicit TQXGridBody(TQXGridView *owner);
    ~TQXGridBody() override;
    QString ClassName() const override { return QStringLiteral("TQXGridBody"); }

    // The styles of an empty body (no items).
    TQXGridViewStyles *GetEmptyStyles() const { return FEmptyStyles.get(); }
    void SetEmptyStyles(const TQXGridViewStyles &value);  // copies and refreshes
    // Row-level conditional styles, evaluated per cell with the data row runtime.
    TQXGridDynamicStyleCollection *GetDynamicStyles() { return &FDynamicStyles; }
    const QString &GetEmptyMessage() const { return FEmptyMessage; }
    void SetEmptyMessage(const QString &value);

    // A data column's cell (value, text, styles with dynamic styles applied, the column's error
    // while the item is being edited), or the group cell of any other column.
    TQXGridPartCell *GetCell(const TQXGridCellIndex &index);

private:
    std::unique_ptr<TQXGridViewStyles> FEmptyStyles;
    TQXGridDynamicStyleCollection FDynamicStyles;
    QString FEmptyMessage;
    TQXGridDataCell FDataCell;
    TQXGridGroupCell FGroupCell;
};

// ============================================================================================
// Row groups: one level item per grouping level, with its own bags and minimum height.
// ============================================================================================
class TQXGridRowGroupLevels;

class TQXGridRowGroupLevel : public TQXCollectionItem {
    Q_GADGET
    Q_PROPERTY(int MinHeight READ GetMinHeight WRITE SetMinHeight)

public:
    TQXGridRowGroupLevel();
    ~TQXGridRowGroupLevel() override;

    TQXGridView *GetGrid() const;
    int GetLevel() const { return FLevel; }
    void SetLevel(int value);
    TQXGridColumn *GetColumn() const { return FColumn; }
    void SetColumn(TQXGridColumn *value);
    int GetMinHeight() const { return FMinHeight; }
    void SetMinHeight(int value);
    TQXGridViewStyles *GetStyles() const { return FStyles.get(); }
    void SetStyles(const TQXGridViewStyles &value) { FStyles->Assign(value); }
    TQXGridViewStyles *GetFooterStyles() const { return FFooterStyles.get(); }
    void SetFooterStyles(const TQXGridViewStyles &value) { FFooterStyles->Assign(value); }

private:
    int FLevel = -1;
    TQXGridColumn *FColumn = nullptr;
    int FMinHeight = 0;
    std::unique_ptr<TQXGridViewStyles> FStyles;        // "rowGroupLevelStyles"
    std::unique_ptr<TQXGridViewStyles> FFooterStyles;  // "rowGroupLevelFooterStyles"
    TQXStyleChangeForwarder FStyleListener;
};

// Owned by the grid; every change of the collection or a level refreshes the grid.
class TQXGridRowGroupLevels : public TQXCollection<TQXGridRowGroupLevel> {
public:
    explicit TQXGridRowGroupLevels(TQXGridView *grid) : FGrid(grid) {}
    TQXGridView *GetGrid() const { return FGrid; }
    TQXGridRowGroupLevel *Level(int index) const { return Items(index); }
    QString NamePath() const { return QStringLiteral("RowGroupLevel"); }

protected:
    void Update(TQXCollectionItem *item) override;

private:
    TQXGridView *FGrid;
};

class TQXGridRowGroup : public TQXGridObject {
    Q_GADGET
    Q_PROPERTY(int LevelIndent READ GetLevelIndent WRITE SetLevelIndent)
    Q_PROPERTY(QXGrids::TQXGridGroupExpandedStyle ExpandedStyle READ GetExpandedStyle WRITE SetExpandedStyle)
    Q_PROPERTY(QXGrids::TQXGridGroupCollapsedStyle CollapsedStyle READ GetCollapsedStyle WRITE SetCollapsedStyle)

public:
    explicit TQXGridRowGroup(TQXGridView *owner);
    ~TQXGridRowGroup() override;
    QString ClassName() const override { return QStringLiteral("TQXGridRowGroup"); }

    TQXGridRowGroupLevels *GetLevels() { return &FLevels; }
    // The level item at that position; nil beyond the count.
    TQXGridRowGroupLevel *GetLevel(int level) const;
    TQXGridViewStyles *GetHeaderStyles() const { return FHeaderStyles.get(); }
    void SetHeaderStyles(const TQXGridViewStyles &value);
    TQXGridViewStyles *GetFooterStyles() const { return FFooterStyles.get(); }
    void SetFooterStyles(const TQXGridViewStyles &value);
    bool GetHeadersVisible() const { return FHeadersVisible; }
    void SetHeadersVisible(bool value);
    bool GetFootersVisible() const { return FFootersVisible; }
    void SetFootersVisible(bool value) { FFootersVisible = value; }  // stored only
    bool GetRowsVisible() const { return FRowsVisible; }
    void SetRowsVisible(bool value);
    int GetLevelIndent() const { return FLevelIndent; }
    void SetLevelIndent(int value);  // 0 .. 65535
    // Where summaries show and whether columns merge: fixed in this version.
    TQXGridGroupSummaryLocation GetSummaryLocation() const { return FSummaryLocation; }
    bool GetColumnMerge() const { return FColumnMerge; }
    TQXGridGroupExpandedStyle GetExpandedStyle() const { return FExpandedStyle; }
    void SetExpandedStyle(TQXGridGroupExpandedStyle value);
    TQXGridGroupCollapsedStyle GetCollapsedStyle() const { return FCollapsedStyle; }
    void SetCollapsedStyle(TQXGridGroupCollapsedStyle value);

    // The header cell of a group item (by its position in the grid, or the item itself).
    TQXGridRowGroupHeaderCell *GetHeaderCell(int itemIndex);
    TQXGridRowGroupHeaderCell *GetHeaderCell(TQXGridItem *item, int itemIndex = -1);
    // The footer cell of a group footer item in a column (by address, or item and column).
    TQXGridRowGroupFooterCell *GetFooterCell(const TQXGridCellIndex &index);
    TQXGridRowGroupFooterCell *GetFooterCell(TQXGridItem *item, TQXGridColumn *column, int itemIndex = -1);

private:
    void OptionsChanged();

    TQXGridRowGroupHeaderCell FHeaderCell;
    TQXGridRowGroupFooterCell FFooterCell;
    std::unique_ptr<TQXGridViewStyles> FRuntimeStyles;
    TQXGridRowGroupLevels FLevels;
    std::unique_ptr<TQXGridViewStyles> FHeaderStyles;  // "RowGroup Header Styles"
    std::unique_ptr<TQXGridViewStyles> FFooterStyles;  // "RowGroup Footer Styles"
    bool FHeadersVisible = true;
    bool FFootersVisible = true;
    bool FRowsVisible = true;
    int FLevelIndent = 20;
    TQXGridGroupSummaryLocation FSummaryLocation = SummaryFooter;
    bool FColumnMerge = false;
    TQXGridGroupExpandedStyle FExpandedStyle = ExpandedBoth;
    TQXGridGroupCollapsedStyle FCollapsedStyle = CollapsedHeader;
    TQXStyleChangeForwarder FStyleListener;
};

} // namespace QXGrids
