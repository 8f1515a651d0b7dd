// Park references brought into QSO entry.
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

namespace {

// Lives as long as the program, so a flag left by one lookup stays until a clearing call.
struct POTAModuleState {
    bool capturePOTAValid = false;
};

POTAModuleState potaModule;

} // namespace

namespace POTAModule {

void Initialize() { potaModule.capturePOTAValid = false; }
void ClearCapturePOTAValid() { potaModule.capturePOTAValid = false; }
bool GetCapturePOTAValid() { return potaModule.capturePOTAValid; }

// Writes the boxes step by step as the values become known. An exception is reported and ends the
// work there, with the boxes already written left as they are.
void UpdateSourceWindow(const QString& parkReference, qint16 window) {
    try {
        if (window != lookupwindow::kCapture && window != lookupwindow::kMain)
            return;
        const POTADatabaseModule::POTAPark park = POTADatabaseModule::GetPOTA(parkReference);
        if (!park.Found)
            return;
        const bool capture = window == lookupwindow::kCapture;
        // Written before the test for several locations, because the grid square is the one value
        // such a park still gives.
        lookupwindow::SetText(lookupwindow::GridBox(window), park.Grid);
        // A park in several locations gives its grid square only.
        if (park.Location.contains(QLatin1Char(',')))
            return;

        // "US-ME" has its hyphen at 2, which gives the country "US" and, from position 3, the
        // subdivision "ME". Without a hyphen the country is empty and the prime location branch
        // below is taken.
        const int hyphen = park.Location.indexOf(QLatin1Char('-'));
        const QString country = hyphen < 0 ? QString() : park.Location.left(hyphen).toUpper();
        const QString entityCode = QString::number(park.DXCCID);
        CallbookAccess::CallbookRecord place;
        QString subdivision, continent;
        if (country == QLatin1String("US") || country == QLatin1String("CA")) {
            subdivision = park.Location.mid(hyphen + 1).toUpper();
            // The grid square and the state or province go into the record before the zone
            // deduction is called with it; the CQ and ITU zones are read from the same record
            // further down.
            place.Grid = park.Grid;
            if (country == QLatin1String("US")) {
                place.State = subdivision;
                Link<ZoneDeductionLink>::current().DeduceAmericanZones(place);
            } else {
                place.Province = subdivision;
                Link<ZoneDeductionLink>::current().DeduceCanadianZones(place);
            }
            continent = QStringLiteral("NA");
        } else {
            // Replaces the whole record, so its grid square is no longer the park's. That does no
            // harm to the window, whose grid box is already filled.
            place = CorvelModule::GetPrimeLocationInfo(entityCode);
            continent = place.Continent;
        }
        if (capture)
            Common::SetCombo(Link<CaptureItemsLink>::current().ContCombo(), continent);
        else
            lookupwindow::SetText(Link<ItemBoxesLink>::current().Fieldbox()[Item::CONT], continent);

        Common::SetCombo(lookupwindow::EntitySelector(window), CorvelModule::GetDXCCEntityPrefix(entityCode));
        // The subdivision is set only in the US and Canadian branch, so for other countries the
        // selection is left alone.
        if (!subdivision.isEmpty())
            lookupwindow::SelectSubdivision(window, park.DXCCID, subdivision);
        // A zone that could not be found leaves the box with what it held.
        if (!place.CQ.isEmpty())
            lookupwindow::SetText(lookupwindow::CQBox(window), place.CQ);
        if (!place.ITU.isEmpty())
            lookupwindow::SetText(lookupwindow::ITUBox(window), place.ITU);
        // Raised last, so a park of several locations or an exception on the way does not raise
        // it.
        if (capture)
            potaModule.capturePOTAValid = true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("POTAModule.UpdateSourceWindow"));
    }
}

// Works from the park's coordinates, where UpdateSourceWindow takes the stored Grid column, so the
// two need not agree to the last character. A failure is reported with the reference and gives an
// empty text.
QString GetPotaGrid(const QString& parkReference) {
    try {
        if (parkReference.isEmpty())
            return QString();
        const POTADatabaseModule::POTAPark park = POTADatabaseModule::GetPOTA(parkReference);
        if (!park.Found)
            return QString();
        // North is negative in this type, so a park at 44.3 north is passed as -44.3; the
        // longitude keeps its sign.
        LatLonModule::Location where;
        where.Latitude = LatLonModule::FromDecimal(-static_cast<double>(park.Latitude));
        where.Longitude = LatLonModule::FromDecimal(static_cast<double>(park.Longitude));
        return DXGridModule::GetGridSquare(where);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("POTAModule.GetPotaGrid: ") + parkReference);
        return QString();
    }
}

} // namespace POTAModule
