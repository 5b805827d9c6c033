// The runtime's name registry and its base evaluation, and the syntax error's positions.
#include "support/Printing.h"

#include <qxgrids/expressions/ExpressionRuntime.h>
#include <qxgrids/expressions/SyntaxError.h>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

// Runs fn and returns the message if it throws an E. It returns a placeholder string if fn returns
// normally, so the comparison fails with readable text. Exceptions of other types propagate.
template <class E, class Fn>
QString MessageOf(Fn &&fn)
{
    try {
        fn();
    } catch (const E &e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

// Lookup lowercases the queried name, so PRICE finds price, but AddIdent keeps its text as given,
// so Qty can never be found. With the last argument false a miss returns false. With it true a
// miss raises TQXSyntaxError. GetIdentName gives an empty string for the unknown key 9.
TEST(ExpressionRuntime, RegistersNamesAndLooksThemUpInLowercase)
{
    TQXExpressionRuntime runtime;
    runtime.AddIdent(7, QStringLiteral("price"));
    runtime.AddIdent(8, QStringLiteral("Qty"));  // stored as given: unreachable by lookup
    int ident = -1;
    EXPECT_TRUE(runtime.IsIdentifier(QStringLiteral("PRICE"), ident, true));
    EXPECT_EQ(ident, 7);
    EXPECT_FALSE(runtime.IsIdentifier(QStringLiteral("Qty"), ident, false));
    EXPECT_EQ(ident, 7) << "untouched when not found";
    EXPECT_EQ(MessageOf<TQXSyntaxError>([&] { runtime.IsIdentifier(QStringLiteral("Qty"), ident, true); }),
              "Token is a not valid Identifier: Qty");
    EXPECT_EQ(runtime.GetIdentName(8), "Qty");
    EXPECT_EQ(runtime.GetIdentName(9), "");
}

// A refused AddIdent registers nothing, so key 2 still has no name after both failures.
TEST(ExpressionRuntime, RefusesEmptyAndDuplicateNames)
{
    TQXExpressionRuntime runtime;
    runtime.AddIdent(1, QStringLiteral("a"));
    EXPECT_EQ(MessageOf<Exception>([&] { runtime.AddIdent(2, QString()); }), "Identifier literal must be not empty");
    EXPECT_EQ(MessageOf<Exception>([&] { runtime.AddIdent(2, QStringLiteral("a")); }),
              "Identifier literal is already registered");
    EXPECT_EQ(runtime.GetIdentName(2), "");
}

// The base methods raise on every key. The message uses the registered name when there is one, and
// the number otherwise: 42, or -5 for an indexer.
TEST(ExpressionRuntime, BaseEvaluationNamesTheKeyOrItsNumber)
{
    TQXExpressionRuntime runtime;
    runtime.AddIdent(3, QStringLiteral("total"));
    EXPECT_EQ(MessageOf<Exception>([&] { runtime.EvaluateIdent(3); }), "Invalid identifier key: total");
    EXPECT_EQ(MessageOf<Exception>([&] { runtime.EvaluateIdent(42); }), "Invalid identifier key: 42");
    EXPECT_EQ(MessageOf<Exception>([&] { runtime.EvaluateIndexer(3, 1); }), "Invalid identifier indexer: total");
    EXPECT_EQ(MessageOf<Exception>([&] { runtime.EvaluateIndexer(-5, 1); }), "Invalid identifier indexer: -5");
}

// Only CreatePos sets a position; Create and CreateFmt leave {-1, -1}. CreateFmt fills %1 and %2
// in argument order. what() gives the same message as Message(), whether the object is seen as
// TQXSyntaxError or as its Exception base.
TEST(SyntaxError, PositionIsKnownOnlyWhenGiven)
{
    EXPECT_EQ(TQXSyntaxError::Create(QStringLiteral("m")).GetTokenPos(), (TQXTokenPos{-1, -1}));
    const TQXSyntaxError fmt = TQXSyntaxError::CreateFmt(QStringLiteral("%1 at %2"), QStringLiteral("x"), 5);
    EXPECT_EQ(fmt.Message(), "x at 5");
    EXPECT_EQ(fmt.GetTokenPos(), (TQXTokenPos{-1, -1}));
    const TQXSyntaxError pos = TQXSyntaxError::CreatePos(QStringLiteral("m"), {2, 3});
    EXPECT_EQ(pos.GetTokenPos(), (TQXTokenPos{2, 3}));
    EXPECT_STREQ(pos.what(), "m");
    const Exception &base = pos;  // caught as the library's base
    EXPECT_EQ(base.Message(), "m");
}

} // namespace
