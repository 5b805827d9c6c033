// Sections: the base (what implementations ask the grid) · default heights · column points ·
// row points · measuring · placing the views · rectangle queries · hit testing · content.
#include "LayoutManager.h"

#include "CellRenderer.h"
#include "ColumnGroup.h"
#include "GridDelegate.h"
#include "GridElements.h"
#include "GridView.h"
#include "RowGroupElements.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/common/Trace.h>
#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/Font.h>
#include <qxgrids/drawing/Stroke.h>

#include <QElapsedTimer>

#include <algorithm>
#include <climits>
#include <cmath>

namespace QXGrids {

namespace {

// The trace category of the layout's timing and column messages.
constexpr const char *kClassName = "TQXGridLayoutManager";

// std::lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double value) { return int(std::lround(value)); }

// Rectangles are kept as edges, the right and bottom ones exclusive: a column from 0 to 100 is
// 100 wide and the next starts at 100.
int Right(const QRect &r) { return r.x() + r.width(); }
int Bottom(const QRect &r) { return r.y() + r.height(); }
// Edges(10, 0, 110, 0) is 100 wide.
QRect Edges(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }
void SetRight(QRect &r, int right) { r.setWidth(right - r.x()); }
void SetBottom(QRect &r, int bottom) { r.setHeight(bottom - r.y()); }
// The bottom stays put and the height changes: top 0, height 50, then SetTop(20) gives top 20,
// height 30.
void SetTop(QRect &r, int top)
{
    const int bottom = Bottom(r);
    r.moveTop(top);
    SetBottom(r, bottom);
}

// Without a font the height is 0, so only the frame counts.
int FontHeight(const TQXGridStyleBag &styles)
{
    const TQXFont *font = styles.GetFont();
    return font ? Round(font->GetHeight()) : 0;
}

// The rows a style's cells need beside their font: borders and paddings, at least 1 each.
int FrameHeight(const TQXGridStyleBag &styles)
{
    // Borders 0 and 2 with paddings 0 and 3 give 1 + 2 + 1 + 3 = 7.
    return std::max(1, styles.GetBorderTopWidth()) + std::max(1, styles.GetBorderBottomWidth()) +
           std::max(1, styles.GetPaddingTop()) + std::max(1, styles.GetPaddingBottom());
}

// The line height of a style: font, borders, paddings and 2.
int LineHeight(const TQXGridStyleBag &styles) { return FontHeight(styles) + FrameHeight(styles) + 2; }

// The index of the span [points[i], points[i + 1]) holding v, from `from` on; -1 when none.
int SpanOf(const std::vector<int> &points, int count, int v, int from = 0)
{
    // `points` needs count + 1 ascending edges and is scanned from the start; with {0, 20, 45} and
    // count 2, v 30 gives 1, and v 45 gives -1 because the last edge is exclusive.
    for (int i = std::max(from, 0); i < count; ++i)
        if (v >= points[std::size_t(i)] && v < points[std::size_t(i) + 1])
            return i;
    return -1;
}

} // namespace

// --- The base ------------------------------------------------------------------------------------------

TQXAbstractGridLayoutManager::TQXAbstractGridLayoutManager(TQXGridView *owner) : FGrid(owner)
{
    // Every other base method goes through FGrid, so a null owner is refused here.
    if (owner == nullptr)
        throw EArgumentNilException(QStringLiteral("owner is nil"));
}

// The trace shows the milliseconds DoLayout took.
void TQXAbstractGridLayoutManager::Layout(const QRect &bounds)
{
    QElapsedTimer timer;
    timer.start();
    DoLayout(bounds);
    QX_TRACE(kClassName, QStringLiteral(">>>>>>>>>>>>>>>>>>>>>>>>>>>>>> Layout: ") + QString::number(timer.elapsed()));
}

TQXGridItem *TQXAbstractGridLayoutManager::GetItem(int itemIndex) const { return FGrid->GetItem(itemIndex); }

// The fixed count never passes the item count: 5 fixed of 3 items gives 3; no source gives 0.
int TQXAbstractGridLayoutManager::GetFixedRowCount() const
{
    const TQXGridItemProvider *source = FGrid->GetItemSource();
    return source ? std::min(source->GetFixedCount(), source->GetItemCount()) : 0;
}

IQXGridItemRenderer *TQXAbstractGridLayoutManager::GetItemRenderer(TQXGridItem *item) const
{
    return FGrid->GetDelegate()->GetItemRenderer(item);
}

TQXGridCell *TQXAbstractGridLayoutManager::GetCell(TQXGridObject *part, const TQXGridCellIndex &index) const
{
    // Only the body part has cells here; any other part gets null.
    return part == FGrid->GetBody() ? FGrid->GetBody()->GetCell(index) : nullptr;
}

TQXGridRowElement *TQXAbstractGridLayoutManager::GetRowView(int itemIndex, bool fixed) const
{
    // `fixed` picks the fixed-column body's row views instead of the scrolled body's.
    TQXGridBodyElement *body = fixed ? FGrid->GetFixedBodyView() : FGrid->GetBodyView();
    return body ? body->FindByItem(itemIndex) : nullptr;
}

// --- Default heights -------------------------------------------------------------------------------------

void TQXGridLayoutManager::CheckColumnGrouping()
{
    // Reset first, so grouping found by an earlier call does not linger once no group is visible.
    FColumnGrouped = false;
    FHeaderLevels = FDataLevels = 1;
    for (int i = 0, n = FGrid->GetVisibleColumnCount(); i < n; ++i) {
        if (auto *group = qobject_cast<TQXGridColumnGroup *>(FGrid->GetVisibleColumn(i))) {
            FColumnGrouped = true;
            // The levels are the largest any visible group reports.
            FHeaderLevels = std::max(FHeaderLevels, group->CalcHeaderLevels());
            FDataLevels = std::max(FDataLevels, group->CalcDataLevels());
        }
    }
    // A group reporting 0 levels still leaves one.
    FHeaderLevels = std::max(FHeaderLevels, 1);
    FDataLevels = std::max(FDataLevels, 1);

    // A positive default row height is taken as it is, not multiplied by the data levels.
    const int defaultRow = FGrid->GetDisplayOptions()->GetDefaultRowHeight();
    if (defaultRow > 0) {
        FCalcedRowHeight = defaultRow;
    } else {
        const TQXGridStyleBag &body = *FGrid->GetBody()->GetStyles();
        // Body font 14 gives 16; a visible indicator with font 18 raises it to 18; with the
        // smallest frame of 4 that is 22 per level, 44 for two data levels.
        int a = Round(double(FontHeight(body)) + 2);
        if (FGrid->GetIndicator()->GetVisible())
            a = std::max(a, FontHeight(*FGrid->GetIndicator()->GetStyles()));
        if (FGrid->GetStatesBar()->GetVisible())
            a = std::max(a, FontHeight(*FGrid->GetStatesBar()->GetStyles()));
        FCalcedRowHeight = (a + FrameHeight(body)) * FDataLevels;
    }
    const TQXGridHeader *header = FGrid->GetHeader();
    // The header's own positive height wins; otherwise line height per header level, at least the
    // minimum: font 13 and frame 4 give a line of 19, 38 for two levels, and a minimum of 20
    // leaves 38.
    FCalcedHeaderHeight = header->GetHeight() > 0
                              ? header->GetHeight()
                              : std::max(header->GetMinHeight(), LineHeight(*header->GetStyles()) * FHeaderLevels);
    const TQXGridFooter *footer = FGrid->GetFooter();
    // The footer grows with the data levels, not the header levels.
    FCalcedFooterHeight = footer->GetHeight() > 0
                              ? footer->GetHeight()
                              : std::max(footer->GetMinHeight(), LineHeight(*footer->GetStyles()) * FDataLevels);
}

// --- Column points ----------------------------------------------------------------------------------------

void TQXGridLayoutManager::CalcFixedColumnPoints()
{
    FColumnCount = FGrid->GetVisibleColumnCount();
    FFixedCols = std::min(FGrid->GetFixedCols()->GetCount(), FColumnCount);
    // FColumns is refilled in display order, fixed columns here and scrolled ones in
    // CalcColumnPoints, so that call must follow this one for GetColumn to index by position.
    FColumns.clear();
    // count + 1 edges from 0: widths 40 and 60 give {0, 40, 100}.
    FFixedColumnPoints.assign(std::size_t(FFixedCols) + 1, 0);
    for (int i = 0; i < FFixedCols; ++i) {
        TQXGridColumn *column = FGrid->GetVisibleColumn(i);
        FColumns.push_back(column);
        FFixedColumnPoints[std::size_t(i) + 1] = FFixedColumnPoints[std::size_t(i)] + column->GetWidth();
    }
    // The fixed bar counts only with fixed columns: edges ending at 100 and a bar of 3 give 103.
    FFixedWidth = FFixedCols > 0 ? FFixedColumnPoints.back() + FGrid->GetFixedCols()->GetBarWidth() : 0;
}

void TQXGridLayoutManager::CalcColumnPoints(QRect &body)
{
    // Scrolled column edges count from the body's left, before LeftPos is taken off.
    const int scrolled = FColumnCount - FFixedCols;
    // Without scrolled columns the body keeps its width.
    if (scrolled < 1) {
        FColumnPoints.clear();
        FColumnsLength = 0;
        return;
    }
    FColumnPoints.assign(std::size_t(scrolled) + 1, 0);
    for (int k = 0; k < scrolled; ++k) {
        TQXGridColumn *column = FGrid->GetVisibleColumn(FFixedCols + k);
        FColumns.push_back(column);
        FColumnPoints[std::size_t(k) + 1] = FColumnPoints[std::size_t(k)] + column->GetWidth();
    }
    FColumnsLength = FColumnPoints.back();
    const int width = body.width();
    switch (FGrid->GetDisplayOptions()->GetFitStyle()) {
    case TQXGridFitStyle::FitNone:
        break;
    case TQXGridFitStyle::FitEven: {
        // In 64 bits: the 32-bit product overflows past about 2 gigapixels squared. Columns
        // of no width at all share the width equally.
        const qint64 total = FColumnsLength;
        // Widths 50 and 150 give edges {0, 50, 200}; a 400 body moves the inner edge to 400 * 50 /
        // 200 = 100 and the last to 400. Three columns of no width in 300 give 100, 200 and 300.
        for (int k = 1; k < scrolled; ++k)
            FColumnPoints[std::size_t(k)] = total > 0 ? int(qint64(width) * FColumnPoints[std::size_t(k)] / total)
                                                      : int(qint64(width) * k / scrolled);
        FColumnPoints[std::size_t(scrolled)] = width;
        FColumnsLength = width;
        break;
    }
    case TQXGridFitStyle::FitLastFill:
        // Only when the last column starts inside the body does it stretch to the body's right:
        // edges {0, 80, 150} in 300 make it 220 wide; starting at or past the body's width, all
        // widths stay.
        if (FColumnPoints[std::size_t(scrolled) - 1] < width) {
            FColumnPoints[std::size_t(scrolled)] = width;
            FColumnsLength = width;
        }
        break;
    }
    // The body now ends where the columns end, and rows are measured with that width as hint, so
    // this runs before CalcItemPoints.
    body.setWidth(FColumnsLength);
}

// --- Row points --------------------------------------------------------------------------------------------

int TQXGridLayoutManager::MeasureItem(int itemIndex, int hintWidth)
{
    TQXGridItem *item = GetItem(itemIndex);
    // Group rows answer their own views' measure, from the delegate's pool.
    if (dynamic_cast<TQXGridGroupItem *>(item) || dynamic_cast<TQXGridGroupFooter *>(item)) {
        TQXBorrowedItemView view(*FGrid->GetDelegate(), item, itemIndex);
        // At least 1 pixel, so each row moves the row edges on.
        return std::max(Round(view->Measure(hintWidth, FCalcedRowHeight).height()), 1);
    }
    // A data row straight through its item renderer: the row view's own measure does exactly
    // that, and borrowing one from the pool for it would change nothing but the cost.
    IQXGridItemRenderer *renderer = item ? GetItemRenderer(item) : nullptr;
    // Without an item or a renderer the row takes the calculated height.
    const int height = renderer ? Round(renderer->Measure(item, FGrid->GetStyles(), hintWidth, FCalcedRowHeight).height())
                                : FCalcedRowHeight;
    return std::max(height, 1);
}

void TQXGridLayoutManager::CalcItemPoints(QRect &body)
{
    const int h = body.height();
    const int hintWidth = body.width();
    int y = 0;
    FFixedItems = GetFixedRowCount();
    FFixedItemCount = 0;
    FFixedHeight = 0;
    FFixedItemPoints.clear();
    if (FFixedItems > 0) {
        FFixedItemPoints.push_back(0);
        // Fixed rows are measured only while they start inside the body: five rows of 40 in 100
        // measure three (ending at 120), so FFixedItemCount is 3 while FFixedItems stays 5.
        for (int i = 0; i < FFixedItems && y < h; ++i) {
            y += MeasureItem(i, hintWidth);
            FFixedItemPoints.push_back(y);
            ++FFixedItemCount;
        }
        FFixedHeight = y;
        // The fixed rows' bar lies between them and the scrolled rows.
        y += FGrid->GetFixedRows()->GetBarHeight();
    }
    const int itemCount = FGrid->GetItemCount();
    const int scrolled = itemCount - FFixedItemCount;
    const int top = FGrid->GetTopIndex();
    FItemCount = FFullItemCount = FAvaliableItemCount = 0;
    FItemPoints.clear();
    if (scrolled > 0 && y < h) {
        FItemPoints.push_back(y);
        for (int n = 0; top + n < scrolled && y < h; ++n) {
            // Scrolled rows start at the top index, counted after all fixed items.
            y += MeasureItem(top + n + FFixedItems, hintWidth);
            FItemPoints.push_back(y);
            ++FItemCount;
        }
        // A row cut by the bottom is not full: rows of 30 in 100 end at 30, 60, 90, 120, so 4 are
        // laid out and 3 are full.
        FFullItemCount = y > h ? FItemCount - 1 : FItemCount;
        // Space left under the last item counts in calculated rows: two rows of 30 in 100 leave
        // 40, which with a row height of 20 gives 2 + 2 = 4; the grid's MaxTopIndex takes this as
        // its page.
        FAvaliableItemCount = y < h ? FFullItemCount + (h - y) / std::max(FCalcedRowHeight, 1) : FFullItemCount;
    }
    // The body ends at the last laid-out row, which may pass the space it was given.
    body.setHeight(y);
}

// --- Measuring -------------------------------------------------------------------------------------------

void TQXGridLayoutManager::DoMeasure(const QRect &bounds)
{
    // The row and group views are cleared so LayoutItems builds them anew for the rows now on
    // screen.
    FGrid->ClearItemViews();
    FGrid->ClearRowGroupBodyViews();
    // Heights and fixed widths come first: row measuring uses FCalcedRowHeight, the header uses
    // FCalcedHeaderHeight, and the bars' placing uses FFixedWidth.
    CheckColumnGrouping();
    CalcFixedColumnPoints();

    QRect r = bounds;
    // A view is measured against what is left of the area; a missing one takes the full width and
    // no height.
    const auto measure = [&r](TQXGridElement *view) {
        return view ? view->Measure(r.width(), r.height()) : QSizeF(r.width(), 0);
    };

    TQXGridElement *panel = FGrid->GetPanelView();
    const int panelHeight = FGrid->GetPanel()->GetVisible() && panel ? Round(measure(panel).height()) : 0;
    FPanelBounds = QRect(r.x(), r.y(), r.width(), panelHeight);
    // The panel takes its height off the top of what is left.
    SetTop(r, r.y() + panelHeight);

    // The bars, left to right, each starting where the previous one ended.
    const auto bar = [&](TQXGridVisualObject *part, TQXGridElement *view, QRect &barBounds) {
        // A hidden bar or one without a view gets no size and takes no width; its height is set
        // from the body at the end.
        const QSizeF size = part->GetVisible() && view ? measure(view) : QSizeF(0, 0);
        barBounds = QRect(r.x(), r.y(), Round(size.width()), Round(size.height()));
        r.setLeft(r.left() + barBounds.width());
    };
    bar(FGrid->GetIndicator(), FGrid->GetIndicatorView(), FIndicatorBounds);
    bar(FGrid->GetStatesBar(), FGrid->GetStatesBarView(), FStatesBarBounds);
    bar(FGrid->GetCheckBar(), FGrid->GetCheckBarView(), FCheckBarBounds);
    TQXGridRowGroupElement *rowGroupView = FGrid->GetRowGroupView();
    FRowGroupBarWidth = IsRowGrouped() && rowGroupView ? Round(measure(rowGroupView).width()) : 0;
    FRowGroupBounds = QRect(r.x(), r.y(), FRowGroupBarWidth, r.height());
    r.setLeft(r.left() + FRowGroupBarWidth);

    // The fixed columns follow the bars and take FFixedWidth.
    FFixedBounds = QRect(r.x(), r.y(), FFixedWidth, r.height());
    r.setLeft(r.left() + FFixedWidth);

    // The header is at least its calculated height, more if its view measures taller.
    const int headerHeight = FGrid->GetHeader()->GetVisible()
                                 ? std::max(Round(measure(FGrid->GetHeaderView()).height()), FCalcedHeaderHeight)
                                 : 0;
    FHeaderBounds = QRect(r.x(), r.y(), r.width(), headerHeight);
    FFixedHeaderBounds = QRect(FFixedBounds.x(), FHeaderBounds.y(), FFixedWidth, headerHeight);

    const int footerHeight = FGrid->GetFooter()->GetVisible()
                                 ? std::max(Round(measure(FGrid->GetFooterView()).height()), FCalcedFooterHeight)
                                 : 0;
    // The footer sits at the bottom of what is left.
    FFooterBounds = QRect(r.x(), Bottom(r) - footerHeight, r.width(), footerHeight);
    FFixedFooterBounds = QRect(FFixedBounds.x(), FFooterBounds.y(), FFixedWidth, footerHeight);

    // The grid runs from the fixed columns' left to the control's right, between header and
    // footer.
    FGridBounds = Edges(FFixedBounds.x(), Bottom(FHeaderBounds), Right(bounds), FFooterBounds.y());

    // The body starts past the fixed columns and is reshaped by the column and row edges.
    QRect body = Edges(FHeaderBounds.x(), Bottom(FHeaderBounds), Right(FHeaderBounds), FFooterBounds.y());
    CalcColumnPoints(body);
    CalcItemPoints(body);

    const int leftPos = FGrid->GetLeftPos();
    const int clientWidth = FGrid->ClientWidth();
    FFirstCol = FFixedCols;
    // The first column whose right edge passes 0 after LeftPos: edges {0, 100, 250, 300} with
    // LeftPos 120 give 100 - 120 < 0, then 250 - 120 = 130, so the second scrolled column.
    for (int j = FFixedCols; j < FColumnCount; ++j)
        if (FColumnPoints[std::size_t(j - FFixedCols) + 1] - leftPos > 0) {
            FFirstCol = j;
            break;
        }
    // The last column whose left edge, less LeftPos, lies before the client width; -1 when none
    // does.
    FLastCol = -1;
    for (int j = FColumnCount - 1; j >= FFixedCols; --j)
        if (FColumnPoints[std::size_t(j - FFixedCols)] - leftPos < clientWidth) {
            FLastCol = j;
            break;
        }
    QX_TRACE(kClassName, QStringLiteral(">>> firstCol = %1, lastCol = %2").arg(FFirstCol).arg(FLastCol));

    FBodyBounds = body;
    // The fixed columns take the body's rows, top and height alike.
    FFixedBounds.moveTop(body.y());
    FFixedBounds.setHeight(body.height());
    // The header, footer and panel end where the scrolled columns end (or at the control's
    // edge without columns); the bars and the body end at the last laid-out row.
    const int right = FColumnCount > 0 ? Right(body) - leftPos : Right(bounds);
    // Without columns the body reaches the control's right edge.
    if (FColumnCount == 0)
        SetRight(FBodyBounds, Right(bounds));
    SetRight(FPanelBounds, right);
    SetRight(FHeaderBounds, right);
    SetRight(FFooterBounds, right);
    // The bars end at the last laid-out row.
    for (QRect *barBounds : {&FIndicatorBounds, &FStatesBarBounds, &FCheckBarBounds})
        SetBottom(*barBounds, Bottom(FBodyBounds));
    SetRight(FRowGroupBounds, Right(FBodyBounds));
    // The row-group bar runs down to the footer's bottom.
    SetBottom(FRowGroupBounds, Bottom(FFooterBounds));
}

// --- Placing the views -------------------------------------------------------------------------------------

void TQXGridLayoutManager::DoLayout(const QRect &bounds)
{
    DoMeasure(bounds);
    // A hidden view gets no bounds; a shown element lays out its content against this manager.
    const auto place = [this](TQXSprite *view, bool visible, const QRect &r) {
        if (view == nullptr)
            return;
        view->SetVisible(visible);
        if (!visible)
            return;
        view->SetBounds(r);
        if (auto *element = dynamic_cast<TQXGridElement *>(view))
            element->LayoutContent(*this);
    };

    place(FGrid->GetPanelView(), FGrid->GetPanel()->GetVisible(), FPanelBounds);
    place(FGrid->GetIndicatorView(), FGrid->GetIndicator()->GetVisible(), FIndicatorBounds);
    place(FGrid->GetStatesBarView(), FGrid->GetStatesBar()->GetVisible(), FStatesBarBounds);
    place(FGrid->GetCheckBarView(), FGrid->GetCheckBar()->GetVisible(), FCheckBarBounds);
    place(FGrid->GetRowGroupView(), IsRowGrouped(), FRowGroupBounds);

    const bool header = FGrid->GetHeader()->GetVisible();
    place(FGrid->GetHeaderView(), header, FHeaderBounds);
    place(FGrid->GetFixedHeaderView(), header && FFixedCols > 0, FFixedHeaderBounds);
    const bool footer = FGrid->GetFooter()->GetVisible();
    place(FGrid->GetFooterView(), footer, FFooterBounds);
    place(FGrid->GetFixedFooterView(), footer && FFixedCols > 0, FFixedFooterBounds);

    // The bars' head and foot squares, as tall as the header and the footer.
    const struct {
        TQXGridVisualObject *part;
        TQXSprite *head, *foot;
        QRect bar;
    } bars[] = {{FGrid->GetIndicator(), FGrid->GetIndicatorHeadView(), FGrid->GetIndicatorFootView(),
                 QRect(bounds.x(), Bottom(FPanelBounds), FIndicatorBounds.width(), 0)},
                {FGrid->GetStatesBar(), FGrid->GetStatesBarHeadView(), FGrid->GetStatesBarFootView(), FStatesBarBounds},
                {FGrid->GetCheckBar(), FGrid->GetCheckBarHeadView(), FGrid->GetCheckBarFootView(), FCheckBarBounds}};
    for (const auto &b : bars) {
        const bool shown = b.part->GetVisible();
        // Each square crosses the bar's column with the header's or footer's rows.
        place(b.head, shown && header, QRect(b.bar.left(), FHeaderBounds.top(), b.bar.width(), FHeaderBounds.height()));
        place(b.foot, shown && footer, QRect(b.bar.left(), FFooterBounds.top(), b.bar.width(), FFooterBounds.height()));
    }

    TQXGridBodyElement *bodyView = FGrid->GetBodyView();
    TQXGridBodyElement *fixedBodyView = FGrid->GetFixedBodyView();
    if (FItemCount + FFixedItemCount < 1) {
        // No row: the body spans from the control's left edge to the footer for the empty text.
        place(fixedBodyView, false, QRect());
        // From x 0 to the body's right and down to the footer.
        place(bodyView, true, Edges(0, FBodyBounds.y(), Right(FBodyBounds), FFooterBounds.y()));
    } else {
        place(fixedBodyView, FFixedCols >= 1, FFixedBounds);
        place(bodyView, true, FBodyBounds);
        LayoutItems();
    }
    // The fixed rows and their bar are left out, so the grid's ScrollWindow moves only the
    // scrolled rows.
    const int scrollTop = FFixedItemCount > 0 ? FFixedHeight + FGrid->GetFixedRows()->GetBarHeight() : 0;
    FScrollBounds = Edges(0, FBodyBounds.y() + scrollTop, Right(bounds), FFooterBounds.y());
}

void TQXGridLayoutManager::LayoutItems()
{
    const int total = FFixedItemCount + FItemCount;
    for (int p = 0; p < total; ++p) {
        // Fixed positions are item indices; later ones follow the top index: 2 fixed and top 10
        // make position 2 item 12.
        const int itemIndex = p < FFixedItemCount ? p : FGrid->GetTopIndex() + FFixedItems + (p - FFixedItemCount);
        TQXGridItem *item = GetItem(itemIndex);
        if (item == nullptr)
            continue;
        // Group rows belong to the row-group view, which places them after all rows.
        if (dynamic_cast<TQXGridGroupItem *>(item)) {
            FGrid->AddRowGroupHeaderView(itemIndex);
            continue;
        }
        if (dynamic_cast<TQXGridGroupFooter *>(item)) {
            FGrid->AddRowGroupFooterView(itemIndex);
            continue;
        }
        int top, bottom;
        // Row edges relative to the body view.
        RowSpan(p, top, bottom);
        IQXGridItemRenderer *renderer = GetItemRenderer(item);
        if (TQXGridRowElement *row = FGrid->AddRowView(itemIndex, false)) {
            row->SetBounds(0, float(top), float(FBodyBounds.width()), float(bottom - top));
            row->SetRenderer(renderer);
            row->LayoutContent(*this);
        }
        // With fixed columns the row also gets a view in the fixed body, with the same renderer
        // and span.
        if (FFixedCols > 0) {
            if (TQXGridRowElement *row = FGrid->AddRowView(itemIndex, true)) {
                row->SetBounds(0, float(top), float(FFixedWidth), float(bottom - top));
                row->SetRenderer(renderer);
                row->LayoutContent(*this);
            }
        }
    }
    // The row-group view is laid out last, after the loop has added every group view it places.
    if (IsRowGrouped())
        if (TQXGridRowGroupElement *rowGroupView = FGrid->GetRowGroupView())
            rowGroupView->LayoutContent(*this);
}

// --- Rectangle queries ---------------------------------------------------------------------------------------

TQXGridColumn *TQXGridLayoutManager::GetColumn(int index) const
{
    // Indexed by display position; null outside the columns.
    return index >= 0 && index < int(FColumns.size()) ? FColumns[std::size_t(index)] : nullptr;
}

QRect TQXGridLayoutManager::ColumnBounds(int index) const
{
    // Fixed columns are measured from the grid's left, scrolled ones from the body's left, without
    // LeftPos and with no height.
    if (index < 0 || index >= FColumnCount)
        return QRect();
    const std::vector<int> &points = index < FFixedCols ? FFixedColumnPoints : FColumnPoints;
    const std::size_t k = std::size_t(index < FFixedCols ? index : index - FFixedCols);
    return Edges(points[k], 0, points[k + 1], 0);
}

QRect TQXGridLayoutManager::ColumnRect(int index) const
{
    // Fixed edges {0, 40, 100} with the grid's left at 30 put the second fixed column at 70 to
    // 130.
    return ColumnBounds(index).translated(index < FFixedCols ? FGridBounds.left() : FBodyBounds.left(), 0);
}

QRect TQXGridLayoutManager::DataColumnRect(const TQXGridColumn *column) const
{
    if (column == nullptr)
        return QRect();
    const TQXGridColumn *root = column->GetRoot();
    QRect r = ColumnRect(root->GetDisplayIndex());
    const TQXGridColumn *dataRoot = column->GetDataRoot();
    if (dataRoot != nullptr && dataRoot != root) {
        // A column under a data root moves by that root's offset in the group and takes its group
        // width.
        r.moveLeft(r.left() + dataRoot->GetOffset());
        r.setWidth(dataRoot->GetGroupWidth());
    }
    return r;
}

void TQXGridLayoutManager::RowSpan(int position, int &top, int &bottom) const
{
    // The position must be below FFixedItemCount + FItemCount.
    if (position < FFixedItemCount) {
        top = FFixedItemPoints[std::size_t(position)];
        bottom = FFixedItemPoints[std::size_t(position) + 1];
    } else {
        const std::size_t n = std::size_t(position - FFixedItemCount);
        top = FItemPoints[n];
        bottom = FItemPoints[n + 1];
    }
}

QRect TQXGridLayoutManager::ItemBounds(int position) const
{
    // Outside the laid-out rows the rectangle is empty; otherwise it runs from 0 to the body's
    // right.
    if (position < 0 || position >= FFixedItemCount + FItemCount)
        return QRect();
    int top, bottom;
    RowSpan(position, top, bottom);
    return Edges(0, top, Right(FBodyBounds), bottom);
}

// In client coordinates: moved down by the body's top.
QRect TQXGridLayoutManager::ItemRect(int position) const { return ItemBounds(position).translated(0, FBodyBounds.top()); }

QRect TQXGridLayoutManager::DataCellRect(const TQXGridCellIndex &index) const
{
    if (index.Column == nullptr)
        return QRect();
    const TQXGridColumn *root = index.Column->GetRoot();
    QRect r = ColumnRect(root->GetDisplayIndex());
    const bool fixedRow = index.ItemIndex < FFixedItems;
    const int topItem = FFixedItemCount + FGrid->GetTopIndex();
    // With 1 fixed row, top index 5 and 4 full rows, items 6 to 9 are shown and item 7 is at
    // position 2.
    const int position = fixedRow ? index.ItemIndex : index.ItemIndex - FGrid->GetTopIndex();
    const bool shown = fixedRow ? index.ItemIndex < FFixedItemCount
                                : index.ItemIndex >= topItem && index.ItemIndex < topItem + FFullItemCount;
    // Only full rows count as shown.
    if (!shown || position < 0 || position >= FFixedItemCount + FItemCount) {
        // A row not fully on screen: no height, at the top of the first row.
        const int top = FBodyBounds.top() + (FItemPoints.empty() ? 0 : FItemPoints.front());
        return QRect(r.left(), top, r.width(), 0);
    }
    int top, bottom;
    RowSpan(position, top, bottom);
    if (root != index.Column) {
        // A column inside a group: the cell's own rectangle within the group's cell, in the
        // same coordinates as the whole column's (the row view places cells by LeftPos, this
        // rectangle does not, like ColumnRect).
        const bool fixedColumn = root->GetDisplayIndex() < FFixedCols;
        // The row view finds the inner column's cell; without one the whole column's rectangle is
        // returned.
        if (TQXGridRowElement *row = GetRowView(index.ItemIndex, fixedColumn)) {
            auto *group = dynamic_cast<TQXGridGroupCellElement *>(row->GetCell(root));
            if (TQXGridCellElement *cell = group ? group->FindCell(index.Column) : nullptr) {
                // Cell bounds are relative to the group's cell, so they are moved by the column's
                // left and the row's top.
                const QRect c = group->GetCellBounds(cell).toRect();
                return QRect(r.x() + c.x(), FBodyBounds.y() + top + c.y(), c.width(), c.height());
            }
        }
    }
    return QRect(r.left(), FBodyBounds.top() + top, r.width(), bottom - top);
}

// --- Hit testing -------------------------------------------------------------------------------------------------

TQXGridCellIndex TQXGridLayoutManager::MouseToIndex(int x, int y) const
{
    // Row -1 and no column stay where the point misses rows or columns.
    TQXGridCellIndex result(FGrid, -1, nullptr);
    const int bodyTop = FBodyBounds.top();
    int rowTop = 0;
    // From the body's top down to the footer's top, inclusive.
    if (y >= bodyTop && y <= FFooterBounds.y()) {
        // Fixed rows are searched before scrolled ones; both are relative to the body's top.
        const int fixedRow = SpanOf(FFixedItemPoints, FFixedItemCount, y - bodyTop);
        if (fixedRow >= 0) {
            result.ItemIndex = fixedRow;
            rowTop = FFixedItemPoints[std::size_t(fixedRow)];
        } else {
            const int row = SpanOf(FItemPoints, FItemCount, y - bodyTop);
            if (row >= 0) {
                result.ItemIndex = FFixedItemCount + FGrid->GetTopIndex() + row;
                rowTop = FItemPoints[std::size_t(row)];
            }
        }
    }

    // Outside the grid the row found may still be returned, with no column.
    if (x < FGridBounds.left() || x >= FGrid->ClientWidth())
        return result;
    const int inGrid = x - FGridBounds.left();
    int position = SpanOf(FFixedColumnPoints, FFixedCols, inGrid);
    int inColumn = position >= 0 ? inGrid - FFixedColumnPoints[std::size_t(position)] : 0;
    if (position < 0) {
        // Grid left 30, fixed width 103, LeftPos 120 and x 200 give 170 - 103 + 120 = 187; with
        // edges {0, 100, 250} that is the second scrolled column, 87 into it.
        const int inBody = inGrid - FFixedWidth + FGrid->GetLeftPos();
        const int last = std::min(FLastCol, FColumnCount - 1);
        // Only the columns on screen are searched.
        for (int j = FFirstCol; j <= last; ++j) {
            const std::size_t k = std::size_t(j - FFixedCols);
            if (inBody >= FColumnPoints[k] && inBody < FColumnPoints[k + 1]) {
                position = j;
                inColumn = inBody - FColumnPoints[k];
                break;
            }
        }
    }
    if (position < 0 || position >= FGrid->GetVisibleColumnCount())
        return result;
    TQXGridColumn *column = GetColumn(position);
    if (auto *group = qobject_cast<TQXGridColumnGroup *>(column)) {
        // Without a row the point is taken inside the header; otherwise inside its row.
        const int inGroupY = result.ItemIndex < 0 ? y - FHeaderBounds.top() : y - bodyTop - rowTop;
        result.Column = group->GetVisibleColumnAt(inColumn, inGroupY);
    } else {
        result.Column = column;
    }
    return result;
}

// --- Content -------------------------------------------------------------------------------------------------------

int TQXGridLayoutManager::FitColumnWidth(TQXGridColumn *column, bool visibleOnly, int maxWidth)
{
    if (column == nullptr)
        throw EArgumentNilException(QStringLiteral("column"));
    // The renderer found for item 0 measures every row.
    TQXGridCellRenderer *renderer = FGrid->GetDelegate()->GetCellRenderer(TQXGridCellIndex(FGrid, 0, column));
    // Without a renderer the width stays as it is.
    if (renderer == nullptr)
        return column->GetWidth();
    const TQXGridStyleBag *styles = column->GetStyles();
    // The measure adds the left and right borders, and a data column's button width when it has
    // one.
    int extra = styles->GetBorderLeftWidth() + styles->GetBorderRightWidth();
    if (auto *data = qobject_cast<TQXGridDataColumn *>(column); data && data->GetButton() != ButtonNone)
        extra += TQXDrawingContext::GetButtonWidth();

    // Row items only: group headers and footers have no cell of the column. With visibleOnly
    // only the rows on screen are measured, so a double click on a divider never walks the data.
    int first = 0, end = FGrid->GetItemCount();
    if (visibleOnly) {
        first = FFixedItems + FGrid->GetTopIndex();
        end = std::min(end, first + FItemCount);
    }
    int width = 0;
    const auto measure = [&](int itemIndex) {
        TQXGridItem *item = GetItem(itemIndex);
        if (item == nullptr || dynamic_cast<TQXGridGroupItem *>(item) || dynamic_cast<TQXGridGroupFooter *>(item))
            return;
        TQXGridCell *cell = FGrid->GetBody()->GetCell(TQXGridCellIndex(FGrid, itemIndex, column));
        // Each cell is measured at any height; the widest plus the extra wins.
        width = std::max(width, Round(renderer->Measure(cell, column->GetWidth(), INT_MAX).width()) + extra);
    };
    // The on-screen range starts past the fixed items, so the laid-out fixed rows are measured
    // apart; the full range from 0 already holds them.
    if (visibleOnly)
        for (int i = 0; i < std::min(FFixedItems, FFixedItemCount); ++i)
            measure(i);
    for (int i = first; i < end; ++i)
        measure(i);
    // A cap of 0 or less means none: 180 with a cap of 150 gives 150; no measured row gives 0.
    return maxWidth > 0 ? std::min(width, maxWidth) : width;
}

int TQXGridLayoutManager::MeasureClientHeight(int itemCount, bool showHeader)
{
    // The calculated heights are refreshed first; then a header of 22 and 10 rows of 20 give 222.
    CheckColumnGrouping();
    return (showHeader ? FCalcedHeaderHeight : 0) + itemCount * FCalcedRowHeight;
}

} // namespace QXGrids
