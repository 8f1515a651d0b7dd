// The callbook query of the current QSO: looks its callsign (or the base
// callsign) up and applies what the callbook knows of the station to the
// item boxes under the update-or-replace status.
#include "mainwindow/shared/CallbookQuery.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/dde/DDEClient.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/itempanels/QSOLocation.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/Geography.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/locations/QTHDefinitions.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reference/subdivisions/SubdivisionLists.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace {

// Title of the message boxes that name a province, state or county the selectors do not know. The
// boxes about callsigns not found and lookup errors build their titles from the program name
// instead.
const QString kLookupTitle = QStringLiteral("Varnoke callbook lookup");

QString queryBox(int item) { return qsoItemPanels().Fieldbox[item].text(); }


// The 48 state codes of the contiguous United States (entity 291).
bool contiguousState(const QString& upperState) {
    // The comparison is case-sensitive, so callers pass capitals: "CA" matches and "ca" does not.
    // "DC" is not in the list, nor are "HI" and "AK", which stateEntity tests before it comes
    // here.
    static const char* const states[] = {"WA", "OR", "CA", "NV", "AZ", "UT", "WY", "CO", "ID", "MT", "ND", "SD",
                                         "NE", "NM", "TX", "OK", "KS", "MO", "AR", "IA", "IN", "MI", "WI", "MN",
                                         "IL", "OH", "MS", "KY", "TN", "WV", "VA", "NC", "SC", "GA", "LA", "AL",
                                         "FL", "MD", "PA", "DE", "NY", "NJ", "VT", "NH", "ME", "RI", "MA", "CT"};
    for (const char* s : states)
        if (upperState == QLatin1String(s))
            return true;
    return false;
}

// The entity a US state code places a station in (0 for none).
qint16 stateEntity(const QString& upperState) {
    // The codes are exclusive, so the order of the tests does not matter. A result of 0 means that
    // the code says nothing about the entity, and applyState then leaves the entity alone. "HI"
    // gives 110, "OH" gives 291 and "DC" gives 0.
    if (upperState == QLatin1String("HI"))
        return 110;
    if (upperState == QLatin1String("AK"))
        return 6;
    return contiguousState(upperState) ? 291 : 0;
}

// Selects the entry in the item's selector (its click handling follows); false
// when no entry matches or the item has no selector.
bool selectEntry(QSOItemPanels& items, int item, const QString& text) {
    // The existence test comes first, so an item without a selector is never indexed in
    // Fieldcombo. The subdivision writers treat false as a value the callbook got wrong, which is
    // why they fill the selector before they call this.
    return items.Fieldcombo.exists(item) && Common::SetCombo(items.Fieldcombo[item], text);
}

QString selectorText(QSOItemPanels& items, int item) {
    // Used for the old value in the action reports, so it has to be read before a selection
    // changes what the selector shows.
    return items.Fieldcombo.exists(item) ? items.Fieldcombo[item].text() : items.Fieldbox[item].text();
}

int selectorCount(QSOItemPanels& items, int item) {
    // An item without a selector also counts 0. Callers take 0 as the sign that the list still has
    // to be filled.
    return items.Fieldcombo.exists(item) ? items.Fieldcombo[item].listCount() : 0;
}

// The entity's prefix selected in the DXCCPrefix selector. The selector's
// click handling writes the entity into the DXCCID item; the item is written
// here too when it does not hold it afterwards, so that the entity follows
// whatever the selector's handling does.
void selectEntity(QSOItemPanels& items, qint16 entity) {
    // The result is ignored on purpose: when the prefix has no entry, the check of DXCCID that
    // follows still puts the entity number in place.
    selectEntry(items, Item::DXCCPrefix, CorvelModule::GetDXCCEntityPrefix(QString::number(entity)));
    if (items.Fieldbox[Item::DXCCID].text().trimmed() != QString::number(entity))
        items.Fieldbox[Item::DXCCID].setText(QString::number(entity));
}

