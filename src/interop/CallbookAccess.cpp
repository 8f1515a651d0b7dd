/*
 * Keeps the chosen callbooks for the run and answers callsign lookups through a source function
 * installed from outside. SetCallbook picks the primary source and SetLookupSource supplies the
 * function; until both have been given usable values, Lookup returns a record with error -5. Other
 * functions turn decimal-degree texts into positions and pause callers that query the sibling in
 * quick succession. All of them share one file-level state object. Lookup, CBPosition and the
 * pacing catch standard exceptions, report them and still return normally.
 */
#include "interop/CallbookAccess.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "platform/core/OleDate.h"
#include "platform/forms/DefaultInstance.h"

#include <QThread>
#include <cmath>

namespace {

// The callbooks chosen and the pacing of the sibling's lookups, for the run.
struct CallbookAccessState {
    qint16 secondaryCallbook = -1;
    qint16 primaryCallbook = -1;
    std::function<CallbookAccess::CallbookRecord(qint16, const QString&)> lookupSource;
    std::function<void(int)> sleeper;
    // A day count whose fraction is the time of day. It means nothing until siblingLookupTimeValid
    // is true.
    double lastSiblingLookupTime = 0;
    bool siblingLookupTimeValid = false;
};
CallbookAccessState callbookAccess;

} // namespace

Callbook::Callbook() : Form(QStringLiteral("Callbook")) { setCaption(QStringLiteral("Callbook")); }

Callbook& callbook() { return platform::forms::defaultInstance<Callbook>(); }

namespace CallbookAccess {

void Initialize() {
    try {
        callbookAccess.secondaryCallbook =
            Common::GetIntegerSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                      QStringLiteral("SecondaryCallbook"), QStringLiteral("-1"));
        Callbook& window = callbook();
        window.load();
        window.TimeoutTimer.setEnabled(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.Initialize"));
    }
}

qint16 GetSecondaryCallbook() { return callbookAccess.secondaryCallbook; }

// Stores the code unchecked; Lookup refuses the codes it cannot pass on.
void SetCallbook(qint16 kind) {
    callbookAccess.primaryCallbook = kind;
    Common::DebugLog(QStringLiteral("CallbookAccess.SetCallbook: ") + QString::number(kind));
}

qint16 GetPrimaryCallbook() { return callbookAccess.primaryCallbook; }

bool GetCallbookEnabled() { return callbookAccess.primaryCallbook != -1 && callbookAccess.primaryCallbook != 5; }

// Codes -1 and 5 have no case and share the empty default with unknown codes, which is how
// GetSelectedCallbookName arrives at "none".
QString Name(qint16 kind) {
    switch (kind) {
    case 0: return QStringLiteral("QRZ.com via Wickmere");
    case 1: return QStringLiteral("RAC");
    case 2: return QStringLiteral("HamCall");
    case 3: return QStringLiteral("QRZ");
    case 4: return QStringLiteral("QRZ.com Subscription");
    case 6: return QStringLiteral("HamCall Online");
    case 7: return QStringLiteral("HamQTH");
    default: return QString();
    }
}

QString GetSelectedCallbookName() {
    const QString name = Name(callbookAccess.primaryCallbook);
    return name.isEmpty() ? QStringLiteral("none") : name;
}

CallbookRecord Lookup(const QString& callsign) {
    CallbookRecord record;
    try {
        Common::DebugLog(QStringLiteral("CallbookAccess.Lookup: ") + callsign);
        const qint16 kind = callbookAccess.primaryCallbook;
        // GetCallbookEnabled rules out only -1 and 5, so the range test is what keeps a code such
        // as 9 or -2 from reaching the source.
        if (callbookAccess.lookupSource && GetCallbookEnabled() && kind >= 0 && kind <= 7) {
            record = callbookAccess.lookupSource(kind, callsign);
        } else {
            record.ErrorNumber = -5;
            record.ErrorText = QStringLiteral("the selected callbook is not installed");
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.Lookup"));
        // A fresh record, so that only the two error fields below differ from the defaults.
        record = CallbookRecord();
        record.ErrorNumber = -1;
        record.ErrorText = Common::ErrorDescription(e);
    }
    return record;
}

// An empty function uninstalls the source, and Lookup then answers -5 again.
void SetLookupSource(std::function<CallbookRecord(qint16 kind, const QString& callsign)> source) {
    callbookAccess.lookupSource = std::move(source);
}

LatLonModule::Location CBPosition(const QString& latitude, const QString& longitude) {
    LatLonModule::Location where;
    try {
        bool latOk = false, lonOk = false;
        const double lat = latitude.trimmed().toDouble(&latOk);
        const double lon = longitude.trimmed().toDouble(&lonOk);
        // Both texts must parse, since half a position is of no use; exactly 90 and 180 are still
        // accepted. For example "45.5" and "-73.25" pass and give angles built from -45.5 and
        // -73.25, as only the latitude changes its sign.
        if (!latOk || !lonOk || std::fabs(lat) > 90.0 || std::fabs(lon) > 180.0) {
            Common::DebugLog(QStringLiteral("CallbookAccess.CBPosition: invalid position, Latitude = ") + latitude +
                             QStringLiteral(", Longitude = ") + longitude);
            return where;
        }
        // Decimal latitudes are North positive; the angle's sign is -1 for North.
        where.Latitude = LatLonModule::FromDecimal(-lat);
        where.Longitude = LatLonModule::FromDecimal(lon);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.CBPosition"));
        where = LatLonModule::Location();
    }
    return where;
}

void SleepForQRZPacing() {
    try {
        const double now = UTC::CurrentTime();
        const double previous = callbookAccess.lastSiblingLookupTime;
        callbookAccess.lastSiblingLookupTime = now;
        // The first call has no earlier time to measure against, so it only records its own and
        // returns.
        if (!callbookAccess.siblingLookupTimeValid) {
            callbookAccess.siblingLookupTimeValid = true;
            return;
        }
        const platform::ole::DateParts a = platform::ole::toParts(previous);
        const platform::ole::DateParts b = platform::ole::toParts(now);
        // Counts clock-hour boundaries, not elapsed hours: 10:59:59 to 11:00:01 gives 1 although
        // two seconds passed. One boundary must therefore still go on to the seconds test below,
        // and only a larger count ends here.
        const qint64 hours = static_cast<qint64>(std::floor(now)) * 24 + b.hour -
                             (static_cast<qint64>(std::floor(previous)) * 24 + a.hour);
        if (hours > 1)
            return;
        const qint64 seconds = std::llround((now - previous) * 86400.0);
        // A negative difference, as after the clock was set back, gives no pause. A difference of
        // 1 second gives 4000 - 1000 = 3000 ms.
        if (seconds >= 0 && seconds < 4) {
            const int pause = static_cast<int>(4000 - 1000 * seconds);
            if (callbookAccess.sleeper)
                callbookAccess.sleeper(pause);
            else
                QThread::msleep(static_cast<unsigned long>(pause));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.SleepForQRZPacing"));
    }
}

// An empty function brings back the sleep of the calling thread.
void SetSleeper(std::function<void(int milliseconds)> s) { callbookAccess.sleeper = std::move(s); }

// Replaces the whole state object, so a field added to it later is reset here too.
void ResetCallbookAccessState() { callbookAccess = CallbookAccessState(); }

} // namespace CallbookAccess
