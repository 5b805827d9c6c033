/*
 * Tests reading and writing grid style properties by name, through TQXGridStylesAgent and through
 * the bags. A parameterised suite takes each named property through a fresh read, a write, a
 * single change notification and a round trip of its printed text into a second bag. The other
 * tests cover the name table and an agent with no bag. They also cover errors for unknown names
 * and unparsable text, unknown enumeration names, case-insensitive names on bags, the extra public
 * properties and the "<Entry>Property" stored forms.
 */
#include "StyleTestSupport.h"
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/styles/StylesAgent.h>
#include <qxgrids/styles/ViewStyles.h>

#include <QSet>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

// One row per property. The row pins the normalised text that a write is read back as: "#F00"
// written to Foreground reads "#FF000F00", "abc" written to PaddingTop reads "0", and "ALIGNFAR"
// reads "AlignFar".
struct PropertyCase {
    const char *name;      // property name
    const char *text;      // written
    const char *read;      // read back
    // nullptr means the fresh value is not compared, because it depends on the machine.
    const char *fresh;     // read from a fresh bag
    TQXGridViewStyleEntry entry;
};

// Makes gtest describe a failing case as "Name = text" rather than as raw struct bytes.
void PrintTo(const PropertyCase &c, std::ostream *os) { *os << c.name << " = " << c.text; }

class StyleByName : public testing::TestWithParam<PropertyCase> {};

TEST_P(StyleByName, WritesAnOwnValueAndReadsItBack)
{
    const PropertyCase &c = GetParam();
    const QString name = QString::fromUtf8(c.name);
    TQXGridViewStyles bag;
    TQXGridStylesAgent agent(&bag);
    // Only the Font row uses nullptr; FreshFontIsTheTenPointDefault checks that default instead.
    if (c.fresh != nullptr) {  // null: machine-dependent, checked below
        EXPECT_EQ(agent.GetValue(name), QString::fromUtf8(c.fresh));
    }
    EXPECT_EQ(TQXGridStylesAgent::GetEntry(name), c.entry);
    // A fresh bag still returns a default from GetValue, yet HasValue is false, because the
    // default is not an own value.
    EXPECT_FALSE(agent.HasValue(name));

    QXTest::RecordingListener listener;
    bag.AddListener(&listener);
    // Clears the log so the vector check below sees only what SetValue sent.
    listener.Reset();
    agent.SetValue(name, QString::fromUtf8(c.text));
    EXPECT_TRUE(agent.HasValue(name));
    EXPECT_TRUE(agent.HasValue(c.entry));
    // Exactly one notification, for this property's entry. Writing "", as the DisabledForeground
    // and HoveredMaskBorder rows do, still creates an own value and still notifies.
    EXPECT_EQ(listener.Entries, std::vector<TQXGridViewStyleEntry>{c.entry});
    EXPECT_EQ(agent.GetValue(name), QString::fromUtf8(c.read));

    // A second bag given the printed text reads the same.
    TQXGridStyleBag copy;
    // Feeds the printed text to a plain TQXGridStyleBag. This shows that the read-back form parses
    // to itself: for example, FigureDisabledBackground prints "" and "" reads back as "" again.
    copy.SetValue(name, agent.GetValue(name));
    EXPECT_EQ(copy.GetValue(name), QString::fromUtf8(c.read));
}

