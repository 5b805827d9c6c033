#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

namespace QXGrids {

// A 32-bit ARGB colour: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7. Alpha 255 is
// opaque. Converts implicitly to and from the packed value, so colours compare as integers.
//
// Text form: "#" and 8 upper-case hex digits ("#FFE5E5E5"). Parse() reads the stored format,
// quirks included: 1 to 6 hex digits are a zero-padded number with opaque alpha ("#F00" is
// "#FF000F00", not a shorthand), 7 digits keep alpha from the number, and a plain decimal is the
// packed value itself ("16777215" is "#00FFFFFF").
struct TQXColor {
    quint32 FArgb = 0;

    constexpr TQXColor() = default;
    constexpr TQXColor(quint32 argb) : FArgb(argb) {}
    constexpr TQXColor(TQXColor color, quint8 alpha) : FArgb((color.FArgb & 0x00FFFFFFu) | (quint32(alpha) << 24)) {}
    constexpr TQXColor(quint8 r, quint8 g, quint8 b) : FArgb(MakeARGB(255, r, g, b)) {}
    constexpr TQXColor(quint8 a, quint8 r, quint8 g, quint8 b) : FArgb(MakeARGB(a, r, g, b)) {}

    // A form colour: lowest byte red, then green, then blue; its high byte (system colour
    // codes) is ignored.
    static constexpr TQXColor CreateFromColor(qint32 color, quint8 alpha = 255)
    {
        const quint32 c = quint32(color);
        return TQXColor(alpha, quint8(c), quint8(c >> 8), quint8(c >> 16));
    }
    // The Windows colour reference layout (red in bits 0-7), opaque.
    static constexpr TQXColor CreateFromColorRef(quint32 colorRef) { return CreateFromColor(qint32(colorRef)); }
    static constexpr quint32 MakeARGB(quint8 a, quint8 r, quint8 g, quint8 b)
    {
        return (quint32(a) << 24) | (quint32(r) << 16) | (quint32(g) << 8) | quint32(b);
    }
    static TQXColor FromQColor(const QColor &color) { return TQXColor(quint32(color.rgba())); }

    constexpr operator quint32() const { return FArgb; }
    QColor ToQColor() const { return QColor::fromRgba(FArgb); }

    // Opaque black, or the given value, in place.
    void Initialize() { FArgb = 0xFF000000u; }
    void Initialize(quint32 argb) { FArgb = argb; }
    void Initialize(quint8 r, quint8 g, quint8 b) { FArgb = MakeARGB(255, r, g, b); }
    void Initialize(quint8 a, quint8 r, quint8 g, quint8 b) { FArgb = MakeARGB(a, r, g, b); }
    void InitializeFromColorRef(quint32 colorRef) { *this = CreateFromColorRef(colorRef); }

    constexpr quint8 GetAlpha() const { return quint8(FArgb >> 24); }
    constexpr quint8 GetRed() const { return quint8(FArgb >> 16); }
    constexpr quint8 GetGreen() const { return quint8(FArgb >> 8); }
    constexpr quint8 GetBlue() const { return quint8(FArgb); }
    void SetAlpha(quint8 value) { SetByte(24, value); }
    void SetRed(quint8 value) { SetByte(16, value); }
    void SetGreen(quint8 value) { SetByte(8, value); }
    void SetBlue(quint8 value) { SetByte(0, value); }
    // Reading drops alpha; writing makes the colour opaque.
    constexpr quint32 GetColorRef() const { return quint32(GetRed()) | (quint32(GetGreen()) << 8) | (quint32(GetBlue()) << 16); }
    void SetColorRef(quint32 colorRef) { InitializeFromColorRef(colorRef); }

    // Raises EConvertError ("'red' is not a valid integer value") for text that is no number.
    static TQXColor Parse(const QString &text);
    QString ToString() const;

private:
    void SetByte(int shift, quint8 value) { FArgb = (FArgb & ~(0xFFu << shift)) | (quint32(value) << shift); }
};

} // namespace QXGrids
