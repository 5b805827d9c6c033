// Style sheets: the default sheet's values, sheets starting as its copy, region assignment,
// listeners and update brackets over every region, the file properties.
#include "StyleTestSupport.h"
#include "support/Errors.h"
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/styles/StyleSheet.h>
#include <qxgrids/styles/StylesAgent.h>
#include <qxgrids/styles/ViewStyles.h>

#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace QXGrids;
using QXTest::RecordingListener;

namespace {

using BagOf = std::function<TQXGridStyleBag &(TQXGridStyleSheet &)>;

// Pairs a role name with an accessor, so tests can loop over every bag of any sheet in one fixed
// order.
struct RegionInfo {
    const char *role;  // the bag's name
    BagOf bag;
};

// Every bag of a sheet by role: the grid-wide bag, then the 16 regions.
const std::vector<RegionInfo> &AllBags()
{
    // Built once on first call. The setter table in RegionSettersCopyOwnValuesAndNullClears
    // indexes into it (11 is header, for example), so entries must keep this order.
    static const std::vector<RegionInfo> bags{
        {"default", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetStyles(); }},
        {"panel", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetPanel(); }},
        {"indicator", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetIndicator(); }},
        {"checkBar", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetCheckBar(); }},
        {"statesBar", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetStatesBar(); }},
        {"body", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetBody(); }},
        {"bodyEmpty", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetBodyEmpty(); }},
        {"fixedCols", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetFixedCols(); }},
        {"fixedColsBar", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetFixedColsBar(); }},
        {"fixedRows", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetFixedRows(); }},
        {"fixedRowsBar", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetFixedRowsBar(); }},
        {"header", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetHeader(); }},
        {"footer", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetFooter(); }},
        {"headerGroup", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetHeaderGroup(); }},
        {"footerGroup", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetFooterGroup(); }},
        {"rowGroupHeader", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetRowGroupHeader(); }},
        {"rowGroupFooter", [](TQXGridStyleSheet &s) -> TQXGridStyleBag & { return s.GetRowGroupFooter(); }},
    };
    return bags;
}

using QXTest::OwnValues;

// One parameter of DefaultSheet: the role used to find the bag through AllBags, and that bag's
// expected own values as text.
struct DefaultCase {
    const char *name;  // the bag's role
    QStringList values;  // every own value, in entry order
};
// Lets gtest print a case by its role instead of dumping the object's bytes.
void PrintTo(const DefaultCase &c, std::ostream *os) { *os << c.name; }

class DefaultSheet : public testing::TestWithParam<DefaultCase> {};

// Looks up one bag of the process-wide default sheet by role, then compares its name and own
// values.
TEST_P(DefaultSheet, HasEveryValueOfTheBuiltInLook)
{
    const DefaultCase &c = GetParam();
    const auto &bags = AllBags();
    // Finds the accessor whose role text matches the case's name; qstrcmp compares the two C
    // strings.
    const auto it = std::find_if(bags.begin(), bags.end(), [&c](const RegionInfo &r) { return qstrcmp(r.role, c.name) == 0; });
    // ASSERT stops the case here, because dereferencing end() below would be invalid.
    ASSERT_NE(it, bags.end());
    TQXGridStyleBag &bag = it->bag(*TQXGridStyleSheet::Default());
    // Each bag's name must equal its role, which keeps AllBags and the cases in step.
    EXPECT_EQ(bag.GetName(), QString::fromLatin1(c.name));
    // The list comparison is ordered, so a value in the wrong entry order fails just as a wrong or
    // extra value does.
    EXPECT_EQ(OwnValues(bag), c.values);
}

// Builds a QStringList from UTF-8 literals so each case can be written as a brace list.
QStringList L(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}

