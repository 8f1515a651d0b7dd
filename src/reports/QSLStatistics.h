#pragma once

#include "reports/ScanFieldMemo.h"

#include <QString>
#include <QStringList>

#include <array>

// The QSL statistics report: for the QSOs of the Log Page Display, the QSOs
// made in each DXCC mode and on each DXCC band, and for paper cards, eQSL,
// LoTW, Club Log and QRZ how many were sent or uploaded, how many are
// confirmed and the confirmed share of those sent.
namespace CorvelModule {

// The items of one QSO the statistics read, as the log holds them.
struct QSLStatsQSO {
    dao::Value begin; // QSO_Begin as the log holds it (or its text)
    QString band;
    QString mode;
    // QSL_Sent, QSL_Rcvd, eQSL sent and received, LoTW sent and received,
    // Club Log uploaded and received, QRZ uploaded and received.
    std::array<QString, 10> statuses;
};

// The eleven counters (QSOs, then sent and confirmed per channel) over the
// progress columns 3-13 (bands), 14-17 (modes, 17 the log's digital mode
// family) and 18 (every QSO).
class QSLStatsTable {
public:
    static constexpr int kCounters = 11;
    static constexpr int kFirstColumn = 3;
    static constexpr int kAllColumn = 18;

    // Counts a QSO dated 1945-11-15 or later or not dated at all; older
    // QSOs count nowhere.
    QSLStatsTable();
    void add(const QSLStatsQSO& qso);
    qint32 count(int counter, int column) const;

    // The table under the heading: an empty line, the column headings, an
    // empty line, the mode rows, an empty line, the band rows, an empty line
    // and the total row.
    QStringList lines() const;

private:
    std::array<std::array<qint32, kAllColumn + 1>, kCounters> counts_{};
    ScanFieldMemo modeField_, bandField_;
    // By status text, the counters after QSOs it counts for (bit n: counter n).
    ScanMemo<int> counted_;
};

// The heading: the callsign and date, an empty line, the filter's caption
// and an empty line.
QStringList QSLStatsHeading(const QString& callsign, double now, const QString& filterCaption);
// The whole report: the heading and the table.
QStringList QSLStatsReportLines(const QString& callsign, double now, const QString& filterCaption,
                                const QSLStatsTable& table);

// Writes the report of the Log Page Display's QSOs into the report folder and
// opens it; tells the operator when the display is empty or the file cannot
// be opened.
void GenerateQSLStatsReport();

} // namespace CorvelModule
