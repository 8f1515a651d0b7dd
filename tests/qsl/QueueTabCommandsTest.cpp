// The QSL tab's queue commands: the destination's choice while the queue
// holds entries, the Add commands' checks, the queue grid's styles and tips.
#include "FillFixture.h"

#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/forms/RecordsetModel.h"

using namespace qsltest;

namespace {

// Adds the destination click and the tab's control arrays to the fill fixture. Setting an option's
// value to true stands for the click, so the option's own handler decides whether the change holds
// or is taken back.
class QueueTabCommands : public FillTest {
protected:
    // The operator's click on a "QSL via" option.
    void choose(int destination) { tab.QSLMode[destination].setValue(true); }
    // The destination test passes these three arrays to tab.build; the other tests in this fixture
    // use the tab without that call.
    platform::forms::ControlArray<platform::forms::Frame> logFrames;
    platform::forms::ControlArray<platform::forms::Label> qslKeys;
    platform::forms::ControlArray<platform::forms::Frame> onlineFrames;
};

// While the queue is frozen, paper and file destinations can replace one another, but a move to an
// online service is refused and the old option is ticked again. LotW refuses every move tried from
// it until the freeze is lifted.
TEST_F(QueueTabCommands, APopulatedQueueHoldsItsDestinationGroup) {
    tab.build(logFrames, qslKeys, onlineFrames);
    choose(0);
    addRows(db, {{{s("CALL"), s("W2XYZ")}, {s("ENABLED"), s("Y")}}});
    DXQSLModule::FreezeQSLMode(true);
    // The steps form a chain: each from is where the step before it ended. 0 goes to 5, 5 goes to
    // 6, and the three refused moves all stay at 6.
    const struct {
        int from;
        int to;
        bool allowed;
    } cases[] = {{0, 5, true}, {5, 6, true}, {6, 4, false}, {6, 3, false}, {6, 10, false}};
    for (const auto& c : cases) {
        // Stops the test when the chain is broken, since the later steps would then start from the
        // wrong destination.
        ASSERT_EQ(DXQSLModule::GetCurrentQSLMode(), c.from);
        // A refusal opens a message box, so its answer has to be waiting before the click. Allowed
        // moves get none.
        if (!c.allowed)
            dialogs.answerMsgBox(platform::vbOK);
        choose(c.to);
        EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), c.allowed ? c.to : c.from) << c.from << " -> " << c.to;
        // The click has already ticked the new option, so a refusal must also put the tick back,
        // not just keep the stored destination.
        EXPECT_TRUE(tab.QSLMode[DXQSLModule::GetCurrentQSLMode()].value());
    }
    // The last refused step was 6 to 10, hence QRZ as the target and the tab-delimited file as the
    // operation still to finish.
    EXPECT_EQ(dialogs.calls().back().text,
              s("Can't change QSL Via setting to 'QRZ' when the QSL Queue contains QSOs; either complete the "
                "'Tab-delimited file' QSLing operation, or clear the QSL Queue."));
    EXPECT_EQ(tab.PrintQSLQueueCmd.caption(), s("Save TDF file"));
    EXPECT_TRUE(tab.QSLTDFHeaderCheck.visible());
    // LoTW holds its entries against every other destination.
    DXQSLModule::FreezeQSLMode(false);
    choose(4);
    DXQSLModule::FreezeQSLMode(true);
    dialogs.answerMsgBox(platform::vbOK);
    // Destination 0 was open to change in the table above, yet it can't be reached from LotW while
    // the freeze holds.
    choose(0);
    EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), 4);
    EXPECT_FALSE(tab.GenerateNeededCmd.enabled());
    DXQSLModule::FreezeQSLMode(false);
    choose(5);
    EXPECT_EQ(tab.PrintQSLQueueCmd.caption(), s("Save ADIF file"));
    EXPECT_EQ(tab.PrintQSLQueueCmd.toolTipText(), s("click to save an ADIF record for each enabled QSO in the QSL queue"));
    EXPECT_FALSE(tab.QSLTDFHeaderCheck.visible());
}

