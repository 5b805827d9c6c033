// Dynamic styles: parsing Criteria and Styles, applying an item to a bag, and the collection's
// order, active count, error propagation and re-parsing after whole-collection changes.
#include "StyleTestSupport.h"
#include "support/Errors.h"
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/expressions/ExpressionRuntime.h>
#include <qxgrids/styles/DynamicStyle.h>
#include <qxgrids/styles/StyleBag.h>
#include <qxgrids/styles/StylesAgent.h>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

// Answers "value" with whatever the test sets; "row" is registered so that its key differs
// between runtimes built with rowFirst and without.
class ValueRuntime : public TQXExpressionRuntime {
public:
    // The two identifiers swap keys with rowFirst: false gives value=0 and row=1, true gives
    // value=1 and row=0, so a key cached from one runtime names the other identifier in the
    // second.
    explicit ValueRuntime(bool rowFirst = false)
    {
        AddIdent(rowFirst ? 1 : 0, QStringLiteral("value"));
        AddIdent(rowFirst ? 0 : 1, QStringLiteral("row"));
        FValueKey = rowFirst ? 1 : 0;
    }
    // Any key other than FValueKey answers the string "row", so a criteria such as "value = 1"
    // does not hold there and raises nothing.
    TQXValue EvaluateIdent(int ident) override
    {
        // Counts every identifier lookup, so a test can show that a criteria was never evaluated.
        ++Evaluations;
        return ident == FValueKey ? value : TQXValue(QStringLiteral("row"));
    }
    TQXValue value;
    int Evaluations = 0;

private:
    int FValueKey;
};

using QXTest::OwnValues;

// --- Applying one item --------------------------------------------------------------------------

struct ApplyCase {
    const char *name;
    const char16_t *criteria;
    const char16_t *styles;
    TQXValue value;
    // Listed as OwnValues returns them, which need not follow the Styles text: the first case
    // writes Foreground before Font but expects Font first.
    std::vector<const char16_t *> applied;  // own values of the target afterwards
    // Null means Apply must raise nothing, which ErrorOf reports as "no error".
    const char16_t *error = nullptr;        // the error Apply raises, if any
};
// gtest shows each case by its name alone.
void PrintTo(const ApplyCase &c, std::ostream *os) { *os << c.name; }

class Apply : public testing::TestWithParam<ApplyCase> {};

TEST_P(Apply, WritesTheStylesWhileTheCriteriaHolds)
{
    const ApplyCase &c = GetParam();
    TQXGridDynamicStyle item;
    item.SetCriteria(QString::fromUtf16(c.criteria));
    item.SetStyles(QString::fromUtf16(c.styles));
    ValueRuntime runtime;
    runtime.value = c.value;
    TQXGridStyleBag target;
    // ErrorOf runs Apply and returns the message of what it raised, or "no error" if nothing was
    // raised.
    const QString error = QXTest::ErrorOf([&] { item.Apply(runtime, target); });
    EXPECT_EQ(error, c.error ? QString::fromUtf16(c.error) : QStringLiteral("no error"));
    QStringList expected;
    for (const char16_t *a : c.applied)
        expected << QString::fromUtf16(a);
    // Checked even when Apply raised, so values written before an error must remain.
    EXPECT_EQ(OwnValues(target), expected);
}

