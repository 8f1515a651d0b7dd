/*
 * Keeps the state of the links to the sibling programs and runs what follows when one comes up,
 * fails or goes away. ConnectToServer opens the links and hands the outcome to SetServerConnected,
 * the central point that records it, updates the caption, notifies listeners and starts or stops
 * the work tied to that sibling. Failed sends of the new-log messages come back to the same point,
 * which schedules a single retry through RetryDeadServers. All of it shares the one `siblings`
 * object, and link changes count only between Initialize and Terminate.
 */
#include "interop/dde/DDEClientLinks.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/ShutdownLink.h"
#include "common/TextHelpers.h"
#include "interop/dde/DDEClient.h"
#include "interop/InteropNotices.h"
#include "platform/core/Error.h"

#include <QCoreApplication>
#include "interop/siblings/CaptureSlavingLink.h"
#include "interop/dde/DDECommon.h"
#include "platform/forms/TextBox.h"
#include "interop/siblings/LogPageColors.h"
#include "interop/siblings/PelvatchProgress.h"
#include "interop/siblings/SiblingStatusLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"

#include "interop/siblings/SiblingCommands.h"
#include "interop/siblings/SiblingLinkTables.h"
#include "logdb/links/SetupWindowLink.h"
#include "platform/core/OleDate.h"
#include "platform/dde/Conversation.h"
#include "platform/dde/Frames.h"
#include "platform/dde/Link.h"
#include "platform/forms/EventLoop.h"
#include "common/Utc.h"
#include "common/Versions.h"

#include <array>
#include <optional>
#include <memory>

