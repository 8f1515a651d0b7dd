// The entity-lookup sibling's callsign overrides, as it keeps them in its
// settings, sorted by callsign for the lookups of a callsign.
#include "adif/import/Overrides.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Files.h"
#include "reference/entities/OverrideDatabase.h"

#include <cmath>

namespace {

// Application, section and key names must match the stored settings letter for letter, "Overides"
// included. A respelled name would read nothing, and the load would end with no rows.
const QString kOverrideApp = QStringLiteral("Quindle");
const QString kOverrideSection = QStringLiteral("Overides");
// Setting key prefixes of columns 0-7.
const char* const kOverrideKeys[] = {"SpecialCall", "EntityOveride", "LocationOveride", "CQOveride",
                                     "ITUOveride",  "ContOveride",   "GridOveride",     "IOTAOveride"};
// Stands above every callsign; a work entry set to it is used.
const QString kOverrideUsed = QStringLiteral("ZZZZZZZZZZ");

// The loaded overrides and the search cache.
struct OverrideState {
    // Rows are filled from 0 without gaps and the empty ones stand last, which the search in
    // FindOverride relies on. When the database is the source, only row 0 is written, once for
    // each override found.
    QString values[ADIF::kOverrideRows][ADIF::kOverrideColumns];
    bool modified = false;
    QString databasePathname;
    bool databasePresent = false;
    // Index of the last filled row, -1 when there is none. Only a load from the settings raises
    // it, so it stays -1 while the database is in use.
    qint16 lastIndex = -1;
    // The callsign and row of the last search that found something. A callsign without an override
    // is not remembered and is searched for again.
    QString cachedCall;
    qint16 cachedIndex = -1;
};

// The one state shared by loading, lookup and reading of values. It is built on first use, and a
// reset assigns over it, so references already taken stay valid.
OverrideState& overrides() {
    static OverrideState state;
    return state;
}

// Key and number are joined, so "CQOveride" and 3 read "CQOveride3". Trimming makes a callsign of
// blanks count as empty, and the load then skips it.
QString overrideSetting(const char* key, int number) {
    return Common::GetStringSetting(kOverrideApp, kOverrideSection, QString::fromLatin1(key) + QString::number(number),
                                    QString())
        .trimmed();
}

// The field of each column of an override row.
constexpr int kOverrideColumnFields[ADIF::kOverrideColumns] = {0, 1, 2, 3, 4, 5, 6, 10, 7, 8, 9, 17, 18};

// The date of a text at the given time of day; false when it is no date.
bool overrideDateAt(const QString& text, const char* time, double& out) {
    double day = 0;
    if (!platform::ole::parse(text.trimmed(), day))
        return false;
    double withTime = 0;
    // Rounding down drops a time of day the text may carry, so the given one replaces it: 43961.75
    // (2020-05-10 18:00) becomes 43961, then that day at 00:00:00 or 23:59:59.
    if (!platform::ole::parse(platform::ole::isoDate(std::floor(day)) + QLatin1String(time), withTime))
        return false;
    out = withTime;
    return true;
}

// The database source: the first override of the callsign whose date range
// holds the time, copied into row 0; -1 when none does. Every record of the
// callsign is examined, so that an override of a later period is found too.
qint16 findDatabaseOverride(const QString& callsign, double when) {
    dao::Recordset& rs = OverrideModule::OverrideRecordset();
    try {
        rs.seek(QStringLiteral("="), dao::Value(callsign));
    } catch (const std::exception&) {
        // A failed seek gets one more try on a reopened database. An exception from the second
        // seek is not caught here; FindOverride reports it and answers -1.
        OverrideModule::CloseOverrideDatabase();
        OverrideModule::OpenOverrideDatabase(QString());
        if (!OverrideModule::GetOverrideDatabaseOpen())
            return -1;
        OverrideModule::OverrideRecordset().seek(QStringLiteral("="), dao::Value(callsign));
    }
    // Asked for again because the database may have been reopened since rs was taken.
    dao::Recordset& found = OverrideModule::OverrideRecordset();
    if (found.noMatch())
        return -1;
    // The walk ends at the first record with another callsign, so it counts on the records of one
    // callsign standing together in the order the seek uses.
    while (!found.eof() && ADIF::GetOverrideField(0).compare(callsign, Qt::CaseInsensitive) == 0) {
        const QString start = ADIF::GetOverrideField(14);
        const QString end = ADIF::GetOverrideField(15);
        double from = 0;
        double to = 0;
        // A bound that is empty or no readable date leaves that side of the range open. The end
        // date counts to its last second: an override ending 2020-05-10 still holds for a QSO at
        // 18:00 that day.
        const bool afterStart = start.isEmpty() || !overrideDateAt(start, " 00:00:00", from) || from <= when;
        const bool beforeEnd = end.isEmpty() || !overrideDateAt(end, " 23:59:59", to) || to >= when;
        if (afterStart && beforeEnd) {
            OverrideState& o = overrides();
            // Column and field numbers part at column 7: IOTA comes from field 10, columns 8-10
            // from fields 7-9, and columns 11 and 12 from fields 17 and 18.
            for (int column = 0; column < ADIF::kOverrideColumns; ++column)
                o.values[0][column] = ADIF::GetOverrideField(kOverrideColumnFields[column]);
            // Row 0 is overwritten by the next database override found, so a caller has to read
            // its values before looking up another callsign.
            return 0;
        }
        found.moveNext();
    }
    return -1;
}

} // namespace

