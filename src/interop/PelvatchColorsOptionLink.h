#pragma once

#include "common/Link.h"

// The configuration's "Use Pelvatch's callsign colors" option is usable only
// while the spot collector's colours exist; loading the log page display
// colours (LogPageColors.h) finds out and makes the option's check box
// usable or not through this link, which the configuration window
// implements. The option's value itself is Options::UsePelvatchColorsCheckbox().
class PelvatchColorsOptionLink {
public:
    virtual ~PelvatchColorsOptionLink() = default;
    virtual void SetPelvatchColorsAvailable(bool available) { (void)available; }
};
