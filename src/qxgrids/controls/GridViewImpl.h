#pragma once

// TQXGridViewImpl: the plain grid an application places on a window, over its own default
// item provider. `new TQXGridViewImpl(parent)` gives a working grid, in layouts and Designer
// forms alike; a subclass that overrides a factory constructs this class with DeferSetUp and
// calls SetUp() at the end of its own constructor.

#include <qxgrids/grid/GridView.h>

namespace QXGrids {

class TQXGridViewImpl : public TQXGridView {
    Q_OBJECT
    Q_PROPERTY(QXGrids::TQXGridDataProvider *DataProvider READ GetDataProvider WRITE SetDataProvider)

public:
    explicit TQXGridViewImpl(QWidget *parent = nullptr);

    // The data the grid's own item provider shows (nil: none).
    void SetDataProvider(TQXGridDataProvider *value);
    // Orders the grid's own items, and tells the grid.
    void SortItems(const QList<int> &fields, const QList<TQXGridSortDirection> &directions) override;
    QList<int> GetSortFields() const override;
    QList<TQXGridSortDirection> GetSortDirections() const override;

protected:
    TQXGridViewImpl(QWidget *parent, DeferSetUp);
    // A delegate whose default tool is the selection tool and whose default editor is a line
    // editor.
    std::unique_ptr<TQXGridDelegate> CreateGridDelegate() override;
};

} // namespace QXGrids
