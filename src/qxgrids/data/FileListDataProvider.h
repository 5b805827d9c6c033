#pragma once

#include "DataProvider.h"

#include <vector>

namespace QXGrids {

// ============================================================================================
// TQXFileListDataProvider: the entries of Folder whose names match Pattern, read-only, with the
// fields Name (text), Size (numeric, bytes), Modified (date-time) and Directory (Boolean).
//
// Pattern holds wildcards separated by ";" ("*.csv;*.txt"); empty after trimming means "*".
// The list is read when Folder or Pattern changes (after loading ends, when set inside a
// loading bracket) and again on Refresh(), each time followed by one reset. Rows are sorted by
// name. Edits raise EInvalidOperation: the list shows the folder, it does not change it.
// ============================================================================================
class TQXFileListDataProvider : public TQXGridDataProvider {
    Q_OBJECT
    Q_PROPERTY(QString Folder READ GetFolder WRITE SetFolder)
    Q_PROPERTY(QString Pattern READ GetPattern WRITE SetPattern)
public:
    explicit TQXFileListDataProvider(QObject *owner = nullptr);
    ~TQXFileListDataProvider() override;

    // Reads the folder again; a folder that does not exist leaves no rows and raises
    // "Folder is not exists: " + Folder.
    void Refresh();

    QString GetFolder() const { return FFolder; }
    void SetFolder(const QString &value);
    QString GetPattern() const { return FPattern; }
    void SetPattern(const QString &value);

    int GetRowCount() const override { return int(FEntries.size()); }
    int GetFieldCount() const override { return 4; }
    QStringList GetFieldNames() const override;
    QString GetFieldName(int field) const override;
    int GetFieldIndex(const QString &fieldName) const override;
    TQXGridValueType GetValueType(int field) const override;
    TQXValue GetData(int row, int field) const override;
    void SetData(int row, int field, const TQXValue &value) override;
    TQXValueList GetRow(int row) const override;
    TQXGridDataRowState GetRowState(int) const override { return RowStateNone; }
    void InsertRow(int row, const TQXValueList &values) override;
    void RemoveRow(int row) override;
    void RemoveRows(const QList<int> &rows) override;
    void UpdateRow(int row, const TQXValueList &values) override;
    bool IsLocal() const override { return true; }
    bool CanUpdateField(int) const override { return false; }

protected:
    void Loaded() override;

private:
    struct Entry {
        QString Name;
        qint64 Size = 0;
        TQXDateTime Modified;
        bool Directory = false;
    };
    [[noreturn]] static void ReadOnlyError();

    QString FFolder;
    QString FPattern;
    std::vector<Entry> FEntries;
};

} // namespace QXGrids
