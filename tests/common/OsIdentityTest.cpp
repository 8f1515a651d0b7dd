/*
 * Checks how a system's name, build number, word length and platform are derived from os-release
 * text and the kernel's name, release and machine. GetOSVersion works them out and keeps them for
 * the whole process, and the getters only read them back, so it has to be called first and each
 * call replaces the earlier result. The fixture resets that state after each test.
 */
#include "LogFileFixture.h"

#include "common/OsIdentity.h"

namespace {

class OsIdentityTest : public LogFileFixture {
protected:
    void TearDown() override {
        Common::ResetOSIdentity();
        LogFileFixture::TearDown();
    }
};

// PRETTY_NAME is present, so it supplies the name and the NAME and VERSION entries are not used.
const char* const kDebian = "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                            "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nVERSION=\"12 (bookworm)\"\nID=debian\n";

TEST_F(OsIdentityTest, DistributionNameKernelBuildAndWordLength) {
    Common::GetOSVersion({QString::fromLatin1(kDebian), QStringLiteral("Linux"), QStringLiteral("6.1.0-18-amd64"),
                          QStringLiteral("x86_64")});
    EXPECT_EQ(Common::GetOSName(), QStringLiteral("Debian GNU/Linux 12 (bookworm) [Linux 6.1.0-18-amd64]"));
    // Major * 10000 + minor * 100 + patch: 6.1.0 gives 60000 + 100 + 0, and the "-18-amd64" suffix
    // is ignored.
    EXPECT_EQ(Common::GetOSBuild(), 60100);
    EXPECT_EQ(Common::GetOSWordLength(), 64);
    EXPECT_EQ(Common::GetOSPlatform(), 2);
}

TEST_F(OsIdentityTest, FallbacksWhenOsReleaseIsIncomplete) {
    // Without PRETTY_NAME the name is NAME and VERSION joined by a blank. Single quotes enclose a
    // value as double quotes do, and \" inside it becomes a plain quote.
    Common::GetOSVersion({QStringLiteral("NAME='My \\\"Linux\\\"'\nVERSION=\"3.2\"\n"), QStringLiteral("Linux"),
                          QStringLiteral("5.15.12"), QStringLiteral("armv7l")});
    EXPECT_EQ(Common::GetOSName(), QStringLiteral("My \"Linux\" 3.2 [Linux 5.15.12]"));
    EXPECT_EQ(Common::GetOSBuild(), 51512);
    EXPECT_EQ(Common::GetOSWordLength(), 32);

    Common::GetOSVersion({QString(), QStringLiteral("Linux"), QStringLiteral("6.8.0"), QStringLiteral("aarch64")});
    // With no os-release text, the kernel's major and minor numbers follow a leading 2: 6.8.0
    // gives 2.6.8.
    EXPECT_EQ(Common::GetOSName(), QStringLiteral("unknown (2.6.8)"));
    EXPECT_EQ(Common::GetOSBuild(), 60800);
    EXPECT_EQ(Common::GetOSWordLength(), 64);

    // A release without numbers counts as 0.0.0, and an empty machine name gives a word length of
    // 16.
    Common::GetOSVersion({QString(), QString(), QStringLiteral("odd"), QString()});
    EXPECT_EQ(Common::GetOSName(), QStringLiteral("unknown (2.0.0)"));
    EXPECT_EQ(Common::GetOSBuild(), 0);
    EXPECT_EQ(Common::GetOSWordLength(), 16);
}

TEST_F(OsIdentityTest, ThisMachineAndTheStartValues) {
    Common::ResetOSIdentity();
    EXPECT_EQ(Common::GetOSName(), QStringLiteral("Unknown"));
    EXPECT_EQ(Common::GetOSBuild(), 0);
    EXPECT_EQ(Common::GetOSPlatform(), 0);

    Common::SetDebug(true);
    Common::GetOSVersion();
    // The real values differ between machines, so only a change from the start values can be
    // expected.
    EXPECT_NE(Common::GetOSName(), QStringLiteral("Unknown"));
    EXPECT_GT(Common::GetOSBuild(), 0);
    const QStringList l = logLines();
    // Stops the test here, since first() and last() need a list that is not empty.
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.first(), QStringLiteral("Common.GetOSVersion"));
    EXPECT_EQ(l.last(), QStringLiteral("Common.GetOSVersion complete"));
}

TEST_F(OsIdentityTest, CsdVersionTrim) {
    EXPECT_EQ(Common::CSDVersionTrim(QString()), QString());
    // NUL characters sit between the text and the last blanks, so trimming blanks alone would
    // leave them behind.
    EXPECT_EQ(Common::CSDVersionTrim(QStringLiteral("  Service Pack 1") + QString(3, QChar(0)) + QStringLiteral("  ")),
              QStringLiteral("Service Pack 1"));
    EXPECT_EQ(Common::CSDVersionTrim(QString(4, QChar(0))), QString());
    EXPECT_EQ(Common::CSDVersionTrim(QStringLiteral("   ")), QString());
}

} // namespace
