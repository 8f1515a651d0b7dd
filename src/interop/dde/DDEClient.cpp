/*
 * Builds the window whose text boxes take in values from the sibling programs, and ties changes in
 * those boxes to the code that uses them. The constructor does the layout and the wiring;
 * afterwards a new text in a wired box runs its handler, which passes the value to the QSO being
 * entered, to an option or to another module. Timers drive the work that no incoming value starts:
 * asking for a mode, sending settings and ending a callbook lookup that takes too long. A start
 * notice from a sibling comes in through Form_LinkExecute, which queues the reconnection.
 */
#include "interop/dde/DDEClient.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/links/SetupWindowLink.h"
#include "logdb/SetupWindowNotices.h"

#include <QCoreApplication>
#include "interop/callbook/CallbookAccess.h"
#include "interop/InteropNotices.h"
#include "interop/siblings/CaptureSlavingLink.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/siblings/SiblingStatusLink.h"
#include "platform/dde/Link.h"
#include "interop/siblings/TransceiverUpdatesLink.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/OverrideDatabase.h"

namespace {
TransceiverUpdatesLink& transceiverUpdates() { return Link<TransceiverUpdatesLink>::current(); }
} // namespace

DDEClient::DDEClient() : Form(QStringLiteral("DDEClient")) {
    setCaption(QStringLiteral("DDEClient"));
    // A plain column of boxes: the window is only ever shown while debugging.
    for (int i = 0; i < kResultFieldCount; ++i)
        resultField(i)->move(120, 120 + i * 330, 3000, 285);
    TextBox* const xcvrItems[] = {&Freq, &TXFreq, &RXFreq, &RadioSplit, &Mode, &SatName, &SatMode};
    for (int i = 0; i < 7; ++i)
        xcvrItems[i]->move(3240, 120 + i * 330, 3000, 285);
    // The transceiver's values go on to the QSO being entered.
    Freq.onChange = [this] {
        // All three frequency boxes trigger the same update, so the split state decides which of
        // them counts: Freq while RadioSplit is anything but "1", TXFreq and RXFreq while it is
        // "1". An empty split state therefore counts as no split.
        if (RadioSplit.text() != QStringLiteral("1"))
            transceiverUpdates().UpdateXcvrFreqs();
    };
    TXFreq.onChange = [this] {
        if (RadioSplit.text() == QStringLiteral("1"))
            transceiverUpdates().UpdateXcvrFreqs();
    };
    RXFreq.onChange = [this] {
        if (RadioSplit.text() == QStringLiteral("1"))
            transceiverUpdates().UpdateXcvrFreqs();
    };
    // No condition here: a change of split changes which boxes count, so the frequencies are taken
    // over again even if none of them changed.
    RadioSplit.onChange = [] { transceiverUpdates().UpdateXcvrFreqs(); };
    Mode.onChange = [] { transceiverUpdates().UpdateXcvrMode(); };
    SatName.onChange = [this] {
        Common::DebugLog(QStringLiteral("DDEClient.SatName_Change, DDEClient.SatName.Text = ") + SatName.text());
        transceiverUpdates().UpdateXcvrSatName(SatName.text());
    };
    SatMode.onChange = [this] {
        Common::DebugLog(QStringLiteral("DDEClient.SatMode_Change, DDEClient.SatMode.Text = ") + SatMode.text());
        transceiverUpdates().UpdateXcvrSatMode(SatMode.text());
    };
    // The radio's name: remembered for the next start, and part of the
    // default myQTH ID when the configuration says so.
    RadioName.onChange = [this] {
        try {
            Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                QStringLiteral("LastRadioName"), RadioName.text());
            // No box: the window with the red label is the operator's notice.
            if (Link<DefaultMyQTHLink>::current().UpdateDefaultMyQTHID()) {
                setupWindowNotices().showDefaultMyQTHIDTab();
                Common::DebugLog(QStringLiteral("DDEClient.RadioName_Change making Configuration window visible to "
                                                "show invalid Default myQTHID"));
            }
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("DDEClient.RadioName_Change"));
        }
    };
    QuindleUpdateOverridesCmd.move(3240, 120 + 7 * 330, 3000, 285);
    QuindleUpdateOverridesCmd.onChange = [] { OverrideModule::UpdateOverrides(); };
    // Rows 0 to 6 of this column hold the transceiver's boxes and row 7 the override notice, so
    // the rest start at row 8.
    int row = 8;
    for (TextBox* box : {&SyncIcomFlag, &RadioModel, &RadioName, &WickmereVersion, &WickmereCallbookResult,
                         &QuindlePrefix, &PLVersion, &QSLRequestedValue, &ContestModeEnable, &DefaultQTHLatitude,
                         &DefaultQTHLongitude, &DefaultSFI, &DefaultAIndex, &DefaultKIndex, &ContestTXSerialNumber,
                         &ContestIDDDE})
        box->move(3240, 120 + row++ * 330, 3000, 285);
    for (int index = 0; index < DDEClientModule::kSiblingCount; ++index)
        if (Label* command = commandLink(index))
            command->move(6360, 120 + index * 330, 3000, 285);
    PLVersion.onChange = [] { DDEClientModule::UpdatePLVersion(); };
    TirroletModeTimer.onTimer = [this] { TirroletModeTimer_Timer(); };
    ConveyUDFTimer.onTimer = [this] {
        // Stopped before the settings are sent, so the timer fires once per start even if sending
        // throws.
        ConveyUDFTimer.setEnabled(false);
        Link<SiblingStatusLink>::current().ConveyAllUDFSettings();
    };
    InternetCallbookTimer.onTimer = [this] { InternetCallbookTimer_Timer(); };
    onLoad = [this] { Form_Load(); };
    RotorHeading.onChange = [this] { RotorHeading_Change(); };
    AntPath.onChange = [this] { AntPath_Change(); };
    QSLRequestedValue.onChange = [this] {
        try {
            bool ok = false;
            const int value = QSLRequestedValue.text().trimmed().toShort(&ok);
            // Text that is no number, including an empty box, is sent on as 0. Numbers pass only
            // from 0 to 2: "2" is emitted as 2, while "5" is dropped and the earlier choice stays.
            if (!ok || (value >= 0 && value <= 2))
                emit interopNotices().captureQSLRequestedSet(ok ? value : 0);
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("DDEClient.QSLRequestedValue_Change"));
        }
    };
    ContestModeEnable.onChange = [this] { DDEClientModule::ContestModeEnable_Change(ContestModeEnable.text()); };
    DefaultQTHLatitude.onChange = [this] { Options::SetDefaultQTHLatitude(DefaultQTHLatitude.text()); };
    DefaultQTHLongitude.onChange = [this] { Options::SetDefaultQTHLongitude(DefaultQTHLongitude.text()); };
    DefaultSFI.onChange = [this] { Options::SetDefaultSFI(DefaultSFI.text()); };
    DefaultAIndex.onChange = [this] { Options::SetDefaultAIndex(DefaultAIndex.text()); };
    DefaultKIndex.onChange = [this] { Options::SetDefaultKIndex(DefaultKIndex.text()); };
    ContestTXSerialNumber.onChange = [this] { Options::SetContestTXSerialNumber(ContestTXSerialNumber.text()); };
    ContestIDDDE.onChange = [this] { Options::SetContestIDDDE(ContestIDDDE.text()); };
    setWidth(9600);
    // The sixteen boxes placed from row 8 leave row at 24, which exceeds the 20 result fields, so
    // the height is 120 + 24 * 330 + 600 = 8640.
    setHeight(120 + (row > kResultFieldCount ? row : kResultFieldCount) * 330 + 600);
}

