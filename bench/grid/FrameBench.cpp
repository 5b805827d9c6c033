// Frames of a 1600 x 1000 grid over a million rows of 12 typed columns (integers, doubles,
// texts and dates in turn), default style sheet, indicator, and a footer summing one column:
// - a full frame: the layout marked as needed and the whole grid drawn into an image; the
//   anchors are a QTableView over a QAbstractTableModel of the same values (default delegate,
//   same column widths, row height, header and row-number widths, same data cells on screen)
//   and direct QPainter calls (fill, text and two lines per visible cell);
// - a one-row scroll step of the shown grid until painted: the step moves the back buffer and
//   draws the exposed row, against the same step of the shown QTableView;
// - a hover change of one body cell and the paint of what it marks.
#include "GridFixture.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

using namespace QXBenchGrid;

namespace {

// --- direct QPainter ---------------------------------------------------------------------------

// The same cells as ours shows them (header, row numbers, body rows, footer), each filled,
// framed by its right and bottom lines and given its text, converted where it is drawn.
struct RawFrame {
    RawFrame()
    {
        const OurGrid &ours = Ours();
        body = ours.Body();
        rows = ours.RowsOnScreen();
        top = ours.grid->GetTopIndex();
        footerTop = body.y() + rows * kRowHeight;  // as drawn below the last row here
    }

    void Cell(QPainter &p, const QRect &r, const QBrush &fill, const QString &text, Qt::Alignment align) const
    {
        p.fillRect(r, fill);
        p.setPen(line);
        p.drawLine(QPointF(r.right() + 0.5, r.top() + 0.5), QPointF(r.right() + 0.5, r.bottom() + 0.5));
        p.drawLine(QPointF(r.left() + 0.5, r.bottom() + 0.5), QPointF(r.right() + 0.5, r.bottom() + 0.5));
        p.setPen(ink);
        p.drawText(r.adjusted(3, 0, -3, 0), int(align | Qt::AlignVCenter), text);
    }

    void FullFrame(QImage &image) const
    {
        const SampleTable &t = SampleTable::Get();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(font);
        p.fillRect(image.rect(), QColor(Qt::white));
        const int x0 = body.x();
        Cell(p, QRect(0, 0, x0, body.y()), face, QString(), Qt::AlignLeft);
        for (int c = 0; c < kColumns; ++c)
            Cell(p, QRect(x0 + c * kColumnWidth, 0, kColumnWidth, body.y()), face, QStringLiteral("F%1").arg(c),
                 Qt::AlignLeft);
        for (int i = 0; i < rows; ++i) {
            const int row = top + i, y = body.y() + i * kRowHeight;
            Cell(p, QRect(0, y, x0, kRowHeight), face, QString::number(row + 1), Qt::AlignRight);
            for (int c = 0; c < kColumns; ++c) {
                const size_t s = size_t(SourceRow(row, c));
                const QRect r(x0 + c * kColumnWidth, y, kColumnWidth, kRowHeight);
                switch (Field(c)) {
                case 0: Cell(p, r, paper, QString::number(t.ints[s]), Qt::AlignRight); break;
                case 1: Cell(p, r, paper, locale.toString(t.doubles[s]), Qt::AlignRight); break;
                case 2: Cell(p, r, paper, t.strings[s], Qt::AlignLeft); break;
                default: Cell(p, r, paper, locale.toString(t.dateTimes[s].date(), QLocale::ShortFormat), Qt::AlignRight); break;
                }
            }
        }
        Cell(p, QRect(0, footerTop, x0, kRowHeight), face, QString(), Qt::AlignLeft);
        for (int c = 0; c < kColumns; ++c)
            Cell(p, QRect(x0 + c * kColumnWidth, footerTop, kColumnWidth, kRowHeight), face,
                 c == kSumColumn ? locale.toString(sum, 'f', 2) : QString(), Qt::AlignRight);
    }

