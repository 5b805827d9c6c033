#pragma once

// The whole item chain over a small table, each part held on its own so that a test can destroy
// the parts in any order:
//   data -> items (sorted by Region) -> filtered (Amount > 15) -> grouped (by Region, all
//   expanded) -> editable (editing the first row it shows)

#include "support/Recorders.h"

#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/model/DefaultItemProvider.h>
#include <qxgrids/model/EditableItemProvider.h>
#include <qxgrids/model/FilteredItemProvider.h>
#include <qxgrids/model/GroupedItemProvider.h>

#include <memory>

namespace QXTest {

// An item recorder that also logs the dispose notice.
class LifeRecorder : public ItemRecorder {
public:
    void Disposed() override { Add("Disposed"); }
};

// Logs the edit notices.
class EditRecorder : public QXGrids::TQXGridItemEditListener, public Recorder {
public:
    void UpdateStarted(int index) override { Add("UpdateStarted", index); }
    void AppendStarted() override { Add("AppendStarted"); }
    void InsertStarted(int index) override { Add("InsertStarted", index); }
    void Edited(int index, int field) override { Add("Edited", index, field); }
    void Committed(int index) override { Add("Committed", index); }
    void Canceled() override { Add("Canceled"); }
};

struct ItemChain {
    std::unique_ptr<QXGrids::TQXSimpleDataProvider> data{new QXGrids::TQXSimpleDataProvider};
    std::unique_ptr<QXGrids::TQXDefaultGridItemProvider> items{new QXGrids::TQXDefaultGridItemProvider};
    std::unique_ptr<QXGrids::TQXGridFilteredItemProvider> filtered;
    std::unique_ptr<QXGrids::TQXGridGroupedItemProvider> grouped;
    std::unique_ptr<QXGrids::TQXGridEditableItemProvider> editable;

    ItemChain()
    {
        using namespace QXGrids;
        data->InsertColumns(0, {"Key", "Region", "Amount"}, {ValueTypeNumeric, ValueTypeText, ValueTypeNumeric});
        const char *regions[] = {"N", "S", "E"};
        for (int k = 0; k < 9; ++k)
            data->InsertRow(k, {k, regions[k % 3], k * 10});
        items->SetDataSource(data.get());
        items->OrderBy({1}, {SortAscending}, false);
        filtered = TQXGridFilteredItemProvider::Create(items.get());
        filtered->AddFilter(2, "value > 15");
        grouped = TQXGridGroupedItemProvider::Create(filtered.get());
        grouped->SetExpandWhenGrouping(true);
        grouped->GroupBy({1});
        editable = TQXGridEditableItemProvider::Create(grouped.get());
        editable->UpdateData(1, 2, 999);  // item 0 is the first group's header
    }

    // What is wrong with the providers still alive, or an empty string.
    QString Check() const
    {
        QStringList errors;
        const auto check = [&errors](const char *name, const QXGrids::TQXGridItemProvider *provider) {
            if (provider) {
                if (const QString error = provider->CheckConsistency(); !error.isEmpty())
                    errors << QStringLiteral("%1: %2").arg(QLatin1String(name), error);
            }
        };
        // The default provider's own check expects rows outside any group, which holds unless a
        // grouping provider still reaches it.
        if (!GroupsReachItems())
            check("items", items.get());
        check("filtered", filtered.get());
        check("grouped", grouped.get());
        check("editable", editable.get());
        return errors.join("; ");
    }

    bool GroupsReachItems() const
    {
        if (!grouped || !items)
            return false;
        const QXGrids::TQXGridItemProvider *source = grouped->GetSource();
        if (filtered && source == filtered.get())
            source = filtered->GetSource();
        return source == items.get();
    }
};

} // namespace QXTest
