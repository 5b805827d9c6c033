/*
 * Holds the grid's option groups. Each setter stores a value and, when Store reports a change,
 * tells the owning grid to refresh its view, to repaint or to clear its selections. Assign copies
 * another group's fields all at once and then notifies once. The selection, focus and hovering
 * groups keep ready-made brushes and pens for their masks, which MaskChanged rebuilds from colour
 * and alpha, starting in the constructor. Fixed columns and fixed rows each own two style bags
 * registered with the grid, and pass their counts and flags to the grid or its item source.
 */
#include "GridOptions.h"

#include "GridView.h"

#include <algorithm>

namespace QXGrids {

namespace {

// The alpha a colour is made with: options keep what they were given, drawing needs a byte.
quint8 AlphaByte(int alpha) { return quint8(std::clamp(alpha, 0, 255)); }

} // namespace

// Refresh goes through the grid's RefreshView, while Invalidate only asks for a repaint. The
// setters below pick one by what their value touches; mask and handle settings only repaint.
void TQXGridViewOptions::Refresh() { FOwner->RefreshView(); }
void TQXGridViewOptions::Invalidate() { FOwner->Invalidate(); }

// --- Display -------------------------------------------------------------------------------------

void TQXGridDisplayOptions::Assign(const TQXPersistent &source)
{
    // A source of another type goes to the base Assign. The default column width is kept by the
    // grid, not here, so it is copied through the setter. The other fields are copied directly,
    // and the grid is refreshed once at the end instead of once per field.
    const auto *other = dynamic_cast<const TQXGridDisplayOptions *>(&source);
    if (other == nullptr)
        return TQXGridViewOptions::Assign(source);
    FColumnMovable = other->FColumnMovable;
    FColumnResizable = other->FColumnResizable;
    SetDefaultColumnWidth(other->GetDefaultColumnWidth());
    FFitStyle = other->FFitStyle;
    FRowResizable = other->FRowResizable;
    FDefaultRowHeight = other->FDefaultRowHeight;
    FHeaderResizable = other->FHeaderResizable;
    FFooterResizable = other->FFooterResizable;
    FHScrollBar = other->FHScrollBar;
    FVScrollBar = other->FVScrollBar;
    Refresh();
}

int TQXGridDisplayOptions::GetDefaultColumnWidth() const { return FOwner->GetDefaultColumnWidth(); }
void TQXGridDisplayOptions::SetDefaultColumnWidth(int value) { FOwner->SetDefaultColumnWidth(value); }

void TQXGridDisplayOptions::SetFitStyle(TQXGridFitStyle value)
{
    // Refreshes only when Store returns true; the Store-based setters below follow the same
    // pattern.
    if (Store(FFitStyle, value))
        Refresh();
}

void TQXGridDisplayOptions::SetDefaultRowHeight(int value)
{
    // Negative heights are stored as 0, so setting -10 while the height is 0 leaves Store
    // comparing 0 with 0.
    if (Store(FDefaultRowHeight, std::max(value, 0)))
        Refresh();
}

void TQXGridDisplayOptions::SetHScrollBar(bool value)
{
    if (Store(FHScrollBar, value))
        Refresh();
}

void TQXGridDisplayOptions::SetVScrollBar(bool value)
{
    if (Store(FVScrollBar, value))
        Refresh();
}

// --- Selection ---------------------------------------------------------------------------------

TQXGridSelectOptions::TQXGridSelectOptions(TQXGridView *owner) : TQXGridViewOptions(owner) { MaskChanged(); }

void TQXGridSelectOptions::Assign(const TQXPersistent &source)
{
    // Copies mode, style and mask settings, then clears the selections, since a selection made
    // under the old mode or style may not fit the new one. It then rebuilds the mask brush and
    // pen, which also repaints.
    const auto *other = dynamic_cast<const TQXGridSelectOptions *>(&source);
    if (other == nullptr)
        return TQXGridViewOptions::Assign(source);
    FMode = other->FMode;
    FStyle = other->FStyle;
    FMaskColor = other->FMaskColor;
    FMaskAlpha = other->FMaskAlpha;
    FMaskBorderAlpha = other->FMaskBorderAlpha;
    FOwner->ClearSelections();
    MaskChanged();
}

// A selection made under other rules would not fit the new ones; the same value keeps it.
void TQXGridSelectOptions::SetMode(TQXGridSelectionMode value)
{
    // Only the selections are dropped; the mask is not rebuilt, since its colour and alphas are
    // untouched.
    if (Store(FMode, value))
        FOwner->ClearSelections();
}

void TQXGridSelectOptions::SetStyle(TQXGridSelectionStyle value)
{
    if (Store(FStyle, value))
        FOwner->ClearSelections();
}

void TQXGridSelectOptions::SetMaskColor(TQXColor value)
{
    // A new colour rebuilds both the brush and the pen, since both carry it.
    if (Store(FMaskColor, value))
        MaskChanged();
}

void TQXGridSelectOptions::SetMaskAlpha(int value)
{
    // Clamped before storing, so 300 is kept as 255 and -1 as 0; the mask is rebuilt only on a
    // real change.
    if (Store(FMaskAlpha, std::clamp(value, 0, 255)))
        MaskChanged();
}

void TQXGridSelectOptions::SetMaskBorderAlpha(int value)
{
    if (Store(FMaskBorderAlpha, std::clamp(value, 0, 255)))
        MaskChanged();
}

void TQXGridSelectOptions::MaskChanged()
{
    // The fill uses the mask alpha and the one-pixel pen uses the border alpha, both on the same
    // colour. The old brush and pen are freed as the new ones replace them. The constructor calls
    // this too, so both exist before any setter runs.
    FMaskFill = std::make_unique<TQXSolidBrush>(TQXColor(FMaskColor, AlphaByte(FMaskAlpha)));
    FMaskStroke = std::make_unique<TQXSolidPen>(TQXColor(FMaskColor, AlphaByte(FMaskBorderAlpha)), 1);
    Invalidate();
}

// --- Editing -------------------------------------------------------------------------------------

TQXGridEditOptions::TQXGridEditOptions(TQXGridView *owner)
    : TQXGridViewOptions(owner)
    , FDeleteRowsMessage(QStringLiteral("선택한 row들을 삭제하시겠습니까?"))
{
}

// Copies the flags and the delete prompt, but neither refreshes nor repaints the grid.
void TQXGridEditOptions::Assign(const TQXPersistent &source)
{
    const auto *other = dynamic_cast<const TQXGridEditOptions *>(&source);
    if (other == nullptr)
        return TQXGridViewOptions::Assign(source);
    FReadOnly = other->FReadOnly;
    FEditable = other->FEditable;
    FAppendable = other->FAppendable;
    FInsertable = other->FInsertable;
    FDeletable = other->FDeletable;
    FEditWhenFocused = other->FEditWhenFocused;
    FCommitWhenNoEdit = other->FCommitWhenNoEdit;
    FCommitWhenExitLastCell = other->FCommitWhenExitLastCell;
    FCrossWhenExitLastCell = other->FCrossWhenExitLastCell;
    FValidateOnEdited = other->FValidateOnEdited;
    FHintOnError = other->FHintOnError;
    FDeleteRowsMessage = other->FDeleteRowsMessage;
    FDeleteRowsConfirm = other->FDeleteRowsConfirm;
    FEditWhenClickFocused = other->FEditWhenClickFocused;
}

// --- Sorting -------------------------------------------------------------------------------------

void TQXGridSortingOptions::Assign(const TQXPersistent &source)
{
    const auto *other = dynamic_cast<const TQXGridSortingOptions *>(&source);
    if (other == nullptr)
        return TQXGridViewOptions::Assign(source);
    // Enabled and style are copied along with the handle settings, and the one Refresh at the end
    // covers them all, although the handle setters on their own would only repaint.
    FEnabled = other->FEnabled;
    FStyle = other->FStyle;
    FHandleVisible = other->FHandleVisible;
    FHandleColor = other->FHandleColor;
    FHandleNoneColor = other->FHandleNoneColor;
    Refresh();
}

void TQXGridSortingOptions::SetEnabled(bool value)
{
    if (Store(FEnabled, value))
        Refresh();
}

void TQXGridSortingOptions::SetStyle(TQXGridSortStyle value)
{
    if (Store(FStyle, value))
        Refresh();
}

void TQXGridSortingOptions::SetHandleVisible(bool value)
{
    // Handle visibility and colours only repaint; enabling and the sort style go through Refresh.
    if (Store(FHandleVisible, value))
        Invalidate();
}

void TQXGridSortingOptions::SetHandleColor(TQXColor value)
{
    if (Store(FHandleColor, value))
        Invalidate();
}

void TQXGridSortingOptions::SetHandleNoneColor(TQXColor value)
{
    if (Store(FHandleNoneColor, value))
        Invalidate();
}

// --- Filtering -----------------------------------------------------------------------------------

void TQXGridFilteringOptions::Assign(const TQXPersistent &source)
{
    // Copies the enabled flag, the handle settings and the drop-down count, then refreshes once.
    const auto *other = dynamic_cast<const TQXGridFilteringOptions *>(&source);
    if (other == nullptr)
        return TQXGridViewOptions::Assign(source);
    FEnabled = other->FEnabled;
    FAlwaysHandleVisible = other->FAlwaysHandleVisible;
    FHandleColor = other->FHandleColor;
    FHandleBorderColor = other->FHandleBorderColor;
    FDropDownCount = other->FDropDownCount;
    Refresh();
}

void TQXGridFilteringOptions::SetEnabled(bool value)
{
    if (Store(FEnabled, value))
        Refresh();
}

void TQXGridFilteringOptions::SetAlwaysHandleVisible(bool value)
{
    // Like the handle colours, this only repaints; only enabling filtering refreshes the view.
    if (Store(FAlwaysHandleVisible, value))
        Invalidate();
}

void TQXGridFilteringOptions::SetHandleColor(TQXColor value)
{
    if (Store(FHandleColor, value))
        Invalidate();
}

void TQXGridFilteringOptions::SetHandleBorderColor(TQXColor value)
{
    if (Store(FHandleBorderColor, value))
        Invalidate();
}

// --- Grouping ------------------------------------------------------------------------------------

QString TQXGridGroupingOptions::DefaultPrompt()
{
    return QStringLiteral("컬럼 헤더를 이 곳으로 끌어다 놓으면 그 컬럼으로 그룹핑합니다.");
}

void TQXGridGroupingOptions::Assign(const TQXPersistent &source)
{
    const auto *other = dynamic_cast<const TQXGridGroupingOptions *>(&source);
    if (other == nullptr)
        return TQXGridViewOptions::Assign(source);
    // Changed(true) tells the grid that the grouping options changed and also refreshes the view.
    FEnabled = other->FEnabled;
    FPrompt = other->FPrompt;
    FExpaneded = other->FExpaneded;
    FSummarizing = other->FSummarizing;
    Changed(true);
}

void TQXGridGroupingOptions::Changed(bool refresh)
{
    // The grid hears of every grouping change, but the view is refreshed only when asked. Enabling
    // and the prompt refresh, while the expanded and summarizing flags only notify.
    FOwner->GroupingOptionsChanged();
    if (refresh)
        Refresh();
}

void TQXGridGroupingOptions::SetEnabled(bool value)
{
    if (Store(FEnabled, value))
        Changed(true);
}

void TQXGridGroupingOptions::SetPrompt(const QString &value)
{
    if (Store(FPrompt, value))
        Changed(true);
}

void TQXGridGroupingOptions::SetExpaneded(bool value)
{
    if (Store(FExpaneded, value))
        Changed(false);
}

void TQXGridGroupingOptions::SetSummarizing(bool value)
{
    if (Store(FSummarizing, value))
        Changed(false);
}

// --- Focus and hovering --------------------------------------------------------------------------

TQXGridFocusOptions::TQXGridFocusOptions(TQXGridView *owner) : TQXGridViewOptions(owner) { MaskChanged(); }

void TQXGridFocusOptions::Assign(const TQXPersistent &source)
{
    const auto *other = dynamic_cast<const TQXGridFocusOptions *>(&source);
    if (other == nullptr)
        return TQXGridViewOptions::Assign(source);
    // MaskChanged rebuilds the pen and repaints, which also shows the copied visibility.
    FMaskVisible = other->FMaskVisible;
    FMaskColor = other->FMaskColor;
    FMaskAlpha = other->FMaskAlpha;
    MaskChanged();
}

void TQXGridFocusOptions::SetMaskVisible(bool value)
{
    // Visibility only repaints; the pen's colour and alpha are unchanged, so it is not rebuilt.
    if (Store(FMaskVisible, value))
        Invalidate();
}

void TQXGridFocusOptions::SetMaskColor(TQXColor value)
{
    if (Store(FMaskColor, value))
        MaskChanged();
}

void TQXGridFocusOptions::SetMaskAlpha(int value)
{
    // Stored unclamped, unlike the selection alphas. AlphaByte clamps when the pen is built, so a
    // value of 300 is kept as 300 but draws as 255.
    if (Store(FMaskAlpha, value))
        MaskChanged();
}

void TQXGridFocusOptions::MaskChanged()
{
    // A two-pixel pen, where the selection and hover masks use one pixel.
    FMaskStroke = std::make_unique<TQXSolidPen>(TQXColor(FMaskColor, AlphaByte(FMaskAlpha)), 2);
    Invalidate();
}

TQXGridHoveringOptions::TQXGridHoveringOptions(TQXGridView *owner) : TQXGridViewOptions(owner) { MaskChanged(); }

void TQXGridHoveringOptions::Assign(const TQXPersistent &source)
{
    const auto *other = dynamic_cast<const TQXGridHoveringOptions *>(&source);
    if (other == nullptr)
        return TQXGridViewOptions::Assign(source);
    // MaskChanged repaints with the new mask, and Refresh follows because the copied enabled flag
    // goes through the view refresh, as in SetEnabled.
    FEnabled = other->FEnabled;
    FMaskVisible = other->FMaskVisible;
    FMaskColor = other->FMaskColor;
    FMaskAlpha = other->FMaskAlpha;
    MaskChanged();
    Refresh();
}

void TQXGridHoveringOptions::SetEnabled(bool value)
{
    // Turning hovering on or off refreshes the view; the mask settings below only repaint.
    if (Store(FEnabled, value))
        Refresh();
}

void TQXGridHoveringOptions::SetMaskVisible(bool value)
{
    if (Store(FMaskVisible, value))
        Invalidate();
}

void TQXGridHoveringOptions::SetMaskColor(TQXColor value)
{
    if (Store(FMaskColor, value))
        MaskChanged();
}

void TQXGridHoveringOptions::SetMaskAlpha(int value)
{
    if (Store(FMaskAlpha, value))
        MaskChanged();
}

void TQXGridHoveringOptions::MaskChanged()
{
    // The fill and the one-pixel pen share one colour and one alpha, unlike the selection mask,
    // which has a separate border alpha.
    const TQXColor color(FMaskColor, AlphaByte(FMaskAlpha));
    FMaskFill = std::make_unique<TQXSolidBrush>(color);
    FMaskStroke = std::make_unique<TQXSolidPen>(color, 1);
    Invalidate();
}

// --- Fixed columns and rows ------------------------------------------------------------------------

TQXGridFixedCols::TQXGridFixedCols(TQXGridView *grid)
    : FGrid(grid)
    , FStyles(std::make_unique<TQXGridViewStyles>(nullptr, QStringLiteral("fixedColStyles")))
    , FBarStyles(std::make_unique<TQXGridViewStyles>(nullptr, QStringLiteral("fixedColBarStyles")))
{
    // Both bags are registered here and unregistered in the destructor, so the grid's style
    // listener sees them for the object's whole life.
    FGrid->RegisterStyles(FStyles.get());
    FGrid->RegisterStyles(FBarStyles.get());
}

TQXGridFixedCols::~TQXGridFixedCols()
{
    FGrid->UnregisterStyles(FStyles.get());
    FGrid->UnregisterStyles(FBarStyles.get());
}

void TQXGridFixedCols::Assign(const TQXPersistent &source)
{
    const auto *other = dynamic_cast<const TQXGridFixedCols *>(&source);
    // Not an option group, so an unmatched source goes to TQXPersistent::Assign. The other's style
    // values are copied into this object's own bags, which stay registered.
    if (other == nullptr)
        return TQXPersistent::Assign(source);
    FCount = other->FCount;
    FFocusable = other->FFocusable;
    FEditable = other->FEditable;
    FBarWidth = other->FBarWidth;
    FStyles->Assign(*other->FStyles);
    FBarStyles->Assign(*other->FBarStyles);
    FGrid->RefreshView();
}

void TQXGridFixedCols::SetCount(int value)
{
    // Negative counts become 0, and an unchanged count refreshes nothing.
    value = std::max(value, 0);
    if (FCount == value)
        return;
    FCount = value;
    FGrid->RefreshView();
}

void TQXGridFixedCols::SetFocusable(bool value)
{
    if (FFocusable == value)
        return;
    FFocusable = value;
    FGrid->RefreshView();
}

void TQXGridFixedCols::SetBarWidth(int value)
{
    value = std::max(value, 0);
    if (FBarWidth == value)
        return;
    FBarWidth = value;
    FGrid->RefreshView();
}

void TQXGridFixedCols::SetStyles(const TQXGridViewStyles &value)
{
    FStyles->Assign(value);
    StylesAssigned();
}

void TQXGridFixedCols::SetBarStyles(const TQXGridViewStyles &value)
{
    FBarStyles->Assign(value);
    StylesAssigned();
}

void TQXGridFixedCols::StylesAssigned()
{
    // A style change shows only when the grid has fixed columns, so otherwise the refresh is
    // skipped.
    if (FGrid->HasFixedColumns())
        FGrid->RefreshView();
}

TQXGridFixedRows::TQXGridFixedRows(TQXGridView *grid)
    : FGrid(grid)
    , FStyles(std::make_unique<TQXGridViewStyles>(nullptr, QStringLiteral("fixedRowStyles")))
    , FBarStyles(std::make_unique<TQXGridViewStyles>(nullptr, QStringLiteral("fixedRowBarStyles")))
{
    FGrid->RegisterStyles(FStyles.get());
    FGrid->RegisterStyles(FBarStyles.get());
}

TQXGridFixedRows::~TQXGridFixedRows()
{
    FGrid->UnregisterStyles(FStyles.get());
    FGrid->UnregisterStyles(FBarStyles.get());
}

void TQXGridFixedRows::Assign(const TQXPersistent &source)
{
    const auto *other = dynamic_cast<const TQXGridFixedRows *>(&source);
    // After copying, the item source is given the new count and flags, and then the grid resets
    // its items.
    if (other == nullptr)
        return TQXPersistent::Assign(source);
    FCount = other->FCount;
    FExceptFromFiltering = other->FExceptFromFiltering;
    FExceptFromSorting = other->FExceptFromSorting;
    FFocusable = other->FFocusable;
    FEditable = other->FEditable;
    FBarHeight = other->FBarHeight;
    FStyles->Assign(*other->FStyles);
    FBarStyles->Assign(*other->FBarStyles);
    ApplyToItemSource();
    FGrid->ResetItems();
}

void TQXGridFixedRows::ApplyToItemSource() const
{
    // The except flags are passed negated, so an ExceptFromSorting of true sends false as the
    // second flag. With no item source attached, nothing is sent.
    if (TQXGridItemProvider *source = FGrid->GetItemSource())
        source->SetFixed(FCount, !FExceptFromSorting, !FExceptFromFiltering);
}

void TQXGridFixedRows::SetCount(int value)
{
    value = std::max(value, 0);
    if (FCount == value)
        return;
    FCount = value;
    // Only the item source is told; unlike Assign and the except setters, this does not reset the
    // items.
    ApplyToItemSource();
}

void TQXGridFixedRows::SetFocusable(bool value)
{
    if (FFocusable == value)
        return;
    FFocusable = value;
    ApplyToItemSource();
}

void TQXGridFixedRows::SetExceptFromFiltering(bool value)
{
    // No equality check here: each call stores the value, re-sends it to the item source and
    // resets the items, even when the value is unchanged.
    FExceptFromFiltering = value;
    ApplyToItemSource();
    FGrid->ResetItems();
}

void TQXGridFixedRows::SetExceptFromSorting(bool value)
{
    FExceptFromSorting = value;
    ApplyToItemSource();
    FGrid->ResetItems();
}

void TQXGridFixedRows::SetBarHeight(int value)
{
    value = std::max(value, 0);
    if (FBarHeight == value)
        return;
    FBarHeight = value;
    // The bar height and the fixed rows' styles matter only while fixed rows are shown, so
    // RefreshWhenShown skips the refresh otherwise.
    RefreshWhenShown();
}

void TQXGridFixedRows::SetStyles(const TQXGridViewStyles &value)
{
    FStyles->Assign(value);
    RefreshWhenShown();
}

void TQXGridFixedRows::SetBarStyles(const TQXGridViewStyles &value)
{
    FBarStyles->Assign(value);
    RefreshWhenShown();
}

void TQXGridFixedRows::RefreshWhenShown()
{
    if (FGrid->HasFixedRows())
        FGrid->RefreshView();
}

} // namespace QXGrids