    QRect body;
    int rows = 0, top = 0, footerTop = 0;
    double sum = 123456789.25;  // a footer figure kept, as ours keeps its summary
    const QLocale locale;
    const QBrush paper{Qt::white}, face{QColor(0xF0, 0xF0, 0xF0)};
    const QPen line{QColor(0xD3, 0xD3, 0xD3), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin};
    const QPen ink{Qt::black};
    const QFont font = QApplication::font();
};

// --- full frames -------------------------------------------------------------------------------

// Checks the side once (saving its picture under /tmp), then times its frames.
template <class Side>
void RunFullFrame(benchmark::State &state, Side &side, const char *picture)
{
    QImage image = Surface();
    side.FullFrame(image);
    image.save(QString::fromLatin1(picture));
    if (!Drew(image)) {
        state.SkipWithError("the side draws nothing");
        return;
    }
    for (auto _ : state) {
        side.FullFrame(image);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(image.constBits());
}

void BM_Grid_FullFrame_Ours(benchmark::State &state)
{
    OurGrid &ours = Ours();
    if (ours.RowsOnScreen() < 40 || ours.grid->GetTopIndex() != SampleTable::Rows / 2) {
        state.SkipWithError("the grid does not show the middle rows");
        return;
    }
    RunFullFrame(state, ours, "/tmp/frame_ours.png");
    state.counters["rows_on_screen"] = ours.RowsOnScreen();
}

void BM_Grid_FullFrame_QTableView(benchmark::State &state)
{
    AnchorView &anchor = Anchor();
    if (anchor.RowsOnScreen() != Ours().RowsOnScreen() || anchor.view->rowAt(0) != Ours().grid->GetTopIndex()) {
        state.SkipWithError("the view does not show the same rows as ours");
        return;
    }
    RunFullFrame(state, anchor, "/tmp/frame_qtableview.png");
    state.counters["rows_on_screen"] = anchor.RowsOnScreen();
}

void BM_Grid_FullFrame_RawQPainter(benchmark::State &state)
{
    static const RawFrame raw;
    RunFullFrame(state, raw, "/tmp/frame_raw.png");
    state.counters["rows_on_screen"] = raw.rows;
}

// --- shown widgets -----------------------------------------------------------------------------

// Counts the paint events a widget receives and the pixels they cover.
class PaintMeter : public QObject {
public:
    int paints = 0;
    qint64 pixels = 0;

    void Reset() { paints = 0, pixels = 0; }
    void Report(benchmark::State &state, qint64 steps) const
    {
        state.counters["paints_per_step"] = double(paints) / double(qMax<qint64>(steps, 1));
        state.counters["px_per_step"] = double(pixels) / double(qMax<qint64>(steps, 1));
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                pixels += qint64(r.width()) * r.height();
        }
        return false;
    }
};

// One step down, the next up: the same rows stay in range.
QAbstractSlider::SliderAction Step(qint64 i)
{
    return i % 2 == 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
}

// Both sides: the step, then what it left pending painted at once and any posted events (the
// scroll bars' own repaints, the window's update request) delivered. Ours paints its pending
// region itself (Update repaints it synchronously); the view leaves its scrolled viewport and
// row numbers to Qt's repaint manager, whose posted update request paints them.
void BM_Grid_ScrollOneRow_Ours(benchmark::State &state)
{
    OurGrid &ours = Ours();
    if (!Show(ours.form.get())) {
        state.SkipWithError("the grid was not shown");
        return;
    }
    QScrollBar *bar = ours.grid->ScrollBar(Qt::Vertical).GetBar();
    PaintMeter counter;
    ours.grid->installEventFilter(&counter);
    const int top = ours.grid->GetTopIndex();
    bar->triggerAction(Step(0));
    ours.grid->Update();
    QCoreApplication::sendPostedEvents();
    const bool moved = ours.grid->GetTopIndex() == top + 1;
    ours.grid->grab().save(QStringLiteral("/tmp/scroll_ours.png"));
    bar->triggerAction(Step(1));
    ours.grid->Update();
    QCoreApplication::sendPostedEvents();
    if (!moved || ours.grid->GetTopIndex() != top || counter.paints < 2) {
        state.SkipWithError("the step does not scroll or paint the grid");
        ours.grid->removeEventFilter(&counter);
        return;
    }
    counter.Reset();
    qint64 i = 0;
    for (auto _ : state) {
        bar->triggerAction(Step(i++));
        ours.grid->Update();
        QCoreApplication::sendPostedEvents();
    }
    ours.grid->removeEventFilter(&counter);
    if (i % 2 == 1) {  // back to the middle row for the next run
        bar->triggerAction(Step(i));
        ours.grid->Update();
    }
    if (counter.paints < i)
        state.SkipWithError("a step was not painted");
    counter.Report(state, i);
}

void BM_Grid_ScrollOneRow_QTableView(benchmark::State &state)
{
    AnchorView &anchor = Anchor();
    if (!Show(anchor.form.get())) {
        state.SkipWithError("the view was not shown");
        return;
    }
    QScrollBar *bar = anchor.view->verticalScrollBar();
    PaintMeter counter;
    anchor.view->viewport()->installEventFilter(&counter);
    const int value = bar->value();
    bar->triggerAction(Step(0));
    QCoreApplication::sendPostedEvents();
    const bool moved = bar->value() == value + 1;
    anchor.view->grab().save(QStringLiteral("/tmp/scroll_qtableview.png"));
    bar->triggerAction(Step(1));
    QCoreApplication::sendPostedEvents();
    if (!moved || bar->value() != value || counter.paints < 2) {
        state.SkipWithError("the step does not scroll or paint the view");
        anchor.view->viewport()->removeEventFilter(&counter);
        return;
    }
    counter.Reset();
    qint64 i = 0;
    for (auto _ : state) {
        bar->triggerAction(Step(i++));
        QCoreApplication::sendPostedEvents();
    }
    anchor.view->viewport()->removeEventFilter(&counter);
    if (i % 2 == 1) {
        bar->triggerAction(Step(i));
        QCoreApplication::sendPostedEvents();
    }
    if (counter.paints < i)
        state.SkipWithError("a step was not painted");
    counter.Report(state, i);
}

// The pointer moves over two cells in turn (a mouse-move event each, through the control's
// hover tracking and the selection tool), each change painted at once: body cells of a middle
// row, tinted by the hover feedback, or header cells, which draw their hover look.
void RunHover(benchmark::State &state, bool header)
{
    OurGrid &ours = Ours();
    if (!Show(ours.form.get())) {
        state.SkipWithError("the grid was not shown");
        return;
    }
    ours.grid->Update();
    const int row = ours.grid->GetTopItem() + 5;
    TQXGridObject *owner = header ? static_cast<TQXGridObject *>(ours.grid->GetHeader())
                                  : static_cast<TQXGridObject *>(ours.grid->GetBody());
    const int item = header ? -1 : row;
    TQXSprite *cells[2] = {ours.grid->GetCellView(owner, ours.grid->GetIndex(item, ours.columns[2])),
                           ours.grid->GetCellView(owner, ours.grid->GetIndex(item, ours.columns[3]))};
    if (cells[0] == nullptr || cells[1] == nullptr) {
        state.SkipWithError("no cell view to hover");
        return;
    }
    const auto moveOver = [&](TQXSprite *cell) {
        const QPointF at = cell->BoundsByContainer().center() + ours.grid->ClientOrigin();
        QMouseEvent move(QEvent::MouseMove, at, ours.grid->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ours.grid, &move);
    };
    const auto leave = [&] {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(ours.grid, &event);
        ours.grid->Update();
    };
    PaintMeter counter;
    ours.grid->installEventFilter(&counter);
    moveOver(cells[0]);
    const bool marked = !ours.grid->GetPendingUpdate().isEmpty();
    ours.grid->Update();
    moveOver(cells[1]);
    ours.grid->Update();
    if (!marked || counter.paints < 2) {
        state.SkipWithError("a hover change marks or paints nothing");
        ours.grid->removeEventFilter(&counter);
        leave();
        return;
    }
    counter.Reset();
    qint64 i = 0;
    for (auto _ : state) {
        moveOver(cells[i++ % 2]);
        ours.grid->Update();
    }
    ours.grid->removeEventFilter(&counter);
    leave();
    if (counter.paints < i)
        state.SkipWithError("a hover change was not painted");
    counter.Report(state, i);
}

void BM_Grid_HoverCell_Ours(benchmark::State &state) { RunHover(state, false); }
void BM_Grid_HoverHeaderCell_Ours(benchmark::State &state) { RunHover(state, true); }

} // namespace

BENCHMARK(BM_Grid_FullFrame_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_FullFrame_QTableView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_FullFrame_RawQPainter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_ScrollOneRow_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_ScrollOneRow_QTableView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_HoverCell_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid_HoverHeaderCell_Ours)->Unit(benchmark::kMicrosecond);
QX_BENCH_PAIR(BM_Grid_FullFrame_Ours, BM_Grid_FullFrame_QTableView);
QX_BENCH_PAIR(BM_Grid_FullFrame_Ours, BM_Grid_FullFrame_RawQPainter);
QX_BENCH_PAIR(BM_Grid_ScrollOneRow_Ours, BM_Grid_ScrollOneRow_QTableView);
// Our partial paints against our full frame.
QX_BENCH_PAIR(BM_Grid_ScrollOneRow_Ours, BM_Grid_FullFrame_Ours);
QX_BENCH_PAIR(BM_Grid_HoverCell_Ours, BM_Grid_FullFrame_Ours);
QX_BENCH_PAIR(BM_Grid_HoverHeaderCell_Ours, BM_Grid_FullFrame_Ours);
