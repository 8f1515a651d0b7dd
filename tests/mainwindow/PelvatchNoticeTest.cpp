// The queue's power text and the stronger QSL status. (The spot collector's
// notice is tested with the sibling links, tests/interop.)
#include "logdb/qso/QSLStatusRank.h"
#include "qsl/queue/QSLQueueFields.h"

#include <gtest/gtest.h>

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
