#pragma once

// TQXGridDelegate: what one grid asks, and nothing else, for the renderer of each region, bar
// head and foot, row item and cell, for a cell's editor and for the renderers of a cell's
// buttons. A descendant delegate changes a grid's look by filling the protected override fields
// (or overriding the getters).
//
// Shared defaults: a getter whose override is empty answers the process-wide default of that
// getter, one instance for every delegate of every grid, made on the first request and kept
// for the process. Getters run per cell and per row, so they answer plain pointers to
// renderers that live on elsewhere (the shared default, the override field, the column's
// renderer), never a new reference.

#include "ButtonRenderers.h"
#include "CellIndex.h"
#include "Renderer.h"

#include <QPointer>

#include <memory>

namespace QXGrids {

class TQXGridCellEditor;
class TQXGridCellRenderer;
class TQXGridItem;
class TQXGridView;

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
    // A data column's own editor; nil otherwise. (The shared default editor of a grid comes
    // with the editors.)
    virtual TQXGridCellEditor *GetCellEditor(const TQXGridCellIndex &index) const;
    // The button renderer the data column's own renderer brings, else this delegate's default
    // (made on the first request). Whether a button shows at all is the column's Button.
    virtual TQXGridCellButtonRenderer *GetCellButtonRenderer(const TQXGridCellIndex &index);
    // The button renderer the cell's editor brings, else this delegate's default editor
    // button, its glyph set from the editor on every request (one instance serves every cell):
    // the editor's GetButton, ButtonCombo without an editor.
    virtual TQXGridCellButtonRenderer *GetEditButtonRenderer(const TQXGridCellIndex &index);

protected:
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
};

} // namespace QXGrids
