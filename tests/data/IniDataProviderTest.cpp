/*
 * Tests for TQXIniDataProvider, which shows each key line of an INI file as a row of Section, Key
 * and Value, and writes edits back while keeping comments, blank lines and unparsed lines. The
 * fixture writes kFile to a temporary folder, turns autosave off, points the provider at the file
 * and attaches a recorder. Edits therefore reach the disk only through Save, unless a test turns
 * autosave back on. Saved files use CRLF line ends throughout.
 */
#include "support/Errors.h"
#include "support/Printing.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/IniDataProvider.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace QXGrids;
using QXTest::DataRecorder;

namespace {

using QXTest::ErrorOf;

// The file mixes a key before any section, comments starting with ';' and '#', a line without '='
// and a section with no keys. Only four lines are keys.
const QByteArray kFile = "; settings\n"
                         "top = 1\n"
                         "\n"
                         "[window]\n"
                         "width=640\n"
                         "# a comment\n"
                         "height = 480\n"
                         "not an entry\n"
                         "[empty]\n"
                         "[user]\n"
                         "name=Kim\n";

class IniProvider : public testing::Test {
protected:
    QTemporaryDir dir;
    DataRecorder rec;  // outlives the provider
    TQXIniDataProvider p;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kFile);
        f.close();
        // Autosave is switched off before the file is opened, so test edits change the file only
        // when a test calls Save.
        p.SetAutoSave(false);
        p.SetFileName(Path());
        p.AddListener(&rec);
    }

    // Every test writes its own copy into a fresh temporary folder.
    QString Path() const { return dir.filePath("settings.ini"); }

    QByteArray Read() const
    {
        QFile f(Path());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Renders each row as "section|key|value" and joins rows with '/'. A key outside any section
    // shows an empty section.
    QString Rows() const
    {
        QStringList rows;
        for (int r = 0; r < p.GetRowCount(); ++r)
            rows << p.GetData(r, 0).AsString() + "|" + p.GetData(r, 1).AsString() + "|" + p.GetData(r, 2).AsString();
        return rows.join(QLatin1Char('/'));
    }
};

TEST_F(IniProvider, OneRowPerKey)
{
    EXPECT_TRUE(p.IsLoaded());
    EXPECT_EQ(p.GetFieldNames(), QStringList({"Section", "Key", "Value"}));
    EXPECT_EQ(p.GetFieldIndex("value"), 2);
    // Spaces around '=' are trimmed, so "top = 1" reads as key "top" and value "1". Comments, "not
    // an entry" and "[empty]" give no rows.
    EXPECT_EQ(Rows(), "|top|1/window|width|640/window|height|480/user|name|Kim");
}

TEST_F(IniProvider, SavingUnchangedKeepsEveryLine)
{
    p.Save();
    // Unchanged lines, including their spacing around '=', are written back verbatim. Only the
    // line ends become CRLF.
    EXPECT_EQ(Read(), QByteArray(kFile).replace("\n", "\r\n"));
}