// The result is turned into an integer before it is tested: 0.5 becomes 0 and does not hold, while
// 0.7 becomes 1 and holds; the string "abc" fails that conversion and raises. In the last case
// PaddingLeft=3 is written before "#XYZ" fails to read as an integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, Apply,
    testing::Values(
        ApplyCase{"negative value turns red and bold", u"value < 0", u"Foreground=#FFFF0000; Font=Tahoma,9,bold", -5,
                  {u"Font=Tahoma,9,bold", u"Foreground=#FFFF0000"}},
        ApplyCase{"positive value keeps its look", u"value < 0", u"Foreground=#FFFF0000; Font=Tahoma,9,bold", 5, {}},
        ApplyCase{"blanks around separators are ignored", u"value < 0",
                  u"  Foreground = #FFFF0000 ;Font=  Tahoma,9,bold ;  ; ", -1,
                  {u"Font=Tahoma,9,bold", u"Foreground=#FFFF0000"}},
        ApplyCase{"a key without value sets none", u"value = 1", u"Background", 1, {u"Background="}},
        ApplyCase{"further equals signs are ignored", u"value = 1", u"PaddingLeft=5=7", 1, {u"PaddingLeft=5"}},
        ApplyCase{"keys match any letter case", u"value = 1", u"paddingleft=4;TEXTALIGNMENT=alignfar", 1,
                  {u"TextAlignment=AlignFar", u"PaddingLeft=4"}},
        ApplyCase{"an integer that does not read writes 0", u"value = 1", u"PaddingLeft=abc", 1, {u"PaddingLeft=0"}},
        ApplyCase{"a Boolean result", u"value", u"PaddingTop=1", true, {u"PaddingTop=1"}},
        ApplyCase{"a false result", u"value", u"PaddingTop=1", false, {}},
        ApplyCase{"a non-zero integer holds", u"value", u"PaddingTop=1", 7, {u"PaddingTop=1"}},
        ApplyCase{"zero does not hold", u"value", u"PaddingTop=1", 0, {}},
        ApplyCase{"a fraction holds as its rounded integer", u"value", u"PaddingTop=1", 0.5, {}},
        ApplyCase{"a fraction that rounds to one holds", u"value", u"PaddingTop=1", 0.7, {u"PaddingTop=1"}},
        ApplyCase{"a null result does not hold", u"value", u"PaddingTop=1", TQXValue::Null(), {}},
        ApplyCase{"an empty result does not hold", u"value", u"PaddingTop=1", TQXValue(), {}},
        ApplyCase{"an empty criteria never applies", u"", u"PaddingTop=1", 1, {}},
        ApplyCase{"a result that is no Boolean raises", u"value", u"PaddingTop=1", QStringLiteral("abc"), {},
                  u"Could not convert variant of type (String) into type (Int64)"},
        ApplyCase{"an unknown identifier raises", u"price > 0", u"PaddingTop=1", 1, {},
                  u"Token is a not valid Identifier: price"},
        ApplyCase{"an unknown property raises", u"value = 1", u"Backgrund=#FFFF0000", 1, {},
                  u"Property is not exists: Backgrund"},
        ApplyCase{"an empty key raises", u"value = 1", u"=#FFFF0000", 1, {}, u"Property is not exists: "},
        ApplyCase{"values before an unreadable one stay", u"value = 1", u"PaddingLeft=3; Background=#XYZ", 1,
                  {u"PaddingLeft=3"}, u"'$FF000XYZ' is not a valid integer value"}),
    QXTest::ByCaseName());

// Without Styles, Apply returns before evaluating the criteria, so the unknown identifier never
// raises.
TEST(DynamicStyle, EvaluatesNothingWithoutStylesOrCriteria)
{
    ValueRuntime runtime;
    TQXGridStyleBag target;
    TQXGridDynamicStyle noStyles;
    noStyles.SetCriteria(QStringLiteral("unknown > 0"));  // would raise if evaluated
    EXPECT_NO_THROW(noStyles.Apply(runtime, target));
    TQXGridDynamicStyle noCriteria;
    noCriteria.SetStyles(QStringLiteral("PaddingTop=1"));
    EXPECT_FALSE(noCriteria.HasExpression());
    noCriteria.Apply(runtime, target);
    // Without a criteria, nothing is looked up and nothing is written.
    EXPECT_EQ(runtime.Evaluations, 0);
    EXPECT_TRUE(target.GetValues().IsEmpty());
}

TEST(DynamicStyle, AppliedGraphicValuesBelongToTheTarget)
{
    TQXGridDynamicStyle item;
    item.SetCriteria(QStringLiteral("value = 1"));
    // Three graphic values are created per Apply: a fill, a pen for BorderLeft and a font.
    item.SetStyles(QStringLiteral("Background=#FF00FF00; BorderLeft=#FF000000,2; Font=Tahoma,10"));
    ValueRuntime runtime;
    runtime.value = 1;
    TQXGridStyleBag target;
    item.Apply(runtime, target);
    EXPECT_EQ(target.GetGraphicItemCount(), 3);
    item.Apply(runtime, target);  // a second cell: new objects, the old ones stay until cleared
    EXPECT_EQ(target.GetGraphicItemCount(), 6);
    // ClearValues frees all six objects from both Apply calls.
    target.ClearValues();
    EXPECT_EQ(target.GetGraphicItemCount(), 0);
}

