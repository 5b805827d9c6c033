#pragma once

// TQXGridView: the grid control.
//
// A sprite control that draws its items as a scene of elements: the column tree (root group,
// the Columns facade, column operations and the index reset), the item source and its change
// notices, the focused cell with its focus change and Current, the refresh bookkeeping (update
// lock, layout-needed mark), the parts, option groups, style bags and runtimes with the linking
// of the bags (GridViewParts.cpp), and the scene with its lazy layout (GridViewScene.cpp).
// Focus moves, sorting, search, cell buttons and check clicks are in GridView.cpp; the
// selection with its mask in GridViewScene.cpp; scrolling in GridViewScroll.cpp. Editing joins
// this class through the edit hooks of the focus change.
//
// Creation: `new TQXGridView(parent)` builds a working grid, as any Qt widget. A subclass that
// overrides a factory (CreateGridDelegate, CreateLayoutManager, CreateItemProvider,
// CreateSelectionManager, CreatePanelView, CreateHeaderView, CreateRowGroupView) constructs its
// base with DeferSetUp and calls SetUp() at the end of its own constructor, so the set-up sees
// its overrides.
//
// Call flow of a focus change (SetFocusedIndex):
//   changing events (cannot veto) -> OnFocuedIndexChanging (may veto) -> EditFocusChanging
//     -> the old cell loses its focused mark -> focus stored -> OnFocuedIndexChange
//     -> the new cell gets its mark, the input method follows its column -> EditFocusChanged
//     -> with select: the selection becomes the focused cell -> changed events
// A focused column is always a visible leaf of this grid, or nil.
//
// Call flow of a column change:
//   column setter -> TQXGridColumn::Changed(structural) -> ColumnsChanged(nil or column)
//     -> ResetColumnIndicies (structural only: positions, bound fields, visible lists, sort
//        states, levels, data roots) -> RefreshView

#include "CellIndex.h"
#include "ClipboardManager.h"
#include "GridOptions.h"
#include "GridParts.h"
#include "GridTool.h"
#include "HintManager.h"
#include "Runtimes.h"
#include "SelectionManager.h"
#include "SelectionViews.h"
#include "StyleLinks.h"
#include "ColumnGroup.h"
#include "Current.h"

#include <qxgrids/common/Persistent.h>
#include <qxgrids/drawing/SpriteControl.h>
#include <qxgrids/expressions/Validation.h>
#include <qxgrids/model/DefaultItemProvider.h>
#include <qxgrids/model/EditableItemProvider.h>
#include <qxgrids/styles/StyleSheet.h>

#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class QMenu;

namespace QXGrids {

class TQXAbstractGridLayoutManager;
class TQXGridRowGroupElement;
class TQXGridRowGroupFooterElement;
class TQXGridRowGroupHeaderElement;
class TQXGridBarElement;
class TQXGridCellEditor;
class TQXGridCellRenderer;
class TQXGridBodyElement;
class TQXGridCellElement;
class TQXGridCheckBarElement;
class TQXGridDataProvider;
class TQXGridDataColumn;
class TQXGridDelegate;
class TQXGridEditBarElement;
class TQXGridEditController;
class TQXGridEditOptions;
class TQXGridEditableItemProvider;
class TQXGridElement;
class TQXGridFooterElement;
class TQXGridHeaderElement;
class TQXGridIndicatorElement;
class TQXGridLinesElement;
class TQXGridObjectCellElement;
class TQXGridRowElement;
class TQXGridStatesBarElement;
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

class TQXGridView : public TQXSpriteControl {
    Q_OBJECT
    Q_PROPERTY(QXGrids::TQXGridStyleSheet *StyleSheet READ GetStyleSheet WRITE SetStyleSheet)

public:
    explicit TQXGridView(QWidget *parent = nullptr);
    ~TQXGridView() override;

    bool IsDestroying() const { return FDestroying || TQXSpriteControl::IsDestroying(); }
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
    // Whether the column can hold the focus: a column of this grid's tree that shows (with
    // every group around it) and holds no columns of its own.
    bool IsVisibleLeaf(const TQXGridColumn *column) const;
    // The first such column in display order; nil when none shows.
    TQXGridColumn *GetFirstVisibleLeaf() const;
    // Orders the items by the fields; the controls that own their items do it, nothing here.
    virtual void SortItems(const QList<int> &, const QList<TQXGridSortDirection> &) {}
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
    // Every item the item source holds (rows inside collapsed groups too); none without one.
    QList<TQXGridItem *> GetAllItems() const;
    // The value of a bound data column's cell; empty otherwise.
    TQXValue GetCellData(const TQXGridCellIndex &index) const;

