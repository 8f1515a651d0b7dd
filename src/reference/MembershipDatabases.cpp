/*
 * Keeps the LoTW and eQSL membership databases, each in a static record of its own, and opens and
 * closes both through the same two helpers. The record's open flag is what callers go by: it is
 * set as the last step of opening and cleared as the first step of closing. A recordset is
 * therefore to be fetched only after the matching open question has answered true.
 */
#include "reference/MembershipDatabases.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "platform/dao/Database.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"

namespace {

struct MembershipDatabase {
    bool open = false;
    dao::Database db;
    dao::Recordset callsigns;
};

MembershipDatabase lotw, eqsl;
bool dupCheckTableAllocated = false;

// The sibling's setting when it names an existing file, else the default.
QString membershipPathname(const QString& section, const QString& key, const QString& fileName) {
    const QString fallback =
        platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("Databases/") + fileName);
    const QString stored = Common::GetStringSetting(QStringLiteral("Quindle"), section, key, fallback);
    // The default path is returned without checking that the file exists; openMembership makes
    // that check itself.
    if (stored.isEmpty() || stored == fallback)
        return fallback;
    return platform::sys::fileExists(stored) ? stored : fallback;
}

void openMembership(MembershipDatabase& m, const QString& pathname, const QString& table, const QString& trace) {
    try {
        // Cleared first and set again only after the index is chosen, so a missing file or an
        // exception at any step leaves the database marked as closed.
        m.open = false;
        if (pathname.isEmpty() || !platform::sys::fileExists(pathname))
            return;
        m.db = dao::Engine::instance().openDatabase(pathname);
        m.callsigns = m.db.openRecordset(table, dao::RecordsetType::Table, true);
        // A seek on a table recordset needs a current index; LastLotWUploadLotW relies on this
        // one.
        m.callsigns.setIndex(QStringLiteral("PrimaryKey"));
        m.open = true;
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

void closeMembership(MembershipDatabase& m, const QString& trace) {
    if (!m.open)
        return;
    // Cleared before the closing calls, so the database counts as closed even if one of them
    // throws.
    m.open = false;
    try {
        m.callsigns.close();
        m.db.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
    // Reached after a failed close too, so neither handle is kept. The recordset goes before the
    // database it came from.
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
    openMembership(lotw, GetLotWDatabasePathname(), QStringLiteral("Callsigns"),
                   QStringLiteral("CorvelModule.OpenLotWDatabase"));
}

void OpeneQSLDatabase() {
    openMembership(eqsl, GeteQSLDatabasePathname(), QStringLiteral("AGCallsigns"),
                   QStringLiteral("CorvelModule.OpeneQSLDatabase"));
}

bool LotWDatabaseOpen() { return lotw.open; }
bool eQSLDatabaseOpen() { return eqsl.open; }
dao::Recordset GetLotWRecordset() { return lotw.callsigns; }
dao::Recordset GeteQSLRecordset() { return eqsl.callsigns; }

void CloseLotWDatabase() { closeMembership(lotw, QStringLiteral("CorvelModule.CloseLotWDatabase")); }
void CloseeQSLDatabase() { closeMembership(eqsl, QStringLiteral("CorvelModule.CloseeQSLDatabase")); }

// Resets flags only. Closing the databases is the work of the Close functions, which act only
// while the open flag is set.
void ResetMembershipDatabases() {
    lotw.open = false;
    eqsl.open = false;
    dupCheckTableAllocated = false;
}

bool DupCheckTableAllocated() { return dupCheckTableAllocated; }

} // namespace CorvelModule
