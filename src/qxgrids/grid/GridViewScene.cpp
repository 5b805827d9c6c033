// TQXGridView: its scene and layout. Sections: set-up and disposal · the scene's elements ·
// painting (linking and the lazy layout) · UpdateLayout with the scroll bars · renderers ·
// views, cells and layers · the selection's mask and views.
//
//   paint -> PrepareScene -> LinkStyles -> DoLayoutElements -> UpdateLayout
//              -> layout manager pass -> scroll information (maybe a second pass) -> lines
//         -> the sprite control draws the scene
#include "GridView.h"
#include "GridView_p.h"

#include "EditController.h"
#include "GridDelegate.h"
#include "GridElements.h"
#include "GridLines.h"
#include "LayoutManager.h"
#include "RowGroupElements.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/host/ScrollBarAdapter.h>
#include <qxgrids/model/EditableItemProvider.h>

#include <QApplication>

#include <algorithm>
#include <limits>

namespace QXGrids {

namespace {

// The grid's own listener on its selection: every change places the mask anew, and views of
// items that are gone are dropped.
class SelectionLayoutListener : public TQXGridSelectionChangeListener {
public:
    explicit SelectionLayoutListener(TQXGridView &grid) : FGrid(grid) {}
    void ItemAdded(TQXGridSelectionManager *, TQXGridSelectionItem *) override { FGrid.LayoutSelectionViews(); }
    void ItemRemoved(TQXGridSelectionManager *, TQXGridSelectionItem *item) override
    {
        FGrid.RemoveSelectionView(item);
        FGrid.LayoutSelectionViews();
    }
    void ItemChanged(TQXGridSelectionManager *, TQXGridSelectionItem *) override { FGrid.LayoutSelectionViews(); }
    void Cleared(TQXGridSelectionManager *) override
    {
        FGrid.ClearSelectionViews();
        FGrid.LayoutSelectionViews();
    }

private:
    TQXGridView &FGrid;
};

} // namespace

// --- Set-up and disposal ----------------------------------------------------------------------------------

// In the order the objects depend on each other: the parts and options (with the grid's own
// bag), the layout manager, the selection with the grid's listener, the delegate, the item
// provider, the current cell.
void TQXGridView::Initialize()
{
    TQXSpriteControl::Initialize();
    CreateParts();
    FLayoutManager = CreateLayoutManager();
    FSelections = CreateSelectionManager();
    FSelectionListener = std::make_unique<SelectionLayoutListener>(*this);
    if (FSelections)
        FSelections->AddChangeListener(FSelectionListener.get());
    FGridDelegate = CreateGridDelegate();
    FOwnedItemProvider = CreateItemProvider();
    FItemProvider = FOwnedItemProvider.get();
    if (FItemProvider)
        FItemProvider->AddListener(FItemChangeListener.get());
    ListenToEdits(nullptr, FItemProvider);
    FEditController = CreateEditController();
    FCurrent = new TQXGridCurrent(this);
}

void TQXGridView::DoDispose()
{
    SetActiveTool(nullptr);
    FEditController.reset();
    ListenToEdits(FItemProvider, nullptr);
    if (FItemProvider != nullptr)
        FItemProvider->RemoveListener(FItemChangeListener.get());
    FItemProvider = nullptr;
    FSelectionViewMap.clear();
    if (FSelections)
        FSelections->RemoveChangeListener(FSelectionListener.get());
    FSelections.reset();
    FSelectionListener.reset();
    FGridDelegate.reset();
    FOwnedItemProvider.reset();
    FLayoutManager.reset();
    DestroyParts();
}

std::unique_ptr<TQXGridDelegate> TQXGridView::CreateGridDelegate() { return std::make_unique<TQXGridDelegate>(this); }

std::unique_ptr<TQXAbstractGridLayoutManager> TQXGridView::CreateLayoutManager()
{
    return std::make_unique<TQXGridLayoutManager>(this);
}

std::unique_ptr<TQXDefaultGridItemProvider> TQXGridView::CreateItemProvider()
{
    return std::make_unique<TQXDefaultGridItemProvider>();
}

std::unique_ptr<TQXGridSelectionManager> TQXGridView::CreateSelectionManager()
{
    return std::make_unique<TQXDefaultGridSelectionManager>(this);
}

TQXGridHeaderElement *TQXGridView::CreateHeaderView(TQXGridHeader *header, const QString &name, bool fixed)
{
    return TQXSprite::Create<TQXGridHeaderElement>(*this, header, name, fixed);
}

void TQXGridView::SetGridDelegate(std::unique_ptr<TQXGridDelegate> value)
{
    if (!value)
        throw EArgumentNilException(QStringLiteral("Delegate is nil"));
    if (value.get() == FGridDelegate.get())
        return;
    if (value->GetOwner() != this)
        throw EArgumentException(QStringLiteral("Delegate is already use by another grid"));
    FGridDelegate = std::move(value);
    RefreshView();
}

// --- The scene's elements ----------------------------------------------------------------------------------

// Bottom to top: bodies, panel, bars, the bars' heads and feet, header, edit bar, footer, the
// lines, then the selection, focus and feedback layers.
void TQXGridView::CreateElements()
{
    const auto add = [this](auto *sprite) {
        AddElement(sprite);
        return sprite;
    };
    FBodyView = add(TQXSprite::Create<TQXGridBodyElement>(*this, FBody.get(), QStringLiteral("bodyView"), false));
    FFixedBodyView = add(TQXSprite::Create<TQXGridBodyElement>(*this, FBody.get(), QStringLiteral("fixedBodyView"), true));
    if ((FPanelView = CreatePanelView()))
        AddElement(FPanelView);
    FIndicatorView = add(TQXSprite::Create<TQXGridIndicatorElement>(*this, FIndicator.get()));
    FStatesBarView = add(TQXSprite::Create<TQXGridStatesBarElement>(*this, FStatesBar.get()));
    FCheckBarView = add(TQXSprite::Create<TQXGridCheckBarElement>(*this, FCheckBar.get()));
    if ((FRowGroupView = CreateRowGroupView()))
        AddElement(FRowGroupView);
    const auto square = [&](TQXGridVisualObject *part, const char *name, bool head) {
        return add(TQXSprite::Create<TQXGridObjectCellElement>(*this, part, QString::fromLatin1(name), head));
    };
    FIndicatorHeadView = square(FIndicator.get(), "headerIndicatorView", true);
    FStatesBarHeadView = square(FStatesBar.get(), "headerStatesView", true);
    FCheckBarHeadView = square(FCheckBar.get(), "headerCheckView", true);
    FIndicatorFootView = square(FIndicator.get(), "footerIndicatorView", false);
    FStatesBarFootView = square(FStatesBar.get(), "footerStatesView", false);
    FCheckBarFootView = square(FCheckBar.get(), "footerCheckView", false);
    FHeaderView = add(CreateHeaderView(FHeader.get(), QStringLiteral("headerView"), false));
    FFixedHeaderView = add(CreateHeaderView(FHeader.get(), QStringLiteral("fixedHeaderView"), true));
    FEditBarView = add(TQXSprite::Create<TQXGridEditBarElement>(*this, FEditBar.get()));
    FEditBarHeadView = square(FEditBar.get(), "", true);
    FFooterView = add(TQXSprite::Create<TQXGridFooterElement>(*this, FFooter.get(), QStringLiteral("footerView"), false));
    FFixedFooterView = add(TQXSprite::Create<TQXGridFooterElement>(*this, FFooter.get(), QStringLiteral("fixedFooterView"), true));
    FLinesLayer = add(TQXSprite::Create<TQXGridLinesElementImpl>(*this));
    FSelectionLayer = add(TQXSprite::Create<TQXLayerElement>(*this, QStringLiteral("selectionLayer")));
    FSelectionMask = TQXSprite::Create<TQXGridSelectionMask>(*this, this);
    FSelectionLayer->Add(FSelectionMask);
    FFocusLayer = add(TQXSprite::Create<TQXLayerElement>(*this, QStringLiteral("focusLayer")));
    FFeedbackLayer = add(TQXSprite::Create<TQXLayerElement>(*this, QStringLiteral("feedbackLayer")));
    // The layers draw nothing of their own: a sprite coming or going repaints only itself.
    for (TQXSprite *layer : {FSelectionLayer, FFocusLayer, FFeedbackLayer})
        layer->SetUpdateInflation(0);
    // The edit bar is neither measured nor placed: how it shows is open.
    FEditBarView->SetVisible(false);
    FEditBarHeadView->SetVisible(false);
    SetActiveTool(FGridDelegate->GetDefaultTool());
}

void TQXGridView::SetActiveTool(IQXGridToolPtr value)
{
    if (value == FActiveTool)
        return;
    if (FActiveTool)
        FActiveTool->Deactivate();
    FActiveTool = std::move(value);
    if (FActiveTool)
        FActiveTool->Activate();
}

// --- Painting --------------------------------------------------------------------------------------------------

// Before the client area is read: the bags are linked and a pending layout runs, since it may
// show or hide a scroll bar. The background follows the grid's styles.
bool TQXGridView::PrepareScene()
{
    if (IsInitializing() || IsDisposing() || IsDestroying())
        return false;
    LinkStyles();
    SetBackground(FStyles->GetBackground());
    const bool layout = FLayoutNeeded && !FLayoutLock;
    const QSize client = ClientRect().size();
    DoLayoutElements();
    // A layout for a one-row scroll moves the buffer and draws the strip it exposed, unless
    // a scroll bar came or went meanwhile.
    if (layout && HasScrollWindow() && ClientRect().size() == client)
        return false;
    return layout;
}

// The lazy layout. A layout that failed leaves no rows laid out for items that may be gone;
// the mark is cleared either way, so one bad pass does not repeat on every paint.
void TQXGridView::DoLayoutElements()
{
    if (!FLayoutNeeded || FLayoutLock)
        return;
    try {
        UpdateLayout();
    } catch (...) {
        FLayoutNeeded = false;
        ClearItemViews();
        ClearRowGroupBodyViews();
        throw;
    }
    FLayoutNeeded = false;
}

void TQXGridView::SetLayoutLock(bool value) { FLayoutLock = value; }

void TQXGridView::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    FLayoutLock = false;
    TQXSpriteControl::MouseDown(button, shift, x, y);
    if (IQXGridToolPtr tool = FActiveTool) {
        if (shift.testFlag(ssDouble))
            tool->DblClick(x, y);
        else
            tool->MouseDown(button, shift, x, y);
    }
}

