#pragma once

#include <QString>
#include <array>

// The configuration window's options that other windows read directly from
// its controls. Until the window itself exists these are its controls' values
// alone, with the window's defaults.
namespace CorvelSetup {

struct TextBoxValue {
    QString Text;
};
struct CheckBoxValue {
    int Value = 0; // 0 unchecked, 1 checked
};
struct OptionButtonValue {
    bool Value = false;
};
struct LabelValue {
    QString Caption;
    bool Visible = false;
};

// General options.
TextBoxValue& MyCallsign();
// Index 0 "Miles", index 1 "Kilometers".
std::array<OptionButtonValue, 2>& DistanceUnit();
// "No myQTHs have been defined", visible when the log has no myQTHs.
LabelValue& NoMyQTHsLabel();
// "Subdivision validity checking".
CheckBoxValue& EnableSubdivisionInvalidityCheck();

// Log Page Display: "Highlight duplicate QSOs".
CheckBoxValue& HighlightCaptureMatchCheck();

// Award tracking: "Realtime Award Progress" of the WAZ and CQ DX Marathon options.
CheckBoxValue& WAZProgressDisplayCheck();
CheckBoxValue& MarathonProgressDisplayCheck();

// Puts every value back to the window's defaults.
void ResetToDefaults();

} // namespace CorvelSetup
