// Any bytes as an XML document file, loaded through the XML provider's FileName and read under
// a few node paths: every cell, every row, every field name looked up. Errors must be the
// library's exceptions and leave the provider empty; nothing may crash, hang or hit undefined
// behaviour.
#include "FuzzFile.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/xmldom/XmlDomDataProvider.h>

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
    static const QString path = QXFuzz::ScratchFile(QStringLiteral("data.xml"));
    return path;
}

const char *const kPaths[] = {"/*/*", "//*", "/*", "//text()", "//@*", "/*/*[2]/*", "//*[count(*) > 1]", "/"};

void ReadEverything(const TQXXmlDomDataProvider &p)
{
    const int fields = p.GetFieldCount();
    for (int f = 0; f < fields; ++f)
        Check(p.GetFieldIndex(p.GetFieldName(f)) <= f);
    for (int r = 0; r < p.GetRowCount(); ++r) {
        for (int f = 0; f < fields; ++f)
            (void)p.GetData(r, f).AsString();
        Check(p.GetRow(r).size() == fields);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    if (!QXFuzz::WriteFile(Path(), data + 1, size - 1))
        return 0;
    TQXXmlDomDataProvider p;
    p.SetDataPath(QString::fromLatin1(kPaths[data[0] % 8]));
    try {
        p.SetFileName(Path());
    } catch (const Exception &) {
        Check(p.GetRowCount() == 0 && p.GetFieldCount() == 0 && !p.GetDocument());
        return 0;
    }
    Check(p.GetDocument() != nullptr);
    ReadEverything(p);
    // Another path over the same document.
    p.SetDataPath(QString::fromLatin1(kPaths[(data[0] / 8) % 8]));
    ReadEverything(p);
    return 0;
}
