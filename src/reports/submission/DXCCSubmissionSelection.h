#pragma once

#include "logdb/qso/QSORecord.h"

#include <QString>
#include <array>
#include <vector>

// The choice of a DXCC submission, entity by entity: ideal doubletons,
// doubletons, singletons and entity credits, then the chosen QSOs marked
// submitted.
namespace CorvelModule {

struct DXCCSelectionOptions {
    bool cards = false;
    bool lotw = false;
    int priority = 0;          // which kind a QSO confirmed both ways is submitted as
    bool submitDeleted = true; // deleted entities' QSOs too
    std::array<bool, 20> tracked{};
    bool lotwOrder = false;
};

// One chosen QSO: its place among the entity's rows and the confirmation
// item it is submitted by (QSL_Rcvd or the LoTW item).
struct DXCCPick {
    int row = 0;
    int kindItem = 0;
};

// One entity's walks, in memory. `slots` holds the entity's progress
// (CountryStatus and the band and mode slots) as loaded and is updated by
// the picks; the picks come back in marking order.
std::vector<DXCCPick> SelectEntitySubmission(const std::vector<QSORecord>& rows, std::array<QString, 20>& slots,
                                             const DXCCSelectionOptions& options);
// The options as the configuration and the submission window set them.
DXCCSelectionOptions CurrentDXCCSelectionOptions();
// The whole selection over the Log Page Display, its marks written. The
// number of QSOs it marked; -1 when it did not run (an empty display, no
// confirmation kind enabled, a failure).
int GenerateARRLSubmission();
// The same with the options given.
int GenerateARRLSubmission(const DXCCSelectionOptions& options);

} // namespace CorvelModule
