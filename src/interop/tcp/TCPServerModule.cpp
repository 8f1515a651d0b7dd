/*
 * Runs the network service on the server window's socket and two timers, with one file-wide state
 * holding the port, the last status and two flags. CheckWinSock has to set the registration flag
 * first, because RestartTCPService goes no further without it. A restart only checks the port and
 * arms the timers; listening begins at a later tick. An arriving message is decoded, checked and
 * put on the command queue, after which its connection is finished and the socket listens again.
 * When the queue is full, the socket is closed instead and the listen timer or CommandQueueHasRoom
 * resumes the service.
 */
#include "interop/tcp/TCPServerModule.h"

#include "common/ControlCharacters.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/ServerLog.h"
#include "interop/tcp/TCPCommon.h"
#include "interop/tcp/TCPServer.h"
#include "interop/InteropNotices.h"
#include "platform/core/Error.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/ui/Dialogs.h"
#include "common/TextHelpers.h"

#include <array>
#include <limits>

namespace {

const QString kApp = QStringLiteral("Varnoke");
const QString kSection = QStringLiteral("TCPServer");

// Lives as long as the program, independently of the server window, so the port and caption can be
// read without touching the window.
struct TCPServerState {
    // The listening port, not the configured base: 52001 for a base of 52000.
    qint32 port = 0;
    // The bare status without the caption around it, compared to drop repeats; empty makes the
    // next non-empty status go out.
    QString lastStatus;
    QString frameCaption;
    bool winsockRegistered = false;
    // Not listening because the command queue was full.
    bool waitingForRoom = false;
};
TCPServerState tcp;

// Entries must be lower case, since DataArrival lowers the received command before comparing it.
constexpr std::array<const char*, 7> kKeywords = {"log",         "eqsllog",   "lotwlog", "eqsllotwlog",
                                                  "externallog", "deleteqso", "check"};

bool isKeyword(const QString& command) {
    for (const char* k : kKeywords)
        if (command == QLatin1String(k))
            return true;
    return false;
}

// Also asked after a message was queued: with one slot left, that message is taken and the queue
// then counts as full.
bool queueFull() { return DDEServerModule::GetDDEQueueCount() >= DDEServerModule::kQueueSlots; }

// A line the server log always gets: refusals and bad input, with the peer.
void noteRefusal(const QString& text, const QString& peer) {
    serverLog().AppendEntry(QStringLiteral("TCP: ") + text + QStringLiteral(" (from ") + peer + QLatin1Char(')'));
}

void portInUseMessage(qint32 port) {
    platform::Dialogs::current().msgBox(QStringLiteral("TCP/IP port ") + QString::number(port) +
                                            QStringLiteral(" is already in use; choose another port and restart "
                                                           "the Network Server"),
                                        platform::vbOKOnly, kApp);
}

// Windows can answer "access denied" instead of "in use" for a port that another program holds
// exclusively, so both lead to the same advice.
bool inUseOrDenied(int number) {
    return number == platform::net::SocketError::AddressInUse || number == platform::net::SocketError::AccessDenied;
}

} // namespace

