// The LoTW synchronisation as the operator runs it from the QSL tab, with a
// fake LoTW on this computer: Sync LoTW QSOs marks the accepted QSOs, Ctrl +
// Sync LoTW QSLs applies the confirmations, opens the results file and
// leaves the log grid on what was confirmed.
#include "MainWindowFixture.h"

#include "LoggedQSOs.h"
#include "common/Options.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSORecord.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "platform/core/OleDate.h"
#include "qsl/QSLTab.h"
#include "support/FakeHttpService.h"
#include "support/UrlCatcher.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QUrl>

// GoogleTest finds this by argument-dependent lookup on QString, so it must stand in the global
// namespace; inside the unnamed one below it would be missed and failures would not show the text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// Builds one ADIF field, with name and length ahead of the value, so 20M is announced with a
// length of 3. The length counts UTF-16 units, which equals the bytes sent only while values stay
// ASCII, as they do here.
QString field(const char* name, const QString& value) {
    return QLatin1Char('<') + QLatin1String(name) + QLatin1Char(':') + QString::number(value.size()) +
           QLatin1Char('>') + value;
}

// Station, band, mode and day are fixed, so call and time tell the records apart and must agree
// with the QSOs put in the log. The extra fields go in before the end-of-record tag, or they would
// belong to the next record.
QString lotwRecord(const char* call, const char* time, const char* qslRcvd, const QString& more = QString()) {
    return field("STATION_CALLSIGN", s("K1ABC")) + field("CALL", s(call)) + field("BAND", s("20M")) +
           field("MODE", s("CW")) + field("QSO_DATE", s("20240305")) + field("TIME_ON", s(time)) +
           field("QSL_RCVD", s(qslRcvd)) + more + s("<eor>\r\n");
}


class LoTWSyncRoad : public MainWindowTest {
protected:
    // The main window shown on its QSL tab with LoTW chosen, the account set
    // and LoTW at the fake's address.
    QSLTab& showOnLoTW(CorvelMain& main, const FakeHttpService& lotw) {
        // Comes before any sync, so the requests go to the fake and not to the real service.
        setting("Services", "LoTWBaseURL", lotw.baseURL());
        Options::SetLotWName(s("k1abc"));
        Options::SetLotWPassword(s("secret"));
        clock.advance(250);
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main.window()));
        main.TabbedDialog.setTab(1);
        QSLTab& tab = qslTab();
        tab.QSLMode[QSLTabLink::kQSLModeLotW].setValue(true);
        return tab;
    }
};

} // namespace

