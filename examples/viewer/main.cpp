// qxgrid-viewer: the example application. It opens a window with a grid over the bundled
// sample sales table: a fixed date column, a footer summing the amounts, scrolled by the wheel
// and the scroll bars. Without a display it draws the window offscreen into a picture and
// prints where it wrote it; --print lists the table on the console instead.
//
//   qxgrid-viewer [--screenshot FILE] [--print [--sort FIELD] [--desc] [--rows N]]
#include "SampleData.h"

#include <qxgrids/common/Version.h>
#include <qxgrids/controls/GridViewImpl.h>
#include <qxgrids/model/DefaultItemProvider.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>

using namespace QXGrids;

namespace {

// Writes a header of field names, each padded to 12 characters, then the first rows items in the
// item provider's order, so the sort applied by Print shows; a rows of zero or less prints the
// header only.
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

int Print(const QCommandLineParser &parser, TQXSimpleDataProvider &sales)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    TQXDefaultGridItemProvider items;
    items.SetDataSource(&sales);
    const QString sortField = parser.value(QStringLiteral("sort"));
    // An unknown --sort name gives a negative index; the run then lists the real field names on
    // stderr and exits with status 2 before any table output.
    const int field = sales.GetFieldIndex(sortField);
    if (field < 0) {
        err << "No field named " << sortField << "; the fields are " << sales.GetFieldNames().join(", ") << "\n";
        return 2;
    }
    const bool descending = parser.isSet(QStringLiteral("desc"));
    items.OrderBy({field}, {descending ? SortDescending : SortAscending}, true);
    out << "QXGrids " << QXGRIDS_VERSION_STRING << ": " << sales.GetRowCount() << " sample sales rows, sorted by "
        << sales.GetFieldName(field) << (descending ? " (descending)" : "") << "\n\n";
    // toInt yields 0 for text that is not a number, so --rows abc prints just the header line.
    PrintItems(out, items, parser.value(QStringLiteral("rows")).toInt());
    // The total is taken from the provider's Amount field, so it covers every row, not only the
    // printed ones.
    out << "\nTotal Amount: " << sales.GetSum(sales.GetFieldIndex(QStringLiteral("Amount"))).AsString() << "\n";
    return 0;
}

// A column per field; the date stays in place while the others scroll, and the amount's
// footer shows its sum.
void SetUpGrid(TQXGridViewImpl &grid, TQXSimpleDataProvider &sales)
{
    grid.BeginUpdate();
    grid.SetDataProvider(&sales);
    for (const QString &name : sales.GetFieldNames()) {
        TQXGridDataColumn *column = grid.AddDataColumn();
        column->SetFieldName(name);
        column->SetWidth(name == QLatin1String("Product") ? 160 : 110);
        if (name == QLatin1String("Amount")) {
            column->GetFooter()->SetExpression(QStringLiteral("sum"));
            column->GetFooter()->GetStyles()->SetNumberFormat(QStringLiteral("#,##0.00"));
        }
    }
    // The one fixed column is the first one added, which is Date because columns follow the
    // provider's field order.
    grid.GetFixedCols()->SetCount(1);
    grid.GetFooter()->SetVisible(true);
    grid.EndUpdate();
}

// Headless machines (no X11 or Wayland display) draw offscreen.
bool HasDisplay()
{
    // A preset QT_QPA_PLATFORM counts as a display, so an explicit platform choice is never
    // overridden with offscreen.
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char **argv)
{
    // The platform must be chosen before QApplication is constructed, since the platform plugin is
    // loaded then.
    const bool headless = !HasDisplay();
    if (headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qxgrid-viewer"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QXGRIDS_VERSION_STRING));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the QXGrids sample sales table in a grid."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("screenshot"),
                      QStringLiteral("Draw the window into a PNG file and exit (default without a display: out/viewer.png)."),
                      QStringLiteral("file")});
    parser.addOption({QStringLiteral("print"), QStringLiteral("Print the table to the console instead.")});
    parser.addOption({QStringLiteral("sort"), QStringLiteral("With --print: field to sort by (default Amount)."),
                      QStringLiteral("field"), QStringLiteral("Amount")});
    parser.addOption({QStringLiteral("desc"), QStringLiteral("With --print: sort in descending order.")});
    parser.addOption({QStringLiteral("rows"), QStringLiteral("With --print: rows to print (default 15)."),
                      QStringLiteral("n"), QStringLiteral("15")});
    // Handles --help and --version by printing and exiting, as it also does for unknown options.
    parser.process(app);

    TQXSimpleDataProvider sales;
    FillSampleSales(sales);
    if (parser.isSet(QStringLiteral("print")))
        return Print(parser, sales);

    QWidget window;
    window.setWindowTitle(QStringLiteral("QXGrids %1 - sample sales").arg(QStringLiteral(QXGRIDS_VERSION_STRING)));
    // The layout and the grid are parented to window and are destroyed with it.
    auto *layout = new QVBoxLayout(&window);
    auto *grid = new TQXGridViewImpl(&window);
    layout->addWidget(grid);
    SetUpGrid(*grid, sales);
    window.resize(900, 560);

    QString shot = parser.value(QStringLiteral("screenshot"));
    // Without a display and without --screenshot the window is still drawn, to out/viewer.png, so
    // a headless run never starts an event loop it could not show.
    if (shot.isEmpty() && headless)
        shot = QStringLiteral("out/viewer.png");
    if (!shot.isEmpty()) {
        // Shown first so the layout places and sizes the grid before render paints it.
        window.show();
        QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
        // The image starts uninitialised; filling it white keeps unpainted areas from holding
        // leftover memory.
        image.fill(Qt::white);
        window.render(&image);
        // Creates the target's folder, e.g. out for out/viewer.png, so save does not fail on a
        // missing directory.
        QDir().mkpath(QFileInfo(shot).absolutePath());
        QTextStream out(stdout);
        // save picks the format from the file suffix; a failure is reported on stderr and exits
        // with status 1.
        if (!image.save(shot)) {
            QTextStream(stderr) << "Could not write " << shot << "\n";
            return 1;
        }
        out << "Wrote " << QFileInfo(shot).absoluteFilePath() << "\n";
        return 0;
    }
    window.show();
    return app.exec();
}
