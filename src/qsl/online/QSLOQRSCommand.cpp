// "OQRS" of the QSL panel: the current QSO's confirmation was requested
// through an electronic request service such as Club Log's OQRS.
#include "qsl/QSLTab.h"

#include "common/ErrorLog.h"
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

void QSLTab::OQRSCmd_MouseDown(int, int shift, double, double) { OQRSShift = static_cast<qint16>(shift); }

void QSLTab::OQRSCmd_Click() {
    const QString trace = QStringLiteral("CorvelMain.OQRSCmd_Click");
    try {
        ItemBoxesLink& items = Link<ItemBoxesLink>::current();
        if (logSession().lock().commandInProgress() || items.GetEditVisible())
            return;
        Common::DebugLog(trace);
        logSession().lock().SetCommandInProgress(true);
        const qint16 shift = OQRSShift;
        OQRSShift = 0;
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
        logSession().lock().SetCommandInProgress(false);
        Link<CurrentQSOLink>::current().SaveCmd_Click(1);
        logDisplayNotices().focusFilterBox();
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
        logSession().lock().SetCommandInProgress(false);
    }
}
