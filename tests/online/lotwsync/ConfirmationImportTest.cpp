// A LoTW confirmation report applied to a log: the report's checks, the
// promised count and the stamp, Abort, the offer for large reports, the
// summary and the Log Page Display's final view.
#include "logdb/logfile/LogSession.h"
#include "LoTWReportFixture.h"

#include "logdb/QSLSetupNotices.h"
#include "logdb/links/CheckProgressLink.h"
#include "online/LoTWSyncResults.h"
#include "logdb/links/SetupWindowLink.h"
#include "logdb/links/CurrentQSOLink.h"
#include "online/TestItemBoxes.h"
#include "common/LocaleText.h"
#include "platform/core/OleDate.h"

namespace lotwsynctest {
namespace {

// Logs three QSOs for the confirmation import. W1AW carries an entity and a Club Log status of Y,
// DL1ABC is plain, and JA1XYZ is confirmed by no report in these tests and so shows that unrelated
// QSOs stay as they are.
class ConfirmationImportTest : public LoTWReportTest {
protected:
    void SetUp() override {
        LoTWReportTest::SetUp();
        addLogged("W1AW", "20M", "CW", "2024-03-05 12:00:00", {{Item::DXCCID, "291"}, {Item::APP_Varnoke_ClubLog, "Y"}});
        addLogged("DL1ABC", "40M", "SSB", "2024-03-05 13:00:00");
        addLogged("JA1XYZ", "15M", "FT8", "2024-03-05 14:00:00");
    }
    QString stamp() { return CorvelModule::GetLogSetting(s("LotWGetQSLDate")); }

    // Each link or notices object stands before the scope that installs it. Members go in reverse
    // order, so a scope ends before the object it refers to.
    QSLSetupLink qslSetup;
    ScopedLink<QSLSetupLink> installedSetup{qslSetup};
    QSLSetupNotices qslSetupTold;
    ScopedQSLSetupNotices qslSetupToldScope{qslSetupTold};
    CheckProgressLink checkProgress;
    ScopedLink<CheckProgressLink> installedCheckProgress{checkProgress};
};

TEST_F(ConfirmationImportTest, TwoConfirmationsAndAnUnmatchedRecordAreAppliedSummarisedAndShown) {
    // The header promises 3 and the file holds 3. Two match the log and K9ZZZ was never logged, so
    // the run has an error without a broken count.
    writeReport(qslHeader("3"),
                {confirmation("W1AW", "20M", "CW", "20240305", "1200",
                              {{"QSLRDATE", "20240309"}, {"CREDIT_GRANTED", "DXCC:LOTW,DXCC_BAND:LOTW"}}),
                 confirmation("DL1ABC", "40M", "SSB", "20240305", "130000", {{"QSLRDATE", "20240308"}}),
                 confirmation("K9ZZZ", "20M", "CW", "20240305", "1500")});
    importQSLs();

    // V rather than Y because the record brings granted credits; DL1ABC's record has none and gets
    // Y.
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_RCVD), s("V"));
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_SENT), s("Y"));
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSLRDATE), s("2024-03-09"));
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_MEMBER), s("Y"));
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_ClubLog), s("M")) << "uploaded before the confirmation";
    EXPECT_EQ(item("DL1ABC", Item::APP_Varnoke_LotW_QSL_RCVD), s("Y"));
    EXPECT_EQ(item("DL1ABC", Item::APP_Varnoke_LotW_QSLRDATE), s("2024-03-08"));
    EXPECT_EQ(item("JA1XYZ", Item::APP_Varnoke_LotW_QSL_RCVD), s(""));

    // An unmatched record does not hold the stamp back. The stamp is also not the latest QSLRDATE,
    // 2024-03-09, but a later time that no record carries.
    EXPECT_EQ(stamp(), s("2024-03-10 17:05:00"));
    // The unmatched record is counted as processed and as an error, but not as an update.
    EXPECT_EQ(notices.operationCaption(), s("LotW Sync QSLs: 3 QSLs processed, 2 log entries updated, 1 error"));
    const QStringList lines = resultLines();
    // Stops the test here when lines are lacking, since the next check reads by index.
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[1], s("ARRL Logbook of the World Status Report"));
    EXPECT_TRUE(resultMessages().contains(s("Error: no matching QSO in log")));
    EXPECT_TRUE(lines.contains(s("LotW Sync QSLs: 3 QSLs processed, 2 log entries updated, 1 error")));
    EXPECT_EQ(opened.paths(), QStringList{resultsPath()});

    EXPECT_EQ(filters.displayFilterCaption, s("Filter: confirmed via LotW"));
    // The final view has to include V as well as Y, or the QSO with credits granted would be
    // missing from its own summary.
    EXPECT_TRUE(filters.displayFilter.contains(s("APP_VARNOKE_LOTW_QSL_RCVD='V'")));
    EXPECT_EQ(filters.sortedBy.value(0), s("APP_Varnoke_LotW_QSLRDATE"));
    EXPECT_EQ(logDisplayNotices().sortCaption(), s("Sort: LotW Date Rcvd"));
    EXPECT_EQ(logSession().display().lastFilter(), 29);
    EXPECT_EQ(checkProgress.progressFilterUpdates, 1) << "the award displays follow once, at the end";
    // The command and the import flag are both released and the progress window is unloaded,
    // whatever errors single records had.
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_FALSE(ADIF::importState().ImportInProgress);
    EXPECT_TRUE(window.unloads > 0);
}

