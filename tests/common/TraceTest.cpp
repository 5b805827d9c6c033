/*
 * Tests the trace facility. The fixture sends every traced line into its own list. Each test
 * starts with tracing off and ends with tracing off and no sink.
 */
#include "support/Printing.h"

#include <qxgrids/common/Trace.h>

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

class TraceTest : public testing::Test {
protected:
    QStringList lines;
    void SetUp() override
    {
        // The sink captures `this`, so it must be replaced before the fixture is destroyed.
        SetTraceSink([this](const QString &line) { lines << line; });
    }
    void TearDown() override
    {
        SetTraceEnabled(false);
        // An empty sink drops the lambda that refers to this fixture's list.
        SetTraceSink({});
    }
};

TEST_F(TraceTest, OffByDefaultAndFormatsNothingThen)
{
    int formatted = 0;
    auto text = [&] {
        ++formatted;
        return QStringLiteral("line");
    };
    QX_TRACE(text());
    // While tracing is disabled the message expression is never evaluated, so the counter stays 0.
    EXPECT_EQ(formatted, 0);
    EXPECT_TRUE(lines.isEmpty());

    SetTraceEnabled(true);
    QX_TRACE(text());
    EXPECT_EQ(formatted, 1);
    EXPECT_EQ(lines, QStringList({"line"}));
}

TEST_F(TraceTest, ObjectLinesStartWithTheClassName)
{
    SetTraceEnabled(true);
    QObject object;
    QX_TRACE(&object, QStringLiteral("Refresh"));
    // A type name given as text is shortened to the part after its namespace, the same as an
    // object's class name.
    QX_TRACE("QXGrids::TQXExpressionParser", QStringLiteral(">>>>>>>> Term"));
    EXPECT_EQ(lines, QStringList({"[QObject] Refresh", "[TQXExpressionParser] >>>>>>>> Term"}));
}

} // namespace
