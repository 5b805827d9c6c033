// The lexer: every token kind with its text and position, string literals, the end of the
// text, and the dispatch of every UTF-16 code unit.
#include "support/Printing.h"

#include <qxgrids/expressions/ExpressionLexer.h>

#include <gtest/gtest.h>

#include <QStringList>

using namespace QXGrids;

namespace {

// "Kind 'text' Y:X" per token, up to the end of the text.
QStringList Lex(const QString &text)
{
    // Feeds the whole text to one lexer and calls Next until a token of length zero appears, which
    // is how the end shows. Y is the zero-based line and X the zero-based column, counted in
    // UTF-16 code units.
    TQXExpressionLexer lexer;
    lexer.SetOrigin(text);
    QStringList tokens;
    for (;;) {
        lexer.Next();
        if (lexer.GetTokenLen() == 0)
            break;
        const TQXTokenPos pos = lexer.GetTokenLoc();
        tokens << QStringLiteral("%1 '%2' %3:%4")
                      .arg(TokenKindName(lexer.GetTokenId()), lexer.GetToken())
                      .arg(pos.Y)
                      .arg(pos.X);
    }
    // At the end the kind is TokenUnknown with length zero, unlike an unknown character, which has
    // length one.
    EXPECT_EQ(lexer.GetTokenId(), TokenUnknown) << "the end reads as an unknown token";
    return tokens;
}

// One text and the tokens Lex must return for it, in order.
struct LexCase {
    const char *name;
    const char16_t *text;
    QStringList tokens;
};
void PrintTo(const LexCase &c, std::ostream *os) { *os << c.name; }

class LexerTokens : public testing::TestWithParam<LexCase> {};

TEST_P(LexerTokens, GivesKindsTextsAndPositions)
{
    EXPECT_EQ(Lex(QString::fromUtf16(GetParam().text)), GetParam().tokens);
}

// The longest operator wins ("<>" before "<"). Keywords match in any case but only as whole words,
// so "ands" is an identifier. Units from U+F8F8 up count as letters; é and Hangul do not. CRLF is
// one break token; each break adds one to Y and resets X. LF then CR is two breaks. Units 1 to
// 0x20 other than CR and LF form one blank run. E joins a number without a sign and makes no
// float. A number stops before "..", but "1.2.3" is one float.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LexerTokens,
    testing::Values(
        LexCase{"operators and punctuation", u"/*-+,=()[]",
                {"TokenSlash '/' 0:0", "TokenStar '*' 0:1", "TokenMinus '-' 0:2", "TokenPlus '+' 0:3",
                 "TokenComma ',' 0:4", "TokenEqual '=' 0:5", "TokenRoundOpen '(' 0:6",
                 "TokenRoundClose ')' 0:7", "TokenBracketOpen '[' 0:8", "TokenBracketClose ']' 0:9"}},
        LexCase{"relational operators", u"> >= < <= <><",
                {"TokenGreater '>' 0:0", "TokenSpace ' ' 0:1", "TokenGreaterEqual '>=' 0:2", "TokenSpace ' ' 0:4",
                 "TokenLower '<' 0:5", "TokenSpace ' ' 0:6", "TokenLowerEqual '<=' 0:7", "TokenSpace ' ' 0:9",
                 "TokenNotEqual '<>' 0:10", "TokenLower '<' 0:12"}},
        LexCase{"keywords in any case", u"and IN Not DIV mod Shl shR OR xor",
                {"TokenAnd 'and' 0:0", "TokenSpace ' ' 0:3", "TokenIn 'IN' 0:4", "TokenSpace ' ' 0:6",
                 "TokenNot 'Not' 0:7", "TokenSpace ' ' 0:10", "TokenDiv 'DIV' 0:11", "TokenSpace ' ' 0:14",
                 "TokenMod 'mod' 0:15", "TokenSpace ' ' 0:18", "TokenShl 'Shl' 0:19", "TokenSpace ' ' 0:22",
                 "TokenShr 'shR' 0:23", "TokenSpace ' ' 0:26", "TokenOr 'OR' 0:27", "TokenSpace ' ' 0:29",
                 "TokenXor 'xor' 0:30"}},
        LexCase{"identifiers with digits, underscores and high letters", u"_a1 ands x\uF8F8y \uFFFF",
                {"TokenIdentifier '_a1' 0:0", "TokenSpace ' ' 0:3", "TokenIdentifier 'ands' 0:4",
                 "TokenSpace ' ' 0:8", "TokenIdentifier 'x\uF8F8y' 0:9", "TokenSpace ' ' 0:12",
                 "TokenIdentifier '\uFFFF' 0:13"}},
        LexCase{"accented letters and Hangul are not identifier characters", u"caf\u00E9\uAC00",
                {"TokenIdentifier 'caf' 0:0", "TokenUnknown '\u00E9' 0:3", "TokenUnknown '\uAC00' 0:4"}},
        LexCase{"line breaks CR LF and CRLF count lines", u"a\r\nb\rc\nd",
                {"TokenIdentifier 'a' 0:0", "TokenCRLF '\r\n' 0:1", "TokenIdentifier 'b' 1:0", "TokenCRLF '\r' 1:1",
                 "TokenIdentifier 'c' 2:0", "TokenCRLF '\n' 2:1", "TokenIdentifier 'd' 3:0"}},
        LexCase{"LF CR is two line breaks", u"\n\rx", {"TokenCRLF '\n' 0:0", "TokenCRLF '\r' 1:0", "TokenIdentifier 'x' 2:0"}},
        LexCase{"a run of blanks is one token", u"\u0001\t \u000B\u000C\u001F x",
                {"TokenSpace '\u0001\t \u000B\u000C\u001F ' 0:0", "TokenIdentifier 'x' 0:7"}},
        LexCase{"integers and floats", u"12 1.5 $1f $ 7.",
                {"TokenIntegerConst '12' 0:0", "TokenSpace ' ' 0:2", "TokenFloat '1.5' 0:3", "TokenSpace ' ' 0:6",
                 "TokenIntegerConst '$1f' 0:7", "TokenSpace ' ' 0:10", "TokenIntegerConst '$' 0:11",
                 "TokenSpace ' ' 0:12", "TokenFloat '7.' 0:13"}},
        LexCase{"E is taken into a number but makes no float and takes no sign", u"1e5 2.5E3 1e-5",
                {"TokenIntegerConst '1e5' 0:0", "TokenSpace ' ' 0:3", "TokenFloat '2.5E3' 0:4", "TokenSpace ' ' 0:9",
                 "TokenIntegerConst '1e' 0:10", "TokenMinus '-' 0:12", "TokenIntegerConst '5' 0:13"}},
        LexCase{"a number ends before ..", u"1..5 1.2.3",
                {"TokenIntegerConst '1' 0:0", "TokenDotDot '..' 0:1", "TokenIntegerConst '5' 0:3",
                 "TokenSpace ' ' 0:4", "TokenFloat '1.2.3' 0:5"}},
        LexCase{"hex digits end the $ form", u"$FFg", {"TokenIntegerConst '$FF' 0:0", "TokenIdentifier 'g' 0:3"}},
        LexCase{"points", u". .. ...",
                {"TokenPoint '.' 0:0", "TokenSpace ' ' 0:1", "TokenDotDot '..' 0:2", "TokenSpace ' ' 0:4",
                 "TokenDotDot '..' 0:5", "TokenPoint '.' 0:7"}},
        LexCase{"string literals in both quotes", u"'a b' \"c'd\"",
                {"TokenStringConst ''a b'' 0:0", "TokenSpace ' ' 0:5", "TokenStringConst '\"c'd\"' 0:6"}},
        LexCase{"empty literals and doubled delimiters", u"''\"\"'it''s'",
                {"TokenStringConst '''' 0:0", "TokenStringConst '\"\"' 0:2", "TokenStringConst ''it''s'' 0:4"}},
        LexCase{"symbols one per token", u"!%&:;?@\\^~`",
                {"TokenSymbol '!' 0:0", "TokenSymbol '%' 0:1", "TokenSymbol '&' 0:2", "TokenSymbol ':' 0:3",
                 "TokenSymbol ';' 0:4", "TokenSymbol '?' 0:5", "TokenSymbol '@' 0:6", "TokenSymbol '\\' 0:7",
                 "TokenSymbol '^' 0:8", "TokenSymbol '~' 0:9", "TokenSymbol '`' 0:10"}},
        LexCase{"unknown characters one per token", u"#{}|\u007F\uF8F7",
                {"TokenUnknown '#' 0:0", "TokenUnknown '{' 0:1", "TokenUnknown '}' 0:2", "TokenUnknown '|' 0:3",
                 "TokenUnknown '\u007F' 0:4", "TokenUnknown '\uF8F7' 0:5"}},
        LexCase{"empty text", u"", {}}),
    QXTest::ByCaseName());

