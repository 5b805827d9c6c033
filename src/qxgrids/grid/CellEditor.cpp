#include "CellEditor.h"

namespace QXGrids {

TQXGridCellEditor::TQXGridCellEditor(QObject *owner) : QObject(owner) {}

TQXGridCellEditor::~TQXGridCellEditor() = default;

} // namespace QXGrids
