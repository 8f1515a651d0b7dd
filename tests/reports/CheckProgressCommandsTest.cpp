// The Check Progress tab's award commands: the DX Marathon key states and
// year, the DXCC comparison's LoTW check, the award credit updates and the
// Recompute command's guards, question and variants.
#include "awards/ProgressLog.h"

#include "awards/marathon/MarathonSetup.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/Clock.h"
#include "reports/AwardCommandActions.h"
#include "reports/CheckProgressTab.h"
#include "reports/RecomputeItemNotices.h"
#include "reports/RecomputeItemsLink.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

namespace {

using platform::vbNo;
using platform::vbOK;
using platform::vbYes;

// Gives a fixed verdict on the current QSO and counts how often it is asked, so a test can tell a
// fresh check from a skipped one.
class ValidityFake final : public CurrentQSOLink {
public:
    bool ValidFields(bool) override {
        ++checks;
        return valid;
    }
    bool valid = true;
    int checks = 0;
};

// The current QSO's items as the recompute sees them, and what it did to them.
class ItemsFake final : public RecomputeItemsLink {
public:
    // The item is noted before the verdict, so checked holds the order of the whole scan, invalid
    // items included.
    bool ValidField(int item) override {
        checked.push_back(item);
        return !invalid.count(item);
    }
    bool FieldError(int item) override { return warned.count(item) > 0; }
    // Listens to the shared notices instead of being called. A mark set and later taken back
    // leaves no trace in warningsMarked, so the set shows what is still marked when a command
    // ends.
    ItemsFake() {
        RecomputeItemNotices& notices = recomputeItemNotices();
        QObject::connect(&notices, &RecomputeItemNotices::itemWarningMarked, &context, [this](int item, bool warning) {
            if (warning)
                warningsMarked.insert(item);
            else
                warningsMarked.erase(item);
        });
        QObject::connect(&notices, &RecomputeItemNotices::itemPanelShown, &context,
                         [this](int item, const QString&) { shown.push_back(item); });
    }
    // A test fills invalid and warned as the answers to give; warningsMarked is the result and is
    // written by the notices.
    std::set<int> invalid, warned, warningsMarked;
    std::vector<int> checked, shown;
    // Receiver of both connections. Declared last, it is destroyed first, which cuts the
    // connections before the containers their lambdas write to are gone.
    QObject context;
};

// The verify mode comes before the submission flag here, the reverse of the marathonReport
// parameters: {2019, 6, false} is year 2019, verify 6, a progress report.
struct MarathonRun {
    int year, verify;
    bool submission;
    bool operator==(const MarathonRun&) const = default;
};

// Puts recorders in place of the award actions, so the tests see which action a click reaches,
// with which arguments and under which lock state, without running a real report.
class CheckProgressCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        Options::resetNeutralStore();
        platform::Clock::install(&clock);
        db = testsupport::makeProgressLog(dir.file(QStringLiteral("cmds.mdb")), {{"291", "K"}});
        testsupport::addQSO(db, {{"Call", "K1ABC"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"},
                                 {"QSO_Begin", "2020-01-01 10:00"}});
        // Gives the display a record, and so a current QSO; the Recompute checks its items only
        // while there is one.
        session.display().bindDisplay(db.openRecordset(QStringLiteral("QSOs")));
        tab.build();
        tab.BindAwardCommands();
        AwardCommandActions& actions = awardCommandActions();
        actions.marathonReport = [this](int year, bool submission, int verify) {
            marathons.push_back({year, verify, submission});
            // The lock has to be sampled inside the action: once the click has returned, the
            // command has already given it back.
            flagDuringAction = logSession().lock().commandInProgress();
        };
        actions.dxccVerification = [this](bool writeTemplate) {
            templates.push_back(writeTemplate);
            flagDuringAction = logSession().lock().commandInProgress();
        };
        actions.updateAwardCredit = [this](int index) {
            // Recorded before the throw, so a failing run still counts as one that reached the
            // action.
            updates.push_back(index);
            if (throwInAction)
                throw std::runtime_error("the file went away");
        };
        actions.recompute = [this](bool wpx, bool correct) {
            // Also noted ahead of the throw; the pair is (WPX, correct), the order used in the
            // expected values below.
            recomputes.push_back({wpx, correct});
            flagDuringAction = logSession().lock().commandInProgress();
            if (throwInAction)
                throw std::runtime_error("the disk is full");
            return CorvelModule::RecomputeResult::Done;
        };
        // A complete account, so that Compare passes its LotW check unless a test blanks one of
        // the two.
        Options::SetLotWName(QStringLiteral("K1ABC"));
        Options::SetLotWPassword(QStringLiteral("secret"));
    }
    // Undoes the program-wide state that outlives the fixture: actions, queue counter, year box,
    // clock and options. The recorders hold this fixture, and the installed clock is a member of
    // it, so either would dangle in the next test.
    void TearDown() override {
        awardCommandActions() = AwardCommandActions::program();
        // The counter a test installs refers to a local variable of that test, so it must not stay
        // installed.
        CorvelModule::SetQSLQueueCounter({});
        marathonSetup().MarathonYear.setText(QString());
        db.close();
        testsupport::closeProgressLog();
        platform::Clock::install(nullptr);
        Options::resetNeutralStore();
    }
    // Reads the file afresh on each call; a log that cannot be opened reads as empty text, and a
    // contains check then fails normally.
    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The latest box of the whole test, not of the last click. To show that a click opened no box,
    // compare the number of calls instead.
    QString lastText() const { return dialogs.calls().empty() ? QString() : dialogs.calls().back().text; }

