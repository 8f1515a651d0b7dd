// The TQSL pathname of the QSL configuration window: typing it only stores
// it; the named file is run for its version when the operator leaves the box
// (once per pathname), and only when it is an executable TQSL file; its
// version shows in the frame's caption. At load the stored pathname, else
// the tqsl on the search path (or "/tqsl" without one), fills the box; a
// stored empty one runs nothing.
// Select reads the version of the file chosen, the same one again too.
#include "common/Settings.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "online/tqsl/TQSL.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A tqsl that counts its version runs in marker.
QString fakeTQSL(testsupport::TempDir& dir, const QString& marker) {
    QDir().mkpath(dir.file(QStringLiteral("bin")));
    const QString tqsl = dir.file(QStringLiteral("bin/tqsl"));
    testsupport::writeFile(tqsl, ("#!/bin/sh\n[ \"$1\" = \"-v\" ] && printf v >> '" + marker.toStdString() +
                                  "' && echo 'TQSL Version 2.7.1'\nexit 0\n").c_str());
    QFile::setPermissions(tqsl, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return tqsl;
}

QString storedTQSLFolder() {
    return platform::SettingsStore()
        .getSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("TQSLFolder"))
        .value_or(QStringLiteral("<absent>"));
}

int versionRuns(const QString& marker) {
    QFile file(marker);
    return file.open(QIODevice::ReadOnly) ? static_cast<int>(file.readAll().count('v')) : 0;
}

} // namespace

TEST(TQSLPathname, TypingRunsNothingAndLeavingTheBoxReadsTheVersionOnce) {
    testsupport::TempDir dir;
    const QString marker = dir.file(QStringLiteral("runs.txt"));
    const QString tqsl = fakeTQSL(dir, marker);
    DXQSLModule::ResetTQSLState();

    QSLSetup& window = qslSetup();
    for (int length = 1; length <= tqsl.size(); ++length)
        window.lotwPage().TQSLFolder.setText(tqsl.left(length));
    EXPECT_EQ(versionRuns(marker), 0) << "typing runs nothing";
    EXPECT_EQ(storedTQSLFolder(), tqsl);

    window.lotwPage().TQSLFolder.onLostFocus();
    EXPECT_EQ(versionRuns(marker), 1);
    EXPECT_EQ(window.lotwPage().TQSLFrame.caption(), QStringLiteral("TQSL 2.7.1"));
    EXPECT_TRUE(window.lotwPage().LotWDuplicateEnableCheck.enabled());
    EXPECT_TRUE(window.lotwPage().AutoLotWcheck.enabled());
    window.lotwPage().TQSLFolder.onLostFocus();
    EXPECT_EQ(versionRuns(marker), 1) << "once per pathname";

    // A folder, or a file that is no executable, is never run.
    window.lotwPage().TQSLFolder.setText(dir.file(QStringLiteral("bin")));
    window.lotwPage().TQSLFolder.onLostFocus();
    EXPECT_EQ(window.lotwPage().TQSLFrame.caption(), QStringLiteral("TQSL "));
    QFile::setPermissions(tqsl, QFile::ReadOwner | QFile::WriteOwner);
    window.lotwPage().TQSLFolder.setText(tqsl + QStringLiteral(" "));
    EXPECT_EQ(storedTQSLFolder(), tqsl + QStringLiteral(" ")) << "stored as typed";
    window.lotwPage().TQSLFolder.onLostFocus();
    EXPECT_EQ(versionRuns(marker), 1);
    EXPECT_EQ(window.lotwPage().TQSLFrame.caption(), QStringLiteral("TQSL "));

    platform::forms::destroyDefaultInstances();
    DXQSLModule::ResetTQSLState();
    QFile::remove(platform::SettingsStore().applicationFile(QStringLiteral("Varnoke")));
}

TEST(TQSLPathname, AtLoadAnAbsentPathnameProposesTheSearchPathsTQSLAndAStoredEmptyOneRunsNothing) {
    testsupport::TempDir dir;
    const QString marker = dir.file(QStringLiteral("runs.txt"));
    const QString tqsl = fakeTQSL(dir, marker);
    const QByteArray path = qgetenv("PATH");
    // The search path names the folder with a trailing "/": one "/" still
    // stands before "tqsl".
    qputenv("PATH", QFile::encodeName(dir.file(QStringLiteral("bin"))) + "/:" + path);
    const QString settings = platform::SettingsStore().applicationFile(QStringLiteral("Varnoke"));
    QFile::remove(settings);
    DXQSLModule::ResetTQSLState();

    EXPECT_EQ(qslSetup().lotwPage().TQSLFolder.text(), tqsl);
    EXPECT_EQ(storedTQSLFolder(), tqsl) << "the proposal is stored at once";
    EXPECT_EQ(versionRuns(marker), 0) << "the version is read as the window loads";
    qslSetup().Form_Load();
    EXPECT_EQ(versionRuns(marker), 1);
    EXPECT_EQ(qslSetup().lotwPage().TQSLFrame.caption(), QStringLiteral("TQSL 2.7.1"));

    platform::forms::destroyDefaultInstances();
    DXQSLModule::ResetTQSLState();
    Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("TQSLFolder"),
                        QString());
    EXPECT_EQ(qslSetup().lotwPage().TQSLFolder.text(), QString());
    qslSetup().Form_Load();
    EXPECT_EQ(versionRuns(marker), 1) << "an empty pathname runs nothing";
    EXPECT_EQ(storedTQSLFolder(), QString());

    qputenv("PATH", path);
    platform::forms::destroyDefaultInstances();
    DXQSLModule::ResetTQSLState();
    QFile::remove(settings);
}

