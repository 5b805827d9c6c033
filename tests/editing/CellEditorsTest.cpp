// The text editors apart from typing: what they show of a value and give back, where they sit
// over their cell, how the multi-line editor grows, and the kinds the grid makes by name.
#include "editing/EditingFixture.h"
#include "support/Errors.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/editing/InternalCellEditors.h>
#include <qxgrids/grid/GridFactories.h>

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPointer>

using namespace QXGrids;
using QXTest::EditingFixture;

namespace {

// One row of the conversion table: the value handed to the editor and the text expected both in
// its control and, as a string, back from GetEditValue.
struct ConversionCase {
    const char *name;
    TQXValue value;
    QString shown;
};

// gtest calls this to print a failing parameter, so a failure names its case instead of dumping
// the struct's bytes.
void PrintTo(const ConversionCase &c, std::ostream *os) { *os << c.name; }

class Conversion : public testing::TestWithParam<ConversionCase> {};

// The text form is shown; what comes back is the text, as a string.
TEST_P(Conversion, ShowsTheTextFormAndGivesBackAString)
{
    // Each case runs the same checks on a single-line and a multi-line editor through their common
    // base, so a difference between the two shows as a failure tagged with the editor's display
    // name.
    const ConversionCase &c = GetParam();
    TQXLineCellEditor line;
    TQXMultiLineCellEditor memo;
    for (TQXTextControlCellEditor *editor : {static_cast<TQXTextControlCellEditor *>(&line),
                                             static_cast<TQXTextControlCellEditor *>(&memo)}) {
        // InitEditor comes first because an editor without a control has no value at all, as the
        // next test shows.
        editor->InitEditor();
        editor->SetEditValue(c.value);
        EXPECT_EQ(editor->GetControl()->GetText(), c.shown) << editor->GetDisplayName().toStdString();
        // Numbers also come back as strings: 42 returns as "42" and 2.5 as "2.5", never as the
        // number.
        const TQXValue back = editor->GetEditValue();
        EXPECT_TRUE(back.IsString());
        EXPECT_EQ(back.ToString(), c.shown);
        // Text typed over the value must not survive Reset, which shows the last value set again
        // rather than the last text.
        editor->GetControl()->SetText(QStringLiteral("typed"));
        editor->Reset();
        EXPECT_EQ(editor->GetControl()->GetText(), c.shown) << "reset shows the value again";
    }
}

// Empty and null both show as an empty string. The last argument names each instance after the
// case's name field, so a failure reads as Values/Conversion.…/null.
INSTANTIATE_TEST_SUITE_P(Values, Conversion,
                         testing::Values(ConversionCase{"empty", TQXValue(), ""},
                                         ConversionCase{"null", TQXValue::Null(), ""},
                                         ConversionCase{"text", TQXValue(QStringLiteral("a b")), "a b"},
                                         ConversionCase{"integer", TQXValue(42), "42"},
                                         ConversionCase{"negative", TQXValue(-7), "-7"},
                                         ConversionCase{"fraction", TQXValue(2.5), "2.5"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Before InitEditor there is no control: the value is empty, nothing is editing, and binding to
// any cell throws.
TEST(CellEditors, HaveNoValueWithoutAControlAndNeedOneForACell)
{
    TQXLineCellEditor line;
    EXPECT_TRUE(line.GetEditValue().IsEmpty());
    EXPECT_FALSE(line.GetEditing());
    // ErrorOf catches what the call throws and returns its message, which must mention the missing
    // control.
    EXPECT_TRUE(QXTest::ErrorOf([&] { line.SetEditIndex(TQXGridCellIndex()); }).contains("FEditor is nil"));
}

TEST(CellEditors, ALineEditorIsOneTextLineHighCentredInItsCell)
{
    EditingFixture f;
    f.Focus(1, f.a);
    f.grid->ShowEditor(false);
    const QRect cell = f.grid->GetEditBounds(TQXGridCellIndex(f.grid, 1, f.a));
    const QRect shown = f.line.GetControl()->GetWidget()->geometry();
    // The expected box is one font line plus one pixel high and keeps the cell's width and left
    // edge. Its top is centred by integer division: a 20-pixel cell with a 15-pixel font gives
    // height 16 and top offset (20 - 16) / 2 = 2.
    const int height = QFontMetrics(f.line.GetControl()->GetWidget()->font()).height() + 1;
    EXPECT_EQ(shown, QRect(cell.left(), cell.top() + (cell.height() - height) / 2, cell.width(), height));
}

TEST(CellEditors, AMultiLineEditorGrowsWithItsTextWithinTheGrid)
{
    EditingFixture f;
    f.Focus(0, f.b);
    const QRect cell = f.grid->GetEditBounds(TQXGridCellIndex(f.grid, 0, f.b));
    // Typing into the focused memo column starts the multi-line editor, so its control exists and
    // sits over the cell from here on.
    EditingFixture::Type("x");
    QWidget *control = f.memo.GetControl()->GetWidget();
    EXPECT_EQ(control->geometry().topLeft(), cell.topLeft());
    EXPECT_EQ(control->width(), cell.width()) << "a short text keeps the cell's width";
    // Ctrl+Return is sent between the long lines so the text spans several lines; the height check
    // below depends on that.
    for (int i = 0; i < 4; ++i) {
        EditingFixture::Key(Qt::Key_Return, Qt::ControlModifier);
        EditingFixture::Type("a long line of text");
    }
    const QRect grown = control->geometry();
    EXPECT_EQ(grown.topLeft(), cell.topLeft());
    // The control grows down and to the right from the cell's corner, past twice the cell's height
    // and past its width, yet never past the grid's right or bottom edge.
    EXPECT_GT(grown.height(), cell.height() * 2);
    EXPECT_GT(grown.width(), cell.width());
    EXPECT_LE(grown.right(), f.grid->width());
    EXPECT_LE(grown.bottom(), f.grid->height());
}

TEST(CellEditors, SayTheirKindAndButton)
{
    TQXLineCellEditor line;
    TQXMultiLineCellEditor memo;
    TQXButtonCellEditor button;
    TQXImageCellEditor image;
    TQXCheckCellEditor check;
    TQXRadioCellEditor radio;
    EXPECT_EQ(line.GetDisplayName(), "text");
    EXPECT_EQ(memo.GetDisplayName(), "memo");
    // The button editor reports the same kind as the line editor and differs only in carrying an
    // ellipsis button.
    EXPECT_EQ(button.GetDisplayName(), "text");
    EXPECT_EQ(image.GetDisplayName(), "image");
    EXPECT_EQ(check.GetDisplayName(), "check");
    EXPECT_EQ(radio.GetDisplayName(), "radio");
    EXPECT_TRUE(button.HasButton());
    EXPECT_EQ(button.GetButton(), ButtonEllipsis);
    EXPECT_FALSE(line.HasButton());
    EXPECT_TRUE(line.NeedMask()) << "a line is shorter than its cell";
    EXPECT_FALSE(memo.NeedMask());
}

TEST(CellEditors, TheGridMakesATextEditorByName)
{
    RegisterCellEditors();
    // A second registration must neither throw nor change what the name "Text" makes.
    RegisterCellEditors();  // again: no harm
    QObject owner;
    // The editor made by name is parented to owner, so Qt deletes it with owner when the test
    // ends.
    TQXGridCellEditor *editor = TQXGridView::CreateCellEditor(&owner, QStringLiteral("Text"));
    ASSERT_NE(qobject_cast<TQXLineCellEditor *>(editor), nullptr);
    EXPECT_EQ(editor->parent(), &owner);
}

TEST(CellEditors, InternalEditorsKnowTheirColumnUntilItGoes)
{
    EditingFixture f;
    TQXInternalMultiLineCellEditor editor;
    editor.SetInternalColumn(f.b);
    EXPECT_TRUE(editor.IsInternal());
    EXPECT_EQ(editor.GetParentColumn(), f.b);
    EXPECT_EQ(editor.GetDisplayName(), "memo");
    // The grid is deleted with its columns, and the fixture's pointer is cleared so it no longer
    // refers to the destroyed grid. The editor must then report no parent column rather than a
    // dangling one.
    delete f.grid;
    f.grid = nullptr;
    EXPECT_EQ(editor.GetParentColumn(), nullptr);
}

TEST(CellEditors, AProxyForgetsADestroyedEditor)
{
    TQXProxyCellEditor proxy;
    // The line editor has no parent and is deleted by hand; the proxy has to notice that deletion
    // and drop its reference.
    auto *line = new TQXLineCellEditor();
    proxy.SetEditor(line);
    EXPECT_EQ(proxy.GetEditor(), line);
    delete line;
    EXPECT_EQ(proxy.GetEditor(), nullptr);
    EXPECT_FALSE(proxy.GetEditing());
}

// The column's input method reaches the control as far as Qt has a counterpart.
TEST(CellEditors, TakeTheColumnsInputMethod)
{
    EditingFixture f;
    // ImeDisable turns the control's input method off. ImeClose leaves it on with a Latin hint,
    // the nearest Qt has.
    f.a->SetImeMode(TQXImeMode::ImeDisable);
    f.b->SetImeMode(TQXImeMode::ImeClose);
    f.Focus(0, f.a);
    EXPECT_FALSE(f.line.GetControl()->GetWidget()->testAttribute(Qt::WA_InputMethodEnabled));
    f.Focus(0, f.b);
    QWidget *memo = f.memo.GetControl()->GetWidget();
    EXPECT_TRUE(memo->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(memo->inputMethodHints().testFlag(Qt::ImhPreferLatin));
}

} // namespace
