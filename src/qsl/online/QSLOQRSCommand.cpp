// "OQRS" of the QSL panel: the current QSO's confirmation was requested
// through an electronic request service such as Club Log's OQRS.
#include "qsl/QSLTab.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Utc.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/OleDate.h"

#include <optional>

void QSLTab::OQRSCmd_MouseDown(int, int shift, double, double) { OQRSShift = static_cast<qint16>(shift); }

void QSLTab::OQRSCmd_Click() {
    const Common::ProcedureScope scope("CorvelMain");
    const QString& trace = scope.name();
    // Given back before the save, which takes it itself, or once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        ItemBoxesLink& items = Link<ItemBoxesLink>::current();
        if (logSession().lock().commandInProgress() || items.GetEditVisible())
            return;
        Common::DebugLog(trace);
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        const qint16 shift = OQRSShift;
        currentQSONotices().resetSaveFlags();
        ControlArray<platform::forms::TextBox>& Fieldbox = items.Fieldbox();
        Fieldbox[Item::QSL_Sent].setText(QStringLiteral("Y"));
        const QString received = Fieldbox[Item::QSL_Rcvd].text();
        Fieldbox[Item::QSL_Rcvd].setText(QStringLiteral("R"));
        // A new request makes a QSO uploaded to Club Log due again.
        if (received != u"R" && Fieldbox[Item::APP_Varnoke_ClubLog].text() == u"Y")
            Fieldbox[Item::APP_Varnoke_ClubLog].setText(QStringLiteral("M"));
        CorvelModule::SetModified(true, trace);
        Fieldbox[Item::QSLSDATE].setText(platform::ole::isoDate(UTC::CurrentTime()));
        Fieldbox[Item::QSL_SENT_VIA].setText(QStringLiteral("E"));
        if (shift == 2)
            Fieldbox[Item::QSL_RCVD_VIA].setText(QStringLiteral("D"));
        else if (shift == 4)
            Fieldbox[Item::QSL_RCVD_VIA].setText(QStringLiteral("B"));
        lock.reset();
        Link<CurrentQSOLink>::current().SaveCmd_Click(1);
        logDisplayNotices().focusFilterBox();
    } catch (const std::exception& e) {
        scope.report(e);
    }
}
