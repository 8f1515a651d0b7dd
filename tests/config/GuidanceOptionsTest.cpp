// The configuration window's small option handlers: the CD-ROM callbooks'
// folder pickers, the callbook auto-fill, the default QSL message's selector
// and Update button, the browser's picker, the tabs' Help buttons, debug
// logging and the control explanations of every window.
#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "common/WebShell.h"
#include "common/WindowPlacement.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/messages/QSLMessagesPage.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Label.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sys/Paths.h"
#include "support/Text.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace guidanceoptionstest {

using testsupport::q;

QString stored(const char* section, const char* key) {
    return platform::SettingsStore().getSetting(q("Varnoke"), q(section), q(key)).value_or(q("<absent>"));
}

using Kind = platform::ScriptedDialogs::Kind;

class GuidanceOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(dir.file(q("ErrorLog.txt")));
        Common::SetBrowserPathname(QString());
        CorvelModule::InitializeQSOTableDefinitions();
    }
    void TearDown() override {
        CorvelModule::SetSetupLoaded(false);
        platform::forms::destroyDefaultInstances();
        Common::SetBrowserPathname(QString());
    }
    testsupport::TempDir dir;
};

TEST_F(GuidanceOptionsTest, ABrowseButtonPutsTheChosenFolderEndingWithASlashIntoItsBox) {
    CorvelSetup& setup = corvelSetup();
    testsupport::DialogScript dialogs;
    const QString folder = dir.file(q("hamcall"));
    QDir().mkpath(folder);
    setup.CallbookPathname[2].setText(q("/old/"));

    dialogs.answerFolder(QString());
    setup.CBBrowseCmd[2].onClick();
    EXPECT_EQ(setup.CallbookPathname[2].text(), q("/old/")) << "cancelled";
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::Folder);
    EXPECT_EQ(dialogs.calls()[0].text, q("Select folder containing the HamCall callbook's database"));

    dialogs.answerFolder(folder);
    setup.CBBrowseCmd[2].onClick();
    EXPECT_EQ(setup.CallbookPathname[2].text(), folder + q("/"));
    dialogs.answerFolder(q("/"));
    setup.CBBrowseCmd[3].onClick();
    EXPECT_EQ(setup.CallbookPathname[3].text(), q("/")) << "a root already ends with its slash";
    EXPECT_EQ(dialogs.calls().back().text, q("Select folder containing the QRZ callbook's database"));
}

