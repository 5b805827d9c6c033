// The plain grid as an application places it: an ordinary widget in a layout, a subclass
// whose factories the set-up sees, its own items sorted and bound by property.
#include <qxgrids/controls/GridViewImpl.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/editing/CellEditors.h>
#include <qxgrids/grid/CellEditor.h>
#include <qxgrids/grid/Column.h>
#include <qxgrids/grid/GridDelegate.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/LayoutManager.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/SelectionManager.h>
#include <qxgrids/interaction/OrvoSelectionTool.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <qxgrids/model/EditableItemProvider.h>

#include <memory>

using namespace QXGrids;

namespace {

void FillNumbers(TQXSimpleDataProvider &data, const QList<int> &values)
{
    data.InsertColumns(0, 1, QStringLiteral("N"), QStringLiteral("n"));
    for (int r = 0; r < values.size(); ++r)
        data.InsertRow(r, {values[r]});
}

QImage Render(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    widget->render(&image);
    return image;
}

TEST(GridViewImpl, IsAnOrdinaryWidgetInALayout)
{
    TQXSimpleDataProvider data;
    FillNumbers(data, {3, 1, 2});
    auto form = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(form.get());
    QPointer<TQXGridViewImpl> grid = new TQXGridViewImpl(form.get());
    layout->addWidget(grid);
    form->resize(320, 200);
    form->show();

    ASSERT_NE(grid->GetBodyView(), nullptr);  // the scene was made by the constructor
    ASSERT_NE(grid->GetActiveTool(), nullptr);
    EXPECT_TRUE(grid->setProperty("DataProvider", QVariant::fromValue(&data)));
    EXPECT_EQ(grid->GetDataProvider(), &data);
    grid->AddDataColumn()->SetFieldName(QStringLiteral("N"));
    Render(grid);
    EXPECT_TRUE(grid->IsLaidOut());
    EXPECT_EQ(grid->GetLayoutManager()->ItemCount(), 3);
    EXPECT_GT(grid->width(), 250);  // sized by the layout

    form.reset();  // the parent frees the grid
    EXPECT_TRUE(grid.isNull());
}

TEST(GridViewImpl, SortsItsOwnItems)
{
    TQXSimpleDataProvider data;
    FillNumbers(data, {3, 1, 2});
    auto form = std::make_unique<QWidget>();
    auto *grid = new TQXGridViewImpl(form.get());
    grid->SetDataProvider(&data);
    grid->SortItems({0}, {TQXGridSortDirection::SortDescending});
    EXPECT_EQ(grid->GetSortFields(), QList<int>{0});
    EXPECT_EQ(grid->GetSortDirections(), QList<TQXGridSortDirection>{TQXGridSortDirection::SortDescending});
    QList<int> order;
    for (int i = 0; i < grid->GetItemCount(); ++i)
        order << data.GetData(grid->GetItem(i)->GetDataRow(), 0).AsInteger();
    EXPECT_EQ(order, (QList<int>{3, 2, 1}));
    grid->SetDataProvider(nullptr);
    EXPECT_EQ(grid->GetItemCount(), 0);
}

// A shown, active plain grid over rows of (N, M) given by `rows`, editable through
// an editable source over its own items, with data columns N and M and no editor of their own.
struct EditableGrid {
    EditableGrid(const QList<TQXValueList> &rows, QSize size)
    {
        data.InsertColumns(0, 2, QStringLiteral("N,M"), QStringLiteral("n,n"));
        for (int r = 0; r < rows.size(); ++r)
            data.InsertRow(r, rows[r]);
        grid->SetDataProvider(&data);
        grid->SetItemSource(source.get());
        n->SetFieldName(QStringLiteral("N"));
        m->SetFieldName(QStringLiteral("M"));
        grid->resize(size);
        grid->show();
        grid->activateWindow();
        active = QTest::qWaitForWindowActive(grid);
    }
    ~EditableGrid()
    {
        owner.reset();
        source.reset();
    }

