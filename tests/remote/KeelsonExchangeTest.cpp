// The remote provider over real HTTP (libcurl) against the reference service on a loopback port.
#include "support/Errors.h"
#include "support/Printing.h"
#include "KeelsonTestSupport.h"

#include <KeelsonReferenceService.h>

#include <qxgrids/common/Trace.h>
#include <qxgrids/remote/KeelsonDataProvider.h>

#include <gtest/gtest.h>

#include <chrono>

using namespace QXGrids;
using QXTest::ErrorOf;
using QXTools::KeelsonReferenceService;
using Behaviour = KeelsonReferenceService::Behaviour;

namespace {

class KeelsonExchange : public testing::Test {
protected:
    KeelsonReferenceService service;
    TQXKeelsonDataProvider p;

    void SetUp() override
    {
        p.SetHost("127.0.0.1");
        p.SetPort(service.Start());
        p.SetTimeout(10);
        QXTest::UsePeopleProcedures(p);
    }

    QString Rows() const { return QXTest::RowsOf(p); }

    QString People() const
    {
        QStringList rows;
        for (const std::string &row : service.People())
            rows << QString::fromStdString(row);
        return rows.join(QLatin1Char('/'));
    }
};

TEST_F(KeelsonExchange, RequestWithParametersReadsTheMatchingRows)
{
    p.Request({"CITY"}, {"Seoul"});
    EXPECT_EQ(p.GetFieldNames(), QStringList({"ID", "NAME", "CITY"}));
    EXPECT_EQ(Rows(), "1|Kim|Seoul/3|Park|Seoul");
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Target, "/Services.aspx?mode=Request");
    EXPECT_EQ(requests[0].ContentType, "text/xml; charset=utf-8");
    EXPECT_EQ(requests[0].Authorization, "");
}

TEST_F(KeelsonExchange, EditsAndCommitReachTheTableAndTheNewKeyComesBack)
{
    p.Request();
    p.SetData(0, 2, "인천");
    p.RemoveRow(1);
    p.InsertRow(3, {"", "최민수", "부산"});
    p.Commit();
    EXPECT_EQ(Rows(), "1|Kim|인천/3|Park|Seoul/4|최민수|부산");
    EXPECT_EQ(p.DirtyRowCount(), 0);
    EXPECT_EQ(People(), "1|Kim|인천/3|Park|Seoul/4|최민수|부산");
    // Korean text goes both ways, parameters included.
    p.Request({"NAME"}, {"최민수"});
    EXPECT_EQ(Rows(), "4|최민수|부산");
}

TEST_F(KeelsonExchange, RollbackSendsNothingAndRestoresTheTable)
{
    p.Request();
    p.UpdateRow(0, {"1", "Kang", "Jeju"});
    p.InsertRow(0, {"", "New"});
    p.RemoveRow(3);
    p.Rollback();
    EXPECT_EQ(Rows(), "1|Kim|Seoul/2|Lee|Busan/3|Park|Seoul");
    EXPECT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(People(), "1|Kim|Seoul/2|Lee|Busan/3|Park|Seoul");
}

TEST_F(KeelsonExchange, ErrorAnswerUndoesTheWholeBatchAndKeepsTheEdits)
{
    p.Request();
    p.SetData(0, 1, "Kang");
    p.InsertRow(3, {"", ""});  // NAME may not be empty
    EXPECT_EQ(ErrorOf([&] { p.Commit(); }),
              "[SqliteException]NOT NULL constraint failed: people.NAME\r\nmethod people.insert:3\r\npeople.insert");
    EXPECT_EQ(People(), "1|Kim|Seoul/2|Lee|Busan/3|Park|Seoul");  // the update did not stay either
    EXPECT_EQ(p.DirtyRowCount(), 2);
    p.SetData(3, 1, "Moon");
    p.Commit();
    EXPECT_EQ(People(), "1|Kang|Seoul/2|Lee|Busan/3|Park|Seoul/4|Moon|");
    EXPECT_EQ(Rows(), "1|Kang|Seoul/2|Lee|Busan/3|Park|Seoul/4|Moon|");
}

TEST_F(KeelsonExchange, UnknownProcedureIsAnErrorAnswer)
{
    p.Request();
    p.SetService("people.drop");
    EXPECT_EQ(ErrorOf([&] { p.Request(); }),
              "[KeelsonServiceException]Unknown procedure people.drop\r\nno such procedure\r\npeople.drop");
    EXPECT_EQ(p.GetRowCount(), 3);
    EXPECT_EQ(ErrorOf([&] { p.CallService("people.delete", {"ID"}, {42}); }),
              "[KeelsonServiceException]No row was found for people.delete:-1\r\nprocedure people.delete\r\npeople.delete");
    p.CallService("people.delete", {"ID"}, {2});
    EXPECT_EQ(People(), "1|Kim|Seoul/3|Park|Seoul");
}

