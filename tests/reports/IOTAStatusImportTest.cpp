// The IOTA status file: its rows read as CSV with quotes, each matched to a
// QSO of the Log Page Display, the action lines, and the recompute after a
// change.
#include "WAZReportLog.h"

#include "awards/IOTAFixture.h"
#include "awards/iota/IOTAModule.h"
#include "common/CsvRow.h"
#include "common/ReportFiles.h"
#include "logdb/CheckProgressNotices.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/OleDate.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/IOTAReports.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using wazreports::readAll;

// Tests the row splitter alone, without a log or a status file.
TEST(IOTAStatusRows, CsvFieldsHonourQuotes) {
    // The comma inside the quotes stays in its field, blanks outside the quotes are dropped, and
    // two commas in a row make an empty field: five fields in all.
    EXPECT_EQ(Common::SplitCsvRow(QStringLiteral("\"EU-005\",\"K1ABC\", \"Isle, North\" ,,x")),
              (QStringList{"EU-005", "K1ABC", "Isle, North", "", "x"}));
    // A doubled quote inside a quoted field stands for one quote.
    EXPECT_EQ(Common::SplitCsvRow(QStringLiteral("\"say \"\"hi\"\"\",b")), (QStringList{"say \"hi\"", "b"}));
    // An empty row gives one empty field, not an empty list.
    EXPECT_EQ(Common::SplitCsvRow(QString()), QStringList{QString()});
}

// A row is read by position: reference, callsign, time, two fields not checked here, bands, method
// and status. Text is raised to upper case, and a row that fails a check carries its reason in the
// error field.
TEST(IOTAStatusRows, EachRowIsCheckedBeforeItIsMatched) {
    const QString good = QStringLiteral("\"eu5\",\"k1abc\",\"2020-05-01 14:30:00\",\"x\",\"y\",\"hf 20m\",\"QSL card\",\"accepted\"");
    const IOTAModule::IOTAStatusRow row = IOTAModule::ReadIOTAStatusRow(good);
    EXPECT_EQ(row.error, QString());
    // Only the case changes here; "eu5" does not become "EU-005" at this stage.
    EXPECT_EQ(row.reference, QStringLiteral("EU5"));
    EXPECT_EQ(row.call, QStringLiteral("K1ABC"));
    EXPECT_FALSE(row.vhf);
    EXPECT_EQ(row.method, QStringLiteral("QSL CARD"));
    EXPECT_EQ(row.status, QStringLiteral("ACCEPTED"));
    EXPECT_EQ(platform::ole::isoDateTime(row.when), QStringLiteral("2020-05-01 14:30:00"));
    // A comma inside a quoted method keeps the status in its place.
    EXPECT_EQ(IOTAModule::ReadIOTAStatusRow(QStringLiteral("EU-005,K1ABC,2020-05-01 14:30:00,,,VHF 2m,\"card, direct\",ACCEPTED"))
                  .status,
              QStringLiteral("ACCEPTED"));
    // The first row has seven fields, one short of the status. "HF" without a band after it is
    // refused, and so is "UHF 70cm", although it contains "HF 70cm": the kind of band has to match
    // from the start of the field.
    const std::pair<const char*, const char*> refused[] = {
        {"EU-005,K1ABC,2020-05-01 14:30:00,,,HF 20m,card", "missing expected field"},
        {"EU-005,K1ABC", "missing expected field"},
        {"EU-005,K1ABC,\"0000-00-00 00:00:00\",,,HF 20m,card,ACCEPTED", "missing date-and-time"},
        {"EU-005,K1ABC,yesterday,,,HF 20m,card,ACCEPTED", "invalid date-and-time"},
        {"EU-005,K1ABC,2020-05-01 14:30:00,,,HF,card,ACCEPTED", "unknown bands"},
        {"EU-005,K1ABC,2020-05-01 14:30:00,,,UHF 70cm,card,ACCEPTED", "unknown bands"},
    };
    for (const auto& [text, why] : refused) {
        const IOTAModule::IOTAStatusRow r = IOTAModule::ReadIOTAStatusRow(QString::fromLatin1(text));
        EXPECT_EQ(r.error, QString::fromLatin1(why)) << text;
        // Only the all-zero date sets the ignoring flag; the other reasons are plain errors.
        EXPECT_EQ(r.ignoring, QString::fromLatin1(why) == QLatin1String("missing date-and-time")) << text;
    }
}