    // --- Cells and focus -------------------------------------------------------------------------
    TQXGridCellIndex GetIndex(int itemIndex, TQXGridColumn *column) { return TQXGridCellIndex(this, itemIndex, column); }
    // With a visible top-level column position; a nil column when out of range.
    TQXGridCellIndex GetIndex(int itemIndex, int visibleColumn) { return GetIndex(itemIndex, GetVisibleColumn(visibleColumn)); }
    TQXGridCellIndex GetCell(int itemIndex, TQXGridColumn *column = nullptr) { return GetIndex(itemIndex, column); }
    const TQXGridCellIndex &GetFocusedIndex() const { return FFocusedIndex; }
    // Moves the focus: normalized, vetoable by OnFocuedIndexChanging, refused for a column
    // that is not focusable or not a visible leaf of this grid (a nil column is allowed); the
    // events tell of the item and column changes. With select, the selection becomes the
    // focused cell (in the select options' style).
    virtual void SetFocusedIndex(const TQXGridCellIndex &value, bool select);
    // Back to the first item of the first leaf (the null address without items or columns).
    void ResetGrid();
    TQXGridCurrent *GetCurrent() const { return FCurrent; }

    // --- Sorting, search, cell buttons and check clicks --------------------------------------------
    // One click's worth of sorting by the column in the sorting options' style (or the given
    // one): ascending, descending, then unsorted (a grouping column turns ascending again).
    // Raise "Argument 'column' is nil" for nil; a column without a bound field does nothing.
    void SortColumn(TQXGridColumn *column);
    void SortColumn(TQXGridSortStyle style, TQXGridColumn *column);
    // Takes the column out of the sort (exclusive style: every column).
    void UnsortColumn(TQXGridColumn *column);
    void UnsortColumn(TQXGridSortStyle style, TQXGridColumn *column);
    // Sorts by the bound fields of the columns; columns without one are passed over with their
    // direction, missing directions are ascending.
    virtual void OrderBy(const QList<TQXGridDataColumn *> &columns, const QList<TQXGridSortDirection> &directions);
    // The first item from start on whose fields hold the values (with wrap, then from the top up
    // to start); -1 when none does or there is no item source. With select, the item is focused
    // in the focused column (the first visible leaf without one), its row selected and brought
    // into view.
    virtual int Search(const QList<int> &fields, const TQXValueList &values, TQXGridSearchOptions options,
                       int start, bool wrap, bool select);
    // The same by field names; -1 without a data provider or for a name it does not know.
    int Search(const QStringList &fieldNames, const TQXValueList &values, TQXGridSearchOptions options,
               int start, bool wrap, bool select);
    // A data cell's button was clicked: OnCellAction, or OnCellPopup (else the column's popup
    // menu, under the button).
    void CellButtonClicked(const TQXGridCellIndex &index);
    // A check-bar cell was clicked: the item's mark turns over, then OnCheckCellClick.
    virtual void DoCheckedCellClicked(int itemIndex);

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
    // --- Selection (GridViewScene.cpp) -----------------------------------------------------------
    TQXGridSelectionManager *GetSelectionManager() const { return FSelections.get(); }
    virtual void ClearSelections();
    TQXGridSelectionMask *GetSelectionMask() const { return FSelectionMask; }
    // A view that follows the item (a tool's drag); one per item, dropped when the item leaves
    // the selection. Raises "item is nil" for nil.
    TQXGridSelectionView *AddSelectionView(TQXGridSelectionItem *item);
    bool RemoveSelectionView(TQXGridSelectionItem *item);
    void ClearSelectionViews();
    TQXGridSelectionView *GetSelectionView(const TQXGridSelectionItem *item) const;
    // Places the mask's rectangles and the views for the selection and the scroll positions;
    // nothing before the first layout.
    void LayoutSelectionViews();
    // Where the item shows, in control coordinates: rows across the data area, columns from the
    // header down, a block where its rows and columns meet; empty when it is not on screen.
    QRect GetSelectionRect(const TQXGridSelectionItem *item) const;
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

