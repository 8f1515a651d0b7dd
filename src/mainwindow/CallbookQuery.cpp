// The callbook query of the current QSO: looks its callsign (or the base
// callsign) up and applies what the callbook knows of the station to the
// item boxes under the update-or-replace status.
#include "mainwindow/CallbookQuery.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "interop/CallbookAccess.h"
#include "interop/DDEClient.h"
#include "logdb/QSOEditState.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/QSOLocation.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/EntityDatabase.h"
#include "reference/Geography.h"
#include "reference/LocationDatabases.h"
#include "reference/MobileCallsigns.h"
#include "reference/QTHDefinitions.h"
#include "reference/SubdivisionDatabases.h"
#include "reference/SubdivisionLists.h"
#include "mainwindow/QSOCommands.h"
#include "mainwindow/QSOItemPanels.h"

namespace {

// Item numbers that index Fieldbox and, for items that have a selector, Fieldcombo. The same
// numbers are passed to the update-array and update-or-replace functions, so one constant must
// name the same item in all of them.
constexpr int kQueryCall = 1, kQueryPrefix = 2, kQueryDXCCID = 3, kQueryName = 6, kQueryQSLVia = 10, kQueryQTH = 12,
              kQueryState = 15, kQueryCont = 22, kQueryITUZ = 23, kQueryCQZ = 24, kQueryIOTA = 25, kQueryCNTY = 26,
              kQueryGrid = 28, kQueryAddress = 34, kQuerySection = 49, kQueryLat = 61, kQueryLon = 62,
              kQueryEmail = 67, kQueryWeb = 68, kQueryPrimaryInvalid = 97, kQuerySecondaryInvalid = 98;

const QString kLookupTitle = QStringLiteral("Varnoke callbook lookup");

QString queryBox(int item) { return qsoItemPanels().Fieldbox[item].text(); }

QString queryTrueFalse(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// The 48 state codes of the contiguous United States (entity 291).
bool contiguousState(const QString& upperState) {
    // The comparison is case-sensitive, so callers pass the code in upper case. "DC" is not listed
    // and therefore implies no entity in stateEntity.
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
    if (upperState == QLatin1String("HI"))
        return 110;
    if (upperState == QLatin1String("AK"))
        return 6;
    return contiguousState(upperState) ? 291 : 0;
}

// Selects the entry in the item's selector (its click handling follows); false
// when no entry matches or the item has no selector.
bool selectEntry(QSOItemPanels& items, int item, const QString& text) {
    // The exists test comes first so that Fieldcombo is not indexed for an item without a
    // selector. A false result therefore has two causes, and callers treat both as a value that
    // was not accepted.
    return items.Fieldcombo.exists(item) && Common::SetCombo(items.Fieldcombo[item], text);
}

QString selectorText(QSOItemPanels& items, int item) {
    return items.Fieldcombo.exists(item) ? items.Fieldcombo[item].text() : items.Fieldbox[item].text();
}

int selectorCount(QSOItemPanels& items, int item) {
    return items.Fieldcombo.exists(item) ? items.Fieldcombo[item].listCount() : 0;
}

// The entity's prefix selected in the DXCCPrefix selector. The selector's
// click handling writes the entity into the DXCCID item; the item is written
// here too when it does not hold it afterwards, so that the entity follows
// whatever the selector's handling does.
void selectEntity(QSOItemPanels& items, qint16 entity) {
    selectEntry(items, kQueryPrefix, CorvelModule::GetDXCCEntityPrefix(QString::number(entity)));
    // Compared as decimal text after trimming, so " 291 " counts as holding entity 291 and the
    // item is not written a second time.
    if (items.Fieldbox[kQueryDXCCID].text().trimmed() != QString::number(entity))
        items.Fieldbox[kQueryDXCCID].setText(QString::number(entity));
}

void showLookupMessage(const QString& text, const QString& title) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, title);
}

