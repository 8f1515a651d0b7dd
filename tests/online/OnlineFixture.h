/*
 * Gives each test of the online clients a world of its own. SetUp() resets the options and links,
 * starts two local HTTP services and writes their addresses into the settings, so the clients
 * reach them by their usual route. The services ask lotwHandler and eqslHandler at each request,
 * so a test may set or replace these at any time. Boxes are scripted with expectBoxes() before the
 * call and read with messages() after it. TearDown() stops the transfers before it destroys the
 * services, then resets the state that tests share.
 */
#pragma once

#include "support/UrlCatcher.h"

#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/ServiceAddresses.h"
#include "common/Settings.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/links/SetupWindowLink.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/ShellLink.h"
#include "online/lotw/LotWReport.h"
#include "online/OnlineLinks.h"
#include "online/OnlineQSLSync.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/OnlineServices.h"
#include "online/ServiceNotices.h"
#include "online/LoTWSyncResults.h"
#include "online/SyncRun.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/net/InetControl.h"
#include "logdb/logfile/LogSession.h"
#include "support/DialogScript.h"
#include "support/FakeHttpService.h"
#include "support/TempDir.h"

#include <QFile>
#include "PrintText.h"

#include <gtest/gtest.h>
#include <memory>


// A test of the online clients: options as plain values, scripted boxes, a
// desktop that only records what it is handed, short waits, debug logging
// on, and fake LoTW and eQSL services on 127.0.0.1 whose addresses the
// settings name.
class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The options are shared by the whole process, so each test starts from neutral values
        // with no store behind them.
        Options::installStore(nullptr);
        Options::resetNeutralStore();
        CorvelModule::InitializeQSOTableDefinitions();
        LocaleInfo::Initialize();
        InstallOnlineLinks();
        LOTW::SetWaitPassMs(2);
        lotw = std::make_unique<FakeHttpService>([this](const FakeHttpService::Request& r) {
            // An empty handler gives a 404 instead of a call to an empty std::function, which
            // would throw.
            return lotwHandler ? lotwHandler(r) : FakeHttpService::Reply{404, "no handler"};
        });
        eqsl = std::make_unique<FakeHttpService>([this](const FakeHttpService::Request& r) {
            return eqslHandler ? eqslHandler(r) : FakeHttpService::Reply{404, "no handler"};
        });
        // The addresses can be asked for only once the services exist, so the settings follow
        // their construction.
        setService("LoTWBaseURL", lotw->baseURL());
        setService("eQSLBaseURL", eqsl->baseURL());
        Options::SetLotWName(QStringLiteral("K1ABC"));
        // The blanks at the ends and the "&" and "=" inside are there to show that a client trims
        // and escapes the password.
        Options::SetLotWPassword(QStringLiteral(" s3cr&t=pw "));
        // The log is emptied before debug logging starts, so errorLog() holds only lines of the
        // running test.
        clearErrorLog();
        Common::SetDebug(true);
        shell() = ShellLink();
        qslTab() = QSLTabLink();
        Link<QSLSetupLink>::current() = QSLSetupLink();
    }
    void TearDown() override {
        Common::SetDebug(false);
        // Transfers end first: one still running would otherwise lose the service it talks to in
        // the middle of the teardown.
        StopOnlineTransfers();
        lotw.reset();
        eqsl.reset();
        ADIF::ResetSyncResultsState();
        SyncAll::ResetSyncRunState();
        LOTW::ResetLotWReportState();
        LOTW::SetWaitPassMs(0);
        platform::net::InetControl::setMillisecondsPerSecond(0);
        Common::ResetServiceAddressNotices();
        // Windows reached through their default instance outlive a test unless destroyed here, and
        // would carry captions and button states into the next one.
        platform::forms::destroyDefaultInstances();
        Options::resetNeutralStore();
        shell() = ShellLink();
        qslTab() = QSLTabLink();
        Link<OnlineQSLSyncLink>::install(nullptr);
    }

    static void setService(const char* key, const QString& value) {
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"), QLatin1String(key), value);
    }
    static ShellLink& shell() { return Link<ShellLink>::current(); }
    static QSLTabLink& qslTab() { return Link<QSLTabLink>::current(); }

    // A log that does not exist reads as empty, so a check that some text is missing proves little
    // without one that an expected line is present.
    static QString errorLog() {
        QFile file(Common::ErrorLogPathname());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static void clearErrorLog() { QFile::remove(Common::ErrorLogPathname()); }
    // "<absent>" tells a file that is missing or cannot be opened from one that is empty.
    static QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }
    // Answers the next message boxes with OK.
    void expectBoxes(int count) {
        for (int i = 0; i < count; ++i)
            dialogs.answerMsgBox(platform::vbOK);
    }
    // The texts of the message boxes shown so far.
    QStringList messages() const {
        QStringList texts;
        for (const auto& call : dialogs.calls())
            texts << call.text;
        return texts;
    }
    // The requests of a fake service, as "METHOD path".
    static QStringList requestLines(const FakeHttpService& service) {
        QStringList lines;
        for (const FakeHttpService::Request& r : service.requests())
            lines << QString::fromLatin1(r.method + ' ' + r.path.toLatin1());
        return lines;
    }

    // The handlers are declared before the services and so destroyed after them; a service never
    // outlives the handler it calls.
    std::function<FakeHttpService::Reply(const FakeHttpService::Request&)> lotwHandler;
    std::function<FakeHttpService::Reply(const FakeHttpService::Request&)> eqslHandler;
    std::unique_ptr<FakeHttpService> lotw;
    std::unique_ptr<FakeHttpService> eqsl;
    // Each scope below refers to the object declared just before it. Members are built in this
    // order and destroyed in reverse, so the scope ends while its object still exists; keep the
    // pairs in order.
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
    Online::ServiceNotices notices;
    Online::ScopedServiceNotices installedNotices{notices};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    QSLTabNotices qslTabTold;
    ScopedQSLTabNotices qslTabToldScope{qslTabTold};
    testsupport::TempDir dir;
    testsupport::DialogScript dialogs;
    UrlCatcher desktop;
};