TEST_F(ConfirmationImportTest, AReportThatDoesNotHoldWhatItPromisedLeavesTheStampAsItWas) {
    // The cases cover too few records, none at all, a single one and too many. The wording follows
    // each number by itself: 1 QSL and 1 was, but 0 were and 2 QSLs.
    struct Case {
        const char* numrec;
        int records;
        const char* message;
    } cases[] = {{"5", 3, "LotW indicated it would report 5 QSLs, but 3 were received"},
                 {"1", 0, "LotW indicated it would report 1 QSL, but 0 were received"},
                 {"2", 1, "LotW indicated it would report 2 QSLs, but 1 was received"},
                 {"1", 2, "LotW indicated it would report 1 QSL, but 2 were received"}};
    for (const Case& c : cases) {
        // Starts each case from a known old time, so a stamp left alone can be told from one that
        // was never set.
        CorvelModule::UpdateLogSetting(s("LotWGetQSLDate"), s("2024-01-01 00:00:00"));
        QStringList records;
        // The same confirmation is repeated as often as needed. Repeats still count as received,
        // so only the number of records differs between cases.
        for (int i = 0; i < c.records; ++i)
            records << confirmation("W1AW", "20M", "CW", "20240305", "1200");
        writeReport(qslHeader(c.numrec), records);
        // Each mismatch raises one message box, so one answer is queued per round.
        dialogs.answerMsgBox(platform::vbOK);
        importQSLs();
        EXPECT_EQ(messages().last(), s(c.message));
        EXPECT_EQ(dialogs.calls().back().title, s("Varnoke: LotW Synchronization Error"));
        EXPECT_EQ(stamp(), s("2024-01-01 00:00:00")) << c.message;
        EXPECT_TRUE(resultLines().last().startsWith(s("LotW Sync QSLs: stamp not advanced"))) << c.message;
    }
}

TEST_F(ConfirmationImportTest, AbortAfterThreeOfTenRecordsKeepsWhatWasAppliedAndTheStamp) {
    QStringList records;
    // Only the second record is DL1ABC's; the other nine repeat W1AW. With the abort at 3, DL1ABC
    // has been applied and seven records are unread.
    for (int i = 0; i < 10; ++i)
        records << confirmation(i == 1 ? "DL1ABC" : "W1AW", i == 1 ? "40M" : "20M", i == 1 ? "SSB" : "CW",
                                "20240305", i == 1 ? "1300" : "1200");
    writeReport(qslHeader("10"), records);
    window.abortAt = 3;
    dialogs.answerMsgBox(platform::vbOK);
    importQSLs();
    // An abort has its own message and title in place of the one for a count that does not agree,
    // though 3 of 10 would be such a count too.
    EXPECT_EQ(messages().last(), s("LotW reported 10 QSLs; 3 were processed before the operation was aborted"));
    EXPECT_EQ(dialogs.calls().back().title, s("Varnoke: Sync LoTW QSLs"));
    EXPECT_EQ(item("DL1ABC", Item::APP_Varnoke_LotW_QSL_RCVD), s("Y")) << "an update before the abort stays";
    // With records unread the stamp must wait, so that they can be asked for again.
    EXPECT_EQ(stamp(), s(""));
    EXPECT_TRUE(resultLines().contains(s("Operation aborted")));

    // An abort after the last record leaves nothing unread: the stamp advances.
    writeReport(qslHeader("3"), QStringList(records.mid(0, 3)));
    // The report now holds the first three records and promises 3, so the abort at 3 falls when
    // all have been read.
    window.abortAt = 3;
    // The first run's message is already in the list, so the check compares its size rather than
    // expecting it to be empty.
    const qsizetype shown = messages().size();
    importQSLs();
    EXPECT_TRUE(resultLines().contains(s("Operation aborted")));
    EXPECT_EQ(messages().size(), shown) << "no count to tell";
    EXPECT_EQ(stamp(), s("2024-03-10 17:05:00"));
}

