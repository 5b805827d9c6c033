// Arbitrary text lexed to its end, parsed, and when it parses evaluated against a small fixed
// runtime. Errors must be the library's exceptions; nothing may crash, hang, overflow the stack
// or hit undefined behaviour, and the lexer must always move forward and stay inside the text.
#include <qxgrids/common/Exceptions.h>
#include <qxgrids/expressions/ExpressionLexer.h>
#include <qxgrids/expressions/ExpressionParser.h>
#include <qxgrids/expressions/ExpressionRuntime.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace QXGrids;

namespace {

class FuzzRuntime : public TQXExpressionRuntime {
public:
    FuzzRuntime()
    {
        AddIdent(1, QStringLiteral("a"));
        AddIdent(2, QStringLiteral("b"));
        AddIdent(3, QStringLiteral("s"));
        AddIdent(4, QStringLiteral("n"));
        AddIdent(5, QStringLiteral("t"));
        AddIdent(6, QStringLiteral("arr"));
        AddIdent(7, QStringLiteral("x"));  // left to the base: raises
    }
    TQXValue EvaluateIdent(int ident) override
    {
        switch (ident) {
        case 1: return 7;
        case 2: return 2.5;
        case 3: return QStringLiteral("10");
        case 4: return TQXValue::Null();
        case 5: return true;
        default: return TQXExpressionRuntime::EvaluateIdent(ident);
        }
    }
    TQXValue EvaluateIndexer(int ident, const TQXValue &indexer) override
    {
        if (ident == 6)
            return TQXValue::Add(indexer, 1);
        return TQXExpressionRuntime::EvaluateIndexer(ident, indexer);
    }
};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void LexToEnd(const QString &text)
{
    TQXExpressionLexer lexer;
    lexer.SetOrigin(text);
    try {
        for (;;) {
            lexer.Next();
            if (lexer.GetTokenLen() == 0) {
                Check(lexer.AtEnd() && lexer.GetTokenId() == TokenUnknown);
                return;
            }
            const QStringView token = lexer.GetTokenView();
            Check(token.data() >= text.constData() && token.data() + token.size() <= text.constData() + text.size());
        }
    } catch (const TQXSyntaxError &e) {
        Check(e.Message() == QStringLiteral("Unterminated string"));
        Check(e.GetTokenPos().Y >= 0 && e.GetTokenPos().X >= 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte picks the reading: UTF-8 text, or raw UTF-16 code units (lone surrogates,
    // NULs and the private-use letters included).
    if (size == 0)
        return 0;
    QString text;
    if (data[0] & 1) {
        text = QString(qsizetype((size - 1) / 2), Qt::Uninitialized);
        std::memcpy(text.data(), data + 1, size_t(text.size()) * sizeof(QChar));  // data + 1 is unaligned
    } else {
        text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    }

    LexToEnd(text);

    static FuzzRuntime runtime;
    try {
        const auto tree = TQXExpressionParser::Parse(text);
        try {
            (void)tree->Evaluate(runtime);
            (void)tree->Evaluate(runtime);  // keys now bound
        } catch (const Exception &) {
        }
    } catch (const Exception &) {
    }
    return 0;
}
