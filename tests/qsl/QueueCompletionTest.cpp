// The queue's completion: Update Log marking what was sent and raising the
// queued cells, Clear undoing what queueing did, and the dispatch.
#include "logdb/logfile/LogSession.h"
#include "FillFixture.h"

#include "common/MessageWindows.h"
#include "common/Options.h"
#include "platform/print/PrintJob.h"
#include "qsl/print/PrintPreview.h"
#include "qsl/print/QSLPrinting.h"
#include "qsl/queue/QSLQueueFiles.h"
#include "qsl/queue/QSLQueueUploads.h"

using namespace qsltest;

namespace {

// Checks what happens to queued QSLs at the end: Update Log (ProcessPrintedQSLs), Clear
// (ClearQSLDatabase) and printing, with or without the preview. Tests fill the queue either
// through queueAll, which also raises award cells from W (worked) to Q (queued), or with addRows,
// which writes bare rows, so that the cells must be set by hand. An entry's QSL_DATE decides
// whether it counts as sent; 4000-01-01 marks one that is not. Results are read back from the
// queue, the QSOs and the progress cells, whose columns these constants give. Box answers must be
// scripted in order before the call.
constexpr int kM20 = 7, kM40 = 5, kCW = 15, kStatus = 19;

// Fixture that sets the award options before a test and offers helpers that change the database
// behind the module's back, as printing or an edit in the log would between queueing and
// completion.
class QueueCompletion : public FillTest {
protected:
    void SetUp() override {
        FillTest::SetUp();
        // The range takes in the 40M (5), 20M (7) and CW (15) columns the tests read.
        for (int column = 3; column <= 17; ++column)
            Options::SetAwardCheck(column, true);
        // Zone tracking starts empty and switched off, so that the other tests see DXCC cells
        // alone; the zone test switches it on itself.
        clearWAZTracking();
        Options::SetWAZProgressDisplayCheck(false);
    }
    // Add All of the Log Page Display for the destination.
    void queueAll(int destination) {
        // Set before queueing, because the destination is taken from the tab link and not passed
        // to the call that generates the entries.
        Link<QSLTabLink>::current().qslMode = destination;
        showLog();
        // Answers the one question that adding the whole display asks.
        dialogs.answerMsgBox(platform::vbYes);
        DXQSLModule::GenerateLogPageDisplayQSLs();
        DXQSLModule::SortQSL(s("CALL, QSO_BEGIN"));
    }
    // QSL_DATE of the entries of a callsign set to the day.
    void stamp(const char* call, const char* day) {
        // Works on the table and not on the display's recordset, so the display has to be sorted
        // anew at the end to show the dates. Every entry of the callsign gets the day.
        dao::Recordset rs = db.openRecordset(s("PrintQueue"), CorvelModule::CriteriaEquals(s("CALL"), s(call)));
        for (int i = 0; i < rs.recordCount(); ++i) {
            // Stepping by position is sound here because the rows are chosen by CALL, and the loop
            // changes QSL_DATE alone.
            rs.setAbsolutePosition(i);
            rs.edit();
            rs.setValue(s("QSL_DATE"), dao::Value(s(day)));
            rs.update();
        }
        rs.close();
        DXQSLModule::SortQSL(s("CALL, QSO_BEGIN"));
    }
    // Edits one QSO directly, with no award or queue processing, to stand for a change made since
    // it was queued.
    void setItem(const char* begin, int item, const QString& value) {
        dao::Recordset rs = db.openRecordset(s("QSOs"), s("QSO_Begin = #") + s(begin) + s("#"));
        // The start time is the only key, so it must be unique in the log. A failure leaves this
        // helper, not the calling test.
        ASSERT_EQ(rs.recordCount(), 1);
        rs.edit();
        // An empty value is stored as a default dao::Value instead of empty text, so a test can
        // put an item back to unset.
        rs.setValue(CorvelModule::QSOFieldName(item), value.isEmpty() ? dao::Value() : dao::Value(value));
        rs.update();
        rs.close();
    }
    // Two QSOs with entity 230, on 20M and 40M, whose cells start as worked, and one with entity
    // 339, for which no cells are set. The differing bands let a test move one 230 cell and see
    // that the other stays.
    void threeQSOs() {
        setDXCC("230", {{kStatus, s("W")}, {kM20, s("W")}, {kM40, s("W")}, {kCW, s("W")}});
        addQSO(s("2023-01-01 10:00:00"));
        addQSO(s("2023-01-02 10:00:00"), {{Item::Call, s("DL2XYZ")}, {Item::Band, s("40M")}});
        addQSO(s("2023-01-03 10:00:00"), {{Item::Call, s("JA1ABC")}, {Item::DXCCID, s("339")}, {Item::CQZ, s("25")}});
    }
};

} // namespace

