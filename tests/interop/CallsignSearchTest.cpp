// A sibling's callsign search: the result items stage by stage, the summary
// record, and the completion mark on every way out.
#include "InteropFixture.h"

#include "interop/callbook/CallbookAccess.h"
#include "interop/InteropNotices.h"
#include "interop/siblings/CaptureCommandLink.h"
#include "interop/dde/DDEServer.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/DisplayCommandLink.h"
#include "interop/ServerLog.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/Error.h"
#include "platform/dao/Database.h"
#include "adif/import/Overrides.h"
#include "common/Settings.h"
#include "interop/siblings/QuindleCommands.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/entities/OverrideDatabase.h"
#include "reference/locations/QTHArrays.h"
#include "platform/sys/Paths.h"
#include "support/ShippedQTHFile.h"
#include "support/SiblingPeers.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace {

// The windows above: the Capture window's callsign and the previous QSOs
// (three of them shown, or none).
class SearchWindows final : public CaptureCommandLink, public DisplayCommandLink {
public:
    SearchWindows() {
        QObject::connect(&interopNotices(), &InteropNotices::captureCallLabelSet, &watch,
                         [this](const QString& caption) { callLabel = caption; });
        QObject::connect(&interopNotices(), &InteropNotices::logFilterBoxSet, &watch,
                         [this](const QString& text) { filterField = text; });
        QObject::connect(&interopNotices(), &InteropNotices::prevQSOsForRequestShowRequested, &watch,
                         [this](const QString& callsign) {
                             shownFor = callsign;
                             CorvelModule::SetPrevQSOValid(!previous.isEmpty());
                             logSession().display().bindDisplay(previous.isEmpty() ? dao::Recordset()
                                                                                   : threeQSOs());
                         });
    }
    ~SearchWindows() { logSession().display().bindDisplay(dao::Recordset()); }
    CaptureItems CurrentCaptureItems() override {
        ++calls;
        if (fail || calls == failOnCall)
            throw platform::Error(platform::err::InvalidProcedureCall, QStringLiteral("no Capture window"));
        return {captureCallsign, {}, {}};
    }
    QString PrevQSOField(int item) override { return previous.value(item); }

    QString captureCallsign;
    QString callLabel;
    QString filterField;
    QString shownFor;
    QHash<int, QString> previous;
    bool fail = false;
    int failOnCall = 0; // the Capture window's items fail on this call
    int calls = 0;
    QObject watch; // ends the watch of the Capture window's label with the fake

private:
    dao::Recordset threeQSOs() {
        if (!db.isOpen()) {
            db = dao::Engine::instance().createDatabase(dir.filePath(QStringLiteral("log.mdb")));
            CorvelModule::InitializeQSOTableDefinitions();
            const auto& items = CorvelModule::QSOTableDefinitions();
            CorvelModule::CreateTableFromDefinitions(
                db, QStringLiteral("QSOs"), std::vector<CorvelModule::FieldDefinition>(items.begin(), items.end()));
            dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
            for (const char* begin : {"2024-02-01 10:00:00", "2024-02-02 10:00:00", "2024-02-03 10:00:00"}) {
                qsos.addNew();
                qsos.setValue(QStringLiteral("Call"), QStringLiteral("K1ABC"));
                qsos.setValue(QStringLiteral("QSO_Begin"), QString::fromLatin1(begin));
                qsos.update();
            }
        }
        return db.openRecordset(QStringLiteral("QSOs"));
    }
    QTemporaryDir dir;
    dao::Database db;
};

CallbookAccess::CallbookRecord record(const QString& call, const QString& name, const QString& qth = {}) {
    CallbookAccess::CallbookRecord r;
    r.Callsign = call;
    r.FirstName = name;
    r.QTH = qth;
    r.Address = name.isEmpty() ? QString() : QStringLiteral("1 Main St");
    return r;
}

