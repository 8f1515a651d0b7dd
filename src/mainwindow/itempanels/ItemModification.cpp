// The per-item modification marks of the current QSO and the online services
// a changed item concerns: an uploaded QSO's Club Log and QRZ statuses turn
// from "Y" to "M", and the operator is told once per service to resubmit.
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/shared/QSOEditWindow.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Error.h"
#include "platform/ui/Dialogs.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QStringList>

namespace {

// Given once per service and QSO until reset.
struct ItemModificationState {
    // Each flag is set when its service goes into the message, and keeps that service out of later
    // messages until it is cleared.
    bool eQSLChangeWarned = false;
    bool lotWChangeWarned = false;
    bool clubLogChangeWarned = false;
    bool qrzChangeWarned = false;
};

ItemModificationState itemModification;

// Refuses numbers that would index past the items; FieldIsModified turns the exception into a
// report and false.
void checkModItem(int item) {
    if (item < 0 || item >= Item::Count)
        throw platform::Error(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

// "changed <item> item in QSO with <call> at <begin> on <band> in <mode>".
QString changeSummary(QSOItemPanels& items, int item) {
    QString begin = QStringLiteral("?");
    // A begin time that cannot be read or converted leaves "?" in the text, so the summary is
    // completed whatever the box holds.
    try {
        double date = 0;
        if (Common::LocaleTextToDate(items.Fieldbox[Item::QSO_Begin].text(), date))
            begin = Common::ISODateTime(date, QStringLiteral(" "));
    } catch (const std::exception&) {
    }
    return QStringLiteral("changed ") + CorvelModule::QSOFieldName(item) + QStringLiteral(" item in QSO with ") +
           items.Fieldbox[Item::Call].text() + QStringLiteral(" at ") + begin + QStringLiteral(" on ") + items.Fieldbox[Item::Band].text() +
           QStringLiteral(" in ") + items.Fieldbox[Item::Mode].text();
}

} // namespace

namespace CorvelModule {

QSLServiceImpact FieldImpactsQSLService(qint16 item) {
    Common::ProcedureScope scope("CorvelModule");
    QSLServiceImpact impact;
    try {
        // The braced values are given by position, so they must keep in step with the order in
        // which QSLServiceImpact takes them. An item without a case leaves the result as
        // constructed.
        switch (item) {
        case Item::Band:
        case Item::Call:
        case Item::Mode:
        case Item::QSO_Begin:
            impact = {true, true, true, true};
            break;
        case Item::DXCCPrefix:
        case Item::DXCCID:
            impact = {true, true, false, true};
            break;
        case Item::STATION_CALLSIGN:
            impact = {true, false, true, true};
            break;
        case Item::APP_Varnoke_SUBMODE:
            impact = {false, true, true, false};
            break;
        case Item::QSL_Rcvd:
        case Item::APP_Varnoke_EQSL_QSL_RCVD:
        case Item::GRIDSQUARE:
        case Item::APP_Varnoke_Grid2:
        case Item::APP_Varnoke_Grid3:
        case Item::APP_Varnoke_Grid4:
            impact = {true, false, false, true};
            break;
        case Item::PROP_MODE:
        case Item::APP_Varnoke_LotW_QSL_RCVD:
        case Item::APP_Varnoke_ClubLog_QSL_Rcvd:
            impact.ClubLog = true;
            break;
        case Item::QSL_Sent:
        case Item::QSLSDATE:
        case Item::QSLRDATE:
        case Item::APP_Varnoke_EQSL_QSL_SENT:
        case Item::APP_Varnoke_EQSL_QSLSDATE:
        case Item::APP_Varnoke_EQSL_QSLRDATE:
            impact.QRZ = true;
            break;
        case Item::CQZ:
            // A changed CQ zone matters only while WAZ progress is displayed, and eQSL follows the
            // same answer as Club Log.
            impact.ClubLog = Options::WAZProgressDisplayCheck();
            impact.eQSL = impact.ClubLog;
            break;
        case Item::IOTA:
            impact.ClubLog = Options::RealtimeProgressDisplayCheck(0);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(" theField = ") + QString::number(item));
    }
    // Also reached after a reported exception, with whatever had been set by then.
    return impact;
}

// Works in two stages: it first marks the Club Log and QRZ statuses, then gathers the services not
// yet named for this QSO into a single message. The summary is filled in every case, even when no
// message appears.
void NoteFieldModified(int item, bool warn, QString& summary) {
    QSOItemPanels& items = qsoItemPanels();
    summary = changeSummary(items, item);
    const QSLServiceImpact impact = FieldImpactsQSLService(static_cast<qint16>(item));
    // Governs the message only; the change from "Y" to "M" below is made with or without it.
    const bool prompt = Options::PrompteQSLLoTWChange();
    QStringList services;
    // Only the Club Log step depends on warn. Once the status is "M", further changes no longer
    // pass this test.
    if (warn && impact.ClubLog && items.Fieldbox[Item::APP_Varnoke_ClubLog].text() == QStringLiteral("Y")) {
        items.Fieldbox[Item::APP_Varnoke_ClubLog].setText(QStringLiteral("M"));
        if (!itemModification.clubLogChangeWarned && prompt) {
            services << QStringLiteral("Club Log");
            itemModification.clubLogChangeWarned = true;
        }
    }
    // Kept aside so that QRZ comes last in the list, after eQSL and LoTW.
    bool qrzNoted = false;
    if (impact.QRZ && items.Fieldbox[Item::QRZcom_QSO_Upload_Status].text() == QStringLiteral("Y")) {
        items.Fieldbox[Item::QRZcom_QSO_Upload_Status].setText(QStringLiteral("M"));
        if (!itemModification.qrzChangeWarned && prompt) {
            qrzNoted = true;
            itemModification.qrzChangeWarned = true;
        }
    }
    // The remaining steps change no item, they only add to the message, so nothing is missed by
    // leaving here.
    if (!prompt)
        return;
    // Both "U" and "Y" count as uploaded, unlike the Club Log and QRZ tests above, which accept
    // "Y" alone.
    const auto uploaded = [&items](int statusItem) {
        const QString status = items.Fieldbox[statusItem].text();
        return status == QStringLiteral("U") || status == QStringLiteral("Y");
    };
    // The flag is set only when eQSL is really named, so changing an item that does not concern it
    // does not use up the one warning.
    if (uploaded(Item::APP_Varnoke_EQSL_QSL_SENT) && impact.eQSL && !itemModification.eQSLChangeWarned) {
        services << QStringLiteral("eQSL");
        itemModification.eQSLChangeWarned = true;
    }
    if (uploaded(Item::APP_Varnoke_LotW_QSL_SENT) && impact.LoTW && !itemModification.lotWChangeWarned) {
        services << QStringLiteral("LoTW");
        itemModification.lotWChangeWarned = true;
    }
    if (qrzNoted)
        services << QStringLiteral("QRZ");
    if (services.isEmpty())
        return;
    // Club Log and LoTW together give "these electronic QSL services: Club Log, LoTW"; eQSL alone
    // gives "this electronic QSL service: eQSL".
    const QString list = services.join(QStringLiteral(", "));
    const bool several = services.size() > 1;
    platform::Dialogs::current().msgBox(
        summary + QStringLiteral("\r\n\r\nafter completing and saving changes, resubmit this QSO to ") +
            (several ? QStringLiteral("these") : QStringLiteral("this")) + QStringLiteral(" electronic QSL ") +
            (several ? QStringLiteral("services: ") : QStringLiteral("service: ")) + list,
        platform::vbOKOnly,
        QStringLiteral("Changed item in QSO already uploaded to one or more electronic QSLing service"));
}

// An item number out of range is reported and answered with false, so callers cannot tell it from
// an unmodified item by the result.
bool FieldIsModified(qint16 item) {
    Common::ProcedureScope scope("CorvelModule");
    try {
        checkModItem(item);
        return GetFieldModified(item);
    } catch (const std::exception& e) {
        scope.report(e);
        return false;
    }
}

// Clears the warnings only; a status already turned to "M" stays so. A flag added to the struct
// must be added here by name.
void CleareQSLLoTWClublogQRZChangeWarnings() {
    itemModification.eQSLChangeWarned = false;
    itemModification.lotWChangeWarned = false;
    itemModification.clubLogChangeWarned = false;
    itemModification.qrzChangeWarned = false;
}

// Brings marks and warnings back together, so that the next QSO's first change can warn again. The
// frequency items' marks are cleared separately, through the panels.
void ClearFieldModifiedMarks() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        ResetFieldModifiedMarks();
        CleareQSLLoTWClublogQRZChangeWarnings();
        qsoItemPanels().ClearFreqFieldsModified();
    });
}

// Replaces the whole struct, so it covers new members without a change; the items' modification
// marks are not touched.
void ResetItemModificationState() { itemModification = ItemModificationState(); }

} // namespace CorvelModule