// Fixture for whole imports: a log, a status file written by the test and scripted answers to the
// dialogs.
class IOTAStatusImportTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        WAZReportLogTest::SetUp();
        Options::SetMyCallsign(QStringLiteral("K9XYZ"));
        IOTAModule::UseIOTADatabase(testsupport::makeIOTAFixture(dir.file(QStringLiteral("IOTA.mdb"))));
        // The import chooses the name of its report itself, so the report folder is emptied of
        // files first and no earlier report can be in the way.
        for (const QString& old : QDir(CorvelModule::ReportFolderName()).entryList(QDir::Files))
            QFile::remove(CorvelModule::ReportFolderName() + QLatin1Char('/') + old);
    }
    void TearDown() override {
        IOTAModule::UseIOTADatabase(QString());
        WAZReportLogTest::TearDown();
    }
    // Writes the rows under the eight-column header the import insists on. The file is closed when
    // the function returns, so its contents are on disk before the import opens it.
    QString statusFile(const QStringList& rows) {
        const QString path = dir.file(QStringLiteral("myqsos.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("\"Ref.\",\"Callsign\",\"Date\",\"a\",\"b\",\"Bands\",\"Method\",\"Status\"\r\n");
        for (const QString& r : rows)
            f.write(r.toUtf8() + "\r\n");
        return path;
    }
    // Runs the import on the file, answering No to the backup.
    QString import(const QString& path) {
        // The answers are used in the order asked: first the backup question, then the choice of
        // file. The result is the report's path, or an empty string if nothing was written.
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbNo);
        dialogs.answerFile(path);
        return IOTAModule::UpdateIOTAStatus();
    }
    QString reportText(const QString& path) { return QString::fromUtf8(readAll(path)); }

    // The session comes before its link, so that the link is destroyed first.
    LogSession session;
    ScopedLogSession sessionLink{session};
    UrlCatcher desktop;
};

// Four rows take the four ways through the import: accepted, malformed, not accepted and not
// found. One bad row does not stop those after it.
TEST_F(IOTAStatusImportTest, AnAcceptedRowVerifiesItsQSOAndABadRowIsListed) {
    // Fifteen minutes after the row's 14:30 and still a match; K2OUT below, at sixteen minutes, is
    // just outside.
    add({{"Call", "K1ABC"}, {"Band", "20M"}, {"Freq", "14.2"}, {"QSO_Begin", "2020-05-01 14:45"}});
    // The apostrophe checks that the search for a callsign copes with a quote character. The
    // logged band is 2M but the row says 6m: the frequency of 50 MHz decides that this is VHF.
    add({{"Call", "O'HARE"}, {"Band", "2M"}, {"Freq", "50"}, {"QSO_Begin", "2020-05-01 14:30"}, {"IOTA", "EU-007"},
         {"IOTAVerified", "V"}});
    add({{"Call", "K2OUT"}, {"Band", "20M"}, {"Freq", "14.2"}, {"QSO_Begin", "2020-05-01 14:46"}});
    showLog();
    // Counts the recomputes started, whatever the number of rows changed.
    QSignalSpy recomputes(&session.lifeCycle(), &LogLifeCycle::recomputeStarted);
    // The Check Progress tab's bar: shown under "Updating IOTA" while the
    // rows are read, hidden before the recompute.
    CheckProgressNotices told;
    ScopedCheckProgressNotices toldScope{told};
    QStringList bar;
    // Showing the bar records its label and tip. Hiding it records 1 if the progress had passed
    // 500 by then, otherwise 0, so "hidden at 1" means the rows had been read past the halfway
    // point.
    QObject::connect(&told, &CheckProgressNotices::recomputeShownChanged, [&](bool shown) {
        bar << (shown ? told.progressLabel() + QStringLiteral(" | ") + told.progressBarToolTip()
                      : QStringLiteral("hidden at ") + QString::number(told.recomputeProgress() > 500));
    });
    const QString report = import(statusFile({
        QStringLiteral("\"EU-005\",\"K1ABC\",\"2020-05-01 14:30:00\",\"\",\"\",\"HF 20m\",\"QSL, direct\",\"ACCEPTED\""),
        QStringLiteral("\"EU-005\",\"K1ABC\",\"2020-05-01 14:30:00\",\"\",\"\",\"HF 20m\",\"QSL card\""),
        QStringLiteral("\"EU-007\",\"O'HARE\",\"2020-05-01 14:30:00\",\"\",\"\",\"VHF 6m\",\"LoTW\",\"PENDING\""),
        QStringLiteral("\"EU-005\",\"K2OUT\",\"2020-05-01 14:30:00\",\"\",\"\",\"HF 20m\",\"QSL card\",\"ACCEPTED\""),
    }));
    // Stops here if the bar was never shown and hidden, since the next two lines index the list.
    ASSERT_GE(bar.size(), 2);
    EXPECT_EQ(bar[0], QStringLiteral("Updating IOTA | Progress of updating IOTA"));
    EXPECT_EQ(bar[1], QStringLiteral("hidden at 1"));
    EXPECT_FALSE(told.recomputeShown());
    // The QSO had no group when logged; the accepted row supplies it along with the verified mark.
    EXPECT_EQ(itemOf("K1ABC", "IOTA"), QStringLiteral("EU-005"));
    EXPECT_EQ(itemOf("K1ABC", "IOTAVerified"), QStringLiteral("V"));
    EXPECT_EQ(itemOf("K2OUT", "IOTAVerified"), QString()) << "16 minutes away";
    // One recompute for the whole file.
    EXPECT_EQ(recomputes.count(), 1);
    const QStringList lines = reportText(report).split(QStringLiteral("\r\n"));
    // Four lines of heading, then one line for each of the four rows in the order of the file.
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("K9XYZ Islands On The Air Status Update Report ") +
                            CorvelModule::ReportDateFormat(CorvelModule::ReportLocalNow(), QString()));
    EXPECT_EQ(lines[1], QStringLiteral("Log Filter: None"));
    EXPECT_EQ(lines[3], QStringLiteral("IOTA    Callsign        Date & Time           Bands IOTA Method             "
                                       "IOTA Status     Action"));
    // The line shows the row's own time, 14:30, not the 14:45 of the QSO it matched. The comma
    // inside the quoted method is kept and the status stays in its column.
    EXPECT_EQ(lines[4], QStringLiteral("EU-005  K1ABC           2020-05-01 14:30:00   HF    QSL, DIRECT             "
                                       "ACCEPTED        IOTA item set to EU-005; IOTA verified item set to 'V'"));
    // A malformed row is repeated as it was read, followed by the reason, so the user can find it
    // in the file.
    EXPECT_EQ(lines[5], QStringLiteral("Error in \"EU-005\",\"K1ABC\",\"2020-05-01 14:30:00\",\"\",\"\",\"HF 20m\","
                                       "\"QSL card\", - missing expected field"));
    // Exactly 50 MHz is VHF.
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("EU-007  O'HARE ")));
    // A pending status does not take back a verification already in the log.
    EXPECT_TRUE(lines[6].endsWith(QStringLiteral("not accepted, but IOTA verified item was already set to 'V'")));
    EXPECT_TRUE(lines[7].endsWith(QStringLiteral("not found in log")));
    // Opened after the recompute (which opens its own actions report).
    ASSERT_FALSE(desktop.paths().isEmpty());
    EXPECT_EQ(desktop.paths().last(), report);
}

