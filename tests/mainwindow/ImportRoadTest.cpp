// The operator imports an ADIF file from the Import QSOs tab of the shown
// main window: Start, the file picked in the dialog, the QSOs in the log.
#include "QSORecordFixture.h"

#include "adif/ImportProgress.h"
#include "adif/ImportQSOsTab.h"
#include "adif/ImportState.h"

#include <QPushButton>

TEST_F(QSORecordTest, StartImportsTheChosenFileIntoTheLog) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    main.TabbedDialog.setTab(4);
    ImportQSOsTab& tab = importQSOsTab();
    const QString file = databases() + QStringLiteral("/standard-small.adi");
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_SOURCE_DIR") + QStringLiteral("/tests/adif/data/standard-small.adi"),
                            file));
    dialogs->answerFile(file);
    ASSERT_TRUE(tab.ImportCmd.button()->isVisible());
    QTest::mouseClick(tab.ImportCmd.button(), Qt::LeftButton);

    std::vector<QString> calls;
    for (const auto& row : rows())
        calls.push_back(row.at(QStringLiteral("Call")));
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("K1ABC"), QStringLiteral("JA1XYZ"), QStringLiteral("F5ABC")}));
    EXPECT_EQ(importProgress().ImportRecordsImported.caption(), QStringLiteral("3"));
    EXPECT_EQ(importProgress().ImportIllegalsIgnored.caption(), QStringLiteral("2"));
    EXPECT_FALSE(tab.AbortImportCmd.enabled()) << "Abort is enabled only while the import runs";
    EXPECT_FALSE(main.MainCommandInProgress());
}
