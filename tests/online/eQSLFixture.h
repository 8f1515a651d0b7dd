/*
 * Gives each eQSL test a log database of its own and makes it the one the program works on. A test
 * adds rows with addQSO, binds them with display, runs the eQSL code, then reads the outcome from
 * the database with item and setting. The replies a fake service gives for an inbox are put
 * together from inbox and record. Much of what SetUp changes is program-wide state, so TearDown
 * has to put it back, or the next test would start with it.
 */
#pragma once

#include "logdb/logfile/LogSession.h"
#include "OnlineFixture.h"

#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "online/eqsl/eQSLClient.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>

// An eQSL test: a log made by the program's new-log routine with the QSOs a
// test adds, its QSOs the Log Page Display's recordset, the eQSL account
// configured, and short waits.
class eQSLTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        CorvelModule::InitializeQTHTableDefinitions();
        CorvelModule::InitializeSettingsTableDefinitions();
        ProgressTableDefinitions::Initialize();
        eQSL::ReseteQSLState();
        eQSL::SetWaitPassMs(2);
        // A folder that does not exist, so no TQSL can be found there.
        Options::SetTQSLFolder(QStringLiteral("/nonexistent/tqsl"));
        Options::SeteQSLName(QStringLiteral("K1ABC"));
        // Holds an ampersand and a blank, which must be encoded in a URL's query; sent raw, the
        // value would end at the ampersand.
        Options::SeteQSLPassword(QStringLiteral("eq&pass word"));
        Options::SeteQSLMatchMins(QStringLiteral("15"));
        const QString log = dir.file(QStringLiteral("Test.mdb"));
        // A failure here leaves SetUp at once and skips the test's body, but TearDown still runs;
        // db is then not open, which is why TearDown asks before closing it.
        ASSERT_TRUE(CorvelModule::CreateLog(log));
        db = dao::Engine::instance().openDatabase(log);
        CorvelModule::SetLogDatabase(db);
        CorvelModule::SettingsRecordset() = db.openRecordset(QStringLiteral("Settings"));
        // These start as empty texts, so a date that setting() returns later was written during
        // the test.
        for (const char* key : {"eQSLGetQSLDate", "eQSLUploadDate", "LotWUploadDate"})
            CorvelModule::CreateUpdateLogSetting(QLatin1String(key), QString());
    }
    void TearDown() override {
        Link<LogDisplayLink>::current() = LogDisplayLink();
        Link<LogDisplayFilterLink>::current() = LogDisplayFilterLink();
        eQSL::ReseteQSLState();
        eQSL::SetWaitPassMs(0);
        eQSL::SetUploadLimitMs(0);
        eQSL::SetImagePacingMs(-1);
        ADIF::importState().InputFile.reset();
        // The program's own recordset and database handles are replaced by empty ones before db is
        // closed, so they do not go on pointing at a closed log.
        CorvelModule::SettingsRecordset() = dao::Recordset();
        CorvelModule::SetLogDatabase(dao::Database());
        if (db.isOpen())
            db.close();
        OnlineTest::TearDown();
    }

    // A logged QSO; returns nothing, the display is opened by display().
    void addQSO(const QString& call, const QString& band, const QString& mode, const QString& begin,
                const QMap<int, QString>& more = {}) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), dao::Value(call));
        rs.setValue(QStringLiteral("Band"), dao::Value(band));
        rs.setValue(QStringLiteral("Mode"), dao::Value(mode));
        double when = 0;
        platform::ole::parse(begin, when);
        rs.setValue(QStringLiteral("QSO_Begin"), dao::Value::date(when));
        // Stands for "no date" in this column.
        rs.setValue(QStringLiteral("APP_Varnoke_EQSL_QSLRDATE"), dao::Value::date(platform::ole::kNoDate));
        // Written last, so an entry of more replaces a value set above. The keys are item numbers,
        // which QSOFieldName turns into column names.
        for (auto it = more.begin(); it != more.end(); ++it)
            rs.setValue(CorvelModule::QSOFieldName(it.key()), dao::Value(it.value()));
        rs.update();
        rs.close();
    }
    // The Log Page Display: the log's QSOs by QSO_Begin (a filter when given).
    dao::Recordset display(const QString& filter = QString()) {
        logSession().display().bindDisplay(db.openRecordset(QStringLiteral("QSOs"), filter, QStringLiteral("QSO_Begin")));
        // The filter is kept here as well as in the recordset, so that code asking the link for it
        // gets the one the rows were chosen by.
        Link<LogDisplayFilterLink>::current().displayFilter = filter;
        return logSession().display().displayRecordset();
    }
    // An item of the logged QSO of the call (the first by QSO_Begin).
    QString item(const QString& call, int item) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("Call = '") + call + u'\'',
                                             QStringLiteral("QSO_Begin"));
        // Tells a QSO that is not in the log from one whose item is empty.
        const QString text = rs.recordCount() > 0 ? CorvelModule::GetQSOField(rs, item) : QStringLiteral("<none>");
        rs.close();
        return text;
    }
    static QString setting(const char* name) { return CorvelModule::GetLogSetting(QLatin1String(name)); }

    // An inbox file as the service builds it.
    static QByteArray inbox(const QByteArray& records, const QByteArray& user = "K1ABC",
                            const QByteArray& programId = "eQSL.cc DownloadInBox") {
        // The length 21 is fixed and fits the default programId (7 for eQSL.cc, a blank, 13 for
        // DownloadInBox), so a programId given instead should have 21 bytes too.
        return "eQSL.cc generated ADIF\r\nReceived eQSLs for " + user + "\r\n<PROGRAMID:21>" + programId +
               "\r\n<ADIF_VER:4>1.00\r\n<EOH>\r\n" + records;
    }
    static QByteArray record(const QByteArray& call, const QByteArray& date, const QByteArray& time,
                             const QByteArray& band, const QByteArray& mode, const QByteArray& extra = {}) {
        // Builds one ADIF field with its length in bytes: CALL with W1AW gives <CALL:4>W1AW and a
        // blank. An empty value gives no field, which is how a test leaves one out.
        auto f = [](const char* name, const QByteArray& v) {
            return v.isEmpty() ? QByteArray() : "<" + QByteArray(name) + ":" + QByteArray::number(v.size()) + ">" + v + " ";
        };
        // extra is inserted as it stands, so it must bring its own tags and lengths.
        return f("CALL", call) + f("QSO_DATE", date) + f("TIME_ON", time) + f("BAND", band) + f("MODE", mode) + extra +
               "<EOR>\r\n";
    }
    // Runs events until the command lock is released (or 20 s pass).
    void waitUnlocked() {
        QElapsedTimer t;
        t.start();
        // Events have to be processed while waiting, since work driven by the event loop would
        // otherwise stand still. Running out of time is not reported, so the caller must check the
        // result it waited for.
        while (logSession().lock().commandInProgress() && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Open from SetUp to TearDown; the helpers open their own recordsets on it, so they see the
    // same log as the program.
    dao::Database db;
};
