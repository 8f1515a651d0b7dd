/*
 * Turns the band, mode, state and date of a QSO into column numbers and yes/no answers for the
 * awards, and runs a QSO or a list of entry keys through an award's Descriptor. The column lookups
 * answer a fallback number when nothing matches, which callers test instead of an error. The
 * validity checks compare a QSO's old and new values to tell whether an edit can affect an award.
 * UpdateAwardProgress takes one QSO through filter, raise, grid refresh and notice, while
 * RecomputeAwardKeys hands whole entries to the award's rebuild. The WAZ band dates also depend on
 * a file-wide flag, which has to be set before the lookups that rely on it.
 */
#include "awards/kit/AwardUpdates.h"

#include "awards/kit/AwardKit.h"
#include "awards/window/AwardProgressTab.h"

#include "awards/AwardModules.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/kit/SiblingProgressLink.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/ZoneText.h"
#include "platform/core/OleDate.h"
#include "reference/ItemAccess.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/ModeTable.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace {

double awardDate(int year, int month, int day) { return platform::ole::fromDate(year, month, day); }

bool textToDate(const QString& text, double& date) { return Common::LocaleTextToDate(text.trimmed(), date); }

bool autoRecomputeOn() { return Options::AutoProgressRecomputeCheck(); }

SiblingProgressLink& siblings() { return Link<SiblingProgressLink>::current(); }


// A QSO's begin moved from the old to the new text: -1 when either is no
// date, 0 for the same date, 1 for another (the dates set).
int movedBegin(const QString& oldBegin, const QString& newBegin, double& oldDate, double& newDate) {
    // The test stops at the first text that is no date, so after -1 one or both dates may be
    // unset; callers use them only after 0 or 1.
    if (!textToDate(oldBegin, oldDate) || !textToDate(newBegin, newDate))
        return -1;
    return oldDate == newDate ? 0 : 1;
}

bool satelliteQSO(const dao::Recordset& qsos) {
    return AwardUpdates::SatelliteQSO(CorvelModule::GetQSOField(qsos, Item::SAT_NAME),
                                      CorvelModule::GetQSOField(qsos, Item::PROP_MODE));
}

QString field(const dao::Recordset& qsos, int item) { return CorvelModule::GetQSOField(qsos, item); }
QString upperField(const dao::Recordset& qsos, int item) { return CorvelModule::GetQSOField(qsos, item).toUpper(); }

// The member pointer picks which flag of the mode's table entry is read, so one lookup serves
// every award's mode test.
bool modeTableFlag(const QString& mode, bool CorvelModule::ModeTableEntry::*flag) {
    if (mode.isEmpty())
        return false;
    const qint16 index = CorvelModule::FindModeTableEntry(mode);
    // An index below 1 counts as not found and answers false, so entry 0 is not read here.
    return index >= 1 && CorvelModule::ModeTable()[index].*flag;
}

// The column of a band (any case) in a run of band columns from `first`;
// `none` for a band outside the run.
qint16 bandSlot(const QString& band, std::initializer_list<const char*> bands, int first, qint16 none) {
    // The band is lowered but the listed names are not, so the lists must be written in lower
    // case. A name's place in the list is its column: "20M" in the WAZ list, which starts at 3, is
    // the fifth name and gives 7. Inserting or reordering names therefore shifts columns.
    const QString lower = band.toLower();
    int column = first;
    for (const char* name : bands) {
        if (lower == QLatin1String(name))
            return static_cast<qint16>(column);
        ++column;
    }
    return none;
}

// Leaves a debug line and nothing else; the entry's row is not touched.
void recomputeSkipped(const QString& trace, const QString& key) {
    Common::DebugLog(trace + QStringLiteral(": ") + key + QStringLiteral(" (the award's own recompute is not part of this build)"));
}

} // namespace

