// What an item's value implies (see ItemValueRules.h).
#include "mainwindow/itempanels/ItemValueRules.h"

#include "adif/import/ImportModules.h"
#include "awards/AwardModules.h"
#include "awards/marathon/MarathonModule.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "config/setup/CorvelSetup.h"
#include "mainwindow/itempanels/NoDate.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "reference/BandTable.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

#include <algorithm>

namespace ItemValueRules {

// A linear search is enough for the fourteen entries; an item number outside the QSO's range is
// simply not found and gives false.
bool IsFormatBoxItem(int item) {
    return std::find(std::begin(kFormatBoxItems), std::end(kFormatBoxItems), item) != std::end(kFormatBoxItems);
}

bool IsDateBoxItem(int item) {
    return std::find(std::begin(kDateBoxItems), std::end(kDateBoxItems), item) != std::end(kDateBoxItems);
}

// Reads the setup at each call, so a format changed in the configuration takes effect at the next
// display.
QString DateTimeDisplayFormat() {
    const QString format = corvelSetup().GetDateTimeFormat();
    return format.isEmpty() ? PanelFormat::kDefaultDateTimeFormat : format;
}

// Works by position alone and checks nothing: "fn31PRab" is cut into "fn", "31", "PR" and "ab" and
// becomes "FN31prab". Up to four characters are upper-cased as a whole, so "fn31" gives "FN31".
QString NormalGridText(const QString& text) {
    if (text.size() < 5)
        return text.toUpper();
    return text.left(2).toUpper() + text.mid(2, 2) + text.mid(4, 2).toLower() + text.mid(6);
}

QString CreditsWindowItemText(int item, const QString& text) {
    if (item == Item::Freq)
        return PanelFormat::FormatNumberText(text, QStringLiteral("0.000"));
    if (item == Item::QSO_Begin)
        return PanelFormat::FormatDateText(text, PanelFormat::kISODateTime);
    return text;
}

// Writes nothing itself: the changes are returned for the caller to apply in order. It has to run
// before the chosen status reaches the item's box, because the QSL received case reads the old
// status from there.
QSLStatusEffects QSLStatusChoice(int item, const QString& before, const QString& chosen, const ItemText& box,
                                 bool autoSetDate) {
    QSLStatusEffects e;
    // A date item still unset takes today's UTC date.
    const auto dated = [&](int dateItem) {
        // IsFutureDate holds just for the no-date value 4000-01-01 00:00:00, so a date already
        // entered stays, and so does a text that is no date.
        if (autoSetDate && CorvelModule::IsFutureDate(box(dateItem)))
            e.changes.push_back({dateItem, Common::ISODate(UTC::CurrentTime())});
    };
    // Marks a membership only where the item is empty; another value already there is kept.
    const auto member = [&](int memberItem) {
        if (box(memberItem).isEmpty())
            e.changes.push_back({memberItem, QStringLiteral("Y")});
    };
    // Turns an upload status "Y" into "M"; any other status, the empty one included, is left
    // alone.
    const auto modified = [&](int uploadItem) {
        if (box(uploadItem) == QLatin1String("Y"))
            e.changes.push_back({uploadItem, QStringLiteral("M")});
    };
    const bool Y = chosen == QLatin1String("Y");
    const bool newlyConfirmed = before != QLatin1String("Y") && Y;
    // S counts as received beside Y. From "R" to "S" is newly received but not newly confirmed;
    // from "S" to "Y" is both; from "Y" to "S" is neither.
    const bool newlyReceived = before != QLatin1String("Y") && (Y || chosen == QLatin1String("S"));
    switch (item) {
    case Item::QSL_Sent:
        e.state = 14;
        if (newlyConfirmed)
            dated(Item::QSLSDATE);
        break;
    case Item::QSL_Rcvd:
        e.state = 15;
        // The box still holds the status from before, so going from "R" to "S" saves "R". Choosing
        // S again saves nothing, which keeps the first saved status from being overwritten by "S".
        if (before != QLatin1String("S") && chosen == QLatin1String("S"))
            e.changes.push_back({Item::APP_Varnoke_QSL_Rcvd_Save, box(Item::QSL_Rcvd)});
        if (newlyReceived)
            dated(Item::QSLRDATE);
        // Going from "R" or empty to "Y" asks for the reminder; going from "S" or "V" to "Y" does
        // not, as the card already had one of the listed statuses.
        e.remindVerification =
            Y && !QStringList{QStringLiteral("Y"), QStringLiteral("S"), QStringLiteral("V"), QStringLiteral("E"),
                              QStringLiteral("B"), QStringLiteral("M")}
                      .contains(before);
        break;
    case Item::APP_Varnoke_EQSL_QSL_RCVD:
        e.state = 16;
        // Only Y sets the date and membership here, while the LotW case below also accepts S.
        if (newlyConfirmed) {
            dated(Item::APP_Varnoke_EQSL_QSLRDATE);
            member(Item::APP_Varnoke_EQSL_MEMBER);
        }
        break;
    case Item::APP_Varnoke_LotW_QSL_RCVD:
        e.state = 17;
        if (newlyReceived) {
            dated(Item::APP_Varnoke_LotW_QSLRDATE);
            member(Item::APP_Varnoke_LotW_MEMBER);
        }
        break;
    case Item::APP_Varnoke_ClubLog_QSL_Rcvd:
    case Item::APP_Varnoke_QRZcom_QSL_Rcvd:
        e.state = 171;
        if (newlyConfirmed)
            dated(item == Item::APP_Varnoke_ClubLog_QSL_Rcvd ? Item::APP_Varnoke_ClubLog_QSLRDate
                                                             : Item::APP_Varnoke_QRZcom_QSLRDate);
        break;
    case Item::VUCCVerified:
        // Applies whatever status is chosen, without comparing it to the one before.
        e.state = 7;
        modified(Item::APP_Varnoke_ClubLog);
        modified(Item::QRZcom_QSO_Upload_Status);
        break;
    default:
        break;
    }
    return e;
}

bool IsReceivedStatusItem(int item) {
    return item == Item::QSL_Rcvd || item == Item::APP_Varnoke_EQSL_QSL_RCVD || item == Item::APP_Varnoke_LotW_QSL_RCVD ||
           item == Item::APP_Varnoke_ClubLog_QSL_Rcvd || item == Item::APP_Varnoke_QRZcom_QSL_Rcvd;
}

// All conditions must hold; the settings are tested before the QSO's own items are read.
bool MarathonLowRisk(int item, const QString& chosen, const ItemText& box) {
    if (!IsReceivedStatusItem(item))
        return false;
    CorvelSetup& setup = corvelSetup();
    if (setup.MarathonConfirmedLowRiskCheck.value() != 1 || setup.MarathonProgressDisplayCheck.value() != 1)
        return false;
    // The tracked year is the one the Marathon setup window holds, 0 when its
    // text is no number.
    if (MarathonModule::MarathonSetupYearNumber() != Common::ValidYear(box(Item::QSO_Begin)))
        return false;
    if (chosen != QLatin1String("Y") && chosen != QLatin1String("S") && chosen != QLatin1String("V"))
        return false;
    // One Low risk is enough to answer false: with the country risk "L" and the zone risk empty,
    // neither is changed.
    return box(Item::MarathonCountryRisk) != QLatin1String("L") && box(Item::MarathonZoneRisk) != QLatin1String("L");
}

// A text that is no number is treated as 0 and so never fits a band.
bool FrequencyFitsBand(const QString& frequency, const QString& band) {
    double mhz = 0;
    if (!PanelFormat::ReadNumber(frequency, mhz))
        mhz = 0;
    return mhz > 0 && CorvelModule::GetBandNameForFreq(mhz).toUpper() == band.toUpper();
}

int UpperKey(int keyAscii) {
    if (keyAscii < 32)
        return keyAscii;
    const QChar c = QChar(keyAscii).toUpper();
    // Some characters have their capital outside one byte: code 255 upper-cases to 376, so 255 is
    // returned. An ordinary "a", 97, becomes 65.
    return c.unicode() < 256 ? c.unicode() : keyAscii;
}

TypedKey SubdivisionKey(int item, int keyAscii, const QString& entityText, bool directEntry) {
    bool ok = false;
    const int converted = entityText.trimmed().toInt(&ok);
    // The number must fit 16 bits because it is narrowed to qint16 below. "291" gives 291;
    // "40000", blank text and letters give 0, which means no entity.
    const int entity = ok && converted >= -32768 && converted <= 32767 ? converted : 0;
    if (directEntry) {
        // The State test comes first, so the capitals rule is looked up for secondary subdivisions
        // only.
        if (item == Item::State || ADIF::CapitalizeSecondarySubdivision(static_cast<qint16>(entity)))
            return {UpperKey(keyAscii), true};
        return {keyAscii, true};
    }
    // Numbers above 1000 are accepted before the lookups, which are thus asked about 1 to 1000
    // only. Zero and negative numbers have no list, so typing stays free and unchanged in case.
    const bool hasSubdivisions =
        entity > 1000 || (entity > 0 && (item == Item::State ? CorvelModule::HasPrimarySubdivisions(entity)
                                                             : CorvelModule::HasSecondarySubdivisions(entity)));
    if (!hasSubdivisions)
        return {keyAscii, true};
    // Ctrl+C copies; Backspace clears the choice.
    if (keyAscii == 3)
        return {keyAscii, false};
    if (keyAscii == 8)
        return {keyAscii, true};
    // With a list of subdivisions the value must come from the selector, so every other key is
    // swallowed and marks nothing.
    return {0, false};
}

} // namespace ItemValueRules
