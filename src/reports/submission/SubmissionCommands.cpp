#include "reports/submission/DXCCSubmission.h"

#include "awards/AwardProgressDisplays.h"
#include "awards/AwardUpdates.h"
#include "awards/SubmissionMark.h"
#include "awards/waz/WAZVerification.h"
#include "awards/wpx/WPXSubmission.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/LogDisplayFilterLink.h"
#include "logdb/LogFile.h"
#include "logdb/LogSession.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSORecord.h"
#include "logdb/QSORowStore.h"
#include "logdb/QSOTableDefinitions.h"
#include "logdb/ShellLink.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/ui/Dialogs.h"
#include "reports/awardreports/IOTAReports.h"
#include "reports/awardreports/VUCCReports.h"
#include "reports/awardreports/WASReports.h"
#include "reports/awardreports/WAZSubmission.h"
#include "reports/awardreports/WPXSubmission.h"
#include "awards/iota/IOTAModule.h"
#include "awards/was/WASSubmissionFilter.h"
#include "common/Settings.h"
#include "reference/ModeTable.h"


namespace {

// The award's name in the window's titles.
QString submissionTitle(int award) {
    return QStringLiteral("Varnoke%1 Submission")
        .arg(award == DXCCSubmission::kWPX    ? QStringLiteral("WPX")
             : award == DXCCSubmission::kWAS  ? QStringLiteral("WAS")
             : award == DXCCSubmission::kIOTA ? QStringLiteral("IOTA")
             : award == DXCCSubmission::kVUCC ? QStringLiteral("VUCC")
                                              : QStringLiteral("WAZ"));
}

} // namespace

bool DXCCSubmission::commandAllowed(const QString& title) {
    if (logSession().commandInProgress() || !CorvelModule::LogOpen() || SelectedAward() < 0)
        return false;
    platform::Dialogs& dialogs = platform::Dialogs::current();
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    if (!display.isOpen() || display.recordCount() == 0) {
        dialogs.msgBox(QStringLiteral("the Log Page Display is empty"), platform::vbOKOnly, title);
        return false;
    }
    if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
        Link<ShellLink>::current().SetTab(0);
        dialogs.msgBox(QStringLiteral("before proceding, correct the items on the Main window's 'Log QSOs' tab whose "
                                      "labels are flashing"),
                       platform::vbOKOnly, title);
        return false;
    }
    return true;
}

void DXCCSubmission::generate(qint16 kind) {
    try {
        const int award = SelectedAward();
        const QString title = submissionTitle(award);
        if (!commandAllowed(title))
            return;
        CommandInProgressScope command(true);
        LogDisplayFilterLink& filter = Link<LogDisplayFilterLink>::current();
        if (kind == 2 && !filter.GetLogFilter().isEmpty() &&
            platform::Dialogs::current().msgBox(QStringLiteral("the Log Page Display is currently filtered; do you "
                                                               "wish this filter removed so that all QSOs are "
                                                               "considered?"),
                                                platform::vbYesNo, title) == platform::vbYes)
            filter.FilterClear(false);
        QString path;
        if (award == kIOTA) {
            IOTAModule::GenerateIotaReportTo(kind, path);
            return;
        }
        if (award == kVUCC) {
            VUCCModule::GenerateVUCCReportTo(kind, false, path, VUCCSources());
            return;
        }
        if (award == kWPX) {
            const bool file = kind == 1 && GenerateWPXSubmissionFile.value() == 1;
            if (!WPXModule::GenerateWPXSubmission(
                    kind, path, {SourceMask(kWPX), WPXAwardSelector.text(), file, Options::EmailAddress()}) &&
                file)
                GenerateWPXSubmissionFile.setValue(0);
            return;
        }
        if (award == kWAS) {
            const int mask = SourceMask(kWAS);
            WASModule::GenerateWASSubmission(
                kind, path, {(mask & 1) != 0, (mask & 2) != 0, GetWASSubmissionPreference(), WASAwardSelector.text()});
            return;
        }
        WAZModule::GenerateWAZSubmission(kind, path, SourceMask(kWAZ));
    } catch (const std::exception& e) {
        Common::ReportError(e, kind == 2 ? QStringLiteral("DXCCSubmission.AssembleSubmissionCmd_Click")
                                         : QStringLiteral("DXCCSubmission.CreateCardRecordSheetCmd_Click"));
    }
}