// Lives for one applyRecord call. provinceRejected and stateRejected are set when the selector has
// no matching entry, also when the text is stored anyway, and keep applyRecord from reading a
// location out of that province or state.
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
    const CBAQSOStatusRecord& s = CBAQSOStatus();
    const QString province = record.Province;
    const QString state = items.Fieldbox[kQueryState].text();
    // An empty item is always open to the callbook's province. A filled one gives way only when
    // existing data has no precedence and the primary subdivision is not confirmed: with "ON" held
    // and "BC" returned, either condition alone keeps "ON".
    if (province.isEmpty() || province == state || !(state.isEmpty() || !(s.ExistingHasPrecedence || s.PrimaryConfirmed)))
        return;
    // The selector has to list this entity's provinces before an entry can be matched. If it
    // already belongs to the entity it is filled only when empty; otherwise the entity's
    // subdivisions must open first, and when they don't, the selector stays as it was.
    if (GetMainStateComboDXCCID() == dxcc) {
        if (selectorCount(items, kQueryState) == 0)
            InitializeMainStateCombo();
    } else if (OpenSubdivisionPrimary(dxcc)) {
        InitializeMainStateCombo();
    }
    // Read before the selection replaces it, because the report at the end names the earlier
    // province.
    const QString old = selectorText(items, kQueryState);
    // An unmatched province ends the function before the item is marked as updated. With reject
    // set the item keeps its text and the user gets a message; without it the callbook's text is
    // stored as it came and InvalidSubdivision tells the caller.
    if (!selectEntry(items, kQueryState, province)) {
        flags.provinceRejected = true;
        if (reject) {
            showLookupMessage(QStringLiteral("Province returned by callbook lookup doesn't match a known Canadian province: ") +
                                  province,
                              kLookupTitle);
            Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook Province returned by callbook lookup is invalid: ") +
                             province);
        } else {
            items.Fieldbox[kQueryState].setText(province);
            result.InvalidSubdivision = true;
        }
        return;
    }
    SetCallbookUpdateArray(kQueryState, true);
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
    Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook, CallbookResult.State = ") + state +
                     QStringLiteral(", CorvelMain.Fieldbox(StateField) = ") + items.Fieldbox[kQueryState].text());
    // Stops when the callbook has no state or the item already holds it in upper case: "ca" from
    // the callbook against a held "CA" ends here, before the entity or the selectors are touched.
    if (state.isEmpty() || !(items.Fieldbox[kQueryState].text().isEmpty() || items.Fieldbox[kQueryState].text() != upper))
        return;
    const qint16 entity = stateEntity(upper);
    // The state may correct the entity: with entity 291 and state "hi", stateEntity gives 110 and
    // the entity changes, unless existing data has precedence or the entity is confirmed. A code
    // that implies no entity gives 0 and changes nothing. dxcc is a reference, so the county, the
    // location and the final validity check all work with the new entity.
    if (entity != 0 && entity != dxcc && !s.ExistingHasPrecedence && !s.DXCCConfirmed) {
        const QString oldName = items.DXCCEntityCombo.text();
        dxcc = entity;
        items.Fieldbox[kQueryDXCCID].setText(QString::number(dxcc));
        // The entity selector is expected to follow the item just written. When its text is empty
        // or still the old name, the name is fetched by entity number, so that the report doesn't
        // give the same entity twice.
        QString newName = items.DXCCEntityCombo.text();
        if (newName.isEmpty() || newName == oldName)
            newName = GetDXCCEntity(QString::number(dxcc));
        ReportCallbookQueryAction(QStringLiteral("Callbook lookup changed DXCC entity from ") + oldName +
                                  QStringLiteral(" to ") + newName + QStringLiteral(" because USA State is ") + upper);
    }
    // The selectors prepared for the entity and the state.
    auto fillCounties = [&] {
        // dxcc is captured by reference, so the counties are those of the entity as corrected
        // above. The county selector is filled only when the secondary subdivisions could be
        // opened.
        if (OpenSubdivisionSecondary(dxcc, upper))
            InitializeMainCountyCombo();
    };
    if (GetMainStateComboDXCCID() == dxcc) {
        // A selector that belongs to the entity is refilled when it is empty or shows another
        // state than the item holds. The counties are refilled with it, since they depend on the
        // state.
        if (selectorCount(items, kQueryState) == 0 || selectorText(items, kQueryState) != items.Fieldbox[kQueryState].text()) {
            InitializeMainStateCombo();
            fillCounties();
        }
    } else if (OpenSubdivisionPrimary(dxcc)) {
        InitializeMainStateCombo();
        fillCounties();
    }
    // Read again, because writing the entity and refilling the selectors above can have changed
    // the item. From here the usual rule holds: a filled state is replaced only without precedence
    // and while the primary subdivision is unconfirmed.
    const QString held = items.Fieldbox[kQueryState].text();
    if (state == held || !(held.isEmpty() || !(s.ExistingHasPrecedence || s.PrimaryConfirmed)))
        return;
    // As for a province, an unmatched state is either refused with a message or stored as it came
    // with InvalidSubdivision set; both ways stateRejected is set and the item isn't marked as
    // updated.
    if (!selectEntry(items, kQueryState, state)) {
        flags.stateRejected = true;
        if (reject) {
            showLookupMessage(QStringLiteral("State returned by callbook lookup is invalid: ") + state, kLookupTitle);
            Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook State returned by callbook lookup is invalid: ") + state);
        } else {
            items.Fieldbox[kQueryState].setText(state);
            result.InvalidSubdivision = true;
        }
        return;
    }
    // The selector's click handling is run explicitly and pending events are then processed, so
    // that whatever they do to the state item is finished before it is read below. Other handlers
    // can run during doEvents, so item texts read earlier may be out of date afterwards.
    items.Fieldcombo_Click(kQueryState);
    platform::forms::doEvents();
    // Only an item left empty is filled here; a text the click handling put there stays.
    if (items.Fieldbox[kQueryState].text().isEmpty())
        items.Fieldbox[kQueryState].setText(state);
    SetCallbookUpdateArray(kQueryState, true);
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
    const QString held = items.Fieldbox[kQueryCNTY].text();
    // The rule of the state, with SecondaryConfirmed as the confirmation that protects a held
    // county.
    if (county.isEmpty() || county == held || !(held.isEmpty() || !(s.ExistingHasPrecedence || s.SecondaryConfirmed)))
        return;
    // A county has meaning only within its state, so the item's state must equal the callbook's.
    // This is why applyState runs first: if it kept "TX" while the callbook says "OK", the
    // callbook's county is dropped here without a message to the user.
    if (items.Fieldbox[kQueryState].text() != upper) {
        Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook QSO State ") + items.Fieldbox[kQueryState].text() +
                         QStringLiteral("doesn't match Callbook State ") + upper);
        return;
    }
    // Fills an empty selector so that the county can be matched at all; if the secondary
    // subdivisions don't open, it stays empty.
    if (selectorCount(items, kQueryCNTY) == 0 && OpenSubdivisionSecondary(dxcc, upper))
        InitializeMainCountyCombo();
    // An unmatched county follows the same two ways: refused with a message, or stored as it came
    // with InvalidSubdivision set. Neither marks the item as updated.
    if (!selectEntry(items, kQueryCNTY, county)) {
        flags.countyRejected = true;
        if (reject) {
            showLookupMessage(QStringLiteral("County returned by callbook lookup doesn't match a known US county: ") + county,
                              kLookupTitle);
            Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook County returned by callbook lookup doesn't match a "
                                            "known US county ") +
                             county + QStringLiteral(" in state ") + upper);
        } else {
            items.Fieldbox[kQueryCNTY].setText(county);
            result.InvalidSubdivision = true;
        }
        return;
    }
    SetCallbookUpdateArray(kQueryCNTY, true);
    ReportCallbookQueryAction(held.isEmpty() ? QStringLiteral("CBA Callbook Query set county to ") + county
                                             : QStringLiteral("CBA Callbook Query changed county from ") + held +
                                                   QStringLiteral(" to ") + county);
}

