// Subdivision validity of a QSO's State and CNTY items, the deleted Japanese
// cities and districts, and the ARRL section of a QSO.

#include "reference/subdivisions/SubdivisionDatabases.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "platform/core/Error.h"
#include "reference/locations/QTHDefinitions.h"

#include <QHash>

#include <cmath>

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

QString CheckSubdivisionInvalidity(qint16 entityCode, const QString& primary, const QString& secondary) {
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
        if (!OpenSubdivisionPrimary(entityCode))
            return QStringLiteral("NN");
        dao::Recordset primaries = GetMainPrimaryRecordset();
        const QString wantedPrimary = primary.toLower();
        bool matched = false;
        for (primaries.moveFirst(); !primaries.eof() && !matched; primaries.moveNext())
            matched = storedCodeOf(primaries).toLower() == wantedPrimary;
        if (!matched)
            return secondaryGiven ? QStringLiteral("YY") : QStringLiteral("YN");
        if (!HasSecondarySubdivisions(entityCode) || !secondaryGiven)
            return QStringLiteral("NN");
        if (!OpenSubdivisionSecondary(entityCode, primary))
            return QStringLiteral("NN");
        dao::Recordset secondaries = GetMainSecondaryRecordset();
        const QString wantedSecondary = secondary.toLower();
        for (secondaries.moveFirst(); !secondaries.eof(); secondaries.moveNext()) {
            const QString code = storedCodeOf(secondaries);
            if (code.toLower() == wantedSecondary) {
                subdivisionChecks.correctlyCapitalizedSecondary = code;
                return QStringLiteral("NN");
            }
        }
        return QStringLiteral("NY");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CheckSubdivisionInvalidity"));
        return QStringLiteral("NN");
    }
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

QString GetARRLSection(qint16 dxccId, const QString& thePrimary, const QString& theSecondary, const QString& theGrid,
                       bool skipQTH) {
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
            if (GetOpenSubdivisionSecondaryStateD() != thePrimary)
                OpenSubdivisionSecondary(291, thePrimary);
            if (GetOpenSubdivisionSecondaryStateD() == thePrimary) {
                const SecondarySubdivisionRecord county =
                    FindSecondary(QStringLiteral("(DXCCID = 291) and (") +
                                  SubdivisionCriteria(QStringLiteral("PrimaryCode"), thePrimary) +
                                  QStringLiteral(") and (") + SubdivisionCriteria(QStringLiteral("Code"), theSecondary) +
                                  QLatin1Char(')'));
                candidate = county.Aux.isEmpty() ? thePrimary : county.Aux;
            }
        }
        return candidate.toUpper();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetARRLSection"));
        return QString();
    }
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
