// The operator's road through the configuration window's Log Files page in
// the real main window: a new log through New, three QSOs, Backup, Compact;
// and Select clicked while an import runs, which is refused while the import
// goes on unharmed.
#include "QSORecordFixture.h"

#include "adif/import/ImportProgress.h"
#include "adif/import/ImportQSOsTab.h"
#include "adif/import/ImportState.h"
#include "logdb/logfile/LogFile.h"
#include "platform/core/PauseHooks.h"
#include "platform/forms/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

TEST_F(QSORecordTest, ANewLogIsMadeFilledAndCompacted) {
    clock.setUtc(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
    CorvelMain& main = startOnNewLog();
    CorvelSetup& setup = corvelSetup();
    const QString created = databases() + QStringLiteral("/W1XYZ.mdb");
    dialogs->answerFile(created);
    setup.LogFileCmd[2].click();
    ASSERT_TRUE(CorvelModule::LogOpen());
    ASSERT_EQ(CorvelModule::GetLogPathname(), created);

    logTypedQSO(QStringLiteral("DL1ABC"), QStringLiteral("DL"), QStringLiteral("20M"), QStringLiteral("CW"),
                QStringLiteral("2024-05-01 10:00"));
    logTypedQSO(QStringLiteral("JA1XYZ"), QStringLiteral("JA"), QStringLiteral("15M"), QStringLiteral("SSB"),
                QStringLiteral("2024-05-01 11:00"));
    logTypedQSO(QStringLiteral("F5ABC"), QStringLiteral("F"), QStringLiteral("40M"), QStringLiteral("CW"),
                QStringLiteral("2024-05-01 12:00"));
    ASSERT_EQ(rows().size(), 3u);

    // Backup puts a copy in the backup folder, without asking whether to
    // back up a log that it takes to hold no QSOs.
    const QString backups = folder() + QStringLiteral("/Backups");
    ASSERT_TRUE(QDir().mkpath(backups));
    setup.BackupDirectory.setText(backups);
    dialogs->answerFile(backups + QStringLiteral("/W1XYZ_2024-06-01.mdb"))
        .answerMsgBox([](const platform::ScriptedDialogs::Call& call) {
            EXPECT_FALSE(call.text.contains(QStringLiteral("contains no QSOs"))) << call.text.toStdString();
            return int(platform::vbOK);
        });
    setup.BackupCmd.click();
    ASSERT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(QDir(backups).entryList({QStringLiteral("W1XYZ_*.mdb")}, QDir::Files).size(), 1);
    EXPECT_EQ(rows().size(), 3u);

    // Compact keeps the three QSOs.
    dialogs->answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
    setup.LogFileCmd[3].click();
    ASSERT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(CorvelModule::GetLogPathname(), created);
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(QSORecordTest, SelectDuringAnImportIsRefusedAndTheImportGoesOn) {
    clock.setUtc(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    main.TabbedDialog.setTab(4);
    ImportQSOsTab& tab = importQSOsTab();
    const QString file = databases() + QStringLiteral("/mixed.adi");
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_SOURCE_DIR") + QStringLiteral("/tests/adif/data/mixed.adi"), file));
    platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
    // The counters of an import run before this test (in the same process)
    // must not set the hook off before this import begins.
    ADIF::ResetImportCounters();
    bool clicked = false;
    const int hook = platform::addPauseHook([&] {
        if (!clicked && ADIF::importState().ImportedCount >= 20) {
            clicked = true;
            corvelSetup().LogFileCmd[0].click();
        }
    });
    dialogs->answerFile(file).answerMsgBox([](const platform::ScriptedDialogs::Call& call) {
        EXPECT_EQ(call.text, QStringLiteral("A command is in progress; try again when it ends"));
        return int(platform::vbOK);
    });
    QTest::mouseClick(tab.ImportCmd.button(), Qt::LeftButton);
    platform::removePauseHook(hook);
    platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(CorvelModule::GetLogPathname(), defaultLog());
    const int imported = importProgress().ImportRecordsImported.caption().toInt();
    EXPECT_GT(imported, 20);
    EXPECT_EQ(static_cast<int>(rows().size()), imported) << "every counted QSO is in the log";
    EXPECT_FALSE(main.MainCommandInProgress());
}

// The Log Page Display font and a hidden panel, as the operator set them,
// are there again after a restart.
TEST_F(QSORecordTest, TheFontThePanelsAndTheBandBoxAreAsSetAfterARestart) {
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    CorvelSetup& setup = corvelSetup();
    platform::FontChoice font;
    font.name = QStringLiteral("Courier New");
    font.size = 11.25;
    font.bold = true;
    dialogs->answerFont(font);
    setup.LogGridFontCmd.click();
    setup.LogFrameVisible[4].setValue(1);
    setup.LogFrameVisible[5].setValue(1);
    setup.LogFrameVisible[4].setValue(0); // the Contest panel hidden again
    ASSERT_FALSE(qsoItemPanels().LogFrame[4].visible());
    ASSERT_EQ(setup.AwardCheck[3].value(), 1);
    setup.AwardCheck[3].setValue(0); // DXCC 160M given up

    restart();
    const platform::forms::DataGrid& grid = logPageDisplay().LogGrid;
    EXPECT_DOUBLE_EQ(grid.fontSize(), 11.25);
    EXPECT_TRUE(grid.fontBold());
    EXPECT_DOUBLE_EQ(corvelSetup().FontPictureBox.fontSize(), 11.25);
    EXPECT_EQ(corvelSetup().LogFrameVisible[4].value(), 0);
    EXPECT_EQ(corvelSetup().LogFrameVisible[5].value(), 1);
    EXPECT_FALSE(qsoItemPanels().LogFrameSelect[4].value());
    EXPECT_TRUE(qsoItemPanels().LogFrameSelect[5].value());
    EXPECT_EQ(corvelSetup().AwardCheck[3].value(), 0) << "the band box";
}
