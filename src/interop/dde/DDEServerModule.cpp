// The command server's life cycle, its shared flags, the siblings' hold on
// the command lock and the check that a remote QSO landed.
#include "interop/dde/DDEServerModule.h"

#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEServer.h"
#include "interop/dde/DDEServerState.h"
#include "interop/InteropNotices.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/logfile/ObsoleteState.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/OleDate.h"
#include "platform/dde/Frames.h"
#include "platform/dde/Link.h"
#include "platform/dde/Server.h"
#include "platform/forms/DdeItems.h"
#include "platform/ui/Dialogs.h"

namespace {

// Runs the DDE server from start to stop and holds the state that remote commands share with the
// windows. Initialize loads the hidden window, serves its boxes as items, starts the transport and
// then tells the siblings; Terminate goes the other way. While it serves, the transport hands each
// execute to the server or client window's handler and reports closed conversations, so that a
// vanished sibling does not keep the command lock. Flags, lock holder and pending messages live in
// this one object, which state() also gives out. QSOLogged compares the displayed row with the
// last import.
DDEServerModule::ServerState serverState;

// The transport: made once, serving between Initialize and Terminate.
platform::dde::Server& transport() {
    // The lambda runs on the first call only, and the object is never deleted, so topics stay
    // valid across stop and start. The handlers are all set before the server is returned, which
    // means none can be absent once it serves.
    static platform::dde::Server* server = [] {
        auto* s = new platform::dde::Server(QString::fromLatin1(DDEServerModule::kApplicationName));
        platform::dde::Topic& topic = s->topic(QString::fromLatin1(DDEServerModule::kTopicName));
        topic.onExecute = [](const QString& text) { return ddeServer().Form_LinkExecute(text); };
        // The siblings' start notices.
        s->topic(QStringLiteral("DDEClient")).onExecute = [](const QString& text) {
            return ddeClient().Form_LinkExecute(text);
        };
        // Zero stands for no holder and must not match. The lock is given back only when the
        // conversation that closed is the one that took it; the end of another sibling's
        // conversation changes nothing.
        s->onConversationClosed = [](quint64 conversation) {
            // A sibling that took the lock and went gives it back.
            if (conversation != 0 && conversation == serverState.lockConversation) {
                serverState.lockConversation = 0;
                if (logSession().lock().releaseSiblingCommandLock())
                    Common::DebugLog(QStringLiteral("DDEServerModule: the command lock of a closed conversation released"));
            }
        };
        // The sibling that holds the command lock keeps its place however
        // long it is silent.
        s->mayGiveWay = [](quint64 conversation) { return conversation != serverState.lockConversation; };
        return s;
    }();
    return *server;
}

// The items are the boxes of the window's current instance.
void serveItems(DDEServer& window) {
    // This is the same topic that received its execute handler in transport(), so commands and
    // items share one name.
    platform::dde::Topic& topic = transport().topic(QString::fromLatin1(DDEServerModule::kTopicName));
    window.forEachItem([&topic](const QString& name, platform::forms::TextBox& box) {
        platform::forms::serveTextBox(topic, name, box);
    });
}

// Fixed width with leading zeros: 9:05:07 becomes "090507". QSOLogged cuts the text at fixed
// positions, so the widths must stay.
QString hms(const platform::ole::DateParts& p) {
    return QStringLiteral("%1%2%3")
        .arg(p.hour, 2, 10, QLatin1Char('0'))
        .arg(p.minute, 2, 10, QLatin1Char('0'))
        .arg(p.second, 2, 10, QLatin1Char('0'));
}

// Same fixed-width rule, year first: 9 March 2024 becomes "20240309".
QString ymd(const platform::ole::DateParts& p) {
    return QStringLiteral("%1%2%3")
        .arg(p.year, 4, 10, QLatin1Char('0'))
        .arg(p.month, 2, 10, QLatin1Char('0'))
        .arg(p.day, 2, 10, QLatin1Char('0'));
}

} // namespace

