/*
 * Runs the listening side of the TCP service as a form with one socket and two timers. One timer
 * tries to open the port and stops itself once that has succeeded or failed; the other passes the
 * socket's state on for display. A connection is accepted only while the command queue has room,
 * and its data goes to TCPServerModule when the socket announces it. Oversized messages, a closing
 * peer and silence end the connection here instead. ServerState marks the step reached and is used
 * here just to make error reports more telling.
 */
#include "interop/tcp/TCPServer.h"

#include "common/ErrorLog.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/ServerLog.h"
#include "interop/tcp/TCPCommon.h"
#include "interop/tcp/TCPServerModule.h"
#include "platform/core/Error.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/ui/Dialogs.h"

namespace {

// The state number shows in an error report which step was under way when the exception came.
QString stateTrace(const char* procedure, qint16 serverState) {
    return QString::fromLatin1(procedure) + QStringLiteral(", ServerState = ") + QString::number(serverState);
}

// Latin-1 maps each byte to one character, so the lengths declared in bytes can be compared with
// character counts.
bool messageComplete(const QByteArray& received) {
    return TCPCommon::MessageComplete(QString::fromLatin1(received));
}

} // namespace

TCPServer::TCPServer() : Form(QStringLiteral("TCPServer")) {
    setCaption(QStringLiteral("TCPServerForm"));
    // The constructor does nothing but wiring and limits. Listening is not attempted until the
    // form has been loaded and the listen timer ticks.
    onLoad = [this] { Form_Load(); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    TCPServerTimer.onTimer = [this] { TCPServerTimer_Timer(); };
    TCPServerStateMonitor.onTimer = [this] { TCPServerStateMonitor_Timer(); };
    TCPServerWinsock.setMessageLimits(TCPServerModule::kMessageMs, TCPServerModule::kQuietMs,
                                      TCPServerModule::kMaxMessageBytes);
    TCPServerWinsock.setGatherLimit(TCPServerModule::kGatheredConnections);
    // A message is there once both declared lengths have arrived; otherwise
    // when the peer closes its side or falls silent.
    TCPServerWinsock.messageComplete = messageComplete;
    TCPServerWinsock.onConnectionRequest = [this](int id) { TCPServerWinsock_ConnectionRequest(id); };
    TCPServerWinsock.onDataArrival = [this](qint64 total) { TCPServerWinsock_DataArrival(total); };
    TCPServerWinsock.onClose = [this] { TCPServerWinsock_Close(); };
    TCPServerWinsock.onSilence = [this] { TCPServerWinsock_Silence(); };
    TCPServerWinsock.onRefused = [this](platform::net::Refusal why, const QString& peer) { noteRefused(why, peer); };
    TCPServerWinsock.onError = [this](int number, const QString& text) { TCPServerWinsock_Error(number, text); };
}

void TCPServer::noteRefused(platform::net::Refusal why, const QString& peer) {
    // Refusals come in storms (clients that send again at once, hundreds a
    // second).
    const auto now = std::chrono::steady_clock::now();
    // The second runs from the first refusal after the previous one ended, not from a clock
    // second. A steady clock is used so that setting the system time cannot stretch or cut it.
    if (now - refusalSecond_ >= std::chrono::seconds(1)) {
        refusalSecond_ = now;
        refusalLines_ = 0;
    }
    // Past the limit a refusal is only counted. If the limit were 5 and 300 refusals came within
    // one second, 5 lines would be written and 295 held; the next refusal after that second would
    // add "295 more reset before it".
    if (refusalLines_ >= kRefusalLinesPerSecond) {
        ++refusalsHeld_;
        return;
    }
    ++refusalLines_;
    QString line = why == platform::net::Refusal::Late
                       ? QStringLiteral("TCP: connection reset, its message was not complete within ") +
                             QString::number(TCPServerModule::kMessageMs / 1000) + QStringLiteral(" s")
                       : QStringLiteral("TCP: connection reset, too many connections at once");
    line += QStringLiteral(" (from ") + peer + QLatin1Char(')');
    // The held refusals may have had other reasons and peers than this one; just their number is
    // kept. It is cleared after being told, so none is counted twice.
    if (refusalsHeld_ > 0)
        line += QStringLiteral("; ") + QString::number(refusalsHeld_) + QStringLiteral(" more reset before it");
    refusalsHeld_ = 0;
    serverLog().AppendEntry(line);
}

void TCPServer::Form_Load() {
    ServerState = 0;
    // Stopped before the port is loaded, so that no tick tries to listen in the meantime. The
    // restart comes last, when the timer's interval and the port are in place.
    TCPServerTimer.setEnabled(false);
    TCPServerTimer.setInterval(1000);
    TCPServerModule::CheckWinSock();
    TCPServerModule::LoadServerBasePort();
    TCPServerModule::RestartTCPService();
}

void TCPServer::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    // Both timers stop before the socket closes, so no later tick can open it again or report on
    // it. The cancel argument is left as it came, so this handler does not hold up the unloading.
    TCPServerTimer.setEnabled(false);
    TCPServerStateMonitor.setEnabled(false);
    TCPServerWinsock.close();
}

