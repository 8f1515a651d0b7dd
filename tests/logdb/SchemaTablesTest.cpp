// The definition tables and the creation of the log's tables and of a new log.
#include "LogDbFixture.h"

#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/MissingFields.h"
#include "logdb/logfile/NewLog.h"

#include <QFileInfo>
#include <iterator>
#include <map>

using namespace logdbtest;
using namespace CorvelModule;

namespace {

// Creates log tables and whole logs in a scratch folder, then reads the files back to check
// fields, indexes and rows. Tests of a single table build a log, open it, call the create function
// and close it before reading the file by its path; tests of a whole log call CreateLog. Progress
// rows come from the entity database, so openEntities has to run before a fill that is to have
// rows. The field definitions are program-wide and some tests alter them, so the columns of a new
// log are compared with items pinned here instead.
class SchemaTables : public LogDbTest {};

// The item table of logdb/Items.h as written there, independent of the
// definitions the program builds from it at start-up.
enum class PinnedType { Text, Memo, Date, Long, Double, SameAsQSL_Rcvd };
// One item as listed in the table. SameAsQSL_Rcvd is not a column type: it marks the item whose
// type and size are those of QSL_Rcvd, so a reader must go to that row first. The size is compared
// for Text alone.
struct PinnedItem {
    const char* name;
    PinnedType type;
    int size;
};
// The list macro calls the helper once per item, which turns the name into a string and drops the
// number. An item's number is therefore its position, and the list has to stay in number order for
// the lookups by index below.
constexpr PinnedItem kPinnedItems[] = {
#define VARNOKE_PINNED_ITEM(number, name, type, size) {#name, PinnedType::type, size},
    VARNOKE_QSO_ITEMS(VARNOKE_PINNED_ITEM)
#undef VARNOKE_PINNED_ITEM
};
// Checked at compile time: adding or removing an item stops the build until the count here and the
// tests that repeat it are brought in line.
static_assert(std::size(kPinnedItems) == 126);

// The order given differs from the prefix order 4W, K, VE that a fill uses, and 4W has a deletion
// date, so both the sorting and the Valid flag can be checked.
std::vector<Entity> threeEntities() {
    return {{1, "VE", "Canada", std::nullopt},
            {291, "K", "United States of America", std::nullopt},
            {8, "4W", "Timor-Leste (old)", date(2002, 5, 20)}};
}

} // namespace

TEST_F(SchemaTables, QSOItemTypesAndNames) {
    // Item numbers by type; a number in none of the lists is expected to be Text.
    const QMap<qint16, QList<int>> byType = {
        {kDoubleType, {4, 18, 39, 54}},
        {kLongType, {53, 64, 72, 73, 74, 77, 78, 80, 82, 83, 85}},
        {kDateType, {16, 17, 19, 20, 43, 44, 47, 48, 107, 120, 122, 124}},
        {kMemoType, {6, 10, 11, 12, 21, 34, 67, 68, 69, 86, 87, 88, 89, 90, 91, 92, 93, 96, 117, 125}},
    };
    int others = 0;
    for (qint16 i = 0; i < kQSOFieldCount; ++i) {
        qint16 expected = kTextType;
        for (auto it = byType.cbegin(); it != byType.cend(); ++it)
            if (it.value().contains(i))
                expected = it.key();
        EXPECT_EQ(GetQSOFieldType(i), expected) << "item " << i;
        EXPECT_FALSE(QSOFieldName(i).isEmpty()) << "item " << i;
        others += expected == kTextType;
    }
    // This leaves 79 Text items. The sum also checks the lists themselves: a number entered twice
    // or out of range would leave more than 79.
    EXPECT_EQ(others, 126 - 4 - 11 - 12 - 20);
    EXPECT_EQ(QSOFieldName(Item::APP_Varnoke_USER_DEFINED_0), s("APP_Varnoke_USER_DEFINED_0"));
    EXPECT_EQ(QSOFieldName(Item::APP_Varnoke_USER_DEFINED_7), s("APP_Varnoke_USER_DEFINED_7"));
    EXPECT_EQ(QSOFieldName(Item::APP_Varnoke_QRZcom_LogID), s("APP_Varnoke_QRZcom_LogID"));
    EXPECT_EQ(QSOFieldSize(Item::APP_Varnoke_QSL_Rcvd_Save), 1);
    EXPECT_EQ(QSOFieldType(Item::APP_Varnoke_QSL_Rcvd_Save), kTextType);
    EXPECT_EQ(QSOFieldSize(Item::DXCCID), 3);
    EXPECT_EQ(QSOFieldSize(Item::ITUZ), 2);
    EXPECT_EQ(QSOFieldSize(Item::CQZ), 2);

    // Valid numbers are 0 to 125. The two just outside return 0 and log one error each, which
    // gives the count of 2.
    EXPECT_EQ(GetQSOFieldType(126), 0);
    EXPECT_EQ(GetQSOFieldType(-1), 0);
    EXPECT_EQ(errorLog().count(s("program error 9 in module CorvelModule.GetQSOFieldType")), 2);
}

