/*
 * Tests TQXXmlDomDataProvider, a read-only data provider. It uses a path to select nodes of a
 * parsed XML document as rows, and the child nodes of each row as its cells. The XmlDom fixture
 * attaches a DataRecorder to count Reset notifications and prints rows as '|'-joined text. Further
 * groups check the choice of encoding and error offsets in ParseDocument, and that declared
 * entities are left as text. Loading from files covers the deferred loading bracket and the errors
 * raised on files that fail or are missing.
 */
#include "support/Errors.h"
#include "support/Printing.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/xmldom/XmlDomDataProvider.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::DataRecorder;
using QXTest::ErrorOf;

namespace {

// "/doc/row" skips the <other> element. The third row puts c first and has an empty <b>, which the
// position and empty-text tests rely on.
const char *const kRows = R"(<?xml version="1.0"?>
<doc>
  <row><a>a1</a><b>b1</b><c>c1</c></row>
  <other><a>x</a></other>
  <row><a>a2</a><b>b2</b><c>c2</c></row>
  <row><c>c3</c><a>a3</a><b></b></row>
</doc>)";

std::shared_ptr<pugi::xml_document> Parse(const QByteArray &bytes)
{
    return TQXXmlDomDataProvider::ParseDocument(bytes);
}

class XmlDom : public testing::Test {
protected:
    // Members are destroyed in reverse order, so being declared before p keeps the recorder alive
    // while the provider still holds it.
    DataRecorder rec;  // outlives the provider
    TQXXmlDomDataProvider p;

    void SetUp() override { p.AddListener(&rec); }

    // Joins cell strings with '|', so "c3|a3|" means three cells, the last of them empty.
    QString Row(int row) const
    {
        QStringList cells;
        for (const TQXValue &cell : p.GetRow(row))
            cells << cell.AsString();
        return cells.join(QLatin1Char('|'));
    }
};

TEST_F(XmlDom, SelectedNodesAreRowsAndTheirChildrenCells)
{
    p.SetDocument(Parse(kRows), "/doc/row");
    // One SetDocument sends exactly one Reset.
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(p.GetRowCount(), 3);
    EXPECT_EQ(p.GetFieldNames(), QStringList({"a", "b", "c"}));
    EXPECT_EQ(p.GetData(1, 2), TQXValue("c2"));
    EXPECT_EQ(p.GetDataPath(), "/doc/row");
    // Field lookup ignores case ("B" finds "b" at 1). An unknown field gives -1 rather than
    // throwing.
    EXPECT_EQ(p.GetFieldIndex("B"), 1);
    EXPECT_EQ(p.GetFieldIndex("d"), -1);
}

TEST_F(XmlDom, CellsAreMatchedByPositionNotName)
{
    p.SetDocument(Parse(kRows), "/doc/row");
    // Row 2 lists c, a, b. Cells are read by position, so the cell under field "a" reads "c3".
    EXPECT_EQ(Row(2), "c3|a3|");
}

TEST_F(XmlDom, MissingOrEmptyChildrenReadAsEmptyText)
{
    // "//r" selects both r elements. The second has only <a>, and the first has an empty <b/> and
    // a <c> that holds only an element.
    p.SetDocument(Parse("<d><r><a>1</a><b/><c><x>deep</x></c></r><r><a>2</a></r></d>"), "//r");
    EXPECT_EQ(p.GetFieldNames(), QStringList({"a", "b", "c"}));
    EXPECT_EQ(p.GetData(0, 1), TQXValue(""));
    // An element's value is no text.
    EXPECT_EQ(p.GetData(0, 2), TQXValue(""));
    // A child that is missing reads as "" just as an empty one does.
    EXPECT_EQ(p.GetData(1, 1), TQXValue(""));
    EXPECT_EQ(p.GetData(1, 2), TQXValue(""));
    // Indexes out of range throw, and the messages name the row or the column.
    EXPECT_EQ(ErrorOf([&] { p.GetData(2, 0); }), "Row 2 is invalid index.");
    EXPECT_EQ(ErrorOf([&] { p.GetData(0, 3); }), "Column 3 is invalid index.");
}

