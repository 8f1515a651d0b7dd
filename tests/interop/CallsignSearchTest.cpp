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
#include "reference/locations/QTHArrays.h"
#include "platform/sys/Paths.h"
#include "support/ShippedQTHFile.h"
#include "support/SiblingPeers.h"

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
        if (fail)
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
}

TEST_F(CallsignSearchTest, CaptureCallsignDecidesTheNeedStage) {
    windows.captureCallsign = QStringLiteral("k1abc");
    DDEServerModule::CompleteSearch(QStringLiteral("K1ABC"));
    // The Capture window has no band: no need code.
    EXPECT_TRUE(s().Needed.text().isEmpty());
    EXPECT_EQ(s().SearchComplete.text(), QStringLiteral("S"));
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
                       answer("KH6ZON", "KH6", "110", "", "", ""), answer("KL7ZON", "KL7", "6", "", "", "")});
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
    DDEServerModule::CompleteSearch(QStringLiteral("DL1ABC"));
    EXPECT_EQ(where(), QStringLiteral("DL|230|EU|14|28||||NW|")) << "the state from the lookup's subdivision";
    EXPECT_EQ(s().LotW.text(), QStringLiteral("Y"));
    EXPECT_EQ(s().eQSL.text(), QStringLiteral("A"));
    EXPECT_EQ(s().SpecialCallsignTags.text(), QStringLiteral("X"));

    // A Canadian station whose province is still empty keeps it empty, and
    // gets no state from the lookup's subdivision.
    DDEServerModule::CompleteSearch(QStringLiteral("VE7XYZ"));
    EXPECT_EQ(where(), QStringLiteral("VE|1|NA|3|2|||||"));
    EXPECT_EQ(s().CallbookProvince.text(), QString());

    // A maritime mobile station: entity 0, no prefix, and no entity lookup.
    const qsizetype sent = quindle->executes().size();
    DDEServerModule::CompleteSearch(QStringLiteral("K1ABC/MM"));
    EXPECT_EQ(where(), QStringLiteral("|0||||||||"));
    EXPECT_EQ(quindle->executes().mid(sent).filter(QStringLiteral("K1ABC/MM")), QStringList());
    EXPECT_EQ(s().SearchComplete.text(), QStringLiteral("S"));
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
