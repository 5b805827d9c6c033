#pragma once

#include <qxgrids/drawing/Sprite.h>

#include <QRect>

namespace QXGrids {

class TQXAbstractGridLayoutManager;
class TQXGridView;

// The layer over the cells that draws the lines no cell owns: the right edge of the last
// column, the line under the last row and the fixed rows' bar. The grid prepares it after
// every layout.
class TQXGridLinesElement : public TQXLayerElement {
public:
    TQXGridLinesElement() : TQXLayerElement(QStringLiteral("linesView")) {}
    virtual void PrepareLines(TQXGridView *grid, TQXAbstractGridLayoutManager *layout, const QRect &rect) = 0;
};

// The grid's own lines, from the body's border styles and the fixed rows' bar styles.
class TQXGridLinesElementImpl : public TQXGridLinesElement {
public:
    void PrepareLines(TQXGridView *grid, TQXAbstractGridLayoutManager *layout, const QRect &rect) override;
    TQXGridView *GetGrid() const { return FGrid; }

protected:
    void DoDraw(TQXDrawingContext &dc) override;

private:
    TQXGridView *FGrid = nullptr;
    TQXAbstractGridLayoutManager *FLayout = nullptr;
};

} // namespace QXGrids