// The lambda names each instance after its property, such as
// EveryProperty/StyleByName.WritesAnOwnValueAndReadsItBack/Font.
INSTANTIATE_TEST_SUITE_P(
    EveryProperty, StyleByName,
    testing::Values(
        PropertyCase{"Visibility", "collapsed", "Collapsed", "Visible", VISIBILITY_STYLE},
        PropertyCase{"Background", "#FFFF0000", "#FFFF0000", "#FFFFFFFF", BACKGROUND_STYLE},
        PropertyCase{"SelectedBackground", "linear,#FFE5E5E5,#FFFFFFFF,180", "linear,#FFE5E5E5,#FFFFFFFF,180",
                     "#FF696969", SELECTED_BACKGROUND},
        PropertyCase{"BorderLeft", "#FF808080,1", "#FF808080,1", "", BORDER_LEFT},
        PropertyCase{"BorderRight", "#FF808080,2,dot", "#FF808080,2,dot", "", BORDER_RIGHT},
        PropertyCase{"BorderTop", "#FF808080", "#FF808080,1", "", BORDER_TOP},
        PropertyCase{"BorderBottom", "#FF999999,1,DashDot", "#FF999999,1,dashdot", "", BORDER_BOTTOM},
        PropertyCase{"Font", "Tahoma,9,bold", "Tahoma,9,bold", nullptr, FONT_STYLE},
        PropertyCase{"Foreground", "#F00", "#FF000F00", "#FF000000", FOREGROUND_STYLE},
        PropertyCase{"SelectedForeground", "#FF000000", "#FF000000", "#FFFFFFFF", SELECTED_FOREGROUND},
        PropertyCase{"DisabledForeground", "", "", "#FF808080", DISABLED_FOREGROUND},
        PropertyCase{"TextAlignment", "ALIGNFAR", "AlignFar", "AlignNear", TEXT_ALIGNMENT},
        PropertyCase{"LineAlignment", "AlignNear", "AlignNear", "AlignCenter", LINE_ALIGNMENT},
        PropertyCase{"NumberFormat", "#,##0.00", "#,##0.00", "", NUMBER_FORMAT},
        PropertyCase{"Prefix", " $ ", " $ ", "", PREFIX_STYLE},
        PropertyCase{"Postfix", "원", "원", "", POSTFIX_STYLE},
        PropertyCase{"PaddingLeft", "5", "5", "0", PADDING_LEFT},
        PropertyCase{"PaddingRight", "-2", "-2", "0", PADDING_RIGHT},
        PropertyCase{"PaddingTop", "abc", "0", "0", PADDING_TOP},
        PropertyCase{"PaddingBottom", "$10", "16", "0", PADDING_BOTTOM},
        PropertyCase{"IconIndex", "3", "3", "-1", ICON_INDEX},
        PropertyCase{"IconLocation", "IconRight", "IconRight", "IconLeft", ICON_LOCATION},
        PropertyCase{"IconOffset", "4", "4", "0", ICON_OFFSET},
        PropertyCase{"IconPadding", "1.5", "0", "2", ICON_PADDING},
        PropertyCase{"ContentFit", "fitwidth", "FitWidth", "FitAuto", CONTENT_FIT},
        PropertyCase{"ButtonWidth", "18", "18", "0", BUTTON_WIDTH},
        PropertyCase{"SelectionDisplay", "SelectInversion", "SelectInversion", "SelectMask", SELECTION_DISPLAY},
        PropertyCase{"SelectionMaskBackground", "#400000FF", "#400000FF", "#FF0000FF", SELECTION_MASK_BACKGROUND},
        PropertyCase{"SelectionMaskBorder", "#FF0000FF,2", "#FF0000FF,2", "#FF0000FF,1", SELECTION_MASK_BORDER},
        PropertyCase{"HoveredMaskBackground", "#88F0E68C", "#88F0E68C", "#FF0000FF", HOVERED_MASK_BACKGROUND},
        PropertyCase{"HoveredMaskBorder", "", "", "#FF0000FF,1", HOVERED_MASK_BORDER},
        PropertyCase{"FigureBackground", "#FF008800", "#FF008800", "#FF000000", FIGURE_BACKGROUND},
        PropertyCase{"FigureBorder", "#FF000000,1", "#FF000000,1", "", FIGURE_BORDER},
        PropertyCase{"FigureDisabledBackground", "radial,#FF000000", "", "#FFD3D3D3", FIGURE_DISABLED_BACKGROUND}),
    [](const testing::TestParamInfo<PropertyCase> &info) { return std::string(info.param.name); });

// The font row's fresh value depends on the machine's generic family.
TEST(StyleByNameFont, FreshFontIsTheTenPointDefault)
{
    TQXGridStyleBag bag;
    // The expected text is built at run time from the generic sans-serif family name followed by
    // ",10", so it matches on any machine.
    EXPECT_EQ(bag.GetValue(QStringLiteral("Font")), TQXFont::GenericSansSerifName() + QStringLiteral(",10"));
}

