/*
 * Tests a data provider that reads a table from a remote XML service, buffers edits with per-row
 * states, and writes them back in one batch. Each fixture test starts from a fixture that plugs a
 * scripted transport into the provider, loads a three-row people table, clears the recorded posts
 * and only then attaches an event recorder, so the test sees only its own posts and events. Before
 * each call that reaches the service, a test queues answers; the transport records every post and
 * hands the answers out in order. Helpers build table and error answers and render rows and row
 * states as short strings to compare. Two parameterized suites run bad answers and failing commits
 * through a fixed set of edits and check that nothing changed.
 */
#include "support/Errors.h"
#include "support/Printing.h"
#include "KeelsonTestSupport.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/common/Trace.h>
#include <qxgrids/remote/KeelsonDataProvider.h>

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::DataRecorder;
using QXTest::ErrorOf;

namespace {

// Stands in for the service: keeps what was posted and answers from a script, in order.
class ScriptedTransport : public TQXKeelsonTransport {
public:
    // Every post in call order, including a post for which no answer was queued; tests clear it or
    // compare its size to prove that nothing was sent.
    QList<TQXKeelsonPost> posts;
    // Queue consumed from the front, one answer per expected post.
    QList<TQXKeelsonAnswer> answers;

    // The post is recorded before the queue is checked, so an unexpected post still shows in posts
    // even though it throws.
    TQXKeelsonAnswer Post(const TQXKeelsonPost &post) override
    {
        posts << post;
        if (answers.isEmpty())
            throw Exception(QStringLiteral("no answer scripted"));
        return answers.takeFirst();
    }
    // Status defaults to 200; the bad-answer cases pass 500 to check that the status appears in
    // the error.
    void Answer(const QByteArray &body, int status = 200) { answers << TQXKeelsonAnswer{status, body}; }
    // Decodes the last body as UTF-8, or gives an empty string when nothing was posted.
    QString LastBody() const { return posts.isEmpty() ? QString() : QString::fromUtf8(posts.last().Body); }
};

// Builds the shape the provider reads: results/result/columns, with one name attribute per column,
// and values, with a v per row and an i per cell. Names and cells are pasted in unescaped, e.g.
// TableAnswer({"ID"}, {{"1"}}) gives ...<columns><column
// name="ID"/></columns><values><v><i>1</i></v></values>...
QByteArray TableAnswer(const QStringList &columns, const QList<QStringList> &rows)
{
    QByteArray xml = "<Keelson.Response><results><result><columns>";
    for (const QString &c : columns)
        xml += "<column name=\"" + c.toUtf8() + "\"/>";
    xml += "</columns><values>";
    for (const QStringList &row : rows) {
        xml += "<v>";
        for (const QString &cell : row)
            xml += "<i>" + cell.toUtf8() + "</i>";
        xml += "</v>";
    }
    return xml + "</values></result></results></Keelson.Response>";
}

// The provider formats these four parts as "[exception]message\r\ndetail\r\ntrace", as
// ErrorAnswerRaisesItsPartsAndKeepsTheTable checks; nothing is escaped.
QByteArray ErrorAnswer(const char *message, const char *detail, const char *exception, const char *trace)
{
    return QByteArray("<Keelson.Response error=\"true\"><error><message>") + message + "</message><detail>" + detail
           + "</detail><exception>" + exception + "</exception><trace>" + trace + "</trace></error></Keelson.Response>";
}

class KeelsonProvider : public testing::Test {
protected:
    // Members are destroyed in reverse order of declaration, so rec, declared before p, still
    // exists when the provider that was given its address is destroyed.
    DataRecorder rec;  // outlives the provider
    // Shared with the provider through SetTransport; the fixture keeps its own handle to queue
    // answers and read posts.
    std::shared_ptr<ScriptedTransport> net = std::make_shared<ScriptedTransport>();
    TQXKeelsonDataProvider p;

    // The order matters: the transport must be set before Request posts, posts are cleared so
    // tests count only their own, and the listener is added last so the load's Reset is not
    // recorded.
    void SetUp() override
    {
        p.SetTransport(net);
        QXTest::UsePeopleProcedures(p);
        net->Answer(TableAnswer({"ID", "NAME", "CITY"}, {{"1", "Kim", "Seoul"}, {"2", "Lee", "Busan"}, {"3", "Park", "Seoul"}}));
        p.Request();
        net->posts.clear();
        p.AddListener(&rec);
    }

    // Cells are joined by '|' and rows by '/', e.g. "1|Kim|Seoul/2|Lee|Busan/3|Park|Seoul".
    QString Rows() const { return QXTest::RowsOf(p); }

