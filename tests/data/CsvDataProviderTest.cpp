/*
 * Tests the CSV-backed data provider from file to file. Each test writes bytes into a temporary
 * folder and points the provider at them, which loads them. It then drives reads, edits and saves,
 * and checks both the listener notices and the exact bytes left on disk. The fixture turns
 * AutoSave off, so a file changes only when a test calls Save. It also registers a recorder whose
 * Take hands back the notices logged since the previous Take. FileSizeLimit caps file size for one
 * scope, so a save fails partway as it would on a full disk.
 */
#include "support/Errors.h"
#include "support/Printing.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/CsvDataProvider.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>

using namespace QXGrids;
using QXTest::DataRecorder;

namespace {

using QXTest::ErrorOf;

class CsvProvider : public testing::Test {
protected:
    // Each test gets its own temporary folder, so fixed names such as data.csv never clash between
    // tests.
    QTemporaryDir dir;
    DataRecorder rec;  // outlives the provider
    // Declared after rec, so C++ destroys it first and it can still notify the recorder while it
    // is torn down.
    TQXCsvDataProvider p;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // With AutoSave off, edits stay in memory until Save, so Read shows only what explicit
        // saves wrote.
        p.SetAutoSave(false);
        p.AddListener(&rec);
    }

    // Resolves a name inside the temporary folder; names are Latin-1 literals.
    QString Path(const char *name = "data.csv") const { return dir.filePath(QString::fromLatin1(name)); }

    // Writes the bytes raw, with no encoding or line-break conversion. The file closes when f
    // leaves scope, so the bytes are on disk before the caller loads the returned path.
    QString Write(const QByteArray &bytes, const char *name = "data.csv") const
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return Path(name);
    }

    // Returns raw bytes so tests can compare line ends and encodings exactly.
    QByteArray Read(const char *name = "data.csv") const
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Loads the bytes as FileName (AutoLoad).
    void Open(const QByteArray &bytes)
    {
        // AutoLoad is on by default, so SetFileName loads at once; Take then drops the notices of
        // that load.
        p.SetFileName(Write(bytes));
        rec.Take();
    }

    // Renders loaded cells as text, with cells joined by | and rows by /; two rows of two fields
    // give "1|2/3|4". Only the first GetFieldCount cells of a row show, so a row's extra cells
    // stay hidden here.
    QString Rows() const
    {
        QStringList rows;
        for (int r = 0; r < p.GetRowCount(); ++r) {
            QStringList cells;
            for (int f = 0; f < p.GetFieldCount(); ++f)
                cells << p.GetData(r, f).AsString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('/'));
    }
};

TEST_F(CsvProvider, StartsEmptyWithItsDefaults)
{
    TQXCsvDataProvider q;
    EXPECT_EQ(q.GetHeadLine(), 0);
    EXPECT_EQ(q.GetTypeLine(), -1);
    EXPECT_EQ(q.GetMaxLoadRows(), 0);
    EXPECT_TRUE(q.GetMergeWhenSave());
    EXPECT_TRUE(q.GetAutoLoad());
    EXPECT_TRUE(q.GetAutoSave());
    EXPECT_FALSE(q.GetReadOnly());
    EXPECT_EQ(q.GetEncoding(), EncodingUTF8);
    EXPECT_FALSE(q.IsLoaded());
    EXPECT_EQ(q.property("Encoding").value<TQXFileEncoding>(), EncodingUTF8);
    EXPECT_TRUE(q.setProperty("Encoding", "EncodingUnicode"));  // by the value's name
    EXPECT_EQ(q.GetEncoding(), EncodingUnicode);
    // A negative MaxLoadRows is stored as 0, the default.
    EXPECT_TRUE(q.setProperty("MaxLoadRows", -3));
    EXPECT_EQ(q.GetMaxLoadRows(), 0);
    EXPECT_EQ(q.GetRowCount(), 0);
    EXPECT_EQ(q.GetFieldCount(), 0);
    EXPECT_TRUE(q.IsLocal());
}