    // --- Scene and layout (GridViewScene.cpp) -----------------------------------------------------
    TQXGridDelegate *GetDelegate() const { return FGridDelegate.get(); }
    // Raises "Delegate is nil" for nil and "Delegate is already use by another grid" for a
    // delegate of another grid; the old delegate is freed.
    void SetGridDelegate(std::unique_ptr<TQXGridDelegate> value);
    TQXAbstractGridLayoutManager *GetLayoutManager() const { return FLayoutManager.get(); }
    // The first scrolled item after the fixed rows, and the horizontal scroll offset in pixels.
    // Both are kept inside what the items and columns allow (before the first layout, inside
    // the items); the wheel scrolls them whether or not a bar shows (GridViewScroll.cpp).
    int GetTopIndex() const { return FTopIndex; }
    void SetTopIndex(int value);
    int GetLeftPos() const { return FLeftPos; }
    void SetLeftPos(int value);
    // TopIndex counted with the fixed rows: the item index of the first scrolled row.
    int GetTopItem() const;
    void SetTopItem(int value);
    // Scrolls to a scrolled column's left edge (0: the first column after the fixed ones).
    void SetLeftCol(int index);
    // Scrolls the fewest rows and pixels that bring the cell fully into view.
    void MakeCellVisible(const TQXGridCellIndex &index);
    // The next one-row scroll may move the back buffer as a scroll bar's step does (the
    // keyboard's focus moves); cleared by the next scroll.
    void SetCheckScrolling(bool value) { FCheckScrolling = value; }
    int GetHorzScrollStep() const { return FHorzScrollStep; }
    void SetHorzScrollStep(int value) { FHorzScrollStep = std::max(value, 1); }
    // Whether a layout has completed since the grid was made.
    bool IsLaidOut() const { return FLayouted; }
    // Keeps the lazy layout from running until cleared (a mouse press clears it).
    void SetLayoutLock(bool value);
    bool GetLayoutLock() const { return FLayoutLock; }
    // One layout pass over the client area, with the scroll bars settled.
    virtual void UpdateLayout();
    // Gives every view the delegate's renderers.
    virtual void ResetRenderers();

    TQXGridElement *GetPanelView() const { return FPanelView; }
    TQXGridIndicatorElement *GetIndicatorView() const { return FIndicatorView; }
    TQXGridStatesBarElement *GetStatesBarView() const { return FStatesBarView; }
    TQXGridCheckBarElement *GetCheckBarView() const { return FCheckBarView; }
    TQXGridRowGroupElement *GetRowGroupView() const { return FRowGroupView; }
    TQXGridHeaderElement *GetHeaderView() const { return FHeaderView; }
    TQXGridHeaderElement *GetFixedHeaderView() const { return FFixedHeaderView; }
    TQXGridFooterElement *GetFooterView() const { return FFooterView; }
    TQXGridFooterElement *GetFixedFooterView() const { return FFixedFooterView; }
    TQXGridEditBarElement *GetEditBarView() const { return FEditBarView; }
    TQXGridBodyElement *GetBodyView() const { return FBodyView; }
    TQXGridBodyElement *GetFixedBodyView() const { return FFixedBodyView; }
    TQXGridObjectCellElement *GetIndicatorHeadView() const { return FIndicatorHeadView; }
    TQXGridObjectCellElement *GetStatesBarHeadView() const { return FStatesBarHeadView; }
    TQXGridObjectCellElement *GetCheckBarHeadView() const { return FCheckBarHeadView; }
    TQXGridObjectCellElement *GetIndicatorFootView() const { return FIndicatorFootView; }
    TQXGridObjectCellElement *GetStatesBarFootView() const { return FStatesBarFootView; }
    TQXGridObjectCellElement *GetCheckBarFootView() const { return FCheckBarFootView; }
    TQXGridLinesElement *GetLinesView() const { return FLinesLayer; }

