#pragma once

// The log a bench case works on: a fresh copy of the generated log (its
// write-ahead files removed first) with the QSO indexes the program adds,
// and that copy made the program's open log.
#include "logdb/LogFile.h"
#include "logdb/QSOIndexes.h"
#include "platform/dao/Database.h"

#include <QFile>
#include <QString>

namespace benchlog {

inline dao::Database openWorkCopy(const QString& cached, const QString& work) {
    for (const char* side : {"", "-wal", "-shm"})
        QFile::remove(work + QLatin1String(side));
    QFile::copy(cached, work);
    dao::Database db = dao::Engine::instance().openDatabase(work);
    CorvelModule::AddMissingQSOIndexes(db);
    return db;
}

inline void makeProgramLog(dao::Database& db) {
    CorvelModule::SetLogDatabase(db);
    CorvelModule::SetLogOpen(true);
}

} // namespace benchlog