void TQXGridView::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TQXSpriteControl::MouseUp(button, shift, x, y);
    if (IQXGridToolPtr tool = FActiveTool)
        tool->MouseUp(button, shift, x, y);
}

void TQXGridView::MouseMove(TShiftState shift, int x, int y)
{
    TQXSpriteControl::MouseMove(shift, x, y);
    if (IQXGridToolPtr tool = FActiveTool)
        tool->MouseMove(shift, x, y);
}

void TQXGridView::KeyDown(int &key, TShiftState shift)
{
    TQXSpriteControl::KeyDown(key, shift);
    if (IQXGridToolPtr tool = FActiveTool; tool && key != VK_NONE)
        tool->KeyDown(key, shift);
}

void TQXGridView::KeyPress(QChar &key)
{
    TQXSpriteControl::KeyPress(key);
    if (IQXGridToolPtr tool = FActiveTool; tool && !key.isNull())
        tool->KeyPress(key);
}

void TQXGridView::KeyUp(int &key, TShiftState shift)
{
    TQXSpriteControl::KeyUp(key, shift);
    if (IQXGridToolPtr tool = FActiveTool; tool && key != VK_NONE)
        tool->KeyUp(key, shift);
}

// The keys the grid's tools move, select, edit and copy with: a shortcut of the window on one
// of them would otherwise take it away from the grid.
bool TQXGridView::BindsKey(int key, TShiftState shift) const
{
    const TShiftState modifiers = shift & (ssShift | ssAlt | ssCtrl);
    if (modifiers.testFlag(ssAlt))
        return false;
    switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
    case VK_TAB: case VK_SPACE: case VK_F2: case VK_DELETE: case VK_INSERT:
        return true;
    case 'A': case 'C': case 'V': case 'X':
        return modifiers == ssCtrl;
    default:
        return false;
    }
}

