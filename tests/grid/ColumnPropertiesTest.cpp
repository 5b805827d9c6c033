/*
 * Tests grid columns through their published properties and parts. It covers the defaults of a
 * free column and group, which setters the grid counts as structural changes and which as
 * repaints, header captions, footer expressions, lookup lists, filters, renderer and editor
 * registration, validations and dynamic styles. Grids come from GridFixture, whose counters
 * structuralChanges, columnChanges and filterChanges record what the columns reported. The
 * expression tests use small runtimes that register one name.
 */
#include "grid/ColumnTree.h"
#include "grid/TestEditor.h"
#include "support/Errors.h"
#include "support/Printing.h"

#include <qxgrids/expressions/ExpressionRuntime.h>
#include <qxgrids/grid/CellEditor.h>
#include <qxgrids/grid/CellRenderer.h>

#include <QPointer>

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::GridFixture;

namespace {

// Values are read through QObject property names, so each entry must match its published name. A
// column outside a grid reports -1 for its index, group width, data index and sort order, and is
// its own root.
TEST(ColumnDefaults, PublishedPropertiesStartWithTheirDefaults)
{
    TQXGridDataColumn column;
    const std::pair<const char *, QVariant> expected[] = {
        {"Width", 100}, {"Visible", true}, {"Resizable", true}, {"Movable", true}, {"Focusable", true},
        {"FieldName", QString()}, {"FieldIndex", 0}, {"AlwaysShowButton", false}, {"AlwaysShowEditButton", false},
        {"Editable", true}, {"Sortable", true}, {"AutoEdit", true}, {"LookupDisplay", false}, {"Required", false},
        {"LookupValues", QStringList()}, {"ImeName", QString()},
    };
    for (const auto &[name, value] : expected)
        EXPECT_EQ(column.property(name), value) << name;
    EXPECT_EQ(column.GetButton(), ButtonNone);
    EXPECT_EQ(column.GetLookupCase(), LookupSensitive);
    EXPECT_EQ(column.GetImeMode(), TQXImeMode::ImeDontCare);
    EXPECT_EQ(column.GetHeader()->GetClickBehvior(), ClickSort);
    EXPECT_EQ(column.GetStyles()->GetName(), "columnStyles");
    EXPECT_EQ(column.GetHeader()->GetStyles()->GetName(), "columnHeaderStyles");
    EXPECT_EQ(column.GetFooter()->GetStyles()->GetName(), "columnFooterStyles");
    EXPECT_EQ(column.GetIndex(), -1);
    EXPECT_EQ(column.GetGroupWidth(), -1);
    EXPECT_EQ(column.GetDataIndex(), -1);
    EXPECT_EQ(column.GetSortOrder(), -1);
    EXPECT_EQ(column.GetGrid(), nullptr);
    EXPECT_EQ(column.GetRoot(), &column);
    column.SetWidth(50);  // outside a tree nothing is told
    // The enum is set from its key name given as a string.
    EXPECT_TRUE(column.setProperty("LookupCase", QStringLiteral("LookupUpper")));
    EXPECT_EQ(column.GetLookupCase(), LookupUpper);

    TQXGridColumnGroup group;
    EXPECT_EQ(group.property("Orientation").value<TQXGridColumnsOrientation>(), ColumnsHorizontal);
    EXPECT_EQ(group.property("HideChildHeaders"), false);
    EXPECT_TRUE(group.GetGroupHeader()->GetVisible());
}

// Which changes make the grid recompute its column indices and which only repaint.
struct ChangeCase {
    const char *name;
    std::function<void(GridFixture &)> change;
    // true expects exactly one structural notice and no repaint; false expects the reverse.
    bool structural;
};

class ColumnChanges : public testing::TestWithParam<ChangeCase> {};

TEST_P(ColumnChanges, ReachTheGridAsStructuralOrRepaint)
{
    GridFixture f;
    f.Build("A,G[B]");
    // The baselines are taken after Build because building the tree also reports changes.
    const int structural = f.grid->structuralChanges;
    const int repaints = f.grid->columnChanges;
    GetParam().change(f);
    EXPECT_EQ(f.grid->structuralChanges - structural, GetParam().structural ? 1 : 0);
    EXPECT_EQ(f.grid->columnChanges - repaints, GetParam().structural ? 0 : 1);
}

// Assigning a whole styles object is structural, while changing a property of the existing styles
// only repaints. A setter on B, inside group G, still reaches the grid.
INSTANTIATE_TEST_SUITE_P(Columns, ColumnChanges, testing::Values(
    ChangeCase{"Width", [](GridFixture &f) { f["A"]->SetWidth(7); }, true},
    ChangeCase{"Visible", [](GridFixture &f) { f["A"]->SetVisible(false); }, true},
    ChangeCase{"StylesAssigned", [](GridFixture &f) { f["A"]->SetStyles(TQXGridViewStyles()); }, true},
    ChangeCase{"FieldName", [](GridFixture &f) { f.Data("A")->SetFieldName("C"); }, true},
    ChangeCase{"FieldIndex", [](GridFixture &f) { f.Data("A")->SetFieldIndex(3); }, true},
    ChangeCase{"AutoEdit", [](GridFixture &f) { f.Data("A")->SetAutoEdit(false); }, true},
    ChangeCase{"LookupValues", [](GridFixture &f) { f.Data("A")->SetLookupValues({"1"}); }, true},
    ChangeCase{"LookupCase", [](GridFixture &f) { f.Data("A")->SetLookupCase(LookupLower); }, true},
    ChangeCase{"Orientation", [](GridFixture &f) { f.Group("G")->SetOrientation(ColumnsVertical); }, true},
    ChangeCase{"HideChildHeaders", [](GridFixture &f) { f.Group("G")->SetHideChildHeaders(true); }, true},
    ChangeCase{"Resizable", [](GridFixture &f) { f["A"]->SetResizable(false); }, false},
    ChangeCase{"Focusable", [](GridFixture &f) { f["B"]->SetFocusable(false); }, false},
    ChangeCase{"Editable", [](GridFixture &f) { f.Data("A")->SetEditable(false); }, false},
    ChangeCase{"Button", [](GridFixture &f) { f.Data("A")->SetButton(ButtonPopup); }, false},
    ChangeCase{"Required", [](GridFixture &f) { f.Data("A")->SetRequired(true); }, false},
    ChangeCase{"Caption", [](GridFixture &f) { f["A"]->GetHeader()->SetCaption("Amount"); }, false},
    ChangeCase{"GroupHeaderVisible", [](GridFixture &f) { f.Group("G")->GetGroupHeader()->SetVisible(false); }, false},
    ChangeCase{"FooterExpression", [](GridFixture &f) { f.Data("A")->GetFooter()->SetExpression("sum"); }, false},
    ChangeCase{"ColumnStyle", [](GridFixture &f) { f["A"]->GetStyles()->SetPaddingLeft(3); }, false}),
    QXTest::ByCaseName());

TEST(ColumnHeader, DisplayNameFallsBackToTheFieldName)
{
    GridFixture f;
    f.Build("A");
    EXPECT_EQ(f["A"]->GetDisplayName(), "A");
    f["A"]->GetHeader()->SetCaption("Amount");
    EXPECT_EQ(f["A"]->GetDisplayName(), "Amount");
    // In designing mode, a caption that equals the old field name follows a rename of the field.
    // SetHeader copies the caption.
    f.grid->SetDesigning(true);
    f["A"]->GetHeader()->SetCaption("A");
    f.Data("A")->SetFieldName("B");  // while designing the caption follows the field name
    EXPECT_EQ(f["A"]->GetHeader()->GetCaption(), "B");

    TQXGridDataColumn copy;
    copy.SetHeader(*f["A"]->GetHeader());
    EXPECT_EQ(copy.GetHeader()->GetCaption(), "B");
}

class SumRuntime : public TQXExpressionRuntime {
public:
    // Registers sum under key 0. EvaluateIdent ignores the key and always gives 42.
    SumRuntime() { AddIdent(0, "sum"); }
    TQXValue EvaluateIdent(int) override { return TQXValue(42); }
};

// An empty expression evaluates to an empty value. A bad expression raises, but its text is still
// stored while the last good tree stays in use, so GetExpression and Evaluate can disagree. The
// group expression is separate, and SetFooter copies it too.
TEST(ColumnFooter, ExpressionsParseWhenSetAndEvaluate)
{
    TQXGridDataColumn column;
    TQXGridColumnFooter *footer = column.GetFooter();
    SumRuntime runtime;
    EXPECT_EQ(footer->Evaluate(runtime), TQXValue());
    footer->SetExpression("sum * 2");
    EXPECT_EQ(footer->Evaluate(runtime), TQXValue(84));
    EXPECT_FALSE(QXTest::ErrorOf([&] { footer->SetExpression("sum *"); }).isEmpty());
    EXPECT_EQ(footer->GetExpression(), "sum *");           // the text is taken
    EXPECT_EQ(footer->Evaluate(runtime), TQXValue(84));    // the expression stays
    footer->SetGroupExpression("sum + 1");
    EXPECT_EQ(footer->EvaluateGroup(runtime), TQXValue(43));
    footer->SetExpression("");
    EXPECT_EQ(footer->Evaluate(runtime), TQXValue());

    TQXGridDataColumn other;
    other.SetFooter(*footer);
    EXPECT_EQ(other.GetFooter()->EvaluateGroup(runtime), TQXValue(43));
}

// Values match ignoring case. With no lists, or with a value beyond the shorter label list like c,
// GetLookupValue returns false and leaves the value as it was. GetSourceValue maps a label back to
// its value, returns a plain value unchanged, and returns an empty value for anything it does not
// know.
TEST(ColumnLookup, LabelsAndValuesBothWays)
{
    TQXGridDataColumn column;
    TQXValue value;
    EXPECT_FALSE(column.GetLookupValue(TQXValue("a"), value));  // no lists
    EXPECT_EQ(value, TQXValue("a"));
    column.SetLookupValues({"a", "b", "c"});
    column.SetLookupLabels({"Apple", "Banana"});
    EXPECT_TRUE(column.GetLookupValue(TQXValue("B"), value));  // ignoring case
    EXPECT_EQ(value, TQXValue("Banana"));
    EXPECT_FALSE(column.GetLookupValue(TQXValue("c"), value));  // no label there
    EXPECT_EQ(value, TQXValue("c"));
    EXPECT_EQ(column.GetSourceValue(TQXValue("apple")), TQXValue("a"));
    EXPECT_EQ(column.GetSourceValue(TQXValue("c")), TQXValue("c"));
    EXPECT_EQ(column.GetSourceValue(TQXValue("Cherry")), TQXValue());
}

// Find returns the last filter with a name, and compares names case-sensitively. filterChanges is
// cleared first so only the activation's single notice for A is counted.
TEST(ColumnFilters, FindTheLastOfANameAndTellTheGrid)
{
    GridFixture f;
    f.Build("A");
    TQXGridColumnFilterCollection *filters = f.Data("A")->GetFilters();
    TQXGridColumnFilter *first = filters->Add();
    first->SetName("big");
    TQXGridColumnFilter *second = filters->Add();
    second->SetName("big");
    EXPECT_EQ(filters->Find("big"), second);
    EXPECT_EQ(filters->Find("BIG"), nullptr);
    EXPECT_FALSE(f.grid->HasActiveFilters(f["A"]));
    f.grid->filterChanges.clear();
    first->SetActive(true);
    EXPECT_EQ(f.grid->filterChanges, QList<TQXGridColumn *>{f["A"]});
    EXPECT_TRUE(f.grid->HasFilters(f["A"]));
    EXPECT_TRUE(f.grid->HasActiveFilters(f["A"]));
    EXPECT_EQ(first->GetDisplayName(), "big");
}

class NamedRenderer : public TQXGridCellRenderer {
public:
    using TQXGridCellRenderer::TQXGridCellRenderer;
    // A fixed display name makes this renderer concrete for the registration test.
    QString GetDisplayName() const override { return QStringLiteral("named"); }
};

// A renderer lists the columns that use it, in the order they were assigned. Changed repaints each
// of them once, hence 2. Unassigning a column or deleting it removes it from the list. Deleting an
// editor or renderer clears the columns' slots that hold it.
TEST(ColumnRenderers, RegistrationAndRemovalNotices)
{
    GridFixture f;
    f.Build("A,B");
    auto *renderer = new NamedRenderer(f.form.get());
    f.Data("A")->SetRenderer(renderer);
    f.Data("B")->SetRenderer(renderer);
    EXPECT_EQ(renderer->GetColumns(), (QList<TQXGridColumn *>{f["A"], f["B"]}));
    const int repaints = f.grid->columnChanges;
    renderer->Changed();
    EXPECT_EQ(f.grid->columnChanges - repaints, 2);
    f.Data("B")->SetRenderer(nullptr);
    EXPECT_EQ(renderer->GetColumns(), QList<TQXGridColumn *>{f["A"]});
    delete f["A"];
    EXPECT_TRUE(renderer->GetColumns().isEmpty());

    auto *editor = new QXTest::StubEditor(f.form.get());
    f.Data("B")->SetEditor(editor);
    f.Data("B")->SetHeaderRenderer(renderer);
    delete editor;
    delete renderer;
    EXPECT_EQ(f.Data("B")->GetEditor(), nullptr);
    EXPECT_EQ(f.Data("B")->GetHeaderRenderer(), nullptr);
}

// A derived column owns its renderer: replacing it deletes the old one, and destroying the column
// deletes the current one. QPointer shows each deletion as null.
TEST(ColumnRenderers, ADerivedColumnOwnsItsRenderer)
{
    auto column = std::make_unique<TQXGridDerivedColumn>();
    QPointer<TQXGridCellRenderer> first = new NamedRenderer;
    column->SetRenderer(first);
    column->SetRenderer(new NamedRenderer);
    EXPECT_TRUE(first.isNull());
    QPointer<TQXGridCellRenderer> second = column->GetRenderer();
    column.reset();
    EXPECT_TRUE(second.isNull());
}

class ValueRuntime : public TQXExpressionRuntime {
public:
    ValueRuntime() { AddIdent(0, "value"); }
    // Every registered identifier evaluates to the public field value.
    TQXValue EvaluateIdent(int) override { return value; }
    TQXValue value;
};

// Rules run in the order they were added, and the first to fail raises. Without a message, the
// error names the rule by its description when set, or by its name otherwise. With -2, positive
// fails first. With 200, insert skips the update-only small rule and 200 is even. With 7, only the
// even rule fails. A criteria that fails to parse raises and adds nothing, so Count stays 3.
TEST(ColumnValidations, RunByModeWithTheirMessages)
{
    TQXGridDataColumn column;
    TQXGridValidationCollection *validations = column.GetValidations();
    validations->Add("positive", "value > 0", "");
    TQXGridValidation *small = validations->Add("small", "value < 100", "Too big");
    small->SetMode(ValidationModeUpdate);
    TQXGridValidation *described = validations->Add();
    described->SetDescription("the even rule");
    described->SetCriteria("value mod 2 = 0");
    ValueRuntime runtime;
    runtime.value = TQXValue(-2);
    EXPECT_EQ(QXTest::ErrorOf([&] { column.ValidateInsertRow(runtime); }), "Validation failed on positive");
    runtime.value = TQXValue(200);
    EXPECT_NO_THROW(column.ValidateInsertRow(runtime));  // the update-only rule is skipped
    EXPECT_EQ(QXTest::ErrorOf([&] { column.ValidateUpdateRow(runtime); }), "Too big");
    runtime.value = TQXValue(7);
    EXPECT_EQ(QXTest::ErrorOf([&] { column.ValidateUpdateRow(runtime); }), "Validation failed on the even rule");
    described->SetActive(false);
    EXPECT_NO_THROW(column.ValidateUpdateRow(runtime));
    EXPECT_FALSE(QXTest::ErrorOf([&] { validations->Add("bad", "value >", ""); }).isEmpty());
    EXPECT_EQ(validations->Count(), 3);  // the bad one left nothing behind
}

TEST(ColumnDynamicStyles, CountActiveItemsWhenPrepared)
{
    TQXGridDataColumn column;
    TQXGridDynamicStyleCollection *styles = column.GetDynamicStyles();
    styles->Add("value < 0", "Foreground=#FFFF0000");
    styles->Add("value > 9", "Background=#FFF5F5F5")->SetActive(false);
    // The active count is the number of active items after Prepare; the inactive second item is
    // left out.
    styles->Prepare();
    EXPECT_EQ(styles->GetActiveCount(), 1);
    EXPECT_EQ(styles->Items(0)->GetStyles(), "Foreground=#FFFF0000");
}

} // namespace
