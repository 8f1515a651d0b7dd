// The Start buttons of the Import QSOs and Export QSOs tabs, their small
// handlers, and Update eQSL Sent: what each refuses, asks and leaves behind.
#include "ImportLogFixture.h"

#include "adif/export/EQSLSentUpdate.h"
#include "adif/export/ExportQSOsTab.h"
#include "adif/import/ImportQSOsTab.h"
#include "adif/import/ImportSiblingLink.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/schema/LogTables.h"
#include "logdb/links/ShellLink.h"
#include "platform/dao/Database.h"
#include "support/DialogScript.h"

#include <QFile>
#include <QWidget>

#include <stdexcept>

namespace {

using platform::vbCancel;
using platform::vbNo;
using platform::vbOK;
using platform::vbYes;
using Kind = platform::ScriptedDialogs::Kind;

// Both Start buttons must show this text exactly: the import and export tests each compare the
// whole list of dialog texts with it. The eQSL update refuses an invalid QSO with a different
// message.
const QString kInvalidQSO = QStringLiteral(
    "The current QSO's invalid or missing essential items must be corrected before another operation can be "
    "initiated");

// Stands in for the current QSO's validity check. Tests set the answer through valid, and checks
// counts the calls, so a count still at 0 shows that a click returned before it looked at the QSO.
class FakeCurrentQSO final : public CurrentQSOLink {
public:
    bool ValidFields(bool seriousErrorsOnly) override {
        (void)seriousErrorsOnly;
        ++checks;
        return valid;
    }
    bool valid = true;
    int checks = 0;
};

// The display's filters as the commands see and change them; a failure can
// be set on showing every QSO, as an operation that had disabled the log
// actions and then failed.
class FakeFilters final : public LogDisplayFilterLink {
public:
    // The failing branch throws before the base class records the new filter, with the log actions
    // already disabled, so a caller that catches the exception must also enable them again. The
    // successful branch lets the base class update displayFilter and displayFilterCaption, which
    // the tests read afterwards.
    bool FilterDisplay(const QString& filter, const QString& caption, bool combine) override {
        if (failShowAll) {
            logSession().lifeCycle().setLogActionsEnabled(false, QStringLiteral("filter in progress"));
            throw std::runtime_error("display failed");
        }
        LogDisplayFilterLink::FilterDisplay(filter, caption, combine);
        // Remembers how many dialogs had been shown when the display was changed, which lets a
        // test place this call between two dialogs. The initial -1 means that no call has
        // succeeded yet.
        dialogsBeforeShowAll = dialogsSoFar ? dialogsSoFar() : 0;
        return true;
    }
    // Records the request as one "filter|caption|mode" string and does not call the base class, so
    // displayFilter and displayFilterCaption keep the values the test gave them.
    void RestoreDisplay(const QString& filter, const QString& caption, bool keepCurrent) override {
        restored << filter + QLatin1Char('|') + caption + QLatin1Char('|') + (keepCurrent ? "keep" : "usual");
    }
    bool MoveLogDisplayToRow(qint64 rowid) override {
        movedTo << rowid;
        return true;
    }
    // While set, every FilterDisplay call fails, whatever filter it is given. A test must clear it
    // before a run that is meant to succeed.
    bool failShowAll = false;
    std::function<int()> dialogsSoFar;
    int dialogsBeforeShowAll = -1;
    QStringList restored;
    QList<qint64> movedTo;
};

class FakeSibling final : public ImportSiblingLink {
public:
    bool RouteFinderConnected() override { return connected; }
    bool connected = false;
};

// Member order matters here. The session, the dialog script and the scoped links are constructed
// before the tabs and destroyed after them, so the tabs exist only while their collaborators are
// in place. Each page is declared before its tab because the tab's constructor takes the page's
// address.
class ImportExportTabsTest : public adiftest::ImportLogTest<> {
protected:
    void SetUp() override {
        ImportLogTest::SetUp();
        // Puts the error log in the test's own temporary directory, so errorLog() reads what this
        // test caused and nothing from another run.
        Common::Initialize(tmp.file(QStringLiteral("ErrorLog.txt")));
        CorvelModule::SetLogOpen(true);
        CorvelModule::LogRecordset() = db.openRecordset(QStringLiteral("QSOs"));
        session.lifeCycle().setLogActionsEnabled(true, QString());
        // Each change of the command lock adds "on" or "off" to locks, including changes a test
        // makes itself. That is why tests clear the list after setting the lock by hand.
        QObject::connect(&session.lock(), &CommandLock::commandLockChanged, &watch,
                         [this](bool on) { locks << (on ? "on" : "off"); });
        // Gives the filter fake a live count of the dialogs shown so far. It is read at the moment
        // of the FilterDisplay call, not here.
        filters.dialogsSoFar = [this] { return static_cast<int>(dialogs.calls().size()); };
        importTab.build();
        exportTab.build();
    }
    void TearDown() override {
        // These recordsets belong to CorvelModule rather than to the fixture, so they would stay
        // open into the next test. The check for an open one is needed because the display
        // recordset is opened just by the eQSL fixture.
        for (dao::Recordset* rs : {&CorvelModule::LogRecordset(), &CorvelModule::LogDisplayRecordset()})
            if (rs->isOpen())
                rs->close();
        CorvelModule::SetLogOpen(false);
        ImportLogTest::TearDown();
    }

