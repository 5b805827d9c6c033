#include "KeelsonCurlTransport.h"

#include <qxgrids/common/Exceptions.h>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>

namespace QXGrids {

namespace {

// The default answer bound for a Timeout that sets none: a dead service must not freeze the
// caller for good.
constexpr long kDefaultTimeout = 60;

void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

struct Receiver {
    QByteArray Body;
    bool TooLarge = false;
};

// Watches the wait for the answer once the whole request is out; until then connecting, the
// TLS handshake and sending are bounded by curl's own limits. curl's stall check averages the
// speed over several seconds, so bytes just sent would hide a silent service for that long.
struct AnswerClock {
    std::chrono::steady_clock::duration Limit;
    std::chrono::steady_clock::time_point Last = std::chrono::steady_clock::now();
    curl_off_t Moved = -1;
    bool Expired = false;
};

int Progress(void *user, curl_off_t, curl_off_t downloaded, curl_off_t uploadTotal, curl_off_t uploaded)
{
    auto *clock = static_cast<AnswerClock *>(user);
    const auto now = std::chrono::steady_clock::now();
    if (uploadTotal <= 0 || uploaded < uploadTotal || downloaded + uploaded != clock->Moved) {
        clock->Moved = downloaded + uploaded;
        clock->Last = now;
        return 0;
    }
    if (now - clock->Last > clock->Limit) {
        clock->Expired = true;
        return 1;  // aborts the transfer
    }
    return 0;
}

size_t Receive(char *data, size_t size, size_t count, void *user)
{
    auto *receiver = static_cast<Receiver *>(user);
    const size_t bytes = size * count;
    if (qint64(receiver->Body.size()) + qint64(bytes) > TQXKeelsonCurlTransport::MaxAnswerSize) {
        receiver->TooLarge = true;
        return 0;  // aborts the transfer
    }
    receiver->Body.append(data, qsizetype(bytes));
    return bytes;
}

// An error text with the secret masked, should a library ever echo it back. (Passwords of a
// letter or two would mask ordinary words; no library text has been seen to echo one anyway.)
QString Scrubbed(QString text, const QString &secret)
{
    if (secret.size() >= 4)
        text.replace(secret, QStringLiteral("***"));
    return text;
}

} // namespace

std::shared_ptr<TQXKeelsonTransport> TQXKeelsonTransport::Default()
{
    static const std::shared_ptr<TQXKeelsonTransport> transport = std::make_shared<TQXKeelsonCurlTransport>();
    return transport;
}

TQXKeelsonAnswer TQXKeelsonCurlTransport::Post(const TQXKeelsonPost &post)
{
    GlobalInit();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw Exception(QStringLiteral("Could not start an HTTP request"));
    CURL *h = curl.get();

    const QByteArray url = post.Url.toUtf8();
    const QByteArray user = post.User.toUtf8();
    const QByteArray password = post.Password.toUtf8();
    char error[CURL_ERROR_SIZE] = {};
    Receiver receiver;

    // The body is XML, not a form; and no "Expect: 100-continue" round trip before large bodies.
    curl_slist *list = curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8");
    if (list)
        list = curl_slist_append(list, "Expect:");
    std::unique_ptr<curl_slist, SlistDeleter> headers(list);

    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(h, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, post.Body.constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(post.Body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    const long connectTimeout = post.ConnectTimeout > 0 ? long(post.ConnectTimeout) : long(ConnectTimeout);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, connectTimeout);
    // Sending may stall for the connect limit, the answer may keep us waiting for Timeout.
    const long timeout = post.Timeout > 0 ? long(post.Timeout) : kDefaultTimeout;
    AnswerClock clock{std::chrono::seconds(timeout)};
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(timeout, connectTimeout));
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &clock);
    if (!user.isEmpty() || !password.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_ANY));
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &receiver);

    const CURLcode code = curl_easy_perform(h);
    if (receiver.TooLarge)
        throw Exception(QStringLiteral("The answer is larger than %1 bytes").arg(MaxAnswerSize));
    if (clock.Expired)
        throw Exception(QStringLiteral("The service did not answer within %1 seconds").arg(timeout));
    if (code != CURLE_OK) {
        const QString text = error[0] ? QString::fromUtf8(error) : QString::fromUtf8(curl_easy_strerror(code));
        throw Exception(Scrubbed(text, post.Password));
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    return TQXKeelsonAnswer{int(status), std::move(receiver.Body)};
}

} // namespace QXGrids
