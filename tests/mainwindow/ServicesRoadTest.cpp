// Club Log and the QRZ logbook as an operator walks them from the main
// window, with both services played on this computer: the application key
// in the settings file and the accounts on the QSL configuration, a QSO
// logged with the real-time uploads on, a batch to Club Log from the QSL
// tab, the confirmations of both services, both services gone, and the key
// cleared.
#include "QSORecordFixture.h"

#include "LoggedQSOs.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/qrz/QSLQRZPage.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "logdb/links/QSLTabLink.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "online/OnlineModules.h"
#include "platform/core/OleDate.h"
#include "qsl/QSLTab.h"
#include "support/FakeClubLog.h"
#include "support/FakeQrzLogbook.h"
#include "support/UrlCatcher.h"

#include <QTest>
#include <QTimer>

namespace {

QString text(const char* s) { return QString::fromUtf8(s); }

class ServicesRoadTest : public QSORecordTest {
protected:
    void TearDown() override {
        setting("Services", "ClubLogAPIKey", QString());
        ResetRealtimeUploadState();
        QSORecordTest::TearDown();
    }
    static QString message() { return Message::instance().Display.text().trimmed(); }
    // One item of every QSO, oldest first.
    static QStringList column(int item) {
        QStringList out;
        dao::Recordset log = CorvelModule::GetLogDatabase().openRecordset(text("QSOs"), QString(), text("QSO_Begin"));
        for (log.moveFirst(); !log.eof(); log.moveNext())
            out << CorvelModule::GetQSOField(log, item);
        return out;
    }
    // The items of the logged QSO of the call, as stored now.
    static QStringList storedItems(const QString& call, std::initializer_list<int> items) {
        dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(
            text("QSOs"), CorvelModule::CriteriaEquals(text("Call"), call));
        QStringList out;
        if (rs.recordCount() == 0)
            return {text("<not stored>")};
        for (int item : items)
            out << CorvelModule::GetQSOField(rs, item);
        return out;
    }
    void click(platform::forms::CommandButton& button, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        Message::instance().Display.setText(QString());
        QTest::mouseClick(button.widget(), Qt::LeftButton, keys);
    }
};

TEST_F(ServicesRoadTest, BothServicesFromTheKeyToTheirConfirmationsAndWhenTheyAreGone) {
    FakeClubLog clubLog;
    clubLog.answer(text("/realtime.php"), "OK", 200, 400);
    clubLog.answer(text("/putlogs.php"), "ClubLogUpload.ADI: 20 QSOs accepted");
    FakeQrzLogbook qrz;
    qrz.setInsert(FakeQrzLogbook::Insert::Ok, text("4242"));
    qrz.setDelayMs(400);
    UrlCatcher opened;
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    std::vector<ItemValues> qsos;
    for (int i = 0; i < 20; ++i)
        qsos.push_back({{Item::Call, text("W1AW") + QString::number(i)}, {Item::QSO_Begin, dao::Value::date(begin + i / 1440.0)}});
    qsos[1][Item::APP_Varnoke_QRZcom_LogID] = text("101");
    CorvelMain& main = startWithLoggedQSOs(qsos, begin);
    ASSERT_TRUE(CorvelModule::LogOpen());
    setting("Services", "ClubLogBaseURL", clubLog.baseURL());
    setting("Services", "QRZLogbookBaseURL", qrz.baseURL());

    // 1. The application key in the settings file; the Club Log account and
    // the QRZ logbook on the QSL configuration, each uploading new QSOs.
    setting("Services", "ClubLogAPIKey", FakeClubLog::kApplicationKey);
    QSLSetup& setup = qslSetup();
    setup.clubLogPage().ClubLogCallsign.setText(text("K1ABC"));
    setup.clubLogPage().ClubLogEmailAddress.setText(text("k1abc+log@example.org"));
    setup.clubLogPage().ClubLogPassword.setText(text("secret"));
    setup.clubLogPage().ClubLogAutoUploadCheck.setValue(1);
    CorvelModule::CreateUpdateLogSetting(text("QRZLogKeys"), text("<K1ABC|ABCD-1234>"));
    setup.qrzPage().LoadQRZLogbookKeys();
    setup.qrzPage().QRZLogbookStationCallsignCombo.setListIndex(0);
    setup.qrzPage().QRZLogbookStationCallsignCombo_Click();
    setup.qrzPage().QRZAutoUploadCheck.setValue(1);
    ASSERT_TRUE(Options::ClubLogAutoUploadCheck() && Options::QRZAutoUploadCheck());
    clock.advance(250);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));

    // 2. A new QSO logged: while each service is still answering, the QSO is
    // in the log already and not yet marked; the marks follow both answers.
    QStringList whileClubLogAnswers, whileQRZAnswers;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const int items[] = {Item::APP_Varnoke_ClubLog, Item::QRZcom_QSO_Upload_Status};
        if (whileClubLogAnswers.isEmpty() && clubLog.attempts(text("/realtime.php")) == 1)
            whileClubLogAnswers = storedItems(text("N2XYZ"), {items[0], items[1]});
        if (whileQRZAnswers.isEmpty() && qrz.attempts() == 1)
            whileQRZAnswers = storedItems(text("N2XYZ"), {items[0], items[1]});
    });
    watch.start(20);
    qsoCommands().NewCmd_Click();
    typeQSO(text("N2XYZ"), text("2024-03-06 10:00:00"));
    ASSERT_EQ(qsoCommands().SaveCmd[0].caption(), text("Log"));
    qsoCommands().SaveCmd_Click(0);
    watch.stop();
    EXPECT_EQ(clubLog.attempts(text("/realtime.php")), 1);
    EXPECT_EQ(qrz.attempts(), 1);
    EXPECT_EQ(whileClubLogAnswers, (QStringList{QString(), QString()})) << "stored, then sent to Club Log";
    EXPECT_EQ(whileQRZAnswers, (QStringList{QString(), QString()})) << "sent to QRZ, marked after both answered";
    EXPECT_EQ(storedItems(text("N2XYZ"), {Item::APP_Varnoke_ClubLog, Item::QRZcom_QSO_Upload_Status,
                                          Item::APP_Varnoke_QRZcom_LogID}),
              (QStringList{text("Y"), text("Y"), text("4242")}));
    EXPECT_FALSE(main.MainCommandInProgress());

    // 3. The 20 others to Club Log from the QSL tab's upload button.
    main.TabbedDialog.setTab(1);
    QSLTab& tab = qslTab();
    tab.QSLMode[QSLTabLink::kQSLModeClubLog].setValue(true);
    click(tab.PrintQSLQueueCmd);
    EXPECT_EQ(message(), text("Succeeded: 20 QSOs uploaded"));
    EXPECT_EQ(clubLog.attempts(text("/putlogs.php")), 1);
    EXPECT_EQ(column(Item::APP_Varnoke_ClubLog).filter(text("Y")).size(), 21);
    EXPECT_FALSE(CorvelModule::GetLogSetting(text("ClubLogUploadDate")).isEmpty());

    // 4. Club Log's confirmations, then the QRZ logbook's: the grid shows
    // the confirmed QSOs and each results file opens.
    clubLog.answer(text("/getmatches.php"), "[[\"W1AW0\",\"291\",\"2024-03-05 12:00:00\",\"20\",\"CW\"],"
                                            "[\"W1AW1\",\"291\",\"2024-03-05 12:01:00\",\"20\",\"CW\"]]");
    ASSERT_EQ(tab.ProcessOnlineQSLCmd.caption(), text("Sync Club Log QSLs"));
    click(tab.ProcessOnlineQSLCmd, Qt::ControlModifier);
    LogPageDisplay& page = main.logPageDisplay();
    EXPECT_EQ(page.FilterFrame.caption(), text("Filter: confirmed via Club Log"));
    EXPECT_EQ(page.LogPosition.recordset().recordCount(), 2);
    EXPECT_EQ(column(Item::APP_Varnoke_ClubLog_QSL_Rcvd).filter(text("Y")).size(), 2);
    const QString clubLogStamp = CorvelModule::GetLogSetting(text("ClubLogGetQSLDate"));
    EXPECT_FALSE(clubLogStamp.isEmpty());

    main.TabbedDialog.setTab(1);
    qrz.setLogIdsReply("RESULT=OK&COUNT=1&LOGIDS=101");
    qrz.setDelayMs(0);
    tab.QSLMode[QSLTabLink::kQSLModeQRZ].setValue(true);
    ASSERT_EQ(tab.ProcessOnlineQSLCmd.caption(), text("Sync QRZ QSLs"));
    ASSERT_TRUE(main.qsoCommands().ValidFields(false));
    click(tab.ProcessOnlineQSLCmd, Qt::ControlModifier);
    EXPECT_EQ(page.FilterFrame.caption(), text("Filter: confirmed via QRZ"));
    ASSERT_EQ(page.LogPosition.recordset().recordCount(), 1);
    EXPECT_EQ(CorvelModule::GetQSOField(page.LogPosition.recordset(), Item::Call), text("W1AW1"));
    EXPECT_EQ(opened.paths(), (QStringList{databases() + text("/ClubLog_QSLs_JSON_results.txt"),
                                           databases() + text("/QRZ_Results.txt")}));
    const QString qrzStamp = CorvelModule::GetQRZLogSetting(text("QRZGetQSLDate"));
    EXPECT_FALSE(qrzStamp.isEmpty());
    EXPECT_FALSE(main.MainCommandInProgress());

    // 5. Both services gone: each sync says it cannot connect; the marks
    // and the stamps stay.
    clubLog.stop();
    qrz.http().stop();
    const QStringList marks = column(Item::APP_Varnoke_ClubLog_QSL_Rcvd) + column(Item::APP_Varnoke_QRZcom_QSL_Rcvd);
    main.TabbedDialog.setTab(1);
    tab.QSLMode[QSLTabLink::kQSLModeClubLog].setValue(true);
    click(tab.ProcessOnlineQSLCmd);
    EXPECT_TRUE(message().startsWith(text("Unable to download from ClubLog: "))) << message().toStdString();
    EXPECT_TRUE(message().contains(text("cannot connect"))) << message().toStdString();
    tab.QSLMode[QSLTabLink::kQSLModeQRZ].setValue(true);
    ASSERT_TRUE(main.qsoCommands().ValidFields(false));
    click(tab.ProcessOnlineQSLCmd);
    EXPECT_TRUE(message().startsWith(text("Unable to download from QRZ: "))) << message().toStdString();
    EXPECT_TRUE(message().contains(text("cannot connect"))) << message().toStdString();
    EXPECT_EQ(column(Item::APP_Varnoke_ClubLog_QSL_Rcvd) + column(Item::APP_Varnoke_QRZcom_QSL_Rcvd), marks);
    EXPECT_EQ(CorvelModule::GetLogSetting(text("ClubLogGetQSLDate")), clubLogStamp);
    EXPECT_EQ(CorvelModule::GetQRZLogSetting(text("QRZGetQSLDate")), qrzStamp);
    EXPECT_FALSE(main.MainCommandInProgress());

    // 6. The key cleared: the Club Log commands refuse, naming the setting.
    setting("Services", "ClubLogAPIKey", QString());
    const QString refusal = text("Club Log needs its application key: set Services\\ClubLogAPIKey in the settings");
    tab.QSLMode[QSLTabLink::kQSLModeClubLog].setValue(true);
    click(tab.PrintQSLQueueCmd);
    EXPECT_EQ(message(), refusal) << "batch upload: " << message().toStdString();
    click(tab.ProcessOnlineQSLCmd);
    EXPECT_EQ(message(), refusal) << "confirmations: " << message().toStdString();
    Message::instance().Display.setText(QString());
    page.popClubLogUpload_Click();
    EXPECT_TRUE(message().endsWith(refusal)) << "one QSO from the log grid: " << message().toStdString();
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_FALSE(errorLog().contains(text("secret")) || errorLog().contains(text("ABCD-1234")) ||
                 errorLog().contains(FakeClubLog::kApplicationKey));
}

} // namespace
