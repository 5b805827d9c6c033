/*
 * Reads a text file into rows and writes them back. Load reads the bytes, decodes them with the
 * configured TQXTextCodec, splits them into lines, hands them to LoadData and announces one reset;
 * Save encodes the text from SaveData and replaces the file through a temporary copy. Property
 * setters reload when the file or its encoding changes, and AfterChange saves when automatic
 * saving is on. While designing, a design-time data file that exists takes the place of the file
 * name for loading, and saving is skipped.
 */
#include "FileDataProvider.h"

#include <qxgrids/common/Exceptions.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace QXGrids {

// --- Text codec ----------------------------------------------------------------------------

namespace {

// Stripped from the start of decoded text so that a file written with a byte-order mark yields the
// same first line as one without.
constexpr char16_t kByteOrderMark = 0xFEFF;

// Both the default encoding and ANSI without a code page use the system's locale codec instead of
// a codec looked up by name.
bool UsesLocale(const TQXTextCodec &codec)
{
    return codec.Encoding == EncodingDefault || (codec.Encoding == EncodingANSI && codec.AnsiCodePage.isEmpty());
}

// Keeps a leading byte-order mark as U+FEFF (dropped by the caller) and reports incomplete
// sequences at the end as errors.
constexpr auto kFlags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

} // namespace

// The name is passed to the Qt converters and used in messages; an ANSI code page goes through as
// given, so a name Qt does not know fails later as "Unknown encoding". For the locale cases
// "Locale" appears only in messages, since those paths use the system codec.
QString TQXTextCodec::Name() const
{
    switch (Encoding) {
    case EncodingANSI: return AnsiCodePage.isEmpty() ? QStringLiteral("Locale") : AnsiCodePage;
    case EncodingASCII: return QStringLiteral("US-ASCII");
    case EncodingBigEndianUnicode: return QStringLiteral("UTF-16BE");
    case EncodingDefault: return QStringLiteral("Locale");
    case EncodingUnicode: return QStringLiteral("UTF-16LE");
    case EncodingUTF7: return QStringLiteral("UTF-7");
    case EncodingUTF8: return QStringLiteral("UTF-8");
    }
    return QString();
}

QString TQXTextCodec::Decode(const QByteArray &bytes, const QString &filePath) const
{
    const auto invalid = [&] {
        return Exception(QStringLiteral("The file %1 is not valid %2 text").arg(filePath, Name()));
    };
    // ASCII is checked by hand: any byte of 0x80 or more fails, and the rest map one to one
    // through Latin-1.
    if (Encoding == EncodingASCII) {
        for (char c : bytes)
            if (uchar(c) >= 0x80)
                throw invalid();
        return QString::fromLatin1(bytes);
    }
    // The decoder takes a trailing odd byte of UTF-16 for an incomplete unit, not an error.
    if (Name().startsWith(QLatin1String("UTF-16"), Qt::CaseInsensitive) && bytes.size() % 2 != 0)
        throw invalid();
    // Any name other than the locale cases is looked up, so an unknown code page yields an invalid
    // decoder and the error below.
    QStringDecoder decoder = UsesLocale(*this) ? QStringDecoder(QStringConverter::System, kFlags)
                                               : QStringDecoder(Name().toLatin1().constData(), kFlags);
    if (!decoder.isValid())
        throw Exception(QStringLiteral("Unknown encoding: %1").arg(Name()));
    // One stateless call over the whole file, so an incomplete sequence at the end sets the error
    // flag and the file is refused.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw invalid();
    // ConvertInitialBom keeps the mark in the text; it is removed here once.
    if (text.startsWith(QChar(kByteOrderMark)))
        text.remove(0, 1);
    return text;
}

// Mirrors Decode: ASCII is checked by hand, and any other encoding raises when the encoder reports
// an error, before Save touches the file.
QByteArray TQXTextCodec::Encode(const QString &text) const
{
    const auto unrepresentable = [&] {
        return Exception(QStringLiteral("The text cannot be written as %1: it holds characters that encoding lacks")
                             .arg(Name()));
    };
    if (Encoding == EncodingASCII) {
        for (QChar c : text)
            if (c.unicode() >= 0x80)
                throw unrepresentable();
        return text.toLatin1();
    }
    QStringEncoder encoder = UsesLocale(*this) ? QStringEncoder(QStringConverter::System, QStringConverter::Flag::Stateless)
                                               : QStringEncoder(Name().toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        throw Exception(QStringLiteral("Unknown encoding: %1").arg(Name()));
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        throw unrepresentable();
    return bytes;
}

// --- File provider -------------------------------------------------------------------------

QByteArray ReadDataFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got even when reading fails part way, so the error state is
    // checked to avoid loading a truncated file.
    if (file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
    return bytes;
}

void WriteDataFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes a temporary file beside the target and renames it over the target only
    // on commit. Its commit does not notice a final flush that failed (the disk filled up, a
    // file size limit), so every write and the flush are checked here first; on any failure
    // the temporary is discarded and the target stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
    // A short write, a failed flush or any recorded error all count as failure.
    const bool written = file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError;
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        file.commit();  // cancelled: removes the temporary
        throw Exception(QStringLiteral("Cannot write file \"%1\". %2").arg(path, reason));
    }
    // Only here is the target replaced; a failed commit raises with the error QSaveFile reports.
    if (!file.commit())
        throw Exception(QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString()));
}

