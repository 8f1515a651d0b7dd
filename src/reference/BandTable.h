#pragma once

#include <QString>

#include <array>
#include <vector>

// The band table: the amateur bands the program knows, read once at start-up
// from "Bands.txt" (or "DefaultBands.txt") in the Databases folder, and the
// lookup of the band that holds a frequency. Frequencies are in MHz.
namespace CorvelModule {

inline constexpr int kMaxBands = 400;
// Whole-MHz slots 1..54 of the frequency-to-band cache.
inline constexpr int kFreqBandCacheSlots = 54;
// Every frequency above this belongs to band "SUBMM" unless a SUBMM row moves it.
inline constexpr double kDefaultSUBMMThreshold = 300000;

struct BandTableEntry {
    QString BandName; // upper case
    double LowerEdge = 0; // inclusive
    double UpperEdge = 0; // inclusive
};

struct FreqBandCacheSlot {
    QString BandName; // empty: the slot holds no band
    double LowerEdge = 0;
    double UpperEdge = 0;
};

struct BandTableData {
    std::vector<BandTableEntry> rows; // file order, at most kMaxBands
    double SUBMMThreshold = kDefaultSUBMMThreshold;
    // Slot i stands for the whole MHz i; element 0 is unused.
    std::array<FreqBandCacheSlot, kFreqBandCacheSlots + 1> FastFreqBandCache;
    bool FastFreqBandCacheEnabled = true;

    int count() const { return static_cast<int>(rows.size()); }
};

// The table as loaded; read-only for everyone but the loader and the lookup.
const BandTableData& BandTable();

// Builds the table, the SUBMM threshold and the cache from the band file of
// the Databases folder; a missing file is logged and told to the operator.
void InitializeBandArray();
// Loads the table from the given band file (an empty pathname: the file
// InitializeBandArray chooses).
void LoadBandTable(const QString& pathname = QString());
// Empties every cache slot.
void ClearFreqBandCache();
// An empty table with the default threshold and an empty cache, as before
// start-up built them (tests).
void ResetBandTableState();
// The name of the first band (in file order) whose edges hold the
// frequency, "SUBMM" above the threshold, "" for 0 or when no band holds it.
QString GetBandNameForFreq(double theFreq);
// The lower edge (MHz) of the first band table row named exactly so; 0 when none.
double GetFrequencyForBand(const QString& band);

} // namespace CorvelModule