    // A log that cannot be opened reads as an empty string, so a test expecting an entry fails on
    // its own check and prints the empty text.
    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Holds every dialog since the test began, not just those of the last click, so comparing it
    // with a one-item list also proves that nothing else was shown.
    QStringList dialogTexts() const {
        QStringList out;
        for (const auto& c : dialogs.calls())
            out << c.text;
        return out;
    }
    // All QSOs get the same start time; tests tell them apart by call. An empty eqslSent is
    // written as an empty string, which gives the update a value that is neither U, Y nor N.
    void addQSO(const char* call, const char* eqslSent) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), QString::fromLatin1(call));
        rs.setValue(QStringLiteral("QSO_Begin"), QStringLiteral("2024-01-15 12:00"));
        rs.setValue(CorvelModule::QSOFieldName(Item::APP_Varnoke_EQSL_QSL_SENT), QString::fromLatin1(eqslSent));
        rs.update();
    }
    // Opens a fresh recordset on the QSOs table instead of reading the display's, so it also finds
    // QSOs that the display filter hides.
    QString eqslSent(const char* call) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("Call = '") + call + "'");
        return rs.value(CorvelModule::QSOFieldName(Item::APP_Varnoke_EQSL_QSL_SENT)).toString();
    }

    LogSession session;
    ScopedLogSession sessionLink{session};
    testsupport::DialogScript dialogs;
    FakeCurrentQSO qso;
    ScopedLink<CurrentQSOLink> qsoLink{qso};
    ShellLink shell;
    ScopedLink<ShellLink> shellLink{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    FakeFilters filters;
    ScopedLink<LogDisplayFilterLink> filtersLink{filters};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    FakeSibling sibling;
    ScopedLink<ImportSiblingLink> siblingLink{sibling};
    QObject watch;
    QStringList locks;
    QWidget importPage;
    ImportQSOsTab importTab{&importPage};
    QWidget exportPage;
    ExportQSOsTab exportTab{&exportPage};
};

