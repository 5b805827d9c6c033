// Contents: token kind names · the shared dispatch table · lexer set-up and stepping ·
// scanning routines.
#include "ExpressionLexer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace QXGrids {

namespace {

// Indexed by token kind, so its order must follow the enum's; TokenKindName reads it.
constexpr std::array<const char *, TokenKindCount> KindNames = {
    "TokenAdd", "TokenSlash", "TokenStar", "TokenMinus", "TokenPlus", "TokenIdentifier", "TokenAnd",
    "TokenIn", "TokenNot", "TokenDiv", "TokenMod", "TokenShl", "TokenShr", "TokenOr", "TokenXor",
    "TokenBraceClose", "TokenBraceOpen", "TokenComma", "TokenCRLF", "TokenEqual", "TokenGreater",
    "TokenGreaterEqual", "TokenLower", "TokenLowerEqual", "TokenNotEqual", "TokenString",
    "TokenStringConst", "TokenAscill", "TokenFloat", "TokenIntegerConst", "TokenPoint",
    "TokenRoundOpen", "TokenRoundClose", "TokenDotDot", "TokenBracketOpen", "TokenBracketClose",
    "TokenSpace", "TokenSymbol", "TokenUnknown"};

constexpr char16_t FirstHighIdentChar = 0xF8F8;  // this and every code above read as letters

// Keywords are at most three letters; a lookup must not allocate, so the run is lowercased
// into a small buffer and compared with this list.
struct Keyword {
    // Up to three letters and a terminating NUL; the comparison below reads all four bytes.
    char text[4];
    TQXTokenKind kind;
};
constexpr Keyword FIdentMap[] = {{"and", TokenAnd}, {"in", TokenIn},   {"mod", TokenMod},
                                 {"or", TokenOr},   {"div", TokenDiv}, {"shl", TokenShl},
                                 {"shr", TokenShr}, {"not", TokenNot}, {"xor", TokenXor}};

// Gives a keyword's kind for a run of two or three ASCII characters in any letter case, and
// TokenIdentifier for everything else.
TQXTokenKind KeywordKind(QStringView run)
{
    if (run.size() < 2 || run.size() > 3)
        return TokenIdentifier;
    // Zero-filled so a two-letter run ends in NULs: "an" compares as 'a','n',0,0 against
    // 'a','n','d',0 and does not match "and".
    char lower[4] = {};
    for (qsizetype i = 0; i < run.size(); ++i) {
        const char16_t c = run[i].unicode();
        // Only A..Z is folded. Other ASCII codes are copied unchanged, and any code from 0x80 up
        // ends the lookup as an identifier.
        if (c >= u'A' && c <= u'Z')
            lower[i] = char(c - u'A' + 'a');
        else if (c < 0x80)
            lower[i] = char(c);
        else
            return TokenIdentifier;
    }
    for (const Keyword &k : FIdentMap)
        if (std::char_traits<char>::compare(k.text, lower, 4) == 0)
            return k.kind;
    return TokenIdentifier;
}

bool IsAsciiIdentChar(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

bool IsHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool IsBlank(char16_t c) { return c >= 1 && c <= 0x20 && c != u'\n' && c != u'\r'; }

} // namespace

QString TokenKindName(TQXTokenKind kind)
{
    // Kinds outside the table come back as their decimal number.
    return unsigned(kind) < KindNames.size() ? QString::fromLatin1(KindNames[kind]) : QString::number(int(kind));
}

// Dispatch table ----------------------------------------------------------------------------

struct TQXExpressionLexer::ProcTable {
    // One scanning routine per ASCII code, called by Next through a member pointer.
    TQXExpressionProc procs[0x80];
    // Whether each ASCII code may continue an identifier: letters, digits and underscore.
    bool identChars[0x80];