class CallsignSearchTest : public InteropTest {
protected:
    void SetUp() override {
        InteropTest::SetUp();
        DDEServerModule::ResetDDEServerState();
        CorvelModule::SetPrevQSOValid(false);
        CallbookAccess::SetCallbook(5); // none
        CallbookAccess::SetLookupSource([this](qint16, const QString& call) {
            lookedUp << call;
            if (answers.contains(call))
                return answers.value(call);
            CallbookAccess::CallbookRecord missing;
            missing.ErrorNumber = 1101;
            missing.ErrorText = call + QStringLiteral(" not found");
            return missing;
        });
    }
    void TearDown() override {
        CallbookAccess::SetLookupSource({});
        CallbookAccess::SetCallbook(-1);
        CorvelModule::SetPrevQSOValid(false);
        DDEServerModule::ResetDDEServerState();
        InteropTest::TearDown();
    }

    DDEServer& s() { return ddeServer(); }

    ShellLink shell;
    ScopedLink<ShellLink> shellLink{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
    SearchWindows windows;
    ScopedLink<CaptureCommandLink> captureLink{windows};
    ScopedLink<DisplayCommandLink> displayLink{windows};
    QHash<QString, CallbookAccess::CallbookRecord> answers;
    QStringList lookedUp;
};

TEST_F(CallsignSearchTest, AnUnknownCallsignCompletesWithItsCallOnly) {
    s().CallbookName.setText(QStringLiteral("from the last search"));
    DDEServerModule::CompleteSearch(QStringLiteral(" K1ABC "));
    EXPECT_EQ(s().SearchComplete.text(), QStringLiteral("S"));
    EXPECT_EQ(s().LookupCallsign.text(), QStringLiteral("K1ABC"));
    EXPECT_EQ(s().LookupResults.text(), QStringLiteral("<call:5>K1ABC "));
    EXPECT_TRUE(s().CallbookName.text().isEmpty());
    EXPECT_EQ(s().CallbookError.text(), QStringLiteral("***disabled***"));
    EXPECT_EQ(s().WPX.text(), QStringLiteral("K1"));
    EXPECT_EQ(windows.filterField, QStringLiteral("K1ABC"));
    EXPECT_EQ(windows.callLabel, QStringLiteral("call (0)"));
    EXPECT_TRUE(lookedUp.isEmpty());

    // Without its reference databases the search still completes; with every
    // transaction logged, the server log names what was missing, once.
    Options::SetLogServerTransactions(true);
    DDEServerModule::CompleteSearch(QStringLiteral("K1ABC"));
    DDEServerModule::CompleteSearch(QStringLiteral("K1ABC"));
    EXPECT_EQ(s().SearchComplete.text(), QStringLiteral("S"));
    EXPECT_EQ(serverLog().Entries().filter(QStringLiteral("DXCC database is not open")).size(), 1);
}

TEST_F(CallsignSearchTest, CallbookFillsWhatThePreviousQSOLeftEmpty) {
    CallbookAccess::SetCallbook(4);
    answers.insert(QStringLiteral("K1ABC"), record(QStringLiteral(" k1abc "), QStringLiteral("Jonathan"),
                                                   QStringLiteral("Boston, MA")));
    DDEServerModule::CompleteSearch(QStringLiteral("K1ABC"));
    EXPECT_EQ(s().SearchComplete.text(), QStringLiteral("S"));
    EXPECT_EQ(s().LookupResults.text(), QStringLiteral("<call:5>K1ABC <name:8>Jonathan <QTH:10>Boston, MA "));

    // A name from the last QSO stands, however short.
    windows.previous.insert(Item::Name, QStringLiteral("Al"));
    windows.previous.insert(Item::CQZ, QString());
    DDEServerModule::CompleteSearch(QStringLiteral("K1ABC"));
    EXPECT_EQ(s().CallbookName.text(), QStringLiteral("Al"));
    EXPECT_EQ(s().CallbookQTH.text(), QStringLiteral("Boston, MA"));
    EXPECT_EQ(windows.callLabel, QStringLiteral("call (3)"));
}

TEST_F(CallsignSearchTest, APortableCallsignTakesOnlyNameAndAddressOfItsBase) {
    CallbookAccess::SetCallbook(4);
    CallbookAccess::CallbookRecord base = record(QStringLiteral("K1ABC"), QStringLiteral("Jon"), QStringLiteral("Boston"));
    answers.insert(QStringLiteral("K1ABC/P"), base); // the base's record for the portable call: not used
    answers.insert(QStringLiteral("K1ABC"), base);
    DDEServerModule::CompleteSearch(QStringLiteral("K1ABC/P"));
    EXPECT_EQ(lookedUp, (QStringList{QStringLiteral("K1ABC/P"), QStringLiteral("K1ABC")}));
    EXPECT_EQ(s().CallbookName.text(), QStringLiteral("Jon"));
    EXPECT_EQ(s().CallbookAddress.text(), QStringLiteral("1 Main St"));
    EXPECT_TRUE(s().CallbookQTH.text().isEmpty());
    EXPECT_EQ(s().SearchComplete.text(), QStringLiteral("S"));
}

TEST_F(CallsignSearchTest, CallbookErrorsArePublishedAndTheSearchCompletes) {
    CallbookAccess::SetCallbook(4);
    CallbookAccess::CallbookRecord busy;
    busy.ErrorNumber = -8;
    busy.ErrorText = QStringLiteral("another callbook lookup is in progress");
    answers.insert(QStringLiteral("W1AW"), busy);
    DDEServerModule::CompleteSearch(QStringLiteral("W1AW"));
    EXPECT_EQ(s().CallbookError.text(), busy.ErrorText);
    EXPECT_EQ(s().SearchComplete.text(), QStringLiteral("S"));

    // Not found: no error text.
    DDEServerModule::CompleteSearch(QStringLiteral("W9XYZ"));
    EXPECT_TRUE(s().CallbookError.text().isEmpty());
    EXPECT_EQ(s().SearchComplete.text(), QStringLiteral("S"));
}

TEST_F(CallsignSearchTest, AFailedStageEndsWithN) {
    windows.fail = true;
    const int before = errorLines(QStringLiteral("DDEServerModule.CompleteSearch, SearchCallsign = K1ABC, State = 0"));
    DDEServerModule::CompleteSearch(QStringLiteral("K1ABC"));
    EXPECT_EQ(s().SearchComplete.text(), QStringLiteral("N"));
    EXPECT_TRUE(s().LookupCallsign.text().isEmpty());
    EXPECT_EQ(errorLines(QStringLiteral("DDEServerModule.CompleteSearch, SearchCallsign = K1ABC, State = 0")),
              before + 1);

    // Failing in the need stage: the trace names its state, the items keep
    // what the stages before wrote, and the completion items stay empty.
    windows.fail = false;
    windows.captureCallsign = QStringLiteral("K1ABC");
    windows.calls = 0;
    windows.failOnCall = 2;
    const QString trace = QStringLiteral("DDEServerModule.CompleteSearch, SearchCallsign = K1ABC, State = 19");
    const int traced = errorLines(trace);
    DDEServerModule::CompleteSearch(QStringLiteral("K1ABC"));
    EXPECT_EQ(windows.calls, 2);
    EXPECT_EQ(errorLines(trace), traced + 1);
    EXPECT_EQ(s().SearchComplete.text(), QStringLiteral("N"));
    EXPECT_EQ(s().WPX.text(), QStringLiteral("K1"));
    EXPECT_TRUE(s().LookupCallsign.text().isEmpty());
    EXPECT_TRUE(s().LookupResults.text().isEmpty());
}

TEST_F(CallsignSearchTest, CaptureCallsignDecidesTheNeedStage) {
    windows.captureCallsign = QStringLiteral("k1abc");
    DDEServerModule::CompleteSearch(QStringLiteral("K1ABC"));
    // The Capture window has no band: no need code.
    EXPECT_TRUE(s().Needed.text().isEmpty());
    EXPECT_EQ(s().SearchComplete.text(), QStringLiteral("S"));
    // Yet the need stage was entered, the callsign matching whatever its
    // case: a failure reading the Capture window's band names state 19.
    windows.calls = 0;
    windows.failOnCall = 2;
    const QString trace = QStringLiteral("DDEServerModule.CompleteSearch, SearchCallsign = K1ABC, State = 19");
    const int traced = errorLines(trace);
    DDEServerModule::CompleteSearch(QStringLiteral("K1ABC"));
    EXPECT_EQ(errorLines(trace), traced + 1);
}

// The stages that settle where the station is: the entity-lookup sibling's
// callsign overrides, its entity lookup (a fake sibling answering), and the
// rules for the continent, the zones and the ARRL section.
class CallsignSearchStagesTest : public CallsignSearchTest {
public:
    static void SetUpTestSuite() {
        ASSERT_TRUE(CorvelModule::OpenDXCCDatabase(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") +
                                                   QStringLiteral("/Databases/DXCC.mdb")));
        // The QTH definitions, read from the operator's Databases folder.
        const QString target = testsupport::InstallShippedQTHFile();
        ASSERT_FALSE(target.isEmpty());
        CorvelModule::InitializeQTHArrays();
        QFile::remove(target);
        ASSERT_GT(CorvelModule::QTHDefinitionCount(), 0) << "the QTH definitions";
    }
    static void TearDownTestSuite() {
        CorvelModule::ResetQTHArraysState();
        CorvelModule::CloseDXCCDatabase();
    }

protected:
    // Callsign, entity, location, CQ, ITU, continent, grid, IOTA.
    using Override = std::array<const char*, 8>;
    static constexpr Override kOverrides[] = {
        {"K9OVR", "291", "Boston <Reg: ne ><pri: ma><SEC:middlesex>", "5", "8", "na", "FN42", "na-001"},
        {"R9NOV", "54", "novgorod <pri:tu>", "", "", "", "", ""},
        {"K9BAD", "9999", "<PRI:XX>", "3", "6", "NA", "FN31", ""},
        {"K9NUL", "0", "<PRI:XX>", "3", "6", "NA", "FN31", ""},
        {"W6ZON", "291", "<PRI:CA>", "", "", "", "DM04", ""},
        {"K6HIX", "291", "<PRI:HI>", "", "", "", "", ""},
        {"KH6ZON", "110", "<PRI:HI>", "", "", "", "", ""},
        {"KL7ZON", "6", "<PRI:ak>", "", "", "", "", ""},
        {"KL7GRD", "6", "<PRI:AK>", "", "", "", "CP40", ""},
        {"VE9PRV", "1", "", "", "", "", "", ""},
    };
    void SetUp() override {
        CallsignSearchTest::SetUp();
        // The real transport to the fake sibling.
        DDEClientModule::SetConnector({});
        DDEClientModule::SetSender({});
        int n = 0;
        for (const Override& o : kOverrides)
            saveOverride(n++, o);
        ADIF::UpdateQuindleOverrides();
        quindle = SiblingPeers::start(SiblingPeers::Sibling::Quindle);
        // The sibling answers every lookup with each of its result items.
        auto answer = [](const char* call, const char* prefix, const char* id, const char* cont, const char* cq,
                         const char* itu, const char* primary = "", const char* lotw = "", const char* eqsl = "",
                         const char* tags = "") {
            return SiblingPeers::LookupAnswer{
                QLatin1String(call),
                {{QStringLiteral("DXCCPrefix"), QLatin1String(prefix)}, {QStringLiteral("DXCCID"), QLatin1String(id)},
                 {QStringLiteral("Cont"), QLatin1String(cont)}, {QStringLiteral("CQ"), QLatin1String(cq)},
                 {QStringLiteral("ITU"), QLatin1String(itu)}, {QStringLiteral("IOTA"), QString()},
                 {QStringLiteral("Primary"), QLatin1String(primary)}, {QStringLiteral("Region"), QString()},
                 {QStringLiteral("LotW"), QLatin1String(lotw)}, {QStringLiteral("eQSLAG"), QLatin1String(eqsl)},
                 {QStringLiteral("SpecialCallsignTags"), QLatin1String(tags)}}};
        };
        SiblingPeers::setLookupAnswers(
            *quindle, {answer("DL1ABC", "DL", "230", "EU", "14", "28", "NW", "Y", "A", "X"),
                       answer("K9OVR", "VE", "1", "EU", "4", "9", "CT"), answer("R9NOV", "UA", "54", "EU", "16", "29"),
                       answer("K9BAD", "K", "291", "NA", "4", "7"), answer("K9NUL", "K", "291", "NA", "4", "7"),
                       answer("K1ABC/MM", "K", "291", "EU", "4", "7", "MA"),
                       answer("VE7XYZ", "VE", "1", "NA", "3", "2", "BC"),
                       // No continent or zones: the rules give them.
                       answer("W6ZON", "K", "291", "", "", ""), answer("K6HIX", "K", "291", "", "", ""),
                       answer("KH6ZON", "KH6", "110", "", "", ""), answer("KL7ZON", "KL7", "6", "", "", ""),
                       answer("KL7GRD", "KL7", "6", "", "", ""), answer("VE1ZON", "VE", "1", "", "", "", "NB"),
                       answer("K9DB", "K", "291", "NA", "4", "7", "CT"),
                       answer("VE9PRV", "VE", "1", "NA", "5", "9", "NB"),
                       // Memberships not written exactly "Y" and "A".
                       answer("DL2LOW", "DL", "230", "EU", "14", "28", "", "y", "a")});
        DDEClientModule::Initialize();
        ASSERT_TRUE(DDEClientModule::ServerConnected(DDEClientModule::kQuindle));
    }
    void TearDown() override {
        DDEClientModule::Terminate();
        quindle.reset();
        for (int n = 0; n < int(std::size(kOverrides)); ++n)
            saveOverride(n, {"", "", "", "", "", "", "", ""});
        ADIF::ResetOverrideState();
        CallsignSearchTest::TearDown();
    }
    static void saveOverride(int n, const Override& o) {
        static const char* const keys[] = {"SpecialCall", "EntityOveride", "LocationOveride", "CQOveride",
                                           "ITUOveride",  "ContOveride",   "GridOveride",     "IOTAOveride"};
        for (size_t i = 0; i < o.size(); ++i)
            Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("Overides"),
                                QLatin1String(keys[i]) + QString::number(n), QLatin1String(o[i]));
    }
    // The result items, in one text for a table of cases.
    QString where() {
        QStringList items;
        for (platform::forms::TextBox* box : {&s().DXCCPrefix, &s().DXCCID, &s().Cont, &s().CQ, &s().ITU, &s().IOTA,
                                              &s().CallbookGrid, &s().Region, &s().CallbookState, &s().CallbookCounty})
            items << box->text();
        return items.join(QLatin1Char('|'));
    }
    std::unique_ptr<FakeDdePeer> quindle;
};

