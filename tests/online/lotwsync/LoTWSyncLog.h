/*
 * Builds a fresh log database in a temporary directory before a test, installs it in the
 * program-wide state the import code works on, and takes it down afterwards. A test adds rows with
 * addQSO, binds a view of them with showLog, parses ADIF text into the shared importing context
 * with record, and reads the outcome back through item, qso and errorLog. The helpers that read or
 * write rows open recordsets of their own on db, so the log recordset's current row stays put. A
 * derived fixture that overrides SetUp has to call this one first, because the helpers need db
 * open.
 */
#pragma once

// The log the LoTW synchronisation tests apply reports to: a new log made by
// the log's own creation, open as the program's log with its Settings, DXCC
// and award progress recordsets, the Log Page Display's recordset held by
// the display link's neutral body, and the record being imported filled
// from ADIF text.
#include "adif/AdifParse.h"
#include "adif/import/ImportModules.h"
#include "adif/import/ImportState.h"
#include "awards/AwardsLinks.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/ProgressTables.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "online/lotw/LoTWSyncRecord.h"
#include "online/LoTWSyncResults.h"
#include "online/LoTWSyncStamps.h"
#include "online/ServiceNotices.h"
#include "online/SyncRun.h"
#include "platform/dao/Database.h"
#include "platform/forms/EventLoop.h"
#include "reference/ReferenceFiles.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "QStringPrint.h"

namespace lotwsynctest {

using Items = std::initializer_list<std::pair<int, const char*>>;

class LoTWSyncLogTest : public ::testing::Test {
protected:
    // The import the test reads its records into, as a run's driver holds one.
    ADIF::ImportContext importing;
    void SetUp() override {
        InstallAwardsLinks();
        Options::resetNeutralStore();
        ADIF::ResetImportModuleState();
        ADIF::ResetLoTWSyncState();
        // A fixed locale keeps the tests from depending on the regional settings of the machine
        // they run on.
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        Common::Initialize(dir.file(s("ErrorLog.txt")));
        // The table definitions are filled in before CreateLog runs and before a helper asks for a
        // column name by item number.
        CorvelModule::InitializeQSOTableDefinitions();
        CorvelModule::InitializeQTHTableDefinitions();
        CorvelModule::InitializeSettingsTableDefinitions();
        ProgressTableDefinitions::Initialize();
        platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
        QDir().mkpath(CorvelModule::DatabasesFolder());
        const QString path = dir.file(s("Log.mdb"));
        // A failure here leaves SetUp at once and skips the test body, but TearDown still runs, so
        // it must cope with a log that was never opened.
        ASSERT_TRUE(CorvelModule::CreateLog(path));
        db = dao::Engine::instance().openDatabase(path);
        CorvelModule::SetLogPathname(path);
        CorvelModule::SetLogDatabase(db);
        CorvelModule::LogRecordset() = db.openRecordset(s("QSOs"));
        CorvelModule::SettingsRecordset() = db.openRecordset(s("Settings"));
        CorvelModule::SetProgressRecordset(db.openRecordset(s("Progress")));
        for (const char* stamp : {"LotWGetQSODate", "LotWGetQSLDate"})
            CorvelModule::InitializeLogSetting(s(stamp), QString());
        // TearDown walks the same list of awards; one added here has to be added there too, or its
        // recordset stays installed after the database is closed.
        for (auto award : {AwardTables::WAZ, AwardTables::IOTA, AwardTables::VUCC, AwardTables::WAS,
                           AwardTables::WPX}) {
            const QString table = AwardTables::awardTable(award).table;
            // The table is created only when the new log lacks it, and before openRecordset asks
            // for it by name.
            if (!db.hasTable(table))
                AwardTables::CreateProgressTable(award, db);
            AwardTables::SetProgressRecordset(award, db.openRecordset(table));
        }
        // Set last, once the database and its recordsets are in place, so nothing sees an open log
        // that is half set up.
        CorvelModule::SetLogOpen(true);
    }
    // Undoes SetUp from the users down to the database: run and import state first, then the
    // recordsets, then the database, and the fixture's own handle last. Closing the database
    // earlier would leave installed recordsets without one.
    void TearDown() override {
        SyncAll::ResetSyncRunState();
        ADIF::ResetLoTWSyncState();
        ADIF::ResetImportModuleState();
        for (auto award : {AwardTables::WAZ, AwardTables::IOTA, AwardTables::VUCC, AwardTables::WAS,
                           AwardTables::WPX})
            AwardTables::SetProgressRecordset(award, dao::Recordset());
        logSession().display().bindDisplay(dao::Recordset());
        CorvelModule::CloseQuietly(CorvelModule::LogRecordset());
        CorvelModule::CloseQuietly(CorvelModule::SettingsRecordset());
        CorvelModule::CloseProgressRecordsets();
        CorvelModule::SetLogOpen(false);
        CorvelModule::CloseLogDatabase();
        db = dao::Database();
        // The path comes from DatabasesFolder, not from dir, so the file is deleted by name; left
        // behind, it would give zones to a later test that expects none. Where a test wrote no
        // file, remove just returns false.
        QFile::remove(validZonesPath());
        platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);
        // Options live outside the fixture, so one set by a test, such as the subsquare option,
        // would otherwise carry over.
        Options::resetNeutralStore();
    }

