#pragma once

// IQXGridTool: what turns a grid's key and mouse input into actions. A grid has one active
// tool at a time (TQXGridView::SetActiveTool); its delegate makes the default one.
//
// TQXAbstractGridTool is the base every tool derives from: the interface calls forward to
// protected hooks that do nothing here, and the services a tool needs from its grid (layers,
// the layout lock, the cell states, the focus) are offered in one place.

#include <qxgrids/host/KeyMap.h>

#include <QChar>
#include <QString>

#include <memory>

namespace QXGrids {

class TQXGridCellElement;
struct TQXGridCellIndex;
class TQXGridSelectionItem;
class TQXGridSelectionView;
class TQXGridView;
class TQXSprite;

class IQXGridTool {
public:
    virtual ~IQXGridTool() = default;

    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    // The grid laid itself out again or scrolled: views that follow cells are placed anew.
    virtual void GridLayoutChanged() = 0;
    virtual void KeyDown(int &key, TShiftState shift) = 0;
    virtual void KeyPress(QChar &key) = 0;
    virtual void KeyUp(int &key, TShiftState shift) = 0;
    virtual void DblClick(int x, int y) = 0;
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void MouseMove(TShiftState shift, int x, int y) = 0;
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y) = 0;
    // The grid lost the input (the focus went elsewhere, a dialog opened): a running drag stops
    // without completing.
    virtual void CancelMode() = 0;
    virtual bool GetHovering() const = 0;
    virtual void SetHovering(bool value) = 0;
    // The cursor number over a point while designing (0: the default cursor).
    virtual int GetDesignCursor(int x, int y) = 0;
    virtual bool IsDesignHit(int x, int y) = 0;
    virtual void ResetFocusedView() = 0;
    virtual void ResetHoverView() = 0;
};

using IQXGridToolPtr = std::shared_ptr<IQXGridTool>;

class TQXAbstractGridTool : public IQXGridTool {
public:
    // Raises EArgumentNilException "owner is nil" for a nil grid.
    explicit TQXAbstractGridTool(TQXGridView *owner);
    TQXAbstractGridTool(const TQXAbstractGridTool &) = delete;
    TQXAbstractGridTool &operator=(const TQXAbstractGridTool &) = delete;

    TQXGridView *GetOwner() const { return FOwner; }
    bool IsActive() const { return FActive; }

    // Activating an active tool (or deactivating an inactive one) does nothing.
    void Activate() override;
    void Deactivate() override;
    void GridLayoutChanged() override;
    void KeyDown(int &key, TShiftState shift) override { DoKeyDown(key, shift); }
    void KeyPress(QChar &key) override { DoKeyPress(key); }
    void KeyUp(int &key, TShiftState shift) override { DoKeyUp(key, shift); }
    void DblClick(int x, int y) override { DoDblClick(x, y); }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override { DoMouseDown(button, shift, x, y); }
    void MouseMove(TShiftState shift, int x, int y) override { DoMouseMove(shift, x, y); }
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override { DoMouseUp(button, shift, x, y); }
    void CancelMode() override { DoCancelMode(); }
    // Off while designing or switched off; on without items or data; otherwise only over a
    // provider whose cells are cheap to read (hover feedback reads cells as the pointer moves).
    bool GetHovering() const override;
    void SetHovering(bool value) override;
    int GetDesignCursor(int, int) override { return 0; }
    bool IsDesignHit(int, int) override { return false; }
    void ResetFocusedView() override {}
    void ResetHoverView() override {}

protected:
    virtual void DoActivate() {}
    virtual void DoDeactivate() {}
    virtual void DoGridLayoutChanged() {}
    virtual void DoKeyDown(int &, TShiftState) {}
    virtual void DoKeyPress(QChar &) {}
    virtual void DoKeyUp(int &, TShiftState) {}
    virtual void DoDblClick(int, int) {}
    virtual void DoMouseDown(TMouseButton, TShiftState, int, int) {}
    virtual void DoMouseMove(TShiftState, int, int) {}
    virtual void DoMouseUp(TMouseButton, TShiftState, int, int) {}
    virtual void DoCancelMode() {}
    virtual void HoveringChanged() {}

    // --- Services of the grid ------------------------------------------------------------------
    bool AddFeedback(TQXSprite *sprite);
    bool RemoveFeedback(TQXSprite *sprite);
    bool ContainsFeedback(TQXSprite *sprite) const;
    bool AddSelectionView(TQXSprite *view);
    bool RemoveSelectionView(TQXSprite *view);
    // The grid's view of a selection item, made on the first request; the grid drops it when
    // the item leaves the selection.
    TQXGridSelectionView *AddSelectionView(TQXGridSelectionItem *item);
    bool RemoveSelectionView(TQXGridSelectionItem *item);
    bool AddFocusView(TQXSprite *view);
    bool RemoveFocusView(TQXSprite *view);
    void SetLayoutLock(bool value);
    void SetCellMouseEntered(TQXGridCellElement *cell, bool value);
    void SetCellPushed(TQXGridCellElement *cell, bool value);
    // Moves the grid's focus as a user's click or key does.
    void OwnerSetFocused(const TQXGridCellIndex &index, bool select);
    TQXGridCellElement *FindCellView(const TQXGridCellIndex &index) const;
    // The grid's hint about an object (one at a time) at a client point, and hiding it.
    void ShowHint(int x, int y, const void *data, const QString &hint);
    void HideHint();

private:
    TQXGridView *FOwner;
    bool FActive = false;
    bool FHovering = true;
};

} // namespace QXGrids