TEST_F(CallsignSearchStagesTest, AnOverrideOfAKnownEntityGivesItsItemsAndItsLocationTags) {
    const struct {
        const char* call;
        const char* where; // prefix|id|cont|CQ|ITU|IOTA|grid|region|state|county
    } cases[] = {
        // Its tags' values in upper case without their blanks; its zones
        // stand before the entity lookup's.
        {"K9OVR", "K|291|NA|5|8|NA-001|FN42|NE|MA|MIDDLESEX"},
        {"R9NOV", "UA|54|EU|16|29||||NV|"},
        // Not a number in the entity table, or 0: nothing of it is used.
        {"K9BAD", "K|291|NA|4|7|||||"},
        {"K9NUL", "K|291|NA|4|7|||||"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        DDEServerModule::CompleteSearch(QLatin1String(c.call));
        EXPECT_EQ(s().SearchComplete.text(), QStringLiteral("S"));
        EXPECT_EQ(where(), QLatin1String(c.where));
    }
}

TEST_F(CallsignSearchStagesTest, TheEntityLookupFillsWhatIsStillEmpty) {
    QStringList selected;
    QObject watch;
    QObject::connect(&interopNotices(), &InteropNotices::captureEntitySelected, &watch,
                     [&](const QString& prefix) { selected << prefix; });
    // Its debug lines: the lookup asked, then the entity and the LoTW
    // membership taken from it.
    // (Each log line is its stamp, " > " and the text.)
    const QStringList lines = {QStringLiteral("> CorvelModule.CompleteSearch: Prefix Lookup, Callsign = DL1ABC, Prefix = \r\n"),
                               QStringLiteral(">    DXCCPrefix = DL\r\n"), QStringLiteral(">    DXCCID = 230\r\n"),
                               QStringLiteral(">    LotW = Y\r\n")};
    QList<int> before;
    for (const QString& line : lines)
        before << errorLines(line);
    Common::SetDebug(true);
    DDEServerModule::CompleteSearch(QStringLiteral("DL1ABC"));
    Common::SetDebug(false);
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(errorLines(lines[i]), before[i] + 1) << lines[i].toStdString();
    EXPECT_EQ(where(), QStringLiteral("DL|230|EU|14|28||||NW|")) << "the state from the lookup's subdivision";
    EXPECT_EQ(s().LotW.text(), QStringLiteral("Y"));
    EXPECT_EQ(s().eQSL.text(), QStringLiteral("A"));
    EXPECT_EQ(s().SpecialCallsignTags.text(), QStringLiteral("X"));
    // The Capture window's entity selector is reset, then shows the lookup's
    // prefix, though the Capture window holds another callsign.
    EXPECT_EQ(selected, (QStringList{QString(), QStringLiteral("DL")}));

    // A Canadian station whose province is still empty keeps it empty, and
    // gets no state from the lookup's subdivision.
    DDEServerModule::CompleteSearch(QStringLiteral("VE7XYZ"));
    EXPECT_EQ(where(), QStringLiteral("VE|1|NA|3|2|||||"));
    EXPECT_EQ(s().CallbookProvince.text(), QString());

    // A maritime mobile station: entity 0, no prefix, and nothing asked of
    // or told to the entity-lookup sibling (no lookup, no position).
    const qsizetype sent = quindle->executes().size();
    DDEServerModule::CompleteSearch(QStringLiteral("K1ABC/MM"));
    EXPECT_EQ(where(), QStringLiteral("|0||||||||"));
    EXPECT_EQ(quindle->executes().mid(sent), QStringList());
    EXPECT_EQ(s().SearchComplete.text(), QStringLiteral("S"));
}

TEST_F(CallsignSearchStagesTest, TheLookupsMembershipsCountOnlyAsExactlyYAndAAndWithinTheUploadAge) {
    // "y" and "a" are no memberships.
    DDEServerModule::CompleteSearch(QStringLiteral("DL2LOW"));
    EXPECT_EQ(s().DXCCPrefix.text(), QStringLiteral("DL"));
    EXPECT_EQ(s().LotW.text(), QString());
    EXPECT_EQ(s().eQSL.text(), QString());

    // With an upload age limit the sibling's "Y" is checked against the
    // membership list, which does not hold the station.
    Options::SetMaxLotWUploadAge(QStringLiteral("12"));
    DDEServerModule::CompleteSearch(QStringLiteral("DL1ABC"));
    EXPECT_EQ(s().DXCCPrefix.text(), QStringLiteral("DL"));
    EXPECT_EQ(s().LotW.text(), QString());
    EXPECT_EQ(s().eQSL.text(), QStringLiteral("A"));
}

TEST_F(CallsignSearchStagesTest, TheStationsPositionGoesToTheEntityLookupSibling) {
    const qsizetype sent = quindle->executes().size();
    DDEServerModule::CompleteSearch(QStringLiteral("K9OVR"));
    const QStringList told = quindle->executes().mid(sent).filter(QStringLiteral("updatewith"));
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(told[0].endsWith(QStringLiteral("003updatewithgridFN42"))) << told[0].toStdString();
}

TEST_F(CallsignSearchStagesTest, ACanadianProvinceFromTheCallbookTakesTheLookupsSubdivisionAndItsZones) {
    CallbookAccess::SetCallbook(4);
    CallbookAccess::CallbookRecord r = record(QStringLiteral("VE1ZON"), QStringLiteral("Marc"));
    r.DXCCID = 1;
    r.Province = QStringLiteral("QC");
    r.State = QStringLiteral("ZZ");
    answers.insert(QStringLiteral("VE1ZON"), r);
    DDEServerModule::CompleteSearch(QStringLiteral("VE1ZON"));
    EXPECT_EQ(s().SearchComplete.text(), QStringLiteral("S"));
    // The province becomes the lookup's, the state goes; the continent and
    // the zones come from the province's definition.
    EXPECT_EQ(s().CallbookProvince.text(), QStringLiteral("NB"));
    EXPECT_EQ(where(), QStringLiteral("VE|1|NA|5|9|||||"));
}

// An override from the entity-lookup sibling's override database, whose
// records may carry the grid squares 2 to 4 and the park and summit.
TEST_F(CallsignSearchStagesTest, AnOverrideFromTheDatabaseGivesItsGridSquaresParkAndSummit) {
    testsupport::TempDir tmp;
    const QString path = tmp.file(QStringLiteral("Overrides.mdb"));
    {
        dao::Database db = dao::Engine::instance().createDatabase(path);
        dao::TableDef t = db.createTableDef(QStringLiteral("Overrides"));
        for (int i = 0; i < OverrideDefinitions::kOverrideFieldCount; ++i) {
            const OverrideDefinitions::OverrideDefinition d = OverrideDefinitions::Definition(i);
            t.appendField(
                dao::FieldInfo::make(d.FieldName, d.FieldType, d.FieldType == dao::FieldType::Memo ? 0 : d.FieldSize));
        }
        t.appendIndex({QStringLiteral("OverrideIndex"), {QStringLiteral("Callsign")}, false, false});
        db.appendTableDef(t);
        dao::Recordset rs = db.openRecordset(QStringLiteral("Overrides"));
        rs.addNew();
        const std::pair<int, const char*> fields[] = {
            {0, "K9DB"}, {1, "291"},  {2, "<reg:ne>"}, {3, "5"},         {4, "8"},        {5, "na"},
            {6, "FN42"}, {7, "FN43"}, {8, "FN52"},     {9, "FN53"},      {10, "na-001"}, {17, "k-0001"},
            {18, "w1/hb-001"}};
        for (const auto& [position, value] : fields)
            rs.setValue(position, QString::fromLatin1(value));
        rs.update();
    }
    auto useDatabase = [&](const QString& pathname) {
        Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("OverrideDatabase"),
                            QStringLiteral("OverrideDatabasePathname"), pathname);
        ADIF::ResetOverrideState();
        ADIF::UpdateQuindleOverrides();
    };
    useDatabase(path);
    ASSERT_TRUE(OverrideModule::GetOverrideDatabaseOpen());
    ASSERT_TRUE(OverrideModule::GetOverridePOTASOTA());

    const QStringList lines = {QStringLiteral(">    OverrideIndex = 0\r\n"), QStringLiteral(">    Override DXCCID = 291\r\n")};
    QList<int> before;
    for (const QString& line : lines)
        before << errorLines(line);
    Common::SetDebug(true);
    DDEServerModule::CompleteSearch(QStringLiteral("K9DB"));
    Common::SetDebug(false);
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(errorLines(lines[i]), before[i] + 1) << lines[i].toStdString();
    EXPECT_EQ(where(), QStringLiteral("K|291|NA|5|8|NA-001|FN42|NE|CT|"));
    EXPECT_EQ(s().CallbookGrid2.text() + QLatin1Char('|') + s().CallbookGrid3.text() + QLatin1Char('|') +
                  s().CallbookGrid4.text(),
              QStringLiteral("FN43|FN52|FN53"));
    EXPECT_EQ(s().POTA.text(), QStringLiteral("K-0001"));
    EXPECT_EQ(s().SOTA.text(), QStringLiteral("W1/HB-001"));
    EXPECT_EQ(s().LookupResults.text(),
              QStringLiteral("<call:4>K9DB <Gridsquare:4>FN42 <APP_Varnoke_Grid2:4>FN43 <APP_Varnoke_Grid3:4>FN52 "
                             "<APP_Varnoke_Grid4:4>FN53 "));

    // A database without the park and summit fields gives neither.
    OverrideModule::SetOverridePOTASOTA(false);
    DDEServerModule::CompleteSearch(QStringLiteral("K9DB"));
    EXPECT_EQ(s().CallbookGrid4.text(), QStringLiteral("FN53"));
    EXPECT_EQ(s().POTA.text(), QString());
    EXPECT_EQ(s().SOTA.text(), QString());
    useDatabase(QString());
}

