// The grid's parts and option groups as a person sets them: every published property by name,
// its default, what a value is stored as, and what the change does to the grid.
#include "grid/ColumnTree.h"

#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridParts.h>

#include <gtest/gtest.h>

#include <QMetaProperty>

#include <functional>

using namespace QXGrids;

namespace {

// A grid that tells whether it was repainted since the last Reset.
class WatchedGrid : public TQXGridView {
public:
    using TQXGridView::TQXGridView;
    // Counts, then calls the base, so the grid still repaints; a count above zero is how the
    // property test recognises Effect::Repaint.
    void Invalidate() override
    {
        ++invalidations;
        TQXGridView::Invalidate();
    }
    // Only counts: the base is not called, so the selection itself is kept while the tests read
    // how often a clear was asked for.
    void ClearSelections() override { ++selectionClears; }
    // Zeroes both counters and clears the layout mark, so IsLayoutNeeded and the counts afterwards
    // reflect only writes made after this call.
    void Reset()
    {
        invalidations = 0;
        selectionClears = 0;
        // Paint's work, without painting: the layout mark is cleared.
        ClearLayoutNeeded();
    }
    int invalidations = 0;
    int selectionClears = 0;
};

// Refresh means the layout was marked as needed, Repaint means only an invalidation happened, None
// means neither.
enum class Effect { None, Repaint, Refresh };

// Lets gtest print an Effect by name in a failed EXPECT_EQ instead of as bytes.
std::ostream &operator<<(std::ostream &os, Effect e)
{
    return os << (e == Effect::None ? "none" : e == Effect::Repaint ? "repaint" : "refresh");
}

// One object of the grid with a meta-object (a part or an option group).
struct Target {
    // The static meta-object of the type the getter returns; properties are looked up on it by
    // name.
    const QMetaObject *meta;
    // The object as an untyped pointer, passed to readOnGadget and writeOnGadget together with
    // meta.
    void *gadget;
};

using Pick = std::function<Target(WatchedGrid &)>;

// T is deduced from the getter's return type, so the meta-object is that static type's one, not
// that of any subclass the object might be.
template <class T>
Pick Of(T *(TQXGridView::*getter)() const)
{
    return [getter](WatchedGrid &g) {
        T *object = (g.*getter)();
        return Target{&T::staticMetaObject, object};
    };
}

// One published property: stored differs from value where the setter clamps, e.g. Indicator
// MinWidth written as -5 reads back 0, and RowGroup LevelIndent written as 70000 reads back 65535.
struct PropertyCase {
    const char *object;
    Pick pick;
    const char *property;
    QVariant initial;  // the default
    QVariant value;    // what is written
    QVariant stored;   // what it reads back as
    Effect effect;
};

// Prints a case as object.property when gtest reports a failing parameter.
std::ostream &operator<<(std::ostream &os, const PropertyCase &c) { return os << c.object << "." << c.property; }

// A misspelled property name throws with the name rather than yielding an invalid QVariant that
// would merely mismatch.
QVariant ReadProperty(const Target &t, const char *name)
{
    const int index = t.meta->indexOfProperty(name);
    if (index < 0)
        throw std::runtime_error(std::string("no property ") + name);
    return t.meta->property(index).readOnGadget(t.gadget);
}

void WriteProperty(const Target &t, const char *name, const QVariant &value)
{
    const int index = t.meta->indexOfProperty(name);
    // Fails alike for an unknown name and for a write the property refuses, e.g. a QVariant of the
    // wrong type.
    if (index < 0 || !t.meta->property(index).writeOnGadget(t.gadget, value))
        throw std::runtime_error(std::string("cannot write ") + name);
}

class GridPropertyTest : public testing::TestWithParam<PropertyCase> {};

TEST_P(GridPropertyTest, DefaultStoredValueAndEffect)
{
    const PropertyCase &c = GetParam();
    QWidget form;
    auto *grid = new WatchedGrid(&form);
    // The target is picked from a freshly built grid, so the first read is the true default.
    const Target target = c.pick(*grid);
    EXPECT_EQ(ReadProperty(target, c.property), c.initial);

    // Reset comes after the default read and before the write, so only the write's own effect is
    // classified.
    grid->Reset();
    WriteProperty(target, c.property, c.value);
    EXPECT_EQ(ReadProperty(target, c.property), c.stored);
    // Layout is checked first: a write that both marks the layout and invalidates counts as
    // Refresh, not Repaint.
    const Effect effect = grid->IsLayoutNeeded() ? Effect::Refresh
                          : grid->invalidations > 0 ? Effect::Repaint
                                                    : Effect::None;
    EXPECT_EQ(effect, c.effect);
}

// Used as the written colour where it differs from the default; Filtering HandleColor already
// defaults to it, so that case writes another colour.
const QColor kOrange(255, 165, 0);

// Test names are object_property; each pair appears once in this suite, so the names stay unique.
INSTANTIATE_TEST_SUITE_P(
    Parts, GridPropertyTest,
    testing::Values(
        PropertyCase{"Indicator", Of(&TQXGridView::GetIndicator), "Visible", true, false, false, Effect::Refresh},
        PropertyCase{"Indicator", Of(&TQXGridView::GetIndicator), "MinWidth", 40, -5, 0, Effect::Refresh},
        PropertyCase{"Indicator", Of(&TQXGridView::GetIndicator), "Width", 0, 30, 30, Effect::Refresh},
        PropertyCase{"Indicator", Of(&TQXGridView::GetIndicator), "DisplayValue",
                     QVariant::fromValue(IndicatorIndex), QVariant::fromValue(IndicatorRow),
                     QVariant::fromValue(IndicatorRow), Effect::Refresh},
        PropertyCase{"StatesBar", Of(&TQXGridView::GetStatesBar), "Visible", false, true, true, Effect::Refresh},
        PropertyCase{"StatesBar", Of(&TQXGridView::GetStatesBar), "MinWidth", 20, 25, 25, Effect::Refresh},
        PropertyCase{"CheckBar", Of(&TQXGridView::GetCheckBar), "Visible", false, true, true, Effect::Refresh},
        PropertyCase{"CheckBar", Of(&TQXGridView::GetCheckBar), "ShowAll", true, false, false, Effect::Repaint},
        PropertyCase{"CheckBar", Of(&TQXGridView::GetCheckBar), "ResetField", QString(), "Done", "Done", Effect::Repaint},
        PropertyCase{"Header", Of(&TQXGridView::GetHeader), "MinHeight", 23, -1, 0, Effect::Refresh},
        PropertyCase{"Header", Of(&TQXGridView::GetHeader), "Height", 0, 40, 40, Effect::Refresh},
        PropertyCase{"Footer", Of(&TQXGridView::GetFooter), "Visible", false, true, true, Effect::Refresh},
        PropertyCase{"Footer", Of(&TQXGridView::GetFooter), "MinHeight", 23, 30, 30, Effect::Refresh},
        PropertyCase{"Panel", Of(&TQXGridView::GetPanel), "MinHeight", 35, 50, 50, Effect::Refresh},
        PropertyCase{"EditBar", Of(&TQXGridView::GetEditBar), "Visible", false, true, true, Effect::Refresh},
        PropertyCase{"Body", Of(&TQXGridView::GetBody), "EmptyMessage", QString(), "nothing", "nothing", Effect::Refresh},
        PropertyCase{"RowGroup", Of(&TQXGridView::GetRowGroup), "LevelIndent", 20, 70000, 65535, Effect::Refresh},
        PropertyCase{"RowGroup", Of(&TQXGridView::GetRowGroup), "ExpandedStyle",
                     QVariant::fromValue(ExpandedBoth), QVariant::fromValue(ExpandedFooter),
                     QVariant::fromValue(ExpandedFooter), Effect::Refresh}),
    [](const auto &info) { return std::string(info.param.object) + "_" + info.param.property; });

// A write equal to the current value changes nothing: DefaultRowHeight -3 clamps to its default 0
// and FixedCols Count -2 to 0, both with Effect::None, while 24 and 2 refresh; Select MaskAlpha
// 300 clamps to 255, but Focus and Hovering keep 300 and 999.
INSTANTIATE_TEST_SUITE_P(
    Options, GridPropertyTest,
    testing::Values(
        PropertyCase{"Display", Of(&TQXGridView::GetDisplayOptions), "ColumnMovable", true, false, false, Effect::None},
        PropertyCase{"Display", Of(&TQXGridView::GetDisplayOptions), "ColumnResizable", true, false, false, Effect::None},
        PropertyCase{"Display", Of(&TQXGridView::GetDisplayOptions), "DefaultColumnWidth", 120, 80, 80, Effect::None},
        PropertyCase{"Display", Of(&TQXGridView::GetDisplayOptions), "FitStyle",
                     QVariant::fromValue(TQXGridFitStyle::FitNone), QVariant::fromValue(TQXGridFitStyle::FitEven),
                     QVariant::fromValue(TQXGridFitStyle::FitEven), Effect::Refresh},
        PropertyCase{"Display", Of(&TQXGridView::GetDisplayOptions), "RowResizable", false, true, true, Effect::None},
        PropertyCase{"Display", Of(&TQXGridView::GetDisplayOptions), "DefaultRowHeight", 0, -3, 0, Effect::None},
        PropertyCase{"Display", Of(&TQXGridView::GetDisplayOptions), "DefaultRowHeight", 0, 24, 24, Effect::Refresh},
        PropertyCase{"Display", Of(&TQXGridView::GetDisplayOptions), "HeaderResizable", false, true, true, Effect::None},
        PropertyCase{"Display", Of(&TQXGridView::GetDisplayOptions), "FooterResizable", false, true, true, Effect::None},
        PropertyCase{"Display", Of(&TQXGridView::GetDisplayOptions), "HScrollBar", true, false, false, Effect::Refresh},
        PropertyCase{"Display", Of(&TQXGridView::GetDisplayOptions), "VScrollBar", true, false, false, Effect::Refresh},
        PropertyCase{"Select", Of(&TQXGridView::GetSelectOptions), "Mode",
                     QVariant::fromValue(SelectExtended), QVariant::fromValue(SelectSingle),
                     QVariant::fromValue(SelectSingle), Effect::None},
        PropertyCase{"Select", Of(&TQXGridView::GetSelectOptions), "MaskColor", QColor(30, 144, 255), kOrange, kOrange, Effect::Repaint},
        PropertyCase{"Select", Of(&TQXGridView::GetSelectOptions), "MaskAlpha", 47, 300, 255, Effect::Repaint},
        PropertyCase{"Select", Of(&TQXGridView::GetSelectOptions), "MaskBorderAlpha", 95, -4, 0, Effect::Repaint},
        PropertyCase{"Sorting", Of(&TQXGridView::GetSortingOptions), "Enabled", true, false, false, Effect::Refresh},
        PropertyCase{"Sorting", Of(&TQXGridView::GetSortingOptions), "Style",
                     QVariant::fromValue(SortExclusive), QVariant::fromValue(SortInclusive),
                     QVariant::fromValue(SortInclusive), Effect::Refresh},
        PropertyCase{"Sorting", Of(&TQXGridView::GetSortingOptions), "HandleVisible", true, false, false, Effect::Repaint},
        PropertyCase{"Sorting", Of(&TQXGridView::GetSortingOptions), "HandleColor", QColor(0, 0, 0), kOrange, kOrange, Effect::Repaint},
        PropertyCase{"Sorting", Of(&TQXGridView::GetSortingOptions), "HandleNoneColor", QColor(128, 128, 128), kOrange, kOrange, Effect::Repaint},
        PropertyCase{"Filtering", Of(&TQXGridView::GetFilteringOptions), "Enabled", true, false, false, Effect::Refresh},
        PropertyCase{"Filtering", Of(&TQXGridView::GetFilteringOptions), "AlwaysHandleVisible", false, true, true, Effect::Repaint},
        PropertyCase{"Filtering", Of(&TQXGridView::GetFilteringOptions), "HandleColor", kOrange, QColor(1, 2, 3), QColor(1, 2, 3), Effect::Repaint},
        PropertyCase{"Filtering", Of(&TQXGridView::GetFilteringOptions), "HandleBorderColor", QColor(139, 69, 19), kOrange, kOrange, Effect::Repaint},
        PropertyCase{"Filtering", Of(&TQXGridView::GetFilteringOptions), "DropDownCount", 8, 12, 12, Effect::None},
        PropertyCase{"Grouping", Of(&TQXGridView::GetGroupingOptions), "Enabled", true, false, false, Effect::Refresh},
        PropertyCase{"Grouping", Of(&TQXGridView::GetGroupingOptions), "Prompt",
                     QStringLiteral("컬럼 헤더를 이 곳으로 끌어다 놓으면 그 컬럼으로 그룹핑합니다."), "drop here",
                     "drop here", Effect::Refresh},
        PropertyCase{"Grouping", Of(&TQXGridView::GetGroupingOptions), "Expaneded", true, false, false, Effect::None},
        PropertyCase{"Focus", Of(&TQXGridView::GetFocusOptions), "MaskVisible", true, false, false, Effect::Repaint},
        PropertyCase{"Focus", Of(&TQXGridView::GetFocusOptions), "MaskColor", QColor(51, 51, 51), kOrange, kOrange, Effect::Repaint},
        // Kept as given; clamped only where the stroke is made.
        PropertyCase{"Focus", Of(&TQXGridView::GetFocusOptions), "MaskAlpha", 255, 300, 300, Effect::Repaint},
        PropertyCase{"Hovering", Of(&TQXGridView::GetHoveringOptions), "Enabled", true, false, false, Effect::Refresh},
        PropertyCase{"Hovering", Of(&TQXGridView::GetHoveringOptions), "MaskVisible", true, false, false, Effect::Repaint},
        PropertyCase{"Hovering", Of(&TQXGridView::GetHoveringOptions), "MaskColor", QColor(82, 146, 247), kOrange, kOrange, Effect::Repaint},
        PropertyCase{"Hovering", Of(&TQXGridView::GetHoveringOptions), "MaskAlpha", 31, 999, 999, Effect::Repaint},
        PropertyCase{"FixedCols", Of(&TQXGridView::GetFixedCols), "Count", 0, -2, 0, Effect::None},
        PropertyCase{"FixedCols", Of(&TQXGridView::GetFixedCols), "Count", 0, 2, 2, Effect::Refresh},
        PropertyCase{"FixedCols", Of(&TQXGridView::GetFixedCols), "Focusable", false, true, true, Effect::Refresh},
        PropertyCase{"FixedCols", Of(&TQXGridView::GetFixedCols), "Editable", false, true, true, Effect::None},
        PropertyCase{"FixedCols", Of(&TQXGridView::GetFixedCols), "BarWidth", 3, -1, 0, Effect::Refresh},
        PropertyCase{"FixedRows", Of(&TQXGridView::GetFixedRows), "BarHeight", 3, 5, 5, Effect::None},
        PropertyCase{"FixedRows", Of(&TQXGridView::GetFixedRows), "Editable", false, true, true, Effect::None}),
    [](const auto &info) {
        // The case index is appended because DefaultRowHeight and Count appear twice and gtest
        // requires unique names.
        return std::string(info.param.object) + "_" + info.param.property + "_" + std::to_string(info.index);
    });

// Extended and Block are written first; nothing is cleared, so neither write changed the value.
// None and Rows then differ, one clear each, two in all.
TEST(GridOptions, SelectOptionsClearTheSelectionsWhenModeOrStyleChanges)
{
    QWidget form;
    auto *grid = new WatchedGrid(&form);
    grid->Reset();
    grid->GetSelectOptions()->SetStyle(SelectBlock);  // the same value keeps the selection
    grid->GetSelectOptions()->SetMode(SelectExtended);
    EXPECT_EQ(grid->selectionClears, 0);
    grid->GetSelectOptions()->SetMode(SelectNone);
    grid->GetSelectOptions()->SetStyle(SelectRows);
    EXPECT_EQ(grid->selectionClears, 2);
}

// The four-argument colours put alpha first, as the expected values show: the stroke is cut to 255
// while the stored alpha stays 300, the colour is the default 51,51,51 and the pen is 2 wide.
TEST(GridOptions, MaskResourcesFollowColourAndClampedAlpha)
{
    QWidget form;
    auto *grid = new WatchedGrid(&form);
    TQXGridFocusOptions *focus = grid->GetFocusOptions();
    focus->SetMaskAlpha(300);
    auto *pen = dynamic_cast<TQXSolidPen *>(focus->GetMaskStroke());
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetColor(), TQXColor(255, 51, 51, 51));
    EXPECT_EQ(pen->GetWidth(), 2);

