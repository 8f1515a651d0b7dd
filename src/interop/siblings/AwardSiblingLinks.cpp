/*
 * Passes what the award code reports about award progress on to the DDEClientModule functions for
 * Pelvatch and Quindle. The award code sees only the SiblingProgressLink interface, so it needs no
 * knowledge of the sibling commands. A progress notice carries its award-specific values as a
 * plain list of keys, and the switches here give each position its meaning for the award at hand.
 * InstallAwardSiblingLinks must run before notices can take this path.
 */
#include "interop/InteropLinks.h"

#include "awards/kit/SiblingProgressLink.h"
#include "interop/siblings/PelvatchProgress.h"
#include "interop/siblings/QuindleCommands.h"

namespace {

// The award updates' notices, sent as the sibling links send them.
class AwardSiblingNotices final : public SiblingProgressLink {
public:
    void StartPelvatchProgressUpdate() override { DDEClientModule::StartPelvatchProgressUpdate(); }
    void CompletePelvatchProgressUpdate() override { DDEClientModule::CompletePelvatchProgressUpdate(); }
    void PelvatchUpdateProgress(AwardDisplays::Award award, const ProgressNotice& n) override {
        // A key that the notice does not carry reads as empty, so a short list never indexes out
        // of range.
        const auto key = [&n](int i) { return i < n.keys.size() ? n.keys[i] : QString(); };
        switch (award) {
        case AwardDisplays::DXCC:
            DDEClientModule::PelvatchUpdateDXCCProgress(n.call, n.band, n.mode, key(0), n.progress, n.bandModeProgress);
            break;
        case AwardDisplays::WAZ:
            DDEClientModule::PelvatchUpdateWAZProgress(n.call, n.band, n.mode, key(0), n.progress, n.bandModeProgress);
            break;
        // The key order matters here: entity prefix, country code, region, CQ zone. The progress
        // text is not passed on for this award.
        case AwardDisplays::Marathon:
            DDEClientModule::PelvatchUpdateMarathonProgress(n.call, n.band, n.mode, key(0), key(1), key(2), key(3));
            break;
        // IOTA and VUCC progress is recorded without a mode, so n.mode is dropped in these two
        // cases.
        case AwardDisplays::IOTA: DDEClientModule::PelvatchUpdateIOTAProgress(n.call, n.band, key(0), n.progress); break;
        case AwardDisplays::VUCC: DDEClientModule::PelvatchUpdateVUCCProgress(n.call, n.band, key(0), n.progress); break;
        case AwardDisplays::WAS:
            DDEClientModule::PelvatchUpdateWASProgress(n.call, n.band, n.mode, key(0), n.progress);
            break;
        case AwardDisplays::WPX:
            DDEClientModule::PelvatchUpdateWPXProgress(n.call, n.band, n.mode, key(0), n.progress);
            break;
        }
    }
    void IgnorePLUpdate(bool flag) override { DDEClientModule::IgnorePLUpdate(flag); }
    void UpdatePLFilter(const QString& name, const QString& value) override {
        DDEClientModule::UpdatePLFilter(name, value);
    }
    void PelvatchRecomputeProgress(const QString& filter) override {
        DDEClientModule::PelvatchRecomputeProgress(filter);
    }
    QString GetPLFilter(AwardDisplays::Award award, const QStringList& keys) override {
        const auto key = [&keys](int i) { return i < keys.size() ? keys[i] : QString(); };
        switch (award) {
        case AwardDisplays::DXCC: return DDEClientModule::GetPLEntityPrefixFilter(key(0));
        case AwardDisplays::WAZ: return DDEClientModule::GetPLCQZoneFilter(key(0));
        case AwardDisplays::VUCC:
            // A single key such as "FN31,FN32" is a whole list and is split and checked by the
            // list filter. Otherwise up to four keys are separate grids, and the missing ones go
            // in as empty and are skipped there.
            if (keys.size() == 1 && key(0).contains(QLatin1Char(',')))
                return DDEClientModule::GetPLGridListFilter(key(0));
            return DDEClientModule::GetPLGridFilter(key(0), key(1), key(2), key(3));
        case AwardDisplays::WAS: return DDEClientModule::GetPLStateFilter(key(0));
        case AwardDisplays::WPX: return DDEClientModule::GetPLWPXFilter(key(0));
        // An award without a case here, such as IOTA or Marathon, gives an empty filter.
        default: return QString();
        }
    }
    void QuindleUpdateStatus(const QString& dxccId, const QString& statusString) override {
        DDEClientModule::QuindleUpdateStatus(dxccId, statusString);
    }
};

} // namespace

void InstallAwardSiblingLinks() {
    // Static because the link is handed the object's address, which must stay valid after this
    // function returns.
    static AwardSiblingNotices notices;
    Link<SiblingProgressLink>::install(&notices);
}
