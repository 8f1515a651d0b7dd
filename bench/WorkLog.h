#pragma once

// The log a bench case works on: a fresh copy of the generated log (its
// write-ahead files removed first) with the QSO indexes the program adds,
// and that copy made the program's open log, with one award's new progress
// table shown where the program shows it.
#include "LogCopy.h"
#include "awards/window/AwardProgressDisplays.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOIndexes.h"
#include "platform/dao/Database.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <functional>

namespace benchlog {

// prepare, when given, works on the copy before it opens.
inline dao::Database openWorkCopy(const QString& cached, const QString& work,
                                  const std::function<void(const QString&)>& prepare = {}) {
    benchlog::freshCopy(cached, work);
    if (prepare)
        prepare(work);
    dao::Database db = dao::Engine::instance().openDatabase(work);
    CorvelModule::AddMissingQSOIndexes(db);
    return db;
}

inline void makeProgramLog(dao::Database& db) {
    CorvelModule::SetLogDatabase(db);
    CorvelModule::SetLogOpen(true);
}

// The program's log closed again: the display's recordset, the award
// displays, the open log and the database, each step on its own (a failure
// is printed, and the next step still runs).
inline void closeProgramLog(dao::Database& db) {
    for (void (*step)() : {+[] { CorvelModule::CloseQuietly(CorvelModule::LogDisplayRecordset()); },
                           +[] { AwardDisplays::ResetAwardDisplayState(); }, +[] { CorvelModule::SetLogOpen(false); },
                           +[] { CorvelModule::ResetOpenLog(); }})
        try {
            step();
        } catch (const std::exception& e) {
            std::printf("   (closing: %s)\n", e.what());
        }
    try {
        if (db.isOpen())
            db.close();
    } catch (const std::exception&) {
    }
}

// The work copy made the program's log with a new progress table of the
// award (made by `create`, its key indexes added) as the award's progress
// recordset, sorted by `sortField`.
inline dao::Database openAwardLog(const QString& cached, const QString& work, void (*create)(dao::Database&),
                                  const QString& table, const QString& sortField, AwardDisplays::Award award) {
    dao::Database db = openWorkCopy(cached, work);
    create(db);
    CorvelModule::AddMissingAwardKeyIndexes(db);
    makeProgramLog(db);
    dao::Recordset progress = db.openRecordset(table);
    progress.setSort(sortField);
    AwardDisplays::SetProgressRecordset(award, progress);
    return db;
}

} // namespace benchlog
