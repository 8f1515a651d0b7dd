// The award submission window's commands: View Submission's filter per
// award and its refusals, Assemble's filter question and its dispatch, the
// frame's busy refusal of every command, and the DXCC summary's opener.
#include "reports/DXCCSummary.h"
#include "awards/ProgressLog.h"
#include "awards/vucc/VUCCSubmission.h"
#include "awards/was/WASSubmissionFilter.h"
#include "awards/waz/WAZVerification.h"
#include "awards/wpx/WPXSubmission.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "common/TextHelpers.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "platform/dao/Database.h"
#include "platform/forms/EventLoop.h"
#include "reports/submission/DXCCSubmission.h"
#include "SubmissionDisplayLink.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using CorvelModule::LogDisplayRecordset;

using cmdsDisplayLink = testsupport::SubmissionDisplayLink;

// Stands in for a current QSO that fails its validation whatever is asked, and records whether the
// caller wanted the complete check or only the serious errors.
class cmdsInvalidQSO final : public CurrentQSOLink {
public:
    bool ValidFields(bool seriousErrorsOnly) override {
        checkedAll = !seriousErrorsOnly;
        return false;
    }
    bool checkedAll = false;
};

// A log of two entities, one QSO confirmed by card in each, and the
// submission window's one instance with the award and the sources chosen.
class CommandsSubmissionTest : public ::testing::Test {
protected:
    // The Progress recordset is installed globally here and must come from the database just
    // created. The display starts unfiltered and the shell on tab 3, so a command's move to tab 0
    // can be noticed.
    void SetUp() override {
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        Options::resetNeutralStore();
        platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
        db = testsupport::makeProgressLog(dir.file(QStringLiteral("cmds.mdb")), {{"291", "K"}, {"230", "DL"}});
        CorvelModule::SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
        // The first letter selects the entity: K1A gets code 291 and DL1A gets 230. Both start
        // with the card mark Y, received but not yet in a submission, which Assemble changes to S.
        for (const char* call : {"K1A", "DL1A"})
            testsupport::addQSO(db, {{"Call", call},
                                     {"DXCCID", call[0] == 'K' ? "291" : "230"},
                                     {"Band", "20M"},
                                     {"Mode", "CW"},
                                     {"QSO_Begin", "2012-01-01 10:00:00"},
                                     {"QSL_Rcvd", "Y"}});
        for (int slot = 3; slot <= 16; ++slot)
            Options::SetAwardCheck(slot, true);
        link.show(QString(), QStringLiteral("Filter: None"));
        shellNotices().showTab(3);
    }
    // The submission window is one instance for all the tests, so awards that choose() added are
    // taken out of its selector again. The display's recordset is closed before the log it was
    // opened from.
    void TearDown() override {
        for (const QString& award : added) {
            DXCCSubmission& w = dxccSubmission();
            // Each name occurs once in the selector, because choose() adds an award only when it
            // could not be selected, so a single pass is enough.
            for (int i = 0; i < w.AwardSelector.listCount(); ++i)
                if (w.AwardSelector.list(i) == award)
                    w.AwardSelector.removeItem(i);
        }
        if (LogDisplayRecordset().isOpen())
            LogDisplayRecordset().close();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
        platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);
    }
    // Chooses the award and sets its boxes (an award the selector lacks is
    // added to it for the test).
    DXCCSubmission& choose(const char* award, int cards, int lotw, int eqsl) {
        // Works on the shared window and returns it by reference. The boxes of the chosen award
        // are set in full, so nothing carries over for it from an earlier test; the boxes of other
        // awards keep their values.
        DXCCSubmission& w = dxccSubmission();
        const QString name = QString::fromLatin1(award);
        // SetCombo doubles as the test for presence: when it cannot select the name, the award is
        // added, remembered for TearDown and then selected by a second call.
        if (!Common::SetCombo(w.AwardSelector, name)) {
            w.AwardSelector.addItem(name);
            added << name;
            Common::SetCombo(w.AwardSelector, name);
        }
        // The boxes are control arrays indexed by award. A name for which the window's own lookup
        // gives a negative number is mapped by hand, and one that matches none of the comparisons
        // ends up as WAZ, so a new award needs its own branch here.
        const int index = DXCCSubmission::SubmissionAwardIndex(name) >= 0
                              ? DXCCSubmission::SubmissionAwardIndex(name)
                              : (name == QLatin1String("DXCC") ? DXCCSubmission::kDXCC
                                 : name == QLatin1String("IOTA") ? DXCCSubmission::kIOTA
                                 : name == QLatin1String("VUCC") ? DXCCSubmission::kVUCC
                                 : name == QLatin1String("WPX")  ? DXCCSubmission::kWPX
                                 : name == QLatin1String("WAS")  ? DXCCSubmission::kWAS
                                                                 : DXCCSubmission::kWAZ);
        // Clear first: cards and LoTW may exclude each other.
        for (auto* boxes : {&w.SubmitCardsCheck, &w.SubmitLotWCheck, &w.SubmiteQSLCheck}) {
            // An index without a box is reported with the award's name before the box is touched,
            // which points to the mapping above as the cause.
            EXPECT_TRUE(boxes->exists(index)) << award;
            (*boxes)[index].setValue(0);
        }
        w.SubmitCardsCheck[index].setValue(cards);
        w.SubmitLotWCheck[index].setValue(lotw);
        w.SubmiteQSLCheck[index].setValue(eqsl);
        return w;
    }
    // Writes straight to the QSOs table, past the window's commands. The call must be one that
    // SetUp added, since the search result is not tested here.
    void setCard(const char* call, const char* card) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("Call"), QString::fromLatin1(call)));
        rs.edit();
        rs.setValue(QStringLiteral("QSL_Rcvd"), QString::fromLatin1(card));
        rs.update();
    }
    QString cardOf(const char* call) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("Call"), QString::fromLatin1(call)));
        return rs.noMatch() ? QStringLiteral("<none>") : rs.value(QStringLiteral("QSL_Rcvd")).toString();
    }

    // The declaration order carries the lifetimes: the link is built on the database member, and
    // each scope object follows the object it installs, so that it is destroyed first and
    // uninstalls a link that still exists.
    testsupport::TempDir dir;
    dao::Database db;
    cmdsDisplayLink link{db};
    ScopedLink<LogDisplayFilterLink> linkInstalled{link};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    ShellLink shell;
    ScopedLink<ShellLink> shellInstalled{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    QStringList added;
};

