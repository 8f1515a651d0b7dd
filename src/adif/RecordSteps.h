#pragma once

#include "adif/ImportOptions.h"
#include "platform/dao/Recordset.h"

#include <QString>

// The steps of the record import, each working on importedRecord() (and the
// new row where it says so), in the order the record import runs them.
namespace ADIF::RecordSteps {

// The start and end of the record.
struct RecordTimes {
    double start = 0;
    double end = 0;
    QString startText; // "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS"
};

// Builds the start from QSO_DATE and TIME_ON and the end from TIME_OFF (or
// the start); rejects the record ("bad start date or time", "start date is
// earlier than 1930") and answers false when the start will not do. A file
// record under "Guarantee unique start times" starts 5 s after a previous
// record that did not start earlier; an end before the start is on the next
// day.
bool BuildStartAndEnd(RecordTimes& times, bool fromFile, const ImportOptions& options);
// BAND from FREQ when it is missing; a FREQ outside a given BAND is
// reported as illegal, the record going on.
void BandFromFrequency(bool fromFile);
// PROP_MODE: "SAT" with a satellite name, else the default for the
// frequency (a sibling's record always, a file record under its option);
// one too long for its item goes into the comment.
void DefaultPropagationMode(bool fromFile, const ImportOptions& options);
// MODE and SUBMODE to the log's mode.
void MapModeAndSubmode();
// The row's QSLSDATE and QSLRDATE from their tags (YYYYMMDD or a date with
// "/"), a bad date reported and left "no date".
void WriteQSLDates(dao::Recordset& rs, bool fromFile);
// BAND_RX from FREQ_RX when it is missing (row and record); a FREQ_RX
// outside a given BAND_RX is reported as illegal.
void ReceiveBand(dao::Recordset& rs, bool fromFile);

// A number of the record as the tag handling stored it (the user's decimal
// separator); false when it is none.
bool ReadImportedNumber(const QString& text, double& out);

} // namespace ADIF::RecordSteps
