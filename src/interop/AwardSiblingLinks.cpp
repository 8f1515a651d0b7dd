/*
 * Connects the award code to the sibling programs: it implements the SiblingProgressLink interface
 * by forwarding each call to the DDEClientModule function of the same name, except that a progress
 * notice is routed by award. The adapter holds no state of its own, so calls depend on each other
 * only as far as the functions behind it do. InstallAwardSiblingLinks() has to run before award
 * code can reach this adapter through the link.
 */
#include "interop/InteropLinks.h"

#include "awards/SiblingProgressLink.h"
#include "interop/PelvatchProgress.h"
#include "interop/QuindleCommands.h"

namespace {

// The award updates' notices, sent as the sibling links send them.
class AwardSiblingNotices final : public SiblingProgressLink {
public:
    void StartPelvatchProgressUpdate() override { DDEClientModule::StartPelvatchProgressUpdate(); }
    void CompletePelvatchProgressUpdate() override { DDEClientModule::CompletePelvatchProgressUpdate(); }
    void PelvatchUpdateProgress(AwardDisplays::Award award, const ProgressNotice& n) override {
        // Notices carry as many keys as their award needs; a position past the end gives an empty
        // string instead of an invalid access. With one key in the list, key(0) returns it and
        // key(1) to key(3) are empty.
        const auto key = [&n](int i) { return i < n.keys.size() ? n.keys[i] : QString(); };
        // The awards differ in what they pass on: only DXCC and WAZ send the band and mode
        // progress, IOTA and VUCC leave out the mode, and Marathon sends four keys with no
        // progress value. An award without a case here sends nothing.
        switch (award) {
        case AwardDisplays::DXCC:
            DDEClientModule::PelvatchUpdateDXCCProgress(n.call, n.band, n.mode, key(0), n.progress, n.bandModeProgress);
            break;
        case AwardDisplays::WAZ:
            DDEClientModule::PelvatchUpdateWAZProgress(n.call, n.band, n.mode, key(0), n.progress, n.bandModeProgress);
            break;
        case AwardDisplays::Marathon:
            DDEClientModule::PelvatchUpdateMarathonProgress(n.call, n.band, n.mode, key(0), key(1), key(2), key(3));
            break;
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
    void PelvatchRecomputeProgress(const QString& filter) override {
        DDEClientModule::PelvatchRecomputeProgress(filter);
    }
    QString GetPLEntityPrefixFilter(const QString& prefix) override {
        return DDEClientModule::GetPLEntityPrefixFilter(prefix);
    }
    QString GetPLCQZoneFilter(const QString& zone) override { return DDEClientModule::GetPLCQZoneFilter(zone); }
    QString GetPLGridFilter(const QString& grid1, const QString& grid2, const QString& grid3,
                            const QString& grid4) override {
        return DDEClientModule::GetPLGridFilter(grid1, grid2, grid3, grid4);
    }
    QString GetPLGridListFilter(const QString& grids) override { return DDEClientModule::GetPLGridListFilter(grids); }
    QString GetPLStateFilter(const QString& state) override { return DDEClientModule::GetPLStateFilter(state); }
    QString GetPLWPXFilter(const QString& prefix) override { return DDEClientModule::GetPLWPXFilter(prefix); }
    void QuindleUpdateStatus(const QString& dxccId, const QString& statusString) override {
        DDEClientModule::QuindleUpdateStatus(dxccId, statusString);
    }
};

} // namespace

void InstallAwardSiblingLinks() {
    // The link is given only a pointer, so the object must outlive this call; being static, it
    // lasts until the program ends. A second call installs the same object again.
    static AwardSiblingNotices notices;
    Link<SiblingProgressLink>::install(&notices);
}
