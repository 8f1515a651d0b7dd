#pragma once

#include "config/options/OptionTable.h"

#include <vector>

// The option table of the configuration window, in the order its load reads
// the keys. A row's group tells at which step of the load it is read.
namespace SetupOptionRows {

enum Group {
    StationCallsign = 1, // read before the first-run question
    GeneralOptions = 2,  // the general options, after the station callsign is settled
    EntryAndCounting = 3, // QSO entry and award-counting options, after the callbook options
    Contest = 4,          // contest mode and the Cabrillo station items, after the distance unit
    Callbook = 5,         // the callbook options of this section, with the callbook accounts
    Diagnostics = 6,      // debug logging and the Online QSL panel, read first
    LateOptions = 7,      // callbook use and award reports with the DOK and region selection, after the
                          // contest items
    ClosingSteps = 8,     // browser, two columns, chronological order and the servers' transaction log, each
                          // read by its own step at the load's close
    DefaultSelectors = 9, // the Defaults tab's selectors, once the main window's lists fill them
};

const std::vector<OptionTable::Row>& Rows();

// The row of a key (section and key matched without regard to case); -1 for none.
int RowOf(const QString& section, const QString& key);

} // namespace SetupOptionRows
