#pragma once

#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

// The WAZ reports of the Log Page Display's QSOs: the HTML progress report
// and the text summary, both computed afresh from the QSOs in the report
// cell table, and the section writers they share. Band columns 2-12 and mode
// columns 14-22 are those of the WAZProgress table (2 NOBAND, 3 M160 ... 12
// M6; 14 NOMODE, 15 SSB ... 20 DIGITAL, 21 SAT, 22 EME).
namespace WAZModule {

// The status of a report cell: 0 not worked, 2 worked, 3 requested, 4
// confirmed (or submitted), 7 verified.
enum WAZReportCellStatus : qint16 { kNotWorked = 0, kWorked = 2, kRequested = 3, kConfirmed = 4, kVerified = 7 };

// One cell per zone 1-40, band column 2-12 and mode column 14-22: its status
// and the row of the QSO that gave it that status in the report's copy of
// the display.
class WAZReportCells {
public:
    struct Cell {
        qint16 status = kNotWorked;
        dao::Bookmark qso;
    };
    static constexpr int kZones = 40, kFirstBand = 2, kLastBand = 12, kFirstMode = 14, kLastMode = 22;

    Cell& cell(int zone, int band, int mode);
    const Cell& cell(int zone, int band, int mode) const;
    // Every status back to 0 (the bookmarks are read only for a status above 0).
    void clear();

private:
    std::array<Cell, kZones*(kLastBand - kFirstBand + 1) * (kLastMode - kFirstMode + 1)> cells_{};
};

// The table the report generators fill and the section writers read.
WAZReportCells& ReportCells();

// The zone counts of a set of cells: worked (2, 3, 4 or 7), confirmed (4 or
// 7), verified (7); each zone (or zone-band pair) once.
struct WAZTally {
    int worked = 0, confirmed = 0, verified = 0;
};

// "SSB", "CW", "RTTY", "AM", "SSTV", "Digital", "Sat", "EME" for the mode
// columns 15-22; "" otherwise.
QString WAZReportModeName(int modeColumn);

// The summary rows (HTML table rows, or fixed-width text columns 8, 8, 12,
// 12, 12 and an empty line) of a band (3-12), of 5-band WAZ and of a
// band-mode combination, each written only when its box of the WAZ options
// is checked.
void ReportWAZBand(qint16 bandIndex, bool html);
void ReportWAZ5Band(bool html);
void ReportWAZBandMode(qint16 bandIndex, qint16 modeIndex, bool html);
// The HTML detail tables of the 40 zones of a band, or of a band-mode
// combination, each zone with the QSO that gave it its status; qsos is the
// report's copy of the display, which the bookmarks position.
void ReportWAZBandDetail(qint16 bandIndex, dao::Recordset& qsos);
void ReportWAZBandModeDetail(qint16 bandIndex, qint16 modeIndex, dao::Recordset& qsos);

// The Worked All Zones progress report (HTML, opened in the browser) and
// summary (text, opened with its program unless appended). An empty pathname
// gives the default one in the report folder, stored back into the argument,
// and an empty Log Page Display is told; with a pathname (a script) an empty
// display writes nothing, silently. A QSO without a CQ zone gets the zone of
// its callsign at its own date, stored in the QSO and listed in the report.
void GenerateWAZReport(QString& pathname);
void GenerateWAZSummary(QString& pathname);

// The WAZ tab's "Report": the zones the filtered WAZ grid shows, one line
// each, headed by the filter panel's band, mode and checked statuses, in
// "<folder>/<callsign> WAZ Progress <yyyy-mm-dd>.txt" (replaced the same
// day), then opened. No checked status box, or no zone shown, is told and
// writes nothing.
void GenerateWAZProgressTableReport();

// The default pathnames of the two reports for the callsign and the local date.
QString WAZReportPathname(const QString& callsign, double now);
QString WAZSummaryPathname(const QString& callsign, double now);

} // namespace WAZModule