TEST_F(KeelsonExchange, CredentialsAnswerTheChallengeAndAreNeverShown)
{
    service.RequireCredentials("kim", "s3cret-pa55");
    p.SetUser("kim");
    p.SetPassword("s3cret-pa55");
    QStringList lines;
    const TQXTraceSink previous = SetTraceSink([&](const QString &line) { lines << line; });
    SetTraceEnabled(true);
    p.Request();
    p.SetPassword("wrong-pa55");
    const QString error = ErrorOf([&] { p.Request(); });
    SetTraceEnabled(false);
    SetTraceSink(previous);

    EXPECT_EQ(p.GetRowCount(), 3);
    const auto requests = service.Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].Authorization, "");  // sent only once challenged
    EXPECT_EQ(requests[1].Authorization, "Basic a2ltOnMzY3JldC1wYTU1");
    EXPECT_TRUE(error.contains("HTTP status 401")) << error.toStdString();
    EXPECT_FALSE(error.contains("pa55"));
    ASSERT_EQ(lines.size(), 2);
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains("pa55")) << line.toStdString();
}

TEST_F(KeelsonExchange, ServiceThatNeverAnswersTimesOut)
{
    p.Request();
    p.SetData(0, 1, "Kang");
    service.SetBehaviour(Behaviour::NeverAnswer);
    p.SetTimeout(1);
    const auto start = std::chrono::steady_clock::now();
    const QString error = ErrorOf([&] { p.Commit(); });
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(error, "The service did not answer within 1 seconds");
    EXPECT_GE(seconds, 1.0);
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(Rows(), "1|Kang|Seoul/2|Lee|Busan/3|Park|Seoul");
    EXPECT_EQ(p.DirtyRowCount(), 1);
}

// A handshake that never completes is the connect limit's business, not the answer's: a short
// Timeout must not cut it off as a silent service.
TEST_F(KeelsonExchange, AStalledHandshakeIsBoundedByTheConnectLimit)
{
    service.SetBehaviour(Behaviour::NeverAnswer);
    TQXKeelsonPost post;
    post.Url = QStringLiteral("https://127.0.0.1:%1/").arg(p.GetPort());
    post.Timeout = 1;
    post.ConnectTimeout = 3;
    post.Body = "<request/>";
    const auto start = std::chrono::steady_clock::now();
    const QString error = ErrorOf([&] { TQXKeelsonTransport::Default()->Post(post); });
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(error.startsWith("The service did not answer")) << error.toStdString();
    EXPECT_GE(seconds, 2.5);
    EXPECT_LT(seconds, 8.0);
}

TEST_F(KeelsonExchange, RefusedConnectionIsAnError)
{
    p.Request();
    service.Stop();
    const QString error = ErrorOf([&] { p.Request(); });
    EXPECT_TRUE(error.contains("127.0.0.1")) << error.toStdString();
    EXPECT_EQ(p.GetRowCount(), 3);
}

struct Misbehaviour {
    const char *name;
    Behaviour behaviour;
    const char *error;  // contained in the message
};

class KeelsonMisbehaviour : public KeelsonExchange, public testing::WithParamInterface<Misbehaviour> {};

TEST_P(KeelsonMisbehaviour, LeavesTheTableAndTheEditsInPlace)
{
    p.Request();
    p.SetData(1, 2, "Daegu");
    service.SetBehaviour(GetParam().behaviour);
    const QString read = ErrorOf([&] { p.Request(); });
    EXPECT_TRUE(read.contains(QString::fromUtf8(GetParam().error))) << read.toStdString();
    const QString commit = ErrorOf([&] { p.Commit(); });
    EXPECT_TRUE(commit.contains(QString::fromUtf8(GetParam().error))) << commit.toStdString();
    EXPECT_EQ(Rows(), "1|Kim|Seoul/2|Lee|Daegu/3|Park|Seoul");
    EXPECT_EQ(p.DirtyRowCount(), 1);
    service.SetBehaviour(Behaviour::Normal);
    p.Commit();
    EXPECT_EQ(People(), "1|Kim|Seoul/2|Lee|Daegu/3|Park|Seoul");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, KeelsonMisbehaviour,
    testing::Values(Misbehaviour{"not xml", Behaviour::NotXml, "Invalid xml document"},
                    Misbehaviour{"xml cut short", Behaviour::TruncatedXml, "The answer is not a valid xml document"},
                    Misbehaviour{"body cut short", Behaviour::ShortBody, "transfer closed"}),
    QXTest::ByCaseName());

TEST_F(KeelsonExchange, AnswerWithoutResultsIsAnError)
{
    p.Request();
    p.RemoveRow(0);
    service.SetCannedAnswer("<Keelson.Response/>");
    EXPECT_EQ(ErrorOf([&] { p.Commit(); }), "Results node is not exists");
    EXPECT_EQ(ErrorOf([&] { p.Request(); }), "Results node is not exists");
    EXPECT_EQ(p.DirtyRowCount(), 1);
}

} // namespace
