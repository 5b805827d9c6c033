#pragma once

#include <QString>

namespace QXGrids {

// Base of the drawing values that wrap a native Qt object (pen, brush, font, image). Each
// value owns its native; values are not copyable, since bags share them by pointer.
class TQXGraphicsObject {
public:
    TQXGraphicsObject() = default;
    TQXGraphicsObject(const TQXGraphicsObject &) = delete;
    TQXGraphicsObject &operator=(const TQXGraphicsObject &) = delete;
    virtual ~TQXGraphicsObject();

    // The value's text form; the class name for values without one.
    virtual QString ToString() const;
};

} // namespace QXGrids
