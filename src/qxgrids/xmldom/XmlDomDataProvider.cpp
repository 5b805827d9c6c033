/*
 * Reads an XML document into grid rows. ParseDocument detects the encoding, decodes the bytes and
 * parses them; SetDocument selects the row nodes with an XPath data path; each row's fields are
 * its child nodes, taken by position. Field names come from the children of the first selected
 * node, so other rows are read by index, not by name. A changed file name loads at once unless the
 * provider is still loading, in which case Loaded does it. Any failure in Load leaves the provider
 * with no rows before the exception propagates.
 */
#include "XmlDomDataProvider.h"
#include <qxgrids/data/FieldNames_p.h>
#include <qxgrids/data/FileDataProvider.h>

#include <qxgrids/common/Exceptions.h>

#include <QFileInfo>
#include <QRegularExpression>

namespace QXGrids {

namespace {

// --- Reading a document --------------------------------------------------------------------

bool StartsWith(const QByteArray &bytes, const char *prefix, qsizetype size)
{
    return bytes.startsWith(QByteArray::fromRawData(prefix, size));
}

// The encoding named by the XML declaration of ASCII-compatible text, or "".
QString DeclaredEncoding(const QByteArray &bytes)
{
    // The whitespace check after "<?xml" keeps a processing instruction such as "<?xml-stylesheet"
    // from being read as the declaration. The size check comes first so that bytes[5] exists.
    if (!bytes.startsWith("<?xml") || bytes.size() < 6 || !QChar::isSpace(uchar(bytes[5])))
        return QString();
    // A declaration is short; looking further would only scan the document.
    const qsizetype end = bytes.left(512).indexOf("?>");
    if (end < 0)
        return QString();
    // The back-reference \1 makes the closing quote match the opening one, and the encoding name
    // must start with a letter.
    static const QRegularExpression encoding(
        QStringLiteral("\\sencoding\\s*=\\s*([\"'])([A-Za-z][A-Za-z0-9._-]*)\\1"));
    const QRegularExpressionMatch match = encoding.match(QString::fromLatin1(bytes.left(end)));
    return match.hasMatch() ? match.captured(2) : QString();
}

// The encoding of a document, as the XML rules for detecting it without external information
// give it.
QString DocumentEncoding(const QByteArray &bytes)
{
    if (StartsWith(bytes, "\xEF\xBB\xBF", 3))
        return QStringLiteral("UTF-8");
    // The four-byte UTF-32 marks are tested before the two-byte UTF-16 marks, because a UTF-32LE
    // mark begins with the same two bytes as a UTF-16LE one.
    if (StartsWith(bytes, "\xFF\xFE\0\0", 4) || StartsWith(bytes, "<\0\0\0", 4))
        return QStringLiteral("UTF-32LE");
    if (StartsWith(bytes, "\0\0\xFE\xFF", 4) || StartsWith(bytes, "\0\0\0<", 4))
        return QStringLiteral("UTF-32BE");
    if (StartsWith(bytes, "\xFF\xFE", 2) || StartsWith(bytes, "<\0?\0", 4))
        return QStringLiteral("UTF-16LE");
    if (StartsWith(bytes, "\xFE\xFF", 2) || StartsWith(bytes, "\0<\0?", 4))
        return QStringLiteral("UTF-16BE");
    const QString declared = DeclaredEncoding(bytes);
    // Text whose first bytes are ASCII is not UTF-16 or UTF-32, whatever it declares.
    static const QRegularExpression wide(QStringLiteral("^(UTF-?(16|32)|UCS-?[24])"),
                                         QRegularExpression::CaseInsensitiveOption);
    // For example, ASCII bytes that declare encoding="UTF-16" are read as UTF-8, and so are bytes
    // with no declaration.
    if (declared.isEmpty() || wide.match(declared).hasMatch())
        return QStringLiteral("UTF-8");
    return declared;
}

[[noreturn]] void ParseError(const QByteArray &utf8, const pugi::xml_parse_result &result, const QString &sourceName)
{
    const qsizetype offset = qBound<qsizetype>(0, qsizetype(result.offset), utf8.size());
    const QString before = QString::fromUtf8(utf8.constData(), offset);
    const qsizetype lineStart = before.lastIndexOf(QLatin1Char('\n')) + 1;
    throw Exception(QStringLiteral("XML parse error in %1 at offset %2 (line %3, column %4): %5")
                        .arg(sourceName)
                        .arg(before.size())
                        .arg(before.count(QLatin1Char('\n')) + 1)
                        .arg(before.size() - lineStart + 1)
                        .arg(QString::fromLatin1(result.description())));
}

// --- Selecting rows ------------------------------------------------------------------------

[[noreturn]] void PathError(const QString &path, const QString &reason)
{
    throw EArgumentException(QStringLiteral("Invalid node path \"%1\": %2").arg(path, reason));
}

// The nodes `path` selects in `document`, in document order; none without a document or path.
// An invalid path raises before anything is selected.
pugi::xpath_node_set SelectNodes(const pugi::xml_document *document, const QString &path)
{
    if (path.isEmpty())
        return pugi::xpath_node_set();
    // A NUL would end the UTF-8 C string handed to the query and cut the expression short.
    if (path.contains(QChar(0)))
        PathError(path, QStringLiteral("Unexpected character"));
    const QByteArray expression = path.toUtf8();
    try {
        // The query is compiled even when there is no document, so an invalid path raises in every
        // case.
        const pugi::xpath_query query(expression.constData());
        if (query.return_type() != pugi::xpath_type_node_set)
            PathError(path, QStringLiteral("Expression does not evaluate to node set"));
        if (!document)
            return pugi::xpath_node_set();
        pugi::xpath_node_set nodes = query.evaluate_node_set(*document);
        // Sorting puts the nodes in document order, so row numbers follow the document.
        nodes.sort();
        return nodes;
    } catch (const pugi::xpath_exception &e) {
        // The EArgumentException that PathError raises inside the try is not an xpath_exception,
        // so it passes through this catch unchanged.
        PathError(path, QStringLiteral("%1 at offset %2")
                            .arg(QString::fromLatin1(e.result().description()))
                            .arg(e.result().offset));
    }
}

// Node names as the W3C DOM gives them.
QString NodeName(const pugi::xml_node &node)
{
    switch (node.type()) {
    case pugi::node_pcdata: return QStringLiteral("#text");
    case pugi::node_cdata: return QStringLiteral("#cdata-section");
    case pugi::node_comment: return QStringLiteral("#comment");
    case pugi::node_document: return QStringLiteral("#document");
    default: return QString::fromUtf8(node.name());
    }
}

} // namespace

// --- Provider ------------------------------------------------------------------------------

TQXXmlDomDataProvider::TQXXmlDomDataProvider(QObject *owner) : TQXGridDataProvider(owner) {}

TQXXmlDomDataProvider::~TQXXmlDomDataProvider() { Dispose(); }

std::shared_ptr<pugi::xml_document> TQXXmlDomDataProvider::ParseDocument(const QByteArray &bytes,
                                                                         const QString &sourceName)
{
    // The name is passed both to decoding and to ParseError.
    const QString name = sourceName.isEmpty() ? QStringLiteral("document") : sourceName;
    const TQXTextCodec codec{EncodingANSI, DocumentEncoding(bytes)};
    // Decoding first checks every byte against the encoding, which the parser does not.
    const QByteArray utf8 = codec.Decode(bytes, name).toUtf8();
    auto document = std::make_shared<pugi::xml_document>();
    // The default options leave out DOCTYPE nodes and never expand entities the document
    // declares itself.
    const pugi::xml_parse_result result =
        document->load_buffer(utf8.constData(), std::size_t(utf8.size()), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        ParseError(utf8, result, name);
    return document;
}

void TQXXmlDomDataProvider::SetDocument(TQXXmlDocument document, const QString &dataPath)
{
    // Selecting first means an invalid path raises before any member changes, so the previous rows
    // stay in place.
    pugi::xpath_node_set nodes = SelectNodes(document.get(), dataPath);
    FDocument = std::move(document);
    FDataPath = dataPath;
    FNodes = std::move(nodes);
    FProps.clear();
    // With no selected node there are no fields. Each child of the first node, text nodes
    // included, becomes one field named by NodeName.
    if (!FNodes.empty())
        for (const pugi::xml_node &child : FNodes.first().node().children())
            FProps << NodeName(child);
    DoReset();
}

void TQXXmlDomDataProvider::Load()
{
    // An empty name returns without clearing the current document.
    if (FFileName.isEmpty())
        return;
    try {
        if (!QFileInfo::exists(FFileName))
            throw Exception(QStringLiteral("File is not exists: ") + FFileName);
        // Reading, decoding and parsing all run inside the try, so a failure at any step resets
        // the rows and field names before the exception is rethrown.
        SetDocument(ParseDocument(ReadDataFile(FFileName), FFileName), FDataPath);
    } catch (...) {
        // No rows of an earlier document stay under the new file name.
        FDocument.reset();
        FNodes = pugi::xpath_node_set();
        FProps.clear();
        DoReset();
        throw;
    }
}

void TQXXmlDomDataProvider::Loaded()
{
    TQXGridDataProvider::Loaded();
    // Runs the load that a SetFileName call made during loading put off.
    Load();
}

void TQXXmlDomDataProvider::SetFileName(const QString &value)
{
    if (value == FFileName)
        return;
    FFileName = value;
    // While the provider is loading, the name is only stored, and Loaded reads the file later.
    if (!IsLoading())
        Load();
}

void TQXXmlDomDataProvider::SetDataPath(const QString &value)
{
    if (value == FDataPath)
        return;
    // Reselects in the current document, which may be null; the path is checked even then.
    SetDocument(FDocument, value);
}

inline void TQXXmlDomDataProvider::CheckRow(int row) const
{
    // The negative test comes first, so the cast to size_t never turns a negative row into a large
    // one.
    if (row < 0 || std::size_t(row) >= FNodes.size())
        throw EArgumentOutOfRangeException(QStringLiteral("Row %1 is invalid index.").arg(row));
}

inline void TQXXmlDomDataProvider::CheckField(int field) const
{
    if (field < 0 || field >= FProps.size())
        throw EArgumentOutOfRangeException(QStringLiteral("Column %1 is invalid index.").arg(field));
}

QString TQXXmlDomDataProvider::GetFieldName(int field) const
{
    CheckField(field);
    return FProps[field];
}

int TQXXmlDomDataProvider::GetFieldIndex(const QString &fieldName) const
{
    return IndexOfFieldName(FProps, fieldName);
}

TQXValue TQXXmlDomDataProvider::GetData(int row, int field) const
{
    CheckRow(row);
    CheckField(field);
    // Field n is the row node's child at index n, counted from zero. For a row with 2 children,
    // field 3 walks off the end and yields a null node.
    pugi::xml_node child = FNodes[std::size_t(row)].node().first_child();
    for (int i = 0; i < field && child; ++i)
        child = child.next_sibling();
    // Null nodes answer "" all the way down.
    return TQXValue(QString::fromUtf8(child.first_child().value()));
}

TQXValueList TQXXmlDomDataProvider::GetRow(int row) const
{
    // Each GetData call checks the row and the field again.
    CheckRow(row);
    TQXValueList values;
    values.reserve(FProps.size());
    for (int field = 0; field < FProps.size(); ++field)
        values.append(GetData(row, field));
    return values;
}

} // namespace QXGrids
