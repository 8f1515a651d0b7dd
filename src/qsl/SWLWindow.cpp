// A short-wave listener's report confirmed: the window and the queue entry.
#include "qsl/SWLWindow.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/WindowPlacement.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueAdd.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/queue/QSLTextHelpers.h"
#include "qsl/queue/QueueEntryFromQSO.h"
#include "qsl/queue/QueuePass.h"
#include "platform/core/OleDate.h"

namespace DXQSLModule {

// The caller must leave qsos positioned on the QSO being confirmed. The entry is built from that
// QSO first, and then the fields that differ for a listener's card are overwritten. A standard
// exception is reported here and goes no further, so OKCmd_Click carries on and hides its window
// even when nothing was stored.
void AddSWLToQueue(const dao::Recordset& qsos, const QString& swlCallsign, const QString& qslMessage) {
    namespace Q = QueueField;
    try {
        const QSORecord qso = QSORecord::fromRow(qsos);
        QueuePass pass(false);
        QueueEntry e = QueueEntryFromQSO(qso, pass, 3);
        auto set = [&e](int field, const QString& value) { e[static_cast<size_t>(field)] = value; };
        set(Q::CALL, qso[Item::Call]);
        set(Q::INCIDENCE, QStringLiteral("1"));
        set(Q::NOTES, qslMessage);
        set(Q::UNIQUE, QStringLiteral("Y"));
        set(Q::ORIG_QSL_RCVD, qso[Item::QSL_Rcvd]);
        set(Q::DEST_SORT, swlCallsign);
        set(Q::SWL_CALLSIGN, swlCallsign);
        // The DXCC sort key has to follow the listener, not the station in the QSO. A text that is
        // not a callsign leaves the key as QueueEntryFromQSO set it.
        if (!swlCallsign.isEmpty() && Common::IsCallsign(swlCallsign))
            set(Q::DXCC_SORT, pass.entityPrefix(swlCallsign));
        const int overlong = OverlongQueueField(e);
        // Zero is a valid field number, so a negative result is what says that the whole entry
        // fits. An entry with an overlong field is reported by the field's name, and the table is
        // not opened.
        if (overlong >= 0) {
            PassMessage(QStringLiteral("The ") + QSLQueueField(overlong).FieldName +
                        QStringLiteral(" item in the QSO with ") + e[Q::CALL] + QStringLiteral(" on ") + e[Q::QSO_BEGIN] +
                        QStringLiteral(" contains too many characters; this QSO cannot be added to the QSL Queue"));
        } else {
            dao::Recordset rs = QueueDatabase().openRecordset(QStringLiteral("PrintQueue"), dao::RecordsetType::Table);
            StoreQueueEntry(rs, e);
            rs.close();
        }
        // Runs after a stored and after a refused entry alike; an exception skips both this and
        // the refresh.
        pass.finish();
        RefreshQueueDisplay(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.AddSWLToQueue"));
    }
}

} // namespace DXQSLModule

SWL::SWL() : Form(QStringLiteral("SWL")) {
    setCaption(QStringLiteral("Varnoke SWL Confirmation"));
    Callsign.move(120, 120, 2895, 285);
    CallsignLabel.move(120, 480, 1935, 255);
    Message.move(120, 960, 2895, 285);
    MessageLabel.move(120, 1320, 1935, 255);
    OKCmd.move(480, 1800, 735, 375);
    CancelCmd.move(1800, 1800, 735, 375);
    CancelCmd.setToolTipText(QStringLiteral("click to close this window without making changes"));
    OKCmd.setDefault(true);
    CancelCmd.setCancel(true);
    // A fixed dialog border without minimize and maximize buttons, around a
    // client area of 3195 x 2355 twips.
    window()->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Twips become pixels here: at 15 twips to the pixel the client area is 213 x 157.
    client()->setFixedSize(qRound(3195.0 / platform::forms::twipsPerPixelX()), qRound(2355.0 / platform::forms::twipsPerPixelY()));
    window()->setFixedSize(window()->sizeHint().expandedTo(client()->size()));
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    OKCmd.onClick = [this] { OKCmd_Click(); };
    CancelCmd.onClick = [this] { CancelCmd_Click(); };
}

void SWL::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("SWL.Form_Load"));
    }
}

// The close box leaves as Cancel does; a shutdown unloads the window.
void SWL::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        // With a mode other than 0 cancel stays untouched, so the unload goes on to Form_Unload.
        if (unloadMode != 0)
            return;
        // Refusing the unload keeps the instance alive; the Cancel path then merely hides it,
        // ready for the next Open.
        cancel = 1;
        CancelCmd_Click();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("SWL.Form_QueryUnload"));
    }
}

void SWL::Form_Unload(int& cancel) {
    Q_UNUSED(cancel);
    try {
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("SWL.Form_Unload"));
    }
}

void SWL::Open() {
    // The same instance serves one opening after another, so the previous listener's texts would
    // otherwise still stand in the boxes.
    Callsign.setText(QString());
    Message.setText(QString());
    show();
    Callsign.setFocus();
}

// The main window given back, the lock cleared: each step whatever the
// other did.
void SWL::leave() {
    // The lock goes first, so onClosed already runs with no command in progress. A failure in
    // either step is swallowed, because a report here could keep the other step from running.
    try {
        logSession().lock().SetCommandInProgress(false);
    } catch (const std::exception&) {
    }
    try {
        if (onClosed)
            onClosed();
    } catch (const std::exception&) {
    }
}

void SWL::CancelCmd_Click() {
    try {
        hide();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("SWL.CancelCmd_Click"));
    }
    // Outside the try, so that a failing hide() cannot leave the command lock set and the main
    // window disabled.
    leave();
}

void SWL::OKCmd_Click() {
    try {
        const QString callsign = Callsign.text().trimmed();
        // The limit comes from the queue's own field definition, so the check follows that
        // definition if the field is resized.
        const int width = DXQSLModule::QSLQueueField(DXQSLModule::QueueField::SWL_CALLSIGN).FieldSize;
        if (callsign.size() > width) {
            platform::Dialogs::current().msgBox(QStringLiteral("SWL callsign is too long; the maximum length is ") +
                                                    QString::number(width),
                                                platform::vbOKOnly, QStringLiteral("Varnoke SWL confirmation"));
            // Returns past leave(): the window is still in use, so the lock stays held until the
            // callsign is corrected or the window cancelled.
            return;
        }
        if (!callsign.isEmpty()) {
            dao::Recordset display = CorvelModule::LogDisplayRecordset();
            // The clone has a current record of its own, so the QSO can be read without moving the
            // log display. It starts without a position, hence the bookmark copied from the
            // display.
            dao::Recordset clone = display.clone();
            clone.setBookmark(display.bookmark());
            DXQSLModule::AddSWLToQueue(clone, callsign, Message.text().trimmed());
            if (DXQSLModule::QSLQueueCount() > 0) {
                DXQSLModule::RefreshQueueDisplay(false);
                DXQSLModule::FreezeQSLMode(true);
            }
            logDisplayNotices().updatePopupLogMenu();
            clone.close();
        }
        // Also reached with an empty or all-blank callsign, which closes the window without
        // touching the queue.
        hide();
    } catch (const std::exception& e) {
        // The window stays, so that the operator can cancel.
        Common::ReportError(e, QStringLiteral("SWL.OKCmd_Click"));
    }
    leave();
}

SWL& swlWindow() { return platform::forms::defaultInstance<SWL>(); }
