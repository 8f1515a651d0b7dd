// The DXCC credits as the operator walks them in the running program, with a
// fake LoTW award account on this computer: the login and the account typed
// into the configuration windows, Download, AutoLink, Create QSOs for the
// credit no logged QSO earned, Compare on the Check Progress tab, and a
// Download while the site cannot be reached.
#include "QSORecordFixture.h"

#include "awards/credits/DXCCCreditDownload.h"
#include "awards/credits/DXCCCreditModule.h"
#include "awards/credits/DXCCCreditUI.h"
#include "common/Options.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "config/qslaccount/QSLAccount.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "reports/CheckProgressTab.h"
#include "reports/credits/DXCCVerificationPage.h"
#include "reports/credits/DXCCVerificationProgressWindow.h"
#include "support/DialogScript.h"
#include "support/FakeLotwStatus.h"
#include "support/UrlCatcher.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

QString crText(const char* text) { return QString::fromUtf8(text); }

// The operator types into a configuration box, key by key.
void crTypeInto(platform::forms::TextBox& box, const QString& text) {
    QLineEdit* line = box.lineEdit();
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
}

QString crField(const char* table, const char* where, const char* field) {
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QString::fromLatin1(table),
                                                                     QString::fromLatin1(where));
    return rs.eof() ? QStringLiteral("<none>") : rs.value(QString::fromLatin1(field)).toString();
}

int crCount(const char* table, const char* where) {
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QString::fromLatin1(table),
                                                                     QString::fromLatin1(where));
    int n = 0;
    for (; !rs.eof(); rs.moveNext())
        ++n;
    return n;
}

// The account's credits: two for logged QSOs (a LoTW and a card credit) and
// a card for a QSO the log lacks.
QList<FakeLotwAccount::Credit> crCredits() {
    return {
        {"3001", false, "W1AW", "UNITED STATES OF AMERICA (291)", "2023-06-01 12:00:00", "CW", "20M", "14.025", false,
         {"DXCC-M", "DXCC-CW", "DXCC-20"}},
        {"1001", true, "N2XYZ", "UNITED STATES OF AMERICA (291)", "2023-06-02", "CW", "20M", "14.030", false,
         {"DXCC-M", "DXCC-CW"}},
        {"1002", true, "K9NEW", "UNITED STATES OF AMERICA (291)", "2019-05-05", "CW", "15M", "21.020", false,
         {"DXCC-M", "DXCC-15"}},
    };
}

// The operator works in the DXCC Credits window: it holds the activation.
void crActivate(DXCCCreditUI& window) {
    window.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.window()));
}

} // namespace

