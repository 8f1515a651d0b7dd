// A QSO saved with its notice tells the spot collector its WPX prefix and the
// row's letters through the DDE client, and nothing while notices are
// suppressed.
#include "InteropFixture.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/kit/SiblingProgressLink.h"
#include "awards/wpx/WPXModule.h"
#include "interop/InteropLinks.h"
#include "interop/siblings/SiblingNotices.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "support/TempDir.h"

using namespace DDEClientModule;

namespace {

// Follows one saved QSO from its database row through the WPX progress update and the sibling link
// to the DDE client, whose outgoing text is read from sent.
class WPXProgressNoticeTest : public InteropTest {
protected:
    // Repeats the reset made at the end of the test, because a failed assertion leaves the test
    // body early and the display state would keep a recordset of this test's database.
    void TearDown() override {
        AwardDisplays::ResetAwardDisplayState();
        InteropTest::TearDown();
    }
    testsupport::TempDir dir;
};

TEST_F(WPXProgressNoticeTest, TheSavedQSOsPrefixAndLettersGoUnlessSuppressed) {
    // InstallAwardSiblingLinks replaces the installed link, so the earlier one is kept here and
    // put back in the last line.
    SiblingProgressLink* before = Link<SiblingProgressLink>::installed();
    InstallAwardSiblingLinks();
    startLinks({kPelvatch});
    SetServerConnected(kPelvatch, true);
    Options::SetRealtimeProgressDisplayCheck(3, true);
    CorvelModule::InitializeQSOTableDefinitions();
    dao::Database db = dao::Engine::instance().createDatabase(dir.file(QStringLiteral("log.mdb")));
    const auto& items = CorvelModule::QSOTableDefinitions();
    CorvelModule::CreateTableFromDefinitions(db, QStringLiteral("QSOs"),
                                             std::vector<CorvelModule::FieldDefinition>(items.begin(), items.end()));
    WPXModule::CreateWPXProgressTable(db);
    AwardDisplays::SetProgressRecordset(AwardDisplays::WPX, db.openRecordset(QStringLiteral("WPXProgress")));
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
    qsos.addNew();
    // Band and mode are in lower case and the prefix has blanks around it on purpose: the record
    // is expected to hold 20M, SSB and W1.
    for (const auto& [name, value] : {std::pair{"Call", "W1AW"}, {"Band", "20m"}, {"Mode", "ssb"}, {"PFX", " W1 "},
                                      {"QSO_Begin", "2024-02-01 10:00:00"}, {"QSL_Rcvd", "Y"}})
        qsos.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
    qsos.update();
    // After an added row is stored, a DAO recordset is not positioned on it. Going to the last
    // modified bookmark makes the new QSO the row that UpdateWPXProgress reads.
    qsos.setBookmark(qsos.lastModified());

    // The same row is updated twice. The pass that must send runs first, which shows that the
    // silence of the second comes from the suppression and not from the setup.
    for (const bool suppressed : {false, true}) {
        sent.clear();
        IgnorePLUpdate(suppressed);
        StartPelvatchProgressUpdate();
        WPXModule::UpdateWPXProgress(qsos, false, true);
        CompletePelvatchProgressUpdate();
        // Lifted at once, before any check can leave the loop, so that the suppression does not
        // reach later tests.
        IgnorePLUpdate(false);
        if (suppressed) {
            EXPECT_EQ(sent, QStringList());
            continue;
        }
        ASSERT_EQ(sent.size(), 1) << sent.join(QLatin1Char('\n')).toStdString();
        const QString& record = sent.front();
        // The number in each tag is the length of the value after it: 4 for W1AW, 3 for 20M.
        EXPECT_TRUE(record.startsWith(QStringLiteral("4 updateprogress <UpdatedCallsign:4>W1AW<UpdatedBand:3>20M"
                                                     "<UpdatedMode:3>SSB")))
            << record.toStdString();
        // The trimmed prefix with the letters of Mixed, 20m and SSB.
        EXPECT_TRUE(record.contains(QStringLiteral("<UpdatedWPXPrefix:2>W1"))) << record.toStdString();
        EXPECT_TRUE(record.contains(QStringLiteral("<UpdatedWPXProgress:3>CCC"))) << record.toStdString();
    }
    qsos.close();
    // The display state holds the WPXProgress recordset, so it is reset before the database is
    // closed.
    AwardDisplays::ResetAwardDisplayState();
    db.close();
    Link<SiblingProgressLink>::install(before);
}

} // namespace