TEST_F(CallsignSearchStagesTest, TheRulesGiveTheContinentZonesAndSectionTheLookupLeftEmpty) {
    Options::SetMaintainARRLSectionCheck(true);
    const struct {
        const char* call;
        const char* contCQITU;
        const char* section;
    } cases[] = {
        {"W6ZON", "NA|3|6", ""},   // California: the state's zones
        {"K6HIX", "|31|61", "PAC"}, // HI in the United States: no continent
        {"KH6ZON", "OC|31|61", "PAC"},
        {"KL7ZON", "NA|1|", "AK"}, // no grid to tell Alaska's ITU zone
        {"KL7GRD", "NA|1|2", "AK"}, // the override's grid: the ITU zone of its square
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        DDEServerModule::CompleteSearch(QLatin1String(c.call));
        EXPECT_EQ(s().Cont.text() + QLatin1Char('|') + s().CQ.text() + QLatin1Char('|') + s().ITU.text(),
                  QLatin1String(c.contCQITU));
        EXPECT_EQ(s().ARRLSection.text(), QLatin1String(c.section));
    }
    // Without the section option, no section is deduced.
    Options::SetMaintainARRLSectionCheck(false);
    DDEServerModule::CompleteSearch(QStringLiteral("KL7ZON"));
    EXPECT_EQ(s().ARRLSection.text(), QString());
}

} // namespace

