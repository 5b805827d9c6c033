#pragma once

// The hit requests: what a press at a point of the grid would do. The selection tool computes
// one for the cell under the pointer, shows its cursor while the pointer moves, and at a press
// turns it into a drag tracker (a resize, a selection, a held cell button) or a click.

#include <qxgrids/grid/CellIndex.h>
#include <qxgrids/host/CursorMap.h>
#include <qxgrids/host/KeyMap.h>
#include <qxgrids/grid/SelectionManager.h>

#include <memory>

namespace QXGrids {

class TQXGridCellElement;
class TQXGridHeaderCellElement;
class TQXGridView;
class TQXSprite;

class IQXGridEditRequest {
public:
    virtual ~IQXGridEditRequest() = default;
    // The cursor over the point (crDefault: the grid's own).
    virtual int GetCursor() const = 0;
    // The sprite concerned, or nil.
    virtual TQXSprite *GetSource() const = 0;
    // Whether the press may also move the focus.
    virtual bool CanFocus() const = 0;
};

using IQXGridEditRequestPtr = std::shared_ptr<IQXGridEditRequest>;

class TQXGridEditRequest : public IQXGridEditRequest {
public:
    int GetCursor() const override { return crDefault; }
    TQXSprite *GetSource() const override { return nullptr; }
    bool CanFocus() const override { return true; }
};

// A request about one cell element.
class TQXCellRequest : public TQXGridEditRequest {
public:
    explicit TQXCellRequest(TQXGridCellElement *cell) : FCell(cell) {}
    TQXGridCellElement *GetCell() const { return FCell; }
    TQXSprite *GetSource() const override;

private:
    TQXGridCellElement *FCell;
};

// A request about one cell address.
class TQXDataCellRequest : public TQXGridEditRequest {
public:
    explicit TQXDataCellRequest(const TQXGridCellIndex &index) : FIndex(index) {}
    const TQXGridCellIndex &GetIndex() const { return FIndex; }

private:
    TQXGridCellIndex FIndex;
};

// The grip at a header cell's right edge; Delta is the pointer's distance from that edge.
class TQXColumnResizeRequest : public TQXCellRequest {
public:
    TQXColumnResizeRequest(TQXGridHeaderCellElement *cell, int delta);
    TQXGridHeaderCellElement *GetHeaderCell() const;
    int GetDelta() const { return FDelta; }
    int GetCursor() const override { return crHSplit; }
    bool CanFocus() const override { return false; }

private:
    int FDelta;
};

// The grip at a row's bottom edge.
class TQXRowResizeRequest : public TQXGridEditRequest {
public:
    explicit TQXRowResizeRequest(int itemIndex) : FItemIndex(itemIndex) {}
    int GetItemIndex() const { return FItemIndex; }
    int GetCursor() const override { return crVSplit; }
    bool CanFocus() const override { return false; }

private:
    int FItemIndex;
};

// The grips of the header's bottom and the footer's top edge, beside the rows' bars.
class TQXHeaderResizeRequest : public TQXGridEditRequest {
public:
    int GetCursor() const override { return crVSplit; }
    bool CanFocus() const override { return false; }
};

class TQXFooterResizeRequest : public TQXGridEditRequest {
public:
    int GetCursor() const override { return crVSplit; }
    bool CanFocus() const override { return false; }
};

// A selection starting at a cell in a style. Focus is the focused cell when the request was
// made (a Shift press extends from it, though the press itself moves the focus); SyncRequest is
// a request carried along and carried out when the selection's drag completes (a click on a
// clickable cell).
class TQXGridSelectRequest : public TQXGridEditRequest {
public:
    TQXGridSelectRequest(const TQXGridCellIndex &index, TQXGridSelectionStyle style, TShiftState shift,
                         const TQXGridCellIndex &focus)
        : FIndex(index), FSelectStyle(style), FShift(shift), FFocus(focus) {}
    const TQXGridCellIndex &GetIndex() const { return FIndex; }
    TQXGridSelectionStyle GetSelectStyle() const { return FSelectStyle; }
    TShiftState GetShift() const { return FShift; }
    const TQXGridCellIndex &GetFocus() const { return FFocus; }
    const IQXGridEditRequestPtr &GetSyncRequest() const { return FSyncRequest; }
    void SetSyncRequest(IQXGridEditRequestPtr value) { FSyncRequest = std::move(value); }

private:
    TQXGridCellIndex FIndex;
    TQXGridSelectionStyle FSelectStyle;
    TShiftState FShift;
    TQXGridCellIndex FFocus;
    IQXGridEditRequestPtr FSyncRequest;
};

// A data cell's own button; the editor button's request derives from it.
class TQXCellButtonRequest : public TQXDataCellRequest {
public:
    TQXCellButtonRequest(TQXGridView *grid, const TQXGridCellIndex &index) : TQXDataCellRequest(index), FGrid(grid) {}
    TQXGridView *GetGrid() const { return FGrid; }

private:
    TQXGridView *FGrid;
};

class TQXEditButtonRequest : public TQXCellButtonRequest {
public:
    using TQXCellButtonRequest::TQXCellButtonRequest;
};

// A clickable area of a data cell as its renderer reports it, with the renderer's cursor.
class TQXCellEditRequest : public TQXDataCellRequest {
public:
    TQXCellEditRequest(const TQXGridCellIndex &index, int cursor) : TQXDataCellRequest(index), FCursor(cursor) {}
    int GetCursor() const override { return FCursor; }

private:
    int FCursor;
};

} // namespace QXGrids
