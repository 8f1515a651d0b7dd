#pragma once

#include "common/Link.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

// The Capture window's QSO items as the reference data reaches them: the
// selectors that start-up fills (mode, satellite name and mode, continent,
// antenna path, State, ARRL section, DXCC prefix), the location items that
// the RDA districts, the summit and park lookups and the Capture subdivision
// selector read and write, the
// callsign and the DOK and region boxes (the subdivision selector's loading
// and the DXCC prefix selector's held Click are told through
// reference/SelectorNotices.h). The Capture window installs them;
// while none are installed, reaching a control fails as reaching a window
// that is not there does (error 91).
class CaptureItemsLink {
public:
    using ComboBox = platform::forms::ComboBox;
    using TextBox = platform::forms::TextBox;

    virtual ~CaptureItemsLink() = default;

    virtual ComboBox& Mode();
    virtual ComboBox& SatNameCombo();
    virtual ComboBox& SatModeCombo();
    virtual ComboBox& ContCombo();
    virtual ComboBox& AntPath();
    virtual ComboBox& ArrlSectionCombo();
    virtual ComboBox& DXCC();
    virtual ComboBox& State();
    virtual ComboBox& County();

    virtual TextBox& Callsign();
    virtual TextBox& DXCCID();
    virtual TextBox& Cont();
    virtual TextBox& CQ();
    virtual TextBox& ITU();
    virtual TextBox& Grid();
    virtual TextBox& IOTA();
    virtual TextBox& DOK();
    virtual TextBox& Region();
};
