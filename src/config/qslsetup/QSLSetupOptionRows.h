#pragma once

#include "config/options/OptionTable.h"

#include <vector>

// The option table of the QSL configuration window, in the order its load
// reads the keys (section "Configuration"): the QSL queue's options, the
// Capture window's presets, the card's station callsign, the per-user eQSL
// and LoTW options (with the eQSL image folder and the TQSL pathname), the printers' margins and Sync All's services. The print
// layouts and fonts are config/qslsetup/QSLPrintSettings.h.
namespace QSLSetupOptionRows {

enum Group {
    QueueOptions = 1,   // read before the print fonts
    OnlineOptions = 2,  // the per-user eQSL and LoTW options, after the print fonts
    PrinterMargins = 3, // read after the online-service options
    SyncAllOptions = 4, // the services of Sync All, read last
};

const std::vector<OptionTable::Row>& Rows();

// The defaults of the eQSL image folder ("eQSL Images" in the program's
// folder) and of the TQSL pathname. The latter is settled once as the window
// loads: the folder of the tqsl found on the search path, with one "/", and
// "tqsl" ("/tqsl" when none is found); it then stands for the rest of the run.
QString DefaultEQSLImageFolder();
void SettleDefaultTQSLPathname();
QString DefaultTQSLPathname();

} // namespace QSLSetupOptionRows
