// A newcomer's road through a WPX award credit update in the shown main
// window: WPX tracking switched on, the CQ WPX frame's Update button on the
// Check Progress tab clicked, a credit workbook picked; the logged prefix is
// corrected, the QSO shows "V", the report opens and the counters window
// stays on screen.
#include "QSORecordFixture.h"

#include "AwardGridClicks.h"

#include "awards/credits/AwardCreditUpdateProgress.h"
#include "config/setup/CorvelSetup.h"
#include "reports/CheckProgressTab.h"
#include "support/UrlCatcher.h"
#include "support/XlsxWriter.h"

#include <QPushButton>
#include <QTest>

namespace {

class WPXCreditRoadTest : public QSORecordTest {};

TEST_F(WPXCreditRoadTest, ACreditWorkbookFixesThePrefixAndVerifiesTheQSO) {
    const double begin = platform::ole::fromParts(2024, 3, 1, 12, 0, 0);
    CorvelMain& main = startWithLoggedQSOs(
        {{{Item::Call, QStringLiteral("K1ABC")}, {Item::PFX, QStringLiteral("W1")}, {Item::QSL_Rcvd, QStringLiteral("Y")}},
         {{Item::Call, QStringLiteral("W2XYZ")}, {Item::PFX, QStringLiteral("W2")}}},
        begin);
    UrlCatcher opened;
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    CorvelSetup& configuration = corvelSetup();
    configuration.show();
    ASSERT_NO_FATAL_FAILURE(awardgrid::switchTrackingOn(configuration.RealtimeProgressDisplayCheck[3], *dialogs));
    configuration.hide();

    // The credit workbook, as the award's managers send it.
    testsupport::TempDir download;
    const QString workbook = download.file(QStringLiteral("WPX credits.xlsx"));
    testsupport::writeXlsx(workbook, {{QStringLiteral("Mixed"),
                                       {{"Callsign", "Prefix", "Date", "Band", "Mode", "Cont"},
                                        {"K1ABC", "K1", testsupport::XlsxCell::date(begin), "20M"}}}});

    main.TabbedDialog.setTab(2);
    dialogs->answerMsgBox(platform::vbNo); // no backup this time
    dialogs->answerFile(workbook);
    const qsizetype before = opened.paths().size();
    QTest::mouseClick(checkProgressTab().UpdateAwardCreditCmd[1].button(), Qt::LeftButton);

    const auto log = rows();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].at(QStringLiteral("PFX")), QStringLiteral("K1"));
    EXPECT_EQ(log[0].at(QStringLiteral("WPXVerified")), QStringLiteral("V"));
    EXPECT_EQ(log[1].at(QStringLiteral("WPXVerified")), QStringLiteral("<null>"));
    ASSERT_GT(opened.paths().size(), before);
    EXPECT_TRUE(opened.paths().back().endsWith(QStringLiteral("Worked All Prefixes Award Credit Update 2024-04-01.txt")))
        << opened.paths().back().toStdString();
    AwardCreditUpdateProgress& counters = awardCreditUpdateProgress();
    EXPECT_TRUE(counters.visible());
    EXPECT_EQ(counters.Phase.caption(), QStringLiteral("complete"));
    EXPECT_EQ(counters.CreditCountDisplay.caption(), QStringLiteral("1"));
    EXPECT_EQ(counters.PrefixCorrectedDisplay.caption(), QStringLiteral("1"));
    EXPECT_FALSE(main.MainCommandInProgress());
    counters.unload(0);
}

} // namespace
