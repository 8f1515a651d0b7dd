// The award progress updates after a write of the current QSO's row and
// their one notice to the spot collector.
#include "mainwindow/CorvelMain.h"

#include "awards/AwardProgressDisplays.h"
#include "awards/AwardUpdates.h"
#include "awards/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "config/CorvelSetup.h"
#include "interop/PelvatchProgress.h"

namespace {

// Items of the snapshot the award updates pass on.
enum Item {
    // The values are subscripts into OriginalValues, so they must keep the window's item
    // numbering. The same numbers select the item boxes elsewhere, as with Fieldbox[24] for CQZ
    // and DateBox[19] for QSOBegin.
    Band = 0, Call = 1, DXCCPrefix = 2, DXCCID = 3, Mode = 5, QSLRcvd = 8, State = 15, QSOBegin = 19, CQZ = 24,
    IOTA = 25, GridSquare = 28, PFX = 37, PropMode = 40, EQSLRcvd = 42, LotWRcvd = 46, Region = 100,
    WAZVerified = 101, IOTAVerified = 102, VUCCVerified = 103, Grid2 = 109, Grid3 = 110, Grid4 = 111,
    WASVerified = 113, WPXVerified = 114, ClubLogRcvd = 119
};

// Must be called between StartPelvatchProgressUpdate and CompletePelvatchProgressUpdate, which
// bracket the filters of one save.
void queueFilter(const QString& filter) { DDEClientModule::PelvatchRecomputeProgress(filter); }

} // namespace

