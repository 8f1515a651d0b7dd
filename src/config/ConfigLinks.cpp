#include "config/ConfigLinks.h"

#include "config/ConfigurationOptions.h"
#include "config/CorvelSetup.h"
#include "interop/PelvatchColorsOptionLink.h"

namespace {

// The spot collector's colours option is usable while its colours exist.
class SetupPelvatchColorsOption final : public PelvatchColorsOptionLink {
public:
    void SetPelvatchColorsAvailable(bool available) override {
        corvelSetup().UsePelvatchColorsCheckbox.setEnabled(available);
    }
};

} // namespace

void InstallConfigLinks() {
    ConfigurationOptions::Install();
    InstallSetupWindowLinks();
    static SetupPelvatchColorsOption pelvatchColorsOption;
    if (!Link<PelvatchColorsOptionLink>::installed())
        Link<PelvatchColorsOptionLink>::install(&pelvatchColorsOption);
}
