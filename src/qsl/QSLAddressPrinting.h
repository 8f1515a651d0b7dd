#pragma once

#include <QString>

// Addresses of the QSL queue and self-addressed envelopes and labels: the
// address report (a text file in the report folder), envelopes and address
// labels for the queued cards, and the operator's own address for return
// cards.
//
// Envelopes print on the envelope printer and address labels on the label
// printer chosen in the QSL configuration window, with the size, bin and
// quality chosen there (the built-in "PDF file" printer writes a PDF file into
// the report folder; no printer is "no printer selected"). Geometry and return
// addresses are values of the registry section "QSL": EnvelopeReturnAddress and LabelReturnAddress (lines,
// default the operator's callsign), EnvelopeAirmail ("", "Airmail" or "Par
// Avion"), AddressReportUnique ("1": one address per callsign), and for each
// label kind k (1 3-column, 2 2-column, 3 single) AddressLabelWidth_k,
// AddressLabelHeight_k, AddressLabelTop_k and AddressLabelsPerColumn_k in
// inches.
namespace DXQSLModule {

// The address report of the enabled entries that pass the "sent via"
// filters, one block per callsign and address (per callsign with
// AddressReportUnique), written as "<call> QSLAddressReport yyyy-mm-dd.txt"
// and opened. "the QSL Queue is empty" with an empty queue.
void PrintAddressReport();
// The report's pathname for today (tests).
QString AddressReportPathname();

// One envelope per enabled entry that carries the address mark, has an
// address and goes neither via the bureau nor electronically. With an entry
// given (its row id), that entry alone, whatever its address mark.
void PrintAddressEnvelopes(qint64 onlyEntry = 0);
// The same on labels of the kind (1 3-column, 2 2-column, 3 single); for
// the sheets, after asking whether to skip the missing labels of the QSL
// tab's first sheet.
void PrintAddressLabels(qint16 kind, qint64 onlyEntry = 0);
// count envelopes (0: the QSL tab's batch count) addressed to the operator.
void PrintSelfAddressedEnvelopes(qint16& count);
// count labels of the kind (0: the batch count) with the operator's address;
// sheets start after the tab's skip count.
void PrintSelfAddressedLabels(qint16 kind, qint16& count);

// The file the last print job wrote, and its number of pages (tests).
QString LastAddressPrintFile();
int LastAddressPrintPages();
// The texts the last job drew, in order (tests).
QStringList LastAddressPrintTexts();
void ForgetLastAddressPrint();

// A count box's text read as a 16-bit number: its leading digits, 0 when
// there are none or they exceed 32767.
qint16 CountBoxValue(const QString& text);

} // namespace DXQSLModule
