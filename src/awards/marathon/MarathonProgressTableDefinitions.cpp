#include "awards/marathon/MarathonProgressTableDefinitions.h"

#include "awards/kit/AwardUpdates.h"
#include "awards/marathon/RegionModule.h"
#include "reference/entities/EntityLocation.h"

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

namespace {

// The CQ countries that are CQ-WAE regions of an entity, with the code of
// each as the region file writes it and as it may be typed ('-' for '/'),
// and the pseudo-entity that numbers it in a submission (0 for Kosovo, which
// counts as entity 522).
struct RegionCountry {
    const char* code;
    const char* dashed;
    const char* name;
    int pseudoEntity;
};

constexpr RegionCountry kRegionCountries[] = {
    {"4U1V", nullptr, "ITU Vienna", 901},     {"GM/S", "GM-S", "Shetland Islands", 902},
    {"IG9/IH9", "IG9-IH9", "African Italy", 903}, {"IT9", nullptr, "Sicily", 904},
    {"JW/B", "JW-B", "Bear Island", 905},     {"TA1", nullptr, "European Turkey", 906},
    {"YU8", nullptr, "Kosovo", 0}};

const RegionCountry* regionCountry(const QString& code) {
    for (const RegionCountry& r : kRegionCountries)
        if (code == QLatin1String(r.code) || (r.dashed && code == QLatin1String(r.dashed)))
            return &r;
    return nullptr;
}

} // namespace

QString GetMarathonCountryName(const QString& regionCode) {
    if (const RegionCountry* r = regionCountry(regionCode))
        return QString::fromLatin1(r->name);
    // Any other text, a region code in another case included, names the
    // entity it resolves to as a callsign.
    const QString code = regionCode.trimmed();
    if (code.isEmpty())
        return QString();
    return DXCCDatabaseModule::GetDXCCCountry(code);
}

int MarathonRegionPseudoEntity(const QString& regionCode) {
    const RegionCountry* r = regionCountry(regionCode.trimmed().toUpper());
    return r ? r->pseudoEntity : 0;
}

QString MarathonBandFieldName(int column) {
    static const char* const bands[] = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"};
    return column >= 5 && column <= 16 ? QString::fromLatin1(bands[column - 5]) : QString();
}

bool MarathonChallengeBand(int column) { return column == 6 || (column >= 8 && column <= 14); }

} // namespace MarathonProgressTableDefinitions
