// The Capture window's subdivision and regional award items with the "?"
// buttons that open their selector windows.
#include "capture/Capture.h"

#include "common/ErrorLog.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/RegionalAwardSelectors.h"
#include "reference/SubdivisionDatabases.h"
#include "reference/SubdivisionLists.h"
#include "reference/SubdivisionSelectors.h"

void Capture::buildSelectors() {
    OpenStateCmd.onClick = [this] { OpenStateCmd_Click(); };
    OpenCountyCmd.onClick = [this] { OpenCountyCmd_Click(); };
    OpenDOKCmd.onClick = [this] { OpenDOKCmd_Click(); };
    OpenCQWAECmd.onClick = [this] { OpenCQWAECmd_Click(); };
    DXCCID.onChange = [this] { DXCCID_Change(); };
    State.onClick = [this] { State_Click(); };
    County.onClick = [this] { County_Click(); };
}

namespace {

// The Capture QSO's secondary code in its logged form ("MA,Middlesex").
QString captureSecondary(Capture& c) {
    return CorvelModule::AddStateToUSCounty(c.State.text(), c.County.text(),
                                            CorvelModule::EntityNumberOf(c.DXCCID.text()));
}

void openSubdivisionSelector(Capture& c) {
    CaptureSubdivisionSelector& selector = captureSubdivisionSelector();
    selector.ensureLoaded();
    selector.Update(c.State.text(), captureSecondary(c));
    selector.show();
}

void openAwardSelector(Capture& c, const QString& code) {
    CaptureRegionalAwardSelector& selector = captureRegionalAwardSelector();
    selector.ensureLoaded();
    selector.Update(c.DXCCID.text(), code);
    selector.show();
}

} // namespace

void Capture::OpenStateCmd_Click() {
    try {
        openSubdivisionSelector(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.OpenStateCmd_Click"));
    }
}

void Capture::OpenCountyCmd_Click() {
    try {
        openSubdivisionSelector(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.OpenCountyCmd_Click"));
    }
}

void Capture::OpenDOKCmd_Click() {
    try {
        openAwardSelector(*this, DOK.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.OpenDOKCmd_Click"));
    }
}

void Capture::OpenCQWAECmd_Click() {
    try {
        openAwardSelector(*this, Region.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.OpenCQWAECmd_Click"));
    }
}

void Capture::SetCaptureSubdivisionSelectorLoaded(bool loaded) { CaptureSubdivisionSelectorLoaded = loaded; }

void Capture::DXCCID_Change() {
    try {
        const qint16 entity = CorvelModule::EntityNumberOf(DXCCID.text());
        State.clear();
        County.clear();
        if (entity > 0 && CorvelModule::HasPrimarySubdivisions(entity) &&
            CorvelModule::OpenCaptureSubdivisionPrimary(entity))
            CorvelModule::InitializeCaptureStateCombo();
        ShowSubdivisionItems();
        InitializeCaptureAward(entity);
        ApplyEntityLocation();
        if (CaptureSubdivisionSelectorLoaded)
            captureSubdivisionSelector().Update(State.text(), captureSecondary(*this));
        if (platform::forms::hasDefaultInstance<CaptureRegionalAwardSelector>() &&
            captureRegionalAwardSelector().isLoaded())
            captureRegionalAwardSelector().UpdateCurrent();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.DXCCID_Change"));
    }
}

void Capture::State_Click() {
    try {
        // The County list of an entity with secondary subdivisions comes from
        // its table; other entities' County lists are left as they are.
        const qint16 entity = CorvelModule::EntityNumberOf(DXCCID.text());
        if (CorvelModule::HasSecondarySubdivisions(entity)) {
            if (CorvelModule::OpenCaptureSubdivisionSecondary(entity, State.text()))
                CorvelModule::InitializeCaptureCountyCombo(entity);
            else
                County.clear();
            ShowSubdivisionItems();
        }
        if (CaptureSubdivisionSelectorLoaded)
            captureSubdivisionSelector().Update(State.text(), captureSecondary(*this));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.State_Click"));
    }
}

void Capture::County_Click() {
    try {
        if (CaptureSubdivisionSelectorLoaded)
            captureSubdivisionSelector().Update(State.text(), captureSecondary(*this));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Capture.County_Click"));
    }
}