    // A row view from the body (or the fixed body) pool showing the item; asserts
    // "index error in TQXGridView.AddRowView" for an item outside the items.
    TQXGridRowElement *AddRowView(int itemIndex, bool fixed);
    // The row-group view's header row for a group item, and its footer row for a group footer
    // (answering the fixed twin); nil without a row-group view.
    TQXGridRowGroupHeaderElement *AddRowGroupHeaderView(int itemIndex);
    TQXGridRowGroupFooterElement *AddRowGroupFooterView(int itemIndex);
    // The row-group view drops its header and footer rows (its pools keep them).
    void ClearRowGroupBodyViews();
    void ClearItemViews();
    TQXGridRowElement *GetRowView(int itemIndex, bool fixed) const;
    // The view of a cell of the header, the footer or the body (owner: the part); nil when it
    // is not laid out.
    TQXGridCellElement *GetCellView(TQXGridObject *owner, const TQXGridCellIndex &index) const;
    // A body cell's view rectangle in control coordinates; empty when it is not shown.
    QRect GetCellBounds(const TQXGridCellIndex &index) const;
    // The cell under a client point (the null address before a layout).
    TQXGridCellIndex MouseToIndex(int x, int y) const;
    // Sets the column's width to what its content needs (see the layout manager).
    void FitColumnWidth(TQXGridColumn *column, bool visibleOnly = true, int maxWidth = 0);
    // Repaints the item's row, when it is laid out.
    void InvalidateItem(int itemIndex);
    // Repaints the rows from the first item's to the last's, each taken to the nearest laid-out
    // row.
    void InvalidateItems(int startIndex, int endIndex);
    void RefreshDataRow(int itemIndex) { InvalidateItem(itemIndex); }
    // Repaints the body cell, when it is laid out.
    void RefreshDataCell(const TQXGridCellIndex &index);

    // Layers over the cells; adding answers false for a sprite already there and raises "view
    // is nil" ("feedback is nil") for nil; removing answers false for one that is not there.
    bool AddSelectionElement(TQXSprite *view);
    bool RemoveSelectionElement(TQXSprite *view);
    bool AddFocusElement(TQXSprite *view);
    bool RemoveFocusElement(TQXSprite *view);
    bool AddFeedbackElement(TQXSprite *feedback);
    bool RemoveFeedbackElement(TQXSprite *feedback);
    bool ContainsFeedbackElement(TQXSprite *feedback) const;

    // The tool input goes to: the delegate's default tool from the scene's creation on. Setting
    // one deactivates the previous tool and activates the new one; nil leaves the grid without.
    IQXGridToolPtr GetActiveTool() const { return FActiveTool; }
    void SetActiveTool(IQXGridToolPtr value);
    // The drop-down list open over the grid (a filter selector, an editor's list), which gets
    // the navigation keys and the wheel while it is open; nil when none is.
    // Where drag trackers put the sprites that show a gesture (a dragged column, a drop mark).
    TQXLayerElement *GetFeedbackLayer() const { return FFeedbackLayer; }
    QWidget *GetInList() const { return FInList.data(); }
    void SetInList(QWidget *value) { FInList = value; }

    // A cell editor ("text", "lookup", "number", "list", "date") or renderer ("bar") made by
    // its kind's name, ignoring case, through the grid's factory table; nil for a kind that is
    // not registered. (The renderer's name is spelled as stored settings spell it.)
    static TQXGridCellEditor *CreateCellEditor(QObject *owner, const QString &kind);
    static TQXGridCellRenderer *CraeteCellRenderer(QObject *owner, const QString &kind);