TEST(DynamicStyle, SettersParseAtOnceAndKeepTheOldStateOnError)
{
    TQXGridDynamicStyle item;
    EXPECT_TRUE(item.GetActive());
    EXPECT_EQ(item.GetCriteria(), QString());
    EXPECT_EQ(item.GetStyles(), QString());
    EXPECT_FALSE(item.HasExpression());

    item.SetCriteria(QStringLiteral("value > 1"));
    EXPECT_TRUE(item.HasExpression());
    // A criteria that fails to parse raises and keeps the earlier text and tree.
    EXPECT_EQ(QXTest::ErrorOf([&] { item.SetCriteria(QStringLiteral("value >")); }),
              QStringLiteral("Operand expected but found the end of the text"));
    EXPECT_EQ(item.GetCriteria(), QStringLiteral("value > 1"));

    item.SetStyles(QStringLiteral("PaddingTop=1"));
    // Keys are compared regardless of letter case, so Background and background count as
    // duplicates.
    EXPECT_EQ(QXTest::ErrorOf([&] { item.SetStyles(QStringLiteral("Background=#FFFF0000; background=#FF00FF00")); }),
              QStringLiteral("Duplicates not allowed"));
    // A bare key counts as a key too, so "A" repeats "A=1".
    EXPECT_THROW(item.SetStyles(QStringLiteral("A=1;A")), EListError);
    EXPECT_EQ(item.GetStyles(), QStringLiteral("PaddingTop=1"));
    // The map still holds the single entry parsed from "PaddingTop=1".
    ASSERT_EQ(item.GetStyleMap().size(), 1u);

    // The item still works as before the failed setters.
    ValueRuntime runtime;
    // 2 > 1, so the surviving criteria holds.
    runtime.value = 2;
    TQXGridStyleBag target;
    item.Apply(runtime, target);
    EXPECT_EQ(OwnValues(target), QStringList{QStringLiteral("PaddingTop=1")});

    // Empty texts clear the expression and the style map.
    item.SetCriteria(QString());
    EXPECT_FALSE(item.HasExpression());
    item.SetStyles(QString());
    EXPECT_TRUE(item.GetStyleMap().empty());
}

// --- The collection -----------------------------------------------------------------------------

TEST(DynamicStyleCollection, AppliesActiveItemsInOrderLaterWinning)
{
    TQXGridDynamicStyleCollection styles;
    styles.Add(QStringLiteral("value > 0"), QStringLiteral("Background=#FF111111; PaddingLeft=1"));
    TQXGridDynamicStyle *inactive = styles.Add(QStringLiteral("value > 0"), QStringLiteral("PaddingTop=9"));
    inactive->SetActive(false);
    styles.Add(QStringLiteral("value > 5"), QStringLiteral("Background=#FF222222"));
    // Prepare counts the active items: the first and third.
    styles.Prepare();
    EXPECT_EQ(styles.GetActiveCount(), 2);

    ValueRuntime runtime;
    TQXGridStyleBag target;
    runtime.value = 3;
    // With 3 only the first item holds; the inactive one would also hold but is skipped.
    styles.ApplyTo(runtime, target);
    EXPECT_EQ(OwnValues(target), (QStringList{QStringLiteral("Background=#FF111111"), QStringLiteral("PaddingLeft=1")}));
    target.ClearValues();
    runtime.value = 8;
    // With 8 the first and third hold; the third runs later, so its Background replaces the
    // first's, and PaddingLeft from the first stays.
    styles.ApplyTo(runtime, target);
    EXPECT_EQ(OwnValues(target), (QStringList{QStringLiteral("Background=#FF222222"), QStringLiteral("PaddingLeft=1")}));

    // ActiveCount is what the last Prepare counted.
    for (TQXGridDynamicStyle *item : styles)
        item->SetActive(false);
    // SetActive alone does not refresh the count.
    EXPECT_EQ(styles.GetActiveCount(), 2);
    styles.Prepare();
    EXPECT_EQ(styles.GetActiveCount(), 0);
    target.ClearValues();
    // With no active items counted, ApplyTo writes nothing.
    styles.ApplyTo(runtime, target);
    EXPECT_TRUE(target.GetValues().IsEmpty());
}

TEST(DynamicStyleCollection, AnErrorStopsTheRunAndPropagates)
{
    TQXGridDynamicStyleCollection styles;
    styles.Add(QStringLiteral("value > 0"), QStringLiteral("PaddingLeft=1"));
    TQXGridDynamicStyle *failing = styles.Add(QStringLiteral("price > 0"), QStringLiteral("PaddingTop=2"));
    styles.Add(QStringLiteral("value > 0"), QStringLiteral("PaddingRight=3"));
    ValueRuntime runtime;
    runtime.value = 1;
    TQXGridStyleBag target;

    // The items before the failing one are kept, the rest skipped.
    EXPECT_EQ(QXTest::ErrorOf([&] { styles.ApplyTo(runtime, target); }),
              QStringLiteral("Token is a not valid Identifier: price"));
    // The third item never runs, so PaddingRight is never written.
    EXPECT_EQ(OwnValues(target), QStringList{QStringLiteral("PaddingLeft=1")});

    // An inactive item is not evaluated at all.
    failing->SetActive(false);
    target.ClearValues();
    // Skipping the inactive item means its unknown identifier is never reached.
    EXPECT_NO_THROW(styles.ApplyTo(runtime, target));
    EXPECT_EQ(OwnValues(target), (QStringList{QStringLiteral("PaddingLeft=1"), QStringLiteral("PaddingRight=3")}));
}

