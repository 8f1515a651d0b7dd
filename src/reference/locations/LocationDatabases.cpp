/*
 * Looks up call signs, Russian districts, parks and summits in four reference databases, and maps
 * state, grid and district codes to entity numbers and ITU zones. Each database keeps its handles,
 * pathname and open flag in one object shared by its functions. Opening sets the flag last,
 * lookups test it first and give a default result when it is false, and closing clears it before
 * releasing the recordsets and then the database. A lookup moves the current record of a shared
 * recordset, so its seek and the field reads after it belong together. Database errors are caught
 * here and mostly logged or reported, not passed on.
 */
#include "reference/locations/LocationDatabases.h"

#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/Geography.h"
#include "reference/RefDbHelpers.h"
#include "common/TextHelpers.h"

#include <QSet>

#include <cmath>

namespace {

using refdb::closeQuietly;
using refdb::describe;
using refdb::text;

} // namespace

// ---------------------------------------------------------------------------
namespace CallGridDatabaseModule {

namespace {

// The US call-grid database, open or not.
struct CallGridDatabaseState {
    dao::Database db;
    // The first two are required for the database to count as open; settings may stay closed even
    // then.
    dao::Recordset callGrid, info, settings;
    // Set just after callGrid and info have both opened, so the queries can rely on those two
    // recordsets.
    bool opened = false;
    QString pathname;
};

CallGridDatabaseState callGridDatabase;

} // namespace

QString GetUSAPFilename() { return QStringLiteral("USAP.mdb"); }

void OpenCallGridDatabase(const QString& folder) {
    Common::DebugLog(QStringLiteral("CallGridDatabasemodule.OpenCallGridDatabase"));
    // Cleared before anything is tried, so each early return below leaves the database marked as
    // not open.
    callGridDatabase.opened = false;
    try {
        // Stored before the file is looked for, so GetPathname also names a file that turned out
        // to be missing.
        callGridDatabase.pathname = platform::sys::joinPath(folder, GetUSAPFilename());
        Common::DebugLog(QStringLiteral("   pathname = ") + callGridDatabase.pathname);
        if (!platform::sys::fileExists(callGridDatabase.pathname)) {
            Common::DebugLog(QStringLiteral("   file does not exist"));
        } else {
            Common::DebugLog(QStringLiteral("   opening database"));
            try {
                // Failing to open the file or one of the two required tables is shown to the
                // operator in a message box. A missing file is merely logged.
                callGridDatabase.db = refdb::openReference(callGridDatabase.pathname);
            } catch (const std::exception& e) {
                platform::Dialogs::current().msgBox(QStringLiteral("unable to open the USAP Database: ") + describe(e));
                Common::DebugLog(QStringLiteral("   error when opening: ") + describe(e));
                return;
            }
            auto openTable = [](const QString& table, const QString& index, dao::Recordset& rs) {
                try {
                    rs = callGridDatabase.db.openRecordset(table, dao::RecordsetType::Table, true);
                } catch (const std::exception& e) {
                    platform::Dialogs::current().msgBox(QStringLiteral("unable to open the USAP Database table ") +
                                                        table + QStringLiteral(": ") + describe(e));
                    Common::DebugLog(QStringLiteral("   error when opening the USAP Database table ") + table +
                                     QStringLiteral(": ") + describe(e));
                    return false;
                }
                // A table whose index cannot be selected still counts as opened. Both query
                // functions keep their seek inside a try block, so an error raised there ends as
                // an entry not found.
                try {
                    rs.setIndex(index);
                } catch (const std::exception&) {
                }
                return true;
            };
            // The second table is not tried when the first fails. Either failure releases the call
            // table and then the database, and leaves the opened flag false.
            if (!openTable(QStringLiteral("CallGrid"), QStringLiteral("CallIndex"), callGridDatabase.callGrid) ||
                !openTable(QStringLiteral("Info"), QStringLiteral("InfoIndex"), callGridDatabase.info)) {
                closeQuietly(callGridDatabase.callGrid);
                closeQuietly(callGridDatabase.db);
                return;
            }
            // The Settings table is optional: without it lookups still work, and GetLastUpdate
            // finds the recordset closed and returns an empty text.
            try {
                callGridDatabase.settings =
                    callGridDatabase.db.openRecordset(QStringLiteral("Settings"), dao::RecordsetType::Table, true);
            } catch (const std::exception&) {
            }
            Common::DebugLog(QStringLiteral("   recordsets open"));
            callGridDatabase.opened = true;
        }
        Common::DebugLog(QStringLiteral("CallGridDatabasemodule.OpenCallGridDatabase: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallGridDatabasemodule.OpenCallGridDatabase"));
        callGridDatabase.opened = false;
    }
}

void CloseCallGridDatabase() {
    if (!callGridDatabase.opened)
        return;
    // The flag goes first, so a query made from here on returns its default and does not touch a
    // recordset being released. The pathname is kept.
    callGridDatabase.opened = false;
    closeQuietly(callGridDatabase.settings);
    closeQuietly(callGridDatabase.callGrid);
    closeQuietly(callGridDatabase.info);
    closeQuietly(callGridDatabase.db);
}

void ResetCallGridDatabaseState() {
    // Unlike CloseCallGridDatabase this does not depend on the flag, and the fresh state assigned
    // afterwards also forgets the pathname.
    for (dao::Recordset* rs : {&callGridDatabase.settings, &callGridDatabase.callGrid, &callGridDatabase.info})
        closeQuietly(*rs);
    closeQuietly(callGridDatabase.db);
    callGridDatabase = CallGridDatabaseState{};
}

bool Opened() { return callGridDatabase.opened; }
QString GetPathname() { return callGridDatabase.pathname; }

QString GetLastUpdate() {
    Common::DebugLog(QStringLiteral("CallGridDatabasemodule.GetLastUpdate, Open = ") +
                     Common::TrueFalseText(callGridDatabase.opened));
    if (!callGridDatabase.opened)
        return QString();
    try {
        // The opened flag does not vouch for this recordset, so it is checked by itself. The rows
        // are then walked from the first, as no index was set for a seek by name.
        if (callGridDatabase.settings.isOpen() && callGridDatabase.settings.recordCount() > 0) {
            callGridDatabase.settings.moveFirst();
            while (!callGridDatabase.settings.eof()) {
                if (text(callGridDatabase.settings, QStringLiteral("Name")) == QLatin1String("LastUpdate")) {
                    const dao::Value value = callGridDatabase.settings.value(QStringLiteral("Value"));
                    // A Null value is raised as an error and caught below, so the caller gets an
                    // empty text, the same as when the row is absent.
                    if (value.isNull())
                        throw refdb::nullError();
                    const QString v = value.toString();
                    Common::DebugLog(QStringLiteral("CallGridDatabasemodule.GetLastUpdate: LastUpdate = ") + v);
                    return v;
                }
                // Pending events are handled between rows, so the scan does not hold up the user
                // interface.
                platform::forms::doEvents();
                callGridDatabase.settings.moveNext();
            }
        }
        Common::DebugLog(QStringLiteral("CallGridDatabasemodule.GetLastUpdate: LastUpdate setting not found"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallGridDatabasemodule.GetLastUpdate"));
    }
    return QString();
}

CallGridEntry QueryCallGridDB(const QString& theCall) {
    CallGridEntry entry;
    if (!callGridDatabase.opened)
        return entry;
    try {
        // Finds the row through the index chosen at opening. A failing seek is treated like a call
        // that is not listed, without a report.
        callGridDatabase.callGrid.seek(QStringLiteral("="), dao::Value(theCall));
        if (callGridDatabase.callGrid.noMatch())
            return entry;
    } catch (const std::exception&) {
        return entry;
    }
    // Grid and State are read in separate try blocks, so a failure in one column leaves that field
    // at its default and the other still usable.
    try {
        entry.Grid = text(callGridDatabase.callGrid, QStringLiteral("Grid"));
    } catch (const std::exception&) {
    }
    try {
        entry.State = text(callGridDatabase.callGrid, QStringLiteral("State"));
    } catch (const std::exception&) {
    }
    const QString s = entry.State;
    // For these armed forces codes the grid and state are filled in but Found stays false, so
    // callers must test Found and not whether the fields are empty. StateToEntity answers the same
    // codes with -1.
    if (s == QLatin1String("AA") || s == QLatin1String("AE") || s == QLatin1String("AP"))
        return entry;
    // The District of Columbia is handed out as Maryland, so a caller does not see "DC" from this
    // function.
    if (s == QLatin1String("DC"))
        entry.State = QStringLiteral("MD");
    entry.Found = true;
    return entry;
}

CallGridInfo QueryCallGridInfo(const QString& state) {
    CallGridInfo r;
    if (!callGridDatabase.opened)
        return r;
    try {
        callGridDatabase.info.seek(QStringLiteral("="), dao::Value(state));
        if (callGridDatabase.info.noMatch())
            return r;
        // Every field read must hold a value: a Null one fails the query.
        const auto value = [](const char* field) {
            const dao::Value v = callGridDatabase.info.value(QLatin1String(field));
            if (v.isNull())
                throw refdb::nullError();
            return v;
        };
        // Set before the fields are read and taken back in the handler. After a failure the fields
        // read so far keep their values, so Found alone tells whether the record is complete.
        r.Found = true;
        r.STATE = value("STATE").toString();
        r.DXCC = value("DXCC").toString();
        r.LOCATION = value("LOCATION").toString();
        r.CONT = value("CONT").toString();
        r.CQ = value("CQ").toString();
        r.ITU = value("ITU").toString();
        r.IOTA = value("IOTA").toString();
        r.TIME = value("TIME").toDouble();
        r.SEARCH = value("SEARCH").toString();
        r.MAP = value("MAP").toString();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallGridDatabasemodule.QueryCallGridInfo"));
        r.Found = false;
    }
    return r;
}

bool AppropriateEntity(qint16 entity) {
    // Entity numbers as a set, built on the first call and kept. Each number that StateToEntity
    // can return as an entity is among them.
    static const QSet<int> covered{6, 9, 20, 103, 110, 123, 134, 138, 166, 174, 197, 202, 285, 291, 297};
    return covered.contains(entity);
}

qint16 StateToEntity(const QString& state) {
    // Built once, on the first call. It includes DC, which therefore yields 291 like the states
    // around it.
    static const QSet<QString> contiguous = [] {
        QSet<QString> s;
        for (const char* code :
             {"AL", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "ID", "IL", "IN", "IA", "KS", "KY", "LA", "ME",
              "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK",
              "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "DC"})
            s.insert(QString::fromLatin1(code));
        return s;
    }();
    // Upper case makes the comparison independent of how the state was typed. The result is an
    // entity number, -1 for an armed forces code, which names no single entity, or 0 for a text
    // that is not a known code.
    const QString s = state.toUpper();
    if (contiguous.contains(s))
        return 291;
    if (s == QLatin1String("AK"))
        return 6;
    if (s == QLatin1String("HI"))
        return 110;
    if (s == QLatin1String("PR"))
        return 202;
    if (s == QLatin1String("MP"))
        return 166;
    if (s == QLatin1String("GU"))
        return 103;
    if (s == QLatin1String("AS"))
        return 9;
    if (s == QLatin1String("VI"))
        return 285;
    if (s == QLatin1String("AA") || s == QLatin1String("AE") || s == QLatin1String("AP"))
        return -1;
    return 0;
}

namespace {

// The states that an ITU zone boundary crosses: the squares that lie in
// another zone than the rest of the state, that zone, and the state's own.
struct StateZoneSplit {
    const char* state;
    // Four-character squares parted by single blanks, since usZoneOf splits the text at each
    // blank.
    const char* squares;
    const char* listedZone;
    const char* otherZone;
};

// Each state has at most one row, and the first match decides. For AR, square EM55 gives "8" and a
// square not listed gives "7". A state without a row gets no zone from this table.
constexpr StateZoneSplit kStateZoneSplits[] = {
    {"AR", "EM55 EM56", "8", "7"},
    {"AZ", "DM51 DM52 DM53 DM54 DM55 DM56", "7", "6"},
    {"IL", "EM47 EM48 EM49 EN40 EN41 EN42", "7", "8"},
    {"LA", "EL58 EL59 EM50 EM51", "8", "7"},
    {"MI", "EN46", "7", "8"},
    {"MN", "EN57 EN58", "8", "7"},
    {"MO", "EM55 EM56 EM57", "8", "7"},
    {"MS", "EM40 EM41 EM42 EM43 EM44", "7", "8"},
    {"MT", "DN55 DN56 DN57 DN58 DN64 DN65 DN66 DN67 DN68 DN74 DN75 DN76 DN77 DN78", "7", "6"},
    {"TN", "EM44 EM45", "7", "8"},
    {"UT", "DM56 DM57 DM58 DM59 DN50 DN51", "7", "6"},
    {"WI", "EN34 EN35 EN36 EN42 EN43 EN44 EN45 EN46 EN47", "7", "8"},
};

QString usZoneOf(qint16 dxccId, const QString& state, const QString& square) {
    if (dxccId == 6) {
        // These two squares must be tested before the field: they start with BO and BP and would
        // otherwise get zone 1. They yield an empty text, meaning that the grid alone does not
        // settle the zone.
        if (square == QLatin1String("BO99") || square == QLatin1String("BP90"))
            return QString();
        const QString field = square.left(2);
        return field == QLatin1String("CO") || field == QLatin1String("CP") ? QStringLiteral("2")
                                                                            : QStringLiteral("1");
    }
    // The table applies to entity 291 alone; entity 6 was answered above, and other entities give
    // an empty text.
    if (dxccId != 291)
        return QString();
    for (const StateZoneSplit& row : kStateZoneSplits) {
        if (state != QLatin1String(row.state))
            continue;
        // Once the state matches, the square always gets an answer: the listed zone when it is in
        // the row, the other one when it is not. Whether the square touches the state at all is
        // not checked.
        const QStringList listed = QString::fromLatin1(row.squares).split(QLatin1Char(' '));
        return QString::fromLatin1(listed.contains(square) ? row.listedZone : row.otherZone);
    }
    return QString();
}

} // namespace

QString USStateGridToITUZone(qint16 dxccId, const QString& state, const QString& grid) {
    try {
        Common::DebugLog(QStringLiteral("CallGridDatabaseModule.USStateGridToITUZone DXCC = ") +
                         QString::number(dxccId) + QStringLiteral(", State ") + state + QStringLiteral(", Grid = ") +
                         grid);
        // Checked before the text is cut, so the four characters passed on are a whole square. A
        // longer locator is reduced to it: "EM55ab" in AR is looked up as "EM55" and gives "8".
        if (!DXGridModule::IsGridSquare(grid))
            return QString();
        const QString zone = usZoneOf(dxccId, state, grid.left(4));
        Common::DebugLog(QStringLiteral("CallGridDatabaseModule.USStateGridToITUZone result = ") + zone);
        return zone;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallGridDatabaseModule.USStateGridToITUZone"));
        return QString();
    }
}

} // namespace CallGridDatabaseModule

// ---------------------------------------------------------------------------
namespace RDADatabaseModule {

namespace {

// The RDA district database, open or not.
struct RDADatabaseState {
    dao::Database db;
    // Callsigns and oblasts are searched by primary key; settings is read for the version while
    // opening.
    dao::Recordset callsigns, oblasts, settings;
    // True just when all three recordsets opened and the version row, if there is one, could be
    // read.
    bool open = false;
    QString pathname, version;
};

RDADatabaseState rdaDatabase;

double isoDate(const char* text) {
    double d = 0;
    platform::ole::parse(QString::fromLatin1(text), d);
    return d;
}

// Reads a date text by way of the operator's locale, ignoring blanks around it. False means the
// text is not a date.
bool toDate(const QString& text, double& out) { return Common::LocaleTextToDate(text.trimmed(), out); }
} // namespace

void Initialize() {
    Common::DebugLog(QStringLiteral("RDADatabaseModule.Initialize"));
    rdaDatabase.version.clear();
    // Must be cleared before OpenRDADatabase is called, which returns at once while the flag is
    // set.
    rdaDatabase.open = false;
    rdaDatabase.pathname = Common::GetStringSetting(QStringLiteral("Quindle"), QStringLiteral("RDADatabase"),
                                        QStringLiteral("RDADatabasePathname"), QString());
    // An empty setting and a pathname whose file is gone both end without opening. The letters A
    // and B in the trace tell them apart.
    if (rdaDatabase.pathname.isEmpty()) {
        Common::DebugLog(QStringLiteral("RDADatabaseModule.Initialize: RDA Database not present A"));
        return;
    }
    if (!platform::sys::fileExists(rdaDatabase.pathname)) {
        Common::DebugLog(QStringLiteral("RDADatabaseModule.Initialize: RDA Database not present B"));
        return;
    }
    OpenRDADatabase();
}

void OpenRDADatabase() {
    if (rdaDatabase.open)
        return;
    Common::DebugLog(QStringLiteral("RDADatabaseModule.OpenRDADatabase"));
    try {
        // Checked again although Initialize has done so, because this function can also be called
        // by itself.
        if (!platform::sys::fileExists(rdaDatabase.pathname)) {
            Common::DebugLog(QStringLiteral("RDADatabaseModule.OpenRDADatabase: database not present"));
        } else {
            rdaDatabase.db = refdb::openReference(rdaDatabase.pathname);
            dao::Database& db = rdaDatabase.db;
            rdaDatabase.callsigns = db.openRecordset(QStringLiteral("RDACallsigns"), dao::RecordsetType::Table, true);
            rdaDatabase.callsigns.setIndex(QStringLiteral("PrimaryKey"));
            rdaDatabase.oblasts = db.openRecordset(QStringLiteral("RDAOblasts"), dao::RecordsetType::Table, true);
            rdaDatabase.oblasts.setIndex(QStringLiteral("PrimaryKey"));
            // Opened as a dynaset because findFirst does not work on a table-type recordset. The
            // two tables above are table-type because seek needs that, together with a current
            // index.
            rdaDatabase.settings = db.openRecordset(QStringLiteral("Settings"), dao::RecordsetType::Dynaset);
            rdaDatabase.version.clear();
            rdaDatabase.settings.findFirst(QStringLiteral("Name = 'LastUpdate'"));
            if (!rdaDatabase.settings.noMatch()) {
                const dao::Value v = rdaDatabase.settings.value(QStringLiteral("Value"));
                // A LastUpdate row without a value makes the whole opening fail and closes
                // everything again. A missing row just leaves the version empty.
                if (v.isNull())
                    throw refdb::nullError();
                rdaDatabase.version = v.toString();
                Common::DebugLog(QStringLiteral("   version = ") + rdaDatabase.version);
            }
            rdaDatabase.open = true;
        }
        Common::DebugLog(QStringLiteral("RDADatabaseModule.OpenRDADatabase complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("RDADatabaseModule.OpenRDADatabase"));
        rdaDatabase.open = false;
        // Released one by one here because CloseRDADatabase does nothing while the flag is false,
        // and at this point some of the recordsets may already be open.
        closeQuietly(rdaDatabase.settings);
        closeQuietly(rdaDatabase.oblasts);
        closeQuietly(rdaDatabase.callsigns);
        closeQuietly(rdaDatabase.db);
    }
}

void CloseRDADatabase() {
    Common::DebugLog(QStringLiteral("RDADatabaseModule.CloseRDADatabase"));
    if (!rdaDatabase.open)
        return;
    // The pathname and version survive closing, so OpenRDADatabase can open the same file again.
    // ResetRDADatabaseState clears them.
    rdaDatabase.open = false;
    closeQuietly(rdaDatabase.settings);
    closeQuietly(rdaDatabase.oblasts);
    closeQuietly(rdaDatabase.callsigns);
    closeQuietly(rdaDatabase.db);
}

void ResetRDADatabaseState() {
    CloseRDADatabase();
    rdaDatabase = RDADatabaseState{};
}

bool GetRDADatabaseOpen() { return rdaDatabase.open; }
QString GetDatabasePathname() { return rdaDatabase.pathname; }
QString GetDatabaseVersion() { return rdaDatabase.version; }
// First day on which the entities of the dated group in rdaGovernsBefore are no longer covered.
double GetLastUSSRDate() { return isoDate("1994-01-01"); }

namespace {
// The day before which the RDA database governs the entity: 0 for never, a
// negative number for always.
double rdaGovernsBefore(qint16 entity) {
    switch (entity) {
    // These four are the entities that OblastDXCCID can return; they are covered on any date.
    case 15:
    case 54:
    case 61:
    case 126:
        return -1;
    case 14: case 18: case 27: case 52: case 75: case 130: case 135:
    case 145: case 146: case 179: case 262: case 280: case 288: case 292:
        return GetLastUSSRDate();
    // This entity has a later end date of its own. A contact on the day itself is already outside,
    // since the callers compare with less than.
    case 151:
        return isoDate("2012-02-16");
    default:
        return 0;
    }
}
} // namespace

bool AppropriateDXCCID(qint16 entity, const QString& qsoDate) {
    try {
        const double before = rdaGovernsBefore(entity);
        // Never and always are settled before the date is read, so an entity that is always
        // covered is accepted even with an empty or unreadable date. For the dated entities such a
        // text means false.
        if (before <= 0)
            return before < 0;
        double d = 0;
        return toDate(qsoDate, d) && d < before;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("RDADatabaseModule.AppropriateDXCCID"));
        return false;
    }
}

bool AppropriateDXCCID(qint16 entity, double qsoDate) {
    const double before = rdaGovernsBefore(entity);
    if (before <= 0)
        return before < 0;
    // The day as the date's text gives it.
    const platform::ole::DateParts p = platform::ole::toParts(qsoDate);
    // Year, month and day are put together again without the time, so a contact late on 1993-12-31
    // still counts as before 1994-01-01.
    return platform::ole::fromParts(p.year, p.month, p.day) < before;
}

qint16 OblastDXCCID(const QString& code) {
    // The two-letter oblast codes that map to entity 54. AR and KA are in neither set because they
    // are handled separately below.
    static const QSet<QString> european = [] {
        QSet<QString> s;
        for (const char* c : {"AD", "AO", "BO", "BR", "CN", "CU", "DA", "IN", "IV", "KB", "KC", "KG", "KI",
                              "KL", "KM", "KO", "KR", "KS", "KU", "LO", "LP", "MA", "MD", "MO", "MR", "MU",
                              "NN", "NO", "NV", "OR", "PE", "PM", "PS", "RA", "RO", "SA", "SM", "SO", "SP",
                              "SR", "ST", "TA", "TB", "TL", "TV", "UD", "UL", "VG", "VL", "VO", "VR", "YR"})
            s.insert(QString::fromLatin1(c));
        return s;
    }();
    static const QSet<QString> asiatic = [] {
        QSet<QString> s;
        for (const char* c : {"AL", "AM", "BA", "BU", "CB", "CK", "EA", "GA", "HA", "HK", "HM", "IR", "KE", "KK",
                              "KN", "KT", "MG", "NS", "OB", "OM", "PK", "SL", "SV", "TN", "TO", "TU", "YA", "YN",
                              "ZK"})
            s.insert(QString::fromLatin1(c));
        return s;
    }();
    // Too short to hold an oblast code; 0 also stands for a code that is in none of the groups.
    if (code.size() < 2)
        return 0;
    const QString oblast = code.left(2).toUpper();
    // One district of this oblast, AR-32, belongs to entity 61 and the rest to 54, so the full
    // code is compared here and not just its first two letters.
    if (oblast == QLatin1String("AR"))
        return code == QLatin1String("AR-32") ? 61 : 54;
    if (european.contains(oblast))
        return 54;
    if (asiatic.contains(oblast))
        return 15;
    if (oblast == QLatin1String("KA"))
        return 126;
    return 0;
}

QString GetRDA(const QString& callsign, double qsoDateTime) {
    Common::DebugLog(QStringLiteral("RDADatabaseModule.GetRDA, Callsign = ") + callsign +
                     QStringLiteral(", CurrentDateTime = ") + Common::ISODateTime(qsoDateTime, QStringLiteral(" ")));
    QString result;
    // A closed database, an unknown call, an empty entry, no entry valid at the given time and an
    // ambiguous one all give an empty text.
    if (!rdaDatabase.open)
        return result;
    try {
        rdaDatabase.callsigns.seek(QStringLiteral("="), dao::Value(callsign));
        if (rdaDatabase.callsigns.noMatch()) {
            Common::DebugLog(QStringLiteral("   callsign not present in RDA database"));
            return result;
        }
        const dao::Value field = rdaDatabase.callsigns.value(QStringLiteral("RDA"));
        if (field.isNull())
            throw refdb::nullError();
        const QString v = field.toString();
        // An entry that does not start with "<" is a single district without dates and is returned
        // whatever the time.
        if (!v.isEmpty() && !v.startsWith(QLatin1Char('<'))) {
            result = v;
        } else if (!v.isEmpty()) {
            Common::DebugLog(QStringLiteral("   Entry = ") + v);
            const auto malformed = [] { return platform::Error(13, QStringLiteral("Type mismatch")); };
            QString candidate;
            // A dated entry is a chain of <start,end,code> groups, and pos is the first character
            // inside the current group. In "<D1,D2,MO-12>" pos is 1, the commas are at 3 and 6 and
            // the closing mark at 12, so the code is the five characters from 7.
            int pos = 1;
            while (true) {
                // Each search starts behind the mark before it, and a missing mark passes -1 on to
                // the next. The one test of gt therefore covers all three.
                const int c1 = v.indexOf(QLatin1Char(','), pos);
                const int c2 = c1 < 0 ? -1 : v.indexOf(QLatin1Char(','), c1 + 1);
                const int gt = c2 < 0 ? -1 : v.indexOf(QLatin1Char('>'), c2 + 1);
                if (gt < 0)
                    throw malformed();
                double start = 0, end = 0;
                if (!toDate(v.mid(pos, c1 - pos), start) || !toDate(v.mid(c1 + 1, c2 - c1 - 1), end))
                    throw malformed();
                const QString code = v.mid(c2 + 1, gt - c2 - 1);
                // Both ends are instants: an end given as a day is that day's
                // first instant, so the entry ending it and the one starting
                // it do not both hold during the day.
                if (start <= qsoDateTime && qsoDateTime <= end) {
                    // The first group valid at the time is remembered, and further groups may
                    // repeat its code. A different code makes the district ambiguous: the loop
                    // ends before result is set, and the answer stays empty.
                    if (candidate.isEmpty()) {
                        candidate = code;
                    } else if (code != candidate) {
                        Common::DebugLog(QStringLiteral("   more than one active RDA: ") + candidate +
                                         QStringLiteral(" and ") + code);
                        candidate.clear();
                        break;
                    }
                }
                // The result is taken over just after the last group has been read. A malformed
                // group later in the chain thus discards an earlier match and ends in the handler
                // with an empty text.
                if (gt == v.size() - 1) {
                    result = candidate;
                    break;
                }
                if (gt + 1 >= v.size() || v[gt + 1] != QLatin1Char('<'))
                    throw malformed();
                // Skips the closing mark and the opening one of the next group: with gt at 12 the
                // next group's text starts at 14.
                pos = gt + 2;
            }
        }
        Common::DebugLog(QStringLiteral("   Result = ") + result);
        return result;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("RDADatabaseModule.GetRDA"));
        return QString();
    }
}

OblastLocationInfo GetOblastLocationInfo(const QString& code) {
    OblastLocationInfo r;
    // Five characters are the length of a full code such as "MO-12". A shorter text gives a record
    // that is not found.
    if (!rdaDatabase.open || code.size() < 5)
        return r;
    // Answered from constants because its entity differs from the rest of its oblast, whose row
    // would be found by the letters AR. The values follow the order of the structure's members, so
    // a change there must be repeated here.
    if (code == QLatin1String("AR-32")) {
        r = {true,          QStringLiteral("61"), QStringLiteral("R1F"), QStringLiteral("Franz Josef Land"),
             QStringLiteral("EU"), QStringLiteral("40"), QStringLiteral("75"), QStringLiteral("EU-019"),
             QStringLiteral("-4"), QStringLiteral("R1F"), QStringLiteral("R1F")};
        return r;
    }
    try {
        // The table has one row for each oblast, so just the two letters before the hyphen are
        // looked up.
        rdaDatabase.oblasts.seek(QStringLiteral("="), dao::Value(code.left(2)));
        if (rdaDatabase.oblasts.noMatch())
            return r;
        // Means that the oblast has a row. A Null field stops the reading below but leaves this
        // set, with that field and the ones after it at their defaults.
        r.Found = true;
        const auto read = [](const char* field) {
            const dao::Value v = rdaDatabase.oblasts.value(QLatin1String(field));
            if (v.isNull())
                throw refdb::nullError();
            return v.toString();
        };
        r.DXCCID = read("DXCCID");
        r.DXCCPrefix = read("DXCCPrefix");
        r.Name = read("Name");
        r.Cont = read("Cont");
        r.CQ = read("CQ");
        r.ITU = read("ITU");
        r.Time = read("Time");
        r.Map = read("Map");
        r.Search = read("Search");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("RDADatabaseModule.GetOblastLocationInfo"));
    }
    return r;
}

} // namespace RDADatabaseModule

// ---------------------------------------------------------------------------
namespace {

// The life cycle the POTA and SOTA databases share: the pathname comes from
// the sibling's settings, the version from the Settings row "LastUpdate".
struct SiblingDatabase {
    const char* module;  // "POTADatabaseModule"
    const char* kind;    // "POTA"
    const char* table;   // the table every lookup seeks in
    dao::Database db;
    dao::Recordset main, settings;
    QString pathname, version;
    // Two different answers: open says that lookups are possible now, while supported says that
    // initialize found the database file. Closing clears just the first.
    bool open = false, supported = false;

    QString name(const char* suffix) const { return QLatin1String(module) + QLatin1String(suffix); }

    void initialize() {
        Common::DebugLog(name(".Initialize"));
        version.clear();
        // Both flags are cleared first; openDatabase would otherwise return at once when a
        // database was still marked open.
        open = supported = false;
        const QString k = QLatin1String(kind);
        // Section and key are built from the kind: "POTA" gives "POTADatabase" and
        // "POTADatabasePathname".
        pathname = Common::GetStringSetting(QStringLiteral("Quindle"), k + QStringLiteral("Database"),
                                            k + QStringLiteral("DatabasePathname"), QString());
        if (pathname.isEmpty()) {
            Common::DebugLog(name(".Initialize: ") + k + QStringLiteral(" Database not present A"));
            return;
        }
        if (!platform::sys::fileExists(pathname)) {
            Common::DebugLog(name(".Initialize: ") + k + QStringLiteral(" Database not present B"));
            return;
        }
        openDatabase();
        // Set whatever openDatabase achieved, so a file that exists but fails to open still counts
        // as supported.
        supported = true;
    }

    void openDatabase() {
        if (open)
            return;
        const QString trace = name(".Open") + QLatin1String(kind) + QStringLiteral("Database");
        Common::DebugLog(trace);
        try {
            if (!platform::sys::fileExists(pathname)) {
                Common::DebugLog(trace + QStringLiteral(": database not present"));
            } else {
                db = refdb::openReference(pathname);
                main = db.openRecordset(QLatin1String(table), dao::RecordsetType::Table, true);
                // The lookups seek on the current index, so it has to be chosen here before the
                // database is marked open.
                main.setIndex(QStringLiteral("PrimaryKey"));
                settings = db.openRecordset(QStringLiteral("Settings"), dao::RecordsetType::Dynaset);
                version.clear();
                settings.findFirst(QStringLiteral("Name = 'LastUpdate'"));
                if (!settings.noMatch()) {
                    const dao::Value v = settings.value(QStringLiteral("Value"));
                    // As for the districts, a version row holding Null fails the opening, while a
                    // missing row leaves the version empty.
                    if (v.isNull())
                        throw refdb::nullError();
                    version = v.toString();
                    Common::DebugLog(QStringLiteral("   version = ") + version);
                }
                open = true;
            }
            Common::DebugLog(trace + QStringLiteral(" complete"));
        } catch (const std::exception& e) {
            Common::ReportError(e, trace);
            // Close does not test the flag, so it also releases what a half-finished opening left
            // behind.
            close();
        }
    }

    void close() {
        open = false;
        // The recordsets are closed before the database they came from. Pathname and version stay,
        // so openDatabase can be called again.
        closeQuietly(settings);
        closeQuietly(main);
        closeQuietly(db);
    }

    // Closed, and no pathname, version or sibling support known.
    void reset() {
        close();
        // The members are reset one at a time because module, kind and table must keep their
        // values for later use.
        db = dao::Database();
        main = settings = dao::Recordset();
        pathname.clear();
        version.clear();
        supported = false;
    }
};

// The initialisers follow the order of the members: three names, five empty handles and texts, two
// flags. A member added in between must be added in both lines.
SiblingDatabase pota{"POTADatabaseModule", "POTA", "Parks", {}, {}, {}, {}, {}, false, false};
SiblingDatabase sota{"SOTADatabaseModule", "SOTA", "Summits", {}, {}, {}, {}, {}, false, false};

} // namespace

namespace POTADatabaseModule {
void Initialize() { pota.initialize(); }
void OpenPOTADatabase() { pota.openDatabase(); }
void ClosePOTADatabase() {
    Common::DebugLog(QStringLiteral("POTADatabaseModule.ClosePOTADatabase"));
    // Spares a second release of handles that are already closed; close itself would run
    // regardless.
    if (pota.open)
        pota.close();
}
void ResetPOTADatabaseState() { pota.reset(); }
bool GetPOTADatabaseOpen() { return pota.open; }

POTAPark GetPOTA(const QString& parkReference) {
    Common::DebugLog(QStringLiteral("POTADatabaseModule.GetPOTA, ParkReference = ") + parkReference);
    POTAPark park;
    if (!pota.open)
        return park;
    try {
        // Seek and noMatch share one try block, so a failing search is reported and gives the same
        // result as a park that is not listed.
        pota.main.seek(QStringLiteral("="), dao::Value(parkReference));
        if (pota.main.noMatch()) {
            Common::DebugLog(QStringLiteral("   ParkReference not present in POTA database"));
            return park;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("POTADatabaseModule.GetPOTA"));
        return park;
    }
    // Set before the columns are read, because a column that is empty or cannot be read does not
    // make the park unknown.
    park.Found = true;
    // Each column by itself: an empty or unreadable one keeps its default.
    auto column = [](const char* name) {
        // A failed read is turned into a Null value, so the code below has a single case to handle
        // for missing data.
        try {
            return pota.main.value(QLatin1String(name));
        } catch (const std::exception&) {
            return dao::Value();
        }
    };
    auto number = [&column](const char* name, double& out) {
        const dao::Value v = column(name);
        bool ok = false;
        // Converted by way of its text, with a full stop as decimal mark whatever the locale. The
        // target is written just on success, and the return value tells the caller whether it was.
        const double d = v.isNull() ? 0 : v.toString().trimmed().toDouble(&ok);
        if (ok)
            out = d;
        return ok;
    };
    if (const dao::Value v = column("Name"); !v.isNull())
        park.Name = v.toString();
    if (const dao::Value v = column("Active"); !v.isNull()) {
        try {
            park.Active = v.toBool();
        } catch (const std::exception&) {
        }
    }
    // A 16-bit integer as the column converts to one: rounded, halves to even.
    double d = 0;
    // The bounds match the rounding: -32768.5 goes to the even -32768 and fits, whereas 32767.5
    // would go to 32768 and is left out. The range is tested before the cast because an
    // overflowing conversion is undefined.
    if (number("DXCCID", d) && d >= -32768.5 && d < 32767.5)
        park.DXCCID = static_cast<qint16>(std::nearbyint(d));
    if (const dao::Value v = column("Location"); !v.isNull())
        park.Location = v.toString();
    // The variable d still holds the previous column's number when this one fails, so it is used
    // just when number returns true.
    if (number("Latitude", d))
        park.Latitude = static_cast<float>(d);
    if (number("Longitude", d))
        park.Longitude = static_cast<float>(d);
    if (const dao::Value v = column("Grid"); !v.isNull())
        park.Grid = v.toString();
    // Just the exact text "Y" gives true; another value gives false, and Null keeps the default.
    if (const dao::Value v = column("LocationValid"); !v.isNull())
        park.LocationValid = v.toString() == QLatin1String("Y");
    Common::DebugLog(QStringLiteral("   Name = ") + park.Name + QStringLiteral(", DXCCID = ") +
                     QString::number(park.DXCCID) + QStringLiteral(", Grid = ") + park.Grid);
    return park;
}
bool GetQuindleSupportsPOTA() { return pota.supported; }
QString GetDatabasePathname() { return pota.pathname; }
QString GetDatabaseVersion() { return pota.version; }
} // namespace POTADatabaseModule

namespace SOTADatabaseModule {
void Initialize() { sota.initialize(); }
void OpenSOTADatabase() { sota.openDatabase(); }

SOTASummit GetSOTA(const QString& summitCode) {
    Common::DebugLog(QStringLiteral("SOTADatabaseModule.GetSOTA, SummitCode = ") + summitCode);
    SOTASummit summit;
    if (!sota.open)
        return summit;
    try {
        // The flow is that of GetPOTA: search first, with failure and absence both giving a
        // default record, then read each column independently.
        sota.main.seek(QStringLiteral("="), dao::Value(summitCode));
        if (sota.main.noMatch()) {
            Common::DebugLog(QStringLiteral("   SummitCode not present in SOTA database"));
            return summit;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("SOTADatabaseModule.GetSOTA"));
        return summit;
    }
    // Each column by itself: an empty or unconvertible one keeps its default.
    auto column = [](const char* name) {
        try {
            return sota.main.value(QLatin1String(name));
        } catch (const std::exception&) {
            return dao::Value();
        }
    };
    auto text = [&column](const char* name, QString& out) {
        if (const dao::Value v = column(name); !v.isNull())
            out = v.toString();
    };
    auto number = [&column](const char* name, double& out) {
        const dao::Value v = column(name);
        if (v.isNull())
            return false;
        bool ok = false;
        // A numeric column is taken as it is, and text is trimmed and parsed. Either way out
        // changes just when the conversion succeeds.
        const double d = v.isNumeric() ? v.toDouble(&ok) : v.toString().trimmed().toDouble(&ok);
        if (ok)
            out = d;
        return ok;
    };
    auto integer = [&number](const char* name, qint16& out) {
        double d = 0;
        // Same rounding and range rule as for the park's DXCCID: 1234.5 becomes 1234, and a number
        // outside 16 bits keeps the field's default.
        if (number(name, d) && d >= -32768.5 && d < 32767.5)
            out = static_cast<qint16>(std::nearbyint(d));
    };
    auto single = [&number](const char* name, float& out) {
        double d = 0;
        if (number(name, d))
            out = static_cast<float>(d);
    };
    auto date = [&column](const char* name, double& out) {
        const dao::Value v = column(name);
        if (v.isNull())
            return;
        double d = 0;
        bool ok = false;
        // A numeric column is used directly as the date number, while text goes through the date
        // parser. A text that is not a date leaves the default.
        if (v.isNumeric())
            d = v.toDouble(&ok);
        else
            ok = platform::ole::parse(v.toString().trimmed(), d);
        if (ok)
            out = d;
    };
    // Taken from the row found and not from the argument, so the record carries the code as the
    // database writes it.
    text("Code", summit.Code);
    text("DXCCID", summit.DXCCID);
    text("PrimarySubdivision", summit.PrimarySubdivision);
    text("Association", summit.Association);
    text("Region", summit.Region);
    text("Name", summit.Name);
    integer("AltitudeFeet", summit.AltitudeFeet);
    single("Latitude", summit.Latitude);
    single("Longitude", summit.Longitude);
    integer("Points", summit.Points);
    integer("BonusPoints", summit.BonusPoints);
    date("ValidFrom", summit.ValidFrom);
    date("ValidTo", summit.ValidTo);
    integer("ActivationCount", summit.ActivationCount);
    date("ActivationDate", summit.ActivationDate);
    text("ActivationCall", summit.ActivationCall);
    // Reached even when some columns gave nothing, since column turns their read errors into Null.
    // It means that the row exists, not that each field is filled.
    summit.Found = true;
    Common::DebugLog(QStringLiteral("   SummitCode = ") + summit.Code + QStringLiteral(", SummitName = ") + summit.Name);
    return summit;
}

void CloseSOTADatabase() {
    Common::DebugLog(QStringLiteral("SOTADatabaseModule.CloseSOTADatabase"));
    // As with the parks, closing leaves supported, pathname and version in place;
    // ResetSOTADatabaseState clears them.
    if (sota.open)
        sota.close();
}
void ResetSOTADatabaseState() { sota.reset(); }
bool GetSOTADatabaseOpen() { return sota.open; }
bool GetQuindleSupportsSOTA() { return sota.supported; }
QString GetDatabasePathname() { return sota.pathname; }
QString GetDatabaseVersion() { return sota.version; }
} // namespace SOTADatabaseModule
