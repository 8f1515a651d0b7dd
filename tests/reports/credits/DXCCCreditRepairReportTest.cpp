// The Repair button's commands: the questions, the repair report, the
// messages when there is nothing to do, the report frame put back however
// the run ends, and unlink and delete behind their questions.
#include "awards/credits/DXCCCreditRepairLog.h"

#include "awards/credits/DXCCCreditRepair.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/Clock.h"
#include "reports/LogReportLink.h"
#include "support/ReportFrameSpy.h"
#include "reports/ReportFile.h"
#include "reports/credits/DXCCCreditReports.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <set>

namespace {

using repairlog::CreditRow;

// The frame's neutral flags, and whether it was ever shown.
struct RepairFrame : ReportFrameSpy {
    // The base call comes first so that the caption, the tool tip and the shown flag are still
    // recorded. The count adds what those last values cannot tell: how many times the frame was
    // shown, or that it was not shown at all.
    void ShowReportProgress(const QString& caption, const QString& toolTip) override {
        ReportFrameSpy::ShowReportProgress(caption, toolTip);
        ++shows;
    }
    int shows = 0;
};

class DXCCCreditRepairReportTest : public repairlog::RepairLogTest {
protected:
    void SetUp() override {
        RepairLogTest::SetUp();
        platform::Clock::install(&clock);
        // Lower case and a slash on purpose: the heading must show W1/K1ABC, while the file name
        // must become w1-k1abc, since a slash would split the path.
        Options::SetMyCallsign(QStringLiteral("w1/k1abc"));
        Options::SetLogPathname(QStringLiteral("/logs/main.mdb"));
        Options::SetDXCCAccount(QStringLiteral("123456"));
    }
    void TearDown() override {
        // The clock is a member of this fixture, so it has to be uninstalled before the test
        // object goes, or later code would read the time from a destroyed object.
        platform::Clock::install(nullptr);
        RepairLogTest::TearDown();
    }
    // A credit whose QSO is gone, and one whose QSO moved to 40 m.
    void addRepairs() {
        // No QSO is added for this credit, so the repair can only unlink it. The final letter of
        // the number tells the kind of confirmation: 7001L is reported as number 7001 with LotW.
        addCredit({"7001L", "DL1AA", "230", "2019-03-04 05:06:07", "20M", "CW", "DL1AA", "2019-03-04 05:06:07", "20M",
                   "CW"});
        addCredit({"7002C", "K1AB", "291", "2019-03-05", "20M", "PHONE", "K1AB", "2019-03-05 10:00:00", "20M", "SSB"});
        // The QSO carries the credit's number, 7002C, so it is found by that number although its
        // band, 40M, no longer agrees with the 20M the credit holds.
        addQSO({{"Call", "K1AB"}, {"DXCCID", "291"}, {"Band", "40M"}, {"Mode", "SSB"},
                {"QSO_Begin", "2019-03-05 10:00"}, {"APP_Varnoke_DXCCCreditNumber", "7002C"}});
    }
    // A file that cannot be opened reads as an empty text, so a missing report fails the checks on
    // its contents and not the reading itself.
    static QString read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Half an hour before midnight UTC. In a zone an hour ahead it is already 10 March, so a
    // report named by the local day would not end in 2026-03-09.
    platform::ManualClock clock{QDateTime(QDate(2026, 3, 9), QTime(23, 30), Qt::UTC)};
    // Declared before the link that refers to it. Members are destroyed in reverse order, so the
    // link ends while the frame still exists; the filters and the notices below follow the same
    // order.
    RepairFrame frame;
    ScopedLink<LogReportLink> frameLink{frame};
    LogDisplayFilterLink filters;
    ScopedLink<LogDisplayFilterLink> filtersLink{filters};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
};

// Runs the repair over one credit to unlink and one to correct, then checks the question, the
// progress frame, each line of the report, and a second run that finds nothing left to do.
TEST_F(DXCCCreditRepairReportTest, TheRepairReportListsEveryActionAndOpens) {
    addRepairs();
    UrlCatcher desktop;
    {
        testsupport::DialogScript dialogs;
        // One answer is enough here: with repairs to report, the run opens the report and shows no
        // closing message.
        dialogs.answerMsgBox(platform::vbYes);
        CorvelModule::RunDXCCCreditRepair(0);
        // Asserted, not just expected, because the next lines index the first call.
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Repair linked QSOs and DXCC Credits?"));
        EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Varnoke"));
        EXPECT_EQ(dialogs.calls()[0].buttons(), platform::vbYesNo);
    }
    EXPECT_EQ(frame.shows, 2) << "shown, then captioned by the repair";
    EXPECT_EQ(frame.shownCaption, QStringLiteral("Inspecting 2 DXCC Credits"));
    EXPECT_EQ(frame.shownToolTip, QStringLiteral("Progress of repairing DXCC Award Credits"));
    // The spy keeps the last caption after the frame is hidden, so the caption checks above and
    // this one hold together at the end of the run.
    EXPECT_FALSE(frame.reportProgressShown);
    EXPECT_EQ(filters.sortedBy, QStringList()) << "RestoreSort has a neutral body";

    ASSERT_EQ(desktop.paths().size(), 1);
    const QString path = desktop.paths()[0];
    // The UTC date names the report, though the local day may differ.
    EXPECT_TRUE(path.endsWith(QStringLiteral("/w1-k1abc DXCC Repair 2026-03-09.txt"))) << path.toStdString();
    // The report ends its lines with CR LF. The last entry is followed by two of them, its own
    // line end and a blank line, which split into the two empty pieces at indexes 13 and 14; hence
    // at least 15 pieces.
    const QStringList lines = read(path).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 15);
    // Only the start of the heading is compared; the text after "Actions " is left unchecked.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("W1/K1ABC DXCC Credit Repair Actions ")));
    EXPECT_EQ(lines.mid(1, 6), (QStringList{QString(), QStringLiteral("Log file      = /logs/main.mdb"), QString(),
                                            QStringLiteral("DXCC Account  = 123456"), QString(), QString()}));
    EXPECT_EQ(lines[7], QStringLiteral("Number   DXCC QSO#   Confirm        Callsign  Entity Code        Date"
                                       "     Band       Mode   Action"));
    EXPECT_EQ(lines.mid(8, 2), (QStringList{QString(), QString()}));
    // The credit's time of day, 05:06:07, does not appear: the date column holds the day alone.
    EXPECT_EQ(lines[10], QStringLiteral("     1        7001      LotW           DL1AA          230  2019-03-04      20M"
                                        "         CW   unlinked DXCC Credit: can't find linked QSO"));
    EXPECT_EQ(lines[11], QString());
    // Band and mode are the logged QSO's, 40M and SSB, not the 20M and PHONE the credit was added
    // with.
    EXPECT_EQ(lines[12], QStringLiteral("     2        7002      card            K1AB          291  2019-03-05      40M"
                                        "        SSB   repaired DXCC Credit to match logged QSO to which it's linked"));
    EXPECT_EQ(lines.mid(13), (QStringList{QString(), QString()}));
    // A report file left open would still be held by the module when the next run wants to write.
    EXPECT_FALSE(CorvelModule::TheReportFile().isOpen());