    TQXGridSelectOptions *select = grid->GetSelectOptions();
    select->SetMaskColor(TQXColor(10, 20, 30));
    // The fill follows MaskAlpha (100) with the new colour; the stroke keeps MaskBorderAlpha's
    // default 95 with the same colour.
    select->SetMaskAlpha(100);
    EXPECT_EQ(dynamic_cast<TQXSolidBrush *>(select->GetMaskFill())->GetColor(), TQXColor(100, 10, 20, 30));
    EXPECT_EQ(dynamic_cast<TQXSolidPen *>(select->GetMaskStroke())->GetColor(), TQXColor(95, 10, 20, 30));

    TQXGridHoveringOptions *hovering = grid->GetHoveringOptions();
    // The negative alpha is cut to 0 in the fill; the colour stays the default 82,146,247.
    hovering->SetMaskAlpha(-20);
    EXPECT_EQ(dynamic_cast<TQXSolidBrush *>(hovering->GetMaskFill())->GetColor(), TQXColor(0, 82, 146, 247));
}

TEST(GridOptions, FixedRowsPassTheirSettingsToTheItemSource)
{
    QXTest::GridFixture f(6);
    f.Build("A");
    TQXGridFixedRows *rows = f.grid->GetFixedRows();
    // The count is handed on to the owned item provider, which reads 2 back.
    rows->SetCount(2);
    EXPECT_EQ(f.grid->GetOwnedItemProvider()->GetFixedCount(), 2);
    // Sorting by A descending leaves the two fixed rows where they are...
    f.grid->GetOwnedItemProvider()->OrderBy({0}, {SortDescending}, true);
    // Item 0 keeps value 0 while the first sorted item, 2, holds the largest, 5, so the two fixed
    // rows were left out of the sort.
    EXPECT_EQ(f.grid->GetCellData(f.grid->GetIndex(0, f["A"])), TQXValue(0));
    EXPECT_EQ(f.grid->GetCellData(f.grid->GetIndex(2, f["A"])), TQXValue(5));
    // ... until they take part in sorting, at the next rebuild of the items.
    rows->SetExceptFromSorting(false);
    f.grid->GetOwnedItemProvider()->OrderBy({0}, {SortDescending}, true);
    EXPECT_EQ(f.grid->GetCellData(f.grid->GetIndex(0, f["A"])), TQXValue(5));
}

