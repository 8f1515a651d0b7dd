// LoTW's report of the QSOs it accepted: each matched QSO marked as sent,
// the copies of a QSO logged twice selected, the error file, the stamp, and
// what a Sync All run writes.
#include "logdb/logfile/LogSession.h"
#include "LoTWReportFixture.h"

namespace lotwsynctest {
namespace {

// Logs two QSOs that differ in their LotW items. W1AW has none, so it shows what the import fills
// in; DL1ABC already has a sent date and a received status of Y, so it shows what the import must
// leave alone.
class AcceptedImportTest : public LoTWReportTest {
protected:
    void SetUp() override {
        LoTWReportTest::SetUp();
        addLogged("W1AW", "20M", "CW", "2024-03-05 12:00:00");
        addLogged("DL1ABC", "40M", "SSB", "2024-03-05 13:00:00",
                  {{Item::APP_Varnoke_LotW_QSLSDATE, "2024-03-01"}, {Item::APP_Varnoke_LotW_QSL_RCVD, "Y"}});
    }
    QString report() const { return databases("LotW_QSOs_ADI.txt"); }
    QString errors() const { return databases("LotW_QSOs_ADI_error.txt"); }
    // A null numrec or an empty lastQSORx leaves that item out of the header altogether instead of
    // writing it with length 0. lastQSORx itself must not be null, because its first character is
    // read.
    static QString header(const char* numrec, const char* lastQSORx = "2024-03-09 10:11:12") {
        QString h = s("ARRL Logbook of the World Status Report\r\n");
        if (*lastQSORx)
            h += tag("APP_LoTW_LASTQSORX", s(lastQSORx)) + s("\r\n");
        if (numrec)
            h += tag("APP_LoTW_NUMREC", s(numrec)) + s("\r\n");
        return h;
    }
    // The date is fixed to the day of SetUp's QSOs, so call, band, mode and time decide whether a
    // record finds its QSO. The time may have four digits or six.
    static QString accepted(const char* call, const char* band, const char* mode, const char* time) {
        return tag("STATION_CALLSIGN", s("K1ABC")) + tag("CALL", s(call)) + tag("BAND", s(band)) +
               tag("MODE", s(mode)) + tag("QSO_DATE", s("20240305")) + tag("TIME_ON", s(time)) +
               tag("QSL_RCVD", s("N")) + s("<eor>\r\n");
    }
    // Sets the command flag before the import, as the flag must be up for the tests to see whether
    // the import releases it or, within a Sync All run, holds on to it.
    void importQSOs(const QString& header, const QStringList& records) {
        writeReport(header, records, report());
        logSession().lock().SetCommandInProgress(true);
        ADIF::ImportLotWQSOs(showLog(), report());
    }
    QString stamp() { return CorvelModule::GetLogSetting(s("LotWGetQSODate")); }
};

// Record times 1200 and 1300 meet the logged starts 12:00:00 and 13:00:00, so both records match
// and the promised count of 2 is kept.
TEST_F(AcceptedImportTest, AcceptedQSOsAreMarkedSentWithTheReportsDateAndTheStampAdvances) {
    // Debugging is on only around the import, whose diagnostic lines are then looked for in the
    // error log.
    Common::SetDebug(true);
    importQSOs(header("2"), {accepted("W1AW", "20M", "CW", "1200"), accepted("DL1ABC", "40M", "SSB", "1300")});
    Common::SetDebug(false);
    const QString log = errorLog();
    for (const char* line : {"ADIF.ImportLotWQSOs: end of file", "ADIF.ImportLotWQSOs: ImportRecordCount = 2",
                             "ADIF.ImportLotWQSOs: ImportDuplicateCount = 0", "ADIF.ImportLotWQSOs: ImportTruncatedCount = 0",
                             "ADIF.ImportLotWQSOs: ImportIllegalCount = 0", "ADIF.ImportLotWQSOs: ImportAddedCount = 0",
                             "ADIF.ImportLotWQSOs: ImportErrorCount = 0", "ADIF.ImportLotWQSOs: complete"})
        EXPECT_TRUE(log.contains(s(line))) << line;
    EXPECT_FALSE(log.contains(s("ADIF.ImportLotWQSLs"))) << "the accepted-QSO import names itself";
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_SENT), s("Y"));
    // The sent date is the date part of the header's 2024-03-09 10:11:12; the stamp checked
    // further down keeps the time as well.
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSLSDATE), s("2024-03-09"));
    // R stands for accepted but not yet confirmed. DL1ABC below stays at Y: an acceptance must not
    // take back a confirmation.
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_RCVD), s("R"));
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_SELECT), s(""));
    EXPECT_EQ(item("DL1ABC", Item::APP_Varnoke_LotW_QSLSDATE), s("2024-03-01")) << "a sent date already set stays";
    EXPECT_EQ(item("DL1ABC", Item::APP_Varnoke_LotW_QSL_RCVD), s("Y"));
    EXPECT_EQ(stamp(), s("2024-03-09 10:11:12"));
    // DL1ABC counts as updated although its date and received status stayed, since its sent status
    // was not yet set.
    EXPECT_EQ(notices.operationCaption(), s("LotW Sync QSOs: 2 QSOs processed, 2 log entries updated, 0 errors"));
    EXPECT_FALSE(QFile::exists(errors())) << "no error: the error file is removed";
    EXPECT_TRUE(opened.paths().isEmpty());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

