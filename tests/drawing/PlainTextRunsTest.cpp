// Numbers and dates drawn from the glyph table must look exactly as the text engine draws
// them: same glyphs, same pixels, in every alignment, on fractional boxes and scaled surfaces.
#include "SurfaceProbe.h"

#include <qxgrids/drawing/DrawingContext.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/drawing/Font.h>
#include <qxgrids/drawing/PlainTextRuns_p.h>

#include <QPainter>

#include <gtest/gtest.h>

#include <thread>

using namespace QXGrids;
using QXTest::WhiteSurface;

namespace {

struct RunCase {
    const char *name;
    const char *text;
    QRectF box;
    TQXAlignment alignment, lineAlignment;
    qreal scale;      // the context's own scale
    qreal pixelRatio;  // the surface's device pixel ratio
};

Qt::Alignment Flag(TQXAlignment a, bool vertical)
{
    if (a == AlignNear)
        return vertical ? Qt::AlignTop : Qt::AlignLeft;
    if (a == AlignFar)
        return vertical ? Qt::AlignBottom : Qt::AlignRight;
    return vertical ? Qt::AlignVCenter : Qt::AlignHCenter;
}

QImage Surface(qreal pixelRatio)
{
    QImage image = WhiteSurface(int(160 * pixelRatio), int(40 * pixelRatio));
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

// The text drawn through the drawing context (the table where it can) ...
void DrawOurs(QImage &image, const QString &text, const QRectF &box, TQXAlignment alignment, TQXAlignment lineAlignment,
              qreal scale = 1)
{
    TQXDrawingContext context(&image);
    context.Scale(float(scale), float(scale));
    context.DrawText(text, TQXFont::Default10(), TQXFill::Black(), box, alignment, lineAlignment);
}

// ... and by the text engine, with the same font and smoothing.
void DrawWithEngine(QImage &image, const QString &text, const QRectF &box, TQXAlignment alignment,
                    TQXAlignment lineAlignment, qreal scale = 1)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.setFont(TQXFont::Default10()->GetNative());
    painter.setPen(Qt::black);
    painter.drawText(box, int(Flag(alignment, false) | Flag(lineAlignment, true)), text);
}

class PlainRun : public testing::TestWithParam<RunCase> {};

TEST_P(PlainRun, DrawsWhatTheTextEngineDraws)
{
    const RunCase &c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    QImage ours = Surface(c.pixelRatio);
    DrawOurs(ours, text, c.box, c.alignment, c.lineAlignment, c.scale);
    QImage engine = Surface(c.pixelRatio);
    DrawWithEngine(engine, text, c.box, c.alignment, c.lineAlignment, c.scale);
    {
        // The table is in use for this font: the comparison is not the text engine's with itself.
        QPainter painter(&engine);
        painter.setFont(TQXFont::Default10()->GetNative());
        TQXPlainTextRuns::Layout layout;
        const TQXPlainTextRuns *runs = TQXPlainTextRuns::For(painter.font());
        ASSERT_NE(runs, nullptr);
        ASSERT_TRUE(runs->Lay(text, layout));
    }
    EXPECT_TRUE(QXTest::MatchesExpected(ours, engine, QStringLiteral("plain_run_%1").arg(QLatin1String(c.name)), 0));
}

INSTANTIATE_TEST_SUITE_P(
    Placements, PlainRun,
    testing::Values(RunCase{"left_top", "12,345.67", QRectF(3, 2, 100, 20), AlignNear, AlignNear, 1, 1},
                    RunCase{"right_centre", "-1,234.5", QRectF(3, 2, 100, 20), AlignFar, AlignCenter, 1, 1},
                    RunCase{"centre_bottom", "2026/12/13", QRectF(3, 2, 100, 20), AlignCenter, AlignFar, 1, 1},
                    RunCase{"fractional_box", "13:45:07", QRectF(10.5, 3.25, 87.3, 19.6), AlignFar, AlignCenter, 1, 1},
                    RunCase{"odd_height", "(42)", QRectF(0, 0, 60, 21), AlignCenter, AlignCenter, 1, 1},
                    RunCase{"inner_space", "1 000 000", QRectF(2, 2, 120, 20), AlignFar, AlignCenter, 1, 1},
                    RunCase{"symbols", "+5% & 3*4:#$!'\"", QRectF(2, 2, 150, 20), AlignNear, AlignCenter, 1, 1},
                    RunCase{"scaled", "98.6", QRectF(3, 2, 60, 15), AlignFar, AlignCenter, 1.5, 1},
                    RunCase{"high_dpi", "0.125", QRectF(3, 2, 100, 20), AlignFar, AlignCenter, 1, 2},
                    RunCase{"high_dpi_fraction", "7/8", QRectF(3.5, 2.5, 99, 21), AlignCenter, AlignCenter, 1, 2},
                    // Wider or taller than the box: cut at the box.
                    RunCase{"cut_right", "346.89004986067512", QRectF(4, 2, 60, 20), AlignFar, AlignCenter, 1, 1},
                    RunCase{"cut_left", "346.89004986067512", QRectF(4.5, 2, 60.5, 20), AlignNear, AlignCenter, 1, 1},
                    RunCase{"cut_centre", "2033-01-21 12:00:00", QRectF(4, 2, 70, 20), AlignCenter, AlignCenter, 1, 1},
                    RunCase{"cut_low_box", "1,234", QRectF(4, 2, 70, 9), AlignNear, AlignCenter, 1, 1},
                    RunCase{"cut_high_dpi", "123456789012", QRectF(4, 2, 50, 20), AlignFar, AlignCenter, 1, 2}),
    [](const testing::TestParamInfo<RunCase> &info) { return std::string(info.param.name); });

// The same font on surfaces of other resolutions is drawn at other pixel sizes; each gets the
// glyphs of its own size, in whichever order they come.
TEST(PlainTextRuns, EachResolutionDrawsAtItsOwnSize)
{
    const QString text = QStringLiteral("12,345.67");
    for (const int dpi : {96, 192, 72, 96}) {
        QImage ours = WhiteSurface(300, 60);
        ours.setDotsPerMeterX(qRound(dpi / 0.0254));
        ours.setDotsPerMeterY(qRound(dpi / 0.0254));
        QImage engine = ours.copy();
        DrawOurs(ours, text, QRectF(2, 2, 290, 50), AlignFar, AlignCenter);
        DrawWithEngine(engine, text, QRectF(2, 2, 290, 50), AlignFar, AlignCenter);
        EXPECT_TRUE(QXTest::MatchesExpected(ours, engine, QStringLiteral("plain_run_dpi_%1").arg(dpi), 0)) << dpi;
    }
}

// Another thread paints with the text engine: the tables' font engines belong to the
// application's thread.
TEST(PlainTextRuns, OtherThreadsShapeTheirTexts)
{
    const QFont &font = TQXFont::Default10()->GetNative();
    const TQXPlainTextRuns *elsewhere = TQXPlainTextRuns::For(font);
    ASSERT_NE(elsewhere, nullptr);
    QImage picture = WhiteSurface(120, 30);
    std::thread worker([&] {
        elsewhere = TQXPlainTextRuns::For(font);
        TQXDrawingContext context(&picture);
        context.DrawText(QStringLiteral("2026"), TQXFont::Default10(), TQXFill::Black(), QRectF(2, 2, 100, 20), AlignNear, AlignCenter);
    });
    worker.join();
    EXPECT_EQ(elsewhere, nullptr);
    EXPECT_FALSE(QXTest::InkBox(picture).isEmpty());
}

// What the table must leave to the text engine.
TEST(PlainTextRuns, LeavesOtherTextsToTheTextEngine)
{
    const QFont &font = TQXFont::Default10()->GetNative();
    const TQXPlainTextRuns *runs = TQXPlainTextRuns::For(font);
    ASSERT_NE(runs, nullptr);
    TQXPlainTextRuns::Layout layout;
    for (const char16_t *text : {u"", u"12a", u"1\t2", u"Ab", u" 12", u"12 ", u"1\n2", u"3\u00A05", u"\u0661\u0662"})
        EXPECT_FALSE(runs->Lay(QStringView(text), layout)) << QString::fromUtf16(text).toStdString();
    EXPECT_TRUE(runs->Lay(u"12:30", layout));
    EXPECT_EQ(layout.glyphs.size(), 5);

    QFont underlined = font;
    underlined.setUnderline(true);
    EXPECT_EQ(TQXPlainTextRuns::For(underlined), nullptr);
}

TEST(PlainTextRuns, TextWiderThanItsBoxStaysInIt)
{
    const QString text = QStringLiteral("123456789012345");
    QImage ours = WhiteSurface(60, 30);
    {
        TQXDrawingContext context(&ours);
        context.DrawText(text, TQXFont::Default10(), TQXFill::Black(), QRectF(5, 5, 30, 20), AlignFar, AlignCenter);
    }
    const QRect ink = QXTest::InkBox(ours);
    EXPECT_GE(ink.left(), 5);
    EXPECT_LE(ink.right(), 34);
}

} // namespace