TEST_F(CommandsSubmissionTest, ViewShowsEachAwardsSubmissionWithinTheDisplayOrOutOfTheWholeLog) {
    Options::SetDXCCSubmitCardsCheck(true);
    const int preference = 0;
    // For DXCC and IOTA the filter is spelled out. For the others it comes from the award's own
    // module, so the test shows which sources the window passes on and not what the filters
    // contain. The argument order differs: eQSL is the second flag for WAZ.
    const struct {
        const char* award;
        int cards, lotw, eqsl;
        QString filter;
    } cases[] = {
        {"DXCC", 1, 0, 0, QStringLiteral("QSL_RCVD='S'")},
        {"IOTA", 0, 0, 0, QStringLiteral("(IOTAVerified='S')")},
        {"VUCC", 0, 1, 0, VUCCModule::VUCCSubmissionFilter({false, true, preference})},
        {"WPX", 1, 0, 0, WPXModule::WPXSubmissionFilter(true, false, false)},
        {"WAS", 1, 0, 0, WASModule::WASSubmissionFilter({true, false, preference})},
        {"WAZ", 0, 0, 1, WAZModule::WAZSubmissionFilter(false, true, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.award);
        DXCCSubmission& window = choose(c.award, c.cards, c.lotw, c.eqsl);
        // Each round starts from no recorded filters, last filter 0 and tab 3. The values expected
        // after the clicks are 7 and 0, so they can only have come from this round.
        link.applied.clear();
        logSession().display().setLastFilter(0);
        shellNotices().showTab(3);
        // The counter runs on over the awards, so the check below compares with its value before
        // the three clicks.
        const int emptied = logDisplayTold.filterBoxEmptyings();
        // A plain press narrows the display; Ctrl replaces its filter, also
        // for a click from the keyboard after that press.
        window.ViewSubmissionCmd.clickWithShift(0);
        window.ViewSubmissionCmd.clickWithShift(2);
        // A click without key information directly after the Ctrl press. It must behave as the
        // replacing variant, which is why only the first of the three recorded filters is expected
        // to combine.
        window.ViewSubmissionCmd.onClick();
        ASSERT_EQ(window.ViewSubmissionCmd.shiftMenu().size(), 1); // Ctrl where the desktop takes the click
        EXPECT_EQ(window.ViewSubmissionCmd.shiftMenu()[0].shift, 2);
        ASSERT_EQ(link.applied.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(link.applied[i].filter, c.filter);
            EXPECT_EQ(link.applied[i].caption, QStringLiteral("Filter: ") + c.filter);
            EXPECT_EQ(link.applied[i].combine, i == 0);
        }
        // The last filter's number and the shown tab are recorded by View itself, so that other
        // parts of the program can tell which filter is in force.
        EXPECT_EQ(logSession().display().lastFilter(), 7);
        EXPECT_EQ(shellNotices().shownTab(), 0);
        EXPECT_EQ(logDisplayTold.filterBoxEmptyings(), emptied + 3);
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
}

TEST_F(CommandsSubmissionTest, ViewRefusalsComeBeforeTheFlagAndLeaveTheDisplay) {
    const QString bothOff = QStringLiteral("Both 'QSL cards' and 'LotW confirmations' are disabled");
    const QString allOff =
        QStringLiteral("'QSL cards' and 'eQSL confirmations' and 'LoTW confirmations' are all disabled");
    // WAS is refused although its eQSL box is ticked, so that source does not count for it, while
    // WAZ and WPX need all three boxes off. IOTA is not in the table, because its view works with
    // no source chosen.
    const struct {
        const char* award;
        int eqsl;
        QString message;
    } cases[] = {{"DXCC", 0, bothOff}, {"VUCC", 0, bothOff}, {"WAS", 1, bothOff}, {"WAZ", 0, allOff},
                 {"WPX", 0, allOff}};
    // A recognisable filter is in place beforehand, so a refusal that cleared or replaced it would
    // show.
    link.show(QStringLiteral("Call = 'K1A'"), QStringLiteral("Filter: K1A"));
    logSession().display().setLastFilter(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.award);
        DXCCSubmission& window = choose(c.award, 0, 0, c.eqsl);
        testsupport::DialogScript dialogs;
        // Starts as true so that the expected false can only have been set inside the box, at a
        // moment when the command flag was not held.
        bool heldMeanwhile = true;
        dialogs.answerMsgBox([&heldMeanwhile](const platform::ScriptedDialogs::Call&) {
            heldMeanwhile = logSession().lock().commandInProgress();
            return platform::vbOK;
        });
        // Uses the Ctrl variant, which would replace the filter outright if the refusal came too
        // late.
        window.ViewSubmissionCmd.clickWithShift(2);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, c.message);
        EXPECT_EQ(dialogs.calls()[0].title, CorvelModule::GetProgramName());
        EXPECT_FALSE(heldMeanwhile);
        EXPECT_TRUE(link.applied.empty());
        EXPECT_EQ(link.displayFilter, QStringLiteral("Call = 'K1A'"));
        EXPECT_EQ(logSession().display().lastFilter(), 0);
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }

    // An invalid current QSO: the Log QSOs tab, the question, then nothing.
    cmdsInvalidQSO invalid;
    ScopedLink<CurrentQSOLink> invalidInstalled{invalid};
    // IOTA needs no source, so the command gets past the refusals above and reaches the check of
    // the current QSO.
    DXCCSubmission& window = choose("IOTA", 0, 0, 0);
    testsupport::DialogScript dialogs;
    // Yes takes the operator to the tab with the flashing labels, number 0, and abandons the view.
    // No filter is applied afterwards.
    dialogs.answerMsgBox(platform::vbYes);
    window.ViewSubmissionCmd.clickWithShift(0);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Before proceeding, correct the items on the Main window's "
                                                      "'Log QSOs' tab whose labels are flashing"));
    EXPECT_EQ(dialogs.calls()[0].title, CorvelModule::GetProgramName() + QStringLiteral(": View Submission"));
    EXPECT_EQ(dialogs.calls()[0].buttons(), platform::vbYesNo);
    // The command must ask for the complete validation; asking only about serious errors would
    // leave this false.
    EXPECT_TRUE(invalid.checkedAll);
    EXPECT_EQ(shellNotices().shownTab(), 0);
    EXPECT_TRUE(link.applied.empty());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// Four rounds cross a filter that matches one QSO or none with the answers No and Yes. The card
