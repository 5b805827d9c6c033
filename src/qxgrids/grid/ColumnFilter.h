#pragma once

#include <qxgrids/common/Collection.h>

namespace QXGrids {

class TQXGridColumn;

// A named filter criteria of a column, which the user switches on and off.
class TQXGridColumnFilter : public TQXCollectionItem {
public:
    const QString &GetName() const { return FName; }
    void SetName(const QString &value);
    const QString &GetCriteria() const { return FCriteria; }
    void SetCriteria(const QString &value);
    const QString &GetDescription() const { return FDescription; }
    void SetDescription(const QString &value);
    bool GetActive() const { return FActive; }
    void SetActive(bool value);

    QString GetDisplayName() const override;

private:
    void Set(QString &field, const QString &value);

    QString FName;
    QString FCriteria;
    QString FDescription;
    bool FActive = false;
};

// The filters of one column. Every change tells the column's grid, which filters its items.
class TQXGridColumnFilterCollection : public TQXCollection<TQXGridColumnFilter> {
public:
    explicit TQXGridColumnFilterCollection(TQXGridColumn *column) : FColumn(column) {}

    TQXGridColumn *GetColumn() const { return FColumn; }
    TQXGridColumnFilter *GetFilter(int index) const { return Items(index); }
    // The last filter of that exact name, or nil.
    TQXGridColumnFilter *Find(const QString &name) const;
    bool HasActive() const;

protected:
    void Update(TQXCollectionItem *item) override;

private:
    TQXGridColumn *FColumn;
};

} // namespace QXGrids
