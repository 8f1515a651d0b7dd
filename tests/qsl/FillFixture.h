/*
 * Builds a log database from the program's own table definitions and installs it in the global
 * state that the queue code reads. SetUp prepares the definitions, modes, clock and options first,
 * because makeFillLog creates its tables from them. Tests then write starting rows with addQSO,
 * setDXCC and setWAZ, call showLog to rebuild the display, run the code under test, and read the
 * tables back as joined strings or single cells. The row helpers open a recordset of their own on
 * db for each call, so they do not move the position of the program's recordsets.
 */
#pragma once

// A log for the queue's filling and files: QSOs with the program's indexes,
// Progress with a row per entity given, WAZProgress with its 40 zones, a
// few myQTHs and an empty QSL queue, open as the program's log with its Log
// Page Display, its queue and a QSL tab on bare pages.

#include "QueueFixture.h"

#include "awards/kit/AwardProgressTables.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "logdb/Items.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/schema/QSOIndexes.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "qsl/QSLLinks.h"
#include "qsl/queue/QSLQueueFill.h"
#include "qsl/queue/QSLSelection.h"
#include "qsl/QSLTab.h"
#include "reference/ModeTable.h"
#include "reference/myqth/MyQTHRecords.h"
#include "reports/AddUnconfirmed.h"

#include <QLocale>
#include <QWidget>

#include <map>

namespace qsltest {

using Items = std::map<int, QString>;

class FillTest : public QueueTest {
protected:
    void SetUp() override {
        QueueTest::SetUp();
        // A fixed locale keeps results from varying with the settings of the machine that runs the
        // tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        Common::InitializeMonths();
        // Code that asks the platform clock now gets this fixed moment. The clock is installed by
        // address and is a member of the fixture, so TearDown has to take it out again before the
        // fixture is destroyed.
        platform::Clock::install(&clock);
        clock.setUtc(QDateTime(QDate(2024, 3, 5), QTime(12, 30, 45), Qt::UTC));
        platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
        CorvelModule::InitializeQSOTableDefinitions();
        CorvelModule::InitializeQTHTableDefinitions();
        ProgressTableDefinitions::Initialize();
        // The mode table is shared by the whole process, so it is reset before the two modes are
        // added. PSK31 is given DXCC_DIGI only and FT8 WAZ_DIGI as well, which lets a test tell
        // the two awards apart.
        CorvelModule::ResetModeTableState();
        CorvelModule::InitializeMode(s("PSK31"), false, s("DXCC_DIGI"));
        CorvelModule::InitializeMode(s("FT8"), false, s("DXCC_DIGI WAZ_DIGI"));
        InstallQSLLinks();
        Link<QSLTabLink>::current().qslMode = 0;
        Options::SetWAZProgressDisplayCheck(true);
        makeFillLog();
    }
    void TearDown() override {
        closeFillLog();
        CorvelModule::ResetAddUnconfirmedState();
        DXQSLModule::SetQueuePassIndexes(true);
        DXQSLModule::ClearStopAddFlag();
        platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);
        platform::Clock::install(nullptr);
        Link<QSLTabLink>::current().qslMode = 0;
        QueueTest::TearDown();
    }
    // Closes the log the fixture made (a test may then make another).
    void closeFillLog() {
        // The shared recordsets are replaced by empty ones before the database closes, so that no
        // global still refers to a recordset of a closed database.
        DXQSLModule::ResetQSLQueueState();
        CorvelModule::LogDisplayRecordset() = dao::Recordset();
        CorvelModule::LogRecordset() = dao::Recordset();
        logSession().display().bindMyQTHs(dao::Recordset());
        CorvelModule::QTHSortedRecordset() = dao::Recordset();
        CorvelModule::SetLogOpen(false);
        CorvelModule::ResetOpenLog();
        // A test may have closed the log already when TearDown calls this again.
        if (db.isOpen())
            db.close();
    }

