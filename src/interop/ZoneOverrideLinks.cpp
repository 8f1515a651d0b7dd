// The overrides' side of the Marathon report's zone check
// (reports/ZoneOverrideLink.h).
#include "adif/import/Overrides.h"
#include "interop/InteropLinks.h"
#include "platform/core/OleDate.h"
#include "reference/entities/EntityDatabase.h"
#include "reports/ZoneOverrideLink.h"

namespace {

class OverrideZones final : public ZoneOverrideLink {
public:
    // Refreshes modified overrides once, then returns a function that looks up one callsign and
    // start time per call. That function captures nothing, so it does not depend on this object.
    Lookup CurrentOverrides() override {
        // The scan resolves callsigns with the overrides as they now stand.
        if (ADIF::GetOverridesModified())
            ADIF::UpdateQuindleOverrides();
        return [](const QString& callsign, double begin) -> std::optional<Zone> {
            const qint16 row = ADIF::FindOverride(callsign, platform::ole::isoDateTime(begin));
            if (row < 0)
                return std::nullopt;
            bool ok = false;
            const int entity = ADIF::OverrideValue(row, ADIF::kOverrideEntity).trimmed().toInt(&ok);
            // Text that is no number, or a 0, names no entity and so gives no zone.
            if (!ok || entity == 0)
                return std::nullopt;
            dao::Recordset dxcc = CorvelModule::GetDXCCDynaset();
            if (!dxcc.isOpen())
                return std::nullopt;
            // The entity must also exist in the DXCC table, otherwise the override is ignored.
            dxcc.findFirst(QStringLiteral("CountryCode = ") + QString::number(entity));
            if (dxcc.noMatch())
                return std::nullopt;
            return Zone{entity, ADIF::OverrideValue(row, ADIF::kOverrideCQ).trimmed()};
        };
    }
};

} // namespace

void InstallZoneOverrideLink() {
    // Static, because the link is given its address and uses it after this function returns.
    static OverrideZones zones;
    Link<ZoneOverrideLink>::install(&zones);
}
