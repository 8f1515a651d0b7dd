/*
 * Builds a fresh log in a temporary folder for each test and makes it the program's open log, so
 * that the QRZ code under test finds its recordsets, options and settings where it looks for them.
 * Much of this state is global, so SetUp fills it in and TearDown clears it for the next test. A
 * test builds QSOs with qso(), stores them with addQSO(), and reads the outcome from the database,
 * errorLog() or message().
 */
#pragma once

// The QRZ logbook client's tests: a new log open as the program's log (its
// QSOs and Settings), the fake logbook named by the setting
// Services\QRZLogbookBaseURL, the selected logbook K1ABC with its key, short
// channel times, scripted boxes and the item boxes of a test.
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/LocaleInfo.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/ServiceAddresses.h"
#include "common/Settings.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/ClubLogQRZUploads.h"
#include "online/OnlineModules.h"
#include "online/RequestChannel.h"
#include "online/qrz/QRZLogbook.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "reference/ReferenceFiles.h"
#include "reports/LogReportAbort.h"
#include "support/DialogScript.h"
#include "support/FakeQrzLogbook.h"
#include "support/TempDir.h"
#include "../TestItemBoxes.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QWidget>
#include <gtest/gtest.h>

#include "../PrintText.h"

namespace qrztest {

// Decodes UTF-8, so the bytes \xC3\xBC in a test's literal become the single character ü.
inline QString s(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kKey = "ABCD-1234-EF56-7890";

class QRZTest : public ::testing::Test {
protected:
    // When the log can't be created, ASSERT_TRUE leaves SetUp at once; the test's body is then
    // skipped, but TearDown still runs.
    void SetUp() override {
        Options::resetNeutralStore();
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        Common::Initialize(dir.file(s("ErrorLog.txt")));
        CorvelModule::InitializeQSOTableDefinitions();
        CorvelModule::InitializeQTHTableDefinitions();
        CorvelModule::InitializeSettingsTableDefinitions();
        ProgressTableDefinitions::Initialize();
        QDir().mkpath(CorvelModule::DatabasesFolder());
        const QString path = dir.file(s("Log.mdb"));
        ASSERT_TRUE(CorvelModule::CreateLog(path));
        db = dao::Engine::instance().openDatabase(path);
        CorvelModule::SetLogPathname(path);
        CorvelModule::SetLogDatabase(db);
        CorvelModule::LogRecordset() = db.openRecordset(s("QSOs"));
        CorvelModule::SettingsRecordset() = db.openRecordset(s("Settings"));
        CorvelModule::SetLogOpen(true);
        Options::SetQRZLogbookStationCallsignCombo(s("K1ABC"));
        // Each entry has the form <callsign|key>. K1ABC stands second, so a lookup that took the
        // first key without comparing callsigns would get OTHER-KEY.
        CorvelModule::CreateUpdateLogSetting(s("QRZLogKeys"), s("<W1XYZ|OTHER-KEY><K1ABC|") + s(kKey) + s(">"));
        CorvelModule::InitializeQRZLogSetting(s("QRZUploadDate"), s("1900-01-01"));
        Common::SaveSetting(s("Varnoke"), s("Services"), s("QRZLogbookBaseURL"), fake.baseURL());
        QRZModule::Channel().SetTiming({400, 400, 800, 4, true, 2});
        QRZModule::InstallRealtimeUploader(QRZModule::MakeLogbookUploader());
        CorvelModule::ClearAbortLogReport();
        Common::SetDebug(true);
    }
    // The two recordsets are closed before the database they were opened from, and the fixture's
    // own handle is dropped last.
    void TearDown() override {
        Common::SetDebug(false);
        ResetRealtimeUploadState();
        QRZModule::Channel().SetTiming(Online::RequestChannel::Timing());
        CorvelModule::ClearAbortLogReport();
        CorvelModule::CloseQuietly(CorvelModule::LogRecordset());
        CorvelModule::CloseQuietly(CorvelModule::SettingsRecordset());
        CorvelModule::SetLogOpen(false);
        CorvelModule::CloseLogDatabase();
        db = dao::Database();
        Common::ResetServiceAddressNotices();
        Link<QSLTabLink>::current() = QSLTabLink();
        platform::forms::destroyDefaultInstances();
        Options::resetNeutralStore();
    }

    // A QSO of the station K1ABC with W1AW on 20 m CW.
    static QSORecord qso(std::initializer_list<std::pair<int, const char*>> items = {}) {
        // The defaults are set first, so an entry in items replaces them: {Item::Mode, "SSB"}
        // gives an SSB QSO with the other four unchanged.
        QSORecord q;
        q[Item::Call] = s("W1AW");
        q[Item::STATION_CALLSIGN] = s("K1ABC");
        q[Item::Band] = s("20M");
        q[Item::Mode] = s("CW");
        q[Item::QSO_Begin] = s("2024-03-01 12:34:56");
        for (const auto& [item, value] : items)
            q[item] = s(value);
        return q;
    }
    void addQSO(const QSORecord& q) {
        dao::Recordset rs = db.openRecordset(s("QSOs"));
        rs.addNew();
        q.toRow(rs);
        rs.update();
        rs.close();
    }
    // An unreadable file gives an empty text, so a check that a line is absent would then pass
    // too; pair it with one that expects a line.
    QString errorLog() const {
        QFile file(Common::ErrorLogPathname());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static QString message() {
        return Message::instance().Display.text().trimmed();
    }
    static void clearMessage() { Message::instance().Display.setText(QString()); }

    // Members are destroyed in reverse order: the folder goes last, after the database handle, and
    // each link goes before the object it was built from.
    testsupport::TempDir dir;
    testsupport::DialogScript dialogs;
    dao::Database db;
    LogSession session;
    ScopedLogSession sessionLink{session};
    TestItemBoxes boxes;
    ScopedLink<ItemBoxesLink> boxesLink{boxes};
    FakeQrzLogbook fake;
};

} // namespace qrztest
