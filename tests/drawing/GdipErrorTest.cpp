/*
 * Checks EGdipError messages and CheckStatus. Each message is "(QXGraphics Error: N) " followed by
 * the status text, and a status outside the known range, such as 99, prints "Unknown". Statuses 1
 * to 20 must each have a distinct text, none of them "Unknown". CheckStatus must throw only for a
 * status other than Ok.
 */
#include "support/Printing.h"

#include <qxgrids/drawing/GdipError.h>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

TEST(GdipError, MessageCarriesNumberAndText)
{
    struct Case {
        TGPStatus status;
        const char *message;
    };
    // Sample statuses with their full expected messages; each error must also hand back the status
    // it was built with.
    const Case cases[] = {
        {TGPStatus::GenericError, "(QXGraphics Error: 1) Generic Error"},
        {TGPStatus::InvalidParameter, "(QXGraphics Error: 2) One of the arguments passed to the method was not valid"},
        {TGPStatus::OutOfMemory, "(QXGraphics Error: 3) Out of Memory"},
        {TGPStatus::WrongState, "(QXGraphics Error: 8) The object is in an invalid state"},
        {TGPStatus::FontFamilyNotFound, "(QXGraphics Error: 14) The specified font family cannot be found"},
        {TGPStatus::PropertyNotSupported,
         "(QXGraphics Error: 20) The specified property is not supported by the format of the image"},
        {TGPStatus(99), "(QXGraphics Error: 99) Unknown"},
    };
    for (const Case &c : cases) {
        const EGdipError error(c.status);
        EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
        EXPECT_EQ(error.GetStatus(), c.status);
    }
    // Only the fixed prefix is checked for Win32Error; the text after it is not compared.
    EXPECT_TRUE(EGdipError(TGPStatus::Win32Error).Message().startsWith(QStringLiteral("(QXGraphics Error: 7) Win32 Error: ")));
}

TEST(GdipError, EveryStatusHasItsOwnText)
{
    QStringList texts;
    // Collect the text of every status 1..20; after removing duplicates the count must still be
    // 20, which proves that no two statuses share a text.
    for (int s = 1; s <= 20; ++s)
        texts << EGdipError::StatusText(TGPStatus(s));
    texts.removeDuplicates();
    EXPECT_EQ(texts.size(), 20);
    EXPECT_FALSE(texts.contains(QStringLiteral("Unknown")));
}

TEST(GdipError, CheckStatusRaisesOnlyOnFailure)
{
    EXPECT_NO_THROW(CheckStatus(TGPStatus::Ok));
    // Aborted serves as a sample failing status.
    EXPECT_THROW(CheckStatus(TGPStatus::Aborted), EGdipError);
}

} // namespace
