#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace QXGrids {

// Every error the library raises derives from Exception and carries the exact message users
// see. All of them are constructed through one funnel (Exception's constructor), so a single
// breakpoint there catches every error.
class Exception : public std::exception {
public:
    explicit Exception(const QString &message);
    const QString &Message() const noexcept { return FMessage; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

class EArgumentException : public Exception {
public:
    using Exception::Exception;
};

class EArgumentNilException : public EArgumentException {
public:
    using EArgumentException::EArgumentException;
    // "Argument 'listener' is nil"
    static EArgumentNilException ForArgument(const QString &argumentName);
};

class EArgumentOutOfRangeException : public EArgumentException {
public:
    using EArgumentException::EArgumentException;
};

class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

class EListError : public Exception {
public:
    using Exception::Exception;
    // "List index out of bounds (5)"
    static EListError IndexOutOfBounds(qint64 index);
    // "Duplicates not allowed"
    static EListError DuplicatesNotAllowed();
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
    // "'abc' is not a valid integer value"
    static EConvertError InvalidInteger(const QString &text);
    // "'abc' is not a valid floating point value"
    static EConvertError InvalidFloat(const QString &text);
    // "'abc' is not a valid date and time"
    static EConvertError InvalidDateTime(const QString &text);
    // "'abc' is not a valid boolean value"
    static EConvertError InvalidBoolean(const QString &text);
};

class EVariantError : public Exception {
public:
    using Exception::Exception;
    // "Could not convert variant of type (String) into type (Double)"
    static EVariantError CastError(const QString &fromType, const QString &toType);
    // "Invalid variant operation"
    static EVariantError InvalidOperation();
};

// Integer arithmetic errors.
class EIntError : public Exception {
public:
    using Exception::Exception;
};
class EDivByZero : public EIntError {  // "Division by zero"
public:
    EDivByZero();
};
class EIntOverflow : public EIntError {  // "Integer overflow"
public:
    EIntOverflow();
};

// Floating point arithmetic errors.
class EMathError : public Exception {
public:
    using Exception::Exception;
};
class EZeroDivide : public EMathError {  // "Floating point division by zero"
public:
    EZeroDivide();
};
class EOverflow : public EMathError {  // "Floating point overflow"
public:
    EOverflow();
};

// A broken internal invariant. The message is the check's text followed by the source file,
// "DataSource is nil (Model.cpp, line 42)". Assertions stay on in release builds.
class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

[[noreturn]] void AssertionFailed(const QString &message, const char *file, int line);

} // namespace QXGrids

// Checks an internal invariant; on failure raises EAssertionFailed with the message and the
// file it stands in. Unlike assert() this is never compiled out.
#define QX_ASSERT(condition, message)                                              \
    do {                                                                           \
        if (!(condition)) [[unlikely]]                                             \
            ::QXGrids::AssertionFailed(QStringLiteral(message), __FILE__, __LINE__); \
    } while (false)
