#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace QXGrids {

// One POST to the remote data service, as the service classes hand it to a transport.
struct TQXKeelsonPost {
    QString Url;        // scheme, host, port, path and query; never carries credentials
    QString User;       // HTTP credentials, given only when the server asks for them
    QString Password;
    int Timeout = 60;   // seconds the answer may keep the caller waiting
    int ConnectTimeout = 15;  // seconds to resolve, connect and finish a TLS handshake
    QByteArray Body;    // the request document, UTF-8
};

// What came back: the HTTP status (0 when the transport has none) and the body, unparsed.
struct TQXKeelsonAnswer {
    int Status = 0;
    QByteArray Body;
};

// Carries one request document to the service and brings its answer back. The provider talks
// to the service only through this, so tests and fuzzers can answer in place of a server.
// Post blocks until the answer is complete; a failed transfer (refused, timed out, cut short)
// raises an Exception whose message says what went wrong and never holds the password.
class TQXKeelsonTransport {
public:
    virtual ~TQXKeelsonTransport() = default;
    virtual TQXKeelsonAnswer Post(const TQXKeelsonPost &post) = 0;

    // The transport services use when none is set: HTTP(S) through libcurl.
    static std::shared_ptr<TQXKeelsonTransport> Default();
};

} // namespace QXGrids