// The callbook's latitude and longitude (the centre of its grid square when
// they lie outside it) written when the rules allow both.
void applyPosition(QSOItemPanels& items, const CallbookAccess::CallbookRecord& record) {
    const CBAQSOStatusRecord& s = CBAQSOStatus();
    LatLonModule::Location position = CallbookAccess::CBPosition(record.Latitude, record.Longitude);
    if (Common::GetDebug())
        Common::WriteErrorLog(QStringLiteral("CorvelModule.QueryCallbook, Lat = ") + LatLonModule::LatitudeString(position) +
                              QStringLiteral(", Lon = ") + LatLonModule::LongitudeString(position));
    const QString grid = record.Grid.trimmed().toUpper();
    // The grid outranks the coordinates. Both squares are compared as whole upper-case strings, so
    // a difference in any character replaces the position with the centre of the callbook's grid.
    // A blank grid leaves the coordinates as they are.
    if (!grid.isEmpty() && grid != DXGridModule::GetGridSquare(position).toUpper()) {
        // A grid that is no grid square gives no position at all.
        if (!DXGridModule::IsGridSquare(grid)) {
            Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook, invalid callbook grid ") + grid);
            return;
        }
        position = DXGridModule::GetGridCenterLocation(grid);
    }
    bool forceUpdate = false;
    if (!s.GridConfirmed) {
        const QString lat = items.Fieldbox[kQueryLat].text();
        const QString lon = items.Fieldbox[kQueryLon].text();
        // Lets a finer position replace a coarser one for the same place. The callbook's position
        // must have seconds in at least one coordinate, neither held text may contain the seconds
        // mark ("), and both coordinates must match. Latitude seconds of 15 with longitude seconds
        // of 0 are enough. A confirmed grid rules this out.
        forceUpdate = (position.Latitude.Seconds != 0 || position.Longitude.Seconds != 0) &&
                      !lat.contains(QLatin1Char('"')) && !lon.contains(QLatin1Char('"')) &&
                      LatLonModule::LatitudeMatch(ParseLatLonString(lat), position.Latitude) &&
                      LatLonModule::LongitudeMatch(ParseLatLonString(lon), position.Longitude);
    }
    Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook, ForceUpdate = ") + queryTrueFalse(forceUpdate));
    // forceUpdate lifts the precedence of existing data for this position only; the shared status
    // record is not changed, so the later items still follow it.
    const bool existingDataHasPrecedence = s.ExistingHasPrecedence && !forceUpdate;
    Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook, QSOGridConfirmed = ") + queryTrueFalse(s.GridConfirmed) +
                     QStringLiteral(", ExistingDataHasPrecedence = ") + queryTrueFalse(existingDataHasPrecedence));
    // Kept so that the latitude can be put back: the two coordinates must come from the same
    // source, and the longitude is tried only after the latitude has been written.
    const QString keptLat = items.Fieldbox[kQueryLat].text();
    if (!DXCCUpdateOrReplaceFieldSucceeded(kQueryLat, LatLonModule::LatitudeString(position), existingDataHasPrecedence))
        return;
    if (DXCCUpdateOrReplaceFieldSucceeded(kQueryLon, LatLonModule::LongitudeString(position), existingDataHasPrecedence)) {
        // The vector items depend on both coordinates, so they are updated only after both were
        // accepted.
        UpdateVectorFieldboxesFromLatLon();
    } else {
        // The longitude was refused, so the latitude gets its old text back and loses its update
        // mark. Otherwise the QSO would pair the callbook's latitude with its own longitude.
        items.Fieldbox[kQueryLat].setText(keptLat);
        SetCallbookUpdateArray(kQueryLat, false);
    }
}

