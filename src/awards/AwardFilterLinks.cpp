/*
 * Gives code that knows only the AwardFiltersLink interface access to the filter combo boxes of
 * two award windows. InstallAwardFilters registers one AwardFilters object; from then on a call
 * through the link goes to the window's accessor and returns a reference to the live control, so a
 * change made through it shows in the window. The object holds no state of its own.
 */
#include "awards/AwardsLinks.h"

#include "awards/AwardProgressUI.h"
#include "awards/DXCCCreditUI.h"
#include "reference/AwardFiltersLink.h"

namespace {

// The filter selectors of the award tracking and DXCC credits windows; each
// window is made when first reached.
class AwardFilters final : public AwardFiltersLink {
public:
    // The window is fetched anew on each call rather than kept, so installing the link does not
    // create one.
    ComboBox& ProgressBandFilterCombo() override { return awardProgressUI().ProgressBandFilterCombo; }
    ComboBox& WAZProgressBandFilterCombo() override { return awardProgressUI().WAZProgressBandFilterCombo; }
    ComboBox& WAZProgressModeFilterCombo() override { return awardProgressUI().WAZProgressModeFilterCombo; }
    ComboBox& MarathonProgressBandFilterCombo() override { return awardProgressUI().MarathonProgressBandFilterCombo; }
    ComboBox& MarathonProgressModeFilterCombo() override { return awardProgressUI().MarathonProgressModeFilterCombo; }
    ComboBox& IOTAProgressContFilterCombo() override { return awardProgressUI().IOTAProgressContFilterCombo; }
    ComboBox& IOTAProgressCategoryFilterCombo() override { return awardProgressUI().IOTAProgressCategoryFilterCombo; }
    ComboBox& VUCCProgressBandFilterCombo() override { return awardProgressUI().VUCCProgressBandFilterCombo; }
    ComboBox& WASProgressBandFilterCombo() override { return awardProgressUI().WASProgressBandFilterCombo; }
    ComboBox& WASProgressModeFilterCombo() override { return awardProgressUI().WASProgressModeFilterCombo; }
    ComboBox& WPXProgressBandFilterCombo() override { return awardProgressUI().WPXProgressBandFilterCombo; }
    ComboBox& WPXProgressModeFilterCombo() override { return awardProgressUI().WPXProgressModeFilterCombo; }
    ComboBox& DXCCCreditBandFilterCombo() override { return dxccCreditUI().DXCCCreditBandFilterCombo; }
    ComboBox& DXCCCreditModeFilterCombo() override { return dxccCreditUI().DXCCCreditModeFilterCombo; }
    ComboBox& DXCCCreditPrefixFilterCombo() override { return dxccCreditUI().DXCCCreditPrefixFilterCombo; }
};

} // namespace

void InstallAwardFilters() {
    // Static, since install receives only a pointer and the object must outlive this call.
    // Repeated calls hand over the same one.
    static AwardFilters filters;
    Link<AwardFiltersLink>::install(&filters);
}
