// Painting 500 body cells that show figures rather than text: check marks (every other column;
// checked rows filled and outlined, the others in the disabled colour) and bars (the other
// columns: the background, then a bar as long as the value's share of the maximum, held inside
// the cell), each cell with its right and bottom edges, through the drawing context into a
// 96-dpi image. The anchor paints the same picture with direct QPainter calls from a table of
// QVariants, reading each value as it goes.
#include "support/BenchMain.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/drawing/Stroke.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/render/CellRenderers.h>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

using namespace QXGrids;

namespace {

constexpr int kColumns = 20, kRows = 25, kCells = kColumns * kRows;
constexpr int kCellWidth = 80, kCellHeight = 24;  // 1600 x 600
constexpr int kPadding = 3;
constexpr double kMaximum = 100;
constexpr QRgb kBackground = 0xFFF8F8F8, kFigure = 0xFF3070C0, kBorder = 0xFF203050, kDisabled = 0xFFC8C8C8;

bool IsCheckField(int field) { return field % 2 == 0; }

// Checks alternate by row; bar values run past the maximum now and then (held to a full cell).
QVariant SampleValue(int row, int field)
{
    if (IsCheckField(field))
        return (row + field / 2) % 2 == 0;
    return (row * 37 + field * 11) % 120;
}

struct OurTable {
    OurTable()
    {
        QStringList names;
        QList<TQXGridValueType> types;
        for (int f = 0; f < kColumns; ++f) {
            names << QStringLiteral("F%1").arg(f);
            types << (IsCheckField(f) ? ValueTypeBool : ValueTypeNumeric);
        }
        data.InsertColumns(0, names, types);
        for (int r = 0; r < kRows; ++r) {
            TQXValueList row;
            for (int f = 0; f < kColumns; ++f) {
                const QVariant value = SampleValue(r, f);
                row.append(IsCheckField(f) ? TQXValue(value.toBool()) : TQXValue(value.toInt()));
            }
            data.InsertRow(r, row);
        }
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        bar.SetMaximum(kMaximum);
        for (int f = 0; f < kColumns; ++f) {
            TQXGridDataColumn *column = grid->AddDataColumn();
            column->SetFieldName(names[f]);
            TQXGridViewStyles *styles = column->GetStyles();
            styles->SetBackground(&background);
            styles->SetFigureBackground(&figure);
            styles->SetFigureBorder(&border);
            styles->SetFigureDisabledBackground(&disabled);
            styles->SetPaddingLeft(kPadding);
            styles->SetPaddingRight(kPadding);
            columns.push_back(column);
        }
        grid->LinkStyles();
    }

    void Paint(QImage &surface)
    {
        const TQXStroke *line = TQXStroke::LightGray();
        TQXGridBody *body = grid->GetBody();
        TQXDrawingContext dc(&surface);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const int x = c * kCellWidth, y = r * kCellHeight;
                const int right = x + kCellWidth - 1, bottom = y + kCellHeight - 1;
                TQXGridCellRenderer &renderer = IsCheckField(c) ? static_cast<TQXGridCellRenderer &>(check) : bar;
                renderer.Render(body->GetCell(grid->GetIndex(r, columns[size_t(c)])), dc, QRectF(x, y, kCellWidth, kCellHeight));
                dc.DrawLine(line, right, y, right, bottom);
                dc.DrawLine(line, x, bottom, right, bottom);
            }
    }

    TQXSolidBrush background{kBackground}, figure{kFigure}, disabled{kDisabled};
    TQXSolidPen border{kBorder, 1};
    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
    std::vector<TQXGridDataColumn *> columns;
    TQXCheckCellRenderer check;
    TQXBarCellRenderer bar;
};

// The same cells painted straight from QVariants, brushes and pens made once. The check mark
// is the same six-point polygon, the bar the same share of the padded width.
struct RawTable {
    RawTable()
    {
        for (int r = 0; r < kRows; ++r)
            for (int f = 0; f < kColumns; ++f)
                values.push_back(SampleValue(r, f));
    }