// Seventeen cases, one per bag in AllBags; their order here differs from AllBags because lookup is
// by name. Entries such as "BorderLeft=" are own values with nothing after the equals sign, and
// footerGroup holds no own value at all.
INSTANTIATE_TEST_SUITE_P(
    EveryBag, DefaultSheet,
    testing::Values(
        DefaultCase{"default",
                    L({"Background=#FFFFFFFF", "BorderLeft=", "BorderRight=", "BorderTop=", "BorderBottom=",
                       "Font=Tahoma,9", "Foreground=#FF000000", "PaddingLeft=2", "PaddingRight=2", "PaddingTop=2",
                       "PaddingBottom=2", "HoveredMaskBackground=#FFFFFFFF", "FigureBackground=#FF008800",
                       "FigureBorder="})},
        DefaultCase{"panel", L({"Background=#FFCCCCCC", "BorderRight=#FF777777,1", "BorderBottom=#FF777777,1"})},
        DefaultCase{"body", L({"Background=#FFFFFFFF", "BorderRight=#FF999999,1", "BorderBottom=#FF999999,1"})},
        DefaultCase{"bodyEmpty", L({"Background=#FFD3D3D3", "BorderRight=#FF999999,1", "BorderBottom=#FF999999,1"})},
        DefaultCase{"fixedCols", L({"Background=#FFF0F0F0", "BorderRight=#FF999999,1", "BorderBottom=#FF999999,1"})},
        DefaultCase{"fixedRows", L({"Background=#FFF0F0F0", "BorderRight=#FF999999,1", "BorderBottom=#FF999999,1"})},
        DefaultCase{"fixedColsBar",
                    L({"Background=#FFD3D3D3", "BorderRight=#FF999999,1", "BorderBottom=#FF999999,1"})},
        DefaultCase{"fixedRowsBar",
                    L({"Background=#FFD3D3D3", "BorderRight=#FF999999,1", "BorderBottom=#FF999999,1"})},
        DefaultCase{"header",
                    L({"Background=linear,#88FFFFFF,#88CCCCCC,90", "BorderRight=#FF808080,1",
                       "BorderBottom=#FF808080,1", "TextAlignment=AlignNear", "LineAlignment=AlignCenter",
                       "PaddingLeft=2", "PaddingRight=2", "HoveredMaskBackground=#88F0E68C"})},
        DefaultCase{"headerGroup",
                    L({"Background=linear,#88DDDDDD,#88AAAAAA,90", "BorderRight=#FF808080,1",
                       "BorderBottom=#FF808080,1", "TextAlignment=AlignCenter", "LineAlignment=AlignCenter",
                       "PaddingLeft=2", "PaddingRight=2", "HoveredMaskBackground=#88F0E68C"})},
        DefaultCase{"footer",
                    L({"Background=#FFEEEEEE", "BorderLeft=", "BorderRight=#FF808080,1", "BorderTop=#FF808080,1",
                       "BorderBottom=", "TextAlignment=AlignFar", "LineAlignment=AlignCenter", "PaddingLeft=2",
                       "PaddingRight=2"})},
        DefaultCase{"rowGroupHeader",
                    L({"Background=#FF808080", "BorderRight=#FF696969,1", "BorderBottom=#FF696969,1",
                       "Foreground=#FFFFFFFF", "TextAlignment=AlignNear", "LineAlignment=AlignCenter"})},
        DefaultCase{"rowGroupFooter",
                    L({"Background=#FFEEEEEE", "BorderRight=#FF696969,1", "BorderBottom=#FF696969,1",
                       "Foreground=#FF000000", "TextAlignment=AlignFar", "LineAlignment=AlignCenter"})},
        DefaultCase{"indicator",
                    L({"Background=linear,#FFE5E5E5,#FFFFFFFF,180", "BorderRight=#FF808080,1",
                       "BorderBottom=#FF808080,1", "TextAlignment=AlignCenter", "LineAlignment=AlignCenter",
                       "PaddingLeft=2", "PaddingRight=2"})},
        DefaultCase{"checkBar", L({"Background=#FFFFFFFF", "BorderRight=#FF808080,1", "BorderBottom=#FF808080,1"})},
        DefaultCase{"statesBar",
                    L({"Background=#FFFFFFFF", "BorderRight=#FF808080,1", "BorderBottom=#FF808080,1",
                       "TextAlignment=AlignCenter", "LineAlignment=AlignCenter", "PaddingLeft=2",
                       "PaddingRight=2"})},
        DefaultCase{"footerGroup", QStringList()}),
    QXTest::ByCaseName());

// Default returns the same sheet on each call. That sheet has no Qt parent object, no file name
// and AutoLoad off.
TEST(DefaultSheet, IsOneSheetForTheProcess)
{
    TQXGridStyleSheet *sheet = TQXGridStyleSheet::Default();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(TQXGridStyleSheet::Default(), sheet);
    EXPECT_EQ(sheet->parent(), nullptr);
    EXPECT_EQ(sheet->GetFileName(), QString());
    EXPECT_FALSE(sheet->GetAutoLoad());
}