// A NUL inside the text is an unknown character of length one, not the end. Once "x" is read,
// every further Next stays at the end: kind TokenUnknown, length zero and position 0:1, just past
// the last character.
TEST(Lexer, EmbeddedNulIsAnUnknownCharacterAndTheEndNeverAdvances)
{
    const QString text = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
    EXPECT_EQ(Lex(text), QStringList({"TokenIdentifier 'a' 0:0", QStringLiteral("TokenUnknown '") + QChar(u'\0') + "' 0:1",
                                      "TokenIdentifier 'b' 0:2"}));
    TQXExpressionLexer lexer;
    lexer.SetOrigin(u"x");
    lexer.Next();
    for (int i = 0; i < 3; ++i) {
        lexer.Next();
        EXPECT_EQ(lexer.GetTokenId(), TokenUnknown);
        EXPECT_EQ(lexer.GetTokenLen(), 0);
        EXPECT_EQ(lexer.GetTokenLoc(), (TQXTokenPos{0, 1}));
    }
}

TEST(Lexer, ASurrogatePairIsTwoUnknownCodeUnits)
{
    // U+1F600 lies above U+FFFF, so QString holds it as two UTF-16 code units. Each unit lexes as
    // unknown on its own, and x lands on column 2.
    const QString text = QString::fromUtf16(u"\U0001F600x");
    EXPECT_EQ(Lex(text), QStringList({QStringLiteral("TokenUnknown '%1' 0:0").arg(text[0]),
                                      QStringLiteral("TokenUnknown '%1' 0:1").arg(text[1]), "TokenIdentifier 'x' 0:2"}));
}