TEST_F(CsvProvider, HeaderAndTypeLines)
{
    // With HeadLine 0 and TypeLine 1, the first line names the fields, the second gives their
    // types, and data starts on the third line.
    p.SetTypeLine(1);
    Open("a,b\r\nN,x\r\n1,2\r\n");
    EXPECT_TRUE(p.IsLoaded());
    EXPECT_EQ(p.GetFieldNames(), QStringList({"a", "b"}));
    EXPECT_EQ(p.GetValueType(0), ValueTypeNumeric);
    EXPECT_EQ(p.GetValueType(1), ValueTypeText);
    EXPECT_EQ(Rows(), "1|2");
    EXPECT_TRUE(p.GetData(0, 0).IsIdentical(TQXValue("1")));
    // Lookup by field name ignores letter case, so "B" finds b.
    EXPECT_EQ(p.GetFieldIndex("B"), 1);
    EXPECT_EQ(p.GetRowState(0), RowStateNone);

    p.SetTypeLine(0);  // reloads: no types, and line 0 still is no data
    // Changing the type line reloads the file, and listeners hear one Reset.
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(p.GetValueType(0), ValueTypeText);
    EXPECT_EQ(Rows(), "N|x/1|2");

    // HeadLine -1 means no header line: fields get the generated names Field1 and Field2, and
    // every line becomes data.
    p.SetHeadLine(-1);
    p.SetTypeLine(-1);
    EXPECT_EQ(p.GetFieldNames(), QStringList({"Field1", "Field2"}));
    EXPECT_EQ(Rows(), "a|b/N|x/1|2");
}

TEST_F(CsvProvider, TypeCodesIgnoreLetterCase)
{
    p.SetTypeLine(1);
    // The codes map as follows: n is numeric, b is bool and D is date-time. The unknown code q
    // gives text, and e, which has no code, also defaults to text.
    Open("a,b,c,d,e\nn,b,D,q\n");
    const TQXGridValueType expected[] = {ValueTypeNumeric, ValueTypeBool, ValueTypeDateTime, ValueTypeText,
                                         ValueTypeText};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p.GetValueType(i), expected[i]) << i;
    // Only the header and type lines exist, so no data rows load.
    EXPECT_EQ(p.GetRowCount(), 0);
}

TEST_F(CsvProvider, SplittingKeepsEveryCell)
{
    Open("h1,h2,h3\nx,,y\n\n\"a,b\"c,d\n\"a,b\",c\none,two,three,four\n");
    EXPECT_EQ(p.GetRowCount(), 5);
    // A blank line is a row of empty cells. In "a,b"c the quote is not followed by a comma, so it
    // splits at the comma and keeps the quote characters. The last row's fourth cell is hidden by
    // Rows.
    EXPECT_EQ(Rows(), "x||y/||/\"a|b\"c|d/a,b|c|/one|two|three");
    EXPECT_EQ(p.GetRow(1), TQXValueList({"", "", ""}));
    // The cell beyond the fields stays in its row and is written back.
    p.SetData(4, 0, "ONE");
    p.Save();
    // Save writes CRLF line ends. Untouched rows keep their text, and the edited row still carries
    // its fourth cell.
    EXPECT_EQ(Read(), "h1,h2,h3\r\nx,,y\r\n\r\n\"a,b\"c,d\r\n\"a,b\",c\r\nONE,two,three,four\r\n");
}

TEST_F(CsvProvider, WritingAShortRowAddsTheMissingCells)
{
    Open("a,b,c\n1\n");
    // The row holds one cell; the two missing cells read as empty.
    EXPECT_EQ(Rows(), "1||");
    // Writing past the row's last cell pads it with empty cells up to that field.
    p.SetData(0, 2, "z");
    EXPECT_EQ(Rows(), "1||z");
    // UpdateRow with two values for three fields replaces only the first two cells; the third
    // keeps z.
    p.UpdateRow(0, {"u", "v"});
    // A ValueChanged notice carries (row, field).
    EXPECT_EQ(rec.Take(), QStringList({"ValueChanged(0,2)", "RowUpdated(0)"}));
    p.Save();
    EXPECT_EQ(Read(), "a,b,c\r\nu,v,z\r\n");
}