TEST_F(SchemaTables, AbbreviationLists) {
    // The lists count from 1, and a number outside gives an empty text: 0 and 51 for the states, 7
    // for the continents.
    EXPECT_EQ(StateAbbreviation(1), s("AK"));
    EXPECT_EQ(StateAbbreviation(50), s("WY"));
    EXPECT_EQ(StateAbbreviation(0), QString());
    EXPECT_EQ(StateAbbreviation(51), QString());
    EXPECT_EQ(ContinentAbbreviation(1), s("AF"));
    EXPECT_EQ(ContinentAbbreviation(6), s("SA"));
    EXPECT_EQ(ContinentAbbreviation(7), QString());
}

TEST_F(SchemaTables, MissingQTHsSettingsAndCreditTablesAreCreated) {
    LogLayout layout;
    layout.qths = false;
    layout.settings = false;
    buildLog(path(), layout);
    openLog(path());
    EXPECT_TRUE(CreateQTHTableIfMissing());
    EXPECT_TRUE(CreateSettingsTableIfMissing());
    EXPECT_TRUE(CreateDXCCCreditTableIfMissing());
    closeLog();

    const auto qths = fieldsOf(path(), s("QTHs"));
    ASSERT_EQ(qths.size(), 29u);
    EXPECT_EQ(qths[0].name, s("MYQTHID"));
    EXPECT_EQ(qths[0].size, 64);
    EXPECT_EQ(qths[22].type, FieldType::Memo);
    EXPECT_EQ(qths[28].name, s("Notes"));
    for (const FieldInfo& f : qths) {
        EXPECT_TRUE(f.allowZeroLength);
        EXPECT_EQ(f.attributes, 32);
    }
    const auto settings = fieldsOf(path(), s("Settings"));
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0].type, FieldType::Memo);
    EXPECT_EQ(settings[1].type, FieldType::Memo);
    const auto credit = fieldsOf(path(), s("DXCCCredit"));
    ASSERT_EQ(credit.size(), 14u);
    EXPECT_EQ(credit[5].type, FieldType::Double);
    EXPECT_EQ(credit[13].type, FieldType::Integer);
    dao::Database db = dao::Engine::instance().openDatabase(path());
    EXPECT_EQ(db.tableDef(s("DXCCCredit")).indexes().size(), 2u) << "the ARRL number and the credit's contents";
    EXPECT_TRUE(db.tableDef(s("QTHs")).indexes().empty());

    // A name longer than 64 characters fits the Memo column.
    dao::Recordset rs = db.openRecordset(s("Settings"));
    rs.addNew();
    rs.setValue(s("Name"), QString(100, QLatin1Char('n')));
    rs.update();
    rs.close();
    db.close();

    // Present tables are left as they are.
    openLog(path());
    // True means that the table is there, whether or not this call made it.
    EXPECT_TRUE(CreateQTHTableIfMissing());
    EXPECT_TRUE(CreateSettingsTableIfMissing());
    closeLog();
    EXPECT_EQ(fieldsOf(path(), s("QTHs")).size(), 29u);
}

