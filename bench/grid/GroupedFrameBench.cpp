// A full frame of the grid of the frame benchmarks with its rows grouped on two levels, every
// group expanded: the same 1600 x 1000 grid over a million rows of the same 12 columns, shown
// from its middle item, with two grouping fields beside them (level 1: runs of 100 rows, level
// 2: runs of 10 rows), so that a screen holds group headers and footers of both levels among
// the rows, a bar of two level columns and its expanders; the summed column also shows its
// group sums in the group footers. Paired with the ungrouped full frame.
#include "GridFixture.h"
#include "support/BenchMain.h"

#include <qxgrids/controls/OrvoGridLayoutManager.h>
#include <qxgrids/grid/ColumnHeader.h>
#include <qxgrids/grid/RowGroupElements.h>
#include <qxgrids/model/GroupedItemProvider.h>

#include <benchmark/benchmark.h>

using namespace QXBenchGrid;

namespace {

constexpr int kLevel1Run = 100, kLevel2Run = 10;

class GroupingGrid : public TQXGridView {
public:
    explicit GroupingGrid(QWidget *parent) : TQXGridView(parent, DeferSetUp{}) { SetUp(); }

protected:
    std::unique_ptr<TQXAbstractGridLayoutManager> CreateLayoutManager() override
    {
        return std::make_unique<TQXOrvoGridLayoutManager>(this);
    }
};

struct GroupedGrid {
    GroupedGrid()
    {
        const SampleTable &t = SampleTable::Get();
        const int rows = SampleTable::Rows;
        static constexpr TQXOrvoGridDataType kTypes[4] = {TQXOrvoGridDataType::odtInt, TQXOrvoGridDataType::odtFloat,
                                                          TQXOrvoGridDataType::odtText, TQXOrvoGridDataType::odtDate};
        std::vector<TQXOrvoGridDataField *> fields;
        for (int c = 0; c < kColumns; ++c)
            fields.push_back(data.Fields().Add(QStringLiteral("F%1").arg(c), kTypes[Field(c)]));
        TQXOrvoGridDataField *level1 = data.Fields().Add(QStringLiteral("G1"), TQXOrvoGridDataType::odtInt);
        TQXOrvoGridDataField *level2 = data.Fields().Add(QStringLiteral("G2"), TQXOrvoGridDataType::odtInt);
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
        for (int r = 0; r < rows; ++r) {
            level1->Pool().SetAsInt(r, r / kLevel1Run);
            level2->Pool().SetAsInt(r, r / kLevel2Run);
        }
        grid->SetItemSource(nullptr);
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        grouped = TQXGridGroupedItemProvider::Create(grid->GetOwnedItemProvider());
        grouped->SetExpandWhenGrouping(true);
        grouped->GroupBy({kColumns, kColumns + 1});
        grid->SetItemSource(grouped.get());
        grid->BeginUpdate();
        grid->GetDisplayOptions()->SetDefaultRowHeight(kRowHeight);
        std::vector<TQXGridDataColumn *> columns;
        for (int c = 0; c < kColumns; ++c) {
            TQXGridDataColumn *column = grid->AddDataColumn();
            column->SetFieldName(QStringLiteral("F%1").arg(c));
            column->SetWidth(kColumnWidth);
            columns.push_back(column);
        }
        columns[kSumColumn]->GetFooter()->SetExpression(QStringLiteral("sum"));
        columns[kSumColumn]->GetFooter()->SetGroupExpression(QStringLiteral("sum"));
        grid->GetFooter()->SetVisible(true);
        grid->EndUpdate();
        grid->LinkStyles();
        grid->SetActiveTool(std::make_shared<TQXGridSelectionTool>(grid));
        form->resize(kWidth, kHeight);
        grid->setGeometry(0, 0, kWidth, kHeight);
        grid->SetTopIndex(grid->GetItemCount() / 2);
        QImage warm = Surface();
        FullFrame(warm);  // warm: glyph caches, views, the sums
    }

    void FullFrame(QImage &image)
    {
        grid->InvalidateLayout();
        grid->render(&image);
    }

    // Group header and footer rows on screen.
    int GroupRowsOnScreen() const
    {
        const TQXGridRowGroupElement *view = grid->GetRowGroupView();
        return view->GetHeaderCount() + view->GetFooterCount();
    }

    TQXOrvoGridDataProvider data;
    std::unique_ptr<TQXGridGroupedItemProvider> grouped;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    GroupingGrid *grid = new GroupingGrid(form.get());
};

GroupedGrid &Grouped()
{
    static GroupedGrid *const grid = new GroupedGrid();  // built once, kept for the process
    return *grid;
}

void BM_Grid_GroupedFrame_Ours(benchmark::State &state)
{
    GroupedGrid &side = Grouped();
    const TQXAbstractGridLayoutManager *layout = side.grid->GetLayoutManager();
    if (layout->RowGroupLevels() != 2 || layout->ItemCount() < 40 || side.GroupRowsOnScreen() < 4) {
        state.SkipWithError("the grid does not show grouped rows");
        return;
    }
    QImage image = Surface();
    side.FullFrame(image);
    image.save(QStringLiteral("/tmp/frame_grouped.png"));
    if (!Drew(image)) {
        state.SkipWithError("the grid draws nothing");
        return;
    }
    for (auto _ : state) {
        side.FullFrame(image);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(image.constBits());
    state.counters["rows_on_screen"] = layout->ItemCount();
    state.counters["group_rows_on_screen"] = side.GroupRowsOnScreen();
}

} // namespace

BENCHMARK(BM_Grid_GroupedFrame_Ours)->Unit(benchmark::kMicrosecond);
QX_BENCH_PAIR(BM_Grid_GroupedFrame_Ours, BM_Grid_FullFrame_Ours);
