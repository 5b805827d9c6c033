/*
 * Translates cursor numbers to Qt cursor shapes and back by scanning one pair table, so both
 * directions agree; anything the table lacks falls back to the default of that direction.
 */
#include "CursorMap.h"

namespace QXGrids {

namespace {

struct CursorPair {
    int Number;
    Qt::CursorShape Shape;
};

// Each number and each shape appears once here, so the first match found is the only one.
constexpr CursorPair Cursors[] = {
    {crDrag, Qt::DragMoveCursor},
    {crHSplit, Qt::SplitHCursor},
    {crVSplit, Qt::SplitVCursor},
    {crHandPoint, Qt::PointingHandCursor},
};

} // namespace

Qt::CursorShape TQXCursorMap::Shape(int cursor)
{
    for (const CursorPair &pair : Cursors)
        if (pair.Number == cursor)
            return pair.Shape;
    return Qt::ArrowCursor;
}

int TQXCursorMap::Number(Qt::CursorShape shape)
{
    for (const CursorPair &pair : Cursors)
        if (pair.Shape == shape)
            return pair.Number;
    return crDefault;
}

} // namespace QXGrids
