#include "PlainTextRuns_p.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QTextLayout>
#include <QThread>

#include <memory>
#include <utility>

namespace QXGrids {

namespace {

constexpr int kMaxFonts = 64;

// Fonts that compare equal may be resolved for devices of different resolutions, which draw
// them at different pixel sizes: the key holds the size as well.
using FontKey = std::pair<QFont, qint64>;

// The tables by font (nil for a font that has none). They are freed with the application,
// while the font engines they hold still exist, and never earlier, so a table found stays
// valid for the caller.
struct Tables {
    QMutex mutex;
    QHash<FontKey, std::shared_ptr<const TQXPlainTextRuns>> byFont;
};

Tables &AllTables()
{
    static Tables *const tables = [] {
        auto *t = new Tables;
        qAddPostRoutine([] {
            QMutexLocker lock(&AllTables().mutex);
            AllTables().byFont.clear();
        });
        return t;
    }();
    return *tables;
}

// Line layout also decides the line's height and the glyphs' place on it.
struct Shaped {
    QList<QGlyphRun> runs;
    qreal ascent = 0, height = 0;
};

Shaped Shape(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Shaped shaped;
    if (!line.isValid())
        return shaped;
    shaped.runs = layout.glyphRuns();
    shaped.ascent = line.ascent();
    shaped.height = line.ascent() + line.descent();
    return shaped;
}

} // namespace

const TQXPlainTextRuns *TQXPlainTextRuns::For(const QFont &font)
{
    // Decorations are drawn by the text engine; spacing changes positions the table ignores.
    if (font.underline() || font.overline() || font.strikeOut() || font.letterSpacing() != 0
        || font.wordSpacing() != 0 || font.capitalization() != QFont::MixedCase)
        return nullptr;
    // Font engines belong to the thread that made them, so the tables serve the application's
    // own thread; painting elsewhere (an export in a worker) shapes its texts.
    if (QCoreApplication::instance() == nullptr || QThread::currentThread() != QCoreApplication::instance()->thread())
        return nullptr;
    const FontKey key(font, qRound64(QFontMetricsF(font).height() * 64));
    Tables &tables = AllTables();
    QMutexLocker lock(&tables.mutex);
    auto found = tables.byFont.constFind(key);
    if (found != tables.byFont.constEnd())
        return found.value().get();
    if (tables.byFont.size() >= kMaxFonts)
        return nullptr;
    std::shared_ptr<const TQXPlainTextRuns> table(new TQXPlainTextRuns(font));
    if (!table->FUsable)
        table.reset();
    tables.byFont.insert(key, table);
    return table.get();
}

TQXPlainTextRuns::TQXPlainTextRuns(const QFont &font)
{
    const Shaped zero = Shape(QStringLiteral("0"), font);
    if (zero.runs.size() != 1)
        return;
    // The font the text engine picks for these characters, as the engine resolved it.
    FRawFont = zero.runs.first().rawFont();
    if (!FRawFont.isValid())
        return;
    FAscent = zero.ascent;
    FHeight = zero.height;
    for (char16_t c = kFirst; c <= kLast; ++c) {
        const QList<quint32> index = FRawFont.glyphIndexesForString(QString(QChar(c)));
        if (index.size() != 1 || index.first() == 0)
            continue;
        const QList<QPointF> advance = FRawFont.advancesForGlyphIndexes(index);
        FGlyphs[c - kFirst] = Glyph{index.first(), advance.isEmpty() ? 0 : advance.first().x()};
    }
    FUsable = Verify(font);
}

bool TQXPlainTextRuns::Verify(const QFont &font) const
{
    const auto same = [](qreal a, qreal b) { return qAbs(a - b) < 1e-6; };
    for (char16_t a = kFirst; a <= kLast; ++a) {
        const Glyph &first = FGlyphs[a - kFirst];
        if (first.index == 0)
            continue;
        for (char16_t b = kFirst; b <= kLast; ++b) {
            const Glyph &second = FGlyphs[b - kFirst];
            if (second.index == 0)
                continue;
            const Shaped shaped = Shape(QString(QChar(a)) + QChar(b), font);
            if (shaped.runs.size() != 1 || shaped.runs.first().rawFont() != FRawFont)
                return false;
            const QGlyphRun &run = shaped.runs.first();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> at = run.positions();
            if (glyphs.size() != 2 || at.size() != 2 || glyphs[0] != first.index || glyphs[1] != second.index
                || !same(at[0].x(), 0) || !same(at[1].x(), first.advance) || !same(at[0].y(), at[1].y())
                || !same(at[0].y(), FAscent) || !same(shaped.ascent, FAscent) || !same(shaped.height, FHeight))
                return false;
        }
    }
    return true;
}

bool TQXPlainTextRuns::Lay(QStringView text, Layout &out) const
{
    if (text.isEmpty() || text.front() == u' ' || text.back() == u' ')
        return false;
    out.glyphs.resize(text.size());
    out.positions.resize(text.size());
    qreal x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < kFirst || c > kLast)
            return false;
        const Glyph &glyph = FGlyphs[c - kFirst];
        if (glyph.index == 0)
            return false;
        out.glyphs[i] = glyph.index;
        out.positions[i] = QPointF(x, 0);
        x += glyph.advance;
    }
    out.width = x;
    return true;
}

} // namespace QXGrids