// Fills, strokes and fonts come back as pointers, so these equalities demand the shared library
// constants themselves rather than equal copies, including TQXFill::Fixed for the fixed columns.
TEST(DefaultSheet, UsesTheSharedConstantsAndOneFramePerRegion)
{
    TQXGridStyleSheet &sheet = *TQXGridStyleSheet::Default();
    EXPECT_EQ(sheet.GetStyles().GetBackground(), TQXFill::White());
    EXPECT_EQ(sheet.GetStyles().GetForeground(), TQXFill::Black());
    EXPECT_EQ(sheet.GetBody().GetBackground(), TQXFill::White());
    EXPECT_EQ(sheet.GetBodyEmpty().GetBackground(), TQXFill::LightGray());
    EXPECT_EQ(sheet.GetFixedCols().GetBackground(), TQXFill::Fixed());
    EXPECT_EQ(sheet.GetHeader().GetBorderRight(), TQXStroke::Gray());
    EXPECT_EQ(sheet.GetRowGroupHeader().GetBorderBottom(), TQXStroke::DimGray());
    EXPECT_EQ(sheet.GetRowGroupHeader().GetBackground(), TQXFill::Gray());
    // The body's right and bottom lines are one pen.
    EXPECT_EQ(sheet.GetBody().GetBorderRight(), sheet.GetBody().GetBorderBottom());
    // ASSERT guards the three dereferences below. The font must be Tahoma at size 9 with a
    // default-constructed TQXFontStyles.
    ASSERT_NE(sheet.GetStyles().GetFont(), nullptr);
    EXPECT_EQ(sheet.GetStyles().GetFont()->GetFamilyName(), QStringLiteral("Tahoma"));
    EXPECT_EQ(sheet.GetStyles().GetFont()->GetSize(), 9.0f);
    EXPECT_EQ(sheet.GetStyles().GetFont()->GetStyle(), TQXFontStyles());
}

// A new sheet must match the default sheet bag for bag while holding bag objects of its own.
TEST(StyleSheet, StartsAsACopyOfTheDefaultSheetSharingItsObjects)
{
    TQXGridStyleSheet &def = *TQXGridStyleSheet::Default();
    TQXGridStyleSheet sheet;
    for (const RegionInfo &r : AllBags()) {
        SCOPED_TRACE(r.role);
        TQXGridStyleBag &mine = r.bag(sheet);
        TQXGridStyleBag &theirs = r.bag(def);
        // The bags are distinct objects, named by role and owned by the new sheet.
        EXPECT_NE(&mine, &theirs);
        EXPECT_EQ(mine.GetName(), QString::fromLatin1(r.role));
        EXPECT_EQ(mine.GetOwner(), &sheet);
        // Both GetValues and the textual OwnValues match, so the copy holds the same entries with
        // the same values.
        EXPECT_EQ(mine.GetValues(), theirs.GetValues());
        EXPECT_EQ(OwnValues(mine), OwnValues(theirs));
        EXPECT_EQ(mine.GetBackground(), theirs.GetBackground());  // shared, not copied
        EXPECT_EQ(mine.GetGraphicItemCount(), 0);
    }
    // Changing the copy leaves the default alone.
    sheet.GetBody().SetValue(QStringLiteral("Background"), QStringLiteral("#FF123456"));
    EXPECT_EQ(def.GetBody().GetValue(QStringLiteral("Background")), QStringLiteral("#FFFFFFFF"));
}

