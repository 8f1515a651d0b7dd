#pragma once

// A loopback TCP port for a service under test: one nothing listens on now,
// below the range the system hands out to sockets bound to port 0. The
// network service stops listening while it serves a connection; a port of
// that range could then go to a socket another test process binds to port 0,
// and a server listening there would take this test's clients' messages.
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QtGlobal>

namespace testsupport {

inline quint16 unusedServicePort() {
    constexpr int kFirst = 20000, kCount = 12000; // below 32768, the start of the usual range
    const int start = static_cast<int>(QRandomGenerator::global()->bounded(kCount));
    for (int i = 0; i < kCount; ++i) {
        const auto port = static_cast<quint16>(kFirst + (start + i) % kCount);
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, port))
            return port;
    }
    return 0;
}

} // namespace testsupport
