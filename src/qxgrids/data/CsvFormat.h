#pragma once

#include <QString>
#include <QStringList>
#include <QVarLengthArray>

namespace QXGrids {

// ============================================================================================
// The comma-separated format of the CSV provider.
//
// A record is split at every comma: n commas give n + 1 cells, with no trimming; an empty record
// gives no cells. A cell is read as quoted only when it is well formed: it starts with a double
// quote and its closing quote (a quote not doubled) is followed by a comma or the end of the
// record; its text is what stands between the quotes with doubled quotes made single, and it may
// hold commas and line breaks. Any other cell is taken as it stands, quotes and all.
//
// Writing quotes a cell exactly when it holds a comma, CR or LF, or starts with a double quote,
// doubling the quotes inside; so every cell written reads back as the same text, and files
// without such cells are written byte for byte as they were read.
//
// Records end at CR LF, LF or CR outside a well-formed quoted cell. Scanning is linear: a scan
// for a closing quote stops at the first run of quotes of odd length, and cells that start
// inside a region already scanned stop within their own run.
// ============================================================================================

// Splits text into records; a final line break adds no record.
QStringList SplitCsvRecords(QStringView text);

// The writer's form of one cell, appended to out.
void AppendCsvCell(QString &out, QStringView cell);

// One row of cells. The cells are held as one text with the start of each cell, so that a row
// read from an unquoted record shares that record's text and costs no copy.
class TQXCsvRow {
public:
    TQXCsvRow() = default;
    static TQXCsvRow Parse(const QString &record);
    static TQXCsvRow FromCells(const QStringList &cells);

    int Count() const { return int(FStarts.size()); }
    QStringView CellView(int index) const;  // empty beyond the last cell
    QString Cell(int index) const { return CellView(index).toString(); }
    // Sets a cell, adding empty cells first when the row is shorter.
    void SetCell(int index, const QString &text);
    QString ToRecord() const;

    // The kept line this row was read from while it is unchanged, else -1; an unchanged row is
    // written back as that line.
    int Origin = -1;

private:
    qsizetype End(int index) const { return index + 1 < Count() ? FStarts[index + 1] - 1 : FText.size(); }

    QString FText;                       // the cells, each followed by one separator but the last
    QVarLengthArray<qsizetype, 8> FStarts;  // where each cell starts in FText
};

} // namespace QXGrids
