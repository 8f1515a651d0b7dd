#pragma once

#include "awards/credits/DXCCCreditRun.h"

#include <QString>

// Linking DXCC credits to logged QSOs.
namespace CorvelModule {

// Kinds of a linking run.
enum DXCCCreditUpdateKind { AnalyzeCredits = 0, AutoLinkCredits = 1, CreateCreditOnlyQSOs = 2 };

// The kind's word in the run's captions ("Analyzing", "Automatically
// Linking", "Creating Credit-only QSOs") and in its report's name
// ("Analysis", "AutoLink", "Create Credit-only QSOs").
QString DXCCCreditUpdateProgressWord(int kind);
QString DXCCCreditUpdateReportWord(int kind);

// What one run found and did, credit by credit.
struct DXCCCreditUpdateCounters {
    int alreadyLinked = 0;
    int alreadyDuplicate = 0;
    int missingInformation = 0;
    int matchingNone = 0;
    int matchingMultiple = 0;
    int matchingLinked = 0;   // one QSO, already linked to another credit
    int ambiguous = 0;        // one QSO, but card or LoTW undecidable
    int newlyLinked = 0;
    int newlyLinkedCard = 0;  // ... promoting the card status
    int newlyLinkedLotW = 0;  // ... promoting the LoTW status
    int creditOnlyCreated = 0;
};

// A run's outcome for its report.
struct DXCCCreditUpdateTally {
    // The run passed its refusals (no credits, no log, an invalid current
    // QSO, the backup question): its report is due.
    bool reportDue = false;
    // It stopped at the operator's Abort, or at an unexpected error (which
    // was reported; the report is then closed without its summary).
    bool aborted = false;
    bool failed = false;
    double start = 0; // UTC, the run's start
    int total = 0;    // the credits of the table
    int lines = 0;    // the action lines handed to the run
    DXCCCreditUpdateCounters counters;
};

// One linking run of a kind over every unlinked credit: LoTW credits first,
// then card credits. Each action line goes to `run` as the update report
// prints it (FormatDXCCCreditUpdateLine), the tally is filled as the run
// goes. True when it reached its end without an abort.
bool UpdateDXCCCredit(int kind, DXCCCreditRun& run);
bool UpdateDXCCCredit(int kind, DXCCCreditRun& run, DXCCCreditUpdateTally& tally);

// The update report's column headings and one action line: the line's
// number, the credit's number without its kind letter, "card" or "LotW",
// its callsign, entity code, date (first 10 characters), band and mode in
// right-aligned columns of 6, 12, 10, 16, 13, 12, 9 and 11 characters, then
// three blanks and the action.
QString DXCCCreditUpdateHeadings();
QString FormatDXCCCreditUpdateLine(int lineNumber, const QString& arrlQSONumber, const QString& call,
                                   const QString& countryCode, const QString& date, const QString& band,
                                   const QString& mode, const QString& action);

// Which confirmation of a QSO a credit of `creditKind` ("C" or "L")
// verifies, from the QSO's card and LoTW statuses: 0 none, 1 ask the
// operator, 2 the card, 3 LoTW.
int DetermineVerificationAction(const QString& cardStatus, const QString& lotwStatus, const QString& creditKind);

// The DXCC Credits window's "Resolve ambiguous confirmations": a card
// credit for a QSO whose card and LoTW statuses rank alike verifies the
// card. The box's state, stored as Configuration\DXCCCreditResolveAmbiguous.
bool ResolveAmbiguousConfirmations();
void SetResolveAmbiguousConfirmations(bool resolve);

// The DXCC progress a credit of the entity, band and progress mode ("CW",
// "SSB", "RTTY", "SATELLITE" or "") would add: "" for none, else "Entity",
// "Entity-Band" and "Entity-Mode" joined by ", "; "DXCC credit unknown" for
// a satellite credit, no entity code or an entity without a progress row.
QString GetCreditStatus(const QString& countryCode, const QString& band, const QString& mode);

} // namespace CorvelModule
