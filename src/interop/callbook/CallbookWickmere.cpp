// Callbook lookups through the QSL-route sibling: the request, the wait for
// its tagged answer, the answer's reading and the pacing of lookups.
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/callbook/CallbookState.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/siblings/SiblingCommands.h"
#include "platform/core/OleDate.h"
#include "platform/dde/Link.h"
#include "platform/forms/EventLoop.h"
#include "logdb/links/CurrentQSOLink.h"
#include "platform/ui/Dialogs.h"
#include "reference/subdivisions/StateNames.h"
#include "reports/LogReportAbort.h"

#include <QThread>
#include <cmath>

namespace CallbookAccess {

using detail::state;

namespace {

// Gets a callsign's callbook entry from the sibling program over DDE and turns the tagged answer
// into a CallbookRecord. InternetLookup clears the answer control and sends the request through
// requestAnswer, starts a timer, then pumps events until the control holds text or the abort flag
// in the shared state is raised. The answer is then split into tags, checked against the callsign
// asked for and copied into the record. SleepForQRZPacing is a separate step that keeps lookups
// following closely on one another from running too fast.
const QString kSiblingTopic = QStringLiteral("Wickmere|DDEServer");

// Asks the sibling for the callsign's entry and for the current value of
// its answer item (linked when the sibling came up; linked here when not).
bool requestAnswer(const QString& call) {
    DDEClient& window = ddeClient();
    // Emptied before the request goes out, because the waiting loop takes any text in this control
    // as the answer, even one left from the previous callsign.
    window.WickmereCallbookResult.setText(QString());
    if (!DDEClientModule::RequestCallbookInfo(QStringLiteral("QRZ"), call))
        return false;
    try {
        platform::dde::Link& link = window.WickmereCallbookResult.link();
        // A link that already points at the answer item is reused. Otherwise its mode goes to 0
        // while topic and item change, and back to 1 once both are set.
        if (link.topic() != kSiblingTopic || link.item() != u"CallbookResult" || link.mode() != 1) {
            link.setMode(0);
            link.setTopic(kSiblingTopic);
            link.setItem(QStringLiteral("CallbookResult"));
            link.setMode(1);
        }
        link.request();
        return true;
    } catch (const std::exception& e) {
        Common::DebugLog(QStringLiteral("CallbookAccess.InternetLookup: request failed, ") + Common::ErrorDescription(e));
        // The caller reports a failed link just like a missing connection, as error 21; the real
        // cause is found only in the debug log.
        return false;
    }
}

// Works on a copy of the record, so the callsign already filled in is kept beside the error.
CallbookRecord notConnected(CallbookRecord r) {
    r.ErrorNumber = 21;
    r.ErrorText = QStringLiteral("Not connected to Wickmere");
    Common::DebugLog(QStringLiteral("CallbookAccess.InternetLookup: ") + r.ErrorText);
    return r;
}

} // namespace

// Only raises the flag; the waiting loop does the clean-up and reports the failure when it next
// looks.
void AbortInternetLookup() { state().internetLookupAborted = true; }

CallbookRecord InternetLookup(const QString& callsign) {
    detail::State& s = state();
    DDEClient& window = ddeClient();
    CallbookRecord r;
    try {
        Common::DebugLog(QStringLiteral("CallbookAccess.InternetLookup: ") + callsign);
        // The sibling is asked for the shortened callsign, "K1ABC" for "K1ABC/4", and the record
        // carries that form too. The "not found" text below still names the callsign as it was
        // passed in.
        const QString c = WithoutCallAreaSuffix(callsign);
        r.Callsign = c;
        if (c.isEmpty())
            return r;
        if (c.size() > 15) {
            r.ErrorNumber = -6;
            r.ErrorText = QStringLiteral("Callsign too long");
            Common::DebugLog(QStringLiteral("CallbookAccess.InternetLookup: ") + r.ErrorText);
            return r;
        }
        if (!DDEClientModule::ServerConnected(DDEClientModule::kWickmere) || !requestAnswer(c))
            return notConnected(r);

        // Clears an abort left from an earlier lookup, which would otherwise end this one in its
        // first round.
        s.internetLookupAborted = false;
        const QString timeoutText = Options::QRZTimeout();
        bool ok = false;
        // The conversion serves only the message below: a text that is no 16-bit number is shown
        // there as 30 seconds.
        timeoutText.trimmed().toShort(&ok);
        window.StartInternetCallbookTimer(s.tickMs);
        QString answer;
        for (;;) {
            // The answer is looked at before the abort flag, so one that arrives in the same round
            // as the time-out still counts.
            answer = window.WickmereCallbookResult.text();
            if (!answer.isEmpty())
                break;
            if (s.internetLookupAborted) {
                window.InternetCallbookTimer.setEnabled(false);
                const QString name = Name(0);
                const QString within = QStringLiteral(" did not respond within the ") +
                                       (ok ? timeoutText : QStringLiteral("30")) +
                                       QStringLiteral(" seconds specified on the Configuration window's Callbook tab");
                // An unattended lookup never takes the box, even while a log report is running,
                // since nobody may be there to answer it.
                if (s.origin != LookupOrigin::Unattended && Link<CurrentQSOLink>::current().LogReportInProgress()) {
                    // During a log report the operator may stop the report here.
                    if (platform::Dialogs::current().msgBox(QStringLiteral("the '") + name + QStringLiteral("' lookup") + within,
                                                            platform::vbOKCancel) == platform::vbCancel)
                        CorvelModule::SetAbortLogReport();
                } else {
                    detail::TellFailure(QStringLiteral("the '") + name + QStringLiteral("' callbook lookup") + within);
                }
                Common::DebugLog(QStringLiteral("CallbookAccess.InternetLookup: ") + name + QStringLiteral(" lookup aborted"));
                // No answer is a failure, not an entry without data.
                r.ErrorNumber = 21;
                r.ErrorText = QStringLiteral("timeout");
                return r;
            }
            // At most 50 ms a round, whatever the web slice is, so an answer is picked up quickly;
            // a smaller slice is kept.
            platform::forms::doEventsWait(qMin(s.waitSliceMs, 50));
        }
        window.InternetCallbookTimer.setEnabled(false);
        Common::DebugLog(QStringLiteral("   Result = ") + answer);

        // Tag-value pairs: a value runs to the next "<".
        QHash<QString, QString> values;
        bool found = false, notLoggedIn = false, busy = false;
        QString otherCallsign;
        // The added "<" closes the last value. In "<name>Ann<grid>FN20<" the value of grid ends at
        // the sentinel, so the search for the next "<" always succeeds, and the loop stops when
        // only the sentinel is left.
        const QString text = answer + QLatin1Char('<');
        static const QStringList dataTags = {QStringLiteral("name"),   QStringLiteral("addr1"),    QStringLiteral("addr2"),
                                             QStringLiteral("state"),  QStringLiteral("province"), QStringLiteral("county"),
                                             QStringLiteral("country"), QStringLiteral("geoloc"),  QStringLiteral("grid"),
                                             QStringLiteral("lat"),    QStringLiteral("lon"),      QStringLiteral("qsl mgr"),
                                             QStringLiteral("birthdate"), QStringLiteral("cq"),    QStringLiteral("itu"),
                                             QStringLiteral("url"),    QStringLiteral("email")};
        qsizetype at = text.indexOf(QLatin1Char('<'));
        while (at >= 0 && at + 1 < text.size()) {
            const qsizetype gt = text.indexOf(QLatin1Char('>'), at);
            if (gt < 0)
                break;
            const qsizetype next = text.indexOf(QLatin1Char('<'), gt);
            const QString tag = text.mid(at + 1, gt - at - 1).toLower();
            const QString value = text.mid(gt + 1, next - gt - 1);
            // A known tag counts as found even when its value is empty; unknown tags are passed
            // over.
            if (dataTags.contains(tag)) {
                values.insert(tag, value);
                found = true;
            } else if (tag == u"wkstatus") {
                if (value.toLower() == u"qrznotloggedin") {
                    r.ErrorNumber = -9;
                    r.ErrorText = QStringLiteral("Wickmere not logged in to QRZ.com");
                    notLoggedIn = true;
                } else if (value.compare(u"CallbookLookupInProgress", Qt::CaseInsensitive) == 0) {
                    r.ErrorNumber = -8;
                    r.ErrorText = QStringLiteral("Wickmere is busy completing a callbook lookup");
                    busy = true;
                }
            } else if (tag == u"callsign" && value.toLower() != c.toLower()) {
                found = false;
                otherCallsign = value;
            }
            at = next;
        }
        if (!found) {
            // A status error set while reading stands. Otherwise a differing callsign gives -5,
            // and an answer with neither gives 1101.
            if (!notLoggedIn && !busy) {
                if (!otherCallsign.isEmpty()) {
                    r.ErrorNumber = -5;
                    r.ErrorText = QStringLiteral("Callbook returned results for ") + otherCallsign +
                                  QStringLiteral(" instead of ") + c;
                    Common::DebugLog(QStringLiteral("CallbookAccess.InternetLookup: ") + r.ErrorText);
                } else {
                    r.ErrorNumber = 1101;
                    r.ErrorText = QStringLiteral("Callsign ") + callsign + QStringLiteral(" not found");
                }
            }
            Common::DebugLog(QStringLiteral("CallbookAccess.InternetLookup: no info found"));
            return r;
        }
        // A status tag may have set an error although data came with it; the data wins.
        r.ErrorNumber = 0;
        r.ErrorText.clear();
        const QString country = values.value(QStringLiteral("country"));
        const QString addr2 = values.value(QStringLiteral("addr2"));
        const QString lowerCountry = country.toLower();
        r.QTH = ExtractCity(addr2);
        // The state has a tag of its own, but a Canadian province is cut from the address line:
        // "Ottawa, ON K1A 0B1" gives "ON". Other countries get neither.
        if (lowerCountry == u"usa" || lowerCountry == u"united states") {
            r.State = CorvelModule::StateAbbreviation(values.value(QStringLiteral("state")));
            r.County = values.value(QStringLiteral("county"));
        } else if (lowerCountry == u"canada") {
            r.Province = ExtractProvince(addr2);
        }
        r.Callsign = c;
        r.Street = r.QTH;
        QString name = values.value(QStringLiteral("name"));
        // This also trims name and leaves one blank at its end, and that changed text opens the
        // address below.
        r.FirstName = ExtractFirstName(name);

        bool keep = true;
        // Decides by the position's origin whether to use it. USER and GRID are kept, GEOCODE,
        // ZIP, STATE and DXCC only while the option to ignore them is off, and anything else, an
        // empty origin included, is dropped. When the origin is not known to be delivered, the
        // position is kept.
        if (QRZGeolocKnown()) {
            r.Geoloc = values.value(QStringLiteral("geoloc"));
            const QString geoloc = r.Geoloc.toUpper();
            if (geoloc == u"USER" || geoloc == u"GRID")
                keep = true;
            else if (geoloc == u"GEOCODE" || geoloc == u"ZIP" || geoloc == u"STATE" || geoloc == u"DXCC")
                keep = !Options::IgnoreQRZGeocodeCheck();
            else
                keep = false;
        }
        if (keep) {
            r.Latitude = LocaleInfo::ConvertLocaleNumericString(values.value(QStringLiteral("lat")));
            r.Longitude = LocaleInfo::ConvertLocaleNumericString(values.value(QStringLiteral("lon")));
            r.Grid = values.value(QStringLiteral("grid"));
        }
        // Without a delivered grid square one is worked out from the position; a result longer
        // than six characters is discarded.
        if (r.Grid.trimmed().isEmpty()) {
            const QString grid = CBGrid(r.Latitude, r.Longitude);
            r.Grid = grid.size() > 6 ? QString() : grid;
        }
        r.QSLVia = values.value(QStringLiteral("qsl mgr"));
        r.Extra21 = values.value(QStringLiteral("birthdate"));
        r.Country = country;
        const QString crlf = QStringLiteral("\r\n");
        r.Address = name + crlf;
        // Blank lines are left out, so an empty addr1 leaves no gap between the name and addr2.
        // Each line written ends in a line break, the last one too.
        for (const QString& line : {values.value(QStringLiteral("addr1")), addr2, country})
            if (!line.trimmed().isEmpty())
                r.Address += line + crlf;
        r.CQ = values.value(QStringLiteral("cq"));
        r.ITU = values.value(QStringLiteral("itu"));
        r.Web = values.value(QStringLiteral("url"));
        r.Email = values.value(QStringLiteral("email"));
        Common::DebugLog(QStringLiteral("CallbookAccess.InternetLookup: succeeded"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.InternetLookup"));
        // The exception may have come during the wait, with the timer still running.
        window.InternetCallbookTimer.setEnabled(false);
        // The same number as for a reply about another callsign; only the text tells the two
        // apart.
        r.ErrorNumber = -5;
        r.ErrorText = QStringLiteral("Program error: ") + Common::ErrorDescription(e);
    }
    return r;
}

void SleepForQRZPacing() {
    detail::State& s = state();
    try {
        const double now = UTC::CurrentTime();
        const double previous = s.lastSiblingLookupTime;
        s.lastSiblingLookupTime = now;
        // The first call has nothing to measure from, so it just records its time.
        if (!s.siblingLookupTimeValid) {
            s.siblingLookupTimeValid = true;
            return;
        }
        const platform::ole::DateParts a = platform::ole::toParts(previous);
        const platform::ole::DateParts b = platform::ole::toParts(now);
        // Counts clock hours across midnight: from 23:59 on day 45000 to 00:01 on day 45001 it is
        // 45001 * 24 + 0 - (45000 * 24 + 23) = 1, so such a pair still reaches the check in
        // seconds.
        const qint64 hours = static_cast<qint64>(std::floor(now)) * 24 + b.hour -
                             (static_cast<qint64>(std::floor(previous)) * 24 + a.hour);
        if (hours > 1)
            return;
        const qint64 seconds = std::llround((now - previous) * 86400.0);
        // Times are in days, hence the factor 86400. A gap of 1.4 seconds rounds to 1 and gives a
        // pause of 3000 ms; four seconds or more, or a clock set back, give none.
        if (seconds >= 0 && seconds < 4) {
            const int pause = static_cast<int>(4000 - 1000 * seconds);
            if (s.sleeper)
                s.sleeper(pause);
            else
                QThread::msleep(static_cast<unsigned long>(pause));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.SleepForQRZPacing"));
    }
}

// Passing an empty function brings the real sleep back.
void SetSleeper(std::function<void(int milliseconds)> sleeper) { state().sleeper = std::move(sleeper); }

} // namespace CallbookAccess
