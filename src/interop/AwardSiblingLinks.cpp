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
    void PelvatchUpdateDXCCProgress(const QString& call, const QString& band, const QString& mode,
                                    const QString& dxccPrefix, const QString& progress,
                                    const QString& bandModeProgress) override {
        DDEClientModule::PelvatchUpdateDXCCProgress(call, band, mode, dxccPrefix, progress, bandModeProgress);
    }
    void PelvatchUpdateWAZProgress(const QString& call, const QString& band, const QString& mode,
                                   const QString& cqZone, const QString& progress,
                                   const QString& bandModeProgress) override {
        DDEClientModule::PelvatchUpdateWAZProgress(call, band, mode, cqZone, progress, bandModeProgress);
    }
    void PelvatchUpdateMarathonProgress(const QString& call, const QString& band, const QString& mode,
                                        const QString& dxccPrefix, const QString& countryCode, const QString& region,
                                        const QString& cqZone) override {
        DDEClientModule::PelvatchUpdateMarathonProgress(call, band, mode, dxccPrefix, countryCode, region, cqZone);
    }
    void PelvatchUpdateIOTAProgress(const QString& call, const QString& band, const QString& iotaGroup,
                                    const QString& progress) override {
        DDEClientModule::PelvatchUpdateIOTAProgress(call, band, iotaGroup, progress);
    }
    void PelvatchUpdateVUCCProgress(const QString& call, const QString& band, const QString& gridList,
                                    const QString& progress) override {
        DDEClientModule::PelvatchUpdateVUCCProgress(call, band, gridList, progress);
    }
    void PelvatchUpdateWASProgress(const QString& call, const QString& band, const QString& mode,
                                   const QString& state, const QString& progress) override {
        DDEClientModule::PelvatchUpdateWASProgress(call, band, mode, state, progress);
    }
    void PelvatchUpdateWPXProgress(const QString& call, const QString& band, const QString& mode,
                                   const QString& prefix, const QString& progress) override {
        DDEClientModule::PelvatchUpdateWPXProgress(call, band, mode, prefix, progress);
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
    static AwardSiblingNotices notices;
    Link<SiblingProgressLink>::install(&notices);
}
