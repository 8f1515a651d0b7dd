#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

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

    // The command links, one per sibling: a command is an execute on the
    // sibling's item "DDECommand" of its topic "DDEServer".
    using Label = platform::forms::Label;
    Label HaldrickDDECommand{client()};
    Label WickmereDDECommand{client()};
    Label QuindleDDECommand{client()};
    Label PelvatchDDECommand{client()};
    Label SollurnDDECommand{client()};
    Label TirroletDDECommand{client()};
    // The command link of sibling 0-6 (nullptr for this program and any
    // other index).
    Label* commandLink(int index);

    // Further items of the siblings: the transceiver's handshake flag
    // ("N", "I" or "S"), model and name; the route finder's version and
    // callbook answer; the entity-lookup sibling's prefix; the spot
    // collector's version; the digital-mode sibling's QSL request and
    // contest mode.
    TextBox SyncIcomFlag{client()};
    TextBox RadioModel{client()};
    TextBox RadioName{client()};
    TextBox WickmereVersion{client()};
    TextBox WickmereCallbookResult{client()};
    TextBox QuindlePrefix{client()};
    TextBox PLVersion{client()};
    TextBox QSLRequestedValue{client()};
    TextBox ContestModeEnable{client()};

    // The siblings' items that feed options of the configuration window: the
    // default position (entity lookup), the solar indices (spot collector),
    // the contest's TX serial number and ID (digital modes). Each value that
    // arrives is handed to its option.
    TextBox DefaultQTHLatitude{client()};
    TextBox DefaultQTHLongitude{client()};
    TextBox DefaultSFI{client()};
    TextBox DefaultAIndex{client()};
    TextBox DefaultKIndex{client()};
    TextBox ContestTXSerialNumber{client()};
    TextBox ContestIDDDE{client()};

    // While the Capture window follows the digital-mode sibling: once a
    // second, the sibling's mode is requested while the Capture window shows
    // none; it stops once a mode shows or the sibling is gone (a failed
    // request marks the sibling lost).
    platform::forms::Timer TirroletModeTimer{1000, false};
    // One shot, 200 ms after the digital-mode sibling came up: the
    // user-defined items' settings go to it.
    platform::forms::Timer ConveyUDFTimer{200, false};
    void TirroletModeTimer_Timer();
    // The countdown of a callbook lookup through the route finder: started
    // from the configuration's QRZ time-out in seconds (30 when that is no
    // number) when the request has gone out, one tick a second (tests
    // shorten it); the tick that reaches zero stops it and abandons the
    // lookup. The lookup stops it when the answer arrives.
    platform::forms::Timer InternetCallbookTimer{1000, false};
    void StartInternetCallbookTimer(int tickMs = 1000);
    void InternetCallbookTimer_Timer();
    qint16 CallbookSecondsLeft = 0;

    // The entity-lookup sibling's rotator heading and antenna path reach the
    // QSO being entered: the Capture window's path and bearing, the main
    // window's antenna path, azimuth and distance (the distance is dropped
    // when the rotator points more than 10 degrees off the computed
    // azimuth). CheckAntChange runs them for an item whose text differs
    // from the one last handled.
    void RotorHeading_Change();
    void AntPath_Change();
    void CheckAntChange();

    // A command executed on the topic "DDEClient": only a sibling's start
    // notice, its index in three digits followed by "start" (any case), is
    // accepted, and the sibling's links are then opened again (at once after
    // the notice is answered, so that the sibling is free to answer them).
    // Returns 0 (accepted) or 285 (refused); a text whose first three
    // characters are no number is reported.
    int Form_LinkExecute(const QString& text);

    // Both timers stopped, the rotor state forgotten.
    void Form_Load();

    // The twenty boxes of the lookup result, in the order above.
    TextBox* resultField(int index);

private:
    QString LastRotorHeading;
    QString LastAntPath;

public:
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
