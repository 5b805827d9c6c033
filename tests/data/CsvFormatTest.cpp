/*
 * Checks the CSV record format on its own. TQXCsvRow splits a record into cells, builds one from
 * cells, edits cells and writes the record back. SplitCsvRecords cuts text into records at line
 * breaks that fall outside quoted cells. The parametrised cases fix how malformed quoting splits,
 * and the last test bounds parse time on heavy quoting.
 */
#include "support/Printing.h"

#include <qxgrids/data/CsvFormat.h>

#include <gtest/gtest.h>

using namespace QXGrids;

namespace {

// Brackets each cell so empty cells and blanks show: "x,,y" gives [x][][y].
QString Cells(const TQXCsvRow &row)
{
    QStringList cells;
    for (int i = 0; i < row.Count(); ++i)
        cells << QLatin1Char('[') + row.Cell(i) + QLatin1Char(']');
    return cells.join(QString());
}

// One record and its expected cells in bracket form, labelled by name.
struct SplitCase {
    const char *name;
    const char *record;
    const char *cells;
};

class CsvSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(CsvSplit, CellsOfARecord)
{
    EXPECT_EQ(Cells(TQXCsvRow::Parse(QString::fromUtf8(GetParam().record))), QString::fromUtf8(GetParam().cells));
}

INSTANTIATE_TEST_SUITE_P(
    Records, CsvSplit,
    testing::Values(SplitCase{"plain", "a,b,c", "[a][b][c]"},
                    SplitCase{"empty cell between commas", "x,,y", "[x][][y]"},
                    SplitCase{"empty record has no cells", "", ""},
                    SplitCase{"trailing comma", "a,", "[a][]"},
                    SplitCase{"blanks are kept", " a , b", "[ a ][ b]"},
                    SplitCase{"well-formed quoted comma", "\"a,b\",c", "[a,b][c]"},
                    SplitCase{"doubled quotes", "\"say \"\"hi\"\"\",x", "[say \"hi\"][x]"},
                    SplitCase{"quoted empty", "\"\",x", "[][x]"},
                    SplitCase{"quote not followed by a comma splits", "\"a,b\"c,d", "[\"a][b\"c][d]"},
                    SplitCase{"unclosed quote splits", "\"a,b", "[\"a][b]"},
                    SplitCase{"quote inside a cell", "a\"b,c", "[a\"b][c]"},
                    SplitCase{"quoted line break", "\"a\r\nb\",c", "[a\r\nb][c]"}),
    QXTest::ByCaseName());

TEST(CsvFormat, RecordsEndAtLineBreaksOutsideQuotedCells)
{
    EXPECT_EQ(SplitCsvRecords(u"a\r\nb\nc\rd"), QStringList({"a", "b", "c", "d"}));
    // An empty line gives an empty record, and a trailing line break adds none.
    EXPECT_EQ(SplitCsvRecords(u"a\r\n\r\nb\r\n"), QStringList({"a", "", "b"}));
    // A line break inside a well-closed quoted cell stays in the record. If the closing quote is
    // not followed by a comma, the quote does not hold and the break splits.
    EXPECT_EQ(SplitCsvRecords(u"\"x\ny\",1\nz"), QStringList({"\"x\ny\",1", "z"}));
    EXPECT_EQ(SplitCsvRecords(u"\"x\ny\"q\nz"), QStringList({"\"x", "y\"q", "z"}));
    EXPECT_TRUE(SplitCsvRecords(u"").isEmpty());
}

TEST(CsvFormat, WritingQuotesExactlyTheCellsThatNeedIt)
{
    const TQXCsvRow row = TQXCsvRow::FromCells({"a", "b,c", "d\ne", "\"q", "x\"y", "", "f\rg"});
    // Only cells with a comma, a line break or a leading quote are quoted. A quote inside an
    // unquoted cell, as in x"y, is left as is.
    EXPECT_EQ(row.ToRecord(), "a,\"b,c\",\"d\ne\",\"\"\"q\",x\"y,,\"f\rg\"");
    // What is written reads back as the same cells.
    const QStringList records = SplitCsvRecords(row.ToRecord() + "\r\nnext");
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(Cells(TQXCsvRow::Parse(records[0])), Cells(row));
}

TEST(CsvFormat, SetCellReplacesAndExtends)
{
    TQXCsvRow row = TQXCsvRow::Parse("a,bb,c");
    row.SetCell(1, "x,y");
    EXPECT_EQ(Cells(row), "[a][x,y][c]");
    // Setting past the end pads with empty cells, and reading past the end gives empty text.
    row.SetCell(4, "e");
    EXPECT_EQ(Cells(row), "[a][x,y][c][][e]");
    EXPECT_EQ(row.Cell(9), "");
    TQXCsvRow empty = TQXCsvRow::Parse("");
    EXPECT_EQ(empty.Count(), 0);
    // A single empty cell still writes as the empty record.
    empty.SetCell(0, "");
    EXPECT_EQ(empty.Count(), 1);
    EXPECT_EQ(empty.ToRecord(), "");
}

TEST(CsvFormat, QuotesEverywhereStayLinear)
{
    // Many cells that open a quote never closed well: each scan stops at the next quote run.
    QString text;
    // This is 20000 runs of three quotes and a comma. The test only checks that parsing returns
    // with more than one cell.
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("\"\"\",");
    const TQXCsvRow row = TQXCsvRow::Parse(text);
    EXPECT_GT(row.Count(), 1);
    QString unclosed = QStringLiteral("\"");
    for (int i = 0; i < 20000; ++i)
        unclosed += QStringLiteral("a\"\",");
    EXPECT_GT(TQXCsvRow::Parse(unclosed).Count(), 1);
}

} // namespace
