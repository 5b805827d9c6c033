// Painting a grid of 500 cells on a 1600 x 1000 surface (fill, right and bottom edge lines,
// a short text each) through the drawing context, against the same pictures drawn with
// direct QPainter calls.
#include "support/BenchMain.h"

#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/drawing/Font.h>
#include <qxgrids/drawing/Stroke.h>

#include <QImage>
#include <QPainter>
#include <QString>

#include <benchmark/benchmark.h>

#include <vector>

using namespace QXGrids;

namespace {

constexpr int kColumns = 20, kRows = 25;  // 500 cells
constexpr int kCellWidth = 80, kCellHeight = 40;  // 1600 x 1000
constexpr int kPadding = 3;

// Texts are stored row-major, so cell (r, c) is entry r * kColumns + c: row 2, column 3 is entry
// 43, "R2 C3".
std::vector<QString> CellTexts()
{
    std::vector<QString> texts;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            texts.push_back(QStringLiteral("R%1 C%2").arg(r).arg(c));
    return texts;
}

void BM_Context_CellGrid_Ours(benchmark::State &state)
{
    // Both sides draw into a surface made by the drawing context, so both write the same pixel
    // format.
    QImage surface = TQXDrawingContext::CreateSurface(kColumns * kCellWidth, kRows * kCellHeight);
    const std::vector<QString> texts = CellTexts();
    // Fill, stroke, font and ink are made or fetched once before the loop, so the timed loop
    // measures drawing rather than building them.
    TQXSolidBrush background(0xFFF8F8F8u);
    const TQXStroke *line = TQXStroke::LightGray();
    const TQXFont *font = TQXFont::Default9();
    const TQXFill *ink = TQXFill::Black();
    for (auto _ : state) {
        // A new context is opened on the surface each iteration, as a new painter is on the raw
        // side.
        TQXDrawingContext context(&surface);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const int x = c * kCellWidth, y = r * kCellHeight;
                const int right = x + kCellWidth - 1, bottom = y + kCellHeight - 1;
                // A null stroke leaves the rectangle unoutlined; the right and bottom edges are
                // drawn as separate lines on the cell's last pixel column and row, x + 79 and y +
                // 39.
                context.DrawRect(&background, nullptr, x, y, kCellWidth, kCellHeight);
                context.DrawLine(line, right, y, right, bottom);
                context.DrawLine(line, x, bottom, right, bottom);
                // Text is inset by kPadding on both sides, near-aligned horizontally and centred
                // vertically, matching AlignLeft | AlignVCenter on the raw side.
                context.DrawText(texts[size_t(r * kColumns + c)], font, ink,
                                 QRect(x + kPadding, y, kCellWidth - 2 * kPadding, kCellHeight), AlignNear, AlignCenter);
            }
    }
    benchmark::DoNotOptimize(surface.constBits());
}

void BM_Context_CellGrid_RawQPainter(benchmark::State &state)
{
    QImage surface = TQXDrawingContext::CreateSurface(kColumns * kCellWidth, kRows * kCellHeight);
    const std::vector<QString> texts = CellTexts();
    // Brush and pens made once, as ours' fills and strokes are: one made from a colour at each
    // call would allocate.
    const QBrush background(QColor(0xF8, 0xF8, 0xF8));
    const QPen line(QColor(0xD3, 0xD3, 0xD3), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);  // as TQXSolidPen
    const QPen ink(Qt::black);
    const QFont font = TQXFont::Default9()->GetNative();
    for (auto _ : state) {
        QPainter painter(&surface);
        // With antialiasing on, coordinates are shifted half a pixel: a 1-pixel line at x + 79.5
        // covers exactly pixel column x + 79, the column the context's lines are given.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const int x = c * kCellWidth, y = r * kCellHeight;
                const qreal right = x + kCellWidth - 0.5, bottom = y + kCellHeight - 0.5;
                // The pen changes three times per cell: none for the fill, the grey line pen for
                // the edges, then black for the text.
                painter.setPen(Qt::NoPen);
                painter.setBrush(background);
                painter.drawRect(QRectF(x + 0.5, y + 0.5, kCellWidth, kCellHeight));
                painter.setPen(line);
                painter.drawLine(QPointF(right, y + 0.5), QPointF(right, bottom));
                painter.drawLine(QPointF(x + 0.5, bottom), QPointF(right, bottom));
                painter.setPen(ink);
                painter.drawText(QRect(x + kPadding, y, kCellWidth - 2 * kPadding, kCellHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter, texts[size_t(r * kColumns + c)]);
            }
    }
    // Passing the surface's bits to DoNotOptimize keeps the drawing from being treated as unused.
    benchmark::DoNotOptimize(surface.constBits());
}

} // namespace

BENCHMARK(BM_Context_CellGrid_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Context_CellGrid_RawQPainter)->Unit(benchmark::kMicrosecond);
QX_BENCH_PAIR(BM_Context_CellGrid_Ours, BM_Context_CellGrid_RawQPainter);