    // A second run the same day replaces the report.
    {
        testsupport::DialogScript dialogs;
        // The first run unlinked 7001L and matched 7002C to its QSO, so this run has nothing to
        // repair. It needs a second answer, the OK for the message that says so.
        dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
        CorvelModule::RunDXCCCreditRepair(0);
        ASSERT_EQ(dialogs.calls().size(), 2u);
        EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("No DXCC Credit repairs were required"));
        EXPECT_EQ(dialogs.calls()[1].title, QStringLiteral("DXCC Credit Repair"));
    }
    // The catcher spans both runs, so a count still at 1 means the second run opened nothing.
    EXPECT_EQ(desktop.paths().size(), 1) << "no report without an entry";
}

// Answers No to each of the three commands and checks that neither the frame nor the log was
// touched.
TEST_F(DXCCCreditRepairReportTest, ADeclinedQuestionChangesNothing) {
    addRepairs();
    // The index is the argument of RunDXCCCreditRepair: 0 repairs, 1 unlinks, 2 unlinks and
    // deletes. The order here must follow those numbers.
    const char* const questions[] = {
        "Repair linked QSOs and DXCC Credits?", "Unlink all QSOs and DXCC Credits?",
        "Unlink all QSOs and DXCC Credits, and then delete all downloaded DXCC Credits?"};
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        testsupport::DialogScript dialogs;
        // The No is followed by an OK, because a declined command still reports that it was
        // aborted.
        dialogs.answerMsgBox(platform::vbNo).answerMsgBox(platform::vbOK);
        CorvelModule::RunDXCCCreditRepair(which);
        ASSERT_EQ(dialogs.calls().size(), 2u);
        EXPECT_EQ(dialogs.calls()[0].text, QLatin1String(questions[which]));
        EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("Operation aborted"));
        EXPECT_EQ(dialogs.calls()[1].title, QStringLiteral("Varnoke"));
    }
    EXPECT_EQ(frame.shows, 0);
    // 7001L has no QSO, so a repair or an unlink would have set its status to 0. The QSO below
    // would likewise have lost its number to an unlink.
    EXPECT_EQ(credit("7001L", "LinkStatus"), QStringLiteral("1"));
    EXPECT_EQ(count("QSOs", QStringLiteral("APP_Varnoke_DXCCCreditNumber = '7002C'")), 1);
}

