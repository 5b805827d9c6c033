#pragma once

// TQXGridDelegate: what one grid asks, and nothing else, for the renderer of each region, bar
// head and foot, row item and cell, for a cell's editor and for the renderers of a cell's
// buttons, for pooled item views, for its default tool and for the filter selector drop-down.
// A descendant delegate changes a grid's look by filling the protected override fields (or
// overriding the getters), and its behaviour by overriding the factories (CreateDefaultTool,
// CreateDefaultCellEditor, CreateFilterSelector): the controls an application places bring
// the concrete tool, editor and selector, which live in areas above the grid.
//
// Shared defaults: a getter whose override is empty answers the process-wide default of that
// getter, one instance for every delegate of every grid, made on the first request and kept
// for the process. Getters run per cell and per row, so they answer plain pointers to
// renderers that live on elsewhere (the shared default, the override field, the column's
// renderer), never a new reference.

#include "ButtonRenderers.h"
#include "CellIndex.h"
#include "GridTool.h"
#include "Renderer.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace QXGrids {

class TQXGridCellEditor;
class TQXGridCellRenderer;
class TQXGridColumn;
class TQXGridFilteringOptions;
class TQXGridItem;
class TQXGridItemElement;
class TQXGridRowElement;
class TQXGridRowGroupFooterElement;
class TQXGridRowGroupHeaderElement;
class TQXGridView;
class TQXSprite;

// The drop-down a column's filter handle opens. The widget is a child of the grid (Qt frees
// it with the grid); it tells the delegate when it has dropped down and closed up, so that
// the grid forwards navigation keys and the wheel to it while it is open.
class IQXGridFilterSelector {
public:
    virtual ~IQXGridFilterSelector() = default;
    virtual QWidget *GetWidget() = 0;
    // Opens under the target sprite (a column's filter handle) with the grid's options.
    virtual void DropDown(TQXSprite *target, TQXGridFilteringOptions *options) = 0;
    virtual void CloseUp() = 0;

    std::function<void()> OnDropDown;
    std::function<void()> OnCloseUp;
};

class TQXGridDelegate {
public:
    // Raises EArgumentNilException "owner is nil" for a nil owner.
    explicit TQXGridDelegate(TQXGridView *owner);
    virtual ~TQXGridDelegate();
    TQXGridDelegate(const TQXGridDelegate &) = delete;
    TQXGridDelegate &operator=(const TQXGridDelegate &) = delete;

    TQXGridView *GetOwner() const { return FOwner; }

    // --- Regions, bar heads and feet, row items: the override, else the shared default ----------
    virtual IQXGridRenderer *GetEmptyRenderer() const;        // "defEmptyRenderer"
    virtual IQXGridRenderer *GetFixedBodyRenderer() const;    // "defFixedBodyRenderer"
    virtual IQXGridRenderer *GetBodyRenderer() const;         // "defBodyRenderer"
    virtual IQXGridRenderer *GetIndicatorRenderer() const;    // "defIndicatorRenderer"
    virtual IQXGridRenderer *GetStatesBarRenderer() const;    // "defStatesBarRenderer"
    virtual IQXGridRenderer *GetCheckBarRenderer() const;     // "defCheckBarRenderer"
    virtual IQXGridRenderer *GetHeaderRenderer() const;       // "defHeaderRenderer"
    virtual IQXGridRenderer *GetFixedHeaderRenderer() const;  // "defHeaderRenderer" as well
    virtual IQXGridRenderer *GetFooterRenderer() const;       // "defFooterRenderer"
    virtual IQXGridRenderer *GetFixedFooterRenderer() const;  // "defFooterRenderer" as well
    virtual IQXGridItemRenderer *GetRowRenderer() const;             // "defRowRenderer"
    virtual IQXGridItemRenderer *GetRowGroupHeaderRenderer() const;  // "defRowGroupHeaderRenderer"
    virtual IQXGridItemRenderer *GetRowGroupFooterRenderer() const;  // "defRowGroupFooterRenderer"
    virtual IQXGridObjectRenderer *GetIndicatorHeadRenderer() const;  // "defIndicatorHeadRenderer"
    virtual IQXGridObjectRenderer *GetStatesBarHeadRenderer() const;  // "defStatesBarHeadRenderer"
    virtual IQXGridObjectRenderer *GetCheckBarHeadRenderer() const;   // "defCheckBarHeadRenderer"
    virtual IQXGridObjectRenderer *GetIndicatorFootRenderer() const;  // "defIndicatorFootRenderer"
    virtual IQXGridObjectRenderer *GetStatesBarFootRenderer() const;  // "defStatesBarFootRenderer"
    virtual IQXGridObjectRenderer *GetCheckBarFootRenderer() const;   // "defCheckBarFootRenderer"

