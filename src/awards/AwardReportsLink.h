#pragma once

#include "common/Link.h"

// The award reports the award tracking window's buttons start, which the
// reports write. The neutral bodies answer that no such report is installed,
// and the tab then writes its own list of the rows it shows.
class AwardReportsLink {
public:
    virtual ~AwardReportsLink() = default;
    // The WAZ tab's "Report": the zones the filtered grid shows, headed by
    // the filter's band, mode and statuses. False when not installed.
    virtual bool GenerateWAZProgressTableReport() { return false; }
};