void TCPServer::TCPServerTimer_Timer() {
    // Leaving early keeps the timer running, so the next tick tries again; that is how listening
    // resumes once the queue has room.
    try {
        // While the command queue is full no connection is accepted.
        if (DDEServerModule::GetDDEQueueCount() >= DDEServerModule::kQueueSlots)
            return;
        // Reopening takes two ticks: a socket that is not closed (state 0) is closed in this one,
        // and the next finds it closed and listens.
        if (TCPServerWinsock.state() != 0) {
            TCPServerWinsock.close();
            return;
        }
        try {
            TCPServerWinsock.listen();
            TCPServerTimer.setEnabled(false);
        } catch (const platform::Error& e) {
            // Stopped before the message box appears, or further ticks could try the port again
            // and raise more boxes. The state monitor stops too, because its next tick would
            // replace the reason given below with the bare name of the socket's state.
            TCPServerTimer.setEnabled(false);
            TCPServerStateMonitor.setEnabled(false);
            Common::DebugLog(QStringLiteral("TCPServerTimer_Timer: can't Listen, Err.Number = ") +
                             QString::number(e.number()));
            const QString port = QString::number(TCPServerWinsock.localPort());
            // Access denied is treated like a port in use, since Windows answers so when another
            // program holds the port exclusively.
            if (e.number() == platform::net::SocketError::AddressInUse ||
                e.number() == platform::net::SocketError::AccessDenied) {
                platform::Dialogs::current().msgBox(
                    QStringLiteral("TCP/IP port ") + port +
                        QStringLiteral(" is already in use; choose another port and restart the Network Server"),
                    platform::vbOKOnly, QStringLiteral("Varnoke"));
                TCPServerModule::ReportTCPServerStatus(QStringLiteral("closed because specified port is in use"));
            } else {
                platform::Dialogs::current().msgBox(
                    QStringLiteral("TCP/IP port ") + port +
                        QStringLiteral(" cannot be opened, so TCP/IP messages cannot be received; choose another "
                                       "port and restart the Network Server"),
                    platform::vbOKOnly, QStringLiteral("Varnoke"));
                TCPServerModule::ReportTCPServerStatus(
                    QStringLiteral("closed because specified port cannot be opened"));
            }
            // The failure to listen has already been shown and reported, so an error while tidying
            // up adds nothing and is dropped.
            try {
                TCPServerWinsock.close();
            } catch (...) {
            }
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TCPServer.TCPServerTimer_Timer"));
    }
}

void TCPServer::TCPServerStateMonitor_Timer() {
    try {
        TCPServerModule::ReportTCPServerStatus(TCPCommon::WinsockStatus(static_cast<qint16>(TCPServerWinsock.state())));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("TCPServer.TCPServerStateMonitor_Timer"));
    }
}

