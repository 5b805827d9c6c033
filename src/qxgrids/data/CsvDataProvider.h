#pragma once

#include "CsvFormat.h"
#include "FileDataProvider.h"

#include <vector>

namespace QXGrids {

// ============================================================================================
// TQXCsvDataProvider: the comma-separated lines of a text file as rows of text cells.
//
// Lines (records, see CsvFormat.h):
//   HeadLine            field names, when it lies in the file; else Field1 .. FieldN after line 0
//   TypeLine (> 0)      value types: "N" numeric, "B" Boolean, "D" date-time, else text
//   first data line     max(0, max(HeadLine, TypeLine) + 1)
//   data lines          at most MaxLoadRows (0: all; at design time 10); the rest stay as they are
//
// Every cell is text: GetData gives the cell's string and every write stores the value's text
// form (a null value raises the conversion error). A row holds the cells its line split into,
// fewer or more than there are fields; a missing cell reads "" and writing it adds empty cells
// up to it. Saving merges the rows into the kept lines: the block of loaded lines is replaced by
// the rows in order (an unchanged row by its original line), every other line is written back as
// it was, each followed by CR LF.
// ============================================================================================
class TQXCsvDataProvider : public TQXFileDataProvider {
    Q_OBJECT
    Q_PROPERTY(int HeadLine READ GetHeadLine WRITE SetHeadLine)
    Q_PROPERTY(int TypeLine READ GetTypeLine WRITE SetTypeLine)
    Q_PROPERTY(int MaxLoadRows READ GetMaxLoadRows WRITE SetMaxLoadRows)
    Q_PROPERTY(bool MergeWhenSave READ GetMergeWhenSave WRITE SetMergeWhenSave)
public:
    explicit TQXCsvDataProvider(QObject *owner = nullptr);
    ~TQXCsvDataProvider() override;

    int GetRowCount() const override { return int(FData.size()); }
    int GetFieldCount() const override { return int(FFields.size()); }
    QStringList GetFieldNames() const override { return FFields; }
    QString GetFieldName(int field) const override;
    int GetFieldIndex(const QString &name) const override;  // the first match, ASCII case ignored
    TQXGridValueType GetValueType(int field) const override;
    TQXGridDataRowState GetRowState(int) const override { return RowStateNone; }
    TQXValue GetData(int row, int field) const override;
    void SetData(int row, int field, const TQXValue &value) override;
    TQXValueList GetRow(int row) const override;
    void InsertRow(int row, const TQXValueList &values) override;
    void RemoveRow(int row) override;
    void RemoveRows(const QList<int> &rows) override;
    void UpdateRow(int row, const TQXValueList &values) override;
    // Numeric fields compare as numbers read with the user's decimal separator (no number: 0).
    int CompareValue(int field, int row1, int row2) const override;
    bool GetSortKeys(int field, std::span<const int> rows, TQXSortKeys &keys) const override;

    void ClearData() override;
    void LoadData(const QStringList &lines) override;
    QString SaveData() override;

    int GetHeadLine() const { return FHeadLine; }
    void SetHeadLine(int value);
    int GetTypeLine() const { return FTypeLine; }
    void SetTypeLine(int value);
    int GetMaxLoadRows() const { return FMaxLoadRows; }
    void SetMaxLoadRows(int value);  // below 0 means 0
    bool GetMergeWhenSave() const { return FMergeWhenSave; }
    void SetMergeWhenSave(bool value) { FMergeWhenSave = value; }

protected:
    // Records, not plain lines: a well-formed quoted cell may hold line breaks.
    QStringList SplitLines(QStringView text) const override;

private:
    int FirstDataLine() const;
    void CheckRow(int row) const;
    void CheckField(int field) const;

    QStringList FFields;
    QList<TQXGridValueType> FFieldTypes;
    std::vector<TQXCsvRow> FData;
    int FLoadedRows = 0;  // kept lines, from the first data line on, that the rows came from
    int FHeadLine = 0;
    int FTypeLine = -1;
    int FMaxLoadRows = 0;
    bool FMergeWhenSave = true;
};

} // namespace QXGrids
