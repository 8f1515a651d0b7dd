/*
 * Looks up a park or summit reference in its own database and, on request, copies what was found
 * into the main window's items. Both public lookups go through lookupReference and differ only in
 * the pathname, the table, the trace name and whether a Location is read. Each UpdateSourceWindow
 * passes the result to fillMainWindow. The databases are opened for one lookup and closed again,
 * so no state is kept between calls.
 */
#include "reference/POTASOTALookup.h"

#include "common/ErrorLog.h"
#include "logdb/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "platform/dao/Database.h"
#include "platform/sys/Files.h"
#include "reference/LocationDatabases.h"
#include "reference/RefDbHelpers.h"

namespace {

// A blank reference, an empty pathname or a missing file gives a result with Found false and
// reports nothing. A failure of the database is reported under the caller's trace name.
ReferenceLocation lookupReference(const QString& pathname, const QString& table, const QString& reference,
                                  bool withLocation, const QString& trace) {
    ReferenceLocation found;
    // " k-0001 " is searched as "K-0001".
    const QString ref = reference.trimmed().toUpper();
    if (ref.isEmpty() || pathname.isEmpty() || !platform::sys::fileExists(pathname))
        return found;
    try {
        dao::Database db = refdb::openReference(pathname);
        dao::Recordset rs = db.openRecordset(table, dao::RecordsetType::Dynaset, true);
        rs.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("Reference"), ref));
        if (!rs.noMatch()) {
            // Null fields become empty text, which fillMainWindow takes as nothing to fill.
            auto text = [&rs](const char* field) {
                const dao::Value v = rs.value(QString::fromLatin1(field));
                return v.isNull() ? QString() : v.toString().trimmed();
            };
            found.Found = true;
            found.Name = text("Name");
            found.DXCCID = text("DXCCID");
            if (withLocation)
                found.Location = text("Location");
            found.Grid = text("Grid");
            found.Latitude = text("Latitude");
            found.Longitude = text("Longitude");
        }
        rs.close();
        db.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
        // Found is set before the fields are read, so a failure halfway must return a fresh
        // result, not the partly filled one.
        return ReferenceLocation{};
    }
    return found;
}

// An item that already holds the text is not set again.
void setItem(platform::forms::ControlArray<platform::forms::TextBox>& boxes, int item, const QString& text) {
    if (boxes[item].text() != text)
        boxes[item].setText(text);
}

// The found reference's items in the main window; empty values leave the
// item as it is.
void fillMainWindow(const ReferenceLocation& place) {
    auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
    if (!place.DXCCID.isEmpty())
        setItem(boxes, Item::DXCCID, place.DXCCID);
    // An empty or non-numeric DXCCID converts to 0, which is none of the four entities below, so
    // the state is then left alone.
    const int entity = place.DXCCID.toInt();
    // Canada, Alaska, Hawaii and the USA: the entities whose Location goes into the State item.
    const bool usOrCanada = entity == 1 || entity == 6 || entity == 110 || entity == 291;
    if (usOrCanada && !place.Location.isEmpty())
        setItem(boxes, Item::State, place.Location);
    if (!place.Grid.isEmpty())
        setItem(boxes, Item::GRIDSQUARE, place.Grid);
    // The coordinates are filled as a pair, so a new latitude never stands beside an old
    // longitude.
    if (!place.Latitude.isEmpty() && !place.Longitude.isEmpty()) {
        setItem(boxes, Item::LAT, place.Latitude);
        setItem(boxes, Item::LON, place.Longitude);
    }
}

} // namespace

namespace POTAModule {

ReferenceLocation LookupPark(const QString& reference) {
    return lookupReference(POTADatabaseModule::GetDatabasePathname(), QStringLiteral("Parks"), reference, true,
                           QStringLiteral("POTAModule.LookupPark"));
}

// With window 0 the lookup still runs, and can report an error, but nothing is filled.
void UpdateSourceWindow(const QString& reference, int window) {
    try {
        const ReferenceLocation park = LookupPark(reference);
        if (park.Found && window != 0)
            fillMainWindow(park);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("POTAModule.UpdateSourceWindow"));
    }
}

} // namespace POTAModule

namespace SOTAModule {

ReferenceLocation LookupSummit(const QString& reference) {
    // The false keeps the Location field from being read, so Location stays empty and
    // fillMainWindow leaves the State item as it is.
    return lookupReference(SOTADatabaseModule::GetDatabasePathname(), QStringLiteral("Summits"), reference, false,
                           QStringLiteral("SOTAModule.LookupSummit"));
}

void UpdateSourceWindow(const QString& reference, int window) {
    try {
        const ReferenceLocation summit = LookupSummit(reference);
        if (summit.Found && window != 0)
            fillMainWindow(summit);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("SOTAModule.UpdateSourceWindow"));
    }
}

} // namespace SOTAModule
