#pragma once

#include "config/OptionTable.h"

#include <vector>

class CorvelSetup;

// The general options of section "Configuration" that the configuration
// window writes in one sweep as it unloads at program end: check boxes as
// "0" or "1", option groups as the selected index, texts and selectors as the
// text shown, and the date-time format. They are rows of the option table
// whose loads stay with their own sections; what a load left is observed
// once the window has loaded, so that only keys that loaded, or whose
// control changed since, are written.
namespace ConfigurationSweep {

const std::vector<OptionTable::Row>& Rows();

// Records, for each row, whether its stored text is a value of the row and
// what its control holds now (the controls are left as they are).
void Observe(CorvelSetup& setup, OptionTable::LoadState& state);

// Writes the rows as the state allows, in one write of the section.
void Sweep(CorvelSetup& setup, const OptionTable::LoadState& state);

} // namespace ConfigurationSweep
