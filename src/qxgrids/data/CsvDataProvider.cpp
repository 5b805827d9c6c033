/*
 * Turns the kept lines of a comma-separated file into a table of text cells. LoadData reads field
 * names, field types and a vector of TQXCsvRow rows, and each row remembers in Origin the line it
 * came from. Reads and writes check the row and field first, then work on the row's cells as text.
 * Each edit sends its listener event and then calls AfterChange. SaveData puts the rows back into
 * FileData() in place of the block of lines they were loaded from, so lines outside that block
 * stay as they were. Changing HeadLine, TypeLine or MaxLoadRows calls ReloadIfLoaded, because each
 * one changes which lines become rows.
 */
#include "CsvDataProvider.h"
#include "FieldNames_p.h"
#include "RowRemoval_p.h"

#include <qxgrids/common/Exceptions.h>

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace QXGrids {

namespace {

// Marked noreturn and cold, so each bounds check stays a single compare followed by a call that is
// rarely taken.
[[noreturn, gnu::cold]] void OutOfRange()
{
    throw EArgumentOutOfRangeException(QStringLiteral("Argument out of range"));
}

// The text a write stores: "" for empty; null has no text and raises the conversion error.
QString TextOf(const TQXValue &value)
{
    // A cell holds only text, so a null value, which has no text form, raises the same cast error
    // that converting null to a string would.
    if (value.IsNull())
        throw EVariantError::CastError(TQXValue::KindName(TQXValueKind::Null), TQXValue::KindName(TQXValueKind::String));
    return value.AsString();
}

// Reads a code from the type line, ignoring ASCII case, so "n" also means numeric; any other code,
// an empty cell included, gives text.
TQXGridValueType TypeOfCode(QStringView code)
{
    if (EqualsIgnoringAsciiCase(code, u"N"))
        return ValueTypeNumeric;
    if (EqualsIgnoringAsciiCase(code, u"B"))
        return ValueTypeBool;
    if (EqualsIgnoringAsciiCase(code, u"D"))
        return ValueTypeDateTime;
    return ValueTypeText;
}

// The most empty lines SaveData will add before the first data line; a header or type line set
// further past the end of the file raises instead.
constexpr qsizetype kMaxPadding = 1000000;

const TQXFormatSettings &UserSettings()
{
    // Built once from the system locale on first use, so a locale change while the program runs is
    // not seen by later numeric comparisons.
    static const TQXFormatSettings settings = TQXFormatSettings::FromLocale(QLocale::system());
    return settings;
}

double NumberOf(QStringView text)
{
    double d;
    // Text that does not read as a number counts as 0: "abc", "" and "0" all compare equal.
    return TryStrToFloat(text, d, UserSettings()) ? d : 0;
}

} // namespace

TQXCsvDataProvider::TQXCsvDataProvider(QObject *owner) : TQXFileDataProvider(owner) {}

TQXCsvDataProvider::~TQXCsvDataProvider()
{
    Dispose();
    BeginDestroy();
}

inline void TQXCsvDataProvider::CheckRow(int row) const
{
    // Casting to unsigned folds the negative case into the same compare: -1 becomes a value above
    // any size.
    if (unsigned(row) >= unsigned(FData.size())) [[unlikely]]
        OutOfRange();
}

inline void TQXCsvDataProvider::CheckField(int field) const
{
    if (unsigned(field) >= unsigned(FFields.size())) [[unlikely]]
        OutOfRange();
}

QStringList TQXCsvDataProvider::SplitLines(QStringView text) const { return SplitCsvRecords(text); }

QString TQXCsvDataProvider::GetFieldName(int field) const
{
    CheckField(field);
    return FFields[field];
}

int TQXCsvDataProvider::GetFieldIndex(const QString &name) const
{
    return IndexOfFieldName(FFields, name);
}

TQXGridValueType TQXCsvDataProvider::GetValueType(int field) const
{
    CheckField(field);
    return FFieldTypes[field];
}

TQXValue TQXCsvDataProvider::GetData(int row, int field) const
{
    CheckRow(row);
    CheckField(field);
    // A field past the end of a short row reads as "" through CellView.
    return TQXValue(FData[std::size_t(row)].Cell(field));
}

TQXValueList TQXCsvDataProvider::GetRow(int row) const
{
    CheckRow(row);
    TQXValueList values;
    values.reserve(FFields.size());
    for (int field = 0; field < FFields.size(); ++field)
        values.append(TQXValue(FData[std::size_t(row)].Cell(field)));
    return values;
}

void TQXCsvDataProvider::SetData(int row, int field, const TQXValue &value)
{
    CheckRow(row);
    CheckField(field);
    TQXCsvRow &stored = FData[std::size_t(row)];
    stored.SetCell(field, TextOf(value));
    // The row no longer matches its source line, so SaveData rebuilds it from its cells instead of
    // copying the line.
    stored.Origin = -1;
    DoValueChanged(row, field);
    AfterChange();
}

void TQXCsvDataProvider::UpdateRow(int row, const TQXValueList &values)
{
    CheckRow(row);
    // Values past the last field are ignored; when there are fewer values than fields, the
    // remaining cells keep their text.
    const int n = std::min(int(values.size()), GetFieldCount());
    QStringList texts;
    for (int i = 0; i < n; ++i)
        texts << TextOf(values[i]);  // all converted before any cell changes
    TQXCsvRow &stored = FData[std::size_t(row)];
    for (int i = 0; i < n; ++i)
        stored.SetCell(i, texts[i]);
    // Origin is cleared only when some cell was written; an empty list still notifies but keeps
    // the row's original line.
    if (n > 0)
        stored.Origin = -1;
    DoRowUpdated(row);
    AfterChange();
}

void TQXCsvDataProvider::InsertRow(int row, const TQXValueList &values)
{
    if (row < 0 || row > GetRowCount())
        OutOfRange();
    QStringList cells;
    for (int i = 0; i < GetFieldCount(); ++i)
        cells << (i < values.size() ? TextOf(values[i]) : QString(""));
    FData.insert(FData.begin() + row, TQXCsvRow::FromCells(cells));
    DoRowInserted(row);
    AfterChange();
}

void TQXCsvDataProvider::RemoveRow(int row)
{
    // An out-of-range row is silently ignored here, while InsertRow raises for one.
    if (row < 0 || row >= GetRowCount())
        return;
    FData.erase(FData.begin() + row);
    DoRowRemoved(row);
    AfterChange();
}

void TQXCsvDataProvider::RemoveRows(const QList<int> &rows)
{
    // When RemoveListedRows gives false, neither the notification nor AfterChange runs.
    if (!RemoveListedRows(FData, rows, [](int) {}))
        return;
    DoRowsRemoved(rows);
    AfterChange();
}

int TQXCsvDataProvider::CompareValue(int field, int row1, int row2) const
{
    CheckRow(row1);
    CheckRow(row2);
    CheckField(field);
    // Only numeric fields are compared here; every other type uses the base comparison of the two
    // cell values.
    if (FFieldTypes[field] != ValueTypeNumeric)
        return TQXGridDataProvider::CompareValue(field, row1, row2);
    const double a = NumberOf(FData[std::size_t(row1)].CellView(field));
    const double b = NumberOf(FData[std::size_t(row2)].CellView(field));
    // Example: cells "10" and "9" read as 10 and 9, so the result is 1.
    return a < b ? -1 : a > b ? 1 : 0;
}

bool TQXCsvDataProvider::GetSortKeys(int field, std::span<const int> rows, TQXSortKeys &keys) const
{
    CheckField(field);
    for (int row : rows)
        CheckRow(row);
    // Non-numeric fields are keyed by their text values, in line with the base comparison.
    if (FFieldTypes[field] != ValueTypeNumeric) {
        std::vector<TQXValue> texts;
        texts.reserve(rows.size());
        for (int row : rows)
            texts.push_back(TQXValue(FData[std::size_t(row)].Cell(field)));
        keys.SetValues(std::move(texts));
        return true;
    }
    // Each number is parsed once per row and turned into an integer key, instead of being parsed
    // again at every comparison.
    std::vector<qint64> numbers;
    numbers.reserve(rows.size());
    for (int row : rows) {
        const double number = NumberOf(FData[std::size_t(row)].CellView(field));
        if (std::isnan(number))
            return false;  // CompareValue finds a NaN equal to every number: no order to key
        numbers.push_back(TQXSortKeys::OrderedDouble(number));
    }
    keys.SetIntegers(std::move(numbers));
    return true;
}

void TQXCsvDataProvider::ClearData()
{
    FData.clear();
    FFields.clear();
    FFieldTypes.clear();
    // FLoadedRows goes back to 0 together with the rows, so no block of kept lines is tied to rows
    // any more.
    FLoadedRows = 0;
}

int TQXCsvDataProvider::FirstDataLine() const
{
    // The line after the later of HeadLine and TypeLine; with both at -1 it is 0. It is widened to
    // 64 bits so that INT_MAX + 1 cannot overflow, then clamped back to int. Example: HeadLine 0
    // and TypeLine 1 give 2.
    const qint64 first = std::max<qint64>(0, qint64(std::max(FHeadLine, FTypeLine)) + 1);
    return int(std::min<qint64>(first, std::numeric_limits<int>::max()));
}

void TQXCsvDataProvider::LoadData(const QStringList &lines)
{
    const int count = int(lines.size());
    if (count == 0)
        return;
    if (FHeadLine >= 0 && FHeadLine < count) {
        const TQXCsvRow head = TQXCsvRow::Parse(lines[FHeadLine]);
        for (int i = 0; i < head.Count(); ++i)
            FFields << head.Cell(i);
    } else {
        const int n = TQXCsvRow::Parse(lines[0]).Count();
        for (int i = 1; i <= n; ++i)
            FFields << QStringLiteral("Field%1").arg(i);
    }
    // Every field starts as text; the type line overrides only the fields it has cells for.
    FFieldTypes.fill(ValueTypeText, FFields.size());
    if (FTypeLine > 0 && FTypeLine < count) {
        const TQXCsvRow types = TQXCsvRow::Parse(lines[FTypeLine]);
        for (int i = 0; i < std::min(types.Count(), int(FFields.size())); ++i)
            FFieldTypes[i] = TypeOfCode(types.CellView(i));
    }
    const int first = FirstDataLine();
    const int available = std::max(0, count - first);
    const int limit = GetDesigning() ? 10 : FMaxLoadRows > 0 ? FMaxLoadRows : available;
    const int taken = std::min(available, limit);
    FData.reserve(std::size_t(taken));
    for (int i = first; i < first + taken; ++i) {
        FData.push_back(TQXCsvRow::Parse(lines[i]));
        FData.back().Origin = i;
    }
    FLoadedRows = taken;
}

QString TQXCsvDataProvider::SaveData()
{
    // Works on the kept lines in place and replaces them with the merged result, so a later save
    // merges against this save's output.
    QStringList &lines = FileData();
    const int first = FirstDataLine();
    // Rows below a header or type line that lies past the end of the file: empty lines lead up
    // to the first data line, so the rows read back as rows.
    if (!FData.empty() && first > lines.size()) {
        if (first - lines.size() > kMaxPadding)
            throw Exception(QStringLiteral("The first data line %1 lies far beyond the end of the file").arg(first));
        while (lines.size() < first)
            lines << QString();
    }
    const int blockEnd = std::min(int(lines.size()), first + FLoadedRows);
    QStringList block;
    block.reserve(qsizetype(FData.size()));
    for (const TQXCsvRow &row : FData)
        block << (row.Origin >= first && row.Origin < blockEnd ? lines[row.Origin] : row.ToRecord());
    QStringList merged;
    merged.reserve(first + block.size() + (lines.size() - blockEnd));
    merged.append(lines.mid(0, first));
    merged.append(block);
    merged.append(lines.mid(blockEnd));
    lines = std::move(merged);
    // Each row's Origin now points at its new line, so a later save copies it again and
    // FLoadedRows covers exactly the block the rows fill.
    for (std::size_t i = 0; i < FData.size(); ++i)
        FData[i].Origin = first + int(i);
    FLoadedRows = int(FData.size());

    qsizetype size = 0;
    // Each line adds its length plus two for CR LF, so the text is allocated only once.
    for (const QString &line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

void TQXCsvDataProvider::SetHeadLine(int value)
{
    if (value == FHeadLine)
        return;
    FHeadLine = value;
    // A new head or type line changes where names, types and rows come from, hence the reload.
    ReloadIfLoaded();
}

void TQXCsvDataProvider::SetTypeLine(int value)
{
    if (value == FTypeLine)
        return;
    FTypeLine = value;
    ReloadIfLoaded();
}

void TQXCsvDataProvider::SetMaxLoadRows(int value)
{
    // Negative values are stored as 0, which means load every row.
    value = std::max(value, 0);
    if (value == FMaxLoadRows)
        return;
    FMaxLoadRows = value;
    ReloadIfLoaded();
}

} // namespace QXGrids
