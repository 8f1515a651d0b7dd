#pragma once

#include "reports/ScanFieldMemo.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

// The DXCC progress by QSL kind report: the distinct DXCC entities the QSOs
// of the Log Page Display have worked, confirmed by card, eQSL, LoTW and
// their combinations, and verified, overall, per mode and per band, with
// Honor Roll rows that count current entities only.
namespace CorvelModule {

// The items of one QSO the tally reads, as the log holds them.
struct QSLKindQSO {
    QString call;
    dao::Value begin; // QSO_Begin as the log holds it (or its text)
    QString band;
    QString mode;
    int entity = 0;
    QString card;
    QString eqsl;
    QString lotw;
};

class QSLKindTally {
public:
    // Report rows 1-20 (HR Mixed, HR Phone, HR CW, HR DIGI, Mixed, the four
    // modes, the eleven bands) and count columns 1-8.
    static constexpr int kRows = 20;
    static constexpr int kColumns = 8;

    // eqslCounted: eQSL confirmations count in the combined columns.
    // currentByEntity: every entity with a Progress row, true when it is
    // current (its row is not marked deleted).
    QSLKindTally(bool eqslCounted, QHash<int, bool> currentByEntity);

    // Counts the QSO unless its callsign counts for no DXCC (ignored,
    // maritime or aeronautical mobile), it is dated before 1945-11-15, its
    // entity is 0 or has no Progress row. Throws for an entity above 1000
    // that has a Progress row, and for a CW QSO whose QSO_Begin is no date.
    void add(const QSLKindQSO& qso);
    // The number of distinct entities of a row and count column.
    int count(int row, int column) const;

    // The table: headings, the twenty rows each followed by an empty line,
    // and the footnote.
    QStringList lines() const;

private:
    void set(int row, int column, int entity);

    bool eqslCounted_;
    QHash<int, bool> currentByEntity_;
    std::array<std::array<QSet<int>, kColumns + 1>, kRows + 1> entities_;
    ScanFieldMemo modeField_, bandField_;
    ScanMemo<int> rank_;
};

// The heading: the callsign and date, an empty line, the display's filter
// and two empty lines.
QStringList QSLKindHeading(const QString& callsign, double now, const QString& filter);
// The whole report: the heading and the table.
QStringList QSLKindReportLines(const QString& callsign, double now, const QString& filter, const QSLKindTally& tally);

// Writes the report of the Log Page Display's QSOs into the report folder and
// opens it; tells the operator when the display is empty or the file cannot
// be opened.
void DXCCbyQSLModeReport();

} // namespace CorvelModule
