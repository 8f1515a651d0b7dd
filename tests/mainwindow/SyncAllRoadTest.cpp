// Sync All as the operator runs it from the QSL tab, against a fake eQSL and
// a fake LoTW on this computer and the scripted TQSL: one results file with
// every service's lines opens at the end, and the log grid shows the
// confirmations on every QSO again.
#include "MainWindowFixture.h"

#include "LoggedQSOs.h"
#include "common/Options.h"
#include "config/qslsetup/QSLSetup.h"
#include "interop/dde/DDEServerModule.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSORecord.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/core/OleDate.h"
#include "qsl/online/QSLSyncAll.h"
#include "qsl/QSLTab.h"
#include "support/FakeHttpService.h"
#include "support/UrlCatcher.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTest>


namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// Builds one ADIF field, whose tag carries the value's length in bytes: field("CALL", "W1AW")
// gives "<CALL:4>W1AW". The length is taken from the value itself, so a changed value cannot leave
// a wrong count behind.
QByteArray field(const char* name, const QByteArray& value) {
    return "<" + QByteArray(name) + ":" + QByteArray::number(value.size()) + ">" + value;
}

// Only the call, the time and the confirmation flag vary; date, band, mode and station are fixed
// for every QSO. Extra fields go in through more, ahead of the end-of-record mark, or a reader
// would count them to the next record.
QByteArray lotwRecord(const char* call, const char* time, const char* qslRcvd, const QByteArray& more = {}) {
    return field("STATION_CALLSIGN", "K1ABC") + field("CALL", call) + field("BAND", "20M") + field("MODE", "CW") +
           field("QSO_DATE", "20240305") + field("TIME_ON", time) + field("QSL_RCVD", qslRcvd) + more + "<eor>\r\n";
}

// Unlike the LoTW record this one names no station and has spaces between its fields; the
// account's call stands in the inbox header instead.
QByteArray eqslRecord(const char* call, const char* time) {
    return field("CALL", call) + " " + field("QSO_DATE", "20240305") + " " + field("TIME_ON", time) + " " +
           field("BAND", "20M") + " " + field("MODE", "CW") + " <EOR>\r\n";
}

} // namespace