void TQXGridView::MouseLeave()
{
    TQXSpriteControl::MouseLeave();
    if (IQXGridToolPtr tool = FActiveTool)
        tool->MouseMove(TShiftState(), -1, -1);
}

// Input going elsewhere breaks off the tool's drag; the focus passing to the grid's own cell
// editor (prepared as the focus moves, during a press) is no such change.
void TQXGridView::FocusChanged(bool focused)
{
    TQXSpriteControl::FocusChanged(focused);
    const QWidget *to = QApplication::focusWidget();
    if (focused || (to != nullptr && isAncestorOf(to)))
        return;
    if (IQXGridToolPtr tool = FActiveTool)
        tool->CancelMode();
}

void TQXGridView::CancelMode()
{
    TQXSpriteControl::CancelMode();
    if (IQXGridToolPtr tool = FActiveTool)
        tool->CancelMode();
}

void TQXGridView::Resize()
{
    TQXSpriteControl::Resize();
    FLayoutNeeded = true;
    Invalidate();
}

// --- UpdateLayout ------------------------------------------------------------------------------------------------

void TQXGridView::UpdateLayout()
{
    QX_ASSERT(FLayoutManager != nullptr, "Grid layout manager is nil");
    TQXAbstractGridLayoutManager &layout = *FLayoutManager;
    FRootGroup->ResetVisibles();
    ResetRenderers();
    for (int i = 0, n = GetVisibleColumnCount(); i < n; ++i)
        if (auto *group = qobject_cast<TQXGridColumnGroup *>(GetVisibleColumn(i))) {
            group->SetGroupWidth(group->GetWidth());
            group->ResetColumnWidths();
        }

    const int barWidth = TQXScrollBarAdapter::VerticalBarWidth(style());
    const int barHeight = TQXScrollBarAdapter::HorizontalBarHeight(style());
    int w = ClientWidth() + (FVScrolled ? barWidth : 0);
    int h = ClientHeight() + (FHScrolled ? barHeight : 0);
    FVScrolled = FHScrolled = false;
    layout.Layout(QRect(0, 0, w, h));

    const TQXGridDisplayOptions *display = FDisplayOptions.get();
    const int vw = display->GetVScrollBar() ? barWidth : 0;
    const int hh = display->GetHScrollBar() && display->GetFitStyle() != TQXGridFitStyle::FitEven ? barHeight : 0;
    const int avail = w - BarsWidth(layout);
    const int chrome = layout.PanelBounds().height() + layout.HeaderBounds().height() + layout.FooterBounds().height();
    const bool unneeded = avail - vw >= layout.ColumnsLength() ||
                          (h - chrome - hh >= layout.BodyBounds().height() && FTopIndex < 1);
    if (unneeded) {
        SetHorzScrollInfo(w);
        SetVertScrollInfo();
        // A bar that shows (appearing now or shown before) takes its strip: lay out in what is
        // left, so that nothing the grid draws, scrolls or marks for painting lies under it.
        if (ClientWidth() != w || ClientHeight() != h) {
            if (ClientWidth() != w) {
                w -= vw;
                FVScrolled = true;
            }
            if (ClientHeight() != h) {
                h -= hh;
                FHScrolled = true;
            }
            layout.Layout(QRect(0, 0, w, h));
            // The pages follow the final layout: a bar that appeared took rows or width away.
            SetVertScrollInfo();
            SetHorzScrollInfo(w);
        }
    } else {
        layout.Layout(QRect(0, 0, w - vw, h - hh));
        SetVertScrollInfo();
        SetHorzScrollInfo(w - vw);
        FVScrolled = FHScrolled = true;
        w -= vw;
        h -= hh;
    }

    FLayouted = true;
    FLinesLayer->PrepareLines(this, &layout, QRect(0, 0, w, h));
    FLinesLayer->SetBounds(0, 0, float(w), float(h));
    PlaceSelection(false);
    if (FActiveTool)
        FActiveTool->GridLayoutChanged();
}

