// Club Log as the operator uses it from the main window, with a fake Club
// Log on this computer: the application key in the settings and the account
// on the QSL configuration, a logged QSO uploaded from the log grid, the
// rest from the QSL tab's upload button, Club Log's confirmations applied,
// and what the commands say once the service is gone or the key is cleared.
#include "MainWindowFixture.h"

#include "LoggedQSOs.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "config/QSLSetup.h"
#include "logdb/QSLTabLink.h"
#include "logdb/QSORecord.h"
#include "mainwindow/logpage/LogPageDisplay.h"
#include "platform/core/OleDate.h"
#include "qsl/QSLTab.h"
#include "support/FakeClubLog.h"
#include "support/UrlCatcher.h"

#include <QTest>

namespace clublogroad {

inline QString s(const char* text) { return QString::fromUtf8(text); }

class ClubLogRoad : public MainWindowTest {
protected:
    void TearDown() override {
        setting("Services", "ClubLogAPIKey", QString());
        MainWindowTest::TearDown();
    }
    static std::string message() { return Message::instance().Display.text().trimmed().toStdString(); }
    static QStringList marks() {
        QStringList out;
        dao::Recordset log = CorvelModule::GetLogDatabase().openRecordset(s("QSOs"), QString(), s("QSO_Begin"));
        for (log.moveFirst(); !log.eof(); log.moveNext())
            out << CorvelModule::GetQSOField(log, Item::APP_Varnoke_ClubLog) +
                       CorvelModule::GetQSOField(log, Item::APP_Varnoke_ClubLog_QSL_Rcvd);
        log.close();
        return out;
    }
};

TEST_F(ClubLogRoad, UploadsConfirmationsAndTheirRefusalsFromTheMainWindow) {
    FakeClubLog clubLog;
    clubLog.answer(s("/realtime.php"), "OK");
    clubLog.answer(s("/putlogs.php"), "ClubLogUpload.ADI: 20 QSOs accepted");
    UrlCatcher opened;
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    std::vector<ItemValues> qsos;
    for (int i = 0; i < 21; ++i)
        qsos.push_back({{Item::Call, s("W1AW") + QString::number(i)}, {Item::QSO_Begin, dao::Value::date(begin + i / 1440.0)}});
    CorvelMain& main = startWithLoggedQSOs(qsos, begin);
    ASSERT_TRUE(CorvelModule::LogOpen());

    // 1. The key in the settings file, the account on the QSL configuration.
    setting("Services", "ClubLogBaseURL", clubLog.baseURL());
    setting("Services", "ClubLogAPIKey", FakeClubLog::kApplicationKey);
    qslSetup().ClubLogCallsign.setText(s("K1ABC"));
    qslSetup().ClubLogEmailAddress.setText(s("k1abc@example.org"));
    qslSetup().ClubLogPassword.setText(s("secret"));
    clock.advance(250);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));

    // 2. One logged QSO from the log grid's pop-up command.
    main.logPageDisplay().popClubLogUpload_Click();
    EXPECT_EQ(clubLog.attempts(s("/realtime.php")), 1);
    EXPECT_FALSE(main.MainCommandInProgress());

    // 3. The others from the QSL tab's upload button.
    main.TabbedDialog.setTab(1);
    QSLTab& tab = qslTab();
    tab.QSLMode[QSLTabLink::kQSLModeClubLog].setValue(true);
    QTest::mouseClick(tab.PrintQSLQueueCmd.widget(), Qt::LeftButton);
    EXPECT_EQ(message(), "succeeded: 20 QSOs uploaded");
    EXPECT_EQ(clubLog.attempts(s("/putlogs.php")), 1);
    EXPECT_EQ(marks().filter(s("Y")).size(), 21) << marks().join(s(",")).toStdString();
    EXPECT_FALSE(CorvelModule::GetLogSetting(s("ClubLogUploadDate")).isEmpty());
    EXPECT_FALSE(main.MainCommandInProgress());

    // 4. Club Log's confirmations (all of them: Ctrl).
    clubLog.answer(s("/getmatches.php"), "[[\"W1AW0\",\"291\",\"2024-03-05 12:00:00\",\"20\",\"CW\"],"
                                         "[\"W1AW1\",\"291\",\"2024-03-05 12:01:00\",\"20\",\"CW\"]]");
    ASSERT_EQ(tab.ProcessOnlineQSLCmd.caption(), s("Sync Club Log QSLs"));
    QTest::mouseClick(tab.ProcessOnlineQSLCmd.widget(), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(marks().filter(s("YY")).size(), 2) << marks().join(s(",")).toStdString();
    EXPECT_EQ(opened.paths(), QStringList{databases() + s("/ClubLog_QSLs_JSON_results.txt")});
    EXPECT_EQ(main.logPageDisplay().FilterFrame.caption(), s("Filter: confirmed via Club Log"));
    const QString stamp = CorvelModule::GetLogSetting(s("ClubLogGetQSLDate"));
    EXPECT_FALSE(stamp.isEmpty());
    EXPECT_FALSE(main.MainCommandInProgress());

    // 5. The service gone: said, and the marks and the stamp stay.
    clubLog.stop();
    QTest::mouseClick(tab.ProcessOnlineQSLCmd.widget(), Qt::LeftButton);
    EXPECT_TRUE(QString::fromStdString(message()).startsWith(s("Unable to download from ClubLog: ")));
    EXPECT_EQ(CorvelModule::GetLogSetting(s("ClubLogGetQSLDate")), stamp);
    EXPECT_EQ(marks().filter(s("YY")).size(), 2);
    EXPECT_FALSE(main.MainCommandInProgress());

    // 6. The key cleared: every Club Log command refuses, naming the setting.
    setting("Services", "ClubLogAPIKey", QString());
    QTest::mouseClick(tab.PrintQSLQueueCmd.widget(), Qt::LeftButton);
    EXPECT_EQ(message(), "Club Log needs its application key: set Services\\ClubLogAPIKey in the settings");
    EXPECT_FALSE(main.MainCommandInProgress());
}

} // namespace clublogroad
