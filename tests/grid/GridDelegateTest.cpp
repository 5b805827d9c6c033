// The grid delegate: shared default renderers, overrides, and the choice by item and by cell.
#include "grid/RenderProbe.h"
#include "grid/TestEditor.h"
#include "support/Errors.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/CellEditor.h>
#include <qxgrids/grid/DataCellRenderer.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridFactories.h>
#include <qxgrids/grid/GridDelegate.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/PartCellRenderers.h>
#include <qxgrids/grid/PartRenderers.h>
#include <qxgrids/host/HostDialogs.h>
#include <qxgrids/model/EditableItemProvider.h>
#include <qxgrids/model/GroupedItemProvider.h>

#include <gtest/gtest.h>

#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>

using namespace QXGrids;
using QXTest::ErrorOf;

namespace {

// A delegate that sets some overrides, as a descendant that changes a grid's look does.
class OwnDelegate : public TQXGridDelegate {
public:
    using TQXGridDelegate::TQXGridDelegate;
    // Sets the protected override fields: the body renderer is held as a shared pointer, the data
    // cell renderer as a raw one. The override test shows the delegate drops the raw one once it
    // is destroyed.
    void Override(const IQXGridRendererPtr &body, TQXGridCellRenderer *data)
    {
        FBodyRenderer = body;
        FDataCellRenderer = data;
    }
};

class CalendarEditor : public QXTest::StubEditor {
public:
    using StubEditor::StubEditor;
    // Reports the calendar button, so the edit button renderer shows which editor it was last set
    // from.
    TQXGridEditButton GetButton() const override { return ButtonCalendar; }
};

class EditorWithButton : public QXTest::StubEditor {
public:
    // Mutable because the const getter hands out a non-const pointer to the member.
    TQXGridCellButtonRenderer *GetButtonRenderer() const override { return &button; }
    mutable TQXGridEditButtonRenderer button;
};

class RendererWithButton : public TQXGridDataCellRenderer {
public:
    using TQXGridDataCellRenderer::TQXGridDataCellRenderer;
    // Gives this renderer its own button renderer, which the delegate then prefers to its default.
    TQXGridCellButtonRenderer *GetButtonRenderer() const override { return &button; }
    mutable TQXGridDefaultButtonRenderer button;
};

// An item of a kind the delegate has no renderer for.
class OddItem : public TQXGridItem {
public:
    using TQXGridItem::TQXGridItem;
};

// A delegate with the factories a control overrides: a default editor, a filter selector and
// a tool, each counting how often it was made.
class FactoryDelegate : public TQXGridDelegate {
public:
    using TQXGridDelegate::TQXGridDelegate;
    // Each factory below increments its counter, so tests can tell a cached object from a new one.
    int editorsMade = 0, selectorsMade = 0, toolsMade = 0;

protected:
    // The editor is parented to the owner grid, which frees it.
    TQXGridCellEditor *CreateDefaultCellEditor() override
    {
        ++editorsMade;
        return new QXTest::StubEditor(GetOwner());
    }
    IQXGridFilterSelector *CreateFilterSelector() override;
    // Counts and then defers to the base delegate, so the made tool behaves like the default.
    IQXGridToolPtr CreateDefaultTool() override
    {
        ++toolsMade;
        return TQXGridDelegate::CreateDefaultTool();
    }
};

// A drop-down that records what it was asked and tells when it opens and closes.
class FakeSelector : public QWidget, public IQXGridFilterSelector {
public:
    explicit FakeSelector(QWidget *parent) : QWidget(parent) {}
    QWidget *GetWidget() override { return this; }
    // Records the target and options of the last drop-down and counts drops before calling the
    // optional hook.
    void DropDown(TQXSprite *target, TQXGridFilteringOptions *options) override
    {
        lastTarget = target;
        lastOptions = options;
        ++drops;
        if (OnDropDown)
            OnDropDown();
    }
    // Counts closes, then calls the optional hook.
    void CloseUp() override
    {
        ++closes;
        if (OnCloseUp)
            OnCloseUp();
    }
    TQXSprite *lastTarget = nullptr;
    TQXGridFilteringOptions *lastOptions = nullptr;
    int drops = 0, closes = 0;
};

// The selector is a widget parented to the owner grid, so it is freed with the grid unless deleted
// earlier.
IQXGridFilterSelector *FactoryDelegate::CreateFilterSelector()
{
    ++selectorsMade;
    return new FakeSelector(GetOwner());
}

// Two rows, ("a", 1) and ("b", 2). The form owns the grid.
struct GridWithData {
    GridWithData()
    {
        data.InsertColumns(0, 2, QStringLiteral("A,B"), QStringLiteral("t,n"));
        data.InsertRow(0, {QStringLiteral("a"), 1});
        data.InsertRow(1, {QStringLiteral("b"), 2});
        grid->GetOwnedItemProvider()->SetDataSource(&data);
    }
    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
};

// Two grids with a delegate each, so a test can tell process-wide defaults from per-delegate
// objects.
class DelegateTest : public testing::Test {
protected:
    GridWithData one, two;
    TQXGridDelegate first{one.grid};
    TQXGridDelegate second{two.grid};
};

TEST_F(DelegateTest, NeedsAnOwner)
{
    // A null owner raises EArgumentNilException with the message "owner is nil".
    EXPECT_EQ(ErrorOf([] { TQXGridDelegate delegate(nullptr); }), "owner is nil");
    EXPECT_THROW(TQXGridDelegate(nullptr), EArgumentNilException);
    EXPECT_EQ(first.GetOwner(), one.grid);
}

// Every getter answers one instance for the whole process, named as the table says.
TEST_F(DelegateTest, RendererDefaultsAreSharedByEveryGrid)
{
    // Each case pairs a getter with the name its renderer reports through ToString.
    struct Case {
        const char *name;
        std::function<IQXGridRendererBase *(const TQXGridDelegate &)> get;
    };
    const Case cases[] = {
        {"defEmptyRenderer", [](const TQXGridDelegate &d) { return d.GetEmptyRenderer(); }},
        {"defFixedBodyRenderer", [](const TQXGridDelegate &d) { return d.GetFixedBodyRenderer(); }},
        {"defBodyRenderer", [](const TQXGridDelegate &d) { return d.GetBodyRenderer(); }},
        {"defIndicatorRenderer", [](const TQXGridDelegate &d) { return d.GetIndicatorRenderer(); }},
        {"defStatesBarRenderer", [](const TQXGridDelegate &d) { return d.GetStatesBarRenderer(); }},
        {"defCheckBarRenderer", [](const TQXGridDelegate &d) { return d.GetCheckBarRenderer(); }},
        {"defHeaderRenderer", [](const TQXGridDelegate &d) { return d.GetHeaderRenderer(); }},
        {"defHeaderRenderer", [](const TQXGridDelegate &d) { return d.GetFixedHeaderRenderer(); }},
        {"defFooterRenderer", [](const TQXGridDelegate &d) { return d.GetFooterRenderer(); }},
        {"defFooterRenderer", [](const TQXGridDelegate &d) { return d.GetFixedFooterRenderer(); }},
        {"defRowRenderer", [](const TQXGridDelegate &d) { return d.GetRowRenderer(); }},
        {"defRowGroupHeaderRenderer", [](const TQXGridDelegate &d) { return d.GetRowGroupHeaderRenderer(); }},
        {"defRowGroupFooterRenderer", [](const TQXGridDelegate &d) { return d.GetRowGroupFooterRenderer(); }},
        {"defIndicatorHeadRenderer", [](const TQXGridDelegate &d) { return d.GetIndicatorHeadRenderer(); }},
        {"defStatesBarHeadRenderer", [](const TQXGridDelegate &d) { return d.GetStatesBarHeadRenderer(); }},
        {"defCheckBarHeadRenderer", [](const TQXGridDelegate &d) { return d.GetCheckBarHeadRenderer(); }},
        {"defIndicatorFootRenderer", [](const TQXGridDelegate &d) { return d.GetIndicatorFootRenderer(); }},
        {"defStatesBarFootRenderer", [](const TQXGridDelegate &d) { return d.GetStatesBarFootRenderer(); }},
        {"defCheckBarFootRenderer", [](const TQXGridDelegate &d) { return d.GetCheckBarFootRenderer(); }},
    };
    // Collects every renderer. The header and fixed header share a name, and so do the footer
    // pair, yet the final size check proves all 19 getters answer distinct objects.
    QSet<IQXGridRendererBase *> seen;
    for (const Case &c : cases) {
        IQXGridRendererBase *renderer = c.get(first);
        ASSERT_NE(renderer, nullptr) << c.name;
        // Delegates of two different grids answer the same pointer, so the instance is shared
        // across the process.
        EXPECT_EQ(renderer, c.get(second)) << c.name;
        EXPECT_EQ(renderer->ToString(), c.name);
        seen.insert(renderer);
    }
    EXPECT_EQ(seen.size(), qsizetype(std::size(cases)));  // one per getter
    EXPECT_NE(dynamic_cast<TQXGridFixedHeaderRenderer *>(first.GetFixedHeaderRenderer()), nullptr);
    EXPECT_NE(dynamic_cast<TQXEmptyBodyRenderer *>(first.GetEmptyRenderer()), nullptr);
}

TEST_F(DelegateTest, CellRendererDefaultsAreSharedByEveryGrid)
{
    struct Case {
        const char *className;
        std::function<TQXGridCellRenderer *(const TQXGridDelegate &)> get;
    };
    // Cell renderers are checked by their Qt class name and must have no QObject parent, since no
    // single grid owns them.
    const Case cases[] = {
        {"QXGrids::TQXGridIndicatorCellRenderer", [](const TQXGridDelegate &d) { return d.GetIndicatorCellRenderer(); }},
        {"QXGrids::TQXGridStatesCellRenderer", [](const TQXGridDelegate &d) { return d.GetStatesCellRenderer(); }},
        {"QXGrids::TQXGridCheckCellRenderer", [](const TQXGridDelegate &d) { return d.GetCheckCellRenderer(); }},
        {"QXGrids::TQXGridHeaderCellRenderer", [](const TQXGridDelegate &d) { return d.GetHeaderCellRenderer(); }},
        {"QXGrids::TQXGridHeaderCellHoverRenderer", [](const TQXGridDelegate &d) { return d.GetHeaderCellHoverRenderer(); }},
        {"QXGrids::TQXGridFooterCellRenderer", [](const TQXGridDelegate &d) { return d.GetFooterCellRenderer(); }},
        {"QXGrids::TQXGridDataCellRenderer", [](const TQXGridDelegate &d) { return d.GetDataCellRenderer(); }},
        {"QXGrids::TQXGridDataGroupCellRenderer", [](const TQXGridDelegate &d) { return d.GetDataGroupCellRenderer(); }},
        {"QXGrids::TQXGridRowGroupHeaderCellRenderer", [](const TQXGridDelegate &d) { return d.GetRowGroupHeaderCellRenderer(); }},
        {"QXGrids::TQXGridRowGroupFooterCellRenderer", [](const TQXGridDelegate &d) { return d.GetRowGroupFooterCellRenderer(); }},
    };
    for (const Case &c : cases) {
        TQXGridCellRenderer *renderer = c.get(first);
        ASSERT_NE(renderer, nullptr) << c.className;
        EXPECT_STREQ(renderer->metaObject()->className(), c.className);
        EXPECT_EQ(renderer, c.get(second)) << c.className;
        EXPECT_EQ(renderer->parent(), nullptr);
    }
}

// An override changes only its own delegate's answer; a destroyed cell renderer override
// leaves the shared default in its place.
TEST_F(DelegateTest, OverridesReplaceTheDefaultsOfTheirDelegateOnly)
{
    // own serves grid one, like first, so any difference comes from the overrides alone.
    OwnDelegate own(one.grid);
    auto body = std::make_shared<TQXGridBodyRenderer>(QStringLiteral("mine"));
    auto data = std::make_unique<TQXGridDataCellRenderer>();
    own.Override(body, data.get());
    EXPECT_EQ(own.GetBodyRenderer(), body.get());
    EXPECT_EQ(own.GetDataCellRenderer(), data.get());
    EXPECT_EQ(own.GetHeaderRenderer(), first.GetHeaderRenderer());
    EXPECT_NE(first.GetBodyRenderer(), body.get());
    EXPECT_NE(first.GetDataCellRenderer(), data.get());
    // Two references: the test's and the delegate's field; reading the override added none.
    EXPECT_EQ(body.use_count(), 2);  // asking copies no reference

    // Destroying the data cell renderer leaves own answering the shared default.
    data.reset();
    EXPECT_EQ(own.GetDataCellRenderer(), first.GetDataCellRenderer());
}

TEST_F(DelegateTest, ItemRendererByKindOfItem)
{
    TQXGridView *grid = one.grid;
    // Editable wraps grouped, which wraps the owned provider. Grouping by field 0 gives group "a"
    // as header, row and footer.
    auto grouped = TQXGridGroupedItemProvider::Create(grid->GetOwnedItemProvider());
    grouped->SetExpandWhenGrouping(true);
    auto editable = TQXGridEditableItemProvider::Create(grouped.get());
    grid->SetItemSource(editable.get());
    grouped->GroupBy({0});  // group a: header, row, footer
    // Inserting at item 1 places the new row's buffer between the header of "a" and its row, so
    // items are header, buffer, row, footer.
    editable->Insert(1, {});  // the new row's buffer at item 1
    struct Case {
        int item;
        IQXGridItemRenderer *expected;
    };
    const Case cases[] = {
        {0, first.GetRowGroupHeaderRenderer()},
        {1, first.GetRowRenderer()},  // the edit buffer is a row
        {2, first.GetRowRenderer()},
        {3, first.GetRowGroupFooterRenderer()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(first.GetItemRenderer(grid->GetItem(c.item)), c.expected) << c.item;
    editable->Cancel();
    grid->SetItemSource(grid->GetOwnedItemProvider());

    // An item kind with no renderer raises an error naming its class, or "nil" for a null item.
    OddItem odd(grid->GetOwnedItemProvider());
    EXPECT_EQ(ErrorOf([&] { first.GetItemRenderer(&odd); }), "Unknown item type: OddItem");
    EXPECT_EQ(ErrorOf([&] { first.GetItemRenderer(nullptr); }), "Unknown item type: nil");
}

TEST_F(DelegateTest, CellRendererAndEditorByColumn)
{
    TQXGridView *grid = one.grid;
    TQXGridDataColumn *plain = grid->AddDataColumn();
    TQXGridDataColumn *styled = grid->AddDataColumn();
    TQXGridColumnGroup *group = grid->AddColumnGroup();
    auto *derived = new TQXGridDerivedColumn(one.form.get());
    grid->GetRootGroup()->GetColumns()->Add(derived);
    TQXGridDataCellRenderer own;
    QXTest::StubEditor editor;
    styled->SetRenderer(&own);
    styled->SetEditor(&editor);

    // A data column without its own renderer gets the delegate's data cell renderer, and a column
    // group gets the group cell renderer. A derived column and an empty index get none.
    EXPECT_EQ(first.GetCellRenderer(grid->GetIndex(0, plain)), first.GetDataCellRenderer());
    EXPECT_EQ(first.GetCellRenderer(grid->GetIndex(0, styled)), &own);
    EXPECT_EQ(first.GetCellRenderer(grid->GetIndex(0, group)), first.GetDataGroupCellRenderer());
    EXPECT_EQ(first.GetCellRenderer(grid->GetIndex(0, derived)), nullptr);
    EXPECT_EQ(first.GetCellRenderer(TQXGridCellIndex()), nullptr);

    // Only the column with its own editor answers one; the base delegate makes no default editor.
    EXPECT_EQ(first.GetCellEditor(grid->GetIndex(0, styled)), &editor);
    EXPECT_EQ(first.GetCellEditor(grid->GetIndex(0, plain)), nullptr);
    EXPECT_EQ(first.GetCellEditor(grid->GetIndex(0, group)), nullptr);
}

TEST_F(DelegateTest, CellButtonRendererIsTheRenderersOwnOrTheDelegatesDefault)
{
    TQXGridView *grid = one.grid;
    TQXGridDataColumn *plain = grid->AddDataColumn();
    TQXGridDataColumn *special = grid->AddDataColumn();
    RendererWithButton renderer;
    special->SetRenderer(&renderer);

    // Cells without a renderer of their own share the delegate's default button renderer, whatever
    // the row.
    TQXGridCellButtonRenderer *standard = first.GetCellButtonRenderer(grid->GetIndex(0, plain));
    ASSERT_NE(dynamic_cast<TQXGridDefaultButtonRenderer *>(standard), nullptr);
    EXPECT_EQ(standard->GetName(), "defCellButtonRendeerer");
    EXPECT_EQ(first.GetCellButtonRenderer(grid->GetIndex(1, plain)), standard);
    EXPECT_EQ(first.GetCellButtonRenderer(grid->GetIndex(0, special)), &renderer.button);
    // Unlike the renderers above, the button renderer belongs to one delegate, so the second
    // delegate answers another object.
    EXPECT_NE(second.GetCellButtonRenderer(TQXGridCellIndex()), standard);  // each delegate keeps its own
}

// One default editor button serves every cell, its glyph set from the cell's editor each time.
TEST_F(DelegateTest, EditButtonKindIsSetOnEveryRequest)
{
    // The delegate answers one renderer object for every cell and sets its button on each call:
    // calendar for the calendar editor, combo where no editor gives another.
    TQXGridView *grid = one.grid;
    TQXGridDataColumn *date = grid->AddDataColumn();
    TQXGridDataColumn *text = grid->AddDataColumn();
    TQXGridDataColumn *special = grid->AddDataColumn();
    TQXGridColumnGroup *group = grid->AddColumnGroup();
    CalendarEditor calendar;
    EditorWithButton withButton;
    date->SetEditor(&calendar);
    special->SetEditor(&withButton);

    auto *atDate = dynamic_cast<TQXGridEditButtonRenderer *>(first.GetEditButtonRenderer(grid->GetIndex(0, date)));
    ASSERT_NE(atDate, nullptr);
    EXPECT_EQ(atDate->GetName(), "defEditButtonRendeerer");
    EXPECT_EQ(atDate->GetButton(), ButtonCalendar);
    EXPECT_EQ(first.GetEditButtonRenderer(grid->GetIndex(0, text)), atDate);
    EXPECT_EQ(atDate->GetButton(), ButtonCombo);
    EXPECT_EQ(first.GetEditButtonRenderer(grid->GetIndex(0, date)), atDate);
    EXPECT_EQ(atDate->GetButton(), ButtonCalendar);
    EXPECT_EQ(first.GetEditButtonRenderer(grid->GetIndex(0, group)), atDate);
    EXPECT_EQ(atDate->GetButton(), ButtonCombo);
    // An editor with its own button renderer gets that one instead of the shared one.
    EXPECT_EQ(first.GetEditButtonRenderer(grid->GetIndex(0, special)), &withButton.button);
}

// A small grid drawn piece by piece with the delegate's renderers, as the grid's elements will:
// header, indicator and check bar, data cells with a number format, the focused row's buttons.
TEST_F(DelegateTest, RenderersDrawASmallGrid)
{
    // Rows become ("a", 1234.5), ("b", 2), ("c", -7.25). Item 0 is focused on amount, row 2 is
    // edited and row 1 is checked.
    GridWithData sample;
    TQXGridView *grid = sample.grid;
    sample.data.SetData(0, 1, 1234.5);
    sample.data.InsertRow(2, {QStringLiteral("c"), -7.25});
    TQXGridDataColumn *name = grid->AddDataColumn();
    name->SetFieldName(QStringLiteral("A"));
    name->GetHeader()->SetCaption(QStringLiteral("Name"));
    name->SetButton(ButtonAction);
    TQXGridDataColumn *amount = grid->AddDataColumn();
    amount->SetFieldName(QStringLiteral("B"));
    amount->GetHeader()->SetCaption(QStringLiteral("Amount"));
    amount->GetStyles()->SetNumberFormat(QStringLiteral("#,##0.00"));
    amount->GetStyles()->SetPrefix(QStringLiteral("$"));
    amount->GetStyles()->SetTextAlignment(AlignFar);
    amount->GetStyles()->SetPaddingRight(4);
    auto editable = TQXGridEditableItemProvider::Create(grid->GetOwnedItemProvider());
    grid->SetItemSource(editable.get());
    grid->SetFocusedIndex(grid->GetIndex(0, amount), false);
    editable->Edit(2);
    grid->GetCheckBar()->SetVisible(true);
    grid->GetItemSource()->CheckItem(1, true);
    grid->LinkStyles();

    TQXGridDelegate delegate(grid);
    // left = 40 + 20 = 60, width = 60 + 2 × 110 = 280, height = 23 + 3 × 21 = 86.
    constexpr int kIndicator = 40, kCheck = 20, kColumn = 110, kHeader = 23, kRow = 21;
    const int left = kIndicator + kCheck, width = left + 2 * kColumn, height = kHeader + 3 * kRow;
    // Row -1 is the header strip. For row r the top is 23 + 21 r; for example column 1, row 2
    // gives x 170, y 65, 110 by 21.
    auto columnRect = [&](int c, int row) {
        return QRectF(left + c * kColumn, row < 0 ? 0 : kHeader + row * kRow, kColumn, row < 0 ? kHeader : kRow);
    };
    QXTest::RenderProbe probe;
    // Backgrounds for header and body are drawn first and the cells after, so the cells paint over
    // them.
    const QImage image = probe.Paint(width, height, [&](TQXDrawingContext &dc) {
        delegate.GetHeaderRenderer()->Render(grid, dc, QRectF(0, 0, width, kHeader));
        delegate.GetIndicatorHeadRenderer()->Render(grid->GetIndicator(), dc, QRectF(0, 0, kIndicator, kHeader));
        delegate.GetCheckBarHeadRenderer()->Render(grid->GetCheckBar(), dc, QRectF(kIndicator, 0, kCheck, kHeader));
        delegate.GetBodyRenderer()->Render(grid, dc, QRectF(0, kHeader, width, height - kHeader));
        const TQXGridDataColumn *columns[] = {name, amount};
        for (int c = 0; c < 2; ++c) {
            const TQXGridCellIndex index = grid->GetIndex(-1, const_cast<TQXGridDataColumn *>(columns[c]));
            delegate.GetHeaderCellRenderer()->Render(grid->GetHeader()->GetCell(index), dc, columnRect(c, -1));
        }
        for (int row = 0; row < 3; ++row) {
            const qreal top = kHeader + row * kRow;
            delegate.GetIndicatorCellRenderer()->Render(grid->GetIndicator()->GetCell(row), dc, QRectF(0, top, kIndicator, kRow));
            delegate.GetCheckCellRenderer()->Render(grid->GetCheckBar()->GetCell(row), dc, QRectF(kIndicator, top, kCheck, kRow));
            for (int c = 0; c < 2; ++c) {
                const TQXGridCellIndex index = grid->GetIndex(row, const_cast<TQXGridDataColumn *>(columns[c]));
                // The renderer is chosen per index, as the grid does, so amount cells use the
                // column's number format and prefix.
                delegate.GetCellRenderer(index)->Render(grid->GetBody()->GetCell(index), dc, columnRect(c, row));
            }
        }
        // The focused row's buttons: the column's own on the name, the editor's on the amount.
        const QRectF nameCell = columnRect(0, 0), amountCell = columnRect(1, 0);
        delegate.GetCellButtonRenderer(grid->GetIndex(0, name))
            ->Render(grid->GetBody()->GetCell(grid->GetIndex(0, name)), dc, nameCell.adjusted(kColumn - 20, 0, 0, 0), false, false, true);
        delegate.GetEditButtonRenderer(grid->GetIndex(0, amount))
            ->Render(grid->GetBody()->GetCell(grid->GetIndex(0, amount)), dc, amountCell.adjusted(kColumn - 20, 0, 0, 0), true, false, true);
    });
    // When the variable is set, the picture is saved three times larger in the temp directory for
    // viewing.
    if (qEnvironmentVariableIsSet("QX_SAVE_RENDERINGS"))
        image.scaled(image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .save(QDir::temp().filePath(QStringLiteral("qxgrids-sample-grid.png")));

    // Every cell shows its text inside its rectangle; the amounts lean right.
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 2; ++c) {
            // Row 0's name cell loses its right 20 pixels, where the action button is drawn over
            // it.
            const QRect cell = columnRect(c, row).toRect().adjusted(0, 0, c == 0 && row == 0 ? -20 : 0, 0);
            // Bounding box of dark pixels inside the cell, which has to hold some text.
            const QRect ink = QXTest::BoxOf(image, [](QRgb p) { return qGray(p) < 100; }, cell);
            EXPECT_FALSE(ink.isEmpty()) << row << "," << c;
            // Row 0 is left out because the edit button covers the right end of its amount. Far
            // alignment with padding 4 brings the ink within 7 pixels of the right edge on the
            // other rows.
            if (c == 1 && row > 0) {
                EXPECT_GE(ink.right(), cell.right() - 7) << row;
            }
        }
    // The focused row's indicator is the triangle, the row being edited the page; the 11 x 11
    // pictures are centred in 40 x 21, (14.5, 5) rounded half to even.
    const QPoint picture(14, kHeader + 5);
    // A dark pixel inside the triangle on the focused row 0.
    EXPECT_LT(qGray(QXTest::Pixel(image, picture.x() + 7, picture.y() + 5)), 60);
    // A dark pixel inside the page picture on row 2, the row being edited.
    EXPECT_LT(qGray(QXTest::Pixel(image, picture.x() + 1, picture.y() + 2 * kRow + 10)), 60);
    grid->SetItemSource(grid->GetOwnedItemProvider());
}

} // namespace

TEST_F(DelegateTest, TheDefaultEditorIsMadeOnceForColumnsWithoutTheirOwn)
{
    TQXGridView *grid = one.grid;
    // A delegate with a default editor factory, unlike first, whose base factory makes none.
    FactoryDelegate delegate(grid);
    TQXGridDataColumn *a = grid->AddDataColumn();
    TQXGridDataColumn *b = grid->AddDataColumn();
    TQXGridDataColumn *own = grid->AddDataColumn();
    TQXGridColumnGroup *group = grid->AddColumnGroup();
    QXTest::StubEditor editor;
    own->SetEditor(&editor);

    // The first column without an editor causes the default to be made; column b then reuses it.
    // The column with its own editor and the group do not count.
    TQXGridCellEditor *shared = delegate.GetCellEditor(grid->GetIndex(0, a));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->parent(), grid);  // the grid frees it
    EXPECT_EQ(delegate.GetCellEditor(grid->GetIndex(1, b)), shared);
    EXPECT_EQ(delegate.GetCellEditor(grid->GetIndex(0, own)), &editor);
    EXPECT_EQ(delegate.GetCellEditor(grid->GetIndex(0, group)), nullptr);
    EXPECT_EQ(delegate.editorsMade, 1);

    // After the shared editor is deleted, the delegate makes a new one instead of answering the
    // freed pointer, bringing the count to 2.
    delete shared;  // a destroyed default is made again, never answered dangling
    TQXGridCellEditor *again = delegate.GetCellEditor(grid->GetIndex(0, a));
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(delegate.editorsMade, 2);
}

TEST_F(DelegateTest, RowViewsComeFromAPoolLastReturnedFirst)
{
    TQXGridView *grid = one.grid;
    // Items 0, 1, 0 at indexes 0, 1, 0. The pool starts empty, so all three are new row elements.
    std::vector<std::unique_ptr<TQXGridItemElement>> loans;
    for (int i = 0; i < 3; ++i)
        loans.push_back(first.BorrowItemView(grid->GetItem(i % 2), i % 2));
    EXPECT_EQ(first.GetPooledRowViewCount(), 0);
    EXPECT_EQ(loans[1]->GetIndex(), 1);
    EXPECT_EQ(loans[1]->GetRenderer(), first.GetRowRenderer());
    EXPECT_NE(dynamic_cast<TQXGridRowElement *>(loans[0].get()), nullptr);

    // Returned in the order 0, 2, 1, so loans[1] is last in and must be the first borrowed again.
    TQXGridItemElement *last = loans[1].get();
    first.ReturnItemView(std::move(loans[0]));
    first.ReturnItemView(std::move(loans[2]));
    first.ReturnItemView(std::move(loans[1]));
    EXPECT_EQ(first.GetPooledRowViewCount(), 3);
    std::unique_ptr<TQXGridItemElement> next = first.BorrowItemView(grid->GetItem(0), 0);
    EXPECT_EQ(next.get(), last);
    EXPECT_EQ(first.GetPooledRowViewCount(), 2);

    // A view handed back twice: the pool keeps one and the second return fails.
    TQXGridItemElement *raw = next.get();
    first.ReturnItemView(std::move(next));
    EXPECT_THROW(first.ReturnItemView(std::unique_ptr<TQXGridItemElement>(raw)), EAssertionFailed);
    EXPECT_EQ(first.GetPooledRowViewCount(), 3);

    OddItem odd(grid->GetOwnedItemProvider());
    // An item kind with no view raises an error and takes nothing from the pool.
    EXPECT_EQ(ErrorOf([&] { first.BorrowItemView(&odd, 0); }), "Invalid item type: OddItem");
    EXPECT_EQ(first.GetPooledRowViewCount(), 3);
}

TEST_F(DelegateTest, ABorrowedViewGoesBackWhenItsScopeThrows)
{
    TQXGridView *grid = one.grid;
    try {
        // The borrowed view returns itself to the pool when its scope ends, even when left by an
        // exception, leaving 1 pooled view.
        TQXBorrowedItemView view(first, grid->GetItem(0), 0);
        EXPECT_EQ(first.GetPooledRowViewCount(), 0);
        throw std::runtime_error("measure failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(first.GetPooledRowViewCount(), 1);
}

TEST_F(DelegateTest, TheFilterSelectorIsMadeOnTheFirstShowAndOpensAgain)
{
    TQXGridView *grid = one.grid;
    FactoryDelegate delegate(grid);
    // Hiding before any show makes no selector.
    delegate.HideFilterSelector();  // never shown: nothing
    EXPECT_EQ(delegate.selectorsMade, 0);
    EXPECT_EQ(delegate.GetFilterSelector(), nullptr);

    TQXSprite handle;
    // The first show makes the selector as a child of the grid, drops it at the handle with the
    // grid's filtering options, and makes it the grid's open list.
    delegate.ShowFilterSelector(&handle);
    auto *selector = dynamic_cast<FakeSelector *>(delegate.GetFilterSelector());
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->parentWidget(), grid);
    EXPECT_EQ(selector->lastTarget, &handle);
    EXPECT_EQ(selector->lastOptions, grid->GetFilteringOptions());
    EXPECT_EQ(grid->GetInList(), selector);  // keys and wheel go to the open list

    // Hiding closes the selector and clears the grid's open list.
    delegate.HideFilterSelector();
    EXPECT_EQ(selector->closes, 1);
    EXPECT_EQ(grid->GetInList(), nullptr);

    // A second show reuses the same selector and drops it again.
    delegate.ShowFilterSelector(&handle);
    EXPECT_EQ(delegate.selectorsMade, 1);
    EXPECT_EQ(selector->drops, 2);

    // Deleting the selector clears both the delegate's and the grid's pointers, and the next show
    // makes a fresh one.
    delete selector;  // freed with its parent or by hand: made again on the next show
    EXPECT_EQ(delegate.GetFilterSelector(), nullptr);
    EXPECT_EQ(grid->GetInList(), nullptr);
    delegate.ShowFilterSelector(&handle);
    EXPECT_EQ(delegate.selectorsMade, 2);

    // A delegate that makes no selector shows nothing.
    first.ShowFilterSelector(&handle);
    EXPECT_EQ(first.GetFilterSelector(), nullptr);
}

TEST_F(DelegateTest, TheDefaultToolIsMadeOnceAndBecomesTheGridsActiveTool)
{
    TQXGridView *grid = one.grid;
    // A grid starts with its own delegate's default tool active.
    ASSERT_NE(grid->GetActiveTool(), nullptr);
    EXPECT_EQ(grid->GetActiveTool(), grid->GetDelegate()->GetDefaultTool());

    FactoryDelegate delegate(grid);
    // The default tool is made on the first request and the same pointer is answered after.
    IQXGridToolPtr tool = delegate.GetDefaultTool();
    EXPECT_EQ(delegate.GetDefaultTool(), tool);
    EXPECT_EQ(delegate.toolsMade, 1);

    auto *before = dynamic_cast<TQXAbstractGridTool *>(grid->GetActiveTool().get());
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(before->IsActive());
    // Setting a tool deactivates the previous one and activates the new one; setting null
    // deactivates without a replacement.
    grid->SetActiveTool(tool);
    EXPECT_FALSE(before->IsActive());
    EXPECT_TRUE(dynamic_cast<TQXAbstractGridTool *>(tool.get())->IsActive());
    grid->SetActiveTool(nullptr);
    EXPECT_FALSE(dynamic_cast<TQXAbstractGridTool *>(tool.get())->IsActive());
}

// A tool shows hints through its grid: one at a time, not again for the same object, at the
// client point taken to the screen.
TEST_F(DelegateTest, AToolShowsOneHintPerObject)
{
    // Makes the protected hint calls reachable from the test.
    class HintingTool : public TQXAbstractGridTool {
    public:
        using TQXAbstractGridTool::HideHint;
        using TQXAbstractGridTool::ShowHint;
        using TQXAbstractGridTool::TQXAbstractGridTool;
    };
    std::vector<std::pair<QPoint, QString>> shown;  // an empty text hides
    // The hook records each request instead of showing it. The lambda captures shown, so it is
    // cleared before the checks.
    TQXHostDialogs::SetHintHook([&](QPoint at, const QString &text) { shown.emplace_back(at, text); });
    HintingTool tool(one.grid);
    const int first = 1, second = 2;
    // Sequence: the first show records one entry and a repeat for the same object records nothing.
    // A show for another object first hides the current hint, then shows. One HideHint records one
    // more, and a second finds nothing to hide: four entries in all.
    tool.ShowHint(10, 20, &first, QStringLiteral("Value is required"));
    tool.ShowHint(12, 22, &first, QStringLiteral("Value is required"));  // the same object: nothing
    tool.ShowHint(30, 40, &second, QStringLiteral("Too large"));
    tool.HideHint();
    tool.HideHint();  // nothing shows: nothing to hide
    TQXHostDialogs::SetHintHook(nullptr);
    ASSERT_EQ(shown.size(), 4u);
    // Points are client coordinates taken to the screen through the grid.
    EXPECT_EQ(shown[0], std::make_pair(one.grid->ClientToScreen(QPoint(10, 20)), QStringLiteral("Value is required")));
    EXPECT_EQ(shown[1].second, QString());
    EXPECT_EQ(shown[2], std::make_pair(one.grid->ClientToScreen(QPoint(30, 40)), QStringLiteral("Too large")));
    EXPECT_EQ(shown[3].second, QString());
    // After hiding, the hint manager holds no object.
    EXPECT_EQ(one.grid->GetHintManager()->GetData(), nullptr);
}

// Kinds named in stored settings: one table, names compared ignoring case, unknown kinds nil.
TEST(GridFactories, KindsAreMadeByNameIgnoringCase)
{
    int made = 0;
    // Factories go into process-wide tables by name; "CALENDAR" still finds this one because
    // lookup ignores case.
    TQXGridFactories::RegisterCellEditor(QStringLiteral("Calendar"), [&](QObject *owner) {
        ++made;
        return new CalendarEditor(owner);
    });
    TQXGridFactories::RegisterCellRenderer(QStringLiteral("withButton"),
                                           [](QObject *owner) { return new RendererWithButton(owner); });
    QObject owner;
    TQXGridCellEditor *editor = TQXGridView::CreateCellEditor(&owner, QStringLiteral("CALENDAR"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parent(), &owner);
    EXPECT_EQ(editor->GetButton(), ButtonCalendar);
    EXPECT_NE(dynamic_cast<RendererWithButton *>(TQXGridView::CraeteCellRenderer(&owner, QStringLiteral("WithButton"))),
              nullptr);
    EXPECT_EQ(TQXGridView::CreateCellEditor(&owner, QStringLiteral("nothing")), nullptr);
    // Editors and renderers live in separate tables, so an editor name makes no renderer.
    EXPECT_EQ(TQXGridView::CraeteCellRenderer(&owner, QStringLiteral("calendar")), nullptr);  // each kind its table
    // Only the one successful editor lookup called the factory.
    EXPECT_EQ(made, 1);

    // Registering null removes the name. The renderer is removed too, so later tests start without
    // these names.
    TQXGridFactories::RegisterCellEditor(QStringLiteral("calendar"), nullptr);  // removed
    EXPECT_FALSE(TQXGridFactories::HasCellEditor(QStringLiteral("Calendar")));
    EXPECT_EQ(TQXGridView::CreateCellEditor(&owner, QStringLiteral("calendar")), nullptr);
    TQXGridFactories::RegisterCellRenderer(QStringLiteral("withButton"), nullptr);
}