int TQXGridView::BarsWidth(const TQXAbstractGridLayoutManager &layout) const
{
    return layout.IndicatorBounds().width() + layout.StatesBarBounds().width() + layout.CheckBarBounds().width() +
           layout.RowGroupBarWidth() + layout.FixedWidth();
}

void TQXGridView::SetVertScrollInfo()
{
    const TQXAbstractGridLayoutManager &layout = *FLayoutManager;
    TQXScrollInfo info;
    info.Max = FDisplayOptions->GetVScrollBar() ? std::max(GetItemCount() - layout.FixedItemCount() - 1, 0) : 0;
    info.Page = std::max(1, layout.AvaliableItemCount());
    info.Pos = FTopIndex;
    SetScrollInfo(Qt::Vertical, info);
}

void TQXGridView::SetHorzScrollInfo(int width)
{
    const TQXAbstractGridLayoutManager &layout = *FLayoutManager;
    TQXScrollInfo info;
    const bool scrolls = FDisplayOptions->GetHScrollBar() && FDisplayOptions->GetFitStyle() == TQXGridFitStyle::FitNone;
    info.Max = scrolls ? std::max(layout.ColumnsLength() - 1, 0) : 0;
    info.Page = std::max(1, width - BarsWidth(layout));
    info.Pos = FLeftPos;
    SetScrollInfo(Qt::Horizontal, info);
}

