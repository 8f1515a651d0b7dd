// The operator exports the Log Page Display from the Export QSOs tab of the
// shown main window: standard ADIF, Start, the file named in the save
// dialog; the file holds the log's QSOs and imports into an empty log again.
#include "QSORecordFixture.h"

#include "adif/ExportQSOsTab.h"
#include "adif/ImportQSOsTab.h"

#include <QPushButton>

TEST_F(QSORecordTest, StartExportsTheDisplayedQSOsToTheChosenFile) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    const QString input = databases() + QStringLiteral("/standard-small.adi");
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_SOURCE_DIR") + QStringLiteral("/tests/adif/data/standard-small.adi"),
                            input));
    main.TabbedDialog.setTab(4);
    dialogs->answerFile(input);
    QTest::mouseClick(importQSOsTab().ImportCmd.button(), Qt::LeftButton);
    ASSERT_EQ(rows().size(), 3u);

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
    for (const char* call : {"<Call:5>K1ABC ", "<Call:6>JA1XYZ ", "<Call:5>F5ABC "})
        EXPECT_TRUE(text.contains(QString::fromLatin1(call))) << call;
    EXPECT_EQ(tab.ExportLabel[0].caption(), QStringLiteral("3"));
    EXPECT_EQ(tab.ExportProgressFrame.caption(), QStringLiteral("Exporting to ") + output);
    EXPECT_FALSE(tab.AbortExportCmd.enabled()) << "Abort is enabled only while the export runs";
    EXPECT_FALSE(main.MainCommandInProgress());
}
