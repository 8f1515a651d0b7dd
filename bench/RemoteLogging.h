#pragma once

// Remote logging for the benches: the QSOs they send, each marked by a note,
// how often each of them is in the open log, and a client of the program's
// network service over plain sockets for their client threads: one message
// per connection, as the service takes them. The service closes a connection whose message it read with an
// orderly close (the client reads the end of the data) and refuses the rest
// (the connect is refused, or the connection is reset), so a client knows
// whether its message was taken and sends it again when it was not.
#include "logdb/logfile/LogFile.h"

#include <QByteArray>
#include <QHash>
#include <QDateTime>
#include <QString>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <vector>
#include <thread>

namespace remotelog {

enum class Outcome { Taken, Refused, Reset, NoAnswer };

// What one connection saw, for reports: the errno of the read that ended
// the wait (0 for the end of the data), how long the wait for the service's
// answer took, and the client's local port.
struct Answer {
    int error = 0;
    qint64 waitedMs = 0;
    quint16 localPort = 0;
};

struct Piece {
    QByteArray bytes;
    int pauseAfterMs = 0; // before the next piece
};

// The pieces sent on one connection, then (halfClose) the client's end of
// data; waits up to waitMs for the service to close the connection.
inline Outcome sendPieces(quint16 port, const std::vector<Piece>& pieces, bool halfClose = false,
                          int waitMs = 30000, Answer* answer = nullptr) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return Outcome::Refused;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return Outcome::Refused;
    }
    if (answer) {
        sockaddr_in local{};
        socklen_t size = sizeof local;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) == 0)
            answer->localPort = ntohs(local.sin_port);
    }
    timeval limit{waitMs / 1000, (waitMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    for (const Piece& piece : pieces) {
        qsizetype sent = 0;
        while (sent < piece.bytes.size()) {
            const ssize_t n = ::send(fd, piece.bytes.constData() + sent, static_cast<size_t>(piece.bytes.size() - sent),
                                     MSG_NOSIGNAL);
            if (n <= 0) {
                ::close(fd);
                return Outcome::Reset;
            }
            sent += n;
        }
        if (piece.pauseAfterMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(piece.pauseAfterMs));
    }
    if (halfClose)
        ::shutdown(fd, SHUT_WR);
    char buffer[256];
    Outcome outcome = Outcome::NoAnswer;
    const auto waitStart = std::chrono::steady_clock::now();
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0)
            continue; // the service sends nothing; read on to the end
        const int error = n == 0 ? 0 : errno;
        if (error == EINTR)
            continue;
        // EAGAIN/EWOULDBLOCK: the wait's time-out passed. Any other error
        // but a reset also leaves the message's fate unknown.
        if (n == 0)
            outcome = Outcome::Taken;
        else if (error == ECONNRESET || error == EPIPE)
            outcome = Outcome::Reset;
        if (answer) {
            answer->error = error;
            answer->waitedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - waitStart)
                                   .count();
        }
        break;
    }
    ::close(fd);
    return outcome;
}

inline Outcome sendOnce(quint16 port, const QByteArray& message) { return sendPieces(port, {{message, 0}}); }

struct Delivery {
    int refused = 0; // connects refused and connections reset before the service took the message
    bool taken = false;
};

// Sends the message until the service takes it, pausing a millisecond after
// each refusal; gives up after the given time.
inline Delivery deliver(quint16 port, const QByteArray& message, int giveUpMs = 120000) {
    Delivery d;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(giveUpMs);
    while (std::chrono::steady_clock::now() < end) {
        const Outcome o = sendOnce(port, message);
        if (o == Outcome::Taken) {
            d.taken = true;
            return d;
        }
        if (o == Outcome::NoAnswer)
            return d;
        ++d.refused;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return d;
}

// The callsign of QSO i of a bench's remote logging: N, a digit, three letters.
inline QByteArray benchCall(int i) {
    QByteArray call = "N" + QByteArray::number(i % 10);
    int rest = i / 10;
    for (int k = 0; k < 3; ++k) {
        call += static_cast<char>('A' + rest % 26);
        rest /= 26;
    }
    return call;
}

// The note that marks QSO i of a bench ("tag-00042"), by which the bench
// finds it in the log.
inline QString benchNote(const char* tag, int i) {
    return QStringLiteral("%1-%2").arg(QLatin1String(tag)).arg(i, 5, 10, QLatin1Char('0'));
}

// The ADIF record of QSO i: its own callsign, a start a minute after the
// previous one's from 2026-01-01, 20 m CW, and its note.
inline QByteArray benchRecord(const char* tag, int i) {
    const QDateTime at = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addSecs(60LL * i);
    const QByteArray call = benchCall(i);
    const QByteArray note = benchNote(tag, i).toLatin1();
    return "<call:" + QByteArray::number(call.size()) + ">" + call + "<qso_date:8>" +
           at.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "<time_on:6>" +
           at.toString(QStringLiteral("hhmmss")).toLatin1() + "<band:3>20m<mode:2>CW<freq:6>14.025<comment:" +
           QByteArray::number(note.size()) + ">" + note + "<eor>";
}

struct Stored {
    int once = 0, twice = 0, missing = 0;
};

// How often each of the n QSOs of the tag is in the open log.
inline Stored countStored(const char* tag, int n) {
    QHash<QString, int> seen;
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(
        QStringLiteral("QSOs"), QStringLiteral("Comment LIKE '%1-*'").arg(QLatin1String(tag)));
    for (; !rs.eof(); rs.moveNext())
        ++seen[rs.value(QStringLiteral("Comment")).toString()];
    rs.close();
    Stored s;
    for (int i = 0; i < n; ++i) {
        const int k = seen.value(benchNote(tag, i));
        (k == 0 ? s.missing : k == 1 ? s.once : s.twice) += 1;
    }
    return s;
}

// How often the QSO marked by the note is in the open log.
inline int countStoredNote(const QString& note) {
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(
        QStringLiteral("QSOs"), QStringLiteral("Comment = '%1'").arg(note));
    int n = 0;
    for (; !rs.eof(); rs.moveNext())
        ++n;
    rs.close();
    return n;
}

// A "log" message of the service for an ADIF record.
inline QByteArray logMessage(const QByteArray& record, const QByteArray& command = "log") {
    return "<command:" + QByteArray::number(command.size()) + ">" + command + "<parameters:" +
           QByteArray::number(record.size()) + ">" + record;
}

} // namespace remotelog