// --- Renderers -----------------------------------------------------------------------------------------------------

void TQXGridView::ResetRenderers()
{
    TQXGridDelegate &d = *FGridDelegate;
    FBodyView->SetRenderer(d.GetBodyRenderer());
    FBodyView->SetEmptyRenderer(d.GetEmptyRenderer());
    FFixedBodyView->SetRenderer(d.GetFixedBodyRenderer());
    FFixedBodyView->SetEmptyRenderer(d.GetEmptyRenderer());
    FIndicatorView->SetRenderer(d.GetIndicatorRenderer());
    FIndicatorView->SetCellRenderer(d.GetIndicatorCellRenderer());
    FStatesBarView->SetRenderer(d.GetStatesBarRenderer());
    FStatesBarView->SetCellRenderer(d.GetStatesCellRenderer());
    FCheckBarView->SetRenderer(d.GetCheckBarRenderer());
    FCheckBarView->SetCellRenderer(d.GetCheckCellRenderer());
    FIndicatorHeadView->SetRenderer(d.GetIndicatorHeadRenderer());
    FStatesBarHeadView->SetRenderer(d.GetStatesBarHeadRenderer());
    FCheckBarHeadView->SetRenderer(d.GetCheckBarHeadRenderer());
    FIndicatorFootView->SetRenderer(d.GetIndicatorFootRenderer());
    FStatesBarFootView->SetRenderer(d.GetStatesBarFootRenderer());
    FCheckBarFootView->SetRenderer(d.GetCheckBarFootRenderer());
    for (TQXGridHeaderElement *header : {FHeaderView, FFixedHeaderView}) {
        header->SetRenderer(header->IsFixed() ? d.GetFixedHeaderRenderer() : d.GetHeaderRenderer());
        header->SetCellRenderer(d.GetHeaderCellRenderer());
        header->SetCellHoverRenderer(d.GetHeaderCellHoverRenderer());
    }
    for (TQXGridFooterElement *footer : {FFooterView, FFixedFooterView}) {
        footer->SetRenderer(footer->IsFixed() ? d.GetFixedFooterRenderer() : d.GetFooterRenderer());
        footer->SetCellRenderer(d.GetFooterCellRenderer());
    }
}

// --- Views, cells and layers -----------------------------------------------------------------------------------------

TQXGridRowElement *TQXGridView::AddRowView(int itemIndex, bool fixed)
{
    QX_ASSERT(itemIndex >= 0 && itemIndex < GetItemCount(), "index error in TQXGridView.AddRowView");
    return (fixed ? FFixedBodyView : FBodyView)->AddItem(itemIndex);
}

TQXGridRowGroupElement *TQXGridView::CreateRowGroupView()
{
    return TQXSprite::Create<TQXGridRowGroupElement>(*this, this, FRowGroup.get());
}

TQXGridRowGroupHeaderElement *TQXGridView::AddRowGroupHeaderView(int itemIndex)
{
    return FRowGroupView ? FRowGroupView->AddHeader(itemIndex) : nullptr;
}

TQXGridRowGroupFooterElement *TQXGridView::AddRowGroupFooterView(int itemIndex)
{
    return FRowGroupView ? FRowGroupView->AddFooter(itemIndex) : nullptr;
}

void TQXGridView::ClearRowGroupBodyViews()
{
    if (FRowGroupView)
        FRowGroupView->ClearBody();
}

// Rows and the bars' cells beside them: after a failed layout nothing of the old items stays
// to be drawn.
void TQXGridView::ClearItemViews()
{
    FBodyView->ClearItems();
    FFixedBodyView->ClearItems();
    for (TQXGridBarElement *bar : {static_cast<TQXGridBarElement *>(FIndicatorView), static_cast<TQXGridBarElement *>(FStatesBarView),
                                   static_cast<TQXGridBarElement *>(FCheckBarView)})
        bar->ClearItems();
}

TQXGridRowElement *TQXGridView::GetRowView(int itemIndex, bool fixed) const
{
    return (fixed ? FFixedBodyView : FBodyView)->FindByItem(itemIndex);
}

