// The subdivision award reports from the Check Progress tab in the shown
// main window: WABP's submission form on a Ctrl click and its progress form
// with the written province names, RDA's progress without the operator's
// district tables, WAJA with the generated prefecture names and a "#01"
// State sharing the row of "01".
#include "QSORecordFixture.h"

#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/QSOCommands.h"
#include "reports/CheckProgressTab.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QPushButton>

namespace {

QString lastOpened(const UrlCatcher& opened) {
    QFile text(opened.paths().back());
    return text.open(QIODevice::ReadOnly) ? QString::fromUtf8(text.readAll()) : QString();
}

} // namespace

TEST_F(QSORecordTest, TheSubdivisionReportButtonsOpenTheirForms) {
    CorvelMain& main = startOnNewLog();
    CorvelModule::CloseLog();
    const QStringList calls = {QStringLiteral("ON4AA"), QStringLiteral("ON5BB"), QStringLiteral("UA3CC"),
                               QStringLiteral("JA1DD"), QStringLiteral("JA1EE")};
    addValidQSOs(defaultLog(), calls);
    {
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        const char* const items[][5] = {{"ON4AA", "209", "ON", "AN", "Y"},
                                        {"ON5BB", "209", "ON", "LG", "N"},
                                        {"UA3CC", "54", "UA", "", "Y"},
                                        {"JA1DD", "339", "JA", "#01", "N"},
                                        {"JA1EE", "339", "JA", "01", "Y"}};
        for (const auto& q : items) {
            dao::Recordset rs =
                db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("Call = '") + QLatin1String(q[0]) + QLatin1Char('\''));
            rs.edit();
            rs.setValue(QStringLiteral("DXCCID"), QString::fromLatin1(q[1]));
            rs.setValue(QStringLiteral("DXCCPrefix"), QString::fromLatin1(q[2]));
            rs.setValue(QStringLiteral("State"), QString::fromLatin1(q[3]));
            rs.setValue(QStringLiteral("QSL_Rcvd"), QString::fromLatin1(q[4]));
            if (QLatin1String(q[0]) == QLatin1String("UA3CC"))
                rs.setValue(QStringLiteral("CNTY"), QStringLiteral("MA-01"));
            rs.update();
            rs.close();
        }
        db.close();
    }
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    main.TabbedDialog.setTab(2);
    CheckProgressTab& tab = checkProgressTab();
    for (const int button : {7, 10, 17})
        ASSERT_TRUE(tab.WorkedAllCmd[button].widget()->isVisible()) << button;
    UrlCatcher opened;

    // WABP with Ctrl: the submission form.
    QTest::mouseClick(tab.WorkedAllCmd[17].button(), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(opened.paths().size(), 1);
    EXPECT_TRUE(opened.paths().back().contains(QStringLiteral("Worked All Belgian Provinces Award Submission")));
    QString report = lastOpened(opened);
    EXPECT_TRUE(report.contains(QStringLiteral("Belgian Provinces confirmed:           1\r\n")));
    EXPECT_FALSE(report.contains(QStringLiteral("worked or confirmed")));
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // A plain click: the progress form, with the province names.
    QTest::mouseClick(tab.WorkedAllCmd[17].button(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), 2);
    report = lastOpened(opened);
    EXPECT_TRUE(report.contains(QStringLiteral("Belgian Provinces worked or confirmed: 2\r\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("AN              Antwerpen                       ON4AA")));
    EXPECT_TRUE(report.contains(QString::fromUtf8("LG              Liège                           ON5BB")));

    // RDA Progress without the district tables: the report still opens.
    QTest::mouseClick(tab.WorkedAllCmd[7].button(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), 3);
    report = lastOpened(opened);
    EXPECT_TRUE(report.contains(QStringLiteral("Russian Districts worked or confirmed: 1\r\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nMA-01     ")));

    // WAJA: "#01" and "01" are one prefecture, written "01".
    QTest::mouseClick(tab.WorkedAllCmd[10].button(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), 4);
    report = lastOpened(opened);
    EXPECT_TRUE(report.contains(QStringLiteral("Japanese Prefectures worked or confirmed: 1\r\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\n01              Hokkaido-do     JA1EE")));
    EXPECT_FALSE(qsoCommands().LogReportFrame.visible());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}