namespace DDEServerModule {

// Gives out the object itself and not a copy, so a change made through the reference shows at once
// in the getters below.
ServerState& state() { return serverState; }

// Asking for a topic before Initialize builds the transport but does not start it.
platform::dde::Topic& ServedTopic(const QString& name) { return transport().topic(name); }

// The order matters: window, state and queue are made ready before the transport starts, because a
// sibling may send a command as soon as it does. The siblings are told last, when there is
// something to answer them.
void Initialize() {
    try {
        Common::DebugLog(QStringLiteral("DDEServerModule.Initialize"));
        // Written directly and not through SetDeclineFocus, so no change notice goes to the
        // windows here.
        serverState.declineFocus = false;
        DDEServer& window = ddeServer();
        window.load();
        serverState.newEntryLogFilterKind.clear();
        serverState.newEntry.Callsign.clear();
        serverState.newEntry.Frequency.clear();
        serverState.newEntry.Mode.clear();
        ResetQueue();
        // Installed before the start, so that problems met while starting already reach the error
        // log.
        platform::dde::setProblemLog([](const QString& line) { Common::WriteErrorLog(line); });
        QString problem;
        serveItems(window);
        // A failed start is logged and shown to the operator but does not end the initialisation.
        if (!transport().start(&problem)) {
            Common::WriteErrorLog(QStringLiteral("DDEServerModule.Initialize: no DDE: ") + problem);
            platform::Dialogs::current().msgBox(
                QStringLiteral("The siblings cannot reach this program, nor it them: ") + problem,
                platform::vbOKOnly, CorvelModule::GetProgramName());
        }
        // Set even when DDE did not start. The queue also takes the TCP service's commands, and
        // Enqueue refuses everything while the server is not active.
        serverState.active = true;
        InformClient(QStringLiteral("Tirrolet"));
        InformClient(QStringLiteral("Pelvatch"));
        // Told once per run, even if Initialize runs again. The flag is set whether or not the
        // notice got through.
        if (!CorvelModule::GetBrantoyInformed()) {
            InformClient(QStringLiteral("OstrimBrantoy"));
            CorvelModule::SetBrantoyInformed(true);
        }
        for (platform::forms::TextBox* box :
             {&window.CallbookName, &window.CallbookAddress, &window.CallbookQTH, &window.CallbookCounty,
              &window.CallbookState, &window.CallbookGrid, &window.CallbookGrid2, &window.CallbookGrid3,
              &window.CallbookGrid4})
            box->setText(QString());
        // These three boxes belong to the client window, not to the server window whose boxes are
        // emptied around them.
        DDEClient& client = ddeClient();
        client.Region.setText(QString());
        client.Primary.setText(QString());
        client.Secondary.setText(QString());
        for (platform::forms::TextBox* box : {&window.CallbookLatitude, &window.CallbookLongitude,
                                              &window.CallbookEmail, &window.CallbookWeb, &window.CallbookError})
            box->setText(QString());
        serverState.searchCallbookEnqueued = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServerModule.Initialize"));
    }
}

void InformClient(const QString& application) {
    try {
        platform::forms::Label& start = ddeServer().DDEStart;
        // One label's link serves every sibling and is pointed at a new target on each call, for
        // example "Pelvatch|DDEClient". Topic and post therefore belong together.
        start.link().setTopic(application + QStringLiteral("|DDEClient"));
        // Sent without waiting for the answer: start-up never waits on a
        // sibling, and one that is not running is passed over.
        if (!start.link().post(QStringLiteral("001start")))
            Common::DebugLog(QStringLiteral("DDEServerModule.InformClient, Application = ") + application +
                             QStringLiteral(": not running"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServerModule.InformClient"));
    }
}

// Active goes off first, so no new command enters the queue while the rest shuts down. The stop
// notice is posted while the transport still runs, and the window is unloaded only after serving
// has ended, since its boxes are the served items.
void Terminate() {
    try {
        Common::DebugLog(QStringLiteral("DDEServerModule.Terminate"));
        serverState.active = false;
        platform::forms::Label& start = ddeServer().DDEStart;
        start.link().setTopic(QStringLiteral("OstrimBrantoy|DDEClient"));
        if (start.link().post(QStringLiteral("001stop")))
            Common::DebugLog(QStringLiteral("DDEServerModule.Terminate: Brantoy notified"));
        else
            Common::DebugLog(QStringLiteral("DDEServerModule.Terminate failed to notify Brantoy: not running"));
        transport().stop();
        // Forgotten only after the stop: a close reported while stopping can still be matched to
        // the holder and release the lock.
        serverState.lockConversation = 0;
        ddeServer().unload(1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServerModule.Terminate"));
    }
}

bool Active() { return serverState.active; }

// Calls the same handler as the topic's onExecute, so a command given here passes the same gates
// and gets the same answer.
int LinkExecute(const QString& message) { return ddeServer().Form_LinkExecute(message); }

// The conversation is noted only after the lock was won. If conversation 7 holds it and 9 asks, 9
// gets false and 7 stays the holder, so the end of 9 releases nothing.
bool TakeSiblingCommandLock() {
    if (!logSession().lock().takeSiblingCommandLock())
        return false;
    serverState.lockConversation = transport().currentConversation();
    return true;
}

void ReleaseSiblingCommandLock() {
    // With the holder forgotten, the later end of that conversation no longer touches the lock,
    // and the transport may again let the conversation give way to others.
    serverState.lockConversation = 0;
    logSession().lock().releaseSiblingCommandLock();
}

bool GetDeclineFocus() { return serverState.declineFocus; }
void SetDeclineFocus(bool decline) {
    try {
        // Set and cleared in nested pairs: the main window hears of each
        // change of the flag, not of a repeated value, and keeps its
        // row/column focus mode at none while the flag is set.
        const bool changed = decline != serverState.declineFocus;
        // Stored before the notice goes out, so a listener that calls GetDeclineFocus already sees
        // the new value.
        serverState.declineFocus = decline;
        if (changed)
            emit interopNotices().focusDeclineChanged(decline);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServerModule.SetDeclineFocus"));
    }
}
bool GetPreserveFreqMode() { return serverState.preserveFreqMode; }
void SetPreserveFreqMode(bool preserve) { serverState.preserveFreqMode = preserve; }
QString GetNewEntryLogFilterKind() { return serverState.newEntryLogFilterKind; }
void SetNewEntryLogFilterKind(const QString& kind) { serverState.newEntryLogFilterKind = kind; }
// Can only switch the flag on. Initialize and ResetDDEServerState switch it off, and code holding
// state() can do so as well.
void SetSearchCallbookEnqueued() { serverState.searchCallbookEnqueued = true; }
bool GetSearchCallbookEnqueued() { return serverState.searchCallbookEnqueued; }
// QSOLogged rewrites this text on each check, also when the QSO did land, so it means something
// only right after a check that returned false.
QString GetNotLoggedMessage() { return serverState.notLoggedMessage; }

QStringList TakeNotLoggedMessages() {
    QStringList pending;
    // The swap empties the waiting list in the same step that takes it, so no message is returned
    // twice. One added later waits for the next call.
    pending.swap(serverState.notLoggedPending);
    return pending;
}

// Expects at least one message. Five messages give the count 5, the first three in full and "...
// and 2 more"; exactly three give no such last line.
QString NotLoggedNotice(const QStringList& messages) {
    if (messages.size() == 1)
        return messages.front();
    constexpr qsizetype kShown = 3;
    const QString gap = QStringLiteral("\r\n\r\n");
    QString text = QString::number(messages.size()) +
                   QStringLiteral(" QSOs received could not be logged; the server log names each of them.") + gap +
                   messages.mid(0, kShown).join(gap);
    if (messages.size() > kShown)
        text += gap + QStringLiteral("... and ") + QString::number(messages.size() - kShown) + QStringLiteral(" more");
    return text;
}

void EnableUserLoggingActions(bool enabled) {
    try {
        emit interopNotices().userLoggingActionsEnabled(enabled);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServerModule.EnableUserLoggingActions"));
    }
}

bool QSOLogged() {
    // Records how far the check got, for the error log: 1 reading the callsign, 2 reading the
    // start, 3 converting it, 4 comparing. Inside this function the name hides the function
    // state().
    int state = 0;
    try {
        const ADIF::ImportState& imported = ADIF::importState();
        const platform::ole::DateParts begin = platform::ole::toParts(imported.LastImportedBegin);
        // Both callsigns are put in upper case before they are compared, so a difference in letter
        // case does not count.
        const QString adifCall = imported.LastImportedCall.toUpper();
        const QString adifDate = ymd(begin);
        const QString adifTime = hms(begin);
        // Built before anything is checked, so it is ready for each way the check can fail. The
        // fixed-width texts are cut into readable form: "20240309" becomes "2024-03-09" and
        // "090507" becomes "09:05:07".
        serverState.notLoggedMessage = QStringLiteral("the QSO with ") + adifCall + QStringLiteral(" on ") +
                                       adifDate.left(4) + QLatin1Char('-') + adifDate.mid(4, 2) + QLatin1Char('-') +
                                       adifDate.mid(6, 2) + QStringLiteral(" at ") + adifTime.left(2) +
                                       QLatin1Char(':') + adifTime.mid(2, 2) + QLatin1Char(':') + adifTime.mid(4, 2) +
                                       QStringLiteral(" was not logged");
        dao::Recordset rs = logSession().display().displayRecordset();
        // The row the import saved is the one to look at: when the display
        // stands elsewhere it is brought there first.
        if (imported.LastImportedRowid != 0) {
            // A row id of 0 skips this step, and the display is judged where it stands. A failed
            // move is not an error yet: if the wrong row stays current, the comparison below finds
            // the difference.
            try {
                const dao::Bookmark here = rs.bookmark();
                if (here.rowid != imported.LastImportedRowid)
                    rs.setBookmark(dao::Bookmark{here.lineage, imported.LastImportedRowid});
            } catch (const std::exception&) {
                // Compared below as it stands.
            }
        }
        QString reason;
        QString qsoCall;
        QString qsoDate;
        QString qsoTime;
        state = 1;
        // A platform error while reading a field becomes the reason in the log, and the later
        // steps are skipped. Other exceptions go to the outer handler, which reports them and
        // returns false without the four lines.
        try {
            qsoCall = rs.value(QStringLiteral("Call")).toString().trimmed().toUpper();
        } catch (const platform::Error& e) {
            reason = QStringLiteral("QSOCall read error: ") + QString::number(e.number()) + QStringLiteral(" - ") +
                     e.description();
        }
        if (reason.isEmpty()) {
            state = 2;
            double begun = 0;
            try {
                begun = rs.value(QStringLiteral("QSO_Begin")).toDouble();
            } catch (const platform::Error& e) {
                reason = QStringLiteral("QSODateTime read error: ") + QString::number(e.number()) +
                         QStringLiteral(" - ") + e.description();
            }
            if (reason.isEmpty()) {
                state = 3;
                // The stored start goes through the same conversion as the imported one, so the
                // two are compared as whole seconds in text form. Comparing the doubles directly
                // could fail on a tiny rounding difference.
                const platform::ole::DateParts stored = platform::ole::toParts(begun);
                qsoDate = ymd(stored);
                qsoTime = hms(stored);
                state = 4;
                // Callsign, date and time are tested in that order, and the first difference
                // becomes the reason. Only when all three agree does the function return true.
                if (qsoCall != adifCall)
                    reason = QStringLiteral("QSOCall <> ADIFCall");
                else if (qsoDate != adifDate)
                    reason = QStringLiteral("QSODate <> ADIFDate");
                else if (qsoTime == adifTime)
                    return true;
                else
                    reason = QStringLiteral("QSOTime <> ADIFTime");
            }
        }
        // Reached only with a reason set, since a match has already returned. Values that were not
        // read before the failure appear as empty text in the lines that follow.
        Common::WriteErrorLog(QStringLiteral("DDEServerModule.QSOLogged, State = ") + QString::number(state) +
                              QStringLiteral(", Reason = ") + reason);
        Common::WriteErrorLog(QStringLiteral("   ADIFCall = ") + adifCall + QStringLiteral(", QSOCall = ") + qsoCall);
        Common::WriteErrorLog(QStringLiteral("   ADIFDate = ") + adifDate + QStringLiteral(", QSODate = ") + qsoDate);
        Common::WriteErrorLog(QStringLiteral("   ADIFtime = ") + adifTime + QStringLiteral(", QSOTime = ") + qsoTime);
        return false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServerModule.QSOLogged"));
        return false;
    }
}

// Serving stops before the state is replaced, so that no command arrives in between. The transport
// object and its handlers remain for a later Initialize.
void ResetDDEServerState() {
    transport().stop();
    serverState = ServerState();
    // Both timers are switched off too, or a tick left over from earlier would act on the fresh
    // state.
    ddeServer().DDEQueueTimer.setEnabled(false);
    ddeServer().NotLoggedTimer.setEnabled(false);
}

} // namespace DDEServerModule
