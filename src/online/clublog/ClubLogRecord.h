#pragma once

#include "logdb/qso/QSORecord.h"

#include <QString>

// The ADIF records Club Log is sent: the upload record of a QSO (the same
// fields in the same order whether the QSO comes from the log or from the
// item boxes), the record that names a QSO to delete, and the lines of the
// "Export ADIF for Club Log" file.
namespace ClubLogModule {

// Where an upload record's QSO comes from: a logged row, or the main
// window's item boxes (the QSO as shown, saved or not).
enum class RecordSource { Log, ItemBoxes };

// The QSO's upload record, ended by "<EOR> " and a carriage return; "" when
// its QSO_Begin is not a date and time (told in the error log). A logged
// QSO's rejected letter "X" is left out where another confirmation stands
// in the record; from the item boxes every "X" is sent as "N".
QString ClubLogADIF(const QSORecord& qso, RecordSource source = RecordSource::Log);
// The record naming the QSO to delete from the log of the Club Log callsign.
QString ClubLogDeleteADIF(const QSORecord& qso, const QString& clubLogCallsign);
// The award credits of the QSO's CREDIT_GRANTED field ("" for none).
QString CreditGranted(const QSORecord& qso);

// The four header lines of the export file, each ended by CR LF.
QString ExportHeader();
// Writes the header to the ADIF export's open file.
void WriteExportHeader();
// Writes the QSO's record as one line of the open export file (an empty
// line for a QSO whose record could not be built).
void ExportADIFRecord(const QSORecord& qso);

} // namespace ClubLogModule
