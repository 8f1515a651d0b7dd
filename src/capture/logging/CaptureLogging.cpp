// The Log command of the Capture window: the Capture QSO checked, the main
// window's current QSO settled, a QSO record made from the Capture items,
// configuration and constants, stored in the log whole (the main window
// learns of it from the log session and shows it), uploaded, and the Capture
// window cleared once the row is written. A QSO that is not written leaves
// no row and keeps every Capture item.
#include "capture/Capture.h"
#include "capture/CaptureMainLink.h"
#include "capture/CaptureNotices.h"

#include "reference/NewQSODefaults.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "common/PanelFormats.h"
#include "common/Utc.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/XcvrHandshake.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOAdd.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/qso/ZoneText.h"
#include "logdb/logfile/LogSession.h"
#include "online/tqsl/TQSL.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/BandTable.h"
#include "reference/entities/CallsignLookup.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/subdivisions/SubdivisionLists.h"
#include "platform/core/OleDate.h"

namespace {

// Runs one long command whose local flags decide what a failure means: holding says that the lock
// and hourglass must be given back, inhibited that DDE dequeuing is held off, and written that the
// row exists. The checks come first, and a refusal gives back what was taken and returns. The
// record is then filled item by item in memory and handed to AddNewQSO in one call. Announcement,
// uploads and clearing follow the write in that order, and the catch block uses written to choose
// between keeping and clearing the Capture items.
const QString kLoggedFrequencyFormat = QStringLiteral("0.000###");

// A whole number item's text as logged: empty stays empty, else its value
// as a 16-bit integer in decimal (05 is 5). A text that is no such number is
// an error, found before anything is written.
QString zoneText(const QString& text, const QString& what) {
    if (text.trimmed().isEmpty())
        return QString();
    const std::optional<int> value = CorvelModule::ParseZone(text, CorvelModule::ZoneReading::Digits);
    // The item's name goes into the exception text because LogCmd_Click shows that text to the
    // operator from its catch block.
    if (!value)
        throw std::runtime_error((what + QStringLiteral(" is not a whole number: ") + text).toStdString());
    return QString::number(*value);
}

// Fits a text to an item's field size: at width 3, ABCDE becomes ABC, and a shorter text is
// unchanged.
QString cut(const QString& text, int width) { return text.left(width); }

// The LoTW option of the QSL configuration is offered from TQSL 1.14 on.
bool autoLotWUploadOffered() {
    // The numbers are compared in turn, not as a decimal: 1.9 fails because 9 is below 14, 1.14
    // passes, and 2.0 passes on its major number without the minor being read.
    const int major = DXQSLModule::GetTQSLMajorVersion();
    return major > 1 || (major == 1 && DXQSLModule::GetTQSLMinorVersion() >= 14);
}

} // namespace

// Reads the labels' present colour, not the items themselves, so it has to run after BadFields has
// judged them and before the colours are reset. With no label in kInvalidColour the result is
// empty.
QString Capture::invalidItemNames() {
    // The vector is a local copy, so the four labels added below do not enlarge the set that
    // BlinkingLabels serves elsewhere.
    std::vector<Label*> labels = BlinkingLabels();
    for (Label* label : {&AntPathLabel, &SatNameLabel, &SatModeLabel, &RegionLabel})
        labels.push_back(label);
    QStringList names;
    for (const Label* label : labels)
        if (label->foreColor() == kInvalidColour)
            names << label->caption();
    return names.join(QStringLiteral(", "));
}

void Capture::buildLogging() {
    LogCmd.onClick = [this] { LogCmd_Click(); };
    // The click event carries no shift state, so it is kept from press and release; LogCmd_Click
    // tests it with mask 2 to force an eQSL upload.
    LogCmd.onMouseDown = [this](int, int shift, double, double) { LogShift = shift; };
    LogCmd.onMouseUp = [this](int, int shift, double, double) { LogShift = shift; };
}

