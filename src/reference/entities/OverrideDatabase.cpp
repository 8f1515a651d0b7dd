/*
 * Keeps one override database in file-level state and reads the fields of its current row by
 * position, guided by a table of field definitions. Opening fills the definitions, tries the file
 * repeatedly, then opens the table and sets its index; the open flag is raised only after all of
 * that has succeeded. Closing brings back the start values but leaves the remembered pathname,
 * which lets UpdateOverrides reopen with an empty one. OverrideFieldText reads whatever row the
 * shared recordset stands on, so the row has to be chosen through OverrideRecordset first.
 */
#include "reference/entities/OverrideDatabase.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "reference/RefDbHelpers.h"

#include <QThread>

#include <array>

namespace {

// Counts tries, not waits: the eleventh failure gives up at once, so there are at most 10 waits of
// 200 ms, 2 seconds in all.
constexpr int kOpenAttempts = 11;
constexpr int kRetryWaitMs = 200;

// Filled by Initialize; an empty FieldName in the first element means that has not happened yet.
std::array<OverrideDefinitions::OverrideDefinition, OverrideDefinitions::kOverrideFieldCount> overrideDefinitions;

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
std::function<void(int)> overrideRetryWait;

void waitBeforeRetry() {
    if (overrideRetryWait)
        overrideRetryWait(kRetryWaitMs);
    else
        QThread::msleep(kRetryWaitMs);
}

} // namespace

namespace OverrideDefinitions {

void Initialize() {
    Common::DebugLog(QStringLiteral("OverrideDefinitions.Initialize"));
    try {
        using dao::FieldType;
        // The order matters: OverrideFieldText uses one index both for this list and for the
        // recordset's fields. POTA and SOTA stand last so that a table ending after Valid still
        // matches in its first 17 positions.
        const struct {
            const char* name;
            FieldType type;
            qint16 size;
        } fields[kOverrideFieldCount] = {
            {"Callsign", FieldType::Text, 16}, {"EntityCode", FieldType::Text, 4},  {"Location", FieldType::Memo, 1024},
            {"CQ", FieldType::Text, 2},        {"ITU", FieldType::Text, 2},         {"Continent", FieldType::Text, 2},
            {"Grid1", FieldType::Text, 8},     {"Grid2", FieldType::Text, 8},       {"Grid3", FieldType::Text, 8},
            {"Grid4", FieldType::Text, 8},     {"IOTA", FieldType::Text, 7},        {"TimeZone", FieldType::Text, 8},
            {"Notes", FieldType::Memo, 1024},  {"Source", FieldType::Text, 16},     {"StartDate", FieldType::Text, 10},
            {"EndDate", FieldType::Text, 10},  {"Valid", FieldType::Text, 1},       {"POTA", FieldType::Text, 16},
            {"SOTA", FieldType::Text, 16}};
        for (int i = 0; i < kOverrideFieldCount; ++i)
            overrideDefinitions[static_cast<size_t>(i)] = {QString::fromLatin1(fields[i].name), fields[i].type,
                                                           fields[i].size};
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OverrideDefinitions.Initialize"));
    }
    Common::DebugLog(QStringLiteral("OverrideDefinitions.Initialize complete"));
}

OverrideDefinition Definition(int position) {
    if (position < 0 || position >= kOverrideFieldCount)
        return {};
    // Lets a definition be asked for before any database has been opened.
    if (overrideDefinitions[0].FieldName.isEmpty())
        Initialize();
    return overrideDefinitions[static_cast<size_t>(position)];
}

} // namespace OverrideDefinitions

