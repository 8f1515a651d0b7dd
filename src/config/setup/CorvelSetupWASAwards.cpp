// The WAS bands and modes the operator pursues, kept under the registry keys
// made from their display names.
#include "config/setup/CorvelSetup.h"

#include "awards/was/WASModule.h"
#include "config/options/PersistedControls.h"

namespace {

constexpr int kFirstBand = 3, kEME = 17, kFirstMode = 19, kLastMode = 25;

ConfigPersistence::AwardChoiceBoxes wasBands(CorvelSetup& setup) {
    return {setup.WASBandCheck, QStringLiteral("WASBandAward"), WASProgressTableDefinitions::WASBandFieldName};
}
ConfigPersistence::AwardChoiceBoxes wasModes(CorvelSetup& setup) {
    return {setup.WASModeCheck, QStringLiteral("WASModeAward"), WASProgressTableDefinitions::WASModeFieldName};
}

} // namespace

void CorvelSetup::buildWASAwardChoices() {
    const ConfigPersistence::AwardChoiceBoxes bands = wasBands(*this), modes = wasModes(*this);
    bands.tip(kFirstBand, kEME, QStringLiteral("check if you are pursuing WAS on the "), QStringLiteral(" band"));
    WASBandCheck[16].setToolTipText(QStringLiteral("check if you are pursuing WAS via Satellite"));
    modes.tip(kFirstMode, kLastMode, QStringLiteral("check if you are pursuing WAS in the "), QStringLiteral(" mode"));
}

void CorvelSetup::RestoreWASAwardChoices() {
    // A WAS box is ticked by a stored 1 alone; EME is never read back.
    loadAwardRows(QStringLiteral("WASBandAward"));
    WASBandCheck[kEME].setValue(0);
    loadAwardRows(QStringLiteral("WASModeAward"));
}
