#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

// The welcome window shown once, at the first run, after the operator has
// given a station callsign: where the reference databases come from. It
// stays among the other windows (start-up's questions come in front of it)
// until the operator closes it with OK or its title bar.
class QuindleRecommendation : public platform::forms::Form {
public:
    QuindleRecommendation();

    platform::forms::Label Recommendation;
    platform::forms::Label Alternative;
    platform::forms::Label DownloadPage;
    platform::forms::CommandButton OKCmd;
};

QuindleRecommendation& quindleRecommendation();