TEST_F(XmlDom, TextAndCDataChildrenAreFieldsToo)
{
    p.SetDocument(Parse("<d><r>lead<a>1</a><![CDATA[<raw>]]></r></d>"), "/d/r");
    // Text and CDATA nodes become fields too, named by their node type names.
    EXPECT_EQ(p.GetFieldNames(), QStringList({"#text", "a", "#cdata-section"}));
    // A text node has no children of its own.
    EXPECT_EQ(Row(0), "|1|");
}

TEST_F(XmlDom, PathSelectingNothingGivesNoRowsOrFields)
{
    // Three ways of selecting nothing: a path that matches nothing, an empty path and a null
    // document. Each gives zero rows and still sends a Reset.
    p.SetDocument(Parse(kRows), "/doc/none");
    EXPECT_EQ(p.GetRowCount(), 0);
    EXPECT_EQ(p.GetFieldCount(), 0);
    p.SetDocument(Parse(kRows), "");
    EXPECT_EQ(p.GetRowCount(), 0);
    p.SetDocument(nullptr, "/doc/row");
    EXPECT_EQ(p.GetRowCount(), 0);
    EXPECT_EQ(rec.Take(), QStringList({"Reset", "Reset", "Reset"}));
}

TEST_F(XmlDom, RowsComeInDocumentOrder)
{
    // A union of two paths. Rows follow document order, 1 2 3, not the order of the union's
    // operands.
    p.SetDocument(Parse("<d><r><v>1</v></r><s><r><v>2</v></r></s><r><v>3</v></r></d>"), "/d/r | //s/r");
    EXPECT_EQ(Row(0) + Row(1) + Row(2), "123");
}

TEST_F(XmlDom, AttributeRowsHaveNoFields)
{
    // Attribute nodes have no children, so the rows exist but have no fields and read as an empty
    // list.
    p.SetDocument(Parse("<d><r id='1'/><r id='2'/></d>"), "//r/@id");
    EXPECT_EQ(p.GetRowCount(), 2);
    EXPECT_EQ(p.GetFieldCount(), 0);
    EXPECT_EQ(p.GetRow(1), TQXValueList());
}

TEST_F(XmlDom, InvalidPathRaisesAndKeepsTheRows)
{
    p.SetDocument(Parse(kRows), "/doc/row");
    // Clears the Reset from SetDocument, so the check at 553 sees only what the failing calls
    // sent.
    rec.Take();
    EXPECT_EQ(ErrorOf([&] { p.SetDataPath("/doc/row["); }),
              "Invalid node path \"/doc/row[\": Unrecognized node test at offset 9");
    // A valid expression that yields a number rather than nodes is refused as well.
    EXPECT_EQ(ErrorOf([&] { p.SetDataPath("count(//row)"); }),
              "Invalid node path \"count(//row)\": Expression does not evaluate to node set");
    // Only the first 22 characters are compared, which is the fixed part "Invalid node path
    // \"$v\"".
    EXPECT_EQ(ErrorOf([&] { p.SetDocument(Parse(kRows), "$v"); }).left(22), "Invalid node path \"$v\"");
    // None of the failing calls changed the path or the rows.
    EXPECT_EQ(p.GetDataPath(), "/doc/row");
    EXPECT_EQ(p.GetRowCount(), 3);
    EXPECT_EQ(rec.Take(), QStringList());
    // The error is raised as EArgumentException specifically.
    try {
        p.SetDataPath("][");
        FAIL();
    } catch (const EArgumentException &) {
    }
}

TEST_F(XmlDom, DataPathSelectsAnewInTheSameDocument)
{
    p.SetDocument(Parse(kRows), "/doc/row");
    // Selects again in the document already loaded; fields are taken from the new rows.
    p.SetDataPath("/doc/other");
    EXPECT_EQ(p.GetRowCount(), 1);
    EXPECT_EQ(p.GetFieldNames(), QStringList({"a"}));
    EXPECT_EQ(p.GetData(0, 0), TQXValue("x"));
}