    testsupport::TempDir dir;
    // Fixed in mid 2026, which makes 2026 an acceptable Marathon year and 2027 a future one
    // whatever the real date is.
    platform::ManualClock clock{QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC)};
    // Members are destroyed in reverse order, so each scoped link below must follow the object it
    // installs, and the tab must follow the links it works through.
    LogSession session;
    ScopedLogSession sessionLink{session};
    ShellLink shell;
    ScopedLink<ShellLink> shellLink{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    ValidityFake validity;
    ScopedLink<CurrentQSOLink> validityLink{validity};
    LogDisplayFilterLink filter;
    ScopedLink<LogDisplayFilterLink> filterLink{filter};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    ItemsFake items;
    ScopedLink<RecomputeItemsLink> itemsLink{items};
    testsupport::DialogScript dialogs;
    dao::Database db;
    QWidget page;
    CheckProgressTab tab{&page};

    std::vector<MarathonRun> marathons;
    std::vector<bool> templates;
    std::vector<int> updates;
    std::vector<std::pair<bool, bool>> recomputes;
    // Holds what the last Marathon, Compare or Recompute action saw; the award credit action does
    // not write it.
    bool flagDuringAction = false;
    bool throwInAction = false;
};

// The key state of the mouse press decides the year's source and the verify
// mode; Submission reads Ctrl alone. Each button keeps its own key state.
TEST_F(CheckProgressCommandsTest, MarathonKeyStatesChooseTheYearAndTheVerifyMode) {
    marathonSetup().MarathonYear.setText(QStringLiteral("2025"));
    // Shift counts 1, Ctrl 2 and Alt 4. Ctrl asks for the year, otherwise the window's 2025 is
    // used. Progress with 6 asks, trims " 2019 " to 2019 and passes 6 on as the verify mode;
    // Submission with 3 also asks, but its verify mode stays 0.
    const struct {
        bool submission;
        int shift;
        const char* typed; // answered to the year box; nullptr: none asked
        MarathonRun run;
    } cases[] = {
        {false, 0, nullptr, {2025, 0, false}},      {false, 4, nullptr, {2025, 4, false}},
        {false, 1, nullptr, {2025, 1, false}},      {false, 5, nullptr, {2025, 5, false}},
        {false, 6, " 2019 ", {2019, 6, false}},     {false, 2, "2026", {2026, 2, false}},
        {true, 0, nullptr, {2025, 0, true}},        {true, 5, nullptr, {2025, 0, true}},
        {true, 3, "2024", {2024, 0, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "submission " << c.submission << " shift " << c.shift);
        marathons.clear();
        if (c.typed)
            dialogs.answerInput(QString::fromLatin1(c.typed));
        (c.submission ? tab.MarathonSubmissionCmd : tab.MarathonProgressCmd)->clickWithShift(c.shift);
        // An assertion that ends the test, because the next line reads the first element.
        ASSERT_EQ(marathons.size(), 1u);
        EXPECT_EQ(marathons[0], c.run);
        EXPECT_TRUE(flagDuringAction);
        EXPECT_FALSE(logSession().lock().commandInProgress());
        if (c.typed) {
            EXPECT_EQ(dialogs.calls().back().title, c.submission ? QStringLiteral("CQ DX Marathon Submission")
                                                                 : QStringLiteral("CQ DX Marathon Progress Report"));
            // The box offers the window's year each time: after 2019 was typed, the next box still
            // starts from 2025, so a typed year is not written back to the window.
            EXPECT_EQ(dialogs.calls().back().defaultText, QStringLiteral("2025"));
        }
    }
    // A keyboard click repeats each button's last mouse press.
    marathons.clear();
    tab.MarathonProgressCmd->clickWithShift(4);
    // This press falls between Progress's press and its keyboard click. With one key state for
    // both buttons, the third run would carry verify 0 instead of 4.
    tab.MarathonSubmissionCmd->clickWithShift(0);
    tab.MarathonProgressCmd->onClick();
    ASSERT_EQ(marathons.size(), 3u);
    EXPECT_EQ(marathons[2], (MarathonRun{2025, 4, false}));
}

TEST_F(CheckProgressCommandsTest, MarathonRefusesAnInvalidYearBeforeTakingTheLock) {
    const QString windowMessage =
        QStringLiteral("The Year specified in the 'Marathon Year and Score Sheet' window is invalid");
    // The window's year, without Ctrl.
    for (const char* text : {"2027", "1899", "next", ""}) {
        SCOPED_TRACE(text);
        marathonSetup().MarathonYear.setText(QString::fromLatin1(text));
        dialogs.answerMsgBox(vbOK);
        tab.MarathonProgressCmd->clickWithShift(0);
        // A year after the clock's, one too early, a word and a blank share one message; without
        // Ctrl no year box opens to replace them.
        EXPECT_EQ(lastText(), windowMessage);
        EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("CQ DX Marathon Progress Report"));
    }
    // The year box: Cancel and blanks end silently; the rest is refused.
    marathonSetup().MarathonYear.setText(QStringLiteral("abc"));
    for (const char* typed : {"", "   "}) {
        // No message box answer is queued here, since neither input is expected to lead to a
        // message.
        dialogs.answerInput(QString::fromLatin1(typed));
        tab.MarathonSubmissionCmd->clickWithShift(2);
        EXPECT_EQ(dialogs.calls().back().defaultText, QStringLiteral("0")) << "the window's year, unreadable";
    }
    const size_t asked = dialogs.calls().size();
    for (const char* typed : {"twenty", "1899", "2027", "99999"}) {
        SCOPED_TRACE(typed);
        dialogs.answerInput(QString::fromLatin1(typed)).answerMsgBox(vbOK);
        tab.MarathonSubmissionCmd->clickWithShift(2);
        EXPECT_EQ(lastText(), QStringLiteral("Invalid year"));
        EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("CQ DX Marathon Submission"));
    }
    // Four refused years open two boxes each, the year box and then the message: 4 x 2 = 8.
    EXPECT_EQ(dialogs.calls().size(), asked + 8);
    EXPECT_TRUE(marathons.empty());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// The filter question comes before the lock; No keeps the filter.
