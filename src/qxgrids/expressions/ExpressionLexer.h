#pragma once

#include "SyntaxError.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace QXGrids {

// Token kinds; the ordinals are stable (stored and printed by name, see TokenKindName).
// Kinds marked "never produced" exist in the enumeration only.
enum TQXTokenKind : std::uint8_t {
    TokenAdd,           // never produced
    TokenSlash,         // "/"
    TokenStar,          // "*"
    TokenMinus,         // "-"
    TokenPlus,          // "+"
    TokenIdentifier,    // an identifier that is not a keyword
    TokenAnd,           // keywords, case-insensitive
    TokenIn,
    TokenNot,
    TokenDiv,
    TokenMod,
    TokenShl,
    TokenShr,
    TokenOr,
    TokenXor,
    TokenBraceClose,    // never produced
    TokenBraceOpen,     // never produced
    TokenComma,         // ","
    TokenCRLF,          // CR, LF or CR LF
    TokenEqual,         // "="
    TokenGreater,       // ">"
    TokenGreaterEqual,  // ">="
    TokenLower,         // "<"
    TokenLowerEqual,    // "<="
    TokenNotEqual,      // "<>"
    TokenString,        // never produced
    TokenStringConst,   // "text" or 'text'
    TokenAscill,        // never produced
    TokenFloat,         // decimal number with a "."
    TokenIntegerConst,  // decimal number without "." or "$" and hexadecimal digits
    TokenPoint,         // "." not followed by "."
    TokenRoundOpen,     // "("
    TokenRoundClose,    // ")"
    TokenDotDot,        // ".."
    TokenBracketOpen,   // "["
    TokenBracketClose,  // "]"
    TokenSpace,         // a run of U+0001..U+0020 other than CR and LF
    TokenSymbol,        // one of ! % & : ; ? @ \ ^ ~ `
    TokenUnknown,       // any other character, one per token; also the end of the text
};
constexpr int TokenKindCount = TokenUnknown + 1;

// "TokenRoundClose" and so on, as messages print a kind.
QString TokenKindName(TQXTokenKind kind);

// ============================================================================================
// TQXExpressionLexer: splits expression text into tokens, one per Next().
//
// The lexer reads a view of text it does not own. The end of the text reads as a NUL: it
// gives an empty TokenUnknown token, again and again, and never moves past the end. A NUL
// inside the text is an ordinary unknown character (one-character TokenUnknown) and, like the
// end, stops a string literal.
//
// String literals ("text" or 'text'): a doubled delimiter inside a literal stands for one
// delimiter character, so '' and "" are empty strings and 'it''s' reads it's. The token is the
// raw text from the opening to the closing delimiter; StringValue() gives the literal's value.
// A literal that meets a line break, a NUL or the end first raises TQXSyntaxError
// "Unterminated string" at the literal's start.
// ============================================================================================
class TQXExpressionLexer {
public:
    using TQXExpressionProc = void (TQXExpressionLexer::*)();

    TQXExpressionLexer();

    // Points the lexer at new text and rewinds it (Init).
    void SetOrigin(QStringView origin);
    QStringView GetOrigin() const noexcept { return {FOrigin, FLength}; }

    void Init();                                   // line 0, line start 0, read index 0
    void InitFrom(const TQXExpressionLexer &lexer);  // same text and read position as another

    void Next();
    void NextNoJunk();   // Next until the token is not TokenSpace
    void NextNoSpace() { NextNoJunk(); }
    // Next until a token of `kind` is read; stops at the end of the text (returns false there
    // unless `kind` is what the end reads as).
    bool NextId(TQXTokenKind kind);

    // The first character at or after the read index above U+0020, or NUL at the end;
    // consumes nothing.
    QChar CharAhead();

    TQXTokenKind GetTokenId() const noexcept { return FTokenId; }
    QString GetToken() const { return GetTokenView().toString(); }
    QStringView GetTokenView() const noexcept { return {FOrigin + FTokenPos, FRun - FTokenPos}; }
    qsizetype GetTokenLen() const noexcept { return FRun - FTokenPos; }
    TQXTokenPos GetTokenLoc() const noexcept;
    bool IsJunk() const noexcept { return FTokenId == TokenSpace; }
    bool IsSpace() const noexcept { return FTokenId == TokenSpace; }
    bool AtEnd() const noexcept { return FRun >= FLength; }

    // The value of the current TokenStringConst token: delimiters dropped, doubled ones halved.
    QString StringValue() const;

    static bool IsIdentChar(char16_t c) noexcept;

private:
    char16_t At(qsizetype index) const noexcept { return index < FLength ? FOrigin[index].unicode() : u'\0'; }

    // Scanning routines, chosen by the character at the read index.
    void SpaceProc();
    void LFProc();
    void CRProc();
    void NumberProc();
    void IntegerProc();
    void IdentProc();
    void StringProc();
    void SmallStringProc();
    void QuotedProc(char16_t quote);
    void LowerProc();
    void GreaterProc();
    void PointProc();
    void EqualProc();
    void RoundOpenProc();
    void RoundCloseProc();
    void BracketOpenProc();
    void BracketCloseProc();
    void StarProc();
    void PlusProc();
    void MinusProc();
    void SlashProc();
    void CommaProc();
    void SymbolProc();
    void UnknownProc();
    void Single(TQXTokenKind kind);

    // One routine per ASCII code, shared by all lexers. Every code above U+007F is either an
    // unknown character (up to U+F8F7) or an identifier character (from U+F8F8), so a range test
    // finishes the dispatch without a 64K-entry table.
    struct ProcTable;
    static const ProcTable &FProcTable();

    TQXTokenKind FTokenId = TokenAdd;
    qsizetype FLineNumber = 0;  // line breaks consumed so far
    qsizetype FLinePos = 0;     // index where the current line starts
    qsizetype FRun = 0;         // index of the next unread character
    qsizetype FRunAhead = 0;    // scratch index of CharAhead
    const QChar *FOrigin = nullptr;
    qsizetype FLength = 0;
    qsizetype FTokenPos = 0;    // index where the current token starts
    // Line and line start at the current token's start, so that a line-break token is placed
    // where it stands rather than at a negative column of the line it opens.
    qsizetype FTokenLine = 0;
    qsizetype FTokenLinePos = 0;
};

} // namespace QXGrids