TEST_F(CsvProvider, MaxLoadRowsKeepsTheLinesNotLoaded)
{
    p.SetMaxLoadRows(2);
    Open("h\n1\n2\n3\n4\n5\n");
    // Only two data lines load. The remaining lines are kept and written after the loaded rows on
    // every save, even after inserts and removals.
    EXPECT_EQ(Rows(), "1/2");
    p.SetData(1, 0, "two");
    p.Save();
    EXPECT_EQ(Read(), "h\r\n1\r\ntwo\r\n3\r\n4\r\n5\r\n");
    // Index 2 is just after the last loaded row, so the new row lands before the lines that were
    // never loaded.
    p.InsertRow(2, {"new"});
    p.Save();
    EXPECT_EQ(Read(), "h\r\n1\r\ntwo\r\nnew\r\n3\r\n4\r\n5\r\n");
    p.RemoveRow(0);
    p.Save();
    EXPECT_EQ(Read(), "h\r\ntwo\r\nnew\r\n3\r\n4\r\n5\r\n");
}

TEST_F(CsvProvider, SavingTwiceWritesEachRowOnce)
{
    Open("h,k\n1,a\n2,b\n");
    p.InsertRow(p.GetRowCount(), {"3", "c"});
    EXPECT_EQ(rec.Take(), QStringList({"RowInserted(2)"}));
    p.Save();
    // The second Save must not add the inserted row again; the file holds each row once.
    p.Save();
    EXPECT_EQ(Read(), "h,k\r\n1,a\r\n2,b\r\n3,c\r\n");
    p.RemoveRow(0);
    p.Save();
    EXPECT_EQ(Read(), "h,k\r\n2,b\r\n3,c\r\n");
}

TEST_F(CsvProvider, RemovingRows)
{
    Open("h\n0\n1\n2\n3\n");
    // The notice lists the indices as given, but only valid rows go. Row 1 goes once, and 9 and -2
    // are ignored.
    p.RemoveRows({1, 1, 9, -2});
    EXPECT_EQ(rec.Take(), QStringList({"RowsRemoved(1,1,9,-2)"}));
    EXPECT_EQ(Rows(), "0/2/3");
    // With three rows left, indices 7, 3 and -1 are all out of range, so nothing is removed and no
    // notice is sent.
    p.RemoveRows({7});
    p.RemoveRow(3);
    p.RemoveRow(-1);
    EXPECT_TRUE(rec.Take().isEmpty());
    // The order of indices doesn't matter: removing 2 and 0 from "0/2/3" leaves "2".
    p.RemoveRows({2, 0});
    EXPECT_EQ(Rows(), "2");
}

TEST_F(CsvProvider, CellsWithCommasAndLineBreaksComeBackWhole)
{
    Open("name,note\na,plain\n");
    p.SetData(0, 1, "one, two");
    p.InsertRow(1, {"b", "line1\r\nline2"});
    p.InsertRow(2, {"\"quoted\"", "x"});
    p.Save();
    // Cells with a comma, a line break or a quote are quoted on save, with inner quotes doubled. A
    // second provider reading the file gets the same text back.
    EXPECT_EQ(Read(), "name,note\r\na,\"one, two\"\r\nb,\"line1\r\nline2\"\r\n\"\"\"quoted\"\"\",x\r\n");
    TQXCsvDataProvider q;
    q.SetFileName(Path());
    EXPECT_EQ(q.GetRowCount(), 3);
    EXPECT_EQ(q.GetData(0, 1).AsString(), "one, two");
    EXPECT_EQ(q.GetData(1, 1).AsString(), "line1\r\nline2");
    EXPECT_EQ(q.GetData(2, 0).AsString(), "\"quoted\"");
}

TEST_F(CsvProvider, UnchangedRowsAreWrittenByteForByte)
{
    // Quoted cells, doubled quotes and stray blanks load as parsed values ("abc"). A save with no
    // edits still writes each stored line back as it was, not re-quoted, and these lines already
    // end in CRLF.
    const QByteArray original = "h\r\n\"abc\",x\r\n\"a\"\"b\",y\r\n \" odd ,z\r\n";
    Open(original);
    EXPECT_EQ(p.GetData(0, 0).AsString(), "abc");
    p.Save();
    EXPECT_EQ(Read(), original);
}

