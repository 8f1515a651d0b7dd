#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

class QSORecord;
class QTextStream;

// The Cabrillo 3.0 contest log writer: the contest ID chosen in the
// configuration window selects the layout of the "QSO:" lines and a few
// per-contest details; the header, the QSO lines and the closing line are
// written into the export file the export driver has opened. Each writer
// says whether its lines reached the file.
namespace Cabrillo {

// The layout of a "QSO:" line.
enum CabrilloTemplate : qint16 {
    UnsupportedContest = -1,
    SweepstakesTemplate = 0,
    VHFTemplate = 1,
    RSTExchangeTemplate = 2,
    WAEDCTemplate = 3,
    NAQPSprintTemplate = 4,
    RSGBIOTATemplate = 5,
    BARTGTemplate = 6,
    StateQSOPartyTemplate = 7,
    ANARTSTemplate = 8,
    VOLTATemplate = 9,
    UKSMGTemplate = 10,
    CQWorldWideRTTYTemplate = 11,
    EPCPSK63Template = 12,
    EPCWorldWideDXTemplate = 13,
    FloridaQSOPartyTemplate = 14,
    PACCRACTemplate = 15,
    UKDXRTTYTemplate = 16,
    UKDXBPSK63Template = 17,
    CaliforniaQSOPartyTemplate = 18,
    TMCRTTYTemplate = 19,
    ARRLDigiTemplate = 20,
};

// ---- Contest choice

// Start-up: clears the three per-contest flags; the contest and its
// template stay.
void Initialize();
// Back to the state of a fresh start (tests): no contest, template 0,
// flags clear, no callsign captured.
void ResetCabrilloState();

// Selects the contest: the ID upper-cased (not trimmed) becomes the current
// contest and chooses its template and flags (-1 and no flag for an ID no
// template serves, a blank one included). A served contest also switches
// "Increment TX Serial#" on or off as it needs. The main window's Cabrillo
// export option is relabelled with the contest, or says it is not supported
// or not specified.
void SetContest(const QString& contestID);
QString GetCurrentContest();
// The current template as decimal text ("-1", "7").
QString GetCurrentCabrilloTemplate();

// The per-contest flags: LOCATION is the ARRL section; the NAQP serial
// columns stay blank; digital modes other than RTTY are "DG".
bool ARRLSectionLocation();
bool OmitSerialNumbers();
bool DigitalAsDG();
// The station callsign the QSO lines carry as sent call.
QString CabrilloCallsign();

// ---- Header, closing line and settings check

// Takes the station callsign, upper-cased, as the sent call of the lines to
// come. The header writer does it; an export that appends to an existing
// file without a header calls it before its first line.
void CaptureCabrilloCallsign();
// Takes the sent call, then writes the header lines of the current contest.
bool WriteExportHeader(QTextStream& out);
// "END-OF-LOG:".
bool WriteExportTrailer(QTextStream& out);
// Tells the operator, in one message, which settings the current contest
// needs and that are missing; changes nothing.
void VerifyContestSettings();

// tag + ": " + the value upper-cased; nothing for an empty value (true).
bool WriteHeaderItem(QTextStream& out, const QString& tag, const QString& value);
// tag + ": " + the value; an empty value is told to the operator and gives
// the line with nothing after the colon and space.
bool NotifyMissing(QTextStream& out, const QString& tag, const QString& value);
// One "ADDRESS: " line per non-empty line of the text, as typed.
bool WriteAddress(QTextStream& out, const QString& address);

// ---- QSO line

// Writes the QSO's "QSO:" line in the current template. False when the line
// cannot be built or written: nothing is written for it and the failure is
// in the error log.
bool ExportQSO(const QSORecord& qso, QTextStream& out);
// The line the last ExportQSO built, as far as it got.
QString CabrilloEntry();

// The text fitted to a column: cut to the width, or padded with spaces in
// front (right-aligned) or behind.
QString AppendField(const QString& text, qint16 width, bool rightAligned);
// A numeric column: cut to the width, or the text as a whole number written
// with leading zeros up to the width (0 when it is no number).
QString AppendNumericField(const QString& text, qint16 width);
// "CW", "PH", "FM", "RY", "DG" or "??".
QString CabrilloMode(const QString& mode);
// The frequency designator of a band above 30 MHz ("144", "1.2G"); "?" for
// another band.
QString GetVHFUHFFreq(const QString& band);

// The received exchange, typed as one text, split into a contest's columns.
QString FormatSweepstakesRXExchange(const QString& exchange, const QString& section);
QString FormatStateQSOPartyRXExchange(const QString& exchange);
QString FormatCQWWRTTYRXExchange(const QString& exchange);
QString FormatAnartsRXExchange(const QString& exchange);
QString FormatVoltaRXExchange(const QString& exchange);

// ---- The lists the configuration window offers

// The 87 ARRL and RAC section codes, in the order added.
const QStringList& ARRLSectionCodes();
// The 233 contest IDs, as written, in the order added.
const QStringList& CabrilloContestIDs();

// A Cabrillo category selector: its header line, whether it shows its
// entries sorted, and its entries in the order added.
struct CategoryList {
    const char* headerTag;
    bool sorted;
    QStringList entries;
};
// The nine category lists, in the order assisted, operator, station, power,
// band, mode, time, transmitter, overlay.
const std::vector<CategoryList>& CategoryLists();

} // namespace Cabrillo