TEST_F(ConfirmationImportTest, AHeaderWithoutACountStillHasItsRecordsAppliedButTheStampWaits) {
    writeReport(qslHeader(nullptr), {confirmation("W1AW", "20M", "CW", "20240305", "1200")});
    // Collects every value the bar is given, so a short move away from 0 in mid-run is noticed
    // even if the bar ends at 0.
    QList<int> bar;
    QObject::connect(&window.told, &Online::SyncWindowNotices::progressValueChanged, &window.told,
                     [&bar](int value) { bar << value; });
    importQSLs();
    // No count promised, no share of it: the bar stays at its start.
    EXPECT_EQ(window.told.progressValue(), 0);
    for (const int value : bar)
        EXPECT_EQ(value, 0);
    // The lacking count affects the stamp only; the record itself is applied like any other.
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_RCVD), s("Y"));
    EXPECT_EQ(stamp(), s(""));
    EXPECT_EQ(resultLines().last(),
              s("LotW Sync QSLs: stamp not advanced: LoTW's report did not say how many QSLs it holds"));
}

TEST_F(ConfirmationImportTest, NothingPromisedAndNothingFoundAdvancesTheStamp) {
    // A count of 0, and a header without a count.
    for (const char* numrec : {"0", static_cast<const char*>(nullptr)}) {
        const char* what = numrec ? "count 0" : "no count";
        // An old time is set in both rounds, so the second round cannot pass on the stamp left by
        // the first.
        CorvelModule::UpdateLogSetting(s("LotWGetQSLDate"), s("2024-01-01 00:00:00"));
        writeReport(qslHeader(numrec), {});
        importQSLs();
        // Without a count the stamp may advance only because no record was found: nothing can have
        // been missed. A single record without a promised count holds it back.
        EXPECT_EQ(stamp(), s("2024-03-10 17:05:00")) << what;
        // The QSL tab has to be told the new date as well, or it would go on showing the old one.
        EXPECT_EQ(qslTabNotices().qslDate().isEmpty(), false) << what;
        const QStringList lines = resultLines();
        EXPECT_EQ(lines.value(0), s("ARRL Logbook of the World Status Report"))
            << what << ": the header is written when nothing is promised";
        EXPECT_TRUE(lines.contains(s("LotW Sync QSLs: no new confirmations of anything needed And previously unconfirmed")))
            << what;
        EXPECT_FALSE(lines.join(u'\n').contains(s("stamp not advanced"))) << what;
        EXPECT_EQ(checkProgress.progressFilterUpdates, 0) << "nothing changed";
    }
}

TEST_F(ConfirmationImportTest, ReportsThatAreNoLoTWReportsAreRefusedAndChangeNothing) {
    // setupTab is the page the QSL setup is expected to show afterwards: 7 where LoTW answered
    // with something other than a report, -1 where the file is empty and no page is opened.
    struct Case {
        const char* what;
        QByteArray file;
        const char* message;
        int setupTab;
    } cases[] = {
        {"refused login", "ARRL Logbook of the World\r\nUsername/password incorrect\r\n",
         "LotW response: Username/password incorrect\r\n\r\nspecify your LoTW Web Account username and password on "
         "the QSL Configuration window's LoTW tab",
         7},
        {"an HTML page", "<html><body>Service unavailable</body></html>\r\n", "LotW responded, but not with QSL data", 7},
        {"a file without <eoh>", "some text\r\nmore text\r\n", "LotW responded, but not with QSL data", 7},
        {"an empty file", "",
         "LotW did not respond to the request for QSLs (empty file); verify that https://lotw.arrl.org is "
         "responsive, and check your LotW username and password setting",
         -1},
    };
    for (const Case& c : cases) {
        // New notices for each round take the place of the fixture's, so a page shown in one case
        // cannot be mistaken for the next one's.
        QSLSetupNotices told;
        ScopedQSLSetupNotices toldScope{told};
        // Written as raw bytes, because these files have none of the structure a report's header
        // and records would give them.
        testsupport::writeFile(reportPath(), c.file);
        dialogs.answerMsgBox(platform::vbOK);
        importQSLs();
        EXPECT_EQ(messages().last(), s(c.message)) << c.what;
        EXPECT_EQ(told.shownPage(), c.setupTab) << c.what;
        EXPECT_FALSE(logSession().lock().commandInProgress()) << c.what;
        EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_RCVD), s("")) << c.what;
    }
    // With the file gone the message says "no file" instead of "empty file"; the advice after it
    // is the same.
    QFile::remove(reportPath());
    dialogs.answerMsgBox(platform::vbOK);
    importQSLs();
    EXPECT_EQ(messages().last(), s("LotW did not respond to the request for QSLs (no file); verify that "
                                   "https://lotw.arrl.org is responsive, and check your LotW username and "
                                   "password setting"));
    // Checked once after all the refusals: none of them may have set the stamp.
    EXPECT_EQ(stamp(), s(""));
}

