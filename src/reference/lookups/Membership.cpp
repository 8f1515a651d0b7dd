/*
 * Answers whether a station uses LoTW or eQSL and when it last uploaded to LoTW, by looking its
 * callsign up in the membership databases. FindLotWStation fetches the facts and LotWAnswer judges
 * them against the user's maximum upload age, so the rule can be applied without another lookup.
 * The text-returning lookups report an exception and return an empty text, which a caller cannot
 * tell from "not a member"; the two LotW helpers let exceptions through.
 */
#include "reference/lookups/Membership.h"

#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "common/ProcedureScope.h"
#include "platform/core/OleDate.h"
#include "reference/lookups/MembershipDatabases.h"

#include <cmath>
#include <stdexcept>

namespace CorvelModule {

namespace {

// The whole number of months at the start of the text; 0 when it does not
// start with a digit. More than 32767 is an error.
int maxUploadAgeMonths(const QString& text) {
    // Only leading digits count: "12 months" gives 12, while "x12" and an empty text give 0, which
    // LotWAnswer takes as no limit.
    qsizetype digits = 0;
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    if (digits == 0)
        return 0;
    bool ok = false;
    const qlonglong months = text.left(digits).toLongLong(&ok);
    // Also reached when there are too many digits for a 64-bit number, as ok is then false.
    if (!ok || months > 32767)
        throw std::overflow_error("maximum LoTW upload age out of range: " + text.toStdString());
    return static_cast<int>(months);
}

// A date item or a date's text; false when empty.
bool dateOf(const dao::Value& v, double& date) {
    if (v.isNull())
        return false;
    // A text is tried in the platform's own date form first and in the user's locale second. One
    // that neither can read gives false, the same as an empty one.
    if (const QString* text = v.textPtr())
        return !text->trimmed().isEmpty() &&
               (platform::ole::parse(text->trimmed(), date) || Common::LocaleTextToDate(*text, date));
    // A value that is not text is taken as the number of days of an OLE date.
    date = v.toDouble();
    return true;
}

} // namespace

LotWStation FindLotWStation(const QString& callsign) {
    LotWStation station;
    if (!LotWDatabaseOpen())
        return station;
    // Reached only with the database open; a closed one gives the same unlisted station as an
    // unknown callsign.
    dao::Recordset members = GetLotWRecordset();
    members.seek(QStringLiteral("="), dao::Value(callsign));
    if (members.noMatch())
        return station;
    station.listed = true;
    // A listed station without a readable date keeps uploaded false, and lastUpload must then not
    // be relied on.
    station.uploaded = dateOf(members.value(QStringLiteral("LastUpload")), station.lastUpload);
    return station;
}

QString LotWAnswer(const LotWStation& station, const QString& qsoDate) {
    if (!station.listed)
        return QString();
    const int maxAge = maxUploadAgeMonths(Options::MaxLotWUploadAge());
    // With no age limit, or no date to judge by, being listed is enough.
    if (maxAge == 0 || !station.uploaded)
        return QStringLiteral("Y");
    const platform::ole::DateParts now = platform::ole::toParts(UTC::CurrentTime());
    const platform::ole::DateParts then = platform::ole::toParts(station.lastUpload);
    // Counts calendar months, ignoring the day: an upload on 31 January seen on 1 March is two
    // months old, so it fails a limit of 1. The 12 * year term carries the count across a new
    // year.
    if ((12 * now.year + now.month) - (12 * then.year + then.month) <= maxAge)
        return QStringLiteral("Y");
    // Too old: a station that uploaded after the QSO still counts.
    double qso = 0;
    // The difference in days times 1440 gives minutes, and the upload must be at least one whole
    // minute later: 90 seconds gives 1 and counts, 30 seconds gives 0 and does not. The 1e-9
    // absorbs tiny rounding errors just below a whole minute. An empty or unreadable QSO date
    // leaves the answer empty.
    if (!qsoDate.isEmpty() && (platform::ole::parse(qsoDate, qso) || Common::LocaleTextToDate(qsoDate, qso)) &&
        std::floor((station.lastUpload - qso) * 1440.0 + 1e-9) > 0)
        return QStringLiteral("Y");
    return QString();
}

QString QSLsViaLotW(const QString& callsign, const QString& qsoDate) {
    Common::ProcedureScope scope("CorvelModule");
    try {
        // (The texts are built only when they are written.)
        const bool debug = Common::GetDebug();
        if (debug)
            Common::DebugLog(QStringLiteral("CorvelModule.QSLsViaLotW, theCallsign = ") + callsign);
        // An exception from the lookup or from an out-of-range age setting ends in the catch
        // below.
        const QString result = LotWAnswer(FindLotWStation(callsign), qsoDate);
        if (debug)
            Common::DebugLog(QStringLiteral("CorvelModule.QSLsViaLotW, result = ") + result);
        return result;
    } catch (const std::exception& e) {
        scope.report(e);
        return QString();
    }
}

QString QSLsViaeQSL(const QString& callsign) {
    Common::ProcedureScope scope("CorvelModule");
    try {
        const bool debug = Common::GetDebug();
        if (debug)
            Common::DebugLog(QStringLiteral("CorvelModule.QSLsViaeQSL, NewCallsign = ") + callsign);
        QString result;
        // Being listed is all that counts here; no upload date or age is looked at. A closed
        // database gives the same empty answer as an unknown callsign.
        if (eQSLDatabaseOpen()) {
            dao::Recordset members = GeteQSLRecordset();
            members.seek(QStringLiteral("="), dao::Value(callsign));
            if (!members.noMatch())
                result = QStringLiteral("A");
        }
        if (debug)
            Common::DebugLog(QStringLiteral("CorvelModule.QSLsViaeQSL, result = ") + result);
        return result;
    } catch (const std::exception& e) {
        scope.report(e);
        return QString();
    }
}

QString LastLotWUploadLotW(const QString& callsign) {
    Common::ProcedureScope scope("CorvelModule");
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.LastLotWUploadLotW, theCallsign = ") + callsign);
        QString lastUpload;
        if (LotWDatabaseOpen()) {
            dao::Recordset members = GetLotWRecordset();
            members.seek(QStringLiteral("="), dao::Value(callsign));
            if (!members.noMatch()) {
                // A member without an upload date has no text to give; the
                // date is given in the user's general date form.
                const dao::Value uploaded = members.value(QStringLiteral("LastUpload"));
                double date = 0;
                // The exception goes no further than the catch below: it is reported and the
                // caller gets an empty text, as for an unlisted callsign, for which nothing is
                // reported.
                if (!dateOf(uploaded, date))
                    throw std::runtime_error("LastUpload of " + callsign.toStdString() + " is empty");
                lastUpload = Common::GeneralDateTimeText(date);
            }
        }
        Common::DebugLog(QStringLiteral("CorvelModule.LastLotWUploadLotW, result = ") + lastUpload);
        return lastUpload;
    } catch (const std::exception& e) {
        scope.report(e);
        return QString();
    }
}

} // namespace CorvelModule
