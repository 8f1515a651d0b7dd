/*
 * Keeps the column definitions of the QTHs and Settings tables and the state and continent
 * abbreviations, and creates tables from such definitions. The Initialize functions fill the
 * module's arrays and must run before a table is created or an abbreviation looked up, because the
 * arrays are blank until then. The IfMissing functions open a table of the log as a test and run
 * the matching Create function when it is not found. Creation goes through
 * CreateTableFromDefinitions and MakeField, which the progress and credit tables use as well.
 */
#include "logdb/schema/LogTables.h"

#include "common/ErrorLog.h"
#include "logdb/logfile/LogUpdateTexts.h"
#include "logdb/logfile/LogFile.h"
#include "platform/core/Error.h"
#include "platform/dao/Errors.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule {

namespace {

// Handed out by reference, so a definition can still be changed between the start-up fill and the
// creation of a table.
std::array<FieldDefinition, kQTHFieldCount> qthTable;
std::array<FieldDefinition, kSettingsFieldCount> settingsTable;
// One slot more than there are states, so that indexes start at 1 and slot 0 stays blank;
// contAbbrev is laid out the same way.
std::array<QString, kStateCount + 1> stateAbbrev;
std::array<QString, kContinentCount + 1> contAbbrev;


int numberOf(const std::exception& e) { return Common::ErrorNumber(e); }

// Copies the array as it stands at the call, so changes made through the accessors before then are
// part of the created table.
template <size_t N>
std::vector<FieldDefinition> asVector(const std::array<FieldDefinition, N>& a) {
    return std::vector<FieldDefinition>(a.begin(), a.end());
}

// Opens the table as a dynaset and closes it; creates it on 3078.
bool createIfMissing(const QString& table, const QString& trace, const QString& what,
                     void (*create)(dao::Database&)) {
    dao::Database db = GetLogDatabase();
    dao::Recordset rs;
    try {
        rs = db.openRecordset(table);
    } catch (const std::exception& e) {
        // A missing table is the one error that leads to creation. After another error the table
        // may well exist, so the user is told and nothing is created.
        if (numberOf(e) == dao::err::TableNotFound) {
            create(db);
            return true;
        }
        Common::DebugLog(trace + QStringLiteral(": ") + Common::ErrorDescription(e));
        QString logName;
        // Asking the database for its name can fail as well; the log's pathname then takes its
        // place, so that the message box still appears.
        try {
            logName = db.name();
        } catch (const std::exception&) {
            logName = GetLogPathname();
        }
        ShowTableOpenFailure(what, logName, Common::ErrorDescription(e));
        return false;
    }
    // The recordset was opened as a test and is not needed further. A failing close also gives
    // false, but goes to ReportError and not to the message box.
    try {
        rs.close();
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
        return false;
    }
}

} // namespace

std::array<FieldDefinition, kQTHFieldCount>& QTHTableDefinitions() { return qthTable; }
std::array<FieldDefinition, kSettingsFieldCount>& SettingsTableDefinitions() { return settingsTable; }

QString StateAbbreviation(int index) {
    return index >= 1 && index <= kStateCount ? stateAbbrev[static_cast<size_t>(index)] : QString();
}
QString ContinentAbbreviation(int index) {
    return index >= 1 && index <= kContinentCount ? contAbbrev[static_cast<size_t>(index)] : QString();
}

void InitializeQTHTableDefinitions() {
    // Type stands before size here, while FieldDefinition has size before type; the loop below
    // swaps them, so {"Grid", kTextType, 6} becomes size 6 and type 10. Row order is column order:
    // Latitude and Longitude must stay at positions 6 and 7 to match the header's index constants.
    // A row too many does not compile, but a row too few does and leaves an entry without a name.
    static const struct {
        const char* name;
        qint16 type;
        qint16 size;
    } items[kQTHFieldCount] = {
        {"MYQTHID", kTextType, 64},   {"City", kTextType, 32},          {"County", kTextType, 32},
        {"State", kTextType, 32},     {"Country", kTextType, 32},       {"Grid", kTextType, 6},
        {"Latitude", kTextType, 16},  {"Longitude", kTextType, 16},     {"CQZone", kTextType, 2},
        {"ITUZone", kTextType, 2},    {"Iota", kTextType, 8},           {"StreetAddress", kTextType, 32},
        {"PostalCode", kTextType, 32}, {"Name", kTextType, 32},         {"Rig", kTextType, 128},
        {"Email", kTextType, 32},     {"Sig", kTextType, 32},           {"SigInfo", kTextType, 32},
        {"LotWStationLocation", kTextType, 32}, {"eQSLAccount", kTextType, 32}, {"WAS", kTextType, 1},
        {"VUCC", kTextType, 1},       {"ANT", kMemoType, 1024},         {"IOTAValid", kTextType, 1},
        {"DXCCID", kTextType, 4},     {"PriSUB", kTextType, 32},        {"SecSUB", kTextType, 40},
        {"MarathonValid", kTextType, 1}, {"Notes", kMemoType, 1024},
    };
    try {
        for (int i = 0; i < kQTHFieldCount; ++i)
            qthTable[static_cast<size_t>(i)] = {QString::fromLatin1(items[i].name), items[i].size, items[i].type};
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeQTHTableDefinitions"));
    }
}

