// Problems of an import: counts, the error file, the progress window's box
// and its limit, rejected records, report file names and file headers.
#include "adif/import/ImportModules.h"
#include "adif/import/ImportProgress.h"
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace importreporttest {

// Checks how the import reports problems and how it splits a file's header from its records. The
// tests call the reporting or header functions, then look at what those share: the counters and
// input buffer in importState(), the progress window's controls and the error file on disk. State
// and window outlive a test, so SetUp resets them. The error file is opened before the reports
// meant for it and closed before its text is compared.
class ImportReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ADIF::ResetImportModuleState();
        importProgress().ResetCounts();
    }
    void TearDown() override {
        ADIF::CloseImportErrorFile();
        ADIF::ResetImportModuleState();
    }
    // Opens a file of the given bytes as the import's input.
    void input(const QByteArray& bytes) {
        const QString path = tmp.file(QStringLiteral("in.adi"));
        testsupport::writeFile(path, bytes);
        // A new reader replaces the one before and the buffer is emptied, so a test can call this
        // twice and the second input starts without text left from the first.
        ADIF::importState().InputFile = std::make_unique<platform::sys::LineReader>();
        ADIF::importState().InputFile->open(path);
        ADIF::importState().InputBuffer.clear();
    }
    testsupport::TempDir tmp;
};

} // namespace importreporttest
using namespace importreporttest;

TEST_F(ImportReportTest, FileProblemsAreCountedWrittenAndShownSiblingsOnlyLogged) {
    const QString imported = tmp.file(QStringLiteral("my.log.adi"));
    ADIF::OpenImportErrorFile(imported);
    // With false the report counts as a sibling's: ErrorCount stays 0, and the text reaches
    // neither the error file nor the box.
    ADIF::ImportReport(QStringLiteral("ignoring invalid Latitude: x"), false);
    EXPECT_EQ(ADIF::importState().ErrorCount, 0);
    QSORecord rejected;
    rejected.import().ImportedRecordText = QStringLiteral("<call:4>DL1A<eor>");
    // A rejected record raises both counters, so this call and the report after it give ErrorCount
    // 2 but IllegalCount 1.
    ADIF::IllegalRecord(rejected, QStringLiteral("missing QSO_DATE"), true);
    ADIF::ImportReport(QStringLiteral("ignoring invalid Longitude: y"), true);
    ADIF::CloseImportErrorFile();
    const ADIF::ImportState& s = ADIF::importState();
    EXPECT_EQ(s.ErrorCount, 2);
    EXPECT_EQ(s.IllegalCount, 1);
    EXPECT_EQ(s.LastIllegalReason, QStringLiteral("missing QSO_DATE"));
    EXPECT_EQ(importProgress().ImportIllegalsIgnored.caption(), QStringLiteral("1"));
    const QByteArray expected = "Illegal - missing QSO_DATE: <call:4>DL1A<eor>\r\nignoring invalid Longitude: y\r\n";
    EXPECT_EQ(testsupport::readFile(tmp.file(QStringLiteral("my.log_error.txt"))), expected);
    EXPECT_TRUE(importProgress().ImportReport.text().contains(QStringLiteral("ignoring invalid Longitude: y")));
    EXPECT_FALSE(importProgress().ImportReport.text().contains(QStringLiteral("Latitude")));
}

TEST_F(ImportReportTest, TheBoxStopsOnceItPassesItsLimitWhileCountsAndTheFileGoOn) {
    ADIF::OpenImportErrorFile(tmp.file(QStringLiteral("big.adi")));
    importProgress().ImportReport.setText(QString(59998, QLatin1Char('x')));
    ADIF::ImportReport(QStringLiteral("at the limit"), true); // 60,000 characters still take a line
    // A variable, because ImportReport overwrites the caller's text with the limit notice once the
    // box is full.
    QString next = QStringLiteral("past the limit");
    ADIF::ImportReport(next, true);
    EXPECT_EQ(next, QStringLiteral("error report limit -- no further errors will be reported"));
    ADIF::ImportReport(QStringLiteral("later"), true);
    ADIF::CloseImportErrorFile();
    const QString box = importProgress().ImportReport.text();
    EXPECT_TRUE(box.contains(QStringLiteral("at the limit")));
    EXPECT_EQ(box.count(QStringLiteral("error report limit")), 1);
    EXPECT_FALSE(box.contains(QStringLiteral("later")));
    EXPECT_EQ(ADIF::importState().ErrorCount, 3);
    EXPECT_TRUE(testsupport::readFile(tmp.file(QStringLiteral("big_error.txt"))).endsWith("later\r\n"));
}

// A dot starts an extension only after the last separator: "C:\logs.d\mylog" has none, so the
// suffix is appended and the folder keeps its dot. An empty path gives an empty name, not a bare
// suffix.
TEST(ImportReportingFilename, ReplacesOnlyTheFilesExtension) {
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\logs\\my.log.adi", "C:\\logs\\my.log_error.txt"},
        {"C:\\logs.d\\mylog", "C:\\logs.d\\mylog_error.txt"},
        {"/home/op/logs.d/mylog", "/home/op/logs.d/mylog_error.txt"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ADIF::ImportReportingFilename(QString::fromLatin1(c.path), QStringLiteral("_error.txt")),
                  QString::fromLatin1(c.name));
}

// The header ends at <eoh>, in small or capital letters, and what follows on that line stays in
// the buffer. A file that opens with a tag has no header, so its first line is kept whole. When
// other text comes first and <eoh> is missing, the input is used up and one error is counted.
TEST_F(ImportReportTest, HeaderReading) {
    struct Case {
        const char* file;
        const char* header;
        const char* buffer; // the input buffer after the header
        int errors;
    } cases[] = {
        {"<call:4>DL1A<eor>\n", "", "<call:4>DL1A<eor>", 0},
        {"Exported\nby me\nend <EOH> <call:4>DL1A\n", "Exported\r\nby me\r\nend ", " <call:4>DL1A", 0},
        {"Exported\n<call:4>DL1A<eor>\n", "", "", 1},
        {"", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Without this the error counted in the third case would still stand in the fourth, which
        // expects 0.
        ADIF::ResetImportModuleState();
        input(c.file);
        EXPECT_EQ(ADIF::GetHeader(), QString::fromLatin1(c.header));
        EXPECT_EQ(ADIF::importState().InputBuffer, QString::fromLatin1(c.buffer));
        EXPECT_EQ(ADIF::importState().ErrorCount, c.errors) << "a header without <eoh> is reported";
    }
}

// Both inputs open with the same line, so what follows decides: without <eoh> the second line
// becomes Error, with it the first line is the header.
TEST_F(ImportReportTest, ALoTWRefusalComesBackAsTheError) {
    input("ARRL Logbook of the World\nUsername/password incorrect\n");
    ADIF::HeaderOrError r = ADIF::GetHeaderOrError();
    EXPECT_TRUE(r.Header.isEmpty());
    EXPECT_EQ(r.Error, QStringLiteral("Username/password incorrect"));
    input("ARRL Logbook of the World\n<eoh>\n");
    r = ADIF::GetHeaderOrError();
    EXPECT_EQ(r.Header, QStringLiteral("ARRL Logbook of the World\r\n"));
    EXPECT_TRUE(r.Error.isEmpty());
}

TEST_F(ImportReportTest, TheOperatorsCloseHidesTheWindowTheProgramsUnloadsIt) {
    ImportProgress& w = importProgress();
    // Shown first, so that the hidden window below is the work of unload(0).
    w.show();
    EXPECT_FALSE(w.unload(0));
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(w.unload(1));
    EXPECT_FALSE(w.isLoaded());
}