namespace {

// Guards each use of an index that comes from a caller, since the links array is indexed without a
// check of its own.
bool validIndex(int index) { return index >= 0 && index < DDEClientModule::kSiblingCount; }

// One sibling's place in the retry cycle. A first loss sets `dead` and schedules a retry;
// RetryDeadServers turns `dead` into `retrying` and connects once; the outcome, good or bad,
// clears `retrying`. A failure during the retry therefore schedules no further one.
struct SiblingLink {
    bool connected = false;
    bool dead = false;
    bool retrying = false;
};

// An automatic link to a sibling's item over the transport: each value the
// sibling gives the item goes to `update`.
class ItemLinkConversation final : public platform::dde::ConversationListener {
public:
    // The object registers its own address as listener, so it has to stay where it was created.
    // The list of item links holds it by unique_ptr for that reason: the vector can grow without
    // moving it.
    ItemLinkConversation(std::shared_ptr<platform::dde::Conversation> c, QString item,
                         std::function<void(const QString&)> update)
        : conversation_(std::move(c)), item_(std::move(item)), update_(std::move(update)) {
        conversation_->addListener(this);
    }
    // Without this the conversation, which is shared and can outlive this object, would keep a
    // pointer to a destroyed listener.
    ~ItemLinkConversation() override { conversation_->removeListener(this); }
    platform::dde::Conversation& conversation() { return *conversation_; }
    // Values for other items of the conversation are ignored. The names are compared without
    // regard to case, as DDE item names are not case-sensitive.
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

// The time-out of a seam's item link, in milliseconds.
constexpr int kItemLinkTimeoutMs = 5000;

// The sibling links' state for the run.
struct SiblingLinksState {
    std::array<SiblingLink, DDEClientModule::kSiblingCount> links;
    // False until Initialize is about to connect and again from Terminate on; while it is false
    // SetServerConnected changes nothing.
    bool reactToLinks = false;
    // Stops ConnectToServer as well, so no link is opened once Terminate has begun.
    bool terminating = false;
    bool wickmereQueriesAllowed = false;
    bool wickmereCallbookUsable = false;
    QString wickmereStatus = QStringLiteral("Wickmere is not running");
    // Set together with the next flag when the Capture window is linked or unlinked; the advanced
    // one can also be switched alone through its own setter.
    bool captureTirroletLinked = false;
    bool advancedCaptureTirroletLinked = false;
    // When set, seamConnect asks it instead of opening real links through OpenSiblingLinks.
    std::function<bool(int)> connector;
    // When set, it receives each command instead of the transport, whatever the index.
    std::function<void(int, const QString&, const QString&)> sender;
    DDEClientModule::ItemLinker itemLinker;
    // "Optimize for realtime QSO entry" as it was when the digital-mode
    // sibling last switched contest mode on.
    std::optional<bool> realtimeEntryBeforeContest;
    // Owns the item links. Clearing the list is what ends the updates, as each destructor removes
    // its listener.
    std::vector<std::unique_ptr<ItemLinkConversation>> itemLinks;
};
SiblingLinksState siblings;

// The seam's item link: an automatic advise on the item of the sibling's
// topic ("App|Topic"); false when the sibling does not serve it.
bool transportLinkItem(const QString& topic, const QString& item, std::function<void(const QString&)> update) {
    // "Tirrolet|TirroletMain" has its bar at 8, giving the application "Tirrolet" and the topic
    // "TirroletMain". A result of -1 means there is no bar and 0 an empty application name; both
    // are refused below.
    const qsizetype bar = topic.indexOf(QLatin1Char('|'));
    if (bar <= 0)
        return false;
    try {
        auto link = std::make_unique<ItemLinkConversation>(
            platform::dde::Conversation::open(topic.left(bar), topic.mid(bar + 1), kItemLinkTimeoutMs), item,
            std::move(update));
        // On refusal the link is still owned by the local pointer, so returning destroys it and
        // removes its listener.
        if (!link->conversation().advise(item, 1, kItemLinkTimeoutMs))
            return false;
        // Kept only once the advise has succeeded; from here the link lives until the list is
        // cleared.
        siblings.itemLinks.push_back(std::move(link));
        return true;
    } catch (const platform::Error& e) {
        Common::DebugLog(QStringLiteral("DDEClientModule: ") + topic + QLatin1Char('!') + item +
                         QStringLiteral(" not linked: ") + e.description());
        return false;
    }
}

// The command text: the sibling's index in three digits, the keyword and
// the argument. Executed on the sibling's command link; throws the DDE
// error when it fails (282 when the link is not open).
void transportSend(int index, const QString& command, const QString& argument) {
    platform::forms::Label* link = ddeClient().commandLink(index);
    if (!link)
        throw platform::Error(platform::dde::kNoConversation, QStringLiteral("No command link to sibling ") +
                                                                  QString::number(index));
    // The digital-mode sibling's link is set automatic again before each
    // command, which reopens a conversation the sibling closed.
    if (index == DDEClientModule::kTirrolet && !link->link().topic().isEmpty())
        link->link().setMode(1);
    // Command and argument are appended after the index has been filled in, so a percent sign in a
    // path is not taken for a placeholder. Index 4 with "newlog" and "C:\a.log" goes out as
    // "004newlogC:\a.log", without separators.
    link->link().execute(QStringLiteral("%1").arg(index, 3, 10, QLatin1Char('0')) + command + argument);
}

// Does not look at the connection state, and lets errors through: callers check the link first and
// decide what a failure means. With no sender set, an index out of range is logged and then
// dropped.
void send(int index, const QString& command, const QString& argument) {
    Common::DebugLog(QStringLiteral("DDEClientModule: ") + command + QStringLiteral(" to sibling ") +
                     QString::number(index) + QStringLiteral(": ") + argument);
    if (siblings.sender)
        siblings.sender(index, command, argument);
    else if (validIndex(index))
        transportSend(index, command, argument);
}

// UTC time for the log lines about lost and regained links, padded to two digits: 9 h 5 min 3 s
// gives "09:05:03".
QString timeNow() {
    const platform::ole::DateParts p = platform::ole::toParts(UTC::CurrentTime());
    return QStringLiteral("%1:%2:%3")
        .arg(p.hour, 2, 10, QLatin1Char('0'))
        .arg(p.minute, 2, 10, QLatin1Char('0'))
        .arg(p.second, 2, 10, QLatin1Char('0'));
}

QString serverName(int index) { return DDECommon::ServerName(static_cast<qint16>(index)); }

// The Capture items that follow the digital-mode sibling: the first eight
// must link, the others are linked where they can be.
struct CaptureRow {
    const char* box;
    bool topicB; // "Tirrolet|DDEServer", else "Tirrolet|TirroletMain"
    const char* item;
};
// The order matters: SetCaptureTirroletSlavery counts the rows and treats the first eight,
// Callsign to ModeText, as required. A new row placed among them would push a required one into
// the optional part. As an example, the seventh row ties the Capture box "Frequency" to the item
// "Freq" of "Tirrolet|DDEServer".
constexpr CaptureRow kCaptureRows[] = {
    {"Callsign", false, "Callsign"},           {"OpName", false, "OperatorName"},
    {"QTH", false, "QTH"},                     {"Grid", false, "GridSquare"},
    {"RST_sent", false, "RSTSent"},            {"RST_rcvd", false, "RSTReceived"},
    {"Frequency", true, "Freq"},               {"ModeText", true, "Mode"},
    {"RX_Frequency", true, "RXFreq"},          {"Latitude", false, "LookupField(9)"},
    {"Longitude", false, "LookupField(10)"},   {"TXPower", false, "TransmitPower"},
    {"ContestRX", false, "RXSerialNumber"},    {"ContestTX", false, "TXSerialNumber"},
    {"Contest", false, "LookupField(16)"},     {"DXCCText", false, "LookupField(6)"},
    {"DXCCID", false, "LookupField(0)"},       {"QSLAddress", false, "LookupField(1)"},
    {"StateText", false, "StateReplica"},      {"CountyText", false, "LookupCounty"},
    {"Cont", false, "LookupField(8)"},         {"CQ", false, "LookupCQ"},
    {"ITU", false, "LookupITU"},               {"IOTA", false, "LookupIOTA"},
    {"SOTA", false, "SOTA"},                   {"Grid2", false, "GridSquare2"},
    {"Grid3", false, "GridSquare3"},           {"Grid4", false, "GridSquare4"},
    {"QSLVia", false, "Via"},                  {"Notes", false, "Notes"},
    {"QSLMsgText", false, "LookupField(15)"},  {"Bearing", false, "RotorHeading"},
    {"AntPathString", false, "LookupField(14)"}, {"LotWText", false, "LookupField(4)"},
    {"eQSLText", false, "LookupField(5)"},
};
static_assert(std::size(kCaptureRows) == 35, "the Capture window follows 35 items");

// The main caption names the linked siblings, in index order.
void showLinkedSiblings() {
    // Reads the recorded flags, so a change has to be stored in `links` before this is called.
    QStringList names;
    for (int index = 0; index < DDEClientModule::kSiblingCount; ++index)
        if (siblings.links[index].connected)
            names << DDECommon::ServerNickName(static_cast<qint16>(index));
    CorvelModule::SetInteropCaption(names.join(QLatin1Char(',')));
    CorvelModule::UpdateCaption(QString());
}

// The seam's linking (tests): the connector says whether the sibling runs;
// the digital-mode sibling's contest items are then linked through the
// item linker.
bool seamConnect(int index) {
    if (!siblings.connector(index))
        return false;
    if (index == DDEClientModule::kTirrolet) {
        // Drops the links of an earlier connection first; otherwise a reconnect would leave two
        // listeners for an item and each value would be applied twice.
        siblings.itemLinks.clear();
        // The results of the three calls below are not looked at: an item that can't be linked
        // does not make the connection fail.
        const DDEClientModule::ItemLinker link = siblings.itemLinker ? siblings.itemLinker : transportLinkItem;
        link(QStringLiteral("Tirrolet|TirroletMain"), QStringLiteral("TXSerialNumber"),
             [](const QString& text) { Options::SetContestTXSerialNumber(text); });
        link(QStringLiteral("Tirrolet|DDEServer"), QStringLiteral("ContestMode"),
             [](const QString& text) { DDEClientModule::ContestModeEnable_Change(text); });
        link(QStringLiteral("Tirrolet|TirroletSetup"), QStringLiteral("ContestID"),
             [](const QString& text) { Options::SetContestIDDDE(text); });
    }
    return true;
}

// The route finder's version decides whether the callbook it serves may be
// used (the configuration's callbook choice 0).
// The route finder's version decides whether the callbook it serves may be
// used (the configuration's callbook choice 0); the configuration window
// shows what was found.
void checkWickmere(bool connected) {
    // Starts from the state "not running, not usable" and raises it only when a sufficient version
    // has been read, so each early way out leaves the callbook disabled. The listeners hear about
    // the callbook only if the configuration has chosen this source.
    const bool viaWickmere = Options::CallbookKind() == 0;
    InteropNotices& notices = interopNotices();
    auto showStatus = [&notices](const QString& status) {
        siblings.wickmereStatus = status;
        emit notices.routeFinderStatusChanged(status);
    };
    showStatus(QStringLiteral("Wickmere is not running"));
    siblings.wickmereCallbookUsable = false;
    if (viaWickmere)
        emit notices.callbookEnabledChanged(false);
    DDEClient& client = ddeClient();
    if (!connected) {
        try {
            // Empties the box so that the version of the lost link is not there to be read by the
            // check after a later connect.
            client.WickmereVersion.setText(QString());
            emit notices.geocodeOptionChanged();
        } catch (const std::exception&) {
        }
        return;
    }
    int error = 0;
    try {
        // Only a time-out is treated as a lost link. After another transport error the number is
        // kept, but the decision rests on the text the box holds: if that is empty, LeadingNumber
        // gives 0 and the version counts as too low.
        client.WickmereVersion.link().request();
    } catch (const platform::Error& e) {
        error = e.number();
    }
    // Lets pending events run before the box is read.
    platform::forms::doEvents();
    if (error == platform::dde::kTimedOut) {
        showStatus(QStringLiteral("can't connect to Wickmere"));
        // Takes back the flag SetServerConnected has just stored, so ServerConnected answers false
        // for this sibling from now on.
        siblings.links[DDEClientModule::kWickmere].connected = false;
        emit notices.geocodeOptionChanged();
    } else if (DDEClientModule::LeadingNumber(client.WickmereVersion.text()) >= 426) {
        showStatus(QStringLiteral("Wickmere, version ") +
                   DDEClientModule::ParseVersion(
                       QString::number(DDEClientModule::LeadingNumber(client.WickmereVersion.text()))));
        // The version alone is not enough: the callbook is usable only if the configuration also
        // chose it.
        siblings.wickmereCallbookUsable = viaWickmere;
        if (viaWickmere)
            emit notices.callbookEnabledChanged(true);
        emit notices.geocodeOptionChanged();
    } else {
        showStatus(QStringLiteral("Wickmere is running, but its version is not 4.2.6 or later"));
    }
    Common::DebugLog(QStringLiteral("   Wickmere version = ") + siblings.wickmereStatus);
}

// An empty path is the siblings' word for "no log open", the same message Terminate sends.
QString openLogPathname() { return CorvelModule::LogOpen() ? CorvelModule::GetLogPathname() : QString(); }

} // namespace

namespace DDEClientModule {

// Brings state, timers and the client's links to a known start before connecting to the siblings
// one by one. A sibling that isn't running does not stop the others: ConnectToServer handles its
// own errors, and the failure is recorded as a loss that gets one later retry.
void Initialize() {
    try {
        ResetPLProgressUpdate();
        siblings.captureTirroletLinked = false;
        siblings.advancedCaptureTirroletLinked = false;
        siblings.wickmereQueriesAllowed = false;
        ClearWickmereLookupFlag();
        SuppressUDFSettingUpdates(false);
        siblings.realtimeEntryBeforeContest.reset();
        ResetLogPageColorsState();
        // Has to be cleared before the loop below, because ConnectToServer returns at once while
        // it is set, for example after an earlier Terminate.
        siblings.terminating = false;
        DDEClient& client = ddeClient();
        client.TirroletModeTimer.setEnabled(false);
        client.ConveyUDFTimer.setEnabled(false);
        client.load();
        siblings.links = {};
        client.RadioName.setText(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                                          QStringLiteral("LastRadioName"), QString()));
        // Must come before the connects; until then SetServerConnected returns early and their
        // results would be lost.
        siblings.reactToLinks = true;
        emit interopNotices().geocodeOptionChanged();
        for (int index : {kQuindle, kHaldrick, kPelvatch, kWickmere, kTirrolet, kSollurn})
            ConnectToServer(index);
        InitializeLogPageDisplayColors();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.Initialize"));
    }
}

void Terminate() {
    // No log open any more: told to each of the two that is linked, the
    // spot collector also when the entity-lookup sibling does not answer.
    for (int index : {kQuindle, kPelvatch}) {
        // Each send has its own try block, so a failure with the first sibling does not keep the
        // message from the second.
        try {
            if (siblings.links[index].connected)
                send(index, QStringLiteral("newlog"), QString());
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("DDEClientModule.Terminate"));
        }
    }
    // Both flags are set before the links are torn down. A disconnect reported during the
    // unloading is then ignored instead of being taken for a loss that calls for a retry.
    siblings.terminating = true;
    siblings.reactToLinks = false;
    try {
        siblings.itemLinks.clear();
        ddeClient().unload(1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.Terminate"));
    }
}

// Opens one sibling's links and passes the outcome, success or failure, to SetServerConnected. It
// is used both at start and for the retry, and reports exceptions itself, so callers can loop over
// several siblings.
void ConnectToServer(int index) {
    const QString nick = DDECommon::ServerNickName(static_cast<qint16>(index));
    Common::DebugLog(QStringLiteral("DDEClientModule.ConnectToServer: ") + nick);
    try {
        if (Link<ShutdownLink>::current().Terminating() || siblings.terminating) {
            Common::DebugLog(QStringLiteral("   terminating"));
            return;
        }
        // An index out of range and index 1 end here: no link is opened and no state changes.
        if (!validIndex(index) || index == 1) {
            Common::DebugLog(QStringLiteral("DDEClientModule.ConnectToServer: ") + nick + QStringLiteral(" succeeded"));
            return;
        }
        const bool linked = siblings.connector ? seamConnect(index) : OpenSiblingLinks(index);
        if (!linked) {
            SetServerConnected(index, false);
            Common::DebugLog(QStringLiteral("DDEClientModule.ConnectToServer: ") + nick + QStringLiteral(" failed"));
            return;
        }
        SetServerConnected(index, true);
        Common::DebugLog(QStringLiteral("DDEClientModule.ConnectToServer: ") + nick + QStringLiteral(" succeeded"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.ConnectToServer"));
    }
}

void AllowWickmereQueries(bool allow) { siblings.wickmereQueriesAllowed = allow; }
bool GetAllowWickmereQueries() { return siblings.wickmereQueriesAllowed; }
QString GetRadioName() { return ddeClient().RadioName.text(); }

void SendQuindleNewlog() { QuindleNewLog(openLogPathname()); }

void SendPelvatchNewlog() { PelvatchNewLog(openLogPathname()); }

void QuindleNewLog(const QString& pathname) {
    Common::DebugLog(QStringLiteral("DDEClientModule.QuindleNewLog: ") + pathname);
    if (!siblings.links[kQuindle].connected) {
        Common::DebugLog(QStringLiteral("DDEClientModule.QuindleNewLog: Quindle not connected"));
        return;
    }
    try {
        // A failure here goes to SetServerConnected, so a sibling that has closed is noticed at
        // the first message it does not take.
        send(kQuindle, QStringLiteral("newlog"), pathname);
        Common::DebugLog(QStringLiteral("DDEClientModule.QuindleNewLog: LinkExecute succeeded"));
    } catch (const std::exception&) {
        HandleQuindleDDEError();
    }
}

void PelvatchNewLog(const QString& pathname) {
    if (!siblings.links[kPelvatch].connected)
        return;
    try {
        send(kPelvatch, QStringLiteral("newlog"), pathname);
    } catch (const std::exception&) {
        HandlePelvatchDDEError();
    }
}

// Records a link's new state and carries out what depends on it. It is called after connects,
// after failed sends and when the Capture window can't be linked. Exceptions are caught and
// reported, not passed on.
void SetServerConnected(int index, bool connected) {
    // Counts the stages passed, for the error report only: "State = 4" means that the failure came
    // while the route finder was being checked or just before.
    int step = 1;
    try {
        Common::DebugLog(QStringLiteral("DDEClientModule.SetServerConnected: ") +
                         DDECommon::ServerNickName(static_cast<qint16>(index)) + QStringLiteral(" = ") +
                         Common::TrueFalseText(connected));
        if (siblings.terminating || !siblings.reactToLinks)
            return;
        step = 2;
        if (!validIndex(index)) {
            Common::ReportError(9, QStringLiteral("DDEClientModule.SetServerConnected, State = 2"));
            return;
        }
        SiblingLink& link = siblings.links[index];
        // Stored before the other steps, since the caption is built from it and checkWickmere may
        // set it back to false. If a later step throws, the new state stays recorded.
        link.connected = connected;
        step = 3;
        showLinkedSiblings();
        step = 4;
        if (index == kWickmere)
            checkWickmere(connected);
        step = 5;
        if (index == kQuindle && connected && Options::UpdateQuindleQTHCheck())
            Link<DefaultMyQTHLink>::current().DefaultMyQTHID_Change();
        step = 6;
        if (index == kQuindle && connected)
            Common::DebugLog(QStringLiteral("DDEClientModule.SetServerConnected: starting QuindleNewlogTimer"));
        interopNotices().siblingConnectionChanged(index, connected);
        if (connected) {
            if (index == kPelvatch)
                UpdateSpotColors();
            if (index == kTirrolet) {
                // Started afresh with each connection; Initialize keeps this timer off until then.
                ddeClient().ConveyUDFTimer.setInterval(200);
                ddeClient().ConveyUDFTimer.setEnabled(true);
            }
            if (link.retrying)
                Common::DebugLog(QStringLiteral("DDEClientModule.SetServerConnected: ") + serverName(index) +
                                 QStringLiteral(" reconnected ") + timeNow());
            link.retrying = false;
        } else {
            step = 7;
            if (index == kHaldrick)
                ddeClient().SyncIcomFlag.setText(QStringLiteral("N"));
            if (index == kPelvatch)
                SetPelvatchVersion(0);
            // Unlinks the Capture boxes, which otherwise would stay tied to a sibling that is
            // gone. The call does not look at whether they were linked.
            if (index == kTirrolet)
                SetCaptureTirroletSlavery(false);
            // During the program's shutdown a lost link is expected, so no retry is scheduled.
            if (!Link<ShutdownLink>::current().Terminating()) {
                // Tells a failed retry from a first loss. Example: a send fails, `dead` is set and
                // a retry scheduled; the retry fails too, arrives here with `retrying` set and
                // ends the cycle. A later loss would begin a new one.
                if (link.retrying) {
                    link.retrying = false;
                    Common::DebugLog(QStringLiteral("DDEClientModule.SetServerConnected: ") + serverName(index) +
                                     QStringLiteral(" dead ") + timeNow());
                } else {
                    link.dead = true;
                    Common::DebugLog(QStringLiteral("DDEClientModule.SetServerConnected: ") + serverName(index) +
                                     QStringLiteral(" died; initiating retry ") + timeNow());
                    Link<SiblingStatusLink>::current().ScheduleServerRetry(5000);
                }
            }
        }
        step = 8;
        Common::DebugLog(QStringLiteral("DDEClientModule.SetServerConnected complete: ") + serverName(index) +
                         QStringLiteral(" = ") + Common::TrueFalseText(connected));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.SetServerConnected, State = ") + QString::number(step) +
                                   QStringLiteral(", ServerName = ") + serverName(index) +
                                   QStringLiteral(", theState = ") + Common::TrueFalseText(connected));
    }
}

// Reports an index out of range as an error and answers false, unlike ServerDead, which answers
// false silently.
bool ServerConnected(int index) {
    if (!validIndex(index)) {
        Common::ReportError(9, QStringLiteral("DDEClientModule.ServerConnected"));
        return false;
    }
    return siblings.links[index].connected;
}

void SendCommand(int index, const QString& command, const QString& argument) { send(index, command, argument); }

// Links or unlinks the Capture window's boxes row by row. When linking, a failure in the first
// eight rows gives up the whole connection, while later rows are simply left unlinked.
void SetCaptureTirroletSlavery(bool linked) {
    Common::DebugLog(QStringLiteral("DDEClientModule.SetCaptureTirroletSlavery, Enabled = ") +
                     Common::TrueFalseText(linked));
    CaptureSlavingLink& capture = Link<CaptureSlavingLink>::current();
    bool failed = false;
    int row = 0;
    for (const CaptureRow& r : kCaptureRows) {
        // Counted before the box is looked up, so a box the window does not offer still takes its
        // place and the limit of eight keeps matching the table.
        ++row;
        platform::forms::TextBox* box = capture.CaptureItem(QString::fromLatin1(r.box));
        if (!box)
            continue;
        try {
            platform::dde::Link& link = box->link();
            if (linked) {
                link.setItem(QString::fromLatin1(r.item));
                link.setTopic(QString::fromLatin1(r.topicB ? "Tirrolet|DDEServer" : "Tirrolet|TirroletMain"));
                link.setTimeout(50);
                // Comes last, as switching to automatic opens the conversation, which needs the
                // item and topic set above.
                link.setMode(1);
            } else {
                link.setMode(0);
            }
        } catch (const std::exception&) {
            if (row <= 8) {
                failed = true;
                break;
            }
        }
    }
    if (failed) {
        // Every row unlinked again, both flags cleared, Tirrolet lost.
        SetServerConnected(kTirrolet, false); // which unlinks through this operation
        // If link changes are being ignored, SetServerConnected has returned early without
        // unlinking anything, so the rows already linked are released directly.
        if (!siblings.reactToLinks || siblings.terminating)
            SetCaptureTirroletSlavery(false);
        Common::DebugLog(QStringLiteral("DDEClientModule.SetCaptureTirroletSlavery Tirrolet disconnected"));
        return;
    }
    DDEClient& client = ddeClient();
    client.TirroletModeTimer.setInterval(1000);
    client.TirroletModeTimer.setEnabled(true);
    // Reached only when no required row failed, so the flags never announce a partly linked
    // required set.
    siblings.captureTirroletLinked = linked;
    siblings.advancedCaptureTirroletLinked = linked;
    if (linked) {
        try {
            // Runs after the flags are set; a failure here is passed over and the window stays
            // linked.
            capture.TakeLinkedValues();
        } catch (const std::exception&) {
        }
    }
    Common::DebugLog(QStringLiteral("DDEClientModule.SetCaptureTirroletSlavery complete"));
}

bool GetCaptureTirroletSlavery() { return siblings.captureTirroletLinked; }

void SetAdvancedCaptureTirroletSlavery(bool follow) { siblings.advancedCaptureTirroletLinked = follow; }
bool GetAdvancedCaptureTirroletSlavery() { return siblings.advancedCaptureTirroletLinked; }

bool ServerDead(int index) { return validIndex(index) && siblings.links[index].dead; }

void RetryDeadServers() {
    try {
        if (Link<ShutdownLink>::current().Terminating())
            return;
        Common::DebugLog(QStringLiteral("DDEClientModule.RetryDeadServers"));
        // Withdraws the pending request first. This pass takes in all siblings marked dead, so
        // several losses are served by one retry.
        Link<SiblingStatusLink>::current().CancelServerRetry();
        for (int index = 0; index < kSiblingCount; ++index) {
            SiblingLink& link = siblings.links[index];
            if (!link.dead)
                continue;
            link.dead = false;
            // Set before the attempt, because SetServerConnected runs inside it and reads the flag
            // to recognize a retry.
            link.retrying = true;
            // One attempt: a sibling that does not answer stays unlinked
            // until it announces its start.
            ConnectToServer(index);
        }
        Common::DebugLog(QStringLiteral("DDEClientModule.RetryDeadServers Complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.RetryDeadServers"));
    }
}

bool RetryableError(int error) { return error == platform::dde::kRefused || error == platform::dde::kTimedOut; }

void HandleQuindleDDEError() {
    Common::DebugLog(QStringLiteral("DDEClientModule.HandleQuindleDDEError"));
    SetServerConnected(kQuindle, false);
}

void HandlePelvatchDDEError() {
    Common::DebugLog(QStringLiteral("DDEClientModule.HandlePelvatchDDEError"));
    SetServerConnected(kPelvatch, false);
}

// Reads the digits at the start, after trimming: "426 beta" gives 426, "v426" and empty text give
// 0. At most nine digits are taken, so the value can't exceed 999999999 and always fits an int.
int LeadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && n < 9 && t.at(n).isDigit())
        ++n;
    return n == 0 ? 0 : t.left(n).toInt();
}

