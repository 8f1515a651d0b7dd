#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// The QSL queue written as a file of QSL records for the destinations "ADIF
// file" (5) and "Tab-delimited file" (6): the enabled entries that pass the
// QSL tab's "sent via" filters, in the order DXCC_SORT, DEST_SORT. The files
// are Windows-1252 text (a character outside the page written "?", so that
// ADIF lengths count bytes) with CR LF line ends, written whole or not at
// all. Once a file is written every entry in it is stamped with today's UTC
// date in QSL_DATE (in one transaction), which Update Log takes as sent; a
// file that could not be written is said so and stamps nothing.
namespace DXQSLModule {

// The print and upload button's work for the current destination: the two
// files, and the uploads of eQSL and LoTW (the station location and its
// callsign go to the LoTW upload alone; empty, the configured one is used).
// The command lock is released after each destination but LoTW, whose
// upload's completion releases it.
void PrintQSLQueue(const QString& stationLocation = QString(), const QString& stationCallsign = QString());

// The ADIF file: a five-line header and one record per entry.
void SendADIFInfo();
// The tab-delimited file: 51 columns, an optional header row, no final line end.
void SendTabDelimitedInfo();

// A value prepared for a tab-delimited line: a TAB, then the value with each
// TAB made a blank, each CR "|" and each LF "^".
QString TDFField(const QString& value);
// The header row of the tab-delimited file.
QString TabDelimitedHeader();

// The current entry passes the QSL tab's include boxes: a QSL_SENT_VIA of B,
// D, E or R (any case) only while its box is checked and shown.
bool MatchesSentViaFilter(const dao::Recordset& queue);
// The current entry's QTH signature (qsl/queue/QTHSignature.h); empty text
// when it cannot be read, the error log saying why.
QString GetQTHSignature(const dao::Recordset& queue);

// The frequency of the queue files: n decimals (QSLFilesFreqDecimals read as
// a 16-bit number, 3 without one, held to 3-6), no leading zero, the
// locale's separator; "" for an empty text.
QString QueueFileFrequency(const QString& frequency);
int QueueFileFrequencyDecimals();

} // namespace DXQSLModule