    // --- Editing (GridViewEditing.cpp) -----------------------------------------------------------
    TQXGridEditOptions *GetEditOptions() const { return FEditOptions.get(); }
    TQXGridEditController *GetEditController() const { return FEditController.get(); }
    // Row validations, checked when a row commits.
    TQXGridValidationCollection *GetValidations() { return &FValidations; }
    // Whether a cell editor is active (sized over its cell).
    bool IsEditing() const;
    // The item source is editable and has this row in its edit buffer.
    bool IsItemEditing(int itemIndex) const;
    // A cell of the edited row changed since its edit began.
    bool IsItemEdited() const { return FItemEdited; }
    // Keeps the next focus change from cancelling the row (a tool that has just appended one).
    void SetNoCancel(bool value) { FNoCancel = value; }
    virtual bool CanUpdate(int itemIndex, int field) const;
    virtual bool CanAppend() const;
    virtual bool CanInsert(int itemIndex) const;
    virtual bool CanDelete(int itemIndex) const;
    virtual bool CanCommit(int itemIndex) const;
    virtual bool CanCancel(int itemIndex) const;
    // Whether a cell may take a new value: its row is the one being inserted, or may be updated.
    bool CanChangeCell(const TQXGridCellIndex &index) const;
    // Row operations through the editable item source; false (or nothing) when not allowed.
    bool Append();
    bool Insert(int itemIndex);  // at or past the last item: Append
    // Starts the row edit of the index's item; true when that row is being edited now. False
    // without an editable source, for an index outside the items, for a cell that may not
    // change, for an item with no data row (a group row) and while another row is edited.
    bool Edit(const TQXGridCellIndex &index);
    void Delete();  // the rows of the rows selections, after the confirmation
    // Commits an active editor, validates the columns and the row, then writes the row; a
    // failed validation raises and leaves the row in its edit.
    void Commit();
    void Cancel();
    void ShowEditor(bool clicked);
    void CommitEditor(bool hideEditor);
    void CancelEditor(bool hideEditor);
    void ResetEditor(bool resetValue);
    // Raises "Value is required: <field>" or the first failing validation's error.
    void ValidateColumn(TQXGridDataColumn *column, int itemIndex, bool inserting);
    // The rectangle an editor takes over a cell: inside its lines, beside its buttons.
    QRect GetEditBounds(const TQXGridCellIndex &index) const;
    // Keys an editor hands back go through the grid's own key handling.
    void EditorKeyDown(int &key, TShiftState shift) { KeyDown(key, shift); }
    void EditorKeyPress(QChar &key) { KeyPress(key); }
    // What the edit controller reports: the first change of a row's cell (the row's edit
    // begins), each change, a cancel, a written value (validated when ValidateOnEdited) and the
    // end of a commit.
    virtual void EditStarted(const TQXGridCellIndex &index);
    virtual void Edited(const TQXGridCellIndex &index, const TQXValue &value);
    virtual void EditCanceled(const TQXGridCellIndex &index);
    virtual void EditCommitted(const TQXGridCellIndex &index, const TQXValue &value);
    virtual void EditCompleted(const TQXGridCellIndex &index);

    // --- Events ----------------------------------------------------------------------------------
    std::function<void(TQXGridView *sender, int oldItemIndex, int newItemIndex)> OnCurrentItemChanging;
    std::function<void(TQXGridView *sender, TQXGridColumn *oldColumn, TQXGridColumn *newColumn)> OnCurrentColumnChanging;
    std::function<void(TQXGridView *sender, const TQXGridCellIndex &newIndex, bool &canceled)> OnFocuedIndexChanging;
    std::function<void(TQXGridView *sender, const TQXGridCellIndex &index)> OnFocuedIndexChange;
    std::function<void(TQXGridView *sender)> OnCurrentItemChange;
    std::function<void(TQXGridView *sender)> OnCurrentColumnChange;
    // The item source changed an item's check mark.
    std::function<void(TQXGridView *sender, int itemIndex, bool checked)> OnCheckItem;
    // A data cell's button of kind ButtonAction (ButtonPopup) was clicked.
    std::function<void(TQXGridView *sender, const TQXGridCellIndex &index)> OnCellAction;
    std::function<void(TQXGridView *sender, const TQXGridCellIndex &index)> OnCellPopup;
    // A check-bar click turned the item's mark over.
    std::function<void(TQXGridView *sender, int itemIndex)> OnCheckCellClick;
    // A click and a double click on a cell, once each (the tool fires them).
    std::function<void(TQXGridView *sender, const TQXGridCellIndex &index)> OnCellClick;
    std::function<void(TQXGridView *sender, const TQXGridCellIndex &index)> OnCellDblClick;
    std::function<void(TQXGridView *sender, const TQXGridCellIndex &index)> OnEditStart;
    std::function<void(TQXGridView *sender, const TQXGridCellIndex &index, const TQXValue &value)> OnEdit;
    std::function<void(TQXGridView *sender, const TQXGridCellIndex &index)> OnEditCancel;
    std::function<void(TQXGridView *sender, const TQXGridCellIndex &index, const TQXValue &value)> OnEditCommit;
    std::function<void(TQXGridView *sender, const TQXGridCellIndex &index)> OnEditComplete;

protected:
    struct DeferSetUp {};
    // For subclasses that override factories: builds without the set-up, which the subclass
    // runs with SetUp() at the end of its own constructor.
    TQXGridView(QWidget *parent, DeferSetUp);