// The steps build on each other: unlinking leaves both credits in place, deleting then has credits
// to remove, and the final repair meets an empty table.
TEST_F(DXCCCreditRepairReportTest, UnlinkAndDeleteRunBehindTheirQuestions) {
    addRepairs();
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbYes);
        CorvelModule::RunDXCCCreditRepair(1);
    }
    // The comparison with an empty text counts the QSOs that still carry a number; an emptied
    // field does not match.
    EXPECT_EQ(count("QSOs", QStringLiteral("APP_Varnoke_DXCCCreditNumber > ''")), 0);
    EXPECT_EQ(count("DXCCCredit", QStringLiteral("LinkStatus <> 0")), 0);
    // Unlinking clears the links but keeps the credits, so both must still be in the display.
    EXPECT_EQ(CorvelModule::DXCCCreditDisplay().recordCount(), 2) << "the credit display sorted again";
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbYes);
        CorvelModule::RunDXCCCreditRepair(2);
    }
    EXPECT_EQ(count("DXCCCredit", QString()), 0);
    EXPECT_EQ(CorvelModule::DXCCCreditDisplay().recordCount(), 0);
    EXPECT_EQ(frame.shows, 0) << "no progress frame";
    // Without credits the repair says so and shows no frame.
    {
        testsupport::DialogScript dialogs;
        // The question comes before the check for credits, so even an empty table takes two
        // answers: Yes to the question, then OK to the message.
        dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
        CorvelModule::RunDXCCCreditRepair(0);
        ASSERT_EQ(dialogs.calls().size(), 2u);
        EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("No DXCC credits have been downloaded"));
    }
    EXPECT_EQ(frame.shows, 0);
}

