#pragma once

// Header-only: a test that uses it links logdb and reference.
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "reference/ReferenceFiles.h"

#include <QDir>
#include <QString>

namespace testsupport {

// A new log made at path and opened as the program's log with its Settings
// recordset, as a test of the log's Settings rows needs it; false when the
// log could not be made. CloseOpenedLog closes it again.
inline bool OpenNewLog(const QString& path, dao::Database& db) {
    CorvelModule::InitializeQSOTableDefinitions();
    CorvelModule::InitializeQTHTableDefinitions();
    CorvelModule::InitializeSettingsTableDefinitions();
    ProgressTableDefinitions::Initialize();
    QDir().mkpath(CorvelModule::DatabasesFolder());
    if (!CorvelModule::CreateLog(path))
        return false;
    db = dao::Engine::instance().openDatabase(path);
    CorvelModule::SetLogPathname(path);
    CorvelModule::SetLogDatabase(db);
    CorvelModule::SettingsRecordset() = db.openRecordset(QStringLiteral("Settings"));
    CorvelModule::SetLogOpen(true);
    return true;
}

inline void CloseOpenedLog(dao::Database& db) {
    CorvelModule::CloseQuietly(CorvelModule::SettingsRecordset());
    CorvelModule::SetLogOpen(false);
    CorvelModule::CloseLogDatabase();
    db = dao::Database();
}

} // namespace testsupport
