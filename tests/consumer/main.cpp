/*
 * Builds against the installed package and checks two results. The string "10" plus 9 must read
 * back as "19", and a default remote data provider must report its default URL. On a mismatch it
 * prints the value and returns 1; on success it prints the version.
 */
#include <qxgrids/common/Value.h>
#include <qxgrids/common/Version.h>
#include <qxgrids/remote/KeelsonDataProvider.h>

#include <cstdio>

int main()
{
    using namespace QXGrids;
    const TQXValue sum = TQXValue("10") + TQXValue(9);
    if (sum.AsString() != QStringLiteral("19")) {
        std::fprintf(stderr, "unexpected: %s\n", qPrintable(sum.DebugString()));
        return 1;
    }
    // The remote provider brings pugixml and libcurl along.
    TQXKeelsonDataProvider remote;
    if (remote.GetUrl() != QStringLiteral("http://localhost:80/Services.aspx?mode=Request")) {
        std::fprintf(stderr, "unexpected: %s\n", qPrintable(remote.GetUrl()));
        return 1;
    }
    std::printf("QXGrids %s package found and linked\n", QXGRIDS_VERSION_STRING);
    return 0;
}
