#pragma once

// A log made by the program's own new-log routine and filled with generated
// QSOs, for the benches that time the program on logs of every size.
#include "Checks.h"
#include "LogGenerator.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"

#include <QFile>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace lpdgen {

// What a bench on a log sets up as the program's start-up does: the US
// English locale and the definitions of the log's tables.
inline void initializeLogDefinitions() {
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    CorvelModule::InitializeQSOTableDefinitions();
    CorvelModule::InitializeQTHTableDefinitions();
    CorvelModule::InitializeSettingsTableDefinitions();
    ProgressTableDefinitions::Initialize();
}

// Builds the log at path + ".building" with n generated QSOs (with the award
// items asked), lets more add what the bench needs (it may hand the log to
// the program), then puts it at path. Ends the bench when the new-log
// routine fails, with the error log's text.
inline void makeProgramLog(const QString& path, int n, const std::function<void(dao::Database&)>& more = {},
                           const AwardItems& award = {}) {
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    if (!CorvelModule::CreateLog(building)) {
        QFile errors(Common::ErrorLogPathname());
        errors.open(QIODevice::ReadOnly);
        std::fprintf(stderr, "the new-log routine failed for %s:\n%s\n", qPrintable(building),
                     errors.readAll().constData());
        benchcheck::stop(1);
    }
    {
        dao::Database db = dao::Engine::instance().openDatabase(building);
        // (What more adds is held too: a recompute changes every row.)
        const BuildCache cache(db, std::max(n, 100000));
        if (n > 0)
            fill(db, n, 0, false, award);
        if (more)
            more(db);
        if (db.isOpen()) // (a log opened by the program is closed by its reset)
            db.close();
    }
    QFile::rename(building, path);
}

// Edits every QSO of the log in turn: edit sets what the bench needs on the
// row (i counts the rows from 0), then the row is saved with its dates as
// every save leaves them (4000-01-01 for "no date"). In one transaction (a
// log's build, under its BuildCache), or committed every perCommit rows (a
// work copy in the layer's own page cache).
inline void editEachQSO(dao::Database& db, const std::function<void(dao::Recordset& rs, int i)>& edit,
                        int perCommit = 0) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    db.beginTrans();
    int i = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rs.edit();
        edit(rs, i);
        CorvelModule::NormalizeRecordsetDates(rs);
        rs.update();
        ++i;
        if (perCommit > 0 && i % perCommit == 0) {
            db.commitTrans();
            db.beginTrans();
        }
    }
    db.commitTrans();
    rs.close();
}

} // namespace lpdgen
