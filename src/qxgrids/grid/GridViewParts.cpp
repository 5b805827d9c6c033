// TQXGridView: its parts, option groups, style bags and runtimes, and how the bags are linked
// before anything is measured or drawn. Sections: creation · styles and the sheet · linking ·
// part notices · check marks.
#include "GridView.h"
#include "GridView_p.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/styles/StyleSheet.h>

#include <QScopedValueRollback>

namespace QXGrids {

// --- Creation ----------------------------------------------------------------------------------------

// In the order the parts depend on each other: the listener every part registers its bags
// with, the parts, the option groups, the grid's own bag, the runtimes.
void TQXGridView::CreateParts()
{
    FStylesListener = std::make_unique<StylesListener>(*this);
    FSheetListener = std::make_unique<SheetListener>(*this);
    FIndicator = std::make_unique<TQXGridIndicator>(this);
    FStatesBar = std::make_unique<TQXGridStatesBar>(this);
    FCheckBar = std::make_unique<TQXGridCheckBar>(this);
    FHeader = std::make_unique<TQXGridHeader>(this);
    FFooter = std::make_unique<TQXGridFooter>(this);
    FPanel = std::make_unique<TQXGridPanel>(this);
    FEditBar = std::make_unique<TQXGridEditBar>(this);
    FBody = std::make_unique<TQXGridBody>(this);
    FRowGroup = std::make_unique<TQXGridRowGroup>(this);
    FDisplayOptions = std::make_unique<TQXGridDisplayOptions>(this);
    FSelectOptions = std::make_unique<TQXGridSelectOptions>(this);
    FFocusOptions = std::make_unique<TQXGridFocusOptions>(this);
    FEditOptions = std::make_unique<TQXGridEditOptions>(this);
    FHoveringOptions = std::make_unique<TQXGridHoveringOptions>(this);
    FSortingOptions = std::make_unique<TQXGridSortingOptions>(this);
    FFilteringOptions = std::make_unique<TQXGridFilteringOptions>(this);
    FGroupingOptions = std::make_unique<TQXGridGroupingOptions>(this);
    FFixedCols = std::make_unique<TQXGridFixedCols>(this);
    FFixedRows = std::make_unique<TQXGridFixedRows>(this);
    FStyles = std::make_unique<TQXGridViewStyles>(nullptr, QStringLiteral("Default Styles"));
    RegisterStyles(FStyles.get());
    FHintManager = std::make_unique<TQXGridHintManager>(this);
}

// The reverse of CreateParts; every part unregisters its bags while the listener still lives.
void TQXGridView::DestroyParts()
{
    SetStyleSheet(nullptr);
    FHintManager.reset();
    FClipboardManager.reset();
    if (FStyles)
        UnregisterStyles(FStyles.get());
    FStyles.reset();
    FFixedRows.reset();
    FFixedCols.reset();
    FGroupingOptions.reset();
    FFilteringOptions.reset();
    FSortingOptions.reset();
    FHoveringOptions.reset();
    FFocusOptions.reset();
    FEditOptions.reset();
    FSelectOptions.reset();
    FDisplayOptions.reset();
    FRowGroup.reset();
    FBody.reset();
    FEditBar.reset();
    FPanel.reset();
    FFooter.reset();
    FHeader.reset();
    FCheckBar.reset();
    FStatesBar.reset();
    FIndicator.reset();
}

// --- Styles and the sheet ------------------------------------------------------------------------------

void TQXGridView::SetStyles(const TQXGridViewStyles &value)
{
    FStyles->Assign(value);
    RefreshView();
}

void TQXGridView::SetStyleSheet(TQXGridStyleSheet *value)
{
    if (FStyleSheet == value)
        return;
    if (FStyleSheet)
        FStyleSheet->RemoveListener(FSheetListener.get());
    FStyleSheet = value;
    if (FStyleSheet)
        FStyleSheet->AddListener(FSheetListener.get());
    StyleSheetChanged();
}

void TQXGridView::RegisterStyles(TQXGridStyleBag *bag)
{
    if (bag == nullptr)
        throw EArgumentNilException(QStringLiteral("styles is nil"));
    bag->AddListener(FStylesListener.get());
}

void TQXGridView::UnregisterStyles(TQXGridStyleBag *bag)
{
    if (bag == nullptr)
        throw EArgumentNilException(QStringLiteral("styles is nil"));
    bag->RemoveListener(FStylesListener.get());
}

void TQXGridView::DoStyleChanged(TQXGridStyleBag *, TQXGridViewStyleEntry) { RefreshView(); }
void TQXGridView::StyleSheetChanged() { RefreshView(); }

// --- Linking -----------------------------------------------------------------------------------------

namespace {

void Link(TQXGridViewStyles *styles, TQXGridStyleBag *defaults, TQXGridStyleBag *parent)
{
    if (styles->GetDefault() != defaults)
        styles->SetDefault(defaults);
    if (styles->GetParent() != parent)
        styles->SetParent(parent);
}

} // namespace

// Defaults come from the sheet (the default sheet without one of the grid's), parents from the
// grid's own bag: a value set on the grid beats the sheet's region defaults, and a value set on
// a part beats both. Setting a link does not notify, so linking on every paint costs nothing
// but the pointer writes.
void TQXGridView::LinkStyles()
{
    TQXGridStyleSheet *sheet = FStyleSheet ? FStyleSheet.data() : TQXGridStyleSheet::Default();
    TQXGridStyleBag *grid = FStyles.get();
    Link(FStyles.get(), &sheet->GetStyles(), nullptr);
    Link(FPanel->GetStyles(), &sheet->GetPanel(), grid);
    Link(FBody->GetStyles(), &sheet->GetBody(), grid);
    Link(FBody->GetEmptyStyles(), &sheet->GetBodyEmpty(), grid);
    Link(FFixedCols->GetStyles(), &sheet->GetFixedCols(), grid);
    Link(FFixedCols->GetBarStyles(), &sheet->GetFixedColsBar(), grid);
    Link(FFixedRows->GetStyles(), &sheet->GetFixedRows(), grid);
    Link(FFixedRows->GetBarStyles(), &sheet->GetFixedRowsBar(), grid);
    Link(FHeader->GetStyles(), &sheet->GetHeader(), grid);
    Link(FHeader->GetGroupStyles(), &sheet->GetHeaderGroup(), grid);
    Link(FFooter->GetStyles(), &sheet->GetFooter(), grid);
    Link(FEditBar->GetStyles(), nullptr, grid);
    Link(FIndicator->GetStyles(), &sheet->GetIndicator(), grid);
    Link(FCheckBar->GetStyles(), &sheet->GetCheckBar(), grid);
    Link(FStatesBar->GetStyles(), &sheet->GetStatesBar(), grid);
    Link(FRowGroup->GetHeaderStyles(), &sheet->GetRowGroupHeader(), grid);
    Link(FRowGroup->GetFooterStyles(), &sheet->GetRowGroupFooter(), grid);
    for (TQXGridBar *bar : {static_cast<TQXGridBar *>(FIndicator.get()), static_cast<TQXGridBar *>(FStatesBar.get()),
                            static_cast<TQXGridBar *>(FCheckBar.get())}) {
        Link(bar->GetHeadStyles(), nullptr, FHeader->GetStyles());
        Link(bar->GetFootStyles(), nullptr, FFooter->GetStyles());
    }
    FBody->GetDynamicStyles()->Prepare();

    LinkColumnStyles(*FRootGroup, TQXGridColumnStyleParents{FFixedCols->GetStyles(), FBody->GetStyles(),
                                                           FHeader->GetStyles(), FFooter->GetStyles(),
                                                           FFixedCols->GetCount()});
    for (TQXGridRowGroupLevel *level : *FRowGroup->GetLevels()) {
        Link(level->GetStyles(), nullptr, FRowGroup->GetHeaderStyles());
        Link(level->GetFooterStyles(), nullptr, FRowGroup->GetFooterStyles());
    }
}

// --- Part notices ------------------------------------------------------------------------------------

void TQXGridView::VisualObjectChanged(TQXGridVisualObject *) { RefreshView(); }
void TQXGridView::RowGroupOptionsChanged() { RefreshView(); }
void TQXGridView::RowGroupLevelsChanged() { RefreshView(); }

bool TQXGridView::HasFixedColumns() const { return FFixedCols->GetCount() > 0 && GetVisibleColumnCount() > 0; }
bool TQXGridView::HasFixedRows() const { return FItemProvider != nullptr && FItemProvider->GetFixedCount() > 0; }

void TQXGridView::ResetItems()
{
    if (FItemProvider)
        FItemProvider->ResetItems();
}

// --- Check marks -------------------------------------------------------------------------------------

void TQXGridView::InvalidateCheckBar() { Invalidate(); }

void TQXGridView::CheckAllItems(bool check)
{
    if (FItemProvider == nullptr)
        return;
    BeginUpdate();
    try {
        for (int i = 0, n = FItemProvider->GetItemCount(); i < n; ++i)
            FItemProvider->CheckItem(i, check);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    Invalidate();
}

// The marks are reset without a refresh notice, and never from within a reset: each changed
// mark still tells the grid (and OnCheckItem) once, and repaints only its row.
void TQXGridView::ResetCheckStates()
{
    TQXGridDataProvider *data = GetDataProvider();
    if (FItemProvider == nullptr || data == nullptr || IsLoading() || IsDesignTime() || FResettingChecks ||
        FCheckBar->GetResetField().isEmpty())
        return;
    const int field = data->GetFieldIndex(FCheckBar->GetResetField());
    if (field < 0)
        return;
    const QScopedValueRollback<bool> resetting(FResettingChecks, true);
    FItemProvider->ResetItemsChecked(field, false);
}

} // namespace QXGrids
