#pragma once

#include <QString>

// Park (POTA) and summit (SOTA) references looked up in the reference
// databases whose pathnames the entity-lookup sibling's settings give
// (POTADatabaseModule / SOTADatabaseModule::GetDatabasePathname, normally
// files in its Databases folder).
//
// Table layout read here, one row per reference:
//   Parks   (Reference TEXT primary key, e.g. "K-0001"; Name TEXT; DXCCID LONG;
//            Location TEXT: the state or province abbreviation of a US or
//            Canadian park; Grid TEXT; Latitude TEXT; Longitude TEXT)
//   Summits (Reference TEXT primary key, e.g. "W7W/KG-001"; Name TEXT;
//            DXCCID LONG; Grid TEXT; Latitude TEXT; Longitude TEXT)
// The latitude and longitude are the texts the LAT and LON items take.
struct ReferenceLocation {
    bool Found = false;
    QString Name, DXCCID, Location, Grid, Latitude, Longitude;
};

namespace POTAModule {

// The park with the reference; not found when the database file or the
// reference is missing.
ReferenceLocation LookupPark(const QString& reference);
// Window 0 is the Capture window, any other value the main window. Looks the
// park up and fills the main window's entity, location (state or province of
// a US or Canadian park), grid square, latitude and longitude; nothing is
// filled when the park is not found. The Capture window's items are not
// filled by this lookup.
void UpdateSourceWindow(const QString& reference, int window);

} // namespace POTAModule

namespace SOTAModule {

ReferenceLocation LookupSummit(const QString& reference);
// As POTAModule::UpdateSourceWindow, for a summit (no location item).
void UpdateSourceWindow(const QString& reference, int window);

} // namespace SOTAModule
