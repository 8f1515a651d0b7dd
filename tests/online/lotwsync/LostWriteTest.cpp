// A write to the log that fails while a LoTW report is applied (here as a
// full disk fails) stops the synchronisation at once, for either report:
// the log keeps the records applied before it, the counts shown are those
// the log holds, the operator is told once, and the stamp stays.
#include "logdb/logfile/LogSession.h"
#include "LoTWReportFixture.h"

#include "support/DiskFull.h"

#include <functional>

namespace lotwsynctest {
namespace {

using LostWriteTest = LoTWReportTest;

// Puts the same five calls through both reports in turn. The disk fills after two applied records,
// so the first two are updated, the third fails and is counted as processed and as the one error,
// and the last two are not reached.
TEST_F(LostWriteTest, AFailedWriteStopsEitherReportAtOnceWithTheLogsCountsAndTheStampKept) {
    const char* const calls[] = {"W1AW", "DL1ABC", "JA1XYZ", "F5ABC", "G4XYZ"};
    const QString qsoReport = databases("LotW_QSOs_ADI.txt");
    // Holds what differs between the two reports, so that one set of checks serves both. The apply
    // functions capture by reference and run within this test, while calls and qsoReport still
    // exist.
    struct Case {
        const char* operation;
        const char* stamp;
        int item; // what an applied record sets to "Y"
        const char* caption;
        std::function<void()> apply;
        QString results;
    } cases[] = {
        {"The LoTW QSL synchronization", "LotWGetQSLDate", Item::APP_Varnoke_LotW_QSL_RCVD,
         "LotW Sync QSLs: 3 QSLs processed, 2 log entries updated, 1 error",
         [&] {
             QStringList report;
             for (const char* call : calls)
                 report << confirmation(call, "20M", "CW", "20240305", "1200");
             writeReport(qslHeader("5"), report);
             importQSLs();
         },
         resultsPath()},
        {"The LoTW QSO synchronization", "LotWGetQSODate", Item::APP_Varnoke_LotW_QSL_SENT,
         "LotW Sync QSOs: 3 QSOs processed, 2 log entries updated, 1 error",
         [&] {
             QStringList report;
             for (const char* call : calls)
                 report << tag("STATION_CALLSIGN", s("K1ABC")) + tag("CALL", s(call)) + tag("BAND", s("20M")) +
                               tag("MODE", s("CW")) + tag("QSO_DATE", s("20240305")) + tag("TIME_ON", s("1200")) +
                               s("<eor>\r\n");
             // The header's time, 2024-03-09 10:11:12, is later than the stamp of 2024-01-01 set
             // before the run, so a stamp moved on to it would show in the check.
             writeReport(s("ARRL Logbook of the World Status Report\r\n") +
                             tag("APP_LoTW_LASTQSORX", s("2024-03-09 10:11:12")) + tag("APP_LoTW_NUMREC", s("5")),
                         report, qsoReport);
             // Raised by hand because this case calls the importer directly; the check at the end
             // expects the importer to have lowered it.
             logSession().lock().SetCommandInProgress(true);
             ADIF::ImportLotWQSOs(showLog(), qsoReport);
         },
         databases("LotW_QSOs_ADI_error.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Rows the first case marked must go, or its updates would mix with those of the second.
        clearLog();
        for (const char* call : calls)
            addLogged(call, "20M", "CW", "2024-03-05 12:00:00");
        CorvelModule::UpdateLogSetting(s(c.stamp), s("2024-01-01 00:00:00"));
        // The error log and the list of boxes grow over both cases, so the checks compare against
        // the counts taken here.
        const qsizetype errorsBefore = errorLog().count(s("3049"));
        const size_t boxesBefore = dialogs.calls().size();
        {
            // The disk fills once the second record is applied.
            const testsupport::DiskFullAfterRecords full(2, dialogs);
            // The block ends right after this call, so full is gone before the checks read the log
            // and the results file.
            c.apply();
        }

        EXPECT_EQ(ADIF::importState().ProcessedCount, 3) << "stopped at once";
        // The third call is expected to be empty like the two after it: the record whose write
        // failed must leave no mark.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(item(calls[i], c.item), s(i < 2 ? "Y" : "")) << calls[i];
        EXPECT_EQ(CorvelModule::GetLogSetting(s(c.stamp)), s("2024-01-01 00:00:00"));
        EXPECT_EQ(notices.operationCaption(), s(c.caption));
        // Fatal on a mismatch, because the next line takes the last entry of a list that must not
        // be empty.
        ASSERT_EQ(dialogs.calls().size(), boxesBefore + 1) << "one box, and no other";
        const QString said = dialogs.calls().back().text;
        EXPECT_TRUE(said.startsWith(s(c.operation) + s(" stopped at record 3: the log ") + CorvelModule::GetLogPathname() +
                                    s(" could not be written: the disk holding it is full")))
            << said.toStdString();
        // The 5 counts the QSOs in the log, updated or not; the 2 counts those applied before the
        // failure.
        EXPECT_TRUE(said.contains(s("The log holds 5 QSOs, 2 of them updated from LoTW's report; nothing of the records "
                                    "after them went into the log. The date of the last synchronization was not "
                                    "advanced")))
            << said.toStdString();
        EXPECT_TRUE(resultLines(c.results)
                        .last()
                        .contains(s("stamp not advanced: the synchronization stopped at record 3: the log could not be "
                                    "written: the disk holding it is full")))
            << resultLines(c.results).join(s("|")).toStdString();
        EXPECT_LE(errorLog().count(s("3049")) - errorsBefore, 3) << "no error logged per record left";
        // An early stop has to lower both flags just as a finished run does; the second case runs
        // in the same session.
        EXPECT_FALSE(logSession().lock().commandInProgress());
        EXPECT_FALSE(ADIF::importState().ImportInProgress);
    }
}

} // namespace
} // namespace lotwsynctest