namespace OverrideModule {

bool OverrideDatabaseOpen() { return overrideDatabase.overrideDatabaseOpen; }
bool GetOverrideDatabaseOpen() { return OverrideDatabaseOpen(); }

void OpenOverrideDatabase(const QString& pathname) {
    // Tells the error report how far the opening came: 1 with the definitions filled, 2 with the
    // pathname settled, 10 with the database open.
    int state = 0;
    Common::DebugLog(QStringLiteral("OverrideModule.OpenOverrideDatabase, thePathname = ") + pathname);
    OverrideDatabaseState& o = overrideDatabase;
    try {
        // A database open before stays as it is: a reopen closes it first.
        o.overrideDatabaseOpen = false;
        o.overridePOTASOTA = false;
        OverrideDefinitions::Initialize();
        state = 1;
        if (!pathname.isEmpty())
            lastOverrideDatabasePathname = pathname;
        const QString path = lastOverrideDatabasePathname;
        state = 2;
        // Only the opening of the file is repeated. A failure with the table or index further down
        // goes to the outer handler and is reported at once.
        for (int failed = 0;;) {
            try {
                o.database = refdb::openReference(path);
                break;
            } catch (const std::exception& e) {
                ++failed;
                Common::DebugLog(QStringLiteral("OverrideModule.OpenOverrideDatabase, Retry = ") +
                                 QString::number(failed) + QStringLiteral(": ") + refdb::describe(e));
                if (failed >= kOpenAttempts) {
                    Common::DebugLog(QStringLiteral("OverrideModule.OpenOverrideDatabase unable to open Override database"));
                    // The open flag is still false from the start of the opening, so callers see a
                    // closed database; this outcome is only written to the debug log.
                    return;
                }
                waitBeforeRetry();
            }
        }
        state = 10;
        o.overrides = o.database.openRecordset(QStringLiteral("Overrides"), dao::RecordsetType::Table, true);
        o.overrides.setIndex(QStringLiteral("OverrideIndex"));
        // Judged by the number of fields alone: a table that ends after Valid has 17 and gives
        // false, one with all 19 gives true.
        o.overridePOTASOTA = o.overrides.fieldCount() >= OverrideDefinitions::kOverrideFieldCount;
        o.overrideDatabaseOpen = true;
        Common::DebugLog(QStringLiteral("OverrideModule.OpenOverrideDatabase complete, OverridePOTASOTA = ") +
                         Common::TrueFalseText(o.overridePOTASOTA));
    } catch (const std::exception& e) {
        o.overrideDatabaseOpen = false;
        Common::ReportError(e, QStringLiteral("OverrideModule.OpenOverrideDatabase, State = ") + QString::number(state));
    }
}

dao::Recordset& OverrideRecordset() { return overrideDatabase.overrides; }

QString OverrideFieldText(int position) {
    const OverrideDefinitions::OverrideDefinition d = OverrideDefinitions::Definition(position);
    dao::Recordset& rs = overrideDatabase.overrides;
    // Definition returns an empty name outside 0-18, so negative positions are stopped here too.
    // The last test covers shorter tables: position 17 in a table of 17 fields gives empty text.
    if (d.FieldName.isEmpty() || !rs.isOpen() || position >= rs.fieldCount())
        return QString();
    const dao::Value v = rs.value(position);
    // Trimmed before it is cut, so leading blanks use up none of the size: " 12345" in the
    // 4-character EntityCode gives "1234".
    return v.isNull() ? QString() : v.toString().trimmed().left(d.FieldSize);
}

void CloseOverrideDatabase() {
    OverrideDatabaseState& o = overrideDatabase;
    if (!o.overrideDatabaseOpen)
        return;
    try {
        // Lowered first, so that even when a close below throws, the database counts as closed and
        // another call returns at once.
        o.overrideDatabaseOpen = false;
        // The recordset is closed and released before the database it was opened from.
        o.overrides.close();
        o.overrides = dao::Recordset();
        o.database.close();
        o = OverrideDatabaseState{};
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OverrideModule.CloseOverrideDatabase"));
    }
}

void UpdateOverrides() {
    try {
        if (!overrideDatabase.overrideDatabaseOpen)
            return;
        Common::DebugLog(QStringLiteral("OverrideModule.UpdateOverrides: start ") +
                         QString::number(overrideDatabase.overrides.recordCount()));
        CloseOverrideDatabase();
        // The empty pathname selects the remembered one. The tries and waits of an opening apply
        // here as well, so this call can block.
        OpenOverrideDatabase(QString());
        // OpenOverrideDatabase handles its own failures, so the flag is the only sign of whether
        // the reopening worked.
        if (overrideDatabase.overrideDatabaseOpen)
            Common::DebugLog(QStringLiteral("OverrideModule.UpdateOverrides: complete ") +
                             QString::number(overrideDatabase.overrides.recordCount()));
        else
            Common::DebugLog(QStringLiteral("OverrideModule.UpdateOverrides: can't open OverrideDatabase"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OverrideModule.UpdateOverrides"));
    }
}

bool GetOverridePOTASOTA() { return overrideDatabase.overridePOTASOTA; }

// Replaces the value found at opening; it lasts until the next opening, or the closing of an open
// database, sets it anew.
void SetOverridePOTASOTA(bool carried) { overrideDatabase.overridePOTASOTA = carried; }

void SetOpenRetryWait(std::function<void(int milliseconds)> wait) { overrideRetryWait = std::move(wait); }

} // namespace OverrideModule
