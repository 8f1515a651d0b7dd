// The award progress updates after a write of the current QSO's row and
// their one notice to the spot collector.
#include "mainwindow/shared/QSOCommands.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "mainwindow/commands/ChangeAnalysis.h"
#include "config/setup/CorvelSetup.h"
#include "interop/siblings/PelvatchProgress.h"
#include "logdb/Items.h"
#include "mainwindow/shared/LogPageDisplay.h"

namespace {


// Calls belong between StartPelvatchProgressUpdate and CompletePelvatchProgressUpdate in
// AfterSaveAwardUpdates, which bracket the filters of one save.
void queueFilter(const QString& filter) { DDEClientModule::PelvatchRecomputeProgress(filter); }

} // namespace

// Brings each award up to date in one of two ways. If the analysis asks for a recompute, progress
// is rebuilt for the values the QSO had before the edit, and the stored row is then applied under
// its new values. Otherwise an existing QSO's row is simply applied again, while a new QSO needing
// no recompute is skipped. The recordset must stand on the stored row, and the caller must have
// replaced every "~" it completes in OriginalValues, since those texts go straight into the
// rebuilds and filters.
void QSOCommands::AfterSaveAwardUpdates(qint16& state, const ChangeAnalysis::Findings& changes) {
    CorvelSetup& setup = corvelSetup();
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    // This points at the live snapshot and is no copy, so the values hold only until
    // ResetOriginalValues at the end. Items the edit did not touch have the stored row's text
    // here.
    const QString* O = OriginalValues;
    // An option whose index does not exist counts as off. The indexes used below are 0 for IOTA, 1
    // for VUCC, 2 for WAS and 3 for WPX.
    auto realtime = [&setup](int i) {
        return setup.RealtimeProgressDisplayCheck.exists(i) && setup.RealtimeProgressDisplayCheck[i].value() == 1;
    };
    // Gates the filters of IOTA, VUCC, WAS and WPX only; those of DXCC, WAZ and Marathon are
    // queued without it.
    const bool supported = changes.PelvatchRecomputeSupported;

    // The state is the caller's variable, and its exception handler reports the last number set.
    // Each step therefore sets its number before calling out, so that a failure names the award it
    // happened in.
    enterAfterSaveState(state, 105);
    DDEClientModule::StartPelvatchProgressUpdate();

    // DXCC.
    if (changes.DXCCRecomputeRequired) {
        enterAfterSaveState(state, 106);
        CorvelModule::RecomputeDXCCEntityProgress(O[Item::DXCCPrefix], O[Item::QSL_Rcvd], O[Item::APP_Varnoke_LotW_QSL_RCVD], O[Item::APP_Varnoke_EQSL_QSL_RCVD], O[Item::Band],
                                                  O[Item::Mode], O[Item::Call], false);
        queueFilter(DDEClientModule::GetPLEntityPrefixFilter(O[Item::DXCCPrefix]));
        // With an unchanged prefix the rebuild above already dealt with the entity the QSO still
        // belongs to. Only a QSO moved to another entity has to be applied there as well.
        if (changes.DXCCPrefixChanged)
            CorvelModule::UpdateProgress(rs, false, !CBAEntityUnchanged, false);
    } else if (!CreatingNewQSO) {
        enterAfterSaveState(state, 107);
        CorvelModule::UpdateProgress(rs, false, !CBAEntityUnchanged, false);
    }

    // WAZ.
    enterAfterSaveState(state, 108);
    const bool wazOption = setup.WAZProgressDisplayCheck.value() == 1;
    if (changes.WAZRecomputeRequired) {
        enterAfterSaveState(state, 110);
        WAZModule::RecomputeWAZZoneProgress(O[Item::CQZ], O[Item::QSO_Begin], O[Item::QSL_Rcvd], O[Item::APP_Varnoke_EQSL_QSL_RCVD], O[Item::APP_Varnoke_LotW_QSL_RCVD], O[Item::Band],
                                            O[Item::Mode], O[Item::WAZVerified]);
        if (wazOption)
            queueFilter(DDEClientModule::GetPLCQZoneFilter(O[Item::CQZ]));
        // The QSO is applied after its old zone's rebuild whatever changed: a
        // QSO that had no zone before (a new one) is in no rebuilt zone.
        WAZModule::UpdateWAZProgress(rs, false, true, false);
        WAZModule::UpdateWAZDetailGrid();
    } else if (!CreatingNewQSO) {
        enterAfterSaveState(state, 111);
        WAZModule::UpdateWAZProgress(rs, false, true, false);
        WAZModule::UpdateWAZDetailGrid();
        // A changed call leaves the zone's own progress alone, yet the filter is still queued for
        // it. An empty zone is left out, as there would be nothing to select by.
        if (wazOption && !O[Item::CQZ].isEmpty() && changes.CallChanged)
            queueFilter(DDEClientModule::GetPLCQZoneFilter(O[Item::CQZ]));
    }

    // CQ DX Marathon.
    enterAfterSaveState(state, 112);
    const bool marathonOption = setup.MarathonProgressDisplayCheck.value() == 1;
    // Cleared on every save, so GetPLMarathonRiskRecomputeFilter does not return the filter of an
    // earlier QSO. It stays empty when the Marathon option is off or the risk was not checked.
    MarathonRiskRecomputeFilter.clear();
    QString codeFilter, zoneFilter;
    // Both filters are built ahead of the branch because the risk filter needs them even when no
    // Marathon recompute follows.
    if (marathonOption) {
        codeFilter = DDEClientModule::GetPLMarathonCodeFilter(O[Item::DXCCPrefix], O[Item::APP_Varnoke_REGION]);
        zoneFilter = DDEClientModule::GetPLCQZoneFilter(O[Item::CQZ]);
        if (changes.MarathonRiskChecked)
            MarathonRiskRecomputeFilter = codeFilter + QStringLiteral(" or ") + zoneFilter;
    }
    if (changes.MarathonRecomputeRequired) {
        enterAfterSaveState(state, 120);
        const QString code = MarathonProgressTableDefinitions::GetMarathonCode(O[Item::DXCCID], O[Item::APP_Varnoke_REGION]);
        // A code of "0" skips only the rebuild by code; the zone rebuild below still runs, and it
        // does so with the option off too.
        if (marathonOption && code != QLatin1String("0")) {
            MarathonModule::RecomputeMarathonZoneProgress(code, O[Item::QSO_Begin], O[Item::QSL_Rcvd], O[Item::Band], O[Item::Mode]);
            // With no region and a DXCC recompute, the DXCC step has already queued a filter for
            // the same prefix. A QSO with a region still needs its own, since the region is part
            // of the code filter.
            if (!(O[Item::APP_Varnoke_REGION].isEmpty() && changes.DXCCRecomputeRequired))
                queueFilter(codeFilter);
        }
        // Zones share the rebuild routine with the codes and are told apart by the leading Z: zone
        // 14 is passed as "Z14".
        MarathonModule::RecomputeMarathonZoneProgress(QStringLiteral("Z") + O[Item::CQZ], O[Item::QSO_Begin], O[Item::QSL_Rcvd], O[Item::Band],
                                                      O[Item::Mode]);
        // When WAZ was recomputed, the zone is left to that step, which queues the same filter if
        // its own option is on.
        if (marathonOption && !changes.WAZRecomputeRequired)
            queueFilter(zoneFilter);
        MarathonModule::UpdateMarathonProgress(rs, false, true);
        MarathonModule::FilterMarathonProgress(MarathonModule::GetMarathonProgressFilter());
    } else if (!CreatingNewQSO) {
        enterAfterSaveState(state, 121);
        MarathonModule::UpdateMarathonProgress(rs, false, true);
    }

    // IOTA.
    const bool iotaOption = realtime(0);
    if (changes.IOTARecomputeRequired) {
        enterAfterSaveState(state, 130);
        IOTAModule::RecomputeIOTAProgress(O[Item::IOTA], O[Item::QSL_Rcvd], O[Item::APP_Varnoke_LotW_QSL_RCVD], O[Item::APP_Varnoke_ClubLog_QSL_Rcvd], O[Item::IOTAVerified], O[Item::Band],
                                          O[Item::QSO_Begin]);
        if (iotaOption && supported)
            queueFilter(DDEClientModule::GetPLIOTAFilter(O[Item::IOTA]));
        // Applied even after a rebuild, because the rebuild covers the old IOTA reference and the
        // row may now hold a different one.
        IOTAModule::UpdateIOTAProgress(rs, false, true);
    } else if (!CreatingNewQSO) {
        enterAfterSaveState(state, 131);
        IOTAModule::UpdateIOTAProgress(rs, false, true);
        if (iotaOption && !O[Item::IOTA].isEmpty() && changes.CallChanged && supported)
            queueFilter(DDEClientModule::GetPLIOTAFilter(O[Item::IOTA]));
    }

    // VUCC.
    const bool vuccOption = realtime(1);
    if (changes.VUCCRecomputeRequired) {
        enterAfterSaveState(state, 140);
        // One old grid out of the four is enough for a rebuild. A QSO that had none, such as one
        // just given its first grid, has nothing to rebuild and goes straight to the update below,
        // which counts its new grids.
        if (!O[Item::GRIDSQUARE].isEmpty() || !O[Item::APP_Varnoke_Grid2].isEmpty() || !O[Item::APP_Varnoke_Grid3].isEmpty() || !O[Item::APP_Varnoke_Grid4].isEmpty()) {
            VUCCModule::RecomputeVUCCProgressGrids(O[Item::GRIDSQUARE], O[Item::APP_Varnoke_Grid2], O[Item::APP_Varnoke_Grid3], O[Item::APP_Varnoke_Grid4], O[Item::QSO_Begin],
                                                   O[Item::QSL_Rcvd], O[Item::APP_Varnoke_EQSL_QSL_RCVD], O[Item::APP_Varnoke_LotW_QSL_RCVD], O[Item::Band], O[Item::PROP_MODE],
                                                   O[Item::VUCCVerified]);
            if (vuccOption && supported)
                queueFilter(DDEClientModule::GetPLGridFilter(O[Item::GRIDSQUARE], O[Item::APP_Varnoke_Grid2], O[Item::APP_Varnoke_Grid3], O[Item::APP_Varnoke_Grid4]));
        }
        VUCCModule::UpdateVUCCProgress(rs, false, true);
    } else if (!CreatingNewQSO) {
        enterAfterSaveState(state, 141);
        VUCCModule::UpdateVUCCProgress(rs, false, true);
        if (vuccOption && !O[Item::GRIDSQUARE].isEmpty() && changes.CallChanged && supported)
            queueFilter(DDEClientModule::GetPLGridFilter(O[Item::GRIDSQUARE], O[Item::APP_Varnoke_Grid2], O[Item::APP_Varnoke_Grid3], O[Item::APP_Varnoke_Grid4]));
    }

    // WAS.
    const bool wasOption = realtime(2);
    if (changes.WASRecomputeRequired) {
        enterAfterSaveState(state, 150);
        WASModule::RecomputeWASStateProgress(O[Item::State], O[Item::QSO_Begin], O[Item::QSL_Rcvd], O[Item::APP_Varnoke_EQSL_QSL_RCVD], O[Item::APP_Varnoke_LotW_QSL_RCVD], O[Item::Band],
                                             O[Item::Mode], O[Item::PROP_MODE], O[Item::WASVerified]);
        if (wasOption && supported)
            queueFilter(DDEClientModule::GetPLStateFilter(O[Item::State]));
        // As with the other awards, the row follows the rebuild of the old state. For a QSO moved
        // from OH to PA, the rebuild handles OH and this call brings in PA.
        WASModule::UpdateWASProgress(rs, false, true);
    } else if (!CreatingNewQSO) {
        enterAfterSaveState(state, 151);
        WASModule::UpdateWASProgress(rs, false, true);
        if (wasOption && !O[Item::State].isEmpty() && changes.CallChanged && supported)
            queueFilter(DDEClientModule::GetPLStateFilter(O[Item::State]));
    }

    // WPX.
    const bool wpxOption = realtime(3);
    if (changes.WPXRecomputeRequired) {
        enterAfterSaveState(state, 160);
        WPXModule::RecomputeWPXPrefixProgress(O[Item::PFX], O[Item::QSO_Begin], O[Item::QSL_Rcvd], O[Item::APP_Varnoke_EQSL_QSL_RCVD], O[Item::APP_Varnoke_LotW_QSL_RCVD], O[Item::Band],
                                              O[Item::Mode], O[Item::WPXVerified]);
        if (wpxOption && supported)
            queueFilter(DDEClientModule::GetPLWPXFilter(O[Item::PFX]));
        WPXModule::UpdateWPXProgress(rs, false, true);
    } else if (!CreatingNewQSO) {
        enterAfterSaveState(state, 161);
        WPXModule::UpdateWPXProgress(rs, false, true);
        if (wpxOption && !O[Item::PFX].isEmpty() && changes.CallChanged && supported)
            queueFilter(DDEClientModule::GetPLWPXFilter(O[Item::PFX]));
    }

    // Closes the update only after the last award has queued its filter; a filter queued later
    // would fall outside this save's update.
    DDEClientModule::CompletePelvatchProgressUpdate();
    enterAfterSaveState(state, 200);
    // Must stay last, as O reads the same array and would give "~" from here on. The caller copies
    // the original call and begin beforehand for the queue entry.
    ResetOriginalValues();
}
