#pragma once

#include <QString>
#include <QtGlobal>

// The WAS reports of the Log Page Display's QSOs, each computed afresh in one
// pass from the QSOs and never from the WASProgress table: the US States
// report, the Worked All US States report (which Add Needed also runs, to
// queue the QSLs WAS still needs) and the documents of a WAS submission. An
// empty pathname gives the default one in the report folder, stored back
// into the argument, and an empty Log Page Display is told; with a pathname
// (a script) an empty display writes nothing, silently. A QSO whose
// QSO_Begin is no date is passed over and named at the end of the report.
namespace WASModule {

// The best QSO of each state and the counts of states worked, confirmed,
// submitted and granted; qrz: the QRZ United States variant, confirmed by
// the QRZ logbook alone.
void GenerateUSStatesReport(bool qrz, QString& pathname);

// The Worked All US States report: the status of every state in the Mixed
// column and each band and mode column the WAS options track, and the
// totals per status. In add-unconfirmed mode it writes the Add-Unconfirmed
// report and offers, per state, the first QSO of the first tracked column
// still waiting for a confirmation to the QSL queue.
void GenerateWASReport(QString& pathname);

// What the award submission window chose for WAS.
struct WASSubmissionChoice {
    bool cards = false; // QSL cards count
    bool lotw = false;  // LoTW confirmations count
    int preference = 0; // 0 cards, 1 LoTW
    QString award;      // the record sheet's award ("Basic", "5BWAS", "20M", "CW", ...)
};

// Mode 1: the card record sheet of the QSOs already submitted or verified
// for the chosen award, one line per state (five per state for "5BWAS").
// Mode 2: the assembly, which picks per state as few confirmed QSOs as cover
// the Mixed, band and mode awards the WAS options track, marks each one
// submitted (WASVerified "S") and lists it. Mode 0 does nothing. The QSOs
// are those of the Log Page Display with Alaska, Hawaii and the USA, read
// in state order from a recordset of their own: the display keeps its
// filter, sort and row.
void GenerateWASSubmission(qint16 mode, QString& pathname, const WASSubmissionChoice& choice);

// The record sheet's award filter for the award's name: "" (after a message)
// for a name that is no WAS award.
QString BuildWASReportFilter(const QString& award);

} // namespace WASModule
