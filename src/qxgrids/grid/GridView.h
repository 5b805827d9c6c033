#pragma once

// TQXGridView: the grid control.
//
// What is here so far: the column tree (root group, the Columns facade, column operations and
// the index reset), the item source and its change notices, the focused cell with its focus
// change and Current, the refresh bookkeeping (update lock, layout-needed mark), and the parts,
// option groups, style bags and runtimes with the linking of the bags (GridViewParts.cpp).
// Drawing, layout, scrolling, selection and editing join this class as they are built.
//
// Call flow of a column change:
//   column setter -> TQXGridColumn::Changed(structural) -> ColumnsChanged(nil or column)
//     -> ResetColumnIndicies (structural only: positions, bound fields, visible lists, sort
//        states, levels, data roots) -> RefreshView

#include "CellIndex.h"
#include "ClipboardManager.h"
#include "GridOptions.h"
#include "GridParts.h"
#include "HintManager.h"
#include "Runtimes.h"
#include "StyleLinks.h"
#include "ColumnGroup.h"
#include "Current.h"

#include <qxgrids/common/Persistent.h>
#include <qxgrids/host/HostWindow.h>
#include <qxgrids/model/DefaultItemProvider.h>
#include <qxgrids/styles/StyleSheet.h>

#include <QPointer>

#include <functional>
#include <memory>

namespace QXGrids {

class TQXGridDataProvider;
class TQXGridView;

// The grid's Columns property: a facade over the grid's column operations.
class TQXGridViewColumns : public TQXPersistent {
public:
    explicit TQXGridViewColumns(TQXGridView *owner) : FOwner(owner) {}
    QString ClassName() const override { return QStringLiteral("TQXGridViewColumns"); }

    TQXGridView *GetOwner() const { return FOwner; }
    int Count() const;
    TQXGridColumn *Items(int index) const;  // top-level, by position; nil out of range
    // A new data column (column group) at the end of the group; nil means the top level.
    TQXGridDataColumn *Add(TQXGridColumnGroup *group = nullptr);
    TQXGridColumnGroup *AddGroup(TQXGridColumnGroup *group = nullptr);
    void Remove(TQXGridColumn *column);
    void Clear();
    QList<TQXGridDataColumn *> GetDataColumns() const;

private:
    TQXGridView *FOwner;
};

class TQXGridView : public TQXCustomControl {
    Q_OBJECT
    Q_PROPERTY(QXGrids::TQXGridStyleSheet *StyleSheet READ GetStyleSheet WRITE SetStyleSheet)

public:
    explicit TQXGridView(QWidget *parent = nullptr);
    ~TQXGridView() override;

    bool IsDestroying() const { return FDestroying || TQXCustomControl::IsDestroying(); }
    bool IsDesignTime() const { return IsDesigning(); }

    // --- Columns -------------------------------------------------------------------------------
    TQXGridRootColumn *GetRootGroup() const { return FRootGroup.get(); }
    TQXGridViewColumns *GetColumns() { return &FColumns; }
    // A new column owned by the grid's owner, at index (clamped) in the group (nil: top level).
    TQXGridDataColumn *InsertDataColumn(TQXGridColumnGroup *parent, int index);
    TQXGridColumnGroup *InsertColumnGroup(TQXGridColumnGroup *parent, int index);
    TQXGridDataColumn *AddDataColumn(TQXGridColumnGroup *parent = nullptr);
    TQXGridColumnGroup *AddColumnGroup(TQXGridColumnGroup *parent = nullptr);
    // Frees a column of this grid, a group with everything below it; others are ignored.
    void RemoveColumn(TQXGridColumn *column);
    void RemoveChildren(TQXGridColumnGroup *group);
    void ClearColumns();
    QList<TQXGridDataColumn *> GetDataColumns() const;  // depth first, in child order
    virtual int GetColumnCount() const;                  // top-level columns
    virtual int GetVisibleColumnCount() const;
    TQXGridColumn *GetColumn(int index) const;           // nil out of range
    TQXGridColumn *GetVisibleColumn(int index) const;    // nil out of range
    TQXGridColumn *GetFirstVisibleColumn() const;
    TQXGridDataColumn *GetDataColumn(int dataIndex) const;
    TQXGridDataColumn *GetDataColumn(const QString &fieldName) const;
    void MoveColumn(int index, int newIndex);
    void SetColumnIndex(TQXGridColumnGroup *group, int index, int newIndex);
    // Recomputes every column's indices (not while destroying).
    void ResetColumnIndicies();
    // A column changed: nil for a structural change (indices are reset), else that column.
    virtual void ColumnsChanged(TQXGridColumn *column);
    virtual void ColumnFiltersChanged(TQXGridColumn *) {}
    bool HasFilters(TQXGridColumn *column) const;
    bool HasActiveFilters(TQXGridColumn *column) const;
    virtual bool IsGroupedColumn(TQXGridColumn *) const { return false; }
    // The fields the items are sorted by and their directions; none in this class.
    virtual QList<int> GetSortFields() const { return {}; }
    virtual QList<TQXGridSortDirection> GetSortDirections() const { return {}; }