// The row is accepted and matches, but the QSO already has the group and the mark. The recompute
// depends on a change to the log, not on an accepted row.
TEST_F(IOTAStatusImportTest, NothingChangedMeansNoRecompute) {
    add({{"Call", "K1ABC"}, {"Band", "20M"}, {"Freq", "14.2"}, {"QSO_Begin", "2020-05-01 14:30"}, {"IOTA", "EU-005"},
         {"IOTAVerified", "V"}});
    showLog();
    QSignalSpy recomputes(&session.lifeCycle(), &LogLifeCycle::recomputeStarted);
    const QString report = import(statusFile({QStringLiteral(
        "EU-005,K1ABC,2020-05-01 14:30:00,,,HF 20m,QSL,ACCEPTED")}));
    // The report is still written and says that the mark was in place.
    EXPECT_EQ(recomputes.count(), 0);
    EXPECT_TRUE(reportText(report).contains(QStringLiteral("IOTA verified item was already set to 'V'")));
}

// A file whose first row is not the expected header is refused before any row is matched.
TEST_F(IOTAStatusImportTest, AFileWithoutItsHeaderWritesNothing) {
    showLog();
    const QString path = dir.file(QStringLiteral("bad.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two of the eight column names are not enough to pass as the header.
    f.write("Ref.,Callsign\r\n");
    // Closed here so that the text is on disk before the import reads it.
    f.close();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbNo);
    dialogs.answerFile(path);
    // The third answer is for the refusal itself, which comes after the backup question and the
    // choice of file.
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(IOTAModule::UpdateIOTAStatus(), QString());
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("The selected IOTA status file does not begin with a header row"));
    // The early exit must release the log's command lock as well, or the session would still count
    // as busy.
    EXPECT_FALSE(session.lock().commandInProgress());
}

} // namespace