    // The entities of Progress: DL (230), JA (339), K (291), G (223).
    void makeFillLog(const QString& file = QString()) {
        const QString logPath = file.isEmpty() ? path() : file;
        db = dao::Engine::instance().createDatabase(logPath);
        dao::TableDef qsos = db.createTableDef(s("QSOs"));
        // Fields are appended in the order of the definitions, which must be initialised by now.
        for (int i = 0; i < CorvelModule::kQSOFieldCount; ++i)
            qsos.appendField(CorvelModule::MakeField(CorvelModule::QSOTableDefinitions()[static_cast<size_t>(i)]));
        db.appendTableDef(qsos);
        dao::TableDef qsoTable = db.tableDef(s("QSOs"));
        for (const dao::IndexInfo& index : CorvelModule::QSOTableIndexes())
            qsoTable.appendIndex(index);
        dao::TableDef progress = db.createTableDef(s("Progress"));
        for (const auto& f : ProgressTableDefinitions::ProgressFields())
            progress.appendField(CorvelModule::MakeField(f));
        db.appendTableDef(progress);
        dao::Recordset rows = db.openRecordset(s("Progress"));
        // Only the first pair spells out its type; the list takes its element type from it, so a
        // new first entry must spell it out too.
        for (const auto& [code, prefix] : {std::pair{"230", "DL"}, {"339", "JA"}, {"291", "K"}, {"223", "G"}}) {
            rows.addNew();
            rows.setValue(0, s(code));
            rows.setValue(1, s(prefix));
            rows.setValue(2, true);
            rows.update();
        }
        rows.close();
        WAZModule::CreateWAZProgressTable(db);
        CorvelModule::CreateQTHTable(db);
        dao::Recordset qths = db.openRecordset(s("QTHs"));
        // Columns are addressed by position, so these numbers depend on the field order
        // CreateQTHTable uses. Home is filled widely, while Away has only columns 0, 1 and 12,
        // which gives tests a place with most items missing.
        qths.addNew();
        qths.setValue(0, s("Home"));
        qths.setValue(1, s("Boston"));
        qths.setValue(3, s("MA"));
        qths.setValue(4, s("USA"));
        qths.setValue(5, s("FN42"));
        qths.setValue(6, s("42 21' 30\" N"));
        qths.setValue(7, s("71 3' 15\" W"));
        qths.setValue(12, s("02101"));
        qths.setValue(13, s("Al"));
        // Antennas are given for 20M and 40M only; 20M is also the band addQSO uses by default.
        qths.setValue(22, s("[ant20M:Yagi ] [ant40M:Dipole]"));
        qths.update();
        qths.addNew();
        qths.setValue(0, s("Away"));
        qths.setValue(1, s("Denver"));
        qths.setValue(12, s("80201"));
        qths.update();
        qths.close();
        DXQSLModule::CreateQueueTable(db);
        CorvelModule::SetLogDatabase(db);
        CorvelModule::SetLogPathname(logPath);
        CorvelModule::SetProgressRecordset(db.openRecordset(s("Progress")));
        // Opened after both rows are written, and set before the display is bound to it and the
        // list of places is initialised.
        CorvelModule::QTHSortedRecordset() = db.openRecordset(s("QTHs"));
        logSession().display().bindMyQTHs(CorvelModule::QTHSortedRecordset());
        CorvelModule::InitializeQTHList();
        CorvelModule::SetLogOpen(true);
        DXQSLModule::OpenQSLRecordset(logPath, true);
        // A failure here leaves only this function, before showLog. When SetUp made the call,
        // GoogleTest then skips the test body but still runs TearDown; a test that calls this
        // itself carries on.
        ASSERT_TRUE(DXQSLModule::GetQSLQueueOpen());
        showLog();
    }

    // The Log Page Display anew over every QSO, in begin order (or filtered).
    void showLog(const QString& filter = QString()) {
        CorvelModule::LogRecordset() = db.openRecordset(s("QSOs"));
        // Sort and filter act on recordsets opened from this one later, not on its own rows, so
        // both must be set before the display recordset is opened from it.
        CorvelModule::LogRecordset().setSort(s("QSO_Begin"));
        CorvelModule::LogRecordset().setFilter(filter);
        CorvelModule::LogDisplayRecordset() = CorvelModule::LogRecordset().openRecordset();
        // There is no first record to move to in an empty log, which is the state when SetUp gets
        // here.
        if (CorvelModule::LogDisplayRecordset().recordCount() > 0)
            CorvelModule::LogDisplayRecordset().moveFirst();
    }

    // A QSO: a 20M CW contact with DL1ABC (DL, zone 14) at the begin given,
    // its items overridden by those given.
    void addQSO(const QString& begin, const Items& items = {}) {
        Items values{{Item::Call, s("DL1ABC")},    {Item::Band, s("20M")},       {Item::Mode, s("CW")},
                     {Item::Freq, s("14.025")},    {Item::DXCCID, s("230")},    {Item::DXCCPrefix, s("DL")},
                     {Item::CQZ, s("14")},         {Item::STATION_CALLSIGN, s("K1ABC")},
                     {Item::QSO_Begin, begin},     {Item::QSO_End, begin}};
        // Given items win over the defaults. Overriding QSO_Begin here does not move QSO_End,
        // which keeps the begin argument unless it is given too.
        for (const auto& [item, value] : items)
            values[item] = value;
        dao::Recordset rs = db.openRecordset(s("QSOs"));
        rs.addNew();
        // An item passed as an empty string is left out of the row altogether, which is how a test
        // removes a default such as the zone.
        for (const auto& [item, value] : values)
            if (!value.isEmpty())
                rs.setValue(CorvelModule::QSOFieldName(item), dao::Value(value));
        rs.update();
        rs.close();
    }

