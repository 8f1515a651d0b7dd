/*
 * Finds, opens, displays and closes the two membership databases, with one set of helpers that
 * takes the database, table name and trace text as arguments. Opening resolves the pathname from a
 * setting or a default, opens the table in primary key order, and then refreshes the database
 * information window. The state lives in one object of this file; callers test its open flags
 * before they use the recordsets. Errors in opening, showing and closing are reported here and do
 * not reach the caller.
 */
#include "reference/lookups/MembershipDatabases.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "platform/dao/Database.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "reference/DatabaseInfo.h"
#include "reference/RefDbHelpers.h"

namespace {

// While open is true, db and callsigns are both usable: openMembership raises the flag last and
// closeMembership lowers it first. The recordset is declared after its database and so is
// destroyed before it.
struct MembershipDatabase {
    bool open = false;
    dao::Database db;
    dao::Recordset callsigns;
};

// The two membership databases and the duplicate-check table's allocation.
struct MembershipDatabasesState {
    MembershipDatabase lotw, eqsl;
    bool dupCheckTableAllocated = false;
};

MembershipDatabasesState membership;

// The sibling's setting when it names an existing file, else the default.
QString membershipPathname(const QString& section, const QString& key, const QString& fileName) {
    // The default doubles as the value for a missing setting, so an unset key comes back equal to
    // it and skips the file test below.
    const QString fallback =
        platform::sys::readablePath(QStringLiteral("Databases/") + fileName);
    const QString stored = Common::GetStringSetting(QStringLiteral("Quindle"), section, key, fallback);
    if (stored.isEmpty() || stored == fallback)
        return fallback;
    // A setting that names a file since moved or deleted falls back to the default path, which is
    // returned without a test; openMembership makes that test.
    return platform::sys::fileExists(stored) ? stored : fallback;
}

// False when the opening failed (reported): the settings are then not shown.
bool openMembership(MembershipDatabase& m, const QString& pathname, const QString& table, const QString& trace) {
    try {
        m.open = false;
        // A missing file returns true with the flag down, so the caller still refreshes the
        // window, which then shows "?" as the version.
        if (pathname.isEmpty() || !platform::sys::fileExists(pathname))
            return true;
        m.db = refdb::openReference(pathname);
        m.callsigns = m.db.openRecordset(table, dao::RecordsetType::Table, true);
        // A DAO table-type recordset can only be searched with Seek once its current index is set.
        m.callsigns.setIndex(QStringLiteral("PrimaryKey"));
        m.open = true;
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
        // The opening may have failed between the database and its index, so both handles are
        // replaced by empty ones, the recordset first.
        m.callsigns = dao::Recordset();
        m.db = dao::Database();
        return false;
    }
}

// The database's pathname and the Value of its Settings row "LastUpdate"
// ("?" without one) in the database information window; a closed database
// shows "?" as its version and leaves the pathname as it was.
void showMembership(const MembershipDatabase& m, platform::forms::Label& pathname, platform::forms::Label& version,
                    const QString& path, const QString& trace) {
    try {
        if (!m.open) {
            version.setCaption(QStringLiteral("?"));
            return;
        }
        pathname.setCaption(path);
        // Set before the query, so a Settings table without the row, or a query that throws,
        // leaves "?" and not an old version.
        version.setCaption(QStringLiteral("?"));
        dao::Database db = m.db;
        dao::Recordset settings = db.openRecordset(QStringLiteral("Settings"));
        settings.findFirst(QStringLiteral("Name = 'LastUpdate'"));
        if (!settings.noMatch())
            version.setCaption(refdb::text(settings, "Value"));
        settings.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

void closeMembership(MembershipDatabase& m, const QString& trace) {
    if (!m.open)
        return;
    // Lowered before the closing calls, so the database counts as closed even when one of them
    // throws.
    m.open = false;
    try {
        m.callsigns.close();
        m.db.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
    // Runs after a failed close too: a throw from the recordset's close skips the database's
    // close, and both handles are dropped here.
    m.callsigns = dao::Recordset();
    m.db = dao::Database();
}

} // namespace

namespace CorvelModule {

QString GetLotWDatabasePathname() {
    return membershipPathname(QStringLiteral("LotWDatabase"), QStringLiteral("LotWDatabasePathname"),
                              QStringLiteral("LotW.mdb"));
}

QString GeteQSLDatabasePathname() {
    return membershipPathname(QStringLiteral("eQSLDatabase"), QStringLiteral("eQSLDatabasePathname"),
                              QStringLiteral("eQSLAG.mdb"));
}

void OpenLotWDatabase() {
    if (openMembership(membership.lotw, GetLotWDatabasePathname(), QStringLiteral("Callsigns"),
                       QStringLiteral("CorvelModule.OpenLotWDatabase")))
        DisplayLotWDatabaseSettings();
}

void OpeneQSLDatabase() {
    if (openMembership(membership.eqsl, GeteQSLDatabasePathname(), QStringLiteral("AGCallsigns"),
                       QStringLiteral("CorvelModule.OpeneQSLDatabase")))
        DisplayeQSLDatabaseSettings();
}

void DisplayLotWDatabaseSettings() {
    DatabaseInfo& w = databaseInfo();
    showMembership(membership.lotw, w.LotWDatabasePathname, w.LotWDatabaseVersion, GetLotWDatabasePathname(),
                   QStringLiteral("CorvelModule.DisplayLotWDatabaseSettings"));
}

void DisplayeQSLDatabaseSettings() {
    DatabaseInfo& w = databaseInfo();
    showMembership(membership.eqsl, w.eQSLDatabasePathname, w.eQSLDatabaseVersion, GeteQSLDatabasePathname(),
                   QStringLiteral("CorvelModule.DisplayeQSLDatabaseSettings"));
}

bool LotWDatabaseOpen() { return membership.lotw.open; }
bool eQSLDatabaseOpen() { return membership.eqsl.open; }
// Hands out the recordset whatever the open flag says; after a close it is an empty one, so test
// LotWDatabaseOpen first.
dao::Recordset GetLotWRecordset() { return membership.lotw.callsigns; }
dao::Recordset GeteQSLRecordset() { return membership.eqsl.callsigns; }

void CloseLotWDatabase() { closeMembership(membership.lotw, QStringLiteral("CorvelModule.CloseLotWDatabase")); }
void CloseeQSLDatabase() { closeMembership(membership.eqsl, QStringLiteral("CorvelModule.CloseeQSLDatabase")); }

// Touches the flags only and closes nothing: a Close call after this returns at once because the
// flag is already down.
void ResetMembershipDatabases() {
    membership.lotw.open = false;
    membership.eqsl.open = false;
    membership.dupCheckTableAllocated = false;
}

bool DupCheckTableAllocated() { return membership.dupCheckTableAllocated; }

} // namespace CorvelModule