    static QString validZonesPath() { return CorvelModule::DatabasesFolder() + s("/ValidZones.txt"); }

    // Adds a QSO with the items given (by item, as text); returns its row id
    // as a bookmark of the log recordset.
    void addQSO(Items items) {
        dao::Recordset rs = db.openRecordset(s("QSOs"));
        // The row reaches the table only at update; columns not among the items keep what addNew
        // gives them.
        rs.addNew();
        for (const auto& [item, value] : items)
            rs.setValue(CorvelModule::QSOFieldName(item), s(value));
        rs.update();
        rs.close();
    }
    // Every QSO deleted.
    void clearLog() {
        // The display is unbound first so that it is not left standing on a deleted row.
        logSession().display().bindDisplay(dao::Recordset());
        dao::Recordset rs = db.openRecordset(s("QSOs"));
        while (rs.recordCount() > 0 && !rs.eof()) {
            // Deleting leaves the deleted row current, so moveNext is needed before the next pass
            // can delete another.
            rs.deleteRow();
            rs.moveNext();
        }
        rs.close();
    }
    // The Log Page Display: every QSO, oldest first, or those the filter selects.
    dao::Recordset& showLog(const QString& filter = QString()) {
        // The old binding is dropped before shownLog is replaced. The reference returned is to
        // that member, so a later call changes what an earlier caller holds.
        logSession().display().bindDisplay(dao::Recordset());
        shownLog = db.openRecordset(s("QSOs"), filter, CorvelModule::QSOFieldName(Item::QSO_Begin));
        logSession().display().bindDisplay(shownLog);
        return shownLog;
    }
    // A recordset on the QSO with the callsign and start (the first when there
    // are several).
    dao::Recordset qso(const char* call, const char* begin = nullptr) {
        QString filter = CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::Call), s(call));
        // The start goes in as a date literal between # signs: "2024-03-05 12:00:00" adds AND
        // QSO_Begin = #2024-03-05 12:00:00#. Without it the callsign alone selects, and the sort
        // by start puts the earliest QSO first.
        if (begin)
            filter += s(" AND QSO_Begin = #") + s(begin) + s("#");
        dao::Recordset rs = db.openRecordset(s("QSOs"), filter, CorvelModule::QSOFieldName(Item::QSO_Begin));
        return rs;
    }
    QString item(const char* call, int item, const char* begin = nullptr) {
        dao::Recordset rs = qso(call, begin);
        return rs.recordCount() ? CorvelModule::GetQSOField(rs, item) : s("<none>");
    }
    // The record being imported, from ADIF text ending before its <eor>.
    void record(const QString& adif, qint16 mode = ADIF::ImportMode::LotWQSL) {
        // Cleared first, so that no field of the record parsed before remains in this one.
        ADIF::ClearRecord(importing.record);
        dao::Recordset rs = db.openRecordset(s("QSOs"));
        ADIF::importState().InputBuffer = adif;
        // The shared buffer is both the loop's condition and Parse's input: the loop ends once
        // Parse has consumed the whole text, and would not end if a call consumed nothing.
        while (!ADIF::importState().InputBuffer.isEmpty())
            ADIF::Parse(importing, ADIF::importState().InputBuffer, rs, true, true, mode, false, {});
        rs.close();
    }
    void writeValidZones(const char* text) {
        // A failed open ends only this helper, and the calling test goes on. The file is closed
        // when f goes out of scope, so its text is complete for the load that follows.
        QFile f(validZonesPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        // Reads the whole file again on each call; a log that cannot be opened gives a null
        // string, in which a count finds nothing.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Members are destroyed in reverse order, so the order here matters: each scoped link stands
    // after the object it installs and is gone before it, and dir outlasts the database handle
    // opened inside it.
    testsupport::TempDir dir;
    dao::Database db;
    LogDisplayLink display;
    dao::Recordset shownLog; // what showLog bound the display to
    ScopedLink<LogDisplayLink> installedDisplay{display};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    LogDisplayFilterLink filters;
    ScopedLink<LogDisplayFilterLink> installedFilters{filters};
    ShellLink shell;
    ScopedLink<ShellLink> installedShell{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
    QSLTabLink tab;
    ScopedLink<QSLTabLink> installedTab{tab};
    QSLTabNotices qslTabTold;
    ScopedQSLTabNotices qslTabToldScope{qslTabTold};
    Online::ServiceNotices notices;
    Online::ScopedServiceNotices installedNotices{notices};
    testsupport::DialogScript dialogs;
};

} // namespace lotwsynctest
