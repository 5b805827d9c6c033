/*
 * Two listeners share Recorder's string log. Each callback formats its name and arguments into one
 * entry. Take hands back everything logged since the last Take and empties the log, so each check
 * covers only the steps since the previous one.
 */
#pragma once

#include <qxgrids/data/DataProvider.h>
#include <qxgrids/model/ItemModel.h>

#include <QStringList>

// Listeners that write each notification as a short string ("ValueChanged(3,1)"), so that
// protocol tests read at a glance: EXPECT_EQ(recorder.Take(), QStringList({"RowInserted(2)"})).
namespace QXTest {

class Recorder {
public:
    QStringList log;
    // The notifications so far, emptying the log.
    QStringList Take()
    {
        QStringList taken = log;
        log.clear();
        return taken;
    }

protected:
    // The overloads take zero, one or two ints and write "Name", "Name(a)" or "Name(a,b)".
    void Add(const char *name) { log << QString::fromLatin1(name); }
    void Add(const char *name, int a) { log << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(a); }
    void Add(const char *name, int a, int b)
    {
        log << QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(a).arg(b);
    }
};

class DataRecorder : public QXGrids::TQXGridDataChangeListener, public Recorder {
public:
    void OnDataDispose() override { Add("Dispose"); }
    void OnDataReset() override { Add("Reset"); }
    void OnDataRefresh() override { Add("Refresh"); }
    void OnDataRowStateChanged(int row) override { Add("RowStateChanged", row); }
    void OnDataRowInserted(int row) override { Add("RowInserted", row); }
    void OnDataRowRemoved(int row) override { Add("RowRemoved", row); }
    // Writes all rows in one entry, in the order given, joined without spaces: {1, 3} becomes
    // "RowsRemoved(1,3)".
    void OnDataRowsRemoved(const QList<int> &rows) override
    {
        QStringList parts;
        for (int row : rows)
            parts << QString::number(row);
        log << QStringLiteral("RowsRemoved(%1)").arg(parts.join(QLatin1Char(',')));
    }
    void OnDataRowUpdated(int row) override { Add("RowUpdated", row); }
    // Row first, then field: row 3, field 1 logs "ValueChanged(3,1)".
    void OnDataValueChanged(int row, int field) override { Add("ValueChanged", row, field); }
};

class ItemRecorder : public QXGrids::TQXGridItemChangeListener, public Recorder {
public:
    void Reset() override { Add("Reset"); }
    void Refresh() override { Add("Refresh"); }
    void ItemInserted(int index) override { Add("ItemInserted", index); }
    void ItemDeleted(int index) override { Add("ItemDeleted", index); }
    void ItemUpdated(int index) override { Add("ItemUpdated", index); }
    void ItemChecked(int index) override { Add("ItemChecked", index); }
    void ItemStateChanged(int index) override { Add("ItemStateChanged", index); }
};

} // namespace QXTest
