// The dialog that adds a QRZ logbook (station callsign and API key) to the
// QSL configuration.
#include "online/qrz/QRZStationCallsignKey.h"

#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "logdb/QSLSetupNotices.h"
#include "logdb/links/SetupWindowLink.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/DesignSpread.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>

namespace {

// Asks for a station callsign and its QRZ API key and hands the pair to the QSL setup window. One
// shared instance serves each opening: OK, Cancel and the close box hide the window and do not
// destroy it, so what the boxes hold lasts until it is cleared. OK checks both texts, passes them
// on, empties the boxes and closes; a refusal leaves everything in place. The window's position is
// saved on closing by button and on unloading, and restored on loading.
constexpr int kFormControlMenu = 0; // the operator's close box or system menu
constexpr int kCallsignLabel = 121;
constexpr int kKeyLabel = 123;

// A typed character in capitals; nothing is refused.
void typedInCapitals(int& keyAscii) {
    // Codes outside this range are left alone: zero and negative values are no characters, and
    // larger ones would be cut short by the cast to char16_t. The change goes back through the
    // reference, so 97 (a) becomes 65 (A).
    if (keyAscii > 0 && keyAscii <= 0xFFFF)
        keyAscii = QChar(static_cast<char16_t>(keyAscii)).toUpper().unicode();
}

} // namespace

namespace QRZModule {
// An empty result means both texts are accepted. The callsign is tested first, so with both boxes
// empty the operator is told of the callsign only.
QString StationCallsignKeyRefusal(const QString& callsign, const QString& key) {
    if (callsign.isEmpty())
        return QStringLiteral("No station callsign is specified");
    if (key.isEmpty())
        return QStringLiteral("No QRZ Logbook API Key is specified");
    return QString();
}
} // namespace QRZModule

QRZStationCallsignKey::QRZStationCallsignKey() : Form(QStringLiteral("QRZStationCallsignKey")) {
    // Fixed single border, without minimise and maximise buttons.
    window()->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setCaption(QStringLiteral("New QRZ Logbook Station Callsign and API Key"));
    QSLConfigLabel.add(kCallsignLabel, client(), QStringLiteral("Station Callsign")).move(120, 60, 2055, 255);
    QSLConfigLabel.add(kKeyLabel, client(), QStringLiteral("Logbook API Key")).move(2385, 60, 2055, 255);
    StationCallsign.move(120, 330, 2055, 315);
    StationCallsign.setToolTipText(QStringLiteral("Station Callsign for which a QRZ Logbook API Key is being specified"));
    QRZLogbookAPIKey.move(2385, 330, 2055, 315);
    QRZLogbookAPIKey.setToolTipText(QStringLiteral("QRZ Logbook API Key associated with the specified Station Callsign"));
    QRZLogbookAPIKey.setPasswordChar(QStringLiteral("*"));
    OKCmd.move(1110, 750, 1095, 375);
    OKCmd.setToolTipText(QStringLiteral("click to specify a new QRZ Logbook Station Callsign and its API Key"));
    CancelCmd.move(2385, 750, 1095, 375);
    CancelCmd.setToolTipText(QStringLiteral(
        "click to close this window without specifying a new QRZ Logbook Station Callsign and its API Key"));

    // The handlers capture this, so the form must stay at its address for as long as its controls
    // can call them.
    OKCmd.onClick = [this] { OKCmd_Click(); };
    CancelCmd.onClick = [this] { CancelCmd_Click(); };
    StationCallsign.onKeyPress = [this](int& keyAscii) { StationCallsign_KeyPress(keyAscii); };
    QRZLogbookAPIKey.onKeyPress = [this](int& keyAscii) { QRZLogbookAPIKey_KeyPress(keyAscii); };
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    // A client area of 4560 x 1215 twips, as wide as the window's font needs.
    const double spread = platform::forms::fitDesignToFont(client());
    // Only the width follows the font; the height stays as designed. A spread of 1.25 gives 5700 x
    // 1215 twips.
    setClientSize(4560 * spread, 1215);
}

// Shows the window before asking for the focus, which a hidden control cannot take. A failure to
// set the focus is ignored, since the window can be used without it.
void QRZStationCallsignKey::Open() {
    show();
    Common::MakeTopMostZOrder(*this);
    try {
        StationCallsign.setFocus();
    } catch (const std::exception&) {
    }
}

void QRZStationCallsignKey::Form_Load() {
    try {
        // The place only: the size is the design's.
        const QSize size = window()->size();
        Common::RestoreWindowPosition(*this);
        // Must follow the restoring, which may bring back a saved size along with the place; the
        // size measured before it is then put back.
        window()->resize(size);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QRZStationCallsignKey.Form_Load"));
    }
}

// Setting cancel to 1 stops the unload, so the instance and the typed texts survive. For other
// modes cancel is left as it came, and the unload can go on to Form_Unload. The position is not
// saved on the hiding path.
void QRZStationCallsignKey::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        // The operator's close only hides the window; shutdown unloads it.
        if (unloadMode == kFormControlMenu) {
            cancel = 1;
            hide();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QRZStationCallsignKey.Form_QueryUnload"));
    }
}

void QRZStationCallsignKey::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    try {
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QRZStationCallsignKey.Form_Unload"));
    }
}

// The exception is caught here because Qt does not support exceptions that leave an event handler;
// the other handlers of this form do the same.
void QRZStationCallsignKey::StationCallsign_KeyPress(int& keyAscii) {
    try {
        typedInCapitals(keyAscii);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QRZStationCallsignKey.StationCallsign_KeyPress"));
    }
}

// The key is put in capitals as it is typed, just like the callsign.
void QRZStationCallsignKey::QRZLogbookAPIKey_KeyPress(int& keyAscii) {
    try {
        typedInCapitals(keyAscii);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QRZStationCallsignKey.QRZLogbookAPIKey_KeyPress"));
    }
}

// Shared end of OK and Cancel. It catches nothing itself, so both callers wrap it in their own
// try. The focus goes to the setup window's tabs last, once this window is hidden.
void QRZStationCallsignKey::close() {
    Common::SaveWindowPosition(*this);
    hide();
    qslSetupNotices().focusPageTabs();
}

void QRZStationCallsignKey::OKCmd_Click() {
    try {
        // The texts as the boxes hold them: typing gave capitals, a paste
        // keeps its own letters.
        const QString callsign = StationCallsign.text();
        const QString key = QRZLogbookAPIKey.text();
        const QString refusal = QRZModule::StationCallsignKeyRefusal(callsign, key);
        if (!refusal.isEmpty()) {
            // Returns with the window open and both texts kept, so the operator can fill in what
            // is missing.
            platform::Dialogs::current().msgBox(refusal, platform::vbOKOnly, caption());
            return;
        }
        // Comes before the clearing: if it throws, the error is reported, the window stays open
        // and the typed texts are still there for another try.
        Link<QSLSetupLink>::current().AddQRZLogbookKey(callsign, key);
        // The instance is used again, so without this the next opening would show the last
        // callsign and key.
        StationCallsign.setText(QString());
        QRZLogbookAPIKey.setText(QString());
        close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QRZStationCallsignKey.OKCmd_Click"));
    }
}

// Leaves the boxes as they are: text typed before Cancel is there again when this instance is next
// opened.
void QRZStationCallsignKey::CancelCmd_Click() {
    try {
        close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QRZStationCallsignKey.CancelCmd_Click"));
    }
}

// Callers must come through here to reach the shared form; a second object would have its own
// boxes and window.
QRZStationCallsignKey& qrzStationCallsignKey() { return platform::forms::defaultInstance<QRZStationCallsignKey>(); }
