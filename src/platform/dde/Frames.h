#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>

// The frames of a DDE conversation: a 4-byte length (big-endian) and a JSON
// object in UTF-8 of at most kMaxFrame bytes. Frame types: init{topic},
// ack{id}, nack{id,code}, request{id,item}, data{item,value[,id]},
// advise{id,item,mode}, unadvise{item}, notify{item}, exec{id,text}, bye.
namespace platform::dde {

inline constexpr int kMaxFrame = 1 << 20;

// The DDE runtime errors: no application answered (or the conversation was
// lost), the other side refused, the time-out passed.
inline constexpr int kNoConversation = 282;
inline constexpr int kRefused = 285;
inline constexpr int kTimedOut = 286;

QByteArray encodeFrame(const QJsonObject& frame);

// Collects the bytes of a conversation and hands out its frames.
class FrameReader {
public:
    enum class Status { Frame, NeedMore, TooLarge, Malformed };
    void append(const QByteArray& bytes) { buffer_.append(bytes); }
    Status next(QJsonObject& frame);
    // The bytes held of frames not complete yet.
    qsizetype held() const { return buffer_.size(); }

private:
    QByteArray buffer_;
};

// Where the transport writes a line about a conversation it had to close
// (an oversized or malformed frame); the program points it at its error log.
void setProblemLog(std::function<void(const QString&)> log);
void logProblem(const QString& line);

} // namespace platform::dde
