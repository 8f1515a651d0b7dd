// The VUCC tab's Report button: the grid squares the filtered grid shows, as
// numbered lines under the band and the ticked statuses, in a file of its
// own beside the VUCC award report's.
#include "awards/ProgressLog.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/window/AwardReportsLink.h"
#include "awards/window/ProgressFilterFlag.h"
#include "awards/vucc/VUCCModule.h"
#include "common/Options.h"
#include "platform/core/Clock.h"
#include "reports/ReportsLinks.h"
#include "support/AwardWindowLinks.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"
#include "WAZReportLog.h"

#include <gtest/gtest.h>

namespace vucctable {

// Builds a progress table of three squares, opens it as the VUCC display and fixes the date, so
// that a click on the report button gives a text that can be compared byte for byte.
class VUCCProgressTableReportTest : public ::testing::Test, protected testsupport::AwardWindowLinks {
protected:
    void SetUp() override {
        Options::resetNeutralStore();
        Options::SetRealtimeProgressDisplayCheck(1, true);
        // Lower case and a slash are both deliberate input: the heading must show W1AW/4, while
        // the file name keeps the case and has a hyphen where the slash was.
        Options::SetMyCallsign(QStringLiteral("w1aw/4"));
        VUCCProgressTableDefinitions::Initialize();
        db = testsupport::makeProgressLog(dir.file(QStringLiteral("vucc.mdb")), {{"291", "K"}});
        VUCCModule::CreateVUCCProgressTable(db);
        dao::Recordset rows = db.openRecordset(QStringLiteral("VUCCProgress"));
        // The squares are stored out of order, so the sorted lines in the report must come from
        // the recordset's sort and not from the order of the rows.
        const std::pair<const char*, const char*> grids[] = {{"FN42", "C"}, {"EM10", "W"}, {"FN31", "V"}};
        for (const auto& [grid, m6] : grids) {
            rows.addNew();
            rows.setValue(0, QString::fromLatin1(grid));
            for (int c = 1; c < 9; ++c)
                rows.setValue(c, QStringLiteral(" "));
            // The letter goes into fields 1 and 2, the same numbers the combo below gives to ANY
            // and 6M. Fields 3 to 8 stay blank.
            rows.setValue(1, QString::fromLatin1(m6));
            rows.setValue(2, QString::fromLatin1(m6));
            rows.update();
        }
        dao::Recordset progress = db.openRecordset(QStringLiteral("VUCCProgress"), dao::RecordsetType::Dynaset);
        progress.setSort(QStringLiteral("GRID"));
        // The sort counts for recordsets opened from this one, so the display is given a newly
        // opened recordset and not the one the sort was set on.
        AwardDisplays::SetProgressRecordset(AwardDisplays::VUCC, progress.openRecordset());
        AwardProgressUI& ui = awardProgressUI();
        ui.VUCCProgressBandFilterCombo.clear();
        for (const auto& [text, data] : {std::pair{"ANY", 1L}, std::pair{"6M", 2L}}) {
            ui.VUCCProgressBandFilterCombo.addItem(QString::fromLatin1(text));
            ui.VUCCProgressBandFilterCombo.setItemData(ui.VUCCProgressBandFilterCombo.newIndex(), data);
        }
        VUCCModule::ClearVUCCProgressFilter();
        InstallReportsLinks();
    }
    void TearDown() override {
        Link<AwardReportsLink>::install(nullptr);
        // The display state still holds a recordset on the log, so it is reset before the log is
        // closed.
        AwardDisplays::ResetAwardDisplayState();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    static void tick(std::initializer_list<int> boxes) {
        auto& checks = AwardDisplays::StatusBoxes(AwardDisplays::VUCC);
        // With the flag up, changing the boxes one after another does not filter the grid each
        // time. It must come down again before FilterAgain, which then applies the whole set of
        // boxes at once.
        CorvelModule::SetIgnoreProgressFilterFlag(true);
        for (int i : checks.indexes())
            checks[i].setValue(std::find(boxes.begin(), boxes.end(), i) != boxes.end() ? 1 : 0);
        CorvelModule::SetIgnoreProgressFilterFlag(false);
        AwardDisplays::FilterAgain(AwardDisplays::VUCC);
    }

    testsupport::TempDir dir;
    dao::Database db;
    platform::ManualClock clock{QDateTime(QDate(2026, 12, 28), QTime(12, 0), Qt::UTC)};
    struct ClockInstall {
        explicit ClockInstall(platform::Clock* c) { platform::Clock::install(c); }
        // This member is declared after the clock it installs and is therefore destroyed first:
        // the installed pointer is cleared while the clock still exists.
        ~ClockInstall() { platform::Clock::install(nullptr); }
    } clockInstalled{&clock};
};

TEST_F(VUCCProgressTableReportTest, ListsTheShownSquaresUnderTheBandAndStatuses) {
    UrlCatcher desktop;
    // These two boxes together take in all three letters, W, V and C, so every square is listed.
    tick({4, 5});
    awardProgressUI().VUCCProgressReportCmd_Click();
    ASSERT_EQ(desktop.paths().size(), 1);
    const QString path = desktop.paths().front();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/w1aw-4 VUCC Progress Table 2026-12-28.txt"))) << path.toStdString();
    // ANY: no band line; the three squares in the grid's order.
    EXPECT_EQ(wazreports::readAll(path), QByteArray("W1AW/4 VUCC Progress 28-Dec-2026\r\n\r\n"
                                                    "Status = Verified or Unverified\r\n\r\n\r\n"
                                                    "      1: EM10\r\n      2: FN31\r\n      3: FN42\r\n"));
    // Index 1 is 6M, the second item added. Callsign and day are unchanged, so the second report
    // replaces the first under the same path. Of the three squares EM10 alone has W there.
    awardProgressUI().VUCCProgressBandFilterCombo.setListIndex(1);
    tick({1});
    awardProgressUI().VUCCProgressReportCmd_Click();
    EXPECT_EQ(wazreports::readAll(path), QByteArray("W1AW/4 VUCC Progress 28-Dec-2026\r\n\r\nBand = 6M\r\n"
                                                    "Status = Worked\r\n\r\n\r\n      1: EM10\r\n"));
}

TEST_F(VUCCProgressTableReportTest, NoStatusOrNoSquareIsToldAndWritesNothing) {
    UrlCatcher desktop;
    testsupport::DialogScript dialogs;
    // Two answers for two different refusals: first no box is ticked at all, then a box is ticked
    // whose status none of the three squares has on 6M.
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    tick({});
    awardProgressUI().VUCCProgressReportCmd_Click();
    awardProgressUI().VUCCProgressBandFilterCombo.setListIndex(1);
    tick({2});
    awardProgressUI().VUCCProgressReportCmd_Click();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("No status boxes checked in the VUCC Award Progress Filter panel"));
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("No VUCC Grids match the specified criteria"));
    EXPECT_TRUE(desktop.paths().isEmpty());
}

} // namespace vucctable
