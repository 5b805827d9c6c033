/*
 * Holds a font as its requested family name, em size and style bits, alongside a native QFont that
 * does the drawing and measuring and falls back to the generic sans-serif family. The text form is
 * read by CreateFrom and written by ToString through one style-word table, so both use the same
 * words. GetHeight measures the native font once, on the 96-dpi measuring surface, and caches the
 * result in a mutable field.
 */
#include "Font.h"

#include "GdipError.h"
#include "MeasuringSurface.h"
#include "TextForms_p.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <cmath>

namespace QXGrids {

using namespace Drawing_p;

namespace {

// The constructor cuts longer names to this many characters and then trims them, so a 40-character
// name keeps its first 32 characters minus any trailing blanks.
constexpr int kMaxFamilyName = 32;  // the original platform's face name limit

// Style words of the text form, in printing order.
struct StyleWord {
    TQXFontStyle Style;
    QLatin1String Word;
};
// ToString walks this table in order whatever order the words were parsed in, so
// "Tahoma,9,italic,bold" prints as "Tahoma,9,bold,italic".
const StyleWord kStyleWords[] = {
    {FontBold, QLatin1String("bold")},
    {FontItalic, QLatin1String("italic")},
    {FontUnderline, QLatin1String("underline")},
    {FontStrikeout, QLatin1String("strikeout")},
};

// Asks only for the generic family; it gives the resolved generic name and is the starting point
// of every native font.
QFont GenericSansSerif()
{
    QFont font;
    font.setFamilies({QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

QString TQXFont::GenericSansSerifName()
{
    // Resolved on the first call and kept as a static, so later calls return the same name.
    static const QString name = QFontInfo(GenericSansSerif()).family();
    return name;
}

TQXFont::TQXFont(const QString &familyName, float emSize, TQXFontStyles style)
    : FFamilyName(familyName.isEmpty() ? GenericSansSerifName()
                  // A cut name loses the blanks it may now end with, so that it prints as it parses.
                  : familyName.size() > kMaxFamilyName ? familyName.left(kMaxFamilyName).trimmed()
                                                       : familyName)
    , FSize(emSize)
    , FStyle(style)
    , FNative(GenericSansSerif())
{
    // NaN, infinities, zero and negative sizes all fail this test, for example 0 or -3.
    if (!(std::isfinite(emSize) && emSize > 0))
        throw EGdipError(TGPStatus::InvalidParameter);
    // Unknown families fall back to the generic one rather than to whatever matches best.
    FNative.setFamilies({FFamilyName, QStringLiteral("sans-serif")});
    // The native font keeps the exact float size, while ToFont rounds to whole points.
    FNative.setPointSizeF(qreal(emSize));
    FNative.setBold(style.testFlag(FontBold));
    FNative.setItalic(style.testFlag(FontItalic));
    FNative.setUnderline(style.testFlag(FontUnderline));
    FNative.setStrikeOut(style.testFlag(FontStrikeout));
}

std::unique_ptr<TQXFont> TQXFont::CreateFrom(const QString &text)
{
    const QStringList fields = SplitFields(text);
    // A text that splits into no fields gives null rather than an error.
    if (fields.isEmpty())
        return nullptr;
    const QString family = fields[0].trimmed();
    // A missing size gives 8; a blank first field such as ",9" reaches the constructor empty and
    // becomes the generic family.
    const float size = fields.size() >= 2 ? ParseSingle(fields[1].trimmed()) : 8.0f;
    TQXFontStyles style;
    for (qsizetype i = 2; i < fields.size(); ++i) {
        const QString word = fields[i].trimmed();
        for (const StyleWord &s : kStyleWords) {
            // Matching ignores case, a repeated word just sets its bit again, and unknown words
            // add nothing.
            if (word.compare(s.Word, Qt::CaseInsensitive) == 0)
                style |= s.Style;
        }
    }
    // The constructor can still throw here, for example for "Arial,0".
    return std::make_unique<TQXFont>(family, size, style);
}

std::unique_ptr<TQXFont> TQXFont::CreateFrom(const QFont &font)
{
    TQXFontStyles style;
    style.setFlag(FontBold, font.bold());
    style.setFlag(FontItalic, font.italic());
    style.setFlag(FontUnderline, font.underline());
    style.setFlag(FontStrikeout, font.strikeOut());
    // The point size is rounded to the nearest integer, halves away from zero (9.5 gives 10), and
    // a result of zero or less makes the constructor throw.
    return std::make_unique<TQXFont>(font.family(), float(std::lround(font.pointSizeF())), style);
}

QFont &TQXFont::ToFont(QFont &font) const
{
    font.setFamily(FFamilyName);
    // Never below 1 point: 0.4 gives 1 and 8.5 gives 9. Only the single family name is set,
    // without the sans-serif fallback the native font carries.
    font.setPointSize(std::max(1, int(std::lround(FSize))));
    font.setBold(FStyle.testFlag(FontBold));
    font.setItalic(FStyle.testFlag(FontItalic));
    font.setUnderline(FStyle.testFlag(FontUnderline));
    font.setStrikeOut(FStyle.testFlag(FontStrikeout));
    return font;
}

QFont TQXFont::ToFont() const
{
    // Starts from a default QFont, so every property ToFont does not set keeps its default.
    QFont font;
    return ToFont(font);
}

float TQXFont::GetHeight() const
{
    // A negative value means not yet measured; the const getter fills the mutable cache from the
    // native font.
    if (FHeight < 0)
        FHeight = float(QFontMetricsF(FNative, TQXMeasuringSurface::Device()).lineSpacing());
    return FHeight;
}

QString TQXFont::ToString() const
{
    // The size goes through FormatNumber, followed by each set style word in table order.
    QString text = FFamilyName + QLatin1Char(',') + FormatNumber(double(FSize));
    for (const StyleWord &s : kStyleWords) {
        if (FStyle.testFlag(s.Style))
            text += QLatin1Char(',') + s.Word;
    }
    return text;
}

// Created with new and never deleted, so the pointers stay valid through static destruction; the
// empty name selects the generic family.
TQXFont *TQXFont::Default8() { static TQXFont *const f = new TQXFont(QString(), 8); return f; }
TQXFont *TQXFont::Default9() { static TQXFont *const f = new TQXFont(QString(), 9); return f; }
TQXFont *TQXFont::Default10() { static TQXFont *const f = new TQXFont(QString(), 10); return f; }
TQXFont *TQXFont::Default11() { static TQXFont *const f = new TQXFont(QString(), 11); return f; }

} // namespace QXGrids