    // One letter per row, chosen by the integer value of the row state in the order of names; in
    // these tests updated rows read U, inserted rows C, removed rows D and untouched rows '-'.
    QString States() const
    {
        static const char *const names[] = {"-", "C", "U", "D"};
        QString s;
        for (int r = 0; r < p.GetRowCount(); ++r)
            s += QLatin1String(names[int(p.GetRowState(r))]);
        return s;
    }
};

// Before any Request, every row-level edit check answers false while CanUpdateField answers true,
// reads give empty values, and InsertRow throws instead of doing nothing.
TEST(KeelsonProviderDefaults, NewProviderHasNoTableAndTheDocumentedSettings)
{
    TQXKeelsonDataProvider q;
    EXPECT_EQ(q.GetHost(), "localhost");
    EXPECT_EQ(q.GetPort(), 80);
    EXPECT_EQ(q.GetContext(), "Services.aspx");
    EXPECT_EQ(q.GetMode(), "Request");
    EXPECT_EQ(q.GetScheme(), "http");
    EXPECT_EQ(q.GetTimeout(), 60);
    EXPECT_EQ(q.GetKeyField(), "ID");
    EXPECT_EQ(q.GetUser(), "");
    EXPECT_EQ(q.GetPassword(), "");
    EXPECT_FALSE(q.GetAutoCommit());
    EXPECT_FALSE(q.CanUpdateRow(0) || q.CanAppendRow() || q.CanInsertRow(0) || q.CanDeleteRow(0));
    EXPECT_TRUE(q.CanUpdateField(0));
    EXPECT_TRUE(q.IsLocal());
    EXPECT_EQ(q.GetRowCount(), 0);
    EXPECT_EQ(q.GetFieldCount(), 0);
    EXPECT_EQ(q.GetData(0, 0), TQXValue());
    EXPECT_EQ(ErrorOf([&] { q.InsertRow(0, {}); }), "No table has been requested");
    // Published by name, as stored settings set them.
    EXPECT_TRUE(q.setProperty("Port", 8080));
    EXPECT_TRUE(q.setProperty("CreateParams", QStringList{"A=B"}));
    EXPECT_EQ(q.GetPort(), 8080);
    EXPECT_EQ(q.property("CreateParams").toStringList(), QStringList{"A=B"});
    EXPECT_EQ(q.property("EditOptions").value<TQXGridDataEditOptions>().GetUpadtable(), false);
}

// The user, password and timeout go into the post's own fields; only the user and the timeout are
// repeated in the body. Names and values are paired by position, so EXTRA, which has no value, is
// dropped, and Korean text is sent as UTF-8 without escaping. A read carries reqType 100 and tran
// 0, and the request's service name appears both as the request name and as the method's proc.
TEST_F(KeelsonProvider, ReadRequestIsTheDocumentTheServiceExpects)
{
    p.SetUser("kim");
    p.SetPassword("pa55word!");
    p.SetTimeout(30);
    net->Answer(TableAnswer({"ID"}, {}));
    p.Request({"CITY", "NAME", "EXTRA"}, {"Seoul", "김"});  // three names, two values: two parameters
    ASSERT_EQ(net->posts.size(), 1);
    const TQXKeelsonPost &post = net->posts[0];
    // Built from the default scheme, host, port, context and mode.
    EXPECT_EQ(post.Url, "http://localhost:80/Services.aspx?mode=Request");
    EXPECT_EQ(post.User, "kim");
    EXPECT_EQ(post.Password, "pa55word!");
    EXPECT_EQ(post.Timeout, 30);
    EXPECT_EQ(QString::fromUtf8(post.Body),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
              "<Keelson.Request user=\"kim\" reqType=\"100\" timeout=\"30\" tran=\"0\" name=\"people.list\" version=\"1.0\">"
              "<methods><method name=\"\" huge=\"0\" maxRow=\"0\" scalar=\"0\" proc=\"people.list\"><params>"
              "<param name=\"CITY\" direction=\"1\">Seoul</param>"
              "<param name=\"NAME\" direction=\"1\">김</param>"
              "</params></method></methods></Keelson.Request>");
    // The password travels only in the transport fields, never in the XML.
    EXPECT_FALSE(post.Body.contains("pa55word"));
}

TEST_F(KeelsonProvider, RepeatedParameterKeepsItsFirstValueAndTextIsEscaped)
{
    net->Answer(TableAnswer({"ID"}, {}));
    // A repeated name keeps its first value, so "second" is never sent; in text, <, & and > are
    // escaped while the double quote is left as it is.
    p.Request({"A", "B", "A"}, {"first", "<&\">", "second"});
    const QString body = net->LastBody();
    EXPECT_TRUE(body.contains("<param name=\"A\" direction=\"1\">first</param>")) << body.toStdString();
    EXPECT_FALSE(body.contains("second"));
    EXPECT_TRUE(body.contains("<param name=\"B\" direction=\"1\">&lt;&amp;\"&gt;</param>")) << body.toStdString();
}

// Only the path results/result/columns and values matters: the root and column element names are
// arbitrary and only their name attribute is read. Every cell is text, nested markup is flattened
// to its text, field lookup ignores case, and cells or rows missing from the answer read as empty
// values.
TEST_F(KeelsonProvider, ReadAnswerGivesFieldsAndTextValues)
{
    EXPECT_EQ(rec.Take(), QStringList());
    net->Answer("<Anything><results><result><columns><c name=\"ID\"/><c name=\"Name\"/><c name=\"Memo\"/></columns>"
                "<values><v><i>7</i><i>최</i><i>  </i></v><v><i>8</i><i>a<b>x</b>c</i></v></values></result></results>"
                "</Anything>");
    p.Request();
    // A completed read emits a single Reset rather than one event per row.
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(p.GetFieldCount(), 3);
    EXPECT_EQ(p.GetRowCount(), 2);
    EXPECT_EQ(p.GetFieldNames(), QStringList({"ID", "Name", "Memo"}));
    EXPECT_EQ(p.GetFieldName(1), "Name");
    EXPECT_EQ(p.GetFieldName(3), "");
    EXPECT_EQ(p.GetFieldIndex("NAME"), 1);
    EXPECT_EQ(p.GetFieldIndex("memo"), 2);
    EXPECT_EQ(p.GetFieldIndex("nothing"), -1);
    EXPECT_EQ(p.GetValueType(0), ValueTypeText);
    EXPECT_TRUE(p.GetData(0, 0).IsIdentical(TQXValue(QStringLiteral("7"))));  // text, not a number
    EXPECT_EQ(p.GetData(0, 1), TQXValue("최"));
    EXPECT_EQ(p.GetData(0, 2), TQXValue("  "));
    EXPECT_EQ(p.GetData(1, 1), TQXValue("axc"));  // all the text inside the cell
    EXPECT_TRUE(p.GetData(1, 2).IsEmpty());       // the cell is missing
    EXPECT_TRUE(p.GetData(5, 0).IsEmpty());       // the row is missing
    EXPECT_EQ(p.GetRow(1).size(), 3);
    EXPECT_EQ(p.GetValue(0, "name"), TQXValue("최"));
    EXPECT_EQ(p.GetDirtyRows(), QList<int>());
}

// The sink and the flag are swapped for the test and put back afterwards. One trace line is
// written per request even when the answer is an error: the prefix, the service name, CRLF, then
// the body.
TEST_F(KeelsonProvider, TraceShowsTheRequestButNeverThePassword)
{
    QStringList lines;
    const TQXTraceSink previous = SetTraceSink([&](const QString &line) { lines << line; });
    SetTraceEnabled(true);
    p.SetUser("kim");
    p.SetPassword("pa55word!");
    net->Answer(ErrorAnswer("denied", "d", "E", "t"));
    const QString error = ErrorOf([&] { p.Request({"A"}, {"1"}); });
    // Tracing is switched off before the old sink is restored, so no line goes to a sink that has
    // already been replaced.
    SetTraceEnabled(false);
    SetTraceSink(previous);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("[KeelsonService Request] people.list\r\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                    "<Keelson.Request user=\"kim\" reqType=\"100\""))
        << lines[0].toStdString();
    EXPECT_FALSE(lines[0].contains("pa55word"));
    // The error text built from the answer must not carry the password either.
    EXPECT_FALSE(error.contains("pa55word"));
}

