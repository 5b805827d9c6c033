/*
 * Implements the shared half of an in-place cell editor: passing start, change and resize events
 * to the listeners, handing keys back to the grid, and the default back colour. Concrete editors
 * call DoStart, DoChanged and DoRequestResize, and each of them walks a copy of the listener list
 * in the order the listeners were added.
 */
#include "CellEditor.h"

#include "GridView.h"

#include <qxgrids/common/Exceptions.h>

#include <QPalette>

#include <algorithm>

namespace QXGrids {

TQXGridCellEditor::TQXGridCellEditor(QObject *owner) : QObject(owner) {}

TQXGridCellEditor::~TQXGridCellEditor() = default;

// FGrid is a QPointer, so this yields nil once the grid has been destroyed.
TQXGridView *TQXGridCellEditor::GetGrid() const { return FGrid.data(); }

void TQXGridCellEditor::SetGrid(TQXGridView *grid) { FGrid = grid; }

// A listener may remove itself while it is told; the copy keeps the walk safe.
void TQXGridCellEditor::DoStart(const TQXGridCellIndex &index)
{
    for (IQXGridEditListener *listener : std::vector<IQXGridEditListener *>(FListeners))
        listener->EditStart(this, index);
}

void TQXGridCellEditor::DoChanged(const TQXGridCellIndex &index)
{
    for (IQXGridEditListener *listener : std::vector<IQXGridEditListener *>(FListeners))
        listener->EditChange(this, index);
}

void TQXGridCellEditor::DoRequestResize(const TQXGridCellIndex &index, int width, int height)
{
    for (IQXGridEditListener *listener : std::vector<IQXGridEditListener *>(FListeners))
        listener->EditRequestResize(this, index, width, height);
}

// The active palette's Base role, the usual background of input controls; a concrete editor may
// return its own colour instead.
QColor TQXGridCellEditor::GetBackColor() const { return QPalette().color(QPalette::Active, QPalette::Base); }

void TQXGridCellEditor::AddListener(IQXGridEditListener *listener)
{
    if (listener == nullptr)
        throw EArgumentNilException::ForArgument(QStringLiteral("listener"));
    if (std::find(FListeners.begin(), FListeners.end(), listener) == FListeners.end())
        FListeners.push_back(listener);
}

void TQXGridCellEditor::RemoveListener(IQXGridEditListener *listener)
{
    // Removes every occurrence; a listener that is not in the list leaves the list unchanged.
    FListeners.erase(std::remove(FListeners.begin(), FListeners.end(), listener), FListeners.end());
}

void TQXGridCellEditor::SendKeyToGrid(int &key, TShiftState shift)
{
    // Without a grid, or once the grid is gone, the key is dropped; it is passed by reference, so
    // the caller sees whatever the grid's handler does to it.
    if (FGrid)
        FGrid->EditorKeyDown(key, shift);
}

void TQXGridCellEditor::SendCharToGrid(QChar &key)
{
    if (FGrid)
        FGrid->EditorKeyPress(key);
}

void TQXGridCellEditor::Changed()
{
    // Refreshes only when the QObject parent is a grid view; an editor owned by a column or by
    // some other object does nothing here, whatever SetGrid recorded.
    if (auto *grid = qobject_cast<TQXGridView *>(parent()))
        grid->RefreshView();
}

} // namespace QXGrids