void showLookupMessage(const QString& text, const QString& title) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, title);
}

// Raised when a subdivision from the callbook has no entry in its selector, even if the text is
// then stored because rejection is off. The flags live for one applyRecord call, which does not
// derive zones, section or continent from a province or state flagged here.
struct QueryFlags {
    bool provinceRejected = false;
    bool stateRejected = false;
    bool countyRejected = false;
};

} // namespace

namespace CorvelModule {

namespace {

// A Canadian province from the callbook.
void applyProvince(QSOItemPanels& items, const CallbookAccess::CallbookRecord& record, qint16 dxcc, bool reject,
                   QueryFlags& flags, CallbookQueryResult& result) {
    // The status is only read here. PopulateCBAQSOStatus has to have run for the current QSO
    // beforehand, because nothing in the query fills it.
    const CBAQSOStatusRecord& s = CBAQSOStatus();
    const QString province = record.Province;
    const QString state = items.Fieldbox[Item::State].text();
    // An empty State item takes the province in any case. A filled one is replaced only when
    // existing data has no precedence and the primary subdivision is not confirmed. With "BC"
    // held, "ON" returned and PrimaryConfirmed set, "BC" stays.
    if (province.isEmpty() || province == state || !(state.isEmpty() || !(s.ExistingHasPrecedence || s.PrimaryConfirmed)))
        return;
    // The selector has to list the subdivisions of this entity before an entry can be selected.
    // When it already belongs to the entity it is refilled only if empty; otherwise the entity's
    // list must open first, and if it does not, the selector stays as it was.
    if (GetMainStateComboDXCCID() == dxcc) {
        if (selectorCount(items, Item::State) == 0)
            InitializeMainStateCombo();
    } else if (OpenSubdivisionPrimary(dxcc)) {
        InitializeMainStateCombo();
    }
    // Read before the selection, because the click handling that follows a selection can overwrite
    // the old value needed for the report.
    const QString old = selectorText(items, Item::State);
    if (!selectEntry(items, Item::State, province)) {
        flags.provinceRejected = true;
        // With rejection on, the user is told and the State item keeps its value. With rejection
        // off, the unknown text is stored as it came and the caller learns of it through
        // InvalidSubdivision.
        if (reject) {
            showLookupMessage(QStringLiteral("Province returned by callbook lookup doesn't match a known Canadian province: ") +
                                  province,
                              kLookupTitle);
            Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook Province returned by callbook lookup is invalid: ") +
                             province);
        } else {
            items.Fieldbox[Item::State].setText(province);
            result.InvalidSubdivision = true;
        }
        return;
    }
    // The selection wrote the item without going through CallbookUpdateOrReplaceField, so the mark
    // has to be set by hand. Without it, a later entity-database update that has no precedence to
    // respect would overwrite the callbook's province.
    SetCallbookUpdateArray(Item::State, true);
    ReportCallbookQueryAction(old.isEmpty() ? QStringLiteral("CBA Callbook Query set province to ") + province
                                            : QStringLiteral("CBA Callbook Query changed province from ") + old +
                                                  QStringLiteral(" to ") + province);
}

// A US state from the callbook, with the entity it implies.
void applyState(QSOItemPanels& items, const CallbookAccess::CallbookRecord& record, qint16& dxcc, bool reject,
                QueryFlags& flags, CallbookQueryResult& result) {
    const CBAQSOStatusRecord& s = CBAQSOStatus();
    const QString state = record.State;
    const QString upper = state.toUpper();
    // Logged before the tests below, so the trace shows both values even when the state is not
    // applied.
    Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook, CallbookResult.State = ") + state +
                     QStringLiteral(", CorvelMain.Fieldbox(StateField) = ") + items.Fieldbox[Item::State].text());
    // The held state is compared with the capitals of the callbook's, so "ca" from the callbook
    // against a held "CA" is no change. Returning here also skips the entity correction and the
    // refilling of the selectors.
    if (state.isEmpty() ||
        !(items.Fieldbox[Item::State].text().isEmpty() || items.Fieldbox[Item::State].text() != upper))
        return;
    const qint16 entity = stateEntity(upper);
    // The state can correct the entity: with 291 held and "HI" returned, dxcc becomes 110. It is a
    // reference, so applyCounty and the rest of applyRecord go on with the new entity. A held
    // precedence or a confirmed entity blocks this, and so does a code that gives 0.
    if (entity != 0 && entity != dxcc && !s.ExistingHasPrecedence && !s.DXCCConfirmed) {
        // Taken before DXCCID is written, since that write may change what the entity selector
        // shows.
        const QString oldName = items.DXCCEntityCombo.text();
        dxcc = entity;
        items.Fieldbox[Item::DXCCID].setText(QString::number(dxcc));
        QString newName = items.DXCCEntityCombo.text();
        // The selector may be blank or may not have followed the write to DXCCID. The name is then
        // looked up by number, so that the report does not name the old entity as the new one.
        if (newName.isEmpty() || newName == oldName)
            newName = GetDXCCEntity(QString::number(dxcc));
        ReportCallbookQueryAction(QStringLiteral("Callbook lookup changed DXCC entity from ") + oldName +
                                  QStringLiteral(" to ") + newName + QStringLiteral(" because USA State is ") + upper);
    }
    // The selectors prepared for the entity and the state.
    auto fillCounties = [&] {
        // Counties depend on both the entity and the state. The lambda captures by reference and
        // therefore uses the entity as corrected above, not the one passed in. The county selector
        // is filled only if that list opens.
        if (OpenSubdivisionSecondary(dxcc, upper))
            InitializeMainCountyCombo();
    };
    // When the selector already belongs to the entity, it is still refilled if it is empty or
    // shows another state than the item holds. The county list is rebuilt along with it, so that
    // both selectors speak of the same entity. This happens even if the rule below then keeps the
    // held state.
    if (GetMainStateComboDXCCID() == dxcc) {
        if (selectorCount(items, Item::State) == 0 ||
            selectorText(items, Item::State) != items.Fieldbox[Item::State].text()) {
            InitializeMainStateCombo();
            fillCounties();
        }
    } else if (OpenSubdivisionPrimary(dxcc)) {
        InitializeMainStateCombo();
        fillCounties();
    }
    // Read again after the selectors were prepared, because the decision and the report must use
    // what the item holds now, not what it held on entry.
    const QString held = items.Fieldbox[Item::State].text();
    // The same rule as for a province: an empty item is filled, a filled one gives way only
    // without precedence and without a confirmed primary subdivision. The entity may already have
    // been corrected when this returns.
    if (state == held || !(held.isEmpty() || !(s.ExistingHasPrecedence || s.PrimaryConfirmed)))
        return;
    if (!selectEntry(items, Item::State, state)) {
        // The flag stops applyRecord from passing this state to ParseQTH. As for provinces,
        // rejection decides between a message with the item left alone and storing the text with
        // InvalidSubdivision set.
        flags.stateRejected = true;
        if (reject) {
            showLookupMessage(QStringLiteral("State returned by callbook lookup is invalid: ") + state, kLookupTitle);
            Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook State returned by callbook lookup is invalid: ") + state);
        } else {
            items.Fieldbox[Item::State].setText(state);
            result.InvalidSubdivision = true;
        }
        return;
    }
    // The click handling is run explicitly and pending events are processed before the item is
    // looked at, so the test that follows sees their outcome. If the item is still empty, the
    // callbook's state is written directly.
    items.Fieldcombo_Click(Item::State);
    platform::forms::doEvents();
    if (items.Fieldbox[Item::State].text().isEmpty())
        items.Fieldbox[Item::State].setText(state);
    // Marked by hand, since the state was set through the selector and not through the common
    // writer.
    SetCallbookUpdateArray(Item::State, true);
    ReportCallbookQueryAction(held.isEmpty() ? QStringLiteral("CBA Callbook Query set state to ") + state
                                             : QStringLiteral("CBA Callbook Query changed state from ") + held +
                                                   QStringLiteral(" to ") + state);
}

