#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

// The welcome window of the first run: where the reference databases come
// from. The configuration window's load owes it to the operator once a
// station callsign is given; it is shown when start-up has asked all its
// questions, one at a time, in front of the main window, and stays until the
// operator closes it with OK or its title bar.
class QuindleRecommendation : public platform::forms::Form {
public:
    QuindleRecommendation();

    // Set by a first run's callsign; ShowOwedWelcome shows it and clears it.
    bool Owed = false;

    platform::forms::Label Recommendation;
    platform::forms::Label Alternative;
    platform::forms::Label DownloadPage;
    platform::forms::CommandButton OKCmd;
};

QuindleRecommendation& quindleRecommendation();

// Shows the welcome in front of the owner when a first run owes it.
void ShowOwedWelcome(platform::forms::Form& owner);
