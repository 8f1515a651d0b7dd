#include "awards/marathon/MarathonProgressTableDefinitions.h"

#include "awards/AwardUpdates.h"
#include "awards/marathon/RegionModule.h"
#include "reference/EntityLocation.h"

#include <utility>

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
    static const std::pair<const char*, const char*> names[] = {
        {"4U1V", "ITU Vienna"},          {"GM/S", "Shetland Islands"}, {"GM-S", "Shetland Islands"},
        {"IG9/IH9", "African Italy"},    {"IG9-IH9", "African Italy"}, {"IT9", "Sicily"},
        {"JW/B", "Bear Island"},         {"JW-B", "Bear Island"},      {"TA1", "European Turkey"},
        {"YU8", "Kosovo"}};
    for (const auto& [code, name] : names)
        if (regionCode == QLatin1String(code))
            return QString::fromLatin1(name);
    const QString code = regionCode.trimmed();
    if (code.isEmpty())
        return QString();
    // A region's code in another case names the region still.
    const QString region = RegionModule::GetRegionNameFromPrefix(code);
    return region.isEmpty() ? DXCCDatabaseModule::GetDXCCCountry(code) : region;
}

QString MarathonBandFieldName(int column) {
    static const char* const bands[] = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"};
    return column >= 5 && column <= 16 ? QString::fromLatin1(bands[column - 5]) : QString();
}

bool MarathonChallengeBand(int column) { return column == 6 || (column >= 8 && column <= 14); }

} // namespace MarathonProgressTableDefinitions