TEST_F(QSORecordTest, TheOperatorDownloadsLinksCreatesAndComparesDXCCCredits) {
    FakeLotwAccount lotw(crCredits());
    lotw.setBadLinks(false);
    testsupport::FakeLotwStatus status{lotw};
    UrlCatcher opened;

    // The entity file the program ships, which Compare reads.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + crText("/Databases/DXCCVerification.txt"),
                            databases() + crText("/DXCCVerification.txt")));
    CorvelMain& main = startOnNewLog();
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {crText("W1AW"), crText("N2XYZ")});
    {
        // W1AW confirmed through LoTW, N2XYZ by card.
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        for (const auto& [call, field] : {std::pair{"W1AW", "APP_Varnoke_LotW_QSL_RCVD"}, std::pair{"N2XYZ", "QSL_Rcvd"}}) {
            dao::Recordset rs = db.openRecordset(crText("QSOs"), crText("Call = '") + QLatin1String(call) + u'\'');
            ASSERT_FALSE(rs.eof());
            rs.edit();
            rs.setValue(QLatin1String(field), crText("Y"));
            rs.update();
        }
        db.close();
    }
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    setting("Services", "LoTWBaseURL", lotw.baseURL());

    // 1. The LoTW login in the QSL configuration window, the award account
    //    (letters refused) and credit-only QSOs in the configuration window.
    //    The login is set in the account window the LoTW tab's Update opens.
    qslSetup().show();
    QTest::mouseClick(qslSetup().lotwPage().LoTWUpdateCmd.widget(), Qt::LeftButton);
    QSLAccount& account = qslAccount();
    ASSERT_TRUE(account.visible());
    account.Username.setText(QString());
    account.Password.setText(QString());
    QTest::keyClicks(account.Username.lineEdit(), FakeLotwAccount::kLogin);
    QTest::keyClicks(account.Password.lineEdit(), FakeLotwAccount::kPassword);
    dialogs->answerMsgBox(platform::vbYes);
    QTest::mouseClick(account.OKCmd.widget(), Qt::LeftButton);
    ASSERT_FALSE(account.visible());
    qslSetup().hide();
    crTypeInto(corvelSetup().DXCCAccount, crText("40x001"));
    EXPECT_EQ(corvelSetup().DXCCAccount.text(), FakeLotwAccount::kAccount);
    EXPECT_EQ(CorvelModule::GetLogSetting(crText("DXCCAccount")), FakeLotwAccount::kAccount);
    EXPECT_EQ(Options::LotWName(), FakeLotwAccount::kLogin);

    // 2. DXCC Credits from the Check Progress tab; Download.
    main.TabbedDialog.setTab(2);
    ASSERT_TRUE(main.DXCCCreditUpdateCmd);
    QTest::mouseClick(main.DXCCCreditUpdateCmd->widget(), Qt::LeftButton);
    DXCCCreditUI& window = dxccCreditUI();
    ASSERT_TRUE(window.visible());
    EXPECT_FALSE(window.UpdateCmd[2].enabled()) << "credit-only QSOs are off until the option is ticked";
    QTest::mouseClick(corvelSetup().EnableCreditOnlyQSOCreationCheck.widget(), Qt::LeftButton);
    EXPECT_TRUE(window.UpdateCmd[2].enabled());

    // The download shows its progress on the main window, brought to the front.
    ASSERT_NO_FATAL_FAILURE(crActivate(window));
    QTest::mouseClick(window.DownloadCmd.widget(), Qt::LeftButton);
    EXPECT_EQ(QApplication::activeWindow(), main.window());
    EXPECT_EQ(window.caption(), crText("DXCC Credits Granted: 3"));
    ASSERT_EQ(opened.paths().size(), 1u);
    EXPECT_TRUE(opened.paths()[0].contains(crText("DXCC Credit Download Report"))) << opened.paths()[0].toStdString();
    const QString lastDownload = CorvelModule::GetLogSetting(crText("LastDXCCCreditDownload"));
    EXPECT_EQ(lastDownload.size(), 10) << lastDownload.toStdString();
    for (const QString& url : lotw.urls())
        EXPECT_TRUE(url.contains(crText("password=")) || !url.contains(crText("s3cr")));
    EXPECT_FALSE(main.MainCommandInProgress());

    // 3. AutoLink (no backup): the two logged QSOs are verified and linked,
    //    the main window brought to the front for the progress.
    ASSERT_NO_FATAL_FAILURE(crActivate(window));
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbNo);
        QTest::mouseClick(window.UpdateCmd[1].widget(), Qt::LeftButton);
    }
    EXPECT_EQ(QApplication::activeWindow(), main.window())
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
    EXPECT_EQ(crField("QSOs", "Call = 'W1AW'", "APP_Varnoke_LotW_QSL_RCVD"), crText("V"));
    EXPECT_EQ(crField("QSOs", "Call = 'W1AW'", "APP_Varnoke_DXCCCreditNumber"), crText("3001L"));
    EXPECT_EQ(crField("QSOs", "Call = 'N2XYZ'", "QSL_Rcvd"), crText("V"));
    EXPECT_EQ(crField("QSOs", "Call = 'N2XYZ'", "APP_Varnoke_DXCCCreditNumber"), crText("1001C"));
    EXPECT_EQ(crField("DXCCCredit", "ARRLQSONumber = '3001L'", "LinkStatus"), crText("1"));
    EXPECT_EQ(crField("Progress", "CountryCode = '291'", "M20"), crText("V"));
    EXPECT_EQ(crField("Progress", "CountryCode = '291'", "CW"), crText("V"));
    EXPECT_EQ(opened.paths().size(), 2u);

    // 4. Create QSOs: the one unmatched credit becomes a credit-only QSO.
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbNo);
        QTest::mouseClick(window.UpdateCmd[2].widget(), Qt::LeftButton);
    }
    EXPECT_EQ(crCount("QSOs", "Call = 'K9NEW'"), 1);
    EXPECT_EQ(crField("QSOs", "Call = 'K9NEW'", "APP_Varnoke_DXCCCreditNumber"), crText("1002C"));
    EXPECT_EQ(crField("DXCCCredit", "ARRLQSONumber = '1002C'", "LinkStatus"), crText("1"));
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 3);
    EXPECT_EQ(opened.paths().size(), 3u);
    EXPECT_FALSE(main.MainCommandInProgress());

    // 5. Compare: the site's table, its rows in another order, agrees with
    //    the log but for one planted cell.
    std::array<QString, 15> logStatuses;
    {
        dao::Recordset row =
            CorvelModule::GetLogDatabase().openRecordset(crText("Progress"), crText("CountryCode = '291'"));
        ASSERT_FALSE(row.eof());
        for (size_t i = 0; i < DXCCVerification::kColumns.size(); ++i)
            logStatuses[i] = row.value(QString::fromLatin1(DXCCVerification::kColumns[i].field)).toString();
    }
    QStringList usa(16, QString());
    for (size_t i = 0; i < DXCCVerification::kColumns.size(); ++i)
        usa[DXCCVerification::kColumns[i].cell - 3] = logStatuses[i] == crText("V") ? crText("X") : crText("&nbsp;");
    usa[4] = QString();
    status.page.callsigns = {crText("K1ABC")};
    status.page.record = crText("K1ABC - Pat Sample");
    // The site's table has a row for each line of the shipped entity file,
    // in its order.
    status.page.rows.clear();
    QFile entities(databases() + crText("/DXCCVerification.txt"));
    ASSERT_TRUE(entities.open(QIODevice::ReadOnly));
    for (const QString& line : QString::fromUtf8(entities.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString code = line.section(QLatin1Char('\t'), 1).trimmed();
        const QString name = line.section(QLatin1Char('\t'), 0, 0);
        status.page.rows.append({name, code == u"1"     ? testsupport::lotwMarks("X..._...........")
                                       : code == u"291" ? usa
                                                        : testsupport::lotwMarks("................")});
    }
    main.TabbedDialog.setTab(2);
    ASSERT_TRUE(checkProgressTab().DXCCVerificationCmd);
    QTest::mouseClick(checkProgressTab().DXCCVerificationCmd->widget(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), 4u) << dxccVerificationProgressWindow().AccountInfo.text().toStdString();
    QFile report(opened.paths().back());
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(report.readAll()).split(crText("\r\n"));
    QStringList discrepancies;
    for (const QString& line : lines)
        if (line.endsWith(crText("Canada"), Qt::CaseInsensitive) ||
            line.endsWith(crText("United States of America"), Qt::CaseInsensitive))
            discrepancies << line;
    ASSERT_EQ(discrepancies.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(discrepancies[0].contains(QRegularExpression(crText("^ +VE +Mixed +V +1   Canada$"))))
        << discrepancies[0].toStdString();
    dxccVerificationProgressWindow().hide();
    EXPECT_FALSE(main.MainCommandInProgress());

    // 6. The site cannot be reached: the operator is told, and the credits,
    //    the links and the date of the last download stay.
    lotw.stop();
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox([](const platform::ScriptedDialogs::Call&) { return platform::vbOK; });
        QTest::mouseClick(window.DownloadCmd.widget(), Qt::LeftButton);
        EXPECT_FALSE(dialogs.calls().empty()) << "the failure is shown";
        for (const auto& call : dialogs.calls())
            EXPECT_FALSE(call.text.contains(crText("s3cr"))) << call.text.toStdString();
    }
    EXPECT_EQ(crCount("DXCCCredit", "True"), 3);
    EXPECT_EQ(crField("QSOs", "Call = 'W1AW'", "APP_Varnoke_DXCCCreditNumber"), crText("3001L"));
    EXPECT_EQ(CorvelModule::GetLogSetting(crText("LastDXCCCreditDownload")), lastDownload);
    EXPECT_EQ(window.caption(), crText("DXCC Credits Granted: 3"));
    EXPECT_FALSE(main.MainCommandInProgress());
    window.hide();
}
