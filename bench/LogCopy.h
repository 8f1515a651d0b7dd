#pragma once

// A bench case's fresh copy of a generated log. The copy's write-ahead files
// go first: a run that was killed leaves them beside the copy, and the next
// open would apply them to the new copy and find the log damaged.
#include "Checks.h"

#include <QFile>
#include <QLatin1String>
#include <QString>

#include <cstdio>

namespace benchlog {

inline void removeLogFiles(const QString& path) {
    for (const char* side : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(side));
}

// A case cannot run without its copy: a copy that fails (a full disk) ends
// the bench with the reason.
inline void freshCopy(const QString& cached, const QString& work) {
    removeLogFiles(work);
    QFile from(cached);
    if (!from.copy(work)) {
        std::printf("FAILED: the copy of %s to %s: %s\n", qPrintable(cached), qPrintable(work),
                    qPrintable(from.errorString()));
        benchcheck::stop(1);
    }
}

} // namespace benchlog