TEST_F(ConfirmationImportTest, ALargeReportOffersToPreserveTheLogAndTheModeComesBackAfterwards) {
    // A value other than the default-looking 0 or 1, set by the test so that its return after the
    // run can be recognised.
    ADIF::SetLotWQSLMismatchMode(2);
    // The two counts lie on either side of the limit: 20 confirmations are applied without a
    // question, 21 bring the offer.
    for (const char* count : {"20", "21"}) {
        QStringList records;
        // Every record brings a CQ zone the logged QSO does not have, so there is a difference for
        // the mismatch mode to decide on.
        for (int i = 0; i < QString::fromLatin1(count).toInt(); ++i)
            records << confirmation("W1AW", "20M", "CW", "20240305", "1200", {{"CQZ", "6"}});
        writeReport(qslHeader(count), records);
        // This is also the index of the next dialog, which lets the question itself be examined
        // even if other messages come after it.
        const size_t asked = dialogs.calls().size();
        // Queued only where a question is expected; with 20 an answer would be left over for some
        // later dialog.
        if (QLatin1String(count) == QLatin1String("21"))
            dialogs.answerMsgBox(platform::vbYes);
        importQSLs();
        if (QLatin1String(count) == QLatin1String("20")) {
            EXPECT_EQ(dialogs.calls().size(), asked) << "20 asks nothing";
            continue;
        }
        ASSERT_GT(dialogs.calls().size(), asked);
        EXPECT_EQ(dialogs.calls()[asked].title, s("Varnoke Sync LoTW QSLs"));
        EXPECT_TRUE(dialogs.calls()[asked].text.startsWith(s("LoTW has reported 21 confirmations")));
        // Accepting the offer may change the mode for this run only, so the user's own setting has
        // to be back.
        EXPECT_EQ(ADIF::GetLotWQSLMismatchMode(), 2);
        EXPECT_TRUE(resultMessages().contains(s("log vs LotW mismatch: retained CQZ = , LotW CQZ = 6")) ||
                    item("W1AW", Item::CQZ) == s("6"));
    }

    // The mode comes back also when the run fails inside its record loop.
    struct FailingWindow final : OnlineQSLSyncLink {
        // Counts how often the import asks for the abort state. The fifth time throws, and a count
        // still at 5 afterwards shows that the loop did not go on.
        int passes = 0;
        bool AbortEnabled() override {
            if (++passes == 5)
                throw std::runtime_error("the progress window failed");
            return OnlineQSLSyncLink::AbortEnabled();
        }
    } failing;
    // Takes the place of the fixture's window for the rest of the test.
    ScopedLink<OnlineQSLSyncLink> installedFailing{failing};
    // The file still holds the 21 records of the last round, so the question is asked again and
    // needs its answer.
    dialogs.answerMsgBox(platform::vbYes);
    importQSLs();
    EXPECT_EQ(failing.passes, 5) << "the loop ended at its failure";
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(s("LoTW has reported 21 confirmations"))) << "asked, no message";
    // The failure goes to the error log with the step reached, not to a message box; the last
    // dialog is still the question.
    EXPECT_TRUE(errorLog().contains(s("ADIF.ImportLotWQSLs State = 26")));
    // The mode has to be put back on the way out through an exception too, or one failed run would
    // leave the user with a changed setting.
    EXPECT_EQ(ADIF::GetLotWQSLMismatchMode(), 2);
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

