#pragma once

// TQXPlainTextRuns: single-line texts of digits and number punctuation laid out without the
// text engine.
//
// Shaping a text costs more than anything else a grid cell draws. Numbers, dates and times are
// written with a handful of characters that, in nearly every font, map to their own glyphs
// side by side: no kerning, no ligatures, no contextual forms. For a font where that holds --
// checked once per font by shaping every pair of those characters and comparing glyphs and
// positions with the table -- such a text is laid out from a table of glyph indexes and
// advances and drawn as one glyph run, with exactly the glyphs and positions shaping gives.
// Any other character, or a font that fails the check, leaves the text to the text engine.

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QStringView>
#include <QVarLengthArray>

#include <array>

namespace QXGrids {

class TQXPlainTextRuns {
public:
    // The characters a table covers.
    static constexpr char16_t kFirst = u' ', kLast = u':';

    // The table of a font as a painter resolved it for its device; nil when the font's texts
    // must be shaped, and on threads other than the application's. Tables live until the
    // application ends; only a bounded number of fonts gets one, later fonts are shaped.
    static const TQXPlainTextRuns *For(const QFont &font);

    struct Layout {
        QVarLengthArray<quint32, 32> glyphs;
        QVarLengthArray<QPointF, 32> positions;  // on the baseline, from x = 0
        qreal width = 0;                         // the advance of the whole text
    };
    // False for a text that must be shaped: empty, with a character outside the table, or
    // starting or ending with a space (line layout treats those apart).
    bool Lay(QStringView text, Layout &out) const;

    const QRawFont &RawFont() const { return FRawFont; }
    qreal Ascent() const { return FAscent; }
    qreal Height() const { return FHeight; }  // one line: ascent and descent

private:
    explicit TQXPlainTextRuns(const QFont &font);
    // Shapes every pair of covered characters; false when one differs from the table.
    bool Verify(const QFont &font) const;

    struct Glyph {
        quint32 index = 0;  // 0: the font has no glyph; such texts are shaped (font fallback)
        qreal advance = 0;
    };
    QRawFont FRawFont;
    std::array<Glyph, kLast - kFirst + 1> FGlyphs{};
    qreal FAscent = 0, FHeight = 0;
    bool FUsable = false;
};

} // namespace QXGrids
