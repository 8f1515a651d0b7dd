/*
 * Checks one QSO's end date, its bands against its frequencies, and its grid against its latitude
 * and longitude. CheckUpdatedQSO runs these checks in a fixed order. A contradiction goes to
 * MarkQSOBroken, which sets BROKEN and saves; a location that can be derived goes to repair, which
 * runs an update routine and saves. Each save closes over saveQuietly, and the next change opens
 * an edit again if none is open. The state number tells the debug log and the caller which step
 * was reached.
 */
#include "awards/dxcc/ProgressUpdateChecks.h"

#include "awards/recompute/RecomputeActions.h"
#include "awards/kit/SiblingProgressLink.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/LocaleText.h"
#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSORowStore.h"
#include "reference/BandTable.h"
#include "reference/locations/Geography.h"
#include "reference/ItemAccess.h"
#include "reference/locations/VectorRecords.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

const QString kDebugPrefix = QStringLiteral("CorvelModule.UpdateProgress: ");

// A plain decimal ("14.0251", "-3", no blanks, sign only before) read at
// once: a stored frequency has this form, and reading it so gives the same
// number as the general reading, without its cost on every QSO of a recompute.
bool plainDecimal(const QString& text, double& value) {
    // A text longer than this buffer is refused here and left to the general reading in numberOf.
    char ascii[32];
    const qsizetype n = text.size();
    if (n == 0 || n > qsizetype(sizeof ascii))
        return false;
    qsizetype i = 0, digitsBefore = 0, digitsAfter = 0;
    bool point = false;
    // The form is checked by hand because from_chars alone would also take "1e3", "inf" or ".5".
    // Refusing everything but ASCII digits, point and minus also makes the narrowing to char
    // lossless.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            ++(point ? digitsAfter : digitsBefore);
        else if (u == u'.' && !point && digitsBefore > 0)
            point = true;
        else if (!(u == u'-' && i == 0))
            return false;
        ascii[i++] = static_cast<char>(u);
    }
    // Refuses "-" and "5."; "-3.5" passes with one digit on each side of the point.
    if (digitsBefore == 0 || (point && digitsAfter == 0))
        return false;
    const auto read = std::from_chars(ascii, ascii + n, value);
    return read.ec == std::errc() && read.ptr == ascii + n;
}

// A frequency item as a number: the stored form, else the operator's; 0.
double numberOf(const QString& text) {
    if (double value = 0; plainDecimal(text, value))
        return value;
    bool ok = false;
    double value = text.trimmed().toDouble(&ok);
    if (ok)
        return value;
    if (!Common::LocaleTextToNumber(text.trimmed(), value))
        return 0;
    return value;
}

// A frequency item of the QSO as numberOf reads its text. A stored number
// is written with 15 significant digits: that text is made and read here
// without a QString (every QSO an import stores is checked so). A number
// whose 16th digit is a 5 may lie half-way between two texts, which the two
// writers round apart (to the even digit here, upwards there): it goes the
// long way. A number whose shortest exact text has at most 15 significant
// digits (a frequency as typed or imported) is that text: read back, it is
// the number itself.
double frequencyOf(const dao::Recordset& qsos, int item) {
    const dao::Value v = CorvelModule::GetQSOValue(qsos, item);
    // Nulls, texts and non-finite numbers skip the shortcut and are read through numberOf.
    if (v.type() == dao::Value::Type::Double && std::isfinite(v.toDouble())) {
        const double d = v.toDouble();
        char shortest[40];
        if (const auto written = std::to_chars(shortest, shortest + sizeof shortest, d, std::chars_format::scientific);
            written.ec == std::errc()) {
            int significant = 0;
            // Stops at the 'e' so that exponent digits are not counted: 14.0251 is written
            // "1.40251e+01" and has 6 significant digits.
            for (const char* c = shortest; c != written.ptr && *c != 'e'; ++c)
                significant += *c >= '0' && *c <= '9';
            if (significant <= 15)
                return d;
        }
        char digits[40];
        // Precision 15 in scientific form means one digit before the point and 15 after, so the
        // character before the 'e' is the 16th significant digit.
        const auto sixteen = std::to_chars(digits, digits + sizeof digits, d, std::chars_format::scientific, 15);
        const char* exponent = std::find(digits, sixteen.ptr, 'e');
        if (sixteen.ec == std::errc() && exponent != digits && exponent != sixteen.ptr && exponent[-1] != '5') {
            char text[40];
            // In general form the precision counts all significant digits. For example, 0.1 + 0.2
            // needs 17 digits in its shortest form, has 0 as its 16th, is written here as "0.3"
            // and is read back as 0.3.
            const auto written = std::to_chars(text, text + sizeof text, d, std::chars_format::general, 15);
            double back = 0;
            if (written.ec == std::errc() && std::from_chars(text, written.ptr, back).ec == std::errc())
                return back;
        }
    }
    return numberOf(v.toString());
}