TEST_F(ConfirmationImportTest, AnEmptyLogPageDisplayEndsAtOnceWithoutReadingTheFile) {
    writeReport(qslHeader("1"), {confirmation("W1AW", "20M", "CW", "20240305", "1200")});
    logSession().lock().SetCommandInProgress(true);
    // A filter that fits no QSO gives the import an empty recordset, although the log and the
    // report would match.
    dao::Recordset none = showLog(s("Call = 'nobody'"));
    ADIF::ImportLotWQSLs(none, reportPath(), resultsPath(), 3);
    EXPECT_FALSE(logSession().lock().commandInProgress());
    // There is no message either: with nothing displayed the import just releases the command and
    // returns.
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_RCVD), s(""));
}

TEST_F(ConfirmationImportTest, UpdatesOfEachQSOAppendTheirLinesAndStatusAndKeepTheCommandLock) {
    const QString results = databases("LotW_UpdateMultiple_results.txt");
    // Prepares the file as an update of several QSOs needs it: the header is written once, and the
    // file closed, before the separate imports add their lines. The kind is set before the header
    // is generated, which then opens with Update from LoTW.
    ASSERT_TRUE(ADIF::OpenSyncResultsFile(results, false));
    ADIF::SetLotWImportKind(5);
    ADIF::GenerateResultsHeader(true);
    ADIF::CloseSyncResultsFile();
    for (const char* call : {"W1AW", "DL1ABC"}) {
        const bool w1aw = QLatin1String(call) == QLatin1String("W1AW");
        // One report for each QSO, with QSL_RCVD set to N: LoTW has the QSO but no confirmation of
        // it.
        writeReport(qslHeader("1"), {confirmation(call, w1aw ? "20M" : "40M", w1aw ? "CW" : "SSB", "20240305",
                                                  w1aw ? "1200" : "1300", {{"QSL_RCVD", "N"}})});
        logSession().lock().SetCommandInProgress(true);
        ADIF::ImportLotWQSLs(showLog(), reportPath(), results, 5);
        // The flag stays up after each QSO because others of the same update may follow; an import
        // of this kind must not release it.
        EXPECT_TRUE(logSession().lock().commandInProgress());
        EXPECT_TRUE(notices.operationCaption().startsWith(s("Update from LotW: ")));
    }
    const QStringList lines = resultLines(results);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[1].startsWith(s("Update from LoTW  ")));
    EXPECT_TRUE(lines[6].contains(s("W1AW")));
    EXPECT_TRUE(lines[7].contains(s("DL1ABC")));
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_RCVD), s("R")) << "accepted, not confirmed";
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_SENT), s("Y"));
}

TEST(Extract, AHeaderItemIsReadWithItsLengthAndDataType) {
    // The name is found in upper or lower case, and a data type after the length is skipped. The
    // length decides how much is read: 19 stops before the line break, 0 or a missing length gives
    // nothing, and 5 with two characters left gives those two.
    const struct {
        const char* text;
        const char* name;
        const char* value;
    } cases[] = {{"<APP_LoTW_NUMREC:3>125", "APP_LotW_NUMREC", "125"},
                 {"<app_lotw_numrec:2:N>42", "APP_LotW_NUMREC", "42"},
                 {"<APP_LoTW_NUMREC:0>", "APP_LotW_NUMREC", ""},
                 {"<APP_LoTW_NUMREC:>5", "APP_LotW_NUMREC", ""},
                 {"no item", "APP_LotW_NUMREC", ""},
                 {"x <APP_LoTW_LASTQSL:19>2023-01-31 17:05:00\r\n", "APP_LoTW_LASTQSL", "2023-01-31 17:05:00"},
                 {"<APP_LoTW_NUMREC:5>12", "APP_LotW_NUMREC", "12"}};
    for (const auto& c : cases)
        EXPECT_EQ(ADIF::Extract(s(c.text), s(c.name)), s(c.value)) << c.text;
}

