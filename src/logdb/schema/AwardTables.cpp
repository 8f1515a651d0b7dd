/*
 * Describes the progress table of each award (layout, sort, key, index, realtime option, seed
 * function) and creates the tables from these descriptions. awardTable has makeTables build them
 * at its first call; CreateProgressTable takes one, replaces the table in the database and runs
 * the seed if the award's display option is on. DXCC is the exception: its layout, creation and
 * open recordset belong to CorvelModule, and calls for it are passed on. The other awards' open
 * recordsets are shared state behind SetProgressRecordset and ProgressRecordset. Seeding WAS needs
 * InitializeStateAbbrevArray to have run, since the state names come from there.
 */
#include "logdb/schema/AwardTables.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "logdb/links/AwardProgressLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/ProgressTables.h"
#include "logdb/schema/ProgressTableDefinitions.h"

#include <QStringList>

#include <array>

namespace AwardTables {

namespace {

// A table made of a key field, then one-letter status cells, then wider
// text fields.
std::vector<Field> layout(const QString& key, int keyWidth, const QStringList& cells,
                          const QList<std::pair<QString, int>>& wide = {}) {
    // The key becomes column 0 and the cells follow from column 1 in the order given. The seeds
    // write cells by position, so inserting a cell shifts the ones behind it.
    std::vector<Field> fields{{key, keyWidth}};
    for (const QString& cell : cells)
        fields.push_back({cell, 1});
    for (const auto& [name, width] : wide)
        fields.push_back({name, width});
    return fields;
}

// Used by the WAZ and WAS layouts, which have no M60 column; Marathon and WPX have one and spell
// out their own lists. A band added here widens both tables, and the fixed column bounds in
// seedWAZ and seedWAS have to grow with it.
const QStringList kHFBands = {QStringLiteral("M160"), QStringLiteral("M80"), QStringLiteral("M40"),
                              QStringLiteral("M30"),  QStringLiteral("M20"), QStringLiteral("M17"),
                              QStringLiteral("M15"),  QStringLiteral("M12"), QStringLiteral("M10")};

QStringList names(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* n : list)
        out << QString::fromLatin1(n);
    return out;
}

// The 40 zone rows of a table just made, as the WAZ refill adds them (its
// debug lines included); the caller opens the progress dynaset on the table.
void seedWAZ(dao::Database& db) {
    Common::DebugLog(QStringLiteral("WAZModule.InitializeWAZProgressTable: start"));
    // Nothing is caught here: an error ends the seeding and is reported by CreateProgressTable,
    // and the rows already updated stay in the table.
    dao::Recordset rs = db.openRecordset(QStringLiteral("WAZProgress"));
    // Behind ZONE in column 0 the layout has 2 + 9 + 11 = 22 status cells and then BandModes, so
    // the inner loop runs over columns 1 to 23.
    for (int zone = 1; zone <= 40; ++zone) {
        rs.addNew();
        rs.setValue(QStringLiteral("ZONE"), QString::number(zone));
        Common::DebugLog(QStringLiteral("   adding ") + QString::number(zone));
        // The status cells and the band-mode string empty: the string takes
        // its 88 places with the zone's first QSO.
        for (int column = 1; column <= 23; ++column)
            rs.setValue(column, QStringLiteral(""));
        rs.update();
    }
    rs.close();
    Common::DebugLog(QStringLiteral("WAZModule.InitializeWAZProgressTable: complete"));
}

// The Marathon's rows depend on its year and its CQ-WAE regions, which the
// award tracking holds.
void seedMarathon(dao::Database& db) { Link<AwardProgressLink>::current().SeedMarathonProgress(db); }

// The fifty state rows of a table just made, written as the WAS module's
// refill writes them: its debug lines, and the row being added (0 before the
// first, 9 after the last) in the error log when one cannot be.
void seedWAS(dao::Database& db) {
    int state = 0;
    dao::Recordset rs;
    try {
        Common::DebugLog(QStringLiteral("WASModule.InitializeWASProgressTable: start"));
        rs = db.openRecordset(QStringLiteral("WASProgress"));
        // Behind STATE come 2 + 9 + 14 = 25 status cells, hence the inner bound of 26. The state
        // index starts at 1, so the rows run from AK to WY.
        for (state = 1; state <= CorvelModule::kStateCount; ++state) {
            rs.addNew();
            rs.setValue(QStringLiteral("STATE"), CorvelModule::StateAbbreviation(state));
            // A status cell that holds nothing yet holds one blank.
            for (int column = 1; column < 26; ++column)
                rs.setValue(column, QStringLiteral(" "));
            rs.update();
        }
        state = 9;
        rs.close();
        Common::DebugLog(QStringLiteral("WASModule.InitializeWASProgressTable: complete"));
    } catch (const std::exception& e) {
        // Unlike in seedWAZ the error ends here, so CreateProgressTable does not report it again.
        // A failure on the row of AZ, the fourth state, logs "state = 4".
        Common::ReportError(e, QStringLiteral("WASModule.InitializeWASProgressTable"));
        Common::WriteErrorLog(QStringLiteral("   state = ") + QString::number(state));
        CorvelModule::CloseQuietly(rs);
    }
}

// A new WPX table starts without rows: its refill only tells it has run.
void seedWPX(dao::Database&) {
    Common::DebugLog(QStringLiteral("WPXModule.InitializeWPXProgressTable: start"));
    Common::DebugLog(QStringLiteral("WPXModule.InitializeWPXProgressTable: complete"));
}

// Fills one description. The module name is derived, so "WAZ" gives "WAZModule". When an index
// name is given, the key must be a field of the layout, because createEmptyTable puts the index on
// it.
AwardTable table(Award id, const char* name, const char* table, const char* sort, const char* key,
                 const char* index, int realtime, std::vector<Field> fields, Seed seed = nullptr) {
    AwardTable t{id,
                 QString::fromLatin1(name),
                 QString::fromLatin1(name) + QStringLiteral("Module"),
                 QString::fromLatin1(table),
                 QString::fromLatin1(sort),
                 QString::fromLatin1(key),
                 std::move(fields),
                 QString::fromLatin1(index),
                 realtime,
                 seed};
    return t;
}

// The entries must stand in the order of the Award enum, since awardTable uses the enum value as
// position: WAS is 5 and so the sixth entry.
std::array<AwardTable, kAwardCount> makeTables() {
    // The field list and index name stay empty because the DXCC layout is kept in
    // ProgressTableDefinitions. The -1 makes DisplayOptionOn answer true.
    AwardTable dxcc = table(DXCC, "DXCC", "Progress", "Prefix", "CountryCode", "", -1, {});
    // Replaces the derived "DXCCModule", as CorvelModule handles this table.
    dxcc.module = QStringLiteral("CorvelModule");
    return {
        dxcc,
        table(WAZ, "WAZ", "WAZProgress", "ZONE", "ZONE", "ZONE", -1,
              [] {
                  // The zone is a number, so that the rows sort 1 to 40.
                  std::vector<Field> f = layout(
                      QStringLiteral("ZONE"), 0,
                      names({"MIXED", "NOBAND"}) + kHFBands +
                          names({"M6", "M2", "NOMODE", "SSB", "CW", "RTTY", "AM", "SSTV", "DIGITAL", "SAT", "EME"}),
                      {{QStringLiteral("BandModes"), 88}});
                  // As text, "10" would sort before "2". createEmptyTable tests this flag first,
                  // so the width of 0 passed to layout is not used.
                  f.front().integer = true;
                  return f;
              }(),
              seedWAZ),
        table(Marathon, "Marathon", "MarathonProgress", "SORTNAME", "CODE", "", -1,
              [] {
                  // "248-IG9/IH9" is the widest code; a name or sort key is
                  // a prefix, a region code or a zone's.
                  std::vector<Field> f{{QStringLiteral("CODE"), 16}, {QStringLiteral("NAME"), 16}};
                  // CODE and NAME are already in place, so SORTNAME lands in column 2 and the 18
                  // cells in columns 3 to 20. SORTNAME is passed as layout's key just to put it
                  // before the cells; the entry's key field is CODE.
                  for (const Field& cell :
                       layout(QStringLiteral("SORTNAME"), 16,
                              names({"MIXED", "NOBAND", "M160", "M80", "M60", "M40", "M30", "M20", "M17", "M15",
                                     "M12", "M10", "M6", "M2", "NOMODE", "SSB", "CW", "DIGITAL"})))
                      f.push_back(cell);
                  return f;
              }(),
              seedMarathon),
        table(IOTA, "IOTA", "IOTAProgress", "GROUP", "GROUP", "GROUP", 0,
              {{QStringLiteral("GROUP"), 8},
               {QStringLiteral("MIXED"), 1},
               {QStringLiteral("RSGB"), 1},
               {QStringLiteral("NAME"), 0, true},
               {QStringLiteral("HF"), 1},
               {QStringLiteral("VHF"), 1}}),
        table(VUCC, "VUCC", "VUCCProgress", "GRID", "GRID", "PrimaryKey", 1,
              layout(QStringLiteral("GRID"), 4, names({"MIXED", "M6", "M2", "CM125", "CM70", "CM33", "CM23", "SAT"}))),
        table(WAS, "WAS", "WASProgress", "STATE", "STATE", "PrimaryKey", 2,
              layout(QStringLiteral("STATE"), 2,
                     names({"MIXED", "NOBAND"}) + kHFBands +
                         names({"M6", "M2", "CM125", "CM70", "SAT", "EME", "NOMODE", "PHONE", "CW", "RTTY", "DIGITAL",
                                "SSTV", "FT8", "FT4"})),
              seedWAS),
        table(WPX, "WPX", "WPXProgress", "PREFIX", "PREFIX", "PrimaryKey", 3,
              layout(QStringLiteral("PREFIX"), 8,
                     names({"MIXED", "NOBAND", "M160", "M80", "M60", "M40", "M30", "M20", "M17", "M15", "M12", "M10",
                            "M6", "NOMODE", "SSB", "CW", "DIGITAL"})),
              seedWPX),
    };
}

// The open log's dynasets of the awards besides DXCC's (which the log keeps).
std::array<dao::Recordset, kAwardCount>& dynasets() {
    // Indexed by award. Slot 0 keeps its default value, because both accessors below send DXCC to
    // CorvelModule.
    static std::array<dao::Recordset, kAwardCount> sets;
    return sets;
}

} // namespace