// An error answer throws before the table is touched, so values and states already typed stay. An
// error attribute on the root instead of an error element gives empty exception, detail and trace
// parts, hence "[]Service is down\r\n\r\n".
TEST_F(KeelsonProvider, ErrorAnswerRaisesItsPartsAndKeepsTheTable)
{
    p.SetData(0, 1, "Kang");
    net->Answer(ErrorAnswer("Timeout expired", "at people.list", "SqlException", "stack"));
    EXPECT_EQ(ErrorOf([&] { p.Request(); }), "[SqlException]Timeout expired\r\nat people.list\r\nstack");
    EXPECT_EQ(Rows(), "1|Kang|Seoul/2|Lee|Busan/3|Park|Seoul");
    EXPECT_EQ(States(), "U--");  // nothing typed is forgotten
    net->Answer("<r error=\"Service is down\"/>");
    EXPECT_EQ(ErrorOf([&] { p.Request(); }), "[]Service is down\r\n\r\n");
}

// Case table: name is used by the naming function given to INSTANTIATE_TEST_SUITE_P, and error is
// checked as a prefix.
struct BadAnswer {
    const char *name;
    QByteArray body;
    int status;
    const char *error;  // the start of the message
};

class KeelsonBadAnswer : public KeelsonProvider, public testing::WithParamInterface<BadAnswer> {};

// The update at row 1 and the appended row 3 must survive the failed read with their states, emit
// no event, and still roll back to the three original rows, so the saved originals survive too.
TEST_P(KeelsonBadAnswer, GivesAClearErrorAndChangesNothing)
{
    p.SetData(1, 2, "Daegu");
    p.InsertRow(3, {"", "New"});
    // Drops the edit events so that any event from the failing Request would show up.
    rec.Take();
    net->Answer(GetParam().body, GetParam().status);
    const QString error = ErrorOf([&] { p.Request(); });
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(GetParam().error))) << error.toStdString();
    EXPECT_EQ(Rows(), "1|Kim|Seoul/2|Lee|Daegu/3|Park|Seoul/|New|");
    EXPECT_EQ(States(), "-U-C");
    EXPECT_EQ(rec.Take(), QStringList());
    p.Rollback();
    EXPECT_EQ(Rows(), "1|Kim|Seoul/2|Lee|Busan/3|Park|Seoul");
}

// A status other than 200 is appended to the message, as the 500 cases show. The truncated case
// cuts a valid table answer after 60 bytes. Each missing-node case names the first node absent
// along results, then result, then columns or values.
INSTANTIATE_TEST_SUITE_P(
    Answers, KeelsonBadAnswer,
    testing::Values(
        BadAnswer{"empty", "", 200, "Invalid xml document"},
        BadAnswer{"only a declaration", "<?xml version=\"1.0\"?>", 200, "Invalid xml document"},
        BadAnswer{"not xml", "Server Error", 500, "Invalid xml document (HTTP status 500)"},
        BadAnswer{"html error page", "<html><body><p>Server Error</body></html>", 500,
                  "The answer is not a valid xml document: Start-end tags mismatch at offset 29 (HTTP status 500)"},
        BadAnswer{"truncated", TableAnswer({"ID"}, {{"1"}}).left(60), 200, "The answer is not a valid xml document: "},
        BadAnswer{"no results", "<r><result/></r>", 200, "Results node is not exists"},
        BadAnswer{"no result", "<r><results/></r>", 200, "Result node is not exists"},
        BadAnswer{"no columns", "<r><results><result><values/></result></results></r>", 200, "Columns node is not exists"},
        BadAnswer{"no values", "<r><results><result><columns/></result></results></r>", 200, "Values node is not exists"}),
    QXTest::ByCaseName());

