#pragma once

// A log made by the program's own new-log routine and filled with generated
// QSOs, for the benches that time the program on logs of every size.
#include "LogGenerator.h"
#include "common/ErrorLog.h"
#include "logdb/NewLog.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace lpdgen {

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
        std::exit(1);
    }
    {
        dao::Database db = dao::Engine::instance().openDatabase(building);
        if (n > 0)
            fill(db, n, award);
        if (more)
            more(db);
        if (db.isOpen()) // (a log opened by the program is closed by its reset)
            db.close();
    }
    QFile::rename(building, path);
}

} // namespace lpdgen
