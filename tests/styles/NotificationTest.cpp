/*
 * Checks when and what a style bag tells its TQXGridViewStyleChangeListener objects. Each setter
 * reports its own entry to every listener in registration order. Adding or removing a listener,
 * clearing, resetting and ending an update bracket are reported as STYLE_ALL. A referenced
 * object's changes are forwarded with the bag as sender. RecordingListener keeps the senders and
 * entries it hears and Reset empties them, so most tests reset right after registering to drop the
 * STYLE_ALL that registration sends.
 */
#include "StyleTestSupport.h"
#include "support/Printing.h"

#include <qxgrids/styles/StyleContainer.h>
#include <qxgrids/styles/ViewStyles.h>

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::RecordingListener;

namespace {

using Entries = std::vector<TQXGridViewStyleEntry>;

TEST(StyleNotification, SettersNotifyTheirEntryInRegistrationOrder)
{
    TQXGridStyleBag bag;
    std::vector<int> order;
    // Logs only its id, so the interleaving of first and second can be checked apart from
    // RecordingListener.
    struct Ordered : TQXGridViewStyleChangeListener {
        std::vector<int> *Order;
        int Id;
        Ordered(std::vector<int> *order, int id) : Order(order), Id(id) {}
        void StyleChanged(TQXGridStyleBag *, TQXGridViewStyleEntry) override { Order->push_back(Id); }
    } first(&order, 1), second(&order, 2);
    RecordingListener recorder;
    bag.AddListener(&first);
    bag.AddListener(&second);
    bag.AddListener(&recorder);
    // Each AddListener already told its new listener STYLE_ALL, so both logs are emptied before
    // the changes.
    order.clear();
    recorder.Reset();

    bag.SetPaddingLeft(3);
    bag.SetBackground(TQXFill::Gray());
    bag.SetNumberFormat(QStringLiteral("#,##0"));
    EXPECT_EQ(recorder.Entries, (Entries{PADDING_LEFT, BACKGROUND_STYLE, NUMBER_FORMAT}));
    EXPECT_EQ(recorder.Senders.front(), &bag);
    // Three changes times two listeners, with each change visiting first before second.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 1, 2}));
}

TEST(StyleNotification, AddAndRemoveTellTheListenerStyleAll)
{
    TQXGridStyleBag bag;
    RecordingListener listener;
    bag.AddListener(&listener);
    bag.AddListener(&listener);  // once only
    bag.AddListener(nullptr);
    // Only one STYLE_ALL reached listener: the duplicate add and the null add were ignored.
    EXPECT_EQ(listener.Entries, Entries{STYLE_ALL});
    bag.RemoveListener(&listener);
    bag.RemoveListener(&listener);
    // The second removal is silent because listener is already gone.
    EXPECT_EQ(listener.Entries, (Entries{STYLE_ALL, STYLE_ALL}));
    bag.SetPaddingLeft(1);
    // After removal the setter's PADDING_LEFT no longer arrives.
    EXPECT_EQ(listener.Entries.size(), 2u);

    // Inside an update nobody is told.
    bag.BeginUpdate();
    bag.AddListener(&listener);
    EXPECT_EQ(listener.Entries.size(), 2u);
    bag.EndUpdate();
}

TEST(StyleNotification, UpdateBracketEndsInOneStyleAll)
{
    TQXGridStyleBag bag;
    RecordingListener listener;
    bag.AddListener(&listener);
    listener.Reset();

    bag.BeginUpdate();
    bag.SetPaddingLeft(1);
    bag.SetFont(TQXFont::Default9());
    bag.BeginUpdate();  // does not nest
    bag.SetPrefix(QStringLiteral("x"));
    EXPECT_TRUE(listener.Entries.empty());
    // One EndUpdate closes the bracket even after two BeginUpdate calls, and the three changes
    // come out as a single STYLE_ALL.
    bag.EndUpdate();
    EXPECT_EQ(listener.Entries, Entries{STYLE_ALL});
    EXPECT_FALSE(bag.IsUpdating());
    bag.EndUpdate();  // the update already ended
    EXPECT_EQ(listener.Entries.size(), 1u);

    listener.Reset();
    // A bracket with no change inside sends nothing at all.
    bag.BeginUpdate();
    bag.EndUpdate();
    EXPECT_TRUE(listener.Entries.empty());
}

TEST(StyleNotification, ClearingOperations)
{
    TQXGridStyleBag bag;
    RecordingListener listener;
    bag.AddListener(&listener);
    listener.Reset();

    bag.ClearValue(PADDING_LEFT);  // nothing to clear
    EXPECT_TRUE(listener.Entries.empty());
    bag.SetPaddingLeft(4);
    bag.ClearValue(PADDING_LEFT);
    // The set reports PADDING_LEFT, but clearing a single held value reports STYLE_ALL.
    EXPECT_EQ(listener.Entries, (Entries{PADDING_LEFT, STYLE_ALL}));
    EXPECT_FALSE(bag.HasValue(PADDING_LEFT));

    listener.Reset();
    bag.Clear();  // no own values: silent
    EXPECT_TRUE(listener.Entries.empty());
    bag.SetPaddingTop(1);
    bag.SetPaddingBottom(1);
    listener.Reset();
    // Clear with two own values sends one STYLE_ALL, not one per value.
    bag.Clear();
    EXPECT_EQ(listener.Entries, Entries{STYLE_ALL});
    EXPECT_TRUE(bag.GetValues().IsEmpty());

    listener.Reset();
    bag.SetPaddingTop(1);
    // ClearValues removes the own values silently, so only the preceding set's PADDING_TOP was
    // heard.
    bag.ClearValues();
    EXPECT_EQ(listener.Entries, Entries{PADDING_TOP});
    EXPECT_TRUE(bag.GetValues().IsEmpty());
}

TEST(StyleNotification, ResetValueMakesTheLibraryDefaultOwn)
{
    TQXGridViewStyles parent, bag;
    bag.SetParent(&parent);
    parent.SetIconPadding(9);
    parent.SetBackground(TQXFill::Gray());
    RecordingListener listener;
    bag.AddListener(&listener);
    listener.Reset();

    // Each reset turns a value the parent holds into an own value of bag and is reported as
    // STYLE_ALL; the parent's 9 and Gray no longer show.
    bag.ResetValue(ICON_PADDING);
    bag.ResetValue(BACKGROUND_STYLE);
    EXPECT_EQ(listener.Entries, (Entries{STYLE_ALL, STYLE_ALL}));
    EXPECT_EQ(bag.GetIconPadding(), 2);
    EXPECT_EQ(bag.GetBackground(), nullptr);
    bag.ResetValue(ICON_PADDING);  // already own: nothing
    EXPECT_EQ(listener.Entries.size(), 2u);

    // After a clear, resetting gives the default again, not the earlier value.
    bag.SetIconPadding(5);
    bag.ClearValue(ICON_PADDING);
    // Because the clear removed the own 5, the reset stores the library's 2 rather than bringing 5
    // back.
    bag.ResetValue(ICON_PADDING);
    EXPECT_EQ(bag.GetIconPadding(), 2);
}

TEST(StyleNotification, ListenerMayRemoveItselfDuringANotification)
{
    TQXGridStyleBag bag;
    struct SelfRemoving : TQXGridViewStyleChangeListener {
        TQXGridStyleBag *Bag = nullptr;
        int Calls = 0;
        void StyleChanged(TQXGridStyleBag *, TQXGridViewStyleEntry) override
        {
            ++Calls;
            // The first call came from AddListener, so the removal happens inside the first
            // setter's notification.
            if (Calls == 2)
                Bag->RemoveListener(this);
        }
    } self;
    self.Bag = &bag;
    RecordingListener after;
    bag.AddListener(&self);
    bag.AddListener(&after);
    after.Reset();
    bag.SetPaddingLeft(1);  // self removes itself, and hears its own removal
    bag.SetPaddingLeft(2);
    // Calls counts 1 from the add, 2 from the first setter and 3 from the removal's STYLE_ALL; the
    // second setter no longer reaches it. after still hears both changes, so a removal during
    // notification skips nobody.
    EXPECT_EQ(self.Calls, 3);
    EXPECT_EQ(after.Entries, (Entries{PADDING_LEFT, PADDING_LEFT}));
}

TEST(StyleNotification, ReferenceChangesArePassedOn)
{
    TQXGridStyleObject reference;
    TQXGridViewStyles bag;
    RecordingListener listener;
    bag.AddListener(&listener);
    listener.Reset();

    // Linking a reference tells STYLE_ALL. The reference's later changes come through with their
    // own entry but with the bag as sender.
    bag.SetReference(&reference);
    EXPECT_EQ(listener.Entries, Entries{STYLE_ALL});
    reference.GetStyles().SetForeground(TQXFill::Yellow());
    EXPECT_EQ(listener.Entries, (Entries{STYLE_ALL, FOREGROUND_STYLE}));
    EXPECT_EQ(listener.Senders.back(), &bag);

    // After unlinking, the reference's changes no longer reach the bag's listeners.
    bag.SetReference(nullptr);
    listener.Reset();
    reference.GetStyles().SetForeground(TQXFill::Blue());
    EXPECT_TRUE(listener.Entries.empty());

    // Destroying the referenced object tells STYLE_ALL.
    auto doomed = std::make_unique<TQXGridStyleObject>();
    bag.SetReference(doomed.get());
    listener.Reset();
    doomed.reset();
    EXPECT_EQ(listener.Entries, Entries{STYLE_ALL});
}

TEST(StyleNotification, DestroyedStylesLeaveTheirReference)
{
    TQXGridStyleObject reference;
    RecordingListener listener;
    {
        TQXGridViewStyles bag;
        bag.SetReference(&reference);
        bag.AddListener(&listener);
        // The bag lives only in this block, while reference and listener outlive it.
        listener.Reset();
    }
    EXPECT_TRUE(listener.Entries.empty());     // a dying bag tells nobody
    reference.GetStyles().SetPaddingLeft(1);  // and hears nothing more
}

} // namespace
