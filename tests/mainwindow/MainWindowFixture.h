#pragma once

#include "support/DefaultQTHSettings.h"
#include "LoggedQSOs.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/ProgramEnd.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "interop/dde/DDEClientLinks.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/frame/InstanceLock.h"
#include "mainwindow/links/MainModuleState.h"
#include "platform/core/Clock.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Form.h"
#include "platform/sys/Paths.h"
#include "platform/settings/SettingsStore.h"
#include "reference/entities/EntityDatabase.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The program's folder with the generated reference databases, fresh
// settings, a manual clock, scripted dialogs and an end-of-program handler
// that records instead of ending: the main window's start-up and closing
// sequences run in the test process.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile::remove(settingsFile());
        // No network service (a base port that is no number): test runs share the
        // machine and its ports.
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("TCPServer"), QStringLiteral("ServiceBasePort"),
                            QStringLiteral("off"));
        // The QSL configuration's options that default on, off as the roads expect them: no
        // request marks for new QSOs, no uploads of "!" callsigns, no warning on changing an uploaded QSO.
        for (const char* key : {"eQSLRequestAll", "LotWRequestAll", "UploadCallsignExclamationQSOs", "PromptEqslLoTWChange"})
            Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QString::fromLatin1(key),
                                QStringLiteral("0"));
        QDir(folder()).removeRecursively();
        QDir().mkpath(databases());
        for (const char* name : {"DXCC.mdb", "PrimarySubdivisionDatabase.mdb", "SecondarySubdivisionDatabase.mdb",
                                 "DefaultBands.txt", "DefaultModes.txt", "Config.xml", "DefaultSatellites.txt"}) {
            const QString from = qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/") +
                                 QString::fromLatin1(name);
            ASSERT_TRUE(QFile::copy(from, databases() + QLatin1Char('/') + QString::fromLatin1(name))) << name;
        }
        // A region file, so that start-up has nothing to say about it.
        testsupport::writeFile(databases() + QStringLiteral("/CQWAE.txt"), "1,248,IT9,Sicily,CQ,WAE,EU\n");
        platform::Clock::install(&clock);
        Common::SetEndProgramHandler([this] { ++programEnds; });
        dialogs = std::make_unique<testsupport::DialogScript>();
    }

    void TearDown() override {
        // Hooks that a test body installed over its own locals go first.
        DDEClientModule::SetConnector({});
        DDEClientModule::SetSender({});
        CorvelMain& main = corvelMain();
        main.onProgramEnd = [] {};
        if (main.isLoaded() && !closed) {
            dialogs.reset();
            platform::ScriptedDialogs quiet([](const QString&) {});
            quiet.answerMsgBox([](const platform::ScriptedDialogs::Call&) { return platform::vbOK; });
            platform::Dialogs::install(&quiet);
            try {
                main.unload(1);
            } catch (...) {
            }
            platform::Dialogs::install(nullptr);
        }
        try {
            platform::forms::Forms::unloadAll(1);
        } catch (...) {
        }
        CorvelModule::CloseLog();
        CorvelModule::ResetMainModuleStates();
        CorvelModule::CloseDXCCDatabase();
        platform::forms::destroyDefaultInstances();
        CorvelModule::ReleaseInstanceLock();
        Common::SetEndProgramHandler({});
        Common::SetErrorLogExistsHook({});
        LocaleInfo::SetWarningHook({});
        Common::SetDebug(false);
        dialogs.reset();
        platform::Clock::install(nullptr);
    }

    static QString folder() { return platform::sys::programFolder(); }
    static QString databases() { return folder() + QStringLiteral("/Databases"); }
    static QString defaultLog() { return databases() + QStringLiteral("/K1ABC.mdb"); }
    static QString settingsFile() {
        return platform::SettingsStore().applicationFile(QStringLiteral("Varnoke"));
    }
    static void setting(const char* section, const char* key, const QString& value) {
        Common::SaveSetting(QStringLiteral("Varnoke"), QString::fromLatin1(section), QString::fromLatin1(key), value);
    }
    static QString stored(const char* section, const char* key) {
        return Common::GetStringSetting(QStringLiteral("Varnoke"), QString::fromLatin1(section),
                                        QString::fromLatin1(key), QStringLiteral("<absent>"));
    }
    QString errorLog() const { return QString::fromUtf8(testsupport::readFile(Common::ErrorLogPathname())); }

    // Starts the program with the station callsign already configured,
    // answering the default log's creation question with the answer given.
    CorvelMain& start(int createAnswer = platform::vbYes) {
        setting("Configuration", "Callsign", QStringLiteral("K1ABC"));
        testsupport::SaveDefaultQTHSettings();
        if (createAnswer)
            dialogs->answerMsgBox(createAnswer);
        return load();
    }
    // Starts the program at 2024-04-01 09:00 UTC with the zone list in place,
    // then writes the QSOs into the closed default log (as addLoggedQSOs) and
    // opens it again; the window is not shown yet.
    CorvelMain& startWithLoggedQSOs(const std::vector<ItemValues>& qsos, double firstBegin) {
        clock.setUtc(QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC));
        EXPECT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/ValidZones.txt"),
                                databases() + QStringLiteral("/ValidZones.txt")));
        CorvelMain& main = start();
        EXPECT_TRUE(CorvelModule::LogOpen());
        CorvelModule::CloseLog();
        addLoggedQSOs(defaultLog(), qsos, firstBegin);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        EXPECT_TRUE(CorvelModule::LogOpen());
        return main;
    }
    // The program closed as the operator closes it and started again on the
    // same settings and log, past its deferred start-up; not shown yet.
    CorvelMain& restart() {
        closeMain();
        platform::forms::destroyDefaultInstances();
        CorvelModule::ResetMainModuleStates();
        CorvelModule::ReleaseInstanceLock();
        closed = false;
        CorvelMain& next = start(0);
        clock.advance(250);
        return next;
    }
    // Loads the main window (the start-up), recording the states it passes.
    CorvelMain& load() {
        CorvelMain& main = corvelMain();
        main.onStartupState = [this](int state) { startupStates.push_back(state); };
        main.onShutdownState = [this](int state) { shutdownStates.push_back(state); };
        main.onProgramEnd = [this] { ++orderlyEnds; };
        main.load();
        return main;
    }
    // Closes the main window as the operator does.
    bool closeMain() {
        closed = true;
        return corvelMain().unload(0);
    }
    // Messages shown so far.
    QStringList messages() const {
        QStringList texts;
        for (const auto& call : dialogs->calls())
            texts << call.text;
        return texts;
    }

    platform::ManualClock clock;
    std::unique_ptr<testsupport::DialogScript> dialogs;
    int programEnds = 0;
    int orderlyEnds = 0;
    bool closed = false;
    std::vector<int> startupStates;
    std::vector<int> shutdownStates;
};
