#pragma once

#include "awards/recompute/RecomputeProgress.h"

#include <functional>

// The work the Check Progress tab's award commands start once their guards,
// checks and questions have passed: the program's own operations unless
// replaced (tests put recorders in their place and restore the program's).
struct AwardCommandActions {
    // The Marathon report or submission of a year, with the verify mode.
    std::function<void(int year, bool submission, int verifyMode)> marathonReport;
    // The DXCC comparison with the LoTW award account; writeTemplate also
    // writes the template of the status page's table.
    std::function<void(bool writeTemplate)> dxccVerification;
    // The award credit import: 0 the IOTA status file, 1 the WPX credits.
    std::function<void(int index)> updateAwardCredit;
    // The recompute of every award's progress (it takes the command lock).
    std::function<CorvelModule::RecomputeResult(bool recomputeWPX, bool correct)> recompute;

    static AwardCommandActions program();
};

// The actions the commands run now.
AwardCommandActions& awardCommandActions();
