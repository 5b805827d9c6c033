#pragma once

// The renderer interfaces: every piece of a grid is measured and drawn by one. A renderer keeps
// no per-cell state (everything comes from the arguments), so one instance serves any number of
// cells and grids; the delegate hands out shared defaults. Renderers are held by shared_ptr.
//
//   interface               draws                          model
//   IQXGridRenderer         a whole region (body, header)  the grid
//   IQXGridObjectRenderer   a bar's head or foot square    the bar (a visual part)
//   IQXGridItemRenderer     a whole row item               the item and its styles
//   TQXGridCellRenderer     one cell (CellRenderer.h)      a cell model (GridCells.h)

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

namespace QXGrids {

class TQXDrawingContext;
class TQXGridItem;
class TQXGridView;
class TQXGridViewStyles;
class TQXGridVisualObject;

// What every renderer answers: its name (ToString).
class IQXGridRendererBase {
public:
    virtual ~IQXGridRendererBase() = default;
    virtual QString ToString() const = 0;
};

class IQXGridRenderer : public IQXGridRendererBase {
public:
    virtual QSizeF Measure(TQXGridView *grid, int hintWidth, int hintHeight) = 0;
    virtual void Render(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r) = 0;
};
using IQXGridRendererPtr = std::shared_ptr<IQXGridRenderer>;

class IQXGridObjectRenderer : public IQXGridRendererBase {
public:
    virtual QSizeF Measure(TQXGridVisualObject *model, int hintWidth, int hintHeight) = 0;
    virtual void Render(TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r) = 0;
};
using IQXGridObjectRendererPtr = std::shared_ptr<IQXGridObjectRenderer>;

class IQXGridItemRenderer : public IQXGridRendererBase {
public:
    virtual QSizeF Measure(TQXGridItem *item, TQXGridViewStyles *styles, int hintWidth, int hintHeight) = 0;
    virtual void Render(TQXGridItem *item, TQXGridViewStyles *styles, TQXDrawingContext &dc, const QRectF &rc) = 0;
};
using IQXGridItemRendererPtr = std::shared_ptr<IQXGridItemRenderer>;

// The bases: a name, and Measure/Render passed on to DoMeasure/DoDraw.
class TQXGridRenderer : public IQXGridRenderer {
public:
    explicit TQXGridRenderer(const QString &name = QString()) : FName(name) {}
    QString ToString() const override { return FName; }
    QSizeF Measure(TQXGridView *grid, int hintWidth, int hintHeight) override { return DoMeasure(grid, hintWidth, hintHeight); }
    void Render(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r) override { DoDraw(grid, dc, r); }

protected:
    virtual QSizeF DoMeasure(TQXGridView *grid, int hintWidth, int hintHeight) = 0;
    virtual void DoDraw(TQXGridView *grid, TQXDrawingContext &dc, const QRectF &r) = 0;

private:
    QString FName;
};

class TQXGridObjectRenderer : public IQXGridObjectRenderer {
public:
    explicit TQXGridObjectRenderer(const QString &name = QString()) : FName(name) {}
    QString ToString() const override { return FName; }
    QSizeF Measure(TQXGridVisualObject *model, int hintWidth, int hintHeight) override
    {
        return DoMeasure(model, hintWidth, hintHeight);
    }
    void Render(TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r) override { DoDraw(model, dc, r); }

protected:
    virtual QSizeF DoMeasure(TQXGridVisualObject *model, int hintWidth, int hintHeight) = 0;
    virtual void DoDraw(TQXGridVisualObject *model, TQXDrawingContext &dc, const QRectF &r) = 0;

private:
    QString FName;
};

class TQXGridItemRenderer : public IQXGridItemRenderer {
public:
    explicit TQXGridItemRenderer(const QString &name = QString()) : FName(name) {}
    QString ToString() const override { return FName; }
    QSizeF Measure(TQXGridItem *item, TQXGridViewStyles *styles, int hintWidth, int hintHeight) override
    {
        return DoMeasure(item, styles, hintWidth, hintHeight);
    }
    void Render(TQXGridItem *item, TQXGridViewStyles *styles, TQXDrawingContext &dc, const QRectF &rc) override
    {
        DoDraw(item, styles, dc, rc);
    }

protected:
    virtual QSizeF DoMeasure(TQXGridItem *item, TQXGridViewStyles *styles, int hintWidth, int hintHeight) = 0;
    virtual void DoDraw(TQXGridItem *item, TQXGridViewStyles *styles, TQXDrawingContext &dc, const QRectF &rc) = 0;

private:
    QString FName;
};

} // namespace QXGrids