// Declared entities stay unexpanded and are kept as literal text, while the predefined &amp; still
// becomes &, so the declared external file never reaches the cell.
TEST_F(KeelsonProvider, DocumentTypeDeclarationsAndEntitiesAreNotProcessed)
{
    net->Answer("<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\"><!ENTITY y \"expanded\">]>"
                "<r><results><result><columns><c name=\"A\"/></columns><values><v><i>&x;&y;&amp;</i></v></values>"
                "</result></results></r>");
    p.Request();
    EXPECT_EQ(p.GetData(0, 0), TQXValue("&x;&y;&"));
}

// The encoder is checked first so that the test fails plainly where Qt lacks this codec; the
// provider must honour the encoding named in the prolog rather than read the bytes as UTF-8.
TEST_F(KeelsonProvider, AnswerInADeclaredKoreanEncodingIsTranscoded)
{
    QStringEncoder encoder("EUC-KR");
    ASSERT_TRUE(encoder.isValid());
    const QByteArray euc = encoder.encode(QString::fromUtf8(
        "<?xml version=\"1.0\" encoding=\"euc-kr\"?><r><results><result><columns><c name=\"이름\"/></columns>"
        "<values><v><i>서울</i></v></values></result></results></r>"));
    net->Answer(euc);
    p.Request();
    EXPECT_EQ(p.GetFieldName(0), "이름");
    EXPECT_EQ(p.GetData(0, 0), TQXValue("서울"));
}

// Default-constructed edit options grant no update, so SetData is ignored silently: no error, no
// state, no event, no post.
TEST_F(KeelsonProvider, SetDataWithoutPermissionChangesAndSendsNothing)
{
    TQXGridDataEditOptions none;
    p.SetEditOptions(none);
    EXPECT_FALSE(p.CanUpdateRow(0));
    p.SetData(0, 1, "Kang");
    EXPECT_EQ(Rows(), "1|Kim|Seoul/2|Lee|Busan/3|Park|Seoul");
    EXPECT_EQ(p.DirtyRowCount(), 0);
    EXPECT_EQ(rec.Take(), QStringList());
    EXPECT_TRUE(net->posts.isEmpty());
}

// The first change to a row emits RowStateChanged before its ValueChanged; later changes to the
// same row emit only ValueChanged. A column out of range is ignored with no event. Rollback emits
// one Reset, and a second Rollback with nothing pending emits nothing.
TEST_F(KeelsonProvider, SetDataMarksTheRowUpdatedAndRollbackRestoresIt)
{
    p.SetData(1, 2, "Daegu");
    p.SetData(1, 1, "Yoon");
    p.SetData(1, 7, "no such cell");
    EXPECT_EQ(rec.Take(), QStringList({"RowStateChanged(1)", "ValueChanged(1,2)", "ValueChanged(1,1)"}));
    EXPECT_EQ(Rows(), "1|Kim|Seoul/2|Yoon|Daegu/3|Park|Seoul");
    EXPECT_EQ(States(), "-U-");
    EXPECT_EQ(p.GetDirtyRows(), QList<int>({1}));
    EXPECT_TRUE(net->posts.isEmpty());  // no commit follows
    p.Rollback();
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(Rows(), "1|Kim|Seoul/2|Lee|Busan/3|Park|Seoul");
    EXPECT_EQ(States(), "---");
    p.Rollback();  // nothing pending: nothing happens
    EXPECT_EQ(rec.Take(), QStringList());
}

// The second update emits no RowStateChanged because the row is already U, and values beyond the
// field count are dropped. Rollback restores Kim, not Kang, so the originals are saved only once.
// An out-of-range row is ignored without an error, unlike InsertRow and RemoveRow.
TEST_F(KeelsonProvider, UpdateRowTwiceKeepsTheValuesBeforeTheFirstUpdate)
{
    p.UpdateRow(0, {"1", "Kang"});
    p.UpdateRow(0, {"1", "Moon", "Jeju", "ignored"});
    EXPECT_EQ(rec.Take(), QStringList({"RowStateChanged(0)", "RowUpdated(0)", "RowUpdated(0)"}));
    EXPECT_EQ(Rows(), "1|Moon|Jeju/2|Lee|Busan/3|Park|Seoul");
    p.UpdateRow(9, {"x"});  // no such row
    EXPECT_EQ(rec.Take(), QStringList());
    p.Rollback();
    EXPECT_EQ(Rows(), "1|Kim|Seoul/2|Lee|Busan/3|Park|Seoul");
}

// Inserting at 1 shifts the U mark from row 2 to row 3 and emits only RowInserted. An index equal
// to the row count appends; beyond it or below zero throws "row: N". Missing values become empty
// cells.
TEST_F(KeelsonProvider, InsertRowMovesLaterStatesUp)
{
    p.SetData(2, 1, "Jung");
    rec.Take();
    p.InsertRow(1, {"", "New"});
    EXPECT_EQ(rec.Take(), QStringList({"RowInserted(1)"}));
    EXPECT_EQ(Rows(), "1|Kim|Seoul/|New|/2|Lee|Busan/3|Jung|Seoul");
    EXPECT_EQ(States(), "-C-U");
    p.InsertRow(4, {});  // appends
    EXPECT_EQ(States(), "-C-UC");
    EXPECT_EQ(ErrorOf([&] { p.InsertRow(6, {}); }), "row: 6");
    EXPECT_EQ(ErrorOf([&] { p.InsertRow(-1, {}); }), "row: -1");
    p.Rollback();
    EXPECT_EQ(Rows(), "1|Kim|Seoul/2|Lee|Busan/3|Park|Seoul");
}