TEST(GridOptions, GroupingOptionsTellTheGrid)
{
    // Counts calls to GroupingOptionsChanged without other work.
    struct Grid : TQXGridView {
        using TQXGridView::TQXGridView;
        void GroupingOptionsChanged() override { ++changes; }
        int changes = 0;
    };
    QWidget form;
    auto *grid = new Grid(&form);
    // From the default true to false is one call, the first "x" a second; the repeated "x" equals
    // the stored prompt and makes none, hence 2.
    grid->GetGroupingOptions()->SetExpaneded(false);
    grid->GetGroupingOptions()->SetPrompt("x");
    grid->GetGroupingOptions()->SetPrompt("x");
    EXPECT_EQ(grid->changes, 2);
}

TEST(GridParts, VisualObjectsCopyVisibilityAndMinimumSize)
{
    QWidget form;
    auto *grid = new WatchedGrid(&form);
    grid->GetStatesBar()->SetVisible(true);
    grid->GetStatesBar()->SetMinWidth(33);
    // Assign copies across part types: the check bar takes the states bar's visibility and minimum
    // width.
    grid->GetCheckBar()->Assign(*grid->GetStatesBar());
    EXPECT_TRUE(grid->GetCheckBar()->GetVisible());
    EXPECT_EQ(grid->GetCheckBar()->GetMinWidth(), 33);
}

