#pragma once

#include "KeelsonTransport.h"

#include <qxgrids/common/Value.h>

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <pugixml.hpp>

#include <map>
#include <memory>

namespace QXGrids {

class TQXKeelsonDataProvider;

// Parameters of one procedure call: name -> value, in the order names were first given;
// setting a name again replaces its value in place.
class TQXKeelsonParams {
public:
    void Set(const QString &name, const TQXValue &value);
    const QList<QPair<QString, TQXValue>> &Items() const { return FItems; }
    bool IsEmpty() const { return FItems.isEmpty(); }

    // The pairs of two parallel lists: the first min(names, values) of them, and of a name
    // given more than once the value of its first occurrence.
    static TQXKeelsonParams FromLists(const QStringList &names, const QList<TQXValue> &values);

private:
    QList<QPair<QString, TQXValue>> FItems;
};

// ============================================================================================
// The protocol of the remote data service: an XML request document, POSTed to
//   <Scheme>://<Host>:<Port>/<Context>?mode=<Mode>
// and an XML answer holding a table, per-call results or an error.
//
// Request:
//   <?xml version="1.0" encoding="UTF-8"?>
//   <Keelson.Request user=".." reqType="100|101" timeout=".." tran="0|1" name=".." version="1.0">
//     <methods>
//       <method name=".." huge="0" maxRow="0" scalar="0" proc="..">
//         <params><param name=".." direction="1">value</param>...</params>
//       </method>...
//     </methods>
//   </Keelson.Request>
//
// Answers (the document element's name is not looked at):
//   table    <results><result><columns><c name="F1"/>..</columns><values><v><i>..</i>..</v>..</values>
//   batch    <results><r name="proc:row"><value>..</value></r>..</results>
//   error    <.. error="..."><error><message/><detail/><exception/><trace/></error></..>
//            fails with "[" exception "]" message CR LF detail CR LF trace
//
// Send: BuildRequest, trace "[KeelsonService Request] <procedure>\r\n<request xml>", POST through
// the transport, parse the answer (no DTD, no external entities), CheckResponse. Nothing on
// this path ever holds the password but the transport's credentials.
// ============================================================================================
// Where the service is and how to reach it: what a provider and each service object of one
// exchange share. Copying it copies every setting.
class TQXKeelsonConnection {
public:
    QString GetHost() const { return FHost; }
    void SetHost(const QString &value) { FHost = value; }
    quint16 GetPort() const { return FPort; }
    void SetPort(quint16 value) { FPort = value; }
    QString GetContext() const { return FContext; }
    void SetContext(const QString &value) { FContext = value; }
    QString GetMode() const { return FMode; }
    void SetMode(const QString &value) { FMode = value; }
    QString GetUser() const { return FUser; }
    void SetUser(const QString &value) { FUser = value; }
    QString GetPassword() const { return FPassword; }
    void SetPassword(const QString &value) { FPassword = value; }
    int GetTimeout() const { return FTimeout; }
    void SetTimeout(int value) { FTimeout = value; }
    // The procedure: the read procedure of a provider, the one a service calls.
    QString GetService() const { return FService; }
    void SetService(const QString &value) { FService = value; }
    // "http" or "https" (any letter case); the rest of the address is the same.
    QString GetScheme() const { return FScheme; }
    void SetScheme(const QString &value) { FScheme = value; }
    // Null means TQXKeelsonTransport::Default(): HTTP through libcurl.
    std::shared_ptr<TQXKeelsonTransport> GetTransport() const { return FTransport; }
    void SetTransport(std::shared_ptr<TQXKeelsonTransport> value) { FTransport = std::move(value); }

    // The address requests go to. Raises when Scheme is not http(s) or Host holds characters
    // that would change which server is reached (such as "@" or "/").
    QString GetUrl() const;

private:
    QString FHost = QStringLiteral("localhost");
    quint16 FPort = 80;
    QString FContext = QStringLiteral("Services.aspx");
    QString FMode = QStringLiteral("Request");
    QString FUser;
    QString FPassword;
    int FTimeout = 60;
    QString FService;
    QString FScheme = QStringLiteral("http");
    std::shared_ptr<TQXKeelsonTransport> FTransport;
};

class TQXKeelsonService : public TQXKeelsonConnection {
public:
    TQXKeelsonService();
    virtual ~TQXKeelsonService();
    TQXKeelsonService(const TQXKeelsonService &) = delete;
    TQXKeelsonService &operator=(const TQXKeelsonService &) = delete;

    // One exchange: the answer document, checked. Raises "Invalid xml document" for a request
    // or answer without a document element, the parser's error for an answer that is not XML,
    // the transport's error when the exchange fails, and the error an error answer carries.
    std::unique_ptr<pugi::xml_document> Send();

    // The request document as sent (the declaration, then the root element, unindented).
    static QByteArray XmlText(const pugi::xml_document &document);

protected:
    virtual std::unique_ptr<pugi::xml_document> BuildRequest() const = 0;
    // Raises the error of an error answer.
    virtual void CheckResponse(const pugi::xml_document &answer);

    // A request with its root's attributes set, and its "methods" element.
    static std::unique_ptr<pugi::xml_document> NewRequest(const QString &user, int reqType, int timeout, int tran,
                                                          const QString &name, pugi::xml_node &methods);
    static void AddMethod(pugi::xml_node methods, const QString &name, const QString &proc,
                          const TQXKeelsonParams &params);
};

// The read request: one call of the procedure Service with its parameters; the answer is a table.
class TQXKeelsonReadService : public TQXKeelsonService {
public:
    // A service with the provider's connection settings, for the procedure `service`.
    static std::unique_ptr<TQXKeelsonReadService> CreateServiceFor(const TQXKeelsonDataProvider &provider,
                                                                   const QString &service);

    // A name given twice keeps the later value.
    void AddParam(const QString &name, const TQXValue &value) { FParams.Set(name, value); }
    const TQXKeelsonParams &GetParams() const { return FParams; }

protected:
    std::unique_ptr<pugi::xml_document> BuildRequest() const override;

private:
    TQXKeelsonParams FParams;
};

// The batch request of a commit: one call per row, all in one transaction on the service; the
// answer gives each call's result by row.
class TQXKeelsonExecService : public TQXKeelsonService {
public:
    static std::unique_ptr<TQXKeelsonExecService> CreateServiceFor(const TQXKeelsonDataProvider &provider);

    // Registers the procedure of a row with no parameters yet; a row that has one keeps it.
    void AddProc(int row, const QString &proc);
    // Raises "Param map is not exists for row: <row>" for a row without a procedure.
    void AddParam(int row, const QString &name, const TQXValue &value);
    bool HasProcs() const { return !FProcs.empty(); }

    // Row -> the text of its result's "value" element, from the last answer.
    const QMap<int, TQXValue> &GetResults() const { return FResults; }
    const QMap<int, TQXValue> &Results() const { return FResults; }

protected:
    std::unique_ptr<pugi::xml_document> BuildRequest() const override;
    // Also reads the per-row results; an answer without "results" raises
    // "Results node is not exists".
    void CheckResponse(const pugi::xml_document &answer) override;

private:
    std::map<int, QString> FProcs;            // row -> procedure; calls go out by ascending row
    std::map<int, TQXKeelsonParams> FParams;  // row -> its parameters
    QMap<int, TQXValue> FResults;
};

} // namespace QXGrids