platform::forms::TextBox* DDEClient::resultField(int index) {
    // The position in this table is the index callers use, so the order must stay as it is. A new
    // field needs an entry here and a higher kResultFieldCount; a count raised alone would leave a
    // null member pointer at the end.
    static constexpr TextBox DDEClient::*fields[kResultFieldCount] = {
        &DDEClient::DXCCID,  &DDEClient::DXCCPrefix, &DDEClient::Cont,     &DDEClient::CQ,
        &DDEClient::ITU,     &DDEClient::IOTA,       &DDEClient::LotW,     &DDEClient::eQSL,
        &DDEClient::Location, &DDEClient::SpecialCallsignTags, &DDEClient::Primary, &DDEClient::Secondary,
        &DDEClient::Region,  &DDEClient::Grid,       &DDEClient::GridSource, &DDEClient::Grid2,
        &DDEClient::Grid3,   &DDEClient::Grid4,      &DDEClient::POTA,     &DDEClient::SOTA};
    return index >= 0 && index < kResultFieldCount ? &(this->*fields[index]) : nullptr;
}

// Maps a sibling's index to its label. A sibling added later needs its own case here, or callers
// get nullptr as they do for an unknown index.
platform::forms::Label* DDEClient::commandLink(int index) {
    switch (index) {
    case DDEClientModule::kHaldrick:
        return &HaldrickDDECommand;
    case DDEClientModule::kWickmere:
        return &WickmereDDECommand;
    case DDEClientModule::kQuindle:
        return &QuindleDDECommand;
    case DDEClientModule::kPelvatch:
        return &PelvatchDDECommand;
    case DDEClientModule::kSollurn:
        return &SollurnDDECommand;
    case DDEClientModule::kTirrolet:
        return &TirroletDDECommand;
    default:
        return nullptr;
    }
}

