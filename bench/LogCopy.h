#pragma once

// A bench case's fresh copy of a generated log. The copy's write-ahead files
// go first: a run that was killed leaves them beside the copy, and the next
// open would apply them to the new copy and find the log damaged.
#include <QFile>
#include <QLatin1String>
#include <QString>

namespace benchlog {

inline void removeLogFiles(const QString& path) {
    for (const char* side : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(side));
}

inline bool freshCopy(const QString& cached, const QString& work) {
    removeLogFiles(work);
    return QFile::copy(cached, work);
}

} // namespace benchlog
