/*
 * Brings a US county name into the form "ST,County" so that differently typed names end up as one
 * spelling. CorrectUSCounty first rebuilds the text from the state and the bare name, then applies
 * general rules for "County", "Saint" and "Mc", and last the tables of the state concerned. The
 * order matters, because the table rows are written in the form the general rules produce. The
 * helpers return their input when nothing matches, so an unknown county passes through with only
 * the general changes.
 */
#include "adif/USCounty.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"

namespace ADIF {

namespace {

// The first occurrence of what (compared in capitals) in text replaced by with.
void replaceFirst(QString& text, const QString& what, const QString& with) {
    // The search runs on a capitalised copy, so what must be given in capitals; the replacement is
    // made in the original text, whose other letters keep their case.
    const qsizetype at = text.toUpper().indexOf(what);
    if (at >= 0)
        text.replace(at, what.size(), with);
}

// The rows of a state: the complete text (any case) and its replacement.
QString byRows(const QString& text, std::initializer_list<std::pair<const char*, const char*>> rows) {
    // The whole text has to match, and the first matching row ends the search, so a replacement is
    // not run through the other rows.
    for (const auto& [from, to] : rows)
        if (text.compare(QLatin1String(from), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(to);
    return text;
}

} // namespace

QString CorrectSpelling(const QString& county, const QString& misspelling, const QString& correct) {
    return county.compare(misspelling, Qt::CaseInsensitive) == 0 ? correct : county;
}

// Only the beginning is compared, and the whole text is replaced: "VA,Franklin City" becomes
// "VA,Southampton".
QString CorrectIndepCitySpelling(const QString& county, const QString& city, const QString& replacement) {
    return county.left(city.size()).compare(city, Qt::CaseInsensitive) == 0 ? replacement : county;
}

QString CorrectUSCounty(const QString& theState, const QString& theCounty, const QString& theQSOState) {
    try {
        QString countyPart = theCounty.trimmed();
        const qsizetype comma = countyPart.indexOf(QLatin1Char(','));
        if (comma >= 0)
            countyPart = countyPart.mid(comma + 1);
        QString result = theState.toUpper() + QLatin1Char(',') + countyPart;
        bool namedCounty = false;
        // "MA,Middlesex County" becomes "MA,Middlesex". The size test keeps a text that is nothing
        // but the word from being cut to nothing. namedCounty remembers the cut for the Virginia
        // rule below.
        if (result.size() > 6 && result.right(6).toUpper() == QLatin1String("COUNTY")) {
            result = result.left(result.size() - 6).trimmed();
            namedCounty = true;
        }
        // Skips the state and its comma, leaving the bare name for the comparison.
        const QString upperCounty = result.mid(theState.size() + 1).trimmed().toUpper();
        const std::pair<const char*, const char*> joined[] = {
            {"DE KALB", ",DeKalb"}, {"DE SOTO", ",DeSoto"}, {"DE WITT", ",DeWitt"}, {"DU PAGE", ",DuPage"}};
        // These names are fixed in any state, and a match skips the remaining rules and state
        // tables: "De Kalb" with GA gives "GA,DeKalb".
        bool done = false;
        for (const auto& [name, fixed] : joined)
            if (upperCounty == QLatin1String(name)) {
                result = theState + QString::fromLatin1(fixed);
                done = true;
            }
        if (!done) {
            const qsizetype firstComma = result.indexOf(QLatin1Char(','));
            // "ST " counts only directly after the comma. In "LA,West Carroll" it is first found
            // inside "West", so that name stays whole, while "MO,St Louis" becomes "MO,St. Louis".
            if (result.toUpper().indexOf(QLatin1String("ST ")) == firstComma + 1 && firstComma >= 0)
                result.replace(firstComma + 1, 3, QStringLiteral("St. "));
            // Has to run before the state tables, whose rows expect "St.": "MD,Saint Marys"
            // becomes "MD,St. Marys" here and "MD,St. Mary's" in the Maryland rows.
            replaceFirst(result, QStringLiteral("SAINT "), QStringLiteral("St. "));
            replaceFirst(result, QStringLiteral("MC "), QStringLiteral("Mc"));
            const QString state = theState.toUpper();
            if (state == QLatin1String("AK")) {
                result = byRows(result, {{"AK,PRINCE WALES KETCHIKAN", "AK,Prince of Wales-Outer Ketchikan"},
                                         {"AK,SKAGWAY HOONAH ANGOON", "AK,Skagway-Yakutat-Angoon"},
                                         {"AK,WRANGELL PETERSBURG", "AK,Wrangell-Petersburg"},
                                         {"AK,MATANUSKA SUSITNA", "AK,Matanuska-Susitna"},
                                         {"AK,VALDEZ CORDOVA", "AK,Valdez-Cordova"},
                                         {"AK,YUKON KOYUKUK", "AK,Yukon-Koyukuk"}});
            } else if (state == QLatin1String("LA")) {
                // Louisiana's word for county is cut before the rows are compared, so "East
                // Carroll Parish" reaches the row for "LA,EAST CARROLL" and becomes "LA,E.
                // Carroll".
                if (result.toUpper().endsWith(QLatin1String("PARISH")))
                    result = result.left(result.size() - 6).trimmed();
                result = byRows(result, {{"LA,EAST BATON", "LA,E. Baton Rouge"},
                                         {"LA,EAST BATON ROUGE", "LA,E. Baton Rouge"},
                                         {"LA,EAST CARROLL", "LA,E. Carroll"},
                                         {"LA,EAST FELICIANA", "LA,E. Feliciana"},
                                         {"LA,ST. JOHN THE BTS", "LA,St. John the Baptist"},
                                         {"LA,WEST BATON", "LA,W. Baton Rouge"},
                                         {"LA,WEST BATON ROUGE", "LA,W. Baton Rouge"},
                                         {"LA,WEST CARROLL", "LA,W. Carroll"},
                                         {"LA,WEST FELICIANA", "LA,W. Feliciana"}});
            } else if (state == QLatin1String("MD")) {
                // For a QSO state of DC these two counties change their prefix as well:
                // "MD,Montgomery" becomes "DC,Montgomery". With another QSO state Montgomery has
                // no row and stays as it is.
                if (theQSOState.toUpper() == QLatin1String("DC"))
                    result = byRows(result, {{"MD,PRINCE GEORGES", "DC,Prince George's"},
                                             {"MD,PRINCE GEORGE'S", "DC,Prince George's"},
                                             {"MD,MONTGOMERY", "DC,Montgomery"}});
                else
                    result = byRows(result, {{"MD,PRINCE GEORGES", "MD,Prince George's"},
                                             {"MD,QUEEN ANNES", "MD,Queen Anne's"},
                                             {"MD,ST. MARYS", "MD,St. Mary's"}});
            } else if (state == QLatin1String("VA") && !namedCounty) {
                // An independent city's name counts for its county; a text
                // that names a county ("Franklin County") is that county.
                static const std::pair<const char*, const char*> cities[] = {
                    {"VA,Bedford", "VA,Bedford"},           {"VA,Bristol", "VA,Washington"},
                    {"VA,Buena Vista", "VA,Rockbridge"},    {"VA,Charlottesville", "VA,Albemarle"},
                    {"VA,Chesapeake", "VA,Isle of Wight"},  {"VA,Clifton Forge", "VA,Alleghany"},
                    {"VA,Covington", "VA,Alleghany"},       {"VA,Danville", "VA,Pittsylvania"},
                    {"VA,Emporia", "VA,Greensville"},       {"VA,Fairfax", "VA,Fairfax"},
                    {"VA,Falls Church", "VA,Fairfax"},      {"VA,Fort Munroe,", "VA,York"},
                    {"VA,Franklin", "VA,Southampton"},      {"VA,Fredericksburg", "VA,Spotsylvania"},
                    {"VA,Hampton", "VA,York"},              {"VA,Harrisonburg", "VA,Rockingham"},
                    {"VA,Hopewell", "VA,Prince George"},    {"VA,Lexington", "VA,Rockbridge"},
                    {"VA,Manassas", "VA,Prince William"},   {"VA,Martinsville", "VA,Henry"},
                    {"VA,Newport News", "VA,York"},         {"VA,Norfolk", "VA,Isle of Wight"},
                    {"VA,Poquoson", "VA,York"},             {"VA,Portsmouth", "VA,Isle of Wight"},
                    {"VA,Radford", "VA,Montgomery"},        {"VA,Roanoke", "VA,Roanoke"},
                    {"VA,Salem", "VA,Roanoke"},             {"VA,South Boston", "VA,Halifax"},
                    {"VA,Staunton", "VA,Augusta"},          {"VA,Virginia Beach", "VA,Isle of Wight"},
                    {"VA,Waynesboro", "VA,Augusta"},        {"VA,Williamsburg", "VA,James City"},
                    {"VA,Winchester", "VA,Frederick"}};
                // Each row works on the result of the rows before it. No replacement begins with a
                // city listed further down, so a name is replaced by one row at most. A new row
                // has to keep to that, or a county could be moved twice.
                for (const auto& [city, county] : cities)
                    result = CorrectIndepCitySpelling(result, QString::fromLatin1(city), QString::fromLatin1(county));
            } else {
                // One whole-text correction per state; states without a row pass unchanged. A
                // Virginia text that named a county also lands here and keeps its name.
                static const std::pair<const char*, std::pair<const char*, const char*>> single[] = {
                    {"IA", {"IA,OBrien", "IA,O'Brien"}},
                    {"MN", {"MN,L. of the Woods", "MN,Lake of the Woods"}},
                    {"MO", {"MO,Sainte Genevieve", "MO,Ste. Genevieve"}},
                    {"MT", {"MT,Lewis and Clark", "MT,Lewis & Clark"}},
                    {"ND", {"ND,La Moure", "ND,LaMoure"}},
                    {"NH", {"NH,Hillsboro", "NH,Hillsborough"}},
                    {"SD", {"SD,Shannon", "SD,Oglala Lakota"}},
                    {"VT", {"VT,Chittendon", "VT,Chittenden"}}};
                for (const auto& [code, row] : single)
                    if (state == QLatin1String(code))
                        result = CorrectSpelling(result, QString::fromLatin1(row.first), QString::fromLatin1(row.second));
            }
        }
        // The cut comes last because a correction can lengthen the text: "MN,L. of the Woods" has
        // 18 characters, "MN,Lake of the Woods" 20. A width of 0 or less means no cut.
        const qint16 width = CorvelModule::FieldWidth(Item::CNTY);
        if (width > 0 && result.size() > width)
            result = result.left(width);
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("ADIF.CorrectUSCounty, theState = ") + theState +
                             QStringLiteral(", theCounty = ") + theCounty + QStringLiteral(", CorrectUSCounty = ") +
                             result);
        return result;
    } catch (const std::exception& e) {
        // After an exception the caller gets an empty text, not the county it passed in.
        Common::ReportError(e, QStringLiteral("ADIF.CorrectUSCounty"));
        return QString();
    }
}

} // namespace ADIF
