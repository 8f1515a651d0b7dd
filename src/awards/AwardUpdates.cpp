/*
 * Filters one logged QSO for the WAZ, Marathon, IOTA, VUCC, WAS and WPX awards and hands what
 * passes to the current SiblingProgressLink. Each Update function checks its display option first,
 * then the callsign, then the award's own rules, and sends only when notify is set; an exception
 * is reported and goes no further. The Recompute functions test their options and the
 * recompute-in-progress flag, then write a debug line and change no progress. The index functions
 * turn band, mode and state texts into progress table columns or positions, and the validity
 * functions tell whether an edited QSO affects an award. No state is kept here between calls.
 */
#include "awards/AwardUpdates.h"

#include "awards/AwardModules.h"
#include "awards/DXCCProgressUpdate.h"
#include "awards/SiblingProgressLink.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "platform/core/OleDate.h"
#include "reference/ItemAccess.h"
#include "reference/MobileCallsigns.h"
#include "reference/ModeTable.h"

#include <QStringList>

#include <utility>

namespace {

// The start dates carry no time of day and are compared with >=, so a QSO at any hour of the start
// day already counts.
double awardDate(int year, int month, int day) { return platform::ole::fromDate(year, month, day); }

// Blanks around the text are dropped before parsing. On false the callers leave the date alone and
// apply their own rule: the validity checks answer true, while the Marathon update drops the QSO.
bool textToDate(const QString& text, double& date) { return Common::LocaleTextToDate(text.trimmed(), date); }

// The index picks the award's display option: 0 is IOTA, 1 VUCC, 2 WAS and 3 WPX. WAZ and Marathon
// have option functions of their own.
bool realtimeOn(int index) { return Options::RealtimeProgressDisplayCheck(index); }

// Gates the Recompute functions only; the Update functions run without asking it.
bool autoRecomputeOn() { return Options::AutoProgressRecomputeCheck(); }

// The link is looked up on every call, so no reference to it is held here from one QSO to the
// next.
SiblingProgressLink& siblings() { return Link<SiblingProgressLink>::current(); }

// A callsign the awards never count: ignored, maritime or aeronautical mobile.
bool uncounted(const QString& call) {
    return CorvelModule::IgnoreQSO(call) || CorvelModule::MaritimeQSO(call) || CorvelModule::AeronauticalQSO(call);
}

// Either sign is enough: a satellite name that is not blank, or the propagation mode "SAT" in any
// case. Only the WAZ update excludes such QSOs; the other awards let them through.
bool satelliteQSO(const dao::Recordset& qsos) {
    return !CorvelModule::GetQSOField(qsos, Item::SAT_NAME).trimmed().isEmpty() ||
           CorvelModule::GetQSOField(qsos, Item::PROP_MODE).trimmed().toUpper() == QLatin1String("SAT");
}

// The text comes back untrimmed and in its logged case; callers that compare it or cut it trim it
// themselves.
QString field(const dao::Recordset& qsos, int item) { return CorvelModule::GetQSOField(qsos, item); }
QString upperField(const dao::Recordset& qsos, int item) { return CorvelModule::GetQSOField(qsos, item).toUpper(); }

// The member pointer chooses which award column of the mode table is read, so one search serves
// them all. The first entry with the name decides, in any case; an empty or unknown mode gives
// false.
bool modeTableFlag(const QString& mode, bool CorvelModule::ModeTableEntry::*flag) {
    if (mode.isEmpty())
        return false;
    const CorvelModule::ModeTableData& table = CorvelModule::ModeTable();
    const QString upper = mode.toUpper();
    // The table counts from 1, so the last valid entry is count() itself.
    for (int i = 1; i <= table.count(); ++i)
        if (table[i].Name.toUpper() == upper)
            return table[i].*flag;
    return false;
}

// The WAS start date of a state (by its index): Alaska 1959-01-03, Hawaii
// 1959-08-21, every other state 1900-01-01.
double wasStart(qint16 index) {
    // These numbers are positions in the state list of GetStateIndex, where "AK" is 1 and "HI" is
    // 11. Reordering that list would give the two dates to other states.
    if (index == 1)
        return awardDate(1959, 1, 3);
    if (index == 11)
        return awardDate(1959, 8, 21);
    return awardDate(1900, 1, 1);
}

// The key is the zone, code, group, grid, state or prefix that the caller was asked to recompute;
// it appears in the log line after the function's name.
void recomputeSkipped(const QString& trace, const QString& key) {
    Common::DebugLog(trace + QStringLiteral(": ") + key + QStringLiteral(" (the award's own recompute is not part of this build)"));
}

} // namespace

