#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QXTools {

// ============================================================================================
// KeelsonReferenceService: a data service on 127.0.0.1 that speaks the remote provider's XML
// protocol over HTTP/1.1, backed by one SQLite table
//
//   people(ID INTEGER PRIMARY KEY, NAME TEXT NOT NULL CHECK (NAME <> ''), CITY TEXT)
//
// seeded with (1, Kim, Seoul), (2, Lee, Busan), (3, Park, Seoul).
//
// Procedures map through a fixed table to fixed statements with bound parameters; no SQL is
// ever built from a request:
//
//   people.list    SELECT ID, NAME, CITY of the rows matching :NAME and :CITY (NULL: any), by ID
//   people.insert  INSERT INTO people (NAME, CITY) VALUES (:NAME, :CITY)   result: the new ID
//   people.update  UPDATE people SET NAME = :NAME, CITY = :CITY WHERE ID = :ID   result: 1
//   people.delete  DELETE FROM people WHERE ID = :ID                        result: 1
//
// An empty parameter binds NULL. An unknown procedure or parameter, a failing statement, or an
// update or delete that finds no row gives an error answer; a batch (tran="1") then runs none
// of its calls. One request is served at a time, each on a connection of its own.
//
// Misbehaviours for tests: never answer, answer text that is not XML, cut the XML short, close
// before the promised body length, or answer a fixed text.
// ============================================================================================
class KeelsonReferenceService {
public:
    enum class Behaviour { Normal, NeverAnswer, NotXml, TruncatedXml, ShortBody, Canned };

    // What one request brought.
    struct Received {
        std::string Target;         // "/Services.aspx?mode=Request"
        std::string Authorization;  // the header as sent, "" when none
        std::string ContentType;
        std::string Body;
    };

    // `database` is an SQLite file name; ":memory:" keeps the table in memory.
    explicit KeelsonReferenceService(const std::string &database = ":memory:");
    ~KeelsonReferenceService();
    KeelsonReferenceService(const KeelsonReferenceService &) = delete;
    KeelsonReferenceService &operator=(const KeelsonReferenceService &) = delete;

    // Requests without these Basic credentials get 401 with a challenge.
    void RequireCredentials(const std::string &user, const std::string &password);
    void SetBehaviour(Behaviour behaviour);
    void SetCannedAnswer(const std::string &body);

    // Listens on 127.0.0.1 (port 0: any free one) and serves in a thread of its own; returns
    // the port. Throws std::runtime_error when the port cannot be had.
    std::uint16_t Start(std::uint16_t port = 0);
    void Stop();
    std::uint16_t Port() const;

    std::vector<Received> Requests() const;
    // The table, "ID|NAME|CITY" per row by ID.
    std::vector<std::string> People() const;

private:
    struct State;
    std::unique_ptr<State> FState;
};

} // namespace QXTools
