// The record import's QTH parse, callbook completion, grid and position
// reconciliation, and the fixed values of Alaska, Hawaii and the USA.
#include "adif/import/ImportCallbookLink.h"
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "adif/import/RecordSteps.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/locations/Geography.h"
#include "reference/locations/QTHDefinitions.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

namespace ADIF::RecordSteps {

namespace {


// Limits text to the declared field width of the item. A width of zero or less means no limit, and
// the text comes back whole.
QString cut(const QString& text, int item) {
    const qint16 width = CorvelModule::FieldWidth(static_cast<qint16>(item));
    return width > 0 ? text.left(width) : text;
}

// A position counts only as a pair: one unreadable angle spoils both.
bool validAngles(const LatLonModule::Location& where) {
    return LatLonModule::IsReadable(where.Latitude) && LatLonModule::IsReadable(where.Longitude);
}

// Parses the LAT and LON texts without asking whether the record gave them, so callers test both
// flags first.
LatLonModule::Location parsedPosition(QSORecord& rec) {
    return {CorvelModule::ParseLatLonString(Imported(rec, Item::LAT)), CorvelModule::ParseLatLonString(Imported(rec, Item::LON))};
}

// LAT and LON of the record take the texts of the grid's centre.
void positionFromGrid(QSORecord& rec, const QString& grid) {
    // Only the record is changed here. The row gets LAT and LON at the end of CompleteLocation,
    // once the choice between the sources is settled.
    const LatLonModule::Location centre = DXGridModule::GetGridCenterLocation(grid);
    // ImportField replaces and gives both.
    rec.import().ImportedFieldValid[Item::LAT] = false;
    rec.import().ImportedFieldValid[Item::LON] = false;
    ImportField(rec, Item::LAT, LatLonModule::LatitudeString(centre));
    ImportField(rec, Item::LON, LatLonModule::LongitudeString(centre));
}

// Offers the descriptive items of a callbook entry to the record and the row. Grid, latitude and
// longitude are left out on purpose of this table, because CompleteLocation must first weigh them
// against what the record brought. The State item takes the entry's province for entity 1 and its
// state for the others.
void completeFromCallbook(QSORecord& rec, dao::Recordset& rs, const ImportCallbookLink::Entry& e, qint16 entity) {
    const struct {
        int item;
        QString text;
    } items[] = {{Item::Name, e.Name},
                 {Item::ADDRESS, e.Address},
                 {Item::QTH, e.QTH},
                 {Item::CNTY, e.County},
                 {Item::State, entity == 1 ? e.Province : e.State},
                 {Item::IOTA, e.IOTA},
                 {Item::QSL_Via, e.QSLVia},
                 {Item::EMAIL, e.Email},
                 {Item::WEB, e.Web}};
    // Empty texts are passed on too; what becomes of them is left to InitializeImportedField.
    for (const auto& i : items)
        InitializeImportedField(rec, rs, i.item, i.text);
}

// The callbook entry of the record's callsign, or of its base callsign for
// name, address, e-mail and web page; true when the own entry was applied.
bool callbookCompletion(QSORecord& rec, dao::Recordset& rs, qint16 entity, bool fromFile, ImportCallbookLink::Entry& entry) {
    ImportCallbookLink& callbook = Link<ImportCallbookLink>::current();
    const QString call = Imported(rec, Item::Call);
    Common::DebugLog(QStringLiteral("ADIF.ImportRecord initiating callbook lookup"));
    // The entry is filled whatever the outcome, so the caller may use it only after a true result.
    entry = callbook.Lookup(call);
    callbook.PaceLookups();
    const bool matches = entry.Callsign.trimmed().toUpper() == call.toUpper();
    const qint16 e = entry.ErrorNumber;
    // The base callsign is tried when the lookup ends with 1101, or ends without error but answers
    // for another callsign. Other errors skip this block and are dealt with below.
    if (e == 1101 || (e == 0 && !matches)) {
        const QString base = Common::BaseCallsign(call).trimmed();
        // When the callsign is its own base, a second lookup could bring nothing new.
        if (base != call) {
            const ImportCallbookLink::Entry b = callbook.Lookup(base);
            callbook.PaceLookups();
            // Just the four personal items are taken from the base entry. Its QTH, county, state
            // and grid are not, and the result stays false, so CompleteLocation does not take the
            // home position for that of this QSO.
            if (b.ErrorNumber == 0 && b.Callsign.trimmed().toUpper() == base.toUpper()) {
                InitializeImportedField(rec, rs, Item::Name, b.Name);
                InitializeImportedField(rec, rs, Item::ADDRESS, b.Address);
                InitializeImportedField(rec, rs, Item::EMAIL, b.Email);
                InitializeImportedField(rec, rs, Item::WEB, b.Web);
            } else if (b.ErrorNumber != 0 && b.ErrorNumber != 1101) {
                // Another 1101 for the base callsign passes in silence, as does an answer for a
                // different callsign; other errors are reported.
                ImportReport(QStringLiteral("Callbook error for ") + base + QStringLiteral(": ") + b.ErrorText, fromFile);
            }
        }
        return false;
    }
    // A negative error number does not stand in the way as long as the callsign matches. Without a
    // match it leads to a plain false with no report.
    if (e <= 0 && matches) {
        completeFromCallbook(rec, rs, entry, entity);
        Common::DebugLog(QStringLiteral("ADIF.ImportRecord callbook lookup complete"));
        return true;
    }
    if (e > 0)
        ImportReport(QStringLiteral("Callbook error for ") + call + QStringLiteral(": ") + entry.ErrorText, fromFile);
    return false;
}

} // namespace

// Splits the given QTH text into town, section, grid, state or province, and continent. The parsed
// QTH replaces the record's QTH, while the other parts fill only items the record lacks. The
// RecoverStateProvince option holds back file imports alone; other imports are parsed whenever the
// text is given.
void ParseQTHText(QSORecord& rec, ImportContext& /*ctx*/, dao::Recordset& rs, qint16 entity, bool fromFile, const ImportOptions& options) {
    const RecordSlot& qth = rec.import().ImportedRecoveredState;
    if (!qth.given || (fromFile && !options.RecoverStateProvince))
        return;
    const CorvelModule::ParsedQTH p = CorvelModule::ParseQTH(qth.text, entity, Imported(rec, Item::GRIDSQUARE));
    if (!p.Valid)
        return;
    Imported(rec, Item::QTH) = p.QTHText.left(1024);
    WriteRowItem(rs, Item::QTH, Imported(rec, Item::QTH));
    // A section found in the text comes first; otherwise one is derived from entity, state, county
    // and grid. This runs before the grid and state are filled below, so the derivation works from
    // the items the record held on entry.
    if (Options::MaintainARRLSectionCheck() && !ItemGiven(rec, Item::ARRL_SECT)) {
        const QString section = !p.QTHSection.isEmpty()
                                    ? p.QTHSection.left(6)
                                    : CorvelModule::GetARRLSection(entity, Imported(rec, Item::State), Imported(rec, Item::CNTY),
                                                                   Imported(rec, Item::GRIDSQUARE), true);
        if (!section.isEmpty())
            SetItem(rec, rs, Item::ARRL_SECT, section);
    }
    if (!p.QTHGrid.isEmpty() && !ItemGiven(rec, Item::GRIDSQUARE))
        SetItem(rec, rs, Item::GRIDSQUARE, p.QTHGrid.left(8));
    // A parsed state shuts out the province, even when the record already has a State and nothing
    // is written. A province is cut to two characters, so "ONT" would be stored as "ON".
    if (!p.QTHState.isEmpty()) {
        if (!ItemGiven(rec, Item::State))
            SetItem(rec, rs, Item::State, p.QTHState.left(32));
    } else if (!p.QTHProvince.isEmpty() && !ItemGiven(rec, Item::State)) {
        SetItem(rec, rs, Item::State, p.QTHProvince.left(2));
    }
    if (!p.QTHCont.isEmpty() && !ItemGiven(rec, Item::CONT))
        SetItem(rec, rs, Item::CONT, p.QTHCont.left(2));
}

// Settles grid and position from up to two sources, the record and the callbook, and makes them
// agree. True means that the callbook supplied the location, that the position was moved to match
// the grid, or that the grid was derived from the position. A position merely worked out from the
// record's own grid does not count as altered.
bool CompleteLocation(QSORecord& rec, ImportContext& /*ctx*/, dao::Recordset& rs, qint16 entity, bool fromFile, const ImportOptions& options,
                      int& step) {
    QSORecord& r = rec;
    ImportCallbookLink& callbook = Link<ImportCallbookLink>::current();
    bool altered = false;
    bool applied = false;
    ImportCallbookLink::Entry entry;
    // Stays false when only the base callsign's entry was found, which keeps the entry's location
    // out of everything below.
    if (options.ImportQueryCallbook && callbook.Enabled())
        applied = callbookCompletion(rec, rs, entity, fromFile, entry);

    // Written through the caller's reference between the callbook stage and the grid stage, so the
    // value is there for the caller even if something below throws.
    step = 265;
    // With preference 1 an applied callbook entry outranks the record's own location. With another
    // value it only fills in when the record has no usable location.
    const bool preferCallbook = callbook.LocationPreference() == 1;
    // The rest turns on two texts: validated is a grid that passed IsGridSquare, and positionGrid
    // is the grid in which the latitude and longitude lie. Empty means that the source gave
    // nothing usable.
    QString validated;
    QString positionGrid;
    auto gridOf = [](const LatLonModule::Location& where) {
        // A result longer than six characters is taken as no grid at all, so the position then
        // counts as unusable.
        const QString g = DXGridModule::GetGridSquare(where);
        return g.size() > 6 ? QString() : g;
    };
    // Read afresh at each call, because the steps below set and clear these flags.
    auto bothGiven = [&] { return r.import().ImportedFieldValid[Item::LAT] && r.import().ImportedFieldValid[Item::LON]; };

    // An unusable grid is only reported here and its flag stays set. Whether it is marked absent
    // is decided further down, when it is known that no other source helped.
    if (r.import().ImportedFieldValid[Item::GRIDSQUARE]) {
        if (DXGridModule::IsGridSquare(Imported(rec, Item::GRIDSQUARE)))
            validated = Imported(rec, Item::GRIDSQUARE);
        else
            ImportReport(QStringLiteral("ignoring invalid grid square ") + Imported(rec, Item::GRIDSQUARE) +
                             QStringLiteral(" specified in QSO: ") + r.import().ImportedRecordText,
                         fromFile);
    }
    // The record's own position is read unless a preferred callbook entry was applied. When the
    // record lacks a full position, its valid grid supplies one.
    if (!preferCallbook || !applied) {
        if (bothGiven()) {
            const LatLonModule::Location where = parsedPosition(rec);
            if (!validAngles(where))
                ImportReport(QStringLiteral("ignoring invalid latitude and longitude specified in QSO: ") + r.import().ImportedRecordText,
                             fromFile);
            else
                positionGrid = gridOf(where);
        } else if (!validated.isEmpty()) {
            positionFromGrid(rec, validated);
        }
    }
    // The callbook is used when it is preferred, or when the record yielded neither a valid grid
    // nor a usable position. A record with just a good position therefore keeps it when the
    // callbook is not preferred.
    if (applied && (preferCallbook || (validated.isEmpty() && positionGrid.isEmpty()))) {
        if (!entry.Grid.isEmpty()) {
            if (DXGridModule::IsGridSquare(entry.Grid)) {
                validated = entry.Grid;
                SetRecordItem(rec, Item::GRIDSQUARE, validated);
                altered = true;
            } else {
                ImportReport(QStringLiteral("ignoring invalid grid square ") + entry.Grid +
                                 QStringLiteral(" specified in Callbook entry: ") + r.import().ImportedRecordText,
                             fromFile);
            }
        }
        // A position needs both texts. Without them the centre of the validated grid is used, and
        // that grid may be the callbook's or, if the entry had no valid one, the record's.
        if (!entry.Latitude.isEmpty() && !entry.Longitude.isEmpty()) {
            const LatLonModule::Location where = callbook.Position(entry.Latitude, entry.Longitude);
            SetRecordItem(rec, Item::LAT, cut(LatLonModule::LatitudeString(where), Item::LAT));
            SetRecordItem(rec, Item::LON, cut(LatLonModule::LongitudeString(where), Item::LON));
            positionGrid = gridOf(where);
            altered = true;
        } else if (!validated.isEmpty()) {
            SetRecordItem(rec, Item::GRIDSQUARE, validated);
            altered = true;
            positionFromGrid(rec, validated);
        }
    }
    // The preferred callbook entry had neither grid nor position, or none was applied. The
    // record's latitude and longitude, passed over above when an entry was applied, get their turn
    // here.
    if (validated.isEmpty() && positionGrid.isEmpty() && preferCallbook) {
        if (r.import().ImportedFieldValid[Item::GRIDSQUARE] && DXGridModule::IsGridSquare(Imported(rec, Item::GRIDSQUARE)))
            validated = Imported(rec, Item::GRIDSQUARE);
        if (bothGiven() && validAngles(parsedPosition(rec)))
            positionGrid = gridOf(parsedPosition(rec));
        else if (!validated.isEmpty())
            positionFromGrid(rec, validated);
    }
    if (!validated.isEmpty() && !positionGrid.isEmpty()) {
        // An 8-character grid is compared on its 6-character subsquare, so a
        // precise position inside it is kept.
        const qsizetype n = std::min<qsizetype>(validated.size(), 6);
        // On a mismatch the grid wins and the position moves to its centre. Only as many
        // characters as the grid has are compared: grid "FN31" and a position in "FN31pr" agree on
        // four, so the position stays, while "FN31pq" against "FN31pr" differs and moves it.
        if (positionGrid.left(n).toUpper() != validated.left(n).toUpper()) {
            positionFromGrid(rec, validated);
            altered = true;
            ImportReport(QStringLiteral("latitude and longitude changed to ") + Imported(rec, Item::LAT) + QLatin1Char(' ') +
                             Imported(rec, Item::LON) + QStringLiteral(" to match grid square: ") + r.import().ImportedRecordText,
                         fromFile);
        }
    } else if (validated.isEmpty() && !positionGrid.isEmpty()) {
        // Only a position is known, so its grid, of at most six characters, becomes the record's
        // grid and replaces an invalid one.
        SetRecordItem(rec, Item::GRIDSQUARE, positionGrid);
        altered = true;
    } else if (validated.isEmpty() && positionGrid.isEmpty()) {
        // Reported, and absent for what follows; the row keeps the texts
        // the record brought.
        if (r.import().ImportedFieldValid[Item::GRIDSQUARE]) {
            r.import().ImportedFieldValid[Item::GRIDSQUARE] = false;
            IllegalRecord(rec, QStringLiteral("Invalid gridsquare ") + Imported(rec, Item::GRIDSQUARE), fromFile);
        }
        // Reached with a full pair only if the angles were unreadable or gave no usable grid.
        if (bothGiven()) {
            r.import().ImportedFieldValid[Item::LAT] = false;
            r.import().ImportedFieldValid[Item::LON] = false;
            IllegalRecord(rec, QStringLiteral("Invalid lat/lon ") + Imported(rec, Item::LAT) + QStringLiteral(" / ") + Imported(rec, Item::LON),
                          fromFile);
        }
    }
    // The row is written once, after every source has had its say, and cut to the field widths.
    // Items marked absent just above are skipped.
    if (r.import().ImportedFieldValid[Item::GRIDSQUARE])
        WriteRowItem(rs, Item::GRIDSQUARE, cut(Imported(rec, Item::GRIDSQUARE), Item::GRIDSQUARE));
    if (bothGiven()) {
        WriteRowItem(rs, Item::LAT, cut(Imported(rec, Item::LAT), Item::LAT));
        WriteRowItem(rs, Item::LON, cut(Imported(rec, Item::LON), Item::LON));
    }
    return altered;
}

// Forces the items that the entity alone determines, over anything the record brought. Without a
// DXCC number nothing is touched.
void FixUSEntities(QSORecord& rec, ImportContext& /*ctx*/, dao::Recordset& rs) {
    if (!ItemGiven(rec, Item::DXCCID))
        return;
    const qint16 entity = LeadingNumber(Imported(rec, Item::DXCCID));
    auto set = [&](int item, const QString& text) {
        // The flag is cleared first so that ImportField replaces a value the record already has.
        rec.import().ImportedFieldValid[item] = false;
        ImportField(rec, item, text);
        WriteRowItem(rs, item, text);
    };
    // A zone given outside the allowed ones is cleared (compared as text).
    auto keepOnly = [&](int item, std::initializer_list<const char*> allowed) {
        if (!ItemGiven(rec, item))
            return;
        for (const char* a : allowed)
            if (Imported(rec, item) == QLatin1String(a))
                return;
        // No listed text matched. For example "3" passes for the USA, while "03" or "14" is
        // cleared.
        ClearItem(rec, rs, item);
    };
    switch (entity) {
    // Alaska has one CQ zone but two ITU zones, so the CQ zone is set and the ITU zone only
    // checked.
    case 6:
        set(Item::State, QStringLiteral("AK"));
        set(Item::DXCCPrefix, QStringLiteral("KL7"));
        set(Item::CONT, QStringLiteral("NA"));
        set(Item::CQZ, QStringLiteral("1"));
        keepOnly(Item::ITUZ, {"1", "2"});
        break;
    // In Hawaii both zones are fixed, so nothing needs checking.
    case 110:
        set(Item::State, QStringLiteral("HI"));
        set(Item::DXCCPrefix, QStringLiteral("KH6"));
        set(Item::CONT, QStringLiteral("OC"));
        set(Item::CQZ, QStringLiteral("31"));
        set(Item::ITUZ, QStringLiteral("61"));
        break;
    case 291:
        set(Item::DXCCPrefix, QStringLiteral("K"));
        set(Item::CONT, QStringLiteral("NA"));
        // The mainland spans several zones and many states. The zones are therefore only checked
        // against the possible ones, and State is left as it is.
        keepOnly(Item::CQZ, {"3", "4", "5"});
        keepOnly(Item::ITUZ, {"6", "7", "8"});
        break;
    default:
        break;
    }
}

} // namespace ADIF::RecordSteps
