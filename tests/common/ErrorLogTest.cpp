/*
 * Drives the error log through the free functions in Common and then reads the file back to see
 * what reached it. The debug flag, the exists flag and the current log path outlive a single call,
 * so the fixture starts a new run before a test and switches debug off after it. Expected stamps
 * are exact because the fixture's clock stands still. Whole-file checks use lines() or bytes(),
 * while logLines() leaves out the run header and strips the stamp from messages.
 */
#include "LogFileFixture.h"

#include "common/ErrorLog.h"
#include "common/Versions.h"
#include "platform/core/Error.h"

#include <QDir>

#include <QFile>
#include <QFileInfo>

namespace {

class ErrorLogTest : public LogFileFixture {
protected:
    // A file of exactly the given size, sparse so the test writes almost nothing.
    void makeFileOfSize(qint64 size) {
        QFile f(path());
        // A failed ASSERT here returns from this helper only; the calling test goes on. Closing
        // the file at the end of the scope leaves it ready for the log to open.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size));
    }
};

TEST_F(ErrorLogTest, FirstWriteCreatesFileWithSeparatorHeaderAndLine) {
    Common::WriteErrorLog(QStringLiteral("hello"));
    const QStringList l = lines();
    // The size is asserted first because the indexing below would be out of range on a short list.
    ASSERT_GE(l.size(), 16);
    EXPECT_TRUE(bytes().startsWith("\r\n"));
    EXPECT_EQ(l[0], QString());
    // Header lines carry no milliseconds, so five spaces fill the gap: 19 characters of time plus
    // 5 put ">" at index 24, the same place as after "07:08:09.007 ".
    EXPECT_EQ(l[1], QStringLiteral("2024-03-05 07:08:09     > Varnoke version ") + Common::Version());
    EXPECT_EQ(l.last(), QStringLiteral("2024-03-05 07:08:09.007 > hello"));
    // Every line ends in CR LF, and ">" stands in column 25 of every non-empty line.
    EXPECT_EQ(bytes().count("\r\n"), l.size());
    // Equal counts of LF and CR LF prove that no bare LF was written.
    EXPECT_EQ(bytes().count('\n'), l.size());
    for (int i = 1; i < l.size(); ++i)
        EXPECT_EQ(l[i].mid(24, 2), QStringLiteral("> ")) << l[i].toStdString();
    EXPECT_TRUE(Common::GetErrorLogExists());
}

TEST_F(ErrorLogTest, HeaderOncePerRunAndSeparatedFromEarlierRuns) {
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier run\r\n");
    }
    Common::WriteErrorLog(QStringLiteral("one"));
    Common::WriteErrorLog(QStringLiteral("two"));
    QStringList l = lines();
    EXPECT_EQ(l[0], QStringLiteral("earlier run"));
    EXPECT_EQ(l[1], QString());
    // One empty line means one separator, so the second write added no further header.
    EXPECT_EQ(l.count(QString()), 1);
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));

    // A new run (Initialize again) writes a second header.
    Common::Initialize(path());
    // The header belongs to the run and not to the file: the path is the same and the file already
    // has content, yet a second header appears.
    Common::WriteErrorLog(QStringLiteral("three"));
    l = lines();
    EXPECT_EQ(l.count(QString()), 2);
    EXPECT_EQ(QString::fromLatin1(bytes()).count(QStringLiteral("> Varnoke version ")), 2);
}

TEST_F(ErrorLogTest, DebugLogWritesOnlyWhileDebugIsOn) {
    Common::DebugLog(QStringLiteral("quiet"));
    EXPECT_FALSE(QFileInfo::exists(path())); // not even a header
    EXPECT_FALSE(Common::GetErrorLogExists());

    Common::SetDebug(true);
    EXPECT_TRUE(Common::GetDebug());
    Common::DebugLog(QStringLiteral("loud"));
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("loud")});
}

TEST_F(ErrorLogTest, ReportErrorWritesNumberTraceAndDescriptionWhateverDebugSays) {
    ASSERT_FALSE(Common::GetDebug());
    Common::ReportError(3078, QStringLiteral("CorvelModule.OpenLog, State = 3"));
    // Zero, a negative number and an unknown number are reported like any other; 99999 has no text
    // of its own and gets the general description.
    Common::ReportError(0, QStringLiteral("A.B"));
    Common::ReportError(-2147217900, QStringLiteral("A.C"));
    Common::ReportError(99999, QStringLiteral("A.D"));
    const QStringList l = logLines();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0], QStringLiteral("program error 3078 in module CorvelModule.OpenLog, State = 3: ") +
                        Common::ErrorDescription(3078));
    EXPECT_TRUE(l[0].contains(QStringLiteral("cannot find the input table")));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("program error 0 in module A.B: ")));
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("program error -2147217900 in module A.C: ")));
    EXPECT_EQ(l[3], QStringLiteral("program error 99999 in module A.D: Application-defined or object-defined error"));
}

