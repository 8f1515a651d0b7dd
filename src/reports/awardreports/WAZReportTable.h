#pragma once

// What the WAZ report generators and their section writers share besides
// the public interface: the zone tally over a range of cells, the chosen
// QSO of a zone, the summary rows and the zones tables.
#include "reports/awardreports/WAZReports.h"

#include <QString>

namespace WAZModule::reporttable {

// The font of every cell and heading.
inline const QString kFont = QStringLiteral("Arial");

// A range of band and mode columns (inclusive); a single cell is a range of one.
struct CellRange {
    int firstBand, lastBand, firstMode, lastMode;
};

// The highest status of the zone's cells in the range.
qint16 ZoneStatus(int zone, const CellRange& range);
// The counts over the 40 zones.
WAZTally Tally(const CellRange& range);
// The cell that gives the zone its QSO: the first (band, then mode
// ascending) with status 7, else 4, else 2 or 3; nullptr when none.
const WAZReportCells::Cell* ZoneQSO(int zone, const CellRange& range);

// One summary row: HTML (five cells and the link, or "-" when linkText is
// empty) or text (five columns, then an empty line).
void SummaryRow(const QString& band, const QString& mode, const WAZTally& counts, bool html, const QString& link);

// The zones table: title, 40 zone rows over the range, counts line.
void ZonesTable(const QString& title, const QString& anchor, const CellRange& range, dao::Recordset& qsos);

} // namespace WAZModule::reporttable
