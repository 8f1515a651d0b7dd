/*
 * Translates US state abbreviations and names into each other through one table, and finds a
 * province's position in an array kept elsewhere. Each lookup is a linear search that returns the
 * first match, or an empty text or 0 when there is none. The state lookups ignore case but don't
 * trim; the province lookup needs its array filled first.
 */
#include "reference/subdivisions/StateNames.h"

#include "reference/locations/QTHArrays.h"

namespace {

struct USState {
    const char* abbreviation;
    const char* name;
};

// In the order both lookups test them.
constexpr USState kUSStates[50] = {
    {"HI", "Hawaii"},       {"AK", "Alaska"},         {"WA", "Washington"},     {"OR", "Oregon"},
    {"CA", "California"},   {"NV", "Nevada"},         {"AZ", "Arizona"},        {"UT", "Utah"},
    {"WY", "Wyoming"},      {"CO", "Colorado"},       {"ID", "Idaho"},          {"MT", "Montana"},
    {"ND", "North Dakota"}, {"SD", "South Dakota"},   {"NE", "Nebraska"},       {"NM", "New Mexico"},
    {"TX", "Texas"},        {"OK", "Oklahoma"},       {"KS", "Kansas"},         {"MO", "Missouri"},
    {"AR", "Arkansas"},     {"IA", "Iowa"},           {"IN", "Indiana"},        {"MI", "Michigan"},
    {"WI", "Wisconsin"},    {"MN", "Minnesota"},      {"IL", "Illinois"},       {"OH", "Ohio"},
    {"MS", "Mississippi"},  {"KY", "Kentucky"},       {"TN", "Tennessee"},      {"WV", "West Virginia"},
    {"VA", "Virginia"},     {"NC", "North Carolina"}, {"SC", "South Carolina"}, {"GA", "Georgia"},
    {"LA", "Louisiana"},    {"AL", "Alabama"},        {"FL", "Florida"},        {"MD", "Maryland"},
    {"PA", "Pennsylvania"}, {"DE", "Delaware"},       {"NY", "New York"},       {"NJ", "New Jersey"},
    {"VT", "Vermont"},      {"NH", "New Hampshire"},  {"ME", "Maine"},          {"RI", "Rhode Island"},
    {"MA", "Massachusetts"}, {"CT", "Connecticut"},
};

} // namespace

namespace CorvelModule {

QString StateName(const QString& abbreviation) {
    // The table's abbreviations are in capitals, so only the input is converted: "ma" finds "MA",
    // while " MA" finds nothing.
    const QString key = abbreviation.toUpper();
    for (const USState& s : kUSStates)
        if (key == QLatin1String(s.abbreviation))
            return QString::fromLatin1(s.name);
    return QString();
}

QString StateAbbreviation(const QString& name) {
    const QString key = name.toLower();
    // Names are in mixed case, so both sides are lowered: "new york" matches "New York" and gives
    // "NY".
    for (const USState& s : kUSStates)
        if (key == QString::fromLatin1(s.name).toLower())
            return QString::fromLatin1(s.abbreviation);
    return QString();
}

qint16 ProvinceIndex(const QString& abbreviation) {
    // Counts from 1, which leaves 0 free to mean not found: "MB" gives 3, "mb" gives 0.
    for (int i = 1; i <= kProvinceCount; ++i)
        if (abbreviation == ProvinceAbbreviation(i))
            return static_cast<qint16>(i);
    return 0;
}

} // namespace CorvelModule