// Saves the row with spot-collector notices suppressed.
void saveQuietly(dao::Recordset& qsos) {
    SiblingProgressLink& siblings = Link<SiblingProgressLink>::current();
    siblings.IgnorePLUpdate(true);
    CorvelModule::UpdateQSORecordset(qsos);
    siblings.IgnorePLUpdate(false);
}

// Runs one of the location update routines inside an edit, saves, and reports the action only
// after the save. An edit that is already open is kept, not restarted. The debug prefix is added
// here, whereas MarkQSOBroken expects it in its debugText.
void repair(dao::Recordset& qsos, void (*routine)(dao::Recordset&), const QString& debugText, int state,
            const QString& reportText) {
    if (qsos.editMode() == dao::EditMode::None)
        qsos.edit();
    Common::DebugLog(kDebugPrefix + debugText + QString::number(state));
    routine(qsos);
    saveQuietly(qsos);
    CorvelModule::ReportRecomputeAction(reportText, qsos);
}

} // namespace

namespace CorvelModule {

void SaveQSOQuietly(dao::Recordset& qsos) { saveQuietly(qsos); }

// Sets the flag and saves at once, so each failed check writes the record separately. An empty
// reportText marks the record without reporting an action; state serves only the debug text.
void MarkQSOBroken(dao::Recordset& qsos, const QString& debugText, int state, const QString& reportText) {
    if (qsos.editMode() == dao::EditMode::None)
        qsos.edit();
    qsos.setValue(QStringLiteral("BROKEN"), QStringLiteral("Y"));
    Common::DebugLog(debugText + QString::number(state));
    saveQuietly(qsos);
    if (!reportText.isEmpty())
        ReportRecomputeAction(reportText, qsos);
}

// The band must arrive in upper case, since it is compared with an upper-cased band name. Checks
// do not stop at the first failure: a QSO with a wrong end date and no band is marked and reported
// twice. On return, state holds the number of the last step reached in the location check.
void CheckUpdatedQSO(dao::Recordset& qsos, double begin, const QString& band, bool wasBroken, int& state) {
    bool marked = false;
    auto broken = [&](int at, const QString& debugText, const QString& reportText) {
        state = at;
        MarkQSOBroken(qsos, kDebugPrefix + debugText, at, reportText);
        marked = true;
    };
    const QString saving = QStringLiteral("saving broken record, state = ");

    // A missing or unreadable end counts as equal to begin and so passes the date check; the reset
    // discards whatever the failed reading left in end.
    double end = begin;
    if (!Common::LocaleTextToDate(GetQSOField(qsos, Item::QSO_End).trimmed(), end))
        end = begin;
    state = 12;
    if (begin > end)
        broken(13, saving, QStringLiteral("Broken: begin date is after end date"));

    state = 15;
    if (band.isEmpty()) {
        broken(16, saving, QStringLiteral("Broken: no band specified"));
    } else {
        state = 17;
        // A frequency of 0, missing or unreadable, is not held against the band.
        const double freq = frequencyOf(qsos, Item::Freq);
        if (freq > 0 && GetBandNameForFreq(freq).toUpper() != band)
            broken(18, saving, QStringLiteral("Broken: TX frequency doesn't match TX band"));
    }

    state = 19;
    const QString bandRx = GetQSOField(qsos, Item::BAND_RX).toUpper();
    // Unlike the TX band, an empty RX band is no error, and its frequency is then not looked at.
    if (!bandRx.isEmpty()) {
        const double freqRx = frequencyOf(qsos, Item::FREQ_RX);
        if (freqRx > 0 && GetBandNameForFreq(freqRx).toUpper() != bandRx)
            broken(20, saving, QStringLiteral("Broken: RX frequency doesn't match RX band"));
    }

    state = 21;
    const QString grid = GetQSOField(qsos, Item::GRIDSQUARE).trimmed();
    const QString lat = GetQSOField(qsos, Item::LAT).trimmed();
    const QString lon = GetQSOField(qsos, Item::LON).trimmed();
    // Latitude and longitude count only as a pair. With an empty grid and a latitude alone,
    // nothing is repaired or marked and state stays 22; with a valid grid, the same lone latitude
    // leads to both being worked out from the grid.
    const bool bothPresent = !lat.isEmpty() && !lon.isEmpty();
    const bool bothValid = bothPresent && LatLonModule::ValidLatitude(lat) && LatLonModule::ValidLongitude(lon);
    if (grid.isEmpty()) {
        state = 22;
        if (bothPresent && bothValid) {
            state = 24;
            repair(qsos, UpdateVectorRecordFieldsFromLatLon, QStringLiteral("computing grid, state = "), state,
                   QStringLiteral("Action: computed missing grid from latitude and longitude"));
        } else if (bothPresent) {
            broken(25, QStringLiteral("saving broken record (invalid lat/lon), state = "),
                   QStringLiteral("Broken: invalid latitude or longitude"));
        }
    } else if (DXGridModule::IsGridSquare(grid)) {
        if (!bothPresent) {
            state = 28;
            repair(qsos, UpdateVectorRecordFieldsFromGrid,
                   QStringLiteral("computing missing latitude and longitude, state = "), state,
                   QStringLiteral("Action: computed missing latitude or longitude from grid"));
        } else if (!bothValid) {
            // A valid grid takes precedence over coordinates that fail validation, so the record
            // is repaired instead of marked.
            state = 29;
            repair(qsos, UpdateVectorRecordFieldsFromGrid,
                   QStringLiteral("replacing invalid latitude and longitude, state = "), state,
                   QStringLiteral("Action: replaced invalid latitude or longitude from grid"));
        } else {
            state = 27;
        }
    } else if (bothPresent && bothValid) {
        // Here the roles are reversed: the grid is unusable, and the valid coordinates supply a
        // new one.
        state = 31;
        repair(qsos, UpdateVectorRecordFieldsFromLatLon, QStringLiteral("replacing invalid grid, state = "), state,
               QStringLiteral("Action: replaced invalid grid from latitude and longitude"));
    } else if (bothPresent) {
        broken(32, QStringLiteral("saving broken record (invalid grid, latitude, longitude), state = "),
               QStringLiteral("Broken: invalid gridsquare, latitude, longitude"));
    } else {
        broken(33, QStringLiteral("saving broken record (invalid grid), state = "),
               QStringLiteral("Broken: invalid gridsquare"));
    }

    // Removes a leftover mark only when no check failed in this call and the caller did not pass
    // wasBroken. The field is read after the repairs, and a record without the mark is not saved
    // again. The 14 goes only into the debug text; state keeps its location number.
    if (!marked && !wasBroken && GetQSOField(qsos, Item::BROKEN).toUpper() == QLatin1String("Y")) {
        if (qsos.editMode() == dao::EditMode::None)
            qsos.edit();
        qsos.setValue(QStringLiteral("BROKEN"), QString());
        Common::DebugLog(kDebugPrefix + saving + QString::number(14));
        saveQuietly(qsos);
    }
}

} // namespace CorvelModule
