// The contest settings' restore at the configuration window's load and their
// store at its unload.
#include "config/setup/CorvelSetup.h"

#include "config/options/OptionControls.h"
#include "config/setup/SetupOptionRows.h"

void CorvelSetup::RestoreContestOptions() {
    InitializeContestCombos();
    loadOptionRows(SetupOptionRows::Contest);
}

void CorvelSetup::SaveContestOptions() {
    OptionControls::WindowControls controls(this, nullptr);
    OptionTable::Sweep(SetupOptionRows::Rows(), controls, OptionLoad(),
                       [](const OptionTable::Row& row) { return row.group == SetupOptionRows::Contest; },
                       QStringLiteral("CorvelSetup.SaveContestOptions"));
}
