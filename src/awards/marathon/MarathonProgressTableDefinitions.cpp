#include "awards/marathon/MarathonProgressTableDefinitions.h"

#include "awards/marathon/RegionModule.h"

namespace MarathonProgressTableDefinitions {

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
