#pragma once

#include "reports/awardreports/MarathonReport.h"
#include "reports/ZoneOverrideLink.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// One Marathon report run: its options, the driver rows and the claim
// tables the log scan fills and the writers read.
namespace MarathonModule::marathonreport {

// The band columns 5-16 (160m ... 2m) and the mode columns 18-20 (phone, CW,
// digital) of the Marathon tables.
constexpr int kFirstBand = 5, kLastBand = 16, kBands = 12;
constexpr int kFirstMode = 18, kLastMode = 20, kModes = 3;
constexpr int kNoBand = 4, kNoMode = 17;
constexpr int kCountries = 1001, kRegions = 101, kZones = 41;

// One claimable slot.
struct Claim {
    bool valid = false;    // mixed slots: counts for the year
    bool reported = false; // mixed region slots: placed among the countries
    QString prefix, name, continent;
    double begin = 0;
    QString band; // the QSO's band without its last character ("20")
    QString mode;
    QString call; // empty: unclaimed
    QString risk, loggedRisk, confirmed;
};

// A country, region or zone: its mixed slot and its band and mode slots.
struct ClaimSet {
    Claim mixed;
    std::array<Claim, kBands> bands;
    std::array<Claim, kModes> modes;
    Claim& band(int column) { return bands[static_cast<size_t>(column - kFirstBand)]; }
    Claim& mode(int column) { return modes[static_cast<size_t>(column - kFirstMode)]; }
    const Claim& band(int column) const { return bands[static_cast<size_t>(column - kFirstBand)]; }
    const Claim& mode(int column) const { return modes[static_cast<size_t>(column - kFirstMode)]; }
};

struct Selection {
    bool mixed = false;
    bool challenge = false;
    int maxPower = -1; // watts; -1 no limit
    std::array<bool, kBands> bands{};
    std::array<bool, kModes> modes{};
    bool band(int column) const { return bands[static_cast<size_t>(column - kFirstBand)]; }
    bool mode(int column) const { return modes[static_cast<size_t>(column - kFirstMode)]; }
};

struct Run {
    int year = 0;
    bool submission = false;
    bool awardWindow = false;
    int verifyShift = 0;
    QString reportFilename, submissionFilename;
    QString title;
    QString className, category;
    double reportDate = 0;  // local
    double startUtc = 0;    // the entry's generated_on
    Selection selection;
    std::vector<DriverRow> driver;
    // The callsign overrides the scan resolves callsigns with, taken as they
    // stand before it (empty: none).
    ZoneOverrideLink::Lookup overrides;
    std::vector<ClaimSet> countries = std::vector<ClaimSet>(kCountries);
    std::vector<ClaimSet> regions = std::vector<ClaimSet>(kRegions);
    std::vector<ClaimSet> zones = std::vector<ClaimSet>(kZones);
    // By band column - 4 (0-12) and mode column - 17 (0-3).
    std::array<int, 13> mixedByBand{}, bandCounts{};
    std::array<int, 4> mixedByMode{}, modeCounts{};
    // By continent index - 1 (AF, AS, EU, NA, OC, SA, AN).
    std::array<int, 7> continentClaims{}, continentTotals{};
    bool conformingQSOFound = false;
    // The year's QSOs the scan left out, and how many failed each rule (a
    // QSO may fail more than one); the values that failed, as logged.
    struct LeftOut {
        int qsos = 0;
        int myQTH = 0, calls = 0, band = 0, wazInvalid = 0, begin = 0, noPropagation = 0, propagation = 0, mode = 0,
            awardFilter = 0, power = 0, selection = 0;
        QStringList bands, propagations, modes;
    } leftOut;
    QString filterText;
    QString scanCaption; // the report frame's caption as the scan left it
    QString actionsPathname; // set when the scan wrote the actions report
    int claimedEntities = 0, claimedZones = 0;
    // Where the run was, for the error log when it fails.
    int stage = 0;
    struct Working {
        int countryIndex = 0, i = 0, j = 0, code = 0, zone = 0, region = 0, bandField = 0, modeField = 0,
            counterIndex = 0;
    } work;
    bool logViewOpened = false; // the year's QSOs were taken from the Log Page Display
};

// 1 AF, 2 AS, 3 EU, 4 NA, 5 OC, 6 SA, 7 AN; 0 for anything else.
int ContinentIndex(const QString& continent);
QString ContinentName(int index);
// "160M" ... "10M", "  6M", "  2M": the band captions of the Marathon options.
QString BandCaption(int column);
// "Phone", "CW", "Digital".
QString ModeCaption(int column);

// The log scan: fills the claim tables. True when the run goes on.
void ScanLog(Run& run);
// What the empty result's message adds: how many of the year's QSOs were
// left out and by which rule or option; empty when none was.
QString LeftOutText(const Run& run);
// The text report and, for a submission, the XML entry. The report's
// pathname is then complete; false when nothing was written.
bool WriteMarathonReport(Run& run);

} // namespace MarathonModule::marathonreport