namespace ADIF {

// An exception becomes "", which findDatabaseOverride takes as an open bound when the field is a
// date, and as the end of the matching records when it is the callsign.
QString GetOverrideField(int field) {
    try {
        return OverrideModule::OverrideFieldText(field);
    } catch (const std::exception&) {
        return {};
    }
}

// After this FindOverride answers -1 until the overrides are loaded again, directly or through
// SetOverridesModified.
void ResetOverrideState() {
    OverrideModule::CloseOverrideDatabase();
    overrides() = OverrideState();
}

// Chooses the source for all later lookups: an existing database file wins, and the settings are
// read only without one. The modified flag is cleared first, so a load that fails is not repeated
// by each lookup.
void UpdateQuindleOverrides() {
    OverrideState& o = overrides();
    try {
        Common::DebugLog(QStringLiteral("ADIF.UpdateQuindleOverrides"));
        o.modified = false;
        o.lastIndex = -1;
        o.databasePresent = false;
        o.databasePathname = Common::GetStringSetting(kOverrideApp, QStringLiteral("OverrideDatabase"),
                                                      QStringLiteral("OverrideDatabasePathname"), QString());
        if (!o.databasePathname.trimmed().isEmpty())
            o.databasePresent = platform::sys::fileExists(o.databasePathname.trimmed());
        Common::DebugLog(QStringLiteral("ADIF.UpdateQuindleOverrides, OverrideDatabasePresent = ") +
                         Common::TrueFalseText(o.databasePresent));
        if (o.databasePresent) {
            OverrideModule::OpenOverrideDatabase(o.databasePathname.trimmed());
            // A file that exists but does not open also ends the load here, with no rows counted
            // and no reading of the settings.
            if (!OverrideModule::GetOverrideDatabaseOpen())
                o.databasePresent = false;
            Common::DebugLog(QStringLiteral("ADIF.UpdateQuindleOverrides complete"));
            return;
        }
        // Cached row numbers belong to the old order of the table and would point at other
        // callsigns after the load.
        o.cachedIndex = -1;
        o.cachedCall.clear();
        QString work[kOverrideRows];
        for (int n = 0; n < kOverrideRows; ++n)
            work[n] = overrideSetting(kOverrideKeys[0], n);
        for (auto& row : o.values)
            for (QString& value : row)
                value.clear();
        // Sorts by repeated selection. With W1AW under number 0, K1ABC under 2 and the rest empty,
        // row 0 takes K1ABC, row 1 takes W1AW, and lastIndex ends at 1.
        for (int row = 0; row < kOverrideRows; ++row) {
            // The lowest callsign left (the lower number on equal ones).
            int chosen = -1;
            for (int n = 0; n < kOverrideRows; ++n)
                if (!work[n].isEmpty() && work[n] < kOverrideUsed && (chosen < 0 || work[n] < work[chosen]))
                    chosen = n;
            if (chosen < 0)
                break;
            o.values[row][kOverrideCallsign] = work[chosen];
            // The other columns are read under the callsign's own number, not the row's, so that
            // they stay with it after sorting.
            for (int column = 1; column <= kOverrideIOTA; ++column)
                o.values[row][column] = overrideSetting(kOverrideKeys[column], chosen);
            work[chosen] = kOverrideUsed;
            o.lastIndex = static_cast<qint16>(row);
        }
        Common::DebugLog(QStringLiteral("ADIF.UpdateQuindleOverrides complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.UpdateQuindleOverrides"));
    }
}

qint16 FindOverride(const QString& callsign, const QString& dateTime) {
    OverrideState& o = overrides();
    // Tells the error report how far the lookup had come.
    int state = 1;
    try {
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("ADIF.FindOverride, theCall = ") + callsign +
                             QStringLiteral(", OverrideDatabasePresent = ") + Common::TrueFalseText(o.databasePresent) +
                             QStringLiteral(", LastOverrideIndex  = ") + QString::number(o.lastIndex));
        if (o.databasePresent) {
            state = 3;
            double when = 0;
            if (dateTime.trimmed().isEmpty() || !platform::ole::parse(dateTime.trimmed(), when))
                when = UTC::CurrentTime();
            const qint16 result = findDatabaseOverride(callsign, when);
            Common::DebugLog(QStringLiteral("ADIF.FindOverride complete, Result = ") + QString::number(result));
            return result;
        }
        state = 4;
        // A reported change is picked up here, at the next lookup in the settings' overrides,
        // before lastIndex and the cache are trusted.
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
        // A search by halves over the sixteen rows (the empty ones last),
        // letting pending window events run after each step.
        qint16 result = -1;
        int low = 0;
        int high = kOverrideRows - 1;
        while (high - low > 1) {
            // For a callsign in row 1 of a full table, 7.5 gives 8, then 3.5 gives 4, then 1.5
            // gives 2, which leaves rows 0 and 1 for the check after the loop.
            const double half = (low + high) / 2.0;
            const int mid = static_cast<int>(std::nearbyint(half)); // halves to the even one
            const QString& midCall = o.values[mid][kOverrideCallsign];
            if (callsign == midCall) {
                result = static_cast<qint16>(mid);
                break;
            }
            // An empty row stands behind all filled ones, so the search must go left. By
            // comparison alone no callsign is below "", and it would go right, away from the
            // entries.
            if (midCall.isEmpty() || callsign < midCall)
                high = mid - 1;
            else
                low = mid + 1;
            platform::forms::doEvents();
        }
        // The loop stops with one or two rows not yet compared.
        if (result < 0 && high - low <= 1) {
            if (low >= 0 && low < kOverrideRows && callsign == o.values[low][kOverrideCallsign])
                result = static_cast<qint16>(low);
            else if (high != low && high >= 0 && high < kOverrideRows && callsign == o.values[high][kOverrideCallsign])
                result = static_cast<qint16>(high);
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

// The -1 of a failed FindOverride can be passed as the row and gives an empty text.
QString OverrideValue(int row, int column) {
    if (row < 0 || row >= kOverrideRows || column < 0 || column >= kOverrideColumns)
        return QString();
    return overrides().values[row][column];
}

// Only marks the change; the reading is left to the next lookup.
void SetOverridesModified() { overrides().modified = true; }
bool GetOverridesModified() { return overrides().modified; }

} // namespace ADIF
