#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/net/WinsockListener.h"

#include <QString>
#include <QtGlobal>

#include <chrono>

// The hidden window of the network service: its socket and its two
// one-second timers. Its load starts the service (listening a second later);
// its unload stops it. Loaded by start-up, never shown.
class TCPServer : public platform::forms::Form {
public:
    TCPServer();

    static constexpr qint32 kDefaultBasePort = 52000;

    platform::net::WinsockListener TCPServerWinsock;
    // Brings the socket into the listening state, then disables itself.
    platform::forms::Timer TCPServerTimer{1000, false};
    // Shows the socket's state in the configuration window's frame caption.
    platform::forms::Timer TCPServerStateMonitor{1000, false};

    // Where a socket event stood, for its failure reports: 0 loaded, 2
    // accepting, 3 accepted, 10 the client closed.
    qint16 ServerState = 0;

    void TCPServerTimer_Timer();
    void TCPServerStateMonitor_Timer();
    void TCPServerWinsock_ConnectionRequest(int requestId);
    void TCPServerWinsock_DataArrival(qint64 bytesTotal);
    void TCPServerWinsock_Close();
    void TCPServerWinsock_Error(int number, const QString& description);
    void TCPServerWinsock_Silence();

    // The server log takes at most this many refusal lines a second; the
    // others of that second are counted into the next line it takes, so that
    // a storm of connections costs no rewrite of the log's box for each.
    static constexpr int kRefusalLinesPerSecond = 10;

private:
    void Form_Load();
    void Form_Unload(int& cancel);
    void noteRefused(platform::net::Refusal why, const QString& peer);

    std::chrono::steady_clock::time_point refusalSecond_{};
    int refusalLines_ = 0; // lines written in that second
    int refusalsHeld_ = 0; // refusals not written
};

// The window's one instance.
TCPServer& tcpServer();
