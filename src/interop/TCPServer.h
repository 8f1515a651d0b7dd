#pragma once

#include "platform/forms/Form.h"

#include <QtGlobal>

// The hidden window of the program's network service for the siblings'
// tagged messages. Its load reads the service's base port; the service
// listens on the base port plus one. Loaded by start-up, kept until the end.
class TCPServer : public platform::forms::Form {
public:
    TCPServer();

    static constexpr qint32 kDefaultBasePort = 52000;
    // The port the service listens on (the base port plus one); 0 before load.
    qint32 ServicePort() const { return servicePort_; }

private:
    void Form_Load();
    qint32 servicePort_ = 0;
};

// The window's one instance.
TCPServer& tcpServer();
