#pragma once

// The column-owned renderers: each kind of CellRenderers.h and ImageCellRenderer.h once more,
// belonging to one column, so that stored settings keep it with that column instead of among
// the shared components. Make one with the column (or its form) as owner, tell it its column
// with SetInternalColumn, and give it to the column (TQXGridDataColumn::SetRenderer).

#include "CellRenderers.h"
#include "ImageCellRenderer.h"

#include <qxgrids/grid/Column.h>

#include <QPointer>

namespace QXGrids {

// What turns a renderer kind into a column-owned one: it knows its column, and says so.
template <class Base>
class TQXInternalCellRenderer : public Base {
public:
    using Base::Base;

    // Stored, not owned; forgotten when the column is destroyed.
    void SetInternalColumn(TQXGridColumn *column) { FColumn = column; }
    bool IsInternal() const override { return true; }
    TQXGridColumn *GetParentColumn() const override { return FColumn.data(); }

private:
    QPointer<TQXGridColumn> FColumn;
};

class TQXInternalTextCellRenderer : public TQXInternalCellRenderer<TQXTextCellRenderer> {
    Q_OBJECT
public:
    using TQXInternalCellRenderer::TQXInternalCellRenderer;
};

class TQXInternalImageCellRenderer : public TQXInternalCellRenderer<TQXImageCellRenderer> {
    Q_OBJECT
public:
    using TQXInternalCellRenderer::TQXInternalCellRenderer;
};

class TQXInternalBarCellRenderer : public TQXInternalCellRenderer<TQXBarCellRenderer> {
    Q_OBJECT
public:
    using TQXInternalCellRenderer::TQXInternalCellRenderer;
};

class TQXInternalRatingCellRenderer : public TQXInternalCellRenderer<TQXRatingCellRenderer> {
    Q_OBJECT
public:
    using TQXInternalCellRenderer::TQXInternalCellRenderer;
};

class TQXInternalCheckCellRenderer : public TQXInternalCellRenderer<TQXCheckCellRenderer> {
    Q_OBJECT
public:
    using TQXInternalCellRenderer::TQXInternalCellRenderer;
};

class TQXInternalPieCellRenderer : public TQXInternalCellRenderer<TQXPieCellRenderer> {
    Q_OBJECT
public:
    using TQXInternalCellRenderer::TQXInternalCellRenderer;
};

} // namespace QXGrids
