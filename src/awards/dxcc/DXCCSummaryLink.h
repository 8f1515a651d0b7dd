#pragma once

#include "common/Link.h"

// The DXCC summary window, which the reports build, as the award tracking
// window's "Summary" button reaches it. The neutral body does nothing.
class DXCCSummaryLink {
public:
    virtual ~DXCCSummaryLink() = default;
    // Shows the summary window and counts both its grids again from the
    // DXCC progress table.
    virtual void ComputeSummaryGrids() {}
};