// marks show which QSOs were considered, and the link shows which filter is left.
TEST_F(CommandsSubmissionTest, AssembleOffersToDropTheFilterThenRunsTheAwardsSelection) {
    Options::SetDXCCSubmitCardsCheck(true);
    const QString question = QStringLiteral("The Log Page Display is currently filtered; do you wish this filter "
                                            "removed so that all QSOs are considered?");
    // With K1A filtered and No, only K1A turns to S and the message speaks of 1 QSO; with Yes both
    // turn to S. When nothing matches, No ends with both still Y, and Yes again marks both. The
    // null text belongs to the empty case, whose branch does not read it.
    const struct {
        const char* filter;
        int answer;
        const char *k1a, *dl1a; // their cards afterwards
        bool empty;             // "The Log Page Display is empty" follows
        const char* assembled;  // what the assembly says it marked
    } cases[] = {
        // the filtered QSOs only, the filter back
        {"Call = 'K1A'", platform::vbNo, "S", "Y", false, "1 QSO was"},
        // the whole log, unfiltered afterwards
        {"Call = 'K1A'", platform::vbYes, "S", "S", false, "2 QSOs were"},
        {"Call = 'NONE'", platform::vbNo, "Y", "Y", true, nullptr},
        // removing the filter fills the display
        {"Call = 'NONE'", platform::vbYes, "S", "S", false, "2 QSOs were"},
    };
    // Earlier rounds leave marks of S behind, so both cards are set back to Y before the display
    // is filled.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + (c.answer == platform::vbYes ? " Yes" : " No"));
        for (const char* call : {"K1A", "DL1A"})
            setCard(call, "Y");
        link.show(QString::fromLatin1(c.filter), QStringLiteral("Filter: chosen"));
        DXCCSubmission& window = choose("DXCC", 1, 0, 0);
        testsupport::DialogScript dialogs;
        // Starts as false, the opposite of what is expected, so a box that did not appear would
        // fail the test.
        bool heldMeanwhile = false;
        bool waitPointers = false;
        dialogs.answerMsgBox([&](const platform::ScriptedDialogs::Call& call) {
            heldMeanwhile = logSession().lock().commandInProgress();
            // Both windows show the hourglass while the flag is held.
            waitPointers = logSession().lock().mousePointer() == CommandLock::kHourglass &&
                           window.window()->cursor().shape() == Qt::WaitCursor;
            EXPECT_EQ(call.text, question);
            EXPECT_EQ(call.buttons(), platform::vbYesNo);
            // The answer comes from the same callback that inspects the flag and the pointers,
            // because they can be observed only while the question is open.
            return c.answer;
        });
        dialogs.answerMsgBox(platform::vbOK); // the emptiness, or what was marked
        window.AssembleSubmissionCmd.onClick();
        EXPECT_TRUE(heldMeanwhile);
        EXPECT_TRUE(waitPointers);
        // Both pointers must be released again when the command ends, in the empty case as well,
        // where nothing was assembled.
        EXPECT_NE(window.window()->cursor().shape(), Qt::WaitCursor);
        EXPECT_NE(logSession().lock().mousePointer(), CommandLock::kHourglass);
        EXPECT_EQ(cardOf("K1A"), QString::fromLatin1(c.k1a));
        EXPECT_EQ(cardOf("DL1A"), QString::fromLatin1(c.dl1a));
        // Two boxes in each round: the question first, then either the emptiness or the count.
        ASSERT_EQ(dialogs.calls().size(), 2u);
        if (c.empty)
            EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("The Log Page Display is empty"));
        else
            EXPECT_EQ(dialogs.calls()[1].text, QString::fromLatin1(c.assembled) +
                                                   QStringLiteral(" added to the DXCC submission and marked 'S'; View "
                                                                  "Submission shows the submission"));
        // Yes removes the filter for good, and the caption with it. No keeps both, even though the
        // command worked on the display in between.
        if (c.answer == platform::vbYes) {
            EXPECT_EQ(link.displayFilter, QString());
            EXPECT_EQ(link.displayFilterCaption, QStringLiteral("Filter: None"));
        } else {
            EXPECT_EQ(link.displayFilter, QString::fromLatin1(c.filter));
            EXPECT_EQ(link.displayFilterCaption, QStringLiteral("Filter: chosen"));
        }
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
}

