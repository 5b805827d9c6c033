/*
 * Implements the assignment chain. Assign defers to the source's AssignTo. AssignTo's default
 * hands back to the destination's AssignError, which throws unconditionally.
 */
#include "Persistent.h"

#include "Exceptions.h"

namespace QXGrids {

void TQXPersistent::Assign(const TQXPersistent &source) { source.AssignTo(*this); }

void TQXPersistent::AssignTo(TQXPersistent &dest) const { dest.AssignError(this); }

void TQXPersistent::AssignError(const TQXPersistent *source) const
{
    throw EInvalidOperation(QStringLiteral("Cannot assign a %1 to a %2").arg(source ? source->ClassName() : QStringLiteral("nil"), ClassName()));
}

} // namespace QXGrids