TEST(GridParts, StyleBagsCarryTheirNames)
{
    QWidget form;
    auto *grid = new WatchedGrid(&form);
    const std::pair<const TQXGridStyleBag *, const char *> bags[] = {
        {grid->GetStyles(), "Default Styles"},
        {grid->GetIndicator()->GetStyles(), "Indicator Styles"},
        {grid->GetIndicator()->GetHeadStyles(), "Indicator Head Styles"},
        {grid->GetIndicator()->GetFootStyles(), "Indicator Foot Styles"},
        {grid->GetStatesBar()->GetStyles(), "StatesBar Styles"},
        {grid->GetCheckBar()->GetFootStyles(), "CheckBar Foot Styles"},
        {grid->GetHeader()->GetStyles(), "Column Header Styles"},
        {grid->GetHeader()->GetGroupStyles(), "ColumnGroup Header Styles"},
        {grid->GetFooter()->GetStyles(), "TQXGridFooter Styles"},
        {grid->GetPanel()->GetStyles(), "TQXGridPanel Styles"},
        {grid->GetEditBar()->GetStyles(), "TQXGridEditBar Styles"},
        {grid->GetBody()->GetStyles(), "bodyStyles"},
        {grid->GetBody()->GetEmptyStyles(), "emptyBodyStyles"},
        {grid->GetRowGroup()->GetHeaderStyles(), "RowGroup Header Styles"},
        {grid->GetRowGroup()->GetFooterStyles(), "RowGroup Footer Styles"},
        {grid->GetFixedCols()->GetStyles(), "fixedColStyles"},
        {grid->GetFixedCols()->GetBarStyles(), "fixedColBarStyles"},
        {grid->GetFixedRows()->GetStyles(), "fixedRowStyles"},
        {grid->GetFixedRows()->GetBarStyles(), "fixedRowBarStyles"},
    };
    // Names are compared exactly, spelling and casing included.
    for (const auto &[bag, name] : bags)
        EXPECT_EQ(bag->GetName(), QString::fromUtf8(name));
}

TEST(GridParts, AStyleChangeOfAPartRefreshesTheGrid)
{
    QWidget form;
    auto *grid = new WatchedGrid(&form);
    grid->Reset();
    // A padding change in one of a part's style bags marks the layout as needed.
    grid->GetBody()->GetEmptyStyles()->SetPaddingLeft(4);
    EXPECT_TRUE(grid->IsLayoutNeeded());
    grid->Reset();
    // Adding a row-group level and setting its height also marks the layout.
    grid->GetRowGroup()->GetLevels()->Add()->SetMinHeight(12);
    EXPECT_TRUE(grid->IsLayoutNeeded());
    grid->Reset();
    // Only stored: the layout mark stays clear.
    grid->GetRowGroup()->SetFootersVisible(false);  // stored only
    EXPECT_FALSE(grid->IsLayoutNeeded());
    // The added level reports this grid as its owner; with one level, index 1 gives nullptr rather
    // than failing.
    EXPECT_EQ(grid->GetRowGroup()->GetLevel(0)->GetGrid(), grid);
    EXPECT_EQ(grid->GetRowGroup()->GetLevel(1), nullptr);
}

} // namespace
