// The spot collector's filters and the joining of recompute filters in one
// notification; the queue's power text and the stronger QSL status.
#include "config/CorvelSetup.h"
#include "interop/PelvatchProgress.h"
#include "mainwindow/QSLStatusRank.h"
#include "platform/forms/DefaultInstance.h"
#include "qsl/QSLQueueFields.h"

#include <gtest/gtest.h>

TEST(PelvatchNoticeTest, FiltersQuoteTheirValues) {
    using namespace DDEClientModule;
    EXPECT_EQ(GetPLCQZoneFilter(QStringLiteral("5")), QStringLiteral("(CQ='5')"));
    EXPECT_EQ(GetPLCQZoneFilter(QString()), QString());
    EXPECT_EQ(GetPLIOTAFilter(QStringLiteral("EU-005")), QStringLiteral("(IOTA='EU-005')"));
    EXPECT_EQ(GetPLStateFilter(QStringLiteral("HI")), QStringLiteral("(DXCCID='110') and (PRIMARY='HI')"));
    EXPECT_EQ(GetPLStateFilter(QStringLiteral("hi")), QStringLiteral("((DXCCID='291') and (PRIMARY='hi'))"));
    EXPECT_EQ(GetPLStateFilter(QStringLiteral("O'X")), QStringLiteral("((DXCCID='291') and (PRIMARY='O''X'))"));
    EXPECT_EQ(GetPLMarathonCodeFilter(QStringLiteral("YU"), QString()),
              QStringLiteral("(((DXCCPREFIX='YU') and (REGCODE='')) or (DXCCPREFIX='Z6'))"));
    EXPECT_EQ(GetPLMarathonCodeFilter(QString(), QStringLiteral("X")), QString());
    EXPECT_EQ(GetPLGridFilter(QStringLiteral("FN42ab"), QStringLiteral("FN43"), QString(), QStringLiteral(" ")),
              QStringLiteral("(MID(DXGrid,1,4) in ('FN42', 'FN43'))"));
    EXPECT_EQ(GetPLGridFilter(QString(), QString(), QString(), QString()), QString());
}

TEST(PelvatchNoticeTest, RecomputeFiltersAreJoinedOnceEach) {
    using namespace DDEClientModule;
    corvelSetup().AutoProgressRecomputeCheck.setValue(1);
    ResetPLProgressUpdate();
    PelvatchRecomputeProgress(QStringLiteral("(CQ='5')"));
    EXPECT_EQ(GetPLProgressUpdate().PLRecomputeFilter, QString()) << "no notification is open";
    StartPelvatchProgressUpdate();
    for (const char* filter : {"(CQ='14')", "(CQ='1')", "(CQ='1')", "", "(IOTA='EU-005')"})
        PelvatchRecomputeProgress(QString::fromLatin1(filter));
    EXPECT_EQ(GetPLProgressUpdate().PLRecomputeFilter, QStringLiteral("(CQ='14')OR(CQ='1')OR(IOTA='EU-005')"));
    // Band and mode come from the first recorder; a later one that disagrees records nothing.
    PelvatchUpdateDXCCProgress(QStringLiteral("W1AW"), QStringLiteral("20M"), QStringLiteral("CW"), QStringLiteral("K"),
                               QString(), QString());
    PelvatchUpdateWASProgress(QStringLiteral("W1AW"), QStringLiteral("40M"), QStringLiteral("CW"),
                              QStringLiteral("CT"), QString());
    EXPECT_EQ(GetPLProgressUpdate().PLUpdateDXCCPrefix, QStringLiteral("K"));
    EXPECT_EQ(GetPLProgressUpdate().PLUpdateWASState, QString());
    IgnorePLUpdate(true);
    CompletePelvatchProgressUpdate();
    EXPECT_TRUE(GetPLProgressUpdate().PLUpdateInProgress) << "a suppressed close leaves it open";
    IgnorePLUpdate(false);
    CompletePelvatchProgressUpdate();
    EXPECT_FALSE(GetPLProgressUpdate().PLUpdateInProgress);
    corvelSetup().AutoProgressRecomputeCheck.setValue(0);
    PelvatchRecomputeProgress(QStringLiteral("(CQ='5')"));
    ResetPLProgressUpdate();
    platform::forms::destroyDefaultInstances();
}

TEST(PelvatchNoticeTest, QueuePowerAndStrongerQSLStatus) {
    const std::pair<const char*, const char*> powers[] = {
        {"100", "100"}, {"100.0", "100"}, {"5.50", "5.5"}, {"1500", "1500"}, {"00100.5", "100."}, {"", ""}};
    for (const auto& [power, queued] : powers)
        EXPECT_EQ(DXQSLModule::QSLPower(QString::fromLatin1(power)), QString::fromLatin1(queued)) << power;
    const std::tuple<const char*, const char*, const char*> ranks[] = {
        {"R", "Y", "Y"}, {"y", "", "Y"}, {"", "N", " "}, {"X", "", " "}, {"V", "M", "V"},
        {"I", "Y", ""},  {"B", "e", "B"}, {"X", "Z", ""}};
    for (const auto& [a, b, stronger] : ranks)
        EXPECT_EQ(CorvelModule::GetStrongerQSLStatus(QString::fromLatin1(a), QString::fromLatin1(b)),
                  QString::fromLatin1(stronger))
            << a << " " << b;
}
