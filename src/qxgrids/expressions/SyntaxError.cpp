/*
 * Builds a syntax error that keeps its message in the base Exception and its token position.
 */
#include "SyntaxError.h"

namespace QXGrids {

TQXSyntaxError::TQXSyntaxError(const QString &message, TQXTokenPos pos) : Exception(message), FTokenPos(pos) {}

} // namespace QXGrids