void DXCCSubmission::AssembleSubmissionCmd_Click() { generate(2); }
void DXCCSubmission::CreateCardRecordSheetCmd_Click() { generate(1); }

QString DXCCSubmission::submissionSelection(int award) const {
    const int sources = SourceMask(award);
    const bool cards = (sources & 1) != 0, eqsl = (sources & 4) != 0, lotw = (sources & 2) != 0;
    if (award == kWAS)
        return WASModule::WASSubmissionFilter({cards, lotw, GetWASSubmissionPreference()});
    if (award == kWAZ)
        return WAZModule::WAZSubmissionFilter(cards, eqsl, lotw);
    if (award == kWPX)
        return WPXModule::WPXSubmissionFilter(cards, eqsl, lotw);
    if (award == kVUCC)
        return VUCCModule::VUCCSubmissionFilter(VUCCSources());
    return QString();
}

void DXCCSubmission::ViewSubmissionCmd_Click() {
    try {
        const int award = SelectedAward();
        if (award != kWPX || !commandAllowed(submissionTitle(award)))
            return;
        CommandInProgressScope command(true);
        const QString selection = submissionSelection(award);
        if (!selection.isEmpty())
            Link<LogDisplayFilterLink>::current().FilterDisplay(selection, QStringLiteral("Filter: ") + selection, false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCSubmission.ViewSubmissionCmd_Click"));
    }
}

void DXCCSubmission::changeSubmitted(bool verify) {
    using namespace CorvelModule;
    try {
        const int award = SelectedAward();
        if (!commandAllowed(submissionTitle(award)))
            return;
        CommandInProgressScope command(true);
        // WAZ's, WPX's and VUCC's submission is the submitted QSOs of the display
        // confirmed through the checked sources; WAS's the log's submitted
        // QSOs its filter selects.
        const QString selection = submissionSelection(award);
        if ((award == kWAS || award == kWAZ || award == kWPX || award == kVUCC) && selection.isEmpty())
            return;
        dao::Recordset qsos;
        if (award == kWAS) {
            qsos = GetLogDatabase().openRecordset(QStringLiteral("QSOs"), selection);
        } else {
            qsos = LogDisplayRecordset().clone();
            if (!selection.isEmpty()) {
                qsos.setFilter(selection);
                qsos = qsos.openRecordset();
            }
        }
        dao::WriteBatch batch(GetLogDatabase());
        for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext()) {
            if (!SubmissionMark::IsSubmitted(qsos, award))
                continue;
            qsos.edit();
            if (verify)
                SubmissionMark::MarkVerified(qsos, award);
            else
                SubmissionMark::MarkReset(qsos, award);
            if (!UpdateQSORecordset(qsos)) {
                qsos.cancelUpdate();
                continue;
            }
            if (award == kIOTA) {
                if (verify)
                    IOTAModule::UpdateIOTAProgress(qsos, false, true);
                else
                    IOTAModule::RecomputeIOTAProgress(
                        GetQSOField(qsos, Item::IOTA), GetQSOField(qsos, Item::QSL_Rcvd),
                        GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD),
                        GetQSOField(qsos, Item::APP_Varnoke_ClubLog_QSL_Rcvd), SubmissionMark::kSubmitted,
                        GetQSOField(qsos, Item::Band), GetQSOField(qsos, Item::QSO_Begin));
            } else if (award == kWAS) {
                if (verify)
                    WASModule::UpdateWASProgress(qsos, false, true);
                else
                    WASModule::RecomputeWASStateProgress(
                        GetQSOField(qsos, Item::State), GetQSOField(qsos, Item::QSO_Begin),
                        GetQSOField(qsos, Item::QSL_Rcvd), GetQSOField(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD),
                        GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD), GetQSOField(qsos, Item::Band),
                        GetQSOField(qsos, Item::Mode), GetQSOField(qsos, Item::PROP_MODE), SubmissionMark::kSubmitted);
            } else if (award == kVUCC) {
                if (verify)
                    VUCCModule::UpdateVUCCProgress(qsos, false, true);
                else
                    VUCCModule::RecomputeVUCCProgressGrids(
                        GetQSOField(qsos, Item::GRIDSQUARE), GetQSOField(qsos, Item::APP_Varnoke_Grid2),
                        GetQSOField(qsos, Item::APP_Varnoke_Grid3), GetQSOField(qsos, Item::APP_Varnoke_Grid4),
                        GetQSOField(qsos, Item::QSO_Begin), GetQSOField(qsos, Item::QSL_Rcvd),
                        GetQSOField(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD),
                        GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD), GetQSOField(qsos, Item::Band),
                        GetQSOField(qsos, Item::PROP_MODE), SubmissionMark::kSubmitted);
            } else if (award == kWPX) {
                if (verify)
                    WPXModule::UpdateWPXProgress(qsos, false, true);
                else
                    WPXModule::RecomputeWPXPrefixProgress(
                        GetQSOField(qsos, Item::PFX), GetQSOField(qsos, Item::QSO_Begin), GetQSOField(qsos, Item::QSL_Rcvd),
                        GetQSOField(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD),
                        GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD), GetQSOField(qsos, Item::Band),
                        GetQSOField(qsos, Item::Mode), SubmissionMark::kSubmitted);
            } else if (verify) {
                WAZModule::UpdateWAZProgress(qsos, false, true, false);
            } else {
                WAZModule::RecomputeWAZZoneProgress(
                    GetQSOField(qsos, Item::CQZ), GetQSOField(qsos, Item::QSO_Begin), GetQSOField(qsos, Item::QSL_Rcvd),
                    GetQSOField(qsos, Item::APP_Varnoke_EQSL_QSL_RCVD), GetQSOField(qsos, Item::APP_Varnoke_LotW_QSL_RCVD),
                    GetQSOField(qsos, Item::Band), GetQSOField(qsos, Item::Mode), SubmissionMark::kSubmitted);
            }
        }
        batch.end();
        if (award == kWAZ && Options::WAZProgressDisplayCheck())
            WAZModule::FilterWAZProgress(WAZModule::GetWAZProgressFilter());
        if (award == kIOTA && Options::RealtimeProgressDisplayCheck(kIOTA))
            IOTAModule::FilterIOTAProgress(IOTAModule::GetIOTAProgressFilter());
        if (award == kWAS && Options::RealtimeProgressDisplayCheck(kWAS))
            WASModule::FilterWASProgress(WASModule::GetWASProgressFilter());
        if (award == kVUCC && Options::RealtimeProgressDisplayCheck(kVUCC))
            VUCCModule::FilterVUCCProgress(VUCCModule::GetVUCCProgressFilter());
        if (award == kWPX && Options::RealtimeProgressDisplayCheck(kWPX))
            WPXModule::FilterWPXProgress(WPXModule::GetWPXProgressFilter());
    } catch (const std::exception& e) {
        Common::ReportError(e, verify ? QStringLiteral("DXCCSubmission.MakeVerifiedCmd_Click")
                                      : QStringLiteral("DXCCSubmission.ResetSubmissionCmd_Click"));
    }
}

void DXCCSubmission::MakeVerifiedCmd_Click() { changeSubmitted(true); }
void DXCCSubmission::ResetSubmissionCmd_Click() { changeSubmitted(false); }

void DXCCSubmission::CreatePlanningReportCmd_Click() {}
void DXCCSubmission::CreateLotWRecordSheetCmd_Click() {}
void DXCCSubmission::ExportCardADIFFileCmd_Click() {}

void DXCCSubmission::ViewSubmissionCmd_MouseDown(int button, int shift, double x, double y) {
    (void)button;
    (void)x;
    (void)y;
    ViewSubmissionShift = shift;
}
