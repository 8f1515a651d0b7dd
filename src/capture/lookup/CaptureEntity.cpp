// The Capture window's entity items: the prefix and its entity code, the
// award item of the entity, the hidden items siblings write, and the Enter
// keys of the location selectors.
#include "capture/Capture.h"
#include "capture/CaptureItemKeys.h"
#include "capture/layout/CaptureSetup.h"

#include "common/Capitalize.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/locations/QTHDefinitions.h"
#include "reference/subdivisions/SubdivisionLists.h"

void Capture::buildEntity() {
    DXCC.onClick = [this] { DXCC_Click(); };
    ArrlSectionCombo.onClick = [this] { ArrlSectionCombo_Click(); };
    DXCCText.onChange = [this] {
        Common::ProcedureScope("Capture", "DXCCText_Change").guard([&] { Common::SetCombo(DXCC, DXCCText.text()); });
    };
    Cont.onChange = [this] {
        Common::ProcedureScope("Capture", "Cont_Change").guard([&] { Common::SetCombo(ContCombo, Cont.text()); });
    };
    CountyText.onChange = [this] {
        Common::ProcedureScope("Capture", "CountyText_Change").guard([&] {
            const QString county = CorvelModule::RemoveStateFromUSCounty(CountyText.text(), EntityCode());
            if (County.enabled())
                Common::SetCombo(County, county);
            else
                Secondary.setText(county);
        });
    };
    Secondary.onLostFocus = [this] {
        Common::ProcedureScope("Capture", "Secondary_LostFocus").guard([&] {
            Secondary.setText(CorvelModule::CapitalizeFirstLetter(Secondary.text()));
        });
    };

    // Enter moves on to the first shown item of each list; DOK and region
    // are upper-case, the DOK without "-".
    struct EnterMove {
        platform::forms::Control* item;
        std::vector<platform::forms::Control*> next;
        int kind; // 0 kept, 1 Ctrl+A dropped, 2 upper-case, 3 upper-case without "-"
        const char* procedure;
    };
    const std::vector<EnterMove> moves = {
        {&ArrlSectionCombo, {&CQ, &Callsign}, 0, "ArrlSectionCombo_KeyPress"},
        {&DOK, {&CQ, &Callsign}, 3, "DOK_KeyPress"},
        {&Region, {&CQ, &Callsign}, 2, "Region_KeyPress"},
        {&County, {&ContCombo, &Callsign}, 0, "County_KeyPress"},
        {&Secondary, {&ContCombo, &Callsign}, 1, "Secondary_KeyPress"},
        {&ContCombo, {&DOK, &Region, &ArrlSectionCombo, &CQ, &Callsign}, 0, "ContCombo_KeyPress"},
    };
    for (const EnterMove& m : moves)
        m.item->onKeyPress = [this, m](int& keyAscii) {
            Common::ProcedureScope("Capture", m.procedure).guard([&] {
                if (CaptureItemKeys::TakeCommandOrEnter(Navigate(keyAscii), keyAscii,
                                                        [&m] { CaptureItemKeys::FocusFirstShown(m.next); }))
                    return;
                if (m.kind >= 1 && keyAscii == 1)
                    keyAscii = 0;
                else if (m.kind == 3 && keyAscii == '-')
                    keyAscii = 0;
                else if (m.kind >= 2 && keyAscii > 0)
                    keyAscii = QChar(keyAscii).toUpper().unicode();
            });
        };
}
