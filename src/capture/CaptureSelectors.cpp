// The Capture window's subdivision and regional award items with the "?"
// buttons that open their selector windows.
#include "capture/Capture.h"

#include <QFileInfo>

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/subdivisions/RegionalAwardSelectors.h"
#include "reference/subdivisions/RegionalAwards.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reference/subdivisions/SubdivisionLists.h"
#include "reference/subdivisions/SubdivisionSelectors.h"

// Runs from the constructor after buildDesign. The handlers capture this, so they must not be
// called once the window is gone. DXCCID is a box in the hidden frame, yet its change is handled
// here like that of a visible item.
void Capture::buildSelectors() {
    OpenStateCmd.onClick = [this] { OpenStateCmd_Click(); };
    OpenCountyCmd.onClick = [this] { OpenCountyCmd_Click(); };
    OpenDOKCmd.onClick = [this] { OpenDOKCmd_Click(); };
    OpenCQWAECmd.onClick = [this] { OpenCQWAECmd_Click(); };
    DXCCID.onChange = [this] { DXCCID_Change(); };
}

namespace {

// The Capture QSO's secondary code in its logged form ("MA,Middlesex").
QString captureSecondary(Capture& c) {
    return CorvelModule::AddStateToUSCounty(c.State.text(), c.County.text(),
                                            CorvelModule::EntityNumberOf(c.DXCCID.text()));
}

// Both "?" buttons of row 5 end here, so state and county open the same window with both values.
// It is loaded before Update fills it and shown last, so it appears with the present choice in
// place.
void openSubdivisionSelector(Capture& c) {
    CaptureSubdivisionSelector& selector = captureSubdivisionSelector();
    selector.ensureLoaded();
    selector.Update(c.State.text(), captureSecondary(c));
    selector.show();
}

// The entity in DXCCID, not the button pressed, decides which award list is checked; the button
// supplies only the present code.
void openAwardSelector(Capture& c, const QString& code) {
    const qint16 entity = CorvelModule::EntityNumberOf(c.DXCCID.text());
    // A missing list file is noted and the selector still opens. An entity without a regional
    // award skips the file check, because the && stops before a pathname is asked for.
    if (RegionalAwardModule::HasRegionalAward(entity) &&
        !QFileInfo(RegionalAwardModule::AwardListPathname(entity)).isFile())
        c.NoteMissingReference(QStringLiteral("The ") + RegionalAwardModule::AwardName(entity) + QStringLiteral(" list"),
                               RegionalAwardModule::AwardListPathname(entity));
    CaptureRegionalAwardSelector& selector = captureRegionalAwardSelector();
    selector.ensureLoaded();
    selector.Update(c.DXCCID.text(), code);
    selector.show();
}

} // namespace

void Capture::OpenStateCmd_Click() {
    Common::ProcedureScope("Capture").guard([&] {
        openSubdivisionSelector(*this);
    });
}

void Capture::OpenCountyCmd_Click() {
    Common::ProcedureScope("Capture").guard([&] {
        openSubdivisionSelector(*this);
    });
}

void Capture::OpenDOKCmd_Click() {
    Common::ProcedureScope("Capture").guard([&] {
        openAwardSelector(*this, DOK.text());
    });
}

void Capture::OpenCQWAECmd_Click() {
    Common::ProcedureScope("Capture").guard([&] {
        openAwardSelector(*this, Region.text());
    });
}

// Only records the state; the selector itself is neither loaded nor unloaded.
void Capture::SetCaptureSubdivisionSelectorLoaded(bool loaded) { CaptureSubdivisionSelectorLoaded = loaded; }
