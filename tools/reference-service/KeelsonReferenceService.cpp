/*
 * Runs a small HTTP service on a loopback port for tests. A background thread accepts one
 * connection at a time, reads a single request and answers as the current Behaviour says: with a
 * canned or deliberately broken reply, or by running an XML Keelson.Request against a SQLite
 * people table through a fixed list of procedures. State keeps the database, mode, credentials and
 * request log under one mutex. The socket, the wake pipe and the thread are handled only by Start,
 * Stop and the server loop. Stop wakes the loop through the pipe and joins it, and the destructor
 * calls Stop before closing the database.
 */
#include "KeelsonReferenceService.h"

#include <pugixml.hpp>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace QXTools {

namespace {

// How a procedure is run. Query only through Read, for reqType 100. Insert answers with the new
// row id. Change must touch at least one row.
enum class Kind { Query, Insert, Change };

struct Procedure {
    const char *Name;
    const char *Sql;
    Kind Type;
};

// The only statements the service runs.
const Procedure kProcedures[] = {
    {"people.list",
     "SELECT ID, NAME, CITY FROM people WHERE (:NAME IS NULL OR NAME = :NAME) AND (:CITY IS NULL OR CITY = :CITY) "
     "ORDER BY ID",
     Kind::Query},
    {"people.insert", "INSERT INTO people (NAME, CITY) VALUES (:NAME, :CITY)", Kind::Insert},
    {"people.update", "UPDATE people SET NAME = :NAME, CITY = :CITY WHERE ID = :ID", Kind::Change},
    {"people.delete", "DELETE FROM people WHERE ID = :ID", Kind::Change},
};

// Exact, case-sensitive match on the procedure name; nullptr when none matches.
const Procedure *FindProcedure(const std::string &name)
{
    for (const Procedure &p : kProcedures)
        if (name == p.Name)
            return &p;
    return nullptr;
}

// A failure the service reports as an error answer.
struct ServiceError {
    // Copied into the message, detail, exception and trace elements of the error answer.
    std::string Message, Detail, Exception, Trace;
};

// Standard Base64 with '=' padding. Each 3 input bytes become 4 characters. One leftover byte
// gives 2 characters and "==", and two give 3 characters and "=". So 5 bytes become 8 characters.
std::string Base64(const std::string &in)
{
    static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
        out += table[v >> 18 & 63], out += table[v >> 12 & 63], out += table[v >> 6 & 63], out += table[v & 63];
    }
    if (i + 1 == in.size()) {
        const unsigned v = (unsigned char)in[i] << 16;
        out += table[v >> 18 & 63], out += table[v >> 12 & 63], out += "==";
    } else if (i + 2 == in.size()) {
        const unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8;
        out += table[v >> 18 & 63], out += table[v >> 12 & 63], out += table[v >> 6 & 63], out += '=';
    }
    return out;
}

// Lowers ASCII letters only; all other bytes pass through unchanged.
std::string Lower(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

std::string XmlOf(const pugi::xml_document &document)
{
    std::ostringstream out;
    // Raw format without indentation, always written as UTF-8.
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

// Builds Keelson.Response with error="true" and four child texts, one for each field of
// ServiceError.
std::string ErrorAnswer(const ServiceError &e)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Keelson.Response");
    root.append_attribute("error") = "true";
    pugi::xml_node error = root.append_child("error");
    error.append_child("message").text().set(e.Message.c_str());
    error.append_child("detail").text().set(e.Detail.c_str());
    error.append_child("exception").text().set(e.Exception.c_str());
    error.append_child("trace").text().set(e.Trace.c_str());
    return XmlOf(document);
}

// Owns one prepared statement and finalizes it on destruction. It is non-copyable, so the finalize
// happens exactly once. A failed prepare throws a ServiceError carrying SQLite's message and the
// SQL.
class Statement {
public:
    Statement(sqlite3 *db, const char *sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &FStmt, nullptr) != SQLITE_OK)
            throw ServiceError{sqlite3_errmsg(db), sql, "SqliteException", "prepare"};
    }
    ~Statement() { sqlite3_finalize(FStmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    sqlite3_stmt *Get() const { return FStmt; }

private:
    sqlite3_stmt *FStmt = nullptr;
};

} // namespace

