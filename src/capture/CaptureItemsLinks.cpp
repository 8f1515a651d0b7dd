/*
 * Gives the reference-data code access to the Capture window's QSO items through the
 * CaptureItemsLink interface, so that code need not know the window's class. InstallCaptureItems
 * registers one CaptureItems object with the link, and has to run before anything uses the link to
 * reach the items. Calls then go from the interface to the live controls, while notices travel the
 * other way, as SelectorNotices signals that set state on the window.
 */
#include "capture/CaptureLinks.h"

#include "capture/Capture.h"
#include "reference/CaptureItemsLink.h"
#include "reference/SelectorNotices.h"

#include <array>

namespace {

// The Capture window's QSO items; the window is made when first reached.
class CaptureItems final : public CaptureItemsLink {
public:
    // Each accessor asks for the window anew and returns a reference to the control itself, so a
    // caller's change shows in the window at once.
    ComboBox& Mode() override { return capture().Mode; }
    ComboBox& SatNameCombo() override { return capture().SatNameCombo; }
    ComboBox& SatModeCombo() override { return capture().SatModeCombo; }
    ComboBox& ContCombo() override { return capture().ContCombo; }
    ComboBox& AntPath() override { return capture().AntPath; }
    ComboBox& ArrlSectionCombo() override { return capture().ArrlSectionCombo; }
    ComboBox& DXCC() override { return capture().DXCC; }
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
};

} // namespace

// The link keeps the address of items, which is why the object is static. A second call installs
// the same address again but makes no second connection, since a static is initialized only once.
void InstallCaptureItems() {
    static CaptureItems items;
    Link<CaptureItemsLink>::install(&items);
    // What the reference data's selectors tell the window; connected once
    // for the program.
    static const std::array<QMetaObject::Connection, 2> selectors = {
        QObject::connect(&SelectorNotices::program(), &SelectorNotices::captureSubdivisionSelectorLoadedChanged,
                         [](bool loaded) { capture().SetCaptureSubdivisionSelectorLoaded(loaded); }),
        QObject::connect(&SelectorNotices::program(), &SelectorNotices::captureDXCCClickHeld,
                         [](bool hold) { capture().IgnoreDXCCClick = hold; }),
    };
    (void)selectors;
}
