// The buttons inside a data cell, drawn under the Fusion style.
#include "grid/RenderProbe.h"
#include "support/Errors.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/ButtonRenderers.h>
#include <qxgrids/grid/GridView.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <memory>

using namespace QXGrids;
using QXTest::MatchesExpected;
using QXTest::PaintedBox;
using QXTest::Pixel;

namespace {

// The button's cell area (10, 3, 20, 23) gives the box x 11..27, y 6..22: one pixel in from
// the left, two from the right, 17 high, centred.
const QRectF kArea(10, 3, 20, 23);
// This is the box the Fusion-style buttons must fill exactly. The pixel-exact comparisons below
// depend on it.
const QRect kBox(11, 6, 17, 17);

// Any pixel with a gray level below 64 counts as the arrow's ink.
bool IsBlack(QRgb c) { return qGray(c) < 64; }

// Sets up one field A with a single row "x", a data column bound to it and a column group. The
// cells are fetched at item 0 of each.
class ButtonsTest : public testing::Test {
protected:
    ButtonsTest()
    {
        data.InsertColumns(0, 1, QStringLiteral("A"), QStringLiteral("t"));
        data.InsertRow(0, {QStringLiteral("x")});
        // Members are destroyed in reverse order, so form deletes the grid before data, the grid's
        // source, goes away.
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        column = grid->AddDataColumn();
        column->SetFieldName(QStringLiteral("A"));
        group = grid->AddColumnGroup();
    }

    TQXGridCell *DataCell() { return grid->GetBody()->GetCell(grid->GetIndex(0, column)); }
    TQXGridCell *GroupCell() { return grid->GetBody()->GetCell(grid->GetIndex(0, group)); }

