/*
 * Draws a scrolling list of strings and hosts it in a drop-down window. FTopRow is the first row
 * shown, FItemCount the number of rows shown at once, FSelIndex the selection (-1 for none) and
 * FCurIndex the row the focus frame stays on. Keys, clicks, drags, the wheel and the scroll bar
 * all end in SetItemIndex or SetTopRow, which clamp their input, so those paths never leave an
 * index out of range. TQXSimpleInList sizes the window with the list box's CalcSize, closes
 * accepting on a mouse release inside the rows, and passes wheel events on to the list.
 */
#include "ListBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace QXGrids {

namespace {

// One standard wheel notch; smaller deltas from touchpads add up in FWheelRest until they reach
// it.
constexpr int WheelNotch = 120;  // eighths of a degree
constexpr int EmptyHeight = 12;  // a list without rows to show
constexpr int TextIndent = 2;

} // namespace

// --- The list box ---------------------------------------------------------------------------------------------

TQXSimpleListBox::TQXSimpleListBox(QWidget *parent) : TQXCustomControl(parent)
{
    SetOpaque(true);
    setFocusPolicy(Qt::NoFocus);
    // Row height must be known before the scroll bar's page can be set up.
    MeasureRows();
    UpdateScrollBar();
    // The bar would turn a notch into several lines: the list scrolls one row per notch.
    ScrollBar(Qt::Vertical).GetBar()->installEventFilter(this);
}

bool TQXSimpleListBox::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true stops the bar from also scrolling by its own step, so each notch moves the
    // list exactly once.
    if (event->type() == QEvent::Wheel && watched == ScrollBar(Qt::Vertical).GetBar()) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        Guard([&] { MouseWheel(TShiftState(), wheel->angleDelta(), wheel->pixelDelta(), QPoint()); });
        return true;
    }
    return TQXCustomControl::eventFilter(watched, event);
}

void TQXSimpleListBox::MeasureRows() { FItemHeight = QFontMetrics(font()).height() + 2; }

void TQXSimpleListBox::SetItems(const QStringList &value)
{
    FItems = value;
    // New items drop the selection, the frame and the scroll position, so no old index points past
    // the new list.
    FSelIndex = -1;
    FCurIndex = -1;
    FTopRow = 0;
    UpdateScrollBar();
    Invalidate();
}

void TQXSimpleListBox::SetItemCount(int value)
{
    value = std::max(0, value);
    if (value == FItemCount)
        return;
    FItemCount = value;
    // Showing more rows can leave the top row past the last full page; clamping pulls it back.
    FTopRow = std::clamp(FTopRow, 0, MaxTopRow());
    UpdateScrollBar();
    Invalidate();
}

void TQXSimpleListBox::SetItemIndex(int value)
{
    // -1 means no selection; for example, 10 on five items gives 4.
    value = std::clamp(value, -1, GetCount() - 1);
    // Nothing changes and no OnChange fires when the same row is chosen again and the frame is
    // already on it.
    if (value == FSelIndex && (value < 0 || value == FCurIndex))
        return;
    FSelIndex = value;
    // Without a selection the frame stays where the selection was: the keys go on from there.
    if (value >= 0)
        FCurIndex = value;
    MakeVisible(value);
    Invalidate();
    if (OnChange)
        OnChange();
}

void TQXSimpleListBox::SetTopRow(int value)
{
    value = std::clamp(value, 0, MaxTopRow());
    if (value == FTopRow)
        return;
    FTopRow = value;
    UpdateScrollBar();
    Invalidate();
}

void TQXSimpleListBox::MakeVisible(int row)
{
    if (row < 0)
        return;
    if (row < FTopRow)
        SetTopRow(row);
    else if (FItemCount > 0 && row >= FTopRow + FItemCount)
        SetTopRow(row - FItemCount + 1);
}

void TQXSimpleListBox::UpdateScrollBar()
{
    TQXScrollInfo info;
    // The bar's range covers every row index and its page equals the rows shown (at least 1).
    info.Max = std::max(0, GetCount() - 1);
    info.Page = std::max(1, FItemCount);
    info.Pos = FTopRow;
    SetScrollInfo(Qt::Vertical, info);
}

