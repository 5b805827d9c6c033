// Painting 500 body cells of a grid over a small table (25 rows of 20 fields, text and numbers
// in turn): each cell filled and its value's text drawn aligned and clipped by the data cell
// renderer from the cell model the body hands out, plus the cell's right and bottom edges,
// through the drawing context into a 96-dpi image. The anchor draws the same picture with
// direct QPainter calls from a table of QVariants, converting each value to text as it goes.
#include "support/AllocCounter.h"
#include "support/BenchMain.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/drawing/Font.h>
#include <qxgrids/drawing/Stroke.h>
#include <qxgrids/grid/DataCellRenderer.h>
#include <qxgrids/grid/GridView.h>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

using namespace QXGrids;

namespace {

constexpr int kColumns = 20, kRows = 25, kCells = kColumns * kRows;
constexpr int kCellWidth = 80, kCellHeight = 24;  // 1600 x 600
constexpr int kPadding = 3;
constexpr QRgb kBackground = 0xFFF8F8F8;

bool IsNumberField(int field) { return field % 2 == 1; }

QVariant SampleValue(int row, int field)
{
    if (IsNumberField(field))
        return (row * 7919 + field * 104729) % 100000;
    return QStringLiteral("Customer %1").arg((row * 31 + field) % 1000);
}

// The grid over the table: one data column per field, numbers right-aligned, texts left.
struct OurTable {
    OurTable()
    {
        QStringList names;
        QList<TQXGridValueType> types;
        for (int f = 0; f < kColumns; ++f) {
            names << QStringLiteral("F%1").arg(f);
            types << (IsNumberField(f) ? ValueTypeNumeric : ValueTypeText);
        }
        data.InsertColumns(0, names, types);
        for (int r = 0; r < kRows; ++r) {
            TQXValueList row;
            for (int f = 0; f < kColumns; ++f) {
                const QVariant value = SampleValue(r, f);
                row.append(IsNumberField(f) ? TQXValue(value.toInt()) : TQXValue(value.toString()));
            }
            data.InsertRow(r, row);
        }
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        for (int f = 0; f < kColumns; ++f) {
            TQXGridDataColumn *column = grid->AddDataColumn();
            column->SetFieldName(names[f]);
            TQXGridViewStyles *styles = column->GetStyles();
            styles->SetBackground(&background);
            styles->SetForeground(TQXFill::Black());
            styles->SetFont(TQXFont::Default9());
            styles->SetPaddingLeft(kPadding);
            styles->SetPaddingRight(kPadding);
            styles->SetTextAlignment(IsNumberField(f) ? AlignFar : AlignNear);
            styles->SetLineAlignment(AlignCenter);
            columns.push_back(column);
        }
        grid->LinkStyles();
    }

    // One paint of every cell.
    void Paint(QImage &surface)
    {
        const TQXStroke *line = TQXStroke::LightGray();
        TQXGridBody *body = grid->GetBody();
        TQXDrawingContext dc(&surface);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const int x = c * kCellWidth, y = r * kCellHeight;
                const int right = x + kCellWidth - 1, bottom = y + kCellHeight - 1;
                renderer.Render(body->GetCell(grid->GetIndex(r, columns[size_t(c)])), dc, QRectF(x, y, kCellWidth, kCellHeight));
                dc.DrawLine(line, right, y, right, bottom);
                dc.DrawLine(line, x, bottom, right, bottom);
            }
    }

    TQXSolidBrush background{kBackground};
    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
    std::vector<TQXGridDataColumn *> columns;
    TQXGridDataCellRenderer renderer;
};

// The same table as an application holding its own QVariants paints it: brush, pens and font
// made once, each value turned into text where it is drawn.
struct RawTable {
    RawTable()
    {
        for (int r = 0; r < kRows; ++r)
            for (int f = 0; f < kColumns; ++f)
                values.push_back(SampleValue(r, f));
    }

    void Paint(QImage &surface) const
    {
        QPainter painter(&surface);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const int x = c * kCellWidth, y = r * kCellHeight;
                const qreal right = x + kCellWidth - 0.5, bottom = y + kCellHeight - 0.5;
                painter.fillRect(QRect(x, y, kCellWidth, kCellHeight), background);
                painter.setPen(line);
                painter.drawLine(QPointF(right, y + 0.5), QPointF(right, bottom));
                painter.drawLine(QPointF(x + 0.5, bottom), QPointF(right, bottom));
                painter.setPen(ink);
                const Qt::Alignment align = (IsNumberField(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
                painter.drawText(QRectF(x + kPadding, y, kCellWidth - 2 * kPadding, kCellHeight), int(align),
                                 values[size_t(r * kColumns + c)].toString());
            }
    }

    std::vector<QVariant> values;
    const QBrush background{QColor::fromRgb(kBackground)};
    const QPen line{QColor(0xD3, 0xD3, 0xD3), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin};  // as TQXSolidPen
    const QPen ink{Qt::black};
    const QFont font = TQXFont::Default9()->GetNative();
};

QImage Surface() { return TQXDrawingContext::CreateSurface(kColumns * kCellWidth, kRows * kCellHeight); }

// Whether both sides drew the same picture: every cell's text at the same place (its dark
// pixels span the same box) and the same background inside the cell.
bool SamePicture(const QImage &ours, const QImage &raw)
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const QRect inside(c * kCellWidth + 1, r * kCellHeight + 1, kCellWidth - 2, kCellHeight - 2);
            QRect inkOurs, inkRaw;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    if (qGray(ours.pixel(x, y)) < 128)
                        inkOurs |= QRect(x, y, 1, 1);
                    if (qGray(raw.pixel(x, y)) < 128)
                        inkRaw |= QRect(x, y, 1, 1);
                }
            if (inkOurs.isEmpty() || inkOurs != inkRaw || ours.pixel(inside.topLeft()) != raw.pixel(inside.topLeft()))
                return false;
        }
    return true;
}

OurTable &Ours()
{
    static OurTable *const table = new OurTable();  // built once, kept for the process
    return *table;
}

const RawTable &Raw()
{
    static const RawTable table;
    return table;
}

// Checked once, before the first timing of either side.
bool PicturesAgree()
{
    static const bool agree = [] {
        QImage ours = Surface(), raw = Surface();
        Ours().Paint(ours);
        Raw().Paint(raw);
        return SamePicture(ours, raw);
    }();
    return agree;
}

template <class Paint>
void Run(benchmark::State &state, Paint paint)
{
    if (!PicturesAgree()) {
        state.SkipWithError("the two sides draw different pictures");
        return;
    }
    QImage surface = Surface();
    paint(surface);  // warm: glyph caches, style holders
    QXBench::AllocationScope allocations;
    for (auto _ : state)
        paint(surface);
    state.counters["allocs_per_cell"] = double(allocations.Count()) / double(state.iterations() * kCells);
    benchmark::DoNotOptimize(surface.constBits());
}

void BM_Render_DataCells_Ours(benchmark::State &state)
{
    Run(state, [](QImage &surface) { Ours().Paint(surface); });
}

void BM_Render_DataCells_RawQPainter(benchmark::State &state)
{
    Run(state, [](QImage &surface) { Raw().Paint(surface); });
}

} // namespace

BENCHMARK(BM_Render_DataCells_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Render_DataCells_RawQPainter)->Unit(benchmark::kMicrosecond);
QX_BENCH_PAIR(BM_Render_DataCells_Ours, BM_Render_DataCells_RawQPainter);