    // --- Items ---------------------------------------------------------------------------------
    TQXGridItemProvider *GetItemSource() const { return FItemProvider; }
    // The grid listens to the source (nil is allowed) and starts over on it. The source need
    // not outlive the grid: when it is destroyed first, the grid's source becomes nil.
    void SetItemSource(TQXGridItemProvider *value);
    // The item provider the grid made for itself; the item source until another is set.
    TQXDefaultGridItemProvider *GetOwnedItemProvider() const { return FOwnedItemProvider.get(); }
    TQXGridDataProvider *GetDataProvider() const;
    virtual int GetItemCount() const;
    TQXGridItem *GetItem(int itemIndex) const;  // nil out of range
    // The value of a bound data column's cell; empty otherwise.
    TQXValue GetCellData(const TQXGridCellIndex &index) const;

    // --- Cells and focus -------------------------------------------------------------------------
    TQXGridCellIndex GetIndex(int itemIndex, TQXGridColumn *column) { return TQXGridCellIndex(this, itemIndex, column); }
    // With a visible top-level column position; a nil column when out of range.
    TQXGridCellIndex GetIndex(int itemIndex, int visibleColumn) { return GetIndex(itemIndex, GetVisibleColumn(visibleColumn)); }
    TQXGridCellIndex GetCell(int itemIndex, TQXGridColumn *column = nullptr) { return GetIndex(itemIndex, column); }
    const TQXGridCellIndex &GetFocusedIndex() const { return FFocusedIndex; }
    // Moves the focus: normalized, vetoable by OnFocuedIndexChanging, refused for a column
    // that is not focusable; the events tell of the item and column changes.
    virtual void SetFocusedIndex(const TQXGridCellIndex &value, bool select);
    // Back to the first item of the first leaf (the null address without items or columns).
    void ResetGrid();
    TQXGridCurrent *GetCurrent() const { return FCurrent; }

    // --- Refresh ---------------------------------------------------------------------------------
    void RefreshView(bool updateNow = false);
    void InvalidateLayout() { FLayoutNeeded = true; }
    bool IsLayoutNeeded() const { return FLayoutNeeded; }
    void BeginUpdate() { ++FUpdateLock; }
    void EndUpdate();
    int GetUpdateLock() const { return FUpdateLock; }
    int GetDefaultColumnWidth() const { return FDefaultColumnWidth; }

    // --- Parts, options and styles (GridViewParts.cpp) -------------------------------------------
    TQXGridIndicator *GetIndicator() const { return FIndicator.get(); }
    TQXGridStatesBar *GetStatesBar() const { return FStatesBar.get(); }
    TQXGridCheckBar *GetCheckBar() const { return FCheckBar.get(); }
    TQXGridHeader *GetHeader() const { return FHeader.get(); }
    TQXGridFooter *GetFooter() const { return FFooter.get(); }
    TQXGridPanel *GetPanel() const { return FPanel.get(); }
    TQXGridEditBar *GetEditBar() const { return FEditBar.get(); }
    TQXGridBody *GetBody() const { return FBody.get(); }
    TQXGridRowGroup *GetRowGroup() const { return FRowGroup.get(); }
    TQXGridDisplayOptions *GetDisplayOptions() const { return FDisplayOptions.get(); }
    TQXGridSelectOptions *GetSelectOptions() const { return FSelectOptions.get(); }
    TQXGridFocusOptions *GetFocusOptions() const { return FFocusOptions.get(); }
    TQXGridHoveringOptions *GetHoveringOptions() const { return FHoveringOptions.get(); }
    TQXGridSortingOptions *GetSortingOptions() const { return FSortingOptions.get(); }
    TQXGridFilteringOptions *GetFilteringOptions() const { return FFilteringOptions.get(); }
    TQXGridGroupingOptions *GetGroupingOptions() const { return FGroupingOptions.get(); }
    TQXGridFixedCols *GetFixedCols() const { return FFixedCols.get(); }
    TQXGridFixedRows *GetFixedRows() const { return FFixedRows.get(); }
    TQXGridHintManager *GetHintManager() const { return FHintManager.get(); }
    // Nil until a concrete clipboard manager is made by a control that offers one.
    TQXGridClipboardManager *GetClipboardManager() const { return FClipboardManager.get(); }