TEST_F(GuidanceOptionsTest, TheDefaultQSLMessageTakesAChosenCandidateAndUpdatesIt) {
    CorvelSetup& setup = corvelSetup();
    EXPECT_EQ(setup.DefaultQSLMessageFrame.caption(), q("Default QSL Message"));
    for (platform::forms::Control* control : {static_cast<platform::forms::Control*>(&setup.QSLMsg),
                                              static_cast<platform::forms::Control*>(&setup.UpdateReviewQSLMsgsCmd[0])})
        EXPECT_TRUE(setup.DefaultQSLMessageFrame.widget()->isAncestorOf(control->widget()));
    for (platform::forms::ComboBox* list : {&setup.QSLMsg, &capture().QSLMsg}) {
        list->clear();
        list->addItem(QString());
        for (int k = 0; k < 8; ++k)
            list->addItem(k == 3 ? QString(1100, u'x') : q("candidate ") + QString::number(k));
    }
    Common::SaveSetting(q("Varnoke"), q("Configuration"), q("QSLMessageIndex"), q("0"));

    // Before the load has completed a choice changes nothing.
    CorvelModule::SetSetupLoaded(false);
    setup.QSLMsg.setListIndex(3);
    EXPECT_EQ(stored("Configuration", "QSLMessageIndex"), q("0"));
    EXPECT_FALSE(setup.UpdateReviewQSLMsgsCmd[0].enabled());
    int key = 'a';
    setup.QSLMsg.onKeyPress(key);
    EXPECT_EQ(key, 0) << "the empty entry is still the one chosen";

    CorvelModule::SetSetupLoaded(true);
    setup.QSLMsg.setListIndex(0);
    setup.QSLMsg.setListIndex(3);
    EXPECT_EQ(stored("Configuration", "QSLMessageIndex"), q("3"));
    EXPECT_EQ(capture().QSLMsg.listIndex(), 3);
    EXPECT_EQ(setup.UpdateReviewQSLMsgsCmd[0].caption(), q("Update Candidate Message #3"));
    EXPECT_EQ(setup.UpdateReviewQSLMsgsCmd[0].toolTipText(), q("click to update candidate QSL Message #3"));
    EXPECT_TRUE(setup.UpdateReviewQSLMsgsCmd[0].enabled());
    key = 'a';
    setup.QSLMsg.onKeyPress(key);
    EXPECT_EQ(key, 'a');

    // An edit is not a choice; Update makes it candidate 2.
    setup.QSLMsg.setText(q("TNX QSO 73"));
    EXPECT_EQ(stored("Configuration", "QSLMessageIndex"), q("3"));
    setup.UpdateReviewQSLMsgsCmd[0].onClick();
    EXPECT_EQ(stored("Configuration", "QSLMsgCandidate2"), q("TNX QSO 73"));
    EXPECT_EQ(setup.QSLMsg.list(3), q("TNX QSO 73"));
    EXPECT_EQ(setup.QSLMsg.listIndex(), 3);

    // An entry longer than the item is cut to its 1024 characters.
    setup.QSLMsg.setListIndex(4);
    EXPECT_EQ(setup.QSLMsg.text().size(), 1024);

    setup.QSLMsg.setListIndex(0);
    EXPECT_EQ(setup.UpdateReviewQSLMsgsCmd[0].caption(), q("Update Candidate Message"));
    EXPECT_EQ(setup.UpdateReviewQSLMsgsCmd[0].toolTipText(), q("click to update candidate QSL Message"));
    EXPECT_FALSE(setup.UpdateReviewQSLMsgsCmd[0].enabled());
    setup.UpdateReviewQSLMsgsCmd[0].onClick();
    EXPECT_EQ(setup.QSLMsg.list(0), QString()) << "no candidate to update";

    // Review shows the candidates on the QSL configuration's "QSL Msgs" page.
    QSLSetup& qsl = qslSetup();
    qsl.setWindowState(1);
    setup.UpdateReviewQSLMsgsCmd[1].onClick();
    EXPECT_EQ(qsl.ConfigSetupTab.tab(), 11);
    EXPECT_TRUE(qsl.visible());
    EXPECT_EQ(qsl.windowState(), 0);
    EXPECT_EQ(qsl.messagesPage().QSLMsgCandidate[2].text(), q("TNX QSO 73"));
}