struct KeelsonReferenceService::State {
    // Lock covers Db, Mode, Canned, Expected and Log. Serve holds it while answering, so a request
    // and the Requests/People calls never touch the database at once.
    mutable std::mutex Lock;  // guards everything below but the thread and the sockets
    sqlite3 *Db = nullptr;
    Behaviour Mode = Behaviour::Normal;
    std::string Canned;
    // When empty, no credentials are required and every request goes on to the mode switch.
    std::string Expected;  // "Basic <base64>" when credentials are required
    std::vector<Received> Log;

    std::thread Server;
    int Listener = -1;
    // A pipe whose read end [0] is polled next to every socket. Stop writes one byte to [1], and
    // since the byte is never read, every later wait also sees it and returns false.
    int Wake[2] = {-1, -1};
    // 0 until Start succeeds; then the port actually bound.
    std::uint16_t Port = 0;

    // --- Database ------------------------------------------------------------------------------

    void Exec(const char *sql)
    {
        // sqlite3_exec allocates message only on error. It is copied before sqlite3_free, and a
        // fixed text is used if it is null.
        char *message = nullptr;
        if (sqlite3_exec(Db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "sqlite error";
            sqlite3_free(message);
            throw ServiceError{text, sql, "SqliteException", "exec"};
        }
    }

    // Binds the call's parameters by name; a name the statement does not have is an error.
    static void Bind(sqlite3_stmt *stmt, const pugi::xml_node &method, const std::string &proc)
    {
        for (pugi::xml_node param : method.child("params").children("param")) {
            const std::string name = std::string(":") + param.attribute("name").value();
            const int index = sqlite3_bind_parameter_index(stmt, name.c_str());
            // Index 0 means the statement has no such parameter.
            if (index == 0)
                throw ServiceError{"Unknown parameter " + name.substr(1), "procedure " + proc, "KeelsonServiceException",
                                   proc};
            const std::string value = param.text().get();
            if (value.empty())
                sqlite3_bind_null(stmt, index);
            else
                sqlite3_bind_text(stmt, index, value.c_str(), int(value.size()), SQLITE_TRANSIENT);
        }
    }

    const Procedure &Resolve(const std::string &proc)
    {
        const Procedure *p = FindProcedure(proc);
        if (!p)
            throw ServiceError{"Unknown procedure " + proc, "no such procedure", "KeelsonServiceException", proc};
        return *p;
    }

    // Answers reqType 100. It refuses procedures that aren't queries, writes the column names
    // first and then one <v> per row with one <i> per column. NULL columns become "".
    std::string Read(const pugi::xml_node &method)
    {
        const std::string proc = method.attribute("proc").value();
        const Procedure &p = Resolve(proc);
        if (p.Type != Kind::Query)
            throw ServiceError{"Procedure " + proc + " returns no table", "", "KeelsonServiceException", proc};
        Statement stmt(Db, p.Sql);
        Bind(stmt.Get(), method, proc);
        pugi::xml_document document;
        pugi::xml_node result = document.append_child("Keelson.Response").append_child("results").append_child("result");
        pugi::xml_node columns = result.append_child("columns");
        for (int i = 0; i < sqlite3_column_count(stmt.Get()); ++i)
            columns.append_child("column").append_attribute("name") = sqlite3_column_name(stmt.Get(), i);
        pugi::xml_node values = result.append_child("values");
        int rc;
        while ((rc = sqlite3_step(stmt.Get())) == SQLITE_ROW) {
            pugi::xml_node row = values.append_child("v");
            for (int i = 0; i < sqlite3_column_count(stmt.Get()); ++i) {
                const unsigned char *text = sqlite3_column_text(stmt.Get(), i);
                row.append_child("i").text().set(text ? reinterpret_cast<const char *>(text) : "");
            }
        }
        // The loop ends on anything other than SQLITE_ROW, so an error during stepping is told
        // apart from the normal end here.
        if (rc != SQLITE_DONE)
            throw ServiceError{sqlite3_errmsg(Db), proc, "SqliteException", proc};
        return XmlOf(document);
    }

    // Runs one method of a batch with a single step and returns its result value as text: the new
    // row id for Insert, the number of changed rows otherwise.
    std::string Run(const pugi::xml_node &method)
    {
        const std::string proc = method.attribute("proc").value();
        const std::string name = method.attribute("name").value();
        const Procedure &p = Resolve(proc);
        Statement stmt(Db, p.Sql);
        Bind(stmt.Get(), method, proc);
        if (sqlite3_step(stmt.Get()) != SQLITE_DONE)
            throw ServiceError{sqlite3_errmsg(Db), "method " + name, "SqliteException", proc};
        if (p.Type == Kind::Insert)
            return std::to_string(sqlite3_last_insert_rowid(Db));
        // An update or delete that matched no ID is an error, not a result of 0.
        if (p.Type == Kind::Change && sqlite3_changes(Db) == 0)
            throw ServiceError{"No row was found for " + name, "procedure " + proc, "KeelsonServiceException", proc};
        return std::to_string(sqlite3_changes(Db));
    }

    // With tran="1", all methods share one transaction, and the first error rolls every one of
    // them back. Without it, methods that finished before a failing one stay applied. Results are
    // named after each method's name attribute.
    std::string Batch(const pugi::xml_node &root)
    {
        const bool transaction = std::string(root.attribute("tran").value()) == "1";
        if (transaction)
            Exec("BEGIN");
        try {
            pugi::xml_document document;
            pugi::xml_node results = document.append_child("Keelson.Response").append_child("results");
            for (pugi::xml_node method : root.child("methods").children("method")) {
                const std::string value = Run(method);
                pugi::xml_node result = results.append_child("result");
                result.append_attribute("name") = method.attribute("name").value();
                result.append_child("value").text().set(value.c_str());
            }
            if (transaction)
                Exec("COMMIT");
            return XmlOf(document);
        } catch (...) {
            if (transaction)
                sqlite3_exec(Db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    // The answer to one request body: a table, batch results or an error.
    std::string Answer(const std::string &body)
    {
        // Only ServiceError becomes an error answer; other exceptions escape to the caller.
        try {
            pugi::xml_document request;
            if (!request.load_buffer(body.data(), body.size()))
                throw ServiceError{"The request is not XML", "", "XmlException", ""};
            const pugi::xml_node root = request.child("Keelson.Request");
            if (!root)
                throw ServiceError{"The request has no Keelson.Request element", "", "XmlException", ""};
            const std::string type = root.attribute("reqType").value();
            // A read uses only the first method element of the request.
            if (type == "100")
                return Read(root.child("methods").child("method"));
            if (type == "101")
                return Batch(root);
            throw ServiceError{"Unknown request type " + type, "", "KeelsonServiceException", ""};
        } catch (const ServiceError &e) {
            return ErrorAnswer(e);
        }
    }

    // --- HTTP ----------------------------------------------------------------------------------

    // Waits until the socket can be read; false when stopping.
    bool WaitReadable(int fd) const
    {
        // Slot 0 is the socket and slot 1 the wake pipe. poll waits without a timeout, and a wake
        // byte wins even when the socket is also ready.
        pollfd fds[2] = {{fd, POLLIN, 0}, {Wake[0], POLLIN, 0}};
        for (;;) {
            const int n = poll(fds, 2, -1);
            if (n < 0 && errno == EINTR)
                continue;
            // Returns true for any event on the socket, hangup or error included. The recv that
            // follows then returns 0 or less and the caller gives up.
            return n > 0 && !(fds[1].revents & POLLIN) && fds[0].revents;
        }
    }

    static void SendAll(int fd, const std::string &data)
    {
        std::size_t sent = 0;
        while (sent < data.size()) {
            // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of SIGPIPE.
            // Any failure drops the rest of the reply without an error.
            const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += std::size_t(n);
        }
    }

    // declaredLength lets Content-Length claim more than the body. ShortBody sends half the answer
    // while declaring its full size. Extra headers must end with their own "\r\n", before the
    // blank line.
    static std::string Response(int status, const char *reason, const std::string &body, const std::string &extra = "",
                                std::size_t declaredLength = std::string::npos)
    {
        std::ostringstream out;
        out << "HTTP/1.1 " << status << ' ' << reason << "\r\n"
            << "Content-Type: text/xml; charset=utf-8\r\n"
            << "Content-Length: " << (declaredLength == std::string::npos ? body.size() : declaredLength) << "\r\n"
            << "Connection: close\r\n"
            << extra << "\r\n"
            << body;
        return out.str();
    }

    // Returns the value of the first line that starts with "name:", matched ignoring ASCII case,
    // with leading spaces removed. Returns "" when there is none. The request line is scanned as
    // well, but it never ends in a colon-terminated header name.
    static std::string Header(const std::string &head, const std::string &name)
    {
        std::istringstream lines(head);
        std::string line;
        const std::string wanted = Lower(name) + ":";
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (Lower(line.substr(0, wanted.size())) == wanted) {
                std::string value = line.substr(wanted.size());
                value.erase(0, value.find_first_not_of(' '));
                return value;
            }
        }
        return "";
    }

    void Serve(int fd)
    {
        // Requests over 16 MiB are dropped without a reply, whether the size is announced in
        // Content-Length or only reached while reading.
        constexpr std::size_t kMaxRequest = 16 * 1024 * 1024;
        std::string data;
        std::size_t headEnd = std::string::npos;
        std::size_t length = 0;
        char buffer[16384];
        for (;;) {
            // Looks for the header end only until it is found. Once found, Content-Length fixes
            // how many body bytes to wait for, 0 when absent.
            if (headEnd == std::string::npos) {
                headEnd = data.find("\r\n\r\n");
                if (headEnd != std::string::npos) {
                    const std::string value = Header(data.substr(0, headEnd), "Content-Length");
                    length = value.empty() ? 0 : std::strtoul(value.c_str(), nullptr, 10);
                    if (length > kMaxRequest)
                        return;
                }
            }
            // Done once the header, the 4 bytes of the blank line and the whole body have arrived.
            // Extra bytes after that are ignored.
            if (headEnd != std::string::npos && data.size() >= headEnd + 4 + length)
                break;
            if (data.size() > kMaxRequest || !WaitReadable(fd))
                return;
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            data.append(buffer, std::size_t(n));
        }
        const std::string head = data.substr(0, headEnd);
        Received received;
        const std::size_t firstSpace = head.find(' ');
        if (firstSpace != std::string::npos)
            received.Target = head.substr(firstSpace + 1, head.find(' ', firstSpace + 1) - firstSpace - 1);
        received.Authorization = Header(head, "Authorization");
        received.ContentType = Header(head, "Content-Type");
        received.Body = data.substr(headEnd + 4, length);

        std::string reply;
        Behaviour mode;
        {
            std::lock_guard<std::mutex> guard(Lock);
            // Every request is logged, including ones then refused with 401.
            Log.push_back(received);
            mode = Mode;
            // When credentials are set, a wrong or missing Authorization header is refused before
            // the mode is looked at.
            if (!Expected.empty() && received.Authorization != Expected) {
                reply = Response(401, "Unauthorized", "Unauthorized", "WWW-Authenticate: Basic realm=\"keelson\"\r\n");
            } else {
                switch (mode) {
                // Leaves reply empty; this is the only branch that does, which is what the check
                // at 1103 relies on.
                case Behaviour::NeverAnswer:
                    break;
                case Behaviour::NotXml:
                    reply = Response(500, "Internal Server Error", "Service unavailable: this is not XML");
                    break;
                case Behaviour::Canned:
                    reply = Response(200, "OK", Canned);
                    break;
                case Behaviour::TruncatedXml: {
                    const std::string answer = Answer(received.Body);
                    // The body is cut in half, but Content-Length matches the cut, so the client
                    // receives a complete HTTP reply holding broken XML.
                    reply = Response(200, "OK", answer.substr(0, answer.size() / 2));
                    break;
                }
                case Behaviour::ShortBody: {
                    const std::string answer = Answer(received.Body);
                    reply = Response(200, "OK", answer.substr(0, answer.size() / 2), "", answer.size());
                    break;
                }
                case Behaviour::Normal:
                    reply = Response(200, "OK", Answer(received.Body));
                    break;
                }
            }
        }
        if (reply.empty()) {
            // Never answer: hold the connection until the client gives up or the service stops.
            while (WaitReadable(fd) && recv(fd, buffer, sizeof buffer, 0) > 0) {
            }
            return;
        }
        SendAll(fd, reply);
    }

    // Serves connections one after another on this thread. A failed accept is retried, and a wake
    // byte ends the loop.
    void Loop()
    {
        for (;;) {
            if (!WaitReadable(Listener))
                return;
            const int client = accept(Listener, nullptr, nullptr);
            if (client < 0)
                continue;
            Serve(client);
            // Shuts the socket down before closing it, so the client sees the end of the
            // connection at once.
            shutdown(client, SHUT_RDWR);
            close(client);
        }
    }
};

KeelsonReferenceService::KeelsonReferenceService(const std::string &database) : FState(std::make_unique<State>())
{
    // Opens or creates the database file. Failures are reported as std::runtime_error rather than
    // ServiceError.
    if (sqlite3_open(database.c_str(), &FState->Db) != SQLITE_OK)
        throw std::runtime_error("cannot open " + database);
    try {
        FState->Exec("CREATE TABLE IF NOT EXISTS people (ID INTEGER PRIMARY KEY, NAME TEXT NOT NULL "
                     "CHECK (NAME <> ''), CITY TEXT)");
        // Seeds three rows only when the table is empty, so reopening an existing database keeps
        // its rows.
        FState->Exec("INSERT INTO people SELECT * FROM (VALUES (1, 'Kim', 'Seoul'), (2, 'Lee', 'Busan'), "
                     "(3, 'Park', 'Seoul')) WHERE NOT EXISTS (SELECT 1 FROM people)");
    } catch (const ServiceError &e) {
        // Closes the handle here because the destructor doesn't run when the constructor throws.
        sqlite3_close(FState->Db);
        throw std::runtime_error(e.Message);
    }
}

KeelsonReferenceService::~KeelsonReferenceService()
{
    // Stops the thread first, so that no request can use Db after it is closed.
    Stop();
    sqlite3_close(FState->Db);
}

void KeelsonReferenceService::RequireCredentials(const std::string &user, const std::string &password)
{
    std::lock_guard<std::mutex> guard(FState->Lock);
    // Stored as the full header value that Serve compares exactly, such as "Basic " followed by
    // the Base64 of "user:password".
    FState->Expected = "Basic " + Base64(user + ":" + password);
}

void KeelsonReferenceService::SetBehaviour(Behaviour behaviour)
{
    std::lock_guard<std::mutex> guard(FState->Lock);
    FState->Mode = behaviour;
}

void KeelsonReferenceService::SetCannedAnswer(const std::string &body)
{
    std::lock_guard<std::mutex> guard(FState->Lock);
    FState->Canned = body;
    // Storing a canned answer also switches the mode to Canned.
    FState->Mode = Behaviour::Canned;
}

std::uint16_t KeelsonReferenceService::Start(std::uint16_t port)
{
    // Calling Start again while running changes nothing and returns the port already in use.
    if (FState->Server.joinable())
        return FState->Port;
    // SOCK_CLOEXEC, like O_CLOEXEC on the pipe, keeps these descriptors out of child processes
    // started by the tests.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname below reads back the port actually bound.
    address.sin_port = htons(port);
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(fd, 16) != 0
        || getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) != 0) {
        close(fd);
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    if (pipe2(FState->Wake, O_CLOEXEC) != 0) {
        close(fd);
        throw std::runtime_error("pipe failed");
    }
    FState->Listener = fd;
    FState->Port = ntohs(address.sin_port);
    // The thread gets a raw State pointer. This holds only because Stop, called from the
    // destructor, joins the thread before FState is freed.
    FState->Server = std::thread([state = FState.get()] { state->Loop(); });
    return FState->Port;
}

void KeelsonReferenceService::Stop()
{
    if (!FState->Server.joinable())
        return;
    const char byte = 1;
    (void)!write(FState->Wake[1], &byte, 1);
    FState->Server.join();
    close(FState->Listener);
    close(FState->Wake[0]);
    close(FState->Wake[1]);
    // Marks the descriptors closed. The thread has been joined, so a later Start makes a new
    // socket and pipe.
    FState->Listener = FState->Wake[0] = FState->Wake[1] = -1;
}

std::uint16_t KeelsonReferenceService::Port() const { return FState->Port; }

std::vector<KeelsonReferenceService::Received> KeelsonReferenceService::Requests() const
{
    std::lock_guard<std::mutex> guard(FState->Lock);
    // Returns a copy taken under the lock, so callers can read it while the server keeps logging.
    return FState->Log;
}

// Rows as "ID|NAME|CITY" in ID order, with NULL columns as empty text. It holds the lock so that
// no request runs during the read.
std::vector<std::string> KeelsonReferenceService::People() const
{
    std::lock_guard<std::mutex> guard(FState->Lock);
    std::vector<std::string> rows;
    Statement stmt(FState->Db, "SELECT ID, NAME, CITY FROM people ORDER BY ID");
    while (sqlite3_step(stmt.Get()) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < 3; ++i) {
            const unsigned char *text = sqlite3_column_text(stmt.Get(), i);
            row += (i ? "|" : "") + std::string(text ? reinterpret_cast<const char *>(text) : "");
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace QXTools
