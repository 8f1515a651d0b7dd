#pragma once

// The item panels' number and date forms stand with the common services
// (the award desks' advice formats dates with them too).
#include "common/PanelFormats.h"
