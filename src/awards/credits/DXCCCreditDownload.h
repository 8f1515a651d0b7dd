#pragma once

#include "awards/credits/DXCCCreditRun.h"

// The download of the DXCC credits granted on the operator's LoTW award
// account into the log's DXCCCredit table.
namespace CorvelModule {

// Runs the whole download: award pages, credit keys, detail pages and their
// matching. The account of the run goes to `run`, note by note and then the
// summary. True when it reached its end without an abort.
bool DownloadDXCCCredit(DXCCCreditRun& run);

} // namespace CorvelModule