TEST_F(QueueCompletion, UpdateLogMarksWhatWasSentAndRaisesItsQueuedCells) {
    threeQSOs();
    queueAll(0);
    ASSERT_EQ(queueCount(), 3);
    // Queueing raised the cell from W to Q; the checks after Update Log start from here.
    EXPECT_EQ(dxcc("230", kM20), s("Q"));
    // DL1ABC printed with its via, DL2XYZ not yet; JA1ABC's QSO was edited
    // since it was queued.
    stamp("DL1ABC", "2024-03-04");
    // DL2XYZ is not stamped and so keeps its unsent date.
    stamp("JA1ABC", "2024-03-04");
    // An entry is matched to its QSO by callsign, time, band and mode. The entry still says 20M
    // while the QSO now says 15M, so the match fails.
    setItem("2023-01-03 10:00:00", Item::Band, s("15M"));
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    DXQSLModule::ProcessPrintedQSLs();
    // DL1ABC leaves the queue once its QSO is marked. JA1ABC was stamped too but stays, because no
    // QSO could be marked for it.
    EXPECT_EQ(queue({s("CALL")}), (QStringList{s("DL2XYZ"), s("JA1ABC")}));
    EXPECT_EQ(qsoItems({Item::Call, Item::QSL_Sent, Item::QSL_Rcvd}),
              (QStringList{s("DL1ABC|Y|R"), s("DL2XYZ||"), s("JA1ABC||")}));
    EXPECT_TRUE(qsoItems({Item::QSLSDATE}).first().startsWith(s("2024-03-04")));
    // The 20M cell it had queued is requested; DL2XYZ's 40M cell stays queued.
    EXPECT_EQ(dxcc("230", kM20), s("R"));
    // The entity's overall status rises to R with the 20M cell even though 40M is still queued.
    EXPECT_EQ(dxcc("230", kStatus), s("R"));
    EXPECT_EQ(dxcc("230", kM40), s("Q"));
    // A box for the entry's problem, then the advice.
    ASSERT_GE(dialogs.calls().size(), 2u);
    // Counted from the end, since the question asked by queueAll is in the same list.
    const auto& calls = dialogs.calls();
    EXPECT_EQ(calls[calls.size() - 2].text,
              s("Unable to update award progress: No matching QSO in Log for JA1ABC at 03-Jan-2023,10:00:00 on 20M in CW"));
    EXPECT_TRUE(calls.back().text.startsWith(s("To properly restore this log's progress table")));
}

// Each entry's problem is told in a box of its own as the run meets it,
// before the next entry is handled.
TEST_F(QueueCompletion, UpdateLogTellsEachEntrysProblemAtOnce) {
    threeQSOs();
    queueAll(0);
    stamp("DL1ABC", "2024-03-04");
    stamp("DL2XYZ", "2024-03-04");
    stamp("JA1ABC", "2024-03-04");
    // Changes the band of the first and third QSOs and leaves the second, so that a good entry
    // lies between two that cannot be matched.
    setItem("2023-01-01 10:00:00", Item::Band, s("17M"));
    setItem("2023-01-03 10:00:00", Item::Band, s("15M"));
    std::vector<int> queueLeft;
    for (int i = 0; i < 3; ++i)
        dialogs.answerMsgBox([&](const platform::ScriptedDialogs::Call&) {
            // Reading the queue from inside the answer shows how far the run had got when the box
            // came up; a check afterwards could not tell this.
            queueLeft.push_back(queueCount());
            return platform::vbOK;
        });
    // Remembers how many boxes queueing had already raised, so that the copy below holds those of
    // Update Log alone.
    const size_t before = dialogs.calls().size();
    DXQSLModule::ProcessPrintedQSLs();
    const std::vector<platform::ScriptedDialogs::Call> calls(dialogs.calls().begin() + static_cast<std::ptrdiff_t>(before),
                                                             dialogs.calls().end());
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(calls[0].text.startsWith(s("Unable to update award progress: No matching QSO in Log for DL1ABC")));
    EXPECT_TRUE(calls[1].text.startsWith(s("Unable to update award progress: No matching QSO in Log for JA1ABC")));
    EXPECT_TRUE(calls[2].text.startsWith(s("To properly restore this log's progress table")));
    // DL1ABC's box came while DL2XYZ was still queued.
    EXPECT_EQ(queueLeft, (std::vector<int>{3, 2, 2}));
    EXPECT_EQ(queue({s("CALL")}), (QStringList{s("DL1ABC"), s("JA1ABC")}));
    // Two entries remain, so the destination stays frozen.
    EXPECT_TRUE(DXQSLModule::GetCurrentQSLModeFrozen());
}

