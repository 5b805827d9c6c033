/*
 * Answers one grid's requests for renderers, editors, button renderers, its default tool, pooled
 * item views and the filter drop-down. Each renderer getter returns the delegate's override when
 * set, else a default built once per renderer class: region, item and bar renderers as
 * function-local statics, cell renderers as heap objects never freed. Item views sit in three
 * per-kind stacks; BorrowItemView pops or makes one and sets its index and renderer,
 * ReturnItemView detaches it and pushes it back, and TQXBorrowedItemView ties the two to a scope.
 * The default tool, editor, button renderers and filter selector are made on first request, the
 * tool, editor and selector through virtual factories.
 */
#include "GridDelegate.h"

#include "CellEditor.h"
#include "Column.h"
#include "ColumnGroup.h"
#include "DataCellRenderer.h"
#include "GridElements.h"
#include "GridView.h"
#include "PartCellRenderers.h"
#include "PartRenderers.h"
#include "RowGroupElements.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/model/DefaultItemProvider.h>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace QXGrids {

namespace {

// The shared default of a renderer class: one per class for the process (every getter has a
// class of its own), made on the first request and released at exit.
template <class T>
T *SharedRenderer(const char *name)
{
    // A function-local static is built once per T on the first call and destroyed at exit in
    // reverse order of construction; the name given on that first call is the one it keeps.
    static T renderer{QString::fromLatin1(name)};
    return &renderer;
}

// Cell renderers are components; their shared defaults have no owner and stay until the
// process ends, past the application object, like the drawing constants.
template <class T>
TQXGridCellRenderer *SharedCellRenderer()
{
    // Allocated and never deleted, so no static destructor runs for it at exit.
    static T *const renderer = new T();
    return renderer;
}

// The override when one is set, else the shared default.
template <class T, class Interface>
Interface *OverrideOr(const std::shared_ptr<Interface> &own, const char *name)
{
    // The override stays held by the delegate's shared pointer; the plain pointer returned is
    // valid only while that field keeps it.
    return own ? own.get() : SharedRenderer<T>(name);
}

template <class T>
TQXGridCellRenderer *OverrideOr(const QPointer<TQXGridCellRenderer> &own)
{
    // The guarded pointer reads null once the override component is destroyed, so the getter falls
    // back to the default without any notification.
    TQXGridCellRenderer *renderer = own.data();
    return renderer != nullptr ? renderer : SharedCellRenderer<T>();
}

// The class name of the item's dynamic type, without namespaces.
QString ClassNameOf(const TQXGridItem *item)
{
    if (item == nullptr)
        return QStringLiteral("nil");
    const char *mangled = typeid(*item).name();
    int status = -1;
    // The demangled buffer is allocated by the runtime and must be released with free; on failure
    // status is nonzero and the mangled name is used instead, and free of a null pointer does
    // nothing.
    char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled != nullptr ? demangled : mangled);
    std::free(demangled);
    // Only a non-template name is cut at its last "::": "QXGrids::TQXGridRow" becomes
    // "TQXGridRow". A name with '<' is kept whole, as its "::" may sit inside the template
    // arguments.
    const qsizetype scope = name.contains(QLatin1Char('<')) ? -1 : name.lastIndexOf(QLatin1String("::"));
    return scope >= 0 ? name.mid(scope + 2) : name;
}

} // namespace

TQXGridDelegate::TQXGridDelegate(TQXGridView *owner) : FOwner(owner)
{
    // Checked before any other member is used, so every method may rely on FOwner being set.
    if (owner == nullptr)
        throw EArgumentNilException(QStringLiteral("owner is nil"));
}

TQXGridDelegate::~TQXGridDelegate() = default;

// --- The default tool -----------------------------------------------------------------------------

IQXGridToolPtr TQXGridDelegate::CreateDefaultTool() { return std::make_shared<TQXAbstractGridTool>(FOwner); }

IQXGridToolPtr TQXGridDelegate::GetDefaultTool()
{
    // Every later call hands out the same shared pointer, so all callers share one tool instance.
    if (!FDefaultTool)
        FDefaultTool = CreateDefaultTool();
    return FDefaultTool;
}

// --- Item views -------------------------------------------------------------------------------------