// Each tick first checks the connection, then whether a mode is still wanted, and stops the timer
// when either answer is no. Only then is the mode requested. If the box isn't available the tick
// does nothing and the next one tries again.
void DDEClient::TirroletModeTimer_Timer() {
    try {
        if (!DDEClientModule::ServerConnected(DDEClientModule::kTirrolet)) {
            TirroletModeTimer.setEnabled(false);
            return;
        }
        CaptureSlavingLink& capture = Link<CaptureSlavingLink>::current();
        if (!capture.CaptureModeEmpty()) {
            TirroletModeTimer.setEnabled(false);
            return;
        }
        if (TextBox* mode = capture.CaptureItem(QStringLiteral("ModeText")))
            mode->link().request();
    } catch (const std::exception&) {
        // An exception here is taken as the loss of the sibling: polling ends and the server is
        // marked disconnected, without an error report.
        TirroletModeTimer.setEnabled(false);
        DDEClientModule::SetServerConnected(DDEClientModule::kTirrolet, false);
    }
}

void DDEClient::Form_Load() {
    InternetCallbookTimer.setEnabled(false);
    ConveyUDFTimer.setEnabled(false);
    // With both texts forgotten, the first heading or path that arrives counts as new.
    LastRotorHeading.clear();
    LastAntPath.clear();
}

void DDEClient::StartInternetCallbookTimer(int tickMs) {
    try {
        // Set first so that a time-out that is no number leaves 30 in place. " 45 " is trimmed and
        // gives 45. tickMs changes only the length of a tick, not their number: 45 ticks of 10 ms
        // end after about 450 ms.
        CallbookSecondsLeft = 30;
        bool ok = false;
        const qint16 seconds = Options::QRZTimeout().trimmed().toShort(&ok);
        if (ok)
            CallbookSecondsLeft = seconds;
        InternetCallbookTimer.setInterval(tickMs);
        InternetCallbookTimer.setEnabled(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClient.StartInternetCallbookTimer"));
    }
}

void DDEClient::InternetCallbookTimer_Timer() {
    try {
        // From 30, the first 29 ticks return here and the 30th goes on. A start value of 0 or less
        // ends the lookup on the first tick.
        if (--CallbookSecondsLeft > 0)
            return;
        // Stopped before the abort, so a failing abort is not repeated on the next tick.
        InternetCallbookTimer.setEnabled(false);
        CallbookAccess::AbortInternetLookup();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClient.InternetCallbookTimer_Timer"));
    }
}

int DDEClient::Form_LinkExecute(const QString& text) {
    constexpr int kAccepted = 0;
    constexpr int kRefused = 285;
    try {
        bool ok = false;
        const int index = text.left(3).toShort(&ok);
        // "002start" gives index 2. The length is tested as well because a short text such as "12"
        // would convert without error.
        if (text.size() < 3 || !ok) {
            Common::ReportError(13, QStringLiteral("DDEClient.Form_LinkExecute: ") + text.left(40));
            return kRefused;
        }
        if (text.mid(3).toLower() != QLatin1String("start"))
            return kRefused;
        Common::DebugLog(QStringLiteral("DDEClient.Form_LinkExecute: ") + text);
        // Queued, so the connection is made from the event loop after this method has returned its
        // answer. The index is captured by value because the local is gone by then, and an
        // exception thrown in the queued call does not reach the catch below.
        QMetaObject::invokeMethod(
            qApp, [index] { DDEClientModule::ConnectToServer(index); }, Qt::QueuedConnection);
        return kAccepted;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClient.Form_LinkExecute"));
        return kRefused;
    }
}

DDEClient& ddeClient() { return platform::forms::defaultInstance<DDEClient>(); }

namespace DDEClientModule {

// Reads DXCCID and overwrites Primary, so both must already hold the current lookup result.
// Without a numeric entity, or when FixedPrimaryCode returns an empty text, Primary stays as it
// was.
void CorrectDDEClientPrimary() {
    try {
        DDEClient& c = ddeClient();
        bool ok = false;
        const int entity = c.DXCCID.text().trimmed().toInt(&ok);
        if (!ok)
            return;
        const QString code = CorvelModule::FixedPrimaryCode(entity);
        if (!code.isEmpty())
            c.Primary.setText(code);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.CorrectDDEClientPrimary"));
    }
}

} // namespace DDEClientModule