TEST_F(KeelsonProvider, ValueWithoutATextFormChangesNothing)
{
    const TQXValue farFuture = TQXDateTime(1e9);  // beyond the last date with a text form
    // The expected text comes from AsString itself, so the test does not depend on its wording.
    const QString expected = ErrorOf([&] { (void)farFuture.AsString(); });
    ASSERT_NE(expected, "no error");
    // Each edit converts the value to text before it changes anything, so the exception leaves
    // rows, states and events untouched.
    EXPECT_EQ(ErrorOf([&] { p.InsertRow(1, {"4", farFuture}); }), expected);
    EXPECT_EQ(ErrorOf([&] { p.UpdateRow(0, {"9", farFuture}); }), expected);
    EXPECT_EQ(ErrorOf([&] { p.SetData(2, 1, farFuture); }), expected);
    EXPECT_EQ(Rows(), "1|Kim|Seoul/2|Lee|Busan/3|Park|Seoul");
    EXPECT_EQ(States(), "---");
    EXPECT_EQ(rec.Take(), QStringList());
}

// A removed row stays visible with a D until a commit answers. The commit then drops it and the
// rows close up. Result names have the form "proc:row", with the row index as it stood before the
// commit.
TEST_F(KeelsonProvider, RemoveRowKeepsTheRowUntilCommit)
{
    p.RemoveRow(1);
    EXPECT_EQ(rec.Take(), QStringList({"RowStateChanged(1)"}));
    EXPECT_EQ(p.GetRowCount(), 3);
    EXPECT_EQ(States(), "-D-");
    EXPECT_EQ(ErrorOf([&] { p.RemoveRow(3); }), "row: 3");
    EXPECT_EQ(ErrorOf([&] { p.RemoveRow(-1); }), "row: -1");
    net->Answer("<r><results><result name=\"people.delete:1\"><value>1</value></result></results></r>");
    p.Commit();
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(Rows(), "1|Kim|Seoul/3|Park|Seoul");
    EXPECT_EQ(States(), "--");
}

TEST_F(KeelsonProvider, RemoveRowsMarksEveryListedRow)
{
    // 9 is out of range and skipped without an error, and the repeated 2 is marked once; events
    // follow the list order.
    p.RemoveRows({2, 0, 9, 2});
    EXPECT_EQ(rec.Take(), QStringList({"RowStateChanged(2)", "RowStateChanged(0)"}));
    EXPECT_EQ(States(), "D-D");
}

// The batch orders the methods updates, then deletes, then inserts, whatever the row order or the
// order of the answer. Each method is named "proc:row". An update sends ID, NAME and CITY with the
// current values, while the insert sends no ID. The insert's answered value 17 becomes the new
// row's key, which sits at index 2 once row 1 is gone. The commit header carries reqType 101 and
// tran 1.
TEST_F(KeelsonProvider, CommitSendsOneBatchAndWritesTheNewKeyBack)
{
    p.SetData(0, 2, "Incheon");
    p.RemoveRow(1);
    p.InsertRow(3, {"", "최", "부산"});
    rec.Take();
    net->Answer("<r><results><result name=\"people.insert:3\"><value>17</value></result>"
                "<result name=\"people.update:0\"><value>1</value></result>"
                "<result name=\"people.delete:1\"><value>1</value></result></results></r>");
    p.Commit();
    ASSERT_EQ(net->posts.size(), 1);
    EXPECT_EQ(net->LastBody(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
              "<Keelson.Request user=\"\" reqType=\"101\" timeout=\"0\" tran=\"1\" name=\"\" version=\"1.0\"><methods>"
              "<method name=\"people.update:0\" huge=\"0\" maxRow=\"0\" scalar=\"0\" proc=\"people.update\"><params>"
              "<param name=\"ID\" direction=\"1\">1</param><param name=\"NAME\" direction=\"1\">Kim</param>"
              "<param name=\"CITY\" direction=\"1\">Incheon</param></params></method>"
              "<method name=\"people.delete:1\" huge=\"0\" maxRow=\"0\" scalar=\"0\" proc=\"people.delete\"><params>"
              "<param name=\"ID\" direction=\"1\">2</param></params></method>"
              "<method name=\"people.insert:3\" huge=\"0\" maxRow=\"0\" scalar=\"0\" proc=\"people.insert\"><params>"
              "<param name=\"NAME\" direction=\"1\">최</param><param name=\"CITY\" direction=\"1\">부산</param>"
              "</params></method></methods></Keelson.Request>");
    EXPECT_EQ(Rows(), "1|Kim|Incheon/3|Park|Seoul/17|최|부산");
    EXPECT_EQ(States(), "---");
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    p.Commit();  // nothing pending: nothing sent
    EXPECT_EQ(net->posts.size(), 1);
}

TEST_F(KeelsonProvider, ParameterMapTakesTheFirstLineOfAName)
{
    // Each line is "param=field", or a bare field that names both. Spaces are trimmed and blank
    // lines skipped, and a repeated param keeps its first line, so A maps to NAME. "CITY=" reads
    // field CITY, field names ignore case ("B=id"), and parameters keep the order of the lines.
    p.SetUpdateParams({"  A = NAME ", "A=CITY", "", "  ", "ID", "CITY=", "B=id"});
    p.SetData(0, 1, "Kang");
    net->Answer("<r><results/></r>");
    p.Commit();
    EXPECT_TRUE(net->LastBody().contains("<params><param name=\"A\" direction=\"1\">Kang</param>"
                                         "<param name=\"ID\" direction=\"1\">1</param>"
                                         "<param name=\"CITY\" direction=\"1\">Seoul</param><param name=\"B\" direction=\"1\">1</param>"
                                         "</params>"))
        << net->LastBody().toStdString();
}

struct CommitFailure {
    const char *name;
    // Applied to the provider before the edits, to break one setting the commit needs.
    std::function<void(TQXKeelsonDataProvider &)> setUp;
    const char *error;  // the start of the message
};

class KeelsonCommitFailure : public KeelsonProvider, public testing::WithParamInterface<CommitFailure> {};

// After the insert at 1, the original row 2 sits at 3 and is the one removed, giving "UC-D". Every
// pending row is checked before anything is posted, so each broken setting fails with no post, no
// event and no state change, and Rollback still restores the three rows.
TEST_P(KeelsonCommitFailure, KeepsTheStatesTheBufferAndSendsNothing)
{
    GetParam().setUp(p);
    p.SetData(0, 1, "Kang");
    p.InsertRow(1, {"", "New"});
    p.RemoveRow(3);
    rec.Take();
    const QString error = ErrorOf([&] { p.Commit(); });
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(GetParam().error))) << error.toStdString();
    EXPECT_TRUE(net->posts.isEmpty());
    EXPECT_EQ(States(), "UC-D");
    EXPECT_EQ(rec.Take(), QStringList());
    p.Rollback();
    EXPECT_EQ(Rows(), "1|Kim|Seoul/2|Lee|Busan/3|Park|Seoul");
}