TEST(DynamicStyleCollection, AddSetsCriteriaThenStylesOrAddsNothing)
{
    TQXGridDynamicStyleCollection styles;
    // Add sets the criteria, then the styles, and returns the item bound to this collection.
    TQXGridDynamicStyle *item = styles.Add(QStringLiteral("value = 1"), QStringLiteral("PaddingLeft=1"));
    EXPECT_EQ(item->GetCriteria(), QStringLiteral("value = 1"));
    EXPECT_EQ(item->GetStyles(), QStringLiteral("PaddingLeft=1"));
    EXPECT_EQ(item->GetCollection(), &styles);

    // A criteria or styles text that is refused leaves no half-made item behind.
    EXPECT_EQ(QXTest::ErrorOf([&] { styles.Add(QStringLiteral("1 +"), QStringLiteral("PaddingLeft=1")); }),
              QStringLiteral("Operand expected but found the end of the text"));
    EXPECT_EQ(QXTest::ErrorOf([&] { styles.Add(QStringLiteral("value = 2"), QStringLiteral("A=1; a=2")); }),
              QStringLiteral("Duplicates not allowed"));
    // Neither refused Add left an item behind.
    ASSERT_EQ(styles.Count(), 1);
    EXPECT_EQ(styles[0], item);
}

// Trees remember identifier keys from the first runtime they met; a whole-collection change
// makes every item parse again, so the next runtime's keys are looked up afresh.
TEST(DynamicStyleCollection, WholeCollectionChangesReparseEveryItem)
{
    TQXGridDynamicStyleCollection styles;
    std::vector<TQXCollectionItem *> updates;
    // OnUpdate gets the changed item, or nullptr when the whole collection changed.
    styles.OnUpdate = [&updates](TQXCollectionItem *item) { updates.push_back(item); };
    TQXGridDynamicStyle *item = styles.Add(QStringLiteral("value = 1"), QStringLiteral("PaddingLeft=1"));
    ValueRuntime first;
    first.value = 1;
    ValueRuntime second(true);  // "value" under the key "row" had in the first
    second.value = 1;

    TQXGridStyleBag target;
    item->Apply(first, target);
    EXPECT_TRUE(target.HasValue(PADDING_LEFT));
    target.ClearValues();
    item->Apply(second, target);  // the cached key now names "row" there
    // In second, key 0 names "row", whose value "row" does not equal 1.
    EXPECT_FALSE(target.HasValue(PADDING_LEFT));

    // A change of one item keeps the tree.
    updates.clear();
    item->SetActive(false);
    item->SetActive(true);
    // Each SetActive reports its own item, not nullptr, so the tree and its cached keys remain.
    EXPECT_EQ(updates, (std::vector<TQXCollectionItem *>{item, item}));
    item->Apply(second, target);
    // The cached key still names "row" in second.
    EXPECT_FALSE(target.HasValue(PADDING_LEFT));

    // Adding an item changes the whole collection: every tree is parsed again.
    updates.clear();
    // Adding an empty item is a whole-collection change, reported as nullptr.
    styles.Add();
    EXPECT_EQ(updates, std::vector<TQXCollectionItem *>{nullptr});
    item->Apply(second, target);
    // The tree was parsed again and now resolves "value" against second.
    EXPECT_TRUE(target.HasValue(PADDING_LEFT));

    // So does an update bracket's end, and an explicit ResetStyles.
    target.ClearValues();
    item->Apply(first, target);  // re-resolved against `second`: wrong key for `first`
    EXPECT_FALSE(target.HasValue(PADDING_LEFT));
    styles.BeginUpdate();
    // Ending the update bracket parses the tree again; the next Apply resolves keys against first.
    styles.EndUpdate();
    item->Apply(first, target);
    EXPECT_TRUE(target.HasValue(PADDING_LEFT));
    target.ClearValues();
    item->Apply(second, target);
    // The tree now holds first's keys, which are wrong for second.
    EXPECT_FALSE(target.HasValue(PADDING_LEFT));
    // ResetStyles parses every item again, so second's keys are looked up afresh.
    styles.ResetStyles();
    item->Apply(second, target);
    EXPECT_TRUE(target.HasValue(PADDING_LEFT));
}

} // namespace
