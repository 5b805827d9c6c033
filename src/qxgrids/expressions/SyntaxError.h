#pragma once

#include <qxgrids/common/Exceptions.h>

#include <QString>

#include <cstdint>

namespace QXGrids {

// Where a token starts: zero-based line (Y) and column within that line (X), both counted in
// UTF-16 code units. (-1, -1) means no position is known.
struct TQXTokenPos {
    std::int32_t Y = -1;
    std::int32_t X = -1;
    friend constexpr bool operator==(TQXTokenPos, TQXTokenPos) = default;
};

// A fault in expression text, or an operation the language does not carry out.
class TQXSyntaxError : public Exception {
public:
    explicit TQXSyntaxError(const QString &message, TQXTokenPos pos = {});

    static TQXSyntaxError Create(const QString &message) { return TQXSyntaxError(message); }
    // The format's %1, %2, ... are replaced by the arguments in order.
    template <class... Args>
    static TQXSyntaxError CreateFmt(const QString &format, const Args &...args)
    {
        QString message = format;
        ((message = message.arg(args)), ...);
        return TQXSyntaxError(message);
    }
    static TQXSyntaxError CreatePos(const QString &message, TQXTokenPos pos) { return TQXSyntaxError(message, pos); }

    TQXTokenPos GetTokenPos() const noexcept { return FTokenPos; }

private:
    TQXTokenPos FTokenPos;
};

} // namespace QXGrids