void TCPServer::TCPServerWinsock_ConnectionRequest(int requestId) {
    try {
        Common::DebugLog(QStringLiteral("TCPServer.TCPServerWinsock_ConnectionRequest"));
        // The command queue filled meanwhile (the DDE topic shares it): no
        // connection is taken until it has room; the listen timer waits.
        if (DDEServerModule::GetDDEQueueCount() >= DDEServerModule::kQueueSlots) {
            // The peer's address is read for the log before the close, while the request still
            // stands.
            serverLog().AppendEntry(QStringLiteral("TCP: connections refused while the command queue is full (from ") +
                                    TCPServerWinsock.requestPeerAddress(requestId) + QLatin1Char(')'));
            TCPServerWinsock.close();
            TCPServerModule::WaitForQueueRoom();
            return;
        }
        // Other connections are gathered meanwhile: the socket keeps
        // listening while it serves this one.
        ServerState = 2;
        // The state changes on both sides of this call: a report with 2 means that accepting
        // failed, 3 that the connection was taken.
        TCPServerWinsock.accept(requestId);
        ServerState = 3;
    } catch (const std::exception& e) {
        Common::ReportError(e, stateTrace("TCPServer.TCPServerWinsock_ConnectionRequest", ServerState));
    }
}

void TCPServer::TCPServerWinsock_DataArrival(qint64 bytesTotal) {
    try {
        // A message of exactly the maximum size still passes. The test comes before the data is
        // handed on, so nothing of an oversized message reaches the queue.
        if (bytesTotal > TCPServerModule::kMaxMessageBytes) {
            const QString peer = TCPServerWinsock.peerAddress();
            serverLog().AppendEntry(QStringLiteral("TCP: connection closed, more than ") +
                                    QString::number(TCPServerModule::kMaxMessageBytes) +
                                    QStringLiteral(" bytes, nothing queued (from ") + peer + QLatin1Char(')'));
            // Ends this one connection, and the socket goes on listening for others. The
            // full-queue case above uses close instead, which gives up listening as well.
            TCPServerWinsock.finish();
            return;
        }
        TCPServerModule::DataArrival(bytesTotal);
    } catch (const std::exception& e) {
        Common::ReportError(e, stateTrace("TCPServer.TCPServerWinsock", ServerState));
    }
}

void TCPServer::TCPServerWinsock_Close() {
    try {
        // Set before finishing, so that an error in the lines below is reported as belonging to
        // the close and not to the accept before it.
        ServerState = 10;
        Common::DebugLog(QStringLiteral("TCPServer.TCPServerWinsock_Close"));
        TCPServerWinsock.finish();
    } catch (const std::exception& e) {
        Common::ReportError(e, stateTrace("TCPServer.TCPServerWinsock_Close", ServerState));
    }
}

void TCPServer::TCPServerWinsock_Silence() {
    try {
        // Written before finishing, because the address is that of the connection being served.
        // The division drops fractions: a limit of 2500 ms would be told as 2 s.
        serverLog().AppendEntry(QStringLiteral("TCP: connection closed, nothing received within ") +
                                QString::number(TCPServerModule::kMessageMs / 1000) +
                                QStringLiteral(" s (from ") + TCPServerWinsock.peerAddress() + QLatin1Char(')'));
        TCPServerWinsock.finish();
    } catch (const std::exception& e) {
        Common::ReportError(e, stateTrace("TCPServer.TCPServerWinsock_Silence", ServerState));
    }
}

// Goes to the debug log alone, with no dialog and no server log entry. Listening has not ended, so
// the listen timer is not started again.
void TCPServer::TCPServerWinsock_Error(int number, const QString& description) {
    // The socket dropped that connection and serves the others.
    Common::DebugLog(QStringLiteral("TCPServer.TCPServerWinsock_Error: ") + QString::number(number) +
                     QStringLiteral(", ") + description);
}

TCPServer& tcpServer() { return platform::forms::defaultInstance<TCPServer>(); }
