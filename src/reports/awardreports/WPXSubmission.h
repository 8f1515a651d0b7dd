#pragma once

#include <QString>
#include <QtGlobal>

// The WPX submission report of the award submission window: for each prefix
// of the Log Page Display's QSOs, narrowed to the WPX award chosen, the one
// QSO already submitted or verified for WPX (a verified one before a
// submitted one), when it is confirmed through a chosen source; with, on
// request, the comma-separated submission file of the same QSOs.
namespace WPXModule {

struct WPXSubmissionRequest {
    // The chosen sources: 1 cards, 2 LoTW, 4 eQSL (as the window's mask).
    int sources = 0;
    // The WPX award selector's text ("Mixed", "20M", "CW", "EU", ...).
    QString award;
    // Whether to write the submission file, and the e-mail address that heads it.
    bool submissionFile = false;
    QString email;
};

// Kind 1 writes the report; any other kind does nothing. An empty reportPath
// receives the default "<folder>/<callsign> Worked All Prefixes <award>
// Submission <yyyy-mm-dd>.txt". The QSOs are read from a copy of the
// display grouped by prefix as the layer's collation compares them ("w1" and
// "W1" are one prefix), each prefix's newest first (or, with only LoTW
// chosen, the earliest LoTW receipt first); the display is not touched.
// Returns whether the submission file was written: false when it was not
// asked for or could not be (the window then clears its box).
bool GenerateWPXSubmission(qint16 kind, QString& reportPath, const WPXSubmissionRequest& request);

} // namespace WPXModule
