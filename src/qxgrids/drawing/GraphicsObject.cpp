/*
 * Out-of-line destructor and default class-name text for drawing values.
 */
#include "GraphicsObject.h"

namespace QXGrids {

TQXGraphicsObject::~TQXGraphicsObject() = default;

QString TQXGraphicsObject::ToString() const { return QStringLiteral("TQXGraphicsObject"); }

} // namespace QXGrids
