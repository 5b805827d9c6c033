#pragma once

// A grid over a small table for the ready-made renderers: field V holds the values a renderer
// shows, K a key, one data column per field. The column's figure styles are set to colours a
// test can tell apart, and a renderer is drawn into a small white image through the drawing
// context, as an element of the grid would draw it.

#include "grid/RenderProbe.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/drawing/Stroke.h>
#include <qxgrids/grid/CellRenderer.h>
#include <qxgrids/grid/GridView.h>

#include <QWidget>

#include <memory>

namespace QXTest {

using namespace QXGrids;

constexpr QRgb kCellBack = 0xFFF0F0F0;   // the cell's background
constexpr QRgb kFigure = 0xFF00A000;     // FigureBackground: bars, checked marks, filled shapes
constexpr QRgb kDisabled = 0xFFB0B0B0;   // FigureDisabledBackground: unchecked marks, empty shapes
constexpr QRgb kBorder = 0xFF0000FF;     // FigureBorder

inline bool IsFigure(QRgb c) { return qGreen(c) > 120 && qRed(c) < 60 && qBlue(c) < 60; }
inline bool IsDisabled(QRgb c) { return qRed(c) > 150 && qRed(c) < 200 && qAbs(qRed(c) - qGreen(c)) < 8 && qAbs(qRed(c) - qBlue(c)) < 8; }
inline bool IsBorder(QRgb c) { return qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100; }

// A grid that counts the changes its columns report (a renderer's Changed reaches it so).
class CountingGrid : public TQXGridView {
public:
    using TQXGridView::TQXGridView;
    void ColumnsChanged(TQXGridColumn *column) override
    {
        if (column != nullptr)
            ++columnChanges;
        TQXGridView::ColumnsChanged(column);
    }
    int columnChanges = 0;
};

class RendererFixture {
public:
    explicit RendererFixture(const TQXValueList &values = {})
    {
        data.InsertColumns(0, 2, QStringLiteral("V,K"), QStringLiteral("t,t"));
        for (int r = 0; r < values.size(); ++r)
            data.InsertRow(r, {values[r], QStringLiteral("key%1").arg(r)});
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        value = grid->AddDataColumn();
        value->SetFieldName(QStringLiteral("V"));
        key = grid->AddDataColumn();
        key->SetFieldName(QStringLiteral("K"));
        grid->LinkStyles();
        for (TQXGridDataColumn *column : {value, key}) {
            TQXGridViewStyles *styles = column->GetStyles();
            styles->SetBackground(&back);
            styles->SetForeground(TQXFill::Black());
            styles->SetFigureBackground(&figure);
            styles->SetFigureDisabledBackground(&disabled);
            styles->SetFigureBorder(nullptr);
            styles->SetPaddingLeft(0);
            styles->SetPaddingRight(0);
            styles->SetPaddingTop(0);
            styles->SetPaddingBottom(0);
        }
    }

    // Appends a row with the value in V.
    int AddRow(const TQXValue &v)
    {
        const int row = data.GetRowCount();
        data.InsertRow(row, {v, QStringLiteral("key%1").arg(row)});
        return row;
    }

    TQXGridViewStyles *Styles() const { return value->GetStyles(); }
    TQXGridCell *Cell(int item, TQXGridDataColumn *column = nullptr)
    {
        return grid->GetBody()->GetCell(grid->GetIndex(item, column != nullptr ? column : value));
    }

    // The renderer's drawing of the item's V cell in r, on a white surface of that size.
    QImage Draw(TQXGridCellRenderer &renderer, int item, const QRectF &r, QSize surface = QSize(120, 40),
                const QString &name = QString())
    {
        return probe.Paint(surface.width(), surface.height(),
                           [&](TQXDrawingContext &dc) { renderer.Render(Cell(item), dc, r); }, name);
    }

    TQXSolidBrush back{kCellBack};
    TQXSolidBrush figure{kFigure};
    TQXSolidBrush disabled{kDisabled};
    TQXSolidPen border{kBorder};
    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
    TQXGridDataColumn *value = nullptr;
    TQXGridDataColumn *key = nullptr;
    RenderProbe probe;
};

} // namespace QXTest
