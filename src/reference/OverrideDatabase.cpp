/*
 * Holds a single open override database, its Overrides recordset and two flags in one shared state
 * object. Opening first closes whatever was open, then fills that state; closing resets it, so
 * callers should check the open flag before using the recordset reference.
 */
#include "reference/OverrideDatabase.h"

#include "common/ErrorLog.h"
#include "reference/RefDbHelpers.h"

namespace {
// The open override database; closing it brings back these start values
// (the pathname opened last stays for a reopen).
struct OverrideDatabaseState {
    bool overrideDatabaseOpen = false;
    bool overridePOTASOTA = false;
    dao::Database database;
    dao::Recordset overrides;
};

OverrideDatabaseState overrideDatabase;
QString lastOverrideDatabasePathname;
} // namespace

namespace OverrideModule {

bool OverrideDatabaseOpen() { return overrideDatabase.overrideDatabaseOpen; }
bool GetOverrideDatabaseOpen() { return OverrideDatabaseOpen(); }

void OpenOverrideDatabase(const QString& pathname) {
    CloseOverrideDatabase();
    // A blank pathname reopens the last one; if there is none yet, the database simply stays
    // closed.
    const QString path = pathname.trimmed().isEmpty() ? lastOverrideDatabasePathname : pathname.trimmed();
    if (path.isEmpty())
        return;
    // Stored before the attempt, so a path that failed to open is also the one a later blank call
    // tries again.
    lastOverrideDatabasePathname = path;
    try {
        OverrideDatabaseState& o = overrideDatabase;
        o.database = refdb::openReference(path);
        o.overrides = o.database.openRecordset(QStringLiteral("Overrides"), dao::RecordsetType::Table, true);
        o.overrides.setIndex(QStringLiteral("OverrideIndex"));
        // Both columns must be present; a table with POTA alone leaves the flag false.
        o.overridePOTASOTA = o.overrides.fieldIndex(QStringLiteral("POTA")) >= 0 &&
                             o.overrides.fieldIndex(QStringLiteral("SOTA")) >= 0;
        // Set last, so the flag does not turn true for a half-opened database.
        o.overrideDatabaseOpen = true;
    } catch (const std::exception& e) {
        Common::DebugLog(QStringLiteral("OverrideModule.OpenOverrideDatabase: cannot open ") + path +
                         QStringLiteral(": ") + refdb::describe(e));
        // Releases whatever was opened before the exception.
        CloseOverrideDatabase();
    }
}

dao::Recordset& OverrideRecordset() { return overrideDatabase.overrides; }

void CloseOverrideDatabase() {
    // The recordset is closed before the database it was opened from.
    refdb::closeQuietly(overrideDatabase.overrides);
    refdb::closeQuietly(overrideDatabase.database);
    overrideDatabase = OverrideDatabaseState{};
}

bool GetOverridePOTASOTA() { return overrideDatabase.overridePOTASOTA; }

void SetOverridePOTASOTA(bool carried) { overrideDatabase.overridePOTASOTA = carried; }

} // namespace OverrideModule
