#pragma once

#include "common/Link.h"

#include <QString>

// What the award-progress notice to the spot collector (PelvatchProgress.h)
// reads from the main window: the filter of the spots whose Marathon status
// the last saved QSO put at risk, as the main window's after-save processing
// left it ("" for none). Until the main window installs its link there is
// none.
class PelvatchProgressLink {
public:
    virtual ~PelvatchProgressLink() = default;
    virtual QString GetPLMarathonRiskRecomputeFilter() { return {}; }
};
