#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

// The hidden window through which the sibling applications' lookup answers
// arrive: its text boxes hold the entity lookup result, which the program's
// own callsign resolution fills as well. It exists for the whole run and is
// never shown.
class DDEClient : public platform::forms::Form {
public:
    DDEClient();

    using TextBox = platform::forms::TextBox;
    TextBox DXCCID{client()};
    TextBox DXCCPrefix{client()};
    TextBox Cont{client()};
    TextBox CQ{client()};
    TextBox ITU{client()};
    TextBox IOTA{client()};
    TextBox LotW{client()};
    TextBox eQSL{client()};
    TextBox Location{client()};
    TextBox SpecialCallsignTags{client()};
    TextBox Primary{client()};
    TextBox Secondary{client()};
    TextBox Region{client()};
    TextBox Grid{client()};
    TextBox GridSource{client()};
    TextBox Grid2{client()};
    TextBox Grid3{client()};
    TextBox Grid4{client()};
    TextBox POTA{client()};
    TextBox SOTA{client()};
    // Items of the entity-lookup sibling's link: the antenna rotator's
    // heading in whole degrees, and the antenna path ("0" or "1" short, "2"
    // long); fetched with a request (DDEClientModule::RequestItem).
    TextBox RotorHeading{client()};
    TextBox AntPath{client()};

    // The transceiver controller's items while its link is up: frequency,
    // TX and RX frequency in kHz, split state ("0", "1" or empty), mode and
    // satellite name and mode (texts that may end in CR LF). Their changes
    // carry the values into the QSO being entered.
    TextBox Freq{client()};
    TextBox TXFreq{client()};
    TextBox RXFreq{client()};
    TextBox RadioSplit{client()};
    TextBox Mode{client()};
    TextBox SatName{client()};
    TextBox SatMode{client()};
    // The entity-lookup sibling's item "UpdateVXOverrides", linked in notify
    // mode: each notice means its callsign overrides changed, and the open
    // override database is opened again.
    TextBox QuindleUpdateOverridesCmd{client()};

    // The twenty boxes of the lookup result, in the order above.
    TextBox* resultField(int index);
    static constexpr int kResultFieldCount = 20;
};

// The window's one instance.
DDEClient& ddeClient();

namespace DDEClientModule {

// Sets the result's Primary to the fixed code of the entities whose
// subdivision is the entity itself: "AR" for 61, "NSW" for 147, "LO" for 151,
// "TAS" for 153, "10" for 177 and 192; other entities keep theirs.
void CorrectDDEClientPrimary();

} // namespace DDEClientModule
