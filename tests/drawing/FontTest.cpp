/*
 * Checks the font text form and its QFont links. TQXFont::CreateFrom parses "family,size,styles"
 * text, and the tests expect the parsed family, size and style bits, the printed text, and a
 * print–parse–print round trip that gives the same text. Further tests cover empty and bad input
 * and the exception each bad size raises. They also cover the generic sans-serif fallback for
 * unknown or blank names, the shared default fonts, line height at 96 dpi, native styles, the
 * 32-character name cut, and conversion to and from QFont.
 */
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/drawing/Font.h>
#include <qxgrids/drawing/GdipError.h>

#include <QFontInfo>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

// One parse case: the text given to CreateFrom, the family, size and style bits expected back, and
// the exact text ToString must print; name labels the test through ByCaseName.
struct FontCase {
    const char *name;
    const char *text;
    const char *family;
    float size;
    int style;
    const char *printed;
};

class FontText : public testing::TestWithParam<FontCase> {};

TEST_P(FontText, ParsesAndPrints)
{
    // ASSERT on the next line rather than EXPECT, because every later line dereferences font and a
    // null result would crash instead of failing.
    const FontCase &c = GetParam();
    const auto font = TQXFont::CreateFrom(QString::fromUtf8(c.text));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetFamilyName(), QString::fromUtf8(c.family));
    EXPECT_EQ(font->GetSize(), c.size);
    // Compared as int so the table can hold OR'ed flags such as FontBold | FontItalic, and 0 for
    // regular.
    EXPECT_EQ(int(font->GetStyle()), c.style);
    EXPECT_EQ(font->ToString(), QString::fromUtf8(c.printed));
    // The printed form must be a fixed point: "Tahoma,9, strikeout ,underline,bold" prints
    // "Tahoma,9,bold,underline,strikeout", and parsing that prints it again unchanged.
    EXPECT_EQ(TQXFont::CreateFrom(font->ToString())->ToString(), font->ToString());
}

// The cases show the text rules: blanks around parts are trimmed, a missing size gives 8 points,
// style words match in any case, print lowercase in the order bold, italic, underline, strikeout,
// unknown words are dropped, and a family name is kept as written even when no such family exists.
INSTANTIATE_TEST_SUITE_P(
    Texts, FontText,
    testing::Values(FontCase{"family only is 8 points", "Tahoma", "Tahoma", 8, 0, "Tahoma,8"},
                    FontCase{"family and size", " Tahoma , 9 ", "Tahoma", 9, 0, "Tahoma,9"},
                    FontCase{"styles any case", "Tahoma,9,Bold,ITALIC", "Tahoma", 9, FontBold | FontItalic,
                             "Tahoma,9,bold,italic"},
                    FontCase{"styles print in fixed order", "Tahoma,9, strikeout ,underline,bold", "Tahoma", 9,
                             FontBold | FontUnderline | FontStrikeout, "Tahoma,9,bold,underline,strikeout"},
                    FontCase{"unknown words ignored", "Tahoma,10.5,heavy", "Tahoma", 10.5f, 0, "Tahoma,10.5"},
                    FontCase{"unknown family keeps its name", "NoSuchFamily,9", "NoSuchFamily", 9, 0,
                             "NoSuchFamily,9"},
                    FontCase{"installed family", "NanumGothic,11,bold", "NanumGothic", 11, FontBold,
                             "NanumGothic,11,bold"}),
    QXTest::ByCaseName());

// A null string yields no font at all rather than an exception or a default font.
TEST(Font, EmptyTextIsNoFont) { EXPECT_EQ(TQXFont::CreateFrom(QString()), nullptr); }

TEST(Font, BadSizeRaises)
{
    // A size that is not a number, or is missing after the comma, is a conversion error; a number
    // that is not positive is a graphics error instead.
    EXPECT_THROW(TQXFont::CreateFrom(QStringLiteral("Tahoma,large")), EConvertError);
    EXPECT_THROW(TQXFont::CreateFrom(QStringLiteral("Tahoma,")), EConvertError);
    // A try block rather than EXPECT_THROW so the caught error's status can be checked;
    // ADD_FAILURE marks the case where nothing was thrown.
    try {
        TQXFont::CreateFrom(QStringLiteral("Tahoma,0"));
        ADD_FAILURE();
    } catch (const EGdipError &e) {
        EXPECT_EQ(e.GetStatus(), TGPStatus::InvalidParameter);
    }
    EXPECT_THROW(TQXFont::CreateFrom(QStringLiteral("Tahoma,-3")), EGdipError);
    // Beyond single precision: an overflow, not an infinite size that would print as "INF".
    EXPECT_THROW(TQXFont::CreateFrom(QStringLiteral("Tahoma,1e39")), EOverflow);
}