TEST(Lexer, StringValueDropsDelimitersAndHalvesDoubledOnes)
{
    // GetTokenLen spans the literal with its delimiters. StringValue drops the outer pair and
    // turns each doubled delimiter into one. The other quote character stays as it is: 'a"b' gives
    // a"b.
    struct {
        const char16_t *text, *value;
    } cases[] = {{u"'abc'", u"abc"}, {u"''", u""}, {u"\"\"", u""}, {u"'it''s'", u"it's"},
                 {u"\"say \"\"hi\"\"\"", u"say \"hi\""}, {u"'''a'", u"'a"}, {u"'a\"b'", u"a\"b"}};
    for (const auto &c : cases) {
        TQXExpressionLexer lexer;
        lexer.SetOrigin(c.text);
        lexer.Next();
        ASSERT_EQ(lexer.GetTokenId(), TokenStringConst) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(lexer.GetTokenLen(), QString::fromUtf16(c.text).size());
        EXPECT_EQ(lexer.StringValue(), QString::fromUtf16(c.value));
    }
}

// pos is the expected line and column of the error.
struct UnterminatedCase {
    const char *name;
    QString text;
    TQXTokenPos pos;
};
void PrintTo(const UnterminatedCase &c, std::ostream *os) { *os << c.name; }

class LexerUnterminated : public testing::TestWithParam<UnterminatedCase> {};

TEST_P(LexerUnterminated, RaisesAtTheLiteralsStart)
{
    try {
        Lex(GetParam().text);
        FAIL() << "no error";
    } catch (const TQXSyntaxError &e) {
        EXPECT_EQ(e.Message(), "Unterminated string");
        EXPECT_EQ(e.GetTokenPos(), GetParam().pos);
    }
}

// A line break, a carriage return or a NUL inside a literal leaves it unterminated even if a
// closing quote follows. A doubled delimiter at the end is an escaped quote, so "'ab''" and "'''"
// have no closing one.
INSTANTIATE_TEST_SUITE_P(
    Strings, LexerUnterminated,
    testing::Values(UnterminatedCase{"no closing apostrophe", "'abc", {0, 0}},
                    UnterminatedCase{"second line column four", "1\n    'abc", {1, 4}},
                    UnterminatedCase{"line break inside", "x \"ab\ncd\"", {0, 2}},
                    UnterminatedCase{"carriage return inside", "'ab\rcd'", {0, 0}},
                    UnterminatedCase{"lone quote at the end", "a'", {0, 1}},
                    UnterminatedCase{"doubled delimiter at the end", "'ab''", {0, 0}},
                    UnterminatedCase{"empty literal opened at the end", "'''", {0, 0}},
                    UnterminatedCase{"embedded NUL", QStringLiteral("'a") + QChar(u'\0') + "b'", {0, 0}}),
    QXTest::ByCaseName());