    // --- Cells of the parts: the override, else the shared default -------------------------------
    virtual TQXGridCellRenderer *GetIndicatorCellRenderer() const;
    virtual TQXGridCellRenderer *GetStatesCellRenderer() const;
    virtual TQXGridCellRenderer *GetCheckCellRenderer() const;
    virtual TQXGridCellRenderer *GetHeaderCellRenderer() const;
    virtual TQXGridCellRenderer *GetHeaderCellHoverRenderer() const;
    virtual TQXGridCellRenderer *GetFooterCellRenderer() const;
    virtual TQXGridCellRenderer *GetDataCellRenderer() const;
    virtual TQXGridCellRenderer *GetDataGroupCellRenderer() const;
    virtual TQXGridCellRenderer *GetRowGroupHeaderCellRenderer() const;
    virtual TQXGridCellRenderer *GetRowGroupFooterCellRenderer() const;

    // --- By item and by cell --------------------------------------------------------------------
    // A row (the edit buffer included), a group's header or a group's footer; raises Exception
    // "Unknown item type: <class>" for any other item.
    virtual IQXGridItemRenderer *GetItemRenderer(TQXGridItem *item) const;
    // A data column's own renderer or the data cell renderer; a column group's cell renderer;
    // nil for any other column and for none.
    virtual TQXGridCellRenderer *GetCellRenderer(const TQXGridCellIndex &index) const;
    // A data column's own editor, else the grid's shared default editor (made on the first
    // request by CreateDefaultCellEditor, owned by the grid); nil for other columns.
    virtual TQXGridCellEditor *GetCellEditor(const TQXGridCellIndex &index);
    // The button renderer the data column's own renderer brings, else this delegate's default
    // (made on the first request). Whether a button shows at all is the column's Button.
    virtual TQXGridCellButtonRenderer *GetCellButtonRenderer(const TQXGridCellIndex &index);
    // The button renderer the cell's editor brings, else this delegate's default editor
    // button, its glyph set from the editor on every request (one instance serves every cell):
    // the editor's GetButton, ButtonCombo without an editor.
    virtual TQXGridCellButtonRenderer *GetEditButtonRenderer(const TQXGridCellIndex &index);

    // --- The default tool ------------------------------------------------------------------------
    // Made by CreateDefaultTool on the first request (a constructor cannot reach a descendant's
    // override) and kept for the delegate's life.
    IQXGridToolPtr GetDefaultTool();

    // --- Item views ------------------------------------------------------------------------------
    // A view for the item from this delegate's pool of its kind (a new one when the pool is
    // empty), last returned first: a group header row for a group item, a group footer row for
    // a group footer, a row view for a row. The borrower owns it until it returns it. Raises
    // Exception "Invalid item type: <class>" for an item it has no view for.
    virtual std::unique_ptr<TQXGridItemElement> BorrowItemView(TQXGridItem *model, int itemIndex);
    // Back into its pool (detached from the scene); returning a view that is already there is
    // an assertion failure and changes nothing. Views of other kinds are freed.
    virtual void ReturnItemView(std::unique_ptr<TQXGridItemElement> view);
    int GetPooledRowViewCount() const { return int(FRowViews.size()); }
    int GetPooledRowGroupHeaderViewCount() const { return int(FRowGroupHeaderViews.size()); }
    int GetPooledRowGroupFooterViewCount() const { return int(FRowGroupFooterViews.size()); }
    // A column left the grid: pooled views drop their cells for it.
    void ForgetColumn(const TQXGridColumn *column);

    // --- The filter selector -----------------------------------------------------------------
    // Drops the selector down under the target (made on the first call; nothing when this
    // delegate makes none).
    virtual void ShowFilterSelector(TQXSprite *filterTarget);
    // Closes it when it was ever made.
    virtual void HideFilterSelector();
    IQXGridFilterSelector *GetFilterSelector() const { return FFilterSelectorWidget ? FFilterSelector : nullptr; }

protected:
    // The tool the grid uses until another is set: a tool that does nothing here.
    virtual IQXGridToolPtr CreateDefaultTool();
    // The editor of data columns without one of their own, owned by the grid; none here.
    virtual TQXGridCellEditor *CreateDefaultCellEditor() { return nullptr; }
    // A filter selector with the grid as its parent, hidden; none here.
    virtual IQXGridFilterSelector *CreateFilterSelector() { return nullptr; }

