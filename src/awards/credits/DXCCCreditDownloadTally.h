#pragma once

// The counters of one credit download, all zero at the start of the detail
// phase except `existing`.
namespace CorvelModule {

struct DXCCCreditDownloadTally {
    int existing = 0;       // credits in the table when the run started
    int card = 0;           // card credits taken up by the detail phase
    int lotw = 0;           // LoTW credits taken up by the detail phase
    int pending = 0;        // pending LoTW credits passed over
    int exact = 0;          // matched a stored credit and changed nothing
    int updated = 0;        // changed a stored credit (number, content or both)
    int numberUpdated = 0;  // of those, gave a stored credit a new number
    int contentUpdated = 0; // of those, changed a stored credit's content
    int added = 0;          // added to the table
    int newCard = 0;        // of those, card credits
    int newLotw = 0;        // of those, LoTW credits
    int error = 0;          // detail page not downloaded, not read or not removed
    int multiple = 0;       // matched more than one stored credit by content
};

} // namespace CorvelModule