// Lets the repair fail between its two credits and checks that the frame and the mouse pointer are
// restored, that the finished part stays written, and that it is still reported.
TEST_F(DXCCCreditRepairReportTest, AFailureMidRunPutsTheFrameBack) {
    addRepairs();
    LogSession session;
    ScopedLogSession sessionScope(session);
    // Taken before the run, so that the pointer can be compared with whatever it was and not with
    // an assumed default.
    const int pointer = session.lock().mousePointer();
    UrlCatcher desktop;
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbYes);
        // The first credit's unlink is written, the second's repair fails.
        dao::Engine::instance().failWritesAfter(1);
        CorvelModule::RunDXCCCreditRepair(0);
        // The engine is a shared instance: without this reset the limit would go on failing writes
        // outside this run.
        dao::Engine::instance().failWritesAfter(-1);
        EXPECT_EQ(dialogs.calls().size(), 1u) << "no message after the reported failure";
    }
    EXPECT_EQ(frame.shows, 2);
    EXPECT_FALSE(frame.reportProgressShown);
    EXPECT_EQ(session.lock().mousePointer(), pointer);
    // The first write is kept, not rolled back. The second credit still has its old band, 20M,
    // although its QSO says 40M.
    EXPECT_EQ(credit("7001L", "LinkStatus"), QStringLiteral("0"));
    EXPECT_EQ(credit("7002C", "LoggedBand"), QStringLiteral("20M"));
    // What was done before the failure is reported.
    ASSERT_EQ(desktop.paths().size(), 1);
    EXPECT_TRUE(read(desktop.paths()[0]).contains(QStringLiteral("can't find linked QSO")));
}

// The states each procedure reaches, as its trace name would carry them.
struct StateLog {
    // The hook captures this object, so the log must stay where it is and outlive the run; the
    // destructor takes the hook away before the map is gone. A set is kept for each procedure, so
    // states repeated for several credits count once and their order is not recorded.
    StateLog() {
        CorvelModule::SetDXCCCreditStateHook(
            [this](const QString& procedure, int state) { states[procedure].insert(state); });
    }
    ~StateLog() { CorvelModule::SetDXCCCreditStateHook({}); }
    std::map<QString, std::set<int>> states;
};

// Both ends are included: range(0, 14) holds 15 states. A last below the first gives an empty set.
std::set<int> range(int first, int last) {
    std::set<int> states;
    for (int state = first; state <= last; ++state)
        states.insert(state);
    return states;
}