// Picks the first item that starts with text; when none matches, failToNone clears the selection,
// otherwise it stays as it was.
void TQXSimpleListBox::Locate(const QString &text, bool failToNone)
{
    const Qt::CaseSensitivity cs = FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < GetCount(); ++i) {
        if (FItems.at(i).startsWith(text, cs)) {
            SetItemIndex(i);
            return;
        }
    }
    if (failToNone)
        SetItemIndex(-1);
}

QSize TQXSimpleListBox::CalcSize(int parentWidth) const
{
    if (FItemCount == 0)
        return QSize(parentWidth, EmptyHeight);
    qsizetype longest = 0;
    for (const QString &item : FItems)
        longest = std::max(longest, item.size());
    const int charWidth = std::min(QFontMetrics(QApplication::font()).averageCharWidth(),
                                   QFontMetrics(font()).averageCharWidth());
    // For example, a 20-character longest item at 7 px per character gives 140 + 4 + 1 = 145 px.
    int textWidth = int(longest) * charWidth + TextIndent * 2 + 1;
    if (GetCount() > FItemCount)
        textWidth += TQXScrollBarAdapter::VerticalBarWidth(style());
    // The list is never narrower than its parent plus FButtonWidth.
    const int width = std::max(textWidth, parentWidth + FButtonWidth) + 2 * GetClientEdge();
    return QSize(width, FItemCount * FItemHeight + 2 * PRows + 2 * GetClientEdge());
}

int TQXSimpleListBox::RowAt(int y) const
{
    // The padding above the rows, or a zero row height, hits no row.
    if (y < PRows || FItemHeight <= 0)
        return -1;
    const int row = FTopRow + (y - PRows) / FItemHeight;
    // With the top row at 3, five rows shown, a row height of 15 and PRows of 1, y = 46 gives row
    // 3 + 45 / 15 = 6.
    return row < GetCount() && row < FTopRow + std::max(FItemCount, 1) ? row : -1;
}

QRect TQXSimpleListBox::RowRect(int row) const
{
    return QRect(0, PRows + (row - FTopRow) * FItemHeight, ClientWidth(), FItemHeight);
}

// Clamping to 0 or more means key moves can select a row but never clear the selection.
void TQXSimpleListBox::Select(int row) { SetItemIndex(std::clamp(row, 0, GetCount() - 1)); }

void TQXSimpleListBox::KeyDown(int &key, TShiftState shift)
{
    TQXCustomControl::KeyDown(key, shift);
    if (GetCount() == 0)
        return;
    // Without a selection the first move selects the row the frame is on.
    const bool none = FSelIndex < 0;
    // With no selection, the first key selects the framed row (or row 0) instead of moving.
    const int from = none ? std::max(FCurIndex, 0) : FSelIndex;
    switch (key) {
    case VK_PRIOR: Select(none ? from : from - std::max(FItemCount, 1)); break;
    case VK_NEXT: Select(none ? from : from + std::max(FItemCount, 1)); break;
    case VK_UP: Select(none ? from : from - 1); break;
    case VK_DOWN: Select(none ? from : from + 1); break;
    case VK_HOME: Select(0); break;
    case VK_END: Select(GetCount() - 1); break;
    default: return;
    }
    // The key is used up so the owner does not act on it again.
    key = VK_NONE;
}

void TQXSimpleListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TQXCustomControl::MouseDown(button, shift, x, y);
    const int row = RowAt(y);
    if (row >= 0)
        SetItemIndex(row);
}

// The row under the pointer is selected; dragging past the rows with the button held walks
// the selection one row on per move.
void TQXSimpleListBox::MouseMove(TShiftState shift, int x, int y)
{
    TQXCustomControl::MouseMove(shift, x, y);
    if (GetCount() == 0)
        return;
    // Each move event while dragging above or below the rows walks the selection one row on; with
    // no selection it starts at the top row.
    if (shift.testFlag(ssLeft) && y < PRows) {
        Select(FSelIndex < 0 ? FTopRow : FSelIndex - 1);
        return;
    }
    if (shift.testFlag(ssLeft) && y >= ClientHeight()) {
        Select(FSelIndex < 0 ? FTopRow : FSelIndex + 1);
        return;
    }
    // A pointer beside the list leaves the selection as it is.
    if (x < 0 || x >= ClientWidth())
        return;
    const int row = RowAt(y);
    if (row >= 0)
        SetItemIndex(row);
}

