// The plain grid as an application places it: an ordinary widget in a layout, a subclass
// whose factories the set-up sees, its own items sorted and bound by property.
#include <qxgrids/controls/GridViewImpl.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/GridDelegate.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/LayoutManager.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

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

} // namespace