TEST_F(CheckProgressCommandsTest, MarathonOffersToClearAFilterAndStopsOnAnInvalidQSO) {
    marathonSetup().MarathonYear.setText(QStringLiteral("2026"));
    filter.displayFilter = QStringLiteral("Band = '20M'");
    dialogs.answerMsgBox(vbNo);
    tab.MarathonProgressCmd->clickWithShift(0);
    EXPECT_EQ(lastText(), QStringLiteral("The Log Page Display is currently filtered; do you wish this filter removed "
                                         "so that all relevant QSOs are considered?"));
    EXPECT_EQ(filter.filterClears, 0);
    EXPECT_EQ(marathons.size(), 1u);

    // The filter is still set and Ctrl would open the year box, yet a single OK is queued: the
    // validity check has to end the command ahead of both.
    validity.valid = false;
    dialogs.answerMsgBox(vbOK);
    tab.MarathonProgressCmd->clickWithShift(2);
    EXPECT_EQ(lastText(), QStringLiteral("The current QSO's invalid or missing essential items must be corrected "
                                         "before another operation can be initiated"));
    // Tab 0 is Log QSOs, where the user can correct the items the message speaks of.
    EXPECT_EQ(shellNotices().shownTab(), 0);
    EXPECT_EQ(marathons.size(), 1u);
}

