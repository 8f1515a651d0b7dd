/*
 * Turns JSON objects into length-prefixed frames and back, and keeps the process-wide hook for
 * problem lines. Bytes are appended as they arrive and next is called until it reports NeedMore,
 * since one read may bring several frames or a part of one.
 */
#include "platform/dde/Frames.h"

#include <QJsonDocument>
#include <QMutex>
#include <QtEndian>

namespace platform::dde {

QByteArray encodeFrame(const QJsonObject& frame) {
    const QByteArray body = QJsonDocument(frame).toJson(QJsonDocument::Compact);
    QByteArray out(4, Qt::Uninitialized);
    // The prefix counts the body without itself: 300 bytes give 00 00 01 2C.
    qToBigEndian<quint32>(static_cast<quint32>(body.size()), out.data());
    return out + body;
}

FrameReader::Status FrameReader::next(QJsonObject& frame) {
    if (buffer_.size() < 4)
        return Status::NeedMore;
    const quint32 length = qFromBigEndian<quint32>(buffer_.constData());
    // Judged on the prefix alone, so an oversized body is not waited for. The bytes stay, so
    // calling again gives the same status.
    if (length > static_cast<quint32>(kMaxFrame))
        return Status::TooLarge;
    if (buffer_.size() < static_cast<qsizetype>(4 + length))
        return Status::NeedMore;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(buffer_.mid(4, length), &error);
    buffer_.remove(0, 4 + length);
    if (buffer_.isEmpty())
        buffer_.clear(); // the room of a large frame goes with it
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return Status::Malformed;
    frame = doc.object();
    return Status::Frame;
}

namespace {
QMutex logMutex;
std::function<void(const QString&)>& problemLog() {
    static std::function<void(const QString&)> log;
    return log;
}
} // namespace

void setProblemLog(std::function<void(const QString&)> log) {
    QMutexLocker lock(&logMutex);
    problemLog() = std::move(log);
}

void logProblem(const QString& line) {
    std::function<void(const QString&)> log;
    {
        QMutexLocker lock(&logMutex);
        // Copied under the lock and called outside it, so the log function may itself log or
        // replace the hook without a deadlock.
        log = problemLog();
    }
    if (log)
        log(line);
}

} // namespace platform::dde