TEST_F(QueueCompletion, UpdateLogSetsTheItemsOfEachDestination) {
    // One row gives a destination, the received item before the run, the three items that
    // destination writes, and the sent and received values expected afterwards.
    struct Case {
        int destination;
        const char* rcvdBefore;
        int sent, sentDate, rcvd;
        const char* sentAfter;
        const char* rcvdAfter;
    };
    const Case cases[] = {
        {8, "I", Item::QSL_Sent, Item::QSLSDATE, Item::QSL_Rcvd, "Y", "R"},
        {0, "", Item::QSL_Sent, Item::QSLSDATE, Item::QSL_Rcvd, "Y", "R"},
        {3, "N", Item::APP_Varnoke_EQSL_QSL_SENT, Item::APP_Varnoke_EQSL_QSLSDATE, Item::APP_Varnoke_EQSL_QSL_RCVD, "Y", "R"},
        {3, "I", Item::APP_Varnoke_EQSL_QSL_SENT, Item::APP_Varnoke_EQSL_QSLSDATE, Item::APP_Varnoke_EQSL_QSL_RCVD, "Y", "I"},
        {4, "S", Item::APP_Varnoke_LotW_QSL_SENT, Item::APP_Varnoke_LotW_QSLSDATE, Item::APP_Varnoke_LotW_QSL_RCVD, "U", "S"},
        {9, "", Item::QSL_Sent, Item::QSLSDATE, Item::QSL_Rcvd, "", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        // Gives a case its own day, from 2023-02-01 to 2023-02-06, so that setItem and the later
        // query find a single QSO although the log grows with each pass.
        const QString begin = s("2023-02-0") + QString::number(++n) + s(" 10:00:00");
        // The QSO says B and the entry below says D, so the final check can tell whether the value
        // came from the entry or was left alone.
        addQSO(begin, {{Item::QSL_SENT_VIA, s("B")}});
        showLog();
        Link<QSLTabLink>::current().qslMode = c.destination;
        addRows(db, {{{s("CALL"), s("DL1ABC")}, {s("QSO_BEGIN"), begin}, {s("BAND"), s("20M")},
                           {s("MODE"), s("CW")}, {s("ENABLED"), s("Y")}, {s("QSL_SENT_VIA"), s("D")},
                           {s("QSL_DATE"), s("2024-03-01")}}});
        DXQSLModule::SortQSL(s("CALL"));
        // The byte array made by toLatin1 lives until the end of this statement, so the pointer
        // stays valid for the call. It must not be kept in a variable.
        setItem(begin.toLatin1().constData(), c.rcvd, s(c.rcvdBefore));
        DXQSLModule::ProcessPrintedQSLs();
        EXPECT_EQ(queueCount(), 0);
        dao::Recordset rs = db.openRecordset(s("QSOs"), s("QSO_Begin = #") + begin + s("#"));
        EXPECT_EQ(rs.value(CorvelModule::QSOFieldName(c.sent)).toString(), s(c.sentAfter));
        EXPECT_EQ(rs.value(CorvelModule::QSOFieldName(c.rcvd)).toString(), s(c.rcvdAfter));
        // Compares the date part alone. It is the entry's QSL_DATE that goes into the QSO, not the
        // day of the run.
        EXPECT_EQ(rs.value(CorvelModule::QSOFieldName(c.sentDate)).toString().left(10),
                  c.destination == 9 ? QString() : s("2024-03-01"));
        // Reply cards go as reply cards; cards take the entry's way.
        if (c.destination == 8 || c.destination == 0)
            EXPECT_EQ(rs.value(CorvelModule::QSOFieldName(Item::QSL_SENT_VIA)).toString(),
                      c.destination == 8 ? s("R") : s("D"));
        rs.close();
    }
}

TEST_F(QueueCompletion, UpdateLogLeavesUnsentDisabledAndSWLEntriesAsTheyShould) {
    addQSO(s("2023-01-01 10:00:00"));
    showLog();
    // With no entries there is a notice and nothing else; the real cases follow once rows are
    // added.
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::ProcessPrintedQSLs();
    EXPECT_EQ(dialogs.calls().back().text, s("The QSL Queue is empty"));
    // Three entries for the same QSO: enabled but unsent, disabled with a sent date, and one with
    // an SWL callsign that is unsent.
    addRows(db,
            {{{s("CALL"), s("DL1ABC")}, {s("QSO_BEGIN"), s("2023-01-01 10:00:00")}, {s("BAND"), s("20M")},
              {s("MODE"), s("CW")}, {s("ENABLED"), s("Y")}, {s("QSL_DATE"), s("4000-01-01")}},
             {{s("CALL"), s("DL1ABC")}, {s("QSO_BEGIN"), s("2023-01-01 10:00:00")}, {s("BAND"), s("20M")},
              {s("MODE"), s("CW")}, {s("ENABLED"), s("n")}, {s("QSL_DATE"), s("2024-03-01")}},
             {{s("CALL"), s("DL1ABC")}, {s("QSO_BEGIN"), s("2023-01-01 10:00:00")}, {s("SWL_CALLSIGN"), s("DE1SWL")},
              {s("ENABLED"), s("Y")}, {s("QSL_DATE"), s("4000-01-01")}}});
    DXQSLModule::SortQSL(s("CALL"));
    DXQSLModule::ProcessPrintedQSLs();
    // The SWL entry is gone in spite of its unsent date. The disabled one stays in spite of its
    // sent date, and the enabled one stays because it was not sent.
    EXPECT_EQ(queue({s("ENABLED"), s("SWL_CALLSIGN")}, s("ENABLED")), (QStringList{s("n|"), s("Y|")}));
    // Removing the SWL entry does not mark the QSO as sent.
    EXPECT_EQ(qsoItems({Item::QSL_Sent}), QStringList{QString()});
}

TEST_F(QueueCompletion, ClearPutsBackTheCellsAndTheReceivedItemsQueueingChanged) {
    threeQSOs();
    // Must come before queueAll: queueing copies the received item into ORIG_QSL_RCVD, and that
    // copy is what Clear later puts back.
    setItem("2023-01-02 10:00:00", Item::QSL_Rcvd, s("I"));
    queueAll(0);
    ASSERT_EQ(queueCount(), 3);
    EXPECT_EQ(queue({s("ORIG_QSL_RCVD")}), (QStringList{QString(), s("I"), QString()}));
    // The requests queueing records; a confirmation recorded since stays.
    setItem("2023-01-01 10:00:00", Item::QSL_Rcvd, s("R"));
    // The log now says R while the entry remembers I, so the two can be told apart after Clear.
    setItem("2023-01-02 10:00:00", Item::QSL_Rcvd, s("R"));
    setItem("2023-01-03 10:00:00", Item::QSL_Rcvd, s("Y"));
    // No: nothing changes.
    dialogs.answerMsgBox(platform::vbNo);
    // With false the operator is asked first. The answer No leaves the three entries and the
    // frozen destination as they were.
    DXQSLModule::ClearQSLDatabase(false);
    EXPECT_EQ(queueCount(), 3);
    EXPECT_TRUE(DXQSLModule::GetCurrentQSLModeFrozen());
    // The entity JA has no Progress row: told once, with the advice.
    setDXCC("339", {});
    dialogs.answerMsgBox(platform::vbYes);
    DXQSLModule::ClearQSLDatabase(false);
    EXPECT_EQ(queueCount(), 0);
    EXPECT_EQ(qsoItems({Item::QSL_Rcvd}), (QStringList{QString(), s("I"), s("Y")}));
    for (int column : {kM20, kM40, kCW})
        EXPECT_EQ(dxcc("230", column), s("W")) << column;
    EXPECT_EQ(dxcc("230", kStatus), s("W"));
    // With the queue empty the destination can be changed again.
    EXPECT_FALSE(DXQSLModule::GetCurrentQSLModeFrozen());
}

TEST_F(QueueCompletion, ClearSkipsTheQuestionAndNoticesAMissingQSO) {
    threeQSOs();
    queueAll(0);
    setItem("2023-01-01 10:00:00", Item::QSL_Rcvd, s("R"));
    // A different callsign breaks the match for the first two entries; JA1ABC's QSO is still
    // found.
    setItem("2023-01-01 10:00:00", Item::Call, s("DL9ZZZ"));
    setItem("2023-01-02 10:00:00", Item::Call, s("DL8ZZZ"));
    // Two notices and the advice. With true no question is asked, so no Yes is scripted.
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    DXQSLModule::ClearQSLDatabase(true);
    // Clear removes entries whose QSO is not found as well, unlike Update Log, which keeps them.
    EXPECT_EQ(queueCount(), 0);
    // A box for each entry, then the advice.
    const auto& calls = dialogs.calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 3].text,
              s("Unable to restore award progress: No matching QSO in Log for DL1ABC at 01-Jan-2023,10:00:00 on 20M in CW"));
    EXPECT_EQ(calls[calls.size() - 2].text,
              s("Unable to restore award progress: No matching QSO in Log for DL2XYZ at 02-Jan-2023,10:00:00 on 40M in CW"));
    EXPECT_TRUE(calls.back().text.startsWith(s("To properly restore this log's progress table")));
    // Its received item is left as queueing set it.
    EXPECT_EQ(qsoItems({Item::Call, Item::QSL_Rcvd}).first(), s("DL9ZZZ|R"));
}