TQXGridCellElement *TQXGridView::GetCellView(TQXGridObject *owner, const TQXGridCellIndex &index) const
{
    if (index.Column == nullptr || FLayoutManager == nullptr)
        return nullptr;
    const bool fixed = index.Column->GetRoot()->GetDisplayIndex() < FLayoutManager->FixedColCount();
    if (owner == FHeader.get())
        return (fixed ? FFixedHeaderView : FHeaderView)->Cells().Find(index);
    if (owner == FFooter.get()) {
        TQXGridFooterElement *footer = fixed ? FFixedFooterView : FFooterView;
        return footer->GetCell(index.Column->GetRoot()) ? footer->GetCell(index.Column) : nullptr;
    }
    TQXGridRowElement *row = GetRowView(index.ItemIndex, fixed);
    return row ? row->FindCell(index) : nullptr;
}

QRect TQXGridView::GetCellBounds(const TQXGridCellIndex &index) const
{
    const TQXGridCellElement *cell = GetCellView(FBody.get(), index);
    return cell && cell->GetParent() ? cell->BoundsByContainer().toRect() : QRect();
}

TQXGridCellIndex TQXGridView::MouseToIndex(int x, int y) const
{
    return FLayoutManager ? FLayoutManager->MouseToIndex(x, y) : TQXGridCellIndex();
}

void TQXGridView::FitColumnWidth(TQXGridColumn *column, bool visibleOnly, int maxWidth)
{
    if (FLayoutManager == nullptr)
        return;
    const int width = FLayoutManager->FitColumnWidth(column, visibleOnly, maxWidth);
    column->SetWidth(width);
}

int TQXGridView::LaidOutRow(int itemIndex) const
{
    return itemIndex < FLayoutManager->FixedRowCount() ? itemIndex : itemIndex - FTopIndex;
}

void TQXGridView::InvalidateItem(int itemIndex)
{
    if (FUpdateLock > 0 || FLayoutManager == nullptr)
        return;
    const TQXAbstractGridLayoutManager &layout = *FLayoutManager;
    const int position = LaidOutRow(itemIndex);
    if (position < 0 || position >= layout.FixedItemCount() + layout.ItemCount())
        return;
    QRect r = layout.ItemRect(position);
    r.setLeft(0);
    InvalidateElementRect(r);
}

void TQXGridView::InvalidateItems(int startIndex, int endIndex)
{
    if (FUpdateLock > 0 || FLayoutManager == nullptr)
        return;
    const TQXAbstractGridLayoutManager &layout = *FLayoutManager;
    const int rows = layout.FixedItemCount() + layout.ItemCount();
    if (rows <= 0)
        return;
    const int first = std::clamp(LaidOutRow(startIndex), 0, rows - 1);
    const int last = std::clamp(LaidOutRow(endIndex), 0, rows - 1);
    QRect r = layout.ItemRect(first) | layout.ItemRect(last);
    r.setLeft(0);
    InvalidateElementRect(r);
}

void TQXGridView::RefreshDataCell(const TQXGridCellIndex &index)
{
    if (FUpdateLock == 0)
        InvalidateElement(GetCellView(FBody.get(), index));
}

namespace {

bool AddTo(TQXLayerElement *layer, TQXSprite *sprite, const char *nilText)
{
    if (sprite == nullptr)
        throw EArgumentNilException(QString::fromLatin1(nilText));
    return layer->Add(sprite) != nullptr;
}

bool RemoveFrom(TQXLayerElement *layer, TQXSprite *sprite)
{
    if (!layer->Contains(sprite))
        return false;
    layer->Remove(sprite);
    return true;
}

} // namespace

bool TQXGridView::AddSelectionElement(TQXSprite *view) { return AddTo(FSelectionLayer, view, "view is nil"); }
bool TQXGridView::RemoveSelectionElement(TQXSprite *view) { return RemoveFrom(FSelectionLayer, view); }
bool TQXGridView::AddFocusElement(TQXSprite *view) { return AddTo(FFocusLayer, view, "view is nil"); }
bool TQXGridView::RemoveFocusElement(TQXSprite *view) { return RemoveFrom(FFocusLayer, view); }
bool TQXGridView::AddFeedbackElement(TQXSprite *feedback) { return AddTo(FFeedbackLayer, feedback, "feedback is nil"); }
bool TQXGridView::RemoveFeedbackElement(TQXSprite *feedback) { return RemoveFrom(FFeedbackLayer, feedback); }
bool TQXGridView::ContainsFeedbackElement(TQXSprite *feedback) const { return FFeedbackLayer->Contains(feedback); }

