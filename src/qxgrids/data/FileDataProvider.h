#pragma once

#include "DataProvider.h"

#include <QByteArray>
#include <QStringList>

namespace QXGrids {

struct TQXFileEnums {
    Q_GADGET
public:
    // The text encoding of a data file.
    enum class TQXFileEncoding {
        EncodingANSI,              // the AnsiCodePage setting; empty means the locale's encoding
        EncodingASCII,             // 7-bit ASCII
        EncodingBigEndianUnicode,  // UTF-16 big-endian
        EncodingDefault,           // the locale's encoding
        EncodingUnicode,           // UTF-16 little-endian
        EncodingUTF7,
        EncodingUTF8
    };
    Q_ENUM(TQXFileEncoding)
};

using TQXFileEncoding = TQXFileEnums::TQXFileEncoding;
using enum TQXFileEnums::TQXFileEncoding;

// Text of a data file in one of the encodings. Decoding fails on any byte sequence that is not
// valid in the encoding, and encoding on any character it cannot represent, so that nothing is
// silently replaced and later written back. A byte-order mark at the start is dropped when
// reading; none is written.
struct TQXTextCodec {
    TQXFileEncoding Encoding = EncodingUTF8;
    QString AnsiCodePage;  // e.g. "CP949", "EUC-KR", "windows-1252"; empty: the locale's

    QString Name() const;
    QString Decode(const QByteArray &bytes, const QString &filePath) const;
    QByteArray Encode(const QString &text) const;
};

// The bytes of a data file; raises "Cannot open file ..." or "Cannot read file ..." with the
// system's reason.
QByteArray ReadDataFile(const QString &path);
// Replaces the file with the bytes, or raises "Cannot create file ..." / "Cannot write file ..."
// and leaves it exactly as it was, with no temporary file beside it.
void WriteDataFile(const QString &path, const QByteArray &bytes);

// ============================================================================================
// TQXFileDataProvider: a provider backed by a text file.
//
// Load reads the file, keeps its lines (the "kept lines") and hands them to LoadData; Save asks
// SaveData for the whole text and replaces the file atomically (a temporary file beside it,
// flushed, then renamed over it), so a failed save (the disk full included) raises and leaves
// the previous file intact. With AutoSave, a change whose save fails raises after the change was
// made and told: the rows keep it and the next Save writes it. A load that fails (missing file,
// unreadable, bytes invalid in the encoding) leaves the provider empty and not loaded, and
// listeners are told with a reset.
//
// Derived destructors call Dispose() and then BeginDestroy() first.
// ============================================================================================
class TQXFileDataProvider : public TQXGridDataProvider {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ GetFileName WRITE SetFileName)
    Q_PROPERTY(QXGrids::TQXFileEnums::TQXFileEncoding Encoding READ GetEncoding WRITE SetEncoding)
    Q_PROPERTY(QString AnsiCodePage READ GetAnsiCodePage WRITE SetAnsiCodePage)
    Q_PROPERTY(bool AutoLoad READ GetAutoLoad WRITE SetAutoLoad)
    Q_PROPERTY(bool AutoSave READ GetAutoSave WRITE SetAutoSave)
    Q_PROPERTY(bool ReadOnly READ GetReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString DesignDataFile READ GetDesignDataFile WRITE SetDesignDataFile)
    Q_PROPERTY(bool IsLoaded READ IsLoaded)
public:
    explicit TQXFileDataProvider(QObject *owner = nullptr);

    // Reads filePath, or the own file (FileName; at design time DesignDataFile when it exists).
    void Load(const QString &filePath = QString());
    // Writes the content back to FileName, which must exist; nothing when not loaded.
    void Save();
    bool IsLoaded() const { return FLoaded; }

    bool IsLocal() const override { return true; }
    bool CanUpdateRow(int) const override { return !FReadOnly; }
    bool CanAppendRow() const override { return !FReadOnly; }
    bool CanInsertRow(int) const override { return !FReadOnly; }
    bool CanDeleteRow(int) const override { return !FReadOnly; }
    bool CanUpdateField(int) const override { return !FReadOnly; }

    QString GetFileName() const { return FFileName; }
    void SetFileName(const QString &value);
    TQXFileEncoding GetEncoding() const { return FCodec.Encoding; }
    void SetEncoding(TQXFileEncoding value);
    QString GetAnsiCodePage() const { return FCodec.AnsiCodePage; }
    void SetAnsiCodePage(const QString &value);
    bool GetAutoLoad() const { return FAutoLoad; }
    void SetAutoLoad(bool value);
    bool GetAutoSave() const { return FAutoSave; }
    void SetAutoSave(bool value) { FAutoSave = value; }
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    QString GetDesignDataFile() const { return FDesignDataFile; }
    void SetDesignDataFile(const QString &value);
    bool GetDesigning() const { return FDesigning; }
    void SetDesigning(bool value) { FDesigning = value; }

    virtual void ClearData() = 0;                         // drop all rows and fields
    virtual void LoadData(const QStringList &lines) = 0;  // build fields and rows from the lines
    virtual QString SaveData() = 0;                       // the whole text to write

protected:
    void Loaded() override;
    // Whether the kept lines stay after a load (saving needs them).
    virtual bool PreserveData() const { return true; }
    // Splits the file's text into lines at CR LF, LF or CR; a final line break adds no line.
    virtual QStringList SplitLines(QStringView text) const;
    QStringList &FileData() { return FFileData; }
    // After a data operation has notified: saves when AutoSave is on.
    void AfterChange();
    void BeginDestroy() { FDestroying = true; }
    bool IsDestroying() const { return FDestroying; }
    void ReloadIfLoaded();

private:
    QString OwnFilePath() const;

    QStringList FFileData;  // the kept lines
    bool FLoaded = false;
    QString FFileName;
    TQXTextCodec FCodec;
    bool FAutoLoad = true;
    // Starts on: stored settings written by earlier versions rely on saving after each change.
    bool FAutoSave = true;
    bool FReadOnly = false;
    QString FDesignDataFile;
    bool FDesigning = false;
    bool FDestroying = false;
};

} // namespace QXGrids