QString ParseVersion(const QString& text) {
    if (text.isEmpty())
        return QStringLiteral("?");
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Accepts the 16-bit range only; text that is no number is reported and shown as "?", as is an
    // empty text, though that without a report.
    if (!ok || n < -32768 || n > 32767) {
        Common::ReportError(13, QStringLiteral("DDEClientModule.ParseVersion"));
        return QStringLiteral("?");
    }
    // The last two digits are the minor parts and the rest is the major one: 426 gives 4, 2 and 6,
    // thus "4.2.6"; 1234 gives "12.3.4".
    return QString::number(n / 100) + QLatin1Char('.') + QString::number((n % 100) / 10) + QLatin1Char('.') +
           QString::number(n % 10);
}

void UpdatePLVersion() {
    // Set to 0 first, so that empty or unreadable text leaves no version from an earlier link in
    // force.
    SetPelvatchVersion(0);
    const QString value = Common::GetVersionValue(ddeClient().PLVersion.text());
    if (value.isEmpty())
        return;
    bool ok = false;
    const qint32 version = value.toInt(&ok);
    if (ok)
        SetPelvatchVersion(version);
    else
        Common::ReportError(6, QStringLiteral("DDEClientModule.UpdatePLVersion"));
}

QString GetWickmereStatus() { return siblings.wickmereStatus; }
bool GetWickmereCallbookUsable() { return siblings.wickmereCallbookUsable; }

