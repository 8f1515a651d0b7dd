// The QSL tab's commands of the online destinations: the confirmation
// synchronisation of the destination, "Sync LoTW QSOs", and the editors of
// the synchronisation stamps shown beneath them.
#include "qsl/QSLTab.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "online/qrz/QRZLogbook.h"
#include "online/ClubLogQRZSync.h"
#include "online/lotw/LoTWSync.h"
#include "online/LoTWSyncStamps.h"
#include "online/OnlineModules.h"
#include "platform/ui/Dialogs.h"

namespace {

// Two kinds of work meet here. A synchronisation button records the key state on mouse down, and
// its click then passes mayStart, which claims the command lock, before the destination's service
// is called. A double-click on a date label instead reads the previous stamp, lets EditStamp check
// what the operator types, stores the result in the log's settings and refreshes the label. Both
// depend on the destination selected in the tab, and ShowOnlineCommands keeps the visible controls
// in step with it.
constexpr qint16 kCtrlMask = 2;
constexpr qint16 kAltMask = 4;

// Only eQSL's name can be changed by a setting. An unknown destination gives an empty name, so
// callers check the destination before they build a caption or prompt from it.
QString serviceName(int destination) {
    switch (destination) {
    case QSLTabLink::kQSLModeEQSL:
        return Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"),
                                        QStringLiteral("eQSLServiceName"), QStringLiteral("eQSL"));
    case QSLTabLink::kQSLModeLotW: return QStringLiteral("LoTW");
    case QSLTabLink::kQSLModeClubLog: return QStringLiteral("Club Log");
    case QSLTabLink::kQSLModeQRZ: return QStringLiteral("QRZ");
    default: return QString();
    }
}

// A command that starts an online synchronisation: not while another
// command runs, nor while the current QSO has items to correct.
bool mayStart() {
    // The lock is tested first, so that a click during a running command is dropped without
    // validating the QSO or showing a message.
    if (logSession().lock().commandInProgress())
        return false;
    if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
        // The tab is switched before the message, which stays up until it is answered, so the
        // operator already has the other tab in front when reading it.
        shellNotices().showTab(0);
        platform::Dialogs::current().msgBox(
            QStringLiteral("the current QSO's invalid or missing essential items must be corrected before another "
                           "operation can be initiated"),
            platform::vbOKOnly, QStringLiteral("Varnoke"));
        return false;
    }
    // The flag is claimed only after both checks have passed, so a refusal leaves nothing to
    // release. After a true result the command counts as running, and a caller that fails must
    // clear the flag itself.
    logSession().lock().SetCommandInProgress(true);
    return true;
}

// The service as the date prompts name it.
QString promptLabel(int destination) {
    // The prompts spell the service "LotW", while the button captions take "LoTW" from
    // serviceName.
    return destination == QSLTabLink::kQSLModeLotW ? QStringLiteral("LotW") : serviceName(destination);
}

// A date proposed as "yyyy-mm-dd"; a text that holds no date as it stands.
QString asISODate(const QString& text) {
    // The text comes back unchanged when it cannot be read as a date. A label still showing a
    // placeholder such as "Get QSO Date" is then offered as it is, and EditStamp judges whatever
    // the operator makes of it.
    double date = 0;
    return ADIF::StampToDate(text.trimmed(), date) ? Common::ISODate(date) : text;
}

} // namespace

// A date the operator types: empty (or a cancel) changes nothing; a date,
// read as ISO first and then in the operator's date forms, that is not
// later than now (UTC) is stored and shown; anything else is refused with
// "Invalid date: " and the text as typed.
bool QSLTab::EditStamp(const QString& prompt, const QString& title, const QString& invalidTitle, const QString& offered,
                       QString& stored, bool dateOnly) {
    // The caller's stamp is written only on the path that returns true, so callers must test the
    // result before using it.
    platform::Dialogs& dialogs = platform::Dialogs::current();
    const QString typed = dialogs.inputBox(prompt, title, offered);
    const QString answer = typed.trimmed();
    if (answer.isEmpty())
        return false;
    double date = 0;
    // The reading has to come first: it fills the date that the comparison with the present time
    // uses, and a text that fails to read is refused without being compared.
    if (!ADIF::StampToDate(answer, date) || date > UTC::CurrentTime()) {
        dialogs.msgBox(QStringLiteral("Invalid date: ") + typed, platform::vbOKOnly, invalidTitle);
        return false;
    }
    // With dateOnly the time of day is dropped after the check against now, so a time later today
    // is still refused even though only the day would be stored.
    stored = dateOnly ? Common::ISODate(date) : ADIF::StampText(date);
    return true;
}


