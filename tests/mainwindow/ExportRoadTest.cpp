// The operator exports the Log Page Display from the Export QSOs tab of the
// shown main window: standard ADIF, Start, the file named in the save
// dialog; the file holds the log's QSOs.
#include "QSORecordFixture.h"

#include "adif/ExportQSOsTab.h"
#include "logdb/LogFile.h"

#include <QPushButton>

TEST_F(QSORecordTest, StartExportsTheDisplayedQSOsToTheChosenFile) {
    CorvelMain& main = startOnNewLog();
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {QStringLiteral("AA1A"), QStringLiteral("BB2B"), QStringLiteral("CC3C")});
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_NO_FATAL_FAILURE(showActive(main));

    main.TabbedDialog.setTab(5);
    ExportQSOsTab& tab = exportQSOsTab();
    tab.ADIFExportButton[0].setValue(true);
    const QString output = databases() + QStringLiteral("/exported.adi");
    dialogs->answerFile(output);
    ASSERT_TRUE(tab.ExportCmd.button()->isVisible());
    QTest::mouseClick(tab.ExportCmd.button(), Qt::LeftButton);

    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("ADIF file\r\n")));
    EXPECT_EQ(text.count(QStringLiteral("<EOR>\r\n")), 3);
    for (const char* call : {"<Call:4>AA1A ", "<Call:4>BB2B ", "<Call:4>CC3C "})
        EXPECT_TRUE(text.contains(QString::fromLatin1(call))) << call;
    EXPECT_EQ(tab.ExportLabel[0].caption(), QStringLiteral("3"));
    EXPECT_EQ(tab.ExportProgressFrame.caption(), QStringLiteral("Exporting to ") + output);
    EXPECT_FALSE(tab.AbortExportCmd.enabled()) << "Abort is enabled only while the export runs";
    EXPECT_FALSE(main.MainCommandInProgress());
}