// The refusals are tried in one test so that the dialog count adds up: none when busy, then one
// each for the invalid QSO, the disabled log actions and the No answer, which makes 3 at the end.
TEST_F(ImportExportTabsTest, TheImportsRefusalsChangeNothing) {
    // Busy: nothing is asked at all.
    session.lock().SetCommandInProgress(true);
    locks.clear();
    importTab.ImportCmd_Click();
    EXPECT_EQ(qso.checks, 0);
    session.lock().SetCommandInProgress(false);
    // Drops the "on" and "off" the test caused itself, so the final check that locks is empty
    // speaks for the import clicks alone.
    locks.clear();

    // An invalid current QSO: the Log QSOs tab with the message.
    shellNotices().showTab(4);
    qso.valid = false;
    dialogs.answerMsgBox(vbOK);
    importTab.ImportCmd_Click();
    EXPECT_EQ(shellNotices().shownTab(), 0);
    EXPECT_EQ(dialogTexts(), QStringList{kInvalidQSO});
    qso.valid = true;

    // Log actions disabled: their reason.
    session.lifeCycle().setLogActionsEnabled(false, QStringLiteral("multi-QSO callbook lookup in progress"));
    dialogs.answerMsgBox(vbOK);
    importTab.ImportCmd_Click();
    EXPECT_EQ(dialogTexts().last(),
              QStringLiteral("Can't initiate an import operation because multi-QSO callbook lookup in progress"));
    // Log actions disabled by another operation must stay disabled: enabling them is right just
    // for a run that disabled them itself.
    EXPECT_FALSE(session.lifeCycle().logActionsEnabled()) << "a refusal gives nothing back";
    session.lifeCycle().setLogActionsEnabled(true, QString());

    // Unique start times answered No: not even the filter is asked about.
    session.display().setLastFilter(3);
    importTab.GuaranteeUniqueStart.setValue(1);
    dialogs.answerMsgBox(vbNo);
    importTab.ImportCmd_Click();
    const auto& question = dialogs.calls().back();
    // The start and the end of the long question are compared, so its middle can be reworded
    // without touching this test.
    EXPECT_TRUE(question.text.startsWith(QStringLiteral("The 'Guarantee unique start times' option is enabled.")));
    EXPECT_TRUE(question.text.endsWith(QStringLiteral("to your liking.\r\n\r\nProceed?")));
    EXPECT_EQ(question.title, QStringLiteral("Varnoke Import"));
    EXPECT_EQ(question.buttons(), platform::vbYesNo);
    // The third dialog is the start time question itself; a question about the filter would have
    // made a fourth.
    EXPECT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(session.display().lastFilter(), 3);
    EXPECT_TRUE(locks.isEmpty()) << "the command lock was never taken";
}

// With callbook kind 0 the import asks before it starts, and the wording depends on whether the
// sibling program is connected. Answering Yes leads on to the file dialog, which is cancelled here
// so that no file is read.
TEST_F(ImportExportTabsTest, TheQRZThroughTheRouteFinderAsksOneQuestion) {
    importTab.ImportQueryCallbookCheck.setValue(1);
    Options::SetCallbookKind(0);
    const struct {
        bool connected;
        int answer;
        const char* start;
        bool imports;
    } cases[] = {
        {false, vbNo, "The 'query callbook for missing items' setting is enabled and the QRZ via Wickmere callbook "
                      "is selected, but Wickmere is not running; proceed with the import without callbook query?",
         false},
        {false, vbYes, "The 'query callbook for missing items' setting is enabled and the QRZ via Wickmere callbook "
                       "is selected, but Wickmere is not running; proceed with the import without callbook query?",
         true},
        {true, vbYes, "The 'query callbook for missing items' setting is enabled and the QRZ via Wickmere callbook "
                      "is selected, so QSOs will be imported at the rate of one QSO every 4 seconds; proceed with "
                      "the import operation?",
         true},
    };
    for (const auto& c : cases) {
        sibling.connected = c.connected;
        // The dialog list grows over the whole loop, so each case is checked relative to its
        // start. The totals run 0 to 1 for the No, 1 to 3 for the first Yes and 3 to 5 for the
        // second.
        const size_t before = dialogs.calls().size();
        dialogs.answerMsgBox(c.answer);
        if (c.imports)
            dialogs.answerFile(QString()); // the import's file dialog, cancelled
        importTab.ImportCmd_Click();
        ASSERT_EQ(dialogs.calls().size(), before + (c.imports ? 2 : 1));
        EXPECT_EQ(dialogs.calls()[before].text, QString::fromLatin1(c.start));
        EXPECT_EQ(dialogs.calls()[before].title, QStringLiteral("Varnoke")) << "the default title";
        EXPECT_FALSE(session.lock().commandInProgress());
    }

    // Another callbook asks nothing.
    Options::SetCallbookKind(1);
    // Just a file answer is queued, and the file dialog comes last, although the query box is
    // still checked and the sibling still connected: the callbook kind alone removes the question.
    dialogs.answerFile(QString());
    importTab.ImportCmd_Click();
    EXPECT_EQ(dialogs.calls().back().kind, Kind::OpenFile);
}