void QSLTab::makeOnlineCommands() {
    // The frame must exist before the controls can be moved into it, since its widget becomes
    // their parent.
    ProcessFrame.add(0, QSLPage, QStringLiteral("Process QSLs and Addresses")).move(4380, 6600, 6720, 1560);
    QWidget* const frame = ProcessFrame[0].widget();
    // Positions count from the frame's corner, so each control gets its new parent before its
    // place. The left column runs from 120 to 2520 and the right one from 2640 to 5040, which
    // leaves a gap of 120 and stays inside the frame's width of 6720.
    ProcessOnlineQSLCmd.widget()->setParent(frame);
    ProcessOnlineQSLCmd.move(120, 300, 2400, 375);
    GetQSLDate.widget()->setParent(frame);
    GetQSLDate.move(120, 780, 2400, 255);
    CheckLotWQRZUploadsCmd.widget()->setParent(frame);
    CheckLotWQRZUploadsCmd.move(2640, 300, 2400, 375);
    GetQSODate.widget()->setParent(frame);
    GetQSODate.move(2640, 780, 2400, 255);
    // Until a destination gives them its dates and tips.
    const QString lastTime = QStringLiteral("the last time the above operation was performed");
    GetQSLDate.setCaption(QStringLiteral("Get QSL Date"));
    GetQSLDate.setToolTipText(lastTime);
    GetQSODate.setCaption(QStringLiteral("Get QSO Date"));
    GetQSODate.setToolTipText(lastTime);
    ProcessOnlineQSLCmd.onMouseDown = [this](int b, int s, double x, double y) { ProcessOnlineQSLCmd_MouseDown(b, s, x, y); };
    ProcessOnlineQSLCmd.onClick = [this] { ProcessOnlineQSLCmd_Click(); };
    CheckLotWQRZUploadsCmd.onMouseDown = [this](int b, int s, double x, double y) {
        CheckLotWQRZUploadsCmd_MouseDown(b, s, x, y);
    };
    CheckLotWQRZUploadsCmd.onClick = [this] { CheckLotWQRZUploadsCmd_Click(); };
    GetQSLDate.onDblClick = [this] { GetQSLDate_DblClick(); };
    GetQSODate.onDblClick = [this] { GetQSODate_DblClick(); };
    // This comes last because Qt hides a widget when its parent changes, and the call sets each
    // control's visibility again. It may also load the log's dates, which must not be overwritten
    // by the placeholder captions above.
    ShowOnlineCommands(Link<QSLTabLink>::current().QSLModeIndex());
}

void QSLTab::ShowOnlineCommands(int destination) {
    const bool online = QSLTabLink::IsOnlineDestination(destination);
    // Only LoTW and QRZ have a QSO synchronisation besides the one for QSLs, so the second button
    // and its date appear for these two.
    const bool qsos = destination == QSLTabLink::kQSLModeLotW || destination == QSLTabLink::kQSLModeQRZ;
    ProcessOnlineQSLCmd.setVisible(online);
    GetQSLDate.setVisible(online);
    CheckLotWQRZUploadsCmd.setVisible(qsos);
    GetQSODate.setVisible(qsos);
    ShowAddressCommands(destination);
    // The callback is optional. It runs before the early return, so its receiver also hears of a
    // destination that is not online and can adapt its own controls.
    if (onShowOnlineCommands)
        onShowOnlineCommands(destination);
    if (!online)
        return;
    ProcessOnlineQSLCmd.setCaption(QStringLiteral("Sync ") + serviceName(destination) + QStringLiteral(" QSLs"));
    if (qsos)
        CheckLotWQRZUploadsCmd.setCaption(QStringLiteral("Sync ") + serviceName(destination) + QStringLiteral(" QSOs"));
    // The dates are kept in the log's settings, so without an open log the labels keep the text
    // they have.
    if (CorvelModule::LogOpen())
        CorvelModule::LoadSynchronisationDates();
}

void QSLTab::ProcessOnlineQSLCmd_MouseDown(int, int shift, double, double) {
    // Both synchronisation buttons write their key state into this one field. The press comes
    // before the click, so the click handler finds the state of its own button.
    OnlineQSLShift = static_cast<qint16>(shift);
}

void QSLTab::ProcessOnlineQSLCmd_Click() {
    try {
        if (!mayStart())
            return;
        ADIF::ProcessOnlineQSL(OnlineQSLShift);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("corvelmain.ProcessOnlineQSLCmd_Click"));
        // mayStart may already have claimed the lock. Left set, it would make mayStart refuse
        // every later synchronisation. A normal return does not clear it here.
        logSession().lock().SetCommandInProgress(false);
        QSLModeFrame.setEnabled(true);
    }
}

void QSLTab::CheckLotWQRZUploadsCmd_MouseDown(int, int shift, double, double) {
    OnlineQSLShift = static_cast<qint16>(shift);
}

