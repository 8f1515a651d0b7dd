#pragma once

#include "common/Link.h"
#include "platform/forms/Lists.h"

// The filter selectors that start-up fills on the award tracking window (one
// band and mode pair per award, each entry carrying its progress table column)
// and on the DXCC credits window (band, mode and entity prefix). The awards
// area installs them; while nothing is installed, reaching a selector fails as
// reaching a window that is not there does (error 91).
class AwardFiltersLink {
public:
    using ComboBox = platform::forms::ComboBox;

    virtual ~AwardFiltersLink() = default;

    // The award tracking window.
    virtual ComboBox& ProgressBandFilterCombo();
    virtual ComboBox& WAZProgressBandFilterCombo();
    virtual ComboBox& WAZProgressModeFilterCombo();
    virtual ComboBox& MarathonProgressBandFilterCombo();
    virtual ComboBox& MarathonProgressModeFilterCombo();
    virtual ComboBox& IOTAProgressContFilterCombo();
    virtual ComboBox& IOTAProgressCategoryFilterCombo();
    virtual ComboBox& VUCCProgressBandFilterCombo();
    virtual ComboBox& WASProgressBandFilterCombo();
    virtual ComboBox& WASProgressModeFilterCombo();
    virtual ComboBox& WPXProgressBandFilterCombo();
    virtual ComboBox& WPXProgressModeFilterCombo();

    // The DXCC credits window.
    virtual ComboBox& DXCCCreditBandFilterCombo();
    virtual ComboBox& DXCCCreditModeFilterCombo();
    virtual ComboBox& DXCCCreditPrefixFilterCombo();
};
