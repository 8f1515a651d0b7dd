// The contest settings' restore at the configuration window's load and their
// store at its unload.
#include "config/setup/CorvelSetup.h"

#include "config/options/OptionControls.h"
#include "config/setup/SetupOptionRows.h"
#include "config/setup/DefaultQTH.h"
#include "platform/forms/EventLoop.h"

// The station's items up to the soapbox, then the default QTH (which asks
// for the grid square while none is known), the category selectors, one
// pass of the pending window events and the last header items.
void CorvelSetup::RestoreContestOptions() {
    InitializeContestCombos();
    const std::vector<OptionTable::Row>& rows = SetupOptionRows::Rows();
    const auto position = [&rows](const char* key) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].group == SetupOptionRows::Contest && rows[i].key == QLatin1String(key))
                return &rows[i];
        return &rows.back() + 1;
    };
    const OptionTable::Row* const soapbox = position("MySoapbox");
    const OptionTable::Row* const assisted = position("MyCategoryAssisted");
    OptionControls::WindowControls controls(this, nullptr);
    const auto load = [&](const OptionTable::Row* from, const OptionTable::Row* to) {
        OptionTable::Load(
            rows, controls, optionLoad_,
            [&](const OptionTable::Row& row) { return row.group == SetupOptionRows::Contest && &row > from && &row <= to; },
            QStringLiteral("CorvelSetup.Form_Load"));
    };
    load(rows.data() - 1, soapbox);
    CorvelModule::InitializeDefaultQTH();
    load(soapbox, assisted);
    platform::forms::doEvents();
    load(assisted, &rows.back());
}

void CorvelSetup::SaveContestOptions() {
    OptionControls::WindowControls controls(this, nullptr);
    OptionTable::Sweep(SetupOptionRows::Rows(), controls, OptionLoad(),
                       [](const OptionTable::Row& row) { return row.group == SetupOptionRows::Contest; },
                       QStringLiteral("CorvelSetup.SaveContestOptions"));
}