// Each award takes one of three routes. If a recompute is required, progress is recomputed for the
// item's value before the edit, and the saved row is then counted through rs. If not, an existing
// QSO only has its row counted. A new QSO that needs no recompute changes nothing here. For
// example, when an edit of State from OH to PA requires a WAS recompute, OH is recomputed from
// O[State] and UpdateWASProgress then reads the row that now holds PA.
void CorvelMain::AfterSaveAwardUpdates(qint16& state, const ChangeAnalysis::Findings& changes) {
    CorvelSetup& setup = corvelSetup();
    dao::Recordset& rs = LogPosition.recordset();
    // A pointer into the window's own array, not a copy, so the old values last only until
    // ResetOriginalValues runs at the end.
    const QString* O = OriginalValues;
    // An index with no check box counts as switched off. The exists test has to come first so that
    // a missing element is not read.
    auto realtime = [&setup](int i) {
        return setup.RealtimeProgressDisplayCheck.exists(i) && setup.RealtimeProgressDisplayCheck[i].value() == 1;
    };
    // Gates the filters of IOTA, VUCC, WAS and WPX only. Those of DXCC, WAZ and Marathon are
    // queued without looking at it.
    const bool supported = changes.PelvatchRecomputeSupported;

    enterAfterSaveState(state, 105);
    DDEClientModule::StartPelvatchProgressUpdate();

    // DXCC.
    if (changes.DXCCRecomputeRequired) {
        enterAfterSaveState(state, 106);
        // Works on the entity the QSO had before the edit, which the saved row may no longer name.
        CorvelModule::RecomputeDXCCEntityProgress(O[DXCCPrefix], O[QSLRcvd], O[LotWRcvd], O[EQSLRcvd], O[Band],
                                                  O[Mode], O[Call], false);
        queueFilter(DDEClientModule::GetPLEntityPrefixFilter(O[DXCCPrefix]));
        // With an unchanged prefix the recompute above has already dealt with the entity the row
        // still belongs to. Only a row that moved to another entity needs counting there as well.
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
        WAZModule::RecomputeWAZZoneProgress(O[CQZ], O[QSOBegin], O[QSLRcvd], O[EQSLRcvd], O[LotWRcvd], O[Band],
                                            O[Mode], O[WAZVerified]);
        if (wazOption)
            queueFilter(DDEClientModule::GetPLCQZoneFilter(O[CQZ]));
        // As with DXCC, the row is counted again only if it moved to another zone, since the
        // recompute has dealt with the old one.
        if (changes.CQZoneChanged) {
            WAZModule::UpdateWAZProgress(rs, false, true, false);
            WAZModule::UpdateWAZDetailGrid();
        }
    } else if (!CreatingNewQSO) {
        enterAfterSaveState(state, 111);
        WAZModule::UpdateWAZProgress(rs, false, true, false);
        WAZModule::UpdateWAZDetailGrid();
        // A changed callsign needs a filter even though no zone has to be recomputed. An empty
        // zone gives nothing to filter on and is skipped.
        if (wazOption && !O[CQZ].isEmpty() && changes.CallChanged)
            queueFilter(DDEClientModule::GetPLCQZoneFilter(O[CQZ]));
    }

    // CQ DX Marathon.
    enterAfterSaveState(state, 112);
    const bool marathonOption = setup.MarathonProgressDisplayCheck.value() == 1;
    // Cleared on every save so that a filter from an earlier QSO cannot linger. It is filled again
    // only when the Marathon option is on and the risk was checked, and then it joins the entity
    // and zone filters with "or".
    MarathonRiskRecomputeFilter.clear();
    QString codeFilter, zoneFilter;
    if (marathonOption) {
        codeFilter = DDEClientModule::GetPLMarathonCodeFilter(O[DXCCPrefix], O[Region]);
        zoneFilter = DDEClientModule::GetPLCQZoneFilter(O[CQZ]);
        if (changes.MarathonRiskChecked)
            MarathonRiskRecomputeFilter = codeFilter + QStringLiteral(" or ") + zoneFilter;
    }
    if (changes.MarathonRecomputeRequired) {
        enterAfterSaveState(state, 120);
        const QString code = MarathonProgressTableDefinitions::GetMarathonCode(O[DXCCID], O[Region]);
        // A code of "0" skips the entity part. The zone part below still runs, because a QSO is
        // handled under both its entity code and its zone.
        if (marathonOption && code != QLatin1String("0")) {
            MarathonModule::RecomputeMarathonZoneProgress(code, O[QSOBegin], O[QSLRcvd], O[Band], O[Mode]);
            // Without a region the entity's filter would repeat the one the DXCC step has already
            // queued for the same prefix, so it is left out when that step recomputed.
            if (!(O[Region].isEmpty() && changes.DXCCRecomputeRequired))
                queueFilter(codeFilter);
        }
        // The same function serves entity codes and zones. The leading Z marks a zone, so a CQZ of
        // 14 is passed as Z14.
        MarathonModule::RecomputeMarathonZoneProgress(QStringLiteral("Z") + O[CQZ], O[QSOBegin], O[QSLRcvd], O[Band],
                                                      O[Mode]);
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
        IOTAModule::RecomputeIOTAProgress(O[IOTA], O[QSLRcvd], O[LotWRcvd], O[ClubLogRcvd], O[IOTAVerified], O[Band],
                                          O[QSOBegin]);
        if (iotaOption && supported)
            queueFilter(DDEClientModule::GetPLIOTAFilter(O[IOTA]));
        IOTAModule::UpdateIOTAProgress(rs, false, true);
    } else if (!CreatingNewQSO) {
        enterAfterSaveState(state, 131);
        IOTAModule::UpdateIOTAProgress(rs, false, true);
        if (iotaOption && !O[IOTA].isEmpty() && changes.CallChanged && supported)
            queueFilter(DDEClientModule::GetPLIOTAFilter(O[IOTA]));
    }

    // VUCC.
    const bool vuccOption = realtime(1);
    if (changes.VUCCRecomputeRequired) {
        enterAfterSaveState(state, 140);
        // A QSO that had no grid before the edit has no old grid progress to recompute. If its
        // first grid was just entered, only UpdateVUCCProgress below has work to do.
        if (!O[GridSquare].isEmpty() || !O[Grid2].isEmpty() || !O[Grid3].isEmpty() || !O[Grid4].isEmpty()) {
            VUCCModule::RecomputeVUCCProgressGrids(O[GridSquare], O[Grid2], O[Grid3], O[Grid4], O[QSOBegin],
                                                   O[QSLRcvd], O[EQSLRcvd], O[LotWRcvd], O[Band], O[PropMode],
                                                   O[VUCCVerified]);
            if (vuccOption && supported)
                queueFilter(DDEClientModule::GetPLGridFilter(O[GridSquare], O[Grid2], O[Grid3], O[Grid4]));
        }
        VUCCModule::UpdateVUCCProgress(rs, false, true);
    } else if (!CreatingNewQSO) {
        enterAfterSaveState(state, 141);
        VUCCModule::UpdateVUCCProgress(rs, false, true);
        if (vuccOption && !O[GridSquare].isEmpty() && changes.CallChanged && supported)
            queueFilter(DDEClientModule::GetPLGridFilter(O[GridSquare], O[Grid2], O[Grid3], O[Grid4]));
    }

    // WAS.
    const bool wasOption = realtime(2);
    if (changes.WASRecomputeRequired) {
        enterAfterSaveState(state, 150);
        WASModule::RecomputeWASStateProgress(O[State], O[QSOBegin], O[QSLRcvd], O[EQSLRcvd], O[LotWRcvd], O[Band],
                                             O[Mode], O[PropMode], O[WASVerified]);
        if (wasOption && supported)
            queueFilter(DDEClientModule::GetPLStateFilter(O[State]));
        WASModule::UpdateWASProgress(rs, false, true);
    } else if (!CreatingNewQSO) {
        enterAfterSaveState(state, 151);
        WASModule::UpdateWASProgress(rs, false, true);
        if (wasOption && !O[State].isEmpty() && changes.CallChanged && supported)
            queueFilter(DDEClientModule::GetPLStateFilter(O[State]));
    }

    // WPX.
    const bool wpxOption = realtime(3);
    if (changes.WPXRecomputeRequired) {
        enterAfterSaveState(state, 160);
        WPXModule::RecomputeWPXPrefixProgress(O[PFX], O[QSOBegin], O[QSLRcvd], O[EQSLRcvd], O[LotWRcvd], O[Band],
                                              O[Mode], O[WPXVerified]);
        if (wpxOption && supported)
            queueFilter(DDEClientModule::GetPLWPXFilter(O[PFX]));
        WPXModule::UpdateWPXProgress(rs, false, true);
    } else if (!CreatingNewQSO) {
        enterAfterSaveState(state, 161);
        WPXModule::UpdateWPXProgress(rs, false, true);
        if (wpxOption && !O[PFX].isEmpty() && changes.CallChanged && supported)
            queueFilter(DDEClientModule::GetPLWPXFilter(O[PFX]));
    }

    // Must follow the last queueFilter call, as it closes the batch opened before the DXCC step.
    DDEClientModule::CompletePelvatchProgressUpdate();
    enterAfterSaveState(state, 200);
    // Has to stay last: O points into the array this resets, and every award step above reads its
    // old values through it.
    ResetOriginalValues();
}