// Empty when the log does not exist yet, so counting a trace in it gives 0.
QString errorLogText() {
    QFile file(Common::ErrorLogPathname());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Six credits steer the repair through its different outcomes in one run, so that together they
// touch each expected state. Removing or changing one of them can leave states unreached and fail
// the comparison.
TEST_F(DXCCCreditRepairReportTest, EveryStepOfTheThreeOperationsHasItsState) {
    // Found by number: moved to 40 m with its LoTW confirmation in; in place
    // with its card in; of another entity.
    addCredit({"1L", "K1AA", "291", "2020-05-01", "20M", "CW", "K1AA", "2020-05-01 10:00:00", "20M", "CW"});
    addQSO({{"Call", "K1AA"}, {"DXCCID", "291"}, {"Band", "40M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-01 10:00"},
            {"APP_Varnoke_DXCCCreditNumber", "1L"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
    addCredit({"2C", "K1AB", "291", "2020-05-02", "20M", "CW", "K1AB", "2020-05-02 10:00:00", "20M", "CW"});
    addQSO({{"Call", "K1AB"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-02 10:00"},
            {"APP_Varnoke_DXCCCreditNumber", "2C"}, {"QSL_Rcvd", "Y"}});
    addCredit({"3L", "K1AC", "291", "2020-05-03", "20M", "CW", "K1AC", "2020-05-03 10:00:00", "20M", "CW"});
    // The number leads to this QSO, but its entity is 230 and the credit's is 291, so the two do
    // not belong together.
    addQSO({{"Call", "K1AC"}, {"DXCCID", "230"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-03 10:00"},
            {"APP_Varnoke_DXCCCreditNumber", "3L"}});
    // By the snapshot: one QSO, two QSOs, none.
    addCredit({"4L", "K1AD", "291", "2020-05-04", "20M", "CW", "K1AD", "2020-05-04 10:00:00", "20M", "CW"});
    // No credit number on this QSO: it can only be found by comparing it with the logged call,
    // time, band and mode kept in the credit.
    addQSO({{"Call", "K1AD"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-04 10:00"}});
    addCredit({"5L", "K1AE", "291", "2020-05-05", "20M", "CW", "K1AE", "2020-05-05 10:00:00", "20M", "CW"});
    // Two identical QSOs, so the credit's logged data do not point to a single one.
    for (int i = 0; i < 2; ++i)
        addQSO({{"Call", "K1AE"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"},
                {"QSO_Begin", "2020-05-05 10:00"}});
    addCredit({"6L", "K1AF", "291", "2020-05-06", "20M", "CW", "K1AF", "2020-05-06 10:00:00", "20M", "CW"});
    UrlCatcher desktop;
    {
        StateLog log;
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbYes);
        CorvelModule::RunDXCCCreditRepair(0);
        // The sets are compared for equality, so a state that is reached but not listed fails the
        // test just as a missing one does.
        std::set<int> repair = range(0, 14);
        for (const std::set<int>& more : {range(20, 32), std::set<int>{81, 82, 83}})
            repair.insert(more.begin(), more.end());
        EXPECT_EQ(log.states[QStringLiteral("RepairDXCCCredits")], repair);
    }
    ASSERT_EQ(desktop.paths().size(), 1) << "the report opened";
    {
        // A new log for each command, so that states of an earlier run cannot fill a gap in this
        // one.
        StateLog log;
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbYes);
        CorvelModule::RunDXCCCreditRepair(1);
        EXPECT_EQ(log.states[QStringLiteral("UnlinkDXCCCredits")], range(0, 13));
    }
    EXPECT_EQ(count("QSOs", QStringLiteral("APP_Varnoke_DXCCCreditNumber > ''")), 0);
    EXPECT_EQ(count("DXCCCredit", QStringLiteral("LinkStatus <> 0")), 0);
    // After the unlink no QSO carries a number. This one names 7L, for which there is no credit,
    // so the delete has a number to clear that it cannot reach through a credit.
    addQSO({{"Call", "K1AG"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-07 10:00"},
            {"APP_Varnoke_DXCCCreditNumber", "7L"}});
    {
        StateLog log;
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbYes);
        CorvelModule::RunDXCCCreditRepair(2);
        EXPECT_EQ(log.states[QStringLiteral("DeleteDXCCCredits")], range(0, 12));
    }
    EXPECT_EQ(count("DXCCCredit", QString()), 0);
    EXPECT_EQ(count("QSOs", QStringLiteral("APP_Varnoke_DXCCCreditNumber > ''")), 0);
}

// Makes the first write of each command fail and looks in the error log for the procedure's name
// with the state it had reached.
TEST_F(DXCCCreditRepairReportTest, AFailureIsTracedWithTheStepItStoppedAt) {
    UrlCatcher desktop;
    // The log's folder may have gone with an earlier test's.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Common::ErrorLogPathname()).path()));
    addRepairs();
    // The first write of each: the unlink saving a credit, the delete
    // deleting one, and the repair saving the unlinked credit.
    const struct {
        int which;
        const char* trace;
    } cases[] = {{1, "CorvelModule.UnlinkDXCCCredits, State = 3"},
                 {2, "CorvelModule.DeleteDXCCCredits, State = 3"},
                 {0, "CorvelModule.RepairDXCCCredits, State = 28"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace);
        // The repair needs credits in a known condition, whatever the two failed commands left.
        // The requery lets the module's own recordset see that the old rows are gone before new
        // ones are added.
        if (c.which == 0) {
            db.deleteWhere(QStringLiteral("DXCCCredit"), QString());
            CorvelModule::DXCCCreditBase().requery();
            addRepairs();
        }
        // The log may already hold the same trace from an earlier run, so the test looks for one
        // more and not for exactly one.
        const qsizetype before = errorLogText().count(QLatin1String(c.trace));
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbYes);
        // Zero lets no write through, whereas the test above passes 1 to let the first succeed.
        dao::Engine::instance().failWritesAfter(0);
        CorvelModule::RunDXCCCreditRepair(c.which);
        // Must come before the next round, whose addRepairs writes to the log itself.
        dao::Engine::instance().failWritesAfter(-1);
        EXPECT_EQ(errorLogText().count(QLatin1String(c.trace)), before + 1) << errorLogText().right(600).toStdString();
    }
}

} // namespace