// A CQ zone under its confirmation rule.
void applyCQZone(QSOItemPanels& items, const QString& zone) {
    const CBAQSOStatusRecord& s = CBAQSOStatus();
    const QString held = items.Fieldbox[kQueryCQZ].text();
    // The decision is made here because a confirmed CQ zone is protected even when existing data
    // has no precedence. The call then passes false for precedence, since nothing is left to
    // protect. The grid and the IOTA item are handled in the same way in applyRecord.
    if (!zone.isEmpty() && zone != held && (held.isEmpty() || !(s.ExistingHasPrecedence || s.CQConfirmed)))
        CallbookUpdateOrReplaceField(kQueryCQZ, zone, false);
}

// The accepted record applied: entity, subdivisions, personal items, grid
// and position, QTH, IOTA, QSL route and zones.
void applyRecord(QSOItemPanels& items, const CallbookAccess::CallbookRecord& record, qint16& dxcc, bool reject,
                 CallbookQueryResult& result) {
    // The order matters: the entity decides which subdivision is applied, the state may correct
    // the entity, and the location is read from the final entity and grid. Moving a later step
    // forward would make it work with values that are about to change.
    const CBAQSOStatusRecord& s = CBAQSOStatus();
    const bool ehp = s.ExistingHasPrecedence;
    QueryFlags flags;
    // A QSO without an entity takes the callbook's whatever the precedence, as there is nothing to
    // keep. dxcc then equals record.DXCCID, so the block that changes an entity is passed over.
    if (dxcc == 0 && record.DXCCID >= 1) {
        dxcc = record.DXCCID;
        selectEntity(items, dxcc);
        ReportCallbookQueryAction(QStringLiteral("CBA Callbook Query set DXCC entity to ") + selectorText(items, kQueryPrefix));
    }
    if (record.DXCCID >= 1 && record.DXCCID != dxcc && !ehp && !s.DXCCConfirmed) {
        const QString prefix = GetDXCCEntityPrefix(QString::number(record.DXCCID));
        // Reported before selectEntity runs, because the old prefix is read from the selector that
        // selectEntity changes.
        ReportCallbookQueryAction(QStringLiteral("CBA Callbook Query changed DXCC entity from ") +
                                  selectorText(items, kQueryPrefix) + QStringLiteral(" to ") + prefix);
        dxcc = record.DXCCID;
        selectEntity(items, dxcc);
    }
    // Worked out once, after the callbook's entity was applied. applyState can only move dxcc
    // among 6, 110 and 291, so the value still holds for applyCounty.
    const bool us = dxcc == 6 || dxcc == 110 || dxcc == 291;
    if (dxcc == 1)
        applyProvince(items, record, dxcc, reject, flags, result);
    if (us) {
        applyState(items, record, dxcc, reject, flags, result);
        applyCounty(items, record, dxcc, reject, flags, result);
    }

    CallbookUpdateOrReplaceField(kQueryName, record.FirstName, ehp);
    CallbookUpdateOrReplaceField(kQueryAddress, record.Address, ehp);
    CallbookUpdateOrReplaceField(kQueryQTH, record.QTH, ehp);
    CallbookUpdateOrReplaceField(kQueryEmail, record.Email, ehp);
    CallbookUpdateOrReplaceField(kQueryWeb, record.Web, ehp);

    const QString heldGrid = items.Fieldbox[kQueryGrid].text();
    // A held grid is replaced only without precedence and while it is unconfirmed; an equal one is
    // left alone, and the position with it.
    if (!record.Grid.isEmpty() && record.Grid != heldGrid && (heldGrid.isEmpty() || !(ehp || s.GridConfirmed))) {
        CallbookUpdateOrReplaceField(kQueryGrid, record.Grid, false);
        // The callbook's coordinates are used only when both are present and the grid item is
        // marked in the update array. In the other cases the vector items are worked out from the
        // grid, if there is one.
        if (!record.Latitude.trimmed().isEmpty() && !record.Longitude.trimmed().isEmpty() &&
            CallbookUpdateArray(kQueryGrid))
            applyPosition(items, record);
        else if (!items.Fieldbox[kQueryGrid].text().isEmpty())
            UpdateVectorFieldboxesFromGrid();
    }

    // The QTH's location for the entity (the still current US state, the
    // province), read with the grid the QSO now has.
    ParsedQTH parsed;
    // Read after the grid step, so it may be the callbook's grid or the one the QSO already had.
    const QString grid = items.Fieldbox[kQueryGrid].text();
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

    const QString heldIOTA = items.Fieldbox[kQueryIOTA].text();
    // IOTAConfirmed protects a held IOTA tag even when existing data has no precedence, as
    // GridConfirmed does for the grid.
    if (!record.IOTA.isEmpty() && record.IOTA != heldIOTA && (heldIOTA.isEmpty() || !(ehp || s.IOTAConfirmed)))
        CallbookUpdateOrReplaceField(kQueryIOTA, record.IOTA, false);
    CallbookUpdateOrReplaceField(kQueryQSLVia, record.QSLVia, ehp);
    // A valid location takes the place of the callbook's own zones. If it has no CQ zone,
    // applyCQZone does nothing with the empty text and the item stays as it is; record.CQ is used
    // only when there is no valid location.
    if (parsed.Valid) {
        if (!parsed.QTHSection.isEmpty())
            CallbookUpdateOrReplaceField(kQuerySection, parsed.QTHSection, ehp);
        applyCQZone(items, parsed.QTHCQ);
        if (!parsed.QTHITU.isEmpty()) {
            CallbookUpdateOrReplaceField(kQueryITUZ, parsed.QTHITU, ehp);
        } else {
            // A location without an ITU zone gets one from the state and grid the QSO now holds,
            // which may differ from the callbook's. An empty answer leaves the item alone.
            const QString zone = CallGridDatabaseModule::USStateGridToITUZone(dxcc, items.Fieldbox[kQueryState].text(),
                                                                              items.Fieldbox[kQueryGrid].text());
            if (!zone.isEmpty())
                CallbookUpdateOrReplaceField(kQueryITUZ, zone, ehp);
        }
        if (!parsed.QTHCont.isEmpty())
            CallbookUpdateOrReplaceField(kQueryCont, parsed.QTHCont, ehp);
    } else {
        applyCQZone(items, record.CQ);
        CallbookUpdateOrReplaceField(kQueryITUZ, record.ITU, ehp);
    }
}

