#pragma once

#include <QStringList>

#include <functional>

// The fixed entries of the item selectors of the main window and the Capture
// window, put in place once at start-up.
namespace CorvelModule {

// Fills every such selector, in order: the selector flags cleared, the award
// tracking and DXCC credits windows' filter selectors (filled by the
// caller's awardFilterSelectors, which passes its failures on), the selector
// flags set, the band selectors (Band and BAND_RX), the satellite mode
// selectors, the reset of the State and county selectors (State and CNTY),
// the ARRL section selectors, the Capture window's State selector and the
// status and code selectors with the satellite names. A failure ends the
// procedure (reported); what was filled before it stays.
void InitializeCombos(const std::function<void()>& awardFilterSelectors = {});

// The sections that InitializeCombos runs; each passes its failures on.
void InitializeBandCombos();
void InitializeSubdivisionCombos();
void InitializeARRLSectionCombos();
void InitializeCodeCombos();

// The ARRL section codes of the main window's ARRL_SECT selector (94, in the
// order added) and of the Capture window's (87).
QStringList ARRLSectionCodes();
QStringList CaptureARRLSectionCodes();
// The meteor shower names of the MS_SHOWER selector, in the order added.
QStringList MeteorShowerNames();
// The ADIF propagation mode codes (20), in the order of the PROP_MODE selector.
QStringList PropagationModeCodes();

} // namespace CorvelModule
