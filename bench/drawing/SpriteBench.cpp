// Painting a sprite scene: a 1280 x 800 control showing 40 x 12 sprites, each filling its
// rectangle, outlining it and writing a short text, painted in full through the control (back
// buffer, culling, copy to the window) against the same picture drawn with direct QPainter
// calls by a plain widget in its paint event, both repainted through Qt the same way; then the
// partial paints the back buffer allows, as speed-ups over the full paint: one invalidated
// sprite, and a scroll by one row that moves the buffer and draws only the exposed strip.
#include "support/BenchMain.h"

#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/drawing/Font.h>
#include <qxgrids/drawing/SpriteControl.h>
#include <qxgrids/drawing/Stroke.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace QXGrids;

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr int kColumns = 40, kRows = 12;
constexpr int kCellWidth = kWidth / kColumns, kCellHeight = kHeight / kRows;  // 32 x 66
constexpr int kPadding = 2;
constexpr QRgb kEven = 0xFFF4F7FB, kOdd = 0xFFFFFFFF, kLine = 0xFFC8C8C8;

QString CellText(int row, int column) { return QStringLiteral("%1:%2").arg(row).arg(column); }

class Cell : public TQXSprite {
public:
    Cell(const QString &text, const TQXFill *fill, const TQXStroke *line) : FText(text), FFill(fill), FLine(line) {}

protected:
    void DoDraw(TQXDrawingContext &context) override
    {
        const float w = GetWidth(), h = GetHeight();
        context.DrawRect(FFill, FLine, 0.0f, 0.0f, w - 1, h - 1);
        context.DrawText(FText, TQXFont::Default9(), TQXFill::Black(), QRectF(kPadding, 0, w - 2 * kPadding, h),
                         AlignNear, AlignCenter);
    }

private:
    QString FText;
    const TQXFill *FFill;
    const TQXStroke *FLine;
};

struct Scene {
    std::unique_ptr<TQXSpriteControl> Control = TQXSpriteControl::Create();
    TQXSolidBrush Even{kEven}, Odd{kOdd};
    TQXSolidPen Line{kLine, 1};
    std::vector<Cell *> Cells;

    explicit Scene(int rows)
    {
        Control->resize(kWidth, kHeight);
        Control->SetBackground(TQXFill::White());
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                auto *cell = TQXSprite::Create<Cell>(*Control, CellText(r, c), (r + c) % 2 ? &Odd : &Even, &Line);
                cell->SetBounds(c * kCellWidth, r * kCellHeight, kCellWidth, kCellHeight);
                Control->AddElement(cell);
                Cells.push_back(cell);
            }
        Control->show();
        QCoreApplication::processEvents();
        PaintAll();
    }

    void PaintAll()
    {
        Control->Invalidate();
        Control->Update();
    }
};

void BM_Scene_FullPaint_Ours(benchmark::State &state)
{
    Scene scene(kRows);
    for (auto _ : state)
        scene.PaintAll();
    benchmark::DoNotOptimize(scene.Control->GetBuffer().constBits());
}

// The scene's picture painted straight into the window: what a widget drawing its cells with
// QPainter does, with no back buffer of its own. It paints every pixel, so it is opaque (Qt
// clears no background before its paint event), as the control is.
class RawGrid : public QWidget {
public:
    RawGrid()
    {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                texts.push_back(CellText(r, c));
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(kWidth, kHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font);
        painter.fillRect(rect(), Qt::white);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const int x = c * kCellWidth, y = r * kCellHeight;
                painter.setPen(line);
                painter.setBrush((r + c) % 2 ? odd : even);
                painter.drawRect(QRectF(x + 0.5, y + 0.5, kCellWidth - 1, kCellHeight - 1));
                painter.setPen(ink);
                painter.drawText(QRectF(x + kPadding, y, kCellWidth - 2 * kPadding, kCellHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter, texts[size_t(r * kColumns + c)]);
            }
    }

private:
    // Brushes and pens made once, as the scene's fills and strokes are: one made from a colour
    // at each call would allocate.
    std::vector<QString> texts;
    const QBrush even{QColor::fromRgba(kEven)}, odd{QColor::fromRgba(kOdd)};
    const QPen line{QColor::fromRgba(kLine), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin};  // as TQXSolidPen
    const QPen ink{Qt::black};
    const QFont font = TQXFont::Default9()->GetNative();
};

void BM_Scene_FullPaint_RawQPainter(benchmark::State &state)
{
    RawGrid grid;
    grid.show();
    QCoreApplication::processEvents();
    grid.repaint();
    for (auto _ : state)
        grid.repaint();
}

void BM_Scene_OneSpritePaint_Ours(benchmark::State &state)
{
    Scene scene(kRows);
    Cell *cell = scene.Cells[size_t(6 * kColumns + 20)];
    for (auto _ : state) {
        cell->Invalidate();
        scene.Control->Update();
    }
    benchmark::DoNotOptimize(scene.Control->GetBuffer().constBits());
}

// Twice the rows of the window: it scrolls down one row at a time, and back to the top
// (untimed) after the last.
void BM_Scene_ScrollOneRow_Ours(benchmark::State &state)
{
    Scene scene(2 * kRows);
    TQXSpriteControl &control = *scene.Control;
    const QRect client = control.ClientRect();
    const QRect strip(0, client.height() - kCellHeight, client.width(), kCellHeight);
    for (auto _ : state) {
        if (control.GetScrollY() >= kRows * kCellHeight) {
            state.PauseTiming();
            control.SetScrollY(0);
            state.ResumeTiming();
        }
        control.SetScrollWindow(client, -kCellHeight, strip);
        control.SetScrollY(control.GetScrollY() + kCellHeight);  // paints at once
    }
    benchmark::DoNotOptimize(control.GetBuffer().constBits());
}

} // namespace

// CPU time counts the whole process: Qt hands large image copies to its worker threads.
BENCHMARK(BM_Scene_FullPaint_Ours)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Scene_FullPaint_RawQPainter)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Scene_OneSpritePaint_Ours)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Scene_ScrollOneRow_Ours)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
QX_BENCH_PAIR(BM_Scene_FullPaint_Ours, BM_Scene_FullPaint_RawQPainter);
QX_BENCH_SPEEDUP(BM_Scene_OneSpritePaint_Ours, BM_Scene_FullPaint_Ours);
QX_BENCH_SPEEDUP(BM_Scene_ScrollOneRow_Ours, BM_Scene_FullPaint_Ours);