TEST_F(IniProvider, EditsGoInPlaceAndNewKeysJoinTheirSection)
{
    // The changed line is rewritten as "width=800" without spaces, while the untouched "height =
    // 480" keeps its spacing.
    p.SetData(1, 2, 800);
    EXPECT_EQ(rec.Take(), QStringList({"ValueChanged(1,2)"}));
    // Where a row is inserted does not decide where it goes in the file. A new key follows the
    // last key of its section, or the header if the section has none. An unknown section is
    // appended with a new header, and a key with an empty section joins the top keys.
    p.InsertRow(0, {"window", "title", "Main"});
    p.InsertRow(0, {"empty", "x", "1"});
    p.InsertRow(0, {"new", "k", "v"});
    p.InsertRow(0, {"", "g", "2"});
    // The four inserts at row 0 pushed the original row 3 to 3 + 4 = 7.
    p.RemoveRow(7);  // user/name
    p.Save();
    EXPECT_EQ(Read(), "; settings\r\n"
                      "top = 1\r\n"
                      "g=2\r\n"
                      "\r\n"
                      "[window]\r\n"
                      "width=800\r\n"
                      "# a comment\r\n"
                      "height = 480\r\n"
                      "title=Main\r\n"
                      "not an entry\r\n"
                      "[empty]\r\n"
                      "x=1\r\n"
                      "[user]\r\n"
                      "[new]\r\n"
                      "k=v\r\n");
    // A second save writes the same; the rows read back as they stand.
    const QByteArray once = Read();
    // Saving again changes nothing, because the first save left no pending edits behind.
    p.Save();
    EXPECT_EQ(Read(), once);
    // Reloading gives 4 original keys + 4 inserted - 1 removed = 7 rows.
    p.Load();
    EXPECT_EQ(p.GetRowCount(), 7);
}

TEST_F(IniProvider, MovingAKeyToAnotherSection)
{
    // Moving row 3 into "window" takes its line out of [user] and writes it after window's last
    // key. Row 0 likewise leaves the top keys and goes to [user] with its new value.
    p.SetData(3, 0, "window");
    p.UpdateRow(0, {"user", "top", "9"});
    EXPECT_EQ(rec.Take(), QStringList({"ValueChanged(3,0)", "RowUpdated(0)"}));
    p.Save();
    EXPECT_EQ(Read(), "; settings\r\n"
                      "\r\n"
                      "[window]\r\n"
                      "width=640\r\n"
                      "# a comment\r\n"
                      "height = 480\r\n"
                      "name=Kim\r\n"
                      "not an entry\r\n"
                      "[empty]\r\n"
                      "[user]\r\n"
                      "top=9\r\n");
}

TEST_F(IniProvider, TextsTheFileCannotHoldAreRefused)
{
    // Keys containing '=' or starting with ';', values with a line break and a Null value are
    // refused. No notification is sent for any of them.
    EXPECT_EQ(ErrorOf([&] { p.SetData(0, 1, "a=b"); }), "Invalid INI key: a=b");
    EXPECT_EQ(ErrorOf([&] { p.SetData(0, 1, ";x"); }), "Invalid INI key: ;x");
    EXPECT_EQ(ErrorOf([&] { p.SetData(0, 2, "two\nlines"); }), "An INI file cannot hold a line break in a Value");
    EXPECT_EQ(ErrorOf([&] { p.SetData(0, 2, TQXValue::Null()); }),
              "Could not convert variant of type (Null) into type (String)");
    EXPECT_TRUE(rec.Take().isEmpty());
    // Values are trimmed when written.
    p.SetData(0, 2, "  padded  ");
    EXPECT_EQ(p.GetData(0, 2).AsString(), "padded");
    // A row without key is not written; a value without key cannot be.
    p.InsertRow(4, {});
    p.Save();
    p.SetData(4, 2, "orphan");
    EXPECT_EQ(ErrorOf([&] { p.Save(); }), "The INI value \"orphan\" has no key");
}

TEST_F(IniProvider, RemoveRowsAndAutoSave)
{
    p.SetAutoSave(true);
    // The indices are passed on to the notification as given. Rows 0 and 2 (top and window/height)
    // go, the duplicate 0 counts once and 9, being past the end, is ignored. With autosave on, the
    // file is rewritten at once without a Save call.
    p.RemoveRows({0, 0, 2, 9});
    EXPECT_EQ(rec.Take(), QStringList({"RowsRemoved(0,0,2,9)"}));
    EXPECT_EQ(Rows(), "window|width|640/user|name|Kim");
    EXPECT_EQ(Read(), "; settings\r\n\r\n[window]\r\nwidth=640\r\n# a comment\r\nnot an entry\r\n[empty]\r\n[user]\r\nname=Kim\r\n");
}

} // namespace