// DXCC's field list is empty here, so its 20 comes from the constant. The others count their
// layout, for WAZ 1 + 22 + 1 = 24.
int AwardTable::fieldCount() const {
    return id == DXCC ? ProgressTableDefinitions::kProgressFieldCount : static_cast<int>(fields.size());
}

// The tables are built once and are constant afterwards, so the returned reference stays valid
// while the program runs. A value outside the enum makes at() throw std::out_of_range.
const AwardTable& awardTable(Award award) {
    static const std::array<AwardTable, kAwardCount> tables = makeTables();
    return tables.at(static_cast<size_t>(award));
}

// WAZ and Marathon have index -1 too, so they need their own cases: in the default branch a
// negative index means the option counts as on. WAS, with index 2, asks for realtime option 2.
bool DisplayOptionOn(Award award) {
    switch (award) {
    case WAZ: return Options::WAZProgressDisplayCheck();
    case Marathon: return Options::MarathonProgressDisplayCheck();
    default: {
        const int index = awardTable(award).realtimeIndex;
        return index < 0 || Options::RealtimeProgressDisplayCheck(index);
    }
    }
}

namespace {

// Completes the new definition before it deletes anything, so an error in a field or an index
// leaves the existing table as it was. Rows of the old table are not carried over. Errors pass to
// the guard in CreateProgressTable.
void createEmptyTable(const AwardTable& t, dao::Database& db) {
    Common::DebugLog(t.module + QStringLiteral(".Create") + t.name + QStringLiteral("ProgressTable"));
    const bool existing = db.hasTable(t.table);
    if (existing)
        Common::DebugLog(QStringLiteral("   clear existing ") + t.name + QStringLiteral(" progress table"));
    Common::DebugLog(QStringLiteral("   creating ") + t.name + QStringLiteral(" progress table"));
    dao::TableDef def = db.createTableDef(t.table);
    for (const Field& f : t.fields) {
        // The integer flag wins over memo, and memo over text; the width matters in the text case
        // alone. Empty text is allowed because seedWAZ fills its cells with it.
        dao::FieldInfo info = f.integer ? dao::FieldInfo::make(f.name, dao::FieldType::Integer)
                              : f.memo  ? dao::FieldInfo::make(f.name, dao::FieldType::Memo)
                                        : dao::FieldInfo::make(f.name, dao::FieldType::Text, f.width);
        info.allowZeroLength = !f.integer;
        def.appendField(info);
    }
    // The name decides the kind of index: "PrimaryKey" gives the primary key, another name such as
    // "ZONE" a plain unique index. Marathon has no index name and gets none.
    if (!t.indexName.isEmpty())
        def.appendIndex({t.indexName, {t.keyField}, t.indexName == QLatin1String("PrimaryKey"), true});
    // The old table has to go before the append, as the new one carries the same name.
    if (existing)
        db.deleteTableDef(t.table);
    db.appendTableDef(def);
}

} // namespace