// A failure of the run itself (not of one record) ends it with one error-log
// line naming the import and the step it had reached.
TEST_F(ConfirmationImportTest, AFailureOfTheRunNamesTheImportAndItsStep) {
    // Throws at one named place of a run. The name is set for each case and compared by text, so
    // one object serves every step under test.
    struct FailingFilters final : LogDisplayFilterLink {
        const char* at = "";
        // Forgets the place before throwing, so it fails once only and whatever the import calls
        // while ending the run goes through.
        void failAt(const char* where) {
            if (qstrcmp(at, where) == 0) {
                at = "";
                throw std::runtime_error("the filter failed");
            }
        }
        QString GetLogFilter() override {
            failAt("reading the filter");
            return LogDisplayFilterLink::GetLogFilter();
        }
        bool FilterDisplay(const QString& filter, const QString& caption, bool combine) override {
            failAt("the final filter");
            return LogDisplayFilterLink::FilterDisplay(filter, caption, combine);
        }
    } failing;
    ScopedLink<LogDisplayFilterLink> installedFailing{failing};
    // Leaves the decision to the filters' object, so a single name governs the record loop as
    // well. Inside this test it hides the fixture's window.
    struct FailingWindow final : OnlineQSLSyncLink {
        FailingFilters* at = nullptr;
        bool AbortEnabled() override {
            at->failAt("the record loop");
            return OnlineQSLSyncLink::AbortEnabled();
        }
    } window;
    // Must be set before an import runs, because AbortEnabled uses the pointer without a check.
    window.at = &failing;
    ScopedLink<OnlineQSLSyncLink> installedWindow{window};
    const QString qsoReport = databases("LotW_QSOs_ADI.txt");
    // The accepted-QSO report gets a header made by hand with the count alone; the failures come
    // before the time of the last QSO would matter.
    const QString qsoHeader = s("ARRL Logbook of the World Status Report\r\n") + tag("APP_LoTW_NUMREC", s("1")) +
                              s("\r\n");
    // The same place has a different number in each import: the record loop is 26 for QSLs and 40
    // for QSOs. The QSO import's line also has a comma after its name.
    struct Case {
        bool confirmations;
        const char* at;
        const char* trace;
    } cases[] = {{true, "reading the filter", "ADIF.ImportLotWQSLs State = 6"},
                 {true, "the final filter", "ADIF.ImportLotWQSLs State = 45"},
                 {true, "the record loop", "ADIF.ImportLotWQSLs State = 26"},
                 {false, "reading the filter", "ADIF.ImportLotWQSOs, State = 8"},
                 {false, "the record loop", "ADIF.ImportLotWQSOs, State = 40"}};
    for (const Case& c : cases) {
        failing.at = c.at;
        const QString record = confirmation("W1AW", "20M", "CW", "20240305", "1200");
        if (c.confirmations) {
            writeReport(qslHeader("1"), {record});
            importQSLs();
        } else {
            writeReport(qsoHeader, {record}, qsoReport);
            logSession().lock().SetCommandInProgress(true);
            ADIF::ImportLotWQSOs(showLog(), qsoReport);
        }
        // The error log gathers the lines of all rounds, but the five traces differ, so an earlier
        // round cannot satisfy a later check.
        EXPECT_TRUE(errorLog().contains(s(c.trace))) << c.trace << "\n" << errorLog().toStdString();
        // A failed run must still let go of both flags, or every later command would find one in
        // progress.
        EXPECT_FALSE(logSession().lock().commandInProgress()) << c.trace;
        EXPECT_FALSE(ADIF::importState().ImportInProgress) << c.trace;
    }
}

// A run that fails after it has applied a confirmation still has the award
// displays follow what it applied, once.
TEST_F(ConfirmationImportTest, AFailureAfterAConfirmationStillFiltersTheAwardDisplaysOnce) {
    // Throws at the first look at the abort state after a record has been processed, so W1AW is
    // already applied and DL1ABC not yet.
    struct FailingWindow final : OnlineQSLSyncLink {
        bool AbortEnabled() override {
            if (ADIF::importState().ProcessedCount >= 1)
                throw std::runtime_error("the window failed");
            return OnlineQSLSyncLink::AbortEnabled();
        }
    } window;
    ScopedLink<OnlineQSLSyncLink> installedWindow{window};
    writeReport(qslHeader("2"), {confirmation("W1AW", "20M", "CW", "20240305", "1200"),
                                 confirmation("DL1ABC", "40M", "SSB", "20240305", "1300")});
    importQSLs();
    EXPECT_TRUE(errorLog().contains(s("ADIF.ImportLotWQSLs State = 26"))) << errorLog().toStdString();
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_RCVD), s("Y"));
    EXPECT_EQ(item("DL1ABC", Item::APP_Varnoke_LotW_QSL_RCVD), s(""));
    // The displays are refreshed at the end of a run and not per record, so a run cut short has to
    // do it as well, and exactly once.
    EXPECT_EQ(checkProgress.progressFilterUpdates, 1);
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// A current QSO with invalid items stops either import before the report is
// read: the Log QSOs tab, the message naming the operation, nothing applied.
TEST_F(ConfirmationImportTest, AnInvalidCurrentQSOIsRefusedBeforeTheReportIsRead) {
    // Reports every current QSO as invalid, which makes the check fail in both imports.
    struct InvalidQSO final : CurrentQSOLink {
        bool ValidFields(bool) override { return false; }
    } invalid;
    ScopedLink<CurrentQSOLink> installedInvalid{invalid};
    TestItemBoxes boxes;
    ScopedLink<ItemBoxesLink> installedBoxes{boxes};
    const QString qsoReport = databases("LotW_QSOs_ADI.txt");
    writeReport(qslHeader("1"), {confirmation("W1AW", "20M", "CW", "20240305", "1200")});
    // Both reports hold a record that fits W1AW, so items still empty afterwards show that the
    // refusal came first.
    writeReport(s("ARRL Logbook of the World Status Report\r\n") + tag("APP_LoTW_NUMREC", s("1")) + s("\r\n"),
                {confirmation("W1AW", "20M", "CW", "20240305", "1200")}, qsoReport);
    for (const bool confirmations : {true, false}) {
        // Leaves the Log QSOs tab, which is 0, so that the import has to bring it back.
        shellTabs.showTab(1);
        dialogs.answerMsgBox(platform::vbOK);
        logSession().lock().SetCommandInProgress(true);
        if (confirmations)
            importQSLs();
        else
            ADIF::ImportLotWQSOs(showLog(), qsoReport);
        EXPECT_EQ(messages().last(),
                  s(confirmations ? "You must correct the items with flashing red labels in the current QSO before "
                                    "performing a Sync LotW QSLs operation"
                                  : "You must correct the items with flashing red labels in the current QSO before "
                                    "performing a Sync LotW QSOs operation"));
        EXPECT_EQ(shellTabs.shownTab(), 0);
        EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_RCVD), s(""));
        EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_SENT), s(""));
        // A refusal ends the command as well; the user needs the program free to correct the QSO.
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
    // Two imports, one filling each. It has to come before the check, which would otherwise refuse
    // a QSO for its empty end time.
    EXPECT_EQ(invalid.endTimesDefaulted, 2) << "the empty end time is filled before the check";
}