    // The grid-wide bag ("Default Styles"), the parent of every part's bag.
    TQXGridViewStyles *GetStyles() const { return FStyles.get(); }
    void SetStyles(const TQXGridViewStyles &value);  // copies and refreshes
    // Optional; without one the default sheet supplies the defaults. A destroyed sheet is
    // forgotten and the grid refreshes.
    TQXGridStyleSheet *GetStyleSheet() const { return FStyleSheet.data(); }
    void SetStyleSheet(TQXGridStyleSheet *value);
    // A bag whose changes refresh the grid; raises "styles is nil" for nil.
    void RegisterStyles(TQXGridStyleBag *bag);
    void UnregisterStyles(TQXGridStyleBag *bag);
    // Links every bag of the grid before it is measured or drawn: the sheet's region bags as
    // defaults, the grid's bag as the parts' parent, the bars' head and foot cells under the
    // header and footer, the columns under their parts, the row-group levels under the row
    // group; the dynamic styles are prepared.
    void LinkStyles();

    // The runtimes the grid binds before each evaluation, and the body cells' style composer.
    TQXDataCellExpressionRuntime &GetDataCellRuntime() { return FDataCellRuntime; }
    TQXDataRowExpressionRuntime &GetDataRowRuntime() { return FDataRowRuntime; }
    TQXColumnSummaryRuntime &GetColumnSummaryRuntime() { return FColumnSummaryRuntime; }
    TQXRowGroupSummaryRuntime &GetRowGroupSummaryRuntime() { return FRowGroupSummaryRuntime; }
    TQXDataCellValidationRuntime &GetColumnValidationRuntime() { return FColumnValidationRuntime; }
    TQXDataRowValidationRuntime &GetRowValidationRuntime() { return FRowValidationRuntime; }
    TQXGridCellStyler &GetCellStyler() { return FCellStyler; }

    // Notices of the parts; each refreshes the grid here.
    virtual void VisualObjectChanged(TQXGridVisualObject *part);
    virtual void RowGroupOptionsChanged();
    virtual void RowGroupLevelsChanged();
    virtual void GroupingOptionsChanged() {}
    virtual void DoStyleChanged(TQXGridStyleBag *bag, TQXGridViewStyleEntry entry);
    virtual void StyleSheetChanged();
    // Clears the selections; the selection manager does this once there is one.
    virtual void ClearSelections() {}
    // Whether fixed columns and fixed rows show.
    bool HasFixedColumns() const;
    bool HasFixedRows() const;
    // Asks the item source to rebuild its items.
    void ResetItems();
    // Resets the check marks from the check bar's reset field, through the item source.
    void ResetCheckStates();
    // Sets every item's check mark through the item source and repaints.
    void CheckAllItems(bool check);
    void InvalidateCheckBar();
    void SetDefaultColumnWidth(int value) { FDefaultColumnWidth = value; }

