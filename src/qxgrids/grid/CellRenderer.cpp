/*
 * Implements the renderer base. It records which columns use it and tells each of them to repaint
 * when it changes. Measure and Render check the cell and pass it on to the DoMeasure and DoDraw
 * hooks that subclasses override. The base measures to exactly the hint it is given and draws
 * nothing.
 */
#include "CellRenderer.h"

#include "Column.h"

#include <qxgrids/common/Exceptions.h>

namespace QXGrids {

TQXGridCellRenderer::TQXGridCellRenderer(QObject *owner) : QObject(owner) {}

// Columns hold a guarded reference and forget this renderer by themselves.
TQXGridCellRenderer::~TQXGridCellRenderer() = default;

void TQXGridCellRenderer::AddColumn(TQXGridColumn *column)
{
    if (column != nullptr && !FColumns.contains(column))
        FColumns.append(column);
}

void TQXGridCellRenderer::RemoveColumn(TQXGridColumn *column)
{
    FColumns.removeAll(column);
}

void TQXGridCellRenderer::Changed()
{
    const QList<TQXGridColumn *> columns = FColumns;  // a column may unlink itself meanwhile
    for (TQXGridColumn *column : columns)
        column->Changed(false);
}

QSizeF TQXGridCellRenderer::Measure(TQXGridCell *cell, double hintWidth, double hintHeight)
{
    QX_ASSERT(cell != nullptr, "cell is nil");
    return DoMeasure(cell, hintWidth, hintHeight);
}

void TQXGridCellRenderer::Render(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc)
{
    QX_ASSERT(cell != nullptr, "cell is nil");
    DoDraw(cell, dc, rc);
}

QSizeF TQXGridCellRenderer::DoMeasure(TQXGridCell *, double hintWidth, double hintHeight)
{
    // The hint comes back unchanged, so a subclass that does not measure takes whatever size the
    // caller proposed.
    return QSizeF(hintWidth, hintHeight);
}

void TQXGridCellRenderer::DoDraw(TQXGridCell *, TQXDrawingContext &, const QRectF &) {}

} // namespace QXGrids
