#pragma once

// The grid the frame and selection benchmarks share: a 1600 x 1000 grid over a million rows of
// 12 typed columns (integers, doubles, texts and dates in turn), default style sheet, indicator,
// and a footer summing one column, shown from its middle row; and its anchor, a QTableView over
// a QAbstractTableModel of the same values, laid out as ours. Each is built once per process
// (Ours(), Anchor()); a benchmark that changes one (a selection, the focus) puts it back.
#include "support/SampleTable.h"

#include <qxgrids/data/TypedDataProvider.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridParts.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>
#include <qxgrids/interaction/SelectionTool.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

namespace QXBenchGrid {

using namespace QXGrids;
using QXBench::SampleTable;

constexpr int kWidth = 1600, kHeight = 1000;
constexpr int kColumns = 12, kColumnWidth = 120, kRowHeight = 20;
constexpr int kSumColumn = 1;  // a double column
constexpr QRgb kUnpainted = 0xFFFF00FF;

// Column c shows field c % 4 of the sample table, from a row shifted per group of four so
// that the groups differ.
inline int SourceRow(int row, int column) { return (row + (column / 4) * 333331) % SampleTable::Rows; }
inline int Field(int column) { return column % 4; }

inline QImage Surface()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(kUnpainted);
    return image;
}

// How many pixels are dark (text and glyphs) and how many were left unpainted.
struct Ink {
    qint64 dark = 0, unpainted = 0;
};
inline Ink Count(const QImage &image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            ink.dark += qGray(line[x]) < 96;
            ink.unpainted += line[x] == kUnpainted;
        }
    }
    return ink;
}
// A side that drew: text somewhere and nearly every pixel painted.
inline bool Drew(const QImage &image)
{
    const Ink ink = Count(image);
    return ink.dark > 1000 && ink.unpainted < qint64(image.width()) * image.height() / 20;
}

// --- ours --------------------------------------------------------------------------------------

// `rows` rows of the sample table (all of them by default), shown from the middle row.
struct OurGrid {
    explicit OurGrid(int rows = SampleTable::Rows)
    {
        const SampleTable &t = SampleTable::Get();
        static constexpr TQXOrvoGridDataType kTypes[4] = {TQXOrvoGridDataType::odtInt, TQXOrvoGridDataType::odtFloat,
                                                          TQXOrvoGridDataType::odtText, TQXOrvoGridDataType::odtDate};
        for (int c = 0; c < kColumns; ++c)
            fields.push_back(data.Fields().Add(QStringLiteral("F%1").arg(c), kTypes[Field(c)]));
        data.SetRowCount(rows);
        for (int c = 0; c < kColumns; ++c) {
            TQXOrvoGridDataPool &pool = fields[size_t(c)]->Pool();
            for (int r = 0; r < rows; ++r) {
                const size_t s = size_t(SourceRow(r, c));
                switch (Field(c)) {
                case 0: pool.SetAsInt(r, t.ints[s]); break;
                case 1: pool.SetAsFloat(r, t.doubles[s]); break;
                case 2: pool.SetAsString(r, t.strings[s]); break;
                default: pool.SetAsDate(r, TQXDateTime(t.days[s])); break;
                }
            }
        }
        // Bound once filled, so the grid is not told of every row.
        grid->SetItemSource(nullptr);
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        grid->SetItemSource(grid->GetOwnedItemProvider());
        grid->BeginUpdate();
        grid->GetDisplayOptions()->SetDefaultRowHeight(kRowHeight);
        for (int c = 0; c < kColumns; ++c) {
            TQXGridDataColumn *column = grid->AddDataColumn();
            column->SetFieldName(QStringLiteral("F%1").arg(c));
            column->SetWidth(kColumnWidth);
            columns.push_back(column);
        }
        columns[kSumColumn]->GetFooter()->SetExpression(QStringLiteral("sum"));
        grid->GetFooter()->SetVisible(true);
        grid->EndUpdate();
        grid->LinkStyles();
        grid->SetActiveTool(std::make_shared<TQXGridSelectionTool>(grid));
        form->resize(kWidth, kHeight);
        grid->setGeometry(0, 0, kWidth, kHeight);
        grid->SetTopIndex(rows / 2);
        QImage warm = Surface();
        FullFrame(warm);  // warm: glyph caches, row and cell views, the footer's sum
    }

    void FullFrame(QImage &image)
    {
        grid->InvalidateLayout();
        grid->render(&image);
    }

    // The body's area and how many data rows it shows, as laid out.
    QRect Body() const { return grid->GetLayoutManager()->BodyBounds(); }
    int RowsOnScreen() const { return grid->GetLayoutManager()->ItemCount(); }

    TQXOrvoGridDataProvider data;
    std::vector<TQXOrvoGridDataField *> fields;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
    std::vector<TQXGridDataColumn *> columns;
};

// The grid over every row, built on first use and kept for the process.
OurGrid &Ours();

// --- the Qt anchor -----------------------------------------------------------------------------

// An application's own model over the same rows: values read from the sample table's vectors.
class FrameModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : SampleTable::Rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        const size_t s = size_t(SourceRow(index.row(), index.column()));
        switch (Field(index.column())) {
        case 0: return t.ints[s];
        case 1: return t.doubles[s];
        case 2: return t.strings[s];
        default: return t.dateTimes[s];
        }
    }
    // Editable, for the editing benchmarks (which put nothing back).
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
            return QStringLiteral("F%1").arg(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    const SampleTable &t = SampleTable::Get();
};

// Laid out as ours: same column widths and row height, the row numbers as wide as our
// indicator, the header as high as ours, and as high as our header and body together so that
// it shows the same data rows (ours has a footer below them; the view has none).
struct AnchorView {
    AnchorView()
    {
        const OurGrid &ours = Ours();
        const QRect body = ours.Body();
        view->setModel(&model);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(kRowHeight);
        view->verticalHeader()->setMinimumSectionSize(kRowHeight);
        view->verticalHeader()->setFixedWidth(body.x());
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
        view->horizontalHeader()->setFixedHeight(body.y());
        view->setFrameShape(QFrame::NoFrame);
        viewHeight = body.bottom() + 1;
        form->resize(kWidth, kHeight);
        view->setGeometry(0, 0, kWidth, viewHeight);
        QImage warm = Surface();
        FullFrame(warm);  // delivers the pending resize, which sets the scroll range
        QCoreApplication::sendPostedEvents();
        view->verticalScrollBar()->setValue(SampleTable::Rows / 2);
        FullFrame(warm);
    }

    void FullFrame(QImage &image) { view->render(&image); }

    int RowsOnScreen() const { return view->rowAt(view->viewport()->height() - 1) - view->rowAt(0) + 1; }

    FrameModel model;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QTableView *view = new QTableView(form.get());
    int viewHeight = 0;
};

// The anchor laid out as Ours(), built on first use and kept for the process.
AnchorView &Anchor();

// Shows the form and waits for it, with every pending paint done.
inline bool Show(QWidget *form)
{
    if (!form->isVisible()) {
        form->show();
        if (!QTest::qWaitForWindowExposed(form))
            return false;
    }
    QCoreApplication::processEvents();
    return true;
}

// Counts the paint events of the objects it filters.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Ours paints its pending region at once, and whatever else was posted.
inline void PaintOurs(TQXGridView *grid)
{
    grid->Update();
    QCoreApplication::sendPostedEvents();
}

} // namespace QXBenchGrid
