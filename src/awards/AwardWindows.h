#pragma once

#include "platform/forms/Form.h"

// The Marathon window: loaded hidden at start-up, shown on demand, kept
// until shutdown; it keeps its placement in section "Windows".
class MarathonSetup : public platform::forms::Form {
public:
    MarathonSetup();
};

MarathonSetup& marathonSetup();
