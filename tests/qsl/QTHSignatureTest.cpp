// The QTH signature that decides which queue entries share a card, a label
// and an incidence group.
#include "qsl/queue/QTHSignature.h"
#include "qsl/queue/QueuePass.h"

#include <gtest/gtest.h>

namespace {

QString sig(const char* text) { return QString::fromUtf8(text); }

TEST(QTHSignature, FiveTrimmedItemsThatNeverRunTogether) {
    DXQSLModule::QueueEntry entry;
    entry[DXQSLModule::QueueField::CITY] = sig(" New  York ");
    entry[DXQSLModule::QueueField::STATE] = sig("NY");
    entry[DXQSLModule::QueueField::COUNTRY] = sig("USA ");
    entry[DXQSLModule::QueueField::POSTALCODE] = sig("10001");
    entry[DXQSLModule::QueueField::STREETADDRESS] = sig("ignored");
    EXPECT_EQ(DXQSLModule::QTHSignatureOf(entry), sig("New  York\x1f\x1fNY\x1fUSA\x1f""10001"));
    EXPECT_EQ(DXQSLModule::QTHSignatureOf(DXQSLModule::QueueEntry{}), sig("\x1f\x1f\x1f\x1f"));
    // "AB" and "" are another address than "A" and "B".
    EXPECT_NE(DXQSLModule::JoinQTHSignature({sig("AB"), sig(""), sig(""), sig(""), sig("")}),
              DXQSLModule::JoinQTHSignature({sig("A"), sig("B"), sig(""), sig(""), sig("")}));
    EXPECT_NE(DXQSLModule::DestinationSignature(sig("DL5XYZ"), sig("")),
              DXQSLModule::DestinationSignature(sig("DL5"), sig("XYZ")));
}

} // namespace
