#pragma once

#include "DrawingEnums.h"
#include "GraphicsObject.h"

#include <QFont>

#include <memory>

namespace QXGrids {

// A font: family, em size in points and style bits. Text form: "family[,size[,style...]]",
// for example "Tahoma,9" or "Tahoma,9,bold,italic".
//
// The font keeps the family name it was asked for: GetFamilyName() and the text form print it,
// so "Tahoma,9" round-trips on a machine without Tahoma, while drawing and measuring use what
// the font system resolves (the generic sans-serif family when the name is unknown).
class TQXFont : public TQXGraphicsObject {
public:
    // An empty name means the generic sans-serif family. Raises EGdipError (invalid
    // parameter) for a size that is not a positive finite number.
    TQXFont(const QString &familyName, float emSize = 8, TQXFontStyles style = {});

    // Null for an empty text. One field: that family at 8 points; then the size (a float);
    // further fields add "bold", "italic", "underline", "strikeout" (other words are
    // ignored). Raises EConvertError for a size that is no number.
    static std::unique_ptr<TQXFont> CreateFrom(const QString &text);
    // From a QFont: its family, its point size rounded to an integer, its style bits.
    static std::unique_ptr<TQXFont> CreateFrom(const QFont &font);

    // Writes family, integral point size and style into the given font and returns it.
    QFont &ToFont(QFont &font) const;
    QFont ToFont() const;

    const QFont &GetNative() const { return FNative; }
    QString GetFamilyName() const { return FFamilyName; }
    float GetSize() const { return FSize; }
    TQXFontStyles GetStyle() const { return FStyle; }
    // Line height in pixels at 96 dpi, measured once.
    float GetHeight() const;
    QString ToString() const override;

    // The name of the generic sans-serif family as the font system resolves it.
    static QString GenericSansSerifName();

    // Shared, read-only generic sans-serif fonts, created on first use; never free them.
    static TQXFont *Default8();
    static TQXFont *Default9();
    static TQXFont *Default10();
    static TQXFont *Default11();

private:
    QString FFamilyName;
    float FSize;
    TQXFontStyles FStyle;
    QFont FNative;
    mutable float FHeight = -1;
};

} // namespace QXGrids
