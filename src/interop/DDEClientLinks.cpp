#include "interop/DDEClientLinks.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "interop/DDEClient.h"
#include "interop/DDECommon.h"
#include "interop/LogPageColors.h"
#include "interop/PelvatchProgress.h"
#include "logdb/LogFile.h"
#include "mainwindow/CorvelMain.h"
#include "logdb/QSOEditState.h"
#include "mainwindow/LogPageDisplay.h"

#include <array>

namespace {

struct SiblingLink {
    bool connected = false;
    bool dead = false;
    bool retrying = false;
};

std::array<SiblingLink, DDEClientModule::kSiblingCount> links;
bool reactToLinks = false;
bool wickmereQueriesAllowed = false;
QString radioName;
bool captureTirroletLinked = false;
std::function<bool(int)> connector;
std::function<void(int, const QString&, const QString&)> sender;

bool validIndex(int index) { return index >= 0 && index < DDEClientModule::kSiblingCount; }

bool tryConnect(int index) { return connector ? connector(index) : false; }

void send(int index, const QString& command, const QString& argument) {
    Common::DebugLog(QStringLiteral("DDEClientModule: ") + command + QStringLiteral(" to sibling ") +
                     QString::number(index) + QStringLiteral(": ") + argument);
    if (sender)
        sender(index, command, argument);
}

// The main caption names the linked siblings, in index order.
void showLinkedSiblings() {
    QStringList names;
    for (int index = 0; index < DDEClientModule::kSiblingCount; ++index)
        if (links[index].connected)
            names << DDECommon::ServerNickName(static_cast<qint16>(index));
    CorvelModule::SetInteropCaption(names.join(QLatin1Char(',')));
    CorvelModule::UpdateCaption(QString());
}

QString openLogPathname() { return CorvelModule::LogOpen() ? CorvelModule::GetLogPathname() : QString(); }

} // namespace

namespace DDEClientModule {

void Initialize() {
    try {
        links = {};
        captureTirroletLinked = false;
        wickmereQueriesAllowed = false;
        ResetPLProgressUpdate();
        ddeClient().load();
        radioName = Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                             QStringLiteral("LastRadioName"), QString());
        reactToLinks = true;
        for (int index : {kQuindle, kHaldrick, kPelvatch, kWickmere, kTirrolet, kSollurn})
            if (tryConnect(index))
                SetServerConnected(index, true);
        InitializeLogPageDisplayColors();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.Initialize"));
    }
}

void Terminate() {
    try {
        for (int index : {kQuindle, kPelvatch})
            if (links[index].connected)
                send(index, QStringLiteral("newlog"), QString());
        reactToLinks = false;
        ddeClient().unload(1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.Terminate"));
    }
}

void AllowWickmereQueries(bool allow) { wickmereQueriesAllowed = allow; }
bool GetAllowWickmereQueries() { return wickmereQueriesAllowed; }
QString GetRadioName() { return radioName; }

void SendQuindleNewlog() {
    try {
        if (links[kQuindle].connected)
            send(kQuindle, QStringLiteral("newlog"), openLogPathname());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.SendQuindleNewlog"));
    }
}

void SendPelvatchNewlog() {
    try {
        if (links[kPelvatch].connected)
            send(kPelvatch, QStringLiteral("newlog"), openLogPathname());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.SendPelvatchNewlog"));
    }
}

void SetServerConnected(int index, bool connected) {
    try {
        if (!validIndex(index) || !reactToLinks)
            return;
        SiblingLink& link = links[index];
        CorvelMain& main = corvelMain();
        if (connected) {
            link.connected = true;
            link.dead = false;
            if (index == kQuindle)
                main.QuindleNewlogTimer.setEnabled(true);
            if (index == kPelvatch) {
                main.PelvatchNewlogTimer.setEnabled(true);
                logPageDisplay().popSpot.setEnabled(true);
                logPageDisplay().popSpotNotes.setEnabled(true);
            }
            if (index == kHaldrick)
                logPageDisplay().popQSY.setEnabled(true);
            showLinkedSiblings();
            return;
        }
        const bool wasConnected = link.connected;
        link.connected = false;
        showLinkedSiblings();
        if (index == kPelvatch) {
            logPageDisplay().popSpot.setEnabled(false);
            logPageDisplay().popSpotNotes.setEnabled(false);
        }
        if (index == kHaldrick)
            logPageDisplay().popQSY.setEnabled(false);
        // A link that died is retried once; a failed retry is not repeated.
        if (wasConnected && !link.retrying && !main.Terminating()) {
            link.dead = true;
            main.ServerRetryTimer.setInterval(5000);
            main.ServerRetryTimer.setEnabled(true);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.SetServerConnected"));
    }
}

bool ServerConnected(int index) {
    if (!validIndex(index)) {
        Common::ReportError(9, QStringLiteral("DDEClientModule.ServerConnected"));
        return false;
    }
    return links[index].connected;
}

void SendCommand(int index, const QString& command, const QString& argument) { send(index, command, argument); }

void SetCaptureTirroletSlavery(bool linked) {
    Common::DebugLog(QStringLiteral("DDEClientModule.SetCaptureTirroletSlavery, ") + Common::TrueFalseText(linked));
    captureTirroletLinked = linked;
}

bool GetCaptureTirroletSlavery() { return captureTirroletLinked; }

bool ServerDead(int index) { return validIndex(index) && links[index].dead; }

void RetryDeadServers() {
    try {
        CorvelMain& main = corvelMain();
        if (main.Terminating())
            return;
        Common::DebugLog(QStringLiteral("DDEClientModule.RetryDeadServers"));
        main.ServerRetryTimer.setEnabled(false);
        for (int index = 0; index < kSiblingCount; ++index) {
            SiblingLink& link = links[index];
            if (!link.dead)
                continue;
            link.dead = false;
            link.retrying = true;
            // One attempt: a sibling that does not answer stays disconnected
            // until its link is made again (when it announces its start).
            if (tryConnect(index))
                SetServerConnected(index, true);
            link.retrying = false;
        }
        Common::DebugLog(QStringLiteral("DDEClientModule.RetryDeadServers Complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.RetryDeadServers"));
    }
}

void SetConnector(std::function<bool(int)> connect) { connector = std::move(connect); }
void SetSender(std::function<void(int, const QString&, const QString&)> s) { sender = std::move(s); }

} // namespace DDEClientModule