namespace {

// Last in, first out; a new view when the pool is empty.
template <class View, class... Args>
std::unique_ptr<TQXGridItemElement> Take(std::vector<std::unique_ptr<View>> &pool, Args &&...args)
{
    // A new view is pushed and then popped like a pooled one, so both paths leave through the same
    // code.
    if (pool.empty())
        pool.push_back(TQXSprite::CreateFree<View>(std::forward<Args>(args)...));
    std::unique_ptr<TQXGridItemElement> view = std::move(pool.back());
    pool.pop_back();
    return view;
}

// Into the pool of its kind, detached from the scene; false when it is not of that kind.
template <class View>
bool Put(std::vector<std::unique_ptr<View>> &pool, std::unique_ptr<TQXGridItemElement> &view)
{
    // The kind decides the pool; on a mismatch the caller's pointer keeps ownership so the next
    // Put can try it.
    auto *kind = dynamic_cast<View *>(view.get());
    if (!kind)
        return false;
    for (const auto &idle : pool)
        if (idle.get() == kind) {
            (void)view.release();  // the pool owns it already
            QX_ASSERT(false, "item view returned twice");
        }
    // Detached from its parent so an idle view is no longer part of the drawn scene.
    if (kind->GetParent())
        kind->GetParent()->Remove(kind);
    (void)view.release();
    pool.emplace_back(kind);
    return true;
}

} // namespace

std::unique_ptr<TQXGridItemElement> TQXGridDelegate::BorrowItemView(TQXGridItem *model, int itemIndex)
{
    std::unique_ptr<TQXGridItemElement> view;
    // Group items are tested first, then group footers, then rows; the first match picks the pool.
    if (dynamic_cast<const TQXGridGroupItem *>(model))
        view = Take(FRowGroupHeaderViews, FOwner);
    else if (dynamic_cast<const TQXGridGroupFooter *>(model))
        view = Take(FRowGroupFooterViews, FOwner, false);
    else if (dynamic_cast<const TQXGridRow *>(model))
        view = Take(FRowViews, FOwner, false);
    else
        throw Exception(QStringLiteral("Invalid item type: ") + ClassNameOf(model));
    // A pooled view still carries the index and renderer of its last use, so both are set on every
    // borrow.
    view->SetIndex(itemIndex);
    view->SetRenderer(GetItemRenderer(model));
    return view;
}

void TQXGridDelegate::ReturnItemView(std::unique_ptr<TQXGridItemElement> view)
{
    (void)(Put(FRowGroupHeaderViews, view) || Put(FRowGroupFooterViews, view) || Put(FRowViews, view));
}

TQXBorrowedItemView::TQXBorrowedItemView(TQXGridDelegate &delegate, TQXGridItem *model, int itemIndex)
    : FDelegate(delegate), FView(delegate.BorrowItemView(model, itemIndex))
{
}

// Runs during unwinding too, so a throwing measure still gives the view back.
TQXBorrowedItemView::~TQXBorrowedItemView() { FDelegate.ReturnItemView(std::move(FView)); }

void TQXGridDelegate::ForgetColumn(const TQXGridColumn *column)
{
    // Only row and group footer views are told; pooled group header views are left as they are.
    for (const auto &row : FRowViews)
        row->ForgetColumn(column);
    for (const auto &row : FRowGroupFooterViews)
        row->ForgetColumn(column);
}

// --- The filter selector ----------------------------------------------------------------------------

void TQXGridDelegate::ShowFilterSelector(TQXSprite *filterTarget)
{
    // The selector is rebuilt whenever its widget is gone (the grid may have destroyed it); a
    // factory that makes none leaves nothing to show and is asked again on the next call.
    if (!FFilterSelectorWidget) {
        FFilterSelector = CreateFilterSelector();
        if (!FFilterSelector)
            return;
        FFilterSelectorWidget = FFilterSelector->GetWidget();
        FFilterSelectorWidget->hide();
        QPointer<TQXGridView> grid(FOwner);
        // The grid is captured through a guarded pointer so the callbacks do nothing once the grid
        // is destroyed; while open, the grid routes input to the list widget.
        FFilterSelector->OnDropDown = [this, grid] {
            if (grid && FFilterSelectorWidget)
                grid->SetInList(FFilterSelectorWidget);
        };
        FFilterSelector->OnCloseUp = [grid] {
            if (grid)
                grid->SetInList(nullptr);
        };
    }
    // Each call drops down again with the grid's current filtering options.
    FFilterSelector->DropDown(filterTarget, FOwner->GetFilteringOptions());
}

void TQXGridDelegate::HideFilterSelector()
{
    // Nil when the selector was never made or its widget is destroyed, so closing then does
    // nothing.
    if (IQXGridFilterSelector *selector = GetFilterSelector())
        selector->CloseUp();
}

// --- Regions, heads and feet, items ----------------------------------------------------------------