// A US county from the callbook, only in the state the QSO is in.
void applyCounty(QSOItemPanels& items, const CallbookAccess::CallbookRecord& record, qint16 dxcc, bool reject,
                 QueryFlags& flags, CallbookQueryResult& result) {
    const CBAQSOStatusRecord& s = CBAQSOStatus();
    const QString county = record.County;
    const QString upper = record.State.toUpper();
    const QString held = items.Fieldbox[Item::CNTY].text();
    // Counties follow the confirmation of the secondary subdivision, not the primary one: a QSO
    // with a confirmed state but an unconfirmed county can still have its county replaced when
    // existing data has no precedence.
    if (county.isEmpty() || county == held || !(held.isEmpty() || !(s.ExistingHasPrecedence || s.SecondaryConfirmed)))
        return;
    // A county has meaning only within its state. If the QSO kept "NY" while the callbook says
    // "OH", the Ohio county is dropped. The same happens when applyState rejected the callbook's
    // state and left another one in the item, so applyState has to run first.
    if (items.Fieldbox[Item::State].text() != upper) {
        Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook QSO State ") + items.Fieldbox[Item::State].text() +
                         QStringLiteral("doesn't match Callbook State ") + upper);
        return;
    }
    // Filled only when empty; a list that is already there is taken to belong to the state, which
    // applyState refills when it prepares the state selector.
    if (selectorCount(items, Item::CNTY) == 0 && OpenSubdivisionSecondary(dxcc, upper))
        InitializeMainCountyCombo();
    if (!selectEntry(items, Item::CNTY, county)) {
        // An unknown county is either shown and logged with the item left alone, or stored with
        // InvalidSubdivision set, depending on reject.
        flags.countyRejected = true;
        if (reject) {
            showLookupMessage(QStringLiteral("County returned by callbook lookup doesn't match a known US county: ") + county,
                              kLookupTitle);
            Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook County returned by callbook lookup doesn't match a "
                                            "known US county ") +
                             county + QStringLiteral(" in state ") + upper);
        } else {
            items.Fieldbox[Item::CNTY].setText(county);
            result.InvalidSubdivision = true;
        }
        return;
    }
    // As for the state, the selector wrote the item, so the callbook's mark is set here.
    SetCallbookUpdateArray(Item::CNTY, true);
    ReportCallbookQueryAction(held.isEmpty() ? QStringLiteral("CBA Callbook Query set county to ") + county
                                             : QStringLiteral("CBA Callbook Query changed county from ") + held +
                                                   QStringLiteral(" to ") + county);
}