// The edits include an update, an insert and a delete, so each of the three services is required.
// "ID=KEY" maps to a field the table lacks, and the last case names a key field the table lacks.
INSTANTIATE_TEST_SUITE_P(
    Commits, KeelsonCommitFailure,
    testing::Values(
        CommitFailure{"no create service", [](TQXKeelsonDataProvider &q) { q.SetCreateService(""); },
                      "CreateService가 지정되지 않았습니다."},
        CommitFailure{"no update service", [](TQXKeelsonDataProvider &q) { q.SetUpdateService(""); },
                      "UpdateService가 지정되지 않았습니다."},
        CommitFailure{"no delete service", [](TQXKeelsonDataProvider &q) { q.SetDeleteService(""); },
                      "DeleteService가 지정되지 않았습니다."},
        CommitFailure{"unknown field", [](TQXKeelsonDataProvider &q) { q.SetDeleteParams({"ID=KEY"}); },
                      "KEY is a invalid field name"},
        CommitFailure{"no key field", [](TQXKeelsonDataProvider &q) { q.SetKeyField("KEY"); }, "KeyField is not exists"}),
    QXTest::ByCaseName());

TEST_F(KeelsonProvider, FailedExchangeKeepsEveryChange)
{
    p.UpdateRow(0, {"1", "Kang"});
    p.InsertRow(3, {"", "New"});
    const QList<QByteArray> answers = {
        ErrorAnswer("UNIQUE constraint failed", "people.insert:3", "SqliteException", "trace"),
        "<r/>",
        "<r><results>",
    };
    const QStringList errors = {"[SqliteException]UNIQUE constraint failed\r\npeople.insert:3\r\ntrace",
                                "Results node is not exists", "The answer is not a valid xml document: "};
    // The same pending set goes through each failure in turn; none of them applies any part of it,
    // and a later successful commit still writes the answered key 4.
    for (int i = 0; i < answers.size(); ++i) {
        net->Answer(answers[i]);
        EXPECT_TRUE(ErrorOf([&] { p.Commit(); }).startsWith(errors[i])) << i;
        EXPECT_EQ(Rows(), "1|Kang|Seoul/2|Lee|Busan/3|Park|Seoul/|New|") << i;
        EXPECT_EQ(States(), "U--C") << i;
    }
    net->Answer("<r><results><result name=\"people.insert:3\"><value>4</value></result></results></r>");
    p.Commit();
    EXPECT_EQ(Rows(), "1|Kang|Seoul/2|Lee|Busan/3|Park|Seoul/4|New|");
    EXPECT_EQ(States(), "----");
}

// The service has run the batch once it answers with results: a created row whose key is missing
// (or named by no row) is reported, but the commit is recorded so that it is never sent twice.
TEST_F(KeelsonProvider, AnAnsweredBatchIsRecordedEvenWithoutAKey)
{
    // The first answer has no result for the insert at all. The second names it with a row part
    // that is not a number, so it matches no row. Both give the same error, yet the states are
    // cleared.
    for (const char *answer : {"<r><results><result name=\"people.update:0\"><value>1</value></result></results></r>",
                               "<r><results><result name=\"people.insert:x\"><value>1</value></result></results></r>"}) {
        p.UpdateRow(0, {"1", "Kang"});
        p.InsertRow(3, {"", "New"});
        net->Answer(answer);
        EXPECT_EQ(ErrorOf([&] { p.Commit(); }), "Result is not exists for row: 3") << answer;
        EXPECT_EQ(Rows(), "1|Kang|Seoul/2|Lee|Busan/3|Park|Seoul/|New|") << answer;
        EXPECT_EQ(States(), "----") << answer;
        const qsizetype sent = net->posts.size();
        p.Commit();  // nothing pending: nothing is sent again
        EXPECT_EQ(net->posts.size(), sent);
        // Removes the keyless row and commits an empty result set, so the next answer starts again
        // from three rows.
        p.RemoveRow(3);  // back to the three rows for the next answer
        net->Answer("<r><results/></r>");
        p.Commit();
    }
}

TEST_F(KeelsonProvider, RowCreatedAndDeletedBeforeCommitNeverReachesTheService)
{
    // A row inserted and removed before a commit shows D but is dropped locally; the commit that
    // follows posts nothing.
    p.InsertRow(0, {"", "Temp"});
    p.RemoveRow(0);
    EXPECT_EQ(States(), "D---");
    p.Commit();
    EXPECT_TRUE(net->posts.isEmpty());
    EXPECT_EQ(Rows(), "1|Kim|Seoul/2|Lee|Busan/3|Park|Seoul");

    p.InsertRow(1, {"", "Temp"});
    p.RemoveRow(1);
    // The D mark now at 1 moves to 2 with its row, and the new row takes C at 0.
    p.InsertRow(0, {"", "Other"});  // the mark moves with the row
    EXPECT_EQ(States(), "C-D--");
    p.Rollback();
    EXPECT_EQ(Rows(), "1|Kim|Seoul/2|Lee|Busan/3|Park|Seoul");
}

