// What the links to the windows of higher areas do while none is installed.
#include "reference/CaptureItemsLink.h"
#include "reference/MainSelectorsLink.h"

#include "platform/core/Error.h"

namespace {

// The accessors defined below return references, so they have no null to hand back when there is
// no window; they throw instead. The noreturn attribute tells the compiler that control never
// comes back, which lets those bodies go without a return statement. For "main" the text ends in
// "no main window".
[[noreturn]] void noLinkedWindow(const char* window) {
    throw platform::Error(91, QStringLiteral("Object variable or With block variable not set: no ") +
                                  QLatin1String(window) + QStringLiteral(" window"));
}

} // namespace

// Defines one accessor of a link class. With TextBox, Grid and "Capture" it yields TextBox&
// CaptureItemsLink::Grid(), whose body only throws. Type has to match the return type declared in
// the link's header, or the definition does not compile.
#define VARNOKE_NO_WINDOW(Link, Type, Control, Window) \
    Type& Link::Control() { noLinkedWindow(Window); }

// The last argument only words the error message; it selects no window.
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::ComboBox, Mode, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::ComboBox, SatNameCombo, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::ComboBox, SatModeCombo, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::ComboBox, ContCombo, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::ComboBox, AntPath, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::ComboBox, ArrlSectionCombo, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::ComboBox, DXCC, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::ComboBox, State, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::ComboBox, County, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::TextBox, Callsign, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::TextBox, DXCCID, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::TextBox, Cont, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::TextBox, CQ, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::TextBox, ITU, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::TextBox, Grid, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::TextBox, IOTA, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::TextBox, DOK, "Capture")
VARNOKE_NO_WINDOW(CaptureItemsLink, platform::forms::TextBox, Region, "Capture")

VARNOKE_NO_WINDOW(MainSelectorsLink, platform::forms::ComboBox, DXCCEntityCombo, "main")

#undef VARNOKE_NO_WINDOW