    void Initialize() override;
    void DoDispose() override;
    void CreateElements() override;
    bool PrepareScene() override;
    void DoLayoutElements() override;
    // The active tool hears the mouse (a double click as DblClick; leaving the grid is a move
    // to (-1, -1)) and the keys.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(int &key, TShiftState shift) override;
    void KeyPress(QChar &key) override;
    void KeyUp(int &key, TShiftState shift) override;
    void MouseLeave() override;
    void FocusChanged(bool focused) override;
    void CancelMode() override;
    // Tab and Shift+Tab move between cells; navigation, editing and clipboard keys belong to
    // the grid before any shortcut of its window.
    bool WantsTabKey() const override { return true; }
    bool BindsKey(int key, TShiftState shift) const override;
    // Rows, fitted widths and scroll bars follow the client size: a new size lays out again.
    void Resize() override;
    // After stored settings were set in bulk (refreshes are skipped meanwhile): the columns are
    // indexed, the item source takes the fixed rows, and the grid lays out and paints anew.
    void Loaded() override;
    void Scrolled(Qt::Orientation bar, TQXScrollCode code, int trackPos) override;
    bool MouseWheel(TShiftState shift, QPoint angleDelta, QPoint pixelDelta, QPoint pos) override;
    // Moves the rows of the scroll area by one row of that height through the back buffer;
    // false when the whole area must be drawn instead.
    bool ScrollWindow(int rows, int rowHeight);

    virtual std::unique_ptr<TQXGridDelegate> CreateGridDelegate();
    virtual std::unique_ptr<TQXAbstractGridLayoutManager> CreateLayoutManager();
    virtual std::unique_ptr<TQXDefaultGridItemProvider> CreateItemProvider();
    virtual std::unique_ptr<TQXGridSelectionManager> CreateSelectionManager();
    virtual std::unique_ptr<TQXGridEditController> CreateEditController();
    // The values a new row starts with (the data's field defaults, then the columns'
    // DefaultValue): a hook to change them; empty here.
    virtual void GetItemDefaults(int, TQXValueList &) {}
    // Owned by the control once made (TQXSprite::Create); nil: no panel.
    virtual TQXGridElement *CreatePanelView() { return nullptr; }
    virtual TQXGridHeaderElement *CreateHeaderView(TQXGridHeader *header, const QString &name, bool fixed);
    // The view of grouped rows (owned by the control once made); nil: none.
    virtual TQXGridRowGroupElement *CreateRowGroupView();

    // The layout has run: the next paint draws what it placed.
    void ClearLayoutNeeded() { FLayoutNeeded = false; }
    virtual void FocusedIndexChanging(const TQXGridCellIndex &newIndex, bool &canceled);
    virtual void FocusedIndexChanged();
    // The edit controller's part of a focus change: before the focus moves (after the veto;
    // the editor commits, and a row left behind commits or cancels; a focus moved meanwhile
    // ends the change) and after it moved (the editor follows the new cell).
    virtual void EditFocusChanging(const TQXGridCellIndex &oldIndex, const TQXGridCellIndex &newIndex);
    virtual void EditFocusChanged();
    // The item source's edit notices: a row's edit began, a buffered value changed, the edit
    // ended (committed or cancelled: the columns' validation errors go).
    virtual void RowEditStarted();
    virtual void RowEdited();
    virtual void RowEditEnded();
    // Where the column's popup menu opens for a popup button click: the menu's top-left corner
    // in global coordinates.
    virtual void PopupCellMenu(QMenu *menu, const QPoint &globalPos);

private:
    friend class TQXGridColumnCollection;
    class ItemListener;
    class EditListener;