TEST_F(KeelsonProvider, RollbackOfAnUpdatedThenDeletedRowRestoresItsValues)
{
    // D replaces U as the state, but the values saved before the update are kept, so Rollback
    // brings back Lee.
    p.SetData(1, 1, "Yoon");
    p.RemoveRow(1);
    EXPECT_EQ(States(), "-D-");
    p.Rollback();
    EXPECT_EQ(Rows(), "1|Kim|Seoul/2|Lee|Busan/3|Park|Seoul");
    EXPECT_EQ(States(), "---");
}

TEST_F(KeelsonProvider, AutoCommitWithoutUpdateServiceNeverCommits)
{
    // With UpdateService empty, auto-commit sends nothing even for the insert and the delete, and
    // all three rows stay pending.
    p.SetUpdateService("");
    p.SetAutoCommit(true);
    p.UpdateRow(0, {"1", "Kang"});
    p.InsertRow(0, {});
    p.RemoveRow(2);
    EXPECT_TRUE(net->posts.isEmpty());
    EXPECT_EQ(p.DirtyRowCount(), 3);
}

TEST_F(KeelsonProvider, AutoCommitCommitsEachChangeAndRollsBackAFailedOne)
{
    // Each change commits at once: its own events come first, then the commit's Reset.
    p.SetAutoCommit(true);
    net->Answer("<r><results><result name=\"people.update:0\"><value>1</value></result></results></r>");
    p.UpdateRow(0, {"1", "Kang"});
    EXPECT_EQ(net->posts.size(), 1);
    EXPECT_EQ(States(), "---");
    EXPECT_EQ(rec.Take(), QStringList({"RowStateChanged(0)", "RowUpdated(0)", "Reset"}));

    net->Answer(ErrorAnswer("NOT NULL constraint failed", "d", "SqliteException", "t"));
    // When the automatic commit fails, the insert is rolled back, while the earlier committed Kang
    // stays.
    EXPECT_EQ(ErrorOf([&] { p.InsertRow(1, {}); }), "[SqliteException]NOT NULL constraint failed\r\nd\r\nt");
    EXPECT_EQ(Rows(), "1|Kang|Seoul/2|Lee|Busan/3|Park|Seoul");
    EXPECT_EQ(States(), "---");
}

TEST_F(KeelsonProvider, SwitchingAutoCommitOnCommitsPendingChanges)
{
    p.SetData(0, 1, "Kang");
    net->Answer(ErrorAnswer("down", "", "E", ""));
    // The pending change is committed before the flag is set; when that commit fails, the flag
    // stays off and the change stays pending, so a second attempt posts again, making two posts.
    EXPECT_EQ(ErrorOf([&] { p.SetAutoCommit(true); }), "[E]down\r\n\r\n");
    EXPECT_FALSE(p.GetAutoCommit());
    EXPECT_EQ(States(), "U--");
    net->Answer("<r><results/></r>");
    p.SetAutoCommit(true);
    EXPECT_TRUE(p.GetAutoCommit());
    EXPECT_EQ(States(), "---");
    EXPECT_EQ(net->posts.size(), 2);
}

TEST_F(KeelsonProvider, RequestEventsLetTheApplicationHandleRows)
{
    QStringList seen;
    // Setting handled keeps the row out of the batch, so UpdateService may be empty; values holds
    // the row's current values, here Kang at index 1.
    p.OnRequestUpdate = [&](TQXKeelsonDataProvider *sender, int row, const TQXValueList &values, bool &handled) {
        EXPECT_EQ(sender, &p);
        seen << QStringLiteral("update %1 %2").arg(row).arg(values.value(1).AsString());
        handled = true;
    };
    // Leaves handled unset, so the delete still goes to the service; the events run update first,
    // then delete.
    p.OnRequestDelete = [&](TQXKeelsonDataProvider *, int row, const TQXValueList &, bool &) {
        seen << QStringLiteral("delete %1").arg(row);
    };
    p.SetUpdateService("");  // not needed for a handled row
    p.SetData(0, 1, "Kang");
    p.RemoveRow(2);
    net->Answer("<r><results><result name=\"people.delete:2\"><value>1</value></result></results></r>");
    p.Commit();
    EXPECT_EQ(seen, QStringList({"update 0 Kang", "delete 2"}));
    EXPECT_FALSE(net->LastBody().contains("people.update"));
    EXPECT_EQ(Rows(), "1|Kang|Seoul/2|Lee|Busan");
}

