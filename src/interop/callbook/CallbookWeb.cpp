// The web callbooks' one transfer: the request, the wait, the state events
// and the countdown; the services' addresses.
#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/ServiceAddresses.h"
#include "common/Settings.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/callbook/CallbookState.h"
#include "interop/callbook/CallbookWindow.h"
#include "online/LOTWMessages.h"
#include "platform/forms/EventLoop.h"

#include <QElapsedTimer>
#include <QUrl>
#include <cmath>

namespace CallbookAccess {

using detail::state;

namespace {

// Makes an event-driven web request look like a plain call. ExecuteWebCallbookRequest starts the
// control and then pumps events until Completed is set in the shared transfer, which the control's
// state events, the countdown timer, the operator's abort or the loop's own limit can do.
// Whichever ends the request also settles FailureText, where an empty text means that ResponseText
// holds a full reply. There is a single transfer, so a new request overwrites the result of the
// one before, and callers must read it first.
constexpr int kChunkSize = 1024;
// The control's own request time-out, in seconds.
constexpr int kLongestWaitSeconds = 300;
// A wait longer than this offers Abort in the callbook window.
constexpr int kAbortOfferedAfterMs = 1000;

QString baseURL(const char* key, const char* defaultURL) {
    return Common::ServiceBaseURL(QLatin1String(key), QLatin1String(defaultURL));
}

// The message of a state 11 for the request kind.
QString connectionFailureText(qint16 kind, qint32 code, const QString& info) {
    // Kinds 1 and 2 belong to QRZ, 3 to HamCall and the others to HamQTH; siteOf must keep the
    // same mapping. Only kind 1 is worded as a login.
    QString site;
    switch (kind) {
    case 1: case 2: site = SiteName(QRZXMLBaseURL()); break;
    case 3: site = HamCallOnlineBaseURL(); break;
    default: site = SiteName(HamQTHBaseURL()); break;
    }
    if (code == platform::net::InetCode::CannotConnect)
        return QStringLiteral("Unable to connect to ") + site + QStringLiteral("; verify that this site is responsive");
    const QString what = kind == 1 ? QStringLiteral("Error while logging in to ") : QStringLiteral("Error while downloading from ");
    return what + site + QStringLiteral(": ") + LOTW::MSInetMessage(code, info);
}

// The site a request of the kind asks.
QString siteOf(qint16 kind) {
    switch (kind) {
    case 1: case 2: return SiteName(QRZXMLBaseURL());
    case 3: return SiteName(HamCallOnlineBaseURL());
    default: return SiteName(HamQTHBaseURL());
    }
}

} // namespace

const WebCallbookTransfer& Transfer() { return state().transfer; }

QString QRZXMLBaseURL() { return baseURL("QRZXMLBaseURL", "https://xmldata.qrz.com"); }
QString HamQTHBaseURL() { return baseURL("HamQTHBaseURL", "https://www.hamqth.com"); }
QString HamCallOnlineBaseURL() { return baseURL("HamCallOnlineBaseURL", "https://hamcall.net"); }

QString SiteName(const QString& base) { return Common::ServiceSiteName(base); }

bool MayCarryCredentials(const QString& base) {
    return Common::ServiceMayCarryCredentials(base, QStringLiteral("Varnoke callbook"));
}

// Percent encoding yields nothing but ASCII, so reading it as Latin-1 loses no character.
QString QueryValue(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QString MaskSecrets(QString text, const QStringList& secrets) {
    for (const QString& secret : secrets) {
        // Replacing an empty text would put the mask between all characters.
        if (secret.isEmpty())
            continue;
        // Both spellings are masked because a URL carries the encoded one: the secret "p&1" stands
        // there as "p%261", which the plain search would miss.
        text.replace(QueryValue(secret), QStringLiteral("********"));
        text.replace(secret, QStringLiteral("********"));
    }
    return text;
}

// Blocks the caller but lets other events run meanwhile. The result is a nominal wait in
// milliseconds, 250 for each round whatever the slice really was; success or failure has to be
// read from the transfer.
int ExecuteWebCallbookRequest(qint16 kind, const QString& url, const QString& timeoutText) {
    detail::State& s = state();
    Callbook& window = callbook();
    window.load();
    s.transfer.RequestKind = kind;
    s.transfer.ResponseText.clear();
    window.CallbookInet.setRequestTimeout(kLongestWaitSeconds);
    // Ends whatever the control may still be doing for an earlier request before it gets the new
    // address.
    window.CallbookInet.Cancel();
    window.CallbookInet.setURL(url);
    // A time-out text that is no number leaves a countdown of one second.
    s.transfer.CountdownSeconds = 1;
    double seconds = 0;
    // The bound keeps the rounded value within qint32, and a NaN fails the comparison too.
    if (detail::ReadNumber(timeoutText, seconds) && std::fabs(seconds) < 1e9)
        s.transfer.CountdownSeconds = static_cast<qint32>(std::nearbyint(seconds));
    window.TimeoutTimer.setEnabled(false);
    // With zero or less no countdown runs, and the request is bounded only by the control's
    // time-out and the loop below.
    if (s.transfer.CountdownSeconds > 0) {
        window.TimeoutTimer.setInterval(s.tickMs);
        window.TimeoutTimer.setEnabled(true);
    }
    s.transfer.FailureText.clear();
    // Must be reset before Execute: a state event raised during that call may already complete the
    // request, and a later reset would lose it.
    s.transfer.Completed = false;
    int elapsed = 0;
    window.CallbookInet.Execute(url, QStringLiteral("GET"));
    // Each round counts as a quarter second; the control's own time-out
    // bounds a request that no countdown watches, and this bound one that
    // keeps trickling.
    int waited = 0;
    // Once the wait lasts, the callbook window shows it with Abort.
    QElapsedTimer clock;
    clock.start();
    bool offered = false;
    s.transfer.Aborted = false;
    while (!s.transfer.Completed) {
        platform::forms::doEventsWait(s.waitSliceMs);
        elapsed += 250;
        waited += s.waitSliceMs;
        // With the default slice and tick this is reached after 300 * 1000 / 250 = 1200 rounds.
        // Completed is tested again because the events just handled may have ended the request.
        // Using tickMs shortens this limit along with the countdown when the tick is made smaller.
        if (!s.transfer.Completed && waited >= kLongestWaitSeconds * s.tickMs) {
            window.CallbookInet.Cancel();
            window.TimeoutTimer.setEnabled(false);
            s.transfer.FailureText = QStringLiteral("timeout");
            s.transfer.Completed = true;
        }
        // Real time is measured here, not the nominal count, and offered keeps the message from
        // being raised anew in each round.
        if (!s.transfer.Completed && !offered && clock.elapsed() >= kAbortOfferedAfterMs) {
            offered = true;
            window.OfferAbort(QStringLiteral("waiting for ") + siteOf(kind) + QStringLiteral(" to answer the callbook lookup"));
        }
    }
    if (offered) {
        if (s.transfer.Aborted)
            window.DisplayMessage(QStringLiteral("the ") + siteOf(kind) + QStringLiteral(" callbook lookup was aborted"));
        window.WithdrawAbort();
    }
    return elapsed;
}

void AbortWebCallbookRequest() {
    detail::State& s = state();
    // An abort that arrives after the request has ended must not replace its result.
    if (s.transfer.Completed)
        return;
    Callbook& window = callbook();
    window.CallbookInet.Cancel();
    window.TimeoutTimer.setEnabled(false);
    Common::DebugLog(QStringLiteral("CallbookAccess.AbortWebCallbookRequest: aborted by the operator"));
    s.transfer.FailureText = QStringLiteral("aborted");
    s.transfer.Aborted = true;
    s.transfer.Completed = true;
}

// Handler for the control's state events. Only a completed response or an error ends the request;
// other states are just logged.
void HandleInetStateChange(qint16 inetState) {
    detail::State& s = state();
    Callbook& window = callbook();
    try {
        Common::DebugLog(QStringLiteral("CallbookAccess.HandleCallbookInetStateChange, theState = ") +
                         QString::number(inetState));
        if (inetState == platform::net::InetState::ResponseCompleted) {
            // The body is fetched piece by piece until an empty piece marks its end. The pieces
            // add to ResponseText, which was cleared when the request began.
            for (;;) {
                const QByteArray piece = window.CallbookInet.GetChunk(kChunkSize);
                if (piece.isEmpty())
                    break;
                s.transfer.ResponseText += piece;
            }
            if (window.CallbookInet.ResponseCutShort()) {
                // The body stopped before its end: what arrived is no answer.
                const qint32 code = platform::net::InetCode::ConnectionAborted;
                // Reads for example "... (512 of 2048 bytes received)"; the "of" part is left out
                // when the declared length is negative, meaning unknown.
                QString description = platform::net::InternetErrorText(code) + QStringLiteral(" (") +
                                      QString::number(s.transfer.ResponseText.size());
                if (window.CallbookInet.DeclaredLength() >= 0)
                    description += QStringLiteral(" of ") + QString::number(window.CallbookInet.DeclaredLength());
                description += QStringLiteral(" bytes received)");
                Common::DebugLog(QStringLiteral("   GetChunk error = ") + QString::number(code) + QStringLiteral(": ") +
                                 description);
                window.TimeoutTimer.setEnabled(false);
                s.transfer.FailureText = description;
                s.transfer.Completed = true;
                return;
            }
            Common::DebugLog(QStringLiteral("CallbookAccess.HandleCallbookInetStateChange: download complete"));
            window.TimeoutTimer.setEnabled(false);
            s.transfer.FailureText.clear();
            s.transfer.Completed = true;
        } else if (inetState == platform::net::InetState::Error) {
            const qint32 code = window.CallbookInet.ResponseCode();
            const QString info = window.CallbookInet.ResponseInfo();
            Common::DebugLog(QStringLiteral("CallbookAccess.HandleCallbookInetStateChange: error "));
            Common::DebugLog(QStringLiteral("   ResponseCode = ") + QString::number(code));
            Common::DebugLog(QStringLiteral("   ResponseInfo = ") + info);
            // Other kinds fail without telling the operator here; their FailureText is still set
            // below.
            if (s.transfer.RequestKind >= 1 && s.transfer.RequestKind <= 5)
                detail::TellFailure(connectionFailureText(s.transfer.RequestKind, code, info));
            window.TimeoutTimer.setEnabled(false);
            // A failure without a description still fails the request.
            s.transfer.FailureText = info.isEmpty() ? LOTW::MSInetMessage(code, info) : info;
            s.transfer.Completed = true;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.HandleInetStateChange"));
        window.TimeoutTimer.setEnabled(false);
        s.transfer.FailureText = Common::ErrorDescription(e);
        // An exception has to complete the request too, or the waiting loop would go on until a
        // time-out.
        s.transfer.Completed = true;
    }
}

void HandleCallbookTimeout() {
    detail::State& s = state();
    Callbook& window = callbook();
    try {
        // A tick may still arrive after the request has ended; it must neither count down nor turn
        // a finished reply into a time-out.
        if (s.transfer.Completed)
            return;
        --s.transfer.CountdownSeconds;
        // The tick that brings the count to zero is the one that fails the request, so a countdown
        // of 1 lasts a single tick.
        if (s.transfer.CountdownSeconds <= 0) {
            window.CallbookInet.Cancel();
            Common::DebugLog(QStringLiteral("CallbookAccess.HandleCallbookTimeout"));
            s.transfer.FailureText = QStringLiteral("timeout");
            s.transfer.Completed = true;
            return;
        }
        window.TimeoutTimer.setInterval(s.tickMs);
        window.TimeoutTimer.setEnabled(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.HandleCallbookTimeout"));
        s.transfer.FailureText = Common::ErrorDescription(e);
        s.transfer.Completed = true;
    }
}

} // namespace CallbookAccess