TEST_F(QueueCompletion, PrintedCardsAreStampedOnlyWhenTheJobWroteItsOutput) {
    threeQSOs();
    queueAll(0);
    // No printer chosen.
    dialogs.answerMsgBox(platform::vbOK);
    // The settings are supplied one at a time below, so that a run stops at the next missing one:
    // printer, then installed printer, then paper size.
    DXQSLModule::SetQSLMode(0);
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 0);
    // Each refusal names where the printer is chosen.
    const QString onPrinter = s("; see the \"Printer\" tab of the QSL Configuration window");
    EXPECT_EQ(dialogs.calls().back().text, s("No printer selected") + onPrinter);
    // A printer the system does not have.
    Options::SetPrinterName(s("No Such Printer 9"));
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 0);
    EXPECT_EQ(dialogs.calls().back().text,
              s("Unable to configure printer: unable to select specified printer [the printer is not installed]") + onPrinter);
    // The built-in PDF printer heads the list, so the next step can choose it on whatever machine
    // runs the test.
    EXPECT_EQ(platform::print::printers().value(0), platform::print::kPdfPrinter);
    Options::SetPrinterName(platform::print::kPdfPrinter);
    // No paper size chosen.
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 0);
    EXPECT_EQ(dialogs.calls().back().text, s("Unable to configure printer: paper size not selected") + onPrinter);
    Options::SetPaperSizeCombo(s("Letter, 8 1/2 x 11 in"));
    // Makes the next job fail as it ends, when the cards have already been drawn. It holds for one
    // job; the dispatch below prints without resetting it.
    platform::print::PrintJob::failNextEnd = true;
    dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 0);
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(s("Printer error while printing QSL cards: ")));
    // The dates are still unsent, so stamping has to wait for the job's end to succeed. Otherwise
    // Update Log would mark cards that never came out.
    EXPECT_EQ(queue({s("QSL_DATE")}), (QStringList{s("4000-01-01"), s("4000-01-01"), s("4000-01-01")}));
    // The dispatch prints the selected destination and releases the lock.
    logSession().lock().SetCommandInProgress(true);
    DXQSLModule::PrintQSLQueue();
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_EQ(DXQSLModule::GetQSLJobMode(), 0);
    EXPECT_EQ(queue({s("QSL_DATE")}), (QStringList{s("2024-03-05"), s("2024-03-05"), s("2024-03-05")}));
    // The operator is told where the built-in printer put the cards.
    const QString told = Message::instance().Display.text().trimmed();
    const QString prefix = s("QSL cards were printed to the file ");
    // The file's path is whatever follows the prefix, so the test stops here if the message reads
    // differently.
    ASSERT_TRUE(told.startsWith(prefix)) << told.toStdString();
    EXPECT_TRUE(QFile::exists(told.mid(prefix.size()))) << told.toStdString();
    Message::instance().hide();
    // Clears the printer and paper choices made above so that they do not carry over into other
    // tests.
    Options::SetPrinterName(QString());
    Options::SetPaperSizeCombo(QString());
}

