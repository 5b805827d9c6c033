/*
 * Tests a listener list whose Notify calls each registered listener in order of addition. The
 * tests cover what happens when listeners add or remove entries during a dispatch, start a nested
 * dispatch, or throw. Each Listener appends its name to the shared log and then runs its optional
 * onCall hook, which is how a test changes the list mid-dispatch.
 */
#include "support/Printing.h"

#include <qxgrids/common/ListenerList.h>

#include <QStringList>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

struct Listener {
    QString name;
    QStringList *log;
    std::function<void()> onCall;
    void Call()
    {
        *log << name;
        if (onCall)
            onCall();
    }
};

class ListenerListTest : public testing::Test {
protected:
    QStringList log;
    Listener a{"a", &log, {}}, b{"b", &log, {}}, c{"c", &log, {}};
    TQXListenerList<Listener> list;

    // Notify takes a callable and applies it to each listener in turn.
    void Notify() { list.Notify([](Listener &l) { l.Call(); }); }
};

TEST_F(ListenerListTest, AddsOnceInOrderAndIgnoresNil)
{
    EXPECT_TRUE(list.Add(&a));
    // A duplicate or nullptr is refused with false and leaves the list unchanged.
    EXPECT_FALSE(list.Add(&a));
    EXPECT_FALSE(list.Add(nullptr));
    list.Add(&b);
    Notify();
    EXPECT_EQ(log, QStringList({"a", "b"}));
    EXPECT_TRUE(list.Remove(&a));
    EXPECT_FALSE(list.Remove(&a));
    EXPECT_FALSE(list.Remove(nullptr));
    EXPECT_FALSE(list.Contains(&a));
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(ListenerListTest, ListenerRemovingItselfAndAnotherDuringDispatch)
{
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    a.onCall = [&] {
        list.Remove(&a);
        list.Remove(&b);
    };
    Notify();
    // b, removed before its turn, is skipped in the same dispatch; a removing itself does not stop
    // c from being called.
    EXPECT_EQ(log, QStringList({"a", "c"}));
    log.clear();
    Notify();
    EXPECT_EQ(log, QStringList({"c"}));
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(ListenerListTest, ListenerAddedDuringDispatchHearsTheNextOne)
{
    list.Add(&a);
    a.onCall = [&] { list.Add(&b); };
    Notify();
    // An entry added during a dispatch is first called by the next Notify.
    EXPECT_EQ(log, QStringList({"a"}));
    a.onCall = {};
    log.clear();
    Notify();
    EXPECT_EQ(log, QStringList({"a", "b"}));
}

TEST_F(ListenerListTest, RemoveAndReAddDuringDispatchKeepsOneRegistration)
{
    list.Add(&a);
    list.Add(&b);
    a.onCall = [&] {
        list.Remove(&b);
        list.Add(&b);
    };
    Notify();
    // The remove and re-add leave b out of the running dispatch, and afterwards it is registered
    // once, so it is logged once.
    EXPECT_EQ(log, QStringList({"a"}));
    a.onCall = {};
    log.clear();
    Notify();
    EXPECT_EQ(log, QStringList({"a", "b"}));
}

TEST_F(ListenerListTest, NestedDispatchAndExceptionsLeaveTheListConsistent)
{
    list.Add(&a);
    list.Add(&b);
    bool nested = false;
    a.onCall = [&] {
        if (!nested) {
            nested = true;
            Notify();  // a, b again, inside the outer dispatch
            list.Remove(&b);
        }
    };
    Notify();
    // Outer a, then the nested dispatch's a and b; b is removed before the outer dispatch reaches
    // it.
    EXPECT_EQ(log, QStringList({"a", "a", "b"}));
    a.onCall = [] { throw 1; };
    EXPECT_THROW(Notify(), int);
    // The thrown int passes out of Notify, and the list still holds exactly a.
    EXPECT_EQ(list.Items(), std::vector<Listener *>({&a}));
}

} // namespace