// What decides whether the operator is asked is the filter text on the display, not the lastFilter
// code: the same code 3 brings no question while the text is empty and brings one once it is set.
TEST_F(ImportExportTabsTest, AFilteredDisplayIsClearedOnlyWhenTheOperatorAgrees) {
    // A code left from a log closed since, over a display showing every QSO:
    // nothing to ask.
    session.display().setLastFilter(3);
    dialogs.answerFile(QString());
    importTab.ImportCmd_Click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, Kind::OpenFile);


    filters.displayFilter = QStringLiteral("Call = 'K1ABC'");
    filters.displayFilterCaption = QStringLiteral("Filter: K1ABC");

    // Cancel: the filter stays, the lock and the log actions are given back.
    locks.clear();
    // Two answers are queued because a cancelled run shows two dialogs: the question, then the
    // notice that the import was canceled. With the file dialog from the first click that makes 3.
    dialogs.answerMsgBox(vbCancel).answerMsgBox(vbOK);
    importTab.ImportCmd_Click();
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("The Log Page Display is filtered; click OK to clear the "
                                                      "filter and proceed with the import operation"));
    EXPECT_EQ(dialogs.calls()[1].buttons(), platform::vbOKCancel);
    EXPECT_EQ(dialogs.calls()[2].text, QStringLiteral("The import operation was canceled"));
    EXPECT_EQ(dialogs.calls()[2].title, QStringLiteral("Varnoke Import"));
    EXPECT_EQ(session.display().lastFilter(), 3);
    EXPECT_EQ(filters.displayFilter, QStringLiteral("Call = 'K1ABC'"));
    // Unlike the start time question, this one is asked with the command lock already taken, so
    // the cancel path has to release it.
    EXPECT_EQ(locks, (QStringList{"on", "off"}));
    EXPECT_TRUE(session.lifeCycle().logActionsEnabled());

    // OK: every QSO is shown before the file is asked for.
    dialogs.answerMsgBox(vbOK).answerFile(QString());
    importTab.ImportCmd_Click();
    EXPECT_EQ(session.display().lastFilter(), 0);
    EXPECT_EQ(filters.displayFilter, QString());
    // The caption is compared exactly, including the space after "None".
    EXPECT_EQ(filters.displayFilterCaption, QStringLiteral("Filter: None "));
    // Four dialogs came before the change: the first file dialog, the cancelled question with its
    // notice, and the question answered OK. The file dialog of this run is the fifth.
    EXPECT_EQ(filters.dialogsBeforeShowAll, 4) << "after the question, before the file dialog";
    EXPECT_EQ(dialogs.calls().back().kind, Kind::OpenFile);
    EXPECT_FALSE(session.lock().commandInProgress());
}

// The display fake disables the log actions and throws halfway through the import. The click
// handler has to catch that, write it to the error log, release the lock and enable the actions
// again, or the tab could not start another import.
TEST_F(ImportExportTabsTest, AFailedImportLeavesTheTabUsable) {
    session.display().setLastFilter(3);
    filters.displayFilter = QStringLiteral("Call = 'K1ABC'");
    filters.failShowAll = true;
    dialogs.answerMsgBox(vbOK);
    importTab.ImportCmd_Click();
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelMain.ImportCmd_Click"))) << errorLog().toStdString();
    EXPECT_FALSE(session.lock().commandInProgress());
    EXPECT_TRUE(session.lifeCycle().logActionsEnabled()) << "the log actions are given back after a failure too";

    // The next Start runs (the filter was taken off before the failure).
    filters.failShowAll = false;
    dialogs.answerFile(QString());
    importTab.ImportCmd_Click();
    EXPECT_EQ(dialogs.calls().back().kind, Kind::OpenFile);
    // Two clicks give two complete pairs, so the failed run released the lock exactly once and the
    // next run could take it.
    EXPECT_EQ(locks, (QStringList{"on", "off", "on", "off"}));
}

