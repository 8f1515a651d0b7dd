#pragma once

#include "config/options/OptionTable.h"

#include <QStringList>
#include <vector>

// The award tracking options: every key of section "Award", as rows of the
// option table, in the order the configuration window's load reads them.
// A row's group tells at which step of the load it is read; the rows of
// ReadElsewhere belong to other windows or to the log's settings, which read
// them themselves. The rows saved AtUnload are the ones the window's unload
// writes back; the others are written by their controls' change handling.
namespace AwardOptionRows {

enum Group {
    DXCCChoices = 1,    // the DXCC bands and modes
    CountingOptions,    // QRP, hide unworked, aging, Marathon power and counting, WAZ Mixed and 5-band
    AwardChoices,       // the other awards' bands and modes, subdivision validity, report date and HTML
    DXCCSources,        // the DXCC submission's cards and LotW boxes
    SubmissionOptions,  // deleted entities, preference, lines per page, credit-only QSO creation
    ReadElsewhere,      // keys that other windows or the log's settings read
};

const std::vector<OptionTable::Row>& Rows();

// The row of a key (matched without regard to case); -1 for none.
int RowOf(const QString& key);

// The DXCC digital-mode families the operator can choose from, in the
// selector's order.
const QStringList& UserDigitalModeFamilies();

// The names the keys are made of, by the index of the award's progress
// column or of its naming function ("" outside its range).
QString DXCCBandName(int index);     // 3 160M ... 13 2M
QString DXCCModeName(int index);     // 14 Phone, 15 CW, 16 RTTY, 17 PSK31
QString WAZKeyModeName(int index);   // 15 SSB ... 22 EME
QString MarathonBandName(int index); // 5 160M ... 16 2M
QString MarathonModeName(int index); // 18 SSB, 19 CW, 20 Digital
QString WPXBandName(int index);      // 0 160M ... 10 6M
QString WPXModeName(int index);      // 1 SSB, 2 CW, 3 Digital

// The WAZ band-and-mode box of a band and mode column.
inline int WAZBandModeIndex(int band, int mode) { return (band - 2) + 11 * (mode - 15); }

} // namespace AwardOptionRows
