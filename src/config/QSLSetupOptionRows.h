#pragma once

#include "config/OptionTable.h"

#include <vector>

// The option table of the QSL configuration window, in the order its load
// reads the keys (section "Configuration"): the QSL queue's options, the
// Capture window's presets, the card's station callsign, the per-user eQSL
// and LoTW options, the printers' margins and Sync All's services. The print
// layouts and fonts are config/QSLPrintSettings.h.
namespace QSLSetupOptionRows {

enum Group {
    QueueOptions = 1,   // read before the print fonts
    OnlineOptions = 2,  // the per-user eQSL and LoTW options, after the print fonts
    PrinterMargins = 3, // read after the online-service options
    SyncAllOptions = 4, // the services of Sync All, read last
};

const std::vector<OptionTable::Row>& Rows();

} // namespace QSLSetupOptionRows