TEST_F(ErrorLogTest, ReportErrorOfAnExceptionUsesItsNumber) {
    Common::ReportError(platform::Error(3262, QStringLiteral("busy")), QStringLiteral("X.Y"));
    // An exception that carries no number is reported as 51, and the text after the module name
    // begins with the description of that number.
    Common::ReportError(std::runtime_error("other"), QStringLiteral("X.Z"));
    const QStringList l = logLines();
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("program error 3262 in module X.Y: Could not lock table")));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("program error 51 in module X.Z: Internal error")));
}

TEST_F(ErrorLogTest, FileOfExactlyTheLimitStillReceivesHeaderAndLine) {
    // The size is compared before writing and only a larger file is refused, so a file at exactly
    // the limit may grow past it by a header and a line.
    makeFileOfSize(Common::kErrorLogSizeLimit);
    Common::SetDebug(true);
    Common::WriteErrorLog(QStringLiteral("last one"));
    const qint64 size = QFileInfo(path()).size();
    EXPECT_GT(size, Common::kErrorLogSizeLimit + 100); // header and line appended
    EXPECT_TRUE(Common::GetDebug());

    // Now past the limit: nothing more, and debug logging is switched off.
    Common::ReportError(5, QStringLiteral("X.Y"));
    EXPECT_EQ(QFileInfo(path()).size(), size);
    EXPECT_FALSE(Common::GetDebug());
}

TEST_F(ErrorLogTest, FileOneBytePastTheLimitReceivesNothing) {
    makeFileOfSize(Common::kErrorLogSizeLimit + 1);
    Common::SetDebug(true);
    Common::ReportError(5, QStringLiteral("X.Y"));
    EXPECT_EQ(QFileInfo(path()).size(), Common::kErrorLogSizeLimit + 1);
    EXPECT_FALSE(Common::GetDebug());
    // The flag stays false although the file is on disk, since nothing was written to it in this
    // run.
    EXPECT_FALSE(Common::GetErrorLogExists());
}

TEST_F(ErrorLogTest, TextIsWrittenInWindows1252) {
    // In Windows-1252 the accented e is E9 and the euro sign is 80, which Latin-1 lacks; the
    // Cyrillic letter has no code there and becomes "?".
    Common::WriteErrorLog(QStringLiteral("caf\u00e9 \u20ac \u0416"));
    EXPECT_TRUE(bytes().endsWith(QByteArray("caf\xe9 \x80 ?\r\n")));
}

// Text from outside (a received request, a record) cannot start lines of
// its own: each write is one line, its control characters written out.
TEST_F(ErrorLogTest, ControlCharactersAreWrittenOutOnTheOneLine) {
    // Written raw, this would read back as two entries, the second with a well-formed stamp.
    Common::WriteErrorLog(QStringLiteral("a\r\n2024-01-01 00:00:00.000 > forged"));
    Common::SetDebug(true);
    static const char kText[] = "nul \0 tab\t esc \x1b del \x7f nel \xc2\x85 ls \xe2\x80\xa8 end";
    // The length is passed because the text holds a NUL, which would otherwise end it early; the 1
    // taken off is the literal's own terminator.
    Common::DebugLog(QString::fromUtf8(kText, sizeof kText - 1));
    Common::SetDebug(false);
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("a\\r\\n2024-01-01 00:00:00.000 > forged"),
                                       QStringLiteral("nul \\x00 tab\\t esc \\x1B del \\x7F nel \\x85 ls \\u2028 end")}));
}

TEST_F(ErrorLogTest, UnwritableLogLosesTheLineSilently) {
    Common::Initialize(dir.file(QStringLiteral("missing/folder/ErrorLog.txt")));
    Common::ReportError(5, QStringLiteral("X.Y")); // must not throw or crash
    // The log does not create the folders of its path.
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("missing"))));
    EXPECT_FALSE(Common::GetErrorLogExists());
    // The next call tries again: once the folder exists the line is written.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("missing/folder")));
    Common::ReportError(6, QStringLiteral("X.Z"));
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("missing/folder/ErrorLog.txt"))));
}

TEST_F(ErrorLogTest, FlagsCanBeSetAndRead) {
    // The flag can be set by hand, with no file behind it.
    Common::SetErrorLogExists(true);
    EXPECT_TRUE(Common::GetErrorLogExists());
    Common::SetErrorLogExists(false);
    EXPECT_FALSE(Common::GetErrorLogExists());
    Common::Initialize(path());
    EXPECT_FALSE(Common::GetDebug());
}

} // namespace
