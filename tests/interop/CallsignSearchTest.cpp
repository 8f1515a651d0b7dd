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

} // namespace
