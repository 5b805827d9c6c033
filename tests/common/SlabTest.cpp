// Objects made in a slab: each constructed once and destroyed once, a freed place taken by the
// next object made, and blocks added as they fill.
#include <qxgrids/common/Slab.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

using QXGrids::TQXSlab;

namespace {

struct Counted {
    explicit Counted(int value, int &alive) : value(value), alive(alive) { ++alive; }
    ~Counted() { --alive; }
    int value;
    int &alive;
};

TEST(Slab, MakesFreesAndReusesPlaces)
{
    int alive = 0;
    TQXSlab<Counted, 4> slab;
    std::vector<Counted *> made;
    for (int i = 0; i < 10; ++i)  // three blocks of four
        made.push_back(slab.Make(i, alive));
    EXPECT_EQ(alive, 10);
    EXPECT_EQ(std::set<Counted *>(made.begin(), made.end()).size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(made[size_t(i)]->value, i);

    slab.Free(made[3]);
    slab.Free(made[7]);
    EXPECT_EQ(alive, 8);
    Counted *again = slab.Make(70, alive);
    EXPECT_EQ(again, made[7]) << "the last place freed is taken first";
    EXPECT_EQ(slab.Make(30, alive), made[3]);
    EXPECT_EQ(again->value, 70);
    EXPECT_EQ(slab.Make(10, alive)->value, 10) << "then a new place";
    EXPECT_EQ(alive, 11);

    for (Counted *c : made)
        slab.Free(c);
    EXPECT_EQ(alive, 1);
    slab.Release();
    EXPECT_NE(slab.Make(1, alive), nullptr) << "usable again after a release";
    EXPECT_EQ(alive, 2);
}

} // namespace
