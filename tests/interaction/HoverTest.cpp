// Hovering a grid with the mouse: the cell under the pointer is hovered, a body cell is tinted
// by the hover feedback unless it has the focus, and a key press or a layout holds the hover
// still until the pointer really moves.
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/GridElements.h>
#include <qxgrids/grid/GridOptions.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/LayoutManager.h>
#include <qxgrids/interaction/HoverFeedback.h>
#include <qxgrids/interaction/SelectionTool.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

using namespace QXGrids;

namespace {

// A shown grid of 20 rows of 20 pixels under a 24-pixel header, three columns of 80, with the
// selection tool.
struct HoverFixture {
    HoverFixture()
    {
        data.InsertColumns(0, 1, QStringLiteral("N"), QStringLiteral("n"));
        for (int r = 0; r < 20; ++r)
            data.InsertRow(r, {r});
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        grid->GetDisplayOptions()->SetDefaultRowHeight(20);
        grid->GetHeader()->SetHeight(24);
        for (int i = 0; i < 3; ++i) {
            TQXGridDataColumn *column = grid->AddDataColumn();
            column->SetFieldName(QStringLiteral("N"));
            column->SetWidth(80);
        }
        grid->SetActiveTool(tool);
        form->resize(320, 240);
        grid->setGeometry(0, 0, 320, 240);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        grid->repaint();
        // Qt drops a move to where the pointer already is: start away from every cell centre.
        QTest::mouseMove(form.get(), QPoint(1, 1));
        QTest::mouseMove(form.get(), QPoint(2, 2));
    }

    // The centre of the body cell, in client coordinates.
    QPoint CellCentre(int item, int column) const
    {
        return grid->GetCellBounds(grid->GetIndex(item, column)).center();
    }
    QPoint HeaderCentre(int column) const
    {
        const TQXGridCellElement *cell = grid->GetCellView(grid->GetHeader(), grid->GetIndex(-1, column));
        return cell->BoundsByContainer().toRect().center();
    }
    // Moves the pointer; with `paint`, the window paints what the move asked for.
    void MoveTo(QPoint client, bool paint = true)
    {
        QTest::mouseMove(grid, client + grid->ClientOrigin());
        if (paint)
            QCoreApplication::processEvents();
    }
    bool FeedbackShown() const { return grid->ContainsFeedbackElement(tool->GetHoverFeedback()); }
    // The hovered body cell's address as "item,column", "header" for a header cell, "-" for none.
    QString Hovered() const
    {
        const TQXGridCellElement *cell = tool->GetHoveredCell();
        if (cell == nullptr)
            return QStringLiteral("-");
        auto *indexed = dynamic_cast<const TQXGridIndexedCellElement *>(cell);
        if (indexed == nullptr)
            return QStringLiteral("other");
        if (indexed->GetIndex().ItemIndex < 0)
            return QStringLiteral("header");
        return QStringLiteral("%1,%2").arg(indexed->GetIndex().ItemIndex).arg(indexed->GetIndex().GetColumnIndex());
    }

    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
    std::shared_ptr<TQXGridSelectionTool> tool = std::make_shared<TQXGridSelectionTool>(grid);
};

} // namespace

