/*
 * Builds a new log database step by step and hands it over only as a whole. The work runs on a
 * file beside the final one: the tables come first, then the two schema state rows, then close,
 * release and move. Some steps work through recordsets shared by the module, so these are opened
 * just before use and closed before the database is. A failure after the file has been created
 * ends in false, either through the completeness check or through the exception handler, and both
 * discard the working file.
 */
#include "logdb/logfile/NewLog.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/ProgressTables.h"
#include "logdb/schema/QSOIndexes.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Error.h"
#include "platform/dao/Errors.h"
#include "platform/sys/Files.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>

namespace CorvelModule {

namespace {

// Removes a file that was not completed, with the engine's side files.
void discard(const QString& path) {
    // Each file has its own try, so one that cannot be deleted is reported and the remaining ones
    // are still attempted.
    for (const QString& p : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
        try {
            if (platform::sys::fileExists(p))
                platform::sys::deleteFile(p);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelModule.CreateLog, discarding ") + p);
        }
    }
}

} // namespace

bool CreateLog(const QString& pathname) {
    // The number of the step in progress; it steers nothing and serves only to tell the error
    // report how far the work got.
    int state = 1;
    // The log is built under a working name beside its final pathname and put
    // in place only when every table is there, so a failure never leaves a
    // half-built file that would later open as a log.
    const QString building = QFileInfo(pathname).absolutePath() + QStringLiteral("/Building_") +
                             QFileInfo(pathname).fileName();
    dao::Database db;
    try {
        // Raised inside the try so that an existing file is explained in the same message box as a
        // failed creation; the file itself is not touched.
        if (QFileInfo::exists(pathname))
            dao::err::raise(dao::err::DatabaseExists);
        // A working file left by an interrupted run is removed first, since its name is the one
        // about to be created.
        if (QFileInfo::exists(building))
            discard(building);
        db = dao::Engine::instance().createDatabase(building, QString::fromLatin1(dao::kGeneralLocale));
    } catch (const std::exception& e) {
        platform::Dialogs::current().msgBox(QStringLiteral("Unable to create a log in ") + pathname +
                                                QStringLiteral(" because + ") + Common::ErrorDescription(e),
                                            platform::vbOKOnly);
        return false;
    }
    // Failures inside the table creators are reported by them; they are
    // counted here so that a log missing a table is not put in place.
    bool complete = true;
    try {
        // State 2 is the file in place; 3 the QSO table's definition.
        state = 3;
        dao::TableDef qsos = db.createTableDef(QStringLiteral("QSOs"));
        // Fields are appended in the order of the definitions array, so that array alone decides
        // the field order of the new table.
        for (int i = 0; i < kQSOFieldCount; ++i) {
            state = 4;
            const FieldDefinition& d = QSOTableDefinitions()[static_cast<size_t>(i)];
            dao::FieldInfo f = MakeField(d);
            state = 5;
            qsos.appendField(f);
        }
        state = 6;
        db.appendTableDef(qsos);
        // "Timestamp" first (state 7), then "Callsign" and the others (state 8).
        state = 7;
        // The indexes go onto the definition fetched back from the database, so the table has to
        // be appended before this loop.
        dao::TableDef attached = db.tableDef(QStringLiteral("QSOs"));
        for (const dao::IndexInfo& index : QSOTableIndexes()) {
            attached.appendIndex(index);
            state = 8;
        }

        state = 9;
        CreateProgressTable(db);
        // Once complete is false it stays false, and the later hasTable calls are skipped; the
        // remaining steps still run.
        complete = complete && db.hasTable(QStringLiteral("Progress"));
        state = 10;
        if (Options::WAZProgressDisplayCheck()) {
            state = 11;
            AwardTables::CreateProgressTable(AwardTables::WAZ, db);
        }
        state = 12;
        if (Options::MarathonProgressDisplayCheck()) {
            state = 13;
            // The Marathon step runs with the shared progress recordset open on the new Progress
            // table, so it must follow CreateProgressTable. The recordset is closed straight
            // afterwards to leave nothing open on the database.
            SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
            AwardTables::CreateProgressTable(AwardTables::Marathon, db);
            CloseProgressRecordsets();
        }
        state = 14;
        CreateQTHTable(db);
        complete = complete && db.hasTable(QStringLiteral("QTHs"));
        state = 15;
        CreateSettingsTable(db);
        complete = complete && db.hasTable(QStringLiteral("Settings"));

        state = 16;
        if (complete) {
            // The setting functions are given no database, so the shared recordset must point at
            // the new log before they are called.
            SettingsRecordset() = db.openRecordset(QStringLiteral("Settings"));
            InitializeLogSetting(QStringLiteral("State"), QString::number(kCurrentContentState));
            InitializeLogSetting(QStringLiteral("Backup"), QString::number(kCurrentBackupState));
            // Reading both rows back, expected as "27" and "31", turns a setting that was not
            // stored into an incomplete log.
            complete = GetLogSetting(QStringLiteral("State")) == QString::number(kCurrentContentState) &&
                       GetLogSetting(QStringLiteral("Backup")) == QString::number(kCurrentBackupState);
        }
        state = 17;
        // The order matters from here on: recordset, database, then the engine's hold on the file,
        // because the file is moved or deleted next.
        CloseQuietly(SettingsRecordset());
        state = 18;
        db.close();
        dao::Engine::instance().releaseFile(building);
        if (!complete) {
            Common::WriteErrorLog(QStringLiteral("CorvelModule.CreateLog: a table of the new log could not be "
                                                 "created; ") + pathname + QStringLiteral(" was not made"));
            discard(building);
            return false;
        }
        platform::sys::moveFile(building, pathname, false);
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CreateLog, State = ") + QString::number(state) +
                                   QStringLiteral(", Pathname = ") + pathname);
        // The failure may have come at any step, so everything that could still be open is closed
        // here before the file is discarded.
        CloseProgressRecordsets();
        CloseQuietly(SettingsRecordset());
        try {
            // A second failure while closing is swallowed, so that the release and the discard
            // below are still reached.
            if (db.isOpen())
                db.close();
        } catch (const std::exception&) {
        }
        try {
            dao::Engine::instance().releaseFile(building);
        } catch (const std::exception&) {
        }
        discard(building);
        return false;
    }
}

} // namespace CorvelModule