namespace TCPServerModule {

void LoadServerBasePort() {
    try {
        Options::SetTCPServiceBasePort(Common::GetStringSetting(kApp, kSection, QStringLiteral("ServiceBasePort"), QString()));
        // A stored empty text reads the same as a missing setting, so both end as 52000.
        if (Options::TCPServiceBasePort().isEmpty()) {
            Options::SetTCPServiceBasePort(QString::number(TCPServer::kDefaultBasePort));
            SaveBaseServerPort();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TCPServerModule.LoadServerBasePort"));
    }
}

void SaveBaseServerPort() {
    try {
        Common::SaveSetting(kApp, kSection, QStringLiteral("ServiceBasePort"), Options::TCPServiceBasePort());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TCPServerModule.SaveBaseServerPort"));
    }
}

void SetDefaultPort() {
    try {
        // The order matters: saving and restarting both read the port back from Options. A failed
        // save is reported inside SaveBaseServerPort and does not keep the restart from happening.
        Options::SetTCPServiceBasePort(QString::number(TCPServer::kDefaultBasePort));
        SaveBaseServerPort();
        RestartTCPService();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TCPServerModule.SetDefaultPort"));
    }
}

void RestartTCPService() {
    // Tells the failure report how far the restart got; a base of 2147483647, for example, is
    // reported with state = 4.
    int state = 0;
    // Fetched outside the try block because the handler below needs the window to stop its timers.
    TCPServer& server = tcpServer();
    try {
        Common::DebugLog(QStringLiteral("TCPServerModule.RestartTCPService"));
        // Repeats are judged by the status alone, without the port. Clearing it lets "Listening"
        // be shown again when a restart has moved the service from 52001 to, say, 53001.
        tcp.lastStatus.clear();
        tcp.waitingForRoom = false;
        server.TCPServerStateMonitor.setEnabled(false);
        state = 1;
        if (!tcp.winsockRegistered) {
            ReportTCPServerStatus(QStringLiteral("Not running, WinSock component not registered"));
            return;
        }
        state = 2;
        // The timer is stopped before the socket is closed, so that no tick brings the old port
        // back into listening while the new one is being worked out.
        server.TCPServerTimer.setEnabled(false);
        server.TCPServerWinsock.close();
        const QString text = Options::TCPServiceBasePort().trimmed();
        // An empty box is the way to switch the service off; blanks alone count as empty after the
        // trim.
        if (text.isEmpty()) {
            ReportTCPServerStatus(QStringLiteral("Disabled"));
            Common::DebugLog(QStringLiteral("TCPServerModule.RestartTCPService: disabled"));
            return;
        }
        state = 3;
        bool number = false;
        const qint32 base = text.toInt(&number);
        // Covers text that is no whole number as well as one too large for 32 bits: "2147483648"
        // ends here, not in the overflow below.
        if (!number) {
            state = 7;
            ReportTCPServerStatus(QStringLiteral("Not running, bad port = ") + text);
            Common::DebugLog(QStringLiteral("TCPServerModule.RestartTCPService: bad port = ") + text);
            return;
        }
        state = 4;
        // Adding one to the largest 32-bit value would be undefined behaviour, so it is turned
        // into an error beforehand; the handler then shows "Not running, Overflow".
        if (base == std::numeric_limits<qint32>::max())
            throw platform::Error(platform::err::Overflow, QStringLiteral("Overflow"));
        // The service listens on the base port + 1, so the base is held to
        // 0-65534: a negative base or one above would give no port (the
        // socket layer would take 0, or a port cut to 16 bits, as any free
        // port), and the service would listen where no client looks.
        if (base < 0 || base > 65534) {
            state = 7;
            ReportTCPServerStatus(QStringLiteral("Not running, bad port = ") + text);
            Common::DebugLog(QStringLiteral("TCPServerModule.RestartTCPService: bad port = ") + text);
            return;
        }
        // From here on captions and GetPort give the new port. The highest base allowed, 65534,
        // gives 65535, the last valid TCP port.
        tcp.port = base + 1;
        Common::DebugLog(QStringLiteral("TCPServerModule.RestartTCPService, theport = ") + QString::number(tcp.port));
        state = 5;
        server.TCPServerWinsock.setLocalPort(tcp.port);
        // Read at each restart that gets this far, so a changed address takes effect without
        // ending the program. Port and address must both be set before the timer that starts
        // listening is enabled.
        server.TCPServerWinsock.setListenAddress(
            Common::GetStringSetting(kApp, kSection, QStringLiteral("ListenAddress"), QString()));
        server.TCPServerTimer.setInterval(1000);
        server.TCPServerTimer.setEnabled(true);
        state = 6;
        server.TCPServerStateMonitor.setInterval(1000);
        server.TCPServerStateMonitor.setEnabled(true);
        Common::DebugLog(QStringLiteral("TCPServerModule.RestartTCPService: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TCPServerModule.RestartTCPService, state = ") + QString::number(state));
        // Neither timer may stay on after a failure: one could still start listening, the other
        // could replace the status reported below.
        server.TCPServerTimer.setEnabled(false);
        server.TCPServerStateMonitor.setEnabled(false);
        const auto* error = dynamic_cast<const platform::Error*>(&e);
        // A platform error carries its own description; other exceptions offer only their what()
        // text.
        ReportTCPServerStatus(QStringLiteral("Not running, ") +
                              (error ? error->description() : QString::fromUtf8(e.what())));
    }
}

// Reuses the port and address the socket already has and leaves the state monitor alone, unlike a
// full restart. The waiting flag is dropped so that a command leaving the queue does not cut the
// pause short.
void ErrorRestart() {
    try {
        TCPServer& server = tcpServer();
        tcp.waitingForRoom = false;
        server.TCPServerWinsock.close();
        server.TCPServerTimer.setEnabled(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TCPServerModule.ErrorRestart"));
    }
}

void ReportTCPServerStatus(const QString& status) {
    try {
        if (status == tcp.lastStatus)
            return;
        const QString caption = QStringLiteral("Network Service (port ") + QString::number(tcp.port) +
                                QStringLiteral("): ") + status;
        // Subscribers are told before the status is remembered: if one throws, lastStatus keeps
        // its old value and the same status is tried again at the next call.
        emit interopNotices().serviceStatusChanged(caption);
        tcp.frameCaption = caption;
        Common::DebugLog(QStringLiteral("TCPServerModule.ReportTCPServerStatus: ") + status);
        tcp.lastStatus = status;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TCPServerModule.ReportTCPServerStatus"));
    }
}

// Keeps the last port a restart worked out, even when a later restart is disabled or fails before
// computing one.
qint32 GetPort() { return tcp.port; }

QString FrameCaption() { return tcp.frameCaption; }

void DataArrival(qint64 byteCount) {
    TCPServer& server = tcpServer();
    platform::net::WinsockListener& socket = server.TCPServerWinsock;
    // Taken before the connection is finished or the socket closed, because the refusal written
    // after the close still names the peer.
    const QString peer = socket.peerAddress();
    try {
        Common::DebugLog(QStringLiteral("TCPServerModule.DataArrival, ByteCount = ") + QString::number(byteCount));
        // The fields are found with one character per byte; their values
        // are read as the peer encoded them.
        const QByteArray received = socket.received();
        // Latin-1 maps each byte to one character, so declared lengths counted in bytes match
        // positions in the string; a UTF-8 letter of two bytes stays two characters here.
        const QString request = QString::fromLatin1(received);
        const QString text = TCPCommon::DecodeText(request);
        Common::DebugLog(QStringLiteral("   Request = ") + text);
        if (Options::LogServerTransactions())
            serverLog().AppendEntry(QStringLiteral("TCP: ") + Common::EscapeControlCharacters(text) +
                                    QStringLiteral(" (from ") + peer + QLatin1Char(')'));
        const TCPMessage message = TCPCommon::ReadMessage(received);
        const QString command = message.Command.toLower();
        // An ADIF record may break its lines between fields; a callsign
        // holds no line break at all.
        const bool lineBreaksAllowed = command != QLatin1String("check");
        // A field that declares 10 bytes when only 3 are left counts as cut. This is tested before
        // the keyword, so that a shortened command is logged as incomplete and not as unknown, and
        // half a record never reaches the queue.
        const bool cut = TCPCommon::GetFieldState(request, QStringLiteral("<command")) == TCPCommon::FieldState::Short ||
                         TCPCommon::GetFieldState(request, QStringLiteral("<parameters")) ==
                             TCPCommon::FieldState::Short;
        if (cut) {
            noteRefusal(QStringLiteral("message ignored, a declared length runs beyond the data"), peer);
        } else if (!isKeyword(command)) {
            noteRefusal(QStringLiteral("message ignored, no known command"), peer);
        } else if (Common::FindControlCharacter(message.Parameters, lineBreaksAllowed) >= 0) {
            noteRefusal(QStringLiteral("message ignored, its parameters hold a control character: ") + command, peer);
        } else if (queueFull() || !DDEServerModule::Enqueue(command, message.Parameters, QString())) {
            noteRefusal(QStringLiteral("message dropped, the command queue cannot take it: ") + command, peer);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TCPServerModule.DataArrival"));
    }
    // Reached after a queued, a refused and a failed message alike, so one bad message does not
    // end the service.
    socket.finish();
    if (queueFull()) {
        // No connection is accepted until the queue has room: the listen
        // timer waits for it. The connections gathered meanwhile are
        // refused, so that their clients send again.
        socket.close();
        noteRefusal(QStringLiteral("connections refused while the command queue is full"), peer);
        WaitForQueueRoom();
        return;
    }
    // Has its own handlers because a failure here must stop the listen timer, whereas a failure in
    // reading the message still leads to listening again.
    try {
        socket.listen();
    } catch (const platform::Error& e) {
        server.TCPServerTimer.setEnabled(false);
        if (inUseOrDenied(e.number())) {
            Common::DebugLog(QStringLiteral("TCPServerModule.DataArrival: can't Listen, Err.Number = ") +
                             QString::number(e.number()));
            // The port named is the listening one, one above the number in the configuration box.
            portInUseMessage(socket.localPort());
            socket.close();
        } else {
            Common::ReportError(e, QStringLiteral("TCPServerModule.DataArrival"));
        }
    } catch (const std::exception& e) {
        server.TCPServerTimer.setEnabled(false);
        Common::ReportError(e, QStringLiteral("TCPServerModule.DataArrival"));
    }
}

// Callers close the socket themselves; this only records the reason and starts the timer. The flag
// is what lets CommandQueueHasRoom act.
void WaitForQueueRoom() {
    tcp.waitingForRoom = true;
    tcpServer().TCPServerTimer.setEnabled(true);
}

void CommandQueueHasRoom() {
    try {
        // Most dequeues end here, as the service is not waiting; without an existing window there
        // is nothing to resume either.
        if (!tcp.waitingForRoom || !platform::forms::hasDefaultInstance<TCPServer>())
            return;
        // Cleared before the tick is run, so that a new wait begun during it is not wiped out.
        tcp.waitingForRoom = false;
        TCPServer& server = tcpServer();
        // A timer switched off in the meantime means the service was stopped, and a freed slot
        // must not start it again.
        if (server.TCPServerTimer.enabled())
            server.TCPServerTimer_Timer();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TCPServerModule.CommandQueueHasRoom"));
    }
}

bool GetWinsockRegistered() { return tcp.winsockRegistered; }

void CheckWinSock() {
    try {
        // Starts from false, so a failure to read the setting leaves the service unable to start.
        tcp.winsockRegistered = false;
        if (Common::GetBooleanSetting(kApp, kSection, QStringLiteral("WinsockRegistered"), QStringLiteral("0"))) {
            Common::DebugLog(QStringLiteral("TCPServerModule.CheckWinSock already registered"));
            tcp.winsockRegistered = true;
            return;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TCPServerModule.CheckWinSock"));
        return;
    }
    QString failure;
    if (platform::net::RegisterSocketComponent(failure)) {
        tcp.winsockRegistered = true;
        try {
            // A failed save is ignored: the registration holds for this run, and the next one
            // simply registers again.
            Common::SaveSetting(kApp, kSection, QStringLiteral("WinsockRegistered"), QStringLiteral("-1"));
        } catch (...) {
        }
        return;
    }
    try {
        Common::WriteErrorLog(QStringLiteral("TCPServerModule.CheckWinSock: unable to register MSWINSCK.OCX: ") + failure);
        TCPCommon::DisplayMSWINSCKWorkaround();
    } catch (...) {
    }
}

bool ReRegisterWinSock() {
    try {
        Common::DebugLog(QStringLiteral("TCPServerModule.ReRegisterWinSock"));
        // Must come before CheckWinSock, which would otherwise find the stored yes and return
        // without registering. If this save throws, the result is false but the flag keeps its
        // earlier value.
        Common::SaveSetting(kApp, kSection, QStringLiteral("WinsockRegistered"), QStringLiteral("0"));
        CheckWinSock();
        Common::DebugLog(QStringLiteral("TCPServerModule.ReRegisterWinSock, WinSockRegistered = ") +
                         Common::TrueFalseText(tcp.winsockRegistered));
        return tcp.winsockRegistered;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ReRegisterWinSock"));
        return false;
    }
}

void ResetTCPServerState() {
    // Asked first so that a reset does not bring the window into being just to stop it.
    if (platform::forms::hasDefaultInstance<TCPServer>()) {
        TCPServer& server = tcpServer();
        server.TCPServerTimer.setEnabled(false);
        server.TCPServerStateMonitor.setEnabled(false);
        server.TCPServerWinsock.close();
    }
    tcp = TCPServerState();
}

} // namespace TCPServerModule
