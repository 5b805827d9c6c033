#pragma once

// The grid view's listeners on its item source, style bags and style sheet; used only inside
// the library.

#include "GridView.h"

namespace QXGrids {

class TQXGridView::ItemListener : public TQXGridItemChangeListener {
public:
    explicit ItemListener(TQXGridView &grid) : FGrid(grid) {}
    void Reset() override
    {
        FGrid.ItemsChanged();
        FGrid.ResetColumnIndicies();
        FGrid.ResetCheckStates();
        FGrid.ResetGrid();
    }
    void Refresh() override
    {
        FGrid.ItemsChanged();
        FGrid.ResetColumnIndicies();
        FGrid.ResetCheckStates();
        FGrid.RefreshView();
    }
    void ItemInserted(int) override { Changed(); }
    void ItemDeleted(int) override { Changed(); }
    void ItemUpdated(int) override { Changed(); }
    void ItemChecked(int index) override
    {
        FGrid.InvalidateItem(index);
        if (FGrid.OnCheckItem)
            if (TQXGridItem *item = FGrid.GetItem(index))
                FGrid.OnCheckItem(&FGrid, index, item->IsChecked());
    }
    void ItemStateChanged(int index) override { FGrid.InvalidateItem(index); }
    // The source goes away first: the grid forgets it, as if set to nil.
    void Disposed() override { FGrid.SetItemSource(nullptr); }

private:
    void Changed()
    {
        FGrid.ItemsChanged();
        FGrid.RefreshView();
    }

    TQXGridView &FGrid;
};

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