// A failure of Assemble names the step it reached: reading the display's
// filter, removing it at the operator's Yes, and putting the display back
// with or without the remembered filter.
TEST_F(CommandsSubmissionTest, AssemblesFailuresNameTheStepReached) {
    Options::SetDXCCSubmitCardsCheck(true);
    // The link is told which of its calls is to fail. Reading the filter fails before any box.
    // Removing it fails after the question. Restoring fails after the assembly's message, with the
    // question before it only when a filter was set, hence 2 boxes in state 9 and 1 in state 10.
    const struct {
        const char* failIn;
        const char* filter;
        int answer;  // to the filter question
        int dialogs; // the question and the assembly's message, as far as the command gets
        int state;
    } cases[] = {{"filter", "", 0, 0, 4},
                 {"clear", "Call = 'K1A'", platform::vbYes, 1, 6},
                 {"restore", "Call = 'K1A'", platform::vbNo, 2, 9},
                 {"restore", "", 0, 1, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // The log is deleted for each case, so the state found below belongs to this failure and
        // not to the one before.
        QFile::remove(Common::ErrorLogPathname());
        for (const char* call : {"K1A", "DL1A"})
            setCard(call, "Y");
        link.show(QString::fromLatin1(c.filter), QStringLiteral("Filter: chosen"));
        // Set after show(), so that preparing the display does not run into the failure meant for
        // the command.
        link.failIn = c.failIn;
        DXCCSubmission& window = choose("DXCC", 1, 0, 0);
        testsupport::DialogScript dialogs;
        for (int i = 0; i < c.dialogs; ++i)
            dialogs.answerMsgBox([&c](const platform::ScriptedDialogs::Call& call) {
                // Tells the boxes apart by their buttons and not by their order, since the filter
                // question does not appear in each case.
                return call.buttons() == platform::vbYesNo ? c.answer : platform::vbOK;
            });
        window.AssembleSubmissionCmd.onClick();
        EXPECT_EQ(dialogs.calls().size(), size_t(c.dialogs));
        QFile log(Common::ErrorLogPathname());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // The colon after the number ends the match, so that a one-digit state is not found in the
        // beginning of a longer one.
        EXPECT_TRUE(text.contains(QStringLiteral("in module DXCCSubmission.AssembleSubmissionCmd_Click, State = ") +
                                  QString::number(c.state) + QLatin1Char(':')))
            << text.toStdString();
        // The flag must be free after a failure too, or each later command would be refused as
        // busy.
        EXPECT_FALSE(logSession().lock().commandInProgress());
        // Cleared for the next round's show() and for whatever uses the link after the last one.
        link.failIn = nullptr;
    }
}

TEST_F(CommandsSubmissionTest, DXCCsCardSheetIsTheDXCCRecordSheet) {
    Options::SetDXCCSubmitCardsCheck(true);
    Options::SetMyCallsign(QStringLiteral("K9XYZ"));
    DXCCSubmission& window = choose("DXCC", 1, 0, 0);
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK); // unfiltered: no question, only what was marked
        window.AssembleSubmissionCmd.onClick();
    }
    // The sheet is made from cards marked S, so the test stops here if the assembly did not mark
    // any.
    ASSERT_EQ(cardOf("K1A"), QStringLiteral("S"));
    UrlCatcher opened;
    window.CreateCardRecordSheetCmd.onClick();
    ASSERT_EQ(opened.paths().size(), 1);
    // Only the fixed part of the file name is tested; what follows the blank after "Sheet" is left
    // open.
    EXPECT_TRUE(opened.paths()[0].contains(QStringLiteral("K9XYZ DXCC Record Sheet "))) << opened.paths()[0].toStdString();
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// Two commands give the same refusal at different moments: Assemble before it holds the command
// flag, the planning report while it holds it. Neither may touch the filter or the cards, and both
// must leave the flag free.
TEST_F(CommandsSubmissionTest, DXCCWithoutSourcesIsRefusedBeforeTheFlagAndTheQuestion) {
    link.show(QStringLiteral("Call = 'K1A'"), QStringLiteral("Filter: K1A only"));
    DXCCSubmission& window = choose("DXCC", 0, 0, 0);
    const QString bothOff = QStringLiteral("Both 'QSL cards' and 'LotW confirmations' are disabled");
    for (platform::forms::CommandButton* button : {&window.AssembleSubmissionCmd, &window.CreatePlanningReportCmd}) {
        SCOPED_TRACE(button->caption().toStdString());
        testsupport::DialogScript dialogs;
        // A value that stands for no observation yet, replaced when the box opens.
        int pointer = -1;
        bool heldMeanwhile = false;
        dialogs.answerMsgBox([&](const platform::ScriptedDialogs::Call&) {
            heldMeanwhile = logSession().lock().commandInProgress();
            pointer = logSession().lock().mousePointer();
            return platform::vbOK;
        });
        // Taken before the click and compared after it: since the refusal comes before the display
        // is changed, the number of restores must not grow.
        const int restores = link.restores;
        button->onClick();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, bothOff);
        // Assemble tests before it takes the flag; the planning report once it holds it.
        EXPECT_EQ(heldMeanwhile, button == &window.CreatePlanningReportCmd);
        if (button == &window.AssembleSubmissionCmd)
            EXPECT_NE(pointer, CommandLock::kHourglass);
        EXPECT_EQ(link.restores, restores); // nothing to put back
        EXPECT_EQ(link.displayFilter, QStringLiteral("Call = 'K1A'"));
        EXPECT_EQ(cardOf("K1A"), QStringLiteral("Y"));
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
}

