// The check cell: a mark that shows whether the value reads as true, and a click that turns it
// over when the column and the grid let the cell be edited.
#include "render/RenderFixture.h"

#include <qxgrids/model/EditableItemProvider.h>
#include <qxgrids/render/CellRenderers.h>

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::BoxOf;

namespace {

// The mark is 12 by 10 pixels centred in R = (0, 0, 40, 20): the box (14, 5, 12, 10), whose
// smoothed edges reach half into the pixels just past its right and bottom sides.
const QRectF kCell(0, 0, 40, 20);
// The mark only has to stay inside this rectangle; its size is checked separately, against
// thresholds that are a little below 12 by 10.
const QRect kMark(14, 5, 13, 11);

// One value, and whether IsChecked must read it as true; the name labels the test and is passed to
// Draw along with the image.
struct MarkCase {
    const char *name;
    TQXValue value;
    bool checked;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const MarkCase &c, std::ostream *os) { *os << c.name; }

class CheckMark : public testing::TestWithParam<MarkCase> {};

// The test draws the value into a 40 by 20 image and takes the bounding boxes of figure-coloured
// and disabled-coloured pixels; exactly one of them must be non-empty, and which one depends on
// whether the value reads as true.
TEST_P(CheckMark, ShowsTheValueReadAsTrueOrFalse)
{
    const MarkCase &c = GetParam();
    QXTest::RendererFixture f({c.value});
    TQXCheckCellRenderer check;
    const QImage image = f.Draw(check, 0, kCell, QSize(40, 20), QStringLiteral("check-%1").arg(QLatin1String(c.name)));

    const QRect figure = BoxOf(image, QXTest::IsFigure), disabled = BoxOf(image, QXTest::IsDisabled);
    // This is the box that must hold the mark. The other box has to be empty, so a checked value
    // may not also show the disabled mark, and an unchecked one may not show the filled mark.
    const QRect &shown = c.checked ? figure : disabled;
    EXPECT_TRUE(kMark.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    // The thresholds are 9 of 12 pixels in width and 7 of 10 in height, so a mark shrunk to a dot
    // fails even though it still lies inside kMark.
    EXPECT_GE(shown.width(), 9);  // the mark spans most of its box
    EXPECT_GE(shown.height(), 7);
    EXPECT_TRUE((c.checked ? disabled : figure).isEmpty());
    // No background and no text: outside the mark the surface is untouched.
    EXPECT_EQ(QXTest::PaintedBox(image).united(kMark), kMark);
    // The static reading must agree with what was drawn, so each case checks the drawing and
    // IsChecked together.
    EXPECT_EQ(TQXCheckCellRenderer::IsChecked(c.value), c.checked);
}

// A fraction such as 0.5 reads as true, so a number is not compared with exactly 1; "true" is
// matched in any case, while "yes", "0", an empty string and null read as false.
INSTANTIATE_TEST_SUITE_P(Values, CheckMark,
    testing::Values(MarkCase{"text_one", QStringLiteral("1"), true},
                    MarkCase{"number_one", 1, true},
                    MarkCase{"fraction", 0.5, true},
                    MarkCase{"word_true", QStringLiteral("true"), true},
                    MarkCase{"word_true_upper", QStringLiteral("TRUE"), true},
                    MarkCase{"boolean_true", true, true},
                    MarkCase{"text_zero", QStringLiteral("0"), false},
                    MarkCase{"word_false", QStringLiteral("false"), false},
                    MarkCase{"boolean_false", false, false},
                    MarkCase{"empty_text", QString(), false},
                    MarkCase{"null", TQXValue::Null(), false},
                    MarkCase{"other_text", QStringLiteral("yes"), false}),
    [](const testing::TestParamInfo<MarkCase> &info) { return std::string(info.param.name); });

// The value 1 is checked, so the mark is drawn. The test switches smoothing off first and expects
// it still off afterwards, so any change the renderer makes for the mark must be undone.
TEST(CheckCell, DrawingLeavesTheContextsSmoothingAsItWas)
{
    QXTest::RendererFixture f({1});
    TQXCheckCellRenderer check;
    f.probe.Paint(40, 20, [&](TQXDrawingContext &dc) {
        dc.SetSmoothing(false);
        check.Render(f.Cell(0), dc, kCell);
        EXPECT_FALSE(dc.GetSmoothing());
    });
}

// The cursor is the pointing hand by default, the arrow when ShowClickCursor is off, and
// ClickCursor when it is on. IsClickable answers true even for a point far outside the given
// rectangle. setProperty returning true shows that EditWhenClick is a Qt property.
TEST(CheckCell, AnswersTheToolsAsAClickableCell)
{
    TQXCheckCellRenderer check;
    EXPECT_EQ(check.GetDisplayName(), "check");
    EXPECT_EQ(check.GetCursor(), Qt::PointingHandCursor);
    check.SetShowClickCursor(false);
    EXPECT_EQ(check.GetCursor(), Qt::ArrowCursor);
    check.SetShowClickCursor(true);
    check.SetClickCursor(Qt::CrossCursor);
    EXPECT_EQ(check.GetCursor(), Qt::CrossCursor);
    EXPECT_TRUE(check.IsClickable(QRect(0, 0, 10, 10), 500, 500, {}));
    EXPECT_TRUE(check.ProcessKey(Qt::Key_Space, {}, TQXGridCellIndex()));
    EXPECT_TRUE(check.GetEditWhenClick());
    EXPECT_TRUE(check.setProperty("EditWhenClick", false));
    EXPECT_FALSE(check.GetEditWhenClick());
}

// Rows (V) = ("1"), ("0"); clicks go to item 0 unless a case says otherwise.
enum class Setting { Editable, ColumnReadOnly, SourceNotEditable, DataNotUpdatable, OtherRowEditing };

// One click: the condition under which it happens, where it lands, and whether the value must turn
// over.
struct ClickCase {
    const char *name;
    Setting setting;
    QPoint at;        // in the cell rectangle (0, 0, 40, 20)
    bool toggled;
};

void PrintTo(const ClickCase &c, std::ostream *os) { *os << c.name; }

// The fixture wraps the grid's own item provider in an editable provider and makes that the item
// source. The destructor puts the owned provider back before the members are destroyed, so the
// grid never refers to the destroyed editable provider.
class CheckClick : public testing::TestWithParam<ClickCase> {
protected:
    CheckClick()
    {
        editable = TQXGridEditableItemProvider::Create(f.grid->GetOwnedItemProvider());
        f.grid->SetItemSource(editable.get());
    }
    ~CheckClick() override { f.grid->SetItemSource(f.grid->GetOwnedItemProvider()); }

    // Item 0 holds "1", which reads as checked, so a click that succeeds must leave it unchecked.
    QXTest::RendererFixture f{{QStringLiteral("1"), QStringLiteral("0")}};
    std::unique_ptr<TQXGridEditableItemProvider> editable;
    TQXCheckCellRenderer check;
};

TEST_P(CheckClick, TurnsTheValueOverOnlyWhereTheCellMayBeEdited)
{
    const ClickCase &c = GetParam();
    // Each setting takes away one condition for editing: an editable column, an editable item
    // source, updatable data, or no other row already in edit.
    switch (c.setting) {
    case Setting::Editable: break;
    case Setting::ColumnReadOnly: f.value->SetEditable(false); break;
    case Setting::SourceNotEditable: f.grid->SetItemSource(f.grid->GetOwnedItemProvider()); break;
    case Setting::DataNotUpdatable: f.data.SetUpdatable(false); break;
    case Setting::OtherRowEditing: editable->Edit(1); break;
    }
    const TQXGridCellIndex index = f.grid->GetIndex(0, f.value);
    // The point (40, 10) is refused while (39, 19) is accepted: in QRect(0, 0, 40, 20) the right
    // edge is x 39 and the bottom edge is y 19, so a point on the first pixel past the edge does
    // not count.
    EXPECT_EQ(check.Click(QRect(0, 0, 40, 20), c.at.x(), c.at.y(), index), c.toggled);

    // A click that succeeded turns "1" into a value that reads as false; a refused click leaves
    // the value reading as true.
    EXPECT_EQ(TQXCheckCellRenderer::IsChecked(f.grid->GetCellData(index)), !c.toggled);
    EXPECT_EQ(editable->IsEditing(0), c.toggled);  // a refusal leaves no edit open
    EXPECT_EQ(f.data.GetData(0, 0), TQXValue(QStringLiteral("1")));  // written on commit only
    if (c.toggled) {
        EXPECT_EQ(f.grid->GetCellData(index), TQXValue(false));  // stored as a Boolean
        // A second click in the same edit turns the value back, and the value is now the Boolean
        // true, not the text "1".
        EXPECT_TRUE(check.Click(QRect(0, 0, 40, 20), 1, 1, index));  // and back again
        EXPECT_EQ(f.grid->GetCellData(index), TQXValue(true));
        // Commit writes the edit to the data provider. After that the stored value reads as true,
        // as the original "1" did.
        editable->Commit();
        EXPECT_TRUE(TQXCheckCellRenderer::IsChecked(f.data.GetData(0, 0)));
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, CheckClick,
    testing::Values(ClickCase{"inside", Setting::Editable, QPoint(20, 10), true},
                    ClickCase{"on_the_corner", Setting::Editable, QPoint(39, 19), true},
                    ClickCase{"outside", Setting::Editable, QPoint(40, 10), false},
                    ClickCase{"column_not_editable", Setting::ColumnReadOnly, QPoint(20, 10), false},
                    ClickCase{"source_not_editable", Setting::SourceNotEditable, QPoint(20, 10), false},
                    ClickCase{"data_not_updatable", Setting::DataNotUpdatable, QPoint(20, 10), false},
                    ClickCase{"other_row_being_edited", Setting::OtherRowEditing, QPoint(20, 10), false}),
    [](const testing::TestParamInfo<ClickCase> &info) { return std::string(info.param.name); });

// The indexes point at item 7 (past the single row), item -1, and a default index. Each click must
// be refused without opening an edit.
TEST(CheckCell, AClickOnACellOutsideTheItemsChangesNothing)
{
    QXTest::RendererFixture f({QStringLiteral("1")});
    auto editable = TQXGridEditableItemProvider::Create(f.grid->GetOwnedItemProvider());
    f.grid->SetItemSource(editable.get());
    TQXCheckCellRenderer check;
    EXPECT_FALSE(check.Click(QRect(0, 0, 40, 20), 5, 5, f.grid->GetIndex(7, f.value)));
    EXPECT_FALSE(check.Click(QRect(0, 0, 40, 20), 5, 5, f.grid->GetIndex(-1, f.value)));
    EXPECT_FALSE(check.Click(QRect(0, 0, 40, 20), 5, 5, TQXGridCellIndex()));
    EXPECT_FALSE(editable->IsEditing());
    // Restores the owned provider before editable is destroyed at the end of the scope.
    f.grid->SetItemSource(f.grid->GetOwnedItemProvider());
}

} // namespace