void CreateProgressTable(Award award, dao::Database& db) {
    if (award == DXCC) {
        CorvelModule::CreateProgressTable(db);
        return;
    }
    const AwardTable& t = awardTable(award);
    const Common::ProcedureScope scope(t.module, QStringLiteral("Create") + t.name + QStringLiteral("ProgressTable"));
    // The lambda yields true once the table is made, and false is the result after an error, so a
    // seed does not run after a failed replacement. With no seed, or with the option off, the new
    // table stays empty.
    if (!scope.guard([&] { return createEmptyTable(t, db), true; }, false) || !t.seed || !DisplayOptionOn(award))
        return;
    // Caught apart from the creation, so that a failing seed is reported under its own label and
    // the new table is kept.
    try {
        t.seed(db);
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", seeding"));
    }
}

const std::vector<CorvelModule::FieldDefinition>& DXCCCreditFields() {
    using namespace CorvelModule;
    // Freq and LinkStatus have size 0 because a Double and an Integer take no text width. The
    // dates are kept as text of up to 20 characters. The order here is the column order of the
    // created table.
    static const std::vector<FieldDefinition> fields = {{QStringLiteral("Call"), 16, kTextType},
                                                        {QStringLiteral("Prefix"), 8, kTextType},
                                                        {QStringLiteral("CountryCode"), 3, kTextType},
                                                        {QStringLiteral("Date"), 20, kTextType},
                                                        {QStringLiteral("Band"), 6, kTextType},
                                                        {QStringLiteral("Freq"), 0, kDoubleType},
                                                        {QStringLiteral("Mode"), 16, kTextType},
                                                        {QStringLiteral("ARRLQSONumber"), 16, kTextType},
                                                        {QStringLiteral("LoggedCallsign"), 16, kTextType},
                                                        {QStringLiteral("LoggedDateTime"), 20, kTextType},
                                                        {QStringLiteral("Dup"), 1, kTextType},
                                                        {QStringLiteral("LoggedBand"), 6, kTextType},
                                                        {QStringLiteral("LoggedMode"), 16, kTextType},
                                                        {QStringLiteral("LinkStatus"), 0, kIntegerType}};
    return fields;
}

// Reader and setter must branch on DXCC in the same way, or a recordset stored through one would
// not be found through the other.
dao::Recordset ProgressRecordset(Award award) {
    return award == DXCC ? CorvelModule::GetProgressRecordset() : dynasets().at(static_cast<size_t>(award));
}

void SetProgressRecordset(Award award, const dao::Recordset& rs) {
    if (award == DXCC)
        CorvelModule::SetProgressRecordset(rs);
    else
        dynasets().at(static_cast<size_t>(award)) = rs;
}

} // namespace AwardTables
