#include "capture/CaptureLinks.h"

#include "capture/Capture.h"
#include "reference/CaptureItemsLink.h"

namespace {

// The Capture window's QSO items; the window is made when first reached.
class CaptureItems final : public CaptureItemsLink {
public:
    ComboBox& Mode() override { return capture().Mode; }
    ComboBox& SatNameCombo() override { return capture().SatNameCombo; }
    ComboBox& SatModeCombo() override { return capture().SatModeCombo; }
    ComboBox& ContCombo() override { return capture().ContCombo; }
    ComboBox& AntPath() override { return capture().AntPath; }
    ComboBox& ArrlSectionCombo() override { return capture().ArrlSectionCombo; }
    ComboBox& DXCC() override { return capture().DXCC; }
    void SetIgnoreDXCCClick(bool ignore) override { capture().IgnoreDXCCClick = ignore; }
    ComboBox& State() override { return capture().State; }
    ComboBox& County() override { return capture().County; }
    TextBox& Callsign() override { return capture().Callsign; }
    TextBox& DXCCID() override { return capture().DXCCID; }
    TextBox& Cont() override { return capture().Cont; }
    TextBox& CQ() override { return capture().CQ; }
    TextBox& ITU() override { return capture().ITU; }
    TextBox& Grid() override { return capture().Grid; }
    TextBox& IOTA() override { return capture().IOTA; }
    TextBox& DOK() override { return capture().DOK; }
    TextBox& Region() override { return capture().Region; }
    void SetCaptureSubdivisionSelectorLoaded(bool loaded) override {
        capture().SetCaptureSubdivisionSelectorLoaded(loaded);
    }
};

} // namespace

void InstallCaptureItems() {
    static CaptureItems items;
    Link<CaptureItemsLink>::install(&items);
}