// The callbook's latitude and longitude (the centre of its grid square when
// they lie outside it) written when the rules allow both.
void applyPosition(QSOItemPanels& items, const CallbookAccess::CallbookRecord& record) {
    const CBAQSOStatusRecord& s = CBAQSOStatus();
    // applyRecord comes here only when the record has both coordinates and its grid was just
    // written, so the position is meant to agree with the grid now in the QSO.
    LatLonModule::Location position = CallbookAccess::CBPosition(record.Latitude, record.Longitude);
    if (Common::GetDebug())
        Common::WriteErrorLog(QStringLiteral("CorvelModule.QueryCallbook, Lat = ") + LatLonModule::LatitudeString(position) +
                              QStringLiteral(", Lon = ") + LatLonModule::LongitudeString(position));
    const QString grid = record.Grid.trimmed().toUpper();
    // The grid has the last word: when the square computed from the coordinates reads differently,
    // its centre replaces them. For JO22 the centre lies at 52.5 degrees north and 5 degrees east.
    // Without a grid in the record the coordinates are used as they are.
    if (!grid.isEmpty() && grid != DXGridModule::GetGridSquare(position).toUpper()) {
        // A grid that is no grid square gives no position at all: its centre
        // is undefined (360 degrees), and writing that as the QSO's latitude
        // and longitude would store a position that does not exist.
        if (!DXGridModule::IsGridSquare(grid)) {
            Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook, invalid callbook grid ") + grid);
            return;
        }
        position = DXGridModule::GetGridCenterLocation(grid);
    }
    bool forceUpdate = false;
    if (!s.GridConfirmed) {
        const QString lat = items.Fieldbox[Item::LAT].text();
        const QString lon = items.Fieldbox[Item::LON].text();
        // Lets a finer position replace a coarser one despite precedence. The new position must
        // have seconds, neither held text may show a seconds mark, and both held values must match
        // the new ones. The QSO then keeps its place and gains precision. A confirmed grid rules
        // this out.
        forceUpdate = (position.Latitude.Seconds != 0 || position.Longitude.Seconds != 0) &&
                      !lat.contains(QLatin1Char('"')) && !lon.contains(QLatin1Char('"')) &&
                      LatLonModule::LatitudeMatch(ParseLatLonString(lat), position.Latitude) &&
                      LatLonModule::LongitudeMatch(ParseLatLonString(lon), position.Longitude);
    }
    Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook, ForceUpdate = ") + Common::TrueFalseText(forceUpdate));
    // Forcing works by switching precedence off for these two items; the writer then refuses only
    // an item the callbook is already marked as having updated.
    const bool existingDataHasPrecedence = s.ExistingHasPrecedence && !forceUpdate;
    Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook, QSOGridConfirmed = ") + Common::TrueFalseText(s.GridConfirmed) +
                     QStringLiteral(", ExistingDataHasPrecedence = ") + Common::TrueFalseText(existingDataHasPrecedence));
    // Latitude and longitude are written as a pair. The old latitude is kept because the longitude
    // can still be refused after the latitude was accepted, for example when precedence holds and
    // only the latitude was empty. Restoring it avoids joining a new latitude to an old longitude.
    const QString keptLat = items.Fieldbox[Item::LAT].text();
    if (!DXCCUpdateOrReplaceFieldSucceeded(Item::LAT, LatLonModule::LatitudeString(position),
                                           existingDataHasPrecedence))
        return;
    if (DXCCUpdateOrReplaceFieldSucceeded(Item::LON, LatLonModule::LongitudeString(position),
                                          existingDataHasPrecedence)) {
        // The values derived from the position are refreshed only once both coordinates are in
        // place.
        UpdateVectorFieldboxesFromLatLon();
    } else {
        items.Fieldbox[Item::LAT].setText(keptLat);
        SetCallbookUpdateArray(Item::LAT, false);
    }
}

