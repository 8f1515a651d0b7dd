#include "interop/DDEClientLinks.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/ShutdownLink.h"
#include "common/TextHelpers.h"
#include "interop/DDEClient.h"
#include "interop/DDECommon.h"
#include "interop/LogPageColors.h"
#include "interop/PelvatchProgress.h"
#include "interop/SiblingStatusLink.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"

#include <array>
#include <optional>

namespace {

struct SiblingLink {
    bool connected = false;
    bool dead = false;
    bool retrying = false;
};

// The sibling links' state for the run.
struct SiblingLinksState {
    std::array<SiblingLink, DDEClientModule::kSiblingCount> links;
    bool reactToLinks = false;
    bool wickmereQueriesAllowed = false;
    QString radioName;
    bool captureTirroletLinked = false;
    std::function<bool(int)> connector;
    std::function<void(int, const QString&, const QString&)> sender;
    DDEClientModule::ItemLinker itemLinker;
    // "Optimize for realtime QSO entry" as it was when the digital-mode
    // sibling last switched contest mode on.
    std::optional<bool> realtimeEntryBeforeContest;
};
SiblingLinksState siblings;

bool validIndex(int index) { return index >= 0 && index < DDEClientModule::kSiblingCount; }

bool tryConnect(int index) { return siblings.connector ? siblings.connector(index) : false; }

void send(int index, const QString& command, const QString& argument) {
    Common::DebugLog(QStringLiteral("DDEClientModule: ") + command + QStringLiteral(" to sibling ") +
                     QString::number(index) + QStringLiteral(": ") + argument);
    if (siblings.sender)
        siblings.sender(index, command, argument);
}

// The main caption names the linked siblings, in index order.
void showLinkedSiblings() {
    QStringList names;
    for (int index = 0; index < DDEClientModule::kSiblingCount; ++index)
        if (siblings.links[index].connected)
            names << DDECommon::ServerNickName(static_cast<qint16>(index));
    CorvelModule::SetInteropCaption(names.join(QLatin1Char(',')));
    CorvelModule::UpdateCaption(QString());
}

// The digital-mode sibling's contest items feed the contest settings.
void linkTirroletContestItems() {
    if (!siblings.itemLinker)
        return;
    siblings.itemLinker(QStringLiteral("Tirrolet|TirroletMain"), QStringLiteral("TXSerialNumber"),
                        [](const QString& text) { Options::SetContestTXSerialNumber(text); });
    siblings.itemLinker(QStringLiteral("Tirrolet|DDEServer"), QStringLiteral("ContestMode"),
                        [](const QString& text) { DDEClientModule::ContestModeEnable_Change(text); });
    siblings.itemLinker(QStringLiteral("Tirrolet|TirroletSetup"), QStringLiteral("ContestID"),
                        [](const QString& text) { Options::SetContestIDDDE(text); });
}

QString openLogPathname() { return CorvelModule::LogOpen() ? CorvelModule::GetLogPathname() : QString(); }

} // namespace

namespace DDEClientModule {

void Initialize() {
    try {
        siblings.links = {};
        siblings.captureTirroletLinked = false;
        siblings.wickmereQueriesAllowed = false;
        ResetPLProgressUpdate();
        ddeClient().load();
        siblings.radioName = Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                                      QStringLiteral("LastRadioName"), QString());
        siblings.reactToLinks = true;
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
            if (siblings.links[index].connected)
                send(index, QStringLiteral("newlog"), QString());
        siblings.reactToLinks = false;
        ddeClient().unload(1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.Terminate"));
    }
}

void AllowWickmereQueries(bool allow) { siblings.wickmereQueriesAllowed = allow; }
bool GetAllowWickmereQueries() { return siblings.wickmereQueriesAllowed; }
QString GetRadioName() { return siblings.radioName; }

void SendQuindleNewlog() { QuindleNewLog(openLogPathname()); }

void SendPelvatchNewlog() { PelvatchNewLog(openLogPathname()); }

void QuindleNewLog(const QString& pathname) {
    try {
        if (siblings.links[kQuindle].connected)
            send(kQuindle, QStringLiteral("newlog"), pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.QuindleNewLog"));
    }
}

void PelvatchNewLog(const QString& pathname) {
    try {
        if (siblings.links[kPelvatch].connected)
            send(kPelvatch, QStringLiteral("newlog"), pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.PelvatchNewLog"));
    }
}

void SetServerConnected(int index, bool connected) {
    try {
        if (!validIndex(index) || !siblings.reactToLinks)
            return;
        SiblingLink& link = siblings.links[index];
        SiblingStatusLink& status = Link<SiblingStatusLink>::current();
        if (connected) {
            link.connected = true;
            link.dead = false;
            status.ShowSiblingConnected(index, true);
            showLinkedSiblings();
            if (index == kTirrolet)
                linkTirroletContestItems();
            return;
        }
        const bool wasConnected = link.connected;
        link.connected = false;
        showLinkedSiblings();
        status.ShowSiblingConnected(index, false);
        // A link that died is retried once; a failed retry is not repeated.
        if (wasConnected && !link.retrying && !Link<ShutdownLink>::current().Terminating()) {
            link.dead = true;
            status.ScheduleServerRetry(5000);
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
    return siblings.links[index].connected;
}

void SendCommand(int index, const QString& command, const QString& argument) { send(index, command, argument); }

void SetCaptureTirroletSlavery(bool linked) {
    Common::DebugLog(QStringLiteral("DDEClientModule.SetCaptureTirroletSlavery, ") + Common::TrueFalseText(linked));
    siblings.captureTirroletLinked = linked;
}

bool GetCaptureTirroletSlavery() { return siblings.captureTirroletLinked; }

bool ServerDead(int index) { return validIndex(index) && siblings.links[index].dead; }

void RetryDeadServers() {
    try {
        if (Link<ShutdownLink>::current().Terminating())
            return;
        Common::DebugLog(QStringLiteral("DDEClientModule.RetryDeadServers"));
        Link<SiblingStatusLink>::current().CancelServerRetry();
        for (int index = 0; index < kSiblingCount; ++index) {
            SiblingLink& link = siblings.links[index];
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

void SetItemLinker(ItemLinker linker) { siblings.itemLinker = std::move(linker); }

void ContestModeEnable_Change(const QString& text) {
    try {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        const int mode = ok ? value : -1;
        Common::DebugLog(QStringLiteral("DDEClient.ContestModeEnable_Change: ") + QString::number(mode));
        if (mode == 1)
            siblings.realtimeEntryBeforeContest = Options::AutoSetDateTimeCheck();
        if (mode == 1 || mode == 0) {
            Options::SetContestOptionCheck(0, mode == 1);
            Options::SetRunCheck(mode == 1);
        }
        if (mode == 0 && siblings.realtimeEntryBeforeContest)
            Options::SetAutoSetDateTimeCheck(*siblings.realtimeEntryBeforeContest);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClient.ContestModeEnable_Change"));
    }
}

void SetConnector(std::function<bool(int)> connect) { siblings.connector = std::move(connect); }
void SetSender(std::function<void(int, const QString&, const QString&)> s) { siblings.sender = std::move(s); }

void ResetSiblingLinksState() { siblings = SiblingLinksState(); }

} // namespace DDEClientModule