// --- Selection ---------------------------------------------------------------------------------------------------

void TQXGridView::ClearSelections()
{
    if (FSelections)
        FSelections->Clear();
}

TQXGridSelectionView *TQXGridView::AddSelectionView(TQXGridSelectionItem *item)
{
    if (item == nullptr)
        throw EArgumentNilException(QStringLiteral("item is nil"));
    if (TQXGridSelectionView *view = GetSelectionView(item))
        return view;
    std::unique_ptr<TQXGridSelectionView> view = TQXSprite::CreateFree<TQXGridSelectionView>(this, item);
    TQXGridSelectionView *added = view.get();
    FSelectionViewMap.emplace(item, std::move(view));
    FSelectionLayer->Add(added);
    if (FLayouted) {
        const QRect r = GetSelectionRect(item);
        added->SetVisible(!r.isEmpty());
        added->SetBounds(r);
    }
    return added;
}

bool TQXGridView::RemoveSelectionView(TQXGridSelectionItem *item)
{
    const auto it = FSelectionViewMap.find(item);
    if (it == FSelectionViewMap.end())
        return false;
    it->second->Invalidate();
    FSelectionViewMap.erase(it);  // the sprite leaves the layer as it goes
    return true;
}

void TQXGridView::ClearSelectionViews()
{
    for (auto &entry : FSelectionViewMap)
        entry.second->Invalidate();
    FSelectionViewMap.clear();
}

TQXGridSelectionView *TQXGridView::GetSelectionView(const TQXGridSelectionItem *item) const
{
    const auto it = FSelectionViewMap.find(item);
    return it != FSelectionViewMap.end() ? it->second.get() : nullptr;
}

void TQXGridView::LayoutSelectionViews() { PlaceSelection(true); }

// The mask takes the items on screen, from the newest to the oldest. Only the items holding a
// shown row are asked for (the manager finds them by rows), so that a layout costs what the
// screen shows, however many runs are selected. A change repaints the rectangles that went and
// those that came, not the ones that stayed.
void TQXGridView::PlaceSelection(bool repaint)
{
    if (!FLayouted || !FLayoutManager || !FSelections || FSelectionMask == nullptr || IsDestroying())
        return;
    const TQXAbstractGridLayoutManager &layout = *FLayoutManager;
    const QList<QRect> before = FSelectionMask->GetDrawnRects();
    FSelectionMask->SetBounds(0, 0, float(ClientWidth()), float(ClientHeight()));
    FSelectionMask->Clear();
    FSelectionMask->SetSingleCell(FSelections->IsSingleCell());
    // The fixed rows, then the scrolled rows from the top (a row more on either side costs
    // nothing: an item that shows no row gives no rectangle).
    const int fixedRows = std::max(layout.FixedItemCount(), layout.FixedRowCount());
    const int firstScrolled = std::min(layout.FixedItemCount(), layout.FixedRowCount()) + FTopIndex;
    QList<TQXGridSelectionItem *> shown = FSelections->GetItemsInRows(firstScrolled - 1, fixedRows + FTopIndex + layout.ItemCount());
    if (fixedRows > 0 && firstScrolled - 1 > 0) {
        for (TQXGridSelectionItem *item : FSelections->GetItemsInRows(0, std::min(fixedRows, firstScrolled - 1) - 1))
            if (!shown.contains(item))
                shown.append(item);
    }
    for (qsizetype i = shown.size() - 1; i >= 0; --i)
        FSelectionMask->AddRect(GetSelectionRect(shown[i]));
    for (auto &[item, view] : FSelectionViewMap) {
        const QRect r = GetSelectionRect(item);
        view->SetVisible(!r.isEmpty());
        view->SetBounds(r);
    }
    const QList<QRect> after = FSelectionMask->GetDrawnRects();
    if (!repaint || before == after)
        return;
    // A pixel around each rectangle, for the outline; kept inside the window, as a region
    // pending outside it would never be painted.
    const QRect client(0, 0, ClientWidth(), ClientHeight());
    for (const QRect &r : before)
        if (!after.contains(r))
            InvalidateElementRect(r.adjusted(-1, -1, 2, 2) & client);
    for (const QRect &r : after)
        if (!before.contains(r))
            InvalidateElementRect(r.adjusted(-1, -1, 2, 2) & client);
}