    // The queue's entries: the fields given of each, in the order of the sort.
    QStringList queue(const QStringList& fields, const QString& sort = s("CALL, QSO_BEGIN")) {
        // An empty value keeps its place between the bars: the values DL1ABC, nothing and CW give
        // DL1ABC||CW.
        QStringList out;
        dao::Recordset rs = db.openRecordset(s("PrintQueue"), QString(), sort);
        for (int i = 0; i < rs.recordCount(); ++i) {
            rs.setAbsolutePosition(i);
            QStringList row;
            for (const QString& f : fields)
                row << rs.value(f).toString();
            out << row.join(QLatin1Char('|'));
        }
        rs.close();
        return out;
    }
    int queueCount() { return db.tableDef(s("PrintQueue")).recordCount(); }

    // Items of the QSOs in begin order, joined with "|".
    QStringList qsoItems(const QList<int>& items) {
        // Takes item numbers where queue takes field names, and reads the table itself, so a
        // filter given to showLog does not hide any QSO here.
        QStringList out;
        dao::Recordset rs = db.openRecordset(s("QSOs"), QString(), s("QSO_Begin"));
        for (int i = 0; i < rs.recordCount(); ++i) {
            rs.setAbsolutePosition(i);
            QStringList row;
            for (int item : items)
                row << rs.value(CorvelModule::QSOFieldName(item)).toString();
            out << row.join(QLatin1Char('|'));
        }
        rs.close();
        return out;
    }

    // A progress cell, and setting cells.
    QString cell(const char* table, const char* keyField, const QString& key, int column) {
        dao::Recordset rs = db.openRecordset(s(table));
        // The key is compared as quoted text, for zones too: waz(5, 2) searches for [ZONE] = '5',
        // without a leading zero.
        rs.findFirst(QLatin1Char('[') + s(keyField) + s("] = '") + key + QLatin1Char('\''));
        const QString v = rs.noMatch() ? s("<none>") : rs.value(column).toString();
        rs.close();
        return v;
    }
    QString dxcc(const char* code, int column) { return cell("Progress", "CountryCode", s(code), column); }
    QString waz(int zone, int column) { return cell("WAZProgress", "ZONE", QString::number(zone), column); }
    void setCells(const char* table, const char* keyField, const QString& key, const std::map<int, QString>& cells) {
        dao::Recordset rs = db.openRecordset(s(table));
        rs.findFirst(QLatin1Char('[') + s(keyField) + s("] = '") + key + QLatin1Char('\''));
        // edit needs a found record, so a missing row ends the helper here with nothing written.
        // The test itself goes on after the failure.
        ASSERT_FALSE(rs.noMatch()) << key.toStdString();
        rs.edit();
        for (const auto& [column, letter] : cells)
            rs.setValue(column, dao::Value(letter));
        rs.update();
        rs.close();
    }
    void setDXCC(const char* code, const std::map<int, QString>& cells) { setCells("Progress", "CountryCode", s(code), cells); }
    void setWAZ(int zone, const std::map<int, QString>& cells) {
        setCells("WAZProgress", "ZONE", QString::number(zone), cells);
    }
    // Every WAZ cell of every zone, letters in the string (and BandModes).
    void clearWAZTracking() {
        // Switches off tracking options and leaves the table's cells alone. Bands 2 to 13 and
        // modes 14 to 22 share one run of numbers, while the band and mode pairs count from 1 to
        // 88 on their own. A test can then switch on just the checks it is about.
        for (int i = 2; i <= 13; ++i)
            Options::SetWAZBandCheck(i, false);
        for (int i = 14; i <= 22; ++i)
            Options::SetWAZModeCheck(i, false);
        for (int i = 1; i <= 88; ++i)
            Options::SetWAZBandModeCheck(i, false);
        Options::SetWAZMixedCheck(false);
    }

    platform::ManualClock clock;
    dao::Database db;
    // Both pages are declared before tab, which is given their addresses, so they are built before
    // it and destroyed after it.
    QWidget qslPage;
    QWidget logPage;
    QSLTab tab{&qslPage, &logPage};
};

} // namespace qsltest