TEST_F(XmlDom, ReadOnly)
{
    p.SetDocument(Parse(kRows), "/doc/row");
    rec.Take();
    EXPECT_TRUE(p.IsLocal());
    EXPECT_FALSE(p.CanUpdateRow(0));
    EXPECT_FALSE(p.CanUpdateField(0));
    EXPECT_FALSE(p.CanAppendRow());
    EXPECT_EQ(p.GetRowState(0), RowStateNone);
    // Every write is ignored without throwing: the count, the first cell and the empty log below
    // all stay as they were.
    p.SetData(0, 0, "z");
    p.UpdateRow(0, {"z"});
    p.InsertRow(0, {"z"});
    p.RemoveRow(0);
    p.RemoveRows({0});
    EXPECT_EQ(p.GetRowCount(), 3);
    EXPECT_EQ(p.GetData(0, 0), TQXValue("a1"));
    EXPECT_EQ(rec.Take(), QStringList());
}

// --- Parsing -------------------------------------------------------------------------------

const QString kKorean = QString::fromUtf8("가나다");

QString FirstCell(const std::shared_ptr<pugi::xml_document> &document)
{
    TQXXmlDomDataProvider p;
    p.SetDocument(document, "/*/*");
    return p.GetData(0, 0).AsString();
}

struct Encoded {
    const char *name;
    QByteArray bytes;
};

class XmlEncodings : public testing::TestWithParam<Encoded> {};

TEST_P(XmlEncodings, AreReadAsTheDocumentSays)
{
    EXPECT_EQ(FirstCell(Parse(GetParam().bytes)), kKorean);
}

// Raw bytes of the QString's UTF-16 code units, two per unit, with no byte-order mark.
QByteArray Utf16Le(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

const QString kRowXml = QStringLiteral("<d><r><a>%1</a></r></d>").arg(kKorean);

// Each case has to decode to kKorean. ByCaseName names the cases "c<index>_<name>".
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlEncodings,
    testing::Values(
        Encoded{"euckr", QByteArray("<?xml version=\"1.0\" encoding=\"EUC-KR\"?><d><r><a>\xb0\xa1\xb3\xaa\xb4\xd9</a></r></d>")},
        Encoded{"euckr_lower_single_quotes", QByteArray("<?xml version='1.0' encoding='euc-kr' ?>\n<d><r><a>\xb0\xa1\xb3\xaa\xb4\xd9</a></r></d>")},
        Encoded{"cp949", QByteArray("<?xml version=\"1.0\" encoding=\"CP949\"?><d><r><a>\xb0\xa1\xb3\xaa\xb4\xd9</a></r></d>")},
        Encoded{"utf8_undeclared", kRowXml.toUtf8()},
        Encoded{"utf8_bom", QByteArray("\xef\xbb\xbf") + kRowXml.toUtf8()},
        Encoded{"utf16le_bom", QByteArray("\xff\xfe") + Utf16Le(kRowXml)},
        Encoded{"utf16le_declared", Utf16Le(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + kRowXml)},
        // Bytes that are plainly 8-bit do not become UTF-16 by declaring it.
        Encoded{"utf16_declared_on_utf8", QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + kRowXml.toUtf8()}),
    QXTest::ByCaseName());

TEST(XmlParsing, ErrorsNameThePlaceInTheText)
{
    // The error gives the offset of the failure in characters, then the line and column counted
    // from 1.
    EXPECT_EQ(ErrorOf([] { Parse("<d>\n  <a>1</b>\n</d>"); }),
              "XML parse error in document at offset 12 (line 2, column 9): Start-end tags mismatch");
    // Offsets count characters of the text, not bytes of the encoding.
    EXPECT_EQ(ErrorOf([] { Parse("<?xml version=\"1.0\" encoding=\"EUC-KR\"?><d>\xb0\xa1<</d>"); }),
              "XML parse error in document at offset 44 (line 1, column 45): Could not determine tag type");
    // Empty input fails at offset 0 because there is no root element.
    EXPECT_EQ(ErrorOf([] { Parse(""); }),
              "XML parse error in document at offset 0 (line 1, column 1): No document element found");
}