bool TQXGridView::RowsExtent(int firstRow, int lastRow, int &top, int &bottom) const
{
    const TQXAbstractGridLayoutManager &layout = *FLayoutManager;
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, GetItemCount() - 1);
    if (firstRow > lastRow)
        return false;
    top = std::numeric_limits<int>::max();
    bottom = std::numeric_limits<int>::min();
    const auto take = [&](int firstPosition, int lastPosition) {
        const QRect a = layout.ItemRect(firstPosition);
        const QRect b = layout.ItemRect(lastPosition);
        top = std::min(top, a.top());
        bottom = std::max(bottom, b.top() + b.height());
    };
    // Fixed rows at their own places.
    const int fixedShown = layout.FixedItemCount();
    if (firstRow < fixedShown)
        take(firstRow, std::min(lastRow, fixedShown - 1));
    // Scrolled rows: those above the top are cut at the first row shown, below the fixed rows.
    const int firstShown = fixedShown + FTopIndex;
    const int lastShown = firstShown + layout.ItemCount() - 1;
    const int first = std::max({firstRow, layout.FixedRowCount(), firstShown});
    const int last = std::min(lastRow, lastShown);
    if (first <= last)
        take(LaidOutRow(first), LaidOutRow(last));
    bottom = std::min(bottom, layout.FooterBounds().top());
    return top < bottom;
}

bool TQXGridView::ColumnsExtent(TQXGridColumn *first, TQXGridColumn *second, int &left, int &right) const
{
    const TQXAbstractGridLayoutManager &layout = *FLayoutManager;
    const QRect fixed = layout.FixedBounds();
    const int fixedRight = fixed.left() + fixed.width();
    left = std::numeric_limits<int>::max();
    right = std::numeric_limits<int>::min();
    for (TQXGridColumn *column : {first, second}) {
        if (column == nullptr || column->GetRoot()->GetDisplayIndex() < 0)
            continue;
        const QRect r = layout.DataColumnRect(column);
        if (r.isNull())
            continue;
        int l = r.left();
        int rr = r.left() + r.width();
        // Scrolled columns move with LeftPos and pass under the fixed ones.
        if (column->GetRoot()->GetDisplayIndex() >= layout.FixedColCount()) {
            l = std::max(l - FLeftPos, fixedRight);
            rr = std::max(rr - FLeftPos, l);
        }
        left = std::min(left, l);
        right = std::max(right, rr);
    }
    return left < right;
}

QRect TQXGridView::GetSelectionRect(const TQXGridSelectionItem *item) const
{
    if (item == nullptr || !FLayouted || !FLayoutManager)
        return QRect();
    const TQXAbstractGridLayoutManager &layout = *FLayoutManager;
    const TQXGridRange bounds = item->GetBounds();
    int top = 0, bottom = 0, left = 0, right = 0;
    switch (item->GetStyle()) {
    case SelectRows: {
        if (!RowsExtent(bounds.R1, bounds.R2, top, bottom))
            return QRect();
        const QRect body = layout.BodyBounds();
        left = 0;
        right = body.left() + body.width() - FLeftPos;
        break;
    }
    case SelectColumns: {
        if (!ColumnsExtent(bounds.C1, bounds.C2, left, right))
            return QRect();
        const QRect header = layout.HeaderBounds();
        const QRect body = layout.BodyBounds();
        top = header.top() + header.height();
        bottom = std::min(body.top() + body.height(), layout.FooterBounds().top());
        break;
    }
    case SelectBlock:
    default:
        if (!RowsExtent(bounds.R1, bounds.R2, top, bottom) || !ColumnsExtent(bounds.C1, bounds.C2, left, right))
            return QRect();
        break;
    }
    if (right <= left || bottom <= top)
        return QRect();
    return QRect(left, top, right - left, bottom - top);
}

// A column leaves the tree: every view forgets the cells it kept for it.
void TQXGridView::ForgetColumnViews(const TQXGridColumn *column)
{
    for (TQXGridElement *view : std::initializer_list<TQXGridElement *>{FHeaderView, FFixedHeaderView, FFooterView,
                                                                        FFixedFooterView, FBodyView, FFixedBodyView})
        if (view)
            view->ForgetColumn(column);
    if (FRowGroupView)
        FRowGroupView->ForgetColumn(column);
    if (FGridDelegate)
        FGridDelegate->ForgetColumn(column);
}

} // namespace QXGrids
