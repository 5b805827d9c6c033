/*
 * Gives the library's exceptions their message texts. Each exception keeps its message and a UTF-8
 * copy made once at construction. The static factories fill fixed templates with the offending
 * value, and AssertionFailed throws with the source file's base name and line.
 */
#include "Exceptions.h"

namespace QXGrids {

// The UTF-8 copy lives as long as the exception, so its bytes are not re-encoded on each use.
Exception::Exception(const QString &message) : FMessage(message), FUtf8(message.toUtf8()) {}

EArgumentNilException EArgumentNilException::ForArgument(const QString &argumentName)
{
    return EArgumentNilException(QStringLiteral("Argument '%1' is nil").arg(argumentName));
}

// The index is qint64, so any list position or 64-bit value prints unchanged.
EListError EListError::IndexOutOfBounds(qint64 index)
{
    return EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

EListError EListError::DuplicatesNotAllowed()
{
    return EListError(QStringLiteral("Duplicates not allowed"));
}

EConvertError EConvertError::InvalidInteger(const QString &text)
{
    return EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

EConvertError EConvertError::InvalidFloat(const QString &text)
{
    return EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

EConvertError EConvertError::InvalidDateTime(const QString &text)
{
    return EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
}

EConvertError EConvertError::InvalidBoolean(const QString &text)
{
    return EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
}

EVariantError EVariantError::CastError(const QString &fromType, const QString &toType)
{
    // Both names are filled in one pass, so a type name that itself contains "%2" is not
    // substituted again.
    return EVariantError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                             .arg(fromType, toType));
}

EVariantError EVariantError::InvalidOperation()
{
    return EVariantError(QStringLiteral("Invalid variant operation"));
}

// Integer and floating point division by zero are different classes with their own texts.
EDivByZero::EDivByZero() : EIntError(QStringLiteral("Division by zero")) {}
EIntOverflow::EIntOverflow() : EIntError(QStringLiteral("Integer overflow")) {}
EZeroDivide::EZeroDivide() : EMathError(QStringLiteral("Floating point division by zero")) {}
EOverflow::EOverflow() : EMathError(QStringLiteral("Floating point overflow")) {}

void AssertionFailed(const QString &message, const char *file, int line)
{
    QString name = QString::fromUtf8(file);
    // lastIndexOf gives -1 when there is no slash, so +1 keeps the whole name;
    // "src/common/Value.cpp" becomes "Value.cpp".
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    throw EAssertionFailed(QStringLiteral("%1 (%2, line %3)").arg(message, name).arg(line));
}

} // namespace QXGrids