// Follows the Add commands through their checks in order: a running command, the current QSO, the
// display filter, then the pass itself.
TEST_F(QueueTabCommands, TheAddCommandsCheckTheCurrentQSOAndOfferTheWholeLog) {
    struct InvalidQSO final : CurrentQSOLink {
        bool ValidFields(bool) override { return valid; }
        // Starts false so that the first click meets an invalid QSO; the test sets it to true
        // later to get past this check.
        bool valid = false;
    } qso;
    ScopedLink<CurrentQSOLink> scopedQSO(qso);
    dialogs.answerMsgBox(platform::vbOK);
    tab.GenerateAllCmd_Click();
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(s("The current QSO's invalid or missing essential items")));
    EXPECT_EQ(shellNotices().shownTab(), 0);
    // A filtered display is offered whole first; the pass then runs under the lock.
    qso.valid = true;
    LogDisplayLink display;
    ScopedLink<LogDisplayLink> scopedDisplay(display);
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    LogDisplayFilterLink filters;
    // A filter that isn't empty is what makes the command ask whether to use the whole log before
    // it adds anything.
    filters.displayFilter = s("Call = 'DL1ABC'");
    ScopedLink<LogDisplayFilterLink> scopedFilters(filters);
    // A session of its own gives the test a fresh lock, so the count below covers this test's
    // commands alone.
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
    struct {
        int locked = 0;
    } shell;
    // The signal fires for taking and for releasing the lock. Counting just the true values gives
    // one per locked pass.
    QObject::connect(&freshSession.lock(), &CommandLock::commandLockChanged, [&shell](bool inProgress) {
        if (inProgress)
            ++shell.locked;
    });
    // The answers are used in order: Yes clears the filter to offer the whole log, then OK closes
    // the message about the empty display.
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
    tab.GenerateRequestedCmd_Click();
    EXPECT_EQ(filters.filterClears, 1);
    EXPECT_EQ(shell.locked, 1);
    // The pass found nothing to add, and the lock must be released on that path too, or later
    // commands would do nothing.
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_EQ(dialogs.calls().back().text,
              s("The Log Page Display is empty, so there are no requested QSLs to add to the QSL Queue"));
    // Nothing at all while another command runs.
    logSession().lock().SetCommandInProgress(true);
    // Read after the lock was taken by hand, because that call raises the signal and the count as
    // well.
    const int lockedBefore = shell.locked;
    tab.GenerateNeededCmd_Click();
    EXPECT_EQ(shell.locked, lockedBefore);
}

// Checks the two colours of a queue row: the text colour marks a missing address, the background
// the station's memberships.
TEST_F(QueueTabCommands, RowsShowMembershipsAndMissingAddresses) {
    struct Colours final : LogDisplayLink {
        // Gives each pair of flags its own number: 100 for neither, 101 for LotW, 102 for AG and
        // 103 for both. The background then shows which flags were passed.
        long MembershipBackgroundColor(bool lotw, bool ag) override { return (lotw ? 1 : 0) + (ag ? 2 : 0) + 100; }
    } colours;
    ScopedLink<LogDisplayLink> scoped(colours);
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    // A1 has no address and goes direct, so it is marked. A2 has none either but goes by the
    // bureau. A4's address is just a space and a line break, which counts as missing. The
    // lower-case y of A2 still counts as a membership.
    addRows(db, {{{s("CALL"), s("A1")}, {s("LOTW_MEMBER"), s("Y")}, {s("EQSL_MEMBER"), s("A")}, {s("QSL_SENT_VIA"), s("D")}},
                 {{s("CALL"), s("A2")}, {s("LOTW_MEMBER"), s("y")}, {s("QSL_SENT_VIA"), s("B")}},
                 {{s("CALL"), s("A3")}, {s("ADDRESS"), s("Main St")}},
                 {{s("CALL"), s("A4")}, {s("ADDRESS"), s(" \r\n")}}});
    // Sorting by call puts A1 to A4 in rows 0 to 3, the numbers used with style below.
    DXQSLModule::SortQSL(s("CALL"));
    auto style = [this](int row) {
        // Both start at -1, which is no expected value, so a colour left unset would show up in
        // the text.
        long fore = -1, back = -1;
        tab.QSLGrid_FetchRowStyle(row, fore, back);
        return QString::number(fore) + QLatin1Char('/') + QString::number(back);
    };
    // 255 is red and 16777215 is white. Memberships don't affect the background until the option
    // below is turned on.
    EXPECT_EQ((QStringList{style(0), style(1), style(2), style(3)}),
              (QStringList{s("255/16777215"), s("0/16777215"), s("0/16777215"), s("255/16777215")}));
    Options::SetDisplayLotWeQSLStatus(true);
    EXPECT_EQ((QStringList{style(0), style(1), style(2)}), (QStringList{s("255/103"), s("0/101"), s("0/100")}));
    // For the online services an address is not needed.
    Link<QSLTabLink>::current().qslMode = 3;
    // A1 lacks an address as before but loses its red text, while its membership background stays
    // at 103.
    EXPECT_EQ(style(0), s("0/103"));
}