    TQXSimpleDataProvider data;
    TQXGridViewImpl *grid = new TQXGridViewImpl();
    std::unique_ptr<QWidget> owner{grid};
    std::unique_ptr<TQXGridEditableItemProvider> source = TQXGridEditableItemProvider::Create(grid->GetOwnedItemProvider());
    TQXGridDataColumn *n = grid->AddDataColumn();
    TQXGridDataColumn *m = grid->AddDataColumn();
    bool active = false;
};

// Columns without an editor of their own share one line editor the grid owns; typing into a
// focused cell edits it, Enter ends the cell's edit and leaving the row writes the value
// through an editable source.
TEST(GridViewImpl, EditsWithItsOwnLineEditor)
{
    EditableGrid f({{1, 2}, {3, 4}}, QSize(300, 120));
    ASSERT_TRUE(f.active);
    TQXGridViewImpl *grid = f.grid;
    TQXGridDataColumn *n = f.n, *m = f.m;
    TQXSimpleDataProvider &data = f.data;
    TQXGridEditableItemProvider *source = f.source.get();

    TQXGridCellEditor *editor = grid->GetDelegate()->GetCellEditor(grid->GetIndex(0, n));
    ASSERT_NE(qobject_cast<TQXLineCellEditor *>(editor), nullptr);
    EXPECT_EQ(editor->parent(), grid) << "the grid owns it";
    EXPECT_EQ(grid->GetDelegate()->GetCellEditor(grid->GetIndex(0, m)), editor) << "one editor serves both columns";

    grid->SetFocusedIndex(grid->GetIndex(0, m), true);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("42"));
    EXPECT_TRUE(grid->IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_TRUE(source->IsEditing()) << "the row stays in its edit until the focus leaves it";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_FALSE(source->IsEditing());
    EXPECT_EQ(grid->GetFocusedIndex(), grid->GetIndex(1, m));
    EXPECT_EQ(data.GetData(0, 1).AsInteger(), 42);
    EXPECT_EQ(data.GetData(0, 0).AsInteger(), 1);
}

// The line editor takes the keyboard focus as the grid's focus moves, during the press: a
// click still fires its event once and a drag still selects across cells.
TEST(GridViewImpl, ClicksAndDragsWhileItsEditorTakesTheFocus)
{
    QList<TQXValueList> rows;
    for (int r = 0; r < 5; ++r)
        rows.append({r, 10 * r});
    EditableGrid f(rows, QSize(300, 200));
    ASSERT_TRUE(f.active);
    TQXGridViewImpl *grid = f.grid;
    TQXGridDataColumn *n = f.n, *m = f.m;
    Render(grid);
    QStringList clicks;
    grid->OnCellClick = [&](TQXGridView *, const TQXGridCellIndex &index) {
        clicks << QStringLiteral("%1,%2").arg(index.ItemIndex).arg(index.Column == n ? "N" : "M");
    };
    const auto centre = [&](int row, TQXGridColumn *column) {
        return grid->GetLayoutManager()->DataCellRect(grid->GetIndex(row, column)).center() + grid->ClientOrigin();
    };

    QTest::mouseClick(grid, Qt::LeftButton, {}, centre(1, m));
    EXPECT_EQ(grid->GetFocusedIndex(), grid->GetIndex(1, m));
    EXPECT_NE(QApplication::focusWidget(), grid) << "the prepared editor has the keyboard";
    EXPECT_EQ(clicks, QStringList{"1,M"});

    QTest::mousePress(grid, Qt::LeftButton, {}, centre(2, n));
    QTest::mouseMove(grid, centre(3, n));
    QTest::mouseMove(grid, centre(4, m));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, centre(4, m));
    ASSERT_EQ(grid->GetSelectionManager()->GetCount(), 1);
    const TQXGridRange bounds = grid->GetSelectionManager()->GetItem(0)->GetBounds();
    EXPECT_EQ(bounds.R1, 2);
    EXPECT_EQ(bounds.R2, 4);
    EXPECT_TRUE(bounds.C1 == n && bounds.C2 == m);
}

// A tool that counts what the grid tells it.
class CountingTool : public TQXAbstractGridTool {
public:
    using TQXAbstractGridTool::TQXAbstractGridTool;
    int activations = 0, layouts = 0;

protected:
    void DoActivate() override { ++activations; }
    void DoGridLayoutChanged() override { ++layouts; }
};

class OwnDelegate : public TQXGridDelegate {
public:
    using TQXGridDelegate::TQXGridDelegate;

protected:
    IQXGridToolPtr CreateDefaultTool() override { return std::make_shared<CountingTool>(GetOwner()); }
};

