// The Capture window's items as the digital-mode sibling drives them
// (interop/siblings/CaptureSlavingLink.h).
#include "capture/Capture.h"
#include "capture/CaptureLinks.h"
#include "common/ErrorLog.h"
#include "interop/InteropNotices.h"
#include "interop/siblings/CaptureSlavingLink.h"

namespace {

// Holds no state of its own: each call goes through capture(), so no pointer to the window is kept
// between calls.
class CaptureSlaving final : public CaptureSlavingLink {
public:
    // Returns the window's own box, not a copy of its text, so what the caller writes goes
    // straight into the Capture window. The caller does not own the box.
    platform::forms::TextBox* CaptureItem(const QString& name) override {
        Capture& c = capture();
        const std::pair<const char*, platform::forms::TextBox*> items[] = {
            {"Callsign", &c.Callsign},       {"OpName", &c.OpName},         {"QTH", &c.QTH},
            {"Grid", &c.Grid},               {"RST_sent", &c.RST_sent},     {"RST_rcvd", &c.RST_rcvd},
            {"Frequency", &c.Frequency},     {"ModeText", &c.ModeText},     {"RX_Frequency", &c.RX_Frequency},
            {"Latitude", &c.Latitude},       {"Longitude", &c.Longitude},   {"TXPower", &c.TXPower},
            {"ContestRX", &c.ContestRX},     {"ContestTX", &c.ContestTX},   {"Contest", &c.Contest},
            {"DXCCText", &c.DXCCText},       {"DXCCID", &c.DXCCID},         {"QSLAddress", &c.QSLAddress},
            {"StateText", &c.StateText},     {"CountyText", &c.CountyText}, {"Cont", &c.Cont},
            {"CQ", &c.CQ},                   {"ITU", &c.ITU},               {"IOTA", &c.IOTA},
            {"SOTA", &c.SOTA},               {"Grid2", &c.Grid2},           {"Grid3", &c.Grid3},
            {"Grid4", &c.Grid4},             {"QSLVia", &c.QSLVia},         {"Notes", &c.Notes},
            {"QSLMsgText", &c.QSLMsgText},   {"Bearing", &c.Bearing},       {"AntPathString", &c.AntPathString},
            {"LotWText", &c.LotWText},       {"eQSLText", &c.eQSLText}};
        // The comparison is exact and case-sensitive: "Grid2" finds its box, "grid2" falls through
        // to nullptr, which callers must expect for an unknown name.
        for (const auto& [itemName, box] : items)
            if (name == QLatin1String(itemName))
                return box;
        return nullptr;
    }
    // The primary subdivision's twin applies the value its new link brought.
    void TakeLinkedValues() override { capture().StateText_Change(); }
    // Asks the Mode item itself, whereas CaptureItem hands out the separate ModeText box.
    bool CaptureModeEmpty() override { return capture().Mode.text().isEmpty(); }
};

} // namespace

void InstallCaptureSlaving() {
    // Static because the link is given its address and goes on using it after this function
    // returns. A second call installs the same object again, and the static connection below is
    // not made twice, so one notice sets the request once.
    static CaptureSlaving slaving;
    Link<CaptureSlavingLink>::install(&slaving);
    // The sibling's QSL request for its QSO; connected once for the program.
    static const QMetaObject::Connection qslRequested =
        QObject::connect(&interopNotices(), &InteropNotices::captureQSLRequestedSet, [](int value) {
            // Values outside 0 to 2 are dropped and leave the request as it was; 3, for example,
            // changes nothing.
            if (value >= 0 && value <= 2)
                capture().QSLRequest.setValue(value);
        });
    (void)qslRequested;
}