bool TQXSimpleListBox::MouseWheel(TShiftState, QPoint angleDelta, QPoint, QPoint)
{
    FWheelRest += angleDelta.y();
    // Integer division keeps the sign of the remainder: two deltas of 60 make one notch, and a
    // positive delta (wheel up) moves the top row up.
    const int notches = FWheelRest / WheelNotch;
    FWheelRest -= notches * WheelNotch;
    if (notches != 0)
        SetTopRow(FTopRow - notches);
    return true;
}

void TQXSimpleListBox::Scrolled(Qt::Orientation bar, TQXScrollCode code, int trackPos)
{
    if (bar != Qt::Vertical)
        return;
    // The page is at least 1, so a page step always moves.
    const int page = std::max(FItemCount, 1);
    switch (code) {
    case SB_LINEUP: SetTopRow(FTopRow - 1); break;
    case SB_LINEDOWN: SetTopRow(FTopRow + 1); break;
    case SB_PAGEUP: SetTopRow(FTopRow - page); break;
    case SB_PAGEDOWN: SetTopRow(FTopRow + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTopRow(trackPos); break;
    case SB_TOP: SetTopRow(0); break;
    case SB_BOTTOM: SetTopRow(MaxTopRow()); break;
    default: break;
    }
}

void TQXSimpleListBox::Paint(QPainter &painter, const QRect &clip)
{
    const QRect client = ClientRect();
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.fillRect(client, palette().color(group, QPalette::Base));
    painter.setFont(font());
    // One row past those shown is drawn so that a partly visible last row is filled.
    const int last = std::min(GetCount(), FTopRow + std::max(FItemCount, 1) + 1);
    for (int row = FTopRow; row < last; ++row) {
        const QRect r = RowRect(row);
        if (!r.intersects(clip))
            continue;
        const bool selected = row == FSelIndex;
        if (selected)
            painter.fillRect(r, Qt::black);
        painter.setPen(selected ? QColor(Qt::white) : palette().color(group, QPalette::Text));
        painter.drawText(r.adjusted(TextIndent, 0, -TextIndent, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         FItems.at(row));
    }
    // The dotted frame shows where the keys will continue only while nothing is selected.
    if (FSelIndex < 0 && FCurIndex >= FTopRow && FCurIndex < last) {
        QPen pen(palette().color(group, QPalette::Text));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(RowRect(FCurIndex).adjusted(0, 0, -1, -1));
    }
}

void TQXSimpleListBox::changeEvent(QEvent *event)
{
    TQXCustomControl::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Row height follows the font; the scroll page keeps FItemCount.
        MeasureRows();
        Invalidate();
    }
}

// --- The drop-down --------------------------------------------------------------------------------------------

TQXSimpleInList::TQXSimpleInList(QWidget *owner) : TQXDropDownWindow(owner), FListBox(new TQXSimpleListBox())
{
    SetContent(FListBox);
    FListBox->OnMouseUp = [this](TMouseButton, TShiftState, int x, int y) {
        // A release outside the rows, such as at the end of a drag out of the list, does not close
        // the window.
        if (FListBox->ClientRect().contains(x, y))
            RequestCloseUp(true);
    };
}

QSize TQXSimpleInList::CalcSize() const
{
    // The parent's width is the minimum width; it is 0 without a parent.
    const int parentWidth = parentWidget() ? parentWidget()->width() : 0;
    const int frame = 2 * frameWidth();
    return FListBox->CalcSize(parentWidth) + QSize(frame, frame);
}

void TQXSimpleInList::DropDown(const QRect &anchor) { DropDown(anchor, CalcSize()); }

// A wheel over the window's frame scrolls the rows as well.
void TQXSimpleInList::wheelEvent(QWheelEvent *event) { QCoreApplication::sendEvent(FListBox, event); }

} // namespace QXGrids
