// qxgrid-viewer: the example application. For now it shows the library's version and how
// cell values of each kind read, compare and combine.
#include <qxgrids/common/Value.h>
#include <qxgrids/common/Version.h>

#include <QCoreApplication>
#include <QTextStream>

using namespace QXGrids;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "QXGrids " << QXGRIDS_VERSION_STRING << "\n\n";
    out << "Cell values (" << sizeof(TQXValue) << " bytes each):\n";
    const TQXValue samples[] = {TQXValue(), TQXValue::Null(), TQXValue(true), TQXValue(42),
                                TQXValue(qint64(1) << 40), TQXValue(3.5), TQXValue(TQXCurrency::FromDouble(12.3456)),
                                TQXValue(TQXDateTime::FromDate(2026, 12, 12)), TQXValue("10")};
    for (const TQXValue &v : samples)
        out << "  " << v.DebugString().leftJustified(28) << " text \"" << v.AsString() << "\"\n";
    out << "\nRules at a glance:\n";
    out << "  \"10\" + 9       = " << (TQXValue("10") + TQXValue(9)).DebugString() << "\n";
    out << "  \"ab\" + \"cd\"    = " << (TQXValue("ab") + TQXValue("cd")).DebugString() << "\n";
    out << "  2147483647 + 1 = " << (TQXValue(2147483647) + TQXValue(1)).DebugString() << "\n";
    out << "  7 / 2          = " << (TQXValue(7) / TQXValue(2)).DebugString() << "\n";
    out << "  Null < Empty < values; \"10\" = 10 is "
        << (TQXValue("10") == TQXValue(10) ? "true" : "false") << "\n";
    return 0;
}
