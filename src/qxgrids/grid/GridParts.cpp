/*
 * Implements the grid's visual parts: side bars, column header, footer, panel, body and row
 * groups, mainly as cell factories. Each GetCell, GetHeaderCell or GetFooterCell refills one cell
 * object owned by the part and returns its address, so a returned cell is only valid until the
 * next call on the same part. Styles for a cell are chained to a parent chosen per cell, and
 * summaries come from the grid's shared summary runtimes. The footer caches column summaries until
 * InvalidateSummaries drops them, and row group levels and style listeners forward each change to
 * the grid.
 */
#include "GridParts.h"

#include "Column.h"
#include "GridView.h"
#include "StyleLinks.h"

#include <algorithm>

namespace QXGrids {

// --- Bars --------------------------------------------------------------------------------------

TQXGridBar::TQXGridBar(TQXGridView *owner, const QString &name, bool visible, int minWidth)
    : TQXGridVisualObject(owner, name + QStringLiteral(" Styles"), visible)
    , FHeadStyles(MakeStyles(name + QStringLiteral(" Head Styles")))
    , FFootStyles(MakeStyles(name + QStringLiteral(" Foot Styles")))
{
    // Bars take their minimum size from the caller, unlike the header and footer, which set it to
    // 23, and the panel, which sets it to 35.
    FMinimumSize = minWidth;
}

TQXGridBar::~TQXGridBar()
{
    // Releases the two style objects made by MakeStyles in the constructor, pairing each
    // MakeStyles with a ReleaseStyles.
    ReleaseStyles(FHeadStyles);
    ReleaseStyles(FFootStyles);
}

void TQXGridIndicator::SetDisplayValue(TQXGridIndicatorValue value)
{
    // Returning early on an equal value skips Changed, so setting the same value again triggers no
    // update.
    if (FDisplayValue == value)
        return;
    FDisplayValue = value;
    Changed();
}

TQXGridIndicatorCell *TQXGridIndicator::GetCell(int itemIndex)
{
    TQXGridItem *item = FOwner->GetItem(itemIndex);
    FCell.Fill(FOwner->GetCell(itemIndex), item, FStyles.get());
    // A missing item reads as ItemNormal. Only a normal item at the grid's focused index becomes
    // ItemFocused: with focus on item 4 in normal state the cell gets ItemFocused, but item 4 in
    // ItemUpdating keeps ItemUpdating.
    TQXGridItemState state = item ? item->GetItemState() : ItemNormal;
    if (state == ItemNormal && item && FOwner->GetFocusedIndex().ItemIndex == itemIndex)
        state = ItemFocused;
    FCell.SetItemState(state);
    // Returns the same FCell every time; copy what you need before calling GetCell again.
    return &FCell;
}

TQXGridStatesCell *TQXGridStatesBar::GetCell(int itemIndex)
{
    FCell.Fill(FOwner->GetCell(itemIndex), FOwner->GetItem(itemIndex), FStyles.get());
    return &FCell;
}

void TQXGridCheckBar::SetResetField(const QString &value)
{
    // Only a real change invalidates the check bar; the same rule holds for SetShowAll.
    if (FResetField == value)
        return;
    FResetField = value;
    FOwner->InvalidateCheckBar();
}

void TQXGridCheckBar::SetShowAll(bool value)
{
    if (FShowAll == value)
        return;
    FShowAll = value;
    FOwner->InvalidateCheckBar();
}

void TQXGridCheckBar::CheckAll(bool check)
{
    // No equality check here: every call records the flag and asks the grid to check or uncheck
    // all items again.
    FAllChecked = check;
    FOwner->CheckAllItems(check);
}

void TQXGridCheckBar::Reset() { FOwner->ResetCheckStates(); }

TQXGridCheckCell *TQXGridCheckBar::GetCell(int itemIndex)
{
    FCell.Fill(FOwner->GetCell(itemIndex), FOwner->GetItem(itemIndex), FStyles.get());
    return &FCell;
}

// --- Header, footer, panel -------------------------------------------------------------------------

TQXGridHeader::TQXGridHeader(TQXGridView *owner)
    : TQXGridVisualObject(owner, QStringLiteral("Column Header Styles"), true)
    , FGroupStyles(MakeStyles(QStringLiteral("ColumnGroup Header Styles")))
{
    FMinimumSize = 23;
}

TQXGridHeader::~TQXGridHeader() { ReleaseStyles(FGroupStyles); }

TQXGridViewStyles *TQXGridHeader::GetGroupStyles() const
{
    // Reparented on every call, so the group styles always inherit from the grid's current styles;
    // this is why a const getter writes to them.
    FGroupStyles->SetParent(FOwner->GetStyles());
    return FGroupStyles.get();
}

void TQXGridHeader::SetGroupStyles(const TQXGridViewStyles &value)
{
    // Copies the value rather than adopting the object, then refreshes even when nothing differs.
    FGroupStyles->Assign(value);
    FOwner->RefreshView();
}

TQXGridHeaderCell *TQXGridHeader::GetCell(const TQXGridCellIndex &index)
{
    // Cells under a column use that column header's active styles; an index without a column uses
    // the group styles.
    TQXGridStyleBag *styles = index.Column ? static_cast<TQXGridStyleBag *>(index.Column->GetHeader()->GetActiveStyles())
                                           : GetGroupStyles();
    FCell.Fill(index, nullptr, styles);
    return &FCell;
}

TQXGridFooter::TQXGridFooter(TQXGridView *owner)
    : TQXGridVisualObject(owner, QStringLiteral("TQXGridFooter Styles"), false)
{
    FMinimumSize = 23;
}

TQXValue TQXGridFooter::GetSummary(TQXGridDataColumn *column)
{
    // Any of these cases yields an empty TQXValue without caching it, so the summary is computed
    // once the conditions no longer hold.
    if (column == nullptr || column->GetDataIndex() < 0 || column->GetFooter()->GetExpression().isEmpty() ||
        FOwner->GetItemSource() == nullptr || FOwner->IsDesignTime())
        return TQXValue();
    // Summaries are cached per column pointer until InvalidateSummaries; an empty result is cached
    // too, so it is not evaluated again.
    const auto kept = FSummaries.find(column);
    if (kept != FSummaries.end())
        return kept->second;
    // The runtime is shared across the grid and rebound to this column and the grid's data
    // provider before each evaluation.
    TQXColumnSummaryRuntime &runtime = FOwner->GetColumnSummaryRuntime();
    runtime.SetColumn(column, FOwner->GetDataProvider());
    const TQXValue value = column->GetFooter()->Evaluate(runtime);
    FSummaries.emplace(column, value);
    return value;
}

void TQXGridFooter::InvalidateSummaries(const TQXGridColumn *column)
{
    // A null column clears the whole cache; a column removes only its own entry.
    if (column == nullptr)
        FSummaries.clear();
    else
        FSummaries.erase(column);
}

QString TQXGridFooter::DisplayText(TQXGridDataColumn *column, const TQXValue &value, const TQXGridStyleBag &styles)
{
    if (column == nullptr)
        return QString();
    const TQXGridColumnFooter *footer = column->GetFooter();
    // At design time the footer shows its expression text, or its caption when no expression is
    // set, instead of evaluating anything.
    if (FOwner->IsDesignTime())
        return footer->GetExpression().isEmpty() ? footer->GetCaption() : footer->GetExpression();
    const QString numberFormat = styles.GetNumberFormat();
    QString text;
    // A number format wins even for an empty value; only without a format does an empty or null
    // value fall back to the caption, which is returned without prefix and postfix.
    if (!numberFormat.isEmpty())
        text = FormatWithNumberFormat(value, numberFormat);
    else if (value.IsEmptyOrNull())
        return footer->GetCaption();
    else
        text = value.AsString();
    return WithPrefixAndPostfix(text, styles);
}

TQXGridFooterCell *TQXGridFooter::GetCell(const TQXGridCellIndex &index)
{
    TQXGridDataColumn *column = index.GetDataColumn();
    TQXGridViewStyles *styles = FRuntimeStyles.get();
    // FRuntimeStyles is one scratch object reused for every cell, so clearing it first keeps one
    // cell's settings from leaking into the next; its parent is the column footer's styles, or the
    // footer's own styles when the index has no data column.
    styles->Clear();
    styles->SetParent(column ? column->GetFooter()->GetStyles() : FStyles.get());
    FCell.Fill(index, nullptr, styles);
    const TQXValue value = GetSummary(column);
    // The styles are set up before DisplayText, which reads the number format, prefix and postfix
    // from them.
    FCell.SetContent(value, DisplayText(column, value, *styles));
    return &FCell;
}

TQXGridPanel::TQXGridPanel(TQXGridView *owner)
    : TQXGridVisualObject(owner, QStringLiteral("TQXGridPanel Styles"), false)
{
    FMinimumSize = 35;
}

// --- Body ----------------------------------------------------------------------------------------

TQXGridBody::TQXGridBody(TQXGridView *owner)
    : TQXGridVisualObject(owner, QStringLiteral("bodyStyles"), true)
    , FEmptyStyles(MakeStyles(QStringLiteral("emptyBodyStyles")))
{
}

TQXGridBody::~TQXGridBody() { ReleaseStyles(FEmptyStyles); }

void TQXGridBody::SetEmptyStyles(const TQXGridViewStyles &value)
{
    // Copies the value and refreshes unconditionally, as the header's SetGroupStyles does.
    FEmptyStyles->Assign(value);
    FOwner->RefreshView();
}

void TQXGridBody::SetEmptyMessage(const QString &value)
{
    if (FEmptyMessage == value)
        return;
    FEmptyMessage = value;
    Changed();
}

TQXGridPartCell *TQXGridBody::GetCell(const TQXGridCellIndex &index)
{
    TQXGridItem *item = FOwner->GetItem(index.ItemIndex);
    TQXGridDataColumn *column = index.GetDataColumn();
    // An index without a data column gets the group cell, styled from its column if there is one,
    // else from the body styles.
    if (column == nullptr) {
        FGroupCell.Fill(index, item, index.Column ? index.Column->GetStyles() : FStyles.get());
        return &FGroupCell;
    }
    FDataCell.Fill(index, item, column->GetStyles());
    // Column errors show only on rows being updated or inserted; every other row gets an empty
    // error.
    const bool editing = item && (item->GetItemState() == ItemUpdating || item->GetItemState() == ItemInserting);
    FDataCell.SetError(editing ? column->GetError() : QString());
    // The cell styler runs only for rows with an item, using FDynamicStyles as its working styles
    // plus the grid's row and cell runtimes.
    if (item != nullptr)
        FDataCell.SetStyles(FOwner->GetCellStyler().CellStyles(FDataCell, column, &FDynamicStyles,
                                                               FOwner->GetDataRowRuntime(),
                                                               FOwner->GetDataCellRuntime()));
    return &FDataCell;
}

// --- Row groups ------------------------------------------------------------------------------------

TQXGridRowGroupLevel::TQXGridRowGroupLevel()
    : FStyles(std::make_unique<TQXGridViewStyles>(nullptr, QStringLiteral("rowGroupLevelStyles")))
    , FFooterStyles(std::make_unique<TQXGridViewStyles>(nullptr, QStringLiteral("rowGroupLevelFooterStyles")))
    , FStyleListener([this] { Changed(false); })
{
    // Both style objects start with no parent and report any change through the listener as
    // Changed(false).
    FStyles->AddListener(&FStyleListener);
    FFooterStyles->AddListener(&FStyleListener);
}

TQXGridRowGroupLevel::~TQXGridRowGroupLevel()
{
    // Unregisters the listener so neither style object keeps a pointer to it once this level is
    // gone.
    FStyles->RemoveListener(&FStyleListener);
    FFooterStyles->RemoveListener(&FStyleListener);
}

TQXGridView *TQXGridRowGroupLevel::GetGrid() const
{
    // A level not yet added to a collection has no grid and yields null.
    const auto *levels = static_cast<const TQXGridRowGroupLevels *>(GetCollection());
    return levels ? levels->GetGrid() : nullptr;
}

void TQXGridRowGroupLevel::SetLevel(int value)
{
    if (FLevel == value)
        return;
    FLevel = value;
    Changed(false);
}

void TQXGridRowGroupLevel::SetColumn(TQXGridColumn *value)
{
    if (FColumn == value)
        return;
    FColumn = value;
    Changed(false);
}

void TQXGridRowGroupLevel::SetMinHeight(int value)
{
    // Negative heights clamp to 0 before the comparison, so setting -5 on a level already at 0
    // counts as no change.
    value = std::max(value, 0);
    if (FMinHeight == value)
        return;
    FMinHeight = value;
    Changed(false);
}

// A change to any level, whichever item it is, is reported to the grid as a whole.
void TQXGridRowGroupLevels::Update(TQXCollectionItem *) { FGrid->RowGroupLevelsChanged(); }

TQXGridRowGroup::TQXGridRowGroup(TQXGridView *owner)
    : TQXGridObject(owner)
    , FRuntimeStyles(std::make_unique<TQXGridViewStyles>())
    , FLevels(owner)
    , FHeaderStyles(std::make_unique<TQXGridViewStyles>(nullptr, QStringLiteral("RowGroup Header Styles")))
    , FFooterStyles(std::make_unique<TQXGridViewStyles>(nullptr, QStringLiteral("RowGroup Footer Styles")))
    , FStyleListener([this] { OptionsChanged(); })
{
    FHeaderStyles->AddListener(&FStyleListener);
    FFooterStyles->AddListener(&FStyleListener);
}

TQXGridRowGroup::~TQXGridRowGroup()
{
    FHeaderStyles->RemoveListener(&FStyleListener);
    FFooterStyles->RemoveListener(&FStyleListener);
}

void TQXGridRowGroup::OptionsChanged() { FOwner->RowGroupOptionsChanged(); }

TQXGridRowGroupLevel *TQXGridRowGroup::GetLevel(int level) const
{
    // Out-of-range levels, negatives included, return null instead of failing.
    return level >= 0 && level < FLevels.Count() ? FLevels.Items(level) : nullptr;
}

void TQXGridRowGroup::SetHeaderStyles(const TQXGridViewStyles &value) { FHeaderStyles->Assign(value); }
void TQXGridRowGroup::SetFooterStyles(const TQXGridViewStyles &value) { FFooterStyles->Assign(value); }

namespace {

// File-local counterpart of the options' Store, taking the value by copy; true only when the field
// changed.
template <class T>
bool Store(T &field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void TQXGridRowGroup::SetHeadersVisible(bool value)
{
    if (Store(FHeadersVisible, value))
        OptionsChanged();
}

void TQXGridRowGroup::SetRowsVisible(bool value)
{
    if (Store(FRowsVisible, value))
        OptionsChanged();
}

void TQXGridRowGroup::SetLevelIndent(int value)
{
    // Clamped to 0..65535 before comparing: 70000 stores 65535, -3 stores 0, and setting 70000
    // when already at 65535 notifies nothing.
    if (Store(FLevelIndent, std::clamp(value, 0, 65535)))
        OptionsChanged();
}

void TQXGridRowGroup::SetExpandedStyle(TQXGridGroupExpandedStyle value)
{
    if (Store(FExpandedStyle, value))
        OptionsChanged();
}

void TQXGridRowGroup::SetCollapsedStyle(TQXGridGroupCollapsedStyle value)
{
    if (Store(FCollapsedStyle, value))
        OptionsChanged();
}

TQXGridRowGroupHeaderCell *TQXGridRowGroup::GetHeaderCell(int itemIndex)
{
    return GetHeaderCell(FOwner->GetItem(itemIndex), itemIndex);
}

TQXGridRowGroupHeaderCell *TQXGridRowGroup::GetHeaderCell(TQXGridItem *item, int itemIndex)
{
    // Item levels count from 1 and the level list from 0, so an item at level 1 uses entry 0;
    // items deeper than the defined levels, or a missing item, fall back to FHeaderStyles.
    const TQXGridRowGroupLevel *level = item ? GetLevel(item->GetLevel() - 1) : nullptr;
    // Header and footer cells share FRuntimeStyles, so a cell's styles hold only until the next
    // header or footer cell is built.
    FRuntimeStyles->Clear();
    FRuntimeStyles->SetParent(level ? level->GetStyles() : FHeaderStyles.get());
    FHeaderCell.Fill(FOwner->GetCell(itemIndex), item, FRuntimeStyles.get());
    return &FHeaderCell;
}

TQXGridRowGroupFooterCell *TQXGridRowGroup::GetFooterCell(const TQXGridCellIndex &index)
{
    return GetFooterCell(FOwner->GetItem(index.ItemIndex), index.Column, index.ItemIndex);
}

TQXGridRowGroupFooterCell *TQXGridRowGroup::GetFooterCell(TQXGridItem *item, TQXGridColumn *column, int itemIndex)
{
    // The footer belongs to the item's parent group, so the group's level, not the item's, picks
    // the footer styles.
    TQXGridGroupItem *group = item ? item->GetParent() : nullptr;
    const TQXGridRowGroupLevel *level = group ? GetLevel(group->GetLevel() - 1) : nullptr;
    auto *dataColumn = qobject_cast<TQXGridDataColumn *>(column);
    TQXGridViewStyles *styles = FRuntimeStyles.get();
    styles->Clear();
    // Starts from a copy of the data column's footer styles, so column settings take precedence
    // over the level or row group footer styles set as parent next.
    if (dataColumn)
        styles->Assign(*dataColumn->GetFooter()->GetStyles());
    styles->SetParent(level ? level->GetFooterStyles() : FFooterStyles.get());
    FFooterCell.Fill(TQXGridCellIndex(FOwner, itemIndex, column), item, styles);

    TQXValue value;
    const TQXGridColumnFooter *footer = dataColumn ? dataColumn->GetFooter() : nullptr;
    // A value is computed only with a data column bound to data, a non-empty group expression and
    // a parent group; otherwise it stays empty.
    if (footer && dataColumn->GetDataIndex() >= 0 && !footer->GetGroupExpression().isEmpty() && group) {
        TQXRowGroupSummaryRuntime &runtime = FOwner->GetRowGroupSummaryRuntime();
        runtime.SetColumn(dataColumn, group->GetDataSource());
        runtime.SetItem(group);
        value = footer->EvaluateGroup(runtime);
    }
    QString text;
    const QString numberFormat = styles->GetNumberFormat();
    // Same order as the column footer, except an empty value falls back to the group caption, and
    // that caption still gets prefix and postfix; they are skipped only for cells without a data
    // column.
    if (!numberFormat.isEmpty())
        text = FormatWithNumberFormat(value, numberFormat);
    else if (!value.IsEmpty())
        text = value.AsString();
    else if (footer)
        text = footer->GetGroupCaption();
    FFooterCell.SetContent(value, footer ? WithPrefixAndPostfix(text, *styles) : text);
    return &FFooterCell;
}

} // namespace QXGrids