    // Paints a 40 by 30 image with the renderer drawing into kArea. name is passed on to the
    // probe.
    QImage Draw(TQXGridCellButtonRenderer &renderer, TQXGridCell *cell, bool hovered, bool pressed, const QString &name = {})
    {
        return probe.Paint(40, 30, [&](TQXDrawingContext &dc) { renderer.Render(cell, dc, kArea, hovered, pressed, true); }, name);
    }
    // Paints a reference image of the same size using the drawing context directly.
    QImage Expected(const std::function<void(TQXDrawingContext &)> &draw) { return probe.Paint(40, 30, draw); }

    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
    TQXGridDataColumn *column = nullptr;
    TQXGridColumnGroup *group = nullptr;
    QXTest::RenderProbe probe;
};

// Measure keeps the given height and returns a width of 20. What is drawn follows the column's
// button kind: Action draws the ellipsis, Popup the menu button, None nothing. A tolerance of 0
// means pixel-exact. PaintedBox checks that nothing is drawn outside kBox.
TEST_F(ButtonsTest, ColumnButtonFollowsTheColumnsButtonKind)
{
    TQXGridDefaultButtonRenderer renderer(QStringLiteral("cell button"));
    EXPECT_EQ(renderer.GetName(), "cell button");
    EXPECT_EQ(renderer.Measure(grid->GetIndex(0, column), 50, 21), QSizeF(20, 21));
    EXPECT_TRUE(renderer.HitTest(3, 4));
    for (const bool hovered : {false, true})
        for (const bool pressed : {false, true}) {
            SCOPED_TRACE(testing::Message() << "hovered " << hovered << ", pressed " << pressed);
            column->SetButton(ButtonAction);
            const QImage ellipsis = Draw(renderer, DataCell(), hovered, pressed, QStringLiteral("button-ellipsis"));
            EXPECT_TRUE(MatchesExpected(ellipsis, Expected([&](TQXDrawingContext &dc) {
                dc.DrawEllipsisButton(kBox, true, hovered, pressed);
            }), QStringLiteral("button-ellipsis"), 0));
            EXPECT_EQ(PaintedBox(ellipsis), kBox);
            column->SetButton(ButtonPopup);
            EXPECT_TRUE(MatchesExpected(Draw(renderer, DataCell(), hovered, pressed), Expected([&](TQXDrawingContext &dc) {
                dc.DrawMenuButton(kBox, true, hovered, pressed);
            }), QStringLiteral("button-menu"), 0));
        }
    column->SetButton(ButtonNone);
    EXPECT_EQ(PaintedBox(Draw(renderer, DataCell(), false, false)), QRect());
    column->SetButton(ButtonAction);
    EXPECT_EQ(PaintedBox(Draw(renderer, GroupCell(), false, false)), QRect());  // data columns only
}

// The arrow is searched for 2 pixels inside the box so the frame's dark edges are not counted.
// When pressed, the arrow's top and left both move by one pixel.
TEST_F(ButtonsTest, ComboButtonShowsAnArrowThatSinksWhenPressed)
{
    TQXGridEditButtonRenderer renderer;
    EXPECT_EQ(renderer.GetButton(), ButtonCombo);
    const QImage up = Draw(renderer, DataCell(), false, false, QStringLiteral("button-combo"));
    const QImage down = Draw(renderer, DataCell(), false, true);
    EXPECT_EQ(PaintedBox(up), kBox);
    // The frame is the plain push button's.
    const QImage frame = Expected([&](TQXDrawingContext &dc) { dc.DrawButton(kBox, true, false, false); });
    EXPECT_EQ(Pixel(up, kBox.left(), kBox.center().y()), Pixel(frame, kBox.left(), kBox.center().y()));
    const QRect arrow = QXTest::BoxOf(up, IsBlack, kBox.adjusted(2, 2, -2, -2));
    const QRect sunk = QXTest::BoxOf(down, IsBlack, kBox.adjusted(2, 2, -2, -2));
    ASSERT_FALSE(arrow.isEmpty());
    EXPECT_LE(std::abs(arrow.center().x() - kBox.center().x()), 1);  // centred
    EXPECT_LE(std::abs(arrow.center().y() - kBox.center().y()), 1);
    EXPECT_GT(arrow.width(), arrow.height());                        // pointing down: wide, flat
    EXPECT_EQ(sunk.top(), arrow.top() + 1);
    EXPECT_EQ(sunk.left(), arrow.left() + 1);
}

// Hovered and not pressed, the ellipsis edit button matches DrawEllipsisButton pixel for pixel.
TEST_F(ButtonsTest, EllipsisAndCalendarEditButtons)
{
    TQXGridEditButtonRenderer renderer;
    renderer.SetButton(ButtonEllipsis);
    EXPECT_TRUE(MatchesExpected(Draw(renderer, DataCell(), true, false), Expected([&](TQXDrawingContext &dc) {
        dc.DrawEllipsisButton(kBox, true, true, false);
    }), QStringLiteral("button-edit-ellipsis"), 0));

    // The calendar has no frame: a page 2 pixels inside the box, moved down-right when pressed.
    renderer.SetButton(ButtonCalendar);
    const QImage up = Draw(renderer, DataCell(), false, false, QStringLiteral("button-calendar"));
    // The page starts 2 pixels in from kBox's corner (11, 6), at (13, 8), and is 14 pixels square.
    EXPECT_EQ(PaintedBox(up), QRect(13, 8, 14, 14));
    EXPECT_EQ(Pixel(up, 20, 14), 0xFF0000FFu);  // the marked day
    EXPECT_EQ(Pixel(up, 16, 9), 0xFF696969u);   // the dark top bar
    EXPECT_EQ(Pixel(up, 14, 12), 0xFFFFFFFFu);  // paper
    const QImage down = Draw(renderer, DataCell(), false, true);
    // Pressing shifts the page one pixel right and one down, and the marked day moves from (20,
    // 14) to (21, 15).
    EXPECT_EQ(PaintedBox(down), QRect(14, 9, 14, 14));
    EXPECT_EQ(Pixel(down, 21, 15), 0xFF0000FFu);

    EXPECT_EQ(PaintedBox(Draw(renderer, GroupCell(), false, false)), QRect());  // data columns only
}

// The base renderer keeps the whole given size, 50 by 21, and draws nothing. Render with a null
// cell raises; it is called inside Paint so that a real drawing context exists.
TEST_F(ButtonsTest, TheBaseDrawsNothingAndNeedsACell)
{
    TQXGridCellButtonRenderer renderer;
    EXPECT_EQ(renderer.Measure(grid->GetIndex(0, column), 50, 21), QSizeF(50, 21));
    EXPECT_EQ(PaintedBox(Draw(renderer, DataCell(), true, true)), QRect());
    QString error;
    probe.Paint(4, 4, [&](TQXDrawingContext &dc) {
        error = QXTest::ErrorOf([&] { renderer.Render(nullptr, dc, kArea, false, false, false); });
    });
    EXPECT_TRUE(error.startsWith("cell is nil (")) << error.toStdString();
}

} // namespace
