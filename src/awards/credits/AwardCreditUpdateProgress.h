#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

// The counters window of an award credit import: the import's phase, the
// data row it reads, and its five counters beside their captions. Shown
// without blocking by the import, which sets its caption and labels (the
// value labels are empty until then); the operator's close saves its
// placement and only hides it, so that the next import shows it again.
class AwardCreditUpdateProgress : public platform::forms::Form {
public:
    AwardCreditUpdateProgress();

    platform::forms::Label Label1{client(), QStringLiteral("Phase:")};
    platform::forms::Label Phase{client()};
    platform::forms::Label SheetCreditNumber{client()};
    platform::forms::Label CreditCountDisplay{client()};
    platform::forms::Label CreditCountDisplayLabel{client(), QStringLiteral("QSOs updated")};
    platform::forms::Label NotFoundCountDisplay{client()};
    platform::forms::Label NotFoundCountDisplayLabel{client(), QStringLiteral("QSOs not found")};
    platform::forms::Label PrefixCorrectedDisplay{client()};
    platform::forms::Label PrefixCorrectedDisplayLabel{client(), QStringLiteral("logged prefixes corrected")};
    platform::forms::Label IncorrectPrefixDisplay{client()};
    platform::forms::Label IncorrectPrefixDisplayLabel{client(), QStringLiteral("incorrect prefixes reported")};
    platform::forms::Label ErrorCountDisplay{client()};
    platform::forms::Label ErrorCountDisplayLabel{client(), QStringLiteral("errors")};

    // What an import starts with: the phase and row empty, every counter "0".
    void Reset();

private:
    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
};

AwardCreditUpdateProgress& awardCreditUpdateProgress();
