/*
 * Checks that nested BeginLoading/EndLoading calls count depth, that Loaded runs once when the
 * outermost bracket closes, and that an unbalanced EndLoading is ignored.
 */
#include <qxgrids/common/Loading.h>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

class Component : public TQXLoadable {
public:
    int loadedCalls = 0;

protected:
    void Loaded() override { ++loadedCalls; }
};

TEST(Loading, OutermostBracketCallsLoadedOnce)
{
    Component c;
    EXPECT_FALSE(c.IsLoading());
    c.BeginLoading();
    c.BeginLoading();
    EXPECT_TRUE(c.IsLoading());
    c.EndLoading();
    EXPECT_EQ(c.loadedCalls, 0);
    c.EndLoading();
    EXPECT_EQ(c.loadedCalls, 1);
    EXPECT_FALSE(c.IsLoading());
    c.EndLoading();  // unbalanced: ignored
    EXPECT_EQ(c.loadedCalls, 1);
}

} // namespace
