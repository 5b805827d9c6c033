/*
 * Checks how a style bag resolves each value. A fresh bag yields library defaults. A view-styles
 * bag looks first at its own value, then at its referenced object's styles, then at its default
 * bag, then at its parent chain. The reference and the default are consulted for their own values
 * only, while the parent is asked for its resolved value. The tests also cover null as a held
 * value, how far HasValue looks, refusal of parent cycles, dropping a destroyed reference, padding
 * arithmetic, and cached reads following every later change in the chain.
 */
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/styles/StyleContainer.h>
#include <qxgrids/styles/ViewStyles.h>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

// With nothing set and no links, every getter falls through to the built-in value. Fills, strokes
// and fonts are compared as pointers, so they must be the shared library constants themselves.
// Borders and the figure border default to null.
TEST(StyleInheritance, FreshBagReadsLibraryDefaults)
{
    const TQXGridStyleBag bag;
    EXPECT_EQ(bag.GetVisibility(), Visible);
    EXPECT_EQ(bag.GetBackground(), TQXFill::White());
    EXPECT_EQ(bag.GetSelectedBackground(), TQXFill::DimGray());
    EXPECT_EQ(bag.GetFont(), TQXFont::Default10());
    EXPECT_EQ(bag.GetForeground(), TQXFill::Black());
    EXPECT_EQ(bag.GetSelectedForeground(), TQXFill::White());
    EXPECT_EQ(bag.GetDisabledForeground(), TQXFill::Gray());
    EXPECT_EQ(bag.GetTextAlignment(), AlignNear);
    EXPECT_EQ(bag.GetLineAlignment(), AlignCenter);
    EXPECT_EQ(bag.GetNumberFormat(), QString());
    EXPECT_EQ(bag.GetPaddingLeft(), 0);
    EXPECT_EQ(bag.GetIconIndex(), -1);
    EXPECT_EQ(bag.GetIconLocation(), IconLeft);
    EXPECT_EQ(bag.GetIconPadding(), 2);
    EXPECT_EQ(bag.GetContentFit(), FitAuto);
    EXPECT_EQ(bag.GetSelectionDisplay(), SelectMask);
    EXPECT_EQ(bag.GetSelectionMaskBackground(), TQXFill::Blue());
    EXPECT_EQ(bag.GetSelectionMaskBorder(), TQXStroke::Blue());
    EXPECT_EQ(bag.GetHoveredMaskBackground(), TQXFill::Blue());
    EXPECT_EQ(bag.GetHoveredMaskBorder(), TQXStroke::Blue());
    EXPECT_EQ(bag.GetFigureBackground(), TQXFill::Black());
    EXPECT_EQ(bag.GetFigureBorder(), nullptr);
    EXPECT_EQ(bag.GetFigureDisabledBackground(), TQXFill::LightGray());
    for (TQXStroke *border : {bag.GetBorderLeft(), bag.GetBorderRight(), bag.GetBorderTop(), bag.GetBorderBottom()})
        EXPECT_EQ(border, nullptr);
    // A null left border gives width 0; the border test below shows an inherited Gray stroke
    // reading as 1.
    EXPECT_EQ(bag.GetBorderLeftWidth(), 0);
    // GetValues holds only own values, so reading all the defaults above must not have added any.
    EXPECT_TRUE(bag.GetValues().IsEmpty());
}

TEST(StyleInheritance, ParentValueUntilOwnValueThenAgainAfterClear)
{
    TQXGridViewStyles parent, child;
    child.SetParent(&parent);
    parent.SetPaddingLeft(5);
    EXPECT_EQ(child.GetPaddingLeft(), 5);
    // Zero counts as an own value: it hides the parent's 5 rather than falling through.
    child.SetPaddingLeft(0);
    EXPECT_EQ(child.GetPaddingLeft(), 0);
    // Clearing removes the own value, so the read goes back to the parent's 5.
    child.ClearValue(PADDING_LEFT);
    EXPECT_EQ(child.GetPaddingLeft(), 5);
}

// Own value, then the referenced object, then the default bag, then the parent chain.
TEST(StyleInheritance, FirstMatchWinsInOrder)
{
    TQXGridStyleObject reference;
    TQXGridViewStyles grandParent, parent, defaults, bag;
    parent.SetParent(&grandParent);
    bag.SetParent(&parent);
    bag.SetDefault(&defaults);
    bag.SetReference(&reference);

    // Each step sets the value one source nearer the bag, so each read must switch to it:
    // grandparent 1, parent 2, default 3, reference 4, own 5. The grandparent's 1 reaches bag only
    // through the parent's own resolution.
    grandParent.SetPaddingTop(1);
    EXPECT_EQ(bag.GetPaddingTop(), 1);  // the parent's resolved value
    parent.SetPaddingTop(2);
    EXPECT_EQ(bag.GetPaddingTop(), 2);
    defaults.SetPaddingTop(3);
    EXPECT_EQ(bag.GetPaddingTop(), 3);
    reference.GetStyles().SetPaddingTop(4);
    EXPECT_EQ(bag.GetPaddingTop(), 4);
    bag.SetPaddingTop(5);
    EXPECT_EQ(bag.GetPaddingTop(), 5);
}

TEST(StyleInheritance, ReferenceAndDefaultAreAskedOneLevelOnly)
{
    TQXGridViewStyles defaultsParent, defaults, bag;
    defaults.SetParent(&defaultsParent);
    defaultsParent.SetPrefix(QStringLiteral("$"));
    bag.SetDefault(&defaults);
    // The "$" lives only on defaultsParent, so an empty prefix proves the lookup stops at
    // defaults.
    EXPECT_EQ(bag.GetPrefix(), QString());  // the default's own values only

    TQXGridStyleObject reference;
    // A null background set on the reference is a held value, so it wins over the library's White
    // fill.
    reference.GetStyles().SetBackground(nullptr);
    bag.SetReference(&reference);
    EXPECT_EQ(bag.GetBackground(), nullptr);
    // Detaching the reference lets the lookup fall through to the library default again.
    bag.SetReference(nullptr);
    EXPECT_EQ(bag.GetBackground(), TQXFill::White());
}