TEST_F(QueueTabCommands, TipsExplainTheGridWhileExplanationsAreShown) {
    addRows(db, {{{s("CALL"), s("A1")}}});
    DXQSLModule::SortQSL(s("CALL"));
    const int call = tab.QSLGrid.model()->columnOf(s("CALL"));
    // With explanations turned off, even a valid cell gives an empty tip.
    EXPECT_EQ(tab.QSLGrid_FetchCellTips(0, call), QString());
    Options::SetTooltipsCheckbox(true);
    const QString entry = s("QSL queue: double-click for QSL Editor, ALT-double-click to also invoke Quindle lookup; "
                            "CTRL-double-click to display QSO");
    EXPECT_EQ(tab.QSLGrid_FetchCellTips(0, call), entry);
    // A row past the end and column -1 still get the general tip; -2 as row or column gets none.
    // Row -1 is the heading, whose tip names the column by its caption and the direction of the
    // next sort.
    EXPECT_EQ(tab.QSLGrid_FetchCellTips(5, -1), entry);
    EXPECT_EQ(tab.QSLGrid_FetchCellTips(0, -2), QString());
    EXPECT_EQ(tab.QSLGrid_FetchCellTips(-2, call), QString());
    EXPECT_EQ(tab.QSLGrid_FetchCellTips(-1, call), s("double-click to sort Call in ascending order"));
}

TEST_F(QueueTabCommands, TheQueueCommandsAndOptionsExplainThemselves) {
    // The texts are compared exactly, including the space that ends the enable and clear tips. The
    // entries refer to the live controls, so nothing is copied.
    const struct {
        const platform::forms::Control& control;
        const char* tip;
    } cases[] = {
        {tab.GenerateAllCmd, "add to the QSL queue all QSOs in the Log Page Display"},
        {tab.StopAddCmd, "immediately stop searching for QSOs to add to the QSL queue"},
        {tab.EnableAllCmd, "enable all entries in the QSL queue "},
        {tab.ClearQSLDatabaseCmd, "clear all entries in the QSL queue "},
        {tab.IncludeViaCheck[0], "when checked, QSLs whose SENT_VIA items are set to 'B' will be generated"},
        {tab.IncludeViaCheck[3], "when checked, QSLs whose SENT_VIA items are set to 'R' will be generated"},
        {tab.QSLTDFHeaderCheck,
         "when checked, include a header record in the generated tab-delimited file that shows the name of each field"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.control.toolTipText(), s(c.tip));
    // The other two Add commands say what they add.
    EXPECT_TRUE(tab.GenerateNeededCmd.toolTipText().contains(s("Add Needed panel")));
    EXPECT_TRUE(tab.GenerateRequestedCmd.toolTipText().contains(s("QSL sent status")));
}

} // namespace