void InitializeSettingsTableDefinitions() {
    try {
        // These use FieldDefinition's own order, size before type. Both columns are Memo, so 64
        // and 1024 are not widths of Text columns.
        settingsTable[0] = {QStringLiteral("Name"), 64, kMemoType};
        settingsTable[1] = {QStringLiteral("Value"), 1024, kMemoType};
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeSettingsTableDefinitions"));
    }
}

void InitializeStateAbbrevArray() {
    // The position fixes the index callers use: states[0], "AK", goes to slot 1 and "WY" to slot
    // 50. seedWAS adds its rows in this order.
    static const char* const states[kStateCount] = {
        "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "IA", "ID", "IL", "IN", "KS", "KY",
        "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY",
        "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};
    try {
        for (int i = 0; i < kStateCount; ++i)
            stateAbbrev[static_cast<size_t>(i + 1)] = QString::fromLatin1(states[i]);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeStateAbbrevArray"));
    }
}

void InitializeContAbbrevArray() {
    static const char* const conts[kContinentCount] = {"AF", "AS", "EU", "NA", "OC", "SA"};
    try {
        // Shifted by one like the states, so "AF" is 1 and "SA" is 6.
        for (int i = 0; i < kContinentCount; ++i)
            contAbbrev[static_cast<size_t>(i + 1)] = QString::fromLatin1(conts[i]);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeContAbbrevArray"));
    }
}

dao::FieldInfo MakeField(const FieldDefinition& d) {
    // FieldType already holds the engine's code, so a cast is enough; nothing checks that the code
    // is a known one.
    const auto type = static_cast<dao::FieldType>(d.FieldType);
    dao::FieldInfo f = dao::FieldInfo::make(d.FieldName, type, d.FieldSize);
    f.attributes = dao::kUpdatableField;
    // New rows are written with empty text, as InitializeProgressTable does for its status
    // columns, so Text and Memo must accept it.
    f.allowZeroLength = d.FieldType == kTextType || d.FieldType == kMemoType;
    return f;
}

void CreateTableFromDefinitions(dao::Database& db, const QString& table, const std::vector<FieldDefinition>& defs,
                                const std::vector<dao::IndexInfo>& indexes) {
    dao::TableDef def = db.createTableDef(table);
    // The order of the definitions fixes the column positions that code writing by index relies
    // on. Fields go in before the indexes that name them. The table reaches the database with
    // appendTableDef at the end, so an earlier error leaves none behind; errors pass to the
    // caller.
    for (const FieldDefinition& d : defs)
        def.appendField(MakeField(d));
    for (const dao::IndexInfo& index : indexes)
        def.appendIndex(index);
    db.appendTableDef(def);
}

void CreateQTHTable(dao::Database& db) {
    try {
        CreateTableFromDefinitions(db, QStringLiteral("QTHs"), asVector(qthTable));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CreateQTHTable"));
    }
}

void CreateSettingsTable(dao::Database& db) {
    try {
        CreateTableFromDefinitions(db, QStringLiteral("Settings"), asVector(settingsTable));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CreateSettingsTable"));
    }
}

void ShowTableOpenFailure(const QString& what, const QString& logName, const QString& description,
                          const QString& title) {
    platform::Dialogs::current().msgBox(QStringLiteral("Cannot open ") + what + QStringLiteral(" in log ") + logName +
                                            kCrLf2 + QStringLiteral(" due to ") + kCrLf2 + description,
                                        platform::vbOKOnly, title);
}

bool CreateQTHTableIfMissing() {
    Common::DebugLog(QStringLiteral("CorvelModule.CreateQTHTableIfMissing"));
    // The first text is the table's name in the log, the second labels traces and reports, and the
    // third is the wording shown in the message box.
    return createIfMissing(QStringLiteral("QTHs"), QStringLiteral("CorvelModule.CreateQTHTableIfMissing"),
                           QStringLiteral("QTH table"), &CreateQTHTable);
}

bool CreateSettingsTableIfMissing() {
    return createIfMissing(QStringLiteral("Settings"), QStringLiteral("CorvelModule.CreateSettingsTableIfMissing"),
                           QStringLiteral("Settings table"), &CreateSettingsTable);
}

} // namespace CorvelModule
