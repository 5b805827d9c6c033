/*
 * Lists a folder's entries as read-only grid rows with four fixed fields. Refresh clears FEntries,
 * reads the folder through QDir with the semicolon-separated Pattern as filters, keeps a snapshot
 * of each entry, then sends one reset. SetFolder and SetPattern call Refresh unless the provider
 * is loading; in that case Loaded calls it once loading ends. The field getters read from
 * kFieldNames and the snapshot, and every edit method throws through ReadOnlyError.
 */
#include "FileListDataProvider.h"

#include <qxgrids/common/Exceptions.h>

#include <QDir>

namespace QXGrids {

namespace {

// Listed in field-index order: 0 Name, 1 Size, 2 Modified, 3 Directory. GetFieldName,
// GetFieldIndex, GetValueType and GetData all depend on this order.
const char *const kFieldNames[] = {"Name", "Size", "Modified", "Directory"};

} // namespace

TQXFileListDataProvider::TQXFileListDataProvider(QObject *owner) : TQXGridDataProvider(owner) {}

TQXFileListDataProvider::~TQXFileListDataProvider() { Dispose(); }

void TQXFileListDataProvider::ReadOnlyError()
{
    throw EInvalidOperation(QStringLiteral("The file list is read-only"));
}

void TQXFileListDataProvider::Refresh()
{
    // Old entries go first, so an empty or missing folder leaves no rows.
    FEntries.clear();
    // An empty Folder is not an error: it gives zero rows and still one reset.
    if (FFolder.isEmpty()) {
        DoReset();
        return;
    }
    const QDir dir(FFolder);
    if (!dir.exists()) {
        // The reset comes before the throw, so listeners see the emptied list even though the
        // caller gets an exception.
        DoReset();
        throw Exception(QStringLiteral("Folder is not exists: ") + FFolder);
    }
    QStringList filters;
    // Parts are trimmed and blank ones are dropped. For example, " *.csv ; ;*.txt" gives the
    // filters "*.csv" and "*.txt".
    for (const QString &part : FPattern.split(u';'))
        if (!part.trimmed().isEmpty())
            filters << part.trimmed();
    if (filters.isEmpty())
        filters << QStringLiteral("*");
    const QFileInfoList infos =
        dir.entryInfoList(filters, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    FEntries.reserve(std::size_t(infos.size()));
    for (const QFileInfo &info : infos) {
        // A file system that keeps no modification time gives day 0 rather than failing the list.
        const QDateTime modified = info.lastModified();
        // A directory's size is stored as 0 rather than whatever the file system reports for it.
        FEntries.push_back(Entry{info.fileName(), info.isDir() ? 0 : info.size(),
                                 modified.isValid() ? TQXDateTime::FromQDateTime(modified) : TQXDateTime(0),
                                 info.isDir()});
    }
    DoReset();
}

void TQXFileListDataProvider::Loaded()
{
    TQXGridDataProvider::Loaded();
    // The folder is read only after the base class has finished loading, so the final Folder and
    // Pattern are used together.
    Refresh();
}

void TQXFileListDataProvider::SetFolder(const QString &value)
{
    if (value == FFolder)
        return;
    FFolder = value;
    // Inside a loading bracket, reading waits for Loaded, so setting both Folder and Pattern reads
    // the folder once.
    if (!IsLoading())
        Refresh();
}

void TQXFileListDataProvider::SetPattern(const QString &value)
{
    if (value == FPattern)
        return;
    FPattern = value;
    if (!IsLoading())
        Refresh();
}

QStringList TQXFileListDataProvider::GetFieldNames() const
{
    QStringList names;
    for (const char *name : kFieldNames)
        names << QString::fromLatin1(name);
    return names;
}

QString TQXFileListDataProvider::GetFieldName(int field) const
{
    // An out-of-range field gives an empty name instead of throwing, unlike GetData.
    return field >= 0 && field < 4 ? QString::fromLatin1(kFieldNames[field]) : QString();
}

int TQXFileListDataProvider::GetFieldIndex(const QString &fieldName) const
{
    // The match ignores case: "size" gives 1.
    for (int i = 0; i < 4; ++i)
        if (fieldName.compare(QLatin1String(kFieldNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TQXGridValueType TQXFileListDataProvider::GetValueType(int field) const
{
    switch (field) {
    case 1: return ValueTypeNumeric;
    case 2: return ValueTypeDateTime;
    case 3: return ValueTypeBool;
    default: return ValueTypeText;
    }
}

TQXValue TQXFileListDataProvider::GetData(int row, int field) const
{
    // The unsigned casts turn a negative index into a huge one, so one comparison checks both
    // bounds; row -1 fails like row 4 billion.
    if (unsigned(row) >= unsigned(FEntries.size()) || unsigned(field) >= 4u)
        throw EArgumentOutOfRangeException(QStringLiteral("Argument out of range"));
    const Entry &e = FEntries[std::size_t(row)];
    switch (field) {
    case 0: return TQXValue(e.Name);
    case 1: return TQXValue(e.Size);
    case 2: return TQXValue(e.Modified);
    default: return TQXValue(e.Directory);
    }
}

TQXValueList TQXFileListDataProvider::GetRow(int row) const
{
    TQXValueList values;
    // Each GetData call checks the row again, so an invalid row throws at field 0 before anything
    // is appended.
    for (int field = 0; field < 4; ++field)
        values.append(GetData(row, field));
    return values;
}

// Every edit throws before touching the entries or notifying anyone.
void TQXFileListDataProvider::SetData(int, int, const TQXValue &) { ReadOnlyError(); }
void TQXFileListDataProvider::InsertRow(int, const TQXValueList &) { ReadOnlyError(); }
void TQXFileListDataProvider::RemoveRow(int) { ReadOnlyError(); }
void TQXFileListDataProvider::RemoveRows(const QList<int> &) { ReadOnlyError(); }
void TQXFileListDataProvider::UpdateRow(int, const TQXValueList &) { ReadOnlyError(); }

} // namespace QXGrids