namespace WAZProgressTableDefinitions {

// The columns follow the band list of WAZBandIndex: 3 is 160m, 6 is 30m, 8 is 17m, 10 is 12m and
// 12 is 6m. A change to that list must be matched here, or bands take each other's start dates.
double WAZBandStartDate(int column) {
    switch (column) {
    case 3: return awardDate(1975, 1, 1);
    case 4: case 5: case 7: case 9: case 11: case 12: return awardDate(1973, 1, 1);
    case 6: case 8: case 10: return awardDate(1991, 1, 1);
    case 13: return platform::ole::kNoDate;
    default: return awardDate(1945, 11, 14);
    }
}

// Column 19 is SSTV and 20 the PSK and digital group, as WAZModeIndex assigns them; the other
// modes share the default date.
double WAZModeStartDate(int column) {
    switch (column) {
    case 19: return awardDate(1973, 1, 1);
    case 20: return awardDate(2000, 1, 1);
    default: return awardDate(1945, 11, 14);
    }
}

// Column 2 is the answer both for a band outside the list and for a QSO before the band's start
// date. For example, "17m" is at position 5, so column 8: a QSO on 1991-01-01 gives 8, one on
// 1990-12-31 gives 2. The band is matched in any case but not trimmed.
qint16 WAZBandIndex(const QString& band, double begin) {
    static const char* const bands[] = {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m"};
    const QString lower = band.toLower();
    for (int i = 0; i < 10; ++i)
        if (lower == QLatin1String(bands[i]))
            return begin >= WAZBandStartDate(3 + i) ? static_cast<qint16>(3 + i) : 2;
    return 2;
}

// Column 14 means that no single-mode column applies. Fixed names are tried first, and the mode
// table is asked only for names not matched here, so its flags cannot move "cw" or "psk31" to
// another column. "fm" returns at once and never reaches the table.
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
    else if (modeTableFlag(mode, &CorvelModule::ModeTableEntry::WAZRTTY))
        column = 17;
    else if (modeTableFlag(mode, &CorvelModule::ModeTableEntry::WAZDigital))
        column = 20;
    // Leaves before the date test, which is meant only for a mode that has a column of its own.
    if (column == 14)
        return 14;
    // A QSO older than the mode's start date falls back to 14: "psk31" on 1999-12-31 gives 14, on
    // 2000-01-01 it gives 20.
    return begin >= WAZModeStartDate(column) ? static_cast<qint16>(column) : 14;
}

} // namespace WAZProgressTableDefinitions