namespace {

// The station's last QSO, as the previous-QSO display captured it.
QHash<int, QString> lastQSO(std::initializer_list<std::pair<int, const char*>> items) {
    QHash<int, QString> qso;
    for (const auto& [item, value] : items)
        qso.insert(item, QLatin1String(value));
    return qso;
}

} // namespace

TEST_F(CallsignSearchStagesTest, ThePreviousQSOOverwritesTheOverrideButNotItsGridSquares) {
    windows.previous = lastQSO({{Item::CONT, "NA"}, {Item::CQZ, ""}, {Item::ITUZ, "7"}, {Item::IOTA, ""},
                                {Item::APP_Varnoke_REGION, ""}, {Item::ARRL_SECT, "EMA"}, {Item::Name, "Al"},
                                {Item::QTH, "Boston"}, {Item::CNTY, "Suffolk"}, {Item::State, "RI"},
                                {Item::GRIDSQUARE, "FN41"}, {Item::LAT, "41.0"}, {Item::LON, "-71.0"},
                                {Item::EMAIL, "al@example.org"}, {Item::QSL_Via, "W1AW"},
                                {Item::APP_Varnoke_LotW_MEMBER, "y"}, {Item::APP_Varnoke_EQSL_MEMBER, "a"},
                                {Item::APP_Varnoke_USER_DEFINED_0, "u0"}, {Item::APP_Varnoke_USER_DEFINED_0 + 7, "u7"}});
    DDEServerModule::CompleteSearch(QStringLiteral("K9OVR"));
    EXPECT_EQ(s().SearchComplete.text(), QStringLiteral("S"));
    // The entity stays the override's (no log names it current); the empty
    // CQ zone of the last QSO is filled again by the entity lookup; the
    // override's grid keeps the last QSO's grid and position out.
    EXPECT_EQ(where(), QStringLiteral("K|291|NA|4|7||FN42||RI|Suffolk"));
    EXPECT_TRUE(s().CallbookLatitude.text().isEmpty());
    EXPECT_EQ(s().ARRLSection.text(), QStringLiteral("EMA"));
    EXPECT_EQ(s().CallbookName.text() + QLatin1Char('|') + s().CallbookQTH.text() + QLatin1Char('|') +
                  s().CallbookEmail.text() + QLatin1Char('|') + s().QSLVia.text(),
              QStringLiteral("Al|Boston|al@example.org|W1AW"));
    EXPECT_EQ(s().LotW.text(), QStringLiteral("Y")) << "a lower-case y, with no upload age limit";
    EXPECT_EQ(s().eQSL.text(), QStringLiteral("A"));
    EXPECT_EQ(s().UDF[0].text() + s().UDF[7].text(), QStringLiteral("u0u7"));

    // In Canada the last QSO's state is the province, which the entity
    // lookup's subdivision then replaces; the state is emptied.
    windows.previous = lastQSO({{Item::State, "ON"}});
    DDEServerModule::CompleteSearch(QStringLiteral("VE9PRV"));
    EXPECT_EQ(s().CallbookProvince.text(), QStringLiteral("NB"));
    EXPECT_TRUE(s().CallbookState.text().isEmpty());
}
