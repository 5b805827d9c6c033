#include "GridInList.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/EditController.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridParts.h>
#include <qxgrids/grid/LayoutManager.h>
#include <qxgrids/host/DropDownWindow.h>

#include <algorithm>

namespace QXGrids {

namespace {

constexpr int WheelNotch = 120;  // eighths of a degree
constexpr int MinListHeight = 10;

} // namespace

// Going first (its owner was destroyed), the window takes the list along before Qt deletes
// its other children: the columns the list made belong to the list's parent, the window, and
// must go with the list rather than before it.
class TQXGridInList::TWindow : public TQXDropDownWindow {
public:
    TWindow(QWidget *owner, TQXGridInList *list) : TQXDropDownWindow(owner), FList(list) {}
    ~TWindow() override
    {
        if (TQXGridInList *list = FList) {
            FList = nullptr;
            list->FWindow = nullptr;
            delete list;
        }
    }

    TQXGridInList *FList;
};

TQXGridInList::TQXGridInList(QWidget *owner) : TQXGridInList(owner, DeferSetUp{}) { SetUp(); }

TQXGridInList::TQXGridInList(QWidget *owner, DeferSetUp defer) : TQXGridViewImpl(nullptr, defer)
{
    auto *window = new TWindow(owner, this);
    FWindow = window;
    window->SetContent(this);
    window->OnRequestCloseUp = [this](bool accept) { Guard([&] { RequestCloseUp(accept); }); };
    window->OnDropDown = [this] {
        FListing = true;
        if (OnDropDown)
            Guard(OnDropDown);
    };
    window->OnCloseUp = [this](bool) { Guard([&] { ClosedUp(); }); };
}

// Deleted on its own, the list takes its window along; deleted by the window, it has none.
// The columns go first, while the grid is whole: they belong to the window as Qt objects.
TQXGridInList::~TQXGridInList()
{
    ClearColumns();
    SetDataProvider(nullptr);
    delete FProvider.data();
    if (auto *window = static_cast<TWindow *>(FWindow)) {
        window->OnCloseUp = nullptr;
        window->FList = nullptr;
        setParent(nullptr);
        delete window;
    }
}

void TQXGridInList::CreateElements()
{
    TQXGridViewImpl::CreateElements();
    GetPanel()->SetVisible(false);
    GetIndicator()->SetVisible(false);
    GetCheckBar()->SetVisible(false);
    GetStatesBar()->SetVisible(false);
    GetDisplayOptions()->SetFitStyle(TQXGridFitStyle::FitLastFill);
    GetDisplayOptions()->SetHScrollBar(false);
    GetEditOptions()->SetReadOnly(true);
    GetEditOptions()->SetAppendable(false);
    GetEditOptions()->SetEditable(false);
    GetHoveringOptions()->SetEnabled(false);
    GetFocusOptions()->SetMaskVisible(false);
    CreateColumns();
}

std::unique_ptr<TQXGridEditController> TQXGridInList::CreateEditController()
{
    return std::make_unique<TQXGridEditController>(this);
}

TQXGridDataProvider *TQXGridInList::CreateDataSource() { return new TQXSimpleDataProvider(this); }

QRect TQXGridInList::GetLocation() const
{
    const auto *widget = qobject_cast<const QWidget *>(FActivator.data());
    if (widget == nullptr && FWindow != nullptr)
        widget = FWindow->parentWidget();
    if (widget == nullptr)
        return QRect();
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QSize TQXGridInList::CalcBounds(int rowCount, bool headerVisible)
{
    const int frame = FWindow ? 2 * FWindow->frameWidth() : 0;
    const int height = GetLayoutManager()->MeasureClientHeight(std::max(rowCount, 0), headerVisible);
    return QSize(ListWidth, std::max(height, MinListHeight) + frame);
}

void TQXGridInList::DropDown(QObject *activator, int rowCount, bool)
{
    if (FListing || FWindow == nullptr)
        return;
    FActivator = activator;
    if (!FProvider)
        FProvider = CreateDataSource();
    else
        SetDataProvider(nullptr);
    ResetData(FProvider);
    SetDataProvider(FProvider);
    LinkStyles();  // the heights measured below come from the styles
    const QSize size = CalcBounds(rowCount, GetHeader()->GetVisible());
    // A list of its own, opened by no button, has no press to let through when it closes.
    FWindow->SetReplayOutsidePress(!FListOnly);
    FWindow->DropDown(GetLocation(), size);
}

void TQXGridInList::CloseUp()
{
    if (FWindow)
        FWindow->CloseUp(false);
}

void TQXGridInList::ClosedUp()
{
    if (!FListing)
        return;
    FListing = false;
    if (OnCloseUp)
        OnCloseUp();
}

void TQXGridInList::RequestCloseUp(bool accept)
{
    if (OnRequestCloseUp)
        OnRequestCloseUp(accept);
    else
        CloseUp();
}

void TQXGridInList::KeyDown(int &key, TShiftState shift)
{
    if (key == VK_ESCAPE && FListing) {
        if (FListOnly)
            CloseUp();
        else
            RequestCloseUp(false);
        key = VK_NONE;
        return;
    }
    TQXGridViewImpl::KeyDown(key, shift);
}

void TQXGridInList::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TQXGridViewImpl::MouseUp(button, shift, x, y);
    if (!FListing)
        return;
    if (ClientRect().contains(x, y))
        RequestCloseUp(true);
    else if (!FListOnly)
        RequestCloseUp(false);
}

bool TQXGridInList::MouseWheel(TShiftState, QPoint angleDelta, QPoint, QPoint)
{
    FWheelRest += angleDelta.y();
    const int notches = FWheelRest / WheelNotch;
    FWheelRest -= notches * WheelNotch;
    if (notches != 0)
        SetTopIndex(GetTopIndex() - notches);
    return true;
}

} // namespace QXGrids