// Only the personal items of the base callsign's record; the entity lookup
// result of the QSO's own callsign is kept.
void applyBaseCallsign(const QString& call, bool showFailures, CallbookQueryResult& result) {
    const QString base = Common::BaseCallsign(call).trimmed();
    const QString searchTitle = GetProgramName() + QStringLiteral(" callbook search");
    // The callsign is its own base, so a second lookup would only repeat the first; the query ends
    // as not found.
    if (base == call) {
        SetLastQueryCallbookNotFound(true);
        if (showFailures)
            showLookupMessage(call + QStringLiteral(" was not found"), searchTitle);
        return;
    }
    DDEClient& client = ddeClient();
    // Read before the second lookup and written back after each of its outcomes, so that an entity
    // found for the base callsign doesn't stay in the client.
    const QString keptPrefix = client.DXCCPrefix.text();
    const QString keptID = client.DXCCID.text();
    const CallbookAccess::CallbookRecord record = CallbookAccess::Lookup(base);
    const bool sameCall = record.Callsign.trimmed().toUpper() == base.toUpper();
    // Error 1101 is handled as "not found", and so is an answer without error that names another
    // callsign. Both set the not-found status; other errors are reported and logged but leave it
    // unset.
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
        // The entity, the subdivisions, the grid, the QTH and the zones are left alone, so Found
        // can be true while the QSO's location is unchanged.
        const bool ehp = CBAQSOStatus().ExistingHasPrecedence;
        CallbookUpdateOrReplaceField(kQueryName, record.FirstName, ehp);
        CallbookUpdateOrReplaceField(kQueryAddress, record.Address, ehp);
        CallbookUpdateOrReplaceField(kQueryEmail, record.Email, ehp);
        CallbookUpdateOrReplaceField(kQueryWeb, record.Web, ehp);
        result.Found = true;
    }
    client.DXCCPrefix.setText(keptPrefix);
    client.DXCCID.setText(keptID);
}

} // namespace

