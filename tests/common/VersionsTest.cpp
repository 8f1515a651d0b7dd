/*
 * Checks how version texts are split into parts and how a file's version is looked up. The lookup
 * goes through a replaceable reader, so most part counts can be tried on an empty file, while
 * other tests use the default reader on real files. The reader is shared by the whole process and
 * is reset after each test; LogFileFixture supplies the folder and the log.
 */
#include "LogFileFixture.h"

#include "common/FileNames.h"
#include "common/Versions.h"

#include <QFile>

namespace {

class VersionsTest : public LogFileFixture {
protected:
    // An empty function brings back the default reader. Without this, a later test would call a
    // lambda that refers to variables of a finished one.
    void TearDown() override {
        Common::SetFileVersionReader({});
        LogFileFixture::TearDown();
    }
    // Creates an empty file and returns its full path; the QFile closes it when it goes out of
    // scope.
    QString existingFile(const QString& name) {
        QFile f(dir.file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return f.fileName();
    }
};

TEST_F(VersionsTest, VersionDigits) {
    // The digits are the first two parts and then the fourth, or the third if there is no fourth:
    // "1.2.3.4.5.6" gives 1, 2 and 4. An empty part still counts, so "4.12.3." has an empty fourth
    // part and gives "412" without the 3.
    const std::pair<const char*, const char*> cases[] = {
        {"4.12.0.3", "4123"}, {"4.12.3", "4123"}, {"2.5", "25"},        {"", ""},
        {"7", "7"},           {"1.2.3.4.5.6", "124"}, {"1..3", "13"}, {"4.12.3.", "412"},
    };
    for (const auto& [text, digits] : cases)
        EXPECT_EQ(Common::GetVersionValue(QString::fromLatin1(text)), QString::fromLatin1(digits)) << text;
}

TEST_F(VersionsTest, ProgramVersionText) {
    const Common::ProgramVersion v = Common::RunningVersion();
    EXPECT_EQ(Common::Version(), QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
}

TEST_F(VersionsTest, FileVersionPartsByCount) {
    const QString file = existingFile(QStringLiteral("tool"));
    struct Case {
        const char* version;
        const char* text;
        int major, minor, revision;
    };
    const Case cases[] = {
        {"2.5.0.1", "2.5.1", 2, 5, 1}, {"2.5.7", "2.5.7", 2, 5, 7}, {"2.5", "2.5", 2, 5, 0},
        {"9", "9", 9, 0, 0},           {"1.2.3.4.5", "1.2.4", 1, 2, 4}, {"3.1.", "3.1", 3, 1, 0},
    };
    for (const Case& c : cases) {
        Common::SetFileVersionReader([&](const QString&) { return QString::fromLatin1(c.version); });
        // The blanks around the path must be trimmed, or the file would not be found.
        const Common::FileVersionInfo info = Common::GetFileVersion(QStringLiteral("  ") + file + QStringLiteral(" "));
        EXPECT_EQ(info.VersionText, QString::fromLatin1(c.text)) << c.version;
        EXPECT_EQ(info.Major, c.major) << c.version;
        EXPECT_EQ(info.Minor, c.minor) << c.version;
        EXPECT_EQ(info.Revision, c.revision) << c.version;
    }
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(VersionsTest, FileWithoutVersionAndMissingFile) {
    const QString text = existingFile(QStringLiteral("notes.txt"));
    // A file that exists but has no version gives "?". A missing file, a blank name and a folder
    // give an empty text, so callers can tell the cases apart. None of them is logged as an error.
    const Common::FileVersionInfo plain = Common::GetFileVersion(text); // the default reader
    EXPECT_EQ(plain.VersionText, QStringLiteral("?"));
    EXPECT_EQ(plain.Major, 0);

    const Common::FileVersionInfo missing = Common::GetFileVersion(dir.file(QStringLiteral("absent.exe")));
    EXPECT_EQ(missing.VersionText, QString());
    const Common::FileVersionInfo blank = Common::GetFileVersion(QStringLiteral("   "));
    EXPECT_EQ(blank.VersionText, QString());
    const Common::FileVersionInfo folder = Common::GetFileVersion(dir.path());
    EXPECT_EQ(folder.VersionText, QString());
    EXPECT_TRUE(logLines().isEmpty());
}

// Passes only if the test executable itself is built with the program's version resource or its
// equivalent, since no reader is installed here.
TEST_F(VersionsTest, OwnExecutableCarriesTheProgramVersion) {
    const Common::FileVersionInfo info = Common::GetFileVersion(Common::GetModulePathname());
    const Common::ProgramVersion v = Common::RunningVersion();
    EXPECT_EQ(info.VersionText, Common::Version());
    EXPECT_EQ(info.Major, v.major);
    EXPECT_EQ(info.Minor, v.minor);
    EXPECT_EQ(info.Revision, v.revision);
}

TEST_F(VersionsTest, UnreadableVersionIsReportedWithDetails) {
    const QString file = existingFile(QStringLiteral("odd"));
    // The parts are converted in turn: 2 is stored as Major, then "x" fails as a number with error
    // 13. The log gets the error and two lines of detail, the file name and the version text.
    Common::SetFileVersionReader([](const QString&) { return QStringLiteral("2.x.1"); });
    const Common::FileVersionInfo info = Common::GetFileVersion(file);
    EXPECT_EQ(info.Major, 2); // the fields set before the failure stay
    const QStringList l = logLines();
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("program error 13 in module Common.GetFileVersion: Type mismatch")));
    EXPECT_EQ(l[1], QStringLiteral("   filename = ") + file);
    EXPECT_EQ(l[2], QStringLiteral("   version  = 2.x.1"));
}

} // namespace
