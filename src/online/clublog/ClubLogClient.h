#pragma once

#include "online/RequestChannel.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace platform::forms {
class Timer;
}
namespace platform::net {
class InetControl;
}

// The Club Log client's request channel: one transfer control and one
// time-out timer carry every request to the service (real-time requests,
// upload files, the OQRS download), one at a time. The address, the
// application key and the account are checked before anything is sent.
namespace ClubLogModule {

// Services\ClubLogBaseURL (https://clublog.org).
QString ClubLogBaseURL();
// Services\ClubLogAPIKey, kept protected; "" until the operator sets it.
QString ApplicationKey();
// 40 lower-case hexadecimal digits.
bool IsApplicationKey(const QString& key);
// Why no request may go to Club Log now ("" when one may): a request under
// way, the application key missing or malformed, or an address that may not
// carry the account.
QString RequestRefusal(const QString& title);

// The channel's times: the kit's, its requests looked at every millisecond.
Online::RequestChannel::Timing ChannelTiming();
// The channel's control and timer, wired to the channel on first use.
platform::net::InetControl& ClubLogInet();
platform::forms::Timer& ClubLogTimeoutTimer();
Online::RequestChannel& ClubLogChannel();
// The transfer cancelled and the timer stopped (the program's end, tests).
void StopClubLogTransfers();
// For its lifetime, the channel's debug lines name the requester and its
// request ("ClubLogModule.UploadFile: initiating upload to ...", "...:
// upload initiated", "...: connection retry 1, LastState = 3"); the names
// before come back at its end.
class NamedClubLogRequest {
public:
    NamedClubLogRequest(const QString& trace, const QString& request,
                        const Online::RequestChannel::StartWords& words = {});
    ~NamedClubLogRequest();
    NamedClubLogRequest(const NamedClubLogRequest&) = delete;
    NamedClubLogRequest& operator=(const NamedClubLogRequest&) = delete;

private:
    QString trace_, request_;
    Online::RequestChannel::StartWords words_;
};

// The text's Windows-1252 bytes ("?" for a character the page lacks).
QByteArray Windows1252(const QString& text);
// A form body: each name "=" its value percent-encoded from its
// Windows-1252 bytes, joined by "&" (and one after the last when
// trailingAmpersand).
QByteArray FormBody(const std::vector<std::pair<QString, QString>>& fields, bool trailingAmpersand = false);
// The reply's text: UTF-8 when it is valid UTF-8, else Windows-1252.
QString DecodeReply(const QByteArray& bytes);

// Club Log's answer to a real-time request: 1 accepted, 0 refused (or a
// reply of no known form), with the message that belongs to it; recognised
// tells a reply of a known form from any other.
int ClassifyRealtimeReply(const QString& reply, QString& message, bool* recognised = nullptr);
// A reply's classification (result, recognised and message as a classifier
// gave them) held against the answer it came in: a failed status or a body
// cut short is never accepted, and the message of a reply that is no
// refusal Club Log worded (an accepting one of a failed answer, an empty
// one, an HTML page, bytes that are no text, or any text of a failed
// answer) says that the reply could not be read, with its status.
int ClassifyReply(const Online::RequestChannel::Outcome& outcome, const QString& reply, int result, bool recognised,
                  QString& message);
// Posts one ADIF record to the real-time interface for the Club Log
// callsign and waits for the answer: 1 accepted, 0 refused or failed, -1 no
// reply after the connection retries, or the operator's Abort (message
// kAbortedByUser), which the progress window offers once the wait has
// lasted a moment (Online::AbortOffer). message says why.
extern const QString kAbortedByUser;
int SendQSO(const QString& callsign, const QString& adif, QString& message);

} // namespace ClubLogModule