TEST(XmlParsing, BytesInvalidInTheEncodingAreRefused)
{
    // With no declaration, the bytes must be valid UTF-8; otherwise the document is refused before
    // any XML is parsed.
    EXPECT_EQ(ErrorOf([] { Parse("<d>\xff\xfe\xfd</d>"); }), "The file document is not valid UTF-8 text");
    EXPECT_EQ(ErrorOf([] { Parse("<?xml version=\"1.0\" encoding=\"no-such-code\"?><d/>"); }),
              "Unknown encoding: no-such-code");
}

// Entities declared in the DOCTYPE, both internal and external, stay as literal "&name;" text.
// Predefined and numeric character references in the third cell are still expanded.
TEST(XmlParsing, DeclaredEntitiesAreNeverExpanded)
{
    const QByteArray xml = "<?xml version=\"1.0\"?>\n"
                           "<!DOCTYPE d [<!ENTITY ext SYSTEM \"file:///etc/hostname\"><!ENTITY in \"inner\">]>\n"
                           "<d><r><a>&ext;</a><b>&in;</b><c>&lt;&#xAC00;</c></r></d>";
    TQXXmlDomDataProvider p;
    p.SetDocument(Parse(xml), "/d/r");
    EXPECT_EQ(p.GetData(0, 0), TQXValue("&ext;"));
    EXPECT_EQ(p.GetData(0, 1), TQXValue("&in;"));
    EXPECT_EQ(p.GetData(0, 2), TQXValue(QString::fromUtf8("<가")));
}

// --- Loading from a file -------------------------------------------------------------------

class XmlFile : public XmlDom {
protected:
    // Each XmlFile test gets a fresh temporary directory, which is deleted with the fixture.
    QTemporaryDir dir;

    QString Write(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(XmlFile, FileNameLoadsTheDocument)
{
    const QString path = Write("k.xml", "<?xml version=\"1.0\" encoding=\"EUC-KR\"?>\r\n"
                                        "<list>\r\n <item><name>\xb0\xa1\xb3\xaa\xb4\xd9</name><n>1</n></item>\r\n</list>\r\n");
    // Setting the path before the file works; both setters send a Reset, which is why two are
    // expected at 688.
    p.SetDataPath("/list/item");
    p.SetFileName(path);
    EXPECT_EQ(p.GetFieldNames(), QStringList({"name", "n"}));
    EXPECT_EQ(p.GetData(0, 0), TQXValue(kKorean));
    EXPECT_EQ(p.GetFileName(), path);
    EXPECT_EQ(rec.Take(), QStringList({"Reset", "Reset"}));
}

TEST_F(XmlFile, InsideALoadingBracketTheFileIsReadOnceAtTheEnd)
{
    const QString path = Write("a.xml", kRows);
    // Within BeginLoading/EndLoading, setting the file and path does not load, so the count is 0
    // until EndLoading reads the file.
    p.BeginLoading();
    p.SetFileName(path);
    p.SetDataPath("/doc/row");
    EXPECT_EQ(p.GetRowCount(), 0);
    p.EndLoading();
    EXPECT_EQ(p.GetRowCount(), 3);
}

TEST_F(XmlFile, AFileThatFailsLeavesNoRows)
{
    p.SetDocument(Parse(kRows), "/doc/row");
    rec.Take();
    const QString bad = Write("bad.xml", "<doc><row></doc>");
    // A parse failure clears the document, the rows and the fields and sends one Reset. The
    // message names the file path in place of "document".
    EXPECT_EQ(ErrorOf([&] { p.SetFileName(bad); }),
              QStringLiteral("XML parse error in %1 at offset 12 (line 1, column 13): Start-end tags mismatch").arg(bad));
    EXPECT_EQ(p.GetRowCount(), 0);
    EXPECT_EQ(p.GetFieldCount(), 0);
    EXPECT_EQ(p.GetDocument(), nullptr);
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    const QString missing = dir.filePath("missing.xml");
    // A file that doesn't exist raises an error with its own message, naming the path.
    EXPECT_EQ(ErrorOf([&] { p.SetFileName(missing); }), "File is not exists: " + missing);
    // A good file again.
    p.SetFileName(Write("good.xml", kRows));
    // A good file after failures loads normally, so failures leave nothing behind that blocks
    // later loads.
    EXPECT_EQ(p.GetRowCount(), 3);
}

} // namespace
