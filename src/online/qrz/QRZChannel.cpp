// The one request channel to the QRZ logbook's API: its transfer control and
// time-out timer, the insert request and the decoding of its reply.
#include "online/qrz/QRZLogbook.h"

#include "common/Cp1252.h"
#include "common/ErrorLog.h"
#include "common/ServiceAddresses.h"
#include "common/Versions.h"
#include "common/WebShell.h"
#include "logdb/logfile/LogFile.h"
#include "online/RequestChannel.h"
#include "platform/forms/Timer.h"
#include "platform/net/InetControl.h"
#include "reports/LogReportAbort.h"

#include <QScopeGuard>

namespace QRZModule {

namespace {

struct ChannelState {
    platform::net::InetControl control;
    platform::forms::Timer timer{0, false};
    // Polls the long operations' abort flag while an insert waits.
    platform::forms::Timer abortPoll{50, false};
    Online::RequestChannel channel{control, timer, QStringLiteral("QRZModule.SendQSO")};
    QString lastLogId;

    ChannelState() {
        // The kit's times; the wait looks at the request every millisecond,
        // so that an upload costs its round trip rather than a pass.
        channel.SetTiming({15000, 15000, 60000, 4, true, 1});
        channel.SetStateLog({QStringLiteral("QRZModule.HandleInetStateChange"), QStringLiteral("QRZ"), true});
        // "QRZModule.SendQSO: initiating upload to ...", "...: upload initiated".
        channel.SetRequestName(QStringLiteral("upload"));
        control.onStateChanged = [this](int state) {
            try {
                channel.StateChanged(state);
            } catch (const std::exception& e) {
                // A failure of the handler never reaches the control: it
                // ends the request waiting.
                channel.HandlerFailed(e);
            } catch (...) {
            }
        };
        timer.onTimer = [this] {
            timer.setEnabled(false);
            Common::DebugLog(QStringLiteral("QRZModule.DownloadTimedOut"));
            channel.TimedOut();
        };
        abortPoll.onTimer = [this] {
            if (CorvelModule::GetAbortLogReport())
                channel.Abort();
        };
    }
};

ChannelState& state() {
    // Kept to the end of the program, as the other services' controls.
    static ChannelState* made = new ChannelState;
    return *made;
}

QString baseURL() {
    return Common::ServiceBaseURL(QStringLiteral("QRZLogbookBaseURL"), QStringLiteral("https://logbook.qrz.com"));
}

const QString kFormHeaders = QStringLiteral("Accept: text/html, */*\r\nConnection: keep-alive\r\n"
                                            "Content-Type: application/x-www-form-urlencoded\r\n");

// The text after "name=" in the reply up to the next "&" (name found in the
// upper-cased copy); -1 in at when the reply has no such field.
QString fieldAfter(const QString& reply, const QString& upper, const QString& name, qsizetype& at) {
    at = upper.indexOf(name);
    if (at < 0)
        return QString();
    const qsizetype from = at + name.size();
    const qsizetype end = upper.indexOf(QLatin1Char('&'), from);
    return reply.mid(from, end < 0 ? -1 : end - from);
}

} // namespace

QString LogbookEndpoint() { return baseURL() + QStringLiteral("/api"); }

Online::RequestChannel& Channel() { return state().channel; }
platform::net::InetControl& ChannelControl() { return state().control; }
QString LastInsertLogID() { return state().lastLogId; }

QString DecodeInsertReply(const QString& reply, QString& lastLogId) {
    const QString trimmed = reply.trimmed();
    if (trimmed.isEmpty()) {
        Common::DebugLog(QStringLiteral("QRZModule.SendQSO: No response"));
        return QStringLiteral("NoResponse");
    }
    // The result's words as the logbook writes them, in upper case; only
    // the log ID is looked for in any case.
    QString result;
    if (trimmed.contains(QLatin1String("RESULT=OK"))) {
        result = QStringLiteral("Inserted");
    } else if (trimmed.contains(QLatin1String("RESULT=REPLACE"))) {
        result = QStringLiteral("Replaced");
    } else if (trimmed.contains(QLatin1String("RESULT=FAIL")) || trimmed.contains(QLatin1String("STATUS=FAIL")) ||
               trimmed.contains(QLatin1String("RESULT=AUTH"))) {
        qsizetype at = -1;
        const QString reason = fieldAfter(trimmed, trimmed, QStringLiteral("&REASON="), at);
        if (at >= 0)
            return reason;
    }
    const QString upper = trimmed.toUpper();
    qsizetype at = -1;
    const QString logId = fieldAfter(trimmed, upper, QStringLiteral("LOGID="), at);
    lastLogId = logId;
    if (logId.isEmpty())
        return QStringLiteral("No LogID");
    if (Common::GetDebug())
        Common::WriteErrorLog(QStringLiteral("QRZModule.SendQSO: ") + result + QStringLiteral(", QRZResponse = ") +
                              Online::MaskCredentials(reply));
    return result;
}

namespace {

// Why the channel may not send a request now ("" when it may).
QString refusal(const ChannelState& s, const QString& title) {
    if (s.channel.Busy())
        return QStringLiteral("a QRZ logbook request is already in progress");
    const QString base = baseURL();
    if (!Common::ServiceMayCarryCredentials(base, title))
        return QStringLiteral("the address in the setting Services\\QRZLogbookBaseURL (") + base +
               QStringLiteral(") must begin with https://");
    return QString();
}

void traceRequest(const QString& trace, const QString& body) {
    if (!Common::GetDebug())
        return;
    Common::WriteErrorLog(trace + QStringLiteral(": initiating upload to ") + LogbookEndpoint());
    Common::WriteErrorLog(QStringLiteral("   Params = ") + Online::MaskCredentials(body));
}

void reportFailure(const ChannelState& s, const std::exception& e, const QString& trace) {
    Common::ReportError(e, trace);
    Common::WriteErrorLog(trace + QStringLiteral(" error hander, response code = ") +
                          QString::number(s.control.ResponseCode()) + QStringLiteral(", response info = ") +
                          s.control.ResponseInfo());
}

} // namespace

QString SendQSO(const QString& stationCallsign, const QString& key, const QString& adif) {
    // The station callsign names the logbook whose key is given; the request
    // carries the key alone.
    (void)stationCallsign;
    Common::DebugLog(QStringLiteral("QRZModule.SendQSO: begin"));
    ChannelState& s = state();
    QString result;
    try {
        const QString refused = refusal(s, QStringLiteral("Varnoke QRZ Upload"));
        if (!refused.isEmpty())
            return refused;
        const QString body = QStringLiteral("KEY=") + Common::Complete_HTTP_Escape(key) +
                             QStringLiteral("&ACTION=INSERT&OPTION=REPLACE&ADIF=") + Common::HTTP_Escape(adif);
        const QString headers =
            kFormHeaders + QStringLiteral("User-Agent: Varnoke/") + Common::Version() + QStringLiteral("\r\n");
        s.control.setRequestTimeout(0);
        s.abortPoll.setEnabled(true);
        const Online::RequestChannel::Outcome outcome =
            s.channel.Send(LogbookEndpoint(), QStringLiteral("POST"), Common::Cp1252::encode(body), headers);
        s.abortPoll.setEnabled(false);
        using End = Online::RequestChannel::End;
        switch (outcome.end) {
        case End::TimedOut:
            Common::DebugLog(QStringLiteral("QRZModule.SendQSO: upload abandoned after ") +
                             QString::number(outcome.retries) + QStringLiteral(" connection retries"));
            return QStringLiteral("TimeOut");
        case End::Aborted:
            Common::DebugLog(QStringLiteral("QRZModule.SendQSO: upload aborted by user"));
            return QStringLiteral("Aborted");
        default: break;
        }
        const QString reply = ADIF::QRZReplyText(outcome.reply);
        if (Common::GetDebug())
            Common::WriteErrorLog(QStringLiteral("QRZModule.SendQSO: TrimmedResponse = ") +
                                  Online::MaskCredentials(reply.trimmed()));
        if (outcome.handlerFailed) {
            // The handler's failure text is the reply: it carries no log ID.
            QString replyLogId = s.lastLogId;
            result = DecodeInsertReply(reply, replyLogId);
            s.lastLogId = replyLogId;
            return result;
        }
        if (outcome.end == End::Completed && !outcome.Succeeded()) {
            // A failed status or a reply cut short is no insert, whatever it
            // says, and its log ID is not kept; a reason the logbook gave is
            // told as it gave it.
            Common::DebugLog(QStringLiteral("QRZModule.SendQSO: the reply is not taken: ") + Online::ReplyFault(outcome));
            QString ignoredLogId;
            const QString decoded = DecodeInsertReply(reply, ignoredLogId);
            if (decoded == u"Inserted" || decoded == u"Replaced" || decoded == u"No LogID" || decoded == u"NoResponse" ||
                decoded.trimmed().isEmpty() || !Online::IsPlainReply(decoded))
                return Online::UnreadableReply(QStringLiteral("QRZ"), outcome, reply);
            return decoded;
        }
        QString replyLogId = s.lastLogId;
        result = DecodeInsertReply(reply, replyLogId);
        // A page or bytes of no form the logbook writes: no answer of its own.
        if (result == u"No LogID" && !Online::IsPlainReply(reply))
            result = Online::UnreadableReply(QStringLiteral("QRZ"), outcome, reply);
        else
            s.lastLogId = replyLogId;
    } catch (const std::exception& e) {
        s.abortPoll.setEnabled(false);
        s.timer.setEnabled(false);
        reportFailure(s, e, QStringLiteral("QRZModule.SendQSO"));
    }
    return result;
}

QString DeleteRequest(const QString& key, const QString& logId) {
    ChannelState& s = state();
    QString result;
    try {
        const QString refused = refusal(s, QStringLiteral("Varnoke QRZ QSO Deletion"));
        if (!refused.isEmpty())
            return refused;
        const QString body = QStringLiteral("KEY=") + Common::Complete_HTTP_Escape(key) +
                             QStringLiteral("&ACTION=DELETE&LOGIDS=") + logId;
        traceRequest(QStringLiteral("QRZModule.DeleteQRZQSO"), body);
        s.control.setRequestTimeout(0);
        // The deletion's own debug lines ("DeleteQRZQSO: delete initiated",
        // "DeleteQRZQSO Delete: connection retry 1, LastState = 3"); the
        // channel names the inserts again once it is over.
        const QString trace = s.channel.trace(), name = s.channel.requestName();
        s.channel.SetTrace(QStringLiteral("DeleteQRZQSO"), QStringLiteral("DeleteQRZQSO Delete"));
        s.channel.SetRequestName(QStringLiteral("delete"));
        const auto named = qScopeGuard([&s, trace, name] {
            s.channel.SetTrace(trace);
            s.channel.SetRequestName(name);
        });
        // A deletion is not aborted: it waits for its reply or its time-out.
        const Online::RequestChannel::Outcome outcome =
            s.channel.Send(LogbookEndpoint(), QStringLiteral("POST"), Common::Cp1252::encode(body), kFormHeaders);
        if (outcome.end == Online::RequestChannel::End::TimedOut) {
            Common::DebugLog(QStringLiteral("QRZModule.DeleteQRZQSO Delete: abandoned after ") +
                             QString::number(outcome.retries) + QStringLiteral(" connection retries"));
            return QStringLiteral("TimeOut");
        }
        const QString reply = ADIF::QRZReplyText(outcome.reply).trimmed();
        if (outcome.end == Online::RequestChannel::End::Completed && !outcome.Succeeded()) {
            // A failed status or a reply cut short deletes nothing, whatever it says.
            result = QStringLiteral("Failed");
            Common::DebugLog(QStringLiteral("QRZModule.DeleteQRZQSO Delete failed: ") + Online::ReplyFault(outcome));
        } else if (reply.isEmpty())
            result = QStringLiteral("NoResponse");
        else if (reply.toUpper().contains(QLatin1String("RESULT=OK")))
            result = QStringLiteral("Deleted");
        else {
            result = QStringLiteral("Failed");
            Common::DebugLog(QStringLiteral("QRZModule.DeleteQRZQSO Delete failed: ") + Online::MaskCredentials(reply));
        }
        Common::DebugLog(QStringLiteral("QRZModule.DeleteQRZQSO: DeleteQRZQSO Delete, QRZResponse = ") + result);
    } catch (const std::exception& e) {
        s.timer.setEnabled(false);
        reportFailure(s, e, QStringLiteral("QRZModule.DeleteQRZQSO"));
    }
    return result;
}

} // namespace QRZModule