    TQXGridEditableItemProvider *GetEditableSource() const;
    // The edit notices follow the item source: off the old one, onto the new one.
    void ListenToEdits(TQXGridItemProvider *oldSource, TQXGridItemProvider *newSource);
    TQXValueList ItemDefaults(int itemIndex);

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
    bool FLayoutNeeded = true;  // a new grid has never been laid out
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
    // The widths left of the scrolled columns: bars, row-group bar, fixed columns.
    int BarsWidth(const TQXAbstractGridLayoutManager &layout) const;
    // The item's laid-out row (fixed rows first, then the scrolled ones); may lie outside them.
    int LaidOutRow(int itemIndex) const;
    void SetVertScrollInfo();
    void SetHorzScrollInfo(int width);
    void ForgetColumnViews(const TQXGridColumn *column);
    // The focused mark of the cell's view, repainted.
    void MarkFocusedCell(const TQXGridCellIndex &index, bool focused);
    // The header and footer cells of the index's column, repainted.
    void MarkFocusedColumn(const TQXGridCellIndex &index);
    // The window's input method follows the focused data column.
    void ApplyInputMethod(const TQXGridColumn *column);
    // The selection becomes the focused cell.
    void SelectFocusedCell();
    // The focus after its column left the visible leaves (hidden, moved into a hidden group).
    TQXGridCellIndex RepairedFocus() const;
    // Rows' and columns' extents on screen, ends exclusive; false when none shows.
    bool RowsExtent(int firstRow, int lastRow, int &top, int &bottom) const;
    bool ColumnsExtent(TQXGridColumn *first, TQXGridColumn *second, int &left, int &right) const;
    // With repaint, what the mask drew before and draws now is repainted (a layout paints all).
    void PlaceSelection(bool repaint);
    void SetSortOrder(const QList<int> &fields, const QList<TQXGridSortDirection> &directions);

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

    std::unique_ptr<TQXAbstractGridLayoutManager> FLayoutManager;
    std::unique_ptr<TQXGridDelegate> FGridDelegate;
    std::unique_ptr<TQXGridSelectionManager> FSelections;
    std::unique_ptr<TQXGridEditOptions> FEditOptions;
    std::unique_ptr<TQXGridEditController> FEditController;
    std::unique_ptr<TQXGridItemEditListener> FEditListener;  // hears the editable item source
    TQXGridValidationCollection FValidations;
    bool FItemEdited = false;
    bool FNoCancel = false;
    std::unique_ptr<TQXGridSelectionChangeListener> FSelectionListener;
    std::map<const TQXGridSelectionItem *, std::unique_ptr<TQXGridSelectionView>> FSelectionViewMap;
    TQXGridSelectionMask *FSelectionMask = nullptr;  // owned by the control
    IQXGridToolPtr FActiveTool;
    QPointer<QWidget> FInList;
    // The scene's views, owned by the control.
    TQXGridElement *FPanelView = nullptr;
    TQXGridIndicatorElement *FIndicatorView = nullptr;
    TQXGridStatesBarElement *FStatesBarView = nullptr;
    TQXGridCheckBarElement *FCheckBarView = nullptr;
    TQXGridRowGroupElement *FRowGroupView = nullptr;
    TQXGridHeaderElement *FHeaderView = nullptr;
    TQXGridHeaderElement *FFixedHeaderView = nullptr;
    TQXGridFooterElement *FFooterView = nullptr;
    TQXGridFooterElement *FFixedFooterView = nullptr;
    TQXGridEditBarElement *FEditBarView = nullptr;
    TQXGridBodyElement *FFixedBodyView = nullptr;
    TQXGridBodyElement *FBodyView = nullptr;
    TQXGridObjectCellElement *FIndicatorHeadView = nullptr;
    TQXGridObjectCellElement *FStatesBarHeadView = nullptr;
    TQXGridObjectCellElement *FCheckBarHeadView = nullptr;
    TQXGridObjectCellElement *FIndicatorFootView = nullptr;
    TQXGridObjectCellElement *FStatesBarFootView = nullptr;
    TQXGridObjectCellElement *FCheckBarFootView = nullptr;
    TQXGridObjectCellElement *FEditBarHeadView = nullptr;
    TQXGridLinesElement *FLinesLayer = nullptr;
    TQXLayerElement *FSelectionLayer = nullptr;
    TQXLayerElement *FFocusLayer = nullptr;
    TQXLayerElement *FFeedbackLayer = nullptr;
    bool FLayoutLock = false;
    bool FLayouted = false;
    bool FVScrolled = false;  // the scroll bars are shown
    bool FHScrolled = false;
    int MaxTopIndex() const;
    int MaxLeftPos() const;
    void ScrolledTo(Qt::Orientation bar, int position);
    bool FResettingChecks = false;  // ResetCheckStates is running
    bool FCheckScrolling = false;  // the scroll comes from the bar: a one-row step may move the buffer
    QPoint FWheelRest;             // wheel units not yet turned into rows or pixels
    int FTopIndex = 0;
    int FLeftPos = 0;
    int FHorzScrollStep = 8;
};

} // namespace QXGrids
