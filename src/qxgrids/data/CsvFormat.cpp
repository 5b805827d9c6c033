#include "CsvFormat.h"

namespace QXGrids {

namespace {

constexpr char16_t kQuote = u'"';

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// Where the cell that starts at pos ends: past its closing quote when it is a well-formed
// quoted cell (quoted = true), else at the next comma, line break or the end.
qsizetype CellEnd(const char16_t *text, qsizetype n, qsizetype pos, bool &quoted)
{
    quoted = false;
    if (pos < n && text[pos] == kQuote) {
        qsizetype k = pos + 1;
        while (k < n) {
            if (text[k] != kQuote) {
                ++k;
                continue;
            }
            if (k + 1 < n && text[k + 1] == kQuote) {
                k += 2;
                continue;
            }
            break;  // a single quote: the closing candidate
        }
        if (k < n && (k + 1 == n || text[k + 1] == u',' || IsBreak(text[k + 1]))) {
            quoted = true;
            return k + 1;
        }
    }
    qsizetype k = pos;
    while (k < n && text[k] != u',' && !IsBreak(text[k]))
        ++k;
    return k;
}

// Scans the record that starts at pos, calling onCell(begin, end, quoted) for each cell, and
// returns where the record ends (at its line break or the end of the text).
template <class OnCell>
qsizetype ScanRecord(const char16_t *text, qsizetype n, qsizetype pos, OnCell &&onCell)
{
    if (pos >= n || IsBreak(text[pos]))
        return pos;  // an empty record has no cells
    for (;;) {
        bool quoted;
        const qsizetype end = CellEnd(text, n, pos, quoted);
        onCell(pos, end, quoted);
        if (end < n && text[end] == u',') {
            pos = end + 1;
            continue;
        }
        return end;
    }
}

} // namespace

QStringList SplitCsvRecords(QStringView view)
{
    QStringList records;
    const char16_t *text = view.utf16();
    const qsizetype n = view.size();
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype end = ScanRecord(text, n, pos, [](qsizetype, qsizetype, bool) {});
        records << view.sliced(pos, end - pos).toString();
        pos = end;
        if (pos < n && text[pos] == u'\r' && pos + 1 < n && text[pos + 1] == u'\n')
            pos += 2;
        else if (pos < n)
            pos += 1;
    }
    return records;
}

void AppendCsvCell(QString &out, QStringView cell)
{
    const bool quote = cell.startsWith(QChar(kQuote)) || cell.contains(u',') || cell.contains(u'\r') || cell.contains(u'\n');
    if (!quote) {
        out += cell;
        return;
    }
    out += QChar(kQuote);
    for (QChar c : cell) {
        if (c == QChar(kQuote))
            out += QChar(kQuote);
        out += c;
    }
    out += QChar(kQuote);
}

TQXCsvRow TQXCsvRow::Parse(const QString &record)
{
    TQXCsvRow row;
    const char16_t *text = reinterpret_cast<const char16_t *>(record.constData());
    const qsizetype n = record.size();
    bool anyQuoted = false;
    QVarLengthArray<qsizetype, 24> bounds;  // begin, end and quoted (0 or 1) per cell
    ScanRecord(text, n, 0, [&](qsizetype begin, qsizetype end, bool quoted) {
        bounds.append(begin);
        bounds.append(end);
        bounds.append(quoted);
        anyQuoted = anyQuoted || quoted;
    });
    if (!anyQuoted && (bounds.isEmpty() || bounds[bounds.size() - 2] == n)) {
        // Cells separated by single commas up to the end: share the record's text.
        row.FText = record;
        for (qsizetype i = 0; i < bounds.size(); i += 3)
            row.FStarts.append(bounds[i]);
        return row;
    }
    QStringList cells;
    for (qsizetype i = 0; i < bounds.size(); i += 3) {
        const qsizetype begin = bounds[i], end = bounds[i + 1];
        if (!bounds[i + 2]) {
            cells << record.sliced(begin, end - begin);
            continue;
        }
        QString cell = record.sliced(begin + 1, end - begin - 2);
        cell.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        cells << cell;
    }
    return FromCells(cells);
}

TQXCsvRow TQXCsvRow::FromCells(const QStringList &cells)
{
    TQXCsvRow row;
    for (const QString &cell : cells) {
        if (!row.FStarts.isEmpty())
            row.FText += u',';
        row.FStarts.append(row.FText.size());
        row.FText += cell;
    }
    return row;
}

QStringView TQXCsvRow::CellView(int index) const
{
    if (index < 0 || index >= Count())
        return QStringView();
    const qsizetype start = FStarts[index];
    return QStringView(FText).sliced(start, End(index) - start);
}

void TQXCsvRow::SetCell(int index, const QString &text)
{
    if (index < 0)
        return;
    while (Count() <= index) {
        if (!FStarts.isEmpty())
            FText += u',';
        FStarts.append(FText.size());
    }
    const qsizetype start = FStarts[index], end = End(index);
    const qsizetype delta = text.size() - (end - start);
    FText.replace(start, end - start, text);
    for (int i = index + 1; i < Count(); ++i)
        FStarts[i] += delta;
}

QString TQXCsvRow::ToRecord() const
{
    QString out;
    out.reserve(FText.size() + 2);
    for (int i = 0; i < Count(); ++i) {
        if (i > 0)
            out += u',';
        AppendCsvCell(out, CellView(i));
    }
    return out;
}

} // namespace QXGrids