TEST_F(AcceptedImportTest, ADuplicateIsSelectedAndAnErrorFileOpensWithTheSelectionAsked) {
    // A second copy thirty seconds after the first. The record's 12:00:10 lies 10 seconds after
    // one and 20 seconds before the other, so it fits both.
    addLogged("W1AW", "20M", "CW", "2024-03-05 12:00:30");
    ADIF::SetSelectOnLotWQSOSync(true);
    importQSOs(header("1"), {accepted("W1AW", "20M", "CW", "120010")});
    // The option is held by ADIF and not by the fixture, so it is put back as soon as the import
    // has used it.
    ADIF::SetSelectOnLotWQSOSync(false);
    // Selection covers both copies, the matched one included, while the sent mark goes to one of
    // them only.
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_SELECT, "2024-03-05 12:00:00"), s("Y"));
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_SELECT, "2024-03-05 12:00:30"), s("Y"));
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_SENT, "2024-03-05 12:00:30"), s(""))
        << "the duplicate is selected, not marked";
    EXPECT_TRUE(resultMessages(errors()).contains(s("Error: duplicate QSO in log")));
    EXPECT_EQ(opened.paths(), QStringList{errors()});
    // One record yields an update and an error together: the update for the matched QSO, the error
    // for its copy.
    EXPECT_EQ(notices.operationCaption(), s("LotW Sync QSOs: 1 QSO processed, 1 log entry updated, 1 error"));
}

TEST_F(AcceptedImportTest, AShortReportAndABadStartLeaveTheStampAndSayWhy) {
    // The count that falls short raises a message box, which needs its answer queued before the
    // import runs.
    dialogs.answerMsgBox(platform::vbOK);
    // Two things are wrong here: the header promises 3 and the file holds 2, and 2599 is no time
    // of day. The refused record still counts as received, hence the 2 in the message.
    importQSOs(header("3"), {accepted("W1AW", "20M", "CW", "1200"), accepted("W1AW", "20M", "CW", "2599")});
    EXPECT_EQ(messages().last(), s("LotW indicated it would report 3 QSOs, but 2 were received"));
    EXPECT_EQ(stamp(), s(""));
    // The line quotes the record from its first item, so the user can find it in the report.
    EXPECT_TRUE(resultLines(errors()).last().startsWith(s("invalid start date: <STATION_CALLSIGN:5>K1ABC")));
}

