// The entity-lookup sibling's callsign overrides, as it keeps them in its
// settings, sorted by callsign for the lookups of a callsign.
#include "adif/Overrides.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"

namespace {

// Both names are lookup keys, as are the prefixes below; their spelling must stay as the settings
// were stored, or every read comes back empty.
const QString kOverrideApp = QStringLiteral("Quindle");
const QString kOverrideSection = QStringLiteral("Overides");
// Setting key prefixes of columns 0-7.
const char* const kOverrideKeys[] = {"SpecialCall", "EntityOveride", "LocationOveride", "CQOveride",
                                     "ITUOveride",  "ContOveride",   "GridOveride",     "IOTAOveride"};
// Stands above every callsign; a work entry set to it is used.
const QString kOverrideUsed = QStringLiteral("ZZZZZZZZZZ");

// The loaded overrides and the search cache.
struct OverrideState {
    // Rows 0 to lastIndex are filled, in ascending order of callsign; the rows after them are
    // empty.
    QString values[ADIF::kOverrideRows][ADIF::kOverrideColumns];
    bool modified = false;
    // Index of the last filled row, so -1 means no overrides and 0 means one.
    qint16 lastIndex = -1;
    // The last callsign found and its row. Misses are not kept, so a callsign without an override
    // is searched for again each time.
    QString cachedCall;
    qint16 cachedIndex = -1;
};

OverrideState& overrides() {
    static OverrideState state;
    return state;
}

// Joins prefix and number into the key, "SpecialCall" and 3 giving "SpecialCall3"; a setting that
// isn't there gives an empty string.
QString overrideSetting(const char* key, int number) {
    return Common::GetStringSetting(kOverrideApp, kOverrideSection, QString::fromLatin1(key) + QString::number(number),
                                    QString())
        .trimmed();
}

} // namespace

namespace ADIF {

// Clears the modified mark as well, so lookups find nothing until the overrides are loaded or
// marked as modified again.
void ResetOverrideState() { overrides() = OverrideState(); }

// Reads the callsigns first and then picks the lowest one left for each row, fetching its other
// columns only then. With "W" under number 0 and "K" under number 3, row 0 is filled from number 3
// and row 1 from number 0, and lastIndex ends at 1.
void UpdateQuindleOverrides() {
    OverrideState& o = overrides();
    try {
        Common::DebugLog(QStringLiteral("ADIF.UpdateQuindleOverrides"));
        o.modified = false;
        // The index and the cache are reset before anything is read, since the rows they refer to
        // are about to be replaced.
        o.lastIndex = -1;
        o.cachedIndex = -1;
        o.cachedCall.clear();
        QString work[kOverrideRows];
        for (int n = 0; n < kOverrideRows; ++n)
            work[n] = overrideSetting(kOverrideKeys[0], n);
        for (auto& row : o.values)
            for (QString& value : row)
                value.clear();
        for (int row = 0; row < kOverrideRows; ++row) {
            // The lowest callsign left (the lower number on equal ones).
            int chosen = -1;
            for (int n = 0; n < kOverrideRows; ++n)
                if (!work[n].isEmpty() && work[n] < kOverrideUsed && (chosen < 0 || work[n] < work[chosen]))
                    chosen = n;
            if (chosen < 0)
                break;
            o.values[row][kOverrideCallsign] = work[chosen];
            for (int column = 1; column <= kOverrideIOTA; ++column)
                o.values[row][column] = overrideSetting(kOverrideKeys[column], chosen);
            work[chosen] = kOverrideUsed;
            // Advanced only after the whole row is filled, so a failure midway leaves just the
            // complete rows in reach of FindOverride.
            o.lastIndex = static_cast<qint16>(row);
        }
        Common::DebugLog(QStringLiteral("ADIF.UpdateQuindleOverrides complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.UpdateQuindleOverrides"));
    }
}

// Returns the row of the callsign's override, or -1 when there is none or the search fails. The
// comparison is exact, case included. A pending change is loaded first, which also empties the
// cache.
qint16 FindOverride(const QString& callsign, const QString& dateTime) {
    Q_UNUSED(dateTime); // the settings' overrides hold at any date
    OverrideState& o = overrides();
    // Only tells the error report how far the search had come.
    int state = 1;
    try {
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("ADIF.FindOverride, theCall = ") + callsign +
                             QStringLiteral(", OverrideDatabasePresent = False, LastOverrideIndex  = ") +
                             QString::number(o.lastIndex));
        state = 4;
        if (o.modified)
            UpdateQuindleOverrides();
        if (o.lastIndex < 0) {
            Common::DebugLog(QStringLiteral("ADIF.FindOverride no overrides"));
            return -1;
        }
        if (!o.cachedCall.isEmpty() && callsign == o.cachedCall) {
            Common::DebugLog(QStringLiteral("ADIF.FindOverride cache hit"));
            return o.cachedIndex;
        }
        if (o.lastIndex == 0) {
            Common::DebugLog(QStringLiteral("ADIF.FindOverride one override"));
            return callsign == o.values[0][kOverrideCallsign] ? 0 : -1;
        }
        state = 5;
        // The rows are sorted and unique callsigns come first: the first
        // exact match is the one a search by halves finds.
        qint16 result = -1;
        for (int row = 0; row <= o.lastIndex; ++row)
            if (callsign == o.values[row][kOverrideCallsign]) {
                result = static_cast<qint16>(row);
                break;
            }
        if (result >= 0) {
            o.cachedCall = callsign.toUpper();
            o.cachedIndex = result;
        }
        Common::DebugLog(QStringLiteral("ADIF.FindOverride complete, Result = ") + QString::number(result));
        return result;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.FindOverride, State = ") + QString::number(state));
        return -1;
    }
}

// An index out of range gives an empty string, so the -1 of FindOverride may be passed in
// unchecked.
QString OverrideValue(int row, int column) {
    if (row < 0 || row >= kOverrideRows || column < 0 || column >= kOverrideColumns)
        return QString();
    return overrides().values[row][column];
}

// Loads nothing itself; the next FindOverride reloads the settings and clears the mark.
void SetOverridesModified() { overrides().modified = true; }
bool GetOverridesModified() { return overrides().modified; }

} // namespace ADIF