TEST(StyleInheritance, NoneIsAnOwnValueThatHidesInheritedBorders)
{
    TQXGridViewStyles parent, child;
    child.SetParent(&parent);
    parent.SetBorderLeft(TQXStroke::Gray());
    EXPECT_EQ(child.GetBorderLeft(), TQXStroke::Gray());
    EXPECT_EQ(child.GetBorderLeftWidth(), 1);
    // Setting null stores an own value, which hides the parent's Gray stroke and takes the derived
    // width from 1 back to 0.
    child.SetBorderLeft(nullptr);
    EXPECT_EQ(child.GetBorderLeft(), nullptr);
    EXPECT_EQ(child.GetBorderLeftWidth(), 0);
    EXPECT_TRUE(child.HasValue(BORDER_LEFT));
}

TEST(StyleInheritance, HasValueAsksOnlyTheParentChain)
{
    TQXGridViewStyles parent, defaults, bag;
    bag.SetParent(&parent);
    bag.SetDefault(&defaults);
    defaults.SetIconIndex(3);
    // With the second argument true, HasValue walks the parent chain, but a value held only by the
    // default bag still counts as absent.
    EXPECT_FALSE(bag.HasValue(ICON_INDEX, true));
    parent.SetIconIndex(4);
    // Without it only own values count, so the parent's 4 gives false.
    EXPECT_FALSE(bag.HasValue(ICON_INDEX));
    EXPECT_TRUE(bag.HasValue(ICON_INDEX, true));
}

TEST(StyleInheritance, ParentCyclesAreRefused)
{
    TQXGridViewStyles a, b;
    b.SetParent(&a);
    // Both a two-bag loop and a bag parenting itself throw EArgumentException. The throws leave a
    // without a parent and its read still at the library value 0.
    EXPECT_THROW(a.SetParent(&b), EArgumentException);
    EXPECT_THROW(a.SetParent(&a), EArgumentException);
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(a.GetPaddingLeft(), 0);
}

TEST(StyleInheritance, DestroyedReferenceIsDropped)
{
    TQXGridViewStyles bag;
    {
        TQXGridStyleObject reference;
        reference.GetStyles().SetPaddingRight(7);
        bag.SetReference(&reference);
        EXPECT_EQ(bag.GetPaddingRight(), 7);
    }
    // Once the referenced object is destroyed, the bag's pointer reads null and the value falls
    // back to the library's 0.
    EXPECT_EQ(bag.GetReference(), nullptr);
    EXPECT_EQ(bag.GetPaddingRight(), 0);
}

TEST(StyleInheritance, PaddingsShrinkRectangles)
{
    TQXGridViewStyles parent, bag;
    bag.SetParent(&parent);
    // Left 2 comes from the parent. For the integer rectangle the corners move in: 10+2=12,
    // 10+3=13, 109-4=105, 59-5=54. For the float rectangle the width is 100-2-4=94 and the height
    // is 50-3-5=42.
    parent.SetPaddingLeft(2);
    bag.SetPaddingTop(3);
    bag.SetPaddingRight(4);
    bag.SetPaddingBottom(5);
    EXPECT_EQ(bag.ApplyPaddings(QRect(QPoint(10, 10), QPoint(109, 59))), QRect(QPoint(12, 13), QPoint(105, 54)));
    EXPECT_EQ(bag.ApplyPaddings(QRectF(10, 10, 100, 50)), QRectF(12, 13, 94, 42));
}

} // namespace

namespace {

// Reads are remembered per bag; every change of what bags hold or how they link must show.
TEST(StyleInheritance, ReadsFollowLaterChangesOfTheChain)
{
    TQXGridViewStyles top, middle, cell, other;
    middle.SetParent(&top);
    cell.SetParent(&middle);
    top.SetPaddingLeft(4);
    other.SetPaddingLeft(9);
    EXPECT_EQ(cell.GetPaddingLeft(), 4);
    middle.SetPaddingLeft(7);  // a nearer holder appears
    EXPECT_EQ(cell.GetPaddingLeft(), 7);
    middle.SetPaddingLeft(8);  // the same holder, a new value
    EXPECT_EQ(cell.GetPaddingLeft(), 8);
    middle.ClearValue(PADDING_LEFT);
    // Clearing middle must drop the cached 8 and find top's 4; the repeated read checks that the
    // remembered answer stays right.
    EXPECT_EQ(cell.GetPaddingLeft(), 4);
    EXPECT_EQ(cell.GetPaddingLeft(), 4);
    middle.SetParent(&other);  // relinked
    EXPECT_EQ(cell.GetPaddingLeft(), 9);
    {
        TQXGridViewStyles defaults;
        defaults.SetPaddingLeft(2);
        // middle's default comes before its new parent, other, so cell reads 2 through middle's
        // resolution.
        middle.SetDefault(&defaults);
        EXPECT_EQ(cell.GetPaddingLeft(), 2);
        // The default is unlinked before defaults leaves its scope, so middle keeps no pointer to
        // it.
        middle.SetDefault(nullptr);
    }
    // ClearValues tells listeners nothing (see the notification tests), yet cell must still lose
    // other's 9.
    other.ClearValues();
    EXPECT_EQ(cell.GetPaddingLeft(), 0);  // the library default
}

} // namespace