class OwnLayout : public TQXGridLayoutManager {
public:
    using TQXGridLayoutManager::TQXGridLayoutManager;
};

// A control of an application's own: the set-up runs after its constructor, so it sees the
// overrides.
class OwnGrid : public TQXGridViewImpl {
public:
    explicit OwnGrid(QWidget *parent) : TQXGridViewImpl(parent, DeferSetUp{}) { SetUp(); }

protected:
    std::unique_ptr<TQXGridDelegate> CreateGridDelegate() override { return std::make_unique<OwnDelegate>(this); }
    std::unique_ptr<TQXAbstractGridLayoutManager> CreateLayoutManager() override
    {
        return std::make_unique<OwnLayout>(this);
    }
};

TEST(GridViewImpl, ASubclassSetsUpWithItsOwnFactories)
{
    auto form = std::make_unique<QWidget>();
    auto *grid = new OwnGrid(form.get());
    EXPECT_NE(dynamic_cast<OwnDelegate *>(grid->GetDelegate()), nullptr);
    EXPECT_NE(dynamic_cast<OwnLayout *>(grid->GetLayoutManager()), nullptr);
    auto *tool = dynamic_cast<CountingTool *>(grid->GetActiveTool().get());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->activations, 1);
    EXPECT_TRUE(tool->IsActive());

    grid->resize(200, 100);
    Render(grid);
    EXPECT_EQ(tool->layouts, 1);  // a layout tells the tool to place its views anew
}

// With the full grid's tool a header click sorts by the column by the grid's sorting style (the
// default: ascending, descending, unsorted) and leaves the columns where they were scrolled to;
// a column that is not sortable stays as it is, and a header click is no cell click.
TEST(GridViewImpl, TheFullGridsToolSortsOnAHeaderClick)
{
    TQXSimpleDataProvider data;
    data.InsertColumns(0, 3, QStringLiteral("A,B,C"), QStringLiteral("n,n,n"));
    const int b[] = {3, 1, 4, 0, 5, 2};
    for (int r = 0; r < 6; ++r)
        data.InsertRow(r, {r, b[r], r});
    auto form = std::make_unique<QWidget>();
    auto *grid = new TQXGridViewImpl(form.get());
    grid->SetDataProvider(&data);
    grid->GetDisplayOptions()->SetFitStyle(TQXGridFitStyle::FitNone);
    for (const char *name : {"A", "B", "C"}) {
        TQXGridDataColumn *column = grid->AddDataColumn();
        column->SetFieldName(QString::fromLatin1(name));
        column->SetWidth(80);
    }
    grid->GetDataColumn(2)->SetWidth(200);  // the columns scroll sideways
    grid->GetDataColumn(0)->SetSortable(false);
    grid->SetActiveTool(std::make_shared<TQXOrvoGridSelectionTool>(grid));
    int clicks = 0;
    grid->OnCellClick = [&](TQXGridView *, const TQXGridCellIndex &) { ++clicks; };
    form->resize(240, 200);
    grid->setGeometry(0, 0, 240, 200);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    grid->repaint();
    grid->SetLeftPos(20);
    grid->repaint();
    ASSERT_EQ(grid->GetLeftPos(), 20);
    const auto first = [&] { return grid->GetCellData(grid->GetIndex(0, 0)).AsInteger(); };
    const auto clickHeader = [&](int column) {
        const QRect cell = grid->GetCellBounds(grid->GetIndex(grid->GetTopItem(), column));
        const int y = grid->GetLayoutManager()->HeaderBounds().center().y();
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(cell.center().x(), y) + grid->ClientOrigin());
        grid->repaint();
    };
    clickHeader(1);
    EXPECT_EQ(first(), 3);
    EXPECT_EQ(grid->GetSortFields(), QList<int>{1});
    EXPECT_EQ(grid->GetLeftPos(), 20);
    clickHeader(1);
    EXPECT_EQ(first(), 4);
    clickHeader(1);
    EXPECT_EQ(first(), 0);
    EXPECT_TRUE(grid->GetSortFields().isEmpty());
    EXPECT_EQ(grid->GetLeftPos(), 20);
    clickHeader(0);
    EXPECT_TRUE(grid->GetSortFields().isEmpty());
    EXPECT_EQ(clicks, 0);
}

} // namespace
