/*
 * Keeps the links to the sibling programs: it connects to them, sends them commands, notices when
 * one goes away and tries it again. Initialize must run first, because SetServerConnected ignores
 * every report until it has opened the gate; Terminate closes that gate again. A lost conversation
 * leads through SetServerConnected to a scheduled retry, which RetryDeadServers carries out.
 * Connecting, sending and item linking go over DDE unless a replacement function has been
 * installed. All of it works on one shared state object, which also owns the open conversations.
 */
#include "interop/DDEClientLinks.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/ShutdownLink.h"
#include "common/TextHelpers.h"
#include "interop/DDEClient.h"
#include "platform/core/Error.h"

#include <QCoreApplication>
#include "interop/DDECommon.h"
#include "interop/LogPageColors.h"
#include "interop/PelvatchProgress.h"
#include "interop/SiblingStatusLink.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"

#include "platform/dde/Conversation.h"

#include <array>
#include <optional>
#include <memory>

namespace {

bool validIndex(int index) { return index >= 0 && index < DDEClientModule::kSiblingCount; }

// The state of one link. A link is dead from the moment an established connection is lost until it
// is connected again or its retry begins; one that was never reached is merely not connected.
struct SiblingLink {
    bool connected = false;
    bool dead = false;
    // Set while the retry runs, so that a loss reported meanwhile does not schedule another.
    bool retrying = false;
};

// The DDE application names of the siblings, by index ("" for this program).
constexpr const char* kSiblingApplications[DDEClientModule::kSiblingCount] = {
    "CI-V Haldrick", "", "Wickmere", "Quindle", "Pelvatch", "Sollurn", "Tirrolet"};

// The command conversation with one sibling's topic "DDEServer": its loss
// marks the link down.
class SiblingConversation final : public platform::dde::ConversationListener {
public:
    SiblingConversation(int index, std::shared_ptr<platform::dde::Conversation> c)
        : index_(index), conversation_(std::move(c)) {
        // The conversation is handed the address of this object, so the object must stay in place
        // while registered and withdraw in its destructor.
        conversation_->addListener(this);
    }
    ~SiblingConversation() override { conversation_->removeListener(this); }
    platform::dde::Conversation& conversation() { return *conversation_; }
    void itemData(const QString&, const QString&) override {}
    void itemNotify(const QString&) override {}
    void conversationLost() override;

private:
    int index_;
    std::shared_ptr<platform::dde::Conversation> conversation_;
};

// An automatic link to a sibling's item over the transport: each value the
// sibling gives the item goes to `update`.
class ItemLinkConversation final : public platform::dde::ConversationListener {
public:
    ItemLinkConversation(std::shared_ptr<platform::dde::Conversation> c, QString item,
                         std::function<void(const QString&)> update)
        : conversation_(std::move(c)), item_(std::move(item)), update_(std::move(update)) {
        conversation_->addListener(this);
    }
    ~ItemLinkConversation() override { conversation_->removeListener(this); }
    platform::dde::Conversation& conversation() { return *conversation_; }
    // DDE item names do not distinguish case, so neither does the comparison. Values for other
    // items are ignored.
    void itemData(const QString& item, const QString& value) override {
        if (item.compare(item_, Qt::CaseInsensitive) == 0)
            update_(value);
    }
    void itemNotify(const QString&) override {}
    void conversationLost() override {}

private:
    std::shared_ptr<platform::dde::Conversation> conversation_;
    QString item_;
    std::function<void(const QString&)> update_;
};

// The time-out of the command link, in milliseconds.
constexpr int kCommandTimeoutMs = 5000;

// The sibling links' state for the run.
struct SiblingLinksState {
    std::array<SiblingLink, DDEClientModule::kSiblingCount> links;
    // The gate for SetServerConnected: open from Initialize to Terminate.
    bool reactToLinks = false;
    bool wickmereQueriesAllowed = false;
    QString radioName;
    bool captureTirroletLinked = false;
    bool advancedCaptureTirroletLinked = false;
    // While connector, sender or itemLinker is empty, the DDE transport does its work.
    std::function<bool(int)> connector;
    std::function<void(int, const QString&, const QString&)> sender;
    DDEClientModule::ItemLinker itemLinker;
    // "Optimize for realtime QSO entry" as it was when the digital-mode
    // sibling last switched contest mode on.
    std::optional<bool> realtimeEntryBeforeContest;
    // An entry is null until the transport has connected to that sibling. Destroying the entry
    // also withdraws its listener.
    std::array<std::unique_ptr<SiblingConversation>, DDEClientModule::kSiblingCount> conversations;
    // Holding these objects is what keeps the item links alive.
    std::vector<std::unique_ptr<ItemLinkConversation>> itemLinks;
};
SiblingLinksState siblings;

void SiblingConversation::conversationLost() {
    // Copied out because the deferred call destroys this object; the lambda must capture the index
    // and not the object.
    const int index = index_;
    // Deferred: the conversation is still in its own notice.
    QMetaObject::invokeMethod(
        qApp,
        [index] {
            // The conversation goes first, so that no command can be sent over it once the link is
            // reported down.
            siblings.conversations[index].reset();
            DDEClientModule::SetServerConnected(index, false);
        },
        Qt::QueuedConnection);
}

// The transport's connection: a conversation with the sibling's topic
// "DDEServer"; false when the sibling does not serve.
bool transportConnect(int index) {
    const QString application = QString::fromLatin1(kSiblingApplications[index]);
    // This program's own index has an empty name and is refused here.
    if (application.isEmpty())
        return false;
    try {
        // The entry is replaced only after the open has succeeded; a failed open throws first and
        // leaves the old entry as it was.
        siblings.conversations[index] = std::make_unique<SiblingConversation>(
            index, platform::dde::Conversation::open(application, QStringLiteral("DDEServer"), kCommandTimeoutMs));
        return true;
    } catch (const platform::Error& e) {
        // A sibling that is not running is an ordinary case, so it is logged and not reported as
        // an error. Exceptions of other types pass on to the caller.
        Common::DebugLog(QStringLiteral("DDEClientModule: ") + application + QStringLiteral(" not reached: ") +
                         e.description());
        return false;
    }
}

// The transport's command: "NNN" (the sibling's index), the command and its
// argument, as an execute on the sibling's conversation. Throws the DDE
// error when it fails; nothing is sent to a sibling without a conversation.
void transportSend(int index, const QString& command, const QString& argument) {
    SiblingConversation* c = siblings.conversations[index].get();
    if (!c)
        return;
    // The index is padded to three digits: index 3 with "newlog" and "D:\log.mdb" is sent as
    // "003newlogD:\log.mdb". Nothing separates the command from its argument.
    c->conversation().execute(QStringLiteral("%1").arg(index, 3, 10, QLatin1Char('0')) + command + argument,
                              kCommandTimeoutMs);
}


// The transport's item link: an automatic advise on the item of the
// sibling's topic ("App|Topic"); false when the sibling does not serve it.
bool transportLinkItem(const QString& topic, const QString& item, std::function<void(const QString&)> update) {
    const qsizetype bar = topic.indexOf(QLatin1Char('|'));
    // Refuses a topic without a bar (-1) and one with no application before it (0). In
    // "Tirrolet|DDEServer" the bar is at 8, so the parts are "Tirrolet" and "DDEServer".
    if (bar <= 0)
        return false;
    try {
        auto link = std::make_unique<ItemLinkConversation>(
            platform::dde::Conversation::open(topic.left(bar), topic.mid(bar + 1), kCommandTimeoutMs), item,
            std::move(update));
        // The listener is already registered, so a value delivered during this call reaches the
        // update function. On refusal the local pointer destroys the link.
        if (!link->conversation().advise(item, 1, kCommandTimeoutMs))
            return false;
        siblings.itemLinks.push_back(std::move(link));
        return true;
    } catch (const platform::Error& e) {
        Common::DebugLog(QStringLiteral("DDEClientModule: ") + topic + QLatin1Char('!') + item +
                         QStringLiteral(" not linked: ") + e.description());
        return false;
    }
}

// An installed connector replaces the transport entirely: its answer decides whether the sibling
// counts as connected, and no conversation is opened.
bool tryConnect(int index) { return siblings.connector ? siblings.connector(index) : transportConnect(index); }

void send(int index, const QString& command, const QString& argument) {
    Common::DebugLog(QStringLiteral("DDEClientModule: ") + command + QStringLiteral(" to sibling ") +
                     QString::number(index) + QStringLiteral(": ") + argument);
    // An installed sender receives the index unchecked. The transport needs a valid one because it
    // indexes the conversation array with it.
    if (siblings.sender)
        siblings.sender(index, command, argument);
    else if (validIndex(index))
        transportSend(index, command, argument);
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
    // Drops the links of an earlier connection first; otherwise a reconnect would leave two links
    // to the same item and apply its changes twice.
    siblings.itemLinks.clear();
    const DDEClientModule::ItemLinker link = siblings.itemLinker ? siblings.itemLinker : transportLinkItem;
    // The results are not looked at: an item the sibling does not serve leaves the others linked.
    link(QStringLiteral("Tirrolet|TirroletMain"), QStringLiteral("TXSerialNumber"),
         [](const QString& text) { Options::SetContestTXSerialNumber(text); });
    link(QStringLiteral("Tirrolet|DDEServer"), QStringLiteral("ContestMode"),
         [](const QString& text) { DDEClientModule::ContestModeEnable_Change(text); });
    link(QStringLiteral("Tirrolet|TirroletSetup"), QStringLiteral("ContestID"),
         [](const QString& text) { Options::SetContestIDDDE(text); });
}

// With no log open the path is empty, and "newlog" then goes out without an argument, just as
// Terminate sends it.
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
        // Must come before the loop, since SetServerConnected returns at once while this is false
        // and the connections made there would not be recorded.
        siblings.reactToLinks = true;
        // The siblings are tried in this fixed order, which is not the index order. One that does
        // not answer is not marked dead, so no retry is scheduled for it.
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
        // Tells these two that no log is open any more, while their links are still up.
        for (int index : {kQuindle, kPelvatch})
            if (siblings.links[index].connected)
                send(index, QStringLiteral("newlog"), QString());
        // From here on a lost link changes no state and schedules no retry.
        siblings.reactToLinks = false;
        ddeClient().unload(1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.Terminate"));
    }
}