TEST_F(QueueCompletion, TheZoneCellsAreRequestedOrPutBackByTheAwardsRules) {
    // Zone columns, numbered apart from the DXCC ones at the top. Column 23 is a single text of 88
    // characters, one for each band and mode cell; position 15 is 20M CW.
    constexpr int kMixed = 1, kW20 = 7, kWCW = 16, kBandModes = 23;
    Options::SetWAZProgressDisplayCheck(true);
    QString queued(88, QLatin1Char(' '));
    queued[15] = QLatin1Char('Q'); // 20M CW
    // Puts the same four cells of zone 14 back to queued before each scenario, since the runs in
    // between change them.
    auto queueZone = [&] {
        setWAZ(14, {{kMixed, s("Q")}, {kW20, s("Q")}, {kWCW, s("Q")}, {kBandModes, queued}});
    };
    // Adds the row directly, without queueing, so the zone cells hold just what the test has set.
    auto entry = [&](const char* begin, const char* stamp) {
        addRows(db, {{{s("CALL"), s("DL1ABC")}, {s("QSO_BEGIN"), s(begin)}, {s("BAND"), s("20M")}, {s("MODE"), s("CW")},
                      {s("ENABLED"), s("Y")}, {s("QSL_DATE"), s(stamp)}}});
        DXQSLModule::SortQSL(s("CALL"));
    };
    addQSO(s("2023-01-01 10:00:00"));
    // Differs from the first QSO in its date alone, so a different outcome can come only from the
    // award's start.
    addQSO(s("1944-06-01 10:00:00"));
    showLog();
    // Update Log: a counted QSO's cells requested.
    queueZone();
    entry("2023-01-01 10:00:00", "2024-03-01");
    DXQSLModule::ProcessPrintedQSLs();
    // The cells for mixed, 20M, CW and the 20M CW position all go from Q to R.
    EXPECT_EQ(waz(14, kMixed), s("R"));
    EXPECT_EQ(waz(14, kW20), s("R"));
    EXPECT_EQ(waz(14, kWCW), s("R"));
    EXPECT_EQ(waz(14, kBandModes).mid(15, 1), s("R"));
    // Clear: a QSO before the award's start counts on no band and no mode;
    // those cells go back to empty, MIXED to worked; the 20M CW cells are
    // not its own.
    constexpr int kNoBand = 2, kNoMode = 14;
    queueZone();
    // Queues the no-band and no-mode cells in addition, as these are the ones the 1944 QSO is
    // counted under.
    setWAZ(14, {{kNoBand, s("Q")}, {kNoMode, s("Q")}});
    entry("1944-06-01 10:00:00", "4000-01-01");
    dialogs.answerMsgBox(platform::vbYes);
    DXQSLModule::ClearQSLDatabase(false);
    EXPECT_EQ(waz(14, kMixed), s("W"));
    EXPECT_EQ(waz(14, kNoBand), QString());
    EXPECT_EQ(waz(14, kNoMode), QString());
    EXPECT_EQ(waz(14, kW20), s("Q"));
    // A counted QSO's cells go back to worked.
    entry("2023-01-01 10:00:00", "4000-01-01");
    dialogs.answerMsgBox(platform::vbYes);
    DXQSLModule::ClearQSLDatabase(false);
    // The cells were still Q after the previous Clear, which passed them over for the 1944 QSO.
    // The 2023 QSO owns them, so they now go to W.
    EXPECT_EQ(waz(14, kW20), s("W"));
    EXPECT_EQ(waz(14, kWCW), s("W"));
    EXPECT_EQ(waz(14, kBandModes).mid(15, 1), s("W"));
    // A band-mode cell below worked is raised to worked when the QSO's
    // cells go back.
    setWAZ(14, {{kMixed, s("Q")}, {kW20, s("Q")}, {kWCW, s("Q")}, {kBandModes, QString(88, QLatin1Char(' '))}});
    entry("2023-01-01 10:00:00", "4000-01-01");
    dialogs.answerMsgBox(platform::vbYes);
    DXQSLModule::ClearQSLDatabase(false);
    EXPECT_EQ(waz(14, kBandModes).mid(15, 1), s("W"));
    // Trimming away the blanks leaves a single W, which shows that the other 87 positions were not
    // written.
    EXPECT_EQ(waz(14, kBandModes).trimmed(), s("W")) << "no other cell";
    // Without WAZ tracking no zone row is touched.
    Options::SetWAZProgressDisplayCheck(false);
    queueZone();
    entry("2023-01-01 10:00:00", "4000-01-01");
    dialogs.answerMsgBox(platform::vbYes);
    DXQSLModule::ClearQSLDatabase(false);
    // The cells were queued again and the entry was cleared with tracking off, so the 20M cell
    // keeps its Q.
    EXPECT_EQ(waz(14, kW20), s("Q"));
}

