#pragma once

#include "FileDataProvider.h"

#include <vector>

namespace QXGrids {

// ============================================================================================
// TQXIniDataProvider: the keys of an INI file, one row per key, with the text fields Section,
// Key and Value.
//
// Reading: "[name]" starts a section (keys before the first one have the section ""); a line
// "key=value" is a key, both sides trimmed; blank lines, lines starting with ";" or "#" and any
// other line are kept as they are. Saving writes every kept line back: an unchanged key as its
// original line, an edited key as "key=value" in its place, a removed key not at all; a new key,
// or one moved to another section, goes after the last key of its section (a section the file
// lacks is added at the end). Rows with neither key nor value are not written.
//
// Written texts are trimmed (the file cannot keep outer blanks) and checked: no line breaks
// anywhere, and a key must not contain "=" nor start with "[", ";" or "#".
// ============================================================================================
class TQXIniDataProvider : public TQXFileDataProvider {
    Q_OBJECT
public:
    explicit TQXIniDataProvider(QObject *owner = nullptr);
    ~TQXIniDataProvider() override;

    int GetRowCount() const override { return int(FEntries.size()); }
    int GetFieldCount() const override { return 3; }
    QStringList GetFieldNames() const override;
    QString GetFieldName(int field) const override;
    int GetFieldIndex(const QString &fieldName) const override;
    TQXGridDataRowState GetRowState(int) const override { return RowStateNone; }
    TQXValue GetData(int row, int field) const override;
    void SetData(int row, int field, const TQXValue &value) override;
    TQXValueList GetRow(int row) const override;
    void InsertRow(int row, const TQXValueList &values) override;
    void RemoveRow(int row) override;
    void RemoveRows(const QList<int> &rows) override;
    void UpdateRow(int row, const TQXValueList &values) override;

    void ClearData() override;
    void LoadData(const QStringList &lines) override;
    QString SaveData() override;

private:
    struct Entry {
        QString Section;
        QString Key;
        QString Value;
        int Line = -1;         // its kept line while it stays in its section, else -1
        bool Changed = false;  // written as key=value instead of its original line
        const QString &Field(int field) const { return field == 0 ? Section : field == 1 ? Key : Value; }
        QString &Field(int field) { return field == 0 ? Section : field == 1 ? Key : Value; }
    };

    void CheckRow(int row) const;
    static void CheckField(int field);
    static QString Checked(int field, const TQXValue &value);
    static void Assign(Entry &entry, int field, const QString &text);

    std::vector<Entry> FEntries;
    std::vector<bool> FEntryLines;  // which kept lines hold a key
};

} // namespace QXGrids