TEST(Lexer, EveryCodeUnitLexesToItsClass)
{
    // The classes of single characters, written from the language's character table.
    auto expected = [](char16_t c) -> TQXTokenKind {
        if (c == u'\n' || c == u'\r') return TokenCRLF;
        // The blank range starts at 1, so NUL falls through to TokenUnknown; CR and LF are caught
        // just above.
        if (c >= 1 && c <= 0x20) return TokenSpace;
        if (c >= u'0' && c <= u'9') return TokenIntegerConst;
        // Every code unit from U+F8F8 through U+FFFF counts as an identifier character.
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c >= 0xF8F8) return TokenIdentifier;
        if (QStringView(u"!%&:;?@\\^~`").contains(QChar(c))) return TokenSymbol;
        switch (c) {
        case u'/': return TokenSlash;
        case u'*': return TokenStar;
        case u'-': return TokenMinus;
        case u'+': return TokenPlus;
        case u',': return TokenComma;
        case u'=': return TokenEqual;
        case u'>': return TokenGreater;
        case u'<': return TokenLower;
        case u'.': return TokenPoint;
        case u'(': return TokenRoundOpen;
        case u')': return TokenRoundClose;
        case u'[': return TokenBracketOpen;
        case u']': return TokenBracketClose;
        // A lone $ still makes an integer constant token.
        case u'$': return TokenIntegerConst;
        default: return TokenUnknown;
        }
    };
    TQXExpressionLexer lexer;
    // All 65536 code units are lexed as one-character texts. Each must give its class with a
    // length of exactly one, so no single unit reads as the end or joins a longer token.
    for (int code = 0; code <= 0xFFFF; ++code) {
        const char16_t c = char16_t(code);
        if (c == u'"' || c == u'\'')
            continue;  // a lone quote is an unterminated literal, covered above
        // SetOrigin restarts the same lexer on each new text, so nothing from the previous unit
        // may carry over.
        lexer.SetOrigin(QStringView(&c, 1));
        lexer.Next();
        ASSERT_EQ(lexer.GetTokenId(), expected(c)) << "code " << code;
        ASSERT_EQ(lexer.GetTokenLen(), 1) << "code " << code;
    }
}

// CharAhead looks past blanks and the line break to b without consuming them. The following Next
// still returns the blank run " \t", which stops at the line break. With only blanks left,
// CharAhead gives NUL.
TEST(Lexer, CharAheadPeeksAtTheNextVisibleCharacter)
{
    TQXExpressionLexer lexer;
    lexer.SetOrigin(u"a \t\n  b");
    lexer.Next();
    EXPECT_EQ(lexer.CharAhead(), QChar(u'b'));
    lexer.Next();  // nothing was consumed: the blanks come next
    EXPECT_EQ(lexer.GetTokenId(), TokenSpace);
    EXPECT_EQ(lexer.GetToken(), " \t");

    lexer.SetOrigin(u"x   ");
    lexer.Next();
    EXPECT_EQ(lexer.CharAhead(), QChar(u'\0'));
}

TEST(Lexer, NextNoJunkSkipsBlanksButNotLineBreaks)
{
    TQXExpressionLexer lexer;
    lexer.SetOrigin(u"  a \n b");
    lexer.NextNoJunk();
    EXPECT_EQ(lexer.GetToken(), "a");
    lexer.NextNoSpace();
    EXPECT_EQ(lexer.GetTokenId(), TokenCRLF);
    lexer.NextNoJunk();
    EXPECT_EQ(lexer.GetToken(), "b");
    EXPECT_EQ(lexer.GetTokenLoc(), (TQXTokenPos{1, 1}));
}

// NextId advances to a token of the asked kind and returns true with the lexer on it: ")" at
// column 6. InitFrom lets a second lexer continue from that point, reaching c. Asking for a kind
// that never comes returns false and leaves the lexer at the end.
TEST(Lexer, NextIdFindsAKindOrStopsAtTheEnd)
{
    TQXExpressionLexer lexer;
    lexer.SetOrigin(u"a + (b) c");
    EXPECT_TRUE(lexer.NextId(TokenRoundClose));
    EXPECT_EQ(lexer.GetTokenLoc(), (TQXTokenPos{0, 6}));

    TQXExpressionLexer copy;
    copy.InitFrom(lexer);
    copy.NextNoJunk();
    EXPECT_EQ(copy.GetToken(), "c");

    EXPECT_FALSE(lexer.NextId(TokenComma));
    EXPECT_TRUE(lexer.AtEnd());
}

// TokenKindName returns each kind's enumerator name. The fixed ordinals pin the order of the
// kinds, so adding or moving a kind ahead of these breaks this test.
TEST(Lexer, KindNamesFollowTheOrdinals)
{
    EXPECT_EQ(TokenKindName(TokenAdd), "TokenAdd");
    EXPECT_EQ(TokenKindName(TokenIn), "TokenIn");
    EXPECT_EQ(TokenKindName(TokenRoundClose), "TokenRoundClose");
    EXPECT_EQ(TokenKindName(TokenBracketClose), "TokenBracketClose");
    EXPECT_EQ(TokenKindName(TokenUnknown), "TokenUnknown");
    EXPECT_EQ(int(TokenIn), 7);
    EXPECT_EQ(int(TokenCRLF), 18);
    EXPECT_EQ(int(TokenStringConst), 26);
    EXPECT_EQ(int(TokenIntegerConst), 29);
    EXPECT_EQ(int(TokenUnknown), 38);
}

} // namespace
