// The DXCC Credits window's Link, Unlink and Create QSO commands, the grade
// of a link, the filter controls and "All", the window's two stored options,
// and the two progress windows of credit and confirmation updates.
#include "../ProgressLog.h"
#include "CreditWindowDoubles.h"

#include "awards/credits/AwardCreditUpdateProgress.h"
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/LotWUpdateForm.h"
#include "awards/credits/DXCCCreditLinking.h"
#include "awards/credits/DXCCCreditModule.h"
#include "awards/credits/DXCCCreditUI.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/Error.h"
#include "support/DialogScript.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace DXCCCreditModule;

using lcItemBoxes = creditstest::ItemBoxes;
using lcCurrentQSO = creditstest::CurrentQSO;

// Counts how often the credit filter is applied: each application disables
// the filter controls while it rebuilds the list.
struct lcFilterCounter : QObject {
    // Goes up once per switch to disabled. The tests put it back to 0 when they want to leave out
    // filtering caused by their own setup.
    int applied = 0;
    // Returns false in both cases, so the watched control still gets its event and the counter
    // changes nothing in the window.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends EnabledChange after the state has changed, so isEnabled() already gives the new
        // state. The check counts the disabling and skips the enabling that ends the same
        // application; without it one application would count as two. The cast relies on the
        // filter being installed on widgets only.
        if (event->type() == QEvent::EnabledChange && !static_cast<QWidget*>(watched)->isEnabled())
            ++applied;
        return false;
    }
};

class LinkCommandsCreditTest : public ::testing::Test {
protected:
    // Builds from the bottom up: log file, mode table, credit table and rows, then the window's
    // lists, and only then InitializeDXCCCredit on the same path. The rows are written and their
    // recordset closed before the module starts to work with the log.
    void SetUp() override {
        path = dir.path() + QStringLiteral("/links.mdb");
        db = testsupport::makeProgressLog(path, {{"245", "EI"}, {"339", "JA"}});
        testsupport::loadGeneratedModes();
        CorvelModule::CreateDXCCCreditTable(db);
        // Call, Prefix, CountryCode, Date, Band, Freq, Mode, ARRLQSONumber.
        const char* credits[][8] = {
            {"O'BRIEN", "EI", "245", "2020-06-01", "40M", "7", "PHONE", "456C"},
            {"JA1XYZ", "JA", "339", "2021-11-20 10:00:00", "15M", "21.074", "DATA", "789L"},
            {"EI9NUM", "EI", "245", "2020-06-01", "40M", "7", "CW", ""},
        };
        // Fields are set by position, so the columns of the array above must stay in the table's
        // field order, 0 to 7.
        dao::Recordset rs = db.openRecordset(QStringLiteral("DXCCCredit"));
        for (const auto& c : credits) {
            rs.addNew();
            for (int i = 0; i < 8; ++i)
                rs.setValue(i, QString::fromLatin1(c[i]));
            // Fields 8 to 12 start out empty, apart from DupField, which gets "N". All three
            // credits therefore count as non-duplicates for the duplicate filter boxes.
            for (int i = 8; i < 13; ++i)
                rs.setValue(i, i == DupField ? QStringLiteral("N") : QString());
            // 0 is the unlinked status. The tests read it back as the text "0" and take any other
            // value as linked.
            rs.setValue(LinkStatusField, 0);
            rs.update();
        }
        rs.close();
        // The callback captures this fixture and reads its boxes at the time of the call, so text
        // that a test sets later is seen. TearDown has to take it out again before the fixture
        // goes.
        SetCurrentQSOItemSource([this](int item) { return boxes.boxes[item].text(); });
        // Starts from an unmodified QSO, so that a test can tell whether a refused link left the
        // modified mark behind.
        CorvelModule::SetModified(false, QStringLiteral("test"));
        DXCCCreditUI& ui = dxccCreditUI();
        ui.ClearSelectedQSO();
        const struct {
            platform::forms::ComboBox& combo;
            QStringList entries;
        } combos[] = {
            {ui.DXCCCreditPrefixFilterCombo, {"ANY", "EI", "JA"}},
            {ui.DXCCCreditBandFilterCombo, {"ANY", "40M", "15M"}},
            {ui.DXCCCreditModeFilterCombo, {"MIXED", "PHONE", "CW", "DATA", "SATELLITE"}},
        };
        // The combos keep their entries from one test to the next, so they are cleared first;
        // otherwise the lists would grow and hold duplicates.
        for (const auto& c : combos) {
            c.combo.clear();
            for (const QString& entry : c.entries)
                c.combo.addItem(entry);
        }
        CorvelModule::InitializeDXCCCredit(path);
        // A test that stopped halfway through a link could have left this flag up, and the tests
        // check that it is down after each command.
        ui.LinkOperationInProgress = false;
        ui.ResolveAmbiguousCheck.setValue(0);
        ui.show();
    }
    // Undoes SetUp roughly in reverse: the window is hidden before its recordset is closed, and
    // the recordset is closed before the log beneath it.
    void TearDown() override {
        DXCCCreditUI& ui = dxccCreditUI();
        ui.hide();
        ui.ResolveAmbiguousCheck.setValue(0);
        CorvelModule::SetModified(false, QStringLiteral("test"));
        // Removes the callback that points into this fixture; left in place, it would read boxes
        // that no longer exist.
        SetCurrentQSOItemSource({});
        CorvelModule::CloseDXCCCreditRecordset();
        testsupport::closeProgressLog();
    }
    static void goToCredit(const char* number) { creditstest::goToCredit(number); }
    void selectQSO(std::initializer_list<std::pair<int, const char*>> items) { creditstest::selectQSO(boxes, items); }
    QString item(int i) { return boxes.boxes[i].text(); }
    // Reads the credit's field through the database rather than from the window, so a check on it
    // proves that the value was really written.
    QString stored(const char* number, int field) { return creditstest::storedCredit(db, number, field); }
    // Counts the rows of the recordset behind the list, that is, the credits that pass the current
    // filter.
    int shownCredits() { return dxccCreditUI().DXCCCreditPosition.recordset().recordCount(); }
    // Returns the whole log, which may hold entries from earlier steps. A test that wants only its
    // own entries has to remember the size beforehand and look past it.
    QString errorLog() const { return QString::fromUtf8(testsupport::readFile(Common::ErrorLogPathname())); }

