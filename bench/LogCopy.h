#pragma once

// A bench case's fresh copy of a generated log. The copy's write-ahead files
// go first: a run that was killed leaves them beside the copy, and the next
// open would apply them to the new copy and find the log damaged.
#include "Checks.h"

#include <QFile>
#include <QLatin1String>
#include <QString>

#include <cstdio>

#include <unistd.h>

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

// A fresh copy put on disk before the case's clock starts: the kernel's
// write of a large copy, left pending, falls on the case's first writes and
// commit (a 720 MB log's copy made the commit of a LoTW report at a million
// QSOs twice as slow), and the first sync of what works on the copy would
// write the whole copy.
inline void freshCopyOnDisk(const QString& cached, const QString& work) {
    freshCopy(cached, work);
    QFile copied(work);
    if (copied.open(QIODevice::ReadWrite))
        ::fsync(copied.handle());
}

} // namespace benchlog