// Initialize clears this permission, so it has to be given afterwards.
void AllowWickmereQueries(bool allow) { siblings.wickmereQueriesAllowed = allow; }
bool GetAllowWickmereQueries() { return siblings.wickmereQueriesAllowed; }
QString GetRadioName() { return siblings.radioName; }

void SendQuindleNewlog() { QuindleNewLog(openLogPathname()); }

void SendPelvatchNewlog() { PelvatchNewLog(openLogPathname()); }

// Does nothing unless the sibling is linked. A failed send is reported here and does not reach the
// caller.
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

// The one place where a link goes up or down, keeping the flags, the caption and the status
// display in step. Repeated reports are harmless to the flags: a second loss finds the link
// already down and schedules nothing.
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
            // Runs at each connection of this sibling, because the item links belong to the
            // previous conversation and have to be made anew.
            if (index == kTirrolet)
                linkTirroletContestItems();
            return;
        }
        // Read before the flag is overwritten, as only the loss of an established link earns a
        // retry.
        const bool wasConnected = link.connected;
        link.connected = false;
        showLinkedSiblings();
        status.ShowSiblingConnected(index, false);
        // A link that died is retried once; a failed retry is not repeated.
        if (wasConnected && !link.retrying && !Link<ShutdownLink>::current().Terminating()) {
            // Set before the retry is scheduled, because RetryDeadServers picks its siblings by
            // this flag.
            link.dead = true;
            status.ScheduleServerRetry(5000);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.SetServerConnected"));
    }
}