    // Overrides a descendant fills; empty ones leave the shared defaults in place.
    IQXGridRendererPtr FEmptyRenderer;
    IQXGridRendererPtr FFixedBodyRenderer;
    IQXGridRendererPtr FBodyRenderer;
    IQXGridRendererPtr FIndicatorRenderer;
    IQXGridRendererPtr FStatesBarRenderer;
    IQXGridRendererPtr FCheckBarRenderer;
    IQXGridRendererPtr FHeaderRenderer;
    IQXGridRendererPtr FFixedHeaderRenderer;
    IQXGridRendererPtr FFooterRenderer;
    IQXGridRendererPtr FFixedFooterRenderer;
    IQXGridItemRendererPtr FRowRenderer;
    IQXGridItemRendererPtr FRowGroupHeaderRenderer;
    IQXGridItemRendererPtr FRowGroupFooterRenderer;
    IQXGridObjectRendererPtr FIndicatorHeadRenderer;
    IQXGridObjectRendererPtr FStatesBarHeadRenderer;
    IQXGridObjectRendererPtr FCheckBarHeadRenderer;
    IQXGridObjectRendererPtr FIndicatorFootRenderer;
    IQXGridObjectRendererPtr FStatesBarFootRenderer;
    IQXGridObjectRendererPtr FCheckBarFootRenderer;
    // Cell renderers are components: not owned, and forgotten when destroyed.
    QPointer<TQXGridCellRenderer> FIndicatorCellRenderer;
    QPointer<TQXGridCellRenderer> FStatesCellRenderer;
    QPointer<TQXGridCellRenderer> FCheckCellRenderer;
    QPointer<TQXGridCellRenderer> FHeaderCellRenderer;
    QPointer<TQXGridCellRenderer> FHeaderCellHoverRenderer;
    QPointer<TQXGridCellRenderer> FFooterCellRenderer;
    QPointer<TQXGridCellRenderer> FDataCellRenderer;
    QPointer<TQXGridCellRenderer> FDataGroupCellRenderer;
    QPointer<TQXGridCellRenderer> FRowGroupHeaderCellRenderer;
    QPointer<TQXGridCellRenderer> FRowGroupFooterCellRenderer;

private:
    TQXGridView *FOwner;
    std::unique_ptr<TQXGridDefaultButtonRenderer> FDefCellButtonRenderer;  // made on first request
    std::unique_ptr<TQXGridEditButtonRenderer> FDefEditButtonRenderer;     // made on first request
    IQXGridToolPtr FDefaultTool;                                           // made on first request
    QPointer<TQXGridCellEditor> FDefCellEditor;                            // owned by the grid
    IQXGridFilterSelector *FFilterSelector = nullptr;                      // owned by the grid
    QPointer<QWidget> FFilterSelectorWidget;                               // guards FFilterSelector
    // Idle item views; freed footer rows first, row views last.
    std::vector<std::unique_ptr<TQXGridRowElement>> FRowViews;
    std::vector<std::unique_ptr<TQXGridRowGroupHeaderElement>> FRowGroupHeaderViews;
    std::vector<std::unique_ptr<TQXGridRowGroupFooterElement>> FRowGroupFooterViews;
};

// A view borrowed for one scope: it goes back to the pool however the scope ends, a measure
// that throws included.
class TQXBorrowedItemView {
public:
    TQXBorrowedItemView(TQXGridDelegate &delegate, TQXGridItem *model, int itemIndex);
    ~TQXBorrowedItemView();
    TQXBorrowedItemView(const TQXBorrowedItemView &) = delete;
    TQXBorrowedItemView &operator=(const TQXBorrowedItemView &) = delete;

    TQXGridItemElement *Get() const { return FView.get(); }
    TQXGridItemElement *operator->() const { return FView.get(); }

private:
    TQXGridDelegate &FDelegate;
    std::unique_ptr<TQXGridItemElement> FView;
};

} // namespace QXGrids