// Without a tqsl on the search path the proposal is "/tqsl": it is stored at
// once, its version is none, and it stays the proposal (the Select dialog's
// folder) for the rest of the run even when a tqsl appears meanwhile.
TEST(TQSLPathname, AtLoadWithoutTQSLTheProposalIsTqslInTheRootFolderAndHasNoVersion) {
    testsupport::TempDir dir;
    QDir().mkpath(dir.file(QStringLiteral("empty")));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.file(QStringLiteral("empty"))));
    const QString settings = platform::SettingsStore().applicationFile(QStringLiteral("Varnoke"));
    QFile::remove(settings);
    DXQSLModule::ResetTQSLState();
    {
        testsupport::DialogScript dialogs;
        QSLSetup& window = qslSetup();
        EXPECT_EQ(window.lotwPage().TQSLFolder.text(), QStringLiteral("/tqsl"));
        EXPECT_EQ(storedTQSLFolder(), QStringLiteral("/tqsl"));
        window.Form_Load();
        EXPECT_EQ(DXQSLModule::GetTQSLMajorVersion(), 0);
        EXPECT_EQ(window.lotwPage().TQSLFrame.caption(), QStringLiteral("TQSL "));

        const QString marker = dir.file(QStringLiteral("runs.txt"));
        fakeTQSL(dir, marker);
        qputenv("PATH", QFile::encodeName(dir.file(QStringLiteral("bin"))));
        dialogs.cancelFile();
        window.lotwPage().TQSLBrowseCmd_Click();
        ASSERT_EQ(dialogs.calls().size(), 1U);
        EXPECT_EQ(QDir(dialogs.calls()[0].file.initDir).absolutePath(), QStringLiteral("/"));
    }
    qputenv("PATH", path);
    platform::forms::destroyDefaultInstances();
    DXQSLModule::ResetTQSLState();
    QFile::remove(settings);
}

// Select proposes tqsl in the folder of the default pathname, whatever the
// box holds; the file chosen goes into the box and its version is read, also
// when it is the file the box already names.
TEST(TQSLPathname, SelectReadsTheVersionOfTheFileChosenEvenWhenItIsTheSameAgain) {
    testsupport::TempDir dir;
    const QString marker = dir.file(QStringLiteral("runs.txt"));
    const QString tqsl = fakeTQSL(dir, marker);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.file(QStringLiteral("bin"))) + ":" + path);
    DXQSLModule::ResetTQSLState();
    {
        testsupport::DialogScript dialogs;
        QSLSetup& window = qslSetup();
        window.lotwPage().TQSLFolder.setText(QStringLiteral("/nowhere/tqsl"));
        window.lotwPage().TQSLFolder.onLostFocus();
        dialogs.answerFile(tqsl);
        window.lotwPage().TQSLBrowseCmd_Click();
        ASSERT_EQ(dialogs.calls().size(), 1U);
        EXPECT_EQ(QDir(dialogs.calls()[0].file.initDir).absolutePath(), QDir(dir.file(QStringLiteral("bin"))).absolutePath());
        EXPECT_EQ(dialogs.calls()[0].file.fileName, QStringLiteral("tqsl"));
        EXPECT_EQ(window.lotwPage().TQSLFolder.text(), tqsl);
        EXPECT_EQ(versionRuns(marker), 1);
        EXPECT_EQ(window.lotwPage().TQSLFrame.caption(), QStringLiteral("TQSL 2.7.1"));
        // TQSL updated in place: the same file chosen again shows its new version.
        testsupport::writeFile(tqsl, ("#!/bin/sh\n[ \"$1\" = \"-v\" ] && printf v >> '" + marker.toStdString() +
                                      "' && echo 'TQSL Version 2.8.0'\nexit 0\n").c_str());
        QFile::setPermissions(tqsl, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile file(tqsl);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
        file.close();
        dialogs.answerFile(tqsl);
        window.lotwPage().TQSLBrowseCmd_Click();
        EXPECT_EQ(versionRuns(marker), 2) << "the same file chosen again is read again";
        EXPECT_EQ(window.lotwPage().TQSLFrame.caption(), QStringLiteral("TQSL 2.8.0"));
        dialogs.cancelFile();
        window.lotwPage().TQSLBrowseCmd_Click();
        EXPECT_EQ(window.lotwPage().TQSLFolder.text(), tqsl) << "a cancel changes nothing";
    }
    qputenv("PATH", path);
    platform::forms::destroyDefaultInstances();
    DXQSLModule::ResetTQSLState();
    QFile::remove(platform::SettingsStore().applicationFile(QStringLiteral("Varnoke")));
}
