// The evaluator's direct path for floating arithmetic must give exactly what the cell value's
// operations give, for every pair of kinds, errors included.
#include "support/Printing.h"

#include <qxgrids/expressions/ExpressionOps_p.h>

#include <gtest/gtest.h>

#include <limits>
#include <typeinfo>
#include <vector>

using namespace QXGrids;

namespace {

// Records the result of one call: either the value it returned, or the dynamic type and message of
// the Exception it raised. error stays null on success, which is how the two cases are told apart.
struct Outcome {
    TQXValue value;
    const std::type_info *error = nullptr;
    QString message;
};

// Runs fn and folds either ending into an Outcome, so a throw from one path does not stop the
// loop. Only Exception and its subclasses are caught; any other throw leaves the test.
template <class Fn>
Outcome Capture(Fn &&fn)
{
    try {
        return {fn(), nullptr, {}};
    } catch (const Exception &e) {
        return {TQXValue(), &typeid(e), e.Message()};
    }
}

TEST(ExpressionOps, DirectPathMatchesTheValueOperations)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The values cover every kind: ints at their limits, signed zeros, a subnormal, infinities,
    // NaN, a 64-bit integer, numeric and non-numeric text, a default value, Null, a bool, currency
    // and date-time. Every ordered pair is tried with each operator.
    const std::vector<TQXValue> values = {
        0, 1, -7, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
        0.0, -0.0, 2.5, -3.75, 1e308, -1e308, 1e-310, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
        TQXValue(qint64(1) << 40), QStringLiteral("3"), QStringLiteral("x"), TQXValue(), TQXValue::Null(), true,
        TQXValue(TQXCurrency::FromDouble(1.5)), TQXValue(TQXDateTime(2.25))};
    using Op = TQXValue (*)(const TQXValue &, const TQXValue &);
    // Each row pairs an ExpressionOps function with the TQXValue operation whose result and errors
    // it must reproduce.
    const struct {
        const char *name;
        Op direct, general;
    } ops[] = {{"+", ExpressionOps::Add, TQXValue::Add},
               {"-", ExpressionOps::Subtract, TQXValue::Subtract},
               {"*", ExpressionOps::Multiply, TQXValue::Multiply},
               {"/", ExpressionOps::Divide, TQXValue::Divide}};
    for (const auto &op : ops) {
        for (const TQXValue &a : values) {
            for (const TQXValue &b : values) {
                const Outcome direct = Capture([&] { return op.direct(a, b); });
                const Outcome general = Capture([&] { return op.general(a, b); });
                const std::string pair = a.DebugString().toStdString() + " " + op.name + " " + b.DebugString().toStdString();
                // This is an ASSERT because the branch below dereferences both error pointers. It
                // may only run when both sides raised.
                ASSERT_EQ(direct.error == nullptr, general.error == nullptr) << pair;
                if (direct.error) {
                    EXPECT_EQ(*direct.error, *general.error) << pair;
                    EXPECT_EQ(direct.message, general.message) << pair;
                } else {
                    // The results are compared with IsIdentical. On a mismatch the operand pair
                    // and both results are printed.
                    EXPECT_TRUE(direct.value.IsIdentical(general.value))
                        << pair << ": " << direct.value.DebugString().toStdString() << " vs "
                        << general.value.DebugString().toStdString();
                }
            }
        }
    }
}

} // namespace
