// What the award updates tell the spot collector about a QSO, through the
// sibling link the tests install in place of the sibling programs.
#include "MarathonSeeds.h"
#include "IOTAFixture.h"
#include "awards/iota/IOTAModule.h"
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/kit/SiblingProgressLink.h"
#include "awards/wpx/WPXModule.h"
#include "common/Options.h"
#include "logdb/schema/LogTables.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Clock.h"
#include "platform/dao/Database.h"
#include "support/TempDir.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Each notice as "award|argument|argument|...".
class RecordedSiblings final : public SiblingProgressLink {
public:
    QStringList notices;

    // Each award's arguments in the order the spot collector's recorders
    // take them.
    void PelvatchUpdateProgress(AwardDisplays::Award award, const ProgressNotice& n) override {
        const QString key = n.keys.value(0);
        switch (award) {
        case AwardDisplays::DXCC: note({"DXCC", n.call, n.band, n.mode, key, n.progress, n.bandModeProgress}); break;
        case AwardDisplays::WAZ: note({"WAZ", n.call, n.band, n.mode, key, n.progress, n.bandModeProgress}); break;
        case AwardDisplays::Marathon: note(QStringList{"Marathon", n.call, n.band, n.mode} + n.keys); break;
        case AwardDisplays::IOTA: note({"IOTA", n.call, n.band, key, n.progress}); break;
        case AwardDisplays::VUCC: note({"VUCC", n.call, n.band, key, n.progress}); break;
        case AwardDisplays::WAS: note({"WAS", n.call, n.band, n.mode, key, n.progress}); break;
        case AwardDisplays::WPX: note({"WPX", n.call, n.band, n.mode, key, n.progress}); break;
        }
    }

private:
    void note(const QStringList& parts) { notices << parts.join(QLatin1Char('|')); }
};

// A log of one QSO table; each QSO is written as its items and read back
// through a recordset on its row, as the award updates receive it.
class AwardSiblingNoticesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        platform::Clock::install(&clock);
        MarathonProgressTableDefinitions::Initialize();
        testsupport::useMarathonSeeds();
        CorvelModule::InitializeQSOTableDefinitions();
        db = dao::Engine::instance().createDatabase(dir.file(QStringLiteral("log.mdb")));
        const auto& items = CorvelModule::QSOTableDefinitions();
        const std::vector<CorvelModule::FieldDefinition> fields(items.begin(), items.end());
        CorvelModule::CreateTableFromDefinitions(db, QStringLiteral("QSOs"), fields);
    }
    void TearDown() override {
        IOTAModule::UseIOTADatabase(QString());
        AwardDisplays::ResetAwardDisplayState();
        ResetAwardModuleState();
        Options::resetNeutralStore();
        platform::Clock::install(nullptr);
    }

    // W1AW, K (291), on 20 m CW in February 2024: CQ zone 5, IOTA NA-001,
    // grid squares FN42 and FN43, Massachusetts, WPX prefix W1.
    static QSORecord usaQSO() {
        QSORecord qso;
        qso[Item::Call] = QStringLiteral("W1AW");
        qso[Item::Band] = QStringLiteral("20m");
        qso[Item::Mode] = QStringLiteral("cw");
        qso[Item::DXCCPrefix] = QStringLiteral("K");
        qso[Item::DXCCID] = QStringLiteral("291");
        qso[Item::QSO_Begin] = QStringLiteral("2024-02-01 10:00:00");
        qso[Item::CQZ] = QStringLiteral("5");
        qso[Item::IOTA] = QStringLiteral("na-001 ");
        qso[Item::GRIDSQUARE] = QStringLiteral("fn42aa");
        qso[Item::APP_Varnoke_Grid2] = QStringLiteral("fn43");
        qso[Item::State] = QStringLiteral("ma");
        qso[Item::PFX] = QStringLiteral("w1");
        return qso;
    }

    // The recordset on the QSO's row.
    dao::Recordset& logged(const QSORecord& qso) {
        dao::Recordset table = db.openRecordset(QStringLiteral("QSOs"));
        table.addNew();
        qso.toRow(table);
        table.update();
        table.close();
        qsos = db.openRecordset(QStringLiteral("QSOs"));
        qsos.moveLast();
        return qsos;
    }

    // Every award's raise of the QSO, in turn.
    static void updateAll(dao::Recordset& row, bool notify) {
        WAZModule::UpdateWAZProgress(row, false, notify, false);
        MarathonModule::UpdateMarathonProgress(row, false, notify);
        IOTAModule::UpdateIOTAProgress(row, false, notify);
        VUCCModule::UpdateVUCCProgress(row, false, notify);
        WASModule::UpdateWASProgress(row, false, notify);
        WPXModule::UpdateWPXProgress(row, false, notify);
    }

    // IOTA's table, seeded from a small IOTA database (NA-001 among its
    // groups): a group without a row tells nothing.
    void trackIOTA() {
        IOTAModule::UseIOTADatabase(testsupport::makeIOTAFixture(dir.file(QStringLiteral("IOTA.mdb"))));
        IOTAModule::CreateIOTAProgressTable(db);
        AwardDisplays::SetProgressRecordset(AwardDisplays::IOTA, db.openRecordset(QStringLiteral("IOTAProgress")));
    }

    void enableEveryAward() {
        Options::SetWAZProgressDisplayCheck(true);
        Options::SetMarathonProgressDisplayCheck(true);
        Options::SetIgnorePropagationModeCheck(true); // the QSOs carry no propagation mode
        for (int realtime = 0; realtime < 3; ++realtime)
            Options::SetRealtimeProgressDisplayCheck(realtime, true);
        enableWPX();
    }
    // WPX tells the letters of the prefix's row, which its table holds.
    void enableWPX() {
        Options::SetRealtimeProgressDisplayCheck(3, true);
        if (!db.hasTable(QStringLiteral("WPXProgress")))
            WPXModule::CreateWPXProgressTable(db);
        AwardDisplays::SetProgressRecordset(AwardDisplays::WPX, db.openRecordset(QStringLiteral("WPXProgress")));
    }

    testsupport::TempDir dir;
    platform::ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC)};
    dao::Database db;
    dao::Recordset qsos;
    RecordedSiblings siblings;
    ScopedLink<SiblingProgressLink> installed{siblings};
};

