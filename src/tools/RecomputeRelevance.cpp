/*
 * Judges from the item number and the award options alone whether a changed item may leave award
 * progress stale; no QSO is read. The option for automatic recompute is tested first and can
 * settle the answer; a switch then sorts the items into those that count regardless, those that
 * count under certain award options, and the rest. The script's modify command asks once, before
 * it touches a QSO.
 */
#include "tools/RecomputeRelevance.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/Items.h"

namespace CorvelModule {

bool FieldChangeMayRequireRecompute(int item) {
    try {
        if (!Options::AutoProgressRecomputeCheck())
            return false;
        const auto realtime = [](int award) { return Options::RealtimeProgressDisplayCheck(award); };
        // The award indexes passed to the realtime option; they must agree with the numbering used
        // in Options.
        constexpr int kIOTA = 0, kVUCC = 1, kWAS = 2, kWPX = 3;
        switch (item) {
        case Item::Band:
        case Item::Call:
        case Item::DXCCPrefix:
        case Item::DXCCID:
        // Kept (b): a new frequency rewrites Band, so the progress by band
        // would be left stale without the offer.
        case Item::Freq:
        case Item::Mode:
        case Item::QSL_Rcvd:
        case Item::QSL_Sent:
        case Item::QSO_Begin:
        case Item::SAT_NAME:
        case Item::PROP_MODE:
        case Item::APP_Varnoke_LotW_QSL_RCVD:
            return true;
        case Item::State:
        case Item::WASVerified:
            return realtime(kWAS);
        case Item::IOTA:
        case Item::IOTAVerified:
            return realtime(kIOTA);
        case Item::GRIDSQUARE:
        case Item::VUCCVerified:
            return realtime(kVUCC);
        case Item::PFX:
        case Item::WPXVerified:
            return realtime(kWPX);
        case Item::CQZ:
        case Item::WAZVerified:
            return Options::WAZProgressDisplayCheck() || Options::MarathonProgressDisplayCheck();
        case Item::APP_Varnoke_EQSL_QSL_RCVD:
            return Options::WAZProgressDisplayCheck() || realtime(kWPX) || Options::CounteQSLCheck();
        case Item::APP_Varnoke_REGION:
        case Item::MarathonZoneRisk:
        case Item::MarathonCountryRisk:
            return Options::MarathonProgressDisplayCheck();
        default:
            return false;
        }
    } catch (const std::exception& e) {
        // A failure while an option is read is reported and answered with no, so the caller's
        // change goes ahead without a recompute being asked for.
        Common::ReportError(e, QStringLiteral("CorvelModule.FieldChangeMayRequireRecompute"));
        return false;
    }
}

} // namespace CorvelModule
