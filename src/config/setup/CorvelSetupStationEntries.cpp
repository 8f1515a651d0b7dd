// The Defaults tab's callsigns and transmit power, and the online
// callbooks' time-out boxes: their key filters and what a change stores.
#include "config/setup/CorvelSetup.h"

#include "adif/import/ImportNotices.h"
#include "capture/logging/CaptureFieldOverflow.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/Settings.h"
#include "config/options/OptionTable.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/forms/Keys.h"

namespace {

namespace keys = platform::forms::keys;

// The three callsign boxes: label, QSO item, key, the log's row, and the ends
// of the import substitution box's caption and tool tip (the box has the
// callsign's index).
struct DefaultCallsign {
    const char* label;
    int item;
    const char* key;
    const char* logRow;
    const char* captionEnd;
    const char* toolTipEnd;
    // Procedure name given to ReportError, so that the shared change handler reports which box
    // failed.
    const char* trace;
};

// The position is the callsign's index throughout: 0 station, 1 operator, 2 owner. It picks the
// label, the box in defaultCallsignChanged and the substitution box told through importNotices, so
// the rows cannot be reordered alone.
constexpr DefaultCallsign kCallsigns[] = {
    {"Station callsign", Item::STATION_CALLSIGN, "Callsign", "LogStationCall", " for missing station callsigns",
     " will be substituted for missing station callsigns in imported records", "CorvelSetup.MyCallsign_Change"},
    {"Operator callsign", Item::Operator, "OperatorCallsign", "LogOperatorCall", " for missing operator callsigns",
     " will be substituted for missing operator callsigns in imported records", "CorvelSetup.OperatorCallsign_Change"},
    {"Owner callsign", Item::OWNER_CALLSIGN, "OwnerCallsign", "LogOwnerCall", " for missing owner callsigns",
     " will be substituted for missing station owner callsigns in imported records",
     "CorvelSetup.OwnerCallsign_Change"},
};

// Sits outside 0 to 2, which the callsign labels take in the same DefaultLabel array.
constexpr int kTransmitPowerLabel = 5;

void saveConfiguration(const QString& key, const QString& value) {
    // The start-up load's change writes back what it read; a stored value
    // the load refused stays stored until the operator changes the box.
    if (!OptionTable::ShowingRefused())
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), key, value);
}

// A space is dropped; every other character is typed in upper case.
void callsignKey(int& keyAscii, const char* trace) {
    try {
        // Setting the code to 0 is what swallows a key: a space becomes 0, while 'a' goes on as
        // 'A'.
        keyAscii = keyAscii == keys::Space ? 0 : keys::upperCaseKey(keyAscii);
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(trace));
    }
}

// keepDigits changes the code in place; the wrapper adds the error report under the calling box's
// own name.
void timeoutKey(int& keyAscii, const char* trace) {
    try {
        keys::keepDigits(keyAscii);
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(trace));
    }
}

} // namespace

void CorvelSetup::buildStationEntries() {
    // The labels come before the handlers, because the change handlers pass DefaultLabel entries 0
    // to 2 and 5 to CheckFieldOverflow.
    for (int i = 0; i < 3; ++i)
        DefaultLabel.add(i, DefaultCallsignsFrame.widget(), QString::fromLatin1(kCallsigns[i].label));
    DefaultLabel.add(kTransmitPowerLabel, DefaultsPage, QStringLiteral("Transmit power"));

    MyCallsign.onKeyPress = [this](int& k) { MyCallsign_KeyPress(k); };
    OperatorCallsign.onKeyPress = [this](int& k) { OperatorCallsign_KeyPress(k); };
    OwnerCallsign.onKeyPress = [this](int& k) { OwnerCallsign_KeyPress(k); };
    MyCallsign.onChange = [this] { MyCallsign_Change(); };
    OperatorCallsign.onChange = [this] { OperatorCallsign_Change(); };
    OwnerCallsign.onChange = [this] { OwnerCallsign_Change(); };
    TransmitPower.onKeyPress = [this](int& k) { TransmitPower_KeyPress(k); };
    TransmitPower.onChange = [this] { TransmitPower_Change(); };
    // The two time-out boxes get a key filter here and no change handler.
    QRZTimeout.onKeyPress = [this](int& k) { QRZTimeout_KeyPress(k); };
    HamCallOnlineTimeout.onKeyPress = [this](int& k) { HamCallOnlineTimeout_KeyPress(k); };
}

