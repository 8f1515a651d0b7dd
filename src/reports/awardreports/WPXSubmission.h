#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// The WPX documents of the award submission window. The submission report
// (kind 1): for each prefix of the Log Page Display's QSOs, narrowed to the
// WPX award chosen, its first QSO of the highest WPX mark (verified before
// submitted), listed when it is confirmed through a chosen source; with, on request, the comma-separated submission file of
// the same QSOs. The assembly (kind 2): for each prefix, the confirmed QSOs
// that give new credit for the WPX awards the operator seeks (the Mixed,
// band and mode boxes of the configuration window), each marked submitted
// (WPXVerified "S") and listed.
namespace WPXModule {

struct WPXSubmissionRequest {
    // The chosen sources: 1 cards, 2 LoTW, 4 eQSL (as the window's mask).
    int sources = 0;
    // The WPX award selector's text ("Mixed", "20M", "CW", "EU", ...).
    QString award;
    // Whether to write the submission file, and the e-mail address that heads it.
    bool submissionFile = false;
    QString email;
    // Told when the file was asked for and cannot be written (the window
    // then clears its box); a run that ends before the file's turn does not
    // tell it.
    std::function<void()> fileRefused;
};

// Kind 1 writes the report, kind 2 the assembly; any other kind does
// nothing. An empty reportPath receives the default "<folder>/<callsign>
// Worked All Prefixes <award> Submission <yyyy-mm-dd>.txt" (the assembly's
// "... Worked All Prefixes Submission Assembly ...", which reads neither the
// award nor the file's request). The QSOs are read from a copy of the
// display grouped by prefix as the layer's collation compares them ("w1" and
// "W1" are one prefix), each prefix's newest first (or, with only LoTW
// chosen, the earliest LoTW receipt first). Meanwhile the display is sorted
// by prefix and, for the report, narrowed to the award chosen; its own
// filter, caption, sort and position are put back at the end (a failure
// leaves the prefix sort and the award's filter).
// The assembly takes per prefix at most one QSO for each column sought:
// QSOs that fill a band and a mode column at once before those that fill
// one, and in each the columns only one confirmed QSO fills first; Mixed
// last, when nothing else was taken. A column already submitted or verified
// for the prefix takes none. A QSO is listed once its mark is saved (the
// marks go through a write batch and stay whatever ends the run); one whose
// save fails is named in the error log and not listed.
// Returns whether the submission file was written: false when it was not
// asked for or could not be.
bool GenerateWPXSubmission(qint16 kind, QString& reportPath, const WPXSubmissionRequest& request);

} // namespace WPXModule