    // The order of these members matters. C++ destroys them in reverse, so each scoped link ends
    // before the object it points to, and the temporary folder goes after everything declared
    // below it.
    testsupport::TempDir dir;
    QString path;
    dao::Database db;
    LogSession session;
    ScopedLogSession sessionLink{session};
    lcItemBoxes boxes;
    ScopedLink<ItemBoxesLink> boxesLink{boxes};
    // Works on the same boxes as the fixture, so what a command writes to the current QSO can be
    // read back through item().
    lcCurrentQSO current{boxes};
    ScopedLink<CurrentQSOLink> currentLink{current};
    ShellLink shell;
    ScopedLink<ShellLink> shellLink{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
};

// Calls LinkGrade directly, without touching the window or the table. A credit date without a time
// matches any time of that day: 23:00 on 2011-11-11 is exact, midnight of the 12th is not. With a
// time it must match to the second, so 30 seconds make a minor discrepancy. Outer blanks are
// ignored but letter case counts, so "w1aw" is minor and band "20m" is major.
TEST_F(LinkCommandsCreditTest, TheGradeComparesExactlyAndAMajorDiscrepancyOutranksAMinorOne) {
    // The first four texts are the credit's side, the next four the QSO's. The K1ABC row differs
    // in call, which alone is minor, and in band, which is major, and so shows that the worse
    // grade wins. The last two rows show that a SATELLITE credit takes FM and CW alike.
    const struct {
        const char *creditCall, *creditDate, *creditBand, *creditMode;
        const char *call, *begin, *band, *mode;
        int grade;
    } cases[] = {
        // The generated mode table counts PCW for CW, USB for phone and FT8
        // for data.
        {"W1AW", "2011-11-11", "20M", "CW", "W1AW", "2011-11-11 23:00:00", "20M", "PCW", ExactLink},
        {" W1AW ", " 2011-11-11 ", " 20M ", " CW ", "W1AW", "2011-11-11 23:00:00", "20M", "PCW", ExactLink},
        {"W1AW", "2011-11-11 10:00:00", "20M", "CW", "W1AW", "2011-11-11 10:00:30", "20M", "PCW", MinorDiscrepancy},
        {"W1AW", "2011-11-11 10:00:00", "20M", "CW", "W1AW", "2011-11-11 10:00:00", "20M", "PCW", ExactLink},
        {"W1AW", "2011-11-11", "20M", "CW", "W1AW", "2011-11-12 00:00:00", "20M", "PCW", MinorDiscrepancy},
        {"W1AW", "2011-11-11", "20M", "CW", "w1aw", "2011-11-11 23:00:00", "20M", "PCW", MinorDiscrepancy},
        {"W1AW", "2011-11-11", "20M", "CW", "K1ABC", "2011-11-11 23:00:00", "40M", "PCW", MajorDiscrepancy},
        {"W1AW", "2011-11-11", "20M", "CW", "W1AW", "2011-11-11 23:00:00", "20m", "PCW", MajorDiscrepancy},
        {"W1AW", "2011-11-11", "20M", "PHONE", "W1AW", "2011-11-11 23:00:00", "20M", "USB", ExactLink},
        {"W1AW", "2011-11-11", "20M", "PHONE", "W1AW", "2011-11-11 23:00:00", "20M", "CW", MajorDiscrepancy},
        {"W1AW", "2011-11-11", "20M", "DATA", "W1AW", "2011-11-11 23:00:00", "20M", "FT8", ExactLink},
        {"W1AW", "2011-11-11", "20M", "DATA", "W1AW", "2011-11-11 23:00:00", "20M", "SSB", MajorDiscrepancy},
        {"W1AW", "2011-11-11", "2M", "SATELLITE", "W1AW", "2011-11-11 23:00:00", "2M", "FM", ExactLink},
        {"W1AW", "2011-11-11", "2M", "SATELLITE", "w1aw", "2011-11-11 23:00:00", "2M", "CW", MinorDiscrepancy},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the others; the streamed texts
    // identify the row that failed.
    for (const auto& c : cases)
        EXPECT_EQ(DXCCCreditUI::LinkGrade(QString::fromLatin1(c.creditCall), QString::fromLatin1(c.creditDate),
                                          QString::fromLatin1(c.creditBand), QString::fromLatin1(c.creditMode),
                                          QString::fromLatin1(c.call), QString::fromLatin1(c.begin),
                                          QString::fromLatin1(c.band), QString::fromLatin1(c.mode)),
                  c.grade)
            << c.creditCall << " " << c.creditDate << " " << c.creditMode << " / " << c.call << " " << c.begin << " "
            << c.band << " " << c.mode;
}

// Links the same QSO again and again with different confirmation letters. The confirmation that
// earned the credit goes from "Y" to "V", and a Club Log letter "Y" then becomes "M", while "N" or
// an empty one stays. In the first row the card is already "V", so nothing changes and Club Log
// keeps its "Y".
TEST_F(LinkCommandsCreditTest, LinkVerifiesTheConfirmationTheCreditEarnedAndAlwaysStoresItsNumber) {
    // With card and LotW both "Y", credit 456C needs a decision: Yes verifies the card, No the
    // LotW confirmation, and a ticked resolve box picks the card without asking. Credit 789L goes
    // to LotW unasked even with the box clear.
    DXCCCreditUI& ui = dxccCreditUI();
    // ask: the answer to the ambiguous case (0: no question expected).
    const struct {
        const char *credit, *card, *lotw, *clubLog;
        bool resolve;
        int ask;
        const char *cardAfter, *lotwAfter, *clubLogAfter;
    } cases[] = {
        {"456C", "V", "", "Y", false, 0, "V", "", "Y"},
        {"456C", "Y", "", "Y", false, 0, "V", "", "M"},
        {"456C", "Y", "", "N", false, 0, "V", "", "N"},
        {"456C", "", "Y", "Y", false, 0, "", "V", "M"},
        {"456C", "Y", "Y", "", false, platform::vbYes, "V", "Y", ""},
        {"456C", "Y", "Y", "Y", false, platform::vbNo, "Y", "V", "M"},
        {"456C", "Y", "Y", "", true, 0, "V", "Y", ""},
        {"789L", "Y", "Y", "", false, 0, "Y", "V", ""},
    };
    for (const auto& c : cases) {
        const QString label = QStringLiteral("%1 card %2 lotw %3").arg(c.credit, c.card, c.lotw);
        ui.ResolveAmbiguousCheck.setValue(c.resolve ? 1 : 0);
        goToCredit(c.credit);
        // The panel's letters are refreshed from the current QSO first.
        selectQSO({{Item::Call, "O'BRIEN"}, {Item::QSO_Begin, "2020-06-01 10:00:00"}, {Item::Band, "40M"},
                   {Item::Mode, "USB"}, {Item::DXCCID, "245"}, {Item::APP_Varnoke_ClubLog, c.clubLog}});
        // These two letters go into the boxes after the QSO has been selected, so Link gets them
        // right only if it reads the current QSO afresh.
        boxes.boxes[Item::QSL_Rcvd].setText(QString::fromLatin1(c.card));
        boxes.boxes[Item::APP_Varnoke_LotW_QSL_RCVD].setText(QString::fromLatin1(c.lotw));
        testsupport::DialogScript dialogs;
        // An answer is queued only where a question is expected, and the count below catches a
        // question too many as well as one that is missing.
        if (c.ask)
            dialogs.answerMsgBox(c.ask);
        ui.LinkCmd_Click();
        // ASSERT, because the lines below read the first recorded call and need it to exist.
        ASSERT_EQ(dialogs.calls().size(), c.ask ? 1u : 0u) << label.toStdString();
        if (c.ask) {
            EXPECT_TRUE(dialogs.calls()[0].text.startsWith(
                QStringLiteral("Varnoke can't tell whether DXCC award credit was granted to a hardcopy QSL card")));
            EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Varnoke DXCC Credits"));
        }
        EXPECT_EQ(item(Item::QSL_Rcvd), QString::fromLatin1(c.cardAfter)) << label.toStdString();
        EXPECT_EQ(item(Item::APP_Varnoke_LotW_QSL_RCVD), QString::fromLatin1(c.lotwAfter)) << label.toStdString();
        EXPECT_EQ(item(Item::APP_Varnoke_ClubLog), QString::fromLatin1(c.clubLogAfter)) << label.toStdString();
        // The double records the credit number at each save, so this shows that the number was in
        // the QSO by the time it was saved, even in the row where no letter changed.
        EXPECT_EQ(current.saved.back(), QString::fromLatin1(c.credit)) << label.toStdString();
        // The link flag has to be up during the save and down again once the command returns.
        EXPECT_EQ(current.flagAtSave.back(), true);
        EXPECT_FALSE(ui.LinkOperationInProgress);
        // Only "not 0" is checked, because the grade depends on the row: 789L is a credit for
        // JA1XYZ on 15M and is linked here to O'BRIEN on 40M.
        EXPECT_NE(stored(c.credit, LinkStatusField), QStringLiteral("0")) << label.toStdString();
        EXPECT_EQ(stored(c.credit, LoggedCallsignField), QStringLiteral("O'BRIEN"));
        EXPECT_EQ(stored(c.credit, LoggedDateTimeField), QStringLiteral("2020-06-01 10:00:00"));
        EXPECT_EQ(stored(c.credit, LoggedBandField), QStringLiteral("40M"));
        EXPECT_EQ(stored(c.credit, LoggedModeField), QStringLiteral("USB"));
        // Frees both sides for the next row, since most rows use credit 456C again. The letters
        // stay as Link left them, but the next row sets its own.
        ui.UnlinkCmd_Click();
    }
    // The grade of the card credit's link: the same call, day, band and a
    // phone mode.
    goToCredit("456C");
    selectQSO({{Item::Call, "O'BRIEN"}, {Item::QSO_Begin, "2020-06-01 10:00:00"}, {Item::Band, "40M"},
               {Item::Mode, "USB"}, {Item::QSL_Rcvd, "Y"}});
    ui.LinkCmd_Click();
    EXPECT_EQ(stored("456C", LinkStatusField), QStringLiteral("1"));
    // Unlink takes the number from the QSO and the snapshot from the credit,
    // and leaves the letters.
    ui.UnlinkCmd_Click();
    EXPECT_EQ(current.saved.back(), QString());
    EXPECT_EQ(item(Item::QSL_Rcvd), QStringLiteral("V"));
    for (int field : {LinkStatusField, LoggedCallsignField, LoggedDateTimeField, LoggedBandField, LoggedModeField})
        EXPECT_EQ(stored("456C", field), field == LinkStatusField ? QStringLiteral("0") : QString()) << field;
    EXPECT_FALSE(ui.LinkOperationInProgress);
}

// Goes through the ways a link can come to nothing, one block each, and ends with a refused
// Unlink. The blocks share one current QSO double, so its list of saves grows from block to block.
TEST_F(LinkCommandsCreditTest, ACancelledQuestionARefusedSaveOrACreditWithoutNumberLinkNothing) {
    DXCCCreditUI& ui = dxccCreditUI();
    // Looks at both sides of the link. The letters must read "Y" again and the credit number must
    // be empty, so whatever Link wrote into the QSO before a refused save has to be taken back.
    const auto unchanged = [&](const char* credit, const char* what) {
        EXPECT_EQ(stored(credit, LinkStatusField), QStringLiteral("0")) << what;
        EXPECT_EQ(stored(credit, LoggedCallsignField), QString()) << what;
        EXPECT_EQ(item(Item::QSL_Rcvd), QStringLiteral("Y")) << what;
        EXPECT_EQ(item(Item::APP_Varnoke_LotW_QSL_RCVD), QStringLiteral("Y")) << what;
        EXPECT_EQ(item(Item::APP_Varnoke_ClubLog), QStringLiteral("Y")) << what;
        EXPECT_EQ(item(Item::APP_Varnoke_DXCCCreditNumber), QString()) << what;
        EXPECT_FALSE(ui.LinkOperationInProgress) << what;
    };
    // Both confirmations are "Y", so linking 456C raises the ambiguity question while 789L is
    // settled without one.
    const auto pick = [&](const char* credit) {
        goToCredit(credit);
        selectQSO({{Item::Call, "O'BRIEN"}, {Item::Band, "40M"}, {Item::Mode, "USB"}, {Item::QSL_Rcvd, "Y"},
                   {Item::APP_Varnoke_LotW_QSL_RCVD, "Y"}, {Item::APP_Varnoke_ClubLog, "Y"}});
    };
    {
        pick("456C");
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbCancel);
        ui.LinkCmd_Click();
        EXPECT_EQ(dialogs.calls().size(), 1u);
        // The double is new for each test, so an empty list means that the cancelled link never
        // reached a save.
        EXPECT_TRUE(current.flagAtSave.empty()) << "nothing saved";
        unchanged("456C", "cancelled");
    }
    {
        pick("456C");
        current.refuseSave = true;
        testsupport::DialogScript dialogs;
        // Answering Yes takes the command past the question, so that the refusal comes from the
        // save and not from the dialog.
        dialogs.answerMsgBox(platform::vbYes);
        ui.LinkCmd_Click();
        unchanged("456C", "save refused");
        EXPECT_FALSE(CorvelModule::GetModified()) << "the QSO's mark given back too";
        current.refuseSave = false;
    }
    {
        // Selects the EI9NUM credit, whose number is empty. Without a number there is nothing to
        // store in the QSO, so Link stops before saving and leaves an entry in the error log.
        pick("");
        ui.LinkCmd_Click();
        EXPECT_EQ(current.flagAtSave.size(), 1u) << "only the refused save";
        unchanged("", "no number");
        EXPECT_TRUE(errorLog().contains(QStringLiteral("DXCCCreditUI.LinkCmd_Click")));
    }
    // A failing save is reported and leaves the flag down.
    {
        // Uses 789L so that no question comes up before the save fails.
        pick("789L");
        current.failSave = true;
        ui.LinkCmd_Click();
        current.failSave = false;
        EXPECT_FALSE(ui.LinkOperationInProgress);
        EXPECT_EQ(stored("789L", LinkStatusField), QStringLiteral("0"));
    }
    // A refused Unlink keeps both sides linked.
    pick("789L");
    ui.LinkCmd_Click();
    ASSERT_EQ(stored("789L", LinkStatusField), QStringLiteral("3")) << "another call and band";
    // Set only after the link has gone through, so the refusal hits Unlink alone. Unlink must then
    // keep the number in the QSO and the status on the credit; clearing just one of them would
    // leave a half link.
    current.refuseSave = true;
    ui.UnlinkCmd_Click();
    EXPECT_EQ(item(Item::APP_Varnoke_DXCCCreditNumber), QStringLiteral("789L"));
    EXPECT_EQ(stored("789L", LinkStatusField), QStringLiteral("3"));
    EXPECT_FALSE(ui.LinkOperationInProgress);
}

// A link changes the credit's status, and the status is itself a filter criterion. The list
// therefore needs filtering again only when some status is switched off; otherwise Link and Unlink
// should leave it alone.
TEST_F(LinkCommandsCreditTest, ALinkFilteredOutByItsStatusLeavesTheList) {
    DXCCCreditUI& ui = dxccCreditUI();
    // With every link status listed, Link and Unlink filter nothing again.
    lcFilterCounter counter;
    // One control is enough to watch, since an application disables the filter controls together.
    ui.DXCCCreditPrefixFilterCombo.widget()->installEventFilter(&counter);
    goToCredit("789L");
    selectQSO({{Item::Call, "JA1XYZ"}, {Item::QSO_Begin, "2021-11-20 10:00:00"}, {Item::Band, "15M"},
               {Item::Mode, "FT8"}, {Item::APP_Varnoke_LotW_QSL_RCVD, "Y"}});
    ui.LinkCmd_Click();
    EXPECT_EQ(stored("789L", LinkStatusField), QStringLiteral("1"));
    ui.UnlinkCmd_Click();
    EXPECT_TRUE(current.flagAtSave.back()) << "Unlink saves under the flag";
    EXPECT_EQ(stored("789L", LinkStatusField), QStringLiteral("0"));
    // Covers both commands above: neither the change from 0 to 1 nor the one back to 0 may rebuild
    // the list.
    EXPECT_EQ(counter.applied, 0);
    // The combo lives on after this test while the counter is local to it.
    ui.DXCCCreditPrefixFilterCombo.widget()->removeEventFilter(&counter);
    // Only unlinked credits listed.
    for (int i = 1; i < 4; ++i)
        ui.DXCCCreditLinkFilterCheck[i].setValue(0);
    // Unticking statuses 1 to 3 hides nothing yet, because all three credits have status 0. The
    // drop to 2 below is thus due to the link alone.
    ASSERT_EQ(shownCredits(), 3);
    goToCredit("456C");
    selectQSO({{Item::Call, "O'BRIEN"}, {Item::QSO_Begin, "2020-06-01 10:00:00"}, {Item::Band, "40M"},
               {Item::Mode, "USB"}, {Item::QSL_Rcvd, "Y"}});
    ui.LinkCmd_Click();
    EXPECT_EQ(shownCredits(), 2);
    EXPECT_EQ(stored("456C", LinkStatusField), QStringLiteral("1"));
}

// Checks the two refusals first, then a creation that goes ahead. A refusal must create nothing
// and leave the credit unlinked.
TEST_F(LinkCommandsCreditTest, CreateQSOAsksForAValidCurrentQSOAndAnOpenLog) {
    DXCCCreditUI& ui = dxccCreditUI();
    goToCredit("456C");
    // Each row breaks just one of the two conditions, so the message shown can only come from that
    // one.
    const struct {
        bool logOpen, valid;
        const char* message;
    } refusals[] = {
        {false, true, "No log is open"},
        {true, false, "The current QSO must be corrected and saved before a Credit-only QSO can be created"},
    };
    for (const auto& r : refusals) {
        CorvelModule::SetLogOpen(r.logOpen);
        current.valid = r.valid;
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        ui.CreateQSOCmd_Click();
        ASSERT_EQ(dialogs.calls().size(), 1u) << r.message;
        EXPECT_EQ(dialogs.calls()[0].text, QString::fromLatin1(r.message));
        EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Varnoke Create Credit-only QSOs"));
        EXPECT_EQ(current.creations, 0);
        EXPECT_FALSE(current.lastSeriousOnly);
        EXPECT_EQ(stored("456C", LinkStatusField), QStringLiteral("0"));
    }
    // Puts both conditions right again, as the last row left the current QSO invalid.
    CorvelModule::SetLogOpen(true);
    current.valid = true;
    // Unsaved changes of a valid QSO do not stop it: the credit-only QSO is
    // begun under the link flag.
    CorvelModule::SetModified(true, QStringLiteral("test"));
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    ui.CreateQSOCmd_Click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    // A dialog still appears on the successful path. The check only rules out the refusal text,
    // and the creation count below proves that the command went on.
    EXPECT_NE(dialogs.calls()[0].text,
              QStringLiteral("The current QSO must be corrected and saved before a Credit-only QSO can be created"));
    EXPECT_EQ(current.creations, 1);
    ASSERT_EQ(current.flagAtSave.size(), 1u);
    EXPECT_TRUE(current.flagAtSave[0]);
    EXPECT_FALSE(ui.LinkOperationInProgress);
}

// Drives the key handlers directly. They take the key by reference, so a handler changes a
// character by rewriting it and swallows it by setting it to 0.
TEST_F(LinkCommandsCreditTest, TheCallsignBoxesTypeCapitalsAndFilterOnEnterWithTheTextBound) {
    DXCCCreditUI& ui = dxccCreditUI();
    // Digits and the slash pass unchanged, and so does a letter that is already a capital. The
    // last two pairs show that capitals work outside ASCII too: ä (0xE4) becomes Ä (0xC4).
    const struct {
        int typed, shown;
    } keys[] = {{'k', 'K'}, {'K', 'K'}, {'1', '1'}, {'/', '/'}, {0xE4, 0xC4}, {0x0161, 0x0160}};
    for (platform::forms::TextBox* box : {&ui.DXCCCreditCallsignFilter, &ui.DXCCCreditLoggedCallsignFilter})
        for (const auto& k : keys) {
            int key = k.typed;
            box->onKeyPress(key);
            EXPECT_EQ(key, k.shown) << k.typed;
        }
    // Typing alone does not filter; Enter does, and is swallowed. A quote in
    // the text is a value, not part of the expression.
    ui.DXCCCreditCallsignFilter.setText(QStringLiteral("O'BRIEN"));
    EXPECT_EQ(shownCredits(), 3);
    int key = 13;
    ui.DXCCCreditCallsignFilter.onKeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(shownCredits(), 1);
    EXPECT_EQ(ui.DXCCCreditPosition.recordset().value(QStringLiteral("Call")).toString(), QStringLiteral("O'BRIEN"));
    // A text typed without Enter takes effect with the next control used.
    ui.DXCCCreditCallsignFilter.setText(QStringLiteral("JA1XYZ"));
    // Still the one O'BRIEN row from the filter before. The count stays 1 after the next step as
    // well, so only the Call value below shows that the new text took effect.
    EXPECT_EQ(shownCredits(), 1);
    // Any filter control would do. Unticking this box does not hide JA1XYZ, whose duplicate field
    // is "N".
    ui.DXCCCreditDupFilterCheck[1].setValue(0);
    EXPECT_EQ(shownCredits(), 1);
    EXPECT_EQ(ui.DXCCCreditPosition.recordset().value(QStringLiteral("Call")).toString(), QStringLiteral("JA1XYZ"));
    // No credit is linked, so no logged callsign can match and the list empties. The quote also
    // checks that this second box treats its text as a value.
    ui.DXCCCreditLoggedCallsignFilter.setText(QStringLiteral("X'"));
    key = 13;
    ui.DXCCCreditLoggedCallsignFilter.onKeyPress(key);
    EXPECT_EQ(shownCredits(), 0);
}

// Resetting seven or so controls one after another could filter once for each change. The counter
// proves that All does it in a single application, and does it even when there is nothing to
// reset.
TEST_F(LinkCommandsCreditTest, AllResetsEveryControlAndFiltersOnce) {
    DXCCCreditUI& ui = dxccCreditUI();
    lcFilterCounter counter;
    ui.DXCCCreditPrefixFilterCombo.widget()->installEventFilter(&counter);
    // Chooses an entry by its text, as the operator would, instead of by a position that depends
    // on how the list was filled.
    const auto selectEntry = [](platform::forms::ComboBox& combo, const char* text) {
        for (int i = 0; i < combo.listCount(); ++i)
            if (combo.list(i) == QLatin1String(text))
                combo.setListIndex(i);
    };
    // Already reset: nothing changes, one application.
    ui.ClearDXCCCreditFilterCmd_Click();
    EXPECT_EQ(counter.applied, 1);
    // Every control changed: still one application.
    selectEntry(ui.DXCCCreditBandFilterCombo, "40M");
    selectEntry(ui.DXCCCreditModeFilterCombo, "PHONE");
    ui.DXCCCreditCallsignFilter.setText(QStringLiteral("O'BRIEN"));
    ui.DXCCCreditLoggedCallsignFilter.setText(QStringLiteral("K1ABC"));
    ui.DXCCCreditDupFilterCheck[0].setValue(0);
    ui.DXCCCreditLinkFilterCheck[2].setValue(0);
    // Makes sure the changed controls really hide everything, so that the three credits after All
    // are a result of the reset.
    ASSERT_EQ(shownCredits(), 0);
    // The changes above filtered the list themselves; they must not count towards All.
    counter.applied = 0;
    ui.ClearDXCCCreditFilterCmd_Click();
    EXPECT_EQ(counter.applied, 1);
    EXPECT_EQ(shownCredits(), 3);
    EXPECT_EQ(ui.DXCCCreditPrefixFilterCombo.text(), QStringLiteral("ANY"));
    EXPECT_EQ(ui.DXCCCreditBandFilterCombo.text(), QStringLiteral("ANY"));
    EXPECT_EQ(ui.DXCCCreditModeFilterCombo.text(), QStringLiteral("MIXED"));
    EXPECT_EQ(ui.DXCCCreditCallsignFilter.text(), QString());
    EXPECT_EQ(ui.DXCCCreditLoggedCallsignFilter.text(), QString());
    EXPECT_EQ(ui.DXCCCreditDupFilterCheck[0].value(), 1);
    EXPECT_EQ(ui.DXCCCreditLinkFilterCheck[2].value(), 1);
    EXPECT_FALSE(CorvelModule::GetSuppressDXCCCreditFilter());
    EXPECT_TRUE(ui.CreditFilterFrame.caption().startsWith(QStringLiteral("DXCC Credit Filter: All")));
    ui.DXCCCreditPrefixFilterCombo.widget()->removeEventFilter(&counter);
}

// Writes the two options to the settings, loads them with InitializeSettings and compares boxes,
// getters and error log. Values 0, 1 and 2 are accepted, and "x" acts as 0 without a report. With
// "5" first, loading stops there and the second option is never applied; with "-1" second, the
// first has already taken effect.
TEST_F(LinkCommandsCreditTest, TheStoredOptionsTickTheirBoxesAndAnotherNumberIsReported) {
    DXCCCreditUI& ui = dxccCreditUI();
    const struct {
        const char *autoSelect, *resolve;
        int autoBox, resolveBox;
        bool reported;
    } cases[] = {
        {"0", "0", 0, 0, false},
        {"1", "0", 1, 0, false},
        {"0", "1", 0, 1, false},
        // A box takes 2 (greyed, not ticked) too.
        {"2", "1", 2, 1, false},
        // A number no box takes is reported; the option after it is not
        // applied and stays unticked.
        {"5", "1", 0, 0, true},
        {"1", "-1", 1, 0, true},
        {"x", "1", 0, 1, false},
    };
    for (const auto& c : cases) {
        // (A click on a box stores its value.)
        ui.AutoQSOSelectCheck.setValue(0);
        ui.ResolveAmbiguousCheck.setValue(0);
        // Has to come after the boxes are cleared, because a change to a box stores its own value
        // and would overwrite the settings written here.
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                            QStringLiteral("DXCCCreditAutoSelect"), QString::fromLatin1(c.autoSelect));
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                            QStringLiteral("DXCCCreditResolveAmbiguous"), QString::fromLatin1(c.resolve));
        // Marks the end of the log so that mid() below sees only what this row adds; otherwise the
        // report of an earlier row would count for later ones.
        const qsizetype logged = errorLog().size();
        InitializeSettings();
        EXPECT_EQ(ui.AutoQSOSelectCheck.value(), c.autoBox) << c.autoSelect;
        EXPECT_EQ(ui.ResolveAmbiguousCheck.value(), c.resolveBox) << c.autoSelect << " " << c.resolve;
        EXPECT_EQ(GetAutoSelect(), c.autoBox);
        EXPECT_EQ(GetResolveAmbiguous(), c.resolveBox);
        EXPECT_EQ(errorLog().mid(logged).contains(
                      QStringLiteral("program error 380 in module DXCCCreditModule.InitializeSettings: ")),
                  c.reported)
            << c.autoSelect << " " << c.resolve;
        // Only a ticked box resolves an ambiguous confirmation.
        EXPECT_EQ(CorvelModule::ResolveAmbiguousConfirmations(), c.resolveBox == 1);
    }
    // Leaves both boxes clear for the tests that follow, as a ticked resolve box would suppress
    // the question they expect.
    ui.AutoQSOSelectCheck.setValue(0);
    ui.ResolveAmbiguousCheck.setValue(0);
}

