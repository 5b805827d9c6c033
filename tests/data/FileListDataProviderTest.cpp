/*
 * Tests for TQXFileListDataProvider, which lists the entries of a folder as read-only rows with
 * the fields Name, Size, Modified and Directory. The fixture fills a temporary folder with three
 * files and one subfolder, each file's size matching the length of its name, so sizes can be
 * checked. Rows come sorted by name. A pattern filters them, Refresh rereads the folder, and every
 * write throws. Between BeginLoading and EndLoading, property changes are held back until
 * EndLoading lists once.
 */
#include "support/Errors.h"
#include "support/Printing.h"
#include "support/Recorders.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/FileListDataProvider.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace QXGrids;
using QXTest::DataRecorder;

namespace {

using QXTest::ErrorOf;

class FileList : public testing::Test {
protected:
    // The temporary folder and everything written into it are removed when the fixture is
    // destroyed.
    QTemporaryDir dir;
    DataRecorder rec;  // outlives the provider
    TQXFileListDataProvider p;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"b.csv", "a.txt", "c.csv"}) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Each file gets as many bytes as its name has characters, so "b.csv" holds 5 bytes,
            // which the size check for row 1 relies on.
            f.write(QByteArray(int(strlen(name)), 'x'));
        }
        // The subfolder is listed as a row of its own with Directory true, and a "*.csv" pattern
        // leaves it out.
        ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
        p.AddListener(&rec);
    }

    // Joins column 0 of every row with commas, so one comparison checks the whole listing and its
    // order.
    QString Names() const
    {
        QStringList names;
        for (int r = 0; r < p.GetRowCount(); ++r)
            names << p.GetData(r, 0).AsString();
        return names.join(QLatin1Char(','));
    }
};

TEST_F(FileList, ListsTheMatchingEntriesOfTheFolder)
{
    EXPECT_EQ(p.GetRowCount(), 0);
    p.SetFolder(dir.path());
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    // The order is by name, not by creation order (b, a, c), and the subfolder sorts among the
    // files.
    EXPECT_EQ(Names(), "a.txt,b.csv,c.csv,sub");
    EXPECT_EQ(p.GetFieldNames(), QStringList({"Name", "Size", "Modified", "Directory"}));
    EXPECT_EQ(p.GetValueType(1), ValueTypeNumeric);
    EXPECT_EQ(p.GetValueType(2), ValueTypeDateTime);
    EXPECT_EQ(p.GetValueType(3), ValueTypeBool);
    // Row 1 is "b.csv", whose five-byte content gives Size 5.
    EXPECT_EQ(p.GetData(1, 1).AsInt64(), 5);
    EXPECT_EQ(p.GetData(1, 2).Kind(), TQXValueKind::DateTime);
    EXPECT_FALSE(p.GetData(1, 3).AsBoolean());
    EXPECT_TRUE(p.GetData(3, 3).AsBoolean());

    // Each part of the pattern is trimmed and the pattern is split at ';', with empty parts
    // dropped. A pattern of spaces alone lists everything again.
    p.SetPattern(" *.csv ; ");
    EXPECT_EQ(Names(), "b.csv,c.csv");
    p.SetPattern("   ");
    EXPECT_EQ(Names(), "a.txt,b.csv,c.csv,sub");
}

TEST_F(FileList, RefreshSeesNewFiles)
{
    p.SetFolder(dir.path());
    QFile f(dir.filePath("d.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The provider does not watch the folder: the new file stays unseen until Refresh rereads it
    // and announces Reset.
    EXPECT_EQ(p.GetRowCount(), 4);
    rec.Take();
    p.Refresh();
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(p.GetRowCount(), 5);
}

TEST_F(FileList, IsReadOnlyAndAMissingFolderIsAnError)
{
    p.SetFolder(dir.path());
    EXPECT_FALSE(p.CanUpdateRow(0));
    EXPECT_FALSE(p.CanDeleteRow(0));
    EXPECT_FALSE(p.CanUpdateField(0));
    EXPECT_EQ(ErrorOf([&] { p.SetData(0, 0, "x"); }), "The file list is read-only");
    EXPECT_EQ(ErrorOf([&] { p.RemoveRow(0); }), "The file list is read-only");
    EXPECT_EQ(Names(), "a.txt,b.csv,c.csv,sub");
    const QString missing = dir.filePath("nope");
    // A folder that does not exist throws, and the earlier listing is dropped, leaving zero rows.
    EXPECT_EQ(ErrorOf([&] { p.SetFolder(missing); }), "Folder is not exists: " + missing);
    EXPECT_EQ(p.GetRowCount(), 0);
}

TEST_F(FileList, LoadingBracketDefersTheListing)
{
    TQXFileListDataProvider q;
    q.BeginLoading();
    q.setProperty("Folder", dir.path());
    q.setProperty("Pattern", "*.txt");
    // Folder and Pattern are set through the Qt property system while loading, and nothing is
    // listed yet. EndLoading lists once with both applied, so only "a.txt" matches.
    EXPECT_EQ(q.GetRowCount(), 0);
    q.EndLoading();
    EXPECT_EQ(q.GetRowCount(), 1);
}

} // namespace
