#pragma once

#include "config/OptionTable.h"

#include <vector>

// The option table of the QSL configuration window, in the order its load
// reads the keys (section "Configuration"): the QSL queue's options, the
// Capture window's presets and the printers' margins. The print layouts and
// fonts are config/QSLPrintSettings.h.
namespace QSLSetupOptionRows {

enum Group {
    QueueOptions = 1, // read before the print fonts
    PrinterMargins = 2, // read after the online-service options
};

const std::vector<OptionTable::Row>& Rows();

} // namespace QSLSetupOptionRows
