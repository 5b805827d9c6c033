#pragma once

#include <qxgrids/remote/KeelsonDataProvider.h>

#include <QStringList>

namespace QXTest {

// The table as "a|b|c/d|e|f": cells of a row by "|", rows by "/".
inline QString RowsOf(const QXGrids::TQXGridDataProvider &p)
{
    QStringList rows;
    for (int r = 0; r < p.GetRowCount(); ++r) {
        QStringList cells;
        for (const QXGrids::TQXValue &v : p.GetRow(r))
            cells << v.AsString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('/'));
}

// The procedures and parameter maps of the people table, every edit allowed.
inline void UsePeopleProcedures(QXGrids::TQXKeelsonDataProvider &p)
{
    p.SetService("people.list");
    p.SetCreateService("people.insert");
    p.SetUpdateService("people.update");
    p.SetDeleteService("people.delete");
    p.SetCreateParams({"NAME", "CITY"});
    p.SetUpdateParams({"ID", "NAME", "CITY"});
    p.SetDeleteParams({"ID"});
    QXGrids::TQXGridDataEditOptions all;
    all.SetUpadtable(true), all.SetAppendable(true), all.SetInsertable(true), all.SetDeletable(true);
    p.SetEditOptions(all);
}

} // namespace QXTest
