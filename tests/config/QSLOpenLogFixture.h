/*
 * Gives each test a fresh start and undoes it afterwards. SetUp builds from the bottom up:
 * settings and locale first, then the log, then the window made on top of both. TearDown takes
 * this apart from the window downwards. The database, scripted dialogs and temporary folder are
 * members that the test bodies share.
 */
#pragma once

// A log created in a temporary folder and open, its Settings table the open
// log's settings, fresh program settings, scripted dialogs and the QSL
// configuration window made: for the QSL configuration's tests.
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "config/ConfigLinks.h"
#include "config/qslsetup/QSLSetup.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/NewLog.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"
#include "reference/ReferenceFiles.h"
#include "support/DialogScript.h"
#include "support/OpenedLog.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

class QSLOpenLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile::remove(settingsFile());
        Options::resetNeutralStore();
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        // A failure here ends SetUp and skips the test body, but GoogleTest still runs TearDown.
        ASSERT_TRUE(testsupport::OpenNewLog(dir.file(QStringLiteral("Log.mdb")), db));
        // The rows are put in empty before the window is made, so it starts from rows that exist.
        for (const char* row : {"eQSLUsername", "LotWUsername", "ClubLogCallsign", "ClubLogEmailAddress",
                                "ClubLogPassword", "ClubLogRequestQSL", "ClubLogRequesteQSL", "ClubLogRequestLotW",
                                "ClubLogAutoUpload"})
            CorvelModule::CreateUpdateLogSetting(QString::fromLatin1(row), QString());
        InstallSetupWindowLinks();
        qslSetup();
    }
    void TearDown() override {
        // The window goes while its log is still open.
        platform::forms::destroyDefaultInstances();
        testsupport::CloseOpenedLog(db);
        Options::resetNeutralStore();
        QFile::remove(settingsFile());
    }
    static QString settingsFile() { return platform::SettingsStore().applicationFile(QStringLiteral("Varnoke")); }
    // Checks for an empty list first, so a test that raised no dialog gets a null string.
    QString lastMessage() const { return dialogs.calls().empty() ? QString() : dialogs.calls().back().text; }

    // Declared first and so destroyed last, after db, whose file lies in it.
    testsupport::TempDir dir;
    testsupport::DialogScript dialogs;
    dao::Database db;
};