TEST(StyleSheet, RegionSettersCopyOwnValuesAndNullClears)
{
    RecordingListener listener;  // outlives the sheet
    TQXGridStyleSheet sheet;
    TQXGridStyleBag parent;
    parent.SetPaddingLeft(9);  // not an own value of the assigned bag: not copied
    TQXGridViewStyles alignOnly;
    alignOnly.SetParent(&parent);
    // alignOnly's only own value is TextAlignment, so that is the single value a region setter may
    // copy from it.
    alignOnly.SetTextAlignment(AlignFar);

    // The sheet's destruction still notifies its listeners (see
    // DestroyingTellsContainerListenersOnceWhileRegionsLive), which is why listener is declared
    // before sheet.
    sheet.AddListener(&listener);
    listener.Reset();
    // Assigning replaces the header's own values with the source's own values only. Only the
    // header bag reports, with one STYLE_ALL.
    sheet.SetHeader(&alignOnly);
    EXPECT_EQ(OwnValues(sheet.GetHeader()), QStringList{QStringLiteral("TextAlignment=AlignFar")});
    EXPECT_EQ(listener.Senders, std::vector<TQXGridStyleBag *>{&sheet.GetHeader()});
    EXPECT_EQ(listener.Entries, std::vector<TQXGridViewStyleEntry>{STYLE_ALL});

    const QStringList body = OwnValues(sheet.GetBody());
    sheet.SetBody(&sheet.GetBody());  // itself: nothing happens
    EXPECT_EQ(OwnValues(sheet.GetBody()), body);

    // Passing null empties the region's own values, and the grid-wide bag accepts null the same
    // way.
    sheet.SetFooter(nullptr);
    EXPECT_TRUE(sheet.GetFooter().GetValues().IsEmpty());
    sheet.SetStyles(nullptr);
    EXPECT_TRUE(sheet.GetStyles().GetValues().IsEmpty());

    // Every setter reaches its own bag.
    using Setter = void (TQXGridStyleSheet::*)(const TQXGridStyleBag *);
    // Each setter is paired with its accessor by AllBags index, so the index and the setter must
    // name the same role.
    const std::vector<std::pair<Setter, BagOf>> setters{
        {&TQXGridStyleSheet::SetPanel, AllBags()[1].bag},         {&TQXGridStyleSheet::SetIndicator, AllBags()[2].bag},
        {&TQXGridStyleSheet::SetCheckBar, AllBags()[3].bag},      {&TQXGridStyleSheet::SetStatesBar, AllBags()[4].bag},
        {&TQXGridStyleSheet::SetBody, AllBags()[5].bag},          {&TQXGridStyleSheet::SetBodyEmpty, AllBags()[6].bag},
        {&TQXGridStyleSheet::SetFixedCols, AllBags()[7].bag},     {&TQXGridStyleSheet::SetFixedColsBar, AllBags()[8].bag},
        {&TQXGridStyleSheet::SetFixedRows, AllBags()[9].bag},     {&TQXGridStyleSheet::SetFixedRowsBar, AllBags()[10].bag},
        {&TQXGridStyleSheet::SetHeader, AllBags()[11].bag},       {&TQXGridStyleSheet::SetFooter, AllBags()[12].bag},
        {&TQXGridStyleSheet::SetHeaderGroup, AllBags()[13].bag},  {&TQXGridStyleSheet::SetRowGroupHeader, AllBags()[15].bag},
        {&TQXGridStyleSheet::SetRowGroupFooter, AllBags()[16].bag},
    };
    for (const auto &[setter, bagOf] : setters) {
        // A fresh sheet for each setter, so one setter's effect cannot leak into the next check.
        TQXGridStyleSheet target;
        (target.*setter)(&alignOnly);
        EXPECT_EQ(OwnValues(bagOf(target)), QStringList{QStringLiteral("TextAlignment=AlignFar")}) << bagOf(target).GetName().toStdString();
        (target.*setter)(nullptr);
        EXPECT_TRUE(bagOf(target).GetValues().IsEmpty()) << bagOf(target).GetName().toStdString();
    }
}

TEST(StyleSheet, ListenersAndUpdatesCoverEveryBag)
{
    TQXGridStyleSheet sheet;
    // Starts with the grid-wide bag, then adds GetRegions in its order; that makes 17 bags,
    // matching AllBags.
    std::vector<TQXGridStyleBag *> all{&sheet.GetStyles()};
    for (TQXGridStyleBag *bag : sheet.GetRegions())
        all.push_back(bag);
    ASSERT_EQ(all.size(), 17u);

    RecordingListener listener;
    sheet.AddListener(&listener);  // each bag tells STYLE_ALL at once
    // Senders arrive in the order of all, so registration goes to the grid-wide bag first and then
    // to each region in GetRegions order.
    EXPECT_EQ(listener.Senders, all);
    listener.Reset();

    sheet.GetFooterGroup().SetPaddingTop(1);
    sheet.GetStyles().SetPaddingTop(1);
    // Outside an update, each bag reports its own change directly, with itself as sender.
    EXPECT_EQ(listener.Senders, (std::vector<TQXGridStyleBag *>{&sheet.GetFooterGroup(), &sheet.GetStyles()}));
    EXPECT_EQ(listener.Entries, (std::vector<TQXGridViewStyleEntry>{PADDING_TOP, PADDING_TOP}));
    listener.Reset();

    // BeginUpdate on the sheet puts every bag into its update bracket.
    sheet.BeginUpdate();
    for (TQXGridStyleBag *bag : all)
        EXPECT_TRUE(bag->IsUpdating());
    sheet.GetBody().SetPaddingTop(3);
    sheet.GetBody().SetPaddingLeft(3);
    sheet.GetIndicator().SetPaddingTop(3);
    // Inside the bracket the three changes reach no listener.
    EXPECT_TRUE(listener.Entries.empty());
    sheet.EndUpdate();  // one STYLE_ALL from each bag that changed
    // The body changed first, yet the indicator reports first: the order follows the bag order of
    // all. The body's two changes make one STYLE_ALL, and unchanged bags send nothing.
    EXPECT_EQ(listener.Senders, (std::vector<TQXGridStyleBag *>{&sheet.GetIndicator(), &sheet.GetBody()}));
    EXPECT_EQ(listener.Entries, (std::vector<TQXGridViewStyleEntry>{STYLE_ALL, STYLE_ALL}));
    listener.Reset();

    sheet.RemoveListener(&listener);  // each bag tells the leaving listener once more
    EXPECT_EQ(listener.Senders, all);
    listener.Reset();
    sheet.GetHeader().SetPaddingTop(4);
    // After removal no bag reaches the listener.
    EXPECT_TRUE(listener.Entries.empty());
}

