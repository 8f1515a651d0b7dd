#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QString>

// The dialog in which the operator adds a QRZ logbook to the QSL
// configuration: a station callsign and the API key of its logbook. The QSL
// configuration window's QRZ tab opens it (modeless, topmost); OK hands the
// pair to the QSL configuration, Cancel and the close box hide it with the
// texts kept.
class QRZStationCallsignKey : public platform::forms::Form {
public:
    QRZStationCallsignKey();

    // Index 121 "Station Callsign", 123 "Logbook API Key".
    platform::forms::ControlArray<platform::forms::Label> QSLConfigLabel;
    // Typed letters become capitals (pasted text is kept as it is).
    platform::forms::TextBox StationCallsign{client()};
    // Masked; typed letters become capitals.
    platform::forms::TextBox QRZLogbookAPIKey{client()};
    platform::forms::CommandButton OKCmd{client(), QStringLiteral("OK")};
    platform::forms::CommandButton CancelCmd{client(), QStringLiteral("Cancel")};

    // Shows the dialog, modeless and topmost, with the focus in the callsign.
    void Open();

    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
    void OKCmd_Click();
    void CancelCmd_Click();
    void StationCallsign_KeyPress(int& keyAscii);
    void QRZLogbookAPIKey_KeyPress(int& keyAscii);

private:
    void close();
};

QRZStationCallsignKey& qrzStationCallsignKey();

namespace QRZModule {
// Why the pair may not be added ("" when it may): "No station callsign is
// specified", "No QRZ Logbook API Key is specified" for an empty text (a
// text of blanks passes).
QString StationCallsignKeyRefusal(const QString& callsign, const QString& key);
} // namespace QRZModule
