// The data cell renderer as a person sees it: background, icon at its location, the text in
// what is left, number formats; and the cell's value read and written through the grid.
#include "grid/RenderProbe.h"
#include "support/Errors.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/drawing/ImageList.h>
#include <qxgrids/grid/DataCellRenderer.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/model/EditableItemProvider.h>
#include <qxgrids/model/GroupedItemProvider.h>

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>

#include <cmath>
#include <memory>
#include <optional>

using namespace QXGrids;
using QXTest::BoxOf;
using QXTest::ErrorOf;
using QXTest::MatchesExpected;

namespace {

// Background colour of the column styles; the tests look for it to see where the renderer filled
// the cell.
constexpr QRgb kBackground = 0xFFF0F0F0;
constexpr QRgb kRed = 0xFFFF0000;

// Both predicates sort pixels by colour: strong red with little green and blue is the icon, and
// any dark pixel that is not red is the black text.
bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
bool IsText(QRgb c) { return qGray(c) < 128 && !IsRed(c); }

// A grid over rows (N, T) = (1234.5, "abc"), ("12.5", null) with one data column per field,
// the column's styles set so that pixels can be predicted.
class DataCellTest : public testing::Test {
protected:
    // Row 1 stores the number field as the string "12.5" and the text field as null, so the format
    // cases can cover numeric text and null values.
    DataCellTest()
    {
        data.InsertColumns(0, 2, QStringLiteral("N,T"), QStringLiteral("n,t"));
        data.InsertRow(0, {1234.5, QStringLiteral("abc")});
        data.InsertRow(1, {QStringLiteral("12.5"), TQXValue::Null()});
        grid->GetOwnedItemProvider()->SetDataSource(&data);
        number = grid->AddDataColumn();
        number->SetFieldName(QStringLiteral("N"));
        text = grid->AddDataColumn();
        text->SetFieldName(QStringLiteral("T"));
        grid->LinkStyles();
        // Every style the tests compare against is set here, on both columns, so the expected
        // images can be drawn with the same brush, fill, font and centring.
        for (TQXGridDataColumn *column : {number, text}) {
            TQXGridViewStyles *styles = column->GetStyles();
            styles->SetBackground(&background);
            styles->SetForeground(TQXFill::Black());
            styles->SetFont(TQXFont::Default10());
            styles->SetTextAlignment(AlignCenter);
            styles->SetLineAlignment(AlignCenter);
        }
        // The list holds a single 8 x 8 red image at index 0, so index 1 lies past its end.
        QPixmap red(8, 8);
        red.fill(QColor::fromRgb(kRed));
        icons.Add(red);
    }

    // Finds the body cell shown for an item in a column by way of the grid's index for that pair.
    TQXGridCell *Cell(int item, TQXGridDataColumn *column) { return grid->GetBody()->GetCell(grid->GetIndex(item, column)); }

    // Paints the renderer's output for cell into r on a 140 x 50 probe surface and returns the
    // image.
    QImage Draw(TQXGridCell *cell, const QRectF &r, const QString &name = QString())
    {
        return probe.Paint(140, 50, [&](TQXDrawingContext &dc) { renderer.Render(cell, dc, r); }, name);
    }