// The flag is set by the test itself, as if another command were under way. Any effect seen
// afterwards would come from a command that did not respect it.
TEST_F(CommandsSubmissionTest, EveryCommandDoesNothingWhileAnotherRuns) {
    Options::SetDXCCSubmitCardsCheck(true);
    DXCCSubmission& window = choose("DXCC", 1, 0, 0);
    link.show(QStringLiteral("Call = 'K1A'"), QStringLiteral("Filter: K1A only"));
    testsupport::DialogScript dialogs; // any box fails the test
    // A widget can take the focus only while its window is shown, and the checks below depend on
    // the focus.
    window.show();
    logSession().lock().SetCommandInProgress(true);
    for (platform::forms::CommandButton* button :
         {&window.AssembleSubmissionCmd, &window.CreateCardRecordSheetCmd, &window.CreatePlanningReportCmd,
          &window.CreateLotWRecordSheetCmd, &window.ExportCardADIFFileCmd, &window.MakeVerifiedCmd,
          &window.ResetSubmissionCmd, &window.ViewSubmissionCmd}) {
        SCOPED_TRACE(button->caption().toStdString());
        // The refused click still leaves the focus on the window's trap.
        window.AwardSelector.setFocus();
        // Makes sure that the focus was elsewhere before the click. Without this, the trap could
        // still hold it from the previous button, and the next check would prove nothing.
        ASSERT_FALSE(window.FocusTrap.hasFocus());
        button->onClick();
        EXPECT_TRUE(window.FocusTrap.hasFocus());
    }
    window.hide();
    // A refused command must not release a flag that it did not take, so the flag is still set
    // after all eight clicks.
    EXPECT_TRUE(logSession().lock().commandInProgress());
    logSession().lock().SetCommandInProgress(false);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_TRUE(link.applied.empty());
    EXPECT_EQ(link.restores, 0);
    EXPECT_EQ(cardOf("K1A"), QStringLiteral("Y"));
}

