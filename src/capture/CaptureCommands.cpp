// The Capture window as the command server drives it for a sibling
// (interop/siblings/CaptureCommandLink.h).
#include "capture/Capture.h"
#include "capture/CaptureCommandServer.h"
#include "capture/CaptureLinks.h"
#include "common/TextHelpers.h"
#include "interop/siblings/CaptureCommandLink.h"
#include "platform/forms/DefaultInstance.h"

namespace {

bool captureLoaded() { return platform::forms::hasDefaultInstance<Capture>() && capture().isLoaded(); }

class CaptureCommands final : public CaptureCommandLink {
public:
    void ClearCapture() override { CaptureModule::ClearForSibling(); }

    void SetCaptureUserItem(int index, const QString& value, bool selector) override {
        Capture& c = capture();
        c.load();
        if (index < 0 || index > 7)
            return;
        if (selector)
            Common::SetCombo(c.CaptureUDFCombo[index], value);
        else
            c.CaptureUDFBox[index].setText(value);
    }

    void SetCaptureContest(const QString& value) override {
        capture().load();
        capture().Contest.setText(value);
    }

    void CaptureNewCallsign(const QString& callsign, const QString& entity) override {
        CaptureModule::NewCallsign(callsign, entity);
    }

    // A window that is not loaded holds no frequency links.
    void ClearCaptureFreqLinkMode() override {
        if (captureLoaded())
            capture().ClearCaptureFreqLinkMode();
    }

    void InitializeCapture() override { DDEServerModule::InitializeCapture(); }
    void TrackModeServerFrequency() override { DDEServerModule::TrackModeServerFrequency(); }
    void NewEntryLookup() override { DDEServerModule::DoNewEntryLookup(); }

    QString CaptureCallsign() override { return captureLoaded() ? capture().Callsign.text() : QString(); }

    void SelectCaptureEntity(const QString& prefix) override {
        if (!captureLoaded())
            return;
        if (prefix.isEmpty())
            capture().DXCC.setListIndex(capture().DXCC.listCount() > 0 ? 0 : -1);
        else
            Common::SetCombo(capture().DXCC, prefix);
    }

    void SetCaptureEntityNumber(const QString& id) override {
        if (captureLoaded())
            capture().DXCCID.setText(id);
    }

    void SetCaptureCallLabel(const QString& caption) override {
        if (captureLoaded())
            capture().CallsignLabel.setCaption(caption);
    }

    QString CaptureBand() override { return captureLoaded() ? capture().GetCaptureBand() : QString(); }
    QString CaptureMode() override { return captureLoaded() ? capture().Mode.text() : QString(); }

    void ColourCaptureCallsign(qint32 colour, bool bold) override {
        if (!captureLoaded())
            return;
        capture().Callsign.setForeColor(colour);
        capture().Callsign.setFontBold(bold);
    }
};

} // namespace

void InstallCaptureCommands() {
    static CaptureCommands commands;
    Link<CaptureCommandLink>::install(&commands);
}
