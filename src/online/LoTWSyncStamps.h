#pragma once

#include <QString>
#include <QtGlobal>

// The stamps of the last synchronisation of every online service live in the
// open log's Settings table ("LotWGetQSODate", "LotWGetQSLDate",
// "ClubLogGetQSLDate", the QRZ rows per station callsign, ...; created with
// their defaults when the log's settings are opened). The ADIF module keeps a
// copy of each stamp as a request read it, before the synchronisation
// advanced it: the QSL tab's stamp editors offer that earlier value.
namespace ADIF {

// Filled by the requests when they read the stamp.
void SetPreviousLoTWQSLDateTimeStamp(const QString& stamp);
void SetPreviousLoTWQSODateTimeStamp(const QString& stamp);
void SetPreviousClubLogQSLDateStamp(const QString& stamp);
void SetPreviousQRZQSODateTimeStamp(const QString& stamp);

// The LoTW copies unchanged.
QString GetPreviousLoTWQSLDateTimeStamp();
QString GetPreviousLoTWQSODateTimeStamp();
// The Club Log and QRZ copies as "yyyy-mm-dd" (the time dropped); "" when
// the copy is no date.
QString GetPreviousClubLogQSLDateStamp();
QString GetPreviousQRZQSODateTimeStamp();

// A stamp's text as a date-time: ISO "yyyy-mm-dd[ hh:nn:ss]" first, then the
// user's date forms. False when it is no date.
bool StampToDate(const QString& stamp, double& date);
// "yyyy-mm-dd hh:nn:ss", as stamps are stored.
QString StampText(double date);

// The program-wide LoTW mismatch mode: what a difference between a logged
// item and LoTW's value of it leads to. 0 the log takes LoTW's value and the
// change is reported; 1 the log keeps its value, nothing is reported; 2 the
// operator is asked, and a kept value is reported; 3 the log keeps its value
// and the difference is reported. Any other value acts as 1. Stored
// unchecked; 0 until the QSL configuration window loads the setting.
void SetLotWQSLMismatchMode(qint16 mode);
qint16 GetLotWQSLMismatchMode();

// What the LoTW synchronisation keeps about the open log (the last report's
// kind, title and promised count), forgotten when another log opens; the
// stamp copies are kept.
void ResetLoTWSyncLogState();
// The four stamp copies emptied, as the program has them when it starts.
void ResetSyncStampCopies();
// Everything the LoTW synchronisation keeps for the run back to its start:
// the log state above, the mismatch mode and the valid-zone table (tests and
// the ADIF module's start-up).
void ResetLoTWSyncState();

} // namespace ADIF