// The handler receives the key by reference and may change it. Letters for the callsign and state
// boxes become upper case, while the range box passes digits and backspace (8) and turns anything
// else tried here into 0, which discards the key.
TEST_F(ImportExportTabsTest, TheBoxesTakeOnlyWhatTheyShould) {
    using platform::forms::Control;
    const struct {
        Control* box;
        int typed;
        int arrives;
    } cases[] = {
        {&importTab.ImportCallsign[0], 'w', 'W'}, {&importTab.ImportCallsign[1], 'k', 'K'},
        {&importTab.ImportCallsign[2], 'n', 'N'}, {&importTab.ImportCallsign[3], 'x', 'X'},
        {&importTab.ImportCallsign[3], '1', '1'}, {&importTab.RecoverStateProvinceCombo, 'q', 'Q'},
        {&importTab.DupCheckRange, '7', '7'},      {&importTab.DupCheckRange, 8, 8},
        {&importTab.DupCheckRange, 'a', 0},        {&importTab.DupCheckRange, '-', 0},
    };
    for (const auto& c : cases) {
        // A copy is needed because the handler writes its result back into the variable, while the
        // row still has to supply the typed key for the failure message.
        int key = c.typed;
        c.box->onKeyPress(key);
        EXPECT_EQ(key, c.arrives) << c.typed;
    }
}

// Selecting an entry is enough to store it: the test calls no handler itself and still finds the
// setting and the tooltip changed.
TEST_F(ImportExportTabsTest, TheChosenMyQTHIDIsTheLogsDefault) {
    CorvelModule::InitializeSettingsTableDefinitions();
    CorvelModule::CreateSettingsTable(db);
    CorvelModule::SettingsRecordset() = db.openRecordset(QStringLiteral("Settings"));
    // Starting from "Old" makes both later checks meaningful, since neither "Home" nor an empty
    // setting can be left over from the setup.
    CorvelModule::CreateUpdateLogSetting(QStringLiteral("DefaultImportQTHID"), QStringLiteral("Old"));
    importTab.ImportQTHIDCombo.addItem(QString());
    importTab.ImportQTHIDCombo.addItem(QStringLiteral("Home"));

    importTab.ImportQTHIDCombo.setListIndex(1);
    EXPECT_EQ(CorvelModule::GetLogSetting(QStringLiteral("DefaultImportQTHID")), QStringLiteral("Home"));
    EXPECT_EQ(importTab.ImportDefaultCheckbox[3].toolTipText(),
              QStringLiteral("When checked, Home will be imported with QSOs that are missing QTH Identifiers"));

    // Entry 0 is the empty one. Choosing it overwrites "Home" with an empty string, and the
    // tooltip switches to the wording for no identifier.
    importTab.ImportQTHIDCombo.setListIndex(0);
    EXPECT_EQ(CorvelModule::GetLogSetting(QStringLiteral("DefaultImportQTHID")), QString());
    EXPECT_EQ(importTab.ImportDefaultCheckbox[3].toolTipText(),
              QStringLiteral("No QTH Identifier is specified in the selector to the right, so checking this box "
                             "will have no effect"));
    // Closed here because the fixture's TearDown closes the log and display recordsets but not
    // this one.
    CorvelModule::SettingsRecordset().close();
}

