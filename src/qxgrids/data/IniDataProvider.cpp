/*
 * Turns the kept lines of an INI file into rows of Section, Key and Value, and merges edits back
 * into those lines. LoadData walks the lines while tracking the current section, records each key
 * with its line index and flags that line in FEntryLines. SetData, UpdateRow and InsertRow
 * validate text through Checked, store it (SetData and UpdateRow through Assign), notify listeners
 * and then call AfterChange. SaveData rebuilds the kept lines around the entries, replaces them,
 * and renumbers each entry's Line and the flags, so a later save starts from the new layout.
 */
#include "IniDataProvider.h"
#include "RowRemoval_p.h"

#include <qxgrids/common/Exceptions.h>

#include <QHash>

#include <algorithm>

namespace QXGrids {

namespace {

const char *const kFieldNames[] = {"Section", "Key", "Value"};

[[noreturn, gnu::cold]] void OutOfRange()
{
    throw EArgumentOutOfRangeException(QStringLiteral("Argument out of range"));
}

// "[name]" (trimmed) starts a section.
bool IsSectionLine(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    // The line is trimmed first, so "  [ Main ]  " gives the name "Main"; a lone "[" is not a
    // section, but "[]" is one named "".
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool IsCommentLine(const QString &trimmed)
{
    // The caller passes trimmed text, so only the first non-blank character counts.
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// Written entries carry no blanks around "=", for example "Port=80".
QString EntryLine(const QString &key, const QString &value) { return key + u'=' + value; }

} // namespace

TQXIniDataProvider::TQXIniDataProvider(QObject *owner) : TQXFileDataProvider(owner) {}

TQXIniDataProvider::~TQXIniDataProvider()
{
    Dispose();
    BeginDestroy();
}

QStringList TQXIniDataProvider::GetFieldNames() const
{
    return {QString::fromLatin1(kFieldNames[0]), QString::fromLatin1(kFieldNames[1]),
            QString::fromLatin1(kFieldNames[2])};
}

QString TQXIniDataProvider::GetFieldName(int field) const
{
    CheckField(field);
    return QString::fromLatin1(kFieldNames[field]);
}

int TQXIniDataProvider::GetFieldIndex(const QString &fieldName) const
{
    for (int i = 0; i < 3; ++i)
        if (fieldName.compare(QLatin1String(kFieldNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TQXIniDataProvider::CheckRow(int row) const
{
    // The unsigned cast makes a negative row fail the same single comparison.
    if (unsigned(row) >= unsigned(FEntries.size()))
        OutOfRange();
}

void TQXIniDataProvider::CheckField(int field)
{
    if (unsigned(field) >= 3u)
        OutOfRange();
}

QString TQXIniDataProvider::Checked(int field, const TQXValue &value)
{
    // A null value is rejected as a failed conversion rather than stored as empty text.
    if (value.IsNull())
        throw EVariantError::CastError(TQXValue::KindName(TQXValueKind::Null), TQXValue::KindName(TQXValueKind::String));
    // Text is trimmed because loading trims both sides, so the stored text matches what a reload
    // would give.
    const QString text = value.AsString().trimmed();
    if (text.contains(u'\r') || text.contains(u'\n'))
        throw EArgumentException(QStringLiteral("An INI file cannot hold a line break in a %1")
                                     .arg(QLatin1String(kFieldNames[field])));
    // A key with "=" would split at a different point on reload, and one starting with "[", ";" or
    // "#" could read back as a section or a comment. A value may contain "=" because loading
    // splits at the first one.
    if (field == 1 && (text.contains(u'=') || text.startsWith(u'[') || IsCommentLine(text)))
        throw EArgumentException(QStringLiteral("Invalid INI key: ") + text);
    return text;
}

void TQXIniDataProvider::Assign(Entry &entry, int field, const QString &text)
{
    // Unchanged text leaves Changed alone, so the entry is still written as its original line,
    // formatting included.
    if (entry.Field(field) == text)
        return;
    // Changing the section detaches the entry from its old line. SaveData then drops that line and
    // queues the entry under the new section.
    if (field == 0)
        entry.Line = -1;  // moves to its new section when saved
    entry.Field(field) = text;
    entry.Changed = true;
}

TQXValue TQXIniDataProvider::GetData(int row, int field) const
{
    CheckRow(row);
    CheckField(field);
    return TQXValue(FEntries[std::size_t(row)].Field(field));
}

TQXValueList TQXIniDataProvider::GetRow(int row) const
{
    CheckRow(row);
    const Entry &e = FEntries[std::size_t(row)];
    return {TQXValue(e.Section), TQXValue(e.Key), TQXValue(e.Value)};
}

void TQXIniDataProvider::SetData(int row, int field, const TQXValue &value)
{
    CheckRow(row);
    CheckField(field);
    Assign(FEntries[std::size_t(row)], field, Checked(field, value));
    DoValueChanged(row, field);
    AfterChange();
}

void TQXIniDataProvider::UpdateRow(int row, const TQXValueList &values)
{
    CheckRow(row);
    // Only the first three values count; a shorter list leaves the remaining fields as they were.
    const int n = std::min(int(values.size()), 3);
    QStringList texts;
    // Every value is checked before any is assigned, so one rejected value leaves the whole row
    // unchanged.
    for (int i = 0; i < n; ++i)
        texts << Checked(i, values[i]);
    for (int i = 0; i < n; ++i)
        Assign(FEntries[std::size_t(row)], i, texts[i]);
    DoRowUpdated(row);
    AfterChange();
}

void TQXIniDataProvider::InsertRow(int row, const TQXValueList &values)
{
    // row == GetRowCount() appends.
    if (row < 0 || row > GetRowCount())
        OutOfRange();
    Entry entry;
    // The new entry keeps Line -1, so SaveData places it after the last key of its section.
    for (int i = 0; i < std::min(int(values.size()), 3); ++i)
        entry.Field(i) = Checked(i, values[i]);
    entry.Changed = true;
    FEntries.insert(FEntries.begin() + row, std::move(entry));
    DoRowInserted(row);
    AfterChange();
}

void TQXIniDataProvider::RemoveRow(int row)
{
    // An out-of-range row is ignored silently, unlike SetData, which throws.
    if (row < 0 || row >= GetRowCount())
        return;
    FEntries.erase(FEntries.begin() + row);
    DoRowRemoved(row);
    AfterChange();
}

void TQXIniDataProvider::RemoveRows(const QList<int> &rows)
{
    // When RemoveListedRows reports false, listeners are not told and AfterChange does not run.
    if (!RemoveListedRows(FEntries, rows, [](int) {}))
        return;
    DoRowsRemoved(rows);
    AfterChange();
}

void TQXIniDataProvider::ClearData()
{
    FEntries.clear();
    FEntryLines.clear();
}

void TQXIniDataProvider::LoadData(const QStringList &lines)
{
    // One flag per kept line, all false until a key is found on that line.
    FEntryLines.assign(std::size_t(lines.size()), false);
    QString section;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString trimmed = line.trimmed();
        // When a section line is found, IsSectionLine updates section for the keys that follow;
        // keys before the first header keep the section "".
        if (trimmed.isEmpty() || IsCommentLine(trimmed) || IsSectionLine(line, &section))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // A line with no "=", or with nothing before it such as "=x", stays a kept line but does
        // not become a row.
        const QString key = eq < 0 ? QString() : line.left(eq).trimmed();
        if (key.isEmpty())
            continue;
        // The value is everything after the first "=", so "a=b=c" gives key "a" and value "b=c".
        FEntries.push_back(Entry{section, key, line.mid(eq + 1).trimmed(), i, false});
        FEntryLines[std::size_t(i)] = true;
    }
}

QString TQXIniDataProvider::SaveData()
{
    // A value without a key cannot be written, so the save fails before the kept lines change.
    // Rows with neither a key nor a value are skipped later.
    for (const Entry &e : FEntries)
        if (e.Key.isEmpty() && !e.Value.isEmpty())
            throw Exception(QStringLiteral("The INI value \"%1\" has no key").arg(e.Value));
    QStringList &lines = FileData();
    // Keeps one flag per kept line even if the lines grew since the flags were built.
    FEntryLines.resize(std::size_t(lines.size()), false);

    std::vector<int> owner(std::size_t(lines.size()), -1);  // kept line -> entry written in it
    QHash<QString, QList<int>> pending;                        // entries to add, by section
    QStringList pendingSections;                               // in order of first appearance
    for (int r = 0; r < int(FEntries.size()); ++r) {
        const Entry &e = FEntries[std::size_t(r)];
        // An entry keeps its line only while that line is still flagged as a key; otherwise, if it
        // has a key, it is queued under its section.
        if (e.Line >= 0 && e.Line < lines.size() && FEntryLines[std::size_t(e.Line)]) {
            owner[std::size_t(e.Line)] = r;
        } else if (!e.Key.isEmpty()) {
            if (!pending.contains(e.Section))
                pendingSections << e.Section;
            pending[e.Section] << r;
        }
    }

    QStringList out;
    std::vector<int> newLine(FEntries.size(), -1);
    // Each queued key is inserted at `at`, which then advances, so a section's new keys stay in
    // row order. take() empties the queue, so a section is written only once.
    const auto addPending = [&](const QString &section, qsizetype at) {
        const QList<int> rows = pending.take(section);
        for (int r : rows) {
            const Entry &e = FEntries[std::size_t(r)];
            out.insert(at, EntryLine(e.Key, e.Value));
            newLine[std::size_t(r)] = int(at++);
        }
    };
    QString section;
    qsizetype insertAt = 0;  // after the current section's last key (or its header)
    for (int i = 0; i < lines.size(); ++i) {
        if (FEntryLines[std::size_t(i)]) {
            const int r = owner[std::size_t(i)];
            if (r < 0)
                continue;  // removed, or moved to another section
            const Entry &e = FEntries[std::size_t(r)];
            // An unchanged key is copied verbatim; an edited one is rewritten as key=value in the
            // same place.
            out << (e.Changed ? EntryLine(e.Key, e.Value) : lines[i]);
            newLine[std::size_t(r)] = int(out.size() - 1);
            insertAt = out.size();
            continue;
        }
        QString name;
        if (IsSectionLine(lines[i], &name)) {
            // Before switching sections, the keys queued for the section that just ended go after
            // its last kept key, or straight after its header if it kept none.
            addPending(section, insertAt);
            section = name;
            out << lines[i];
            insertAt = out.size();
            continue;
        }
        // Blank, comment and other lines are copied without moving insertAt, so new keys go before
        // a section's trailing comments.
        out << lines[i];
    }
    // This handles the last section, or section "" when the file has no headers. Section "" is
    // always handled here or at the first header, so it never gets a "[]" line below.
    addPending(section, insertAt);
    for (const QString &missing : pendingSections) {
        // Sections that exist in the file were already emptied from pending; only missing ones are
        // appended, in order of first appearance.
        if (!pending.contains(missing))
            continue;
        out << QLatin1Char('[') + missing + QLatin1Char(']');
        addPending(missing, out.size());
    }

    lines = out;
    // Flags and entry lines are rebuilt for the new text, so a second save without a reload treats
    // the written keys as kept lines.
    FEntryLines.assign(std::size_t(lines.size()), false);
    for (std::size_t r = 0; r < FEntries.size(); ++r) {
        FEntries[r].Line = newLine[r];
        FEntries[r].Changed = newLine[r] < 0;  // not written yet: keep it as new
        if (newLine[r] >= 0)
            FEntryLines[std::size_t(newLine[r])] = true;
    }
    QString text;
    for (const QString &line : lines) {
        // Every line, the last one included, ends with CR LF; on reload the final break adds no
        // line.
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

} // namespace QXGrids
