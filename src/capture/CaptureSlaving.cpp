// The Capture window's items as the digital-mode sibling drives them
// (interop/CaptureSlavingLink.h).
#include "capture/Capture.h"
#include "capture/CaptureLinks.h"
#include "interop/CaptureSlavingLink.h"

namespace {

class CaptureSlaving final : public CaptureSlavingLink {
public:
    platform::forms::TextBox* CaptureItem(const QString& name) override {
        Capture& c = capture();
        const std::pair<const char*, platform::forms::TextBox*> items[] = {
            {"Callsign", &c.Callsign},   {"Grid", &c.Grid},         {"Frequency", &c.Frequency},
            {"RX_Frequency", &c.RX_Frequency}, {"ContestRX", &c.ContestRX}, {"ContestTX", &c.ContestTX},
            {"Contest", &c.Contest},     {"DXCCID", &c.DXCCID},     {"Cont", &c.Cont},
            {"CQ", &c.CQ},               {"ITU", &c.ITU},           {"IOTA", &c.IOTA}};
        for (const auto& [itemName, box] : items)
            if (name == QLatin1String(itemName))
                return box;
        return nullptr;
    }
    bool CaptureModeEmpty() override { return capture().Mode.text().isEmpty(); }
};

} // namespace

void InstallCaptureSlaving() {
    static CaptureSlaving slaving;
    Link<CaptureSlavingLink>::install(&slaving);
}