TEST(StyleByNameAgent, NamesEntriesAndDescriptions)
{
    const QStringList names = TQXGridStylesAgent::GetNames();
    EXPECT_EQ(names.size(), 34);
    // Converting to a set and getting 34 again proves that no name is registered twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 34);
    EXPECT_EQ(TQXGridStylesAgent::GetDescription(QStringLiteral("ContentFit")), QStringLiteral("Cpntent fit style"));
    EXPECT_EQ(TQXGridStylesAgent::GetDescription(QStringLiteral("FigureBackground")),
              QStringLiteral("Figure Background fill"));
    EXPECT_EQ(TQXGridStylesAgent::GetDescription(QStringLiteral("Nope")), QString());
    EXPECT_EQ(TQXGridStylesAgent::GetEntry(QStringLiteral("Nope")), STYLE_INVALID);
    EXPECT_EQ(TQXGridStylesAgent::GetEntry(QStringLiteral("background")), STYLE_INVALID);  // exact names

    TQXGridStyleBag bag;
    TQXGridStylesAgent agent(&bag);
    // STYLE_ALL is not a property, so it is not found either as an entry or by its spelled-out
    // name.
    EXPECT_FALSE(agent.HasValue(STYLE_ALL));
    EXPECT_FALSE(agent.HasValue(QStringLiteral("STYLE_ALL")));

    // Without a bag: false, empty, and writes do nothing.
    TQXGridStylesAgent idle;
    EXPECT_FALSE(idle.HasValue(BACKGROUND_STYLE));
    EXPECT_EQ(idle.GetValue(QStringLiteral("Background")), QString());
    EXPECT_NO_THROW(idle.SetValue(QStringLiteral("Backgrund"), QStringLiteral("x")));
}

TEST(StyleByNameErrors, UnknownNamesRaise)
{
    TQXGridStyleBag bag;
    try {
        bag.SetValue(QStringLiteral("Backgrund"), QStringLiteral("#FFFF0000"));
        // Reached only if SetValue did not throw.
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Property is not exists: Backgrund"));
    }
    EXPECT_THROW(bag.GetValue(QStringLiteral("Backgrund")), Exception);
    // A failed write must not leave an own value behind.
    EXPECT_TRUE(bag.GetValues().IsEmpty());
}

TEST(StyleByNameErrors, UnparsableGraphicTextLeavesTheBagUnchanged)
{
    TQXGridStyleBag bag;
    bag.SetValue(QStringLiteral("Background"), QStringLiteral("#FF00FF00"));
    QXTest::RecordingListener listener;
    bag.AddListener(&listener);
    listener.Reset();
    // Every write here must throw. The Background write that succeeded earlier gives the baseline
    // the checks below compare against.
    for (const auto &[name, text] : {std::pair{"Background", "green"}, std::pair{"Background", "Linear,#FF000000,#FFFFFFFF"},
                                     std::pair{"BorderLeft", "#FF808080,1.5"}, std::pair{"Font", "Tahoma,big"},
                                     std::pair{"Font", "Tahoma,0"}}) {
        EXPECT_THROW(bag.SetValue(QString::fromUtf8(name), QString::fromUtf8(text)), Exception) << name << text;
    }
    EXPECT_EQ(bag.GetValue(QStringLiteral("Background")), QStringLiteral("#FF00FF00"));
    EXPECT_FALSE(bag.HasValue(BORDER_LEFT));
    EXPECT_FALSE(bag.HasValue(FONT_STYLE));
    // Only the first Background counts: none of the failed graphic writes added an item.
    EXPECT_EQ(bag.GetGraphicItemCount(), 1);
    EXPECT_TRUE(listener.Entries.empty());
}

TEST(StyleByNameErrors, UnknownEnumerationNameLeavesTheValueAlone)
{
    TQXGridStyleBag bag;
    bag.SetValue(QStringLiteral("TextAlignment"), QStringLiteral("Middle"));
    EXPECT_FALSE(bag.HasValue(TEXT_ALIGNMENT));
    bag.SetValue(QStringLiteral("TextAlignment"), QStringLiteral("AlignFar"));
    bag.SetValue(QStringLiteral("TextAlignment"), QStringLiteral("Far"));
    EXPECT_EQ(bag.GetTextAlignment(), AlignFar);
}