bool ServerConnected(int index) {
    // An index out of range is reported as an error here, whereas ServerDead quietly answers false
    // for it.
    if (!validIndex(index)) {
        Common::ReportError(9, QStringLiteral("DDEClientModule.ServerConnected"));
        return false;
    }
    return siblings.links[index].connected;
}

// Does not check that the sibling is linked and catches nothing, so a DDE error of the transport
// reaches the caller. Without a conversation the transport sends nothing.
void SendCommand(int index, const QString& command, const QString& argument) { send(index, command, argument); }

void SetCaptureTirroletSlavery(bool linked) {
    Common::DebugLog(QStringLiteral("DDEClientModule.SetCaptureTirroletSlavery, ") + Common::TrueFalseText(linked));
    siblings.captureTirroletLinked = linked;
}

bool GetCaptureTirroletSlavery() { return siblings.captureTirroletLinked; }

void SetAdvancedCaptureTirroletSlavery(bool follow) { siblings.advancedCaptureTirroletLinked = follow; }
bool GetAdvancedCaptureTirroletSlavery() { return siblings.advancedCaptureTirroletLinked; }

bool ServerDead(int index) { return validIndex(index) && siblings.links[index].dead; }

// Makes one pass over all dead links. If siblings 2 and 4 died and only 4 answers, 4 is connected
// again and 2 stays down with its dead flag cleared, so the next pass skips it.
void RetryDeadServers() {
    try {
        if (Link<ShutdownLink>::current().Terminating())
            return;
        Common::DebugLog(QStringLiteral("DDEClientModule.RetryDeadServers"));
        // This pass covers every dead link, so a retry still pending would find nothing left to
        // do.
        Link<SiblingStatusLink>::current().CancelServerRetry();
        for (int index = 0; index < kSiblingCount; ++index) {
            SiblingLink& link = siblings.links[index];
            if (!link.dead)
                continue;
            // Cleared before the attempt, which is what limits a sibling to one try for each loss.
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

// Takes effect the next time the digital-mode sibling connects, when its items are linked. An
// empty function brings back the transport.
void SetItemLinker(ItemLinker linker) { siblings.itemLinker = std::move(linker); }

void ContestModeEnable_Change(const QString& text) {
    try {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        // Text that is not a number becomes -1, which matches none of the tests below and so
        // changes no option. Trimming first lets a value with a trailing line end through.
        const int mode = ok ? value : -1;
        Common::DebugLog(QStringLiteral("DDEClient.ContestModeEnable_Change: ") + QString::number(mode));
        // Saved before the contest options are switched, so that the value is the one from before
        // this change. If the option is on, "1" saves true and a later "0" sets it to true again.
        if (mode == 1)
            siblings.realtimeEntryBeforeContest = Options::AutoSetDateTimeCheck();
        if (mode == 1 || mode == 0) {
            Options::SetContestOptionCheck(0, mode == 1);
            Options::SetRunCheck(mode == 1);
        }
        // A "0" with no "1" before it finds nothing saved and leaves the option alone.
        if (mode == 0 && siblings.realtimeEntryBeforeContest)
            Options::SetAutoSetDateTimeCheck(*siblings.realtimeEntryBeforeContest);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClient.ContestModeEnable_Change"));
    }
}

// Must be installed before Initialize to take part in the first round of connections.
void SetConnector(std::function<bool(int)> connect) { siblings.connector = std::move(connect); }
void SetSender(std::function<void(int, const QString&, const QString&)> s) { siblings.sender = std::move(s); }

// Assigning a fresh state destroys the open conversations and item links, whose destructors
// withdraw their listeners. It also removes the installed functions and closes the gate, so
// Initialize is needed before links are recorded again.
void ResetSiblingLinksState() { siblings = SiblingLinksState(); }

} // namespace DDEClientModule