TEST_F(SchemaTables, AnUnreadableTableIsReportedAndNotCreated) {
    buildLog(path());
    openLog(path());
    // The log's connection is closed under the create-if-missing operation.
    dao::Database db = GetLogDatabase();
    // The handle is fetched while the log is open and put back after the close, so the next call
    // meets a database object that is set but no longer connected.
    closeLog();
    SetLogDatabase(db);
    // The answer is queued first, because the message appears inside the call that follows.
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(CreateQTHTableIfMissing());
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].title, s("Varnoke Log Update"));
    EXPECT_TRUE(dialogs.calls()[0].text.startsWith(s("Cannot open QTH table in log ")));
    EXPECT_TRUE(dialogs.calls()[0].text.contains(s("\r\n\r\n due to \r\n\r\n")));
}

TEST_F(SchemaTables, ProgressIsFilledFromTheEntityDatabase) {
    openEntities(threeEntities());
    LogLayout layout;
    layout.progress = false;
    buildLog(path(), layout);
    openLog(path());
    // The argument becomes the name of field 17 in the new table.
    ASSERT_TRUE(CreateProgressTableIfMissing(s("OLIVIA 4/125")));
    EXPECT_FALSE(GetProgressRecordset().isOpen());
    closeLog();

    const auto fields = fieldsOf(path(), s("Progress"));
    ASSERT_EQ(fields.size(), 20u);
    EXPECT_EQ(fields[17].name, s("OLIVIA 4/125"));
    EXPECT_EQ(fields[2].type, FieldType::Boolean);
    EXPECT_EQ(fields[18].size, 44);
    const auto rows = rowsOf(path(), s("Progress"));
    ASSERT_EQ(rows.size(), 3u);
    // In prefix order: 4W, K, VE.
    EXPECT_EQ(rows[0][s("PREFIX")].toString(), s("4W"));
    EXPECT_EQ(rows[0][s("COUNTRYCODE")].toString(), s("8"));
    EXPECT_FALSE(rows[0][s("VALID")].toBool());
    EXPECT_EQ(rows[1][s("COUNTRYCODE")].toString(), s("291"));
    EXPECT_TRUE(rows[1][s("VALID")].toBool());
    for (const auto& r : rows)
        for (const char* f : {"M160", "PHONE", "OLIVIA 4/125", "BANDMODES", "COUNTRYSTATUS"})
            EXPECT_EQ(r[s(f)], Value(QString())) << f;

    // The unique index keeps one row per entity code.
    dao::Database db = dao::Engine::instance().openDatabase(path());
    dao::Recordset rs = db.openRecordset(s("Progress"));
    rs.addNew();
    rs.setValue(s("CountryCode"), s("291"));
    // The refusal comes from update, not from setValue; cancelUpdate then drops the row that is
    // still being added.
    EXPECT_EQ(errorOf([&] { rs.update(); }), dao::err::DuplicateKey);
    rs.cancelUpdate();
    rs.close();
    db.close();
}

TEST_F(SchemaTables, AnEmptyProgressTableIsFilledAndARefillReplacesTheRows) {
    openEntities(threeEntities());
    buildLog(path());
    openLog(path());
    ASSERT_TRUE(CreateProgressTableIfMissing(QString()));
    EXPECT_TRUE(errorLog().contains(s("   DXCC progress table exists but is unexpectedly empty")));
    dao::Database db = GetLogDatabase();
    // A second fill over three rows: if the old ones were not removed first, it would end with six
    // rows or a refused duplicate.
    InitializeProgressTable(db);
    closeLog();
    EXPECT_EQ(rowsOf(path(), s("Progress")).size(), 3u);
    // The existing table keeps its field names.
    EXPECT_EQ(fieldsOf(path(), s("Progress"))[17].name, s("PSK"));
}