TEST(Font, UnknownFamiliesDrawWithTheGenericSansSerif)
{
    const QString generic = TQXFont::GenericSansSerifName();
    EXPECT_FALSE(generic.isEmpty());
    // QFontInfo reports the family Qt actually resolved, so an unknown name draws with the generic
    // family even though GetFamilyName still returns "NoSuchFamily", as the parse cases show.
    EXPECT_EQ(QFontInfo(TQXFont(QStringLiteral("NoSuchFamily"), 9).GetNative()).family(), generic);
    EXPECT_EQ(QFontInfo(TQXFont(QStringLiteral("NanumGothic"), 9).GetNative()).family(), QStringLiteral("NanumGothic"));
    // An empty name is the generic family itself.
    const auto blank = TQXFont::CreateFrom(QStringLiteral(" ,9"));
    // After trimming, the blank family becomes the generic name, never an empty string; the shared
    // 10-point default uses the same family.
    EXPECT_EQ(blank->GetFamilyName(), generic);
    EXPECT_EQ(TQXFont::Default10()->GetFamilyName(), generic);
}

TEST(Font, ConstantsAreGenericRegularFonts)
{
    // Default8 to Default11 must be 8 + i points for i = 0..3, all with no style bits.
    const TQXFont *fonts[] = {TQXFont::Default8(), TQXFont::Default9(), TQXFont::Default10(), TQXFont::Default11()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fonts[i]->GetSize(), float(8 + i));
        EXPECT_EQ(int(fonts[i]->GetStyle()), 0);
    }
    // Repeated calls return the same pointer, so each default is one shared instance.
    EXPECT_EQ(TQXFont::Default9(), TQXFont::Default9());
}

TEST(Font, LineHeightIsMeasuredAt96Dpi)
{
    const TQXFont small(QStringLiteral("DejaVu Sans"), 9);
    const TQXFont large(QStringLiteral("DejaVu Sans"), 18);
    // 9 points are 12 pixels at 96 dpi; the line spacing is a little more.
    EXPECT_GT(small.GetHeight(), 12.0f);
    EXPECT_LT(small.GetHeight(), 16.0f);
    // Doubling the point size must roughly double the height, within 2 pixels, and repeated reads
    // must agree exactly.
    EXPECT_NEAR(large.GetHeight(), 2 * small.GetHeight(), 2.0f);
    EXPECT_EQ(small.GetHeight(), small.GetHeight());
}

TEST(Font, NativeStylesAndLongNames)
{
    const TQXFont font(QStringLiteral("DejaVu Sans"), 9, FontBold | FontItalic | FontUnderline | FontStrikeout);
    EXPECT_TRUE(font.GetNative().bold());
    EXPECT_TRUE(font.GetNative().italic());
    EXPECT_TRUE(font.GetNative().underline());
    EXPECT_TRUE(font.GetNative().strikeOut());
    EXPECT_EQ(font.GetNative().pointSizeF(), 9.0);
    // A 40-character family name keeps only its first 32 characters.
    EXPECT_EQ(TQXFont(QString(40, u'x'), 9).GetFamilyName().size(), 32);
    // Cut right after a blank: the blank goes too, so the text form reads back the same.
    const auto cut = TQXFont::CreateFrom(QString(31, u'x') + QStringLiteral(" yz,9"));
    // 31 x's plus " yz" cut at 32 characters would end in the blank; dropping it leaves exactly 31
    // x's, so the printed text parses back to the same name.
    EXPECT_EQ(cut->GetFamilyName(), QString(31, u'x'));
    EXPECT_EQ(TQXFont::CreateFrom(cut->ToString())->ToString(), cut->ToString());
}

TEST(Font, ToAndFromQFont)
{
    const TQXFont font(QStringLiteral("Tahoma"), 9.4f, FontBold);
    const QFont q = font.ToFont();
    EXPECT_EQ(q.family(), QStringLiteral("Tahoma"));
    // The integer point size reads 9 for the 9.4 given, and the bold flag carries over.
    EXPECT_EQ(q.pointSize(), 9);
    EXPECT_TRUE(q.bold());
    QFont source(QStringLiteral("NanumGothic"));
    source.setPointSizeF(10.6);
    source.setItalic(true);
    // Taken from a QFont, 10.6 points prints as 11; italic is kept, and no bold is printed for the
    // regular weight.
    EXPECT_EQ(TQXFont::CreateFrom(source)->ToString(), QStringLiteral("NanumGothic,11,italic"));
}

} // namespace
