#pragma once

#include "platform/dao/Recordset.h"
#include "reports/ReportFile.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <array>

// The steps the award reports share: the empty Log Page Display and the
// report file that cannot be opened, each told the way the reports tell
// them; the QSO a scan is reading, for the error log when the scan fails;
// and the texts of the QSO a zone table's row shows.
namespace reportsteps {

// True when the Log Page Display shows QSOs. Otherwise, with an empty
// pathname (the operator's button), "No QSOs match the current filter" is
// shown under the title "<reportName> Report Generator"; with a pathname (a
// script) nothing is shown.
bool DisplayHasQSOs(const QString& pathname, const QString& reportName);

// "Unable to open the file <pathname> for output; <what> cannot be
// generated", under the program's name.
void TellCannotOpen(const QString& pathname, const char* what, const QString& title = QString());

// A number in a column of the width, right-aligned, then gap blanks: a
// number wider than its column widens the column rather than lose digits
// (texts are still cut to their columns by the column printers).
void PrintNumber(QTextStream& out, const QString& number, int width, int gap = 0);

// The grid items a report passed over because they are no Maidenhead grid
// square, named after the report's figures so that the operator can mend
// them: the callsign, the begin, the item and its text, once per QSO and
// item.
class SkippedGrids {
public:
    void add(const dao::Recordset& qsos, int item, const QString& text);
    bool empty() const { return lines_.isEmpty(); }
    // Nothing when none was passed over; else two empty lines, the heading
    // ("Grid items passed over because they are not Maidenhead grid
    // squares") and one line per item.
    void write(CorvelModule::ReportFile& file) const;

private:
    QStringList lines_;
};

// The QSO a zone report's scan is reading.
struct ScanState {
    QString call, date, zone, band, mode;
    int bandIndex = -1, modeIndex = -1;
};
// Its seven lines in the error log ("   theCall = ...", ... "   ModeIndex = ...").
void LogScanState(const ScanState& state);

// The callsign, the begin in the report date format with hours and minutes
// (empty when it is no date), the band and the mode of the QSO at the row.
std::array<QString, 4> QSORowTexts(const dao::Recordset& qsos);

} // namespace reportsteps
