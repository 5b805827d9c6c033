#pragma once

#include <Qt>

namespace QXGrids {

// The cursor numbers the grid's tools and requests answer: 0 is the control's own cursor,
// the negative ones name the window system's stock shapes.
enum TQXCursor : int {
    crDefault = 0,
    crDrag = -12,
    crHSplit = -14,
    crVSplit = -15,
    crHandPoint = -21,
};

// Cursor numbers in Qt's cursor shapes and back; the only place they are translated.
class TQXCursorMap {
public:
    // The arrow for crDefault and for numbers without a shape.
    static Qt::CursorShape Shape(int cursor);
    // crDefault for the arrow and for shapes without a number.
    static int Number(Qt::CursorShape shape);
};

} // namespace QXGrids
