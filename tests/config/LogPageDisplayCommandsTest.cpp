// The Log Page Display's commands of the configuration window: the layout
// file's Select and Save start from the file named in the box, store the
// chosen file and its folder, and do nothing while another command of the
// window has its file dialog open; with diagnostics on, each command leaves
// its line in the error log.
#include "common/ErrorLogProbe.h"
#include "common/Settings.h"
#include "config/ConfigNotices.h"
#include "config/setup/CorvelSetup.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kApp = QStringLiteral("Varnoke");

QString logGridValue(const char* key) {
    return platform::SettingsStore().getSetting(kApp, QStringLiteral("LogGrid"), QString::fromLatin1(key)).value_or(QString());
}

class LayoutFileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::forms::destroyDefaultInstances();
        QFile::remove(platform::SettingsStore().applicationFile(kApp));
    }
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        QFile::remove(platform::SettingsStore().applicationFile(kApp));
    }
    testsupport::TempDir dir;
};

TEST_F(LayoutFileCommandsTest, SaveStartsFromTheBoxStoresTheFileAndFreesTheDialogBeforeWriting) {
    CorvelSetup& setup = corvelSetup();
    setup.LogPageConfigurationFilename.setText(dir.file(QStringLiteral("old.txt")));
    bool heldWhileWriting = true;
    QObject receiver;
    QObject::connect(&configNotices(), &ConfigNotices::layoutFileSaveRequested, &receiver,
                     [&] { heldWhileWriting = setup.GetConfigSelectorInProgress(); });
    testsupport::DialogScript dialogs;
    const QString chosen = dir.file(QStringLiteral("mine.txt"));
    dialogs.answerFile(chosen);
    setup.LogPageConfigurationFileSaveCmd.click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].file.fileName, dir.file(QStringLiteral("old.txt")));
    EXPECT_EQ(setup.LogPageConfigurationFilename.text(), chosen);
    EXPECT_EQ(logGridValue("LogPageConfigurationFilename"), chosen);
    EXPECT_EQ(logGridValue("LogConfigurationDirectory"), dir.path());
    EXPECT_FALSE(heldWhileWriting);
    EXPECT_FALSE(setup.GetConfigSelectorInProgress());

    // A cancelled Save changes nothing.
    dialogs.cancelFile();
    setup.LogPageConfigurationFileSaveCmd.click();
    EXPECT_EQ(setup.LogPageConfigurationFilename.text(), chosen);
    EXPECT_FALSE(setup.GetConfigSelectorInProgress());
}

TEST_F(LayoutFileCommandsTest, NeitherCommandOpensADialogWhileTheWindowsDialogIsInUse) {
    CorvelSetup& setup = corvelSetup();
    setup.LogPageConfigurationFilename.setText(dir.file(QStringLiteral("old.txt")));
    testsupport::DialogScript dialogs; // no answer: any dialog fails the test
    setup.SetConfigSelectorInProgress(true);
    setup.LogPageConfigurationSelectCmd.click();
    setup.LogPageConfigurationFileSaveCmd.click();
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_TRUE(setup.GetConfigSelectorInProgress()) << "the holder's flag is left to it";
    EXPECT_EQ(setup.LogPageConfigurationFilename.text(), dir.file(QStringLiteral("old.txt")));
    setup.SetConfigSelectorInProgress(false);
}

TEST_F(LayoutFileCommandsTest, WithDiagnosticsOnEachCommandWritesItsLine) {
    ErrorLogProbe log(true);
    CorvelSetup& setup = corvelSetup();
    testsupport::DialogScript dialogs;
    const QString chosen = dir.file(QStringLiteral("mine.txt"));
    dialogs.answerFile(chosen);
    setup.LogPageConfigurationFileSaveCmd.click();
    setup.LoadLogPageConfigurationFile(chosen);
    setup.ResetLogPageDisplayHeightWidthCmd.click();
    setup.ChronOrder[1].setValue(true);
    setup.DisplayLotWeQSLStatus.setValue(setup.DisplayLotWeQSLStatus.value() == 1 ? 0 : 1);
    setup.LogPathname.setText(dir.file(QStringLiteral("Main.mdb")));
    setup.SaveLogPathname();
    for (const QString& line :
         {QStringLiteral("LogPageConfigurationFileSaveCmd_Click, ConfigSelector.Filename = ") + chosen,
          QStringLiteral("CorvelSetup.LoadLogPageConfigurationFile, theFilename = ") + chosen,
          QStringLiteral("CorvelSetup.ResetLogPageDisplayHeightWidthCmd_Click, CorvelMain.LogGrid.RowHeight = "),
          QStringLiteral("CorvelSetup.ChronOrder_Click, Index = 1"), QStringLiteral("CorvelSetup.DisplayLotWeQSLStatus_Click"),
          QStringLiteral("CorvelSetup.SaveLogPathname: saved LogPathname to registry: ") + dir.file(QStringLiteral("Main.mdb"))})
        EXPECT_TRUE(log.contains(line)) << line.toStdString();
}

// Each Log Page Display switch stores its key at every click, as "0" or "1";
// the chronological order under SQLFilters as its button's index.
TEST_F(LayoutFileCommandsTest, TheDisplaySwitchesStoreTheirKeysAtEachClick) {
    CorvelSetup& setup = corvelSetup();
    // Each box changes at every step, whatever the window was made with.
    setup.DisplayLotWeQSLStatus.setValue(1);
    setup.IncludeEntityNameCheck.setValue(1);
    setup.AutoLayoutUpdate.setValue(1);
    setup.ChronOrder[1].setValue(true);
    for (int value : {0, 1, 0}) {
        setup.DisplayLotWeQSLStatus.setValue(value);
        EXPECT_EQ(logGridValue("IndicateLotWeQSLKey"), QString::number(value));
        setup.IncludeEntityNameCheck.setValue(value);
        EXPECT_EQ(logGridValue("IncludeEntityName"), QString::number(value));
        setup.AutoLayoutUpdate.setValue(value);
        EXPECT_EQ(logGridValue("AutoLayoutUpdate"), QString::number(value));
        setup.ChronOrder[value].setValue(true);
        EXPECT_EQ(Common::GetStringSetting(kApp, QStringLiteral("SQLFilters"), QStringLiteral("ChronSort"), QString()),
                  QString::number(value));
    }
}

} // namespace