// Each record lacking what matching needs is refused with the first thing
// missing, in the checks' order, and the report goes on with the next.
TEST_F(ConfirmationImportTest, ARecordIsRefusedForTheFirstThingItLacks) {
    // Several rows lack more than one thing, which shows the order: the second has no band or mode
    // either but is refused for its time, and the third has no mode but is refused for its
    // callsign. OPERATOR does not replace STATION_CALLSIGN. 19291231 is the last day before the
    // limit, and 20241305 has a month 13.
    const struct {
        std::initializer_list<std::pair<const char*, const char*>> fields;
        const char* message;
    } cases[] = {
        {{{"CALL", "W1AW"}, {"TIME_ON", "1200"}}, "Error: missing QSO date"},
        {{{"CALL", "W1AW"}, {"QSO_DATE", "20240305"}}, "Error: missing QSO time"},
        {{{"QSO_DATE", "20240305"}, {"TIME_ON", "1200"}, {"BAND", "20M"}}, "Error: missing Callsign"},
        {{{"CALL", "W1AW"}, {"QSO_DATE", "20240305"}, {"TIME_ON", "1200"}, {"MODE", "CW"}}, "Error: missing Band"},
        {{{"CALL", "W1AW"}, {"QSO_DATE", "20240305"}, {"TIME_ON", "1200"}, {"BAND", "20M"}}, "Error: missing Mode"},
        {{{"CALL", "W1AW"}, {"QSO_DATE", "20240305"}, {"TIME_ON", "1200"}, {"BAND", "20M"}, {"MODE", "CW"},
          {"OPERATOR", "K1ABC"}},
         "Error: missing Operator"},
        {{{"CALL", "W1AW"}, {"QSO_DATE", "19291231"}, {"TIME_ON", "1200"}, {"BAND", "20M"}, {"MODE", "CW"},
          {"STATION_CALLSIGN", "K1ABC"}},
         "Error: start date is earlier than 1930"},
        {{{"CALL", "W1AW"}, {"QSO_DATE", "20241305"}, {"TIME_ON", "1200"}, {"BAND", "20M"}, {"MODE", "CW"},
          {"STATION_CALLSIGN", "K1ABC"}},
         "Error: invalid start date"},
    };
    QStringList records;
    for (const auto& c : cases) {
        QString record;
        for (const auto& [name, value] : c.fields)
            record += tag(name, s(value));
        // Each record is marked as confirmed, so it is refused for what it lacks and not for its
        // status.
        records << record + tag("QSL_RCVD", s("Y")) + s("<eor>\r\n");
    }
    // A ninth, complete record at the end shows that eight refusals in a row do not stop the
    // report.
    records << confirmation("W1AW", "20M", "CW", "20240305", "1200");
    writeReport(qslHeader("9"), records);
    importQSLs();
    const QStringList got = resultMessages();
    qsizetype at = -1;
    for (const auto& c : cases) {
        const qsizetype next = got.indexOf(s(c.message), at + 1);
        EXPECT_GT(next, at) << c.message << " in order in\n" << got.join(s("\n")).toStdString();
        at = std::max(at, next);
    }
    // The ordered search would pass over extra lines, so the number of errors is checked apart
    // from it.
    EXPECT_EQ(got.filter(s("Error: ")).size(), 8) << "one line per refused record";
    EXPECT_EQ(item("W1AW", Item::APP_Varnoke_LotW_QSL_RCVD), s("Y")) << "the last record is applied";
    EXPECT_EQ(notices.operationCaption(), s("LotW Sync QSLs: 9 QSLs processed, 1 log entry updated, 8 errors"));
}