    ProcTable()
    {
        for (int c = 0; c < 0x80; ++c) {
            const auto ch = char16_t(c);
            identChars[c] = IsAsciiIdentChar(ch);
            TQXExpressionProc proc = &TQXExpressionLexer::UnknownProc;
            // The order of tests matters. Digits are also identifier characters, but a run
            // starting with one is scanned as a number. Line breaks are kept out of IsBlank so
            // they reach the switch and count lines.
            if (IsBlank(ch))
                proc = &TQXExpressionLexer::SpaceProc;
            else if (ch >= u'0' && ch <= u'9')
                proc = &TQXExpressionLexer::NumberProc;
            else if (IsAsciiIdentChar(ch))
                proc = &TQXExpressionLexer::IdentProc;
            else {
                // Codes not named here, NUL included, keep UnknownProc.
                switch (ch) {
                case u'\n': proc = &TQXExpressionLexer::LFProc; break;
                case u'\r': proc = &TQXExpressionLexer::CRProc; break;
                case u'$': proc = &TQXExpressionLexer::IntegerProc; break;
                case u'"': proc = &TQXExpressionLexer::StringProc; break;
                case u'\'': proc = &TQXExpressionLexer::SmallStringProc; break;
                case u'<': proc = &TQXExpressionLexer::LowerProc; break;
                case u'>': proc = &TQXExpressionLexer::GreaterProc; break;
                case u'.': proc = &TQXExpressionLexer::PointProc; break;
                case u'=': proc = &TQXExpressionLexer::EqualProc; break;
                case u'(': proc = &TQXExpressionLexer::RoundOpenProc; break;
                case u')': proc = &TQXExpressionLexer::RoundCloseProc; break;
                case u'[': proc = &TQXExpressionLexer::BracketOpenProc; break;
                case u']': proc = &TQXExpressionLexer::BracketCloseProc; break;
                case u'*': proc = &TQXExpressionLexer::StarProc; break;
                case u'+': proc = &TQXExpressionLexer::PlusProc; break;
                case u'-': proc = &TQXExpressionLexer::MinusProc; break;
                case u'/': proc = &TQXExpressionLexer::SlashProc; break;
                case u',': proc = &TQXExpressionLexer::CommaProc; break;
                // These punctuation marks each become a one-character TokenSymbol.
                case u'!': case u'%': case u'&': case u':': case u';': case u'?':
                case u'@': case u'\\': case u'^': case u'~': case u'`':
                    proc = &TQXExpressionLexer::SymbolProc;
                    break;
                default: break;
                }
            }
            procs[c] = proc;
        }
    }
};

const TQXExpressionLexer::ProcTable &TQXExpressionLexer::FProcTable()
{
    // Built once, on first use. C++ initialises a function-local static a single time, even with
    // concurrent callers.
    static const ProcTable table;
    return table;
}

bool TQXExpressionLexer::IsIdentChar(char16_t c) noexcept
{
    // Beyond ASCII, only codes from FirstHighIdentChar up continue an identifier; every other code
    // ends it.
    return c < 0x80 ? FProcTable().identChars[c] : c >= FirstHighIdentChar;
}

// Set-up and stepping -------------------------------------------------------------------------

TQXExpressionLexer::TQXExpressionLexer() { (void)FProcTable(); }

void TQXExpressionLexer::SetOrigin(QStringView origin)
{
    // Keeps only a pointer and a length, so the viewed text must stay alive while this lexer scans
    // it.
    FOrigin = origin.data();
    FLength = origin.size();
    Init();
}

void TQXExpressionLexer::Init()
{
    FLineNumber = 0;
    FLinePos = 0;
    FRun = 0;
    FTokenPos = 0;
    FTokenLine = 0;
    FTokenLinePos = 0;
}

void TQXExpressionLexer::InitFrom(const TQXExpressionLexer &lexer)
{
    // Copies the other lexer's position but not its token kind.
    FOrigin = lexer.FOrigin;
    FLength = lexer.FLength;
    FLineNumber = lexer.FLineNumber;
    FLinePos = lexer.FLinePos;
    FRun = lexer.FRun;
    // The token start is the copied run position, so this lexer's next Next scans from where the
    // other one stands.
    FTokenPos = lexer.FRun;
    FTokenLine = lexer.FLineNumber;
    FTokenLinePos = lexer.FLinePos;
}

void TQXExpressionLexer::Next()
{
    // The start, line and line base are recorded before scanning, so GetTokenLoc and GetTokenView
    // describe the token about to be read.
    FTokenPos = FRun;
    FTokenLine = FLineNumber;
    FTokenLinePos = FLinePos;
    if (FRun >= FLength) {  // the end reads as a NUL that is never consumed
        // FRun stays at the length, so repeated calls keep returning TokenUnknown.
        FTokenId = TokenUnknown;
        return;
    }
    // ASCII codes go through the table. Other codes are identifiers from FirstHighIdentChar up and
    // unknown below it. Every routine consumes at least one code, so scanning always advances.
    const char16_t c = FOrigin[FRun].unicode();
    if (c < 0x80)
        (this->*FProcTable().procs[c])();
    else if (c >= FirstHighIdentChar)
        IdentProc();
    else
        UnknownProc();
}

void TQXExpressionLexer::NextNoJunk()
{
    // Only TokenSpace is skipped; line breaks still come back as TokenCRLF.
    do
        Next();
    while (FTokenId == TokenSpace);
}

bool TQXExpressionLexer::NextId(TQXTokenKind kind)
{
    for (;;) {
        Next();
        if (FTokenId == kind)
            return true;
        // At the end, Next leaves FTokenPos equal to FRun, so the search stops instead of looping
        // forever on the end token.
        if (FRun >= FLength && FTokenPos == FRun)
            return false;
    }
}

QChar TQXExpressionLexer::CharAhead()
{
    // Looks past blanks and line breaks without moving FRun, keeping the stop position in
    // FRunAhead. A NUL inside the text stops the skip.
    FRunAhead = FRun;
    while (FRunAhead < FLength && FOrigin[FRunAhead].unicode() <= 0x20 && FOrigin[FRunAhead].unicode() != 0)
        ++FRunAhead;
    return QChar(At(FRunAhead));
}

TQXTokenPos TQXExpressionLexer::GetTokenLoc() const noexcept
{
    constexpr qsizetype limit = std::numeric_limits<std::int32_t>::max();
    // Line and column of the token start, both clamped to the int32 range. The column counts from
    // its line's first code: a token at offset 12 on a line starting at offset 10 has column 2.
    return {std::int32_t(std::min(FTokenLine, limit)), std::int32_t(std::min(FTokenPos - FTokenLinePos, limit))};
}

QString TQXExpressionLexer::StringValue() const
{
    const QStringView token = GetTokenView();
    // Only a string constant has a value. Any other token, or one shorter than its two delimiters,
    // gives an empty string.
    if (FTokenId != TokenStringConst || token.size() < 2)
        return QString();
    const QStringView body = token.sliced(1, token.size() - 2);
    const QChar quote = token.front();
    // Without an inner delimiter, the body between the delimiters is returned as it stands.
    if (!body.contains(quote))
        return body.toString();
    QString value;
    value.reserve(body.size());
    // Each doubled delimiter yields one quote: the body of 'it''s' becomes it's.
    for (qsizetype i = 0; i < body.size(); ++i) {
        value += body[i];
        if (body[i] == quote)
            ++i;  // the doubled delimiter's second half
    }
    return value;
}

// Scanning routines ---------------------------------------------------------------------------

void TQXExpressionLexer::Single(TQXTokenKind kind)
{
    // A one-code token: the kind is set and the code consumed.
    FTokenId = kind;
    ++FRun;
}

void TQXExpressionLexer::SpaceProc()
{
    FTokenId = TokenSpace;
    // A whole run of blanks becomes one token; the first code is always taken.
    do
        ++FRun;
    while (IsBlank(At(FRun)));
}

void TQXExpressionLexer::LFProc()
{
    FTokenId = TokenCRLF;
    ++FRun;
    // FLinePos moves to the first code of the new line, the base of GetTokenLoc's column.
    ++FLineNumber;
    FLinePos = FRun;
}

void TQXExpressionLexer::CRProc()
{
    FTokenId = TokenCRLF;
    ++FRun;
    // CR LF counts as a single line break, and so does a lone CR.
    if (At(FRun) == u'\n')
        ++FRun;
    ++FLineNumber;
    FLinePos = FRun;
}

void TQXExpressionLexer::NumberProc()
{
    FTokenId = TokenIntegerConst;
    ++FRun;
    for (;;) {
        const char16_t c = At(FRun);
        // Digits, E and e continue the run. A point not followed by another is consumed and turns
        // the token into TokenFloat, so "15" stays TokenIntegerConst while "1.5" becomes
        // TokenFloat.
        if (c == u'.') {
            if (At(FRun + 1) == u'.')
                break;  // "1..5" is 1, "..", 5
            FTokenId = TokenFloat;
        } else if (!((c >= u'0' && c <= u'9') || c == u'E' || c == u'e')) {
            break;
        }
        ++FRun;
    }
}

void TQXExpressionLexer::IntegerProc()
{
    FTokenId = TokenIntegerConst;
    ++FRun;
    // A '$' starts a hexadecimal constant; the token holds the '$' and the hex digits after it, as
    // in "$1F".
    while (IsHexDigit(At(FRun)))
        ++FRun;
}

void TQXExpressionLexer::IdentProc()
{
    ++FRun;
    // The first code was already accepted by the dispatch.
    while (IsIdentChar(At(FRun)))
        ++FRun;
    // Keywords match in any letter case: "Mod" and "MOD" both give TokenMod.
    FTokenId = KeywordKind(GetTokenView());
}

void TQXExpressionLexer::StringProc() { QuotedProc(u'"'); }

void TQXExpressionLexer::SmallStringProc() { QuotedProc(u'\''); }

void TQXExpressionLexer::QuotedProc(char16_t quote)
{
    FTokenId = TokenStringConst;
    ++FRun;  // the opening delimiter
    for (;;) {
        const char16_t c = At(FRun);
        // Reaching the end of the text (read as NUL) or a line break before the closing delimiter
        // raises a syntax error located at the string's first delimiter.
        if (c == u'\0' || c == u'\n' || c == u'\r')
            throw TQXSyntaxError::CreatePos(QStringLiteral("Unterminated string"), GetTokenLoc());
        ++FRun;
        // Only the delimiter that opened the string can close it, so a double quote inside single
        // quotes is plain text.
        if (c == quote) {
            if (At(FRun) != quote)
                return;  // the closing delimiter
            ++FRun;      // a doubled delimiter stands for one
        }
    }
}

void TQXExpressionLexer::LowerProc()
{
    ++FRun;
    const char16_t c = At(FRun);
    // The two-character operators "<=" and "<>" are matched before the single "<".
    if (c == u'=') {
        FTokenId = TokenLowerEqual;
        ++FRun;
    } else if (c == u'>') {
        FTokenId = TokenNotEqual;
        ++FRun;
    } else {
        FTokenId = TokenLower;
    }
}

void TQXExpressionLexer::GreaterProc()
{
    ++FRun;
    // ">=" is matched before the single ">".
    if (At(FRun) == u'=') {
        FTokenId = TokenGreaterEqual;
        ++FRun;
    } else {
        FTokenId = TokenGreater;
    }
}

void TQXExpressionLexer::PointProc()
{
    ++FRun;
    // Two points form one range token; a single point is TokenPoint.
    if (At(FRun) == u'.') {
        FTokenId = TokenDotDot;
        ++FRun;
    } else {
        FTokenId = TokenPoint;
    }
}

void TQXExpressionLexer::EqualProc() { Single(TokenEqual); }
void TQXExpressionLexer::RoundOpenProc() { Single(TokenRoundOpen); }
void TQXExpressionLexer::RoundCloseProc() { Single(TokenRoundClose); }
void TQXExpressionLexer::BracketOpenProc() { Single(TokenBracketOpen); }
void TQXExpressionLexer::BracketCloseProc() { Single(TokenBracketClose); }
void TQXExpressionLexer::StarProc() { Single(TokenStar); }
void TQXExpressionLexer::PlusProc() { Single(TokenPlus); }
void TQXExpressionLexer::MinusProc() { Single(TokenMinus); }
void TQXExpressionLexer::SlashProc() { Single(TokenSlash); }
void TQXExpressionLexer::CommaProc() { Single(TokenComma); }
void TQXExpressionLexer::SymbolProc() { Single(TokenSymbol); }
// Consumes the one code, so an unexpected character still moves the scan forward.
void TQXExpressionLexer::UnknownProc() { Single(TokenUnknown); }

} // namespace QXGrids
