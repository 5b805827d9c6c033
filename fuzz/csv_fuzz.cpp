// Any bytes as a data file, read under each encoding and header/type line setting by the CSV
// provider (and as an INI file): load, edit one cell, save, load again. Errors must be the
// library's exceptions; nothing may crash, hang or hit undefined behaviour, and a file that was
// saved must load again with the same rows and the edited cell intact.
#include "FuzzFile.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/CsvDataProvider.h>
#include <qxgrids/data/IniDataProvider.h>

#include <cstdint>
#include <cstdlib>

using namespace QXGrids;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

const QString &Path()
{
    static const QString path = QXFuzz::ScratchFile(QStringLiteral("data.csv"));
    return path;
}

bool WriteFile(const uint8_t *data, size_t size) { return QXFuzz::WriteFile(Path(), data, size); }

const char *const kCodePages[] = {"", "CP949", "EUC-KR", "windows-1252"};
// An edit that needs quoting and stays within ASCII, so every encoding can write it.
const QString kEdit = QStringLiteral("e,\"d\"\r\nx");

template <class Provider>
void Configure(Provider &p, TQXFileEncoding encoding, const char *codePage)
{
    p.SetAutoLoad(false);
    p.SetAutoSave(false);
    p.SetEncoding(encoding);
    p.SetAnsiCodePage(QString::fromLatin1(codePage));
    p.SetFileName(Path());
}

void FuzzCsv(uint8_t settings, uint8_t more)
{
    TQXCsvDataProvider p;
    Configure(p, TQXFileEncoding(settings % 7), kCodePages[(settings / 7) % 4]);
    p.SetHeadLine(int(more % 4) - 1);
    p.SetTypeLine(int((more / 4) % 4) - 1);
    p.SetMaxLoadRows(int((more / 16) % 4));
    try {
        p.Load();
    } catch (const Exception &) {
        Check(!p.IsLoaded() && p.GetRowCount() == 0 && p.GetFieldCount() == 0);
        return;
    }
    const int rows = p.GetRowCount();
    for (int r = 0; r < rows; ++r)
        for (int f = 0; f < p.GetFieldCount(); ++f)
            (void)p.GetData(r, f);
    const bool edited = rows > 0 && p.GetFieldCount() > 0;
    if (edited)
        p.SetData(rows - 1, 0, kEdit);
    else if (p.GetFieldCount() > 0)
        p.InsertRow(0, {kEdit});
    if (p.GetRowCount() > 1 && p.GetFieldCount() > 0)
        (void)p.CompareValue(0, 0, 1);
    try {
        p.Save();
    } catch (const Exception &) {
        return;  // the text holds characters the encoding lacks
    }
    const int saved = p.GetRowCount();
    const bool startsWithMark = saved > 0 && p.GetFieldCount() > 0 && p.GetData(0, 0).AsString().startsWith(QChar(0xFEFF));
    p.Load();  // what was saved must load again
    if (p.GetFieldCount() > 0 && !startsWithMark && p.GetMaxLoadRows() == 0) {
        Check(p.GetRowCount() == saved);
        if (saved > 0)
            Check(p.GetData(edited ? saved - 1 : 0, 0).AsString() == kEdit);
    }
}

void FuzzIni(uint8_t settings)
{
    TQXIniDataProvider p;
    Configure(p, TQXFileEncoding(settings % 7), kCodePages[(settings / 7) % 4]);
    try {
        p.Load();
    } catch (const Exception &) {
        return;
    }
    try {
        if (p.GetRowCount() > 0)
            p.SetData(0, 2, QStringLiteral("v"));
        p.InsertRow(0, {QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("1")});
        p.Save();
    } catch (const Exception &) {
        return;
    }
    const int saved = p.GetRowCount();
    p.Load();
    Check(p.GetRowCount() == saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > 65536)
        return 0;
    const uint8_t settings = data[0], more = data[1];
    if (!WriteFile(data + 2, size - 2))
        return 0;
    FuzzCsv(settings, more);
    if (!WriteFile(data + 2, size - 2))
        return 0;
    FuzzIni(settings);
    return 0;
}