TEST_F(CsvProvider, CompareValueOnNumericFields)
{
    p.SetTypeLine(1);
    Open("n,t\nN,x\n1.2,b\n1.4,a\nabc,c\n0,d\n");
    // Field 0 is numeric by its type code, so 1.2 and 1.4 compare as numbers.
    EXPECT_EQ(p.CompareValue(0, 0, 1), -1);
    EXPECT_EQ(p.CompareValue(0, 1, 0), 1);
    EXPECT_EQ(p.CompareValue(0, 2, 3), 0);  // no number counts as 0
    EXPECT_EQ(p.CompareValue(1, 0, 1), 1);  // text: "b" after "a"
}

TEST_F(CsvProvider, WritesTakeTheValuesText)
{
    Open("a,b\n1,2\n");
    // Values are stored as their text: 2.5 becomes "2.5", and an empty TQXValue becomes an empty
    // cell.
    p.SetData(0, 0, 2.5);
    p.SetData(0, 1, TQXValue());
    EXPECT_EQ(Rows(), "2.5|");
    // Null has no text form, so the write raises. UpdateRow with a Null raises before any cell
    // changes, which is why "x" never lands.
    EXPECT_EQ(ErrorOf([&] { p.SetData(0, 0, TQXValue::Null()); }),
              "Could not convert variant of type (Null) into type (String)");
    EXPECT_EQ(ErrorOf([&] { p.UpdateRow(0, {"x", TQXValue::Null()}); }),
              "Could not convert variant of type (Null) into type (String)");
    EXPECT_EQ(Rows(), "2.5|");
    // Indices are checked against the one row and two fields: row 1 does not exist, field 2 is
    // past the end, and 3 is past the last insert position, 1.
    EXPECT_EQ(ErrorOf([&] { (void)p.GetData(1, 0); }), "Argument out of range");
    EXPECT_EQ(ErrorOf([&] { p.SetData(0, 2, 1); }), "Argument out of range");
    EXPECT_EQ(ErrorOf([&] { p.InsertRow(3, {}); }), "Argument out of range");
    // A bool is written as True, and the missing second value leaves an empty cell.
    p.InsertRow(0, {true});
    EXPECT_EQ(Rows(), "True|/2.5|");
}

TEST_F(CsvProvider, AutoSaveWritesAfterEveryChange)
{
    Open("a\n1\n");
    // From here each edit writes the file at once, and a removal does too.
    p.SetAutoSave(true);
    p.SetData(0, 0, "2");
    EXPECT_EQ(Read(), "a\r\n2\r\n");
    p.InsertRow(1, {"3"});
    EXPECT_EQ(Read(), "a\r\n2\r\n3\r\n");
    p.RemoveRows({0});
    EXPECT_EQ(Read(), "a\r\n3\r\n");
}

TEST_F(CsvProvider, LoadAndSaveFailures)
{
    Open("a\n1\n");
    const QString missing = Path("missing.csv");
    // A failed Load raises and leaves the loaded rows in place, sending no notice.
    EXPECT_EQ(ErrorOf([&] { p.Load(missing); }), "File is not exists: " + missing);
    EXPECT_EQ(Rows(), "1");  // unchanged
    EXPECT_TRUE(rec.Take().isEmpty());

    // Setting a missing file name loads at once and raises; the name stays set.
    EXPECT_EQ(ErrorOf([&] { p.SetFileName(missing); }), "File is not exists: " + missing);
    EXPECT_EQ(p.GetFileName(), missing);
    // Save targets the current name, which does not exist, so it raises and creates nothing.
    EXPECT_EQ(ErrorOf([&] { p.Save(); }), "File is not exists: " + missing);
    EXPECT_FALSE(QFile::exists(missing));

    // A folder is no file: a clear error, nothing loaded.
    EXPECT_NE(ErrorOf([&] { p.Load(dir.path()); }), "no error");
    EXPECT_FALSE(p.IsLoaded());

    // At design time a missing file is no error.
    p.SetDesigning(true);
    EXPECT_EQ(ErrorOf([&] { p.Load(missing); }), "no error");
}

