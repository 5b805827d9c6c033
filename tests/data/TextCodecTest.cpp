/*
 * Tests the text codec that turns file bytes into text and back, built from an encoding and, for
 * ANSI, a code page name. A parameterized suite round-trips one text per encoding. The other tests
 * check byte order marks, decoding errors that name the file and encoding, and characters an
 * encoding cannot hold.
 */
#include "support/Errors.h"
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/FileDataProvider.h>

#include <gtest/gtest.h>

#include <functional>

using namespace QXGrids;

namespace {

using QXTest::ErrorOf;

// Builds a codec from its two fields; the code page defaults to empty.
TQXTextCodec Codec(TQXFileEncoding encoding, const QString &ansi = QString())
{
    TQXTextCodec codec;
    codec.Encoding = encoding;
    codec.AnsiCodePage = ansi;
    return codec;
}

struct RoundTrip {
    const char *name;
    TQXFileEncoding encoding;
    const char *ansi;
    QString text;
    QByteArray bytes;
};

class CodecRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(CodecRoundTrip, EncodesAndDecodes)
{
    const RoundTrip &c = GetParam();
    const TQXTextCodec codec = Codec(c.encoding, QString::fromLatin1(c.ansi));
    EXPECT_EQ(codec.Encode(c.text), c.bytes);
    // The second argument is the file name that decoding errors quote, as the invalid-bytes test
    // shows.
    EXPECT_EQ(codec.Decode(c.bytes, "f"), c.text);
}

const QString kKorean = QString::fromUtf8("가,나");

INSTANTIATE_TEST_SUITE_P(
    Encodings, CodecRoundTrip,
    testing::Values(RoundTrip{"utf8", EncodingUTF8, "", kKorean, QByteArray("\xea\xb0\x80,\xeb\x82\x98")},
                    RoundTrip{"utf16le", EncodingUnicode, "", "a,b", QByteArray("a\0,\0b\0", 6)},
                    RoundTrip{"utf16be", EncodingBigEndianUnicode, "", "a,b", QByteArray("\0a\0,\0b", 6)},
                    RoundTrip{"ascii", EncodingASCII, "", "a,b", QByteArray("a,b")},
                    RoundTrip{"utf7", EncodingUTF7, "", "a+b", QByteArray("a+-b")},
                    RoundTrip{"cp949", EncodingANSI, "CP949", kKorean, QByteArray("\xb0\xa1,\xb3\xaa")},
                    RoundTrip{"euckr", EncodingANSI, "EUC-KR", kKorean, QByteArray("\xb0\xa1,\xb3\xaa")},
                    RoundTrip{"locale", EncodingDefault, "", "a,b", QByteArray("a,b")}),
    QXTest::ByCaseName());

TEST(TextCodec, ByteOrderMarksAreSkippedWhenReading)
{
    EXPECT_EQ(Codec(EncodingUTF8).Decode("\xef\xbb\xbfx", "f"), "x");
    // The byte order mark is FF FE for little-endian and FE FF for big-endian UTF-16.
    EXPECT_EQ(Codec(EncodingUnicode).Decode(QByteArray("\xff\xfex\0", 4), "f"), "x");
    EXPECT_EQ(Codec(EncodingBigEndianUnicode).Decode(QByteArray("\xfe\xff\0x", 4), "f"), "x");
}

TEST(TextCodec, InvalidBytesAreErrorsNotReplacements)
{
    const struct {
        TQXFileEncoding encoding;
        const char *ansi;
        QByteArray bytes;
        const char *name;
    } cases[] = {{EncodingUTF8, "", QByteArray("a\xff"), "UTF-8"},
                 {EncodingUTF8, "", QByteArray("a\xea\xb0"), "UTF-8"},  // cut short at the end
                 {EncodingASCII, "", QByteArray("a\xc3\xa9"), "US-ASCII"},
                 {EncodingUnicode, "", QByteArray("a\0b", 3), "UTF-16LE"},
                 {EncodingANSI, "CP949", QByteArray("\xb0\xa1\xff\xff"), "CP949"}};
    for (const auto &c : cases)
        EXPECT_EQ(ErrorOf([&] { Codec(c.encoding, c.ansi).Decode(c.bytes, "data.csv"); }),
                  QStringLiteral("The file data.csv is not valid %1 text").arg(c.name))
            << c.name;
}

TEST(TextCodec, UnrepresentableCharactersAreErrors)
{
    // These checks only require that some error is raised, not its wording.
    EXPECT_NE(ErrorOf([] { Codec(EncodingASCII).Encode(QString::fromUtf8("é")); }), "no error");
    EXPECT_NE(ErrorOf([] { Codec(EncodingANSI, "CP949").Encode(QString::fromUtf8("\xf0\x9f\x98\x80")); }), "no error");
    // An unknown code page fails even when the bytes are plain ASCII.
    EXPECT_EQ(ErrorOf([] { Codec(EncodingANSI, "no-such-code-page").Decode("x", "f"); }),
              "Unknown encoding: no-such-code-page");
}

} // namespace
