#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// The WAZ documents of the award submission window: the card record sheet
// (kind 1) of the Log Page Display's QSOs already submitted for WAZ, and the
// submission assembly (kind 2), which picks per CQ zone as few confirmed QSOs
// as cover every WAZ award sought, marks each one submitted (WAZVerified
// "S"), lists them, and writes the application summary and one spreadsheet
// per award sought from the QSOs it added.
namespace WAZModule {

// The confirmation sources of a submission (the window's boxes).
enum WAZSubmissionSource : int { kSubmitCards = 1, kSubmitLoTW = 2, kSubmitEQSL = 4 };

// A QSO the assembly added: its zone, items, confirmation text and the
// selection phase (1-5) that took it, a row of table WAZTable of the work
// database WAZReport.mdb (the databases folder), which the assembly makes
// anew and the application files are written from.
struct WAZTableRow {
    int zone = 0;
    QString call;
    double begin = 0;
    QString band, mode, confirmation;
    bool verified = false;
    int phase = 0;
};

// Kind 0 does nothing. An empty reportPath receives the default name
// "<folder>/<callsign> <title> <yyyy-mm-dd>.txt". sourceMask: the sources
// chosen on the window (WAZSubmissionSource). The Log Page Display is sorted
// by zone for the run and gets its own sort and position back at its end.
void GenerateWAZSubmission(qint16 kind, QString& reportPath, int sourceMask);

// The rows the last assembly added, in the order it added them, as its
// WAZReport.mdb holds them.
const std::vector<WAZTableRow>& WAZTable();

} // namespace WAZModule
