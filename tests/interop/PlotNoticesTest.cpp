// The log plot's messages as they go to the entity-lookup sibling: the record's fields in their order, each with its
// length, and nothing at all while the sibling is not connected.
#include "InteropFixture.h"
#include "interop/siblings/SiblingNotices.h"

namespace {

class PlotNoticesTest : public InteropTest {
protected:
    static void plot() {
        DDEClientModule::DisplayLoggedQSOs(QStringLiteral("QSO_BEGIN >= #2026-12-21 12:00:00#"));
        DDEClientModule::PlotLoggedQSO(QStringLiteral("DL1X"), QStringLiteral("14.025"), QStringLiteral("20m"),
                                       QStringLiteral("CW"), QStringLiteral("DL"), QString(), QStringLiteral("C"),
                                       QStringLiteral("C"));
        DDEClientModule::CompleteLoggedQSOs();
    }
};

TEST_F(PlotNoticesTest, TheThreeMessagesReachTheEntityLookupSibling) {
    startLinks({DDEClientModule::kQuindle});
    plot();
    const QStringList expected{
        QStringLiteral("3 displayloggedqsos QSO_BEGIN >= #2026-12-21 12:00:00#"),
        QStringLiteral("3 plotloggedqso <prefix:2>DL<band:3>20m<mode:2>CW<call:4>DL1X<freq:6>14.025<grid:0>"
                       "<progress:1>C<gridprogress:1>C"),
        QStringLiteral("3 completeloggedqsos "),
    };
    EXPECT_EQ(sent, expected);
}

TEST_F(PlotNoticesTest, NothingIsSentWhileTheSiblingIsDown) {
    startLinks({});
    plot();
    EXPECT_TRUE(sent.isEmpty());
}

} // namespace
