#include "awards/marathon/MarathonProgressTableDefinitions.h"

#include "awards/AwardUpdates.h"
#include "awards/marathon/RegionModule.h"

namespace MarathonProgressTableDefinitions {

QString GetMarathonCode(const QString& dxccId, const QString& region) {
    if (dxccId == QLatin1String("0"))
        return QStringLiteral("0");
    if (region.isEmpty())
        return dxccId;
    if (dxccId == QLatin1String("296") && region == QLatin1String("YU8"))
        return QStringLiteral("522");
    bool numeric = false;
    const int entity = static_cast<int>(dxccId.trimmed().toDouble(&numeric));
    for (const int split : {206, 248, 259, 279, 390})
        if (numeric && entity == split)
            return dxccId + QLatin1Char('-') + region;
    return dxccId;
}

QString GetMarathonCountryName(const QString& regionCode) {
    const QString code = regionCode.trimmed();
    if (code.isEmpty())
        return QString();
    for (qint16 region = 1; region <= 99; ++region) {
        const RegionModule::RegionInfo info = RegionModule::GetRegionInfo(region);
        if (info.InUse && info.Code.compare(code, Qt::CaseInsensitive) == 0)
            return info.Name;
    }
    return QString();
}

} // namespace MarathonProgressTableDefinitions