void QSLTab::CheckLotWQRZUploadsCmd_Click() {
    // The state is copied before mayStart, which can open a message box, so the rest of the click
    // works with one fixed value.
    const qint16 shift = OnlineQSLShift;
    try {
        if (!mayStart())
            return;
        // The keys are tested as bits and may be combined: a shift of 2 asks for a full check, 4
        // sets only LoTW's second argument, and 6 does both. QRZ ignores Alt.
        const bool full = (shift & kCtrlMask) != 0;
        if (Link<QSLTabLink>::current().QSLModeIndex() == QSLTabLink::kQSLModeQRZ) {
            ProcessFrame[0].setCaption(QStringLiteral("QRZ operations"));
            ADIF::CheckQRZQSOsOrQSLs(full, 1);
            return;
        }
        // The button is visible only for LoTW and QRZ, so what is not QRZ is handled as LoTW.
        ProcessFrame[0].setCaption(QStringLiteral("LotW operations"));
        ADIF::CheckLotWQSOs(full, (shift & kAltMask) != 0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.CheckLotWQRZUploadsCmd_Click"));
        logSession().lock().SetCommandInProgress(false);
        QSLModeFrame.setEnabled(true);
    }
}

void QSLTab::GetQSLDate_DblClick() {
    try {
        const int destination = Link<QSLTabLink>::current().QSLModeIndex();
        // The stamps belong to an online destination and are stored in the open log; without
        // either there is nothing to edit.
        if (!QSLTabLink::IsOnlineDestination(destination) || !CorvelModule::LogOpen())
            return;
        QString previous;
        switch (destination) {
        case QSLTabLink::kQSLModeEQSL: previous = eQSL::GetPreviousSyncStamp(); break;
        case QSLTabLink::kQSLModeLotW: previous = ADIF::GetPreviousLoTWQSLDateTimeStamp(); break;
        case QSLTabLink::kQSLModeClubLog: previous = ADIF::GetPreviousClubLogQSLDateStamp(); break;
        case QSLTabLink::kQSLModeQRZ: previous = ADIF::GetPreviousQRZQSLDateTimeStamp(); break;
        default: break;
        }
        // For Club Log and QRZ the prompt and the label speak of a date alone. EditStamp still
        // gets false for dateOnly, so the stored stamp keeps its time.
        const bool dateOnlyShown = destination == QSLTabLink::kQSLModeClubLog || destination == QSLTabLink::kQSLModeQRZ;
        const QString label = promptLabel(destination);
        const QString prompt = (dateOnlyShown ? QStringLiteral("Set date of last ") : QStringLiteral("Set date and time of last ")) +
                               label + QStringLiteral(" QSL synchronization");
        QString stored;
        if (!EditStamp(prompt, label + QStringLiteral(" QSL Synchronization"),
                       QStringLiteral("Set date and time of last ") + label + QStringLiteral(" QSL synchronization"),
                       previous.isEmpty() ? GetQSLDate.caption() : previous, stored, false))
            return;
        // Each service has its own setting. QRZ takes the default branch and goes through
        // UpdateQRZLogSetting, the same route as its QSO stamp.
        switch (destination) {
        case QSLTabLink::kQSLModeEQSL: CorvelModule::UpdateLogSetting(QStringLiteral("eQSLGetQSLDate"), stored); break;
        case QSLTabLink::kQSLModeLotW: CorvelModule::UpdateLogSetting(QStringLiteral("LotWGetQSLDate"), stored); break;
        case QSLTabLink::kQSLModeClubLog:
            CorvelModule::UpdateLogSetting(QStringLiteral("ClubLogGetQSLDate"), stored);
            break;
        default: CorvelModule::UpdateQRZLogSetting(QStringLiteral("QRZGetQSLDate"), stored); break;
        }
        // The label changes only after the setting has been written, so a failed write leaves the
        // old date on show.
        GetQSLDate.setCaption(CorvelModule::SettingDateText(stored, !dateOnlyShown));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("GetQSLDate_DblClick"));
    }
}

void QSLTab::GetQSODate_DblClick() {
    try {
        const int destination = Link<QSLTabLink>::current().QSLModeIndex();
        if (!CorvelModule::LogOpen() ||
            (destination != QSLTabLink::kQSLModeLotW && destination != QSLTabLink::kQSLModeQRZ))
            return;
        const bool qrz = destination == QSLTabLink::kQSLModeQRZ;
        QString previous = qrz ? ADIF::GetPreviousQRZQSODateTimeStamp() : ADIF::GetPreviousLoTWQSODateTimeStamp();
        // QRZ's QSO stamp is kept by day, so an earlier value is cut to its date before it is
        // offered. LoTW's is offered as stored, with its time.
        if (qrz && !previous.isEmpty())
            previous = asISODate(previous);
        const QString label = promptLabel(destination);
        const QString prompt = QStringLiteral("Set date and time of last ") + label + QStringLiteral(" QSO synchronization");
        QString stored;
        // Without an earlier stamp the label's own text is proposed, as an ISO date if it holds
        // one. The last argument makes QRZ store the day alone and LoTW the full stamp.
        if (!EditStamp(prompt, label + QStringLiteral(" QSO Synchronization"), prompt,
                       previous.isEmpty() ? asISODate(GetQSODate.caption()) : previous, stored, qrz))
            return;
        if (qrz)
            CorvelModule::UpdateQRZLogSetting(QStringLiteral("QRZGetQSODate"), stored);
        else
            CorvelModule::UpdateLogSetting(QStringLiteral("LotWGetQSODate"), stored);
        GetQSODate.setCaption(CorvelModule::SettingDateText(stored, !qrz));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.GetQSODate_DblClick"));
    }
}