TEST(StyleByNameNames, BagNamesIncludePublicPropertiesAndMatchAnyCase)
{
    QObject owner;
    owner.setObjectName(QStringLiteral("grid1"));
    // TQXGridViewStyles takes an owner object and a bag name. Both can be read back as the
    // properties "Owner" and "Name".
    TQXGridViewStyles bag(&owner, QStringLiteral("body"));
    const QStringList names = bag.GetNames();
    for (const char *name : {"Background", "Owner", "Name", "BorderLeftWidth", "Default", "Parent", "Reference"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    // The 34 style names plus nine more names, so 43 in all.
    EXPECT_EQ(names.size(), 34 + 6 + 3);

    // Unlike the agent, the bag matches names in any case.
    bag.SetValue(QStringLiteral("paddingleft"), QStringLiteral("7"));
    EXPECT_EQ(bag.GetPaddingLeft(), 7);
    EXPECT_EQ(bag.GetValue(QStringLiteral("Name")), QStringLiteral("body"));
    EXPECT_EQ(bag.GetValue(QStringLiteral("Owner")), QStringLiteral("grid1"));
    bag.SetValue(QStringLiteral("BorderTop"), QStringLiteral("#FF000000,3"));
    // BorderTopWidth is derived from the border's stored width, here 3.
    EXPECT_EQ(bag.GetValue(QStringLiteral("BorderTopWidth")), QStringLiteral("3"));

    // Properties that hold objects refuse text. The message names the property and the type it
    // holds.
    const std::pair<const char *, const char *> objects[] = {
        {"Reference", "Unknown style value type [Reference]: TQXGridStyleObject"},
        {"Parent", "Unknown style value type [Parent]: TQXGridStyleBag"},
        {"Owner", "Unknown style value type [Owner]: QObject"},
    };
    for (const auto &[name, message] : objects) {
        try {
            bag.SetValue(QString::fromUtf8(name), QString());
            ADD_FAILURE() << name;
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(message));
        }
    }
    // BorderTopWidth can be read but not written.
    EXPECT_THROW(bag.SetValue(QStringLiteral("BorderTopWidth"), QStringLiteral("1")), Exception);
}

} // namespace

namespace {

// The stored forms of graphic entries: "<Entry>Property", the own value's text or "".
TEST(StyleByNameStored, GraphicEntriesHaveStoredForms)
{
    // bag inherits from parent. Own values and stored forms are checked separately from inherited
    // ones below.
    TQXGridViewStyles parent, bag;
    bag.SetParent(&parent);
    parent.SetValue("BorderRight", "#FF808080,1");
    // The stored form shows only own values, so a border that is only inherited gives "".
    EXPECT_EQ(bag.GetValue("BorderRightProperty"), QString());  // inherited, not own
    bag.SetValue("BackgroundProperty", "linear,#FFE5E5E5,#FFFFFFFF,180");
    EXPECT_EQ(bag.GetValue("BackgroundProperty"), QStringLiteral("linear,#FFE5E5E5,#FFFFFFFF,180"));
    EXPECT_EQ(bag.GetValue("Background"), QStringLiteral("linear,#FFE5E5E5,#FFFFFFFF,180"));
    // An empty stored form becomes an own value of "none". It hides the parent's border: HasValue
    // is true and GetBorderRight is null.
    bag.SetValue("BorderRightProperty", "");  // explicitly none, hiding the parent's
    EXPECT_TRUE(bag.HasValue(BORDER_RIGHT));
    EXPECT_EQ(bag.GetBorderRight(), nullptr);
    bag.SetValue("fontproperty", "Tahoma,9");
    EXPECT_EQ(bag.GetValue("FontProperty"), QStringLiteral("Tahoma,9"));
    // Only graphic entries have an "<Entry>Property" form. A non-graphic entry such as PaddingLeft
    // throws.
    EXPECT_THROW(bag.GetValue("PaddingLeftProperty"), Exception);  // only graphic entries
}

} // namespace