void SetItemLinker(ItemLinker linker) { siblings.itemLinker = std::move(linker); }

void ContestModeEnable_Change(const QString& text) {
    try {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        // Text that is no number becomes -1, which matches neither case below and so changes no
        // option.
        const int mode = ok ? value : -1;
        Common::DebugLog(QStringLiteral("DDEClient.ContestModeEnable_Change, ContestModeString = ") + text);
        // Saved before the contest options are switched, so that what is kept is the user's
        // setting and not one altered by the switch.
        if (mode == 1)
            siblings.realtimeEntryBeforeContest = Options::AutoSetDateTimeCheck();
        if (mode == 1 || mode == 0) {
            Options::SetContestOptionCheck(0, mode == 1);
            Options::SetRunCheck(mode == 1);
            platform::forms::doEvents();
        }
        // Comes after the options and their pending events have been dealt with, so the restored
        // value is the last one written. If contest mode was never switched on in this run, there
        // is nothing saved and the option is left alone.
        if (mode == 0 && siblings.realtimeEntryBeforeContest)
            Options::SetAutoSetDateTimeCheck(*siblings.realtimeEntryBeforeContest);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClient.ContestModeEnable_Change"));
    }
}

void SetConnector(std::function<bool(int)> connect) { siblings.connector = std::move(connect); }
void SetSender(std::function<void(int, const QString&, const QString&)> s) { siblings.sender = std::move(s); }

// Drops the connector, sender and item linker too, and closes the item links. Link changes are
// ignored again until Initialize runs.
void ResetSiblingLinksState() { siblings = SiblingLinksState(); }

} // namespace DDEClientModule