TEST_F(SchemaTables, AFillStoppedByADuplicateCodeKeepsTheRowsBeforeIt) {
    // Two entities with one code: the unique index refuses the second.
    openEntities({{1, "VE", "Canada", std::nullopt}, {1, "VO", "Newfoundland", std::nullopt},
                  {291, "W", "United States of America", std::nullopt}});
    LogLayout layout;
    layout.progress = false;
    buildLog(path(), layout);
    openLog(path());
    // The call succeeds although the fill breaks off: the result tells that the table is there,
    // and the failure goes to the error log.
    ASSERT_TRUE(CreateProgressTableIfMissing(QString()));
    EXPECT_FALSE(GetProgressRecordset().isOpen());
    closeLog();
    const QString log = errorLog();
    EXPECT_TRUE(log.contains(s(" in module CorvelModule.InitializeProgressTable: ")));
    EXPECT_TRUE(log.contains(s(" >    state = 9\r\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(s(" >    CountryCode = 1\r\n")));
    EXPECT_TRUE(log.contains(s(" >    DXCCPrefix = VO\r\n")));
    const auto rows = rowsOf(path(), s("Progress"));
    // The fill goes by prefix: VE is stored, VO repeats code 1 and is refused, and W is never
    // reached.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][s("PREFIX")].toString(), s("VE"));
}

TEST_F(SchemaTables, AnEmptyDigitalModeNamesFieldSeventeenPSK) {
    LogLayout layout;
    layout.progress = false;
    buildLog(path(), layout);
    // Puts a leftover name into the program-wide definition. An empty argument has to reset it to
    // PSK; otherwise the new table would take RTTY2.
    ProgressTableDefinitions::ProgressFields()[17].FieldName = s("RTTY2");
    openLog(path());
    ASSERT_TRUE(CreateProgressTableIfMissing(QString()));
    closeLog();
    EXPECT_EQ(fieldsOf(path(), s("Progress"))[17].name, s("PSK"));
    CloseProgressRecordsets(); // nothing open: nothing happens
    EXPECT_FALSE(errorLog().contains(s("program error")));
}

TEST_F(SchemaTables, NewLogHoldsTheCurrentSchema) {
    openEntities(threeEntities());
    ASSERT_TRUE(CreateLog(path()));
    dao::Database db = dao::Engine::instance().openDatabase(path());
    QStringList tables = db.tableNames();
    tables.sort();
    EXPECT_EQ(tables, (QStringList{s("Progress"), s("QSOs"), s("QTHs"), s("Settings")}));
    const dao::TableDef qsos = db.tableDef(s("QSOs"));
    ASSERT_EQ(qsos.fields().size(), 126u);
    for (int i = 0; i < kQSOFieldCount; ++i) {
        // The name is compared with the item's own row, while type and size come from the row
        // chosen below: item 104 keeps its own name but takes the form of QSL_Rcvd.
        const FieldInfo& f = qsos.fields()[static_cast<size_t>(i)];
        // Pinned to the item table (item 104 is a copy of item 8), not to
        // the definitions the log was made from.
        const PinnedItem& pinned =
            kPinnedItems[i == Item::APP_Varnoke_QSL_Rcvd_Save ? Item::QSL_Rcvd : static_cast<size_t>(i)];
        EXPECT_EQ(f.name, QString::fromLatin1(kPinnedItems[i].name));
        EXPECT_EQ(static_cast<qint16>(f.type), QSOFieldType(i));
        // SameAsQSL_Rcvd has no entry, so at() throws if an item of that type is not redirected
        // first.
        const std::map<PinnedType, FieldType> types = {{PinnedType::Text, FieldType::Text},
                                                       {PinnedType::Memo, FieldType::Memo},
                                                       {PinnedType::Date, FieldType::Date},
                                                       {PinnedType::Long, FieldType::Long},
                                                       {PinnedType::Double, FieldType::Double}};
        EXPECT_EQ(f.type, types.at(pinned.type)) << f.name.toStdString();
        if (f.type == FieldType::Text)
            EXPECT_EQ(f.size, pinned.size) << f.name.toStdString();
        EXPECT_EQ(f.allowZeroLength, f.type == FieldType::Text || f.type == FieldType::Memo);
        EXPECT_EQ(f.attributes, 32);
    }
    ASSERT_EQ(qsos.indexes().size(), 28u);
    // Two QSOs may share a callsign, a time or another indexed item, so no index may refuse a
    // repeated key.
    for (const dao::IndexInfo& i : qsos.indexes()) {
        EXPECT_FALSE(i.primary);
        EXPECT_FALSE(i.unique);
    }
    EXPECT_EQ(qsos.indexes()[0].name, s("Timestamp"));
    EXPECT_EQ(qsos.indexes()[0].fields, QStringList{s("QSO_Begin")});
    EXPECT_EQ(qsos.indexes()[1].fields, QStringList{s("Call")});
    EXPECT_EQ(qsos.indexes()[2].fields, QStringList{s("DXCCID")});
    EXPECT_EQ(qsos.indexes()[3].fields, QStringList{QSOFieldName(Item::APP_Varnoke_QSO_NUMBER)});
    // The award items an award cell filters on.
    EXPECT_EQ(qsos.indexes()[9].fields.first(), s("DXCCPrefix"));
    EXPECT_EQ(qsos.indexes()[10].fields.first(), s("CQZ"));
    EXPECT_EQ(qsos.indexes()[17].fields, QStringList{QSOFieldName(Item::APP_Varnoke_Grid4)});
    // Field order matters: a key that starts with Call can serve a search on the callsign alone,
    // or one narrowed by band, then mode, then time.
    EXPECT_EQ(qsos.indexes()[8].fields, (QStringList{s("Call"), s("Band"), s("Mode"), s("QSO_Begin")}));
    // A QSO found by its QRZ logbook identifier.
    EXPECT_EQ(qsos.indexes()[21].fields, QStringList{QSOFieldName(Item::APP_Varnoke_QRZcom_LogID)});
    // The callsign's parts between slashes serve the portable-forms filters.
    EXPECT_EQ(qsos.indexes()[4].fields, QStringList{s("Call")});
    // Indexes 1, 4 and 5 are built on the same field; the key tells which part of the callsign
    // they hold.
    EXPECT_EQ(qsos.indexes()[4].key, dao::IndexKey::AfterLastSlash);
    EXPECT_EQ(qsos.indexes()[5].fields, QStringList{s("Call")});
    EXPECT_EQ(qsos.indexes()[5].key, dao::IndexKey::BetweenSlashes);
    // The interrupted entries' rows, and only theirs.
    EXPECT_EQ(qsos.indexes()[22].fields, QStringList{s("BROKEN")});
    // onlyValue limits the index to the rows with that value in its field, so ordinary QSOs add
    // nothing to it.
    EXPECT_EQ(qsos.indexes()[22].onlyValue, CorvelModule::kUnsavedEntryMark);
    EXPECT_EQ(qsos.indexes()[23].fields, QStringList{QSOFieldName(Item::APP_Varnoke_DXCCCreditNumber)});
    // The QSOs of a pending DXCC submission, and only theirs.
    for (const size_t i : {size_t(25), size_t(26)})
        EXPECT_EQ(qsos.indexes()[i].onlyValue, s("S")) << i;
    EXPECT_EQ(qsos.indexes()[25].fields, QStringList{s("QSL_Rcvd")});
    EXPECT_EQ(qsos.indexes()[26].fields, QStringList{QSOFieldName(Item::APP_Varnoke_LotW_QSL_RCVD)});
    // A callsign's QSOs by day.
    EXPECT_EQ(qsos.indexes()[27].fields, (QStringList{s("Call"), s("QSO_Begin")}));
    // An entity's QSOs by mode, and with the columns its progress rebuild counts.
    EXPECT_EQ(qsos.indexes()[6].fields, (QStringList{s("DXCCID"), s("Mode")}));
    EXPECT_EQ(qsos.indexes()[7].fields.value(0), s("DXCCID"));
    EXPECT_EQ(qsos.indexes()[7].fields.size(), 12);
    // Text and Memo fields take the empty text.
    dao::Recordset rs = db.openRecordset(s("QSOs"));
    rs.addNew();
    rs.setValue(s("Call"), QString());
    rs.setValue(s("Comment"), QString());
    rs.update();
    rs.close();
    db.close();

    const auto settings = rowsOf(path(), s("Settings"));
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0][s("NAME")].toString(), s("State"));
    EXPECT_EQ(settings[0][s("VALUE")].toString(), s("27"));
    EXPECT_EQ(settings[1][s("NAME")].toString(), s("Backup"));
    EXPECT_EQ(settings[1][s("VALUE")].toString(), s("31"));
    EXPECT_EQ(rowsOf(path(), s("Progress")).size(), 3u);
    // CreateLog has to close what it opened for the fill, or the openLog below would start with
    // recordsets from the creation.
    EXPECT_FALSE(GetProgressRecordset().isOpen());
    EXPECT_FALSE(SettingsRecordset().isOpen());

    // Opening it adds nothing.
    openLog(path());
    EXPECT_EQ(AddMissingFieldDefinitions(), MissingFieldsComplete);
    closeLog();
    EXPECT_EQ(fieldsOf(path(), s("QSOs")).size(), 126u);
    EXPECT_FALSE(errorLog().contains(s("program error")));
}

TEST_F(SchemaTables, NewLogWithAwardTablesSeedsMarathonFromItsOwnProgress) {
    openEntities(threeEntities());
    // Set as the log opening sets it, without the operator's questions.
    corvelSetup().IgnoreWAZProgressDisplayCheckClick(true);
    // Setting the box runs its click handler, so the ignore flag goes up before and comes down
    // after; left up, it would swallow later clicks.
    corvelSetup().WAZProgressDisplayCheck.setValue(1);
    corvelSetup().IgnoreWAZProgressDisplayCheckClick(false);
    corvelSetup().IgnoreMarathonProgressDisplayCheckClick(true);
    corvelSetup().MarathonProgressDisplayCheck.setValue(1);
    corvelSetup().IgnoreMarathonProgressDisplayCheckClick(false);
    ASSERT_TRUE(CreateLog(path()));
    EXPECT_EQ(rowsOf(path(), s("WAZProgress")).size(), 40u);
    int entities = 0;
    // Codes that start with Z are zone rows and are not counted; the rest come from the entities,
    // which leaves K and VE.
    for (const auto& row : rowsOf(path(), s("MarathonProgress")))
        entities += !row[s("CODE")].toString().startsWith(s("Z"));
    EXPECT_EQ(entities, 2); // the deleted entity is not seeded
    EXPECT_EQ(fieldsOf(path(), s("WAZProgress")).size(), 24u);
    const auto marathon = fieldsOf(path(), s("MarathonProgress"));
    ASSERT_EQ(marathon.size(), 21u);
    EXPECT_EQ(marathon[1].name, s("NAME"));
    EXPECT_EQ(marathon[1].size, 16);
    EXPECT_EQ(marathon[2].name, s("SORTNAME"));
    EXPECT_EQ(marathon[2].size, 16);
    EXPECT_EQ(marathon[3].size, 1);
    // Its codes may repeat: no index, no key.
    dao::Database db = dao::Engine::instance().openDatabase(path());
    EXPECT_TRUE(db.tableDef(s("MarathonProgress")).indexes().empty());
    EXPECT_FALSE(db.tableDef(s("WAZProgress")).indexes().empty());
    db.close();
}

TEST_F(SchemaTables, NewLogRefusedWhereAFileExists) {
    // The known content shows afterwards whether CreateLog touched a file that was already there.
    QFile existing(path());
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(CreateLog(path()));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_TRUE(dialogs.calls()[0].text.startsWith(s("Unable to create a log in ") + path() + s(" because + ")));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep"));

    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_FALSE(CreateLog(dir.file(s("no/such/folder/Log.mdb"))));
}

TEST_F(SchemaTables, AFailedNewLogLeavesNoFileBehind) {
    // A definition that the engine refuses stops the creation part-way.
    QSOTableDefinitions()[40].FieldName = QSOFieldName(Item::FREQ_RX);
    // Two definitions now share the name of FREQ_RX, and a table cannot have the same field name
    // twice.
    EXPECT_FALSE(CreateLog(path()));
    EXPECT_TRUE(errorLog().contains(s("in module CorvelModule.CreateLog, State = 5, Pathname = ")));
    EXPECT_FALSE(QFileInfo::exists(path()));
    // The pattern also matches names that go on after .mdb, so a companion file left next to the
    // log would be found.
    EXPECT_TRUE(QDir(dir.path()).entryList({s("*.mdb*")}).isEmpty()) << QDir(dir.path()).entryList().join(s(","))
                                                                        .toStdString();
    // The altered definition is program-wide, so the set is rebuilt here; without that the next
    // CreateLog would fail in the same way.
    InitializeQSOTableDefinitions();
    // Works on the same path because the failed try removed its file; an existing one would be
    // refused.
    EXPECT_TRUE(CreateLog(path()));
}