TEST_F(CsvProvider, InvalidBytesLeaveTheProviderEmptyAndNotLoaded)
{
    Open("a\n1\n");
    Write("a\n\xff\xfe\n", "bad.csv");
    EXPECT_EQ(ErrorOf([&] { p.Load(Path("bad.csv")); }),
              QStringLiteral("The file %1 is not valid UTF-8 text").arg(Path("bad.csv")));
    EXPECT_FALSE(p.IsLoaded());
    EXPECT_EQ(p.GetRowCount(), 0);
    EXPECT_EQ(p.GetFieldCount(), 0);
    // After the failed load the earlier data is gone, and listeners hear one Reset.
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    p.Save();  // not loaded: nothing written
    EXPECT_EQ(Read(), "a\n1\n");
}

TEST_F(CsvProvider, AFailedSaveLeavesThePreviousFile)
{
    // A non-ASCII character cannot be written as ASCII, so Save raises. The old file stays, and no
    // temporary file is left in the folder.
    p.SetEncoding(EncodingASCII);
    Open("a\n1\n");
    p.SetData(0, 0, QString::fromUtf8("é"));
    EXPECT_NE(ErrorOf([&] { p.Save(); }), "no error");
    EXPECT_EQ(Read(), "a\n1\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"data.csv"}));  // no temporary left
}

// While it lives, the process may write no file beyond `bytes` bytes: a write past that fails
// (with SIGXFSZ ignored) as it would on a full disk.
class FileSizeLimit {
public:
    // Saves the old SIGXFSZ action and file size limit before changing either, so the destructor
    // can restore both.
    explicit FileSizeLimit(rlim_t bytes)
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &FSignal);
        getrlimit(RLIMIT_FSIZE, &FLimit);
        struct rlimit limited = FLimit;
        // Only the soft limit is lowered, and the hard limit is kept, so restoring it later is
        // allowed.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // Restores the limit before the signal action, so no write can pass the lowered limit
        // while SIGXFSZ has its default action.
        setrlimit(RLIMIT_FSIZE, &FLimit);
        sigaction(SIGXFSZ, &FSignal, nullptr);
    }
    // Not copyable, so the saved state is restored exactly once.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    struct rlimit FLimit {};
    struct sigaction FSignal {};
};

TEST_F(CsvProvider, ASaveThatRunsOutOfRoomRaisesAndLeavesThePreviousFile)
{
    const QByteArray original = "a,b\n1,2\n3,4\n";
    Open(original);
    // At 300 characters the edited row far exceeds the 64-byte cap, so the save's write fails.
    const QString longText(300, QLatin1Char('x'));
    p.SetData(0, 0, longText);
    QString error;
    {
        FileSizeLimit limit(64);
        error = ErrorOf([&] { p.Save(); });
    }
    // Only the start of the message is checked.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write file")));
    EXPECT_EQ(Read(), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"data.csv"}));  // no temporary left

    // With room again the same content is saved whole.
    p.Save();
    // With the cap gone, the same edit saves in full; toLatin1 is exact because longText is plain
    // x characters.
    const QByteArray saved = "a,b\r\n" + longText.toLatin1() + ",2\r\n3,4\r\n";
    EXPECT_EQ(Read(), saved);

    // With AutoSave every change saves: one that does not fit raises, and the file stays whole.
    p.SetAutoSave(true);
    // Each change makes the file longer than saved. A cap of saved.size() bytes admits the old
    // content but not the new.
    const QList<std::function<void()>> changes = {
        [&] { p.SetData(1, 0, longText); },
        [&] { p.InsertRow(0, {longText}); },
        [&] { p.UpdateRow(0, {longText, longText}); },
    };
    for (const auto &change : changes) {
        {
            FileSizeLimit limit(qint64(saved.size()));
            error = ErrorOf(change);
        }
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write file"))) << error.toStdString();
        // A failed autosave leaves the file exactly as last saved.
        EXPECT_EQ(Read(), saved);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"data.csv"}));
    }
}