TEST_F(LoTWSyncRoad, CtrlSyncLoTWQSOsThenSyncLoTWQSLsFromTheKeyboardApplyLoTWsReportsToTheLog) {
    QMutex mutex;
    // Lists all three logged QSOs, none confirmed yet. The header's LASTQSORX is the value the
    // test later expects as the stored sync date, not the time of the click.
    QByteArray accepted = (s("ARRL Logbook of the World Status Report\r\n") +
                           field("APP_LoTW_LASTQSORX", s("2024-03-06 08:00:00")) + field("APP_LoTW_NUMREC", s("3")) +
                           s("\r\n<eoh>\r\n") + lotwRecord("W1AW", "1200", "N") + lotwRecord("N2XYZ", "1300", "N") +
                           lotwRecord("K3ABC", "1400", "N"))
                              .toUtf8();
    // The records differ on purpose: W1AW has a DXCC credit and should end as V, N2XYZ has none
    // and should end as Y, and K9ZZZ is not in the log. K3ABC is left out, so it must not appear
    // in the filtered grid.
    QByteArray confirmations =
        (s("ARRL Logbook of the World Status Report\r\n") + field("APP_LoTW_LASTQSL", s("2024-03-10 17:05:00")) +
         field("APP_LoTW_NUMREC", s("3")) + s("\r\n<eoh>\r\n") +
         lotwRecord("W1AW", "1200", "Y", field("QSLRDATE", s("20240309")) + field("CQZ", s("5")) +
                                             field("CREDIT_GRANTED", s("DXCC"))) +
         lotwRecord("N2XYZ", "1300", "Y", field("QSLRDATE", s("20240308")) + field("CQZ", s("5"))) +
         lotwRecord("K9ZZZ", "1500", "Y"))
            .toUtf8();
    // One handler answers both reports, told apart by qso_qsl. It holds references to the mutex
    // and the byte arrays, which are declared first and so destroyed after the service.
    FakeHttpService lotw([&](const FakeHttpService::Request& request) {
        QMutexLocker lock(&mutex);
        const bool qsls = request.query.queryItemValue(QStringLiteral("qso_qsl")) == QLatin1String("yes");
        return FakeHttpService::Reply{200, qsls ? confirmations : accepted, 0, "application/x-arrl-adif"};
    });
    UrlCatcher opened;

    // OLE dates count in days, so 1.0 / 24 adds an hour: the QSOs begin at 12:00, 13:00 and 14:00,
    // matching 1200, 1300 and 1400 in the reports.
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    CorvelMain& main = startWithLoggedQSOs({{{Item::Call, s("W1AW")}, {Item::QSO_Begin, dao::Value::date(begin)}},
                                            {{Item::Call, s("N2XYZ")}, {Item::QSO_Begin, dao::Value::date(begin + 1.0 / 24)}},
                                            {{Item::Call, s("K3ABC")}, {Item::QSO_Begin, dao::Value::date(begin + 2.0 / 24)}}},
                                           begin);
    ASSERT_TRUE(CorvelModule::LogOpen());
    // Makes K9ZZZ, which matches no QSO, show up as an error in the results.
    Options::SetReportUnmatchedQSLs(true);
    QSLTab& tab = showOnLoTW(main, lotw);
    ASSERT_TRUE(tab.CheckLotWQRZUploadsCmd.visible());
    EXPECT_EQ(tab.ProcessOnlineQSLCmd.caption(), s("Sync LoTW QSLs"));

    ASSERT_FALSE(main.MainCommandInProgress());
    ASSERT_TRUE(main.qsoCommands().ValidFields(false));
    QTest::mouseClick(tab.CheckLotWQRZUploadsCmd.widget(), Qt::LeftButton, Qt::ControlModifier);
    // The log is read straight after the click, so the sync must have finished by the time
    // mouseClick returns.
    dao::Recordset log = CorvelModule::GetLogDatabase().openRecordset(s("QSOs"));
    for (log.moveFirst(); !log.eof(); log.moveNext())
        EXPECT_EQ(CorvelModule::GetQSOField(log, Item::APP_Varnoke_LotW_QSL_SENT), s("Y"))
            << CorvelModule::GetQSOField(log, Item::Call).toStdString();
    log.close();
    EXPECT_EQ(CorvelModule::GetLogSetting(s("LotWGetQSODate")), s("2024-03-06 08:00:00"));
    EXPECT_EQ(tab.ProcessFrame[0].caption(), s("LotW Sync QSOs: 3 QSOs processed, 3 log entries updated, 0 errors"));
    EXPECT_FALSE(main.MainCommandInProgress());

    // Sync LoTW QSLs pressed from the keyboard: it shares its key state with
    // Sync LoTW QSOs, so the Ctrl of that press asks for every confirmation.
    tab.ProcessOnlineQSLCmd_Click();
    // Each report is asked for after a HEAD of its address (LoTW's access check).
    QList<QByteArray> reports;
    for (const FakeHttpService::Request& r : lotw.requests())
        if (r.method == "GET")
            reports << r.target;
    // Stops the test before reports[1] could be read out of range; index 0 is the QSO report, 1
    // the QSL report.
    ASSERT_EQ(reports.size(), 2);
    // The early date asks for all confirmations, and endsWith also fixes it as the last parameter.
    EXPECT_TRUE(reports[1].endsWith("qso_qslsince=1900-01-01"));
    const QString results = databases() + s("/LotW_QSLs_ADI_results.txt");
    EXPECT_EQ(opened.paths(), QStringList{results});
    const QString text = QString::fromUtf8(testsupport::readFile(results));
    EXPECT_TRUE(text.contains(s("Error: no matching QSO in log")));
    // The processed count includes K9ZZZ: 3 records, 2 matched, 1 error.
    EXPECT_TRUE(text.contains(s("LotW Sync QSLs: 3 QSLs processed, 2 log entries updated, 1 error")));
    EXPECT_EQ(CorvelModule::GetLogSetting(s("LotWGetQSLDate")), s("2024-03-10 17:05:00"));

    // The log grid shows what LoTW confirmed.
    LogPageDisplay& page = main.logPageDisplay();
    EXPECT_EQ(page.FilterFrame.caption(), s("Filter: confirmed via LotW"));
    dao::Recordset shown = page.LogPosition.recordset();
    EXPECT_EQ(shown.recordCount(), 2);
    for (shown.moveFirst(); !shown.eof(); shown.moveNext()) {
        const QString call = CorvelModule::GetQSOField(shown, Item::Call);
        // The V comes from CREDIT_GRANTED, the only field of W1AW's record that N2XYZ's lacks.
        EXPECT_EQ(CorvelModule::GetQSOField(shown, Item::APP_Varnoke_LotW_QSL_RCVD), call == s("W1AW") ? s("V") : s("Y"));
        EXPECT_EQ(CorvelModule::GetQSOField(shown, Item::APP_Varnoke_LotW_QSLRDATE),
                  call == s("W1AW") ? s("2024-03-09") : s("2024-03-08"));
        EXPECT_EQ(CorvelModule::GetQSOField(shown, Item::APP_Varnoke_LotWConfirmation), s("Z")) << call.toStdString();
    }
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_TRUE(tab.QSLModeFrame.enabled());
    EXPECT_TRUE(tab.GetQSLDate.caption().contains(s("17:05:00")));

    // The DXCC progress of the entity shows the confirmation.
    dao::Recordset progress = CorvelModule::GetLogDatabase().openRecordset(s("Progress"), s("CountryCode = '291'"));
    ASSERT_EQ(progress.recordCount(), 1);
    // W1AW's V and N2XYZ's Y meet in the same band and mode columns, and the stronger status has
    // to win even though N2XYZ comes later in the report.
    EXPECT_EQ(progress.value(s("M20")).toString(), s("V"));
    EXPECT_EQ(progress.value(s("CW")).toString(), s("V"));
}


