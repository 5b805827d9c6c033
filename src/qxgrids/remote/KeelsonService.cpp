/*
 * Builds request documents for the remote data service, sends them through a transport, and turns
 * the XML answers into documents, errors and per-row results. Send is the single path: a
 * subclass's BuildRequest fills a document made by NewRequest and AddMethod, the connection
 * settings supply the URL and credentials, the transport posts the UTF-8 text, ParseAnswer
 * transcodes and parses the answer, and the virtual CheckResponse raises any error the answer
 * carries. The read service sends one call of its procedure. The exec service sends one call per
 * registered row and reads each row's result back by the row number in the result's name. The
 * KeelsonXml helpers read and write element text and step over children that are not elements.
 */
#include "KeelsonService.h"
#include "KeelsonDataProvider.h"
#include "KeelsonXml_p.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/common/Trace.h>

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QUrl>

#include <sstream>

namespace QXGrids {

using KeelsonXml::FromUtf8;
using KeelsonXml::Utf8;

namespace {

// Shared by Send, for a request without a root, and by ParseAnswer, for an answer without one.
const QString kInvalidDocument = QStringLiteral("Invalid xml document");

// What a host name may hold: letters, digits, ".", "-", "_", or an IPv6 address in brackets.
// Anything else ("@", "/", "?", "#", spaces) would change which server the URL reaches.
bool IsPlainHost(const QString &host)
{
    // Built once and reused across calls. An empty host fails because "+" needs a character, and
    // "host:8080" fails because ":" is outside this set.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]+$"));
    // Accepts a bracketed literal such as "[::1]"; the characters inside are not checked for a
    // well-formed address.
    static const QRegularExpression ipv6(QStringLiteral("^\\[[0-9A-Fa-f:.]+\\]$"));
    return plain.match(host).hasMatch() || ipv6.match(host).hasMatch();
}

// The encoding an answer declares, when it has no byte order mark and is not UTF-8: such answers
// are transcoded to UTF-8 before parsing. Empty when there is nothing to do.
QByteArray DeclaredForeignEncoding(const QByteArray &body)
{
    // Only a declaration at the very first byte is looked at. A byte order mark or leading
    // whitespace leaves the answer to the parser's own detection.
    if (!body.startsWith("<?xml"))
        return {};
    const qsizetype end = body.indexOf("?>");
    if (end < 0)
        return {};
    // Matched only against the declaration text before "?>", so an "encoding=" later in the body
    // is never taken.
    static const QRegularExpression declared(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
    const QRegularExpressionMatch m = declared.match(QString::fromLatin1(body.left(end)));
    if (!m.hasMatch())
        return {};
    // Lower-cased for the comparisons below, e.g. "ISO-8859-1" becomes "iso-8859-1", which is
    // returned as foreign.
    const QByteArray name = m.captured(1).toLatin1().toLower();
    // UTF-8 needs nothing; UTF-16 and UTF-32 the parser tells by their bytes.
    if (name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii" || name.startsWith("utf-16")
        || name.startsWith("utf-32") || name.startsWith("ucs"))
        return {};
    return name;
}

// Every answer either comes back as a document with a root element or raises; the HTTP status only
// adds to the message.
std::unique_ptr<pugi::xml_document> ParseAnswer(const TQXKeelsonAnswer &answer)
{
    QByteArray body = answer.Body;
    pugi::xml_encoding encoding = pugi::encoding_auto;
    const QByteArray foreign = DeclaredForeignEncoding(body);
    if (!foreign.isEmpty()) {
        // An encoding name the decoder does not know leaves the bytes as they came, parsed with
        // automatic detection.
        QStringDecoder decoder(foreign.constData());
        if (decoder.isValid()) {
            const QString text = decoder.decode(body);
            // A decoding error also keeps the original bytes rather than parsing a partly decoded
            // text.
            if (!decoder.hasError()) {
                body = text.toUtf8();
                // Forced so the parser reads the transcoded bytes as UTF-8, whatever encoding the
                // declaration still names.
                encoding = pugi::encoding_utf8;
            }
        }
    }
    auto document = std::make_unique<pugi::xml_document>();
    // parse_ws_pcdata_single keeps whitespace-only text when it is an element's only child, so a
    // value of " " is not lost.
    const pugi::xml_parse_result result = document->load_buffer(
        body.constData(), size_t(body.size()), pugi::parse_default | pugi::parse_ws_pcdata_single, encoding);
    // The HTTP status decides nothing, but an error page is easier to place with it.
    const QString status = answer.Status != 0 && (answer.Status < 200 || answer.Status > 299)
                               ? QStringLiteral(" (HTTP status %1)").arg(answer.Status)
                               : QString();
    // A buffer that parses yet holds no element, such as only a declaration or a comment, gets the
    // generic message rather than a parser position.
    if (result.status == pugi::status_no_document_element || (result && !document->document_element()))
        throw Exception(kInvalidDocument + status);
    if (!result)
        throw Exception(QStringLiteral("The answer is not a valid xml document: %1 at offset %2")
                            .arg(FromUtf8(result.description()))
                            .arg(qint64(result.offset))
                        + status);
    return document;
}

} // namespace

// --- TQXKeelsonParams --------------------------------------------------------------------------

void TQXKeelsonParams::Set(const QString &name, const TQXValue &value)
{
    // Linear search; the first match is replaced in place, so the name keeps its original
    // position.
    for (auto &item : FItems)
        if (item.first == name) {
            item.second = value;
            return;
        }
    FItems.append({name, value});
}

TQXKeelsonParams TQXKeelsonParams::FromLists(const QStringList &names, const QList<TQXValue> &values)
{
    TQXKeelsonParams params;
    QSet<QString> seen;
    // Extra entries of the longer list are dropped. Names [a, b, a] with values [1, 2, 3] give
    // a=1, b=2.
    const qsizetype n = std::min(names.size(), values.size());
    for (qsizetype i = 0; i < n; ++i)
        if (!seen.contains(names[i])) {
            seen.insert(names[i]);
            params.FItems.append({names[i], values[i]});
        }
    return params;
}

// --- TQXKeelsonService -------------------------------------------------------------------------

TQXKeelsonService::TQXKeelsonService() = default;

TQXKeelsonService::~TQXKeelsonService() = default;

QString TQXKeelsonConnection::GetUrl() const
{
    // Lower-cased before use, so "HTTPS" both passes the check and appears as "https" in the URL.
    const QString scheme = GetScheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        throw Exception(QStringLiteral("Unsupported scheme: %1").arg(GetScheme()));
    if (!IsPlainHost(GetHost()))
        throw Exception(QStringLiteral("Invalid host name: %1").arg(GetHost()));
    // Reserved characters in the page or the mode are escaped, so neither can add a query
    // parameter or reach another path; ordinary names pass unchanged.
    return scheme + QStringLiteral("://") + GetHost() + QLatin1Char(':') + QString::number(GetPort()) + QLatin1Char('/')
           + QString::fromLatin1(QUrl::toPercentEncoding(GetContext(), "/")) + QStringLiteral("?mode=")
           + QString::fromLatin1(QUrl::toPercentEncoding(GetMode()));
}

QByteArray TQXKeelsonService::XmlText(const pugi::xml_document &document)
{
    std::ostringstream out;
    // Raw format, no indentation, UTF-8; the declaration node from NewRequest is written first.
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    const std::string text = out.str();
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::unique_ptr<pugi::xml_document> TQXKeelsonService::Send()
{
    // The subclass decides the calls; a null or root-less document stops before anything is
    // posted.
    const std::unique_ptr<pugi::xml_document> request = BuildRequest();
    if (!request || !request->document_element())
        throw Exception(kInvalidDocument);
    TQXKeelsonPost post;
    post.Url = GetUrl();
    post.User = GetUser();
    post.Password = GetPassword();
    post.Timeout = GetTimeout();
    post.Body = XmlText(*request);
    QX_TRACE(QStringLiteral("[KeelsonService Request] ") + GetService() + QStringLiteral("\r\n") + QString::fromUtf8(post.Body));

    // Each service can carry its own transport; the shared default is used only when none is set.
    std::shared_ptr<TQXKeelsonTransport> transport = GetTransport();
    if (!transport)
        transport = TQXKeelsonTransport::Default();
    // Transport failures and parse errors propagate as exceptions, so CheckResponse only ever sees
    // a parsed document with a root.
    std::unique_ptr<pugi::xml_document> answer = ParseAnswer(transport->Post(post));
    CheckResponse(*answer);
    return answer;
}

void TQXKeelsonService::CheckResponse(const pugi::xml_document &answer)
{
    const pugi::xml_node root = answer.document_element();
    // Only the presence of an "error" attribute on the root marks an error; its value serves as
    // the message only when the "error" child is absent.
    if (!root.attribute("error"))
        return;
    const pugi::xml_node error = root.child("error");
    QString message = KeelsonXml::Text(error.child("message"));
    // An error answer without its parts still says something.
    if (!error && message.isEmpty())
        message = FromUtf8(root.attribute("error").value());
    // With exception "SqlError" and message "Bad row", the text starts "[SqlError]Bad row\r\n".
    // Missing children add empty pieces rather than failing.
    throw Exception(QStringLiteral("[") + KeelsonXml::Text(error.child("exception")) + QStringLiteral("]") + message
                    + QStringLiteral("\r\n") + KeelsonXml::Text(error.child("detail")) + QStringLiteral("\r\n")
                    + KeelsonXml::Text(error.child("trace")));
}

std::unique_ptr<pugi::xml_document> TQXKeelsonService::NewRequest(const QString &user, int reqType, int timeout,
                                                                  int tran, const QString &name,
                                                                  pugi::xml_node &methods)
{
    // Heap-allocated, so the node handle put in `methods` stays valid after the pointer is moved
    // to the caller.
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_node declaration = document->append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document->append_child("Keelson.Request");
    root.append_attribute("user") = Utf8(user).c_str();
    root.append_attribute("reqType") = reqType;
    root.append_attribute("timeout") = timeout;
    root.append_attribute("tran") = tran;
    root.append_attribute("name") = Utf8(name).c_str();
    root.append_attribute("version") = "1.0";
    methods = root.append_child("methods");
    return document;
}

void TQXKeelsonService::AddMethod(pugi::xml_node methods, const QString &name, const QString &proc,
                                  const TQXKeelsonParams &params)
{
    // huge, maxRow and scalar are always sent as 0, and every parameter gets direction 1. Values
    // go as text through AsString.
    pugi::xml_node method = methods.append_child("method");
    method.append_attribute("name") = Utf8(name).c_str();
    method.append_attribute("huge") = 0;
    method.append_attribute("maxRow") = 0;
    method.append_attribute("scalar") = 0;
    method.append_attribute("proc") = Utf8(proc).c_str();
    pugi::xml_node list = method.append_child("params");
    for (const auto &item : params.Items()) {
        pugi::xml_node param = list.append_child("param");
        param.append_attribute("name") = Utf8(item.first).c_str();
        param.append_attribute("direction") = 1;
        param.text().set(Utf8(item.second.AsString()).c_str());
    }
}

// --- TQXKeelsonReadService ---------------------------------------------------------------------

std::unique_ptr<TQXKeelsonReadService> TQXKeelsonReadService::CreateServiceFor(const TQXKeelsonDataProvider &provider,
                                                                               const QString &service)
{
    auto result = std::make_unique<TQXKeelsonReadService>();
    // Assigning through the base reference copies only the connection settings, transport
    // included, into the new service. The procedure is then set on the line after.
    static_cast<TQXKeelsonConnection &>(*result) = provider;
    result->SetService(service);
    return result;
}

std::unique_ptr<pugi::xml_document> TQXKeelsonReadService::BuildRequest() const
{
    pugi::xml_node methods;
    // The read request is reqType 100, tran 0, with the service's user and timeout. Its single
    // method has an empty name and the service as its procedure.
    auto document = NewRequest(GetUser(), 100, GetTimeout(), 0, GetService(), methods);
    AddMethod(methods, QString(), GetService(), FParams);
    return document;
}

// --- TQXKeelsonExecService ---------------------------------------------------------------------

std::unique_ptr<TQXKeelsonExecService> TQXKeelsonExecService::CreateServiceFor(const TQXKeelsonDataProvider &provider)
{
    auto result = std::make_unique<TQXKeelsonExecService>();
    static_cast<TQXKeelsonConnection &>(*result) = provider;
    // The batch names no procedure of its own; each row's procedure goes into its method.
    result->SetService(QString());
    return result;
}

void TQXKeelsonExecService::AddProc(int row, const QString &proc)
{
    // A second registration of a row is ignored, keeping its first procedure and any parameters
    // already added.
    if (FProcs.count(row))
        return;
    FProcs.emplace(row, proc);
    // Created together with the procedure, so FParams.at in BuildRequest finds an entry for every
    // row in FProcs.
    FParams.emplace(row, TQXKeelsonParams());
}

void TQXKeelsonExecService::AddParam(int row, const QString &name, const TQXValue &value)
{
    const auto found = FParams.find(row);
    if (found == FParams.end())
        throw Exception(QStringLiteral("Param map is not exists for row: %1").arg(row));
    found->second.Set(name, value);
}

std::unique_ptr<pugi::xml_document> TQXKeelsonExecService::BuildRequest() const
{
    pugi::xml_node methods;
    // The batch sends no user, timeout 0 and tran 1, unlike the read request.
    auto document = NewRequest(QString(), 101, 0, 1, QString(), methods);
    for (const auto &proc : FProcs)
        AddMethod(methods, proc.second + QLatin1Char(':') + QString::number(proc.first), proc.second,
                  FParams.at(proc.first));
    return document;
}

void TQXKeelsonExecService::CheckResponse(const pugi::xml_document &answer)
{
    TQXKeelsonService::CheckResponse(answer);
    // Cleared before the results check, so an answer without "results" leaves no stale results
    // from an earlier exchange.
    FResults.clear();
    // Found by child name under the root, whatever the root itself is called.
    const pugi::xml_node results = answer.document_element().child("results");
    if (!results)
        throw Exception(QStringLiteral("Results node is not exists"));
    QMap<int, TQXValue> read;
    for (pugi::xml_node result = results.first_child(); result; result = result.next_sibling()) {
        if (result.type() != pugi::node_element)
            continue;
        const QString name = FromUtf8(result.attribute("name").value());
        const QString index = name.mid(name.indexOf(QLatin1Char(':')) + 1);  // all of it without ":"
        // The batch has run by now: a result that names no row is passed over rather than
        // failing an exchange whose changes the service already keeps.
        bool ok = false;
        // " 3" reads as row 3, while "SaveOrder" with no colon fails to read and is skipped. Two
        // results naming the same row keep the later value.
        const int row = index.trimmed().toInt(&ok);
        if (ok)
            read.insert(row, TQXValue(KeelsonXml::Text(result.child("value"))));
    }
    FResults = std::move(read);
}

// --- XML helpers -------------------------------------------------------------------------------

namespace KeelsonXml {

// A null node yields an empty string rather than raising.
QString Text(const pugi::xml_node &node)
{
    if (!node)
        return QString();
    // The common case: one piece of character data.
    const pugi::xml_node first = node.first_child();
    if (first && !first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
        return FromUtf8(first.value());
    // Depth-first walk in document order: descend to the first child, otherwise climb until a
    // sibling exists, stopping on returning to `node`. <v>a<b>c</b>d</v> gives "acd".
    std::string text;
    pugi::xml_node current = first;
    while (current) {
        if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata)
            text += current.value();
        if (current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current && current != node && !current.next_sibling())
            current = current.parent();
        if (!current || current == node)
            break;
        current = current.next_sibling();
    }
    // The collected bytes are decoded as UTF-8.
    return QString::fromStdString(text);
}

void SetText(pugi::xml_node node, const QString &text)
{
    // Removes every child, elements included; the element's attributes are kept.
    while (node.first_child())
        node.remove_child(node.first_child());
    node.append_child(pugi::node_pcdata).set_value(Utf8(text).c_str());
}

// Text, comment and other non-element children are not counted. For children text, <a>, comment,
// <b>, n=1 gives <b>.
pugi::xml_node ElementAt(const pugi::xml_node &parent, int n)
{
    if (n < 0)
        return {};
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && n-- == 0)
            return child;
    return {};
}

pugi::xml_node NextElement(const pugi::xml_node &node)
{
    // A null node yields a null result, since its next sibling is null.
    pugi::xml_node next = node.next_sibling();
    while (next && next.type() != pugi::node_element)
        next = next.next_sibling();
    return next;
}

} // namespace KeelsonXml

} // namespace QXGrids
