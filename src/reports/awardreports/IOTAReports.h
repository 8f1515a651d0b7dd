#pragma once

#include <QString>
#include <QStringList>

// The IOTA reports of the Log Page Display's QSOs and the import of an IOTA
// status file (the groups granted for the operator's QSOs).
namespace IOTAModule {

// --- the status file ------------------------------------------------------------

// A field without one leading and then one trailing double quote.
QString Dequote(const QString& text);

// What one row of a status file asks, once read and checked.
struct IOTAStatusRow {
    // Empty when the row is good; else why not, and whether it is only
    // ignored ("Ignoring ") rather than in error ("Error in ").
    QString error;
    bool ignoring = false;
    // The reference and the callsign upper-cased as read, the date
    // and time (an OLE date), HF (false) or VHF (true), the method and the
    // status as the file gives them.
    QString reference, call;
    double when = 0;
    bool vhf = false;
    QString method, status;
};
// Reads one row (after the header): the fields split as CSV with quotes,
// at least eight of them.
IOTAStatusRow ReadIOTAStatusRow(const QString& row);

// The import on the open log: the backup offered, the file chosen, each
// row matched to a QSO of the Log Page Display (call, begin within 15
// minutes, frequency below 50 MHz for HF, from 50 MHz for VHF), its IOTA
// item set and IOTAVerified "V" when accepted, one action line per row, and
// all award progress recomputed at the end when a QSO changed (not when
// the run failed part way). Holds the command flag while it reads; gives the
// report's pathname ("" when nothing was written).
QString UpdateIOTAStatus();

// --- the reports ----------------------------------------------------------------

// The report of a mode (0 progress, which also fills in the IOTA items of
// QSOs whose entity's prefix gives a group; 1 submission report; 2
// submission assembly, which marks the listed QSOs' IOTAVerified "S") on
// the Log Page Display's QSOs, one pass per IOTA category ticked; to the
// pathname ("" for the default one, which is left in it). In add-unconfirmed
// mode to the Add-Unconfirmed report, its additions shown.
void GenerateIotaReportTo(int mode, QString& pathname);

// The groups the IOTA tab shows, one line each ("IOTA Progress").
void GenerateIOTAProgressTableReport();

} // namespace IOTAModule