TEST_F(QueueCompletion, ThePreviewShowsEachSheetAndPrintsWithTheKindItStartedWith) {
    threeQSOs();
    queueAll(0);
    Options::SetPrinterName(platform::print::kPdfPrinter);
    Options::SetPaperSizeCombo(s("Letter, 8 1/2 x 11 in"));
    // One card to a sheet.
    Options::SetCardsPerPage(0);
    // With the box ticked PrintQSLCards opens the preview in place of printing.
    tab.QSLPrintPreviewCheck.setValue(1);
    DXQSLModule::SetQSLMode(0);
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 0);
    PrintPreview& preview = printPreview();
    EXPECT_TRUE(preview.visible());
    EXPECT_EQ(preview.CurrentSheet(), 1);
    EXPECT_EQ(preview.PageCount.caption(), s("3"));
    // 11 and 8.5 inches at 96 dots give 1056 by 816.
    EXPECT_EQ(preview.Canvas().size(), QSize(1056, 816)) << "landscape Letter at 96 dpi";
    // Building the preview already writes the sheet and the place on it into the entries. The
    // sheet number is text padded to four digits, and with one card to a sheet the place stays 1.
    EXPECT_EQ(queue({s("PRINT_PAGE"), s("PRINT_QUAD")}, s("PRINT_PAGE")),
              (QStringList{s("0001|1"), s("0002|1"), s("0003|1")}));
    EXPECT_TRUE(preview.NextCmd.enabled());
    // Showing the cards does not stamp them; that waits for the print button.
    EXPECT_EQ(queue({s("QSL_DATE")}), (QStringList{s("4000-01-01"), s("4000-01-01"), s("4000-01-01")}));
    preview.NextCmd.click();
    EXPECT_EQ(preview.CurrentPage.caption(), s("2"));
    // The main window's destination changes meanwhile: the preview prints its cards.
    DXQSLModule::SetQSLMode(1);
    preview.PrintCmd.click();
    EXPECT_FALSE(preview.visible());
    // The job mode is back at 0, the destination the preview was opened with, and not the 1 set
    // just before the click.
    EXPECT_EQ(DXQSLModule::GetQSLJobMode(), 0);
    EXPECT_EQ(queue({s("QSL_DATE")}), (QStringList{s("2024-03-05"), s("2024-03-05"), s("2024-03-05")}));
    EXPECT_EQ(tab.QSLPrintPreviewCheck.value(), 1) << "the box is ticked again after printing";
    Message::instance().hide();
    // A failed print leaves the preview up, its buttons enabled and the box ticked.
    stamp("JA1ABC", "4000-01-01");
    EXPECT_EQ(DXQSLModule::PrintQSLCards(), 0);
    ASSERT_TRUE(preview.visible());
    // The preview prints through the same job, so the one-time failure strikes when its print
    // button is clicked.
    platform::print::PrintJob::failNextEnd = true;
    dialogs.answerMsgBox(platform::vbOK);
    preview.PrintCmd.click();
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(s("Printer error while printing QSL cards: ")));
    EXPECT_TRUE(preview.visible());
    EXPECT_TRUE(preview.PrintCmd.enabled());
    EXPECT_EQ(tab.QSLPrintPreviewCheck.value(), 1);
    EXPECT_TRUE(queue({s("CALL"), s("QSL_DATE")}).contains(s("JA1ABC|4000-01-01")));
    // Closed after its last sheet: nothing stamped, the queue in its usual order.
    preview.NextCmd.click();
    preview.NextCmd.click();
    preview.NextCmd.click();
    EXPECT_FALSE(preview.visible());
    EXPECT_TRUE(queue({s("CALL"), s("QSL_DATE")}).contains(s("JA1ABC|4000-01-01")));
    // Unticks the box and puts the printer, paper and card choices back, so that later printing
    // does not start from this test's settings.
    tab.QSLPrintPreviewCheck.setValue(0);
    Options::SetPrinterName(QString());
    Options::SetPaperSizeCombo(QString());
    Options::SetCardsPerPage(-1);
}
