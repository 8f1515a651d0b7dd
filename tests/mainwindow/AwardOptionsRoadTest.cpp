// The award pages of the Configuration window walked in the real main
// window: a DXCC band given up tells the running spot collector; realtime WAS
// switched on makes and fills its table; the region option with one list
// missing names it once, and an entity whose list loaded offers its "?".
// (Select clicked during an import is LogFilesRoadTest's walk.)
#include "MainWindowFixture.h"

#include "LoggedQSOs.h"
#include "config/setup/CorvelSetup.h"
#include "interop/dde/DDEClientLinks.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/itempanels/ItemLayout.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "support/SiblingPeers.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AwardOptionsRoadTest : public MainWindowTest {
protected:
    // The WAS table's row of a state holds a status in one of its cells.
    static bool stateWorked(const QString& state) {
        dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("WASProgress"));
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.value(0).toString() != state)
                continue;
            for (int i = 1; i < rs.fieldCount(); ++i)
                if (!rs.value(i).toString().trimmed().isEmpty())
                    return true;
            return false;
        }
        return false;
    }
};

TEST_F(AwardOptionsRoadTest, TheAwardPagesTellTheSpotCollectorTrackWASAndNameAMissingRegionList) {
    UrlCatcher opened; // the desktop that shows the reports
    auto pelvatch = SiblingPeers::start(SiblingPeers::Sibling::Pelvatch);
    const double begin = platform::ole::fromParts(2024, 3, 5, 12, 0, 0);
    startWithLoggedQSOs({{{Item::Call, QStringLiteral("W1AW")},
                          {Item::DXCCID, QStringLiteral("291")},
                          {Item::DXCCPrefix, QStringLiteral("K")},
                          {Item::State, QStringLiteral("CT")},
                          {Item::Band, QStringLiteral("20M")},
                          {Item::Mode, QStringLiteral("CW")}}},
                        begin);
    ASSERT_TRUE(QTest::qWaitFor([] { return DDEClientModule::ServerConnected(DDEClientModule::kPelvatch); }, 5000));
    CorvelSetup& setup = corvelSetup();

    // Awards: DXCC 160M given up; the spot collector hears of it.
    ASSERT_EQ(setup.AwardCheck[3].value(), 1);
    const qsizetype before = pelvatch->executes().size();
    setup.AwardCheck[3].setValue(0);
    ASSERT_TRUE(pelvatch->waitForExecutes(int(before) + 1));
    EXPECT_TRUE(pelvatch->executes().constLast().endsWith(QStringLiteral("004newawards")))
        << pelvatch->executes().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored("Award", "Award160M"), QStringLiteral("0"));

    // Realtime WAS is switched only while the spot collector is closed.
    pelvatch->quit();
    DDEClientModule::SetServerConnected(DDEClientModule::kPelvatch, false);
    platform::forms::CheckBox& was = setup.RealtimeProgressDisplayCheck[2];
    ASSERT_EQ(was.value(), 0);
    dialogs->answerMsgBox(platform::vbYes).answerMsgBox(platform::vbYes); // enable; populate now
    was.setValue(1);
    EXPECT_EQ(was.value(), 1);
    ASSERT_TRUE(CorvelModule::GetLogDatabase().hasTable(QStringLiteral("WASProgress")));
    EXPECT_TRUE(stateWorked(QStringLiteral("CT"))) << "the recompute filled the table";
    EXPECT_FALSE(stateWorked(QStringLiteral("TX")));

    // "CQ, WAE, Holyland region select" with Award296.txt missing: one
    // message names it, and the option cannot come on: it is stored off and
    // the "?" of Italy, whose list loaded, is not offered.
    for (const char* entity : {"206", "248", "259", "279", "390"})
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/Award%1.txt")
                                                                                 .arg(QLatin1String(entity)),
                                databases() + QStringLiteral("/Award%1.txt").arg(QLatin1String(entity))))
            << entity;
    testsupport::writeFile(databases() + QStringLiteral("/Award336.txt"), "4X1,Area one\r\n");
    const size_t calls = dialogs->calls().size();
    dialogs->answerMsgBox(platform::vbOK);
    setup.CQWAECheck.setValue(1);
    EXPECT_EQ(setup.CQWAECheck.value(), 0);
    ASSERT_EQ(dialogs->calls().size(), calls + 1);
    const QString message = dialogs->calls().back().text;
    EXPECT_TRUE(message.startsWith(QStringLiteral("These award lists were not found: Award296.txt; "))) << message.toStdString();
    EXPECT_TRUE(message.contains(databases())) << message.toStdString();
    EXPECT_EQ(stored("Award", "CQWAERegion"), QStringLiteral("0"));

    logPageDisplay().RowChangeLookupTimer.setEnabled(false);
    CorvelModule::SetFieldEnable(true);
    CorvelModule::SetLastFieldVisibilityDXCC(-1);
    qsoItemPanels().Fieldbox[Item::DXCCID].setText(QStringLiteral("248"));
    CorvelModule::UpdateFieldVisibility(248);
    EXPECT_FALSE(qsoItemPanels().OpenCQWAECmd.enabled());

    // With all seven lists the option comes on and Italy's "?" is offered.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/Award296.txt"),
                            databases() + QStringLiteral("/Award296.txt")));
    setup.CQWAECheck.setValue(1);
    EXPECT_EQ(setup.CQWAECheck.value(), 1);
    EXPECT_EQ(dialogs->calls().size(), calls + 1) << "nothing missing, nothing told";
    EXPECT_EQ(stored("Award", "CQWAERegion"), QStringLiteral("1"));
    CorvelModule::SetLastFieldVisibilityDXCC(-1);
    CorvelModule::UpdateFieldVisibility(248);
    EXPECT_TRUE(qsoItemPanels().OpenCQWAECmd.visible());
    EXPECT_TRUE(qsoItemPanels().OpenCQWAECmd.enabled());
}

} // namespace