TEST_F(ImportExportTabsTest, EachExportStyleSetsTheTabAsItsRowSays) {
    // Before a style is chosen, the button carries a general tooltip from build() that matches
    // none of the rows below.
    EXPECT_EQ(exportTab.ExportCmd.toolTipText(),
              QStringLiteral("click to export filtered QSOs to an ADIF-compliant log file"));
    const struct {
        int index;
        const char* caption;
        const char* startTip;
    } cases[] = {
        {0, "Export standard ADIF", "click to export QSOs in the Log Page Display to an ADIF-compliant log file"},
        {3, "Export ADIF for eQSL",
         "click to export QSOs in the Log Page Display to an ADIF file for eQSL and update each QSO to reflect "
         "uploading to eQSL"},
        {5, "Export tab-delimited file", "click to export QSOs in the Log Page Display to a tab-delimited file"},
        {6, "Export Cabrillo", "click to export QSOs in the Log Page Display to a Cabrillo log file"},
        {8, "Export ADIF for QRZ",
         "click to export QSOs in the Log Page Display to an ADIF file for QRZ and update each QSO to reflect "
         "uploading to QRZ"},
    };
    for (const auto& c : cases) {
        // Both controls are disabled before each style, so finding them enabled afterwards shows
        // that choosing the style did it and not an earlier pass.
        exportTab.ExportHeaderNotes.setEnabled(false);
        exportTab.ExportHeaderNotesLabel.setEnabled(false);
        exportTab.ADIFExportButton[c.index].setValue(true);
        EXPECT_EQ(exportTab.ExportStyle(), c.index);
        EXPECT_EQ(exportTab.ADIFExportButton[c.index].caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(exportTab.ExportCmd.toolTipText(), QString::fromLatin1(c.startTip));
        EXPECT_TRUE(exportTab.ExportHeaderNotes.enabled() && exportTab.ExportHeaderNotesLabel.enabled()) << c.index;
        // Of the styles tried, 3 (eQSL) alone enables the update button. The rows after it prove
        // that the button is disabled again when another style is chosen.
        EXPECT_EQ(exportTab.UpdateeQSLSentCmd.enabled(), c.index == 3) << c.index;
    }
    // An index without a style must leave the tab as it was, so the tooltip is still that of the
    // last row, style 8.
    exportTab.ADIFExportButton_Click(9);
    EXPECT_EQ(exportTab.ExportCmd.toolTipText(), QString::fromLatin1(cases[4].startTip)) << "no such style";
}

// The export checks the lock first, then the current QSO, and takes the lock itself just when both
// allow it. An invalid QSO therefore leaves locks empty, while a valid one gives an "on" and "off"
// pair.
TEST_F(ImportExportTabsTest, TheExportRunsUnderTheLockOnceTheQSOIsValid) {
    // Busy (a second Start while an export runs): ignored.
    session.lock().SetCommandInProgress(true);
    exportTab.ExportCmd_Click();
    EXPECT_EQ(qso.checks, 0);
    session.lock().SetCommandInProgress(false);
    locks.clear();

    qso.valid = false;
    // Showing another tab first makes the later check for tab 0 prove that the refusal switched
    // tabs.
    shellNotices().showTab(5);
    dialogs.answerMsgBox(vbOK);
    exportTab.ExportCmd_Click();
    EXPECT_EQ(shellNotices().shownTab(), 0);
    EXPECT_EQ(dialogTexts(), QStringList{kInvalidQSO});
    EXPECT_TRUE(locks.isEmpty());

    // Valid: the driver runs, whatever the display's filter, and says what
    // it finds (an empty display here).
    qso.valid = true;
    // A filter code is set and a single answer queued: the export goes straight to its own
    // message, without the question the import asks about a filtered display.
    session.display().setLastFilter(3);
    dialogs.answerMsgBox(vbOK);
    exportTab.ExportCmd_Click();
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("No records to export"));
    EXPECT_EQ(locks, (QStringList{"on", "off"}));
}

// Adds six QSOs that cover each case of the update: U, Y, N and empty among the K1 calls the
// display shows, and one U under W9XX that its filter hides.
class UpdateEQSLSentTest : public ImportExportTabsTest {
protected:
    void SetUp() override {
        ImportExportTabsTest::SetUp();
        for (const auto& [call, sent] : {std::pair{"K1AA", "U"}, {"K1BB", "Y"}, {"K1CC", "N"}, {"K1DD", ""},
                                         {"K1EE", "U"}, {"W9XX", "U"}})
            addQSO(call, sent);
        // The display shows the K1 QSOs, standing on K1CC.
        filters.displayFilter = QStringLiteral("Call LIKE 'K1*'");
        filters.displayFilterCaption = QStringLiteral("Filter: K1");
        CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"), filters.displayFilter);
        dao::Recordset& display = CorvelModule::LogDisplayRecordset();
        display.findFirst(QStringLiteral("Call = 'K1CC'"));
        // The row id of K1CC, kept so that a test can check that the display returns to the QSO it
        // stood on before the update.
        current = display.bookmark().rowid;
        session.lock().SetMousePointer(CommandLock::kDefaultPointer);
    }
    // Joins the values in a fixed order, so one comparison covers the whole log. The untouched log
    // reads "U,Y,N,,U,U"; the gap is K1DD's empty value.
    QString all() {
        QStringList out;
        for (const char* call : {"K1AA", "K1BB", "K1CC", "K1DD", "K1EE", "W9XX"})
            out << eqslSent(call);
        return out.join(QLatin1Char(','));
    }
    void answerYes() { dialogs.answerMsgBox(vbYes); }
    qint64 current = 0;
};