// A container listener that unregisters itself when the sheet goes away.
class LeavingListener : public TQXGridStyleContainerListener {
public:
    void StyleChanged(TQXGridStyleBag *, TQXGridViewStyleEntry) override { ++Changes; }
    void Dispose(TQXGridStyleContainer *sender) override
    {
        ++Disposes;
        Sender = sender;
        sender->RemoveListener(this);
    }
    int Changes = 0;
    int Disposes = 0;
    TQXGridStyleContainer *Sender = nullptr;
};

TEST(StyleSheet, DestroyingTellsContainerListenersOnceWhileRegionsLive)
{
    LeavingListener listener;
    RecordingListener plain;
    auto sheet = std::make_unique<TQXGridStyleSheet>();
    TQXGridStyleContainer *raw = sheet.get();
    sheet->AddListener(&listener);
    sheet->AddListener(&plain);
    // Drops the 17 STYLE_ALL calls that the add produced, so only destruction is counted.
    listener.Changes = 0;
    // Destruction calls Dispose once. The removal made in Dispose reaches each of the 17 bags
    // while they still exist, and each answers STYLE_ALL.
    sheet.reset();
    EXPECT_EQ(listener.Disposes, 1);
    EXPECT_EQ(listener.Sender, raw);
    EXPECT_EQ(listener.Changes, 17);  // the removal's STYLE_ALL from each bag, while alive
}

TEST(StyleSheet, FileNameAndAutoLoad)
{
    TQXGridStyleSheet sheet;
    // FileName and AutoLoad are declared Qt properties, so property() reads them by name, and
    // setProperty returns true because they are declared rather than dynamic.
    EXPECT_EQ(sheet.property("FileName"), QVariant(QString()));
    EXPECT_EQ(sheet.property("AutoLoad"), QVariant(false));

    // Without AutoLoad the name is only stored.
    EXPECT_TRUE(sheet.setProperty("FileName", QStringLiteral("look.ovs")));
    EXPECT_EQ(sheet.GetFileName(), QStringLiteral("look.ovs"));
    EXPECT_TRUE(sheet.setProperty("AutoLoad", true));
    EXPECT_TRUE(sheet.GetAutoLoad());

    // Loading is not available: it says so rather than doing nothing, and changes nothing.
    const QStringList body = OwnValues(sheet.GetBody());
    // ErrorOf returns the thrown message, which names the requested file.
    EXPECT_EQ(QXTest::ErrorOf([&] { sheet.Load(QStringLiteral("other.ovs")); }),
              QStringLiteral("Loading a style sheet from a file is not supported: other.ovs"));
    // The failure is thrown as EInvalidOperation.
    EXPECT_THROW(sheet.Load(QStringLiteral("other.ovs")), EInvalidOperation);
    // With AutoLoad on, setting a different name attempts a load, throws the same error and keeps
    // look.ovs.
    EXPECT_EQ(QXTest::ErrorOf([&] { sheet.SetFileName(QStringLiteral("other.ovs")); }),
              QStringLiteral("Loading a style sheet from a file is not supported: other.ovs"));
    EXPECT_EQ(sheet.GetFileName(), QStringLiteral("look.ovs"));
    EXPECT_EQ(OwnValues(sheet.GetBody()), body);
    // The same name, or no name, loads nothing.
    EXPECT_EQ(QXTest::ErrorOf([&] { sheet.SetFileName(QStringLiteral("look.ovs")); }), QStringLiteral("no error"));
    EXPECT_EQ(QXTest::ErrorOf([&] { sheet.SetFileName(QString()); }), QStringLiteral("no error"));
    // The empty name was stored, so a name can be cleared even while AutoLoad is on.
    EXPECT_EQ(sheet.GetFileName(), QString());
}

} // namespace
