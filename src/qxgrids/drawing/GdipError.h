#pragma once

#include <qxgrids/common/Exceptions.h>

namespace QXGrids {

// Status codes of graphics calls; the numbers appear in error messages and stay stable.
enum class TGPStatus {
    Ok = 0,
    GenericError,
    InvalidParameter,
    OutOfMemory,
    ObjectBusy,
    InsufficientBuffer,
    NotImplemented,
    Win32Error,
    WrongState,
    Aborted,
    FileNotFound,
    ValueOverflow,
    AccessDenied,
    UnknownImageFormat,
    FontFamilyNotFound,
    FontStyleNotFound,
    NotTrueTypeFont,
    UnsupportedGdiplusVersion,
    GdiplusNotInitialized,
    PropertyNotFound,
    PropertyNotSupported,
};

// A failed graphics call: "(QXGraphics Error: 2) One of the arguments passed to the method
// was not valid".
class EGdipError : public Exception {
public:
    explicit EGdipError(TGPStatus status);
    TGPStatus GetStatus() const { return FStatus; }

    // The text of a status; "Unknown" for codes outside the table.
    static QString StatusText(TGPStatus status);

private:
    TGPStatus FStatus;
};

// Raises EGdipError unless the status is Ok. Every graphics failure goes through here.
inline void CheckStatus(TGPStatus status)
{
    if (status != TGPStatus::Ok) [[unlikely]]
        throw EGdipError(status);
}

} // namespace QXGrids