TEST(GridHover, ThePointerHoversCellsAndTintsBodyCellsOnly)
{
    const struct {
        const char *name;
        std::function<void(HoverFixture &)> script;
        const char *hovered;
        bool feedback;
    } cases[] = {
        {"a body cell", [](HoverFixture &f) { f.MoveTo(f.CellCentre(2, 1)); }, "2,1", true},
        {"from cell to cell",
         [](HoverFixture &f) {
             f.MoveTo(f.CellCentre(2, 1));
             f.MoveTo(f.CellCentre(4, 2));
         },
         "4,2", true},
        {"a header cell", [](HoverFixture &f) { f.MoveTo(f.HeaderCentre(0)); }, "header", false},
        {"the focused cell",
         [](HoverFixture &f) {
             f.grid->SetFocusedIndex(f.grid->GetIndex(3, 0), false);
             f.grid->repaint();
             f.MoveTo(f.CellCentre(3, 0));
         },
         "3,0", false},
        {"hovering off",
         [](HoverFixture &f) {
             f.tool->SetHovering(false);
             f.MoveTo(f.CellCentre(2, 1));
         },
         "-", false},
        {"hovering options off",
         [](HoverFixture &f) {
             f.grid->GetHoveringOptions()->SetEnabled(false);
             f.grid->repaint();
             f.MoveTo(f.CellCentre(2, 1));
         },
         "2,1", false},
        {"out of the grid",
         [](HoverFixture &f) {
             f.MoveTo(f.CellCentre(2, 1));
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(f.grid, &leave);
         },
         "-", false},
        {"a key holds the hover",
         [](HoverFixture &f) {
             f.MoveTo(f.CellCentre(2, 1));
             QTest::keyClick(f.grid, Qt::Key_Shift);
             f.MoveTo(f.CellCentre(2, 1) + QPoint(3, 3));
         },
         "-", false},
        {"moving on lifts the hold",
         [](HoverFixture &f) {
             f.MoveTo(f.CellCentre(2, 1));
             QTest::keyClick(f.grid, Qt::Key_Shift);
             f.MoveTo(f.CellCentre(3, 1));
         },
         "3,1", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HoverFixture f;
        c.script(f);
        EXPECT_EQ(f.Hovered(), QString::fromLatin1(c.hovered));
        EXPECT_EQ(f.FeedbackShown(), c.feedback);
        if (TQXGridCellElement *cell = f.tool->GetHoveredCell()) {
            EXPECT_TRUE(cell->GetMouseEntered());
        }
        if (c.feedback) {
            EXPECT_EQ(f.tool->GetHoverFeedback()->BoundsByContainer(), f.tool->GetHoveredCell()->BoundsByContainer());
        }
    }
}

// Only the cell left and the cell entered are repainted, and the tint is the hovering colour.
TEST(GridHover, AHoverChangeRepaintsTheTwoCellsWithTheTint)
{
    HoverFixture f;
    f.MoveTo(f.CellCentre(2, 1));
    f.grid->Update();
    const QRect oldCell = f.grid->GetCellBounds(f.grid->GetIndex(2, 1));
    const QRect newCell = f.grid->GetCellBounds(f.grid->GetIndex(5, 2));
    f.MoveTo(f.CellCentre(5, 2), false);
    const QRegion pending = f.grid->GetPendingUpdate();
    EXPECT_TRUE(pending.boundingRect().intersects(oldCell));
    EXPECT_LE(pending.rectCount(), 2);
    qint64 area = 0;
    for (const QRect &r : pending)
        area += qint64(r.width()) * r.height();
    EXPECT_LT(area, 3 * qint64(newCell.width() + 4) * (newCell.height() + 4));
    f.grid->Update();

    const QImage shown = f.form->screen()->grabWindow(f.form->winId()).toImage();
    if (qEnvironmentVariableIsSet("QX_SAVE_PICTURES"))
        shown.save(QStringLiteral("hover.png"));
    const QColor tinted = shown.pixelColor(newCell.center() + QPoint(0, 6));
    const QColor plain = shown.pixelColor(oldCell.center() + QPoint(0, 6));
    EXPECT_NE(tinted, plain);
    EXPECT_GT(tinted.blue(), tinted.red());  // the hovering colour is a light blue
}

// The hovered cell goes with its column: nothing is left pointing at it.
TEST(GridHover, AHoveredCellTakenAwayIsForgotten)
{
    HoverFixture f;
    f.MoveTo(f.CellCentre(2, 2));
    ASSERT_EQ(f.Hovered(), QStringLiteral("2,2"));
    f.grid->RemoveColumn(f.grid->GetVisibleColumn(2));
    f.grid->repaint();
    f.MoveTo(f.CellCentre(2, 0));
    EXPECT_EQ(f.Hovered(), QStringLiteral("2,0"));
}
