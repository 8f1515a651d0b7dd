#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/net/WinsockListener.h"

#include <QtGlobal>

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

private:
    void Form_Load();
    void Form_Unload(int& cancel);
};

// The window's one instance.
TCPServer& tcpServer();