TEST_F(CheckProgressCommandsTest, CompareNeedsTheLoTWAccountAndWritesTheTemplateOnlyForCtrlAlt) {
    for (int shift : {0, 1, 2, 4, 6, 7})
        tab.DXCCVerificationCmd->clickWithShift(shift);
    // Ctrl and Alt must be the exact state: 6 gives the template, while 7, which adds Shift, does
    // not.
    EXPECT_EQ(templates, (std::vector<bool>{false, false, false, false, true, false}));
    EXPECT_TRUE(flagDuringAction);

    const QString userMessage = QStringLiteral("Specify your LotW Username in the QSL Configuration window's LotW tab");
    const QString passwordMessage =
        QStringLiteral("Specify your LotW Password in the QSL Configuration window's LotW tab");
    const struct {
        const char *name, *password;
        // Blanks count as missing, and the name is looked at first: with both missing, only the
        // username message appears.
        QString message;
    } cases[] = {{" ", "", userMessage}, {"", "secret", userMessage}, {"K1ABC", "  ", passwordMessage}};
    for (const auto& c : cases) {
        Options::SetLotWName(QString::fromLatin1(c.name));
        Options::SetLotWPassword(QString::fromLatin1(c.password));
        dialogs.answerMsgBox(vbOK);
        tab.DXCCVerificationCmd->clickWithShift(6);
        EXPECT_EQ(lastText(), c.message);
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
    // Still the six runs of the first loop; the three refused clicks added none, although they
    // held Ctrl+Alt.
    EXPECT_EQ(templates.size(), 6u);
    // Compare never asks about a filter; busy, it does nothing at all.
    Options::SetLotWName(QStringLiteral("K1ABC"));
    Options::SetLotWPassword(QStringLiteral("secret"));
    filter.displayFilter = QStringLiteral("Band = '20M'");
    tab.DXCCVerificationCmd->clickWithShift(0);
    EXPECT_EQ(templates.size(), 7u);
    const size_t asked = dialogs.calls().size();
    // Stands in for another running command. The test must release the lock itself, as a click
    // that is turned away does not touch it.
    logSession().lock().SetCommandInProgress(true);
    tab.DXCCVerificationCmd->clickWithShift(0);
    logSession().lock().SetCommandInProgress(false);
    EXPECT_EQ(templates.size(), 7u);
    EXPECT_EQ(dialogs.calls().size(), asked);
}

TEST_F(CheckProgressCommandsTest, UpdateRunsWithTheFilterKeptAndAFailureLeavesTheLockFree) {
    filter.displayFilter = QStringLiteral("Band = '20M'");
    // The answers are used in order: No for button 0, Yes for button 1. Both updates run, but the
    // filter is cleared once.
    dialogs.answerMsgBox(vbNo).answerMsgBox(vbYes);
    tab.UpdateAwardCreditCmd[0].onClick();
    EXPECT_EQ(lastText(), QStringLiteral("The Log Page Display is currently filtered; do you wish this filter removed "
                                         "so that all logged QSOs are accessible to the IOTA update process?"));
    tab.UpdateAwardCreditCmd[1].onClick();
    EXPECT_TRUE(lastText().endsWith(QStringLiteral("accessible to the WPX update process?")));
    EXPECT_EQ(updates, (std::vector<int>{0, 1}));
    EXPECT_EQ(filter.filterClears, 1);

    throwInAction = true;
    // Without a filter the failing run asks nothing, so no answer has to be queued for it.
    filter.displayFilter.clear();
    tab.UpdateAwardCreditCmd[1].onClick();
    EXPECT_EQ(updates.size(), 3u);
    // The exception does not leave the click: the command catches it, gives back lock and pointer,
    // and writes its name to the error log.
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("UpdateAwardCreditCmd"))) << errorLog().toStdString();
}

