// Any bytes as the remote data service's answer to a read and then to a commit. The provider
// must give the library's errors only, and stay consistent: a failed read leaves the table and
// its pending changes exactly as they were; a failed commit keeps every change, and a rollback
// then brings back the table as read, unless the service ran the batch and only a new row's key
// is missing (then it is recorded as committed); a successful commit leaves nothing pending.
//
// Input: two bytes giving the length of the read answer, the read answer, the commit answer.
#include <qxgrids/common/Exceptions.h>
#include <qxgrids/remote/KeelsonDataProvider.h>

#include <cstdint>
#include <cstdlib>

using namespace QXGrids;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

class FixedTransport : public TQXKeelsonTransport {
public:
    QByteArray answer;
    TQXKeelsonAnswer Post(const TQXKeelsonPost &) override { return TQXKeelsonAnswer{200, answer}; }
};

const QByteArray kTable =
    "<r><results><result><columns><c name=\"ID\"/><c name=\"NAME\"/></columns><values>"
    "<v><i>1</i><i>Kim</i></v><v><i>2</i><i>Lee</i></v><v><i>3</i><i>Park</i></v></values></result></results></r>";

// The whole visible state: every cell as text, then every row's state.
QString Snapshot(const TQXKeelsonDataProvider &p)
{
    QString s = p.GetFieldNames().join(QLatin1Char(',')) + QLatin1Char('\n');
    for (int r = 0; r < p.GetRowCount(); ++r) {
        for (const TQXValue &v : p.GetRow(r))
            s += v.AsString() + QLatin1Char('|');
        s += QString::number(int(p.GetRowState(r))) + QLatin1Char('\n');
    }
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > 200000)
        return 0;
    const size_t split = std::min<size_t>(size - 2, size_t(data[0]) << 8 | data[1]);
    const QByteArray readAnswer(reinterpret_cast<const char *>(data + 2), qsizetype(split));
    const QByteArray commitAnswer(reinterpret_cast<const char *>(data + 2 + split), qsizetype(size - 2 - split));

    auto net = std::make_shared<FixedTransport>();
    TQXKeelsonDataProvider p;
    p.SetTransport(net);
    p.SetCreateService("c");
    p.SetUpdateService("u");
    p.SetDeleteService("d");
    p.SetCreateParams({"NAME"});
    p.SetUpdateParams({"ID", "NAME"});
    p.SetDeleteParams({"ID"});
    TQXGridDataEditOptions all;
    all.SetUpadtable(true);
    p.SetEditOptions(all);
    net->answer = kTable;
    p.Request();
    p.SetData(1, 1, QStringLiteral("Yoon"));

    // The read.
    const QString beforeRead = Snapshot(p);
    net->answer = readAnswer;
    try {
        p.Request({QStringLiteral("A")}, {1});
        Check(p.DirtyRowCount() == 0);
        for (int f = 0; f < p.GetFieldCount(); ++f)
            Check(p.GetFieldIndex(p.GetFieldName(f)) <= f);
    } catch (const Exception &) {
        Check(Snapshot(p) == beforeRead);
    }
    const QString asRead = Snapshot(p);
    // Rows pending from before a failed read stay pending; a rollback gives the table as read.
    p.Rollback();
    const QString clean = Snapshot(p);
    Check(p.DirtyRowCount() == 0);

    // Some edits, then the commit.
    const int fields = p.GetFieldCount();
    if (fields > 0) {
        p.SetKeyField(p.GetFieldName(0));
        p.SetCreateParams({p.GetFieldName(fields - 1)});
        p.SetUpdateParams({p.GetFieldName(0) + QStringLiteral("=") + p.GetFieldName(fields - 1)});
        p.SetDeleteParams({p.GetFieldName(0)});
    }
    if (p.GetRowCount() > 0 && fields > 0)
        p.SetData(0, fields - 1, QStringLiteral("새 값"));
    p.InsertRow(0, {QStringLiteral("k"), QStringLiteral("v")});
    p.RemoveRow(p.GetRowCount() - 1);
    const int rowsBefore = p.GetRowCount();
    const bool onlyNew = rowsBefore == 1;  // the inserted row was removed again
    const QString beforeCommit = Snapshot(p);
    net->answer = commitAnswer;
    try {
        p.Commit();
        Check(p.DirtyRowCount() == 0);
        Check(p.GetRowCount() == rowsBefore - 1);
    } catch (const Exception &e) {
        Check(!onlyNew);
        if (e.Message().startsWith(QStringLiteral("Result is not exists for row"))) {
            // The service ran the batch but sent no key for a new row: recorded all the same.
            Check(p.DirtyRowCount() == 0);
            Check(p.GetRowCount() == rowsBefore - 1);
        } else {
            Check(Snapshot(p) == beforeCommit);
            p.Rollback();
            Check(Snapshot(p) == clean);
        }
    }
    (void)asRead;

    // One call of its own.
    try {
        p.CallService(QStringLiteral("x"), {QStringLiteral("A")}, {QStringLiteral("b")});
    } catch (const Exception &) {
    }
    return 0;
}
