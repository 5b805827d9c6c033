#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QSizeF>

namespace QXGrids {

class TQXDrawingContext;
class TQXGridCell;
class TQXGridCellButtonRenderer;
class TQXGridColumn;

// ============================================================================================
// TQXGridCellRenderer: draws and measures one kind of cell. A component, so that an application
// can make one and link it to several columns; it keeps the columns that use it (not owned) and
// tells them when it changes, so that their grid repaints.
//
// A renderer keeps no per-cell state: everything it draws comes from the cell model, so one
// instance serves every cell of every grid it is given to.
// ============================================================================================
class TQXGridCellRenderer : public QObject {
    Q_OBJECT
public:
    explicit TQXGridCellRenderer(QObject *owner = nullptr);
    ~TQXGridCellRenderer() override;

    // The name design tools show for this kind of renderer.
    virtual QString GetDisplayName() const = 0;
    // The renderer of the cell's button when this renderer brings its own; none here.
    virtual TQXGridCellButtonRenderer *GetButtonRenderer() const { return nullptr; }

    // Both raise EAssertionFailed "cell is nil" for a nil cell.
    QSizeF Measure(TQXGridCell *cell, double hintWidth, double hintHeight);
    void Render(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc);

    // An internal renderer belongs to one column and dies with it.
    virtual bool IsInternal() const { return false; }
    virtual TQXGridColumn *GetParentColumn() const { return nullptr; }

    // The columns that use this renderer; nil and duplicates are ignored.
    void AddColumn(TQXGridColumn *column);
    void RemoveColumn(TQXGridColumn *column);
    const QList<TQXGridColumn *> &GetColumns() const { return FColumns; }

    // Tells every column that uses this renderer that it must be drawn again.
    virtual void Changed();

protected:
    virtual QSizeF DoMeasure(TQXGridCell *cell, double hintWidth, double hintHeight);
    virtual void DoDraw(TQXGridCell *cell, TQXDrawingContext &dc, const QRectF &rc);

private:
    QList<TQXGridColumn *> FColumns;
};

} // namespace QXGrids
