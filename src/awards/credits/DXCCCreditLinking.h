#pragma once

#include "awards/credits/DXCCCreditRun.h"

#include <QString>

// Linking DXCC credits to logged QSOs.
namespace CorvelModule {

// Kinds of a linking run.
enum DXCCCreditUpdateKind { AnalyzeCredits = 0, AutoLinkCredits = 1, CreateCreditOnlyQSOs = 2 };

// One linking run of a kind over every unlinked credit; its account goes to
// `run`. True when it reached its end without an abort.
bool UpdateDXCCCredit(int kind, DXCCCreditRun& run);

// Which confirmation of a QSO a credit of `creditKind` ("C" or "L")
// verifies, from the QSO's card and LoTW statuses: 0 none, 1 ask the
// operator, 2 the card, 3 LoTW.
int DetermineVerificationAction(const QString& cardStatus, const QString& lotwStatus, const QString& creditKind);

// The DXCC progress a credit of the entity, band and mode would add ("" for
// none).
QString GetCreditStatus(const QString& countryCode, const QString& band, const QString& mode);

} // namespace CorvelModule