TEST_F(CsvProvider, EncodingsReadAndWriteWithoutByteOrderMark)
{
    p.SetEncoding(EncodingUnicode);
    // Ten bytes: two leading mark bytes, then UTF-16 little-endian text with the header a and the
    // row 1, both with LF ends.
    Open(QByteArray("\xff\xfe" "a\0\n\0" "1\0\n\0", 10));
    EXPECT_EQ(Rows(), "1");
    p.SetData(0, 0, "2");
    p.Save();
    // The save writes UTF-16 with CRLF and without the leading mark, 12 bytes in all.
    EXPECT_EQ(Read(), QByteArray("a\0\r\0\n\0" "2\0\r\0\n\0", 12));

    // Korean text in a code page named by the ANSI setting.
    p.SetFileName(QString());
    p.SetEncoding(EncodingANSI);
    // With ANSI encoding, the code page comes from SetAnsiCodePage.
    p.SetAnsiCodePage("CP949");
    Open("\xc0\xcc\xb8\xa7\n\xb0\xa1\n");
    EXPECT_EQ(p.GetFieldNames(), QStringList({QString::fromUtf8("이름")}));
    EXPECT_EQ(Rows(), QString::fromUtf8("가"));
    p.SetData(0, 0, QString::fromUtf8("나"));
    p.Save();
    // The save uses the same code page, and the unchanged header line keeps its bytes.
    EXPECT_EQ(Read(), "\xc0\xcc\xb8\xa7\r\n\xb3\xaa\r\n");
}

TEST_F(CsvProvider, SaveDoesNothingUnlessLoaded)
{
    Write("a\n1\n");
    TQXCsvDataProvider q;
    // With AutoLoad off, setting the name does not load, and Save on an unloaded provider writes
    // nothing.
    q.SetAutoLoad(false);
    q.SetFileName(Path());
    EXPECT_FALSE(q.IsLoaded());
    q.Save();
    EXPECT_EQ(Read(), "a\n1\n");
    q.SetAutoLoad(true);  // loads now
    EXPECT_TRUE(q.IsLoaded());
}

TEST_F(CsvProvider, DesignTimeReadsTheDesignFileAndTenRows)
{
    // Sixteen lines: a header and the rows 0 to 14.
    QByteArray many = "h\n";
    for (int i = 0; i < 15; ++i)
        many += QByteArray::number(i) + "\n";
    Write("h\n1\n", "run.csv");
    const QString design = Write(many, "design.csv");
    TQXCsvDataProvider q;
    q.SetDesigning(true);
    // At design time the design data file is read instead of FileName, and at most ten rows load.
    q.SetDesignDataFile(design);
    q.SetFileName(Path("run.csv"));
    EXPECT_EQ(q.GetRowCount(), 10);
    q.SetDesignDataFile(Path("none.csv"));  // missing: FileName instead
    EXPECT_EQ(q.GetRowCount(), 1);
}

TEST_F(CsvProvider, LoadingBracketDefersTheLoad)
{
    Write("a\n1\n");
    TQXCsvDataProvider q;
    // Between BeginLoading and EndLoading, setting FileName only records it; EndLoading does the
    // load.
    q.BeginLoading();
    q.SetFileName(Path());
    EXPECT_FALSE(q.IsLoaded());
    q.EndLoading();
    EXPECT_TRUE(q.IsLoaded());
    EXPECT_EQ(q.GetRowCount(), 1);
}

TEST_F(CsvProvider, ReadOnlyAffectsOnlyThePermissions)
{
    Open("a\n1\n");
    EXPECT_TRUE(p.CanUpdateRow(0));
    // ReadOnly turns every Can query false, yet SetData still edits the row.
    p.SetReadOnly(true);
    EXPECT_FALSE(p.CanUpdateRow(0));
    EXPECT_FALSE(p.CanAppendRow());
    EXPECT_FALSE(p.CanInsertRow(0));
    EXPECT_FALSE(p.CanDeleteRow(0));
    EXPECT_FALSE(p.CanUpdateField(0));
    p.SetData(0, 0, "2");
    EXPECT_EQ(Rows(), "2");
}

TEST_F(CsvProvider, AHeaderLinePastTheEndStillSavesRowsAsRows)
{
    // HeadLine 3 lies past the one-line file. Fields get generated names from the cell count, and
    // an insert, save and reload leaves one row.
    p.SetHeadLine(3);
    Open("a,b\n");
    EXPECT_EQ(p.GetFieldNames(), QStringList({"Field1", "Field2"}));
    p.InsertRow(0, {"1", "2"});
    p.Save();
    p.Load();
    EXPECT_EQ(p.GetRowCount(), 1);
}

} // namespace