namespace WAZProgressTableDefinitions {

namespace {
// Shared by all WAZ band lookups. Changing it affects later answers only; cells already written
// are not revisited here.
bool fiveBandWAZ = false;
} // namespace

void Update5BandWAZDates(int fiveBand) { fiveBandWAZ = fiveBand != 0; }
bool FiveBandWAZ() { return fiveBandWAZ; }

// Columns follow the band list of WAZBandIndex: 3 is 160m, 4, 5, 7, 9 and 11 are 80m, 40m, 20m,
// 15m and 10m, whose date moves with the five-band flag, and 6, 8 and 10 are 30m, 17m and 12m.
double WAZBandStartDate(int column) {
    switch (column) {
    case 3: return awardDate(1975, 1, 1);
    case 4: case 5: case 7: case 9: case 11: return fiveBandWAZ ? awardDate(1979, 1, 1) : awardDate(1973, 1, 1);
    case 12: return awardDate(1973, 1, 1);
    case 6: case 8: case 10: return awardDate(1991, 1, 1);
    case 13: return platform::ole::kNoDate;
    default: return awardDate(1945, 11, 14);
    }
}

double WAZModeStartDate(int column) {
    switch (column) {
    case 19: case 22: return awardDate(1973, 1, 1);
    case 20: return awardDate(2000, 1, 1);
    case 21: return awardDate(1989, 1, 1);
    default: return awardDate(1945, 11, 14);
    }
}

// Answers 2 both for a band outside the list and for a QSO begun before the band's start date. A
// 20m QSO of June 1975 gives column 7 with the five-band flag off (start 1973) and 2 with it on
// (start 1979).
qint16 WAZBandIndex(const QString& band, double begin) {
    const qint16 column = bandSlot(band, {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m"}, 3, 2);
    return column != 2 && begin >= WAZBandStartDate(column) ? column : 2;
}

// Modes known by name are settled first, and the mode table is asked only for the rest, its RTTY
// flag before its digital one. 14 means no mode column, which "fm" gets at once, without a look at
// the table. A column also needs its start date reached: "psk31" in 1999 gives 14, from 2000 on
// 20.
qint16 WAZModeIndex(const QString& mode, double begin) {
    const QString lower = mode.toLower();
    int column = 14;
    if (lower == QLatin1String("ssb"))
        column = 15;
    else if (lower == QLatin1String("am"))
        column = 18;
    else if (lower == QLatin1String("fm"))
        return 14;
    else if (lower == QLatin1String("cw"))
        column = 16;
    else if (lower == QLatin1String("rtty"))
        column = 17;
    else if (lower == QLatin1String("sstv"))
        column = 19;
    else if (lower == QLatin1String("psk") || lower == QLatin1String("psk31") || lower == QLatin1String("psk63") ||
             lower == QLatin1String("psk125") || lower == QLatin1String("psk250"))
        column = 20;
    else if (WAZModule::CountsForWAZRTTY(mode))
        column = 17;
    else if (WAZModule::CountsForWAZDigital(mode))
        column = 20;
    if (column == 14)
        return 14;
    return begin >= WAZModeStartDate(column) ? static_cast<qint16>(column) : 14;
}

} // namespace WAZProgressTableDefinitions

namespace WAZModule {

bool CountsForWAZRTTY(const QString& mode) { return modeTableFlag(mode, &CorvelModule::ModeTableEntry::WAZRTTY); }
bool CountsForWAZDigital(const QString& mode) {
    return modeTableFlag(mode, &CorvelModule::ModeTableEntry::WAZDigital);
}

// Looks for a loss only: true when the new begin no longer earns the start date, band column or
// mode column that the old one did. A begin moved later answers false, since all the limits are
// earliest dates. Unreadable dates and failures answer true, so that doubt counts as a change.
bool CQZoneValidityChange(const QString& oldBegin, const QString& newBegin, const QString& band, const QString& mode) {
    try {
        double oldDate = 0, newDate = 0;
        const int moved = movedBegin(oldBegin, newBegin, oldDate, newDate);
        // Covers two cases in one: -1 (a text that is no date) answers true, 0 (the same date)
        // answers false.
        if (moved != 1)
            return moved < 0;
        const double start = WAZProgressTableDefinitions::GetWAZStartDate();
        if (oldDate >= start && newDate < start)
            return true;
        using namespace WAZProgressTableDefinitions;
        if (WAZBandIndex(band, oldDate) != 2 && WAZBandIndex(band, newDate) == 2)
            return true;
        return WAZModeIndex(mode, oldDate) != 14 && WAZModeIndex(mode, newDate) == 14;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.CQZoneValidityChange"));
        return true;
    }
}

bool CountsForWAZ(const dao::Recordset& qsos) { return !satelliteQSO(qsos); }

} // namespace WAZModule

namespace MarathonModule {

bool MarathonDateValidityChange(const QString& oldBegin, const QString& newBegin) {
    try {
        double oldDate = 0, newDate = 0;
        const int moved = movedBegin(oldBegin, newBegin, oldDate, newDate);
        if (moved != 1)
            return moved < 0;
        // Only the calendar year matters: 31 December 2019 to 1 January 2020 is a change, 1
        // January to 31 December 2020 is none.
        return platform::ole::toParts(oldDate).year != platform::ole::toParts(newDate).year;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MarathonModule.MarathonDateValidityChange"));
        return true;
    }
}

} // namespace MarathonModule

namespace VUCCProgressTableDefinitions {

qint16 VUCCBandIndex(const QString& band) {
    return bandSlot(band, {"6m", "2m", "1.25m", "70cm", "33cm", "23cm", "sat"}, 2, -1);
}

// Answers the column 2 to 7 for 6m to 23cm, 0 for a microwave band and -1 for anything else. The 8
// given to the second lookup serves only to tell a match from -1; it is not returned.
qint16 ExtendedVUCCBandIndex(const QString& band) {
    const qint16 vucc = VUCCBandIndex(band);
    if (vucc != -1)
        return vucc == 8 ? qint16(-1) : vucc; // "sat" is no band
    // Every microwave band is governed by the one option "13 CM and up".
    return bandSlot(band, {"13cm", "9cm", "6cm", "3cm", "1.25cm", "6mm", "4mm", "2.5mm", "2mm", "1mm", "submm"}, 8, -1) ==
                   -1
               ? qint16(-1)
               : qint16(0);
}

} // namespace VUCCProgressTableDefinitions

namespace VUCCModule {

bool ValidVUCCQSO(const QString& begin) {
    double date = 0;
    // A begin that cannot be read passes, so only a readable date before the start rules a QSO
    // out.
    if (!textToDate(begin, date))
        return true;
    return date >= VUCCProgressTableDefinitions::GetVUCCStartDate();
}

// True when either band has a VUCC column, so a QSO leaving such a band counts as well as one
// entering it. An old band of "~" is not looked up and leaves the answer to the new band; an empty
// new band answers true.
bool VUCCImpact(const QString& oldBand, const QString& newBand) {
    using VUCCProgressTableDefinitions::VUCCBandIndex;
    if (oldBand != QLatin1String("~") && VUCCBandIndex(oldBand) != -1)
        return true;
    if (newBand.isEmpty())
        return true;
    return VUCCBandIndex(newBand) != -1;
}

} // namespace VUCCModule

namespace WASProgressTableDefinitions {

namespace {
// A state's index is its place here plus one, and WASStateStartDate relies on AK being 1 and HI
// being 11, so the order must stay.
const char* const kWASStates[] = {"AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DE", "FL", "GA",
                              "HI", "IA", "ID", "IL", "IN", "KS", "KY", "LA", "MA", "MD",
                              "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH",
                              "NJ", "NM", "NV", "NY", "OH", "OK", "OR", "PA", "RI", "SC",
                              "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};
} // namespace

QString StateCode(qint16 index) {
    return index >= 1 && index <= 50 ? QString::fromLatin1(kWASStates[index - 1]) : QString();
}

// Alaska (1) and Hawaii (11) count from their statehood in 1959. Any other index, even 0 for no
// state, gets 1900.
double WASStateStartDate(qint16 index) {
    if (index == 1)
        return awardDate(1959, 1, 3);
    if (index == 11)
        return awardDate(1959, 8, 21);
    return awardDate(1900, 1, 1);
}

qint16 GetStateIndex(const QString& state) {
    QString upper = state.toUpper();
    // DC counts as Maryland, so "dc" answers 20, the index of MD. The text is not trimmed, and an
    // unknown one answers 0, for which StateCode gives an empty string.
    if (upper == QLatin1String("DC"))
        upper = QStringLiteral("MD");
    for (int i = 0; i < 50; ++i)
        if (upper == QLatin1String(kWASStates[i]))
            return static_cast<qint16>(i + 1);
    return 0;
}

qint16 WASBandIndex(const QString& band) {
    return bandSlot(band, {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m", "2m", "1.25m", "70cm"}, 3,
                    2);
}

// The listed names win over the mode table, so "ft8" gives 24 whatever its WASDigital flag says.
// An unlisted mode gives 22 when that flag is set, else 18.
qint16 WASModeIndex(const QString& mode) {
    static const std::pair<const char*, qint16> modes[] = {
        {"ssb", 19},    {"am", 19},      {"fm", 19},     {"digvoice", 19}, {"cw", 20},      {"rtty", 21},
        {"psk", 22},    {"psk31", 22},   {"psk63", 22},  {"psk125", 22},   {"psk250", 22},  {"digital", 22},
        {"sstv", 23},   {"ft8", 24},     {"ft4", 25}};
    const QString lower = mode.toLower();
    for (const auto& [name, column] : modes)
        if (lower == QLatin1String(name))
            return column;
    return WASModule::CountsForWASDigital(mode) ? 22 : 18;
}

} // namespace WASProgressTableDefinitions

namespace WASModule {

bool CountsForWASDigital(const QString& mode) { return modeTableFlag(mode, &CorvelModule::ModeTableEntry::WASDigital); }

} // namespace WASModule

namespace WPXProgressTableDefinitions {

// 60m has a column here, which moves the later bands up by one against WAZ and WAS: 40m is 6 here
// and 5 there. Column numbers must not be carried between awards.
qint16 WPXBandIndex(const QString& band) {
    return bandSlot(band, {"160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m"}, 3, 2);
}

// Matches names only, without the mode table: "psk31" shares 17 with "rtty", while "psk63" falls
// to 14.
qint16 WPXModeIndex(const QString& mode) {
    const QString lower = mode.toLower();
    if (lower == QLatin1String("mixed"))
        return 1;
    if (lower == QLatin1String("ssb"))
        return 15;
    if (lower == QLatin1String("cw"))
        return 16;
    if (lower == QLatin1String("rtty") || lower == QLatin1String("psk31"))
        return 17;
    return 14;
}

} // namespace WPXProgressTableDefinitions

namespace AwardUpdates {

// Either sign is enough: a satellite name that is not blank, or the propagation mode SAT in any
// case.
bool SatelliteQSO(const QString& satName, const QString& propMode) {
    return !satName.trimmed().isEmpty() || propMode.trimmed().toUpper() == QLatin1String("SAT");
}

bool UncountedCall(const QString& call) {
    return CorvelModule::IgnoreQSO(call) || CorvelModule::MaritimeQSO(call) || CorvelModule::AeronauticalQSO(call);
}

// Works on the row the recordset stands on. Standard exceptions are reported here and not passed
// on, so a caller looping over QSOs goes on with the next one and gets no sign of the failure.
void UpdateAwardProgress(Award award, dao::Recordset& qsos, bool flagBroken, bool notify, bool suppressGridUpdate) {
    const AwardKit::Descriptor& d = AwardKit::descriptor(award);
    // Put together only for a trace or a failure: a recompute passes every
    // QSO of the log through here once per award.
    const auto traceName = [&d] { return d.module + QStringLiteral(".Update") + d.name + QStringLiteral("Progress"); };
    try {
        if (!AwardKit::displayOn(d))
            return;
        const QString call = field(qsos, Item::Call);
        if (d.traceUpdate && Common::GetDebug())
            Common::DebugLog(traceName() + QStringLiteral(": Call = ") + (d.traceItems ? d.traceItems(qsos) : call));
        // For an award that counts mobile calls only IgnoreQSO rules a call out; for the others
        // maritime and aeronautical calls are left out too.
        const bool uncounted = d.countsMobileCalls ? CorvelModule::IgnoreQSO(call) : AwardUpdates::UncountedCall(call);
        if (uncounted || (d.counts && !d.counts(qsos))) {
            // A mobile call the award leaves out ends complete; anything
            // else, without a change.
            if (d.traceUpdate && Common::GetDebug())
                Common::DebugLog(traceName() + (uncounted && !CorvelModule::IgnoreQSO(call)
                                                    ? QStringLiteral(": complete")
                                                    : QStringLiteral(": complete (no change)")));
            return;
        }
        // Both flags start true so that an award without a raise step can still send its notice
        // below.
        AwardKit::Descriptor::Raised raised{true, true};
        if (d.raise) {
            raised = d.raise(qsos, flagBroken);
            // A full recompute lays the grids out once at its end.
            if (raised.changed && !suppressGridUpdate && !logSession().lifeCycle().recomputeInProgress())
                awardTab(award).filterAgain();
        }
        // Depends on the entry being found, not on a cell having changed, so a QSO that raises
        // nothing can still be announced.
        if (notify && raised.found && d.notice) {
            ProgressNotice notice = d.notice(qsos);
            // Set after d.notice has run, so the call read above replaces whatever the award put
            // there.
            notice.call = call;
            siblings().PelvatchUpdateProgress(award, notice);
        }
        using End = AwardKit::Descriptor::Raised::End;
        // A raise that ended as Failed gets no closing line, so the trace does not show it as
        // complete.
        if (d.traceEnd && raised.end != End::Failed && Common::GetDebug())
            Common::DebugLog(traceName() + (raised.end == End::NoChange ? QStringLiteral(": complete (no change)")
                                                                        : QStringLiteral(": complete")));
    } catch (const std::exception& e) {
        Common::ReportError(e, traceName());
    }
}

// Does nothing when automatic recomputing is off, the award's display is off, or a recompute of
// the award is already running. Keys are taken in the order given and duplicates are not removed,
// so a key listed twice is rebuilt twice. No exception is caught here: one raised by a rebuild
// leaves the remaining keys undone.
void RecomputeAwardKeys(Award award, const QStringList& keys) {
    const AwardKit::Descriptor& d = AwardKit::descriptor(award);
    if (!autoRecomputeOn() || !AwardKit::displayOn(d) || (d.recomputeInProgress && d.recomputeInProgress()))
        return;
    for (const QString& key : keys) {
        // An empty key names no entry, and the award's skippedKey is one it does not want rebuilt.
        if (key.isEmpty() || key == d.skippedKey)
            continue;
        if (d.rebuildKey)
            d.rebuildKey(key);
        else
            recomputeSkipped(d.module + QLatin1Char('.') + d.recomputeProcedure, key);
    }
}

} // namespace AwardUpdates