void Capture::LogCmd_Click() {
    CaptureMainLink& main = Link<CaptureMainLink>::current();
    Common::ProcedureScope scope("Capture");
    bool holding = false;
    bool inhibited = false;
    bool written = false;
    QString loggedCall;
    // Gives back what the command took, lifting the DDE hold only if this command set it. Each way
    // out after admission needs it, or the next click on Log or Clear would find the lock taken
    // and do nothing.
    const auto release = [&] {
        if (inhibited)
            DDEServerModule::SetDDEDequeueInhibited(false);
        logSession().lock().SetCommandInProgress(false);
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        // Keeps the catch block from releasing a second time if something throws after a release,
        // such as the dialog that follows it.
        holding = false;
    };
    try {
        // Admission (states 0-7).
        DDEClientModule::SyncIcom();
        // The frequencies and mode are read once, right after SyncIcom and before the command lets
        // events through, so later changes in these controls do not alter what is logged for them.
        const QString txText = Frequency.text();
        const QString rxText = RX_Frequency.text();
        const QString mode = Mode.listIndex() >= 0 ? Mode.text() : QString();
        // This return skips release because the lock belongs to another command.
        // NoDDECompletionCheck lets the command go on despite a held lock, and it also skips the
        // wait for the DDE dequeue below.
        if (logSession().lock().commandInProgress() && !NoDDECompletionCheck)
            return;
        logSession().lock().SetCommandInProgress(true);
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        holding = true;
        const QString call = Callsign.text();
        if (Common::GetDebug())
            Common::WriteErrorLog(QStringLiteral("Capture.LogCmd_Click, Call = ") + call + QStringLiteral(", DXCC = ") +
                                  DXCC.text() + QStringLiteral(", TXFreq = ") + txText + QStringLiteral(", RXFreq = ") +
                                  rxText + QStringLiteral(", Mode = ") + mode + QStringLiteral(", TX Pwr = ") +
                                  TXPower.text());
        scope.step(1);
        // An empty DXCC item has three outcomes: a call accepted by one of the three tests is
        // logged with DXCC id 0, a lookup may still fill the item, and otherwise the operator is
        // told and nothing is logged.
        if (DXCC.text().trimmed().isEmpty()) {
            if (CorvelModule::IgnoreQSO(call) || CorvelModule::MaritimeQSO(call) || CorvelModule::AeronauticalQSO(call)) {
                DXCCID.setText(QStringLiteral("0"));
            } else {
                if (LookupBeforeLog) {
                    // Lowered before the handler runs, so the lookup is tried once per command.
                    // The lock is lifted around the handler so that it sees no command in
                    // progress, and CallLostFocusFlag is set first, as if the operator had just
                    // left the callsign.
                    LookupBeforeLog = false;
                    logSession().lock().SetCommandInProgress(false);
                    CallLostFocusFlag = true;
                    RST_sent_GotFocus();
                    logSession().lock().SetCommandInProgress(true);
                }
                // The handler may have filled the item, so it is read again instead of relying on
                // the first test.
                if (DXCC.text().trimmed().isEmpty()) {
                    Common::DebugLog(QStringLiteral("Capture.LogCmd_Click: no DXCC Prefix specified"));
                    platform::Dialogs::current().msgBox(
                        QStringLiteral("Unable to Log QSO because no DXCC Prefix has been specified"), platform::vbOKOnly);
                    release();
                    return;
                }
            }
        }
        LookupBeforeLog = false;
        scope.step(2);
        if (BadFields()) {
            Common::DebugLog(QStringLiteral("Capture.LogCmd_Click: aborted -- one more invalid items"));
            ErrorTimer.setEnabled(true);
            // Released before the dialog opens, so the lock and hourglass are not held while the
            // operator reads the message.
            release();
            // The red labels alone are easily missed (a row scrolled away, a
            // glance at the log grid): the operator is told which they are.
            platform::Dialogs::current().msgBox(
                QStringLiteral("Unable to Log QSO because these items are missing or invalid: ") + invalidItemNames() +
                    QStringLiteral("; correct the items whose labels are red, then log again"),
                platform::vbOKOnly);
            return;
        }
        scope.step(3);
        // Holds off new DDE work from here on, so the loop below has only to wait for a dequeue
        // already under way. The flag is set straight after so that release lifts the hold.
        DDEServerModule::SetDDEDequeueInhibited(true);
        inhibited = true;
        ClearErrors();
        // The format gives at least three and at most six decimals: 14.1 becomes 14.100, while
        // 14.07425 stays as it is.
        const QString txFormatted = PanelFormat::FormatNumberText(txText, kLoggedFrequencyFormat);
        const QString rxFormatted = PanelFormat::FormatNumberText(rxText, kLoggedFrequencyFormat);
        scope.step(4);
        if (!NoDDECompletionCheck) {
            LogWatchdogTimer.setEnabled(true);
            // Events must keep running here, or neither the dequeue nor the watchdog timer could
            // make progress. A timer found disabled inside the loop means that the time ran out,
            // and the command gives up.
            while (DDEServerModule::GetDDEDequeueInProgress()) {
                platform::forms::doEventsWait(10);
                if (!LogWatchdogTimer.enabled()) {
                    Common::DebugLog(QStringLiteral("Capture.LogCmd_Click: DDE dequeue did not complete"));
                    platform::Dialogs::current().msgBox(
                        QStringLiteral("Unable to Log QSO due to a lengthy directive from another Ostrim application"),
                        platform::vbOKOnly);
                    release();
                    return;
                }
            }
            LogWatchdogTimer.setEnabled(false);
        }

        // The values the items are logged with, converted before the new QSO
        // is made: one that cannot be converted stops the command with nothing
        // written.
        const QString cqZone = zoneText(CQ.text(), QStringLiteral("the CQ zone"));
        const QString ituZone = zoneText(ITU.text(), QStringLiteral("the ITU zone"));

        scope.step(5);
        Common::DebugLog(QStringLiteral("Capture.LogCmd_Click: start, InitialQSOCount = ") +
                         QString::number(CorvelModule::LogSize()));
        scope.step(6);
        // The main window's current QSO is settled first, so that its
        // display can move to the logged QSO.
        const bool settled = CorvelModule::LogOpen() && main.SettleCurrentQSO();
        scope.step(7);
        platform::forms::doEvents();
        if (!settled) {
            // The cause is sorted out in order: no open log, invalid items in the main window's
            // QSO, then a record that could not be created, for which NewQSOFailure may add a
            // reason in brackets.
            const bool valid = Link<CurrentQSOLink>::current().ValidFields(false);
            if (!CorvelModule::LogOpen()) {
                platform::Dialogs::current().msgBox(QStringLiteral("Unable to Log QSO because no log is open"),
                                                    platform::vbOKOnly);
            } else if (!valid) {
                // The QSO being entered or edited in the main window is kept
                // from being left with invalid items; the operator is told
                // where they are, and the Capture items stay.
                Common::WriteErrorLog(
                    QStringLiteral("Capture.LogCmd_Click: new QSO not created, the current QSO has invalid items"));
                captureNotices().showLogQSOsTab();
                platform::Dialogs::current().msgBox(
                    QStringLiteral("Unable to Log QSO because the current QSO in the Main window has invalid or missing "
                                   "essential items; correct them (their labels are flashing on the Main window's "
                                   "'Log QSOs' tab), then log again"),
                    platform::vbOKOnly);
            } else {
                Common::WriteErrorLog(QStringLiteral("Capture.LogCmd_Click: new QSO not created"));
                QString text = QStringLiteral("Varnoke is unable to create an empty database record into which to save "
                                              "this QSO");
                const QString why = main.NewQSOFailure();
                if (!why.isEmpty())
                    text += QStringLiteral(" (") + why + QLatin1Char(')');
                platform::Dialogs::current().msgBox(text, platform::vbOKOnly, QStringLiteral("Varnoke program error"));
            }
            // FinishQSOAudio has not run yet on this path, so there is no audio to take back.
            main.RestoreMainWindow();
            FocusCallsign();
            release();
            return;
        }

        // The QSO from the Capture items (states 8-69).
        scope.step(8);
        Common::DebugLog(QStringLiteral("Capture.LogCmd_Click: new QSO created"));
        QSORecord qso;
        // Writes to the record in memory only, and a later put replaces an earlier one; the
        // receive band, the grid and the upload marks below depend on that.
        const auto put = [&qso](int item, const QString& value) { qso[item] = value; };
        CorvelModule::SetPrevFieldValue(Item::Freq, txFormatted);
        CorvelModule::SetPrevFieldValue(Item::FREQ_RX, rxText);
        CorvelModule::SetPrevFieldValue(Item::Mode, mode);
        CorvelModule::SetPrevFieldValue(Item::ANT_AZ, Bearing.text());
        CorvelModule::SetPrevFieldValue(Item::ANT_PATH, AntPath.listIndex() >= 0 ? AntPath.text() : QString());
        scope.step(9);
        // A visible end time was set earlier and is kept; a hidden one means that the QSO ends
        // now. The end has to be settled first because the begin time may fall back on it.
        if (!QSOEndTime.visible())
            CaptureQSOEnd = UTC::CurrentTime();
        put(Item::QSO_End, PanelFormat::FormatDate(CaptureQSOEnd, PanelFormat::kISODateTime));
        scope.step(10);
        // Runs before the row is written, which is why both paths for an unwritten QSO call
        // UndoQSOAudio.
        FinishQSOAudio(scope, call, qso);
        scope.step(26);
        // With no start time shown the end is used for both: an end of 14:05:10 gives a begin of
        // 14:05:10.
        put(Item::QSO_Begin, QSOStartTime.visible() ? PanelFormat::FormatDate(CaptureQSOStart, PanelFormat::kISODateTime)
                                                    : qso[Item::QSO_End]);
        TimingState = TimingNone;
        scope.step(27);
        put(Item::Call, call.trimmed().toUpper());
        put(Item::PFX, WPX.text());
        put(Item::RST_Sent, RST_sent.text());
        put(Item::RST_Rcvd, RST_rcvd.text());
        scope.step(28);
        put(Item::Name, OpName.text());
        put(Item::QTH, QTH.text());
        put(Item::Freq, txFormatted);
        put(Item::Comment, Notes.text());
        put(Item::ADDRESS, QSLAddress.text());
        scope.step(29);
        put(Item::EMAIL, eMail.text());
        put(Item::WEB, Web.text());
        scope.step(30);
        if (!rxText.trimmed().isEmpty()) {
            scope.step(40);
            put(Item::FREQ_RX, rxFormatted);
            // Emptied first, so a text that is no number, or a band lookup that throws, leaves the
            // receive band empty and the QSO is still logged.
            put(Item::BAND_RX, QString());
            try {
                double mhz = 0;
                if (PanelFormat::ReadNumber(rxText, mhz))
                    put(Item::BAND_RX, CorvelModule::GetBandNameForFreq(mhz));
            } catch (const std::exception&) {
            }
        }
        scope.step(41);
        put(Item::Band, CaptureBand);
        // One check box marks both the sent and the received card as requested (R); unchecked,
        // both are empty.
        const QString requested = QSLRequest.value() == 1 ? QStringLiteral("R") : QString();
        put(Item::QSL_Sent, requested);
        put(Item::QSL_Rcvd, requested);
        scope.step(42);
        if (BuroCheck.value() == 1)
            put(Item::QSL_SENT_VIA, QStringLiteral("B"));
        // These two marks follow the options for now; an upload chosen further down overwrites
        // them with R even when the option is off.
        put(Item::APP_Varnoke_EQSL_QSL_SENT, Options::eQSLRequestAllCheck() ? QStringLiteral("R") : QString());
        put(Item::APP_Varnoke_LotW_QSL_SENT, Options::LotWRequestAllCheck() ? QStringLiteral("R") : QString());
        put(Item::APP_Varnoke_LotW_MEMBER, LotWMemberCheck.value() == 1 ? QStringLiteral("Y") : QString());
        scope.step(43);
        put(Item::APP_Varnoke_EQSL_MEMBER, eQSLMemberCheck.value() == 1 ? QStringLiteral("A") : QString());
        put(Item::QSL_Via, QSLVia.text());
        put(Item::IOTA, IOTA.text().trimmed());
        put(Item::SOTA_REF, SOTA.text().trimmed());
        put(Item::ANT_PATH, AntPath.text());
        scope.step(44);
        // A selection in the window wins over the configured default; with neither, the item is
        // not set at all.
        if (myQTHid.listIndex() >= 0)
            put(Item::MYQTHID, myQTHid.text());
        else if (!Options::DefaultMyQTHID().trimmed().isEmpty())
            put(Item::MYQTHID, Options::DefaultMyQTHID());
        scope.step(45);
        // Both coordinates are needed for the second branch. If either is empty the typed grid is
        // stored and CompleteLocationItems works from that; otherwise it works from the
        // coordinates, and the typed grid is not stored directly.
        if (Latitude.text().trimmed().isEmpty() || Longitude.text().trimmed().isEmpty()) {
            scope.step(47);
            put(Item::GRIDSQUARE, Grid.text().trimmed());
            main.CompleteLocationItems(qso);
        } else {
            scope.step(46);
            put(Item::LAT, Latitude.text().trimmed());
            put(Item::LON, Longitude.text().trimmed());
            main.CompleteLocationItems(qso);
            // A grid worked out from coordinates can be finer than the one typed, so a typed
            // four-character grid limits it: with JO62 typed, JO62QM is stored as JO62.
            if (Grid.text().trimmed().size() == 4)
                put(Item::GRIDSQUARE, qso[Item::GRIDSQUARE].left(4));
        }
        scope.step(48);
        put(Item::APP_Varnoke_Grid2, Grid2.text().trimmed());
        put(Item::APP_Varnoke_Grid3, Grid3.text().trimmed());
        put(Item::APP_Varnoke_Grid4, Grid4.text().trimmed());
        if (!Bearing.text().trimmed().isEmpty())
            put(Item::ANT_AZ, Bearing.text());
        put(Item::ANT_EL, QStringLiteral("-1"));
        scope.step(49);
        put(Item::Mode, mode);
        scope.step(50);
        put(Item::DXCCPrefix, DXCC.listIndex() >= 0 ? DXCC.text() : QString());
        scope.step(60);
        // The enabled state, not the content, chooses between the list and the free text box. The
        // county is chosen likewise, and it needs this value first because AddStateToUSCounty
        // combines the two.
        const QString primary = (State.enabled() ? State.text() : Primary.text()).trimmed();
        put(Item::State, primary);
        scope.step(61);
        const QString secondary = (County.enabled() ? County.text() : Secondary.text()).trimmed();
        put(Item::CNTY, CorvelModule::AddStateToUSCounty(primary, secondary, EntityCode()));
        scope.step(62);
        put(Item::PrimaryInvalid, QStringLiteral("N"));
        put(Item::SecondaryInvalid, QStringLiteral("N"));
        put(Item::APP_Varnoke_DOK, DOK.text());
        put(Item::APP_Varnoke_REGION, Region.text());
        scope.step(63);
        // The contest items are dropped only when option 0 is off and option 3 is on; in the other
        // three combinations they are logged as they stand.
        const bool dropContest = !Options::ContestOptionCheck(0) && Options::ContestOptionCheck(3);
        put(Item::CONTEST_ID, dropContest ? QString() : Contest.text());
        put(Item::STX, dropContest ? QString() : ContestTX.text());
        put(Item::SRX, dropContest ? QString() : ContestRX.text());
        scope.step(64);
        put(Item::DXCCID, DXCCID.text());
        put(Item::CONT, ContCombo.text());
        put(Item::CQZ, cqZone);
        scope.step(65);
        put(Item::ITUZ, ituZone);
        put(Item::ARRL_SECT, ArrlSectionCombo.text());
        const int callWidth = CorvelModule::QSOFieldSize(Item::STATION_CALLSIGN);
        put(Item::STATION_CALLSIGN, cut(Options::MyCallsign().toUpper(), callWidth));
        put(Item::Operator, cut(Options::OperatorCallsign().toUpper(), CorvelModule::QSOFieldSize(Item::Operator)));
        put(Item::OWNER_CALLSIGN, cut(Options::OwnerCallsign().toUpper(), CorvelModule::QSOFieldSize(Item::OWNER_CALLSIGN)));
        scope.step(66);
        put(Item::TX_Power, TXPower.text());
        put(Item::QSLMsg, QSLMsg.text());
        const QString satellite = cut(SatNameCombo.text(), CorvelModule::QSOFieldSize(Item::SAT_NAME));
        put(Item::SAT_NAME, satellite);
        put(Item::MS_SHOWER, cut(Options::DefaultMeteorShower(), CorvelModule::QSOFieldSize(Item::MS_SHOWER)));
        scope.step(67);
        put(Item::SAT_MODE, cut(SatModeCombo.text(), CorvelModule::QSOFieldSize(Item::SAT_MODE)));
        double txMHz = 0;
        PanelFormat::ReadNumber(txText, txMHz);
        // A satellite name decides the propagation mode outright; only without one is the default
        // looked up by the transmit frequency.
        put(Item::PROP_MODE, !satellite.trimmed().isEmpty() ? QStringLiteral("SAT")
                                                             : CorvelModule::GetDefaultPropMode(txMHz));
        scope.step(68);
        put(Item::SFI, Options::DefaultSFI());
        put(Item::A_INDEX, Options::DefaultAIndex());
        put(Item::K_INDEX, Options::DefaultKIndex());
        for (int item : {int(Item::WAZVerified), int(Item::IOTAVerified), int(Item::VUCCVerified), int(Item::WASVerified),
                         int(Item::WPXVerified), int(Item::MarathonZoneRisk), int(Item::MarathonCountryRisk)})
            put(item, QString());
        scope.step(69);
        // Box i goes to item FirstUserDefined + i, so the eight item numbers must stay consecutive
        // and in the order of the boxes.
        for (int i = 0; i <= 7; ++i)
            put(Item::FirstUserDefined + i, CaptureUDFBox[i].text());

        // The uploads are decided now and made once the row is written.
        scope.step(70);
        const bool trimmedCall = !call.trimmed().isEmpty();
        const bool ignored = CorvelModule::IgnoreQSO(call);
        LoggingUploads uploads;
        // The option is offered (enabled) only with a TQSL of 1.14 or later.
        uploads.lotw = Options::AutoLotWcheck() && autoLotWUploadOffered() && !ignored;
        // Mask 2 in the shift state asks for this upload even with the option off: 3 passes
        // because 3 & 2 is 2, while 1 and 4 do not. A call accepted by IgnoreQSO is held back in
        // either case.
        uploads.eqsl = ((LogShift & 2) != 0 || Options::AutoeQSLCheck()) && !ignored;
        // The row is stored as requested and without a date, because the upload can only be made
        // after the write.
        if (uploads.lotw) {
            put(Item::APP_Varnoke_LotW_QSL_SENT, QStringLiteral("R"));
            put(Item::APP_Varnoke_LotW_QSLSDATE, platform::ole::kNoDateText);
        }
        if (uploads.eqsl) {
            put(Item::APP_Varnoke_EQSL_QSL_SENT, QStringLiteral("R"));
            put(Item::APP_Varnoke_EQSL_QSLSDATE, platform::ole::kNoDateText);
        }
        scope.step(83);
        // This upload and the next need only their option and a call that is not blank; the
        // IgnoreQSO result does not hold them back.
        uploads.clubLog = Options::ClubLogAutoUploadCheck() && trimmedCall;
        scope.step(84);
        uploads.qrz = Options::QRZAutoUploadCheck() && trimmedCall;

        // The row is written whole, then the main window shows it (with its
        // processing after a save), then the uploads go out and their marks
        // follow in writes of their own.
        scope.step(87);
        Common::DebugLog(QStringLiteral("   QSL_Sent = ") + qso[Item::QSL_Sent]);
        Common::DebugLog(QStringLiteral("   QSL_Rcvd = ") + qso[Item::QSL_Rcvd]);
        QString failure;
        CorvelModule::AddedQSO added = CorvelModule::AddNewQSO(qso, &failure);
        // The turning point for failures: from here a nonzero rowid makes the catch block clear
        // the window instead of inviting a second try.
        written = added.rowid != 0;
        // The call is local to the try block, so its text is copied out for the message in the
        // catch block.
        loggedCall = call.trimmed();
        if (!written) {
            UndoQSOAudio();
            Common::WriteErrorLog(QStringLiteral("Capture.LogCmd_Click: the QSO with ") + call +
                                  QStringLiteral(" was not saved; the Capture items are kept"));
            platform::Dialogs::current().msgBox(QStringLiteral("The QSO with ") + call.trimmed() +
                                                    QStringLiteral(" was not logged; the Capture window keeps its items "
                                                                   "so that you can correct them and log it again"),
                                                platform::vbOKOnly);
            release();
            return;
        }
        CorvelModule::AudibleFeedback();
        logSession().lifeCycle().announceQSOStored(added.rowid);
        scope.step(80);
        // Gets the texts read at the start of the command and runs before ClearCaptureFields,
        // while the window still holds its items.
        UploadAtLogging(scope, {call, txText, rxText, mode}, qso, added, uploads);
        scope.step(88);
        ClearCaptureFields();
        scope.step(89);
        // A refused or unwritten QSO returns before this point and so uses up no serial number.
        main.IncrementTXSerialNumber();
        scope.step(90);
        CorvelModule::SetCaptureQSOActive(false);
        Link<LogDisplayFilterLink>::current().RestoreSort(false);
        FocusCallsign();
        release();
        Common::DebugLog(QStringLiteral("Capture.LogCmd_Click complete"));
    } catch (const std::exception& e) {
        // The last step reached locates the failure: a CQ zone that cannot be converted is
        // reported with state 4, and a failure before the first step with state 0.
        Common::ReportError(e, scope.name() + QStringLiteral(" debug state = ") + QString::number(scope.reached().value_or(0)));
        // A QSO not written leaves nothing in the log; the Capture items stay.
        if (!written) {
            // Guarded on its own, so that a failure while taking the audio back is reported and
            // the operator still gets the message below.
            try {
                UndoQSOAudio();
            } catch (const std::exception& again) {
                Common::ReportError(again, scope.name() + QStringLiteral(", taking the new QSO back"));
            }
            platform::Dialogs::current().msgBox(QStringLiteral("The QSO was not logged (") +
                                                    QString::fromUtf8(e.what()) +
                                                    QStringLiteral("); the Capture window keeps its items"),
                                                platform::vbOKOnly);
        } else {
            // The row is in the log: the main window's items are checked and
            // logged, and the Capture window is cleared and its QSO ended, so
            // that the same QSO cannot be logged a second time.
            try {
                CorvelModule::LogFieldBoxes();
            } catch (const std::exception&) {
            }
            // ClearCmd_Click returns at once while a command is in progress and may ask for
            // confirmation, so the lock is freed and the shift state preset to skip the question.
            logSession().lock().SetCommandInProgress(false);
            ClearShift = kAltMask;
            ClearCmd_Click();
            platform::Dialogs::current().msgBox(QStringLiteral("The QSO with ") + loggedCall +
                                                    QStringLiteral(" was logged, but the work that follows it failed (") +
                                                    QString::fromUtf8(e.what()) +
                                                    QStringLiteral("); the Capture window is cleared"),
                                                platform::vbOKOnly);
        }
        LookupBeforeLog = false;
        // The flag is still false when the failure came before admission, as in SyncIcom; the lock
        // may then belong to another command and must not be freed here.
        if (holding)
            release();
    }
}
