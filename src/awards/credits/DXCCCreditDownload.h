#pragma once

#include "awards/credits/DXCCCreditDownloadTally.h"
#include "awards/credits/DXCCCreditRun.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

// The download of the DXCC credits granted on the operator's LoTW award
// account into the log's DXCCCredit table.
namespace CorvelModule {

// How a download ended.
struct DXCCCreditDownloadOutcome {
    bool reachedEnd = false; // the end of the run ran: summary written, the report to be opened
    bool aborted = false;    // the operator aborted the detail phase
    bool logChanged = false; // a linked QSO took a credit's new number
    DXCCCreditDownloadTally tally;
};

// Runs the whole download: award pages, credit keys, detail pages and their
// matching. The account of the run goes to `run`, note by note and then the
// summary. True when it reached its end without an abort; the setting
// "LastDXCCCreditDownload" is stored only then.
bool DownloadDXCCCredit(DXCCCreditRun& run);
bool DownloadDXCCCredit(DXCCCreditRun& run, DXCCCreditDownloadOutcome& outcome);

// The credit folder: the program's folder and "DXCC Award Credit". Neither
// checked nor created.
QString DXCCCreditFoldername();

// The 17 DXCC awards whose account pages are read, in reading order.
const QStringList& DXCCAwardIds();

// The DXCC account as the requests carry it: its digits (any length,
// leading zeros dropped); "1" when the text is not a number.
QString DXCCAccountNumber(const QString& text);

// The text of a downloaded page as the markers are sought in it: its
// non-blank lines joined with nothing between them.
QString DXCCPageText(const QByteArray& page);

// The credit keys collected from the award pages, in the order found, each
// once.
class DXCCCreditKeyList {
public:
    bool contains(const QString& key) const { return held_.contains(key); }
    // False when the key was held already.
    bool add(const QString& key);
    const QStringList& keys() const { return keys_; }
    int size() const { return static_cast<int>(keys_.size()); }

private:
    QStringList keys_;
    QSet<QString> held_;
};

// Collects the card and QSO links of one award page: "<number>C" for a card,
// "<number>P" for a LoTW QSO in pass 1 (the pending view), "<number>L" in
// pass 2 unless held as pending. A link whose number is not made of digits
// alone is skipped with a note.
void CollectDXCCCreditKeys(const QString& pageText, int pass, const QString& awardId, DXCCCreditKeyList& keys,
                           DXCCCreditRun& run);

// The value in decimal with blanks in front up to the width; a wider text
// is returned whole.
QString RightAlignLong(qint64 value, int width);

// The closing summary of a download, 23 lines.
QStringList DXCCCreditDownloadSummary(const DXCCCreditDownloadTally& tally, const QDateTime& startUtc,
                                      const QDateTime& endUtc);

} // namespace CorvelModule