// A CQ zone under its confirmation rule.
void applyCQZone(QSOItemPanels& items, const QString& zone) {
    const CBAQSOStatusRecord& s = CBAQSOStatus();
    const QString held = items.Fieldbox[Item::CQZ].text();
    // The rule is settled here, with the CQ confirmation taken into account, so the writer is
    // called without precedence. Passing the precedence on would test emptiness a second time, by
    // the item's type instead of by its text.
    if (!zone.isEmpty() && zone != held && (held.isEmpty() || !(s.ExistingHasPrecedence || s.CQConfirmed)))
        CallbookUpdateOrReplaceField(Item::CQZ, zone, false);
}

// The accepted record applied: entity, subdivisions, personal items, grid
// and position, QTH, IOTA, QSL route and zones.
void applyRecord(QSOItemPanels& items, const CallbookAccess::CallbookRecord& record, qint16& dxcc, bool reject,
                 CallbookQueryResult& result) {
    const CBAQSOStatusRecord& s = CBAQSOStatus();
    const bool ehp = s.ExistingHasPrecedence;
    QueryFlags flags;
    // A QSO without an entity takes the callbook's even under precedence, since there is nothing
    // to protect. dxcc then equals the record's entity, so the replacement below does not run as
    // well.
    if (dxcc == 0 && record.DXCCID >= 1) {
        dxcc = record.DXCCID;
        selectEntity(items, dxcc);
        ReportCallbookQueryAction(QStringLiteral("CBA Callbook Query set DXCC entity to ") +
                                  selectorText(items, Item::DXCCPrefix));
    }
    if (record.DXCCID >= 1 && record.DXCCID != dxcc && !ehp && !s.DXCCConfirmed) {
        const QString prefix = GetDXCCEntityPrefix(QString::number(record.DXCCID));
        // Reported before selectEntity runs, because the old prefix is read from the selector that
        // call changes.
        ReportCallbookQueryAction(QStringLiteral("CBA Callbook Query changed DXCC entity from ") +
                                  selectorText(items, Item::DXCCPrefix) + QStringLiteral(" to ") + prefix);
        dxcc = record.DXCCID;
        selectEntity(items, dxcc);
    }
    // Computed before applyState, which may still change dxcc, but only to another of these three
    // entities, so the value holds for the county too.
    const bool us = dxcc == 6 || dxcc == 110 || dxcc == 291;
    if (dxcc == 1)
        applyProvince(items, record, dxcc, reject, flags, result);
    if (us) {
        // The order matters: applyCounty compares the State item with the callbook's state and
        // needs the entity applyState may have corrected.
        applyState(items, record, dxcc, reject, flags, result);
        applyCounty(items, record, dxcc, reject, flags, result);
    }

    // These items have no confirmation of their own, so precedence alone decides. The writer
    // ignores blank values, so a record without an address does not erase the one held.
    CallbookUpdateOrReplaceField(Item::Name, record.FirstName, ehp);
    CallbookUpdateOrReplaceField(Item::ADDRESS, record.Address, ehp);
    CallbookUpdateOrReplaceField(Item::QTH, record.QTH, ehp);
    CallbookUpdateOrReplaceField(Item::EMAIL, record.Email, ehp);
    CallbookUpdateOrReplaceField(Item::WEB, record.Web, ehp);

    const QString heldGrid = items.Fieldbox[Item::GRIDSQUARE].text();
    if (!record.Grid.isEmpty() && record.Grid != heldGrid && (heldGrid.isEmpty() || !(ehp || s.GridConfirmed))) {
        CallbookUpdateOrReplaceField(Item::GRIDSQUARE, record.Grid, false);
        // The mark shows that the callbook's grid went into the item, and only then may the
        // callbook's coordinates follow it. Otherwise the derived values are computed from
        // whatever grid the QSO holds.
        if (!record.Latitude.trimmed().isEmpty() && !record.Longitude.trimmed().isEmpty() &&
            CallbookUpdateArray(Item::GRIDSQUARE))
            applyPosition(items, record);
        else if (!items.Fieldbox[Item::GRIDSQUARE].text().isEmpty())
            UpdateVectorFieldboxesFromGrid();
    }

    // The QTH's location for the entity (the still current US state, the
    // province), read with the grid the QSO now has.
    ParsedQTH parsed;
    // Read after the grid step, so that a grid just taken from the callbook is used to find the
    // zones.
    const QString grid = items.Fieldbox[Item::GRIDSQUARE].text();
    // Canada by the callbook's province and Alaska, Hawaii and the USA by its
    // state, when it has an accepted one; other entities by the entity alone.
    if (dxcc == 1) {
        if (!record.Province.isEmpty() && !flags.provinceRejected)
            parsed = ParseQTH(record.Province, dxcc, grid);
    } else if (dxcc == 6 || dxcc == 110 || dxcc == 291) {
        if (!record.State.isEmpty() && !flags.stateRejected)
            parsed = ParseQTH(record.State.toUpper(), dxcc, grid);
    } else {
        parsed = ParseQTH(QString(), dxcc, grid);
    }

    const QString heldIOTA = items.Fieldbox[Item::IOTA].text();
    // The same shape as for the grid: confirmation and precedence are judged here, and the writer
    // is then told to replace.
    if (!record.IOTA.isEmpty() && record.IOTA != heldIOTA && (heldIOTA.isEmpty() || !(ehp || s.IOTAConfirmed)))
        CallbookUpdateOrReplaceField(Item::IOTA, record.IOTA, false);
    CallbookUpdateOrReplaceField(Item::QSL_Via, record.QSLVia, ehp);
    // Data derived from the location comes before the record's own zones. Section and continent
    // have no other source, so without a valid location they stay as they are.
    if (parsed.Valid) {
        if (!parsed.QTHSection.isEmpty())
            CallbookUpdateOrReplaceField(Item::ARRL_SECT, parsed.QTHSection, ehp);
        applyCQZone(items, parsed.QTHCQ);
        if (!parsed.QTHITU.isEmpty()) {
            CallbookUpdateOrReplaceField(Item::ITUZ, parsed.QTHITU, ehp);
        } else {
            // The location may leave the ITU zone open; the state and grid now in the QSO may
            // still settle it. If they do not either, the item is not touched.
            const QString zone = CallGridDatabaseModule::USStateGridToITUZone(dxcc, items.Fieldbox[Item::State].text(),
                                                                              items.Fieldbox[Item::GRIDSQUARE].text());
            if (!zone.isEmpty())
                CallbookUpdateOrReplaceField(Item::ITUZ, zone, ehp);
        }
        if (!parsed.QTHCont.isEmpty())
            CallbookUpdateOrReplaceField(Item::CONT, parsed.QTHCont, ehp);
    } else {
        // Without a valid location the record's own zones are used, under the same rules.
        applyCQZone(items, record.CQ);
        CallbookUpdateOrReplaceField(Item::ITUZ, record.ITU, ehp);
    }
}

