// A confirmed QSO applied to the award progress tables, the progress rows it
// left rebuilt when LoTW's data changed its entity, CQ zone, grid squares,
// US state or WPX prefix, and the spot-collecting sibling told through one
// notification per record.
#include "online/lotw/LoTWSyncRecord.h"

#include "awards/AwardModules.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/kit/SiblingProgressLink.h"
#include "awards/vucc/VUCCModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/qso/QSORecord.h"
#include "online/lotw/LoTWSyncInternal.h"

namespace ADIF {

namespace {


// Brings the award tables up to date in two passes: first the rows for the QSO's present values
// are updated, then the rows for values that LoTW's data replaced are recomputed, since the QSO no
// longer counts there. The recordset supplies present values; the LoTWRecord supplies the previous
// ones and the flags telling which changed. StartAwardNotification has to run first, and the
// caller completes the sibling notification after UpdateAwardProgress returns. rec.State moves
// ahead of each phase, so an exception caught by the caller is reported with the step it reached.
SiblingProgressLink& siblings() { return Link<SiblingProgressLink>::current(); }

} // namespace

void StartAwardNotification() { siblings().StartPelvatchProgressUpdate(); }

void UpdateAwardProgress(dao::Recordset& rs, LoTWRecord& rec) {
    rec.State = 190;
    CorvelModule::UpdateProgress(rs, false, true, false);
    VUCCModule::UpdateVUCCProgress(rs, false, true);
    WASModule::UpdateWASProgress(rs, false, true);
    WPXModule::UpdateWPXProgress(rs, false, true, true);
    // IOTA is the one award here that needs its own flag; the other updates run for each confirmed
    // record.
    if (rec.IOTAConfirmed)
        IOTAModule::UpdateIOTAProgress(rs, false, true);
    MarathonModule::UpdateMarathonProgress(rs, false, true);

    // With automatic recomputation off, the updates above stand but rows for replaced values keep
    // their old contents.
    if (!Options::AutoProgressRecomputeCheck())
        return;
    auto item = [&rs](int i) { return CorvelModule::GetQSOField(rs, i); };
    const QString begin = item(Item::QSO_Begin);
    const QString qslRcvd = item(Item::QSL_Rcvd);
    const QString eqslRcvd = item(Item::APP_Varnoke_EQSL_QSL_RCVD);
    const QString lotwRcvd = item(Item::APP_Varnoke_LotW_QSL_RCVD);
    const QString band = item(Item::Band);
    const QString mode = item(Item::Mode);
    const QString propMode = item(Item::PROP_MODE);
    SiblingProgressLink& pl = siblings();
    // An entity change is tested on its flag alone, with no display option as in the later blocks.
    // The Marathon code combines the previous entity with the region now in the record.
    if (rec.DXCCIDUpdated) {
        rec.State = 192;
        CorvelModule::RecomputeDXCCEntityProgress(rec.PreviousDXCCPrefix, qslRcvd, lotwRcvd, eqslRcvd, band, mode,
                                                  item(Item::Call), false);
        MarathonModule::RecomputeMarathonZoneProgress(
            MarathonProgressTableDefinitions::GetMarathonCode(rec.PreviousDXCCID, item(Item::APP_Varnoke_REGION)), begin,
            qslRcvd, band, mode);
        rec.State = 193;
        pl.PelvatchRecomputeProgress(pl.GetPLFilter(AwardDisplays::DXCC, {rec.PreviousDXCCPrefix}));
    }
    // Either display is reason enough to enter, because the old zone counts for both awards.
    // Marathon keys zones with a leading Z, so a previous zone 14 is recomputed there as Z14 and
    // in WAZ as 14.
    if ((Options::WAZProgressDisplayCheck() || Options::MarathonProgressDisplayCheck()) && rec.CQZUpdated) {
        rec.State = 194;
        WAZModule::RecomputeWAZZoneProgress(rec.PreviousCQZ, begin, qslRcvd, eqslRcvd, lotwRcvd, band, mode,
                                            item(Item::WAZVerified));
        MarathonModule::RecomputeMarathonZoneProgress(QLatin1Char('Z') + rec.PreviousCQZ, begin, qslRcvd, band, mode);
        rec.State = 195;
        pl.PelvatchRecomputeProgress(pl.GetPLFilter(AwardDisplays::WAZ, {rec.PreviousCQZ}));
    }
    if (Options::RealtimeProgressDisplayCheck(kVUCCRealtime) && rec.GridUpdated) {
        rec.State = 196;
        QString filter;
        // A list of updated squares means the QSO had up to four logged grids, which are
        // recomputed in one call. With an empty list only the single previous GRIDSQUARE is
        // rebuilt. VUCC takes the propagation mode where the other awards take the mode.
        if (!rec.UpdatedGridSquares.isEmpty()) {
            const std::array<QString, 4>& old = rec.PreviousLoggedGrids;
            VUCCModule::RecomputeVUCCProgressGrids(old[0], old[1], old[2], old[3], begin, qslRcvd, eqslRcvd, lotwRcvd,
                                                   band, propMode, item(Item::VUCCVerified));
            filter = pl.GetPLFilter(AwardDisplays::VUCC, {rec.UpdatedGridSquares});
        } else {
            VUCCModule::RecomputeVUCCProgress(Item::GRIDSQUARE, rec.PreviousGrid, begin, qslRcvd, eqslRcvd, lotwRcvd,
                                              band, propMode, item(Item::VUCCVerified));
            filter = pl.GetPLFilter(AwardDisplays::VUCC, {rec.PreviousGrid});
        }
        rec.State = 197;
        pl.PelvatchRecomputeProgress(filter);
    }
    if (Options::RealtimeProgressDisplayCheck(kWASRealtime) && rec.StateUpdated) {
        rec.State = 198;
        WASModule::RecomputeWASStateProgress(rec.PreviousState, begin, qslRcvd, eqslRcvd, lotwRcvd, band, mode, propMode,
                                             item(Item::WASVerified));
        rec.State = 199;
        pl.PelvatchRecomputeProgress(pl.GetPLFilter(AwardDisplays::WAS, {rec.PreviousState}));
    }
    if (Options::RealtimeProgressDisplayCheck(kWPXRealtime) && rec.PrefixUpdated) {
        rec.State = 200;
        WPXModule::RecomputeWPXPrefixProgress(rec.PreviousPrefix, begin, qslRcvd, eqslRcvd, lotwRcvd, band, mode,
                                              item(Item::WPXVerified));
        rec.State = 201;
        pl.PelvatchRecomputeProgress(pl.GetPLFilter(AwardDisplays::WPX, {rec.PreviousPrefix}));
    }
}

} // namespace ADIF
