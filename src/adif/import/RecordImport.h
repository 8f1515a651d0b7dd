#pragma once

#include "adif/import/ImportState.h"
#include "platform/dao/Recordset.h"

#include <QString>

namespace ADIF {

// The record import: checks the record, adds it to the log through rs
// as a new row with every item written, saves it, and counts it (the ADIF
// reader's records through RecordImporter; the tab-delimited and Hamlog readers). fromFile: the
// record comes from a file (counters, file-only options); checkDuplicates
// allows the duplicate check; external: the record came with an
// "externallog" command. A record lacking its callsign, date or time, or
// whose start is not a date of 1930 or later, is rejected through
// IllegalRecord and adds nothing. Once the row is saved RecordImported is
// set: a later failure of the record is reported as itself.
void ImportRecord(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, bool fromFile, bool checkDuplicates,
                  bool external);

// The record import as the record handler an import's driver gives the
// tokenizer: each record read goes to ImportRecord with the driver's context
// and options.
struct RecordImporter {
    ImportContext& ctx;
    bool fromFile;
    bool checkDuplicates;
    bool external;
    void operator()(QSORecord& rec, dao::Recordset& rs) const {
        ImportRecord(rec, ctx, rs, fromFile, checkDuplicates, external);
    }
};

// Readies the duplicate pre-check table of a file import: cleared, then
// every Call, Band and Mode of the log's QSOs (the whole log, whatever the
// display shows) entered, letting pending events run now and then. From then
// on a record whose triple was never entered is no duplicate without a
// search. An Abort pressed meanwhile ends the read loop at its first turn.
void SeedDuplicatePreCheck(ImportContext& ctx);

// The find door's record handler (import mode 7): makes the logged QSO that the record describes the found
// QSO of the find door.
void SelectImportedRecord(const QSORecord& rec);

} // namespace ADIF