TQXFileDataProvider::TQXFileDataProvider(QObject *owner) : TQXGridDataProvider(owner) {}

// The design-time file wins only while designing and only if it exists; otherwise the file name is
// used, which may be empty.
QString TQXFileDataProvider::OwnFilePath() const
{
    if (FDesigning && !FDesignDataFile.isEmpty() && QFileInfo::exists(FDesignDataFile))
        return FDesignDataFile;
    return FFileName;
}

// Splits on CR, LF and CRLF, a CRLF pair counting as one break; a final break adds no empty line,
// but blank lines in between are kept. Example: "a\r\nb\n\nc" gives "a", "b", "", "c", and "a\n"
// gives just "a".
QStringList TQXFileDataProvider::SplitLines(QStringView text) const
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.sliced(start, i - start).toString();
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.sliced(start).toString();
    return lines;
}

// An empty argument loads the provider's own file; a missing file is ignored while designing and
// raises otherwise, and a call during loading or destruction does nothing.
void TQXFileDataProvider::Load(const QString &filePath)
{
    if (FDestroying || IsLoading())
        return;
    const QString path = filePath.isEmpty() ? OwnFilePath() : filePath;
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        if (FDesigning)
            return;
        throw Exception(QStringLiteral("File is not exists: ") + path);
    }
    // FLoaded stays false until the new content is complete, so after a failed load Save and
    // ReloadIfLoaded do nothing.
    ClearData();
    FFileData.clear();
    FLoaded = false;
    try {
        FFileData = SplitLines(FCodec.Decode(ReadDataFile(path), path));
        LoadData(FFileData);
    } catch (...) {
        // Nothing half-read stays; listeners drop the rows they knew.
        ClearData();
        FFileData.clear();
        DoReset();
        throw;
    }
    // The raw lines are kept only if PreserveData asks for them; otherwise they are dropped once
    // LoadData has built the rows.
    if (!PreserveData())
        FFileData.clear();
    FLoaded = true;
    DoReset();
}

// Writes only a loaded provider that has a file name and is not designing, and only to a file that
// still exists; the whole text must encode before the file is replaced.
void TQXFileDataProvider::Save()
{
    if (FDestroying || !FLoaded || FFileName.isEmpty() || FDesigning)
        return;
    if (!QFileInfo::exists(FFileName))
        throw Exception(QStringLiteral("File is not exists: ") + FFileName);
    WriteDataFile(FFileName, FCodec.Encode(SaveData()));
}

// Saves after a change when automatic saving is on; errors from Save reach the caller.
void TQXFileDataProvider::AfterChange()
{
    if (FAutoSave)
        Save();
}

// Re-reads with the current settings only when content came from a file; an unloaded provider
// waits for an explicit or automatic load.
void TQXFileDataProvider::ReloadIfLoaded()
{
    if (FLoaded)
        Load();
}

// Loads when auto-loading or designing; because Load returns while IsLoading is true, setters that
// run during loading do not read the file.
void TQXFileDataProvider::Loaded()
{
    TQXGridDataProvider::Loaded();
    if (FAutoLoad || FDesigning)
        Load();
}

// A new name is read at once when auto-loading or designing; otherwise the old content stays until
// Load is called.
void TQXFileDataProvider::SetFileName(const QString &value)
{
    if (value == FFileName)
        return;
    FFileName = value;
    if (FAutoLoad || FDesigning)
        Load();
}

// A new encoding re-decodes the file, but only if it was loaded.
void TQXFileDataProvider::SetEncoding(TQXFileEncoding value)
{
    if (value == FCodec.Encoding)
        return;
    FCodec.Encoding = value;
    ReloadIfLoaded();
}

// The code page matters only for ANSI, so under any other encoding the change does not reload.
void TQXFileDataProvider::SetAnsiCodePage(const QString &value)
{
    if (value == FCodec.AnsiCodePage)
        return;
    FCodec.AnsiCodePage = value;
    if (FCodec.Encoding == EncodingANSI)
        ReloadIfLoaded();
}

// Switching auto-loading on loads right away; switching it off keeps the current content.
void TQXFileDataProvider::SetAutoLoad(bool value)
{
    if (value == FAutoLoad)
        return;
    FAutoLoad = value;
    if (value)
        Load();
}

// Only designing uses this file, so a change reloads only then.
void TQXFileDataProvider::SetDesignDataFile(const QString &value)
{
    if (value == FDesignDataFile)
        return;
    FDesignDataFile = value;
    if (FDesigning)
        Load();
}

} // namespace QXGrids