TEST_F(GuidanceOptionsTest, TheBrowserPickerTakesOnlyAnExecutableFile) {
    CorvelSetup& setup = corvelSetup();
    testsupport::DialogScript dialogs;
    const QString page = dir.file(q("notes.txt"));
    const QString browser = dir.file(q("browser"));
    for (const QString& path : {page, browser}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    QFile::setPermissions(browser, QFile::permissions(browser) | QFile::ExeOwner);
    setup.BrowserPathname.setText(q("/usr/bin/old-browser"));

    dialogs.cancelFile();
    setup.BrowserSelectCmd.onClick();
    EXPECT_EQ(setup.BrowserPathname.text(), q("/usr/bin/old-browser"));
    EXPECT_TRUE(dialogs.calls().back().file.fileMustExist);

    dialogs.answerFile(page).answerMsgBox(platform::vbOK);
    setup.BrowserSelectCmd.onClick();
    EXPECT_EQ(dialogs.calls().back().text, page + q(" is not an executable file; the browser is unchanged"));
    EXPECT_EQ(setup.BrowserPathname.text(), q("/usr/bin/old-browser"));

    dialogs.answerFile(browser);
    setup.BrowserSelectCmd.onClick();
    EXPECT_EQ(setup.BrowserPathname.text(), browser);
    EXPECT_EQ(stored("Configuration", "BrowserPathname"), browser);
    EXPECT_FALSE(setup.GetConfigSelectorActive());

    // While another command has the window's file dialog, Select does nothing.
    setup.SetConfigSelectorActive(true);
    setup.BrowserSelectCmd.onClick();
    EXPECT_TRUE(setup.GetConfigSelectorActive());
    setup.SetConfigSelectorActive(false);

    setup.BrowserPathname.setText(QString());
    EXPECT_EQ(stored("Configuration", "BrowserPathname"), QString()) << "the system's default browser";
}

TEST_F(GuidanceOptionsTest, EachHelpButtonOpensItsTabsAnchor) {
    CorvelSetup& setup = corvelSetup();
    const QString help = platform::sys::joinPath(platform::sys::programFolder(), q("Help/Configuration.htm"));
    {
        testsupport::DialogScript dialogs;
        QFile::remove(help);
        dialogs.answerMsgBox(platform::vbOK);
        setup.HelpConfigCmd[4].onClick();
        EXPECT_EQ(dialogs.calls().back().text, q("Missing help file: ") + help);
    }
    QDir().mkpath(platform::sys::joinPath(platform::sys::programFolder(), q("Help")));
    {
        QFile f(help);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    UrlCatcher desktop;
    const char* const anchors[] = {"General%20tab%C2%A0", "Log%20Tab",     "Awards%20Tab",     "Reports%20Tab",
                                   "Callbook%20Tab",      "Contest%20tab", "User%20Items%20tab", "Defaults%20tab"};
    for (int i = 0; i < 8; ++i) {
        setup.HelpConfigCmd[i].onClick();
        ASSERT_EQ(desktop.urls.size(), i + 1);
        EXPECT_EQ(desktop.urls.back().toLocalFile(), help) << i;
        EXPECT_EQ(desktop.urls.back().fragment(QUrl::FullyEncoded), q(anchors[i])) << i;
    }
    setup.HelpConfigCmd_Click(8);
    setup.HelpConfigCmd_Click(-1);
    EXPECT_EQ(desktop.urls.size(), 8);
    QFile::remove(help);
}

TEST_F(GuidanceOptionsTest, TheSwitchesStoreTheirStatesInTheirOwnForms) {
    CorvelSetup& setup = corvelSetup();
    setup.CallbookAutoFill.setValue(1);
    EXPECT_EQ(stored("Callbook", "CallbookEnabled"), q("1"));
    setup.CallbookAutoFill.setValue(0);
    EXPECT_EQ(stored("Callbook", "CallbookEnabled"), q("0"));

    setup.LogDebugInfo.setValue(1);
    EXPECT_TRUE(Common::GetDebug());
    EXPECT_EQ(stored("Configuration", "DiagMode"), q("1"));
    setup.LogDebugInfo.setValue(0);
    EXPECT_FALSE(Common::GetDebug());
    EXPECT_EQ(stored("Configuration", "DiagMode"), q("0"));

    // The tool tips of the windows loaded at the start go and come back.
    ASSERT_EQ(setup.TooltipsCheckbox.value(), 1);
    Common::SaveTooltipSetting(true);
    platform::forms::Form other(q("TipProbe"));
    platform::forms::Label call(other.client(), q("Call"));
    call.setToolTipText(q("the callsign"));
    other.load();
    ASSERT_TRUE(Common::InitializeTooltips());
    setup.TooltipsCheckbox.setValue(0);
    EXPECT_TRUE(call.toolTipText().isEmpty());
    EXPECT_EQ(stored("General", "ShowToolTips"), q("False"));
    setup.TooltipsCheckbox.setValue(1);
    EXPECT_EQ(call.toolTipText(), q("the callsign"));
    EXPECT_EQ(stored("General", "ShowToolTips"), q("True"));
    other.unload();
}

} // namespace guidanceoptionstest
