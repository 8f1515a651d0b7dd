// The Capture window as the command server drives it for a sibling
// (interop/InteropNotices.h) and reads it (interop/siblings/CaptureCommandLink.h).
#include "capture/Capture.h"
#include "capture/CaptureCommandServer.h"
#include "capture/CaptureLinks.h"
#include "common/TextHelpers.h"
#include "interop/InteropNotices.h"
#include "interop/siblings/CaptureCommandLink.h"
#include "platform/forms/DefaultInstance.h"

#include <array>

namespace {

// Connects the command server's notices to the Capture window and answers its reads of callsign,
// band and mode. InstallCaptureCommands installs the link object and makes the connections; after
// that each notice runs a small handler here or a function of CaptureModule or DDEServerModule.
// The user item and contest handlers load the window first. The other handlers defined here do
// nothing unless captureLoaded() holds, so a colour, label or entity notice does not load a window
// by itself.
bool captureLoaded() { return platform::forms::hasDefaultInstance<Capture>() && capture().isLoaded(); }

class CaptureCommands final : public CaptureCommandLink {
public:
    CaptureItems CurrentCaptureItems() override {
        // Without a loaded window the reader gets default-constructed items, and no control is
        // touched.
        if (!captureLoaded())
            return {};
        return {capture().Callsign.text(), capture().GetCaptureBand(), capture().Mode.text()};
    }
};

void setCaptureUserItem(int index, const QString& value, bool selector) {
    Capture& c = capture();
    c.load();
    // Only 0 to 7 are taken as indexes into the two control arrays. An index of -1 or 8 changes no
    // item, though the window has been loaded by then.
    if (index < 0 || index > 7)
        return;
    if (selector)
        Common::SetCombo(c.CaptureUDFCombo[index], value);
    else
        c.CaptureUDFBox[index].setText(value);
}

void setCaptureContest(const QString& value) {
    capture().load();
    capture().Contest.setText(value);
}

// A window that is not loaded holds no frequency links.
void clearCaptureFreqLinkMode() {
    if (captureLoaded())
        capture().ClearCaptureFreqLinkMode();
}

void selectCaptureEntity(const QString& prefix) {
    if (!captureLoaded())
        return;
    // An empty prefix means no entity, which is entry 0 of the list: DXCC_Click turns it into code
    // 0. An empty list has no entry 0, so the selection becomes -1 instead.
    if (prefix.isEmpty())
        capture().DXCC.setListIndex(capture().DXCC.listCount() > 0 ? 0 : -1);
    else
        Common::SetCombo(capture().DXCC, prefix);
}

void setCaptureEntityNumber(const QString& id) {
    // The text goes in unchecked; EntityCode later reads anything that is not a number as 0.
    if (captureLoaded())
        capture().DXCCID.setText(id);
}

void setCaptureCallLabel(const QString& caption) {
    if (captureLoaded())
        capture().CallsignLabel.setCaption(caption);
}

void colourCaptureCallsign(qint32 colour, bool bold) {
    if (!captureLoaded())
        return;
    capture().Callsign.setForeColor(colour);
    capture().Callsign.setFontBold(bold);
}

} // namespace

void InstallCaptureCommands() {
    // Static, because the link is handed the object's address and uses it after this function has
    // returned.
    static CaptureCommands commands;
    Link<CaptureCommandLink>::install(&commands);
    // Connected once for the program.
    InteropNotices& notices = interopNotices();
    // The initialiser of a static local runs on the first call only, so calling this function
    // again does not connect the notices twice and run each handler twice. The connections name no
    // receiver object, so they outlast a Capture window; that is why the handlers fetch the window
    // anew on each notice instead of keeping a pointer to it.
    static const std::array<QMetaObject::Connection, 12> connections = {
        QObject::connect(&notices, &InteropNotices::captureClearRequested, [] { CaptureModule::ClearForSibling(); }),
        QObject::connect(&notices, &InteropNotices::captureUserItemSet, setCaptureUserItem),
        QObject::connect(&notices, &InteropNotices::captureContestSet, setCaptureContest),
        QObject::connect(&notices, &InteropNotices::captureNewCallsign,
                         [](const QString& callsign, const QString& entity) { CaptureModule::NewCallsign(callsign, entity); }),
        QObject::connect(&notices, &InteropNotices::captureFreqLinksReleased, clearCaptureFreqLinkMode),
        QObject::connect(&notices, &InteropNotices::captureInitializeRequested, [] { DDEServerModule::InitializeCapture(); }),
        QObject::connect(&notices, &InteropNotices::captureFrequencyTrackRequested,
                         [] { DDEServerModule::TrackModeServerFrequency(); }),
        QObject::connect(&notices, &InteropNotices::captureNewEntryLookupRequested, [] { DDEServerModule::DoNewEntryLookup(); }),
        QObject::connect(&notices, &InteropNotices::captureEntitySelected, selectCaptureEntity),
        QObject::connect(&notices, &InteropNotices::captureEntityNumberSet, setCaptureEntityNumber),
        QObject::connect(&notices, &InteropNotices::captureCallLabelSet, setCaptureCallLabel),
        QObject::connect(&notices, &InteropNotices::captureCallsignColoured, colourCaptureCallsign),
    };
    (void)connections;
}