void CorvelSetup::MyCallsign_KeyPress(int& keyAscii) { callsignKey(keyAscii, "CorvelSetup.MyCallsign_KeyPress"); }
void CorvelSetup::OperatorCallsign_KeyPress(int& keyAscii) {
    callsignKey(keyAscii, "CorvelSetup.OperatorCallsign_KeyPress");
}
void CorvelSetup::OwnerCallsign_KeyPress(int& keyAscii) { callsignKey(keyAscii, "CorvelSetup.OwnerCallsign_KeyPress"); }

void CorvelSetup::MyCallsign_Change() { defaultCallsignChanged(0); }
void CorvelSetup::OperatorCallsign_Change() { defaultCallsignChanged(1); }
void CorvelSetup::OwnerCallsign_Change() { defaultCallsignChanged(2); }

// Shared by the three callsign boxes. A change goes first to the import substitution box, then to
// the overflow check on the label, the stored setting, the log's row and, for the station
// callsign, the window caption; an exception at one step skips the steps after it.
void CorvelSetup::defaultCallsignChanged(int which) {
    const DefaultCallsign& c = kCallsigns[which];
    // Must keep the order of kCallsigns, since the same index is used for both.
    TextBox* const boxes[] = {&MyCallsign, &OperatorCallsign, &OwnerCallsign};
    try {
        const QString text = boxes[which]->text();
        const QString upper = text.toUpper();
        // The caption and tip show the callsign in upper case, while the setting and the log's row
        // take the text as it stands in the box. The last argument is false for an empty box,
        // which leaves nothing to substitute.
        importNotices().importDefaultChanged(
            which, QStringLiteral("Substitute ") + upper + QString::fromLatin1(c.captionEnd),
            QStringLiteral("If checked, ") + upper + QString::fromLatin1(c.toolTipEnd), !text.isEmpty());
        CorvelModule::CheckFieldOverflow(text, c.item, DefaultLabel[which], false);
        saveConfiguration(QString::fromLatin1(c.key), text);
        // While the callsigns are kept in the log, its row follows (a
        // missing row is not made).
        if (!DefaultCallsignCmd[0].enabled() && CorvelModule::LogOpen())
            CorvelModule::UpdateLogSetting(QString::fromLatin1(c.logRow), text);
        if (which == 0)
            CorvelModule::UpdateCaption(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(c.trace));
    }
}

void CorvelSetup::TransmitPower_KeyPress(int& keyAscii) {
    try {
        constexpr int kCtrlC = 3, kCtrlV = 22;
        // Ctrl+C and Ctrl+V reach a key press as the control codes 3 and 22, so they must be let
        // through by number or copying and pasting from the keyboard would stop working.
        if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == keys::Back || keyAscii == kCtrlC || keyAscii == kCtrlV)
            return;
        // Codes of 0 or less are not converted. Where the locale's decimal separator is a comma,
        // ',' passes and '.' falls through to be set to 0.
        if (keyAscii > 0 && QString(keys::fromCp1252(keyAscii)) == LocaleInfo::GetLocaleDecimalSeparator())
            return;
        keyAscii = 0;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.TransmitPower_KeyPress"));
    }
}

void CorvelSetup::TransmitPower_Change() {
    try {
        // A number item: the label only ever turns black.
        CorvelModule::CheckFieldOverflow(TransmitPower.text(), Item::TX_Power, DefaultLabel[kTransmitPowerLabel], false);
        // Stored as the text stands, with the locale's separator and no conversion to a number.
        saveConfiguration(QStringLiteral("TransmitPower"), TransmitPower.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.TransmitPower_Change"));
    }
}

void CorvelSetup::QRZTimeout_KeyPress(int& keyAscii) { timeoutKey(keyAscii, "CorvelSetup.QRZTimeout_KeyPress"); }
void CorvelSetup::HamCallOnlineTimeout_KeyPress(int& keyAscii) {
    timeoutKey(keyAscii, "CorvelSetup.HamCallOnlineTimeout_KeyPress");
}