    void Paint(QImage &surface) const
    {
        static constexpr qreal kShape[6][2] = {{1.25, 2.65}, {0, 4.25}, {3.95, 7}, {8, 1.2}, {6.3, 0}, {3.45, 4.25}};
        QPainter painter(&surface);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(0.5, 0.5);  // shapes on pixel centres, as the drawing context puts them
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const int x = c * kCellWidth, y = r * kCellHeight;
                const QVariant &value = values[size_t(r * kColumns + c)];
                if (IsCheckField(c)) {
                    const QRectF mark(x + (kCellWidth - 12) / 2.0, y + (kCellHeight - 10) / 2.0, 12, 10);
                    QPointF points[6];
                    for (int i = 0; i < 6; ++i)
                        points[i] = QPointF(mark.left() + mark.width() * kShape[i][0] / 8,
                                            mark.top() + mark.height() * kShape[i][1] / 7);
                    const bool checked = value.toBool();
                    painter.setBrush(checked ? figure : disabled);
                    painter.setPen(checked ? border : QPen(Qt::NoPen));
                    painter.drawPolygon(points, 6, Qt::OddEvenFill);
                } else {
                    painter.fillRect(QRectF(x - 0.5, y - 0.5, kCellWidth, kCellHeight), background);
                    const double share = std::clamp(value.toDouble() / kMaximum, 0.0, 1.0);
                    painter.setBrush(figure);
                    painter.setPen(border);
                    painter.drawRect(QRectF(x + kPadding, y + 4, (kCellWidth - 2 * kPadding) * share, kCellHeight - 8));
                }
                const int right = x + kCellWidth - 1, bottom = y + kCellHeight - 1;
                painter.setPen(line);
                painter.drawLine(QPointF(right, y), QPointF(right, bottom));
                painter.drawLine(QPointF(x, bottom), QPointF(right, bottom));
            }
    }

    std::vector<QVariant> values;
    const QBrush background{QColor::fromRgb(kBackground)}, figure{QColor::fromRgb(kFigure)},
        disabled{QColor::fromRgb(kDisabled)};
    const QPen border{QColor::fromRgb(kBorder), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin};  // as TQXSolidPen
    const QPen line{QColor(0xD3, 0xD3, 0xD3), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin};
};

QImage Surface()
{
    QImage surface = TQXDrawingContext::CreateSurface(kColumns * kCellWidth, kRows * kCellHeight);
    surface.fill(Qt::white);
    return surface;
}

// Whether both sides drew the same picture: no pixel apart by more than a rounding step.
bool SamePicture(const QImage &ours, const QImage &raw)
{
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y), b = raw.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8 || std::abs(qBlue(a) - qBlue(b)) > 8)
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

bool PicturesAgree()
{
    static const bool agree = [] {
        QImage ours = Surface(), raw = Surface();
        Ours().Paint(ours);
        Raw().Paint(raw);
        const bool same = SamePicture(ours, raw);
        if (!same) {  // for a look at what differs
            ours.save(QStringLiteral("/tmp/checkbar_ours.png"));
            raw.save(QStringLiteral("/tmp/checkbar_raw.png"));
        }
        return same;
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
    paint(surface);  // warm
    for (auto _ : state)
        paint(surface);
    state.counters["cells"] = kCells;
    benchmark::DoNotOptimize(surface.constBits());
}

void BM_Render_CheckBarCells_Ours(benchmark::State &state)
{
    Run(state, [](QImage &surface) { Ours().Paint(surface); });
}

void BM_Render_CheckBarCells_RawQPainter(benchmark::State &state)
{
    Run(state, [](QImage &surface) { Raw().Paint(surface); });
}

} // namespace

BENCHMARK(BM_Render_CheckBarCells_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Render_CheckBarCells_RawQPainter)->Unit(benchmark::kMicrosecond);
QX_BENCH_PAIR(BM_Render_CheckBarCells_Ours, BM_Render_CheckBarCells_RawQPainter);
