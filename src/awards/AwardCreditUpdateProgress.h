#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

// The counters window of an award credit import: the import's phase, the
// data row it reads, and its five counters under their captions. Shown
// without blocking by the import, which sets its caption and labels; the
// operator's close saves its placement and only hides it.
class AwardCreditUpdateProgress : public platform::forms::Form {
public:
    AwardCreditUpdateProgress();

    platform::forms::Label PhaseCaption{client(), QStringLiteral("Phase:")};
    platform::forms::Label Phase{client()};
    platform::forms::Label SheetCreditNumber{client()};
    platform::forms::Label CreditCountDisplay{client()};
    platform::forms::Label CreditCountCaption{client(), QStringLiteral("QSOs updated")};
    platform::forms::Label NotFoundCountDisplay{client()};
    platform::forms::Label NotFoundCountCaption{client(), QStringLiteral("QSOs not found")};
    platform::forms::Label PrefixCorrectedDisplay{client()};
    platform::forms::Label PrefixCorrectedCaption{client(), QStringLiteral("logged prefixes corrected")};
    platform::forms::Label IncorrectPrefixDisplay{client()};
    platform::forms::Label IncorrectPrefixCaption{client(), QStringLiteral("incorrect prefixes reported")};
    platform::forms::Label ErrorCountDisplay{client()};
    platform::forms::Label ErrorCountCaption{client(), QStringLiteral("errors")};

    // Empties the phase and row and sets every counter to "0".
    void Reset();

private:
    void Form_QueryUnload(int& cancel, int unloadMode);
};

AwardCreditUpdateProgress& awardCreditUpdateProgress();
