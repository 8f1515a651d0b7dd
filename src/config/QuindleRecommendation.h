#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

// The welcome window shown once, at the first run, after the operator has
// given a station callsign: where the reference databases come from.
class QuindleRecommendation : public platform::forms::Form {
public:
    QuindleRecommendation();

    platform::forms::Label Recommendation;
    platform::forms::Label Alternative;
    platform::forms::Label DownloadPage;
};

QuindleRecommendation& quindleRecommendation();
