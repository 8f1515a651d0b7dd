#include "config/CorvelSetup.h"

namespace CorvelSetup {

namespace {

struct Values {
    TextBoxValue myCallsign;
    std::array<OptionButtonValue, 2> distanceUnit{{{false}, {true}}};
    LabelValue noMyQTHs{QStringLiteral("No myQTHs have been defined"), false};
    CheckBoxValue subdivisionCheck{1};
    CheckBoxValue highlightCaptureMatch;
    CheckBoxValue wazProgress;
    CheckBoxValue marathonProgress;
};

Values& values() {
    static Values v;
    return v;
}

} // namespace

TextBoxValue& MyCallsign() { return values().myCallsign; }
std::array<OptionButtonValue, 2>& DistanceUnit() { return values().distanceUnit; }
LabelValue& NoMyQTHsLabel() { return values().noMyQTHs; }
CheckBoxValue& EnableSubdivisionInvalidityCheck() { return values().subdivisionCheck; }
CheckBoxValue& HighlightCaptureMatchCheck() { return values().highlightCaptureMatch; }
CheckBoxValue& WAZProgressDisplayCheck() { return values().wazProgress; }
CheckBoxValue& MarathonProgressDisplayCheck() { return values().marathonProgress; }

void ResetToDefaults() { values() = Values(); }

} // namespace CorvelSetup