// Needs no log and no fixture, since both progress windows work on their own. The steps build on
// each other, so their order must stay as it is.
TEST(LinkCommandsProgressWindowsTest, AbortIsOneRequestAndTheCreditWindowHidesOnClose) {
    LotWUpdateForm& lotw = lotWUpdateForm();
    lotw.show();
    // Enabled explicitly, because the button's state at this point depends on earlier use of the
    // window.
    lotw.AbortCmd.setEnabled(true);
    lotw.AbortCmd.click();
    EXPECT_FALSE(lotw.AbortCmd.enabled());
    EXPECT_EQ(lotw.AbortCmd.caption(), QStringLiteral("Abort"));
    // A second click on the disabled button must change nothing, so one abort cannot be requested
    // twice.
    lotw.AbortCmd.click();
    EXPECT_FALSE(lotw.AbortCmd.enabled());
    EXPECT_EQ(lotw.scaleWidth(), 4725);
    EXPECT_EQ(lotw.scaleHeight(), 1230);
    // The maximum is set first so that 400 lies within the range when it is assigned.
    lotw.LotWUpdateProgress.setMax(1000);
    lotw.LotWUpdateProgress.setValue(400);
    EXPECT_TRUE(testsupport::grabNotBlank(lotw.window(), QStringLiteral("LotWUpdateForm")));
    lotw.hide();

    AwardCreditUpdateProgress& credits = awardCreditUpdateProgress();
    // Has to be checked before Reset, which fills the error count with "0".
    EXPECT_EQ(credits.Phase.caption(), QString()) << "no sample text before an import writes one";
    EXPECT_EQ(credits.ErrorCountDisplay.caption(), QString());
    credits.Reset();
    EXPECT_EQ(credits.ErrorCountDisplay.caption(), QStringLiteral("0"));
    credits.show();
    EXPECT_TRUE(testsupport::grabNotBlank(credits.window(), QStringLiteral("AwardCreditUpdateProgress")));
    credits.move(1500, 1200);
    // Reads the position back instead of reusing 1500 and 1200, so the comparison further down
    // holds even if the window settles on slightly different values.
    const double left = credits.left(), top = credits.top();
    // The operator's close saves the place and hides the window, which the
    // next import shows again, still counting.
    int cancel = 0;
    // Reason 0 stands for the operator's close. Setting cancel to 1 refuses the unload, which is
    // why the window is hidden below but still loaded.
    credits.onQueryUnload(cancel, 0);
    EXPECT_EQ(cancel, 1);
    EXPECT_FALSE(credits.visible());
    EXPECT_TRUE(credits.isLoaded());
    // Written while the window is hidden; finding "7" after show() proves that it is still the
    // same window and was not built anew.
    credits.CreditCountDisplay.setCaption(QStringLiteral("7"));
    credits.show();
    EXPECT_TRUE(credits.visible());
    EXPECT_EQ(credits.CreditCountDisplay.caption(), QStringLiteral("7"));
    // The saved place is the one the next load takes.
    credits.move(3000, 2400);
    credits.onLoad();
    EXPECT_EQ(credits.left(), left);
    EXPECT_EQ(credits.top(), top);
    // Any other unload goes ahead.
    EXPECT_TRUE(credits.unload(1));
    EXPECT_FALSE(credits.isLoaded());
}

} // namespace
