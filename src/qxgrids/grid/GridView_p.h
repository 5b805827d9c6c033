#pragma once

// The grid view's listeners on its style bags and its style sheet; used only inside the library.

#include "GridView.h"

namespace QXGrids {

// Every registered bag's change refreshes the grid.
class TQXGridView::StylesListener : public TQXGridViewStyleChangeListener {
public:
    explicit StylesListener(TQXGridView &grid) : FGrid(grid) {}
    void StyleChanged(TQXGridStyleBag *sender, TQXGridViewStyleEntry entry) override
    {
        FGrid.DoStyleChanged(sender, entry);
    }

private:
    TQXGridView &FGrid;
};

// The sheet's changes refresh the grid; its destruction clears the reference first.
class TQXGridView::SheetListener : public TQXGridStyleContainerListener {
public:
    explicit SheetListener(TQXGridView &grid) : FGrid(grid) {}
    void StyleChanged(TQXGridStyleBag *, TQXGridViewStyleEntry) override { FGrid.StyleSheetChanged(); }
    void Dispose(TQXGridStyleContainer *sender) override
    {
        if (FGrid.FStyleSheet == sender) {
            FGrid.FStyleSheet = nullptr;
            FGrid.StyleSheetChanged();
        }
    }

private:
    TQXGridView &FGrid;
};

} // namespace QXGrids