// View Submission is left out of the buttons, because it builds its own filter and does not start
// from the QSOs displayed.
TEST_F(CommandsSubmissionTest, AnEmptyDisplayEndsEveryFramedDXCCCommandWithItsMessage) {
    Options::SetDXCCSubmitCardsCheck(true);
    DXCCSubmission& window = choose("DXCC", 1, 0, 0);
    link.show(QStringLiteral("Call = 'NONE'"), QStringLiteral("Filter: None"));
    // show() has already selected the rows, none of them for this filter. Clearing only the text
    // leaves the display empty while it claims to be unfiltered, so Assemble goes straight to the
    // message.
    link.displayFilter.clear(); // an empty display without a filter: no question first
    for (platform::forms::CommandButton* button :
         {&window.AssembleSubmissionCmd, &window.CreateCardRecordSheetCmd, &window.CreatePlanningReportCmd,
          &window.CreateLotWRecordSheetCmd, &window.ExportCardADIFFileCmd, &window.MakeVerifiedCmd,
          &window.ResetSubmissionCmd}) {
        SCOPED_TRACE(button->caption().toStdString());
        testsupport::DialogScript dialogs;
        // One answer for one box: the message must be the first thing each command says, before
        // any question of its own.
        dialogs.answerMsgBox(platform::vbOK);
        button->onClick();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("The Log Page Display is empty"));
        EXPECT_EQ(link.restores, 0);
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
}

TEST_F(CommandsSubmissionTest, TheDXCCSummaryOpensTheWindowKeepingItsAward) {
    DXCCSummary summary;
    EXPECT_EQ(summary.ReportSubmissionCmd.caption(), QStringLiteral("Submission"));
    // Shown, the award as it was.
    DXCCSubmission& window = choose("WAZ", 1, 0, 0);
    // The window may be visible from an earlier use, so it is hidden first; its visibility
    // afterwards is then the button's doing.
    window.hide();
    summary.ReportSubmissionCmd.onClick();
    EXPECT_TRUE(window.visible());
    // Opening the window from the summary must not reset the selector to DXCC, although the
    // summary is a DXCC one.
    EXPECT_EQ(window.AwardSelector.text(), QStringLiteral("WAZ"));
    window.hide();
}

} // namespace