IQXGridRenderer *TQXGridDelegate::GetEmptyRenderer() const { return OverrideOr<TQXEmptyBodyRenderer>(FEmptyRenderer, "defEmptyRenderer"); }
IQXGridRenderer *TQXGridDelegate::GetFixedBodyRenderer() const { return OverrideOr<TQXGridFixedBodyRenderer>(FFixedBodyRenderer, "defFixedBodyRenderer"); }
IQXGridRenderer *TQXGridDelegate::GetBodyRenderer() const { return OverrideOr<TQXGridBodyRenderer>(FBodyRenderer, "defBodyRenderer"); }
IQXGridRenderer *TQXGridDelegate::GetIndicatorRenderer() const { return OverrideOr<TQXGridIndicatorRenderer>(FIndicatorRenderer, "defIndicatorRenderer"); }
IQXGridRenderer *TQXGridDelegate::GetStatesBarRenderer() const { return OverrideOr<TQXStatesBarRenderer>(FStatesBarRenderer, "defStatesBarRenderer"); }
IQXGridRenderer *TQXGridDelegate::GetCheckBarRenderer() const { return OverrideOr<TQXCheckBarRenderer>(FCheckBarRenderer, "defCheckBarRenderer"); }
IQXGridRenderer *TQXGridDelegate::GetHeaderRenderer() const { return OverrideOr<TQXGridHeaderRenderer>(FHeaderRenderer, "defHeaderRenderer"); }
// Shares its name string with the header renderer but is a distinct default instance of its own
// class; the fixed footer below does the same.
IQXGridRenderer *TQXGridDelegate::GetFixedHeaderRenderer() const { return OverrideOr<TQXGridFixedHeaderRenderer>(FFixedHeaderRenderer, "defHeaderRenderer"); }
IQXGridRenderer *TQXGridDelegate::GetFooterRenderer() const { return OverrideOr<TQXGridFooterRenderer>(FFooterRenderer, "defFooterRenderer"); }
IQXGridRenderer *TQXGridDelegate::GetFixedFooterRenderer() const { return OverrideOr<TQXGridFixedFooterRenderer>(FFixedFooterRenderer, "defFooterRenderer"); }
IQXGridItemRenderer *TQXGridDelegate::GetRowRenderer() const { return OverrideOr<TQXGridRowRenderer>(FRowRenderer, "defRowRenderer"); }
IQXGridItemRenderer *TQXGridDelegate::GetRowGroupHeaderRenderer() const { return OverrideOr<TQXGridRowGroupHeaderRenderer>(FRowGroupHeaderRenderer, "defRowGroupHeaderRenderer"); }
IQXGridItemRenderer *TQXGridDelegate::GetRowGroupFooterRenderer() const { return OverrideOr<TQXGridRowGroupFooterRenderer>(FRowGroupFooterRenderer, "defRowGroupFooterRenderer"); }
IQXGridObjectRenderer *TQXGridDelegate::GetIndicatorHeadRenderer() const { return OverrideOr<TQXIndicatorHeadRenderer>(FIndicatorHeadRenderer, "defIndicatorHeadRenderer"); }
IQXGridObjectRenderer *TQXGridDelegate::GetStatesBarHeadRenderer() const { return OverrideOr<TQXStatesBarHeadRenderer>(FStatesBarHeadRenderer, "defStatesBarHeadRenderer"); }
IQXGridObjectRenderer *TQXGridDelegate::GetCheckBarHeadRenderer() const { return OverrideOr<TQXCheckBarHeadRenderer>(FCheckBarHeadRenderer, "defCheckBarHeadRenderer"); }
IQXGridObjectRenderer *TQXGridDelegate::GetIndicatorFootRenderer() const { return OverrideOr<TQXIndicatorFootRenderer>(FIndicatorFootRenderer, "defIndicatorFootRenderer"); }
IQXGridObjectRenderer *TQXGridDelegate::GetStatesBarFootRenderer() const { return OverrideOr<TQXStatesBarFootRenderer>(FStatesBarFootRenderer, "defStatesBarFootRenderer"); }
IQXGridObjectRenderer *TQXGridDelegate::GetCheckBarFootRenderer() const { return OverrideOr<TQXCheckBarFootRenderer>(FCheckBarFootRenderer, "defCheckBarFootRenderer"); }

// --- Cells of the parts ---------------------------------------------------------------------------------