TEST_F(AcceptedImportTest, SyncAllGetsTheAcceptedCountInItsFileAndKeepsTheCommandForTheNextStep) {
    SyncAll::SetInProgress(true);
    const QString all = databases("SyncAll.txt");
    // The run's file has to be open before the import, which adds its count line there and closes
    // it.
    ASSERT_TRUE(ADIF::OpenSyncResultsFile(all, false));
    importQSOs(header("1"), {accepted("W1AW", "20M", "CW", "1200")});
    EXPECT_EQ(resultLines(all), (QStringList{s(""), s("LotW Sync QSOs: 1 QSO reported accepted")}));
    // Outside Sync All a completed import releases the command; within the run it stays held, so
    // nothing else can start between two steps.
    EXPECT_TRUE(logSession().lock().commandInProgress());
    EXPECT_FALSE(ADIF::SyncResultsFileOpen()) << "the run opens its file again for the next step";
    ASSERT_TRUE(ADIF::OpenSyncResultsFile(all, true));
    // A report that promises 0 and holds no record still gets its line, in words of its own rather
    // than as a number.
    importQSOs(header("0"), {});
    EXPECT_EQ(resultLines(all).last(), s("LotW Sync QSOs: no QSOs reported accepted"));
}

TEST_F(AcceptedImportTest, DuringSyncAllAnEmptyOrAbortedReportIsToldAndTheRunsFileKept) {
    SyncAll::SetInProgress(true);
    const QString all = databases("SyncAll.txt");

    // An empty report: the message, the run's file closed but kept.
    ASSERT_TRUE(ADIF::OpenSyncResultsFile(all, false));
    testsupport::writeFile(report(), QByteArray());
    dialogs.answerMsgBox(platform::vbOK);
    logSession().lock().SetCommandInProgress(true);
    ADIF::ImportLotWQSOs(showLog(), report());
    EXPECT_TRUE(messages().last().startsWith(s("LotW did not respond to the request for QSOs (empty file); verify that ")))
        << messages().last().toStdString();
    EXPECT_TRUE(QFile::exists(all));
    EXPECT_FALSE(ADIF::SyncResultsFileOpen());
    // Unlike a step that completes, a step that gets an empty file releases the command even
    // during Sync All.
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // Aborted after the first of three: the count received goes into the
    // run's file and the short report is told.
    ASSERT_TRUE(ADIF::OpenSyncResultsFile(all, true));
    // The abort comes once the first record is done, so 1 of the 3 promised is received and the
    // DL1ABC record is never reached.
    window.abortAt = 1;
    dialogs.answerMsgBox(platform::vbOK);
    importQSOs(header("3"), {accepted("W1AW", "20M", "CW", "1200"), accepted("DL1ABC", "40M", "SSB", "1300"),
                             accepted("W1AW", "20M", "CW", "1200")});
    EXPECT_EQ(resultLines(all).last(), s("LotW Sync QSOs: 1 QSO reported accepted"));
    EXPECT_EQ(messages().last(), s("LotW indicated it would report 3 QSOs, but 1 was received"));
    EXPECT_EQ(item("DL1ABC", Item::APP_Varnoke_LotW_QSL_SENT), s("")) << "not reached";
    EXPECT_EQ(stamp(), s(""));
}

TEST_F(AcceptedImportTest, AReportWithoutTheTimeOfItsLastQSOLeavesTheStampWithoutAWord) {
    // Taken before the import, so the later comparison sees only messages the import itself would
    // raise.
    const qsizetype shown = dialogs.calls().size();
    // The empty second argument drops the last QSO's time from the header. The count of 1 is kept,
    // so the lacking time alone holds the stamp back.
    importQSOs(header("1", ""), {accepted("W1AW", "20M", "CW", "1200")});
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_SENT), s("Y"));
    EXPECT_EQ(stamp(), s(""));
    EXPECT_EQ(dialogs.calls().size(), shown) << "no message";
}

} // namespace
} // namespace lotwsynctest
