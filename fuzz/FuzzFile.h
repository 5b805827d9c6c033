#pragma once

// A scratch file for fuzz targets that feed their input through a provider's file loading.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace QXFuzz {

// The path of `name` in a temporary folder that lives for the process, on tmpfs when there is
// one: every save syncs the file to disk, which would otherwise bound a run to a few dozen
// inputs a second.
inline QString ScratchFile(const QString &name)
{
    static QTemporaryDir dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        return QDir(shm).exists() ? QTemporaryDir(shm + QStringLiteral("/qxgrids_fuzz-XXXXXX")) : QTemporaryDir();
    }();
    return dir.filePath(name);
}

// Replaces the file's content with the bytes; false when it cannot be written.
inline bool WriteFile(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

} // namespace QXFuzz