TEST_F(KeelsonProvider, CallServiceSendsOneCallForRowMinusOne)
{
    net->Answer("<r><results><result name=\"people.touch:-1\"><value>1</value></result></results></r>");
    // The method is named with row -1, and names and values are paired by position, so X, which
    // has no value, is not sent.
    p.CallService("people.touch", {"ID", "X"}, {5});
    EXPECT_EQ(net->LastBody(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
              "<Keelson.Request user=\"\" reqType=\"101\" timeout=\"0\" tran=\"1\" name=\"\" version=\"1.0\"><methods>"
              "<method name=\"people.touch:-1\" huge=\"0\" maxRow=\"0\" scalar=\"0\" proc=\"people.touch\"><params>"
              "<param name=\"ID\" direction=\"1\">5</param></params></method></methods></Keelson.Request>");
    net->Answer(ErrorAnswer("no", "", "E", ""));
    EXPECT_EQ(ErrorOf([&] { p.CallService("people.touch"); }), "[E]no\r\n\r\n");
    EXPECT_EQ(Rows(), "1|Kim|Seoul/2|Lee|Busan/3|Park|Seoul");
}

TEST_F(KeelsonProvider, CallServicesRunsSeveralCallsInOneBatch)
{
    net->Answer("<r><results><result name=\"a:0\"><value>x</value></result><result name=\"b:1\"><value>y</value></result>"
                "</results></r>");
    // Each service's row is its index in the list; b has no parameter list, so it sends <params/>.
    // Results are keyed by the row part of each answered result name.
    const QMap<int, TQXValue> results = p.CallServices({"a", "b"}, {{"P"}}, {{1}});
    EXPECT_EQ(results.value(0), TQXValue("x"));
    EXPECT_EQ(results.value(1), TQXValue("y"));
    EXPECT_TRUE(net->LastBody().contains("<method name=\"a:0\" huge=\"0\" maxRow=\"0\" scalar=\"0\" proc=\"a\"><params>"
                                         "<param name=\"P\" direction=\"1\">1</param></params></method>"
                                         "<method name=\"b:1\" huge=\"0\" maxRow=\"0\" scalar=\"0\" proc=\"b\"><params/>"));
    // An empty list returns an empty map and posts nothing, so the post count stays 1.
    EXPECT_TRUE(p.CallServices({}).isEmpty()) << net->LastBody().toStdString();
    EXPECT_EQ(net->posts.size(), 1);
}

TEST_F(KeelsonProvider, AddressCannotBeBentByItsParts)
{
    // The scheme is lowercased, and the mode is percent-encoded so that it stays one query value.
    p.SetScheme("HTTPS");
    p.SetPort(8443);
    p.SetContext("app/Services.aspx");
    p.SetMode("Request&admin=1");
    net->Answer(TableAnswer({"ID"}, {}));
    p.Request();
    EXPECT_EQ(net->posts.last().Url, "https://localhost:8443/app/Services.aspx?mode=Request%26admin%3D1");

    const int before = int(net->posts.size());
    // A user part, a path, a space, an empty host and a host carrying its own port are each
    // rejected before posting.
    for (const char *host : {"evil.example@localhost", "localhost/x", "a b", "", "host:81"}) {
        p.SetHost(QString::fromLatin1(host));
        EXPECT_EQ(ErrorOf([&] { p.Request(); }), QStringLiteral("Invalid host name: ") + QString::fromLatin1(host));
    }
    // A bracketed IPv6 host passes the host check, so the error comes from the scheme.
    p.SetHost("[::1]");
    p.SetScheme("ftp");
    EXPECT_EQ(ErrorOf([&] { p.Request(); }), "Unsupported scheme: ftp");
    EXPECT_EQ(net->posts.size(), before);
    EXPECT_EQ(p.GetRowCount(), 0);  // the last good answer had no rows
}

TEST(KeelsonServiceClasses, ExecServiceKeepsTheFirstProcedureOfARow)
{
    TQXKeelsonDataProvider p;
    p.SetHost("db.example");
    p.SetPort(8080);
    p.SetUser("kim");
    p.SetPassword("pw");
    p.SetTimeout(9);
    // The read service copies host, port, user, password and timeout from the provider and builds
    // its URL from them.
    const auto read = TQXKeelsonReadService::CreateServiceFor(p, "people.list");
    EXPECT_EQ(read->GetHost(), "db.example");
    EXPECT_EQ(read->GetPort(), 8080);
    EXPECT_EQ(read->GetUser(), "kim");
    EXPECT_EQ(read->GetPassword(), "pw");
    EXPECT_EQ(read->GetTimeout(), 9);
    EXPECT_EQ(read->GetService(), "people.list");
    EXPECT_EQ(read->GetUrl(), "http://db.example:8080/Services.aspx?mode=Request");
    read->AddParam("A", 1);
    // Unlike Request, the read service's AddParam replaces the value for a repeated name and keeps
    // one item.
    read->AddParam("A", 2);  // the later value
    EXPECT_EQ(read->GetParams().Items().size(), 1);
    EXPECT_EQ(read->GetParams().Items()[0].second, TQXValue(2));

    const auto exec = TQXKeelsonExecService::CreateServiceFor(p);
    EXPECT_EQ(exec->GetService(), "");
    // A parameter needs its row's procedure first; the second AddProc for row 4 is ignored, so
    // only first is sent.
    EXPECT_EQ(ErrorOf([&] { exec->AddParam(4, "A", 1); }), "Param map is not exists for row: 4");
    exec->AddProc(4, "first");
    exec->AddParam(4, "A", 1);
    exec->AddProc(4, "second");
    auto net = std::make_shared<ScriptedTransport>();
    exec->SetTransport(net);
    net->Answer("<r><results><result name=\"first:4\"><value>ok</value></result><result name=\"7\"><value/></result>"
                "</results></r>");
    exec->Send();
    EXPECT_TRUE(net->LastBody().contains("<method name=\"first:4\" huge=\"0\" maxRow=\"0\" scalar=\"0\" proc=\"first\">"
                                         "<params><param name=\"A\" direction=\"1\">1</param></params></method></methods>"));
    // Results are keyed by the number in each result name: "first:4" gives 4, and a bare "7" gives
    // 7, whose empty value element reads as "".
    EXPECT_EQ(exec->Results().value(4), TQXValue("ok"));
    EXPECT_EQ(exec->Results().value(7), TQXValue(""));
}

} // namespace
