#pragma once

#include "awards/credits/DXCCCreditDownloadTally.h"
#include "awards/credits/DXCCCreditRun.h"

#include <QSet>
#include <QString>

// One downloaded credit's detail page read, and the credit stored: matched
// with a stored credit by its key or its content, or added.
namespace CorvelModule {

// The values a detail page gives for one credit.
struct DXCCCreditValues {
    QString callsign;
    QString entityCode;
    QString date;
    QString mode;
    QString band;
    double frequency = 0.0;
    bool hasFrequency = false;
};

// Reads the credit `key` (kind 'C' or 'L') from its page text (the page's
// non-blank lines joined). False, with a note to `run`, when a value is
// missing or malformed: the credit then counts as an error.
bool ReadDXCCCreditValues(const QString& key, QChar kind, const QString& pageText, DXCCCreditValues& values,
                          DXCCCreditRun& run);

// Brings the log's DXCCCredit table in line with one downloaded credit and
// counts the outcome in `tally`. `storedThisRun` holds the keys already
// stored by this run; they are never matched by content again (two
// identical credits stay two rows), and `key` is added to it. Sets
// `logChanged` when a linked QSO was renumbered. A failing database
// operation throws (the download's error handling ends the run).
void MatchDXCCCredit(const QString& key, QChar kind, const DXCCCreditValues& values,
                     DXCCCreditDownloadTally& tally, bool& logChanged, QSet<QString>& storedThisRun,
                     DXCCCreditRun& run);

// Compares field `field` (0-13) of the current stored credit with
// `newValue`, letter case ignored; on a difference writes the note
// "<label>: <field> changed from <old> to <new>" and answers true.
bool CreditChange(int field, const QString& newValue, const QString& label, DXCCCreditRun& run);

} // namespace CorvelModule