namespace WAZModule {

// True when moving the QSO's start from oldBegin to newBegin costs it WAZ credit overall, for its
// band or for its mode. Only a loss is looked for: a move to a later date that gains a column
// gives false. An exception also gives false, after it is reported.
bool CQZoneValidityChange(const QString& oldBegin, const QString& newBegin, const QString& band, const QString& mode) {
    try {
        double oldDate = 0, newDate = 0;
        // With a date that cannot be read the effect is unknown, so the change is taken to matter.
        if (!textToDate(oldBegin, oldDate) || !textToDate(newBegin, newDate))
            return true;
        if (oldDate == newDate)
            return false;
        const double start = WAZProgressTableDefinitions::GetWAZStartDate();
        if (oldDate >= start && newDate < start)
            return true;
        using namespace WAZProgressTableDefinitions;
        // Column 2 for the new date but not for the old one means the band credit is lost. A 30m
        // QSO moved from 1991-02-01 to 1990-12-31 goes from column 6 to 2 and gives true.
        if (WAZBandIndex(band, oldDate) != 2 && WAZBandIndex(band, newDate) == 2)
            return true;
        return WAZModeIndex(mode, oldDate) != 14 && WAZModeIndex(mode, newDate) == 14;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.CQZoneValidityChange"));
        return false;
    }
}

void RecomputeWAZZoneProgress(const QString& zone, const QString& begin, const QString& qslRcvd,
                              const QString& eqslRcvd, const QString& lotwRcvd, const QString& band,
                              const QString& mode, const QString& wazVerified) {
    Q_UNUSED(begin); Q_UNUSED(qslRcvd); Q_UNUSED(eqslRcvd); Q_UNUSED(lotwRcvd); Q_UNUSED(band); Q_UNUSED(mode);
    Q_UNUSED(wazVerified);
    // The options are tested before the recompute flag, and an empty zone ends the call, so a
    // logged line always has a key.
    if (!autoRecomputeOn() || !Options::WAZProgressDisplayCheck() || zone.isEmpty() ||
        GetRecomputeInProgress())
        return;
    recomputeSkipped(QStringLiteral("WAZModule.RecomputeWAZZoneProgress"), zone);
}

// Only QSOs with a countable callsign, made without a satellite and with a zone from 1 to 40, get
// as far as the link. flagBroken and suppressGridUpdate have no effect here.
void UpdateWAZProgress(dao::Recordset& qsos, bool flagBroken, bool notify, bool suppressGridUpdate) {
    Q_UNUSED(flagBroken);
    Q_UNUSED(suppressGridUpdate);
    try {
        if (!Options::WAZProgressDisplayCheck())
            return;
        const QString call = field(qsos, Item::Call);
        Common::DebugLog(QStringLiteral("WAZModule.UpdateWAZProgress: Call = ") + call);
        if (uncounted(call) || satelliteQSO(qsos))
            return;
        bool ok = false;
        // An empty or non-numeric zone leaves ok false, and 0 or 41 fails the range test. The
        // number serves only for this check; the link receives the zone as logged text.
        const int zone = field(qsos, Item::CQZ).trimmed().toInt(&ok);
        if (!ok || zone < 1 || zone > 40)
            return;
        if (notify)
            siblings().PelvatchUpdateWAZProgress(call, upperField(qsos, Item::Band), upperField(qsos, Item::Mode),
                                                 field(qsos, Item::CQZ), QString(), QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.UpdateWAZProgress"));
    }
}

} // namespace WAZModule

namespace MarathonProgressTableDefinitions {

// Builds the code under which the Marathon counts an entity. With a region, entity 296 and "YU8"
// give "522", and the five listed entities get the region appended: "248" with "IT9" gives
// "248-IT9". Other entities keep their plain ID whatever the region. Both texts are compared
// exactly, so the caller must pass the region trimmed and in upper case.
QString GetMarathonCode(const QString& dxccId, const QString& region) {
    if (dxccId == QLatin1String("0"))
        return QStringLiteral("0");
    if (region.isEmpty())
        return dxccId;
    if (dxccId == QLatin1String("296") && region == QLatin1String("YU8"))
        return QStringLiteral("522");
    static const char* const regional[] = {"206", "248", "259", "279", "390"};
    for (const char* id : regional)
        if (dxccId == QLatin1String(id))
            return dxccId + QLatin1Char('-') + region;
    return dxccId;
}

} // namespace MarathonProgressTableDefinitions

namespace MarathonModule {

// Only the calendar year matters: a move from 2023-12-31 to 2024-01-01 gives true, one from
// January to December of the same year gives false. A date that cannot be read gives true.
bool MarathonDateValidityChange(const QString& oldBegin, const QString& newBegin) {
    try {
        double oldDate = 0, newDate = 0;
        if (!textToDate(oldBegin, oldDate) || !textToDate(newBegin, newDate))
            return true;
        if (oldDate == newDate)
            return false;
        return platform::ole::toParts(oldDate).year != platform::ole::toParts(newDate).year;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MarathonModule.MarathonDateValidityChange"));
        return false;
    }
}

void RecomputeMarathonZoneProgress(const QString& code, const QString& begin, const QString& qslRcvd,
                                   const QString& band, const QString& mode) {
    Q_UNUSED(begin); Q_UNUSED(qslRcvd); Q_UNUSED(band); Q_UNUSED(mode);
    // The code "Z" on its own is turned away just like an empty code.
    if (!autoRecomputeOn() || !Options::MarathonProgressDisplayCheck() || code.isEmpty() ||
        code == QLatin1String("Z") || GetRecomputeInProgress())
        return;
    recomputeSkipped(QStringLiteral("MarathonModule.RecomputeMarathonZoneProgress"), code);
}

// Passes on QSOs of the Marathon year only. Satellite QSOs are not filtered out, and the zone goes
// along as logged, without the range check that WAZ makes.
void UpdateMarathonProgress(dao::Recordset& qsos, bool flagBroken, bool notify) {
    Q_UNUSED(flagBroken);
    try {
        if (!Options::MarathonProgressDisplayCheck())
            return;
        const QString call = field(qsos, Item::Call);
        if (uncounted(call))
            return;
        double begin = 0;
        // The order matters: the year is taken from begin only once the text has been parsed. An
        // undated QSO is dropped, since it cannot be assigned to a year.
        if (!textToDate(field(qsos, Item::QSO_Begin), begin) ||
            platform::ole::toParts(begin).year != MarathonProgressTableDefinitions::GetMarathonYear())
            return;
        // Upper-cased and trimmed because GetMarathonCode compares the region exactly.
        const QString region = upperField(qsos, Item::APP_Varnoke_REGION).trimmed();
        if (notify)
            siblings().PelvatchUpdateMarathonProgress(
                call, upperField(qsos, Item::Band), upperField(qsos, Item::Mode), field(qsos, Item::DXCCPrefix),
                MarathonProgressTableDefinitions::GetMarathonCode(field(qsos, Item::DXCCID), region), region,
                field(qsos, Item::CQZ));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MarathonModule.UpdateMarathonProgress"));
    }
}

} // namespace MarathonModule

namespace IOTAModule {

// The group is the only argument that affects the result; when the gates let it through, it
// becomes the key of the log line.
void RecomputeIOTAProgress(const QString& group, const QString& qslRcvd, const QString& lotwRcvd,
                           const QString& clubLogRcvd, const QString& iotaVerified, const QString& band,
                           const QString& begin) {
    Q_UNUSED(qslRcvd); Q_UNUSED(lotwRcvd); Q_UNUSED(clubLogRcvd); Q_UNUSED(iotaVerified); Q_UNUSED(band);
    Q_UNUSED(begin);
    if (!autoRecomputeOn() || !realtimeOn(0) || group.isEmpty() || GetRecomputeInProgress())
        return;
    recomputeSkipped(QStringLiteral("IOTAModule.RecomputeIOTAProgress"), group);
}

// Applies no date or entity rule. The island group is upper-cased and trimmed, and an empty one is
// passed to the link as it is.
void UpdateIOTAProgress(dao::Recordset& qsos, bool flagBroken, bool notify) {
    Q_UNUSED(flagBroken);
    try {
        if (!realtimeOn(0))
            return;
        const QString call = field(qsos, Item::Call);
        if (uncounted(call))
            return;
        if (notify)
            siblings().PelvatchUpdateIOTAProgress(call, upperField(qsos, Item::Band),
                                                  upperField(qsos, Item::IOTA).trimmed(), QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("IOTAModule.UpdateIOTAProgress"));
    }
}

} // namespace IOTAModule

namespace VUCCProgressTableDefinitions {

// Gives 2 for "6m" up to 7 for "23cm", and 8 for "sat", which is matched here as if it were a band
// name. No match gives -1, not a general column as in the WAZ, WAS and WPX versions, so callers
// can use it as a test for a VUCC band.
qint16 VUCCBandIndex(const QString& band) {
    static const char* const bands[] = {"6m", "2m", "1.25m", "70cm", "33cm", "23cm", "sat"};
    const QString lower = band.toLower();
    for (int i = 0; i < 7; ++i)
        if (lower == QLatin1String(bands[i]))
            return static_cast<qint16>(2 + i);
    return -1;
}

// The VUCC bands are looked up first and keep their index; -1 means that neither list has the
// band.
qint16 ExtendedVUCCBandIndex(const QString& band) {
    const qint16 vucc = VUCCBandIndex(band);
    if (vucc != -1)
        return vucc;
    static const char* const microwave[] = {"13cm", "9cm", "6cm", "3cm", "1.25cm", "6mm", "4mm",
                                            "2.5mm", "2mm", "1mm", "submm"};
    const QString lower = band.toLower();
    for (int i = 0; i < 11; ++i)
        if (lower == QLatin1String(microwave[i]))
            return static_cast<qint16>(8 + i);
    return -1;
}

} // namespace VUCCProgressTableDefinitions

namespace VUCCModule {

// Only a date known to lie before the VUCC start rules a QSO out; one that cannot be read counts
// as valid.
bool ValidVUCCQSO(const QString& begin) {
    double date = 0;
    if (!textToDate(begin, date))
        return true;
    return date >= VUCCProgressTableDefinitions::GetVUCCStartDate();
}

// Tells whether a band edit can touch VUCC progress, on either side of the change. "6m" to "20m"
// gives true because credit may be lost, "20m" to "2m" because it may be gained, and "20m" to
// "40m" gives false. With "~" as the old band the new band alone decides, and an empty new band
// gives true.
bool VUCCImpact(const QString& oldBand, const QString& newBand) {
    using VUCCProgressTableDefinitions::VUCCBandIndex;
    if (oldBand != QLatin1String("~") && VUCCBandIndex(oldBand) != -1)
        return true;
    if (newBand.isEmpty())
        return true;
    return VUCCBandIndex(newBand) != -1;
}

void RecomputeVUCCProgressGrids(const QString& grid, const QString& grid2, const QString& grid3, const QString& grid4,
                                const QString& begin, const QString& qslRcvd, const QString& eqslRcvd,
                                const QString& lotwRcvd, const QString& band, const QString& propMode,
                                const QString& vuccVerified) {
    Q_UNUSED(begin); Q_UNUSED(qslRcvd); Q_UNUSED(eqslRcvd); Q_UNUSED(lotwRcvd); Q_UNUSED(band); Q_UNUSED(propMode);
    Q_UNUSED(vuccVerified);
    if (!autoRecomputeOn() || !realtimeOn(1) || GetRecomputeInProgress())
        return;
    // Each grid that is not blank gets its own log line with its first four characters, so two
    // grids in the same square log that square twice.
    for (const QString* g : {&grid, &grid2, &grid3, &grid4})
        if (!g->trimmed().isEmpty())
            recomputeSkipped(QStringLiteral("VUCCModule.RecomputeVUCCProgressGrids"), g->left(4));
}

// Gathers up to four grids of one QSO into a single text for the link. Neither the band nor the
// VUCC start date is checked here.
void UpdateVUCCProgress(dao::Recordset& qsos, bool flagBroken, bool notify) {
    Q_UNUSED(flagBroken);
    try {
        if (!realtimeOn(1))
            return;
        const QString call = field(qsos, Item::Call);
        if (uncounted(call))
            return;
        QStringList grids;
        // Blank grids are skipped and the rest cut to the four-character square after trimming.
        // "FN31pr" and "FN32" give "FN31,FN32"; duplicates stay in, and no grids at all give an
        // empty text.
        for (int item : {Item::GRIDSQUARE, Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3, Item::APP_Varnoke_Grid4}) {
            const QString grid = upperField(qsos, item).trimmed();
            if (!grid.isEmpty())
                grids << grid.left(4);
        }
        if (notify)
            siblings().PelvatchUpdateVUCCProgress(call, upperField(qsos, Item::Band), grids.join(QLatin1Char(',')),
                                                  QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.UpdateVUCCProgress"));
    }
}

} // namespace VUCCModule

namespace WASProgressTableDefinitions {

// The position from 1 to 50 in a list sorted by abbreviation, in any case; 0 means no state. "DC"
// counts as Maryland and so gives 20. wasStart relies on these positions, so the order must not
// change.
qint16 GetStateIndex(const QString& state) {
    static const char* const states[] = {"AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DE", "FL", "GA",
                                         "HI", "IA", "ID", "IL", "IN", "KS", "KY", "LA", "MA", "MD",
                                         "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH",
                                         "NJ", "NM", "NV", "NY", "OH", "OK", "OR", "PA", "RI", "SC",
                                         "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};
    QString upper = state.toUpper();
    if (upper == QLatin1String("DC"))
        upper = QStringLiteral("MD");
    for (int i = 0; i < 50; ++i)
        if (upper == QLatin1String(states[i]))
            return static_cast<qint16>(i + 1);
    return 0;
}

// Gives 3 for "160m" up to 15 for "70cm". Column 2 stands for a band outside the list, such as
// "60m".
qint16 WASBandIndex(const QString& band) {
    static const char* const bands[] = {"160m", "80m", "40m", "30m", "20m", "17m", "15m",
                                        "12m",  "10m", "6m",  "2m",  "1.25m", "70cm"};
    const QString lower = band.toLower();
    for (int i = 0; i < 13; ++i)
        if (lower == QLatin1String(bands[i]))
            return static_cast<qint16>(3 + i);
    return 2;
}

// Named modes win over the mode table: "ft8" and "ft4" have columns of their own and would
// otherwise fall into 22 if the table flags them as digital. A mode in neither place gives 18. All
// phone modes listed here share 19.
qint16 WASModeIndex(const QString& mode) {
    static const std::pair<const char*, qint16> modes[] = {
        {"ssb", 19},    {"am", 19},      {"fm", 19},     {"digvoice", 19}, {"cw", 20},      {"rtty", 21},
        {"psk", 22},    {"psk31", 22},   {"psk63", 22},  {"psk125", 22},   {"psk250", 22},  {"digital", 22},
        {"sstv", 23},   {"ft8", 24},     {"ft4", 25}};
    const QString lower = mode.toLower();
    for (const auto& [name, column] : modes)
        if (lower == QLatin1String(name))
            return column;
    return modeTableFlag(mode, &CorvelModule::ModeTableEntry::WASDigital) ? 22 : 18;
}

} // namespace WASProgressTableDefinitions

namespace WASModule {

// The state is checked before the date, so an unknown state is invalid even when the date cannot
// be read, while a known state with an unreadable date is valid. For "HI", 1959-08-20 gives false
// and 1959-08-21 gives true; "DC" uses the 1900 date because it takes Maryland's index.
bool ValidWASQSO(const QString& begin, const QString& state) {
    try {
        const qint16 index = WASProgressTableDefinitions::GetStateIndex(state);
        if (index == 0)
            return false;
        double date = 0;
        if (!textToDate(begin, date))
            return true;
        return date >= wasStart(index);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.ValidWASQSO"));
        return false;
    }
}

void RecomputeWASStateProgress(const QString& state, const QString& begin, const QString& qslRcvd,
                               const QString& eqslRcvd, const QString& lotwRcvd, const QString& band,
                               const QString& mode, const QString& propMode, const QString& wasVerified) {
    Q_UNUSED(begin); Q_UNUSED(qslRcvd); Q_UNUSED(eqslRcvd); Q_UNUSED(lotwRcvd); Q_UNUSED(band); Q_UNUSED(mode);
    Q_UNUSED(propMode); Q_UNUSED(wasVerified);
    if (!autoRecomputeOn() || !realtimeOn(2) || state.isEmpty() || GetRecomputeInProgress())
        return;
    recomputeSkipped(QStringLiteral("WASModule.RecomputeWASStateProgress"), state);
}

// Sends only QSOs with a valid state and date from the three entities that make up the fifty
// states.
void UpdateWASProgress(dao::Recordset& qsos, bool flagBroken, bool notify) {
    Q_UNUSED(flagBroken);
    try {
        if (!realtimeOn(2))
            return;
        const QString call = field(qsos, Item::Call);
        if (uncounted(call))
            return;
        const QString id = field(qsos, Item::DXCCID).trimmed();
        // DXCC entity 6 is Alaska, 110 Hawaii and 291 the United States. The state is not checked
        // against the entity.
        if (id != QLatin1String("6") && id != QLatin1String("110") && id != QLatin1String("291"))
            return;
        const QString state = upperField(qsos, Item::State).trimmed();
        // This also removes QSOs with an empty state, whose index is 0. The link still receives
        // the state as logged, so "DC" is sent as "DC" and not as "MD".
        if (!ValidWASQSO(field(qsos, Item::QSO_Begin), state))
            return;
        if (notify)
            siblings().PelvatchUpdateWASProgress(call, upperField(qsos, Item::Band), upperField(qsos, Item::Mode),
                                                 state, QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.UpdateWASProgress"));
    }
}

} // namespace WASModule

namespace WPXProgressTableDefinitions {

// Unlike the WAZ and WAS lists this one includes "60m", which shifts the bands after it: "40m" is
// 6 here but 5 there. Column numbers must therefore not be carried from one award to another. An
// unlisted band gives 2.
qint16 WPXBandIndex(const QString& band) {
    static const char* const bands[] = {"160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m"};
    const QString lower = band.toLower();
    for (int i = 0; i < 11; ++i)
        if (lower == QLatin1String(bands[i]))
            return static_cast<qint16>(3 + i);
    return 2;
}

// RTTY and PSK31 share column 17. The mode table is not consulted, so other digital modes such as
// "psk63" give 14, the column for whatever is not named here.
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

namespace WPXModule {

// An empty prefix ends the call before the recompute flag is asked; otherwise only the prefix is
// used, as the key of the log line.
void RecomputeWPXPrefixProgress(const QString& prefix, const QString& begin, const QString& qslRcvd,
                                const QString& eqslRcvd, const QString& lotwRcvd, const QString& band,
                                const QString& mode, const QString& wpxVerified) {
    Q_UNUSED(begin); Q_UNUSED(qslRcvd); Q_UNUSED(eqslRcvd); Q_UNUSED(lotwRcvd); Q_UNUSED(band); Q_UNUSED(mode);
    Q_UNUSED(wpxVerified);
    if (!autoRecomputeOn() || !realtimeOn(3) || prefix.isEmpty() || GetRecomputeInProgress())
        return;
    recomputeSkipped(QStringLiteral("WPXModule.RecomputeWPXPrefixProgress"), prefix);
}

// The prefix is taken from the QSO's PFX item and not worked out from the callsign, so a QSO
// without that item sends an empty prefix.
void UpdateWPXProgress(dao::Recordset& qsos, bool flagBroken, bool notify) {
    Q_UNUSED(flagBroken);
    try {
        if (!realtimeOn(3))
            return;
        const QString call = field(qsos, Item::Call);
        if (uncounted(call))
            return;
        if (notify)
            siblings().PelvatchUpdateWPXProgress(call, upperField(qsos, Item::Band), upperField(qsos, Item::Mode),
                                                 upperField(qsos, Item::PFX).trimmed(), QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WPXModule.UpdateWPXProgress"));
    }
}

} // namespace WPXModule
