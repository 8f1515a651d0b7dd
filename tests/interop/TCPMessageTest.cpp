// The network service's message reader: tagged fields by declared length, in
// either order, the tag names without regard to case, 16-bit positions.
#include "InteropFixture.h"

#include "common/ErrorLog.h"
#include "interop/tcp/TCPCommon.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(TCPMessage, FieldsByLengthInEitherOrder) {
    const struct {
        const char* message;
        const char* command;
        const char* parameters;
    } cases[] = {
        {"<command:3>log<parameters:15><call:5>K1ABC", "log", "<call:5>K1ABC"},
        {"<COMMAND:3>LOG<Parameters:5>W1AW ", "LOG", "W1AW "},
        {"<parameters:4>W1AW<command:5>check", "check", "W1AW"},
        {"<command:3:S>log", "", ""},                         // a type indicator makes the length unreadable
        {"<command:5>log", "log", ""},                        // a short value as far as it goes
        {"<command>log<parameters:2>ab", "", "ab"},           // no colon before the first ">"
        {"<command:0>log<parameters:-2>ab", "", ""},          // lengths of 0 or less
        {"<command: 3 >log", "log", ""},                      // blanks around the digits
        {"<command:x>log", "", ""},
        {"<commandname:3>log", "log", ""},                    // a longer tag name is read as the tag
        {"<parameters:12><command:3>X<command:3>log", "X<c", "<command:3>X"}, // the first occurrence anywhere
        {"junk<command:3>log<parameters:2>ab</parameters>\r\n", "log", "ab"},
        {"<command:3>log", "log", ""},
        {"<parameters:4>W1AW", "", "W1AW"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const TCPMessage m = TCPCommon::ParseMessage(QString::fromLatin1(c.message));
        EXPECT_EQ(m.Command, QString::fromLatin1(c.command)) << c.message;
        EXPECT_EQ(m.Parameters, QString::fromLatin1(c.parameters)) << c.message;
    }
}

TEST(TCPMessage, FieldsBeyondSixteenBitPositionsAreEmptyAndReported) {
    const int before = errorLines(QStringLiteral("TCPCommon.TagValue"));
    // A declared length that ends past 32,767.
    TCPMessage m = TCPCommon::ParseMessage(QStringLiteral("<command:3>log<parameters:40000>abc"));
    EXPECT_EQ(m.Command, QStringLiteral("log"));
    EXPECT_TRUE(m.Parameters.isEmpty());
    EXPECT_EQ(errorLines(QStringLiteral("TCPCommon.TagValue")), before + 1);

    // A 40,000-character message whose parameters would end at 33,000.
    QString big = QStringLiteral("<command:3>log<parameters:32900>");
    big += QString(40000 - big.size(), QLatin1Char('x'));
    m = TCPCommon::ParseMessage(big);
    EXPECT_EQ(m.Command, QStringLiteral("log"));
    EXPECT_TRUE(m.Parameters.isEmpty());
    EXPECT_EQ(errorLines(QStringLiteral("TCPCommon.TagValue")), before + 2);

    // A tag that starts past 32,767.
    m = TCPCommon::ParseMessage(QString(33000, QLatin1Char(' ')) + QStringLiteral("<command:3>log"));
    EXPECT_TRUE(m.Command.isEmpty());
    EXPECT_EQ(errorLines(QStringLiteral("TCPCommon.TagValue")), before + 3);
}

TEST(TCPMessage, CompletenessAndStateNames) {
    using S = TCPCommon::FieldState;
    EXPECT_TRUE(TCPCommon::MessageComplete(QStringLiteral("<command:3>log<parameters:2>ab")));
    EXPECT_TRUE(TCPCommon::MessageComplete(QStringLiteral("<command:3>log<parameters:0>")));
    EXPECT_FALSE(TCPCommon::MessageComplete(QStringLiteral("<command:3>log<parameters:5>ab")));
    EXPECT_FALSE(TCPCommon::MessageComplete(QStringLiteral("<command:3>log")));
    EXPECT_FALSE(TCPCommon::MessageComplete(QStringLiteral("<command:3>log<param")));
    EXPECT_EQ(TCPCommon::GetFieldState(QStringLiteral("<command:5>log"), QStringLiteral("<command")), S::Short);
    EXPECT_EQ(TCPCommon::GetFieldState(QStringLiteral("<command:x>log"), QStringLiteral("<command")), S::Unreadable);

    EXPECT_EQ(TCPCommon::WinsockStatus(0), QStringLiteral("Closed"));
    EXPECT_EQ(TCPCommon::WinsockStatus(2), QStringLiteral("Listening"));
    EXPECT_EQ(TCPCommon::WinsockStatus(8), QStringLiteral("Peer is closing the connection"));
    EXPECT_EQ(TCPCommon::WinsockStatus(9), QStringLiteral("Error"));
    EXPECT_EQ(TCPCommon::WinsockStatus(10), QStringLiteral("unknown: 10"));
    EXPECT_EQ(TCPCommon::WinsockStatus(-1), QStringLiteral("unknown: -1"));
}

} // namespace
