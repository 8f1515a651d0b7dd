/*
 * Checks the texts shown for a connection state or an error number, and what comes back for
 * numbers that have no text.
 */
#include "online/LOTWMessages.h"

#include <gtest/gtest.h>

using namespace LOTW;

TEST(LOTWMessages, StateNamesAndErrorTexts) {
    EXPECT_EQ(MSInetStateName(1), "Resolving Host");
    EXPECT_EQ(MSInetStateName(11), "Error");
    EXPECT_EQ(MSInetStateName(12), "Response Completed");
    for (qint16 other : {qint16(0), qint16(13), qint16(-1)})
        EXPECT_EQ(MSInetStateName(other), "Unknown: (" + QString::number(other) + ")");

    EXPECT_EQ(TranslateErrorCode(12011), "The request option can not be set, only queried. "); // the blank kept
    EXPECT_EQ(TranslateErrorCode(12036), "The request failed because the handle already exists.");
    for (qint32 none : {0, 12032, 12035, 12037, -1})
        EXPECT_TRUE(TranslateErrorCode(none).isEmpty()) << none;

    // 12029 has its own text, so the second argument is ignored; 12033 shows the argument instead,
    // and an empty argument becomes "unknown error code".
    EXPECT_EQ(MSInetMessage(12029, "ignored"), "12029[The attempt to connect to the server failed.]");
    EXPECT_EQ(MSInetMessage(12033, "Not Found"), "12033[Not Found]");
    EXPECT_EQ(MSInetMessage(12033, ""), "12033[unknown error code]");
    EXPECT_EQ(MSInetMessage(0, ""), "0[unknown error code]");
}