TEST_F(UpdateEQSLSentTest, OnlyUBecomesYInEveryQSOOfTheLog) {
    QList<int> pointers;
    // Connected after SetUp, so the list leaves out the pointer reset made there and holds just
    // the changes of the update.
    QObject::connect(&session.lock(), &CommandLock::mousePointerChanged, &watch, [&pointers](int p) { pointers << p; });
    answerYes();
    exportTab.UpdateEQSLSentCmd_Click();
    const auto& question = dialogs.calls().back();
    EXPECT_EQ(question.text, QStringLiteral("Change \"eQSL Sent\" from 'U' to 'Y' in all QSOs in the Log?"));
    EXPECT_EQ(question.title, QStringLiteral("Varnoke: Update \"eQSL Sent\""));
    EXPECT_EQ(all(), QStringLiteral("Y,Y,N,,Y,Y")) << "W9XX, hidden by the filter, changes too";
    // The caption "Filter: K1" is handed back as "K1", without its prefix, and the request asks to
    // keep the current position.
    EXPECT_EQ(filters.restored, QStringList{QStringLiteral("Call LIKE 'K1*'|K1|keep")});
    EXPECT_EQ(filters.movedTo, QList<qint64>{current});
    EXPECT_EQ(locks, (QStringList{"on", "off"}));
    EXPECT_EQ(pointers, (QList<int>{CommandLock::kHourglass, CommandLock::kDefaultPointer}));
}

TEST_F(UpdateEQSLSentTest, NoOrAnInvalidQSOChangesNothing) {
    dialogs.answerMsgBox(vbNo);
    exportTab.UpdateEQSLSentCmd_Click();
    qso.valid = false;
    exportTab.UpdateEQSLSentCmd_Click(); // no message: the check marks the items
    // The one dialog is the question answered No. The click with the invalid QSO added none, which
    // means it stopped before asking.
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(all(), QStringLiteral("U,Y,N,,U,U"));
    EXPECT_TRUE(locks.isEmpty());
    EXPECT_TRUE(filters.restored.isEmpty());
    // The operation itself refuses an invalid current QSO with its message.
    dialogs.answerMsgBox(vbOK);
    // Called directly, past the button's own check, to show that the operation guards itself: it
    // returns false and explains why.
    EXPECT_FALSE(CorvelModule::UpdateeQSLSentUY());
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("You must correct the items with flashing red labels in the "
                                                          "current QSO before performing this operation"));
    EXPECT_EQ(all(), QStringLiteral("U,Y,N,,U,U"));
}

TEST_F(UpdateEQSLSentTest, AFailedWriteChangesNoQSOAndGivesThePointerBack) {
    // Write failures are switched on just around the click; -1 switches them off again before the
    // results are read.
    dao::Engine::instance().failWritesAfter(0);
    answerYes();
    exportTab.UpdateEQSLSentCmd_Click();
    dao::Engine::instance().failWritesAfter(-1);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.UpdateeQSLSentUY"))) << errorLog().toStdString();
    // K1AA, K1EE and W9XX all keep their U, so a failed update leaves no part of the log changed.
    EXPECT_EQ(all(), QStringLiteral("U,Y,N,,U,U"));
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kDefaultPointer);
    EXPECT_FALSE(session.lock().commandInProgress());
    EXPECT_EQ(filters.restored, QStringList{QStringLiteral("Call LIKE 'K1*'|K1|keep")})
        << "the display is put back on its filter";
}

} // namespace
