// Subdivision validity of a QSO's State and CNTY items, the deleted Japanese
// cities and districts, and the ARRL section of a QSO.

#include "reference/subdivisions/SubdivisionDatabases.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "platform/core/Error.h"
#include "common/TextHelpers.h"
#include "reference/RefDbHelpers.h"
#include "reference/locations/QTHDefinitions.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <optional>

namespace CorvelModule {

namespace {

// What the last checks found: the secondary code as the table writes it, and
// the deleted-city rows of the last code looked up.
struct SubdivisionChecksState {
    QString correctlyCapitalizedSecondary;
    dao::Recordset deletedSecondaryRs;
};

SubdivisionChecksState subdivisionChecks;

// A stored code without the "#" the databases put before numeric codes.
QString withoutHash(const QString& code) { return code.startsWith(QLatin1Char('#')) ? code.mid(1) : code; }

QString storedCodeOf(const dao::Recordset& rs) {
    const dao::Value v = rs.value(QStringLiteral("Code"));
    return v.isNull() ? QString() : withoutHash(v.toString());
}

// Date texts are read as ISO "yyyy-mm-dd[ hh:nn[:ss]]" (or US m/d/yyyy), the
// same whatever the user's locale; error 13 when one is no date.
double isoDateOf(const QString& text) {
    double d = 0;
    if (!platform::ole::parse(text.trimmed(), d))
        throw platform::Error(13, QStringLiteral("Type mismatch"));
    return d;
}

// The deleted areas of entity 339 while a report run holds a
// DeletedSecondaryScope: each code (folded as the table's compare folds it)
// with the day of its last deletion, by Date, then by the row's place.
struct DeletedAreasOfRun {
    int scopes = 0;
    bool loaded = false, tableFound = false;
    QHash<QString, double> days;
};

DeletedAreasOfRun deletedAreasOfRun;

void loadDeletedAreas(qint16 dxccId) {
    DeletedAreasOfRun& run = deletedAreasOfRun;
    run.loaded = true;
    dao::Database db = GetSecondarySubdivisionDB();
    const QString name = SubdivisionDatabaseModule::GetDeletedSecondaryTableName(dxccId);
    if (!db.isOpen() || !db.hasTable(name))
        return;
    run.tableFound = true;
    dao::Recordset rows = db.openRecordset(name, dao::RecordsetType::Dynaset);
    for (; !rows.eof(); rows.moveNext()) {
        const dao::Value deleted = rows.value(QStringLiteral("Date"));
        double day = 0;
        try {
            day = std::floor(isoDateOf(deleted.isNull() ? QString() : deleted.toString()));
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelModule.IsInvalidSecondarySubdivision"));
            continue;
        }
        const QString code = dao::foldText(rows.value(QStringLiteral("Code")).toString());
        const auto it = run.days.find(code);
        if (it == run.days.end() || day >= *it)
            run.days.insert(code, day);
    }
    rows.close();
}

} // namespace

DeletedSecondaryScope::DeletedSecondaryScope() {
    if (deletedAreasOfRun.scopes++ == 0)
        deletedAreasOfRun = DeletedAreasOfRun{1};
}

DeletedSecondaryScope::~DeletedSecondaryScope() {
    if (--deletedAreasOfRun.scopes == 0)
        deletedAreasOfRun = DeletedAreasOfRun{};
}

namespace {

// Of the primary scan: the entity's table has no rows (or is missing), or
// whether the code is among them.
enum class PrimaryFound { NoTable, Found, NotFound };
// Of the secondary scan: no rows for the primary code, or whether the code is
// among them (its stored form then in correctlyCapitalizedSecondary).
enum class SecondaryFound { NoRows, Found, NotFound };

PrimaryFound primaryByTable(qint16 entityCode, const QString& primary) {
    if (!OpenSubdivisionPrimary(entityCode))
        return PrimaryFound::NoTable;
    dao::Recordset primaries = GetMainPrimaryRecordset();
    const QString wanted = primary.toLower();
    for (primaries.moveFirst(); !primaries.eof(); primaries.moveNext())
        if (storedCodeOf(primaries).toLower() == wanted)
            return PrimaryFound::Found;
    return PrimaryFound::NotFound;
}

SecondaryFound secondaryByTable(qint16 entityCode, const QString& primary, const QString& secondary) {
    if (!OpenSubdivisionSecondary(entityCode, primary))
        return SecondaryFound::NoRows;
    dao::Recordset secondaries = GetMainSecondaryRecordset();
    const QString wanted = secondary.toLower();
    for (secondaries.moveFirst(); !secondaries.eof(); secondaries.moveNext()) {
        const QString code = storedCodeOf(secondaries);
        if (code.toLower() == wanted) {
            subdivisionChecks.correctlyCapitalizedSecondary = code;
            return SecondaryFound::Found;
        }
    }
    return SecondaryFound::NotFound;
}

bool catalogLists(dao::Recordset catalog, qint16 dxccId) {
    catalog.findFirst(QStringLiteral("DXCCID = ") + QString::number(dxccId));
    return !catalog.noMatch();
}

} // namespace

// One entity's tables as the checks read them: read whole at the first check
// that needs them, or Failed when that read failed (the table-by-table checks
// then take over, reporting as they do).
struct SubdivisionCodes::Entity {
    enum class Read { NotYet, Whole, Failed };
    Read primaryRead = Read::NotYet;
    bool primaryRows = false;
    QSet<QString> primaries; // lower case, without "#"
    Read secondaryRead = Read::NotYet;
    bool secondaryRows = false;
    // A row of the secondary table as the ARRL section's search compares it
    // (texts folded as the collation folds them).
    struct Row {
        qint64 dxccId = 0;
        bool dxccIdNull = true;
        QString primaryCode, code, aux;
    };
    // The rows of one primary code: each secondary code, lower case, with
    // its stored form (without "#") from the first row that has it; the rows
    // in the table's order.
    struct OfPrimary {
        QHash<QString, QString> codes;
        QList<Row> rows;
    };
    // By the primary code as the collation folds it (with the "#" of a
    // numeric code, as the tables are filtered).
    QHash<QString, OfPrimary> secondaries;
};

namespace {

// Reads the entity's primary table as OpenSubdivisionPrimary opens it: the
// entity in the catalog, then its table (missing or empty: no rows).
void readPrimaries(qint16 entityCode, SubdivisionCodes::Entity& codes) {
    using Read = SubdivisionCodes::Entity::Read;
    codes.primaryRead = Read::Failed;
    dao::Recordset catalog = GetPrimariesRecordset();
    if (!catalogLists(catalog, entityCode)) {
        codes.primaryRead = Read::Whole;
        return;
    }
    // (The fields OpenSubdivisionPrimary reads: a failure stays its own.)
    refdb::text(catalog, "Country");
    refdb::text(catalog, "HasOblasts");
    dao::Recordset rows;
    try {
        rows = GetPrimarySubdivisionDB().openRecordset(SubdivisionDatabaseModule::GetPrimaryTableName(entityCode),
                                                      dao::RecordsetType::Dynaset);
    } catch (const std::exception& e) {
        if (!refdb::isMissingTable(e))
            throw;
        codes.primaryRead = Read::Whole;
        return;
    }
    codes.primaryRows = rows.recordCount() > 0;
    for (; !rows.eof(); rows.moveNext())
        codes.primaries.insert(storedCodeOf(rows).toLower());
    rows.close();
    codes.primaryRead = Read::Whole;
}

// Reads the entity's secondary table whole as OpenSubdivisionSecondary
// filters it, by primary code.
void readSecondaries(qint16 entityCode, SubdivisionCodes::Entity& codes) {
    using Read = SubdivisionCodes::Entity::Read;
    codes.secondaryRead = Read::Failed;
    if (!catalogLists(GetSecondariesRecordset(), entityCode)) {
        codes.secondaryRead = Read::Whole;
        return;
    }
    dao::Recordset rows = GetSecondarySubdivisionDB().openRecordset(
        SubdivisionDatabaseModule::GetSecondaryTableName(entityCode), dao::RecordsetType::Dynaset);
    codes.secondaryRows = rows.recordCount() > 0;
    const auto folded = [&rows](const QString& field) {
        const dao::Value v = rows.value(field);
        return v.isNull() ? QString() : dao::foldText(v.toString());
    };
    for (; !rows.eof(); rows.moveNext()) {
        const dao::Value primaryCode = rows.value(QStringLiteral("PrimaryCode"));
        if (primaryCode.isNull())
            continue;
        const QString code = storedCodeOf(rows);
        SubdivisionCodes::Entity::OfPrimary& ofPrimary = codes.secondaries[dao::foldText(primaryCode.toString())];
        const QString key = code.toLower();
        if (!ofPrimary.codes.contains(key))
            ofPrimary.codes.insert(key, code);
        SubdivisionCodes::Entity::Row row;
        const dao::Value dxccId = rows.value(QStringLiteral("DXCCID"));
        row.dxccIdNull = dxccId.isNull();
        row.dxccId = row.dxccIdNull ? 0 : dxccId.toLongLong();
        row.primaryCode = dao::foldText(primaryCode.toString());
        row.code = folded(QStringLiteral("Code"));
        row.aux = refdb::text(rows, "Aux");
        ofPrimary.rows.append(row);
    }
    rows.close();
    codes.secondaryRead = Read::Whole;
}

// A table read at the first need for it; a read that fails leaves it
// Failed (its reader marks it so before it starts).
bool readOnce(SubdivisionCodes::Entity::Read& read, qint16 entityCode, SubdivisionCodes::Entity& codes,
              void (*reader)(qint16, SubdivisionCodes::Entity&)) {
    using Read = SubdivisionCodes::Entity::Read;
    if (read == Read::NotYet) {
        try {
            reader(entityCode, codes);
        } catch (const std::exception&) {
        }
    }
    return read == Read::Whole;
}

PrimaryFound primaryOf(qint16 entityCode, const QString& primary, SubdivisionCodes::Entity* codes) {
    if (!codes || !readOnce(codes->primaryRead, entityCode, *codes, readPrimaries))
        return primaryByTable(entityCode, primary);
    if (!codes->primaryRows)
        return PrimaryFound::NoTable;
    return codes->primaries.contains(primary.toLower()) ? PrimaryFound::Found : PrimaryFound::NotFound;
}

SecondaryFound secondaryOf(qint16 entityCode, const QString& primary, const QString& secondary,
                           SubdivisionCodes::Entity* codes) {
    if (!codes || !readOnce(codes->secondaryRead, entityCode, *codes, readSecondaries))
        return secondaryByTable(entityCode, primary, secondary);
    if (!codes->secondaryRows)
        return SecondaryFound::NoRows;
    const QString filtered = Common::IsInteger(primary) ? QLatin1Char('#') + primary : primary;
    const auto ofPrimary = codes->secondaries.constFind(dao::foldText(filtered));
    if (ofPrimary == codes->secondaries.constEnd())
        return SecondaryFound::NoRows;
    const auto code = ofPrimary->codes.constFind(secondary.toLower());
    if (code == ofPrimary->codes.constEnd())
        return SecondaryFound::NotFound;
    subdivisionChecks.correctlyCapitalizedSecondary = *code;
    return SecondaryFound::Found;
}

// The check, each table read through the entity's codes when given.
QString checkInvalidity(qint16 entityCode, const QString& primary, const QString& secondary,
                        SubdivisionCodes::Entity* codes) {
    if (Common::GetDebug())
        Common::DebugLog(QStringLiteral("Corvelmodule.CheckSubdivisionInvalidity, theDXCCID = ") +
                         QString::number(entityCode) + QStringLiteral(", thePrimary = ") + primary +
                         QStringLiteral(", theSecondary = ") + secondary);
    subdivisionChecks.correctlyCapitalizedSecondary.clear();
    try {
        if (!Options::EnableSubdivisionInvalidityCheck())
            return QStringLiteral("NN");
        if (entityCode < 1)
            return QStringLiteral("NN");
        if (entityCode > 1000)
            throw platform::Error(9, QStringLiteral("Subscript out of range"));
        if (!HasPrimarySubdivisions(entityCode))
            return QStringLiteral("NN");
        const bool secondaryGiven = !secondary.trimmed().isEmpty();
        if (primary.trimmed().isEmpty())
            return secondaryGiven && HasSecondarySubdivisions(entityCode) ? QStringLiteral("NY")
                                                                          : QStringLiteral("NN");
        switch (primaryOf(entityCode, primary, codes)) {
        case PrimaryFound::NoTable:
            return QStringLiteral("NN");
        case PrimaryFound::NotFound:
            return secondaryGiven ? QStringLiteral("YY") : QStringLiteral("YN");
        case PrimaryFound::Found:
            break;
        }
        if (!HasSecondarySubdivisions(entityCode) || !secondaryGiven)
            return QStringLiteral("NN");
        return secondaryOf(entityCode, primary, secondary, codes) == SecondaryFound::NotFound ? QStringLiteral("NY")
                                                                                               : QStringLiteral("NN");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CheckSubdivisionInvalidity"));
        return QStringLiteral("NN");
    }
}

} // namespace

QString CheckSubdivisionInvalidity(qint16 entityCode, const QString& primary, const QString& secondary) {
    return checkInvalidity(entityCode, primary, secondary, nullptr);
}

SubdivisionCodes::SubdivisionCodes() = default;
SubdivisionCodes::~SubdivisionCodes() = default;

SubdivisionCodes::Entity& SubdivisionCodes::entity(qint16 entityCode) {
    std::unique_ptr<Entity>& codes = entities_[entityCode];
    if (!codes)
        codes = std::make_unique<Entity>();
    return *codes;
}

QString SubdivisionCodes::CheckSubdivisionInvalidity(qint16 entityCode, const QString& primary,
                                                     const QString& secondary) {
    return checkInvalidity(entityCode, primary, secondary, &entity(entityCode));
}

QString GetCorrectlyCapitalizedSecondary() { return subdivisionChecks.correctlyCapitalizedSecondary; }

qint16 IsInvalidSecondarySubdivision(qint16 dxccId, const QString& theCode, const QString& theDate) {
    if (dxccId != 339)
        return 0;
    Common::DebugLog(QStringLiteral("CorvelModule.IsInvalidSecondarySubdivision, theDXCC = ") +
                     QString::number(dxccId) + QStringLiteral(", theCode = ") + theCode +
                     QStringLiteral(", theDate = ") + theDate);
    if (deletedAreasOfRun.scopes > 0) {
        try {
            if (!deletedAreasOfRun.loaded)
                loadDeletedAreas(dxccId);
            if (!deletedAreasOfRun.tableFound)
                return -1;
            const auto it = deletedAreasOfRun.days.constFind(dao::foldText(theCode));
            if (it == deletedAreasOfRun.days.constEnd())
                return 0;
            return std::floor(isoDateOf(theDate)) - *it >= 0 ? 1 : 0;
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelModule.IsInvalidSecondarySubdivision"));
            return 0;
        }
    }
    dao::Recordset table;
    try {
        table = GetSecondarySubdivisionDB().openRecordset(
            SubdivisionDatabaseModule::GetDeletedSecondaryTableName(dxccId), dao::RecordsetType::Dynaset);
    } catch (const std::exception&) {
        return -1;
    }
    try {
        if (table.recordCount() == 0)
            return 0;
        table.setFilter(SubdivisionCriteria(QStringLiteral("Code"), theCode));
        dao::Recordset matches = table.openRecordset();
        table.close();
        if (subdivisionChecks.deletedSecondaryRs.isOpen())
            subdivisionChecks.deletedSecondaryRs.close();
        subdivisionChecks.deletedSecondaryRs = matches;
        if (matches.recordCount() == 0)
            return 0;
        matches.moveLast();
        const dao::Value deleted = matches.value(QStringLiteral("Date"));
        const double deletedOn = std::floor(isoDateOf(deleted.isNull() ? QString() : deleted.toString()));
        const double qsoDay = std::floor(isoDateOf(theDate));
        Common::DebugLog(QStringLiteral("CorvelModule.IsInvalidSecondarySubdivision complete"));
        return qsoDay - deletedOn >= 0 ? 1 : 0;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.IsInvalidSecondarySubdivision"));
        return 0;
    }
}

dao::Recordset GetDeletedSecondaryRecordset() { return subdivisionChecks.deletedSecondaryRs; }

void ResetSubdivisionChecksState() {
    if (subdivisionChecks.deletedSecondaryRs.isOpen()) {
        try {
            subdivisionChecks.deletedSecondaryRs.close();
        } catch (const std::exception&) {
        }
    }
    subdivisionChecks = SubdivisionChecksState{};
}

namespace {

// The section a US county gives (its Aux, else the state) as the main
// window's secondary rows of the state answer it: the rows of the state are
// opened unless open, and a state not written as the open one is kept (in
// upper case) finds none.
QString countySectionByTable(const QString& thePrimary, const QString& theSecondary) {
    if (GetOpenSubdivisionSecondaryStateD() != thePrimary)
        OpenSubdivisionSecondary(291, thePrimary);
    if (GetOpenSubdivisionSecondaryStateD() != thePrimary)
        return QString();
    const SecondarySubdivisionRecord county =
        FindSecondary(QStringLiteral("(DXCCID = 291) and (") + SubdivisionCriteria(QStringLiteral("PrimaryCode"), thePrimary) +
                      QStringLiteral(") and (") + SubdivisionCriteria(QStringLiteral("Code"), theSecondary) +
                      QLatin1Char(')'));
    return county.Aux.isEmpty() ? thePrimary : county.Aux;
}

// The same from the entity's secondary rows read whole, as a fresh open of
// the state's rows finds it; nullopt when those rows could not be read.
std::optional<QString> countySectionByCodes(const QString& thePrimary, const QString& theSecondary,
                                            SubdivisionCodes::Entity& codes) {
    if (!readOnce(codes.secondaryRead, 291, codes, readSecondaries) || !codes.secondaryRows ||
        !HasSecondarySubdivisions(291))
        return std::nullopt;
    if (thePrimary.toUpper() != thePrimary)
        return QString();
    const QString filtered = Common::IsInteger(thePrimary) ? QLatin1Char('#') + thePrimary : thePrimary;
    const auto ofPrimary = codes.secondaries.constFind(dao::foldText(filtered));
    QString aux;
    if (ofPrimary != codes.secondaries.constEnd()) {
        const QString primary = dao::foldText(thePrimary);
        const QString code = dao::foldText(theSecondary);
        for (const SubdivisionCodes::Entity::Row& row : ofPrimary->rows)
            if (!row.dxccIdNull && row.dxccId == 291 && row.primaryCode == primary && row.code == code) {
                aux = row.aux;
                break;
            }
    }
    return aux.isEmpty() ? thePrimary : aux;
}

QString arrlSection(qint16 dxccId, const QString& thePrimary, const QString& theSecondary, const QString& theGrid,
                    bool skipQTH, SubdivisionCodes::Entity* usCodes) {
    try {
        switch (dxccId) {
        case 6:
            return QStringLiteral("AK");
        case 9: case 20: case 103: case 110: case 123: case 134: case 138: case 166: case 174: case 197: case 297:
            return QStringLiteral("PAC");
        case 105:
        case 285:
            return QStringLiteral("VI");
        case 202:
            return QStringLiteral("PR");
        default:
            break;
        }
        QString candidate;
        if (!skipQTH) {
            const ParsedQTH parsed = ParseQTH(thePrimary, dxccId, theGrid);
            if (parsed.Valid)
                candidate = parsed.QTHSection;
        }
        if (candidate.isEmpty() && dxccId == 291 && !thePrimary.isEmpty() && !theSecondary.isEmpty()) {
            const std::optional<QString> byCodes =
                usCodes ? countySectionByCodes(thePrimary, theSecondary, *usCodes) : std::nullopt;
            candidate = byCodes ? *byCodes : countySectionByTable(thePrimary, theSecondary);
        }
        return candidate.toUpper();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetARRLSection"));
        return QString();
    }
}

} // namespace

QString GetARRLSection(qint16 dxccId, const QString& thePrimary, const QString& theSecondary, const QString& theGrid,
                       bool skipQTH) {
    return arrlSection(dxccId, thePrimary, theSecondary, theGrid, skipQTH, nullptr);
}

QString SubdivisionCodes::GetARRLSection(qint16 dxccId, const QString& thePrimary, const QString& theSecondary,
                                         const QString& theGrid, bool skipQTH) {
    return arrlSection(dxccId, thePrimary, theSecondary, theGrid, skipQTH, &entity(291));
}

bool HasARRLSection(qint16 dxccId) {
    switch (dxccId) {
    case 6: case 9: case 20: case 103: case 105: case 110: case 123: case 134: case 138: case 166: case 174:
    case 197: case 202: case 285: case 291: case 297:
        return true;
    default:
        return false;
    }
}

} // namespace CorvelModule