TEST_F(LoTWSyncRoad, TheFirstSyncOfANewLogOpensItsDateEditorAndTheNextRunsFromTheDate) {
    // Reports zero records but still a LASTQSORX, which lets the test see the stored date move
    // although no QSO was updated.
    FakeHttpService lotw([](const FakeHttpService::Request&) {
        return FakeHttpService::Reply{200,
                                      (s("ARRL Logbook of the World Status Report\r\n") +
                                       field("APP_LoTW_LASTQSORX", s("2024-03-06 08:00:00")) +
                                       field("APP_LoTW_NUMREC", s("0")) + s("\r\n<eoh>\r\n"))
                                          .toUtf8(),
                                      0, "application/x-arrl-adif"};
    });
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    CorvelMain& main = startWithLoggedQSOs({{{Item::Call, s("W1AW")}, {Item::QSO_Begin, dao::Value::date(begin)}}}, begin);
    // An empty date is what sends the first click to the editor rather than to LoTW.
    ASSERT_TRUE(CorvelModule::GetLogSetting(s("LotWGetQSODate")).isEmpty());
    QSLTab& tab = showOnLoTW(main, lotw);

    // No date: the click opens the date's editor and stops there, whatever
    // the operator enters.
    const size_t before = dialogs->calls().size();
    // Queued before the click, because the dialog is asked and answered while mouseClick runs.
    dialogs->answerInput(s("2024-03-01 00:00:00"));
    QTest::mouseClick(tab.CheckLotWQRZUploadsCmd.widget(), Qt::LeftButton);
    ASSERT_EQ(dialogs->calls().size(), before + 1);
    const auto asked = dialogs->calls().back();
    EXPECT_EQ(asked.text, s("Set date and time of last LotW QSO synchronization"));
    EXPECT_EQ(asked.title, s("LotW QSO Synchronization"));
    // The expected count is zero for requests of any method, so not even the HEAD access check may
    // have gone out.
    EXPECT_EQ(lotw.requestCount(), 0);
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_EQ(CorvelModule::GetLogSetting(s("LotWGetQSODate")), s("2024-03-01 00:00:00"));

    // The next click synchronises from the date set.
    QTest::mouseClick(tab.CheckLotWQRZUploadsCmd.widget(), Qt::LeftButton);
    QList<QByteArray> reports;
    for (const FakeHttpService::Request& r : lotw.requests())
        if (r.method == "GET")
            reports << r.target;
    ASSERT_EQ(reports.size(), 1);
    // The blank and colons may be percent-encoded in the target, so it is decoded before
    // comparing.
    EXPECT_TRUE(QUrl::fromPercentEncoding(reports[0]).contains(s("qso_qsorxsince=2024-03-01 00:00:00")))
        << reports[0].toStdString();
    // The header's time replaces the operator's 2024-03-01, ready as the start of the following
    // sync.
    EXPECT_EQ(CorvelModule::GetLogSetting(s("LotWGetQSODate")), s("2024-03-06 08:00:00"));
    EXPECT_FALSE(main.MainCommandInProgress());
}