// Only the personal items of the base callsign's record; the entity lookup
// result of the QSO's own callsign is kept.
void applyBaseCallsign(const QString& call, bool showFailures, CallbookQueryResult& result) {
    const QString base = Common::BaseCallsign(call).trimmed();
    const QString searchTitle = GetProgramName() + QStringLiteral(" callbook search");
    // There is no second callsign to try, so the query ends as not found and result.Found stays
    // false.
    if (base == call) {
        SetLastQueryCallbookNotFound(true);
        if (showFailures)
            showLookupMessage(call + QStringLiteral(" was not found"), searchTitle);
        return;
    }
    DDEClient& client = ddeClient();
    // The lookup of the base callsign may change these two texts of the DDE client. They are put
    // back after each of the three outcomes below.
    const QString keptPrefix = client.DXCCPrefix.text();
    const QString keptID = client.DXCCID.text();
    const CallbookAccess::CallbookRecord record = CallbookAccess::Lookup(base);
    const bool sameCall = record.Callsign.trimmed().toUpper() == base.toUpper();
    // Error 1101 is handled as "not found", and so is a record that came back without error but
    // for another callsign. Both set the not-found state; other errors only show a message, if
    // wanted, and write to the log.
    if (record.ErrorNumber == 1101 || (record.ErrorNumber == 0 && !sameCall)) {
        SetLastQueryCallbookNotFound(true);
        if (showFailures)
            showLookupMessage(QStringLiteral("neither ") + call + QStringLiteral(" nor ") + base +
                                  QStringLiteral(" were found"),
                              searchTitle);
    } else if (record.ErrorNumber != 0) {
        if (showFailures)
            showLookupMessage(QStringLiteral("Callbook error when looking up ") + base + QStringLiteral(" : ") +
                                  record.ErrorText,
                              GetProgramName());
        Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook failure when looking up ") + base +
                         QStringLiteral(" : ") + record.ErrorText);
    } else {
        // Name, address, e-mail and web belong to the operator. Grid, QTH and zones are left out,
        // because the callsign as used may stand for a different place than the base callsign's
        // record.
        const bool ehp = CBAQSOStatus().ExistingHasPrecedence;
        CallbookUpdateOrReplaceField(Item::Name, record.FirstName, ehp);
        CallbookUpdateOrReplaceField(Item::ADDRESS, record.Address, ehp);
        CallbookUpdateOrReplaceField(Item::EMAIL, record.Email, ehp);
        CallbookUpdateOrReplaceField(Item::WEB, record.Web, ehp);
        result.Found = true;
    }
    client.DXCCPrefix.setText(keptPrefix);
    client.DXCCID.setText(keptID);
}

} // namespace

