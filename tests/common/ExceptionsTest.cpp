/*
 * Checks the message texts the exception factories build, that each exception is caught by its
 * family's base and by std::exception, and that QX_ASSERT throws EAssertionFailed whose message
 * names the source file and line.
 */
#include <qxgrids/common/Exceptions.h>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

TEST(Exceptions, CarryTheFamiliarTexts)
{
    EXPECT_EQ(EArgumentNilException::ForArgument(QStringLiteral("listener")).Message(),
              QStringLiteral("Argument 'listener' is nil"));
    EXPECT_EQ(EListError::IndexOutOfBounds(5).Message(), QStringLiteral("List index out of bounds (5)"));
    EXPECT_EQ(EListError::DuplicatesNotAllowed().Message(), QStringLiteral("Duplicates not allowed"));
    EXPECT_EQ(EConvertError::InvalidInteger(QStringLiteral("abc")).Message(),
              QStringLiteral("'abc' is not a valid integer value"));
    EXPECT_EQ(EVariantError::InvalidOperation().Message(), QStringLiteral("Invalid variant operation"));
    // what() must give the same bytes as this narrow literal, so a non-ASCII character in the
    // message survives the conversion.
    EXPECT_STREQ(EConvertError::InvalidFloat(QStringLiteral("가")).what(), "'가' is not a valid floating point value");
}

TEST(Exceptions, FamiliesCanBeCaughtByTheirBase)
{
    EXPECT_THROW(throw EArgumentNilException::ForArgument(QStringLiteral("x")), EArgumentException);
    EXPECT_THROW(throw EArgumentOutOfRangeException(QStringLiteral("row")), EArgumentException);
    EXPECT_THROW(throw EDivByZero(), EIntError);
    EXPECT_THROW(throw EZeroDivide(), EMathError);
    EXPECT_THROW(throw EVariantError::InvalidOperation(), Exception);
    EXPECT_THROW(throw EVariantError::InvalidOperation(), std::exception);
}

TEST(Exceptions, AssertionNamesTheSourceFileAndStaysOn)
{
    try {
        QX_ASSERT(1 + 1 == 3, "DataSource is nil");
        FAIL() << "the check did not fire";
    } catch (const EAssertionFailed &e) {
        // Only the prefix is compared, since the line number depends on where the macro stands.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("DataSource is nil (ExceptionsTest.cpp, line ")))
            << e.what();
    }
    // A true condition throws nothing.
    EXPECT_NO_THROW(QX_ASSERT(true, "never"));
}

} // namespace