    // The grid is a Qt child of form and is deleted with it. form is declared after background and
    // data, so it is destroyed first, while the brush and data source that the grid refers to
    // still exist.
    TQXSolidBrush background{kBackground};
    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TQXGridView *grid = new TQXGridView(form.get());
    TQXGridDataColumn *number = nullptr;
    TQXGridDataColumn *text = nullptr;
    TQXImageList icons;
    TQXGridDataCellRenderer renderer;
    QXTest::RenderProbe probe;
};

// R = (10, 5, 120, 40) less paddings (4, 3, 5, 2) is the box x 14..125, y 8..43 (111 x 35);
// the icon is 8 x 8 with offset 2 and padding 3.
struct IconCase {
    // One placement of the icon, with the pixels it and the text are expected to occupy.
    const char *name;
    TQXIconLocation location;
    int iconIndex;
    std::optional<QPoint> iconAt;  // none: no icon drawn
    QRect textBox;                 // empty: no text drawn
};

// Worked from the box 14..125 x 8..43. Left: icon x = 14 + 2 = 16, y = 8 + (35 - 8) / 2 = 21, and
// the text starts at 16 + 8 + 3 = 27. Right: icon x = 125 - 2 - 8 = 115, and the text ends 3
// before it. Top: icon y = 8 + 2 = 10, and the text starts at 10 + 8 + 3 = 21. Bottom: icon y = 43
// - 2 - 8 = 33. Center places the icon only. An index of -1 or past the list draws no icon and
// gives the whole box to the text.
const IconCase kIconCases[] = {
    {"left", IconLeft, 0, QPoint(16, 21), QRect(27, 8, 98, 35)},
    {"right", IconRight, 0, QPoint(115, 21), QRect(14, 8, 98, 35)},
    {"top", IconTop, 0, QPoint(65, 10), QRect(14, 21, 111, 22)},
    {"bottom", IconBottom, 0, QPoint(65, 33), QRect(14, 8, 111, 22)},
    {"center", IconCenter, 0, QPoint(65, 21), QRect()},
    {"no_icon", IconLeft, -1, std::nullopt, QRect(14, 8, 111, 35)},
    {"past_the_list", IconLeft, 1, std::nullopt, QRect(14, 8, 111, 35)},
    {"center_past_the_list", IconCenter, 1, std::nullopt, QRect(14, 8, 111, 35)},
};

TEST_F(DataCellTest, IconTakesItsPartOfTheBoxAndTheTextTheRest)
{
    // Paddings, offset and icon padding stay fixed across all cases, and only the location and
    // index change per case.
    number->SetImageList(&icons);
    TQXGridViewStyles *styles = number->GetStyles();
    styles->SetPaddingLeft(4);
    styles->SetPaddingTop(3);
    styles->SetPaddingRight(5);
    styles->SetPaddingBottom(2);
    styles->SetIconOffset(2);
    styles->SetIconPadding(3);
    const QRectF r(10, 5, 120, 40);

    for (const IconCase &c : kIconCases) {
        SCOPED_TRACE(c.name);
        styles->SetIconLocation(c.location);
        styles->SetIconIndex(c.iconIndex);
        const QImage actual = Draw(Cell(0, number), r, QStringLiteral("data-cell-icon-%1").arg(QLatin1String(c.name)));

        // A case with no icon expects an empty box, meaning no red pixel at all.
        const QRect iconBox = c.iconAt ? QRect(*c.iconAt, QSize(8, 8)) : QRect();
        EXPECT_EQ(BoxOf(actual, IsRed), iconBox);
        // The text lies in its box, or is not there at all.
        const QRect ink = BoxOf(actual, IsText);
        // Text drawn centred may not fill its box, so the check is containment and not equality.
        if (c.textBox.isEmpty())
            EXPECT_TRUE(ink.isEmpty()) << ink.x() << "," << ink.y();
        else
            EXPECT_TRUE(c.textBox.contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();

        // The expected image is built from the same drawing primitives: background over all of r,
        // the icon at its point, and the text centred in its box. A tolerance of 0 demands
        // identical pixels.
        const QImage expected = probe.Paint(140, 50, [&](TQXDrawingContext &dc) {
            dc.DrawRect(&background, nullptr, r);
            if (c.iconAt)
                dc.DrawImage(&icons, 0, c.iconAt->x(), c.iconAt->y());
            if (!c.textBox.isEmpty())
                dc.DrawText(QStringLiteral("1234.5"), TQXFont::Default10(), TQXFill::Black(), QRectF(c.textBox), AlignCenter,
                            AlignCenter);
        });
        EXPECT_TRUE(MatchesExpected(actual, expected, QStringLiteral("data-cell-%1").arg(QLatin1String(c.name)), 0));
    }
}

TEST_F(DataCellTest, BackgroundCoversTheWholeCellAndTheTextIsClippedToTheBox)
{
    // Near alignment and a string far wider than the 60-wide cell make the text run past the box,
    // so the clipping can be seen.
    text->GetStyles()->SetTextAlignment(AlignNear);
    data.SetData(0, 1, QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
    const QRectF r(10, 5, 60, 20);
    const QImage image = Draw(Cell(0, text), r);
    const QRect covered = QXTest::Covered(r);
    // The top two and bottom two pixel rows of the covered area show only background, so the fill
    // spans the whole cell height.
    EXPECT_TRUE(QXTest::AllOf(image, QRect(covered.left(), covered.top(), covered.width(), 2), kBackground));
    EXPECT_TRUE(QXTest::AllOf(image, QRect(covered.left(), covered.bottom() - 1, covered.width(), 2), kBackground));
    EXPECT_TRUE(QXTest::AllOf(image, QRect(0, 0, 9, 50), 0xFFFFFFFF));    // nothing left of R
    EXPECT_TRUE(QXTest::AllOf(image, QRect(71, 0, 69, 50), 0xFFFFFFFF));  // nor right of it
    // Ink starting at or before x 13 shows near alignment. Ink ending between 66 and 69 shows the
    // text was cut inside r's right edge at 70 and not left to overflow.
    const QRect ink = QXTest::InkBox(image);
    EXPECT_LE(ink.left(), 13);
    EXPECT_LE(ink.right(), 69);  // cut at the box's edge
    EXPECT_GE(ink.right(), 66);
}

// numberColumn picks the number column, else the text column. format, prefix and postfix are set
// on that column's styles, and expected is the text GetText must return.
struct TextCase {
    const char *name;
    int item;
    bool numberColumn;
    const char *format;
    const char *prefix;
    const char *postfix;
    const char *expected;
};

// "12.5" stored as text is still formatted as a number. "abc" under a picture shows as it is. A
// null shows as empty, but still gets its prefix. An empty format gives the plain display text.
const TextCase kTextCases[] = {
    {"picture", 0, true, "#,##0.00", "", "", "1,234.50"},
    {"picture_and_prefix", 0, true, "#,##0.00", "$", "", "$1,234.50"},
    {"prefix_and_postfix", 0, true, "", "~", " kg", "~1234.5 kg"},
    {"numeric_text", 1, true, "0.00", "", "", "12.50"},
    {"text_under_a_picture", 0, false, "#,##0.00", "", "", "abc"},
    {"null_under_a_picture", 1, false, "#,##0.00", "", "", ""},
    {"null_with_prefix", 1, false, "0.00", "$", "", "$"},
    {"no_format", 0, true, "", "", "", "1234.5"},
};

TEST_F(DataCellTest, TextFollowsNumberFormatPrefixAndPostfix)
{
    // All three styles are reset in every case, because the columns are shared and each case would
    // otherwise inherit the previous case's settings.
    for (const TextCase &c : kTextCases) {
        SCOPED_TRACE(c.name);
        TQXGridDataColumn *column = c.numberColumn ? number : text;
        TQXGridViewStyles *styles = column->GetStyles();
        styles->SetNumberFormat(QString::fromUtf8(c.format));
        styles->SetPrefix(QString::fromUtf8(c.prefix));
        styles->SetPostfix(QString::fromUtf8(c.postfix));
        EXPECT_EQ(renderer.GetText(Cell(c.item, column)), QString::fromUtf8(c.expected));
    }
}

// The cell shows the formatted text, and a value that is no number shows its display text
// instead of failing the paint.
TEST_F(DataCellTest, FormattedAndUnformattableValuesDrawTheirText)
{
    const QRectF r(0, 0, 140, 50);
    // Draws what a correct cell should look like: background over all of r and shown centred in
    // black.
    auto textDrawn = [&](const QString &shown) {
        return probe.Paint(140, 50, [&](TQXDrawingContext &dc) {
            dc.DrawRect(&background, nullptr, r);
            dc.DrawText(shown, TQXFont::Default10(), TQXFill::Black(), r, AlignCenter, AlignCenter);
        });
    };
    number->GetStyles()->SetNumberFormat(QStringLiteral("#,##0.00"));
    number->GetStyles()->SetPrefix(QStringLiteral("$"));
    EXPECT_TRUE(MatchesExpected(Draw(Cell(0, number), r, QStringLiteral("data-cell-formatted")), textDrawn("$1,234.50"),
                                QStringLiteral("data-cell-formatted"), 0));

    text->GetStyles()->SetNumberFormat(QStringLiteral("#,##0.00"));
    EXPECT_TRUE(MatchesExpected(Draw(Cell(0, text), r), textDrawn("abc"), QStringLiteral("data-cell-text-formatted"), 0));
    // The null text value draws nothing but background, even with a picture set on its column.
    const QImage nullCell = Draw(Cell(1, text), r);
    EXPECT_TRUE(QXTest::AllOf(nullCell, QXTest::Covered(r), kBackground));
}

TEST_F(DataCellTest, MeasuresTheTextRoundedUpPlusTheSidePaddings)
{
    TQXGridViewStyles *styles = number->GetStyles();
    styles->SetNumberFormat(QStringLiteral("#,##0.00"));
    styles->SetPaddingLeft(3);
    styles->SetPaddingRight(4);
    // Top padding is set so that the test can see it is left out of the measured height.
    styles->SetPaddingTop(9);  // heights are the text's alone
    const QSizeF text = TQXDrawingContext::MeasureText(QStringLiteral("1,234.50"), TQXFont::Default10());
    // Width is ceil(text width) + 3 + 4; for a text 52.3 wide that is 53 + 7 = 60. Height is only
    // ceil(text height).
    EXPECT_EQ(renderer.Measure(Cell(0, number), 999, 999), QSizeF(std::ceil(text.width()) + 7, std::ceil(text.height())));
}

TEST_F(DataCellTest, ANilCellIsAnAssertionFailure)
{
    QImage image = QXTest::WhiteSurface(4, 4);
    TQXDrawingContext dc(&image);
    // Both Render and Measure report a null cell as an error whose message begins "cell is nil (".
    EXPECT_TRUE(ErrorOf([&] { renderer.Render(nullptr, dc, QRectF(0, 0, 4, 4)); }).startsWith("cell is nil ("));
    EXPECT_TRUE(ErrorOf([&] { renderer.Measure(nullptr, 4, 4); }).startsWith("cell is nil ("));
}

TEST_F(DataCellTest, ThePlainCellAnswersToolsWithTheDefaults)
{
    EXPECT_EQ(renderer.GetDisplayName(), "default");
    EXPECT_EQ(renderer.GetCursor(), Qt::ArrowCursor);
    EXPECT_TRUE(renderer.GetEditWhenClick());
    const TQXGridCellIndex index = grid->GetIndex(0, number);
    // A plain data cell has no clickable part, so clicks and the space key go unhandled and return
    // false.
    EXPECT_FALSE(renderer.IsClickable(QRect(0, 0, 50, 20), 5, 5, {}));
    EXPECT_FALSE(renderer.ProcessKey(Qt::Key_Space, {}, index));
    EXPECT_FALSE(renderer.Click(QRect(0, 0, 50, 20), 5, 5, index));
}

// Reading and writing the value, and starting the row's edit, go through the grid's items.
TEST_F(DataCellTest, ValuesAreReadFromAndWrittenToTheGridsItems)
{
    // Items 0 and 1 in the number column, holding 1234.5 and "12.5".
    const TQXGridCellIndex first = grid->GetIndex(0, number), second = grid->GetIndex(1, number);
    EXPECT_EQ(renderer.GetData(first), TQXValue(1234.5));
    // A default-constructed index reads as an empty value.
    EXPECT_TRUE(renderer.GetData(TQXGridCellIndex()).IsEmpty());

    // Without an editable source nothing is edited or written.
    EXPECT_FALSE(renderer.BeginEdit(first));
    EXPECT_FALSE(renderer.BeginEdit(TQXGridCellIndex()));
    // With the plain owned provider as the item source, SetData leaves the data as it was.
    renderer.SetData(first, 7);
    EXPECT_EQ(data.GetData(0, 0), TQXValue(1234.5));

    // Wraps the owned provider so that rows can be buffered and edited; the grid reads its items
    // through the wrapper from here on.
    auto editable = TQXGridEditableItemProvider::Create(grid->GetOwnedItemProvider());
    grid->SetItemSource(editable.get());
    EXPECT_TRUE(renderer.BeginEdit(first));
    EXPECT_TRUE(editable->IsEditing(0));
    EXPECT_TRUE(renderer.BeginEdit(first));    // already editing that row
    // Only one row can be in its edit at a time, so a second row is refused while row 0 is open.
    EXPECT_FALSE(renderer.BeginEdit(second));  // another row is being edited
    EXPECT_FALSE(editable->IsEditing(1));
    // Ends row 0's edit, so that SetData on row 1 may start a new one.
    editable->Cancel();

    renderer.SetData(second, 99);  // starts that row's edit and writes the buffer
    EXPECT_TRUE(editable->IsEditing(1));
    EXPECT_EQ(renderer.GetData(second), TQXValue(99));
    // The write goes to the edit buffer, so the data source keeps "12.5" until Commit.
    EXPECT_EQ(data.GetData(1, 0), TQXValue(QStringLiteral("12.5")));  // until committed
    editable->Commit();
    EXPECT_EQ(data.GetData(1, 0), TQXValue(99));
    // Gives the grid back its owned provider before editable is destroyed at the end of the test.
    grid->SetItemSource(grid->GetOwnedItemProvider());
}

TEST_F(DataCellTest, AGroupRowIsNotEdited)
{
    auto grouped = TQXGridGroupedItemProvider::Create(grid->GetOwnedItemProvider());
    auto editable = TQXGridEditableItemProvider::Create(grouped.get());
    grid->SetItemSource(editable.get());
    // Grouping by field 1 puts a group row first, which the assertion checks before the edit is
    // tried.
    grouped->GroupBy({1});
    ASSERT_NE(dynamic_cast<TQXGridGroupItem *>(grid->GetItem(0)), nullptr);
    // BeginEdit on a group row is refused and starts no edit at all.
    EXPECT_FALSE(renderer.BeginEdit(grid->GetIndex(0, number)));
    EXPECT_FALSE(editable->IsEditing());
    grid->SetItemSource(grid->GetOwnedItemProvider());
}

} // namespace