// Looks the callsign up, then takes one of three ways: a failure is reported, an accepted record
// goes to applyRecord, and anything else is tried with the base callsign. All three go on to the
// validity check of the subdivisions. ShowLookupFailures silences only the failure messages; those
// about a refused province, state or county depend on RejectInvalidSubdivisions.
CallbookQueryResult QueryCallbook(bool ShowLookupFailures, bool RejectInvalidSubdivisions) {
    CallbookQueryResult result;
    try {
        QSOItemPanels& items = qsoItemPanels();
        Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook, CBAQSOStatus.ExistingHasPrecedence = ") +
                         queryTrueFalse(CBAQSOStatus().ExistingHasPrecedence));
        // Cleared before the lookup, so a status left by an earlier query can't be taken for this
        // one's; only applyBaseCallsign sets it again.
        SetLastQueryCallbookNotFound(false);
        bool converts = false;
        const qint16 fromItem = queryBox(kQueryDXCCID).trimmed().toShort(&converts);
        // An empty item, a text that is no number or one outside qint16, such as "40000", counts
        // as entity 0, which lets applyRecord take the callbook's entity.
        qint16 dxcc = converts ? fromItem : 0;

        if (CallbookAccess::GetCallbookEnabled()) {
            const QString call = queryBox(kQueryCall).trimmed();
            Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook, theCall = ") + call);
            // Without a callsign the default result is returned at once, and the validity items
            // keep their values. With the callbook switched off, the check below still runs.
            if (call.isEmpty())
                return result;
            const CallbookAccess::CallbookRecord record = CallbookAccess::Lookup(call);
            // The record must name the callsign asked for. Maritime and aeronautical QSOs are not
            // accepted even then, so they go to applyBaseCallsign, which writes no location.
            const bool accepted = record.ErrorNumber == 0 && record.Callsign.trimmed().toUpper() == call.toUpper() &&
                                  !MaritimeQSO(call) && !AeronauticalQSO(call);
            if (record.ErrorNumber != 0 && record.ErrorNumber != 1101) {
                if (ShowLookupFailures)
                    showLookupMessage(QStringLiteral("Callbook error when looking up ") + call + QStringLiteral(" : ") +
                                          record.ErrorText,
                                      GetProgramName());
                Common::DebugLog(QStringLiteral("CorvelModule.QueryCallbook failure when looking up ") + call +
                                 QStringLiteral(" : ") + record.ErrorText);
            } else if (!accepted) {
                applyBaseCallsign(call, ShowLookupFailures, result);
            } else {
                result.Found = true;
                applyRecord(items, record, dxcc, RejectInvalidSubdivisions, result);
            }
        }

        // The subdivisions' validity for the entity the QSO now has.
        const QString invalid =
            CheckSubdivisionInvalidity(dxcc, qsoItemPanels().Fieldbox[kQueryState].text(), qsoItemPanels().Fieldbox[kQueryCNTY].text());
        // The first character answers for the primary subdivision and the second for the
        // secondary. left and mid return an empty text when the string is too short, which clears
        // the item.
        qsoItemPanels().Fieldbox[kQueryPrimaryInvalid].setText(invalid.left(1));
        qsoItemPanels().Fieldbox[kQuerySecondaryInvalid].setText(invalid.mid(1, 1));
        qsoCommands().ShowFieldboxSubdivisionErrors();
        return result;
    } catch (const std::exception& e) {
        // A std::exception from any step ends here. Items written before it keep their new values,
        // but Found is set back to false even if a record had been accepted.
        Common::ReportError(e, QStringLiteral("CorvelModule.QueryCallbook"));
        result.Found = false;
        return result;
    }
}

} // namespace CorvelModule
