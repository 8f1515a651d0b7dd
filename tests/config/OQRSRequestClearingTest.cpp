// "Clear Selected Requests": its question by the options checked, the command
// lock and the display's filter, and the sent items and dates cleared in
// every logged QSO.
#include "common/ErrorLog.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/eqsl/QSLeQSLPage.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Builds a log database of three QSOs, makes it the open log and calls the click handlers of the
// QSL configuration window on it, with scripted answers to the message boxes. A test queues its
// answer before the click that raises the box, then checks the recorded title and text and reads
// the table again through items(). The command lock and the current QSO's validity are the two
// gates a handler has to pass, and both are set from here. The log session and the links are
// shared state, so the fixture puts them in place and takes them down for each test.
QString o(const char* text) { return QString::fromUtf8(text); }

// Takes the place of the current QSO's link. Setting valid to false makes the handlers meet a QSO
// with invalid items, whatever argument they pass.
class ValidQSO : public CurrentQSOLink {
public:
    bool ValidFields(bool) override { return valid; }
    bool valid = true;
};

class OQRSRequestClearingTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::forms::destroyDefaultInstances();
        // The definitions are filled before the table is built, because the loop below makes one
        // field from each of them.
        CorvelModule::InitializeQSOTableDefinitions();
        db = dao::Engine::instance().createDatabase(dir.file(o("log.mdb")));
        dao::TableDef qsos = db.createTableDef(o("QSOs"));
        for (int i = 0; i < CorvelModule::kQSOFieldCount; ++i)
            qsos.appendField(CorvelModule::MakeField(CorvelModule::QSOTableDefinitions()[static_cast<size_t>(i)]));
        db.appendTableDef(qsos);
        dao::Recordset rs = db.openRecordset(o("QSOs"));
        // The three QSOs carry the same sent mark and date, so a row that was skipped stands out
        // after a clearing. The LotW mark is also "R" but belongs to neither option checked in
        // these tests, which shows whether a clearing goes too far.
        for (const char* call : {"DL1ABC", "W1AW", "JA1AAA"}) {
            rs.addNew();
            rs.setValue(CorvelModule::QSOFieldName(Item::Call), dao::Value(o(call)));
            rs.setValue(CorvelModule::QSOFieldName(Item::QSL_Sent), dao::Value(o("R")));
            rs.setValue(CorvelModule::QSOFieldName(Item::QSLSDATE), dao::Value(o("2024-01-01")));
            rs.setValue(CorvelModule::QSOFieldName(Item::APP_Varnoke_LotW_QSL_SENT), dao::Value(o("R")));
            rs.update();
        }
        rs.close();
        // The database and the display's recordset are in place before the log is marked open.
        CorvelModule::SetLogDatabase(db);
        CorvelModule::LogDisplayRecordset() = db.openRecordset(o("QSOs"));
        CorvelModule::SetLogOpen(true);
    }
    void TearDown() override {
        // Undoes SetUp from the outside in: the log is marked closed, the recordset and the
        // database are released and the windows destroyed, and only then is the database itself
        // closed.
        CorvelModule::SetLogOpen(false);
        CorvelModule::LogDisplayRecordset() = dao::Recordset();
        CorvelModule::SetLogDatabase(dao::Database());
        platform::forms::destroyDefaultInstances();
        db.close();
    }
    // Opens its own recordset, so it reads the table and does not move the display's. Each QSO
    // gives its sent mark and the first ten characters of its date, as in "R|2024-01-01".
    QStringList items(int sent, int date) {
        QStringList out;
        dao::Recordset rs = db.openRecordset(o("QSOs"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.value(CorvelModule::QSOFieldName(sent)).toString() + u'|' +
                       rs.value(CorvelModule::QSOFieldName(date)).toString().left(10);
        rs.close();
        return out;
    }
    testsupport::TempDir dir;
    dao::Database db;
    testsupport::DialogScript dialogs;
    ValidQSO qso;
    // Declared after qso because it refers to it: members are destroyed in reverse order, so the
    // link goes first. The display link and the notices scope below follow the same order.
    ScopedLink<CurrentQSOLink> qsoLink{qso};
    LogDisplayFilterLink display;
    ScopedLink<LogDisplayFilterLink> displayLink{display};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
};

TEST_F(OQRSRequestClearingTest, TheQuestionNamesTheCheckedItemsAndYesClearsThemInEveryQSO) {
    QSLSetup& w = qslSetup();
    // With no option checked there is nothing to clear, so the button starts disabled; the two
    // checks below enable it.
    EXPECT_FALSE(w.clubLogPage().OQRSClearRequestsCmd.enabled());
    w.clubLogPage().OQRSSetQSLSentCheck.setValue(1);
    w.clubLogPage().OQRSSeteQSLQSLSentCheck.setValue(1);
    EXPECT_TRUE(w.clubLogPage().OQRSClearRequestsCmd.enabled());
    EXPECT_EQ(w.clubLogPage().OQRSClearRequestsCmd.toolTipText(),
              o("when clicked, clears the 'QSL Sent', 'QSL Sent Date', 'eQSL Sent', and 'eQSL Sent Date' items in all logged QSOs"));
    dialogs.answerMsgBox(platform::vbNo);
    w.clubLogPage().OQRSClearRequestsCmd_Click();
    EXPECT_EQ(dialogs.calls().back().title, o("Varnoke: Confirm 'QSL Sent' and 'eQSL Sent' Clearing"));
    EXPECT_EQ(dialogs.calls().back().text, o("Clear the 'QSL Sent', 'QSL Sent Date, 'eQSL QSL Sent', and 'eQSL QSL "
                                             "Sent Date'' items in all QSOs in the Log?"));
    EXPECT_EQ(items(Item::QSL_Sent, Item::QSLSDATE).first(), o("R|2024-01-01")) << "No changes nothing";

    // Only the 'QSL Sent' option stays checked for the click answered with Yes.
    w.clubLogPage().OQRSSeteQSLQSLSentCheck.setValue(0);
    dialogs.answerMsgBox(platform::vbYes);
    w.clubLogPage().OQRSClearRequestsCmd_Click();
    EXPECT_EQ(display.filterClears, 1) << "every logged QSO is shown";
    // The handler must give the lock back when it is done, or every later command would find one
    // still running.
    EXPECT_FALSE(logSession().lock().commandInProgress());
    // A cleared mark is empty, but a cleared date is stored as 4000-01-01, so code that looks for
    // a missing date must test for that value.
    EXPECT_EQ(items(Item::QSL_Sent, Item::QSLSDATE), (QStringList{o("|4000-01-01"), o("|4000-01-01"), o("|4000-01-01")}));
    // The first two characters are the mark and the separator, which leaves the LotW date out of
    // the comparison.
    EXPECT_EQ(items(Item::APP_Varnoke_LotW_QSL_SENT, Item::APP_Varnoke_LotW_QSLSDATE).first().left(2), o("R|"))
        << "an option not checked is not cleared";
}

TEST_F(OQRSRequestClearingTest, NothingHappensDuringACommandOrWithAnInvalidQSO) {
    QSLSetup& w = qslSetup();
    w.clubLogPage().OQRSSetQSLSentCheck.setValue(1);
    // No answer is queued for this click, since a running command should stop the handler before
    // it asks anything.
    logSession().lock().SetCommandInProgress(true);
    w.clubLogPage().OQRSClearRequestsCmd_Click();
    logSession().lock().SetCommandInProgress(false);
    // The lock is already free again, so the second click can be stopped only by the invalid QSO.
    // That refusal is a message box itself and needs the OK queued below.
    qso.valid = false;
    dialogs.answerMsgBox(platform::vbOK);
    w.clubLogPage().OQRSClearRequestsCmd_Click();
    EXPECT_EQ(dialogs.calls().back().text, o("The current QSO's invalid or missing essential items must be corrected "
                                             "before another operation can be initiated"));
    // Read after both clicks, so one comparison shows that neither of them changed the log.
    EXPECT_EQ(items(Item::QSL_Sent, Item::QSLSDATE).first(), o("R|2024-01-01"));
}

// The membership updates ask their question (the LoTW one with its age
// limit) and do nothing on No, during a command or with an invalid QSO.
TEST_F(OQRSRequestClearingTest, TheMembershipUpdatesAskFirstAndStopOnNo) {
    QSLSetup& w = qslSetup();
    // Taken before the click, because the absence of a question can be seen only as an unchanged
    // number of calls.
    const int before = static_cast<int>(dialogs.calls().size());
    logSession().lock().SetCommandInProgress(true);
    w.lotwPage().UpdateLotWMembershipCmd_Click();
    logSession().lock().SetCommandInProgress(false);
    EXPECT_EQ(static_cast<int>(dialogs.calls().size()), before) << "nothing happens while a command runs";

    w.lotwPage().MaxLotWUploadAge.setText(o("6"));
    dialogs.answerMsgBox(platform::vbNo);
    w.lotwPage().UpdateLotWMembershipCmd_Click();
    EXPECT_EQ(dialogs.calls().back().title, o("Varnoke: Confirm LotW membership update"));
    EXPECT_EQ(dialogs.calls().back().text,
              o("Set LotW Member to 'Y' for all QSOs in the Log Page Display whose callsign is found in the 'known "
                "LotW participants' database and has uploaded within the past 6 months"));
    // An empty age drops the limit from the question, which then ends right after the database's
    // name.
    w.lotwPage().MaxLotWUploadAge.setText(QString());
    dialogs.answerMsgBox(platform::vbNo);
    w.lotwPage().UpdateLotWMembershipCmd_Click();
    EXPECT_TRUE(dialogs.calls().back().text.endsWith(o("'known LotW participants' database?")));
    dialogs.answerMsgBox(platform::vbNo);
    w.eqslPage().UpdateeQSLMembershipCmd_Click();
    EXPECT_EQ(dialogs.calls().back().title, o("Varnoke: Confirm eQSL AG membership update"));
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // The last box must now be the refusal and not the membership question, and the lock must be
    // free although the update was not carried out.
    qso.valid = false;
    dialogs.answerMsgBox(platform::vbYes);
    w.eqslPage().UpdateeQSLMembershipCmd_Click();
    EXPECT_EQ(dialogs.calls().back().text, o("Before proceeding, correct the items on the Main window's 'Log QSOs' tab "
                                             "whose labels are flashing"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

} // namespace