// The question's parts follow Alt, Ctrl and the ARRL section option; the
// variant reaches the recompute.
TEST_F(CheckProgressCommandsTest, RecomputeQuestionAndVariantFollowTheKeys) {
    const QString head = QStringLiteral("Clear Award Progress Displays, and then rebuild them by scanning every QSO in "
                                        "the log - ");
    const QString middle =
        QStringLiteral(" erroneous DXCC entities, regions, subdivisions, and CQ zones encountered in logged QSOs, ");
    // Ctrl adds the WPX clause, Alt turns "reporting" into "correcting", and the option adds the
    // ARRL clause. So 6 with the option gives both "correcting" clauses, the WPX ending and {true,
    // true}; 1, Shift alone, reads like 0. The "and" moves to whichever clause is last.
    const struct {
        int shift;
        bool sections;
        QString text;
        std::pair<bool, bool> variant; // WPX, correct
    } cases[] = {
        {0, false, head + "reporting" + middle + "and flagging broken QSOs?", {false, false}},
        {1, true, head + "reporting" + middle + "reporting inconsistent ARRL sections, and flagging broken QSOs?",
         {false, false}},
        {6, true,
         head + "correcting" + middle +
             "correcting inconsistent ARRL sections, flagging broken QSOs, and recomputing each QSO's WPX prefix?",
         {true, true}},
        {2, false, head + "reporting" + middle + "flagging broken QSOs, and recomputing each QSO's WPX prefix?",
         {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shift);
        recomputes.clear();
        Options::SetMaintainARRLSectionCheck(c.sections);
        dialogs.answerMsgBox(vbYes);
        tab.ReComputeCmd.clickWithShift(c.shift);
        EXPECT_EQ(lastText(), c.text);
        ASSERT_EQ(recomputes.size(), 1u);
        EXPECT_EQ(recomputes[0], c.variant);
        EXPECT_FALSE(flagDuringAction) << "the recompute takes the lock itself";
    }
    EXPECT_EQ(tab.ProgressLabel.caption(), QStringLiteral("Recompute complete"));

    // No: nothing recomputed, the current QSO checked again.
    recomputes.clear();
    // The runs above have checked the QSO too, so the count starts again to isolate this one
    // click.
    validity.checks = 0;
    dialogs.answerMsgBox(vbNo);
    tab.ReComputeCmd_Click();
    EXPECT_TRUE(recomputes.empty());
    EXPECT_EQ(validity.checks, 1);
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

TEST_F(CheckProgressCommandsTest, RecomputeChecksTheItemsAndShowsTheirPanels) {
    items.invalid = {Item::DXCCPrefix, Item::DXCCID};
    items.warned = {Item::Name};
    dialogs.answerMsgBox(vbYes);
    tab.ReComputeCmd_Click();
    // The scan covers the item list less the two entity items, which is why their being invalid
    // does not stop this run.
    EXPECT_EQ(items.checked.size(), size_t(Item::Count - 2));
    EXPECT_EQ(items.checked.front(), Item::Band);
    EXPECT_EQ(items.checked[2], Item::Freq) << "the entity's prefix and code are skipped";
    // A warning marks the item and shows its panel but lets the recompute go on; an invalid item
    // stops it.
    EXPECT_EQ(items.warningsMarked, std::set<int>{Item::Name});
    EXPECT_EQ(items.shown, std::vector<int>{Item::Name});
    EXPECT_EQ(recomputes.size(), 1u);

    items.invalid = {Item::Call, Item::APP_Varnoke_Grid3};
    items.warned.clear();
    items.shown.clear();
    // Moves away from Log QSOs first, so that the later check for tab 0 proves the command changed
    // the tab.
    shellNotices().showTab(2);
    dialogs.answerMsgBox(vbOK);
    tab.ReComputeCmd_Click();
    EXPECT_EQ(lastText(), QStringLiteral("You must correct the current QSO before a Recompute operation can be "
                                         "performed"));
    EXPECT_EQ(dialogs.calls().back().title, CorvelModule::GetProgramName() + QStringLiteral(": Recompute"));
    EXPECT_EQ(items.shown, (std::vector<int>{Item::Call, Item::APP_Varnoke_Grid3})) << "every invalid item's panel";
    // The test never empties this set itself: the mark on Name from the first run goes because the
    // new scan reports the item as no longer warned.
    EXPECT_TRUE(items.warningsMarked.empty());
    EXPECT_EQ(shellNotices().shownTab(), 0);
    EXPECT_EQ(recomputes.size(), 1u);

    // An empty Log Page Display has no current QSO to check.
    session.display().bindDisplay(db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("Call = 'NONE'")));
    items.checked.clear();
    dialogs.answerMsgBox(vbYes);
    tab.ReComputeCmd_Click();
    // Call is still listed as invalid, so this run gets through only because the scan is skipped
    // altogether.
    EXPECT_TRUE(items.checked.empty());
    EXPECT_EQ(recomputes.size(), 2u);
}

// A refused run consumes the inhibition: the next plain click asks again
// and is stopped by a command in progress.
TEST_F(CheckProgressCommandsTest, AnInhibitedQuestionServesOneRunHoweverItEnds) {
    int queued = 3;
    // Captured by reference, so setting queued to 0 further down changes what the command sees
    // without a new counter.
    CorvelModule::SetQSLQueueCounter([&queued] { return queued; });
    tab.InhibitRecomputeQuery();
    dialogs.answerMsgBox(vbOK);
    tab.ReComputeCmd_Click();
    // The queue guard comes before the question, so the inhibited run ends here and has used up
    // its inhibition.
    EXPECT_EQ(lastText(), QStringLiteral("You must empty the QSL queue before a Recompute operation can be performed"));
    EXPECT_TRUE(recomputes.empty());

    queued = 0;
    dialogs.answerMsgBox(vbNo);
    tab.ReComputeCmd_Click();
    EXPECT_TRUE(lastText().startsWith(QStringLiteral("Clear Award Progress Displays"))) << "asked again";
    EXPECT_TRUE(recomputes.empty());

    // Inhibited while a command holds the lock: the caller's own command, so
    // the recompute runs inside it, unasked, and the lock stays held.
    tab.InhibitRecomputeQuery();
    logSession().lock().SetCommandInProgress(true);
    const size_t asked = dialogs.calls().size();
    tab.ReComputeCmd_Click();
    EXPECT_EQ(dialogs.calls().size(), asked);
    ASSERT_EQ(recomputes.size(), 1u);
    EXPECT_TRUE(logSession().lock().commandInProgress()) << "the caller's command goes on";
    // Not inhibited, the lock held: nothing at all.
    tab.ReComputeCmd_Click();
    // Released by the test before the next click, which must get as far as the question.
    logSession().lock().SetCommandInProgress(false);
    EXPECT_EQ(dialogs.calls().size(), asked);
    EXPECT_EQ(recomputes.size(), 1u);
    dialogs.answerMsgBox(vbNo);
    tab.ReComputeCmd_Click();
    // One box more than before the locked clicks: the inhibition was spent on the run inside the
    // caller's command.
    EXPECT_EQ(dialogs.calls().size(), asked + 1);

    // Inhibited and no log open: the question still comes back afterwards.
    tab.InhibitRecomputeQuery();
    // The click on a closed log opens no box but still uses up the inhibition; the click after
    // reopening brings the second extra question.
    CorvelModule::SetLogOpen(false);
    tab.ReComputeCmd_Click();
    CorvelModule::SetLogOpen(true);
    dialogs.answerMsgBox(vbNo);
    tab.ReComputeCmd_Click();
    EXPECT_EQ(dialogs.calls().size(), asked + 2);
    EXPECT_EQ(recomputes.size(), 1u);
}

// Code names its variant; the button's last key state stays the button's.
TEST_F(CheckProgressCommandsTest, CodeRecomputesInTheVariantItNames) {
    dialogs.answerMsgBox(vbNo);
    // Answered No, so nothing is recomputed, but the press has already stored Ctrl+Alt as the
    // button's key state.
    tab.ReComputeCmd.clickWithShift(6);
    tab.Recompute(0, false);
    tab.Recompute(4, false);
    // The first argument is read like a key state: 0 reports only, 4 (Alt) corrects, and neither
    // has Ctrl for the WPX prefixes.
    EXPECT_EQ(recomputes, (std::vector<std::pair<bool, bool>>{{false, false}, {false, true}}));

    // A caller running its own command recomputes inside it and keeps it.
    logSession().lock().SetCommandInProgress(true);
    tab.Recompute(0, false);
    EXPECT_EQ(recomputes.size(), 2u) << "another command's lock stops it";
    // The third argument lets the run go ahead under a lock the caller holds; left out, as above,
    // the held lock stops it.
    tab.Recompute(2, false, true);
    EXPECT_EQ(recomputes.size(), 3u);
    EXPECT_EQ(recomputes.back(), (std::pair{true, false}));
    EXPECT_TRUE(logSession().lock().commandInProgress()) << "the caller's command goes on";
    logSession().lock().SetCommandInProgress(false);

    // The button, clicked from the keyboard, repeats Ctrl+Alt.
    dialogs.answerMsgBox(vbYes);
    tab.ReComputeCmd.onClick();
    // Still the 6 of the earlier press: the calls with 0, 4 and 2 in between did not overwrite the
    // button's state.
    EXPECT_EQ(recomputes.back(), (std::pair{true, true}));

    // A script or the bulk modifier, once agreed: unasked, in the variant of
    // the button's last press (Alt alone corrects, no WPX).
    dialogs.answerMsgBox(vbNo);
    tab.ReComputeCmd.clickWithShift(4);
    const size_t asked = dialogs.calls().size();
    // Taken after the press answered No, so the one extra run below can come only from the call
    // that follows.
    const size_t runs = recomputes.size();
    tab.RecomputeInLastVariant();
    EXPECT_EQ(dialogs.calls().size(), asked);
    ASSERT_EQ(recomputes.size(), runs + 1);
    EXPECT_EQ(recomputes.back(), (std::pair{false, true}));
}

TEST_F(CheckProgressCommandsTest, AFailingRecomputeLeavesTheLockAndTheInhibitionClear) {
    throwInAction = true;
    // Skips the question, so the failure is reached without a box to answer.
    tab.InhibitRecomputeQuery();
    tab.ReComputeCmd_Click();
    EXPECT_EQ(recomputes.size(), 1u);
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelMain.RecomputeCmd_Click, theState = 26")))
        << errorLog().toStdString();
    throwInAction = false;
    dialogs.answerMsgBox(vbNo);
    tab.ReComputeCmd_Click();
    // Had the failure left the inhibition set, this click would have run unasked and the count
    // would be 2.
    EXPECT_EQ(recomputes.size(), 1u) << "the question asked again, answered No";
}

} // namespace
