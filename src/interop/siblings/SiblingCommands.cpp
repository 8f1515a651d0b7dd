/*
 * Sends single commands to the sibling programs over DDE and turns failed sends into connection
 * state. Most functions test ServerConnected first and return quietly when the sibling is away,
 * then encode their arguments and hand them to SendCommand. A failed send to the digital-mode or
 * propagation sibling marks it disconnected, so later calls stop at that first test until it is
 * linked again. The only state kept here is the suppression switch for single user-item settings.
 * Exceptions from sending are caught inside each function, so callers need no handler of their
 * own.
 */
#include "interop/siblings/SiblingCommands.h"

#include "common/ErrorLog.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEClientRequests.h"
#include "interop/dde/DDECommon.h"

#include <QLocale>

namespace {

struct SiblingCommandsState {
    // Read by ConveyUDFParameter alone; the bulk record and the QSL message go out regardless of
    // it.
    bool udfSuppressed = false;
};
SiblingCommandsState siblingCommands;

} // namespace

namespace DDEClientModule {

bool RequestCallbookInfo(const QString& callbookName, const QString& callsign) {
    try {
        if (!ServerConnected(kWickmere))
            return false;
        SendCommand(kWickmere, QStringLiteral("getcallbookinfo"),
                    DDECommon::EncodeField(QStringLiteral("CALLBOOKNAME"), callbookName) +
                        DDECommon::EncodeField(QStringLiteral("CALLBOOKCALLSIGN"), callsign));
        // True says only that the command was sent, not that the callbook had an answer. A missing
        // connection and a failed send both give false, and a failed send leaves the connection
        // mark unchanged.
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The flag is not held in this state struct: both functions pass straight through to the QSL info
// lookup flag, so resetting the state here does not clear it.
bool GetWickmereLookupFlag() { return GetQSLInfoLookupInProgress(); }
void ClearWickmereLookupFlag() { SetQSLInfoLookupInProgress(false); }

void SuppressUDFSettingUpdates(bool suppress) { siblingCommands.udfSuppressed = suppress; }

// A failure before the command goes out (the connection test, the debug
// line) is reported and leaves the digital-mode sibling as it was; a failed
// send loses it.
void ConveyUDFParameter(const QString& name, const QString& value) {
    try {
        // Suppression is tested first, so a suppressed call neither checks the connection nor
        // writes a debug line.
        if (siblingCommands.udfSuppressed || !ServerConnected(kTirrolet))
            return;
        Common::DebugLog(QStringLiteral("DDEClientModule.ConveyUDFParameter, ParameterName = ") + name +
                         QStringLiteral(", ParameterValue = ") + value);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.ConveyUDFParameter"));
        return;
    }
    // Kept apart from the block above so that only a failed send reaches the handler that marks
    // the sibling lost.
    try {
        SendCommand(kTirrolet, QStringLiteral("conveyudfparameter"),
                    DDECommon::EncodeField(QStringLiteral("UDFPARAMETERNAME"), name) +
                        DDECommon::EncodeField(QStringLiteral("UDFPARAMETERVALUE"), value));
    } catch (const std::exception&) {
        SetServerConnected(kTirrolet, false);
        Common::DebugLog(QStringLiteral("DDEClientModule.ConveyUDFParameter: Tirrolet disconnected"));
    }
}

// The caller supplies the record already encoded; it is sent unchanged, without EncodeField.
void ConveyUDFSettings(const QString& parameters) {
    try {
        if (!ServerConnected(kTirrolet))
            return;
        Common::DebugLog(QStringLiteral("DDEClientModule.ConveyUDFParameters: ") + parameters);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.ConveyUDFSettings"));
        return;
    }
    try {
        SendCommand(kTirrolet, QStringLiteral("conveyalludfparameters"), parameters);
    } catch (const std::exception& e) {
        Common::DebugLog(QStringLiteral("DDEClientModule.ConveyUDFSettings: Tirrolet disconnected: ") +
                         Common::ErrorDescription(e));
        SetServerConnected(kTirrolet, false);
    }
}

void ConveyQSLMsg(qint16 index, const QString& text) {
    try {
        if (!ServerConnected(kTirrolet))
            return;
        Common::DebugLog(QStringLiteral("DDEClientModule.ConveyQSLMsg, Index = ") + QString::number(index) +
                         QStringLiteral(", Value = ") + text);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.ConveyQSLMsg"));
        return;
    }
    try {
        SendCommand(kTirrolet, QStringLiteral("conveyqslmsg"),
                    DDECommon::EncodeField(QStringLiteral("qslmsgindex"), QString::number(index)) +
                        DDECommon::EncodeField(QStringLiteral("QSLMSGVALUE"), text));
    } catch (const std::exception&) {
        SetServerConnected(kTirrolet, false);
        Common::DebugLog(QStringLiteral("DDEClientModule.ConveyQSLMsg: Tirrolet disconnected"));
    }
}

void RequestPropagationPrediction(const QString& frequencyMHz) {
    // Both siblings must be connected, although only the propagation sibling receives the command.
    if (!ServerConnected(kSollurn) || !ServerConnected(kQuindle))
        return;
    bool ok = false;
    double mhz = QLocale().toDouble(frequencyMHz.trimmed(), &ok);
    // The user's locale is tried first, so "14,025" is read as 14.025 where the comma is the
    // decimal sign. Text the locale rejects is tried again in the C format with a decimal point.
    if (!ok)
        mhz = frequencyMHz.trimmed().toDouble(&ok);
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values.
    if (!ok || !(mhz > 0))
        return;
    try {
        // Converts MHz to kHz: 14.025 is sent as "14025". Fifteen significant digits keep
        // fractions of a kHz while hiding binary rounding noise, and the number always has a
        // decimal point whatever the locale.
        SendCommand(kSollurn, QStringLiteral("predict"), QString::number(mhz * 1000, 'g', 15));
    } catch (const std::exception&) {
        HandleSollurnDDEError();
    }
}

void HandleSollurnDDEError() {
    Common::DebugLog(QStringLiteral("DDEClientModule.HandleSollurnDDEError"));
    SetServerConnected(kSollurn, false);
}

void SendBandspreadFocus() {
    try {
        if (ServerConnected(kHaldrick))
            SendCommand(kHaldrick, QStringLiteral("bandspreadfocus"), QString());
    } catch (const std::exception&) {
    }
}

// Sends without a connection test, so a sibling that cannot be reached ends in the reported error,
// and the "complete" line is then not logged.
void TerminateOstrimApp(const QString& appName) {
    try {
        Common::DebugLog(QStringLiteral("DDEClientModule.TerminateOstrimApp ") + appName);
        const QString name = appName.toUpper();
        if (name == QLatin1String("QUINDLE"))
            SendCommand(kQuindle, QStringLiteral("shutdown"), QString());
        else if (name == QLatin1String("PELVATCH"))
            SendCommand(kPelvatch, QStringLiteral("shutdown"), QString());
        Common::DebugLog(QStringLiteral("DDEClientModule.TerminateOstrimApp complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.TerminateOstrimApp"));
    }
}

void ResetSiblingCommandsState() { siblingCommands = SiblingCommandsState(); }

} // namespace DDEClientModule