// The QSO start: the seconds of a six-character TIME_ON when they are
// 0-59 (else 00), none from a five-character one; the diagnostic line shows
// it in the general date form.
TEST_F(ConfirmationImportTest, TheQSOStartTakesOnlySecondsThatCanBe) {
    // Three bands keep the three records apart, so each has one QSO it can match.
    addLogged("VE3XYZ", "20M", "CW", "2024-03-06 12:34:00");
    addLogged("VE3XYZ", "40M", "CW", "2024-03-06 12:34:00");
    addLogged("VE3XYZ", "15M", "CW", "2024-03-06 12:34:25");
    // 123475 has 75 seconds, which cannot be, and becomes 12:34:00. 12349 has only five characters
    // and gives 12:34:00 too. 123425 keeps its seconds as 12:34:25.
    writeReport(qslHeader("3"), {confirmation("VE3XYZ", "20M", "CW", "20240306", "123475"),
                                 confirmation("VE3XYZ", "40M", "CW", "20240306", "12349"),
                                 confirmation("VE3XYZ", "15M", "CW", "20240306", "123425")});
    Common::SetDebug(true);
    importQSLs();
    Common::SetDebug(false);
    EXPECT_EQ(notices.operationCaption(), s("LotW Sync QSLs: 3 QSLs processed, 3 log entries updated, 0 errors"))
        << resultMessages().join(s("\n")).toStdString();
    // Two dates are enough for three records, since the first two records end up with the same
    // start.
    double minute = 0, seconds = 0;
    ASSERT_TRUE(platform::ole::parse(s("2024-03-06 12:34"), minute));
    ASSERT_TRUE(platform::ole::parse(s("2024-03-06 12:34:25"), seconds));
    const QString log = errorLog();
    for (const double date : {minute, seconds}) {
        // The expected line goes through the program's own date formatting, so the check holds
        // whatever form dates take on the machine.
        const QString line = s("ADIF.ImportLotWQSLRecord QSOBeginDate = ") + Common::GeneralDateTimeText(date) + s("\r\n");
        EXPECT_TRUE(log.contains(line)) << line.toStdString() << " in\n" << log.toStdString();
    }
}

} // namespace
} // namespace lotwsynctest

namespace lotwsynctest {
namespace {

// The results file's title is LoTW's header as it came, for a report's
// synchronisation and for the update of one QSO alike, whatever IOTA tracking
// and its database.
TEST_F(ConfirmationImportTest, TheResultsTitleIsTheReportsHeaderAsItCame) {
    Options::SetRealtimeProgressDisplayCheck(0, true);
    const QString header = qslHeader("1");
    // Kind 3 is the synchronisation of a report and kind 4 the update of one QSO; both must leave
    // the title alike.
    for (const qint16 kind : {qint16(3), qint16(4)}) {
        // The record matches nothing in the log, so the title is compared without any confirmation
        // having been applied.
        writeReport(header, {confirmation("K9ZZZ", "20M", "CW", "20240305", "1200")});
        importQSLs(kind);
        // Both sides are compared line by line without empty lines, so blank lines or a break at
        // the end make no difference.
        EXPECT_EQ(ADIF::GetResultsTitle().split(s("\r\n"), Qt::SkipEmptyParts),
                  header.split(s("\r\n"), Qt::SkipEmptyParts))
            << kind;
        // With the display option switched on above, a line about IOTA could slip into the
        // results; none may appear for either kind.
        EXPECT_TRUE(resultLines().filter(s("IOTA")).isEmpty()) << resultLines().join('|').toStdString();
    }
}

} // namespace
} // namespace lotwsynctest