TQXGridCellRenderer *TQXGridDelegate::GetIndicatorCellRenderer() const { return OverrideOr<TQXGridIndicatorCellRenderer>(FIndicatorCellRenderer); }
TQXGridCellRenderer *TQXGridDelegate::GetStatesCellRenderer() const { return OverrideOr<TQXGridStatesCellRenderer>(FStatesCellRenderer); }
TQXGridCellRenderer *TQXGridDelegate::GetCheckCellRenderer() const { return OverrideOr<TQXGridCheckCellRenderer>(FCheckCellRenderer); }
TQXGridCellRenderer *TQXGridDelegate::GetHeaderCellRenderer() const { return OverrideOr<TQXGridHeaderCellRenderer>(FHeaderCellRenderer); }
TQXGridCellRenderer *TQXGridDelegate::GetHeaderCellHoverRenderer() const { return OverrideOr<TQXGridHeaderCellHoverRenderer>(FHeaderCellHoverRenderer); }
TQXGridCellRenderer *TQXGridDelegate::GetFooterCellRenderer() const { return OverrideOr<TQXGridFooterCellRenderer>(FFooterCellRenderer); }
TQXGridCellRenderer *TQXGridDelegate::GetDataCellRenderer() const { return OverrideOr<TQXGridDataCellRenderer>(FDataCellRenderer); }
TQXGridCellRenderer *TQXGridDelegate::GetDataGroupCellRenderer() const { return OverrideOr<TQXGridDataGroupCellRenderer>(FDataGroupCellRenderer); }
TQXGridCellRenderer *TQXGridDelegate::GetRowGroupHeaderCellRenderer() const { return OverrideOr<TQXGridRowGroupHeaderCellRenderer>(FRowGroupHeaderCellRenderer); }
TQXGridCellRenderer *TQXGridDelegate::GetRowGroupFooterCellRenderer() const { return OverrideOr<TQXGridRowGroupFooterCellRenderer>(FRowGroupFooterCellRenderer); }

// --- By item and by cell ---------------------------------------------------------------------------------

IQXGridItemRenderer *TQXGridDelegate::GetItemRenderer(TQXGridItem *item) const
{
    // A nil item fails every cast and raises with "nil" as its class name.
    if (dynamic_cast<const TQXGridRow *>(item) != nullptr)
        return GetRowRenderer();
    if (dynamic_cast<const TQXGridGroupItem *>(item) != nullptr)
        return GetRowGroupHeaderRenderer();
    if (dynamic_cast<const TQXGridGroupFooter *>(item) != nullptr)
        return GetRowGroupFooterRenderer();
    throw Exception(QStringLiteral("Unknown item type: ") + ClassNameOf(item));
}

TQXGridCellRenderer *TQXGridDelegate::GetCellRenderer(const TQXGridCellIndex &index) const
{
    // A data column's own renderer takes precedence; callers must handle the nil answer for
    // columns that are neither data columns nor column groups.
    if (const TQXGridDataColumn *column = index.GetDataColumn()) {
        TQXGridCellRenderer *own = column->GetRenderer();
        return own != nullptr ? own : GetDataCellRenderer();
    }
    if (qobject_cast<const TQXGridColumnGroup *>(index.Column) != nullptr)
        return GetDataGroupCellRenderer();
    return nullptr;
}

TQXGridCellEditor *TQXGridDelegate::GetCellEditor(const TQXGridCellIndex &index)
{
    const TQXGridDataColumn *column = index.GetDataColumn();
    if (column == nullptr)
        return nullptr;
    if (TQXGridCellEditor *own = column->GetEditor())
        return own;
    // The base factory makes none, so the field stays null and the factory is asked again on each
    // request; a default the grid destroys is likewise remade.
    if (!FDefCellEditor)
        FDefCellEditor = CreateDefaultCellEditor();
    return FDefCellEditor;
}

TQXGridCellButtonRenderer *TQXGridDelegate::GetCellButtonRenderer(const TQXGridCellIndex &index)
{
    // Any missing link in column, renderer and button renderer falls through to this delegate's
    // default.
    if (const TQXGridDataColumn *column = index.GetDataColumn())
        if (const TQXGridCellRenderer *renderer = column->GetRenderer())
            if (TQXGridCellButtonRenderer *own = renderer->GetButtonRenderer())
                return own;
    if (!FDefCellButtonRenderer)
        FDefCellButtonRenderer = std::make_unique<TQXGridDefaultButtonRenderer>(QStringLiteral("defCellButtonRendeerer"));
    return FDefCellButtonRenderer.get();
}

TQXGridCellButtonRenderer *TQXGridDelegate::GetEditButtonRenderer(const TQXGridCellIndex &index)
{
    // A column that is no data column has no editor, so its glyph becomes ButtonCombo.
    const TQXGridCellEditor *editor = index.GetDataColumn() != nullptr ? GetCellEditor(index) : nullptr;
    if (editor != nullptr)
        if (TQXGridCellButtonRenderer *own = editor->GetButtonRenderer())
            return own;
    if (!FDefEditButtonRenderer)
        FDefEditButtonRenderer = std::make_unique<TQXGridEditButtonRenderer>(QStringLiteral("defEditButtonRendeerer"));
    // One instance serves every cell, so a pointer from an earlier request now shows the glyph of
    // the latest one; callers use it before asking for another cell.
    FDefEditButtonRenderer->SetButton(editor != nullptr ? editor->GetButton() : ButtonCombo);
    return FDefEditButtonRenderer.get();
}

} // namespace QXGrids