TEST_F(MainWindowTest, SyncAllRunsEveryTickedServiceIntoOneResultsFile) {
    QMutex mutex;
    // K3ABC is left out on purpose: two of the three logged QSOs are reported, which gives the "2
    // QSOs reported accepted" expected in the results file.
    const QByteArray accepted = "ARRL Logbook of the World Status Report\r\n" +
                                field("APP_LoTW_LASTQSORX", "2024-03-06 08:00:00") + field("APP_LoTW_NUMREC", "2") +
                                "\r\n<eoh>\r\n" + lotwRecord("W1AW", "1200", "N") + lotwRecord("N2XYZ", "1300", "N");
    // Only W1AW is confirmed here, so the QSL step must count one QSL and one updated entry.
    const QByteArray confirmations = "ARRL Logbook of the World Status Report\r\n" +
                                     field("APP_LoTW_LASTQSL", "2024-03-10 17:05:00") + field("APP_LoTW_NUMREC", "1") +
                                     "\r\n<eoh>\r\n" +
                                     lotwRecord("W1AW", "1200", "Y", field("QSLRDATE", "20240309") + field("CQZ", "5"));
    // One handler plays both LoTW reports. A query with qso_qsl=yes gets the confirmations, any
    // other request the accepted QSOs; the path is not looked at.
    FakeHttpService lotw([&](const FakeHttpService::Request& request) {
        QMutexLocker lock(&mutex);
        const bool qsls = request.query.queryItemValue(QStringLiteral("qso_qsl")) == QLatin1String("yes");
        return FakeHttpService::Reply{200, qsls ? confirmations : accepted, 0, "application/x-arrl-adif"};
    });
    const QByteArray inbox = "eQSL.cc generated ADIF\r\nReceived eQSLs for K1ABC\r\n<PROGRAMID:21>eQSL.cc "
                             "DownloadInBox\r\n<ADIF_VER:4>1.00\r\n<EOH>\r\n" +
                             eqslRecord("N2XYZ", "1300");
    // Plays the inbox download in its three steps: the home page, the page that announces the
    // built file, and the file itself. Any other path gets a 404, so a wrongly resolved link
    // cannot reach the inbox.
    FakeHttpService eqsl([&](const FakeHttpService::Request& r) -> FakeHttpService::Reply {
        if (r.path == "/qslcard")
            return {200, "<HTML><TITLE>eQSL.cc Home</TITLE></HTML>"};
        // The .adi link stands behind two others that must be passed over. It is relative to
        // /qslcard/, so it resolves to the path served by the next branch.
        if (r.path == "/qslcard/DownloadInbox.cfm")
            return {200, "<HTML><BODY><A HREF=\"/elsewhere\">x</A> Your ADIF log file has been built. There were 1 "
                         "records since last time. The last one was uploaded on 05-Mar-2024 at 17:42Z<BR><A "
                         "HREF=\"help.cfm\">help</A> <A HREF=\"downloadedfiles/K1ABC.adi\">.ADI file</A></BODY></HTML>"};
        if (r.path == "/qslcard/downloadedfiles/K1ABC.adi")
            return {200, inbox};
        return {404, "<HTML><TITLE>404 Not Found</TITLE></HTML>"};
    });
    UrlCatcher opened;
    setting("Configuration", "TQSLFolder", QStringLiteral(FAKE_TQSL_PATH));

    // OLE dates count in days, so 1.0 / 24 is one hour: the QSOs begin at 12:00, 13:00 and 14:00.
    // The first two must agree with the 1200 and 1300 of the services' records to be matched.
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    CorvelMain& main = startWithLoggedQSOs({{{Item::Call, s("W1AW")}, {Item::QSO_Begin, dao::Value::date(begin)}},
                                            {{Item::Call, s("N2XYZ")}, {Item::QSO_Begin, dao::Value::date(begin + 1.0 / 24)}},
                                            {{Item::Call, s("K3ABC")}, {Item::QSO_Begin, dao::Value::date(begin + 2.0 / 24)}}},
                                           begin);
    ASSERT_TRUE(CorvelModule::LogOpen());
    setting("Services", "LoTWBaseURL", lotw.baseURL());
    setting("Services", "eQSLBaseURL", eqsl.baseURL());
    Options::SetLotWName(s("k1abc"));
    Options::SetLotWPassword(s("secret"));
    Options::SeteQSLName(s("K1ABC"));
    Options::SeteQSLPassword(s("eqpass"));
    // A Club Log account, but no application key set.
    Options::SetClubLogEmailAddress(s("k1abc@example.org"));
    Options::SetClubLogPassword(s("clpass"));
    Options::SetClubLogCallsign(s("K1ABC"));
    // Both dates lie before the QSOs of 5 March 2024.
    CorvelModule::UpdateLogSetting(s("LotWGetQSODate"), s("2024-01-01 00:00:00"));
    CorvelModule::UpdateLogSetting(s("LotWGetQSLDate"), s("2024-01-01 00:00:00"));
    // eQSL, LoTW, the upload to Club Log and Club Log's QSLs; the run goes
    // online although the no-internet box is ticked, and leaves it unticked.
    for (int service : {0, 1, 2, 3})
        Options::SetSyncAllService(service, true);
    Options::SetManualQueryCheck(true);
    // Lets the deferred start-up run before the window is shown.
    clock.advance(250);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    // Starting from the Log QSOs tab gives the check for tab 1 at the end its meaning.
    main.TabbedDialog.setTab(0);
    QSLTab& tab = qslTab();
    // Four boxes are ticked but three names appear: the upload and the QSLs of Club Log share one.
    EXPECT_EQ(tab.SyncAllCmd[0].toolTipText(), s("Sync with eQSL & LoTW & Club Log; depress CTRL to bypass confirmation"));

    // The answer has to be queued first, because the confirmation comes up while the click is
    // being handled.
    dialogs->answerMsgBox(platform::vbYes);
    QTest::mouseClick(tab.SyncAllCmd[0].widget(), Qt::LeftButton);
    // Reading the last call also shows that no further message box followed the confirmation, even
    // though Club Log could not run.
    EXPECT_EQ(dialogs->calls().back().text,
              s("Clear the Log Page Display filter and then perform these actions: \r\n\r\n - sync QSLs with eQSL\r\n\r\n"
                " - sync QSOs and QSLs with LoTW\r\n\r\n - upload QSOs to Club Log\r\n\r\n - sync QSLs with Club "
                "Log\r\n\r\n"));

    const QString results = databases() + s("/SyncAll.txt");
    EXPECT_EQ(opened.paths(), QStringList{results});
    const QString text = QString::fromUtf8(testsupport::readFile(results));
    // Listed in the order the services run, since the search below depends on it.
    const QStringList expected = {
        s("eQSL Sync QSLs: 1 QSL processed for K1ABC, 1 log entry updated, 0 errors"),
        s("LotW Sync QSOs: 2 QSOs reported accepted"),
        s("LotW Sync QSLs: 1 QSL processed, 1 log entry updated, 0 errors"),
        s("\r\n\r\nClub Log upload: Club Log needs its application key: set Services\\ClubLogAPIKey in the settings\r\n"),
        s("\r\n\r\nClub Log Sync QSLs: Club Log needs its application key: set Services\\ClubLogAPIKey in the settings\r\n"),
    };
    // Each search starts where the previous line was found, so a line out of order fails as a
    // missing one does. A miss returns -1 and leaves the position alone, and the remaining lines
    // are still checked.
    qsizetype at = 0;
    for (const QString& line : expected) {
        const qsizetype found = text.indexOf(line, at);
        EXPECT_GE(found, at) << line.toStdString() << "\n" << text.toStdString();
        if (found >= 0)
            at = found;
    }
    // Once for the upload and once for the QSLs: the missing key is reported by each step and
    // stops neither the other nor the run.
    EXPECT_EQ(text.count(s("Club Log needs its application key")), 2) << text.toStdString();
    EXPECT_FALSE(text.contains(s("secret")));

    // Every QSO shown again, with what the services confirmed.
    LogPageDisplay& page = main.logPageDisplay();
    EXPECT_EQ(page.FilterFrame.caption(), s("Filter: None "));
    EXPECT_EQ(page.LogPosition.recordset().recordCount(), 3);
    // Ascending chronological order: on the last row, the newest QSO.
    EXPECT_EQ(CorvelModule::GetQSOField(page.LogPosition.recordset(), Item::Call), s("K3ABC"));
    // The row the display was left on is read above, before this loop moves through the records.
    dao::Recordset shown = page.LogPosition.recordset();
    for (shown.moveFirst(); !shown.eof(); shown.moveNext()) {
        const QString call = CorvelModule::GetQSOField(shown, Item::Call);
        // Comparing two truth values checks both ways: W1AW must be confirmed and the others must
        // not. N2XYZ came back from LoTW with "N", and K3ABC was in no reply.
        EXPECT_EQ(CorvelModule::GetQSOField(shown, Item::APP_Varnoke_LotW_QSL_RCVD) == u"Y", call == s("W1AW"))
            << call.toStdString();
        EXPECT_EQ(CorvelModule::GetQSOField(shown, Item::APP_Varnoke_EQSL_QSL_RCVD) == u"Y", call == s("N2XYZ"))
            << call.toStdString();
    }
    EXPECT_EQ(main.TabbedDialog.tab(), 1);
    // A command still marked as in progress would make the window refuse tab clicks and buttons
    // after the run.
    EXPECT_FALSE(SyncAll::InProgress());
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_TRUE(tab.QSLModeFrame.enabled());
    EXPECT_FALSE(Options::ManualQueryCheck());
    // The log grid's focus cell was set aside only while the display was put back.
    EXPECT_FALSE(DDEServerModule::GetDeclineFocus());
}

TEST_F(MainWindowTest, TheSyncAllButtonsNameTheTickedServicesFromStartUp) {
    // Written before the program starts, so the tips must come from the stored settings and not
    // from a click on a box.
    setting("Configuration", "SyncAllService0", s("1"));
    setting("Configuration", "SyncAllService3", s("1"));
    // The QSL configuration window is made before the main window's links
    // are there: the tip still follows its boxes once the window loads.
    qslSetup();
    start();
    ASSERT_TRUE(CorvelModule::LogOpen());
    QSLTab& tab = qslTab();
    // Button 0 is the QSL tab's and button 1 the Log QSOs tab's; both carry the same tip.
    for (int index : {0, 1})
        EXPECT_EQ(tab.SyncAllCmd[index].toolTipText(),
                  s("Sync with eQSL & Club Log; depress CTRL to bypass confirmation"))
            << index;
}