// Reads the entity and callsign, looks the callsign up and hands the record to applyRecord, or
// falls back to applyBaseCallsign, then rechecks the subdivisions. Found is true when either
// record was applied. With the callbook disabled only the recheck runs; an empty callsign returns
// before it. PopulateCBAQSOStatus has to come first, as the rules read its status.
CallbookQueryResult QueryCallbook(bool ShowLookupFailures, bool RejectInvalidSubdivisions) {
    const Common::ProcedureScope scope("CorvelModule");
    CallbookQueryResult result;
    try {
        QSOItemPanels& items = qsoItemPanels();
        Common::DebugLog(scope.name() + QStringLiteral(", CBAQSOStatus.ExistingHasPrecedence = ") +
                         Common::TrueFalseText(CBAQSOStatus().ExistingHasPrecedence));
        SetLastQueryCallbookNotFound(false);
        bool converts = false;
        // Text that is no number, or one outside 16 bits such as "40000", gives 0, which stands
        // for no entity and lets the callbook's entity fill the gap.
        const qint16 fromItem = queryBox(Item::DXCCID).trimmed().toShort(&converts);
        qint16 dxcc = converts ? fromItem : 0;

        if (CallbookAccess::GetCallbookEnabled()) {
            const QString call = queryBox(Item::Call).trimmed();
            Common::DebugLog(scope.name() + QStringLiteral(", theCall = ") + call);
            if (call.isEmpty())
                return result;
            const CallbookAccess::CallbookRecord record = CallbookAccess::Lookup(call);
            // The record must be for exactly this callsign, apart from case and blanks. Maritime
            // and aeronautical callsigns are not accepted even when found, so a home location is
            // not written into a QSO made at sea or in the air; they go on to the base callsign.
            const bool accepted = record.ErrorNumber == 0 && record.Callsign.trimmed().toUpper() == call.toUpper() &&
                                  !MaritimeQSO(call) && !AeronauticalQSO(call);
            // Real errors are sorted out first. Error 1101 falls through to the next branch, where
            // the base callsign gets its turn.
            if (record.ErrorNumber != 0 && record.ErrorNumber != 1101) {
                if (ShowLookupFailures)
                    showLookupMessage(QStringLiteral("Callbook error when looking up ") + call + QStringLiteral(" : ") +
                                          record.ErrorText,
                                      GetProgramName());
                Common::DebugLog(scope.name() + QStringLiteral(" failure when looking up ") + call +
                                 QStringLiteral(" : ") + record.ErrorText);
            } else if (!accepted) {
                applyBaseCallsign(call, ShowLookupFailures, result);
            } else {
                result.Found = true;
                applyRecord(items, record, dxcc, RejectInvalidSubdivisions, result);
            }
        }

        // The subdivisions' validity for the entity the QSO now has.
        const QString invalid = CheckSubdivisionInvalidity(dxcc, qsoItemPanels().Fieldbox[Item::State].text(),
                                                           qsoItemPanels().Fieldbox[Item::CNTY].text());
        // The first character of the answer belongs to the primary subdivision and the second to
        // the secondary. An empty answer clears both items, since left and mid then return empty
        // text.
        qsoItemPanels().Fieldbox[Item::PrimaryInvalid].setText(invalid.left(1));
        qsoItemPanels().Fieldbox[Item::SecondaryInvalid].setText(invalid.mid(1, 1));
        qsoCommands().ShowFieldboxSubdivisionErrors();
        return result;
    } catch (const std::exception& e) {
        scope.report(e);
        // Found is withdrawn, but items written before the exception keep their new values.
        result.Found = false;
        return result;
    }
}

} // namespace CorvelModule