TEST_F(AwardSiblingNoticesTest, EachAwardTellsItsOwnKeysOnlyWhileItsOptionIsOn) {
    struct Case {
        const char* award;
        std::function<void()> enable;
        const char* notice;
    };
    const Case cases[] = {
        {"WAZ",
         [this] {
             Options::SetWAZProgressDisplayCheck(true);
             WAZModule::CreateWAZProgressTable(db);
             AwardDisplays::SetProgressRecordset(AwardDisplays::WAZ, db.openRecordset(QStringLiteral("WAZProgress")));
         },
         "WAZ|W1AW|20M|CW|5|W||||||W|||||||||W||||||W"},
        {"Marathon",
         [this] {
             Options::SetMarathonProgressDisplayCheck(true);
             Options::SetIgnorePropagationModeCheck(true); // the QSO carries no propagation mode
             MarathonModule::CreateMarathonProgressTable(db);
             AwardDisplays::SetProgressRecordset(AwardDisplays::Marathon,
                                                 db.openRecordset(QStringLiteral("MarathonProgress")));
         },
         "Marathon|W1AW|20M|CW|K|291||5"},
        {"IOTA",
         [this] {
             Options::SetRealtimeProgressDisplayCheck(0, true);
             trackIOTA();
         },
         "IOTA|W1AW|20M|NA-001|WW "},
        // The QSO is on 20 m, which VUCC does not count (its notices are
        // VUCCProgressTest's).
        {"VUCC",
         [this] {
             Options::SetRealtimeProgressDisplayCheck(1, true);
             VUCCModule::CreateVUCCProgressTable(db);
             AwardDisplays::SetProgressRecordset(AwardDisplays::VUCC, db.openRecordset(QStringLiteral("VUCCProgress")));
         },
         nullptr},
        {"WAS",
         [this] {
             Options::SetRealtimeProgressDisplayCheck(2, true);
             WASModule::CreateWASProgressTable(db);
             AwardDisplays::SetProgressRecordset(AwardDisplays::WAS, db.openRecordset(QStringLiteral("WASProgress")));
         },
         "WAS|W1AW|20M|CW|MA|WWW"},
        {"WPX", [this] { enableWPX(); }, "WPX|W1AW|20M|CW|w1|WWW"},
    };
    dao::Recordset& row = logged(usaQSO());
    updateAll(row, true);
    EXPECT_EQ(siblings.notices, QStringList()) << "every option off";
    for (const Case& c : cases) {
        Options::resetNeutralStore();
        siblings.notices.clear();
        c.enable();
        updateAll(row, true);
        EXPECT_EQ(siblings.notices, c.notice ? QStringList{QString::fromLatin1(c.notice)} : QStringList()) << c.award;
    }
}

TEST_F(AwardSiblingNoticesTest, QSOsTheAwardsDoNotCountAndUpdatesWithoutNoticeTellNothing) {
    enableEveryAward();
    trackIOTA();
    updateAll(logged(usaQSO()), false);
    EXPECT_EQ(siblings.notices, QStringList()) << "no notice asked for";

    // An ignored call counts for none; a mobile one counts for WPX alone.
    for (const char* call : {"!W1AW", "W1AW/MM", "W1AW/AM"}) {
        QSORecord qso = usaQSO();
        qso[Item::Call] = QString::fromLatin1(call);
        siblings.notices.clear();
        updateAll(logged(qso), true);
        const QStringList told = call[0] == '!' ? QStringList()
                                                : QStringList{QStringLiteral("WPX|") + QString::fromLatin1(call) +
                                                              QStringLiteral("|20M|CW|w1|WWW")};
        EXPECT_EQ(siblings.notices, told) << call;
    }
    siblings.notices.clear();

    // Outside the Marathon year, outside the USA for WAS, on a satellite for
    // WAZ: the other awards still tell theirs.
    QSORecord qso = usaQSO();
    qso[Item::QSO_Begin] = QStringLiteral("2023-12-31 23:59:00");
    qso[Item::DXCCID] = QStringLiteral("1");
    qso[Item::SAT_NAME] = QStringLiteral("AO-91");
    updateAll(logged(qso), true);
    EXPECT_EQ(siblings.notices, (QStringList{QStringLiteral("IOTA|W1AW|20M|NA-001|WW "),
                                             QStringLiteral("WPX|W1AW|20M|CW|w1|WWW")}));
}

} // namespace