    // --- Events ----------------------------------------------------------------------------------
    std::function<void(TQXGridView *sender, int oldItemIndex, int newItemIndex)> OnCurrentItemChanging;
    std::function<void(TQXGridView *sender, TQXGridColumn *oldColumn, TQXGridColumn *newColumn)> OnCurrentColumnChanging;
    std::function<void(TQXGridView *sender, const TQXGridCellIndex &newIndex, bool &canceled)> OnFocuedIndexChanging;
    std::function<void(TQXGridView *sender, const TQXGridCellIndex &index)> OnFocuedIndexChange;
    std::function<void(TQXGridView *sender)> OnCurrentItemChange;
    std::function<void(TQXGridView *sender)> OnCurrentColumnChange;

protected:
    // The layout has run: the next paint draws what it placed.
    void ClearLayoutNeeded() { FLayoutNeeded = false; }
    virtual void FocusedIndexChanging(const TQXGridCellIndex &newIndex, bool &canceled);
    virtual void FocusedIndexChanged();

private:
    friend class TQXGridColumnCollection;
    class ItemListener;

    // A column leaves this grid's tree (taken out or destroyed): the focus lets go of it and of
    // the columns below it, so that it never points at a column outside the tree.
    void ColumnLeaving(TQXGridColumn *column);
    // While designing, the columns named after the grid (and their renderers and editors) are
    // renamed with it.
    void GridRenamed(const QString &newName);
    TQXGridColumnGroup *GroupOrRoot(TQXGridColumnGroup *group) const;

    std::unique_ptr<TQXGridRootColumn> FRootGroup;
    TQXGridViewColumns FColumns{this};
    std::unique_ptr<TQXDefaultGridItemProvider> FOwnedItemProvider;
    TQXGridItemProvider *FItemProvider = nullptr;
    std::unique_ptr<ItemListener> FItemChangeListener;
    TQXGridCellIndex FFocusedIndex;
    TQXGridCurrent *FCurrent = nullptr;  // a child object
    int FUpdateLock = 0;
    bool FLayoutNeeded = false;
    bool FDestroying = false;
    int FDefaultColumnWidth = 120;
    QString FName;  // the name before the last rename

    class StylesListener;
    class SheetListener;
    // The items or their values changed: what was computed from them (footer summaries) is
    // computed again.
    void ItemsChanged() { FFooter->InvalidateSummaries(); }
    void CreateParts();
    void DestroyParts();

    std::unique_ptr<StylesListener> FStylesListener;
    std::unique_ptr<SheetListener> FSheetListener;
    std::unique_ptr<TQXGridIndicator> FIndicator;
    std::unique_ptr<TQXGridStatesBar> FStatesBar;
    std::unique_ptr<TQXGridCheckBar> FCheckBar;
    std::unique_ptr<TQXGridHeader> FHeader;
    std::unique_ptr<TQXGridFooter> FFooter;
    std::unique_ptr<TQXGridPanel> FPanel;
    std::unique_ptr<TQXGridEditBar> FEditBar;
    std::unique_ptr<TQXGridBody> FBody;
    std::unique_ptr<TQXGridRowGroup> FRowGroup;
    std::unique_ptr<TQXGridDisplayOptions> FDisplayOptions;
    std::unique_ptr<TQXGridSelectOptions> FSelectOptions;
    std::unique_ptr<TQXGridFocusOptions> FFocusOptions;
    std::unique_ptr<TQXGridHoveringOptions> FHoveringOptions;
    std::unique_ptr<TQXGridSortingOptions> FSortingOptions;
    std::unique_ptr<TQXGridFilteringOptions> FFilteringOptions;
    std::unique_ptr<TQXGridGroupingOptions> FGroupingOptions;
    std::unique_ptr<TQXGridFixedCols> FFixedCols;
    std::unique_ptr<TQXGridFixedRows> FFixedRows;
    std::unique_ptr<TQXGridViewStyles> FStyles;
    QPointer<TQXGridStyleSheet> FStyleSheet;
    std::unique_ptr<TQXGridHintManager> FHintManager;
    std::unique_ptr<TQXGridClipboardManager> FClipboardManager;
    TQXDataCellExpressionRuntime FDataCellRuntime;
    TQXDataRowExpressionRuntime FDataRowRuntime;
    TQXColumnSummaryRuntime FColumnSummaryRuntime;
    TQXRowGroupSummaryRuntime FRowGroupSummaryRuntime;
    TQXDataCellValidationRuntime FColumnValidationRuntime;
    TQXDataRowValidationRuntime FRowValidationRuntime;
    TQXGridCellStyler FCellStyler;
    bool FInitializing = true;
};

} // namespace QXGrids
