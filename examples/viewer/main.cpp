// qxgrid-viewer: the example application. Until the grid control lands it prints the bundled
// sample table in the order of one field (this console mode stays available as --print).
//
//   qxgrid-viewer [--print] [--sort FIELD] [--desc] [--rows N]
#include "SampleData.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/common/Version.h>
#include <qxgrids/model/DefaultItemProvider.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using namespace QXGrids;

namespace {

void PrintItems(QTextStream &out, const TQXDefaultGridItemProvider &items, int rows)
{
    const TQXGridDataProvider *data = items.GetDataSource();
    const int fields = data->GetFieldCount();
    for (int f = 0; f < fields; ++f)
        out << data->GetFieldName(f).leftJustified(12);
    out << "\n";
    for (int i = 0; i < std::min(rows, items.GetItemCount()); ++i) {
        for (int f = 0; f < fields; ++f)
            out << items.GetData(i, f).AsString().leftJustified(12);
        out << "\n";
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qxgrid-viewer"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QXGRIDS_VERSION_STRING));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the QXGrids sample sales table."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("print"), QStringLiteral("Print the table to the console.")});
    parser.addOption({QStringLiteral("sort"), QStringLiteral("Field to sort by (default Amount)."), QStringLiteral("field"),
                      QStringLiteral("Amount")});
    parser.addOption({QStringLiteral("desc"), QStringLiteral("Sort in descending order.")});
    parser.addOption({QStringLiteral("rows"), QStringLiteral("Rows to print (default 15)."), QStringLiteral("n"),
                      QStringLiteral("15")});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    TQXSimpleDataProvider sales;
    FillSampleSales(sales);
    TQXDefaultGridItemProvider items;
    items.SetDataSource(&sales);

    const QString sortField = parser.value(QStringLiteral("sort"));
    const int field = sales.GetFieldIndex(sortField);
    if (field < 0) {
        err << "No field named " << sortField << "; the fields are " << sales.GetFieldNames().join(", ") << "\n";
        return 2;
    }
    items.OrderBy({field}, {parser.isSet(QStringLiteral("desc")) ? SortDescending : SortAscending}, true);

    out << "QXGrids " << QXGRIDS_VERSION_STRING << ": " << sales.GetRowCount() << " sample sales rows, sorted by "
        << sales.GetFieldName(field) << (parser.isSet(QStringLiteral("desc")) ? " (descending)" : "") << "\n\n";
    PrintItems(out, items, parser.value(QStringLiteral("rows")).toInt());
    out << "\nTotal Amount: " << sales.GetSum(sales.GetFieldIndex(QStringLiteral("Amount"))).AsString() << "\n";
    return 0;
}
