// Summit references brought into QSO entry, and the SOTA programme's band and
// mode words.
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "reference/CaptureItemsLink.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/entities/EntityLocation.h"
#include "reference/locations/Geography.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/lookups/LookupWindowItems.h"
#include "reference/lookups/POTASOTALookup.h"
#include "reference/locations/ZoneDeductionLink.h"

#include <utility>

namespace {

// Keeps its value between lookups; a later summit that is not found does not lower it.
struct SOTAModuleState {
    bool captureSOTAValid = false;
};

SOTAModuleState sotaModule;

// The summit's position: the stored latitude is north positive, the angle's
// sign -1 is north, so the latitude is negated; the longitude is kept.
LatLonModule::Location summitPosition(const SOTADatabaseModule::SOTASummit& summit) {
    // A summit at 46.5 north and 7.9 east is stored as 46.5 and 7.9 and gives the angles -46.5 and
    // 7.9.
    LatLonModule::Location where;
    where.Latitude = LatLonModule::FromDecimal(-static_cast<double>(summit.Latitude));
    where.Longitude = LatLonModule::FromDecimal(static_cast<double>(summit.Longitude));
    return where;
}

} // namespace

namespace SOTAModule {

void Initialize() { sotaModule.captureSOTAValid = false; }
void ClearCaptureSOTAValid() { sotaModule.captureSOTAValid = false; }
bool GetCaptureSOTAValid() { return sotaModule.captureSOTAValid; }

// Fills the window from one summit record, writing each item as soon as it is known. An exception
// is reported and stops the rest, but the items already written stay.
void UpdateSourceWindow(const QString& reference, qint16 window) {
    try {
        if (window != lookupwindow::kCapture && window != lookupwindow::kMain)
            return;
        const SOTADatabaseModule::SOTASummit summit = SOTADatabaseModule::GetSOTA(reference);
        // The test is on the entity code, because the entity, the zones and the subdivision all
        // depend on it; a summit without one changes nothing.
        if (summit.DXCCID.isEmpty())
            return;
        const bool capture = window == lookupwindow::kCapture;

        Common::SetCombo(lookupwindow::EntitySelector(window), CorvelModule::GetDXCCEntityPrefix(summit.DXCCID));

        // Gathers what the zone deduction needs (grid square and state or province) and then holds
        // the zones that are written at the end.
        CallbookAccess::CallbookRecord place;
        const LatLonModule::Location where = summitPosition(summit);
        // A position that cannot be read leaves the location boxes as they were and the record's
        // grid square empty; the entity, continent and zones are still worked out.
        if (LatLonModule::IsReadable(where.Latitude) && LatLonModule::IsReadable(where.Longitude)) {
            place.Grid = DXGridModule::GetGridSquare(where);
            lookupwindow::SetText(lookupwindow::GridBox(window), place.Grid);
            // The Capture window takes no latitude or longitude.
            if (!capture) {
                auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
                lookupwindow::SetText(boxes[Item::LAT], LatLonModule::LatitudeString(where));
                lookupwindow::SetText(boxes[Item::LON], LatLonModule::LongitudeString(where));
            }
        }

        QString continent;
        // The entity codes are compared as text: 291 is the United States, 6 Alaska and 110
        // Hawaii. All three go through the American deduction with the summit's subdivision as the
        // state.
        if (summit.DXCCID == QLatin1String("291") || summit.DXCCID == QLatin1String("6") ||
            summit.DXCCID == QLatin1String("110")) {
            place.State = summit.PrimarySubdivision;
            Link<ZoneDeductionLink>::current().DeduceAmericanZones(place);
            continent = QStringLiteral("NA");
        } else if (summit.DXCCID == QLatin1String("1")) {
            place.Province = summit.PrimarySubdivision;
            Link<ZoneDeductionLink>::current().DeduceCanadianZones(place);
            continent = QStringLiteral("NA");
        } else {
            // Overwrites the record, including the grid square computed above, which has already
            // gone into its box. The zones are then those of the entity's prime location and not
            // of the summit itself.
            place = CorvelModule::GetPrimeLocationInfo(summit.DXCCID);
            continent = place.Continent;
        }
        Common::SetCombo(capture ? Link<CaptureItemsLink>::current().ContCombo()
                                 : Link<ItemBoxesLink>::current().Fieldcombo()[Item::CONT],
                         continent);

        // The code is text in the summit record but a number for the selector; toInt gives 0 for a
        // text that is not a number.
        if (!summit.PrimarySubdivision.isEmpty())
            lookupwindow::SelectSubdivision(window, static_cast<qint16>(summit.DXCCID.trimmed().toInt()),
                                            summit.PrimarySubdivision);
        // An empty zone leaves the box untouched, so a value from before can remain there.
        if (!place.CQ.isEmpty())
            lookupwindow::SetText(lookupwindow::CQBox(window), place.CQ);
        if (!place.ITU.isEmpty())
            lookupwindow::SetText(lookupwindow::ITUBox(window), place.ITU);
        // Reached only when every step above went through; after an exception the flag keeps its
        // earlier value.
        sotaModule.captureSOTAValid = true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("SOTAModule.UpdateSourceWindow"));
    }
}

// Compares the whole name in upper case, so "70cm" finds "70CM" and gives "433MHz", while "70 cm"
// with a space finds nothing.
QString SOTABand(const QString& band) {
    // The names must stay in upper case here, because only the argument is converted before the
    // comparison.
    static const std::pair<const char*, const char*> kBands[] = {
        {"160M", "1.8MHz"}, {"80M", "3.5MHz"},   {"60M", "5MHz"},     {"40M", "7MHz"},     {"30M", "10MHz"},
        {"20M", "14MHz"},   {"17M", "18MHz"},    {"15M", "21MHz"},    {"12M", "24MHz"},    {"10M", "28MHz"},
        {"6M", "50MHz"},    {"4M", "70MHz"},     {"2M", "144MHz"},    {"1.25M", "220MHz"}, {"70CM", "433MHz"},
        {"33CM", "900MHz"}, {"23CM", "1240MHz"}, {"13CM", "2.3GHz"},  {"9CM", "3.4GHz"},   {"6CM", "5.6GHz"},
        {"3CM", "10GHz"},   {"1.25CM", "24GHz"}};
    const QString name = band.toUpper();
    for (const auto& [logBand, sotaBand] : kBands)
        if (name == QLatin1String(logBand))
            return QString::fromLatin1(sotaBand);
    return QString();
}

// The three modes of the first list are returned unchanged, the sidebands are merged into one
// word, and the rest falls through. "USB" gives "SSB", "FT8" gives "Data", and so does "usb" in
// lower case.
QString SOTAMode(const QString& mode) {
    for (const char* same : {"AM", "CW", "FM"})
        if (mode == QLatin1String(same))
            return mode;
    for (const char* ssb : {"SSB", "USB", "LSB"})
        if (mode == QLatin1String(ssb))
            return QStringLiteral("SSB");
    return QStringLiteral("Data");
}

// Tests Found and not the entity code, so a summit that UpdateSourceWindow passes over for want of
// an entity can still give its grid square. Failures are reported with the reference and give an
// empty text.
QString GetSotaGrid(const QString& reference) {
    try {
        if (reference.isEmpty())
            return QString();
        const SOTADatabaseModule::SOTASummit summit = SOTADatabaseModule::GetSOTA(reference);
        if (!summit.Found)
            return QString();
        return DXGridModule::GetGridSquare(summitPosition(summit));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("SOTAModule.GetSotaGrid: ") + reference);
        return QString();
    }
}

} // namespace SOTAModule
