/*
 * Checks Assign between style objects: the target ends up with exactly the source's own values,
 * sharing its graphic objects rather than copying them, and its listeners get one STYLE_ALL
 * notice. The cases cover an empty source, self-assignment, a sharing copy assigned back to its
 * source, SetStyles on a style container with a bag, its own styles or nullptr, and the ownership
 * and repacking of graphic items. A last case checks that assignment between unrelated persistent
 * classes raises EInvalidOperation in both directions and leaves the target unchanged.
 */
#include "StyleTestSupport.h"
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/styles/StyleContainer.h>
#include <qxgrids/styles/ViewStyles.h>

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::RecordingListener;

namespace {

TEST(StyleAssign, TargetGetsExactlyTheSourcesOwnValues)
{
    TQXGridViewStyles sourceParent, source, target;
    source.SetParent(&sourceParent);
    sourceParent.SetPaddingRight(8);  // inherited: not copied
    TQXFill *fill = source.CreateFill(QStringLiteral("#FFFF0000"));
    source.SetBackground(fill);
    source.SetPaddingLeft(3);
    target.SetPaddingTop(6);
    // Target's own PaddingTop and BorderTop pen must be gone afterwards; GetGraphicItemCount of 0
    // shows the pen target created was released as well.
    target.SetBorderTop(target.CreatePen(0xFF000000u));

    RecordingListener listener;
    target.AddListener(&listener);
    // Reset drops whatever was recorded while attaching, so only the notices from Assign are
    // compared.
    listener.Reset();
    target.Assign(source);

    TQXGridViewStyleSet expected;
    expected.Include(BACKGROUND_STYLE);
    expected.Include(PADDING_LEFT);
    // Exactly two entries: the parent's PaddingRight and the target's earlier PaddingTop and
    // BorderTop are all absent.
    EXPECT_EQ(target.GetValues(), expected);
    EXPECT_EQ(target.GetBackground(), fill);  // shared, not copied
    EXPECT_EQ(target.GetPaddingLeft(), 3);
    EXPECT_EQ(target.GetPaddingTop(), 0);
    EXPECT_EQ(target.GetPaddingRight(), 0);
    EXPECT_EQ(target.GetGraphicItemCount(), 0);
    // A single STYLE_ALL entry, not one entry per changed value.
    EXPECT_EQ(listener.Entries, std::vector<TQXGridViewStyleEntry>{STYLE_ALL});
}

TEST(StyleAssign, AssigningAnEmptyBagStillTellsTheTarget)
{
    TQXGridStyleBag source, target;
    target.SetPaddingLeft(1);
    RecordingListener listener;
    target.AddListener(&listener);
    listener.Reset();
    target.Assign(source);
    EXPECT_TRUE(target.GetValues().IsEmpty());
    // The notice is sent even though the source gives no values and only the target's PaddingLeft
    // is removed.
    EXPECT_EQ(listener.Entries, std::vector<TQXGridViewStyleEntry>{STYLE_ALL});
}

TEST(StyleAssign, SelfAssignmentKeepsEverything)
{
    TQXGridStyleBag bag;
    bag.SetBackground(bag.CreateFill(QStringLiteral("#FF00FF00")));
    // Assigning a bag to itself must not free the fill it keeps.
    bag.Assign(bag);
    ASSERT_NE(bag.GetBackground(), nullptr);
    EXPECT_EQ(bag.GetBackground()->ToString(), QStringLiteral("#FF00FF00"));
}

// An edited copy assigned back: the copy shares objects the original owns, and they stay
// alive and owned by the original.
TEST(StyleAssign, AssigningBackASharingCopyKeepsSharedObjects)
{
    TQXGridStyleBag original;
    original.SetBackground(original.CreateFill(QStringLiteral("#FF112233")));
    original.SetFont(original.CreateFont(QStringLiteral("Tahoma,9")));
    TQXGridStyleBag copy;
    copy.Assign(original);
    // Setting Font by text on the copy replaces the font the copy shared with original; the fill
    // stays shared.
    copy.SetValue(QStringLiteral("Font"), QStringLiteral("Tahoma,12,bold"));

    original.Assign(copy);
    ASSERT_NE(original.GetBackground(), nullptr);
    EXPECT_EQ(original.GetBackground()->ToString(), QStringLiteral("#FF112233"));
    EXPECT_EQ(original.GetFont()->ToString(), QStringLiteral("Tahoma,12,bold"));
    // A count of 1 means the 12pt font original now points at is not counted among original's own
    // items.
    EXPECT_EQ(original.GetGraphicItemCount(), 1);  // the fill; the old font is freed
}

TEST(StyleAssign, ContainerStylesCopyClearOrIgnore)
{
    TQXGridStyleObject object;
    TQXGridStyleBag bag;
    bag.SetTextAlignment(AlignFar);
    // SetStyles copies the bag's values into the object's own styles, which keep their name
    // "default".
    object.SetStyles(&bag);
    EXPECT_EQ(object.GetStyles().GetTextAlignment(), AlignFar);
    EXPECT_EQ(object.GetStyles().GetName(), QStringLiteral("default"));
    // Passing the object's own styles keeps their values.
    object.SetStyles(&object.GetStyles());
    EXPECT_TRUE(object.GetStyles().HasValue(TEXT_ALIGNMENT));
    // A null argument clears the values.
    object.SetStyles(nullptr);
    EXPECT_TRUE(object.GetStyles().GetValues().IsEmpty());
}

TEST(StyleAssign, GraphicValuesAreOwnedAndRepacked)
{
    TQXGridStyleBag bag;
    TQXFill *first = bag.CreateFill(QStringLiteral("#FF000001"));
    bag.SetBackground(first);
    // Setting Background by text creates a second fill rather than reusing first, and the brush
    // below is never assigned, so three items exist.
    bag.SetValue(QStringLiteral("Background"), QStringLiteral("#FF000002"));
    bag.CreateBrush(0xFF000003u);
    EXPECT_EQ(bag.GetGraphicItemCount(), 3);
    // Repacking keeps only the item still in use, the "#FF000002" fill.
    bag.RepackGraphicEntities();
    EXPECT_EQ(bag.GetGraphicItemCount(), 1);
    EXPECT_EQ(bag.GetBackground()->ToString(), QStringLiteral("#FF000002"));

    bag.ClearGraphicValues();
    EXPECT_EQ(bag.GetGraphicItemCount(), 0);
    // ClearGraphicValues frees the objects but keeps the value bits, so Background reads as
    // nullptr.
    EXPECT_TRUE(bag.HasValue(BACKGROUND_STYLE));  // the bit stays; the value is none
    EXPECT_EQ(bag.GetBackground(), nullptr);
}

} // namespace

namespace {

// Any other persistent object neither gives nor takes style values.
class OtherOptions : public QXGrids::TQXPersistent {
public:
    // This class name appears in the assignment error text.
    QString ClassName() const override { return QStringLiteral("TOtherOptions"); }
};

TEST(StyleAssign, OtherPersistentObjectsRaiseTheAssignmentError)
{
    TQXGridViewStyles bag;
    bag.SetPaddingLeft(2);
    OtherOptions other;
    try {
        bag.Assign(other);
        ADD_FAILURE();
    } catch (const EInvalidOperation &e) {
        // The message names the source's class first and the target's class second.
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a TOtherOptions to a TQXGridViewStyles"));
    }
    EXPECT_THROW(other.Assign(bag), EInvalidOperation);
    // The failed Assign leaves the target's values as they were.
    EXPECT_EQ(bag.GetPaddingLeft(), 2);
}

} // namespace
