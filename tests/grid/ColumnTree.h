#pragma once

// Builds column trees from a compact text so that each layout is one line of a test table:
//   A            a data column bound to field "A" (named A)
//   ~X           a derived column named X
//   G[..]        a horizontal group named G holding the items inside
//   G{..}        a vertical (stacked) group named G
//   -item        the item is hidden
// Items are separated by commas, e.g. "A,G[B,-C],S{D,E}".

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/grid/Cell.h>
#include <qxgrids/grid/GridView.h>
#include <qxgrids/grid/SelectionManager.h>

#include <QMap>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <stdexcept>

namespace QXTest {

using namespace QXGrids;

class ColumnTreeBuilder {
public:
    ColumnTreeBuilder(TQXGridView &grid, QMap<QString, TQXGridColumn *> &named) : FGrid(grid), FNamed(named) {}

    void Build(const QString &text)
    {
        FText = text;
        FPos = 0;
        List(nullptr);
        if (FPos != FText.size())
            throw std::runtime_error("unexpected text in tree");
    }

private:
    void List(TQXGridColumnGroup *parent)
    {
        if (Peek(']') || Peek('}'))
            return;
        do
            Item(parent);
        while (Accept(','));
    }

    void Item(TQXGridColumnGroup *parent)
    {
        const bool hidden = Accept('-');
        const bool derived = Accept('~');
        const QString name = Name();
        TQXGridColumn *column = nullptr;
        if (Accept('[') || Peek('{')) {
            const bool vertical = Accept('{');
            auto *group = FGrid.AddColumnGroup(parent);
            group->SetOrientation(vertical ? ColumnsVertical : ColumnsHorizontal);
            List(group);
            if (!Accept(vertical ? '}' : ']'))
                throw std::runtime_error("unclosed group");
            column = group;
        } else if (derived) {
            column = new TQXGridDerivedColumn(FGrid.parent());
            (parent != nullptr ? parent : FGrid.GetRootGroup())->GetColumns()->Add(column);
        } else {
            auto *data = FGrid.AddDataColumn(parent);
            data->SetFieldName(name);
            column = data;
        }
        column->setObjectName(name);
        if (!name.isEmpty())
            FNamed[name] = column;
        if (hidden)
            column->SetVisible(false);
    }

    QString Name()
    {
        const qsizetype start = FPos;
        while (FPos < FText.size() && FText.at(FPos).isLetterOrNumber())
            ++FPos;
        return FText.mid(start, FPos - start);
    }

    bool Peek(char c) const { return FPos < FText.size() && FText.at(FPos) == QLatin1Char(c); }
    bool Accept(char c)
    {
        if (!Peek(c))
            return false;
        ++FPos;
        return true;
    }

    TQXGridView &FGrid;
    QMap<QString, TQXGridColumn *> &FNamed;
    QString FText;
    qsizetype FPos = 0;
};

// A body cell of a grid, as the body hands it out: the value read at its address.
class DataCell : public TQXGridCell {
public:
    explicit DataCell(const TQXGridCellIndex &index) : FIndex(index) {}
    TQXGridCellIndex GetIndex() const override { return FIndex; }
    TQXGridItem *GetItem() const override { return FIndex.GetItem(); }
    QString GetDisplayText() const override { return GetValue().ToString(); }
    TQXValue GetValue() const override { return FIndex.Grid->GetCellData(FIndex); }
    TQXGridStyleBag *GetStyles() const override { return nullptr; }

private:
    TQXGridCellIndex FIndex;
};

// A grid that counts the column reports it receives and sorts by fields a test sets.
class TestGrid : public TQXGridView {
public:
    using TQXGridView::TQXGridView;
    void ColumnsChanged(TQXGridColumn *column) override
    {
        ++(column == nullptr ? structuralChanges : columnChanges);
        TQXGridView::ColumnsChanged(column);
    }
    void ColumnFiltersChanged(TQXGridColumn *column) override { filterChanges.append(column); }
    // Sorting keeps the order a test can read back, as a grid that owns its items would.
    void SortItems(const QList<int> &fields, const QList<TQXGridSortDirection> &directions) override
    {
        sortFields = fields;
        sortDirections = directions;
        ++sorts;
    }
    QList<int> GetSortFields() const override { return sortFields; }
    bool IsGroupedColumn(TQXGridColumn *column) const override { return groupedColumns.contains(column); }
    QList<TQXGridSortDirection> GetSortDirections() const override { return sortDirections; }

    int structuralChanges = 0;
    int columnChanges = 0;
    QList<TQXGridColumn *> filterChanges;
    QList<int> sortFields;
    QList<TQXGridSortDirection> sortDirections;
    int sorts = 0;
    QList<TQXGridColumn *> groupedColumns;
};

// A form holding a grid over a small table with fields A..H and `rows` rows.
class GridFixture {
public:
    explicit GridFixture(int rows = 10)
    {
        data.InsertColumns(0, 8, QStringLiteral("A,B,C,D,E,F,G,H"), QStringLiteral("n"));
        for (int r = 0; r < rows; ++r)
            data.InsertRow(r, {r, r * 10, r * 100, 3, 4, 5, 6, 7});
        grid->GetOwnedItemProvider()->SetDataSource(&data);
    }

    // Builds the tree described by `text` (see ColumnTreeBuilder) under the grid's root.
    void Build(const QString &text)
    {
        ColumnTreeBuilder(*grid, col).Build(text);
    }

    TQXGridColumn *operator[](const char *name) const { return col.value(QString::fromLatin1(name)); }
    TQXGridColumnGroup *Group(const char *name) const { return qobject_cast<TQXGridColumnGroup *>((*this)[name]); }
    TQXGridDataColumn *Data(const char *name) const { return qobject_cast<TQXGridDataColumn *>((*this)[name]); }

    // The name of a column, or "nil".
    static QString NameOf(const TQXGridColumn *column)
    {
        return column != nullptr ? column->objectName() : QStringLiteral("nil");
    }

    TQXSimpleDataProvider data;
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TestGrid *grid = new TestGrid(form.get());
    QMap<QString, TQXGridColumn *> col;
};

// The grid's selection as the items' text forms, oldest first.
inline QString SelectionText(const QXGrids::TQXGridView *grid)
{
    QStringList texts;
    const QXGrids::TQXGridSelectionManager *m = grid->GetSelectionManager();
    for (int i = 0; i < m->GetCount(); ++i)
        texts.append(m->GetItem(i)->ToString());
    return texts.join(' ');
}

} // namespace QXTest
