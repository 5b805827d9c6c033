// Opening a drop-down list: the library's drop-down grid over 1,000 texts against a QComboBox
// popup over the same texts, each from the call that opens it until its list has painted
// (paint events of the grid, and of the combo box's list viewport, counted alike). Ours fills
// its table again on every opening, as it does for an editor; the combo box keeps its items.
// Closing is outside the timed region.
#include "GridFixture.h"
#include "support/BenchMain.h"

#include <qxgrids/controls/GridInList.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/host/DropDownWindow.h>

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

using namespace QXBenchGrid;

namespace {

constexpr int kItems = 1000;
constexpr int kRows = 8;

const QStringList &Texts()
{
    static const QStringList texts = [] {
        QStringList t;
        const SampleTable &sample = SampleTable::Get();
        for (int i = 0; i < kItems; ++i)
            t << sample.strings[size_t(i)];
        return t;
    }();
    return texts;
}

// One text column over the texts.
class TextList : public TQXGridInList {
public:
    explicit TextList(QWidget *owner) : TQXGridInList(owner, DeferSetUp{}) { SetUp(); }

protected:
    void CreateColumns() override { AddDataColumn()->SetFieldName(QStringLiteral("T")); }
    TQXGridDataProvider *CreateDataSource() override
    {
        auto *data = new TQXSimpleDataProvider(this);
        data->InsertColumns(0, 1, QStringLiteral("T"), QStringLiteral("s"));
        return data;
    }
    void ResetData(TQXGridDataProvider *provider) override
    {
        auto *data = static_cast<TQXSimpleDataProvider *>(provider);
        data->ClearRows();
        const QStringList &texts = Texts();
        for (int i = 0; i < texts.size(); ++i)
            data->InsertRow(i, {TQXValue(texts.at(i))});
    }
};

// Delivers what is posted until the counted widget has painted; false when it never does.
bool UntilPainted(const PaintCounter &counter)
{
    for (int i = 0; i < 1000 && counter.paints == 0; ++i)
        QCoreApplication::processEvents();
    return counter.paints > 0;
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Opens, waits for the paint, closes; the closing untimed. Checked once before timing.
template <class Open, class Close>
void OpenUntilPainted(benchmark::State &state, PaintCounter &counter, Open open, Close close)
{
    open();
    const bool painted = UntilPainted(counter);
    close();
    Settle();
    if (!painted) {
        state.SkipWithError("the list did not paint");
        return;
    }
    for (auto _ : state) {
        counter.paints = 0;
        open();
        if (!UntilPainted(counter)) {
            state.SkipWithError("the list did not paint");
            return;
        }
        state.PauseTiming();
        close();
        Settle();
        state.ResumeTiming();
    }
}

void BM_DropDown_Open_Ours(benchmark::State &state)
{
    QWidget form;
    auto *edit = new QLineEdit(&form);
    edit->setGeometry(10, 10, 160, 20);
    form.resize(400, 300);
    if (!Show(&form)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    auto *list = new TextList(edit);
    PaintCounter counter;
    list->installEventFilter(&counter);
    OpenUntilPainted(
        state, counter, [&] { list->DropDown(edit, kRows); }, [&] { list->CloseUp(); });
    if (list->GetItemCount() != kItems)
        state.SkipWithError("the list does not hold every text");
}

void BM_DropDown_Open_QComboBox(benchmark::State &state)
{
    QWidget form;
    auto *combo = new QComboBox(&form);
    combo->setGeometry(10, 10, 160, 20);
    combo->setMaxVisibleItems(kRows);
    combo->addItems(Texts());
    form.resize(400, 300);
    if (!Show(&form)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    PaintCounter counter;
    combo->view()->viewport()->installEventFilter(&counter);
    OpenUntilPainted(
        state, counter, [&] { combo->showPopup(); }, [&] { combo->hidePopup(); });
}

} // namespace

BENCHMARK(BM_DropDown_Open_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DropDown_Open_QComboBox)->Unit(benchmark::kMicrosecond);
QX_BENCH_PAIR(BM_DropDown_Open_Ours, BM_DropDown_Open_QComboBox);
